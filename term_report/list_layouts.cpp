#include "term_report/list_layouts.h"

#include <array>

namespace veltra {
namespace {

// Grid pixels throughout.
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

// The lists of the second pages, placed from their title's top. The stripes were first
// measured in points: 30 pt from the title's top to the first stripe, stripes
// 15.595703125 pt high with the text 4 pt (the question types 3 pt) above their
// bottom, and 50 pt below the last stripe to the next section. These are the same
// lengths on the grid, to the float they convert to.
constexpr double FlowTitleLeftPx = 200.0;
constexpr double FlowRowsBelowTitleTopPx = 125.00445426;
constexpr double FlowGapBelowRowsPx = 208.3407571;
constexpr double FlowBandLeftPx = 200.0;
constexpr double FlowBandRightPx = 1398.0;
constexpr double FlowBandHeightPx = 64.9844119314;
constexpr double FlowBaselineAboveBottomPx = 16.667260568;
constexpr double PatternBaselineAboveBottomPx = 12.500445426;
constexpr double FlowNameLeftPx = 220.0;
constexpr double UnitNameRightOfFlowPx = 670.0;
constexpr double RankedPatternNameRightPx = 1020.0;
constexpr double PatternNameLeftPx = 210.0;
constexpr double PatternNameRightPx = 800.0;

// The averages beside the best and worst lists fill boxes of the page background.
constexpr double AverageLeftPx = 2050.0;
constexpr double AverageRightPx = 2180.0;
constexpr double AverageLineStepPx = 56.0;
constexpr double GoodAverageFirstBaselinePx = 675.0;
constexpr double BadUnitAverageFirstBaselinePx = 1275.0;
constexpr double BadPatternAverageFirstBaselinePx = 1230.0;

// The lamp beside each question type.
constexpr const char* LampFileFormat = "light-%02d.png";
constexpr std::size_t LampCount = 5;
constexpr double LampLeftPx = 1170.0;
constexpr double LampTopAboveBaselinePx = 49.0;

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

constexpr std::array<std::string_view, 6> StudyPatternAverageKeys = {"study_pat", "pat_rate",  "dif1_rate",
                                                                     "dif2_rate", "dif3_rate", "dif4_rate"};
constexpr std::array<std::string_view, 5> PatternAverageKeys = {"pat_rate", "dif1_rate", "dif2_rate", "dif3_rate",
                                                                "dif4_rate"};

constexpr ListTableLayout FootTable(std::string_view nameKey, double nameRightPx,
                                    std::span<const ListColumn> columns) {
  return ListTableLayout{
      .bandLeftPx = FootBandLeftPx,
      .bandRightPx = FootBandRightPx,
      .firstBandTopPx = FootFirstBandTopPx,
      .bandHeightPx = FootBandHeightPx,
      .baselineAboveBottomPx = FootBaselineAboveBottomPx,
      .rowStepPx = RowStepPx,
      .nameKey = nameKey,
      .nameLeftPx = FootNameLeftPx,
      .nameRightPx = nameRightPx,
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
  double baselineAboveBottomPx = FlowBaselineAboveBottomPx;
  double rowStepPx = RowStepPx;
};

constexpr AverageColumnLayout Averages(double firstBaselinePx, std::span<const std::string_view> keys) {
  return AverageColumnLayout{AverageLeftPx, AverageRightPx, firstBaselinePx, AverageLineStepPx, keys};
}

constexpr TitledListLayout FlowList(std::string_view titleFile, const FlowRows& rows,
                                    std::optional<AverageColumnLayout> averages = std::nullopt,
                                    std::optional<RowLampLayout> lamps = std::nullopt) {
  return TitledListLayout{
      .titleFile = titleFile,
      .titleLeftPx = FlowTitleLeftPx,
      .rowsBelowTitleTopPx = FlowRowsBelowTitleTopPx,
      .gapBelowRowsPx = FlowGapBelowRowsPx,
      .rows =
          ListTableLayout{
              .bandLeftPx = FlowBandLeftPx,
              .bandRightPx = FlowBandRightPx,
              .firstBandTopPx = 0.0,
              .bandHeightPx = FlowBandHeightPx,
              .baselineAboveBottomPx = rows.baselineAboveBottomPx,
              .rowStepPx = rows.rowStepPx,
              .nameKey = rows.nameKey,
              .nameLeftPx = rows.nameLeftPx,
              .nameRightPx = rows.nameRightPx,
              .cellGapPx = rows.cellGapPx,
              .cellWidthPx = CellWidthPx,
              .columns = rows.columns,
          },
      .averages = averages,
      .lamps = lamps,
  };
}

constexpr FlowRows RankedUnitRows{"unit_name", FlowNameLeftPx, UnitNameRightOfFlowPx, WideCellGapPx, UnitColumns};

}  // namespace

const ListTableLayout UnitListLayout = FootTable("unit_name", UnitNameRightPx, UnitColumns);
const ListTableLayout SmallUnitListLayout = FootTable("sunit_name", SmallUnitNameRightPx, SmallUnitColumns);

const TitledListLayout GoodUnitListLayout =
    FlowList("good_unit_title.png", RankedUnitRows, Averages(GoodAverageFirstBaselinePx, StudyPatternAverageKeys));
const TitledListLayout BadUnitListLayout =
    FlowList("bad_unit_title.png", RankedUnitRows, Averages(BadUnitAverageFirstBaselinePx, StudyPatternAverageKeys));
const TitledListLayout UnitStudyCountLayout = FlowList(
    "unit_study_rate_title.png", {"unit_name", FlowNameLeftPx, UnitNameRightOfFlowPx, WideCellGapPx, StudyCountColumns});
const TitledListLayout GoodPatternListLayout =
    FlowList("good_pat_title.png",
             {"pat_name", FlowNameLeftPx, RankedPatternNameRightPx, WideCellGapPx, RankedPatternColumns},
             Averages(GoodAverageFirstBaselinePx, PatternAverageKeys));
// The worst list's cells sit 5 and 10 grid pixels left of the best list's.
const TitledListLayout BadPatternListLayout =
    FlowList("bad_pat_title.png",
             {"pat_name", FlowNameLeftPx, RankedPatternNameRightPx, NarrowCellGapPx, RankedPatternColumns},
             Averages(BadPatternAverageFirstBaselinePx, PatternAverageKeys));
// Its rows stand 66 grid pixels apart, leaving a thin gap between the stripes, and its
// text sits a point lower in them.
const TitledListLayout PatternListLayout =
    FlowList("pat_title.png",
             {"pat_name", PatternNameLeftPx, PatternNameRightPx, NarrowCellGapPx, PatternColumns,
              PatternBaselineAboveBottomPx, PatternRowStepPx},
             std::nullopt, RowLampLayout{LampFileFormat, LampCount, LampLeftPx, LampTopAboveBaselinePx});

}  // namespace veltra
