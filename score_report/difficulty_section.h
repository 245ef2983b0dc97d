#pragma once
#include <hpdf.h>

#include "json/json_value.h"

namespace veltra {

// The ring of the four difficulty levels, clockwise from the top, with a white centre.
void DrawDifficultySection(HPDF_Page page, const JsonObject& diffInfo);

}  // namespace veltra
