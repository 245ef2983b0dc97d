#include "pdf/pdf_document.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pdf/image_cache.h"
#include "platform/file_system.h"
#include "platform/library_error.h"

namespace veltra {

struct PdfDocument::State {
  HPDF_Doc handle = nullptr;
  std::optional<PdfError> error;
  ImageCache images;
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

void PdfDocument::ThrowIfFailed(const std::string& doing) const {
  if (!state_ || !state_->error) return;
  const PdfError& error = *state_->error;
  std::string explanation = doing;
  // For failures to open, read or write a file the detail is the system's error number.
  if ((error.errorNumber == HPDF_FILE_OPEN_ERROR || error.errorNumber == HPDF_FILE_IO_ERROR) && error.detailNumber != 0) {
    explanation += (explanation.empty() ? "" : ": ") + std::string(std::strerror(static_cast<int>(error.detailNumber)));
  }
  throw LibraryError(PdfLibraryName, error.errorNumber, error.detailNumber, explanation);
}

void PdfDocument::RecordError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber) noexcept {
  PdfErrorHandler(errorNumber, detailNumber, state_.get());
}

HPDF_Image PdfDocument::CachedImage(const std::string& bytes, const std::function<HPDF_Image()>& load) {
  return state_->images.Find(bytes, load);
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
    const int cause = errno;
    throw LibraryError("create a temporary file in " + FolderOf(path), 0, 0, std::strerror(cause));
  }
  errno = 0;
  HPDF_SaveToFile(document.get(), temporary.c_str());
  if (document.error()) {
    // The library reports a write that failed for want of room as whichever of its
    // steps noticed it (often compression).
    const bool full = errno == ENOSPC || IsDiskFull(FolderOf(path));
    RemoveFile(temporary);
    document.ThrowIfFailed("cannot save " + path + (full ? ": the disk is full" : ""));
  }
  if (!ReplaceFile(temporary, path)) {
    const int cause = errno;
    RemoveFile(temporary);
    throw LibraryError("rename " + path, 0, 0, std::strerror(cause));
  }
}

HPDF_Page AddA4Page(PdfDocument& document) {
  const HPDF_Page page = HPDF_AddPage(document.get());
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  document.ThrowIfFailed();
  return page;
}

}  // namespace veltra
