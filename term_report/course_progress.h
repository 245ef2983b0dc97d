#pragma once
// The course progress chart of the overall page: the track, a start and a
// course marker, the red line between them and the current unit's name under it.
#include <hpdf.h>

#include "json/json_value.h"
#include "pdf/pdf_document.h"

namespace veltra {

void DrawCourseProgress(PdfDocument& doc, HPDF_Page page, const JsonObject& courseInfo);

// Where the label of measured width `width` starts for the line's end `lineEnd` (E):
// right edge at 1113 when centring would pass 1163 - 50, else at 50 when the label's
// full width before E would pass 50 to the left, else centred on E. Single precision.
// A NaN end (a rate that is no number) puts it at 50.
float CourseLabelLeft(float lineEnd, float width);

}  // namespace veltra
