#pragma once
// The frame every chart picture is made in: background, elements, file.
#include <functional>
#include <string>

#include "charts/chart_graphics.h"

namespace veltra {

using ChartElements = std::function<void(ChartGraphics& graphics)>;

// Loads the background picture, draws it on a canvas of its own size, lets
// `drawElements` draw the rest, and writes the canvas as `fileName` into the report
// output folder (created if missing). Returns the path written; empty text when the
// background is missing or undecodable (no file is written then) or the write failed.
std::string ComposeChart(const std::string& backgroundPath, const std::string& fileName,
                         const ChartElements& drawElements);

}  // namespace veltra
