/*
 * Turns a statistic code into the texts, colours and alignments that the derived tables show.
 * GetStatisticName maps the code to a name, GetStatisticHeading adds units and a column label to
 * it, and GetBinAndDirectionHeading builds the longest heading on top of that. FormatStatistic
 * picks the matching figure from a record. All of these read m_eStatistic, a plain integer that
 * may hold a code outside the enum, so each has an answer for that case.
 */
#include "grids/formatters/statistics_table_base.h"

#include <array>
#include <cstddef>

#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace ui {
namespace {

// Labels from files are cut to this many bytes in the long headings.
constexpr std::size_t kHeadingLabelBytes = 20;

// Indexed by EStatistic, so the order must follow the enum: MEAN is 2 and finds "Mean". The
// array's size is also the upper bound of the valid codes.
constexpr std::array<const char*, 6> kStatisticNames = {"Occurrences", "Frequency", "Mean",
                                                        "Minimum",     "Maximum",   "Standard Deviation"};

}  // namespace

std::string CGridFormatterStatisticsBase::GetStatisticName() const {
  if (m_eStatistic < 0 || m_eStatistic >= static_cast<std::int32_t>(kStatisticNames.size())) {
    return {};
  }
  return kStatisticNames[static_cast<std::size_t>(m_eStatistic)];
}

std::string CGridFormatterStatisticsBase::GetStatisticHeading(const std::string& label, const std::string& units,
                                                              bool nameTheColumn) const {
  const std::string shownUnits = m_eStatistic == OCCURRENCES ? std::string()
                                 : m_eStatistic == FREQUENCY ? std::string("%")
                                                             : units;
  std::string heading = utilities::AppendInParentheses(GetStatisticName(), shownUnits);
  if (nameTheColumn) {
    heading += " of '" + label + "'";
  }
  return heading;
}

QString CGridFormatterStatisticsBase::FormatStatistic(const aeolyx_engine_lib::CStatsBasic& record,
                                                     std::int64_t decimals) const {
  if (m_eStatistic == OCCURRENCES) {
    return GetCountText(record.m_nCount);
  }
  // Without values the figures mean nothing, so the cell stays blank instead of showing a number.
  // Occurrences returned earlier because a count of 0 is itself a result.
  if (record.m_nCount == 0) {
    return {};
  }
  float value = 0.0f;
  switch (m_eStatistic) {
    case MEAN:
      value = record.m_fMean;
      break;
    case MINIMUM:
      value = record.m_fMin;
      break;
    case MAXIMUM:
      value = record.m_fMax;
      break;
    case STANDARD_DEVIATION:
      value = record.m_fSD;
      break;
    // Frequency and unknown codes keep the initial 0, so frequency with 2 decimals reads "0.00".
    default:
      break;
  }
  return GetFixedNumberText(value, static_cast<int>(decimals));
}

platform::ColorRef CGridFormatterStatisticsBase::GetTotalsBackgroundColor(int col, int row) const {
  const bool lastColumn = col == GetNumberOfColumns() - 1;
  const bool lastRow = row == GetNumberOfRows() - 1;
  if (lastColumn && lastRow) {
    return m_crHighlightShade1;
  }
  return lastColumn || lastRow ? m_crHighlight : m_crBackground;
}

int CGridFormatterStatisticsBase::GetDivisionAlignment(int col, int row) {
  // Tested before the column, so the corner above the row headings is aligned as a heading too.
  if (row < 0) {
    return 36;
  }
  if (col == -1) {
    return 4;
  }
  return col < 0 ? 36 : 34;
}

QString CGridFormatterStatisticsBase::GetBinAndDirectionHeading(
    const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit, bool full) const {
  if (!full) {
    return GetUnitsTextOrLabel(unit.m_iBinUnitsID, {});
  }
  // Cuts the label before quoting it, so the closing quote survives however long the label is. The
  // value label is cut separately below, because GetStatisticHeading adds its own quotes and does
  // not shorten.
  const auto cut = [](const std::string& label) {
    return std::string("'").append(utilities::CutUtf8(label, kHeadingLabelBytes)).append("'");
  };
  const std::string units = GetUnitsTextOrLabel(unit.m_iValueUnitsID, {}).toStdString();
  const std::string heading =
      GetStatisticHeading(std::string(utilities::CutUtf8(unit.m_sValueLabel, kHeadingLabelBytes)), units, true) +
      " vs. " + cut(unit.m_sBinLabel) + " and " + cut(unit.m_sDirectionLabel);
  return QString::fromStdString(heading);
}

}  // namespace ui
