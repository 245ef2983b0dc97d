#pragma once
// The frame every chart picture is made in: background, elements, file.
#include <functional>
#include <string>

#include "charts/chart_graphics.h"
#include "pdf/rgba_pixels.h"

namespace veltra {

using ChartElements = std::function<void(ChartGraphics& graphics)>;

// A chart made in this job: its file, and its pixels for placing it without reading
// the file back. Both are empty when no chart was made.
struct ComposedChart {
  std::string path;
  RgbaPixels pixels;
};

// Loads the background picture, draws it on a canvas of its own size, lets
// `drawElements` draw the rest, and writes the canvas as `fileName` into the report
// output folder (created if missing). Nothing is made (and no file written) when the
// background is missing or undecodable; nothing is kept when the write failed, so
// that a report never shows a chart whose file is not there.
ComposedChart ComposeChart(const std::string& backgroundPath, const std::string& fileName,
                           const ChartElements& drawElements);

}  // namespace veltra
