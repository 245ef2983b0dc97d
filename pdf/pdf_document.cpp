#include "pdf/pdf_document.h"

#include <hpdf_encrypt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pdf/image_cache.h"
#include "pdf/shown_text.h"
#include "pdf/picture_workspace.h"
#include "platform/file_system.h"
#include "platform/library_error.h"

namespace veltra {

struct PdfDocument::State {
  HPDF_Doc handle = nullptr;
  std::optional<PdfError> error;
  ImageCache images;
  ShownText shownText;
  // What the document's ID is made from.
  HPDF_MD5_CTX contentDigest;

  State() { HPDF_MD5Init(&contentDigest); }
  void Digest(std::string_view bytes) {
    HPDF_MD5Update(&contentDigest, reinterpret_cast<const HPDF_BYTE*>(bytes.data()),
                   static_cast<HPDF_UINT32>(bytes.size()));
  }
  std::unique_ptr<PictureWorkspace> pictures;
};

namespace {

constexpr HPDF_UINT CompressAll = HPDF_COMP_ALL;
constexpr HPDF_PDFVer ReportPdfVersion = HPDF_VER_14;
constexpr const char* ReportLanguage = "ko-KR";
constexpr HPDF_UINT IdBytes = 16;

// Errors raised while a document is being freed have nowhere to go: the document is
// being abandoned already.
void IgnorePdfError(HPDF_STATUS, HPDF_STATUS, void*) {}

// The library's memory comes zeroed: it leaves some bytes of what it writes unset (the
// bits after the last pixel of each row of a picture with 4 bits per pixel), and the
// same request must give the same file.
void* ZeroedMemory(HPDF_UINT size) { return std::calloc(1, size); }
void FreeMemory(void* memory) { std::free(memory); }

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

void PdfDocument::DigestContent(std::string_view bytes) { state_->Digest(bytes); }

void PdfDocument::PrepareSave() {
  const HPDF_Doc handle = state_->handle;
  state_->shownText.WriteToUnicodeMaps(handle);
  // Both parts of the ID are the same: the file is made in one go, never updated.
  HPDF_MD5_CTX digest = state_->contentDigest;
  HPDF_BYTE id[IdBytes];
  HPDF_MD5Final(id, &digest);
  const HPDF_Array ids = HPDF_Array_New(handle->mmgr);
  if (!ids) return;
  if (HPDF_Array_Add(ids, HPDF_Binary_New(handle->mmgr, id, IdBytes)) != HPDF_OK) return;
  if (HPDF_Array_Add(ids, HPDF_Binary_New(handle->mmgr, id, IdBytes)) != HPDF_OK) return;
  HPDF_Dict_Add(handle->trailer, "ID", ids);
}

HPDF_Image PdfDocument::CachedImage(const std::string& bytes, const std::function<HPDF_Image()>& load) {
  return state_->images.Find(bytes, load);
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
  const HPDF_Doc handle = HPDF_NewEx(PdfErrorHandler, ZeroedMemory, FreeMemory, 0, state.get());
  if (!handle) return false;
  state->handle = handle;
  document.state_ = std::move(state);
  HPDF_SetCompressionMode(handle, CompressAll);
  HPDF_UseKRFonts(handle);
  HPDF_UseKREncodings(handle);
  handle->pdf_version = ReportPdfVersion;
  HPDF_Dict_Add(handle->catalog, "Lang", HPDF_String_New(handle->mmgr, ReportLanguage, nullptr));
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
  document.PrepareSave();
  document.ThrowIfFailed();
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

void RecordShownText(HPDF_Font font, std::string_view text) {
  if (!font) return;
  // A font's error record is its document's, and the record's user data is the
  // document's state (CreateReportDocument hands it to the library).
  auto* state = static_cast<PdfDocument::State*>(font->error->user_data);
  state->shownText.Record(font, text);
  state->Digest(text);
}

HPDF_Page AddA4Page(PdfDocument& document) {
  const HPDF_Page page = HPDF_AddPage(document.get());
  HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
  document.ThrowIfFailed();
  return page;
}

}  // namespace veltra
