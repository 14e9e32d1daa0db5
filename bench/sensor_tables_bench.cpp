// The sensor-comparison and shear tables on the ten-year 10-minute mast
// file, imported here and typed as paired mean speeds at 80, 60 and 40 m and
// vanes at 78 and 38 m: each table's display into a formatted-data grid
// (its HTML kept where it has fewer than 1000 rows) against computing its
// units from empty caches on the same frame in the same run. Target: the
// display within 0.1 x the units and under 20 ms. Qt's offscreen platform
// stands in for the desktop.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/table_display_bench.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison.h"
#include "engine/analysis/statistics/comparisons/in_situ_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison.h"
#include "engine/analysis/statistics/comparisons/rsd_comparison_settings.h"
#include "engine/analysis/statistics/comparisons/rsd_shear_comparison.h"
#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "engine/analysis/statistics/profiles/vizadiva_settings_wind_veer.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_valmerosa.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/analysis/statistics/summaries/sensor_summary.h"
#include "engine/editing/modifications/corrections/annex_s_settings.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/annex_s_pair_table.h"
#include "grids/formatters/combined_hws_summary_table.h"
#include "grids/formatters/hodograph_data_table.h"
#include "grids/formatters/in_situ_comparison_table.h"
#include "grids/formatters/met_tower_summary_tables.h"
#include "grids/formatters/rsd_comparison_test_table.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/formatters/wind_shear_caboodle_tables.h"
#include "grids/formatters/wind_shear_valmerosa_table.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;

// The file's columns carry no type: the first six become mean speeds in
// pairs at 80, 60 and 40 m, the next two directions at 78 and 38 m.
void TypeColumns(CDataFrame& frame) {
  // Columns are picked by position, so the frame must hold at least eight, the six speeds first
  // and the two vanes next; the indexing below does not check the size.
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // Gives a column the four things that mark it as a mean sensor at a height: type code, subtype,
  // unit and height property. The enums go through ToCode because the column stores plain codes.
  auto type = [](CDataColumn& column, EMeasurementType measurement, EUnit unit, float height) {
    column.GetTypeForWriting(TestWriteKey()) = ToCode(measurement);
    column.GetSubtypeForWriting(TestWriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
    column.SetNumericProperty(CDataColumn::HEIGHT, height);
  };
  for (std::size_t i = 0; i < 6; ++i) {
    // The integer division i / 2 makes the pairs: i = 0 and 1 give 80 m, 2 and 3 give 60 m, 4 and
    // 5 give 40 m. Dividing as floats would put column 1 at 70 m and break the pairing.
    type(*columns[i], EMeasurementType::HWS, EUnit::METRES_PER_SECOND, 80.0f - 20.0f * static_cast<float>(i / 2));
  }
  for (std::size_t i = 0; i < 2; ++i) {
    CDataColumn& vane = *columns[6 + i];
    // Gives 78 m for i = 0 and 38 m for i = 1.
    type(vane, EMeasurementType::WD, EUnit::DEGREES, 78.0f - 40.0f * static_cast<float>(i));
    for (float& v : vane.GetValuesForWriting(TestWriteKey())) {
      // Missing steps keep their marker unscaled, since a multiplied marker could no longer be
      // recognised as missing and would pass for a direction.
      v = v == MissingValue ? v : v * 12.0f;
    }
  }
  // Comes after the last write, so that nothing cached from the untyped columns or the unscaled
  // directions is used later.
  frame.ClearCache(1);
}

// What all the tables share: one imported workbook, its typed frame and one grid. The dataset,
// frame and column pointers are borrowed, the frame from the dataset's own smart pointer, so they
// hold only while the workbook's data stay in place. The grid is held by pointer because a direct
// member would be constructed before the constructor's body, and so before the application that Qt
// needs for any widget.
struct SEnvironment {
  SEnvironment() {
    EnsureOffscreenApplication();
    dataset = bench::ImportMastFile(workbook);
    frame = dataset->m_pDataFrame.get();
    TypeColumns(*frame);
    // The compute functions choose sensors by index in this list: 0 and 1 are the speeds at 80 m,
    // 2 and 3 at 60 m, 4 and 5 at 40 m, 6 and 7 the vanes at 78 and 38 m.
    columns = frame->GetColumns();
    grid = std::make_unique<ui::CGridFormattedData>();
    // One fixed size for all tables, shown because Qt does not paint a hidden widget.
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  CDataset* dataset = nullptr;
  CDataFrame* frame = nullptr;
  std::vector<CDataColumn*> columns;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

// Built on the first call and kept until the program exits, so the import and the typing are done
// once however many tables run. Whatever one table changes in the frame or the grid is there for
// the next one.
SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// Ties a table's compute step and formatter to the shared environment. TUnits has to be named by
// the caller, as it cannot be deduced from a lambda through std::function. The compute step fills
// the units it is given and returns whether they can be shown.
template <class TUnits>
void RegisterTable(const char* name, std::function<bool(TUnits&)> compute,
                   std::function<std::unique_ptr<ui::CGridFormatter>(const TUnits&)> make) {
  // Both lambdas call Environment() in their bodies rather than capturing its members, so passing
  // them here does not itself import the file. The first empties the frame's cache, so that units
  // can be computed without results left by an earlier run or another table.
  bench::RegisterTableBenchmarks<TUnits>(
      name, [] { Environment().frame->ClearCache(1); }, []() -> ui::CGridFormattedData& { return *Environment().grid; },
      std::move(compute), std::move(make));
}

// ---- Sensor comparisons ----

// The first speed as the device against the second as the reference.
bool ComputeRSDTest(CVizadivaValmerosaRSDComparisonTest& test) {
  SEnvironment& e = Environment();
  SRSDComparisonSettings settings;
  // Both sides come from the same dataset and share the 78 m vane (index 6); they differ only in
  // the speed, index 0 against index 1, which are the two at 80 m.
  settings.m_RSDDataset.SetDatasetAndColumns(e.workbook, e.dataset->m_sDatasetID, e.columns[0]->GetTriKey(),
                                             e.columns[6]->GetTriKey());
  settings.m_ReferenceDataset.SetDatasetAndColumns(e.workbook, e.dataset->m_sDatasetID, e.columns[1]->GetTriKey(),
                                                   e.columns[6]->GetTriKey());
  return test.Calculate(e.workbook, settings, CFilterCriteria(*e.frame));
}

bool ComputeInSitu(CVizadivaInSituComparisonOfAnemometers& comparison) {
  SEnvironment& e = Environment();
  auto pSettings = std::make_unique<CVizadivaSettingsInSituComparisonOfAnemometers>(e.workbook);
  pSettings->m_idDataset = e.dataset->m_sDatasetID;
  pSettings->ConfigureForDataFrame(*e.frame);
  comparison.m_Results.Compute(e.workbook, *pSettings, {});
  // The comparison takes over the settings only after Compute has read them through pSettings,
  // which is null once moved from. Owning them keeps them alive for the formatter, which is made
  // after this function has returned.
  comparison.m_pSettings = std::move(pSettings);
  return true;
}

// Here the settings object is itself the unit, holding both the pairs and their results. The pairs
// must be set up before Calculate can fill them. An empty list returns false, which matters
// because the formatter is made from the first pair.
bool ComputeAnnexS(CAnnexSSettings& settings) {
  SEnvironment& e = Environment();
  settings.InitialisePairs(*e.frame);
  settings.Calculate(*e.frame, COptionalDateRange());
  return !settings.m_aPairs.empty();
}

// Bundles the hodograph with the two profiles it is generated from, because a compute step
// receives a single units object. The work on all three therefore counts as the table's units,
// while the formatter is given the hodograph alone.
struct SHodographUnits {
  CVizadivaWindShearProfile m_Shear;
  CVizadivaWindVeerProfile m_Veer;
  CVizadivaHodographData m_Hodograph;
};

bool ComputeHodograph(SHodographUnits& units) {
  SEnvironment& e = Environment();
  CVizadivaSettingsWindShear shear(*e.frame, 1, false);
  // Drops whatever columns the constructor chose, so that exactly the six typed speeds enter the
  // profile. The veer's list below needs no clearing, since it is assigned whole.
  shear.m_akColumnsFromWhichToCalculate.clear();
  for (std::size_t i = 0; i < 6; ++i) {
    shear.m_akColumnsFromWhichToCalculate.push_back(e.columns[i]->GetTriKey());
  }
  CVizadivaSettingsWindVeer veer(*e.frame);
  veer.m_akDirectionColumns = {e.columns[6]->GetTriKey(), e.columns[7]->GetTriKey()};
  // The hodograph is made from both profiles, so a failed shear profile ends the computation
  // before the veer is generated.
  if (!units.m_Shear.GenerateFromSettings(*e.frame, shear)) {
    return false;
  }
  units.m_Veer.Generate(*e.frame, veer);
  return units.m_Hodograph.Generate(*e.frame, units.m_Shear, units.m_Veer);
}

// Serves any unit whose Generate takes a workbook and the general settings. The settings are a
// temporary that lasts only for the call.
template <class TUnit>
bool GenerateForDataset(TUnit& unit) {
  SEnvironment& e = Environment();
  return unit.Generate(e.workbook, CVizadivaSettings(*e.dataset));
}

void RegisterSensorTables() {
  RegisterTable<CVizadivaValmerosaRSDComparisonTest>(
      "RSDComparisonTest", ComputeRSDTest, [](const CVizadivaValmerosaRSDComparisonTest& test) {
        return std::make_unique<ui::CGridFormatterVMRComparisonTest>(test, 2, 3);
      });
  RegisterTable<CVizadivaInSituComparisonOfAnemometers>(
      "InSituComparison", ComputeInSitu, [](const CVizadivaInSituComparisonOfAnemometers& comparison) {
        return std::make_unique<ui::CGridFormatterInSituComparisonResults>(comparison);
      });
  RegisterTable<CVizadivaSensorSummary>("MetTowerSensorSummary", GenerateForDataset<CVizadivaSensorSummary>,
                                        [](const CVizadivaSensorSummary& unit) {
                                          return std::make_unique<ui::CGridFormatterMetTowerSensorSummary>(unit);
                                        });
  // The same unit as the table before, shown by another formatter; each registration computes
  // units of its own.
  RegisterTable<CVizadivaSensorSummary>("MetTowerSummaryStats", GenerateForDataset<CVizadivaSensorSummary>,
                                        [](const CVizadivaSensorSummary& unit) {
                                          return std::make_unique<ui::CGridFormatterMetTowerSummaryStats>(unit);
                                        });
  RegisterTable<CVizadivaCombinedHWSSummary>(
      "CombinedSpeedSummary", GenerateForDataset<CVizadivaCombinedHWSSummary>,
      [](const CVizadivaCombinedHWSSummary& unit) {
        return std::make_unique<ui::CGridFormatterCombinedHWSSummary>(unit);
      });
  RegisterTable<CAnnexSSettings>("TowerDistortionAnnexS", ComputeAnnexS, [](const CAnnexSSettings& settings) {
    // Shows the first pair only. Calling front() on an empty list is undefined, so this relies on
    // ComputeAnnexS having returned true.
    return std::make_unique<ui::CGridFormatterCorrectTowerDistortionAnnexS>(settings.m_aPairs.front());
  });
  RegisterTable<SHodographUnits>("HodographData", ComputeHodograph, [](const SHodographUnits& units) {
    // The preferences are read when the formatter is made, not at registration, so the number of
    // decimals shown follows the user preferences at that time.
    const auto& preferences = GetUserPreferences();
    return std::make_unique<ui::CGridFormatterHodographData>(units.m_Hodograph, preferences.GetDecimalsHWS(),
                                                             preferences.GetDecimalsWindDirection());
  });
}

// ---- Shear of several datasets ----

// The mast's speeds over 16 sectors with their two-height combinations.
template <class TCaboodle>
bool GenerateCaboodle(TCaboodle& caboodle) {
  SEnvironment& e = Environment();
  CVizadivaSettingsWindShear settings(e.workbook, {e.dataset->m_sDatasetID}, 1);
  // Sixteen sectors are 22.5 degrees wide each. The same settings go to every caboodle type,
  // whether it is by sector, hour or month, so that their tables start from the same request.
  settings.m_iSectors = 16;
  settings.m_bCalculateTwoHeightColumnCombinations = true;
  caboodle.GenerateVizadivas(e.workbook, std::vector<std::string>{e.dataset->m_sDatasetID}, settings);
  return !caboodle.m_lstVizadivas.empty();
}

// For caboodles computed by GenerateCaboodle whose formatter is built from a pointer alone. A
// formatter that takes a reference or a further argument is registered through RegisterTable
// directly. The pointer is to the units passed in, so these must outlive the formatter.
template <class TCaboodle, class TFormatter>
void RegisterCaboodleTable(const char* name) {
  RegisterTable<TCaboodle>(name, GenerateCaboodle<TCaboodle>,
                           [](const TCaboodle& caboodle) { return std::make_unique<TFormatter>(&caboodle); });
}

// A shear model split at 50 m.
bool ComputeComposite(CVizadivaWindShearProfileCompositeCaboodle& caboodle) {
  SEnvironment& e = Environment();
  CShearModel model;
  model.InitialiseForDataFrame(*e.frame);
  // The boundary falls between the typed heights: the 40 m speeds lie below it, the 60 and 80 m
  // speeds above. The names are updated afterwards so that they take in the added layer.
  model.AddHeightLayer(50.0f);
  model.UpdateLayerNames();
  caboodle.GenerateVizadivas(e.workbook, {{e.dataset->m_sDatasetID, model}});
  return !caboodle.m_aVizadivas.empty();
}

// The 80 m speed A with each lower speed against the 80 m speed B with each.
bool ComputeShearComparison(CVizadivaWindShearProfileKitAndCaboodle& unit) {
  SEnvironment& e = Environment();
  SRSDComparisonSettings settings;
  settings.m_RSDDataset.m_idDataset = e.dataset->m_sDatasetID;
  settings.m_ReferenceDataset.m_idDataset = e.dataset->m_sDatasetID;
  // Indices 2 to 5 are the speeds at 60 and 40 m, which gives four pairs a side. Both lists grow
  // together, so entries at the same position share the lower speed and differ only in the upper
  // one: i = 2 sets columns 0 and 2 against columns 1 and 2.
  for (std::size_t i = 2; i < 6; ++i) {
    settings.m_RSDDataset.m_aasShearColumnIDs.push_back({e.columns[0]->GetID(), e.columns[i]->GetID()});
    settings.m_ReferenceDataset.m_aasShearColumnIDs.push_back({e.columns[1]->GetID(), e.columns[i]->GetID()});
  }
  return unit.Generate(e.workbook, settings, CFilterCriteria(*e.frame));
}

void RegisterShearTables() {
  RegisterCaboodleTable<CVizadivaWindShearProfileByHourCaboodle, ui::CGridFormatterWindShearProfileByHourCaboodle>(
      "ShearByHourCaboodle");
  RegisterCaboodleTable<CVizadivaWindShearProfileByMonthOfYearCaboodle,
                        ui::CGridFormatterWindShearProfileByMonthOfYearCaboodle>("ShearByMonthOfYearCaboodle");
  RegisterCaboodleTable<CVizadivaWindShearProfileByMonthOfDatasetCaboodle,
                        ui::CGridFormatterWindShearProfileByMonthOfDatasetCaboodle>("ShearByMonthOfDatasetCaboodle");
  RegisterCaboodleTable<CVizadivaWindShearProfileBySectorCaboodle, ui::CGridFormatterWindShearProfileBySectorCaboodle>(
      "ShearBySectorCaboodle");
  // Registered directly because this formatter takes the caboodle by reference, where
  // RegisterCaboodleTable passes a pointer.
  RegisterTable<CVizadivaWindShearProfileBySectorValmerosaCaboodle>(
      "ShearBySectorTwoHeightCaboodle", GenerateCaboodle<CVizadivaWindShearProfileBySectorValmerosaCaboodle>,
      [](const CVizadivaWindShearProfileBySectorValmerosaCaboodle& caboodle) {
        return std::make_unique<ui::CGridFormatterWindShearProfileBySectorValmerosaCaboodle>(caboodle);
      });
  RegisterCaboodleTable<CVizadivaWindShearProfileCaboodle, ui::CGridFormatterWindShearProfileCaboodleResults>(
      "ShearCaboodleResults");
  RegisterTable<CVizadivaWindShearProfileCaboodle>(
      "ShearCaboodleSpeeds", GenerateCaboodle<CVizadivaWindShearProfileCaboodle>,
      [](const CVizadivaWindShearProfileCaboodle& caboodle) {
        return std::make_unique<ui::CGridFormatterWindShearProfileCaboodleSpeeds>(&caboodle, false);
      });
  // Needs its own compute step, as the composite is generated from a shear model for each dataset
  // instead of the shared shear settings.
  RegisterTable<CVizadivaWindShearProfileCompositeCaboodle>(
      "ShearCompositeSpeeds", ComputeComposite, [](const CVizadivaWindShearProfileCompositeCaboodle& caboodle) {
        return std::make_unique<ui::CGridFormatterWindShearProfileCompositeCaboodleSpeeds>(&caboodle);
      });
  RegisterTable<CVizadivaWindShearProfileKitAndCaboodle>(
      "ShearKitAndCaboodle", ComputeShearComparison, [](const CVizadivaWindShearProfileKitAndCaboodle& unit) {
        return std::make_unique<ui::CGridFormatterWindShearKitAndCaboodle>(&unit);
      });
}

// The value is not read; its initialiser does the registering while the program's statics are set
// up, so the tables are known before main runs the benchmarks. Work that needs the application or
// the mast file must stay inside the registered functions.
const bool kRegistered = [] {
  RegisterSensorTables();
  RegisterShearTables();
  return true;
}();

}  // namespace
