#pragma once
// The statistics behind the summary graphs of a whole workbook: the
// coverage of the primary columns, the shear profile of every dataset with
// speeds at several heights, the rose of the direction columns, the
// monthly means of the speed columns and the diurnal profiles. Both summary
// windows compute them in the same order, one on the user-interface thread
// and one on a background task.

#include <cstdint>
#include <memory>

#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/analysis/statistics/recovery/data_recovery_stats_across_workbook.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/time/diurnal_profile_caboodle.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CWorkbook;
}  // namespace aeolyx_engine_lib

namespace ui {

// The status texts of the steps, in their order (the diurnal step has none).
inline constexpr const char* kSummaryGraphsStatus = "Creating workbook summary graphs...";
inline constexpr const char* kSummaryShearStatus = "Creating wind shear profile...";
inline constexpr const char* kSummaryRoseStatus = "Creating wind rose...";
inline constexpr const char* kSummaryMonthlyStatus = "Creating monthly profile graph...";
inline constexpr const char* kSummaryTaskName = "SummaryGraphTasks";
inline constexpr int kSummarySteps = 5;
inline constexpr std::uint64_t kSummaryProgressIntervalMs = 100;

struct SWorkbookSummaryUnits {
  using Receiver = std::weak_ptr<callbacks::ICallbackReceiver>;

  void ComputeCoverage(const aeolyx_engine_lib::CWorkbook& workbook);
  // The active datasets with speeds at several heights.
  void ComputeShear(const aeolyx_engine_lib::CWorkbook& workbook, const Receiver& receiver);
  // The summary's direction columns in the preferred number of sectors.
  void ComputeRose(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CFilterCriteria& filter,
                   const Receiver& receiver);
  // The months of the year of the speed columns: with several active
  // datasets their primary ones, months below the preferred coverage left
  // out.
  void ComputeMonthly(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CFilterCriteria& filter,
                      const Receiver& receiver);
  void ComputeDiurnal(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::CFilterCriteria& filter,
                      const Receiver& receiver);

  aeolyx_engine_lib::CVizadivaDataRecoveryStatsAcrossWorkbook m_coverage;
  aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle m_shear;
  aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle m_rose;
  aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle m_monthly;
  aeolyx_engine_lib::CVizadivaDiurnalProfileCaboodle m_diurnal;
};

}  // namespace ui
