#include "term_report/list_layouts.h"

#include <array>

#include "pdfdraw/layout_grid.h"

namespace veltra {
namespace {

constexpr float CellWidthPx = 160.0f;
constexpr float WideCellGapPx = 25.0f;
constexpr float NarrowCellGapPx = 20.0f;
constexpr double RowStepPx = 65.0;
constexpr double PatternRowStepPx = 66.0;

// The tables at the foot of the first pages, beside the achievement bars.
constexpr double FootBandLeftPx = 1085.0;
constexpr double FootBandRightPx = 2280.0;
constexpr double FootFirstBandTopPx = 2698.0;
constexpr double FootBandHeightPx = 62.0;
constexpr double FootBaselineAboveBottomPx = 10.0;
constexpr double FootNameLeftPx = 1105.0;
constexpr double UnitNameRightPx = 1554.0;
constexpr double SmallUnitNameRightPx = 1733.0;

// The lists of the second pages. Their rows are placed from the title's top, so the
// first band top is set when they are drawn.
constexpr double FlowBandLeftPx = 200.0;
constexpr double FlowBandRightPx = 1398.0;
constexpr float FlowBandHeight = 15.595703125f;
constexpr float FlowBaselineAboveBottom = 4.0f;
constexpr float PatternBaselineAboveBottom = 3.0f;
constexpr double FlowNameLeftPx = 220.0;
constexpr double UnitNameRightOfFlowPx = 670.0;
constexpr double RankedPatternNameRightPx = 1020.0;
constexpr double PatternNameLeftPx = 210.0;
constexpr double PatternNameRightPx = 800.0;
constexpr float PlacedFromTitle = 0.0f;

constexpr std::array UnitColumns = {
    ListColumn{"sunit_cnt", CellFormat::Count},
    ListColumn{"pat_cnt", CellFormat::Count},
    ListColumn{"exam_cnt", CellFormat::Count},
    ListColumn{"achieve_rate", CellFormat::Rate},
};
constexpr std::array SmallUnitColumns = {
    ListColumn{"pat_cnt", CellFormat::Count},
    ListColumn{"exam_cnt", CellFormat::Count},
    ListColumn{"achieve_rate", CellFormat::Rate},
};
constexpr std::array StudyCountColumns = {
    ListColumn{"examset_cnt", CellFormat::Count},
    ListColumn{"book_cnt", CellFormat::Count},
    ListColumn{"previous_cnt", CellFormat::Count},
    ListColumn{"clinic_cnt", CellFormat::Count},
};
constexpr std::array RankedPatternColumns = {
    ListColumn{"exam_cnt", CellFormat::Count},
    ListColumn{"achieve_rate", CellFormat::Rate},
};
constexpr std::array PatternColumns = {
    ListColumn{"exam_cnt", CellFormat::Count},
    ListColumn{"pat_rate", CellFormat::Rate},
};

ListTableLayout FootTable(std::string_view nameKey, double nameRightPx, std::span<const ListColumn> columns) {
  const float firstBandTop = GridYToPageY(FootFirstBandTopPx);
  return ListTableLayout{
      .bandLeft = GridXToPoints(FootBandLeftPx),
      .bandRight = GridXToPoints(FootBandRightPx),
      .firstBandTop = firstBandTop,
      .bandHeight = GridHeightToPoints(FootBandHeightPx),
      .baselineOffset = GridHeightToPoints(FootBaselineAboveBottomPx),
      .rowStep = GridHeightToPoints(RowStepPx),
      .nameKey = nameKey,
      .nameLeft = GridXToPoints(FootNameLeftPx),
      .nameRight = GridXToPoints(nameRightPx),
      .cellGapPx = WideCellGapPx,
      .cellWidthPx = CellWidthPx,
      .columns = columns,
  };
}

struct FlowRows {
  std::string_view nameKey;
  double nameLeftPx;
  double nameRightPx;
  float cellGapPx;
  std::span<const ListColumn> columns;
  float baselineOffset = FlowBaselineAboveBottom;
  double rowStepPx = RowStepPx;
};

TitledListLayout FlowList(std::string_view titleFile, const FlowRows& rows) {
  return TitledListLayout{
      .titleFile = titleFile,
      .rows =
          ListTableLayout{
              .bandLeft = GridXToPoints(FlowBandLeftPx),
              .bandRight = GridXToPoints(FlowBandRightPx),
              .firstBandTop = PlacedFromTitle,
              .bandHeight = FlowBandHeight,
              .baselineOffset = rows.baselineOffset,
              .rowStep = GridHeightToPoints(rows.rowStepPx),
              .nameKey = rows.nameKey,
              .nameLeft = GridXToPoints(rows.nameLeftPx),
              .nameRight = GridXToPoints(rows.nameRightPx),
              .cellGapPx = rows.cellGapPx,
              .cellWidthPx = CellWidthPx,
              .columns = rows.columns,
          },
  };
}

const FlowRows RankedUnitRows{"unit_name", FlowNameLeftPx, UnitNameRightOfFlowPx, WideCellGapPx, UnitColumns};

}  // namespace

const ListTableLayout UnitListLayout = FootTable("unit_name", UnitNameRightPx, UnitColumns);
const ListTableLayout SmallUnitListLayout = FootTable("sunit_name", SmallUnitNameRightPx, SmallUnitColumns);

const TitledListLayout GoodUnitListLayout = FlowList("good_unit_title.png", RankedUnitRows);
const TitledListLayout BadUnitListLayout = FlowList("bad_unit_title.png", RankedUnitRows);
const TitledListLayout UnitStudyCountLayout = FlowList(
    "unit_study_rate_title.png", {"unit_name", FlowNameLeftPx, UnitNameRightOfFlowPx, WideCellGapPx, StudyCountColumns});
const TitledListLayout GoodPatternListLayout = FlowList(
    "good_pat_title.png", {"pat_name", FlowNameLeftPx, RankedPatternNameRightPx, WideCellGapPx, RankedPatternColumns});
// The worst list's cells sit 5 and 10 grid pixels left of the best list's.
const TitledListLayout BadPatternListLayout = FlowList(
    "bad_pat_title.png", {"pat_name", FlowNameLeftPx, RankedPatternNameRightPx, NarrowCellGapPx, RankedPatternColumns});
// Its rows stand 66 grid pixels apart, leaving a thin gap between the stripes, and its
// text sits a point lower in them.
const TitledListLayout PatternListLayout =
    FlowList("pat_title.png", {"pat_name", PatternNameLeftPx, PatternNameRightPx, NarrowCellGapPx, PatternColumns,
                               PatternBaselineAboveBottom, PatternRowStepPx});

}  // namespace veltra
