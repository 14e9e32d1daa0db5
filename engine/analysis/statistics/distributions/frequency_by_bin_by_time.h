#pragma once
// A column's frequency distribution for each hour of the day or each
// calendar month beside the one of all hours or months, every part on the
// bins of the whole, so the tables of the diurnal-profile window line up.

#include <array>
#include <cstddef>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"

namespace aeolyx_engine_lib {

class CVizadivaSettings;

class CVizadivaFrequencyByBinAndHourOfDay : public CVizadiva {
 public:
  static constexpr std::size_t kHours = 24;

  CVizadivaFrequencyByBinAndHourOfDay();
  ~CVizadivaFrequencyByBinAndHourOfDay() override;

  // The value column of the settings under their filter (bins and, for a
  // mean horizontal wind speed, the Weibull fit of their bin settings),
  // then each hour on those bins without a fit. A column that cannot be
  // resolved leaves the entries as they were.
  void Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // The hour's values in percent of all hours'; 0 without values or for
  // an hour past the day's.
  float GetPercentOfDataInHour(std::size_t hour) const;

  std::vector<CVizadivaFrequencyByBin> m_aHourOfDay;  // hour 0 first
  CVizadivaFrequencyByBin m_AllHours;
};

class CVizadivaFrequencyByBinAndMonth : public CVizadiva {
 public:
  static constexpr std::size_t kMonths = 12;

  ~CVizadivaFrequencyByBinAndMonth() override;

  // As the hour unit, with the filter's month part opened to every month
  // for the whole and set to each month for the parts.
  void Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // The month's (0 January) values in percent of all months'; 0 without
  // values or for a month past December.
  float GetPercentOfDataInMonth(std::size_t month) const;

  // January to December, then all months.
  std::array<CVizadivaFrequencyByBin, kMonths + 1> m_aMonths;
};

}  // namespace aeolyx_engine_lib
