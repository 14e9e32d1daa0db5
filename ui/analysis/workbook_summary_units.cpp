/*
 * Each step chooses its datasets or columns by a workbook query or a user preference, then hands
 * them to an engine unit, which is the member that holds the result. The steps write to separate
 * members and read none of each other's results. Where a step takes a receiver, it is set before
 * the generation starts, so that the unit has it during the run. It is passed as a weak pointer,
 * so a unit that holds it does not prolong its life.
 */
#include "ui/analysis/workbook_summary_units.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {

namespace {

using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;

constexpr std::int32_t kMonthsOfYear = 1;

}  // namespace

void SWorkbookSummaryUnits::ComputeCoverage(const aeolyx_engine_lib::CWorkbook& workbook) {
  m_coverage.GenerateForWorkbook(workbook);
}

void SWorkbookSummaryUnits::ComputeShear(const aeolyx_engine_lib::CWorkbook& workbook, const Receiver& receiver) {
  // The settings and the generation get the same list, so that both speak of the same datasets.
  const std::vector<std::string> datasets =
      aeolyx_engine_lib::CWorkbookQuery(&workbook).GetDatasetIDsWithSeveralHeights(ToCode(EMeasurementType::HWS));
  const aeolyx_engine_lib::CVizadivaSettingsWindShear settings(workbook, datasets, 1);
  m_shear.SetCallbackReceiver(receiver);
  m_shear.GenerateVizadivas(workbook, datasets, settings);
}

void SWorkbookSummaryUnits::ComputeRose(const aeolyx_engine_lib::CWorkbook& workbook,
                                        const aeolyx_engine_lib::CFilterCriteria& filter, const Receiver& receiver) {
  const auto sectors =
      static_cast<std::uint64_t>(aeolyx_engine_lib::GetUserPreferences().GetDefaultWindRoseDirectionSectors());
  m_rose.SetCallbackReceiver(receiver);
  m_rose.GenerateVizadivas(workbook,
                           aeolyx_engine_lib::CWorkbookQuery(&workbook).GetSummaryColumnKeys(ToCode(EMeasurementType::WD)),
                           filter, sectors, false);
}

void SWorkbookSummaryUnits::ComputeMonthly(const aeolyx_engine_lib::CWorkbook& workbook,
                                           const aeolyx_engine_lib::CFilterCriteria& filter,
                                           const Receiver& receiver) {
  const std::vector<std::string> active = workbook.GetDatasetIDs(true);
  const std::int32_t speeds = ToCode(EMeasurementType::HWS);
  m_monthly.SetCallbackReceiver(receiver);
  // The comparison chooses the columns: one active dataset gives false and all its speed columns,
  // two or more give true and only the primary ones. The pointer to the local `speeds` holds for
  // the duration of this call.
  m_monthly.GenerateVizadivasForDatasets(workbook, active, filter, &speeds, active.size() > 1, kMonthsOfYear,
                                         aeolyx_engine_lib::GetUserPreferences().GetDownsampleMinDataCoverage1Month());
}

void SWorkbookSummaryUnits::ComputeDiurnal(const aeolyx_engine_lib::CWorkbook& workbook,
                                           const aeolyx_engine_lib::CFilterCriteria& filter,
                                           const Receiver& receiver) {
  m_diurnal.SetCallbackReceiver(receiver);
  m_diurnal.GenerateVizadivas(workbook, filter);
}

}  // namespace ui
