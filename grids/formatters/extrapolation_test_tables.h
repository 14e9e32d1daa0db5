#pragma once
// The test of a vertical extrapolation: an extrapolated and an expected
// speed side by side, by hour of the day, by month or by direction sector,
// each with its time steps and mean, and the extrapolation error (the first
// minus the second). Laid out for two entries; with fewer the error column
// stays empty.

#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "grids/formatters/diurnal_profile_tables.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/statistics_table_base.h"

namespace ui {

class CGridFormatterExtrapolationDiurnalProfile : public CGridFormatterBasic {
 public:
  CGridFormatterExtrapolationDiurnalProfile();

  // A copy of the profile is kept; negative decimals write three
  // significant digits. The colour is kept but not drawn.
  void AddProfile(const aeolyx_engine_lib::CVizadivaDiurnalProfile& profile, const std::string& name, int decimals,
                  platform::ColorRef color);

  int GetNumberOfColumns() const override { return 2 * static_cast<int>(m_aData.size()) + 1; }
  int GetNumberOfRows() const override { return 25; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetColumnHeadingTooltip(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 75 : 90; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<CGridFormatterDiurnalProfileAnnual::CDiurnalProfileData> m_aData;
  std::vector<QString> m_asHourLabels;
};

class CGridFormatterExtrapolationTestMonthlyProfile : public CGridFormatterBasic {
 public:
  CGridFormatterExtrapolationTestMonthlyProfile() = default;

  // A copy of the profile is kept; its own decimals are written (six when
  // negative).
  void AddProfile(const aeolyx_engine_lib::CVizadivaSingleMonthlyProfile& profile, const std::string& name);

  int GetNumberOfColumns() const override { return 2 * static_cast<int>(m_ansProfiles.size()) + 1; }
  int GetNumberOfRows() const override { return 13; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 60 : 90; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<aeolyx_engine_lib::CVizadivaSingleMonthlyProfile> m_ansProfiles;
  std::vector<std::string> m_asNames;
};

class CGridFormatterExtrapolationTestBySector : public CGridFormatterStatisticsBase {
 public:
  CGridFormatterExtrapolationTestBySector();

  // False, adding nothing, when an earlier entry has another number of
  // sectors.
  bool AddStatistics(const aeolyx_engine_lib::CVizadivaStatisticsBySector& statistics, const std::string& name);
  // Of the first entry's unit code; empty without entries.
  QString GetUnitsText() const;

  int GetNumberOfColumns() const override { return 2 * static_cast<int>(m_ansStatistics.size()) + 2; }
  // The sectors and the row of all of them.
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  std::vector<aeolyx_engine_lib::CVizadivaStatisticsBySector> m_ansStatistics;
  std::vector<std::string> m_asNames;

 private:
  // The sector's statistics of the entry; the row of all sectors gives the
  // overall ones.
  const aeolyx_engine_lib::CStatsDataColumn& GetStats(std::size_t entry, int row) const;
};

}  // namespace ui
