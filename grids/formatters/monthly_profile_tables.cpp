#include "grids/formatters/monthly_profile_tables.h"

#include <algorithm>
#include <cmath>

#include "engine/foundation/dates/month_names.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "ui/common/utilities/ui_utilities.h"

namespace ui {
namespace {

constexpr int kTotalRow = 12;

// Fixed decimals, or three significant digits for a negative count.
QString ProfileMeanText(float mean, int decimals) {
  if (decimals < 0) {
    decimals = std::max(0, 2 - utilities::GetOrderOfMagnitude(std::fabs(mean)));
  }
  return GetFixedNumberText(mean, decimals);
}

}  // namespace

void CGridFormatterMultipleMonthlyProfile::AddProfile(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile,
                                                      const std::string& name, int decimals,
                                                      platform::ColorRef color) {
  CMonthlyProfileData& entry = m_aData.emplace_back();
  entry.m_nsProfile = profile;
  entry.m_sName = name;
  entry.m_iDecimals = decimals;
  entry.m_crColor = color;
}

const CGridFormatterMultipleMonthlyProfile::CMonthlyProfileData* CGridFormatterMultipleMonthlyProfile::FindEntry(
    int col) const {
  return col >= 0 && col < GetNumberOfColumns() ? &m_aData[static_cast<std::size_t>(col / 2)] : nullptr;
}

QString CGridFormatterMultipleMonthlyProfile::GetColumnHeadingText(int col, int headingRow) const {
  if (col == -1) {
    return headingRow == 0 ? QStringLiteral("MonthTop") : (headingRow == 2 ? QStringLiteral("Month") : QString());
  }
  const CMonthlyProfileData* entry = FindEntry(col);
  if (entry == nullptr) {
    return {};
  }
  const bool mean = col % 2 == 0;
  switch (headingRow) {
    case 0:
      return utilities::ToCString(entry->m_sName);
    case 1:
      return mean ? QStringLiteral("Mean") : QStringLiteral("Time");
    case 2: {
      if (!mean) {
        return QStringLiteral("Steps");
      }
      const QString units = GetUnitsTextOrLabel(entry->m_nsProfile.m_iUnits, entry->m_nsProfile.m_sUnitsLabel);
      return units.isEmpty() ? QString()
                             : utilities::ToCString(utilities::EncloseInBrackets(utilities::ToUTF8(units), '('));
    }
    default:
      return {};
  }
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
  if (col % 2 == 1) {
    return GetCountText(count);
  }
  if (count == 0) {
    return {};
  }
  const float mean =
      row == kTotalRow ? entry->m_nsProfile.GetCountWeightedMean() : months[static_cast<std::size_t>(row)].m_fMean;
  return ProfileMeanText(mean, entry->m_iDecimals);
}

int CGridFormatterMultipleMonthlyProfile::GetAlignment(int col, int row) const {
  if (col < 0) {
    return 4;
  }
  return row < 0 ? 36 : 2;
}

void CGridFormatterMultipleMonthlyProfile::GetMergedCells(std::vector<SCellRange>& ranges) const {
  ranges.clear();
  for (int e = 0; e < static_cast<int>(m_aData.size()); ++e) {
    ranges.push_back({2 * e, -3, 2 * e + 1, -3});
  }
}

platform::ColorRef CGridFormatterMultipleMonthlyProfile::GetTextColor(int col, int row) const {
  const CMonthlyProfileData* entry = FindEntry(col);
  if (entry == nullptr || col % 2 == 1 || row < 0 || row >= kTotalRow) {
    return platform::MakeColorRef(0, 0, 0);
  }
  // The month's values against its own possible steps, so that a profile
  // over several years compares each month with all its years.
  const float coverage = entry->m_nsProfile.m_aMonths[static_cast<std::size_t>(row)].GetDataRecoveryRate();
  return entry->m_nsProfile.m_fMinMonthlyCoverage <= coverage ? platform::MakeColorRef(0, 0, 0) : m_crGrey;
}

platform::ColorRef CGridFormatterMultipleMonthlyProfile::GetBackgroundColor(int col, int row) const {
  if (row == kTotalRow) {
    return m_crHighlight;
  }
  const CMonthlyProfileData* entry = FindEntry(col);
  return entry != nullptr && col % 2 == 0 ? entry->m_crColor : m_crBackground;
}

}  // namespace ui
