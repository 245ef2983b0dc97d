#pragma once
// One loaded image per picture content for the life of a document: a background that
// is placed on every page is decoded and embedded once.
#include <hpdf.h>

#include <functional>
#include <string>

namespace veltra {

// The image loaded from `bytes` (a whole file) into `doc`. Loads with `load` when the
// document holds no image of exactly these bytes yet. Keyed by content, not by name, so
// a file rewritten under the same name is loaded anew.
HPDF_Image CachedImage(HPDF_Doc doc, const std::string& bytes, const std::function<HPDF_Image()>& load);

// Drops the images remembered for `doc`; called when the document is freed.
void ForgetDocumentImages(HPDF_Doc doc) noexcept;

}  // namespace veltra
