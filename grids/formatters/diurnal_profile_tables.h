#pragma once
// Diurnal profiles as tables: a mean and a count column per profile, a row
// per hour of the day with a total row, or per hour of each calendar month
// for profiles computed month by month.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterDiurnalProfileAnnual final : public CGridFormatterBasic {
 public:
  class CDiurnalProfileData {
   public:
    virtual ~CDiurnalProfileData() = default;

    aeolyx_engine_lib::CVizadivaDiurnalProfile m_nsProfile;  // a copy
    std::string m_sName;
    // A negative count writes three significant digits.
    std::int32_t m_iDecimals = 2;
    platform::ColorRef m_crColor = 0;  // of the mean column
  };

  CGridFormatterDiurnalProfileAnnual();

  // A copy of the profile is kept.
  void AddProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile, const std::string& name, int decimals,
                  platform::ColorRef color);

  int GetNumberOfColumns() const override { return 2 * static_cast<int>(m_aData.size()); }
  int GetNumberOfRows() const override { return 25; }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 75 : 65; }
  QString GetCellText(int col, int row) const override;
  // Each profile's second column counts its steps.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col % 2 == 1; }
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The total row darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<CDiurnalProfileData> m_aData;
  std::vector<QString> m_asHourLabels;
};

class CGridFormatterDiurnalProfileMonthly final : public CGridFormatterBasic {
 public:
  class CDiurnalProfileData {
   public:
    virtual ~CDiurnalProfileData() = default;

    std::vector<aeolyx_engine_lib::CVizadivaDiurnalProfile> m_ansMonthlyProfiles;  // January first
    std::string m_sName;
    std::int32_t m_iDecimals = 2;
    platform::ColorRef m_crColor = 0;
  };

  CGridFormatterDiurnalProfileMonthly();

  // Copies of the twelve profiles, January first; any other number of
  // profiles adds nothing.
  void AddProfiles(const std::vector<aeolyx_engine_lib::CVizadivaDiurnalProfile>& monthlyProfiles,
                   const std::string& name, int decimals, platform::ColorRef color);
  // Null for an entry or month that does not exist.
  const aeolyx_engine_lib::CVizadivaDiurnalProfile* GetProfile(int entry, unsigned month) const;

  int GetNumberOfColumns() const override { return 2 * static_cast<int>(m_aData.size()); }
  int GetNumberOfRows() const override { return 288; }
  int GetNumberOfHeadingRows() const override { return 3; }
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 75 : 65; }
  QString GetCellText(int col, int row) const override;
  // Each profile's second column counts its steps.
  bool IsCountOfTheSelection(int col, int /*row*/) const override { return col % 2 == 1; }
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Every other month darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<CDiurnalProfileData> m_aData;
  std::vector<QString> m_asHourLabels;
};

}  // namespace ui
