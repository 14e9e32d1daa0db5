/*
 * Turns a combined-sensor summary into the text and layout of a grid with nine data columns and
 * two heading rows. The formatter holds a pointer to the unit and reads it on each call, so row
 * count, cells, source headings and mean headings follow later changes to the unit, while the
 * recovery heading is built once at construction. Headings, widths, cell text, alignment and
 * merged ranges share one column numbering, so moving or adding a column means changing all of
 * them together.
 */
#include "grids/formatters/combined_hws_summary_table.h"

#include <algorithm>
#include <array>

#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "platform/gridkit/ug_cell.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::SColumnRecoveryRecord;

namespace {

// Indexed by col + 1, so the row-number column takes 25 and column 0 takes 160. The length has to
// stay one more than GetNumberOfColumns(), because GetColumnWidth checks its index against that
// count and not against the array.
constexpr std::array<int, 10> kCombinedHWSWidths = {25, 160, 45, 60, 72, 60, 72, 150, 60, 72};  // from column -1

}  // namespace

CGridFormatterCombinedHWSSummary::CGridFormatterCombinedHWSSummary(
    const aeolyx_engine_lib::CVizadivaCombinedHWSSummary& unit)
    : m_pUnit(&unit),
      m_sRecoveryHeading(GetLabelWithUnits(QStringLiteral("DRR"), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::PERCENT))) {}

int CGridFormatterCombinedHWSSummary::GetNumberOfRows() const {
  return static_cast<int>(m_pUnit->m_aCombinations.size());
}

bool CGridFormatterCombinedHWSSummary::AllRecordsOfKind(int kind) const {
  const auto& records = m_pUnit->m_aCombinations;
  // std::all_of is true for an empty range, so without the emptiness test a table with no records
  // would get the boom-orientation headings.
  return !records.empty() &&
         std::all_of(records.begin(), records.end(), [kind](const auto& record) { return record.m_iKind == kind; });
}

QString CGridFormatterCombinedHWSSummary::GetMeanHeading() const {
  // Built on each call, unlike the recovery heading, because m_iUnits may change while the
  // formatter exists.
  return GetLabelWithUnits(QStringLiteral("Mean"), m_pUnit->m_iUnits);
}

QString CGridFormatterCombinedHWSSummary::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow == 0) {
    const bool byBoom = AllRecordsOfKind(aeolyx_engine_lib::kCalculatedTypeCombineByBoomOrientation);
    const bool backup = !byBoom && AllRecordsOfKind(aeolyx_engine_lib::kCalculatedTypeCombinePrimaryBackup);
    switch (col) {
      case -1:
        return QStringLiteral("#");
      case 0:
      case 7:
        return QStringLiteral("Combined Sensor");
      case 1:
        return QStringLiteral("Height");
      case 2:
        return byBoom || backup ? QStringLiteral("Primary Anemometer") : QStringLiteral("First Anemometer");
      case 4:
        if (byBoom) {
          return QStringLiteral("Control Anemometer");
        }
        return backup ? QStringLiteral("Backup Anemometer") : QStringLiteral("Second Anemometer");
      case 6:
        return QStringLiteral("Combination Method");
      // Columns 3, 5 and 8 fall through to an empty text because GetMergedCells stretches the
      // headings of 2, 4 and 7 over them.
      default:
        return {};
    }
  }
  if (headingRow != 1) {
    return {};
  }
  switch (col) {
    case 1:
      return QStringLiteral("(m)");
    case 2:
    case 4:
    case 7:
      return m_sRecoveryHeading;
    case 3:
    case 5:
    case 8:
      return GetMeanHeading();
    default:
      return {};
  }
}

QString CGridFormatterCombinedHWSSummary::GetRowHeadingText(int row, int /*headingCol*/) const {
  return row >= 0 && row < GetNumberOfRows() ? GetRowNumberText(row) : QString();
}

int CGridFormatterCombinedHWSSummary::GetColumnWidth(int col) const {
  return col >= -1 && col < GetNumberOfColumns() ? kCombinedHWSWidths[static_cast<std::size_t>(col + 1)]
                                                 : CGridFormatterBasic::GetColumnWidth(col);
}

QString CGridFormatterCombinedHWSSummary::GetCellText(int col, int row) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const auto& record = m_pUnit->m_aCombinations[static_cast<std::size_t>(row)];
  const auto recovery = [this](const SColumnRecoveryRecord& column) {
    return GetFixedNumberText(column.m_fRecoveryPercent, m_iRecoveryDecimals);
  };
  const auto mean = [this](const SColumnRecoveryRecord& column) {
    // Means use the unit's own decimals, while recoveries use the formatter's m_iRecoveryDecimals:
    // with both at 2, 98.7654 shows as 98.77 and 7.1234 as 7.12.
    return GetFixedNumberText(column.m_fMean, m_pUnit->m_iDecimals);
  };
  switch (col) {
    case 0:
      return utilities::ToCString(record.m_Combined.m_sLabel);
    case 1:
      return utilities::ToCString(record.m_Combined.m_sHeight);
    case 2:
      return recovery(record.m_Input1);
    case 3:
      return mean(record.m_Input1);
    case 4:
      return recovery(record.m_Input2);
    case 5:
      return mean(record.m_Input2);
    case 6:
      return utilities::ToCString(record.m_sMethod);
    case 7:
      return recovery(record.m_Combined);
    case 8:
      return mean(record.m_Combined);
    default:
      return {};
  }
}

int CGridFormatterCombinedHWSSummary::GetAlignment(int col, int row) const {
  using namespace platform::gridkit;
  // Tested before the column, so the corner above the row numbers is aligned by the base class
  // like the other headings.
  if (row < 0) {
    return CGridFormatterBasic::GetAlignment(col, row);
  }
  if (col < 0) {
    return UG_ALIGNCENTER;
  }
  return col == 0 || col == 6 ? UG_ALIGNLEFT : UG_ALIGNRIGHT;
}

void CGridFormatterCombinedHWSSummary::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Ranges read left, top, right, bottom, with row -2 as heading row 0 and -1 as heading row 1.
  // Columns 0 and 6 merge downwards since they have no second heading line; column 1 stays split
  // to show its unit.
  ranges = {{0, -2, 0, -1}, {2, -2, 3, -2}, {4, -2, 5, -2}, {6, -2, 6, -1}, {7, -2, 8, -2}};
}

}  // namespace ui
