#include "charts/chart_image.h"

#include "charts/chart_surfaces.h"
#include "platform/file_system.h"

namespace veltra {
namespace {

// The picture library reports a file that is not a PNG as out of memory, so its
// statuses cannot tell a broken file from a real shortage; both leave the picture out.
ImageStatus LoadStatus(cairo_status_t status) {
  return status == CAIRO_STATUS_SUCCESS ? ImageStatus::Ok : ImageStatus::UnknownImageFormat;
}

}  // namespace

struct ChartImage::Impl {
  SurfaceHandle surface;  // null unless decoded
  ImageStatus status;
};

ChartImage::ChartImage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ChartImage::~ChartImage() = default;
ChartImage::ChartImage(ChartImage&&) noexcept = default;
ChartImage& ChartImage::operator=(ChartImage&&) noexcept = default;

int ChartImage::width() const {
  return impl_->surface ? cairo_image_surface_get_width(impl_->surface.get()) : 0;
}

int ChartImage::height() const {
  return impl_->surface ? cairo_image_surface_get_height(impl_->surface.get()) : 0;
}

ImageStatus ChartImage::status() const { return impl_->status; }

cairo_surface_t* ChartSurfaceAccess::Surface(const ChartImage& image) { return image.impl_->surface.get(); }

ChartImage ChartSurfaceAccess::MakeImage(SurfaceHandle surface, ImageStatus status) {
  return ChartImage(std::make_unique<ChartImage::Impl>(ChartImage::Impl{std::move(surface), status}));
}

std::optional<ChartImage> LoadImageFile(const std::string& path) {
  if (!PathExists(path)) return std::nullopt;
  SurfaceHandle surface(cairo_image_surface_create_from_png(path.c_str()));
  const ImageStatus status = LoadStatus(cairo_surface_status(surface.get()));
  if (status != ImageStatus::Ok) surface.reset();
  return ChartSurfaceAccess::MakeImage(std::move(surface), status);
}

}  // namespace veltra
