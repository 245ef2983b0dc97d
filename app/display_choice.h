#pragma once
// Whether the window program has a display to show its window on.
namespace veltra {

enum class Display { Available, None };

// To be called before the application object is made: lets the toolkit fall back to
// drawing off screen instead of aborting when no display can be opened, keeping the
// user's own choice of platform first.
void AllowRunningWithoutDisplay();

// After the application object is made: whether a window can be shown.
Display DisplayInUse();

}  // namespace veltra
