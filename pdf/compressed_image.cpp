#include "pdf/compressed_image.h"

#include <hpdf_objects.h>
#include <hpdf_streams.h>

namespace veltra {
namespace {

constexpr HPDF_INT32 PngPredictor = 15;

// The stream's bytes are compressed already, so the library's own filter stays off
// (HPDF_STREAM_FILTER_NONE, which would also drop a /Filter entry); this writes the
// entry into the image's dictionary instead. Called by the library during the save.
HPDF_STATUS DeclareFlateDecode(HPDF_Dict, HPDF_Stream stream) {
  return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

int ColourComponents(ImageColours colours) { return colours == ImageColours::Rgb ? 3 : 1; }

// The library's object functions record a failure without calling the document's
// error handler; this hands it over and throws from here.
void Check(PdfDocument& doc, HPDF_STATUS status) {
  HPDF_Error error = &doc.get()->error;
  if (status != HPDF_OK && HPDF_Error_GetCode(error) == HPDF_OK) HPDF_SetError(error, status, 0);
  HPDF_CheckError(error);
  doc.ThrowIfFailed();
}

template <typename Object>
Object Made(PdfDocument& doc, Object object) {
  Check(doc, object ? HPDF_OK : HPDF_FAILD_TO_ALLOC_MEM);
  return object;
}

void AddColourSpace(PdfDocument& doc, HPDF_Dict image, const CompressedImage& description) {
  HPDF_MMgr memory = doc.get()->mmgr;
  switch (description.colours) {
    case ImageColours::Grey: Check(doc, HPDF_Dict_AddName(image, "ColorSpace", "DeviceGray")); return;
    case ImageColours::Rgb: Check(doc, HPDF_Dict_AddName(image, "ColorSpace", "DeviceRGB")); return;
    case ImageColours::Indexed: break;
  }
  const HPDF_Array space = Made(doc, HPDF_Array_New(memory));
  Check(doc, HPDF_Dict_Add(image, "ColorSpace", space));
  Check(doc, HPDF_Array_AddName(space, "Indexed"));
  Check(doc, HPDF_Array_AddName(space, "DeviceRGB"));
  Check(doc, HPDF_Array_AddNumber(space, static_cast<HPDF_INT32>(description.palette.size() / 3) - 1));
  // The library copies the bytes and never writes through the pointer.
  auto* palette = const_cast<HPDF_BYTE*>(description.palette.data());
  Check(doc, HPDF_Array_Add(space, Made(doc, HPDF_Binary_New(memory, palette,
                                                             static_cast<HPDF_UINT>(description.palette.size())))));
}

void AddPngPredictor(PdfDocument& doc, HPDF_Dict image, const CompressedImage& description) {
  const HPDF_Dict parameters = Made(doc, HPDF_Dict_New(doc.get()->mmgr));
  Check(doc, HPDF_Dict_Add(image, "DecodeParms", parameters));
  Check(doc, HPDF_Dict_AddNumber(parameters, "Predictor", PngPredictor));
  Check(doc, HPDF_Dict_AddNumber(parameters, "Colors", ColourComponents(description.colours)));
  Check(doc, HPDF_Dict_AddNumber(parameters, "BitsPerComponent", description.bitsPerComponent));
  Check(doc, HPDF_Dict_AddNumber(parameters, "Columns", static_cast<HPDF_INT32>(description.width)));
}

}  // namespace

HPDF_Image AddCompressedImage(PdfDocument& doc, const CompressedImage& description) {
  const HPDF_Dict image = Made(doc, HPDF_DictStream_New(doc.get()->mmgr, doc.get()->xref));
  image->header.obj_class |= HPDF_OSUBCLASS_XOBJECT;
  image->filter = HPDF_STREAM_FILTER_NONE;
  image->write_fn = DeclareFlateDecode;
  Check(doc, HPDF_Dict_AddName(image, "Type", "XObject"));
  Check(doc, HPDF_Dict_AddName(image, "Subtype", "Image"));
  Check(doc, HPDF_Dict_AddNumber(image, "Width", static_cast<HPDF_INT32>(description.width)));
  Check(doc, HPDF_Dict_AddNumber(image, "Height", static_cast<HPDF_INT32>(description.height)));
  AddColourSpace(doc, image, description);
  Check(doc, HPDF_Dict_AddNumber(image, "BitsPerComponent", description.bitsPerComponent));
  if (description.rows == SampleRows::PngFiltered) AddPngPredictor(doc, image, description);
  Check(doc, HPDF_Stream_Write(image->stream, description.data.data(), static_cast<HPDF_UINT>(description.data.size())));
  return image;
}

}  // namespace veltra
