#pragma once
// Turns a cairo status into LibraryError naming the call that produced it. Only the
// toolkit's own sources include this header.
#include <cairo.h>

namespace veltra {

void CheckCairoStatus(const char* call, cairo_status_t status);

}  // namespace veltra
