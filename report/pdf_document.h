#pragma once
// The PDF document of one report and the PDF library's error handling.
#include <hpdf.h>

#include <string>

namespace veltra {

// The name under which PDF library failures are reported.
inline constexpr const char* PdfLibraryName = "libharu";

// Owns one libHaru document and frees it exactly once.
class PdfDocument {
 public:
  PdfDocument() = default;
  ~PdfDocument() { Free(); }
  PdfDocument(PdfDocument&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
  PdfDocument& operator=(PdfDocument&& other) noexcept;
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  HPDF_Doc get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

  // Frees the document; afterwards the object is empty. Never throws, even when the
  // library reports an error while freeing.
  void Free() noexcept;

 private:
  friend bool CreateReportDocument(PdfDocument& document);
  HPDF_Doc handle_ = nullptr;
};

// Prints "ERROR: error_no=%04X, detail_no=%u" to standard output and abandons the
// running stage by throwing LibraryError. Registered with every document.
[[noreturn]] void PdfErrorHandler(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData);

// Creates the document with compression and the Korean fonts and encodings. False when
// the library could not create or prepare it; `document` is then empty.
bool CreateReportDocument(PdfDocument& document);

// Saves to `path` so that a save that fails half-way leaves an earlier file at `path`
// untouched. A failure is reported through PdfErrorHandler.
void SaveDocument(HPDF_Doc doc, const std::string& path);

}  // namespace veltra
