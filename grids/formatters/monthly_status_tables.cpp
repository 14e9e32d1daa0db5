#include "grids/formatters/monthly_status_tables.h"

#include <string>

#include "engine/analysis/statistics/summaries/monthly_flag_application.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/display/number_format.h"
#include "ui/common/utilities/ui_utilities.h"

namespace ui {
namespace {

// Ratios up to this are no share at all.
constexpr float kNoShare = 1e-8f;
const platform::ColorRef kHighlightedRatioText = platform::MakeColorRef(85, 17, 16);
const platform::ColorRef kHighlightedRatioBack = platform::MakeColorRef(255, 220, 220);

}  // namespace

CGridFormatterMonthlyFlagApplication::CGridFormatterMonthlyFlagApplication(
    const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication& unit)
    : m_pnsFlagApplication(&unit) {
  PrepareData();
}

void CGridFormatterMonthlyFlagApplication::PrepareData() {
  m_aRowRanges.clear();
  int first = 0;
  for (const auto& dataset : m_pnsFlagApplication->m_aRows) {
    const auto columns = static_cast<int>(dataset.m_aColumns.size());
    m_aRowRanges.emplace_back(first, first + columns - 1);
    first += columns;
  }
}

int CGridFormatterMonthlyFlagApplication::GetNumberOfColumns() const {
  return static_cast<int>(m_pnsFlagApplication->GetFlagIDs().size());
}

int CGridFormatterMonthlyFlagApplication::GetNumberOfRows() const {
  return m_aRowRanges.empty() ? 0 : m_aRowRanges.back().second + 1;
}

CGridFormatterMonthlyFlagApplication::SRowPlace CGridFormatterMonthlyFlagApplication::FindRow(int row) const {
  for (std::size_t dataset = 0; dataset < m_aRowRanges.size(); ++dataset) {
    if (m_aRowRanges[dataset].second >= row) {
      return {dataset, static_cast<std::size_t>(row - m_aRowRanges[dataset].first)};
    }
  }
  return {};
}

QString CGridFormatterMonthlyFlagApplication::GetColumnHeadingText(int col, int headingRow) const {
  if (col < 0) {
    return col == -1 && headingRow == 1 ? QStringLiteral("Dataset and Data Column") : QString();
  }
  if (headingRow == 0) {
    if (col != 0) {
      return {};
    }
    const aeolyx_engine_lib::CVizadivaMonthlyFlagApplication& unit = *m_pnsFlagApplication;
    return utilities::ToCString("Application Ratio (%) per Flag for " +
                                date_time_functions::GetYearAndMonthText(unit.m_iYear, unit.m_iMonth - 1));
  }
  if (headingRow != 1) {
    return {};
  }
  const std::vector<std::string> flags = m_pnsFlagApplication->GetFlagIDs();
  return static_cast<std::size_t>(col) < flags.size() ? utilities::ToCString(flags[static_cast<std::size_t>(col)])
                                                      : QStringLiteral("<error>");
}

QString CGridFormatterMonthlyFlagApplication::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const SRowPlace place = FindRow(row);
  const auto& dataset = m_pnsFlagApplication->m_aRows[place.m_nDataset];
  if (headingCol == 0) {
    return place.m_nColumn == 0 ? utilities::ToCString(dataset.m_sNickname) : QString();
  }
  return headingCol == 1 ? utilities::ToCString(dataset.m_aColumns[place.m_nColumn].m_sLabel) : QString();
}

int CGridFormatterMonthlyFlagApplication::GetColumnWidth(int col) const {
  if (col < 0) {
    return col == -2 ? 80 : 140;
  }
  return GetNumberOfColumns() < 2 ? 250 : 125;
}

float CGridFormatterMonthlyFlagApplication::GetRatio(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return -1.0f;
  }
  const SRowPlace place = FindRow(row);
  return m_pnsFlagApplication->GetApplicationRatio(place.m_nDataset, place.m_nColumn, static_cast<std::size_t>(col));
}

QString CGridFormatterMonthlyFlagApplication::GetCellText(int col, int row) const {
  const float ratio = GetRatio(col, row);
  if (ratio <= kNoShare) {
    return {};
  }
  return utilities::ToCString(utilities::FloatToString(ratio, utilities::FLOAT_TEXT_FIXED_DECIMALS, m_iDecimals, true));
}

int CGridFormatterMonthlyFlagApplication::GetAlignment(int col, int row) const {
  if (row < 0) {
    return 36;
  }
  return col < 0 ? 33 : 2;
}

void CGridFormatterMonthlyFlagApplication::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  if (GetNumberOfColumns() > 0) {
    ranges.push_back({0, -2, GetNumberOfColumns() - 1, -2});
  }
  for (const auto& [first, last] : m_aRowRanges) {
    ranges.push_back({-2, first, -2, last});
  }
}

bool CGridFormatterMonthlyFlagApplication::IsHighlighted(int col, int row) const {
  const float ratio = GetRatio(col, row);
  return ratio > kNoShare && ratio >= m_pnsFlagApplication->m_fHighlightThreshold;
}

platform::ColorRef CGridFormatterMonthlyFlagApplication::GetTextColor(int col, int row) const {
  return IsHighlighted(col, row) ? kHighlightedRatioText : CGridFormatterBasic::GetTextColor(col, row);
}

platform::ColorRef CGridFormatterMonthlyFlagApplication::GetBackgroundColor(int col, int row) const {
  return IsHighlighted(col, row) ? kHighlightedRatioBack : CGridFormatterBasic::GetBackgroundColor(col, row);
}

}  // namespace ui
