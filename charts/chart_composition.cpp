/*
 * Decodes the background, draws it and the elements on a canvas of its size, and saves the pixels
 * as a PNG in the report output folder.
 */
#include "charts/chart_composition.h"

#include "charts/image_encoders.h"
#include "paths/data_folders.h"
#include "platform/file_system.h"

namespace veltra {

ComposedChart ComposeChart(const std::string& backgroundPath, const std::string& fileName,
                           const ChartElements& drawElements) {
  const std::optional<ChartImage> background = LoadImageFile(backgroundPath);
  if (!background || !background->decoded()) return {};
  ChartCanvas canvas(background->width(), background->height());
  {
    ChartGraphics graphics(canvas);
    graphics.DrawImageAt(background, 0, 0);
    drawElements(graphics);
  }
  ComposedChart chart{CreateReportOutputFolder() + PathSeparator + fileName, CanvasPixels(canvas)};
  // A failed save returns an empty chart, and the pixels just drawn are dropped.
  if (SavePngImage(chart.path, chart.pixels) != ImageStatus::Ok) return {};
  return chart;
}

}  // namespace veltra
