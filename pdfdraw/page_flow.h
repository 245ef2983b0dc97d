#pragma once
// A section that flows down a page and goes on over pages inserted after it.
#include <hpdf.h>

#include <functional>

namespace veltra {

// Positions in the unit of the section that uses it. `page` is the page drawn on now;
// nothing may reach below `bottomLimit`. `addPage` inserts the next page and draws its
// background; a flow there starts at `continuationTop`.
struct PageFlow {
  HPDF_Page page;
  float bottomLimit;
  float continuationTop;
  std::function<HPDF_Page()> addPage;

  // Turns to a new page; returns the place to go on from.
  float NextPage() {
    page = addPage();
    return continuationTop;
  }
};

}  // namespace veltra
