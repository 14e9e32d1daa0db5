#pragma once
// The statistics of a value column by direction sector repeated over
// divisions of time, with one more for the whole selection: each calendar
// year of the frame (a table of the tables window), the twelve calendar
// months and twelve two-hour windows of the day (tables of the wind-rose
// window).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"

namespace aeolyx_engine_lib {

// The tables of the base stay empty: the years are read from the units.
class CVizadivaStatisticsBySectorAndYear : public CVizadivaStatisticsByBinAndDirection {
 public:
  static constexpr std::int32_t kNoYear = 1999;

  ~CVizadivaStatisticsBySectorAndYear() override;

  // Every calendar year the frame of the value key's revision touches, each
  // under the settings with that year chosen, and the settings as they are;
  // false when that frame is missing.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  std::vector<CVizadivaStatisticsBySector> m_aYearUnits;  // the first year first
  CVizadivaStatisticsBySector m_AllYearsUnit;
  std::string m_sColumnLabel;  // without the dataset's name
  std::int32_t m_iColumnUnitsID = 0;
  std::string m_sDirectionColumnLabel;
  std::int32_t m_iFirstYear = kNoYear;
};

// The inputs of a divided computation, for reuse.
struct SSectorDivisionInputs {
  bool Equal(const CFilterCriteria& criteria, const TriKey& valueKey, const TriKey& directionKey,
             std::uint64_t sectors) const;
  void Store(const CFilterCriteria& criteria, const TriKey& valueKey, const TriKey& directionKey,
             std::uint64_t sectors);
  void Clear();

  std::shared_ptr<const CFilterCriteria> m_pLastCriteria;
  TriKey m_kValueColumn;
  TriKey m_kDirectionColumn;
  std::uint64_t m_iSectors = 0;
};

class CVizadivaStatisticsBySectorAndMonth : public CVizadiva {
 public:
  static constexpr std::size_t kMonths = 12;

  ~CVizadivaStatisticsBySectorAndMonth() override;

  // Each calendar month, then every month, with median and Weibull fit;
  // nothing is computed for the inputs of the last run on a clean unit.
  void Generate(const CWorkbook& workbook, const CFilterCriteria& criteria, const TriKey& valueKey,
                const TriKey& directionKey, std::uint64_t sectors);
  void Clear() { m_inputs.Clear(); }

  std::array<CVizadivaStatisticsBySector, kMonths + 1> m_aMonthUnits;  // January first, all months last
  SSectorDivisionInputs m_inputs;
};

class CVizadivaStatisticsBySectorAndHour : public CVizadiva {
 public:
  static constexpr std::size_t kWindows = 12;

  CVizadivaStatisticsBySectorAndHour();
  ~CVizadivaStatisticsBySectorAndHour() override;

  // Each two-hour window of the day in place of the filter's own window,
  // then the filter as it is; computed on every call.
  void Generate(const CWorkbook& workbook, const CFilterCriteria& criteria, const TriKey& valueKey,
                const TriKey& directionKey, std::uint64_t sectors);
  void Clear();

  std::vector<CVizadivaStatisticsBySector> m_aWindowUnits;  // 00:00-02:00 first
  CVizadivaStatisticsBySector m_AllHoursUnit;
  SSectorDivisionInputs m_inputs;
};

}  // namespace aeolyx_engine_lib
