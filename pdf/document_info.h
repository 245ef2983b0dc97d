#pragma once
// What a document says about itself: its information dictionary.
#include <ctime>
#include <string>

#include "pdf/pdf_document.h"
#include "platform/text_codec.h"

namespace veltra {

struct DocumentInfo {
  NarrowText title;
  NarrowText subject;
  std::string creator;
  // Creation and modification time, written in UTC.
  std::time_t created = 0;
};

// Writes the title, subject and creator as Unicode text strings (so that viewers show
// the Korean right) and the creation and modification dates; all of it also goes into
// the document's ID. Throws LibraryError when the library fails.
void SetDocumentInfo(PdfDocument& doc, const DocumentInfo& info);

}  // namespace veltra
