#include "pdf/pdf_document.h"

#include <cstdio>

#include "pdf/image_cache.h"
#include "pdf/picture_workspace.h"
#include "platform/file_system.h"
#include "platform/library_error.h"

namespace veltra {

struct PdfDocument::State {
  HPDF_Doc handle = nullptr;
  std::optional<PdfError> error;
  ImageCache images;
  std::unique_ptr<PictureWorkspace> pictures;
};

namespace {

constexpr HPDF_UINT CompressAll = HPDF_COMP_ALL;

// Errors raised while a document is being freed have nowhere to go: the document is
// being abandoned already.
void IgnorePdfError(HPDF_STATUS, HPDF_STATUS, void*) {}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of(PathSeparator);
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() { Free(); }
PdfDocument::PdfDocument(PdfDocument&& other) noexcept = default;

PdfDocument& PdfDocument::operator=(PdfDocument&& other) noexcept {
  if (this != &other) {
    Free();
    state_ = std::move(other.state_);
  }
  return *this;
}

HPDF_Doc PdfDocument::get() const { return state_ ? state_->handle : nullptr; }

void PdfDocument::Free() noexcept {
  if (!state_) return;
  state_->images.Clear();
  if (state_->handle) {
    HPDF_SetErrorHandler(state_->handle, IgnorePdfError);
    HPDF_Free(state_->handle);
  }
  state_.reset();
}

std::optional<PdfError> PdfDocument::error() const { return state_ ? state_->error : std::nullopt; }

void PdfDocument::ThrowIfFailed() const {
  if (!state_ || !state_->error) return;
  throw LibraryError(PdfLibraryName, state_->error->errorNumber, state_->error->detailNumber);
}

void PdfDocument::RecordError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber) noexcept {
  PdfErrorHandler(errorNumber, detailNumber, state_.get());
}

HPDF_Image PdfDocument::CachedImage(const std::string& bytes, const std::function<HPDF_Image()>& load) {
  const HPDF_Image image = state_->images.Find(bytes, load);
  ThrowIfFailed();
  return image;
}

PictureWorkspace& PdfDocument::Pictures() {
  if (!state_->pictures) state_->pictures = std::make_unique<PictureWorkspace>();
  return *state_->pictures;
}

void PdfErrorHandler(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData) noexcept {
  auto* state = static_cast<PdfDocument::State*>(userData);
  if (state && state->error) return;
  std::printf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(errorNumber),
              static_cast<unsigned>(detailNumber));
  std::fflush(stdout);
  if (state) state->error = PdfError{static_cast<std::uint32_t>(errorNumber), static_cast<std::uint32_t>(detailNumber)};
}

bool CreateReportDocument(PdfDocument& document) {
  document.Free();
  auto state = std::make_unique<PdfDocument::State>();
  const HPDF_Doc handle = HPDF_New(PdfErrorHandler, state.get());
  if (!handle) return false;
  state->handle = handle;
  document.state_ = std::move(state);
  HPDF_SetCompressionMode(handle, CompressAll);
  HPDF_UseKRFonts(handle);
  HPDF_UseKREncodings(handle);
  if (document.error()) {
    document.Free();
    return false;
  }
  return true;
}

void SaveDocument(PdfDocument& document, const std::string& path) {
  document.ThrowIfFailed();
  if (path.empty()) {
    // There is nowhere to save: the library refuses, reporting it the way every save
    // failure is reported.
    HPDF_SaveToFile(document.get(), path.c_str());
    document.ThrowIfFailed();
    return;
  }
  const std::string temporary = TemporarySiblingPath(path);
  if (temporary.empty()) {
    // Writing in place could leave a broken file where the earlier report was.
    throw LibraryError("create a temporary file in " + FolderOf(path), 0, 0);
  }
  HPDF_SaveToFile(document.get(), temporary.c_str());
  if (document.error()) {
    RemoveFile(temporary);
    document.ThrowIfFailed();
  }
  if (!ReplaceFile(temporary, path)) {
    RemoveFile(temporary);
    throw LibraryError("rename " + path, 0, 0);
  }
}

HPDF_Page AddA4Page(PdfDocument& document) {
  const HPDF_Page page = HPDF_AddPage(document.get());
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  document.ThrowIfFailed();
  return page;
}

}  // namespace veltra
