#pragma once
// A section that flows down a page and goes on over pages inserted after it.
#include <hpdf.h>

#include <functional>
#include <limits>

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

// A flow that never leaves its page, for a section drawn alone.
inline PageFlow UnboundedFlow(HPDF_Page page) {
  return PageFlow{page, std::numeric_limits<float>::lowest(), 0.0f, [page] { return page; }};
}

}  // namespace veltra
