#pragma once
// Reading back what a saved PDF shows, through poppler and qpdf.
#include <string>
#include <vector>

namespace veltra::test {

struct PlacedText {
  std::string text;  // UTF-8
  double left;       // points from the left edge
  double bottom;     // points from the bottom edge (PDF space)
  double right;
  double top;
};

// The words poppler finds on one page (0-based).
std::vector<PlacedText> TextsOnPage(const std::string& pdfPath, int page = 0);

// Every word of the document with its page (0-based) and font size.
struct SizedText {
  PlacedText placed;
  int page;
  double size;
};
std::vector<SizedText> SizedTextsOfDocument(const std::string& pdfPath);
int PageCount(const std::string& pdfPath);

// The first text whose content equals `text`, or nullptr.
const PlacedText* FindText(const std::vector<PlacedText>& texts, const std::string& text);

// True when `qpdf --check` finds no problem.
bool QpdfCheckClean(const std::string& pdfPath);

// The whole file with its streams uncompressed (through qpdf), for looking at operators.
std::string UncompressedPdfText(const std::string& pdfPath);

// Where each image of the document is drawn ("w 0 0 h x y cm" before its Do), in order.
struct ImagePlacement {
  double width;
  double height;
  double left;
  double bottom;
};
std::vector<ImagePlacement> ImagePlacements(const std::string& pdfPath);

// The outline as qpdf reads it: each entry's title (UTF-8), its depth (0 for the root
// level), its page (from 1; 0 for none) and its destination's "/XYZ left top zoom".
struct OutlineEntry {
  std::string title;
  int depth;
  int page;
  std::vector<double> xyz;
  bool open;
};
std::vector<OutlineEntry> Outlines(const std::string& pdfPath);

// The images each page draws, by page (from 1), as pdfimages lists them.
std::vector<int> ImagePages(const std::string& pdfPath);

// Every image of the document decoded by pdfimages and written as a PNG file into
// `folder`, in the document's order; their paths.
std::vector<std::string> ExtractImages(const std::string& pdfPath, const std::string& folder);

struct CommandResult {
  int exitStatus;
  std::string out;
  std::string err;
};
// Runs a shell command with `input` on its standard input.
CommandResult RunCommand(const std::string& command, const std::string& input = {});

}  // namespace veltra::test
