#pragma once
// The figures a gap filling changed in one destination column, as the
// tables of one dataset's filling and of a run over the workbook show
// them: six groups (valid points, recovery, mean, minimum, maximum and the
// Weibull shape of mean speeds) of before, after and change.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CReconstructionResultsForOneDestinationColumn;
}

namespace ui {

inline constexpr int kFilledSummaryColumns = 18;

// Empty without a record or without steps.
QString GetFilledSummaryCellText(const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* record,
                                 int col);
// The group's name above its first column (the units, when not empty,
// after the mean and the extremes), then its sides.
QString GetFilledSummaryHeading(int col, int headingRow, const QString& units);
QString GetFilledSummaryTooltip(int col);
int GetFilledSummaryColumnWidth(int col);
// The change columns in the colour of the record's type (`noRecord`
// without one), the others white.
platform::ColorRef GetFilledSummaryBackground(
    const aeolyx_engine_lib::CReconstructionResultsForOneDestinationColumn* record, int col,
    platform::ColorRef noRecord);
// Each group's name across its three columns in the top of two heading
// rows.
void AddFilledSummaryGroupRanges(std::vector<SCellRange>& ranges);

}  // namespace ui
