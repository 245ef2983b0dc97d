/*
 * Draws the table of every question in the score report: a title picture, a header row, then one
 * striped data row per exam-list entry, each row cut into six columns by fixed shares of its
 * width. DrawExamResultTable moves y down from the start. It asks the PageFlow for a new page
 * whenever the next row would cross the flow's bottom limit, and draws the title and header again
 * there. DrawRow serves both row kinds: a header gets white centred text lifted 2 points, a data
 * row black text in each column's own alignment.
 */
#include "score_report/exam_result_table.h"

#include <array>
#include <string>

#include "json/json_fields.h"
#include "paths/data_folders.h"
#include "pdfdraw/image_file.h"
#include "pdfdraw/palette.h"
#include "pdfdraw/text_box.h"
#include "score_report/score_pages.h"
#include "json/number_format.h"
#include "platform/c_locale.h"

namespace veltra {
namespace {

// The picture drawn above the header on the first page and again on every continuation page.
constexpr const char* TitleFile = "exam_result_title.png";
// Page positions and lengths in points, y up from the bottom edge.
constexpr float TableLeft = 260.0f;
constexpr float TableRight = 563.0f;
// Every header and data row is 15 points tall, and each step of the table lowers y by this.
constexpr float RowHeight = 15.0f;
// For example, yStart 500 puts the title at 385, the header row at 345 to 360 and the first data
// row at 330 to 345.
constexpr float TitleDropBelowStart = 115.0f;
constexpr float HeaderDropBelowTitle = 40.0f;
constexpr float HeaderTextLift = 2.0f;
constexpr float TableTextSize = 8.5f;

// headerUtf8 is converted through Cp949Text when the header is drawn; align applies to data cells
// only, since header cells are always centred.
struct Column {
  const char* headerUtf8;
  float share;
  HPDF_TextAlignment align;
};
// The shares add up to 1.0, so the last cell ends at the row's right edge; the order must match
// the texts DrawExamTableRow builds.
constexpr std::array<Column, 6> Columns = {{
    {"No.", 0.1f, HPDF_TALIGN_CENTER},
    {"문제유형명", 0.5f, HPDF_TALIGN_LEFT},
    {"배점", 0.1f, HPDF_TALIGN_CENTER},
    {"난이도", 0.1f, HPDF_TALIGN_CENTER},
    {"정답률", 0.1f, HPDF_TALIGN_CENTER},
    {"정/오", 0.1f, HPDF_TALIGN_CENTER},
}};
using CellTexts = std::array<NarrowText, Columns.size()>;

enum class RowKind { Header, Data };

// Fills the whole box, so the text drawn after it lands on the stripe.
void FillRow(HPDF_Page page, const HPDF_Rect& box, HPDF_RGBColor fill) {
  HPDF_Page_SetRGBFill(page, fill.r, fill.g, fill.b);
  HPDF_Page_Rectangle(page, box.left, box.bottom, box.right - box.left, box.top - box.bottom);
  HPDF_Page_Fill(page);
}

// Walks the columns by their shares of the row's width, in float as the layout was
// designed, so the edges fall at 260, 290.3, 441.8, 472.1, 502.4, 532.7 and 563.
void DrawRow(HPDF_Page page, HPDF_Font font, const HPDF_Rect& box, HPDF_RGBColor fill, const CellTexts& texts,
             RowKind kind) {
  FillRow(page, box, fill);
  const float width = box.right - box.left;
  // Header text sits 2 points above the row's bottom; data text sits on the bottom itself.
  const float textBottom = kind == RowKind::Header ? box.bottom + HeaderTextLift : box.bottom;
  const HPDF_RGBColor colour = kind == RowKind::Header ? Palette.ColorWhite : Palette.ColorBlack;
  float x = box.left;
  for (std::size_t c = 0; c < Columns.size(); ++c) {
    // Each cell's right edge becomes the next cell's left, so the cells leave no gaps between
    // them.
    const float cellRight = x + Columns[c].share * width;
    const HPDF_TextAlignment align = kind == RowKind::Header ? HPDF_TALIGN_CENTER : Columns[c].align;
    // The row's own bottom and top are passed as the band the cell text is drawn in.
    DrawTextInBand(page, font, texts[c], TableTextSize, HPDF_Rect{x, textBottom, cellRight, 0}, box.bottom, box.top,
                   colour, align);
    x = cellRight;
  }
}

// A full-width row box whose top is 15 points above `bottom`.
HPDF_Rect RowBox(float bottom) { return HPDF_Rect{TableLeft, bottom, TableRight, bottom + RowHeight}; }

}  // namespace

void DrawExamTableHeader(HPDF_Page page, HPDF_Font font, const HPDF_Rect& box, HPDF_RGBColor fill) {
  CellTexts texts;
  // Headers are converted on every call; none of them are cached.
  for (std::size_t c = 0; c < Columns.size(); ++c) texts[c] = Cp949Text(Columns[c].headerUtf8);
  DrawRow(page, font, box, fill, texts, RowKind::Header);
}

void DrawExamTableRow(HPDF_Page page, HPDF_Font font, const JsonObject& entry, const HPDF_Rect& box,
                      HPDF_RGBColor fill) {
  // The six texts in column order: number, type name, score through "%.1f", difficulty, answer
  // rate through FormatFixed2, and result.
  const CellTexts texts = {
      FormatInt(GetIntField(entry, "exam_no")),
      GetTextField(entry, "pat_name"),
      FormatInCLocale("%.1f", GetDoubleField(entry, "score")),
      GetTextField(entry, "difficulty"),
      FormatFixed2(GetDoubleField(entry, "answer_rate")),
      GetTextField(entry, "answer_result"),
  };
  DrawRow(page, font, box, fill, texts, RowKind::Data);
}

float DrawExamResultTable(PdfDocument& doc, PageFlow& flow, const JsonArray& examList, HPDF_Font font, float yStart) {
  float y = yStart - TitleDropBelowStart;
  // The title and the header never stand alone at the foot of a page.
  const float headWithOneRow = HeaderDropBelowTitle + RowHeight;
  // Only a non-empty list moves on here: title, header and one row need 55 points. With a limit of
  // 36, a y of 80 after the drop gives 25, so a new page starts. An empty list draws the title and
  // header where they fall.
  if (!examList.empty() && y - headWithOneRow < flow.bottomLimit) y = flow.NextPage();
  // Captures y by reference; after a call y is the header row's bottom, 40 points under the title.
  const auto drawHead = [&] {
    DrawImageFile(doc, flow.page, ArtworkPath(ArtworkSet::ScoreReport, TitleFile), TableLeft, y);
    y -= HeaderDropBelowTitle;
    DrawExamTableHeader(flow.page, font, RowBox(y), Palette.ColorSkyBlueAlt);
  };
  drawHead();
  for (std::size_t i = 0; i < examList.size(); ++i) {
    // NextPage returns the new page's top, and the title is drawn there before the row.
    if (y - RowHeight < flow.bottomLimit) {
      y = flow.NextPage();
      drawHead();
    }
    y -= RowHeight;
    // Stripes begin with white and go on over a page break.
    const HPDF_RGBColor fill = i % 2 == 1 ? Palette.ColorIce : Palette.ColorWhite;
    DrawExamTableRow(flow.page, font, examList[i]->object, RowBox(y), fill);
  }
  // The last data row's bottom, or the header's bottom when the list is empty.
  return y;
}

float DrawExamResultTable(PdfDocument& doc, HPDF_Page page, const JsonArray& examList, HPDF_Font font, float yStart) {
  // The flow is local, so the caller gets y but not the page it lies on when continuation pages
  // were added.
  PageFlow flow = ScorePageFlow(doc, page);
  return DrawExamResultTable(doc, flow, examList, font, yStart);
}

}  // namespace veltra
