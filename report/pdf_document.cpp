#include "report/pdf_document.h"

#include <cstdio>

#include "platform/file_system.h"
#include "report/library_error.h"

namespace veltra {
namespace {

constexpr HPDF_UINT CompressAll = HPDF_COMP_ALL;

// Errors raised while a document is being freed have nowhere to go: the document is
// being abandoned already, and a destructor must not throw.
void IgnorePdfError(HPDF_STATUS, HPDF_STATUS, void*) {}

}  // namespace

PdfDocument& PdfDocument::operator=(PdfDocument&& other) noexcept {
  if (this != &other) {
    Free();
    handle_ = other.handle_;
    other.handle_ = nullptr;
  }
  return *this;
}

void PdfDocument::Free() noexcept {
  if (!handle_) return;
  HPDF_SetErrorHandler(handle_, IgnorePdfError);
  HPDF_Free(handle_);
  handle_ = nullptr;
}

void PdfErrorHandler(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void*) {
  std::printf("ERROR: error_no=%04X, detail_no=%u\n", static_cast<unsigned>(errorNumber),
              static_cast<unsigned>(detailNumber));
  std::fflush(stdout);
  // The library is compiled with unwind tables, so the exception passes through its
  // frames back to the stage that called it; the document is not used again.
  throw LibraryError(PdfLibraryName, static_cast<std::uint32_t>(errorNumber),
                     static_cast<std::uint32_t>(detailNumber));
}

bool CreateReportDocument(PdfDocument& document) {
  document = PdfDocument(HPDF_New(PdfErrorHandler, nullptr));
  if (!document) return false;
  try {
    HPDF_SetCompressionMode(document.get(), CompressAll);
    HPDF_UseKRFonts(document.get());
    HPDF_UseKREncodings(document.get());
  } catch (const LibraryError&) {
    document.Free();
    return false;
  }
  return true;
}

void SaveDocument(HPDF_Doc doc, const std::string& path) {
  const std::string temporary = path.empty() ? std::string() : TemporarySiblingPath(path);
  if (temporary.empty()) {
    // No temporary file could be made there (or there is no path): let the library try
    // the path itself, so that the failure is reported the way every save failure is.
    HPDF_SaveToFile(doc, path.c_str());
    return;
  }
  try {
    HPDF_SaveToFile(doc, temporary.c_str());
  } catch (...) {
    RemoveFile(temporary);
    throw;
  }
  if (!ReplaceFile(temporary, path)) {
    RemoveFile(temporary);
    throw LibraryError("rename " + path, 0, 0);
  }
}

}  // namespace veltra
