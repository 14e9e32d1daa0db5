#pragma once
// For one calendar month: per active dataset, per mean column of wind
// speed, direction, vertical speed, temperature, humidity and pressure, and
// per flag left out of calculations, the share of the month's time steps
// (all of them, data or not) that carry the flag. The table highlights
// shares at or above the threshold. The analysis filter is not used.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CVizadivaMonthlyFlagApplication : public CVizadivaDiscerning {
 public:
  struct SFlagApplicationColumn {
    std::string m_idColumn;
    std::string m_sLabel;                     // without the frame's name
    std::map<std::string, float> m_mapRatios;  // flag ID to percent of the month
  };
  struct SFlagApplicationRow {
    std::string m_idDataset;
    std::string m_sNickname;
    std::vector<SFlagApplicationColumn> m_aColumns;  // by type, then display order
  };

  ~CVizadivaMonthlyFlagApplication() override;

  // The month of the settings' year-and-month choice. Always false: its
  // caller reads the rows.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  bool AllowsMonthFilter() const override { return false; }
  bool UsesMonth() const override { return true; }
  bool AllowsDateRangeFilter() const override { return false; }

  // Every flag reported since the unit was made, ascending.
  std::vector<std::string> GetFlagIDs() const { return m_asFlagIDs; }
  // The percent of that row, column and flag of GetFlagIDs; -1 for an index
  // out of range or a column without a share of the flag.
  float GetApplicationRatio(std::size_t row, std::size_t column, std::size_t flag) const;

  std::int32_t m_iYear = 0;
  std::int32_t m_iMonth = 0;
  float m_fHighlightThreshold = 0.0f;
  std::vector<SFlagApplicationRow> m_aRows;  // datasets with at least one listed column

 private:
  std::vector<std::string> m_asFlagIDs;
};

// The types of the monthly status tables, in table order: wind speed,
// direction, vertical speed, temperature, humidity, pressure.
const std::vector<std::int32_t>& GetMonthlyStatusColumnTypes();

}  // namespace aeolyx_engine_lib
