/*
 * Answers a grid's questions about text, alignment, merges and colours cell by cell, working each
 * answer out from the comparison unit when asked, so no cell text is stored. Columns come in
 * pairs: an even column is the source side and the odd one after it the representative year, and
 * FindEntry maps both to one comparison record. Two preferences are fixed at construction; they
 * choose the MoMM variant and decide whether the error row exists. Data rows count from 0, while
 * merges address heading rows with negative numbers.
 */
#include "grids/formatters/representative_year_comparison_table.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/column_units.h"

namespace ui {
namespace {

// The order is tied to the switch in GetCellText; the last entry is reached only when
// GetNumberOfRows returns 7.
constexpr std::array<const char*, 7> kRowHeadings = {"Time step (min)", "Valid time steps", "Simple mean", "MoMM",
                                                     "Min. value",      "Max. value",       "Total MM error"};
constexpr std::int64_t kMicrosecondsPerMinute = 60'000'000;
constexpr platform::ColorRef kWhite = 0xFFFFFF;

// Months without a mean on either side add nothing: one missing side
// would otherwise add the missing value itself to the error.
float TotalMonthlyMeanError(const aeolyx_engine_lib::SRepresentativeYearColumnComparison& entry) {
  const std::vector<float> source = entry.m_SourceMonthly.GetMonthlyMeans();
  const std::vector<float> year = entry.m_RepresentativeMonthly.GetMonthlyMeans();
  float total = 0.0f;
  // Twelve months 0.1 apart give 1.2, and one month missing on either side leaves 1.1. The size
  // tests keep a list shorter than twelve from being read past its end.
  for (std::size_t month = 0; month < 12 && month < source.size() && month < year.size(); ++month) {
    if (source[month] != aeolyx_engine_lib::MissingValue && year[month] != aeolyx_engine_lib::MissingValue) {
      total += std::fabs(source[month] - year[month]);
    }
  }
  return total;
}

}  // namespace

// Both preferences are copied, so a later change shows only in a newly built formatter, whereas a
// change in the unit shows at the next call.
CGridFormatterRepresentativeYearComparison::CGridFormatterRepresentativeYearComparison(
    const aeolyx_engine_lib::CVizadivaRepresentativeYearComparison& unit)
    : m_pComparison(&unit),
      m_bMoMMWithCompletenessFactors(aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors()),
      m_bShowTotalMMError(aeolyx_engine_lib::GetUserPreferences().GetMaster()) {}

int CGridFormatterRepresentativeYearComparison::GetNumberOfColumns() const {
  return 2 * static_cast<int>(m_pComparison->GetComparedColumnIDs().size());
}

const aeolyx_engine_lib::SRepresentativeYearColumnComparison* CGridFormatterRepresentativeYearComparison::FindEntry(
    int col) const {
  const std::vector<std::string> ids = m_pComparison->GetComparedColumnIDs();
  // Columns 4 and 5 both give index 2.
  const std::size_t index = static_cast<std::size_t>(col / 2);
  // The sign is tested as well because -1 / 2 truncates to 0 and would pick the first record for
  // the row-heading column.
  return col < 0 || index >= ids.size() ? nullptr : m_pComparison->FindComparison(ids[index]);
}

QString CGridFormatterRepresentativeYearComparison::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 2 || col < -1) {
    return {};
  }
  if (col == -1) {
    return QStringLiteral("Property");
  }
  const bool representative = col % 2 == 1;
  if (headingRow == 1) {
    return representative ? QStringLiteral("Representative") : QStringLiteral("Original");
  }
  if (headingRow == 2) {
    return representative ? QStringLiteral("Year") : QStringLiteral("Data");
  }
  const aeolyx_engine_lib::SRepresentativeYearColumnComparison* entry = FindEntry(col);
  // The name belongs to the pair as a whole: the even column returns it and GetMergedCells
  // stretches it over the odd one.
  if (representative || entry == nullptr || m_pComparison->m_pSourceDataFrame == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CDataFrameSpy& spy = m_pComparison->m_pSourceDataFrame->GetSpy();
  const aeolyx_engine_lib::SUnits units = spy.GetColumnUnits(entry->m_sColumnID);
  // The column as the window's lists name it, not the logger's raw name.
  const aeolyx_engine_lib::CDataColumn* column = m_pComparison->m_pSourceDataFrame->FindColumnByID(entry->m_sColumnID);
  // A column the source frame cannot find is still headed, by its ID.
  std::string heading = column != nullptr ? column->GetLabel(false) : entry->m_sColumnID;
  const std::string unitsText = GetUnitsTextOrLabel(units.m_iUnits, units.m_sUnits).toStdString();
  if (!unitsText.empty()) {
    heading += " (" + unitsText + ")";
  }
  return QString::fromStdString(heading);
}

QString CGridFormatterRepresentativeYearComparison::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  return QString::fromLatin1(kRowHeadings[static_cast<std::size_t>(row)]);
}

QString CGridFormatterRepresentativeYearComparison::GetTimeStepText(bool representative) const {
  const aeolyx_engine_lib::CDataFrame* frame = m_pComparison->m_pSourceDataFrame;
  if (representative) {
    // The year's step comes from the first dataset of the unit's own workbook; without a dataset
    // or frame the step counts as 0.
    aeolyx_engine_lib::CDataset* dataset = m_pComparison->m_Workbook.GetFirstDataset();
    frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  }
  const std::int64_t step = frame != nullptr ? frame->GetTimeStep() : 0;
  // Half a minute rounds up.
  const std::int64_t minutes = (step + kMicrosecondsPerMinute / 2) / kMicrosecondsPerMinute;
  // 90 seconds become (90 + 30) / 60 = 2 minutes, 89 seconds 1, and less than 30 seconds 0. The
  // clamp keeps a negative step from turning into a huge unsigned count.
  return GetCountText(static_cast<std::uint64_t>(minutes > 0 ? minutes : 0));
}

QString CGridFormatterRepresentativeYearComparison::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const bool representative = col % 2 == 1;
  const aeolyx_engine_lib::SRepresentativeYearColumnComparison* entry = FindEntry(col);
  // The year's figures are withheld while the unit is marked for generation; the source side is
  // still filled.
  if ((representative && m_pComparison->m_bNeedsGeneration) || entry == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CStatsDataColumn& stats =
      representative ? entry->m_RepresentativeStats : entry->m_SourceStats;
  const int decimals = static_cast<int>(entry->m_iDecimals);
  switch (row) {
    case 0:
      return GetTimeStepText(representative);
    case 1:
      return GetCountText(stats.m_nCount);
    case 2:
      return GetFixedNumberText(stats.m_fMean, decimals);
    case 3:
      return GetFixedNumberText(stats.GetMoMM(m_bMoMMWithCompletenessFactors), decimals);
    case 4:
      return GetFixedNumberText(stats.m_fMin, decimals);
    case 5:
      return GetFixedNumberText(stats.m_fMax, decimals);
    default:
      // Only row 6 gets here, as the range check above has turned away the rest. The error needs
      // both sides but is shown once, in the year's column.
      return representative ? GetFixedNumberText(TotalMonthlyMeanError(*entry), decimals) : QString();
  }
}

int CGridFormatterRepresentativeYearComparison::GetAlignment(int col, int row) const {
  // Rows are tested before columns, so the corner above the row headings gets the heading code
  // too.
  if (row < 0) {
    return 36;
  }
  if (col < 0) {
    return 1;
  }
  return col < 2 ? 2 : 34;
}

void CGridFormatterRepresentativeYearComparison::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int col = 0; col + 1 < GetNumberOfColumns(); col += 2) {
    // The fields run start column, start row, end column, end row, and -3 is the topmost of the
    // three heading rows. Six columns give the ranges 0-1, 2-3 and 4-5.
    ranges.push_back({col, -3, col + 1, -3});
  }
}

platform::ColorRef CGridFormatterRepresentativeYearComparison::GetBackgroundColor(int col, int row) const {
  if (row < 0 || col < 0 || col % 2 == 0 || m_pComparison->m_pSourceDataFrame == nullptr) {
    return m_crBackground;
  }
  const aeolyx_engine_lib::SRepresentativeYearColumnComparison* entry = FindEntry(col);
  const aeolyx_engine_lib::CDataColumn* column =
      entry != nullptr ? m_pComparison->m_pSourceDataFrame->FindColumnByID(entry->m_sColumnID) : nullptr;
  // Only a column of subtype MEAN takes its type's colour; other subtypes and columns not found
  // turn white.
  return column != nullptr && column->GetMeasurementSubtype() == aeolyx_engine_lib::EMeasurementSubtype::MEAN
             ? aeolyx_engine_lib::GetMeasurementTypeColor(column->GetMeasurementType())
             : kWhite;
}

}  // namespace ui
