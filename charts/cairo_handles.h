/*
 * Aliases of unique_ptr whose deleters call the matching cairo, pango or GObject release function,
 * so each object is released exactly once when its handle is destroyed or reset. unique_ptr never
 * passes null to a deleter, so these release functions only ever see live objects.
 */
#pragma once
// Owners of the cairo and pango objects the toolkit creates. Only the toolkit's own
// sources include this header.
#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace veltra {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ContextRelease {
  void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;

struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const noexcept { cairo_pattern_destroy(pattern); }
};
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;

struct FontOptionsRelease {
  void operator()(cairo_font_options_t* options) const noexcept { cairo_font_options_destroy(options); }
};
using FontOptionsHandle = std::unique_ptr<cairo_font_options_t, FontOptionsRelease>;

struct FontDescriptionRelease {
  void operator()(PangoFontDescription* description) const noexcept { pango_font_description_free(description); }
};
using FontDescriptionHandle = std::unique_ptr<PangoFontDescription, FontDescriptionRelease>;

struct GObjectRelease {
  void operator()(gpointer object) const noexcept { g_object_unref(object); }
};
// Fits any GObject type: the deleter drops one reference through g_object_unref, so the handle
// must own a reference of its own.
template <typename T>
using GObjectHandle = std::unique_ptr<T, GObjectRelease>;

}  // namespace veltra
