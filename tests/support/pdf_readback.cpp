/*
 * Reads back what a saved PDF shows by two routes: poppler opens the file in process for its
 * words, their boxes and their font sizes, while qpdf and pdfimages run as shell commands through
 * RunCommand, and their captured standard output is parsed line by line or as JSON. Every poppler
 * box is turned from poppler's top-left, y-downward space into PDF space by subtracting from the
 * page height, so a PlacedText can be compared directly with drawing coordinates. A file poppler
 * cannot open gives an empty list, or -1 pages, instead of an error.
 */
#include "support/pdf_readback.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <poppler-document.h>
#include <poppler-page.h>

#include "json/json_parse.h"
#include "platform/text_codec.h"
#include "support/temp_folder.h"

namespace veltra::test {
namespace {

// Hands the raw pointer from load_from_file to a unique_ptr so the document is freed when the
// caller returns; the result is null when poppler cannot open the file.
std::unique_ptr<poppler::document> Load(const std::string& pdfPath) {
  return std::unique_ptr<poppler::document>(poppler::document::load_from_file(pdfPath));
}

std::string Utf8(const poppler::ustring& text) {
  const poppler::byte_array bytes = text.to_utf8();
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<PlacedText> TextsOnPage(const std::string& pdfPath, int pageIndex) {
  std::vector<PlacedText> texts;
  const auto document = Load(pdfPath);
  if (!document) return texts;
  // create_page also returns an owned pointer; a page poppler cannot create gives an empty list.
  const std::unique_ptr<poppler::page> page(document->create_page(pageIndex));
  if (!page) return texts;
  const double pageHeight = page->page_rect().height();
  for (const poppler::text_box& box : page->text_list()) {
    const poppler::rectf r = box.bbox();  // top-left origin, y downward
    // Flipping to PDF space: on an 842-point page, a box at y 100 with height 12 becomes bottom
    // 730 and top 742.
    texts.push_back({Utf8(box.text()), r.x(), pageHeight - (r.y() + r.height()), r.x() + r.width(), pageHeight - r.y()});
  }
  return texts;
}

std::vector<SizedText> SizedTextsOfDocument(const std::string& pdfPath) {
  std::vector<SizedText> texts;
  const auto document = Load(pdfPath);
  if (!document) return texts;
  // Page indexes stay 0-based in the result, as for TextsOnPage.
  for (int index = 0; index < document->pages(); ++index) {
    const std::unique_ptr<poppler::page> page(document->create_page(index));
    const double pageHeight = page->page_rect().height();
    // The font flag asks poppler to fill in the font details that get_font_size reads for each
    // box.
    for (const poppler::text_box& box : page->text_list(poppler::page::text_list_include_font)) {
      const poppler::rectf r = box.bbox();
      texts.push_back({{Utf8(box.text()), r.x(), pageHeight - (r.y() + r.height()), r.x() + r.width(), pageHeight - r.y()},
                       index,
                       box.get_font_size()});
    }
  }
  return texts;
}

int PageCount(const std::string& pdfPath) {
  const auto document = Load(pdfPath);
  // -1 tells a file that cannot be read apart from a document with no pages.
  return document ? document->pages() : -1;
}

// A linear scan in list order, so the first of several equal texts wins; the pointer points into
// `texts` and is valid only while that vector is alive and unchanged.
const PlacedText* FindText(const std::vector<PlacedText>& texts, const std::string& text) {
  for (const PlacedText& placed : texts) {
    if (placed.text == text) return &placed;
  }
  return nullptr;
}

bool QpdfCheckClean(const std::string& pdfPath) {
  // Only the exit status counts; qpdf's report text is captured by RunCommand and dropped.
  return RunCommand("qpdf --check '" + pdfPath + "'").exitStatus == 0;
}

std::string UncompressedPdfText(const std::string& pdfPath) {
  // The folder and the qdf copy inside it are removed when the function returns, after ReadFile
  // has taken the bytes. QDF mode with object streams disabled writes the streams as plain text,
  // so that operators can be found line by line.
  TemporaryFolder folder;
  const std::string qdf = folder / "page.qdf";
  RunCommand("qpdf --qdf --object-streams=disable '" + pdfPath + "' '" + qdf + "'");
  return ReadFile(qdf);
}

std::vector<ImagePlacement> ImagePlacements(const std::string& pdfPath) {
  std::vector<ImagePlacement> placements;
  std::istringstream content(UncompressedPdfText(pdfPath));
  std::string line;
  while (std::getline(content, line)) {
    double a, b, c, d, e, f;
    char tail[8] = {};
    // Only lines of exactly six numbers followed by "cm" with no skew or rotation (b and c zero)
    // count. The result keeps a as width, d as height and e, f as the position. Any such matrix is
    // taken, whatever operator follows it; %7s leaves room in tail for its terminating 0.
    if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %7s", &a, &b, &c, &d, &e, &f, tail) == 7 &&
        std::string(tail) == "cm" && b == 0 && c == 0) {
      placements.push_back({a, d, e, f});
    }
  }
  return placements;
}

namespace {

// Depth first: each entry is added before its kids, which go in at depth + 1, so the list keeps
// the outline's reading order.
void CollectOutlines(const JsonArray& entries, int depth, std::vector<OutlineEntry>& out) {
  for (const auto& entry : entries) {
    const JsonObject& fields = entry->object;
    OutlineEntry outline{Utf16ToUtf8(fields.at(u"title")->text), depth, 0, {}, false};
    // page stays 0 when the field is not a number, for example when it is null.
    if (const JsonValue* page = fields.at(u"destpageposfrom1").get(); page->kind == JsonType::Number) {
      outline.page = static_cast<int>(page->number);
    }
    // Only numeric items are kept, so the destination's name and any null in it are skipped; a
    // null zoom leaves fewer than three numbers.
    if (const JsonValue* dest = fields.at(u"dest").get(); dest->kind == JsonType::Array) {
      for (const auto& item : dest->array) {
        if (item->kind == JsonType::Number) outline.xyz.push_back(item->number);
      }
    }
    outline.open = fields.at(u"open")->flag;
    out.push_back(outline);
    CollectOutlines(fields.at(u"kids")->array, depth + 1, out);
  }
}

}  // namespace

std::vector<OutlineEntry> Outlines(const std::string& pdfPath) {
  // The key option keeps only the outline in qpdf's JSON. The output is UTF-8 and is turned into
  // UTF-16 because that is what JsonParse reads.
  const CommandResult json = RunCommand("qpdf --json --json-key=outlines '" + pdfPath + "'");
  const JsonTree root(JsonParse(Utf8ToUtf16(json.out).c_str()));
  std::vector<OutlineEntry> outlines;
  // Output that does not parse, for example when qpdf fails, gives no tree and an empty list.
  if (root) CollectOutlines(root->object.at(u"outlines")->array, 0, outlines);
  return outlines;
}

std::vector<int> ImagePages(const std::string& pdfPath) {
  // Each listed line starts with the page, the image number and the type. Header and rule lines
  // fail to read as integers and are skipped; the type test drops masks, so only real images
  // count.
  std::istringstream list(RunCommand("pdfimages -list '" + pdfPath + "'").out);
  std::vector<int> pages;
  std::string line;
  while (std::getline(list, line)) {
    int page = 0;
    std::string type;
    std::istringstream fields(line);
    int number = 0;
    if (fields >> page >> number >> type && type == "image") pages.push_back(page);
  }
  return pages;
}

std::vector<std::string> ExtractImages(const std::string& pdfPath, const std::string& folder) {
  // pdfimages writes numbered files named image-NNN.png. Sorting by name puts them back in the
  // order pdfimages wrote them; any other file in `folder` whose name starts with "image-" would
  // be included as well.
  RunCommand("pdfimages -png '" + pdfPath + "' '" + folder + "/image'");
  std::vector<std::string> images;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with("image-")) images.push_back(entry.path().string());
  }
  std::sort(images.begin(), images.end());
  return images;
}

// Standard input comes from a file holding `input`, and standard output and error go to files in a
// scratch folder. Those files are read back before the folder is removed. A command that did not
// exit normally, for example one killed by a signal, reports -1.
CommandResult RunCommand(const std::string& command, const std::string& input) {
  TemporaryFolder folder;
  WriteFile(folder / "in", input);
  const std::string line =
      command + " <'" + (folder / "in") + "' >'" + (folder / "out") + "' 2>'" + (folder / "err") + "'";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder / "out"), ReadFile(folder / "err")};
}

}  // namespace veltra::test
