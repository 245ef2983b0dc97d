#pragma once
// The process-wide font caches of the text libraries.

namespace veltra {

// Releases the text libraries' process-wide font caches (font map, glyph caches,
// font configuration). For the end of a process that checks its memory for leaks:
// no chart may be in the making, and drawing text afterwards fills the caches anew.
void ReleaseFontCaches();

}  // namespace veltra
