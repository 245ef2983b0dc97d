/*
 * Builds /ToUnicode character maps for fonts with two-byte codes. Record splits each shown text
 * into codes with the font's own encoder and gathers them per font. WriteToUnicodeMaps then
 * writes, for each font, a compressed CMap stream holding the encoder's code space ranges and one
 * mapping per code the encoder can turn into Unicode. A font's map stream is created at the first
 * write and refilled at each later one, so codes recorded between two saves appear in the second.
 */
#include "pdf/shown_text.h"

#include <hpdf_encoder.h>
#include <hpdf_font.h>
#include <hpdf_objects.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace veltra {
namespace {

// A viewer reads at most this many mappings in one bfchar block.
constexpr std::size_t MappingsPerBlock = 100;
// Codes above this are written with four hex digits: 0x41 as <41>, 0x1234 as <1234>.
constexpr HPDF_UINT16 LargestOneByteCode = 0xFF;
constexpr unsigned BitsPerByte = 8;

bool HasTwoByteCodes(HPDF_Font font) {
  // Reads the font's type from the library's internal font record.
  const auto* attr = static_cast<HPDF_FontAttr>(font->attr);
  return attr->type == HPDF_FONT_TYPE0_TT || attr->type == HPDF_FONT_TYPE0_CID;
}

HPDF_Encoder EncoderOf(HPDF_Font font) { return static_cast<HPDF_FontAttr>(font->attr)->encoder; }

enum class CodeBytes { One, Two };

CodeBytes BytesOf(HPDF_UINT16 code) { return code > LargestOneByteCode ? CodeBytes::Two : CodeBytes::One; }

// A code as the content stream holds it (two hex digits per byte), or a UTF-16 unit.
std::string HexCode(HPDF_UINT16 code, CodeBytes bytes) {
  // Eight chars hold the longest form, <XXXX>, plus its terminating nul.
  char text[8];
  std::snprintf(text, sizeof text, bytes == CodeBytes::Two ? "<%04X>" : "<%02X>", static_cast<unsigned>(code));
  return text;
}

// The encoder's code space decides how many bytes make a code: a range that reaches
// past one byte holds two-byte codes.
std::string CodeSpaceRanges(HPDF_Encoder encoder) {
  // A Type0 font's encoder is read here as a CMap encoder, whose record holds the code space
  // ranges.
  const auto* attr = static_cast<HPDF_CMapEncoderAttr>(encoder->attr);
  const HPDF_List ranges = attr->code_space_range;
  std::string text = std::to_string(ranges->count) + " begincodespacerange\n";
  for (HPDF_UINT i = 0; i < ranges->count; ++i) {
    const auto* range = static_cast<const HPDF_CidRange_Rec*>(HPDF_List_ItemAt(ranges, i));
    // The byte count comes from the range's upper end: 0x00 to 0x80 gives <00> <80>, and 0x8141 to
    // 0xFEFE gives <8141> <FEFE>.
    const CodeBytes bytes = BytesOf(range->to);
    text += HexCode(range->from, bytes) + " " + HexCode(range->to, bytes) + "\n";
  }
  return text + "endcodespacerange\n";
}

std::string ToUnicodeCMap(HPDF_Encoder encoder, const std::set<HPDF_UINT16>& codes) {
  std::vector<std::string> mappings;
  for (const HPDF_UINT16 code : codes) {
    const HPDF_UNICODE unicode = HPDF_CMapEncoder_ToUnicode(encoder, code);
    // Codes the encoder maps to 0 get no mapping.
    if (unicode == 0) continue;
    mappings.push_back(HexCode(code, BytesOf(code)) + " " + HexCode(unicode, CodeBytes::Two) + "\n");
  }
  std::string text =
      "/CIDInit /ProcSet findresource begin\n"
      "12 dict begin\n"
      "begincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n"
      "/CMapType 2 def\n";
  text += CodeSpaceRanges(encoder);
  // For 250 mappings this writes blocks of 100, 100 and 50; with no mappings it writes no bfchar
  // block.
  for (std::size_t first = 0; first < mappings.size(); first += MappingsPerBlock) {
    const std::size_t last = std::min(mappings.size(), first + MappingsPerBlock);
    text += std::to_string(last - first) + " beginbfchar\n";
    for (std::size_t k = first; k < last; ++k) text += mappings[k];
    text += "endbfchar\n";
  }
  text +=
      "endcmap\n"
      "CMapName currentdict /CMap defineresource pop\n"
      "end\n"
      "end\n";
  return text;
}

}  // namespace

void ShownText::Record(HPDF_Font font, std::string_view text) {
  // Other fonts, a null font and empty text are ignored.
  if (!font || text.empty() || !HasTwoByteCodes(font)) return;
  auto entry = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontCodes& f) { return f.font == font; });
  // Appended at the end, so fonts_ stays in the order of first use.
  if (entry == fonts_.end()) entry = fonts_.insert(fonts_.end(), FontCodes{font, {}});
  // The text is split into codes exactly as the library splits it for its widths.
  const HPDF_Encoder encoder = EncoderOf(font);
  const auto* bytes = reinterpret_cast<const HPDF_BYTE*>(text.data());
  const auto length = static_cast<HPDF_UINT>(text.size());
  HPDF_ParseText_Rec parse;
  HPDF_Encoder_SetParseText(encoder, &parse, bytes, length);
  for (HPDF_UINT i = 0; i < length; ++i) {
    // Each call moves the parse state on by one byte, keeping it in step with i.
    const HPDF_ByteType type = HPDF_Encoder_ByteType(encoder, &parse);
    // A trail byte has already been joined to its lead byte.
    if (type == HPDF_BYTE_TYPE_TRIAL) continue;
    HPDF_UINT16 code = bytes[i];
    if (type == HPDF_BYTE_TYPE_LEAD) {
      // A lead byte at the very end has no character to make.
      if (i + 1 == length) break;
      // The lead byte is the high byte: 0x81 followed by 0x41 gives 0x8141.
      code = static_cast<HPDF_UINT16>(code << BitsPerByte | bytes[i + 1]);
    }
    entry->codes.insert(code);
  }
}

void ShownText::WriteToUnicodeMaps(HPDF_Doc doc) {
  for (FontCodes& font : fonts_) {
    if (font.map) {
      // On a later save, the old map's data is dropped and the map is written afresh with every
      // code recorded so far.
      HPDF_MemStream_FreeData(font.map->stream);
    } else {
      font.map = HPDF_DictStream_New(doc->mmgr, doc->xref);
      // Stops at the first failure, so later fonts get no map this time.
      if (!font.map) return;
      // The library compresses the stream when the document is saved.
      font.map->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
      if (HPDF_Dict_Add(font.font, "ToUnicode", font.map) != HPDF_OK) return;
    }
    const std::string cmap = ToUnicodeCMap(EncoderOf(font.font), font.codes);
    if (HPDF_Stream_Write(font.map->stream, reinterpret_cast<const HPDF_BYTE*>(cmap.data()),
                          static_cast<HPDF_UINT>(cmap.size())) != HPDF_OK) {
      return;
    }
  }
}

}  // namespace veltra
