#pragma once
// Monthly profiles side by side: a mean and a count column per profile, a
// row per calendar month and a total row. A month whose values cover less
// of its possible time steps than the profile's minimum shows its mean in
// grey.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterMultipleMonthlyProfile final : public CGridFormatterBasic {
 public:
  class CMonthlyProfileData {
   public:
    virtual ~CMonthlyProfileData() = default;

    aeolyx_engine_lib::CVizadivaSingleMonthlyProfile m_nsProfile;  // a copy
    std::string m_sName;
    // A negative count writes three significant digits.
    std::int32_t m_iDecimals = 2;
    // The mean column's background.
    platform::ColorRef m_crColor = 0;
  };

  // A copy of the profile is kept.
  void AddProfile(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile, const std::string& name,
                  int decimals, platform::ColorRef color);

  int GetNumberOfColumns() const override { return 2 * static_cast<int>(m_aData.size()); }
  int GetNumberOfRows() const override { return 13; }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 60 : 65; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetTextColor(int col, int row) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<CMonthlyProfileData> m_aData;

 private:
  const CMonthlyProfileData* FindEntry(int col) const;
};

}  // namespace ui
