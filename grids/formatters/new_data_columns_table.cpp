/*
 * Answers a grid's questions about the recorded new columns cell by cell, with a negative column
 * or row standing for a heading. Cell text and cell colour both go through FindRecord, so they
 * agree on which cells hold data. The column count depends on whether extremes were asked for, and
 * the bounds checks rest on that count.
 */
#include "grids/formatters/new_data_columns_table.h"

#include <array>
#include <cstddef>

#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The order must match the cases of GetCellText. Min and Max come last so that a count of three
// simply cuts them off.
constexpr std::array<const char*, 5> kNewColumnHeadings = {"Time Steps", "Units", "Mean", "Min", "Max"};
// Only mean columns are coloured by their type.
constexpr std::int32_t kMeanSubtype = 1;

}  // namespace

CGridFormatterModResultsNewDataColumns::CGridFormatterModResultsNewDataColumns(
    const aeolyx_engine_lib::CModResultsNewDataColumns& results, int decimals, bool showMinAndMax)
    : m_results(results), m_nDecimals(decimals), m_bShowMinAndMax(showMinAndMax) {}

const aeolyx_engine_lib::CModResultsNewDataColumns::CDataColumnResults*
CGridFormatterModResultsNewDataColumns::FindRecord(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return nullptr;
  }
  // Points into the formatter's own copy of the results, so it is valid as long as the formatter.
  return &m_results.m_aResults[static_cast<std::size_t>(row)];
}

QString CGridFormatterModResultsNewDataColumns::GetColumnHeadingText(int col, int headingRow) const {
  // A negative column passes this test and gets the corner heading below.
  if (headingRow != 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  return col < 0 ? QStringLiteral("New Data Column")
                 : QString::fromLatin1(kNewColumnHeadings[static_cast<std::size_t>(col)]);
}

QString CGridFormatterModResultsNewDataColumns::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return utilities::ToCString(m_results.m_aResults[static_cast<std::size_t>(row)].m_sLabel);
}

QString CGridFormatterModResultsNewDataColumns::GetCellText(int col, int row) const {
  const auto* record = FindRecord(col, row);
  // The emptiness test must come before back(), which needs at least one element.
  if (record == nullptr || record->m_aStatistics.empty()) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats = record->m_aStatistics.back();
  switch (col) {
    case 0:
      return GetCountText(stats.m_nCount);
    case 1:
      return utilities::ToCString(record->m_sUnitsText);
    case 2:
      return GetFixedNumberText(stats.m_fMean, m_nDecimals);
    case 3:
      return GetFixedNumberText(stats.m_fMin, m_nDecimals);
    case 4:
      return GetFixedNumberText(stats.m_fMax, m_nDecimals);
    default:
      return {};
  }
}

int CGridFormatterModResultsNewDataColumns::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  // Row headings and units are text and share one alignment; the numbers take the other.
  return col < 0 || col == 1 ? 1 : 2;
}

platform::ColorRef CGridFormatterModResultsNewDataColumns::GetBackgroundColor(int col, int row) const {
  const auto* record = FindRecord(col, row);
  // Row headings have no record here, so they keep the basic colour.
  if (record != nullptr && record->m_iSubtype == kMeanSubtype) {
    return aeolyx_engine_lib::GetMeasurementTypeColor(
        static_cast<aeolyx_engine_lib::EMeasurementType>(record->m_iType));
  }
  return CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
