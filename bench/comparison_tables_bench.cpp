// The tables that compare two series. On two ten-year 10-minute columns
// of the seeded frame (the 100 m speed as reference, the 80 m speed as
// target, the vane for the sectors): the MCP tables of properties with 12
// sectors x 4 year divisions x 4 times of day and the division below the
// cutoff, against fitting those properties (target 0.1 x, under 20 ms);
// the correlation by sector, the Q-Q, the tower-distortion, speed-ratio
// and regression tables against their units (0.1 x, 20 ms). On the
// ten-year mast file of `mast_file.h`, 20 of its columns typed as mean
// speeds: the correlation matrix against computing it (0.05 x). A site
// dataset two steps behind the seeded mast: the optimal-time-offset table
// against the lag search (0.1 x, 20 ms). Each
// display goes into a formatted-data grid, its HTML kept below 1000 rows;
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "bench/mast_file.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "bench/table_display_bench.h"
#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/statistics/comparisons/optimal_time_offsets.h"
#include "engine/analysis/statistics/comparisons/tower_distortion.h"
#include "engine/analysis/statistics/comparisons/vizadiva_ratio_by_sector.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_by_sector.h"
#include "engine/analysis/statistics/correlation/correlation_matrix.h"
#include "engine/analysis/statistics/distributions/vizadiva_qq.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/correlation_tables.h"
#include "grids/formatters/mcp_algorithm_tables.h"
#include "grids/formatters/optimal_time_offsets_table.h"
#include "grids/formatters/qq_table.h"
#include "grids/formatters/sector_ratio_tables.h"
#include "grids/formatters/tower_distortion_tables.h"

namespace {

using namespace aeolyx_engine_lib;

// The column IDs in these keys must match the ones FitProperties looks up on the frame, or the MCP
// tables and the sector tables would work on different series.
const TriKey kTarget("Mast", "", "WS80");
const TriKey kReference("Mast", "", "WS100");
const TriKey kVane("Mast", "", "WD");

// Built on the first call and shared by the MCP and sector tables. Nothing here adds data to it;
// the offsets table, which needs another dataset, builds a mast of its own.
bench::SSeededMast& Mast() {
  static bench::SSeededMast& mast = *bench::BuildSeededMast();
  return mast;
}

// One grid serves the tables of all the groups. It is made on first use, and the application is
// ensured first because Qt cannot construct a widget without it.
ui::CGridFormattedData& Grid() {
  static const std::unique_ptr<ui::CGridFormattedData> grid = [] {
    EnsureOffscreenApplication();
    auto made = std::make_unique<ui::CGridFormattedData>();
    made->resize(1200, 800);
    made->show();
    return made;
  }();
  return *grid;
}

// Empties the caches of the seeded mast's frame and no other, so tables on other data have to pass
// their own clearing step.
void EmptyCaches() { Mast().m_pFrame->ClearCache(1); }

template <class TUnits>
void RegisterTable(const char* name, std::function<bool(TUnits&)> compute,
                   std::function<std::unique_ptr<ui::CGridFormatter>(const TUnits&)> make) {
  // For tables computed from Mast(). EmptyCaches and Grid are passed as functions, not called, so
  // registering through here does not itself build the mast or the grid.
  bench::RegisterTableBenchmarks<TUnits>(name, EmptyCaches, Grid, std::move(compute), std::move(make));
}

// ---- MCP ----------------------------------------------------------------------------

CMCPAlgorithmSettingsLinear MakeMCPSettings() {
  // 12 sectors x 4 year divisions x 4 times of day make 192 divisions, and pairs under the cutoff
  // of 4 go to a separate one. This spreads the pairs thinly and makes the tables long.
  CMCPAlgorithmSettingsLinear settings;
  settings.m_nDirectionSectors = 12;
  settings.m_nYearDivisions = 4;
  settings.m_nTimeOfDayDivisions = 4;
  settings.m_bUseCutoff = true;
  settings.m_fCutoffSpeed = 4.0f;
  settings.m_bSeparateDivisionBelowCutoff = true;
  return settings;
}

// The properties, the division lookup and the formatters all read this one instance, so that a
// division means the same to each of them. Different settings for any one would mislabel the fits.
const CMCPAlgorithmSettingsLinear& MCPSettings() {
  static const CMCPAlgorithmSettingsLinear settings = MakeMCPSettings();
  return settings;
}

// Every concurrent pair into its division, then the kind's fit.
template <class TProperties>
struct SFittedProperties {
  // Starting the properties from the settings here lets the wrapper be created without arguments,
  // while the properties already know their divisions.
  TProperties m_properties{MCPSettings()};
};

// Returns whether at least one concurrent pair was found. It adds to the properties it is given,
// so it expects freshly constructed units; a second call on the same units would count the pairs
// twice.
template <class TProperties>
bool FitProperties(SFittedProperties<TProperties>& units) {
  const CDataFrame& frame = *Mast().m_pFrame;
  // The three series are read by a common row index bounded by the reference's length, so they
  // must be equally long, as columns of one frame are.
  const std::vector<float>& reference = frame.FindColumnByID("WS100")->GetValues();
  const std::vector<float>& target = frame.FindColumnByID("WS80")->GetValues();
  const std::vector<float>& directions = frame.FindColumnByID("WD")->GetValues();
  const SDateTime& start = frame.GetReferenceDate();
  TProperties& properties = units.m_properties;
  // The row count is an upper limit for the number of pairs, as rows with a missing speed are
  // skipped.
  properties.Reserve(reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    // A pair is concurrent only if both speeds are present in the row; a MissingValue let through
    // would be fitted as a speed.
    if (reference[i] != MissingValue && target[i] != MissingValue) {
      // The time is derived from the row number, which holds for a frame with regular 10-minute
      // steps: row 6 is one hour after the start and row 144 one day. GetDivision needs it for the
      // year division and the time of day.
      const SDateTime time = date_time_functions::AddTicks(start, static_cast<std::int64_t>(i) * kTicksPerTenMinutes);
      properties.AddDataPoint(MCPSettings().GetDivision(reference[i], target[i], directions[i], time), reference[i],
                              target[i]);
    }
  }
  // The branches are chosen at compile time because the fitting method differs by kind. The
  // variance-ratio properties match neither branch and leave here filled but without a fitting
  // call.
  if constexpr (std::is_same_v<TProperties, CMCPAlgorithmPropertiesLinear>) {
    properties.FitLeastSquares(false);
  } else if constexpr (std::is_same_v<TProperties, CMCPAlgorithmPropertiesBulkRatio>) {
    properties.FitRatios();
  }
  return properties.GetNumberOfDataPoints() > 0;
}

void RegisterMCPTables() {
  using Linear = SFittedProperties<CMCPAlgorithmPropertiesLinear>;
  using Bulk = SFittedProperties<CMCPAlgorithmPropertiesBulkRatio>;
  // The variance-ratio units are filled like the others; the table's
  // uncertainty columns work through every division's pairs.
  using Variance = SFittedProperties<CMCPAlgorithmPropertiesVarianceRatio>;
  RegisterTable<Linear>("MCPLinear", FitProperties<CMCPAlgorithmPropertiesLinear>, [](const Linear& units) {
    return std::make_unique<ui::CGridFormatterMCPLinear>(MCPSettings(), units.m_properties);
  });
  RegisterTable<Bulk>("MCPBulkSpeedRatio", FitProperties<CMCPAlgorithmPropertiesBulkRatio>, [](const Bulk& units) {
    return std::make_unique<ui::CGridFormatterMCPBulkSpeedRatio>(MCPSettings(), units.m_properties);
  });
  RegisterTable<Variance>("MCPVarianceRatioWithUncertainty", FitProperties<CMCPAlgorithmPropertiesVarianceRatio>,
                          [](const Variance& units) {
                            return std::make_unique<ui::CGridFormatterMCPVarianceRatio>(MCPSettings(),
                                                                                        units.m_properties, true);
                          });
}

// ---- Sector comparisons -------------------------------------------------------------

struct SSpeedRatio {
  CVizadivaSpeedRatioBySector m_result;
};

// m_pEntries refers to results that m_pair hands out by reference, so the two belong together. It
// is null until ComputePair has run, and the formatters below dereference it without a check.
struct SPair {
  CVizadivaTowerDistortion::CSensorPairData m_pair{kTarget, kReference, kVane};
  const ui::STowerDistortionEntries* m_pEntries = nullptr;
};

// The kind is a template parameter so that each instance is a plain function with the signature
// RegisterTable expects.
template <std::int32_t kKind>
bool ComputePair(SPair& units) {
  units.m_pEntries = &units.m_pair.GetPeriodResults(Mast().m_workbook, kKind, CFilterCriteria(*Mast().m_pFrame), {});
  // An empty result counts as failure; the table of pairs depends on this, because it takes the
  // front entry.
  return !units.m_pEntries->empty();
}

void RegisterSectorTables() {
  RegisterTable<CVizadivaCorrelationBySector>(
      "CorrelationBySector",
      [](CVizadivaCorrelationBySector& unit) {
        return unit.Generate(Mast().m_workbook, kTarget, kReference, kVane, CFilterCriteria(*Mast().m_pFrame), 12);
      },
      [](const CVizadivaCorrelationBySector& unit) {
        return std::make_unique<ui::CGridFormatterCorrelationBySector>(unit, true);
      });
  RegisterTable<CVizadivaQQ>(
      "QQ",
      [](CVizadivaQQ& unit) {
        return unit.Generate(Mast().m_workbook, CFilterCriteria(*Mast().m_pFrame), kTarget, kReference, true, "");
      },
      [](const CVizadivaQQ& unit) { return std::make_unique<ui::CGridFormatterQQ>(unit, 3, 3); });
  RegisterTable<SPair>("RatioBySectorFullStatistics", ComputePair<0>, [](const SPair& units) {
    return std::make_unique<ui::CGridFormatterRatioBySector>(*units.m_pEntries, true, QStringLiteral("Ratio"));
  });
  RegisterTable<SPair>("RatioBySectorPerYear", ComputePair<CVizadivaTowerDistortion::kByYear>, [](const SPair& units) {
    return std::make_unique<ui::CGridFormatterRatioBySector>(*units.m_pEntries, false, QStringLiteral("Ratio"));
  });
  RegisterTable<SPair>("DifferenceBySectorPerYear", ComputePair<CVizadivaTowerDistortion::kByYear>,
                       [](const SPair& units) {
                         return std::make_unique<ui::CGridFormatterDifferenceBySector>(*units.m_pEntries, false,
                                                                                       QStringLiteral("Difference"));
                       });
  RegisterTable<SPair>("RatioBySectorOfPairs", ComputePair<0>, [](const SPair& units) {
    auto pFormatter = std::make_unique<ui::CGridFormatterRatioBySectorMultiple>(
        1, ui::CGridFormatterRatioBySectorMultiple::kSummaryRows, 3);
    // Adds the first entry's ratio alone, so this table has one unit, in line with the 1 given to
    // its constructor.
    pFormatter->AddUnit(units.m_pEntries->front().m_RatioBySector);
    return pFormatter;
  });
  RegisterTable<SSpeedRatio>(
      "SpeedRatioBySector",
      [](SSpeedRatio& units) {
        const CFilterCriteria filter(*Mast().m_pFrame);
        // Both speeds are summarised with the same vane, filter and 16 sectors, so that sector n
        // of one corresponds to sector n of the other when CalculateRatios combines them. The
        // outcome is held in done because the ratios can only follow both.
        const bool done =
            units.m_result.m_SectorStatsFirst.GenerateForKeys(Mast().m_workbook, kTarget, kVane, filter, 16, false) &&
            units.m_result.m_SectorStatsSecond.GenerateForKeys(Mast().m_workbook, kReference, kVane, filter, 16,
                                                               false);
        units.m_result.CalculateRatios();
        return done;
      },
      [](const SSpeedRatio& units) { return std::make_unique<ui::CGridFormatterSpeedRatioBySector>(units.m_result, 3); });
  RegisterTable<CVizadivaRegressionBySector>(
      "RegressionBySector",
      [](CVizadivaRegressionBySector& unit) {
        CVizadivaSettingsRegressionBySector settings;
        // The reference is the regression's x and the target its y; swapping them would give a
        // different slope for each sector, not just a relabelled table.
        settings.m_kColumnX = kReference;
        settings.m_kColumnY = kTarget;
        settings.m_kWDColumn = kVane;
        return unit.Generate(Mast().m_workbook, settings, nullptr);
      },
      [](const CVizadivaRegressionBySector& unit) {
        return std::make_unique<ui::CGridFormatterRegressionBySector>(unit, platform::MakeColorRef(255, 220, 220));
      });
}

// ---- Optimal time offsets -----------------------------------------------------------

// A second seeded mast with a site dataset whose speed and vane are the
// mast's two steps late.
bench::SSeededMast& OffsetMasts() {
  // A mast separate from Mast() keeps the added dataset out of the workbook the other tables use.
  // The lambda names a reference as its return type, since a deduced one would be a value and copy
  // the mast.
  static bench::SSeededMast& mast = [] () -> bench::SSeededMast& {
    bench::SSeededMast& built = *bench::BuildSeededMast();
    // The site gets as many steps as the seeded mast, which keeps the shifted read below within
    // the source column.
    CDataFrame& site =
        *testing::AddDataset(built.m_workbook, "Site", "2015-01-01T00:00:00Z", bench::kSeededMastSteps).m_pDataFrame;
    for (const char* id : {"WS80", "WD"}) {
      const CDataColumn& source = *built.m_pFrame->FindColumnByID(id);
      std::vector<float>& values = testing::AddColumn(site, id, ToCode(source.GetMeasurementType()), 1,
                                                      source.GetHeightInMetres())
                                       .GetValuesForWriting(TestWriteKey());
      const std::vector<float>& original = source.GetValues();
      // Row i takes the mast's row i - 2, so row 2 holds the mast's row 0, a delay of 20 minutes
      // at 10-minute steps. Starting at 2 keeps the index from going below zero; rows 0 and 1 keep
      // what AddColumn gave them.
      for (std::size_t i = 2; i < values.size(); ++i) {
        values[i] = original[i - 2];
      }
    }
    return built;
  }();
  return mast;
}

void RegisterOffsetsTable() {
  // Calls the shared registration directly because the local RegisterTable is tied to the caches
  // of Mast(), while this search reads the frame of OffsetMasts().
  bench::RegisterTableBenchmarks<CVizadivaOptimalTimeOffsets>(
      "OptimalTimeOffsets", [] { OffsetMasts().m_pFrame->ClearCache(1); }, Grid,
      [](CVizadivaOptimalTimeOffsets& unit) {
        unit.Generate(OffsetMasts().m_workbook, "Mast", {"Mast", "Site"});
        return !unit.m_aDatasets.empty();
      },
      [](const CVizadivaOptimalTimeOffsets& unit) {
        return std::make_unique<ui::CGridFormatterOptimalTimeOffsets>(unit);
      });
}

// ---- The correlation matrix of 20 columns -------------------------------------------

struct SMastFile {
  SMastFile() {
    EnsureOffscreenApplication();
    CDataFrame& frame = *bench::ImportMastFile(m_workbook)->m_pDataFrame;
    const std::vector<CDataColumn*> columns = frame.GetColumns();
    // The file must have at least 20 columns. Giving them one type and subtype is what makes them
    // a group the matrix can select.
    for (std::size_t i = 0; i < 20; ++i) {
      columns[i]->GetTypeForWriting(TestWriteKey()) = ToCode(EMeasurementType::HWS);
      columns[i]->GetSubtypeForWriting(TestWriteKey()) = ToCode(EMeasurementSubtype::MEAN);
      columns[i]->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
      // The keys are kept in column order and later passed to the formatter along with the matrix.
      m_aKeys.push_back(columns[i]->GetTriKey());
    }
    // The retyping happened in place, so whatever the frame had cached under the earlier types is
    // dropped.
    frame.ClearCache(1);
  }
  CWorkbook m_workbook;
  std::vector<TriKey> m_aKeys;
};

SMastFile& MastFile() {
  static SMastFile file;
  return file;
}

void RegisterMatrixTable() {
  // The import is the one step here that puts a dataset into this workbook, so its first dataset
  // is the mast file.
  bench::RegisterTableBenchmarks<CVizadivaCorrelationMatrix>(
      "CorrelationMatrixOf20Columns", [] { MastFile().m_workbook.GetFirstDataset()->m_pDataFrame->ClearCache(1); },
      Grid,
      [](CVizadivaCorrelationMatrix& unit) {
        // Columns are requested by type and subtype, not by key, so this pair must match what
        // SMastFile wrote. With 20 columns the matrix has 20 x 19 / 2 = 190 distinct pairs to
        // correlate.
        const STypeSubtypeKey speeds{ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN)};
        return unit.Generate(MastFile().m_workbook, speeds, CFilterCriteria(MastFile().m_workbook));
      },
      [](const CVizadivaCorrelationMatrix& unit) {
        return std::make_unique<ui::CGridFormatterCorrelationMatrix>(unit, MastFile().m_aKeys, true);
      });
}

// Runs during static initialisation, ahead of main, so that the tables are known when the
// benchmarks start. It follows the key constants in the file, which are therefore initialised
// before it.
const bool kRegistered = [] {
  RegisterMCPTables();
  RegisterSectorTables();
  RegisterMatrixTable();
  RegisterOffsetsTable();
  return true;
}();

}  // namespace
