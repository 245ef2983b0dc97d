/*
 * Each canvas owns a cairo ARGB32 image surface through Impl. Width and height are read back from
 * that surface, and ChartSurfaceAccess, as a friend, passes the raw surface to the drawing code.
 */
#include "charts/chart_canvas.h"

#include "charts/cairo_check.h"
#include "charts/chart_surfaces.h"

namespace veltra {

struct ChartCanvas::Impl {
  SurfaceHandle surface;
};

ChartCanvas::ChartCanvas(int width, int height)
    : impl_(std::make_unique<Impl>(Impl{SurfaceHandle(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))})) {
  // cairo returns an error surface rather than null on failure, so its status has to be checked
  // here for the constructor to throw.
  CheckCairoStatus("cairo_image_surface_create", cairo_surface_status(impl_->surface.get()));
}

ChartCanvas::~ChartCanvas() = default;
ChartCanvas::ChartCanvas(ChartCanvas&&) noexcept = default;
ChartCanvas& ChartCanvas::operator=(ChartCanvas&&) noexcept = default;

int ChartCanvas::width() const { return cairo_image_surface_get_width(impl_->surface.get()); }
int ChartCanvas::height() const { return cairo_image_surface_get_height(impl_->surface.get()); }

cairo_surface_t* ChartSurfaceAccess::Surface(const ChartCanvas& canvas) { return canvas.impl_->surface.get(); }

}  // namespace veltra
