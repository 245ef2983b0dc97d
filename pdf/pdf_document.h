#pragma once
// The PDF document of one report: the library's handle with everything that belongs to
// it (its error record, its loaded pictures).
#include <hpdf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltra {

struct PictureWorkspace;

// The name under which PDF library failures are reported.
inline constexpr const char* PdfLibraryName = "libharu";

struct PdfError {
  std::uint32_t errorNumber = 0;
  std::uint32_t detailNumber = 0;
};

// Owns one libHaru document and frees it exactly once. The library reports a failure
// through PdfErrorHandler, which records it here and returns; our code asks with
// ThrowIfFailed after each step and throws LibraryError from its own frame, so no
// exception ever passes through the library.
class PdfDocument {
 public:
  PdfDocument();
  ~PdfDocument();
  PdfDocument(PdfDocument&& other) noexcept;
  PdfDocument& operator=(PdfDocument&& other) noexcept;
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  HPDF_Doc get() const;
  explicit operator bool() const { return get() != nullptr; }

  // Frees the document; afterwards the object is empty. Never throws.
  void Free() noexcept;

  // The first failure the library reported since the document was created.
  std::optional<PdfError> error() const;
  // Throws LibraryError when the library has reported a failure; `doing` says in words
  // what was being done, such as "cannot load the font F".
  void ThrowIfFailed(const std::string& doing = {}) const;
  // Records a failure that our own checks found, in the library's numbers, exactly as
  // the library's own are recorded (and printed).
  void RecordError(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber) noexcept;

  // The image of exactly these file bytes, loaded with `load` the first time. The
  // caller checks for a failure.
  HPDF_Image CachedImage(const std::string& bytes, const std::function<HPDF_Image()>& load);

  // Adds `bytes` to what the document's ID is made from: the ID is a digest of what the
  // document shows and says about itself, so the same request at the same time gives
  // the same file.
  void DigestContent(std::string_view bytes);

  // The compressor and buffers the document's pictures are prepared with (made at the
  // first use).
  PictureWorkspace& Pictures();

  struct State;

 private:
  friend bool CreateReportDocument(PdfDocument& document);
  friend void SaveDocument(PdfDocument& document, const std::string& path);
  // The parts of the file that depend on the whole document: the fonts' /ToUnicode
  // maps and the ID.
  void PrepareSave();
  // On the heap, so that the address the library hands back to the error handler
  // stays valid when the document object moves.
  std::unique_ptr<State> state_;
};

// Registered with every document: prints "ERROR: error_no=%04X, detail_no=%u" to
// standard output for the first failure and records it in the document (`userData`).
// Later failures of the same document are consequences of the first and only recorded
// there already. Returns to the library.
void PdfErrorHandler(HPDF_STATUS errorNumber, HPDF_STATUS detailNumber, void* userData) noexcept;

// Creates the document with compression, the Korean fonts and encodings, PDF 1.4 (soft
// masks and the document language are 1.4 features) and Korean as its language. False
// when the library could not create or prepare it; `document` is then empty.
bool CreateReportDocument(PdfDocument& document);

// Notes that `font` shows `text` (the bytes the library is handed) on a page of the
// font's document: the saved file maps the codes back to Unicode, and the text goes
// into the document's ID. Every text drawn must pass here.
void RecordShownText(HPDF_Font font, std::string_view text);

// Saves to `path` so that a save that fails half-way leaves an earlier file at `path`
// untouched. Throws LibraryError when the document cannot be saved there.
void SaveDocument(PdfDocument& document, const std::string& path);

// Adds an A4 portrait page; throws LibraryError when the library cannot.
HPDF_Page AddA4Page(PdfDocument& document);

}  // namespace veltra
