#pragma once

namespace veltra {

// Sections drawn both for the whole course and for one unit take their scope: it picks
// the artwork, the bar colours and the name key of a list, never a position.
enum class SectionScope { Overall = 1, Unit = 2 };

}  // namespace veltra
