#pragma once
// One column per dataset of the workbook-summary table: the analysed
// period, the time step, the heights of each kind of sensor, and the
// statistics of the primary speed (with its Weibull fit), direction,
// temperature, air density and energy-weighted air density.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/statistics/stats_data_column.h"

namespace aeolyx_engine_lib {

class CVizadivaWorkbookStatisticalSummary : public CVizadivaDiscerning {
 public:
  // The quantities in the order of the table's rows.
  enum EQuantity : std::size_t {
    SPEED = 0,
    DIRECTION = 1,
    TEMPERATURE = 2,
    PRESSURE = 3,
    HUMIDITY = 4,
    AIR_DENSITY = 5,
    ENERGY_WEIGHTED_AIR_DENSITY = 6,
    QUANTITY_COUNT = 7
  };

  struct SQuantitySummary {
    // The primary column of the quantity's type; never set for pressure
    // and humidity, which give heights only.
    std::string m_idColumn;
    float m_fHeightInMetres = 0.0f;  // of the column summarised; 0 without one
    bool m_bSummarised = false;      // whether a column was summarised
    CStatsDataColumn m_Stats;
    // Distinct heights of the mean columns of the type, ascending; not
    // for the air densities.
    std::vector<float> m_afHeightsInMetres;
  };

  struct SDatasetSummary {
    std::string m_idDataset;
    std::string m_sNickname;
    CSmartSegment m_SmartSegment;  // the frame's steps inside the analysed period
    std::int64_t m_iTimeStepTicks = 0;  // 100 ns
    std::array<SQuantitySummary, QUANTITY_COUNT> m_aQuantities;
  };

  ~CVizadivaWorkbookStatisticalSummary() override;

  // The settings' dataset when it exists (active or not), else every
  // active dataset; the period is the filter's over the active datasets.
  // Under concurrency across datasets each quantity is summarised on the
  // steps its primary columns share over the active datasets, the air
  // densities from the frames' calculated air-density columns; otherwise
  // the primary columns under the filter. False, with nothing kept,
  // without a dataset.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;

  std::vector<SDatasetSummary> m_aDatasetSummaries;
  bool m_bHasEnergyWeightedAirDensity = false;
};

}  // namespace aeolyx_engine_lib
