#include "report/pdf_document.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "pdfdraw/image_cache.h"
#include "platform/file_system.h"
#include "report/library_error.h"

namespace veltra {
namespace {

constexpr HPDF_UINT CompressAll = HPDF_COMP_ALL;

// Every block the library allocates for a document comes from here. When a library
// error abandons a call half-way, the call's own clean-up is skipped; what it held is
// still listed, and is released once no document is left.
class PdfMemory {
 public:
  static PdfMemory& Instance() {
    static PdfMemory memory;
    return memory;
  }

  void* Allocate(HPDF_UINT size) noexcept {
    void* block = std::malloc(size);
    if (!block) return nullptr;
    try {
      const std::lock_guard lock(mutex_);
      live_.insert(block);
    } catch (...) {
      std::free(block);
      return nullptr;
    }
    return block;
  }

  void Release(void* block) noexcept {
    {
      const std::lock_guard lock(mutex_);
      live_.erase(block);
    }
    std::free(block);
  }

  void DocumentCreated() noexcept {
    const std::lock_guard lock(mutex_);
    ++documents_;
  }

  void DocumentFreed() noexcept {
    const std::lock_guard lock(mutex_);
    if (--documents_ > 0) return;
    for (void* block : live_) std::free(block);
    live_.clear();
  }

 private:
  std::mutex mutex_;
  std::unordered_set<void*> live_;
  int documents_ = 0;
};

void* HPDF_STDCALL AllocatePdfMemory(HPDF_UINT size) { return PdfMemory::Instance().Allocate(size); }
void HPDF_STDCALL ReleasePdfMemory(void* block) { PdfMemory::Instance().Release(block); }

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
  ForgetDocumentImages(handle_);
  HPDF_SetErrorHandler(handle_, IgnorePdfError);
  HPDF_Free(handle_);
  handle_ = nullptr;
  PdfMemory::Instance().DocumentFreed();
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
  document.Free();
  constexpr HPDF_UINT NoMemoryPool = 0;
  try {
    const HPDF_Doc handle = HPDF_NewEx(PdfErrorHandler, AllocatePdfMemory, ReleasePdfMemory, NoMemoryPool, nullptr);
    if (!handle) return false;
    PdfMemory::Instance().DocumentCreated();
    document.handle_ = handle;
    HPDF_SetCompressionMode(handle, CompressAll);
    HPDF_UseKRFonts(handle);
    HPDF_UseKREncodings(handle);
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
