#pragma once
// The speed and energy by sector of every active dataset at once, each on
// its dataset's primary horizontal wind speed and wind direction: one rose
// per dataset for the wind-rose window's aggregated frequency-and-energy
// plot, with the dataset's label, colour and analysed period.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {

class CVizadivaSpeedAndEnergyBySectorCaboodle : public CVizadiva {
 public:
  struct SDatasetVizadiva {
    SDatasetVizadiva() = default;
    // The unit's results are copied, not its inputs (see CopyResultsFrom).
    SDatasetVizadiva(const SDatasetVizadiva& other);
    SDatasetVizadiva& operator=(const SDatasetVizadiva& other);

    CVizadivaSpeedAndEnergyBySector m_Vizadiva;
    // Nickname, then "  '" speed label "' and '" direction label "'".
    std::string m_sLabel;
    std::int32_t m_iColor = 0;
    CDateRange m_DateRange;
    std::string m_idDataset;
  };

  ~CVizadivaSpeedAndEnergyBySectorCaboodle() override;

  // One entry per active dataset that has both primary columns, in workbook
  // order, whatever its unit's result. Under concurrency across datasets
  // every unit runs on the steps common to all datasets' primary speeds and
  // directions, and every entry stands for the datasets' common period;
  // otherwise on the filter as it is, for the dataset's own period. Both
  // periods are narrowed by the filter's time part. False, with no entry
  // and the description unchanged, without an active dataset.
  bool GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter, std::uint64_t& sectors,
                         const std::string& filterDescription);

  std::vector<SDatasetVizadiva> m_aDatasetVizadivas;
  std::string m_sFilterDescription;
};

}  // namespace aeolyx_engine_lib
