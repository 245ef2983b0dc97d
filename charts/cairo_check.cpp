/*
 * Throws LibraryError naming the cairo call, with the status as its code, for any status other
 * than success.
 */
#include "charts/cairo_check.h"

#include "platform/library_error.h"

namespace veltra {

void CheckCairoStatus(const char* call, cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS) throw LibraryError(call, static_cast<std::uint32_t>(status), 0);
}

}  // namespace veltra
