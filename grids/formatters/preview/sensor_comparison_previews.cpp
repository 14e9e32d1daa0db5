/*
 * Registers the tables that compare or summarise the sensors of one dataset. Most makers pick
 * their columns or let a settings object do it, leave early with an instance that has no formatter
 * when the dataset lacks what they need, then calculate and build the formatter. The calculated
 * object goes into m_pUnit, so it lives as long as the instance whose formatter was built from it.
 * The formatter is built before that move, because the local pointer is null afterwards; the
 * object itself stays at the same address.
 */
#include <memory>
#include <vector>

#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/time/date_range.h"
#include "grids/formatters/annex_s_pair_table.h"
#include "grids/formatters/combined_hws_summary_table.h"
#include "grids/formatters/hodograph_data_table.h"
#include "grids/formatters/in_situ_comparison_table.h"
#include "grids/formatters/met_tower_summary_tables.h"
#include "grids/formatters/preview/preview_columns.h"
#include "grids/formatters/preview/preview_table_maker.h"
#include "grids/formatters/preview/preview_tables.h"
#include "grids/formatters/rsd_comparison_test_table.h"

namespace ui::preview {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementType;

// The dataset's first mean speed tested as the device against its second
// as the reference, with the first vane.
SPreviewTable MakeRSDComparisonPreview() {
  return {QStringLiteral("RSD Comparison Test"), [](const CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            // The limits stop the search at what the test needs: two speeds and one vane. Both
            // lists follow frame order, not height, so reordering the frame's columns changes
            // which speed is the device and which the reference.
            const auto speeds = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::HWS, 2);
            const auto vanes = GetMeanColumns(*dataset.m_pDataFrame, EMeasurementType::WD, 1);
            // A frame with a single mean speed gives a list of one, so speeds[1] below would be
            // out of range without this test.
            if (speeds.size() < 2 || vanes.empty()) {
              return instance;
            }
            aeolyx_engine_lib::SRSDComparisonSettings settings;
            // Both sides name the same dataset and the same vane; only the speed column differs
            // between device and reference.
            settings.m_RSDDataset.SetDatasetAndColumns(workbook, dataset.m_sDatasetID, speeds[0]->GetTriKey(),
                                                       vanes[0]->GetTriKey());
            settings.m_ReferenceDataset.SetDatasetAndColumns(workbook, dataset.m_sDatasetID, speeds[1]->GetTriKey(),
                                                             vanes[0]->GetTriKey());
            auto pTest = std::make_shared<aeolyx_engine_lib::CVizadivaValmerosaRSDComparisonTest>();
            if (pTest->Calculate(workbook, settings, aeolyx_engine_lib::CFilterCriteria(*dataset.m_pDataFrame))) {
              // The decimals are read when the table is made, not when it is registered, so a
              // table made after a change of preferences uses the new ones.
              const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
              instance.m_pFormatter = std::make_unique<CGridFormatterVMRComparisonTest>(
                  *pTest, preferences.GetDecimalsDRR(), preferences.GetDecimalsHWS());
              instance.m_pUnit = std::move(pTest);
            }
            return instance;
          }};
}

// The frame's first two speeds as primary and control with its highest
// vane, over the periods the settings place.
SPreviewTable MakeInSituComparisonPreview() {
  return {QStringLiteral("In Situ Comparison"), [](const CWorkbook& workbook, const CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pComparison = std::make_shared<aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers>();
            auto pSettings = std::make_unique<aeolyx_engine_lib::CVizadivaSettingsInSituComparisonOfAnemometers>(workbook);
            pSettings->m_idDataset = dataset.m_sDatasetID;
            // Chooses the columns and periods from the frame, so it has to run before the settings
            // are validated and used.
            pSettings->ConfigureForDataFrame(*dataset.m_pDataFrame);
            // Any outcome other than PASSED means no table, and Compute is not reached.
            if (aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers::ValidateSettings(workbook, *pSettings) !=
                aeolyx_engine_lib::CVizadivaInSituComparisonOfAnemometers::PASSED) {
              return instance;
            }
            // Compute reads the settings through the local pointer, so it comes before the move
            // into the comparison. The formatter is built after the move and so gets a comparison
            // that holds both its results and its settings.
            pComparison->m_Results.Compute(workbook, *pSettings, {});
            pComparison->m_pSettings = std::move(pSettings);
            instance.m_pFormatter = std::make_unique<CGridFormatterInSituComparisonResults>(*pComparison);
            instance.m_pUnit = std::move(pComparison);
            return instance;
          }};
}

// The first anemometer pair the correction finds, calculated over the
// whole record.
SPreviewTable MakeAnnexSPreview() {
  return {QStringLiteral("Tower Distortion Annex S"), [](const CWorkbook& /*workbook*/, const CDataset& dataset) {
            SPreviewTableInstance instance;
            auto pSettings = std::make_shared<aeolyx_engine_lib::CAnnexSSettings>();
            pSettings->InitialisePairs(*dataset.m_pDataFrame);
            // Without a pair there is nothing to show, and front() on an empty vector is
            // undefined.
            if (pSettings->m_aPairs.empty()) {
              return instance;
            }
            pSettings->Calculate(*dataset.m_pDataFrame, aeolyx_engine_lib::COptionalDateRange());
            // The formatter is given one element of m_aPairs, which belongs to the settings. That
            // is why the settings object itself is kept as the unit; the list must not be changed
            // after this point, as that could move or destroy the element.
            instance.m_pFormatter =
                std::make_unique<CGridFormatterCorrectTowerDistortionAnnexS>(pSettings->m_aPairs.front());
            instance.m_pUnit = std::move(pSettings);
            return instance;
          }};
}

// Every mean speed of the shear profile and every vane of the veer
// profile.
SPreviewTable MakeHodographPreview() {
  // An instance has room for a single unit pointer, so the two profiles and the hodograph made
  // from them are bundled here and share one lifetime.
  struct SHodographUnits {
    aeolyx_engine_lib::CVizadivaWindShearProfile m_Shear;
    aeolyx_engine_lib::CVizadivaWindVeerProfile m_Veer;
    aeolyx_engine_lib::CVizadivaHodographData m_Hodograph;
  };
  return {QStringLiteral("Hodograph Data"), [](const CWorkbook& /*workbook*/, const CDataset& dataset) {
            SPreviewTableInstance instance;
            const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
            const auto speeds = GetMeanColumns(frame, EMeasurementType::HWS);
            const auto vanes = GetMeanColumns(frame, EMeasurementType::WD);
            // At least one column of each kind is required: the speeds feed the shear profile and
            // the vanes the veer profile.
            if (speeds.empty() || vanes.empty()) {
              return instance;
            }
            auto pUnits = std::make_shared<SHodographUnits>();
            aeolyx_engine_lib::CVizadivaSettingsWindShear shear(frame, 1, false);
            // Emptied before filling, so that the list holds exactly the mean speeds found above,
            // whatever the constructor put there. The direction columns below are treated the same
            // way. On the demo mast this gives six speeds and three vanes.
            shear.m_akColumnsFromWhichToCalculate.clear();
            for (const auto* speed : speeds) {
              shear.m_akColumnsFromWhichToCalculate.push_back(speed->GetTriKey());
            }
            aeolyx_engine_lib::CVizadivaSettingsWindVeer veer(frame);
            veer.m_akDirectionColumns.clear();
            for (const auto* vane : vanes) {
              veer.m_akDirectionColumns.push_back(vane->GetTriKey());
            }
            // A failed shear profile ends the maker before the veer and the hodograph are
            // generated.
            if (!pUnits->m_Shear.GenerateFromSettings(frame, shear)) {
              return instance;
            }
            pUnits->m_Veer.Generate(frame, veer);
            // Takes both profiles as input, so it has to be the last of the three to be generated.
            pUnits->m_Hodograph.Generate(frame, pUnits->m_Shear, pUnits->m_Veer);
            const auto& preferences = aeolyx_engine_lib::GetUserPreferences();
            instance.m_pFormatter = std::make_unique<CGridFormatterHodographData>(
                pUnits->m_Hodograph, preferences.GetDecimalsHWS(), preferences.GetDecimalsWindDirection());
            instance.m_pUnit = std::move(pUnits);
            return instance;
          }};
}

}  // namespace

void RegisterSensorComparisonPreviews(CPreviewTableRegistry& registry) {
  registry.Add(MakeRSDComparisonPreview());
  registry.Add(MakeInSituComparisonPreview());
  // The maker from the shared template generates the unit with the dataset's own settings and adds
  // a formatter only if Generate returns true. This table and the next use the same summary type
  // with different formatters; each maker generates its own summary, so the two tables share no
  // state.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaSensorSummary, CGridFormatterMetTowerSensorSummary>(
      "Met Tower Sensor Summary"));
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaSensorSummary, CGridFormatterMetTowerSummaryStats>(
      "Met Tower Summary Statistics"));
  // A table without rows differs from no table: the demo mast has no combined speeds, yet this
  // maker still returns a formatter, which displays zero rows.
  registry.Add(MakePreviewTable<aeolyx_engine_lib::CVizadivaCombinedHWSSummary, CGridFormatterCombinedHWSSummary>(
      "Combined Speed Sensor Summary"));
  registry.Add(MakeAnnexSPreview());
  registry.Add(MakeHodographPreview());
}

}  // namespace ui::preview
