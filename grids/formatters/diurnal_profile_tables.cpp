/*
 * Builds two tables of diurnal profiles, one by hour with a total row and one by hour within each
 * month. Both give a profile two columns, so col / 2 finds the entry and an odd column is its
 * count. Profiles are copied in by AddProfile or AddProfiles, and the column count grows with
 * them. Rows are split the same way in the monthly table: row / 24 is the month and row % 24 the
 * hour. Both tables write their hour cells through one helper, so means and counts look alike.
 */
#include "grids/formatters/diurnal_profile_tables.h"

#include "grids/formatters/profile_table_texts.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kHoursPerDay = 24;
// The row right after hours 0 to 23, so a row below this number is an hour.
constexpr int kDiurnalTotalRow = 24;

// The count or mean of one hour of a profile (the mean empty without
// values).
QString DiurnalHourText(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile, int hour, bool count,
                        int decimals) {
  // The hour is not checked here; both callers pass 0 to 23.
  const auto& stats = profile.m_aHours[static_cast<std::size_t>(hour)];
  if (count) {
    // An hour without values shows the count 0 beside an empty mean.
    return GetCountText(stats.m_nCount);
  }
  return stats.m_nCount > 0 ? GetProfileMeanText(stats.m_fMean, decimals) : QString();
}

}  // namespace

CGridFormatterDiurnalProfileAnnual::CGridFormatterDiurnalProfileAnnual()
    : m_asHourLabels(utilities::GetHourOfDayLabels()) {}

void CGridFormatterDiurnalProfileAnnual::AddProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile,
                                                    const std::string& name, int decimals, platform::ColorRef color) {
  // The reference is good only until the next entry is added, as the vector may then reallocate.
  CDiurnalProfileData& entry = m_aData.emplace_back();
  entry.m_nsProfile = profile;
  entry.m_sName = name;
  entry.m_iDecimals = decimals;
  entry.m_crColor = color;
}

QString CGridFormatterDiurnalProfileAnnual::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 0 ? QStringLiteral("Hour of DayTop")
                           : (headingRow == 2 ? QStringLiteral("Hour of Day") : QString());
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  // Column 5 belongs to entry 2 and is its count column, since 5 % 2 is 1.
  const CDiurnalProfileData& entry = m_aData[static_cast<std::size_t>(col / 2)];
  return GetProfilePairHeadingText(col % 2 == 0, headingRow, entry.m_sName, entry.m_nsProfile);
}

QString CGridFormatterDiurnalProfileAnnual::GetColumnHeadingTooltip(int col, int /*headingRow*/) const {
  return col >= 0 && col < GetNumberOfColumns() ? utilities::ToCString(m_aData[static_cast<std::size_t>(col / 2)].m_sName)
                                                : QString();
}

QString CGridFormatterDiurnalProfileAnnual::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kDiurnalTotalRow) {
    return {};
  }
  // The total row must be picked out first: its number is one past the last hour label.
  return row == kDiurnalTotalRow ? QStringLiteral("Total") : m_asHourLabels[static_cast<std::size_t>(row)];
}

QString CGridFormatterDiurnalProfileAnnual::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row > kDiurnalTotalRow) {
    return {};
  }
  const CDiurnalProfileData& entry = m_aData[static_cast<std::size_t>(col / 2)];
  const bool count = col % 2 == 1;
  if (row < kDiurnalTotalRow) {
    return DiurnalHourText(entry.m_nsProfile, row, count, entry.m_iDecimals);
  }
  // Summed for the mean column as well, because the total decides whether there is a mean to show.
  std::uint64_t total = 0;
  for (const auto& hour : entry.m_nsProfile.m_aHours) {
    total += hour.m_nCount;
  }
  if (count) {
    return GetCountText(total);
  }
  // Weighted by the counts: 10 values of mean 2 and 30 of mean 6 give (20 + 180) / 40 = 5, where a
  // plain average of the two hours would give 4.
  return total > 0 ? GetProfileMeanText(entry.m_nsProfile.GetCountWeightedMean(), entry.m_iDecimals) : QString();
}

int CGridFormatterDiurnalProfileAnnual::GetAlignment(int col, int row) const {
  if (col < 0) {
    return row == kDiurnalTotalRow ? 1 : 4;
  }
  return row < 0 ? 36 : 2;
}

void CGridFormatterDiurnalProfileAnnual::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // The helper appends, so ranges left by the caller must go first.
  ranges.clear();
  AppendProfileNameRanges(static_cast<int>(m_aData.size()), ranges);
}

platform::ColorRef CGridFormatterDiurnalProfileAnnual::GetBackgroundColor(int col, int row) const {
  // Only mean columns carry the profile's color; counts and row headings keep the background. The
  // test for col >= 0 comes first and keeps negative columns away from the index.
  const platform::ColorRef color = col >= 0 && col < GetNumberOfColumns() && col % 2 == 0
                                       ? m_aData[static_cast<std::size_t>(col / 2)].m_crColor
                                       : m_crBackground;
  // Applies to the whole row, so the count and row heading cells darken too.
  return row == kDiurnalTotalRow ? DarkenColor(color, 10) : color;
}

CGridFormatterDiurnalProfileMonthly::CGridFormatterDiurnalProfileMonthly()
    : m_asHourLabels(utilities::GetHourOfDayLabels()) {}

void CGridFormatterDiurnalProfileMonthly::AddProfiles(
    const std::vector<aeolyx_engine_lib::CVizadivaDiurnalProfile>& monthlyProfiles, const std::string& name,
    int decimals, platform::ColorRef color) {
  // Other methods build on this: the heading takes front() without a check, and the 288 rows are
  // twelve months of 24 hours.
  if (monthlyProfiles.size() != 12) {
    return;
  }
  CDiurnalProfileData& entry = m_aData.emplace_back();
  entry.m_ansMonthlyProfiles = monthlyProfiles;
  entry.m_sName = name;
  entry.m_iDecimals = decimals;
  entry.m_crColor = color;
}

// The result points into m_aData, so adding another entry can leave it dangling. When the vector
// grows, entries are copied rather than moved, because their class declares a destructor, and the
// copies hold their profiles elsewhere.
const aeolyx_engine_lib::CVizadivaDiurnalProfile* CGridFormatterDiurnalProfileMonthly::GetProfile(
    int entry, unsigned month) const {
  if (entry < 0 || entry >= static_cast<int>(m_aData.size())) {
    return nullptr;
  }
  const auto& profiles = m_aData[static_cast<std::size_t>(entry)].m_ansMonthlyProfiles;
  // The month is unsigned, so only the upper bound needs a test.
  return month < profiles.size() ? &profiles[month] : nullptr;
}

QString CGridFormatterDiurnalProfileMonthly::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 2 ? QStringLiteral("Hour of Day") : QString();
  }
  if (col < 0 || col >= GetNumberOfColumns()) {
    return {};
  }
  const CDiurnalProfileData& entry = m_aData[static_cast<std::size_t>(col / 2)];
  // The units in the heading are those of January and stand for all twelve months.
  return GetProfilePairHeadingText(col % 2 == 0, headingRow, entry.m_sName, entry.m_ansMonthlyProfiles.front());
}

QString CGridFormatterDiurnalProfileMonthly::GetColumnHeadingTooltip(int col, int /*headingRow*/) const {
  return col >= 0 && col < GetNumberOfColumns() ? utilities::ToCString(m_aData[static_cast<std::size_t>(col / 2)].m_sName)
                                                : QString();
}

QString CGridFormatterDiurnalProfileMonthly::GetRowHeadingText(int row, int headingCol) const {
  if (row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  if (headingCol == 0) {
    // Named only in the first hour's row, because GetMergedCells joins the month's 24 cells into
    // one. Row 24 gives month 1, counted from zero, which is "Feb".
    return row % kHoursPerDay == 0 ? utilities::GetMonthAbbreviation(static_cast<std::uint64_t>(row / kHoursPerDay))
                                   : QString();
  }
  return headingCol == 1 ? m_asHourLabels[static_cast<std::size_t>(row % kHoursPerDay)] : QString();
}

QString CGridFormatterDiurnalProfileMonthly::GetCellText(int col, int row) const {
  if (col < 0 || col >= GetNumberOfColumns() || row < 0 || row >= GetNumberOfRows()) {
    return {};
  }
  // Row 264 is month 11, hour 0, the first row of December.
  const aeolyx_engine_lib::CVizadivaDiurnalProfile* profile =
      GetProfile(col / 2, static_cast<unsigned>(row / kHoursPerDay));
  if (profile == nullptr) {
    return {};
  }
  // The entry's index needs no further check: GetProfile would have returned null for one out of
  // range.
  return DiurnalHourText(*profile, row % kHoursPerDay, col % 2 == 1,
                         m_aData[static_cast<std::size_t>(col / 2)].m_iDecimals);
}

void CGridFormatterDiurnalProfileMonthly::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  AppendProfileNameRanges(static_cast<int>(m_aData.size()), ranges);
  for (int m = 0; m < 12; ++m) {
    // Column -2 is the outer heading column with the month names; the last range runs from row 264
    // to 287.
    ranges.push_back({-2, kHoursPerDay * m, -2, kHoursPerDay * m + kHoursPerDay - 1});
  }
}

platform::ColorRef CGridFormatterDiurnalProfileMonthly::GetBackgroundColor(int col, int row) const {
  const platform::ColorRef color = col >= 0 && col < GetNumberOfColumns() && col % 2 == 0
                                       ? m_aData[static_cast<std::size_t>(col / 2)].m_crColor
                                       : m_crBackground;
  // Odd months counted from zero are darker, so February but not January. Row 30 is in month 1 and
  // darkens. Heading rows -3 to -1 divide to 0, as integer division truncates toward zero, and
  // stay as they are.
  return (row / kHoursPerDay) % 2 == 1 ? DarkenColor(color, 8) : color;
}

}  // namespace ui
