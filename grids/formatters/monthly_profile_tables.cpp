/*
 * Lays out the profiles in m_aData as pairs of grid columns, the even one for the mean and the odd
 * one for the count. Heading, cell and colour lookups find their profile through FindEntry, and
 * col % 2 then picks the half of the pair. Adding a profile widens the table by two columns.
 */
#include "grids/formatters/monthly_profile_tables.h"

#include "engine/foundation/dates/month_names.h"
#include "grids/formatters/profile_table_texts.h"

namespace ui {
namespace {

constexpr int kTotalRow = 12;

}  // namespace

void CGridFormatterMultipleMonthlyProfile::AddProfile(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile,
                                                      const std::string& name, int decimals,
                                                      platform::ColorRef color) {
  // Growing the vector may move its entries, so a pointer from FindEntry must not be kept across
  // this call.
  CMonthlyProfileData& entry = m_aData.emplace_back();
  entry.m_nsProfile = profile;
  entry.m_sName = name;
  entry.m_iDecimals = decimals;
  entry.m_crColor = color;
}

const CGridFormatterMultipleMonthlyProfile::CMonthlyProfileData* CGridFormatterMultipleMonthlyProfile::FindEntry(
    int col) const {
  // Columns 4 and 5 both give entry 2. The range test is needed because -1 / 2 is 0 and would pick
  // the first profile.
  return col >= 0 && col < GetNumberOfColumns() ? &m_aData[static_cast<std::size_t>(col / 2)] : nullptr;
}

QString CGridFormatterMultipleMonthlyProfile::GetColumnHeadingText(int col, int headingRow) const {
  // Answered before the lookup, since FindEntry returns null for -1.
  if (col == -1) {
    return headingRow == 0 ? QStringLiteral("MonthTop") : (headingRow == 2 ? QStringLiteral("Month") : QString());
  }
  const CMonthlyProfileData* entry = FindEntry(col);
  if (entry == nullptr) {
    return {};
  }
  return GetProfilePairHeadingText(col % 2 == 0, headingRow, entry->m_sName, entry->m_nsProfile);
}

QString CGridFormatterMultipleMonthlyProfile::GetRowHeadingText(int row, int headingCol) const {
  if (headingCol != 0 || row < 0 || row > kTotalRow) {
    return {};
  }
  return row == kTotalRow ? QStringLiteral("Total")
                          : QString::fromLatin1(date_time_functions::GetMonthNames(row).m_sShortName);
}

QString CGridFormatterMultipleMonthlyProfile::GetCellText(int col, int row) const {
  const CMonthlyProfileData* entry = FindEntry(col);
  if (entry == nullptr || row < 0 || row > kTotalRow) {
    return {};
  }
  const auto& months = entry->m_nsProfile.m_aMonths;
  std::uint64_t count = 0;
  if (row == kTotalRow) {
    for (const auto& month : months) {
      count += month.m_nCount;
    }
  } else {
    count = months[static_cast<std::size_t>(row)].m_nCount;
  }
  // Returns before the empty test, so a month without values reads 0 here and is blank in the mean
  // column.
  if (col % 2 == 1) {
    return GetCountText(count);
  }
  if (count == 0) {
    return {};
  }
  const float mean =
      row == kTotalRow ? entry->m_nsProfile.GetCountWeightedMean() : months[static_cast<std::size_t>(row)].m_fMean;
  return GetProfileMeanText(mean, entry->m_iDecimals);
}

int CGridFormatterMultipleMonthlyProfile::GetAlignment(int col, int row) const {
  if (col < 0) {
    return 4;
  }
  return row < 0 ? 36 : 2;
}

void CGridFormatterMultipleMonthlyProfile::GetMergedCells(std::vector<SCellRange>& ranges) const {
  // Drops whatever the caller left in the vector.
  ranges.clear();
  AppendProfileNameRanges(static_cast<int>(m_aData.size()), ranges);
}

platform::ColorRef CGridFormatterMultipleMonthlyProfile::GetTextColor(int col, int row) const {
  const CMonthlyProfileData* entry = FindEntry(col);
  // The row test also guards the index into m_aMonths, as the total row lies past December.
  if (entry == nullptr || col % 2 == 1 || row < 0 || row >= kTotalRow) {
    return platform::MakeColorRef(0, 0, 0);
  }
  // The month's values against its own possible steps, so that a profile
  // over several years compares each month with all its years.
  const float coverage = entry->m_nsProfile.m_aMonths[static_cast<std::size_t>(row)].GetDataRecoveryRate();
  // A coverage equal to the minimum stays black.
  return entry->m_nsProfile.m_fMinMonthlyCoverage <= coverage ? platform::MakeColorRef(0, 0, 0) : m_crGrey;
}

platform::ColorRef CGridFormatterMultipleMonthlyProfile::GetBackgroundColor(int col, int row) const {
  // Tested before the column, so the highlight also covers count columns and column -1.
  if (row == kTotalRow) {
    return m_crHighlight;
  }
  const CMonthlyProfileData* entry = FindEntry(col);
  // The row is not looked at, so the heading cells of a mean column get its colour too.
  return entry != nullptr && col % 2 == 0 ? entry->m_crColor : m_crBackground;
}

}  // namespace ui
