#include "charts/chart_composition.h"

#include "charts/image_encoders.h"
#include "paths/data_folders.h"
#include "platform/file_system.h"

namespace veltra {

std::string ComposeChart(const std::string& backgroundPath, const std::string& fileName,
                         const ChartElements& drawElements) {
  const std::optional<ChartImage> background = LoadImageFile(backgroundPath);
  if (!background || !background->decoded()) return {};
  ChartCanvas canvas(background->width(), background->height());
  {
    ChartGraphics graphics(canvas);
    graphics.DrawImageAt(background, 0, 0);
    drawElements(graphics);
  }
  const std::string path = CreateReportOutputFolder() + PathSeparator + fileName;
  // A chart that could not be written is left out of the page: the file there may be
  // an earlier report's chart of another learner.
  if (SavePngImage(path, canvas) != ImageStatus::Ok) return {};
  return path;
}

}  // namespace veltra
