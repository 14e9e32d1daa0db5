/*
 * Lays out the results of an extrapolation test by hour of the day, by month and by direction
 * sector. Each added entry takes a pair of columns, time steps and then mean, and the last column
 * holds the first entry's mean minus the second's. The order in which entries are added therefore
 * decides the sign of the error, and the first one also supplies its units. The last row covers
 * all hours, months or sectors. Cells without values are blank rather than zero, except for the
 * counts.
 */
#include "grids/formatters/extrapolation_test_tables.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "grids/formatters/profile_table_texts.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CStatsDataColumn;

// Also the index of the "All" row, as the hours are rows 0 to 23. The same holds for the months
// below.
constexpr int kTestHoursPerDay = 24;
constexpr int kTestMonthsPerYear = 12;
// The sector table's error has a precision of its own, whatever decimals its entries ask for.
constexpr int kSectorErrorDecimals = 3;

// "Mean m/s", or the word alone without units.
QString WithUnitsAfter(const char* word, const QString& units) {
  const QString text = QString::fromLatin1(word);
  return units.isEmpty() ? text : text + QLatin1Char(' ') + units;
}

// The heading rows of an entry's pair of columns.
QString EntryPairHeading(bool meanColumn, int headingRow, const std::string& name, const QString& meanHeading) {
  if (headingRow == 0) {
    // The name belongs to the count column, the first of the pair; the merged range carries it
    // over the mean column.
    return meanColumn ? QString() : utilities::ToCString(name);
  }
  return meanColumn ? meanHeading : QStringLiteral("Time Steps");
}

// The name of each of the first `entries` entries over its pair, the pairs
// starting at `firstColumn`.
void AppendEntryNameRanges(int entries, int firstColumn, std::vector<SCellRange>& ranges) {
  for (int e = 0; e < entries; ++e) {
    ranges.push_back({firstColumn + 2 * e, -2, firstColumn + 2 * e + 1, -2});
  }
}

std::uint64_t SumOfCounts(const std::array<CStatsDataColumn, 24>& hours) {
  std::uint64_t total = 0;
  for (const CStatsDataColumn& hour : hours) {
    total += hour.m_nCount;
  }
  return total;
}

std::uint64_t SumOfCounts(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile) {
  std::uint64_t total = 0;
  for (const CStatsDataColumn& month : profile.m_aMonths) {
    total += month.m_nCount;
  }
  return total;
}

}  // namespace

// ---- By hour of the day ----

CGridFormatterExtrapolationDiurnalProfile::CGridFormatterExtrapolationDiurnalProfile()
    : m_asHourLabels(utilities::GetHourOfDayLabels()) {}

// The first two profiles added are the ones compared, and the first one's decimals are used for
// the error. Further ones get columns but do not enter the error.
void CGridFormatterExtrapolationDiurnalProfile::AddProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile,
                                                           const std::string& name, int decimals,
                                                           platform::ColorRef color) {
  auto& entry = m_aData.emplace_back();
  entry.m_nsProfile = profile;
  entry.m_sName = name;
  entry.m_iDecimals = decimals;
  entry.m_crColor = color;
}

QString CGridFormatterExtrapolationDiurnalProfile::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Hour") : QString();
  }
  // The last column is tested before any entry is looked up, because col / 2 would point past the
  // last entry there.
  if (col + 1 == GetNumberOfColumns()) {
    if (headingRow == 0) {
      return QStringLiteral("Extrapolation");
    }
    // Without entries a default profile stands in, so the heading can still be formed. The choice
    // yields a temporary, which the reference keeps alive to the end of the block.
    const auto& profile = m_aData.empty() ? aeolyx_engine_lib::CVizadivaDiurnalProfile() : m_aData.front().m_nsProfile;
    return WithUnitsAfter("Error", GetUnitsTextOrLabel(profile.m_iUnits, profile.m_sUnitsLabel));
  }
  // Columns 0 and 1 belong to entry 0, columns 2 and 3 to entry 1. The index is not checked, so
  // GetNumberOfColumns() must count exactly two columns for each entry besides the error.
  const auto& entry = m_aData[static_cast<std::size_t>(col / 2)];
  return EntryPairHeading(
      col % 2 == 1, headingRow, entry.m_sName,
      WithUnitsAfter("Mean", GetUnitsTextOrLabel(entry.m_nsProfile.m_iUnits, entry.m_nsProfile.m_sUnitsLabel)));
}

QString CGridFormatterExtrapolationDiurnalProfile::GetColumnHeadingTooltip(int col, int /*headingRow*/) const {
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Both columns of a pair show the entry's name, while the error column answers with a single
  // blank instead of an empty text.
  return col + 1 == GetNumberOfColumns() ? QStringLiteral(" ")
                                         : utilities::ToCString(m_aData[static_cast<std::size_t>(col / 2)].m_sName);
}

QString CGridFormatterExtrapolationDiurnalProfile::GetRowHeadingText(int row, int headingCol) const {
  // Row 24 is let through, as it is the "All" row; the labels themselves end at 23.
  if (headingCol != 0 || row < 0 || row > kTestHoursPerDay) {
    return {};
  }
  return row == kTestHoursPerDay ? QStringLiteral("All") : m_asHourLabels[static_cast<std::size_t>(row)];
}

QString CGridFormatterExtrapolationDiurnalProfile::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > kTestHoursPerDay) {
    return {};
  }
  // Count and mean of an entry's hour, or of all hours on the last row.
  const auto countOf = [row](const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile) {
    return row == kTestHoursPerDay ? SumOfCounts(profile.m_aHours)
                                   : profile.m_aHours[static_cast<std::size_t>(row)].m_nCount;
  };
  const auto meanOf = [row](const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile) {
    // The overall mean is asked of the profile and not averaged from the 24 hourly means, which
    // would give an hour with few steps as much weight as a full one.
    return row == kTestHoursPerDay ? profile.GetCountWeightedMean()
                                   : profile.m_aHours[static_cast<std::size_t>(row)].m_fMean;
  };
  if (col + 1 == GetNumberOfColumns()) {
    if (m_aData.size() < 2) {
      return {};
    }
    const auto& first = m_aData[0].m_nsProfile;
    const auto& second = m_aData[1].m_nsProfile;
    // An hour that is empty in either entry has no mean to compare, so its error is blank and not
    // the other entry's mean.
    if (countOf(first) == 0 || countOf(second) == 0) {
      return {};
    }
    // Positive where the first entry is higher: means of 7.5 and 7.0 give an error of 0.5.
    return GetProfileMeanText(meanOf(first) - meanOf(second), m_aData[0].m_iDecimals);
  }
  const auto& entry = m_aData[static_cast<std::size_t>(col / 2)];
  const std::uint64_t count = countOf(entry.m_nsProfile);
  if (col % 2 == 0) {
    return GetCountText(count);
  }
  return count > 0 ? GetProfileMeanText(meanOf(entry.m_nsProfile), entry.m_iDecimals) : QString();
}

void CGridFormatterExtrapolationDiurnalProfile::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The caller's list may still hold another table's ranges.
  ranges.clear();
  AppendEntryNameRanges(static_cast<int>(m_aData.size()), 0, ranges);
}

platform::ColorRef CGridFormatterExtrapolationDiurnalProfile::GetBackgroundColor(int /*col*/, int row) const {
  return row == kTestHoursPerDay ? m_crHighlight : m_crBackground;
}

// ---- By month ----

void CGridFormatterExtrapolationTestMonthlyProfile::AddProfile(
    const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile, const std::string& name) {
  // Profiles and names are parallel lists: index i of one belongs to index i of the other, so they
  // must grow together.
  m_ansProfiles.push_back(profile);
  m_asNames.push_back(name);
}

QString CGridFormatterExtrapolationTestMonthlyProfile::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Month") : QString();
  }
  if (col + 1 == GetNumberOfColumns()) {
    if (headingRow == 0) {
      return QStringLiteral("Extrapolation");
    }
    // The units are the first profile's; without profiles the heading is the word "Error" alone.
    return WithUnitsAfter("Error", m_ansProfiles.empty() ? QString() : GetProfileUnitsHeading(m_ansProfiles.front()));
  }
  const std::size_t entry = static_cast<std::size_t>(col / 2);
  return EntryPairHeading(col % 2 == 1, headingRow, m_asNames[entry],
                          WithUnitsAfter("Mean", GetProfileUnitsHeading(m_ansProfiles[entry])));
}

QString CGridFormatterExtrapolationTestMonthlyProfile::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kTestMonthsPerYear) {
    return {};
  }
  // Row 0 is January, as the month is passed counting from 0.
  return row == kTestMonthsPerYear ? QStringLiteral("All")
                                   : utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(row));
}

QString CGridFormatterExtrapolationTestMonthlyProfile::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > kTestMonthsPerYear) {
    return {};
  }
  // Row 12 is the sum over the twelve months; other rows index the months directly, which the
  // bounds check above allows.
  const auto countOf = [row](const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile) {
    return row == kTestMonthsPerYear ? SumOfCounts(profile) : profile.m_aMonths[static_cast<std::size_t>(row)].m_nCount;
  };
  const auto meanOf = [row](const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile) {
    return row == kTestMonthsPerYear ? profile.GetCountWeightedMean()
                                     : profile.m_aMonths[static_cast<std::size_t>(row)].m_fMean;
  };
  if (col + 1 == GetNumberOfColumns()) {
    if (m_ansProfiles.size() < 2) {
      return {};
    }
    const auto& first = m_ansProfiles[0];
    const auto& second = m_ansProfiles[1];
    // The missing marker is an ordinary number to the subtraction. It has to be caught beforehand,
    // or the difference would no longer equal the marker and would be printed as an error.
    if (countOf(first) == 0 || countOf(second) == 0 || meanOf(first) == aeolyx_engine_lib::MissingValue ||
        meanOf(second) == aeolyx_engine_lib::MissingValue) {
      return {};
    }
    // The first profile's preferred decimals apply to the difference, even if the second asks for
    // others.
    return GetFixedNumberTextWithDefault(meanOf(first) - meanOf(second), first.m_nPreferredDecimals);
  }
  const auto& profile = m_ansProfiles[static_cast<std::size_t>(col / 2)];
  const std::uint64_t count = countOf(profile);
  if (col % 2 == 0) {
    return GetCountText(count);
  }
  // A count of 0 leaves the mean blank while the count column beside it still shows its zero.
  return count > 0 ? GetFixedNumberTextWithDefault(meanOf(profile), profile.m_nPreferredDecimals) : QString();
}

void CGridFormatterExtrapolationTestMonthlyProfile::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  AppendEntryNameRanges(static_cast<int>(m_ansProfiles.size()), 0, ranges);
}

platform::ColorRef CGridFormatterExtrapolationTestMonthlyProfile::GetBackgroundColor(int /*col*/, int row) const {
  return row == kTestMonthsPerYear ? m_crHighlight : m_crBackground;
}

// ---- By direction sector ----

CGridFormatterExtrapolationTestBySector::CGridFormatterExtrapolationTestBySector()
    : CGridFormatterStatisticsBase(MEAN) {}

// Entries share their rows, so they must have the same number of sectors. One that differs, say 12
// sectors after 16, is refused with false and nothing is stored. Comparing with the first is
// enough, because the others were admitted by the same test.
bool CGridFormatterExtrapolationTestBySector::AddStatistics(
    const aeolyx_engine_lib::CVizadivaStatisticsBySector& statistics, const std::string& name) {
  if (!m_ansStatistics.empty() && m_ansStatistics.front().m_aSectors.size() != statistics.m_aSectors.size()) {
    return false;
  }
  m_ansStatistics.push_back(statistics);
  m_asNames.push_back(name);
  return true;
}

QString CGridFormatterExtrapolationTestBySector::GetUnitsText() const {
  return m_ansStatistics.empty() ? QString() : GetUnitsTextOrLabel(m_ansStatistics.front().m_iUnits, {});
}

int CGridFormatterExtrapolationTestBySector::GetNumberOfRows() const {
  // Without entries the "All" row remains, so the table has at least one row.
  return m_ansStatistics.empty() ? 1 : static_cast<int>(m_ansStatistics.front().m_aSectors.size()) + 1;
}

// The entry must exist and the row must lie in the table; neither is checked here. The reference
// points into the stored entries, so it must not be kept across a call to AddStatistics.
const CStatsDataColumn& CGridFormatterExtrapolationTestBySector::GetStats(std::size_t entry, int row) const {
  const aeolyx_engine_lib::CVizadivaStatisticsBySector& statistics = m_ansStatistics[entry];
  return row + 1 == GetNumberOfRows() ? statistics.m_AllSectors : statistics.m_aSectors[static_cast<std::size_t>(row)];
}

QString CGridFormatterExtrapolationTestBySector::GetColumnHeadingText(int col, int headingRow) const {
  if (headingRow < 0 || headingRow > 1 || col < -1 || col >= GetNumberOfColumns()) {
    return {};
  }
  if (col == -1) {
    return headingRow == 1 ? QStringLiteral("Sector") : QString();
  }
  if (col == 0) {
    return headingRow == 0 ? QStringLiteral("Sector") : QStringLiteral("Midpoint");
  }
  if (col + 1 == GetNumberOfColumns()) {
    return headingRow == 0 ? QStringLiteral("Extrapolation") : WithUnitsAfter("Error", GetUnitsText());
  }
  // Column 0 holds the midpoints and shifts the pairs by one: columns 1 and 2 are entry 0, columns
  // 3 and 4 entry 1. Even columns are therefore the means here, unlike in the two tables above.
  return EntryPairHeading(col % 2 == 0, headingRow, m_asNames[static_cast<std::size_t>((col - 1) / 2)],
                          WithUnitsAfter("Mean", GetUnitsText()));
}

QString CGridFormatterExtrapolationTestBySector::GetRowHeadingText(int row, int headingCol) const {
  // The last row is left without a number, since it is no sector.
  if (headingCol != 0 || row < 0 || row + 1 >= GetNumberOfRows()) {
    return {};
  }
  return QString::number(row + 1);
}

int CGridFormatterExtrapolationTestBySector::GetColumnWidth(int col) const {
  if (col < 0) {
    return 40;
  }
  return col == 0 ? 70 : 90;
}

QString CGridFormatterExtrapolationTestBySector::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  const bool allRow = row + 1 == GetNumberOfRows();
  if (col == 0) {
    // Leaves before the division below. In a table without entries this is the sole row, so
    // front() is not reached on an empty list.
    if (allRow) {
      return QStringLiteral("All");
    }
    // Sector 0 is centred on 0 degrees; with 16 sectors row 1 lies at 22.5.
    const double midpoint = row * 360.0 / static_cast<double>(m_ansStatistics.front().m_aSectors.size());
    // Some sector counts give midpoints without end, such as 360 / 7 = 51.428..., so the decimals
    // need a limit, and it falls as the midpoint grows. Clamping at 0 keeps a negative limit from
    // turning into a huge one in the cast to unsigned.
    const int most = std::clamp(4 - utilities::GetOrderOfMagnitude(midpoint), 0, 12);
    return GetFixedNumberText(static_cast<float>(midpoint), static_cast<int>(utilities::GetDecimalPlacesNeeded(
                                                                midpoint, static_cast<unsigned>(most)))) +
           QChar(0x00B0);
  }
  if (col + 1 == GetNumberOfColumns()) {
    // The error takes two entries; with one, the column stays but is blank in all rows.
    if (m_ansStatistics.size() < 2) {
      return {};
    }
    const CStatsDataColumn& first = GetStats(0, row);
    const CStatsDataColumn& second = GetStats(1, row);
    // A sector without values has no mean to compare.
    if (first.m_nCount == 0 || second.m_nCount == 0) {
      return {};
    }
    return GetFixedNumberText(first.m_fMean - second.m_fMean, kSectorErrorDecimals);
  }
  const std::size_t entry = static_cast<std::size_t>((col - 1) / 2);
  const CStatsDataColumn& stats = GetStats(entry, row);
  // Odd columns are the counts, following the shift by the midpoint column.
  if (col % 2 == 1) {
    return GetCountText(stats.m_nCount);
  }
  // The decimals are those of the entry itself, so two entries can show their means with different
  // precision.
  return stats.m_nCount > 0 ? GetFixedNumberTextWithDefault(stats.m_fMean, m_ansStatistics[entry].m_iDecimals)
                            : QString();
}

int CGridFormatterExtrapolationTestBySector::GetAlignment(int col, int row) const {
  if (col < 0 || row < 0) {
    return 36;
  }
  return col == 0 ? 1 : 2;
}

void CGridFormatterExtrapolationTestBySector::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  // Starts at column 1, after the midpoints, and names at most two pairs. Two or more entries give
  // the columns 1 to 2 and 3 to 4.
  AppendEntryNameRanges(std::min(2, static_cast<int>(m_ansStatistics.size())), 1, ranges);
}

platform::ColorRef CGridFormatterExtrapolationTestBySector::GetBackgroundColor(int /*col*/, int row) const {
  // Sector rows are plain white here instead of taking m_crBackground as the hour and month tables
  // do.
  return row + 1 == GetNumberOfRows() ? m_crHighlight : platform::MakeColorRef(255, 255, 255);
}

}  // namespace ui
