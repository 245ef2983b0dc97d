#pragma once
#include <hpdf.h>

#include "json/json_value.h"

namespace veltra {

// The unit's name in the unit card of its first page.
void DrawUnitHeader(HPDF_Page page, HPDF_Font font, const JsonObject& unitInfo);

}  // namespace veltra
