#pragma once
// Where each list table of the term report lies and what its cells show.
#include "term_report/list_table.h"

namespace veltra {

// Fixed places at the foot of the first pages.
extern const ListTableLayout UnitListLayout;
extern const ListTableLayout SmallUnitListLayout;

// Lists that follow the flow of the second pages.
extern const TitledListLayout GoodUnitListLayout;
extern const TitledListLayout BadUnitListLayout;
extern const TitledListLayout UnitStudyCountLayout;
extern const TitledListLayout GoodPatternListLayout;
extern const TitledListLayout BadPatternListLayout;
extern const TitledListLayout PatternListLayout;

}  // namespace veltra
