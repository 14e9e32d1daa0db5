// The breakdown tables on the ten-year 10-minute mast file, imported here,
// with its first columns typed (speeds at 40 to 100 m, a power density of
// the 80 m speed, a vane, temperature, pressure and humidity). Qt's
// offscreen platform stands in for the desktop.
//
// - The hour-of-year table (8,761 rows, no HTML) against a
//   QStandardItemModel filled with the same texts in the same run (target
//   within 3 x and under 100 ms).
// - The day-of-year table (366 x 25) against computing its unit (within
//   0.1 x and under 30 ms), and its HTML copy alone.
// - Every other table's display into a formatted-data grid against
//   computing its units from empty caches in the same run (within 0.1 x
//   and under 20 ms).

#include <benchmark/benchmark.h>

#include <QStandardItemModel>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/table_display_bench.h"
#include "engine/analysis/statistics/base/statistics_by_two_bins.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin_by_time.h"
#include "engine/analysis/statistics/gapfill/vizadiva_wind_speed_stats_for_synthesis.h"
#include "engine/analysis/statistics/longterm/by_year_units.h"
#include "engine/analysis/statistics/periods/statistics_by_data_column_and_month.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/analysis/statistics/summaries/dataset_summary.h"
#include "engine/analysis/statistics/summaries/kestran_env_summary_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_mean_by_month.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed.h"
#include "engine/analysis/statistics/summaries/kestran_min_mean_max_speed_by_month.h"
#include "engine/analysis/statistics/summaries/wind_speed_sensor_summary.h"
#include "engine/analysis/statistics/summaries/workbook_statistical_summary.h"
#include "engine/analysis/statistics/time/statistics_by_year_and_month.h"
#include "engine/analysis/statistics/time/vizadiva_statistics_by_hour_of_day.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/dataset_summary_table.h"
#include "grids/formatters/energy_by_sector_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/kestran_monthly_tables.h"
#include "grids/formatters/kestran_speed_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "grids/formatters/statistics_by_division_tables.h"
#include "grids/formatters/wind_speed_sensor_tables.h"
#include "grids/formatters/workbook_statistical_summary_table.h"
#include "grids/grid_formatted_data.h"

namespace {

using namespace aeolyx_engine_lib;
using EStatistic = ui::CGridFormatterStatisticsBase::EStatistic;

// Times each breakdown table against one shared workbook. Environment() imports and types the mast
// file at its first call and keeps the workbook, settings and grid for the whole run; Settings()
// and Workbook() read through it. During static initialisation each table is registered as a pair
// of callables, one that fills a unit and one that wraps the filled unit in a formatter. Two
// benchmarks stand apart from that scheme and build their unit before their timed loop. The
// constants below are positions in the frame's column list, so the imported file needs at least
// twelve columns.
constexpr std::size_t kSpeedColumns = 4;
constexpr std::size_t kPowerDensityOf = 2;  // the 80 m speed
// Positions 6 and 7 are skipped on purpose of no constant here: TypeColumns neither types nor
// rescales them.
constexpr std::size_t kMinimumOf80 = 4;
constexpr std::size_t kMaximumOf80 = 5;
constexpr std::size_t kDirection = 8;
constexpr std::size_t kTemperature = 9;
constexpr std::size_t kPressure = 10;
constexpr std::size_t kHumidity = 11;

// Marks the column as a MEAN whatever it holds; a caller that wants another subtype has to
// overwrite it afterwards, as TypeColumns does for the minimum and maximum. The enumerations go
// through ToCode because the column stores codes.
void Type(CDataColumn& column, EMeasurementType measurement, EUnit unit, float height) {
  column.GetTypeForWriting(TestWriteKey()) = ToCode(measurement);
  column.GetSubtypeForWriting(TestWriteKey()) = ToCode(EMeasurementSubtype::MEAN);
  column.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(unit);
  column.SetNumericProperty(CDataColumn::HEIGHT, height);
}

// Maps each value in place to v * scale + offset. A missing value is passed through unchanged,
// since scaling the marker would turn it into an ordinary number. With scale 3 and offset 960, a
// 10 becomes 990. Calling it twice on a column applies the mapping twice.
void Rescale(CDataColumn& column, float scale, float offset) {
  for (float& v : column.GetValuesForWriting(TestWriteKey())) {
    v = v == MissingValue ? v : v * scale + offset;
  }
}

// The file's columns carry no type: four speeds (0 to 30 m/s), the 80 m
// speed's minimum and maximum, a vane, temperature, pressure and humidity,
// and the 80 m speed's power density.
void TypeColumns(CDataFrame& frame) {
  // The list of pointers is a copy, so the positions used below stay the same when the power
  // density column is added to the frame further down. The pointers themselves must stay valid
  // through that addition, because the 80 m speed is read again after it.
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  // The heights follow from the position: 40, 60, 80 and 100 m for 0 to 3, which makes position 2
  // the 80 m speed.
  for (std::size_t i = 0; i < kSpeedColumns; ++i) {
    Type(*columns[i], EMeasurementType::HWS, EUnit::METRES_PER_SECOND, 40.0f + 20.0f * static_cast<float>(i));
  }
  CDataColumn& speed = *columns[kPowerDensityOf];
  // Both columns keep their own imported values and are only scaled, not calculated from the 80 m
  // speed: a 20 becomes 10 in the minimum and 26 in the maximum.
  for (const auto& [index, subtype, scale] : {std::tuple{kMinimumOf80, EMeasurementSubtype::MIN, 0.5f},
                                              std::tuple{kMaximumOf80, EMeasurementSubtype::MAX, 1.3f}}) {
    CDataColumn& statistic = *columns[index];
    Type(statistic, EMeasurementType::HWS, EUnit::METRES_PER_SECOND, 80.0f);
    // Has to come after Type, which has just set the subtype to MEAN.
    statistic.GetSubtypeForWriting(TestWriteKey()) = ToCode(subtype);
    Rescale(statistic, scale, 0.0f);
    // The link is made in both directions: the speed points to its statistic, and the statistic
    // points back to the speed as its mean.
    testing::Link(speed, statistic, LINK_TO_STATISTIC);
    testing::Link(statistic, speed, LINK_TO_MEAN);
  }
  // Each of the four columns is typed and then moved linearly into a range that suits its unit. A
  // raw 10 ends as 120 degrees, 0 degrees Celsius, 990 hPa and 35 percent.
  Type(*columns[kDirection], EMeasurementType::WD, EUnit::DEGREES, 78.0f);
  Rescale(*columns[kDirection], 12.0f, 0.0f);
  Type(*columns[kTemperature], EMeasurementType::TMP, EUnit::DEGREES_CELSIUS, 2.0f);
  Rescale(*columns[kTemperature], 1.0f, -10.0f);
  Type(*columns[kPressure], EMeasurementType::PRES, EUnit::HECTOPASCALS, 2.0f);
  Rescale(*columns[kPressure], 3.0f, 960.0f);
  Type(*columns[kHumidity], EMeasurementType::RH, EUnit::PERCENT, 2.0f);
  Rescale(*columns[kHumidity], 3.0f, 5.0f);
  // The name given here is repeated in the link below; the two must stay equal for the link to
  // name this column.
  CDataColumn& density = testing::AddColumn(frame, "WPD80", ToCode(EMeasurementType::WPD), 1, 80.0f);
  std::vector<float>& power = density.GetValuesForWriting(TestWriteKey());
  const std::vector<float>& speeds = speed.GetValues();
  // One power value per speed row, so that both columns keep the same length and row i means the
  // same record in each.
  power.resize(speeds.size());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    // The density grows with the cube of the speed: 10 m/s gives 612.5. The missing marker is
    // copied rather than cubed, so a gap in the speed is a gap in the density too.
    power[i] = speeds[i] == MissingValue ? MissingValue : 0.6125f * speeds[i] * speeds[i] * speeds[i];
  }
  // Only the speed gets this link, written straight into its list; unlike the minimum and maximum,
  // the density gets no link back.
  speed.GetLinksForWriting(TestWriteKey()).push_back({"WPD80", LINK_TO_CALCULATED_WPD});
  // Types, values and links were written directly into the columns, so whatever the frame worked
  // out before is dropped last, after the final change. Clearing any earlier would let results of
  // the untyped columns linger.
  frame.ClearCache(1);
  frame.ClearDerivedObjects();
}

// The state that all benchmarks share, built in an order that matters: the application before any
// widget, the import before the typing, and the typing before the settings. Members are destroyed
// in reverse order of declaration, so the grid and the settings go before the workbook.
struct SEnvironment {
  SEnvironment() {
    // Qt needs its application object before the first widget is constructed, and the grid is
    // created further down.
    EnsureOffscreenApplication();
    dataset = bench::ImportMastFile(workbook);
    TypeColumns(*dataset->m_pDataFrame);
    // The constructor is given the dataset after TypeColumns, so it sees typed columns. The
    // direction column is not assigned anywhere here: m_kWDColumn, used below and by the sector
    // tables, is what this constructor leaves in it.
    settings = std::make_unique<CVizadivaSettings>(*dataset);
    // The 80 m speed is both the value and the first bin column, and the direction is the second
    // bin column. Changing the value column changes the input of nearly every table registered
    // below.
    settings->m_kValueColumn = dataset->m_pDataFrame->GetColumns()[kPowerDensityOf]->GetTriKey();
    settings->m_kBinColumn = settings->m_kValueColumn;
    settings->m_kSecondBinColumn = settings->m_kWDColumn;
    grid = std::make_unique<ui::CGridFormattedData>();
    // A fixed size, shown once, gives each table the same area to be displayed in, so that times
    // can be compared between tables.
    grid->resize(1200, 800);
    grid->show();
  }
  CWorkbook workbook;
  // A plain pointer that this struct does not delete.
  CDataset* dataset = nullptr;
  std::unique_ptr<CVizadivaSettings> settings;
  std::unique_ptr<ui::CGridFormattedData> grid;
};

// The static is built at the first call, not at program start, so registering the benchmarks needs
// neither the application nor the mast file. If the constructor throws, the next call tries again.
// The cost of the import falls on whichever caller comes first.
SEnvironment& Environment() {
  static SEnvironment environment;
  return environment;
}

// The reference stays valid until the program ends, and it is const because the benchmarks share
// one set of settings: a change made for one table would carry over to the others.
const CVizadivaSettings& Settings() { return *Environment().settings; }
const CWorkbook& Workbook() { return Environment().workbook; }

// Adds the two things that all tables have in common, the emptying of the frame's cache and the
// shared grid, to a table's own compute and make steps. The compute step must return a bool, so
// units whose Generate gives none are wrapped in a function that does.
template <class TUnits>
void RegisterTable(const char* name, std::function<bool(TUnits&)> compute,
                   std::function<std::unique_ptr<ui::CGridFormatter>(const TUnits&)> make) {
  // Both lambdas capture nothing and reach the environment only when they are called, which keeps
  // registration free of the import.
  bench::RegisterTableBenchmarks<TUnits>(
      name, [] { Environment().dataset->m_pDataFrame->ClearCache(1); },
      []() -> ui::CGridFormattedData& { return *Environment().grid; }, std::move(compute), std::move(make));
}

// A unit generated from the settings, and its table.
template <class TUnit, class TFormatter, class... TArgs>
void RegisterGenerated(const char* name, TArgs... args) {
  // Fits units with a Generate that takes the workbook and the settings and returns a result
  // usable as a bool, together with formatters whose constructor takes the unit first. Tables that
  // differ in either point call RegisterTable themselves.
  RegisterTable<TUnit>(
      name, [](TUnit& unit) { return unit.Generate(Workbook(), Settings()); },
      [args...](const TUnit& unit) -> std::unique_ptr<ui::CGridFormatter> {
        // The extra arguments are captured by value because the callable outlives this call. They
        // follow the unit in the order given: 1, 2, 2 for KestranMeanByMonth becomes
        // TFormatter(unit, 1, 2, 2).
        return std::make_unique<TFormatter>(unit, args...);
      });
}

// The hour-of-year table's texts, headings included, into a standard item
// model.
void BM_AnchorStandardItemModel_HourOfYear(benchmark::State& state) {
  CVizadivaStatisticsByDayOfYearAndHourOfDay unit;
  unit.Generate(Workbook(), Settings());
  ui::CGridFormatterStatisticsByHourOfYear formatter(EStatistic::MEAN);
  formatter.AddUnit(unit, QString());
  const int rows = formatter.GetNumberOfRows();
  const int cols = formatter.GetNumberOfColumns();
  std::vector<QString> texts;
  for (int row = -2; row < rows; ++row) {
    for (int col = -2; col < cols; ++col) {
      if (row < 0) {
        texts.push_back(formatter.GetColumnHeadingText(col, row + 2));
      } else if (col < 0) {
        texts.push_back(formatter.GetRowHeadingText(row, col + 2));
      } else {
        texts.push_back(formatter.GetCellText(col, row));
      }
    }
  }
  // The texts are ready before the loop, so the time covers the model alone: its construction, its
  // items and, as it is local to the loop body, its destruction.
  for (auto _ : state) {
    QStandardItemModel model(rows + 2, cols + 2);
    // A single running index is enough because these loops visit the cells row by row, just as the
    // texts were collected. Both passes cover (rows + 2) * (cols + 2) cells, and they must be
    // changed together.
    std::size_t text = 0;
    for (int row = 0; row < rows + 2; ++row) {
      for (int col = 0; col < cols + 2; ++col) {
        // The model takes ownership of the item and deletes it with itself. Copying a QString
        // shares its characters, so the strings are not duplicated here.
        model.setItem(row, col, new QStandardItem(texts[text++]));
      }
    }
    benchmark::DoNotOptimize(model.rowCount());
  }
  state.counters["rows"] = rows;
}
BENCHMARK(BM_AnchorStandardItemModel_HourOfYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The day-of-year table's HTML copy alone, the part of its display that
// the grid keeps for tables below 1000 rows.
void BM_HTMLTable_DayOfYearAndHour(benchmark::State& state) {
  CVizadivaStatisticsByDayOfYearAndHourOfDay unit;
  unit.Generate(Workbook(), Settings());
  // The unit and the formatter are built once, outside the loop, so that only the making of the
  // HTML is timed.
  const ui::CGridFormatterStatisticsByDayOfYearAndHourOfDay formatter(unit, EStatistic::MEAN);
  for (auto _ : state) {
    benchmark::DoNotOptimize(formatter.GetHTMLTable(8).size());
  }
}
BENCHMARK(BM_HTMLTable_DayOfYearAndHour)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sector tables read units of their own over the primary speed.
bool ComputeBySector(CVizadivaStatisticsBySector& unit) { return unit.Generate(Workbook(), Settings()); }

// For the sector units that take filter, value column, direction column and sector count one by
// one. It reports true without looking at what Generate produced.
template <class TUnit>
bool ComputeOverTime(TUnit& unit) {
  const CVizadivaSettings& s = Settings();
  unit.Generate(Workbook(), s.m_FilterCriteria, s.m_kValueColumn, s.m_kWDColumn, s.m_iSectors);
  return true;
}

// The lambda runs while the program's statics are initialised, so the tables are registered before
// main starts the benchmarks. The constant exists only to trigger that call; its value carries no
// result.
const bool kRegistered = [] {
  RegisterGenerated<CVizadivaStatisticsByDayOfYearAndHourOfDay, ui::CGridFormatterStatisticsByDayOfYearAndHourOfDay>(
      "DayOfYearAndHour", EStatistic::MEAN);
  // Uses the same unit as the table above but another formatter, one that is created empty and
  // given its unit through AddUnit.
  RegisterTable<CVizadivaStatisticsByDayOfYearAndHourOfDay>(
      "HourOfYear", [](auto& unit) { return unit.Generate(Workbook(), Settings()); },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        auto formatter = std::make_unique<ui::CGridFormatterStatisticsByHourOfYear>(EStatistic::MEAN);
        formatter->AddUnit(unit, QString());
        return formatter;
      });
  RegisterGenerated<CVizadivaStatisticsByMonthAndHourOfDay, ui::CGridFormatterStatisticsByMonthAndHourOfDay>(
      "MonthAndHour", EStatistic::MEAN);
  RegisterGenerated<CVizadivaStatisticsByDataColumnAndMonth, ui::CGridFormatterStatisticsByDataColumnAndMonth>(
      "DataColumnAndMonth", EStatistic::MEAN);
  RegisterGenerated<CVizadivaStatisticsBySectorAndYear, ui::CGridFormatterStatisticsBySectorAndYear>(
      "SectorAndYear", EStatistic::MEAN);
  RegisterTable<CVizadivaStatisticsBySector>("SingleStatisticBySector", ComputeBySector,
                                             [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
                                               auto f = std::make_unique<ui::CGridFormatterSingleStatisticBySector>(
                                                   EStatistic::MEAN);
                                               f->AddUnit(unit, QStringLiteral("WS80"));
                                               return f;
                                             });
  RegisterTable<CVizadivaStatisticsBySectorAndMonth>(
      "SectorAndMonth", ComputeOverTime<CVizadivaStatisticsBySectorAndMonth>,
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        auto f = std::make_unique<ui::CGridFormatterStatisticsBySectorAndMonth>(EStatistic::MEAN);
        f->AddUnitsByMonth(unit);
        return f;
      });
  RegisterTable<CVizadivaStatisticsBySectorAndHour>(
      "SectorAndHour", ComputeOverTime<CVizadivaStatisticsBySectorAndHour>,
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        auto f = std::make_unique<ui::CGridFormatterStatisticsBySectorAndHour>(EStatistic::MEAN);
        f->AddUnitsByHour(unit);
        return f;
      });
  // Not registered through RegisterGenerated because this formatter takes the statistic before the
  // unit.
  RegisterTable<CVizadivaStatisticsByYearAndMonth>(
      "YearAndMonth", [](auto& unit) { return unit.Generate(Workbook(), Settings()); },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterStatisticsByYearAndMonth>(EStatistic::MEAN, unit);
      });
  RegisterGenerated<CVizadivaStatisticsByBinAndDirection, ui::CGridFormatterStatisticsByBinAndDirection>(
      "BinAndDirection", EStatistic::MEAN);
  RegisterTable<CVizadivaStatisticsByTwoBins>(
      "TwoBins", [](auto& unit) { return unit.Generate(Workbook(), Settings()); },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterStatisticsByTwoBins>(unit,
                                                                       ui::CGridFormatterStatisticsByTwoBins::FREQUENCY);
      });
  // Calculate works on the frame and a column ID, not on the workbook and a column key, so both
  // are taken out of the shared environment.
  RegisterTable<CVizadivaFrequencyByBin>(
      "FrequencyByBin",
      [](auto& unit) {
        const CVizadivaSettings& s = Settings();
        return unit.Calculate(*Environment().dataset->m_pDataFrame, s.m_kValueColumn.m_sColumnID, s.m_FilterCriteria,
                              s.m_BinSettings);
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterFrequencyByBin>(unit, 2);
      });
  RegisterTable<CVizadivaFrequencyBySector>(
      "FrequencyBySector",
      [](auto& unit) {
        const CVizadivaSettings& s = Settings();
        return unit.CalculateForKey(Workbook(), s.m_kWDColumn, s.m_FilterCriteria, s.m_iSectors, true);
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        auto f = std::make_unique<ui::CGridFormatterFrequencyBySector>();
        f->AddUnit(unit, QStringLiteral("WD78"));
        return f;
      });
  // Success is read from the unit itself: without a single year there is no table to display.
  RegisterTable<CVizadivaFrequencyBySectorAndYear>(
      "FrequencyBySectorAndYear",
      [](auto& unit) {
        const CVizadivaSettings& s = Settings();
        unit.Generate(Workbook(), s.m_FilterCriteria, s.m_kWDColumn, static_cast<std::int64_t>(s.m_iSectors));
        return !unit.m_aYears.empty();
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        auto f = std::make_unique<ui::CGridFormatterFrequencyBySectorAndYear>();
        f->AddUnitsByYear(unit);
        return f;
      });
  RegisterTable<CVizadivaFrequencyByBinAndHourOfDay>(
      "FrequencyByBinAndHour",
      [](auto& unit) {
        unit.Generate(Workbook(), Settings());
        return true;
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterFrequencyByBinAndHourOfDay>(
            unit, ui::CGridFormatterFrequencyByBinAndPeriod::FREQUENCY);
      });
  RegisterTable<CVizadivaFrequencyByBinAndMonth>(
      "FrequencyByBinAndMonth",
      [](auto& unit) {
        unit.Generate(Workbook(), Settings());
        return true;
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterFrequencyByBinAndMonth>(
            unit, ui::CGridFormatterFrequencyByBinAndPeriod::FREQUENCY);
      });
  RegisterTable<CVizadivaSpeedAndEnergyBySector>(
      "SpeedAndEnergyBySector",
      [](auto& unit) {
        const CVizadivaSettings& s = Settings();
        return unit.Calculate(Workbook(), s.m_FilterCriteria, s.m_kValueColumn, s.m_kWDColumn, s.m_iSectors);
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterSpeedAndEnergyBySector>(unit);
      });
  RegisterTable<CVizadivaSpeedAndEnergyBySectorCaboodle>(
      "SpeedAndEnergyOfAllDatasets",
      [](auto& caboodle) {
        // A local copy is handed over, so the shared settings cannot be changed through this
        // argument.
        std::uint64_t sectors = Settings().m_iSectors;
        return caboodle.GenerateVizadivas(Workbook(), Settings().m_FilterCriteria, sectors, "");
      },
      [](const auto& caboodle) -> std::unique_ptr<ui::CGridFormatter> {
        return std::make_unique<ui::CGridFormatterSpeedAndEnergyBySectorCaboodle>(caboodle);
      });
  RegisterTable<CVizadivaTotalWindEnergyBySector>(
      "TotalWindEnergyBySector",
      [](auto& unit) {
        const CVizadivaSettings& s = Settings();
        return unit.Generate(Workbook(), s.m_idDataset, s.m_FilterCriteria, s.m_kWDColumn, s.m_iSectors);
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        // This formatter and the monthly one below are created empty and filled through their
        // public members, so these assignments have to be made before the formatter is returned
        // for display.
        auto f = std::make_unique<ui::CGridFormatterTotalWindEnergyBySector>();
        f->m_totalWindEnergy = unit;
        return f;
      });
  RegisterTable<CVizadivaTotalWindEnergyBySectorAndMonth>(
      "TotalWindEnergyBySectorAndMonth",
      [](auto& unit) {
        const CVizadivaSettings& s = Settings();
        return unit.Generate(Workbook(), s.m_idDataset, s.m_FilterCriteria, s.m_kWDColumn, s.m_iSectors);
      },
      [](const auto& unit) -> std::unique_ptr<ui::CGridFormatter> {
        auto f = std::make_unique<ui::CGridFormatterTotalWindEnergyBySectorAndMonth>();
        f->m_totalWindEnergyByMonth = unit;
        // The monthly table also needs to know its column; it gets the 80 m speed, the value
        // column of the settings.
        f->m_columnKey = Settings().m_kValueColumn;
        return f;
      });
  RegisterGenerated<CVizadivaWorkbookStatisticalSummary, ui::CGridFormatterWorkbookStatisticalSummary>(
      "WorkbookStatisticalSummary");
  RegisterGenerated<CVizadivaWindSpeedSensorSummary, ui::CGridFormatterWindSpeedSensorSummary>(
      "WindSpeedSensorSummary", true);
  RegisterGenerated<CVizadivaWindSpeedStatsForSynthesis, ui::CGridFormatterWindSpeedStatsForSynthesis>(
      "WindSpeedStatsForSynthesis");
  RegisterGenerated<CVizadivaKESTRANEnvSummaryByMonth, ui::CGridFormatterKestranEnvSummaryByMonth>(
      "KestranEnvSummaryByMonth", true);
  RegisterGenerated<CVizadivaKestranMeanByMonth, ui::CGridFormatterKestranMeanByMonth>("KestranMeanByMonth", 1, 2,
                                                                                        2);
  RegisterGenerated<CVizadivaKESTRANMinMeanMaxSpeedByMonth, ui::CGridFormatterKestranMinMeanMaxSpeedByMonth>(
      "KestranMinMeanMaxSpeedByMonth", true);
  // The same unit feeds this table and the next one; each registration computes its own.
  RegisterGenerated<CVizadivaKESTRANMinMeanMaxSpeed, ui::CGridFormatterKestranMinMeanMaxSpeed>(
      "KestranMinMeanMaxSpeed", 3, true);
  RegisterGenerated<CVizadivaKESTRANMinMeanMaxSpeed, ui::CGridFormatterKestranMaxSpeed>("KestranMaxSpeed", 1, 3);
  RegisterGenerated<CVizadivaDatasetSummary, ui::CGridFormatterDatasetSummary>("DatasetSummary");
  return true;
}();

}  // namespace
