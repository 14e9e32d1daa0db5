// The wind rose and time-series windows on the ten-year ten-minute seeded
// mast widened to 35 columns, each beside its anchor from the same run:
// - the wind rose's full refresh for the frequency of the vanes and for
//   the mean speed by sector and month (12 sectors), against the same
//   units run and the same plots and table filled without the window
//   (target within 1.2 x, under 300 ms on an idle machine);
// - the export of five datasets' frequency and energy roses to PNG files,
//   against writing the same roses with the same settings in a plain loop
//   (within 1.2 x);
// - the time-series window's first display, against the triple plot's
//   ShowWorkbook of the same workbook alone (within 1.25 x);
// - the tables window switching to a table and showing it (the data
//   columns summary of the 35 columns, the monthly statistics of the
//   speed), against the table's unit and its formatter's first display in
//   a grid of the same size alone (within 1.2 x, under 300 ms).
// Beside the "Data Columns" switch, the fixed steps every switch takes,
// each alone in the same run: the status pop-up the unit reports to, the
// wait cursor, the filter panel's save and load, the unit alone and the
// grid's display of the unit's cells alone.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/scratch_files.h"
#include "bench/bench_user_prompts.h"
#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_monthly.h"
#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/summaries/data_columns_summary.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/column_finder.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "grids/formatters/column_summary_tables.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/period_statistics_tables.h"
#include "grids/formatters/single_statistic_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "plotting/export_settings.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/analysis/analysis_windows.h"
#include "ui/analysis/dlg_analyze_tables.h"
#include "ui/analysis/dlg_analyze_time_series.h"
#include "ui/analysis/dlg_analyze_wind_rose.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/panes/window_factory.h"
#include "widgets/status/popup_status.h"
#include "ui/plots/plot_aggregated_frequency_and_energy_by_sector.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_statistics_by_sector_over_time.h"
#include "ui/plots/wind_rose_statistic.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;
using aeolyx_engine_lib::bench::CSeededUniform;

constexpr int kColumns = 35;
constexpr std::int64_t kSectors = 12;
constexpr int kExportDatasets = 5;
// A year of ten-minute steps for each exported dataset: the export's work
// does not grow with the data.
constexpr std::uint64_t kExportSteps = 52'560;

// The seeded mast with 30 more columns: speeds, their deviations and
// further vanes, made from the vane's directions.
CWorkbook& WideMast() {
  static aeolyx_engine_lib::bench::SSeededMast* pMast = aeolyx_engine_lib::bench::BuildSeededMast(
      [](aeolyx_engine_lib::CDataFrame& frame, const std::vector<float>& directions, CSeededUniform& uniform) {
        for (int c = 5; c < kColumns; ++c) {
          const bool bVane = c % 10 == 0;
          std::vector<float>& values =
              aeolyx_engine_lib::testing::AddColumn(frame, "C" + std::to_string(c), bVane ? 5 : 3, bVane ? 1 : 3,
                                                    10.0f + static_cast<float>(c))
                  .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
          for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = bVane ? std::fmod(directions[i] + 5.0f * uniform() + 360.0f, 360.0f) : 2.0f * uniform();
          }
        }
      });
  return pMast->m_workbook;
}

// Five datasets of a year with a speed and a vane each.
CWorkbook& FiveDatasets() {
  static CWorkbook* pWorkbook = [] {
    auto* workbook = new CWorkbook();
    CSeededUniform uniform;
    for (int d = 0; d < kExportDatasets; ++d) {
      aeolyx_engine_lib::CDataFrame& frame =
          *aeolyx_engine_lib::testing::AddDataset(*workbook, "Mast " + std::to_string(d + 1), "2020-01-01T00:00Z",
                                                  kExportSteps)
               .m_pDataFrame;
      std::vector<float>& speeds = aeolyx_engine_lib::testing::AddColumn(frame, "WS", 3, 1, 80.0f)
                                       .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
      std::vector<float>& directions = aeolyx_engine_lib::testing::AddColumn(frame, "WD", 5, 1, 78.0f)
                                           .GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
      float direction = 40.0f * static_cast<float>(d);
      for (std::uint64_t i = 0; i < kExportSteps; ++i) {
        direction = std::fmod(direction + 12.0f * (uniform() - 0.5f) + 360.0f, 360.0f);
        directions[i] = direction;
        speeds[i] = 3.0f + 8.0f * uniform();
      }
    }
    return workbook;
  }();
  return *pWorkbook;
}

template <class TWindow>
std::unique_ptr<TWindow> MakeWindow(CWorkbook& workbook, int nDialogID) {
  EnsureOffscreenApplication();
  ui::CAnalysisWindowFactory windows;
  ui::RegisterAnalysisWindows(windows);
  std::unique_ptr<TWindow> pWindow(dynamic_cast<TWindow*>(windows.MakeWindow(nDialogID, workbook, nullptr).release()));
  pWindow->resize(1400, 900);
  pWindow->show();
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  return pWindow;
}

void Choose(QWidget& window, int nID, std::int64_t itemData) {
  auto* pCombo = dynamic_cast<ui::CComboBoxOfIntegers*>(ui::FindControl(window, nID));
  for (int i = 0; i < pCombo->count(); ++i) {
    if (pCombo->GetItemData(i) == itemData) {
      pCombo->setCurrentIndex(i);
      emit pCombo->activated(i);
      return;
    }
  }
}

// The wind rose on the wide mast with the statistic and breakdown chosen.
std::unique_ptr<ui::CDlgAnalyzeWindRose> MakeWindRose(int nStatistic, int nKind) {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeWindRose>(WideMast(), ui::IDD_ANALYZE_WIND_ROSE);
  Choose(*pWindow, ui::IDC_WIND_ROSE_SECTORS, kSectors);
  Choose(*pWindow, ui::IDC_WIND_ROSE_STATISTIC, nStatistic);
  Choose(*pWindow, ui::IDC_WIND_ROSE_DIRECTION_KIND, nKind);
  return pWindow;
}

TriKey SelectedKey(const QWidget& window, int nID) {
  return dynamic_cast<ui::CComboBoxOfColumns*>(ui::FindControl(window, nID))->GetSelectedColumnKey();
}

// What the program's event loop does between two of the user's steps: the
// events posted by the last one are delivered. Left undelivered, each
// removal of a status window's posted events searched a list that grew
// with every iteration.
void DeliverPostedEvents(benchmark::State& state) {
  state.PauseTiming();
  QCoreApplication::sendPostedEvents();
  state.ResumeTiming();
}

void WindRoseRefresh(benchmark::State& state, int nStatistic, int nKind) {
  const auto pWindow = MakeWindRose(nStatistic, nKind);
  for (auto _ : state) {
    DeliverPostedEvents(state);
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  }
  state.counters["vanes"] = static_cast<double>(pWindow->GetFrequencyUnits().m_aEntries.size());
}

void WindRoseFrequencyRefresh(benchmark::State& state) {
  WindRoseRefresh(state, ui::WIND_ROSE_FREQUENCY, ui::CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
}
BENCHMARK(WindRoseFrequencyRefresh)->Unit(benchmark::kMicrosecond);

// The anchor: the vanes' frequencies and the rose and table filled from
// them.
class CFrequencyAnchor {
 public:
  explicit CFrequencyAnchor(ui::CDlgAnalyzeWindRose& window)
      : m_criteria(*window.GetFilterCriteria()), m_grid(&window) {
    CWorkbook& workbook = WideMast();
    const std::string datasetID = workbook.GetDatasetIDs(true).front();
    const aeolyx_engine_lib::CColumnExpression expression(
        datasetID, {5, 1}, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
        aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
    for (const aeolyx_engine_lib::CDataColumn* pColumn :
         aeolyx_engine_lib::CColumnFinderWB(&workbook).FindColumns(expression)) {
      m_vanes.push_back(pColumn->GetTriKey());
    }
    m_rose.Create(&window, {0, 0, 1000, 880});
  }
  void Run() {
    aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle frequencies;
    frequencies.GenerateVizadivas(WideMast(), m_vanes, m_criteria, kSectors, false);
    m_rose.SetFrequencyBySector(frequencies, false);
    ui::CGridFormatterFrequencyBySector table;
    for (const auto& entry : frequencies.m_aEntries) {
      table.AddUnit(entry.m_frequency, QString::fromStdString(entry.m_sLabel));
    }
    m_grid.DisplayFormatter(table, false);
  }
  void Count(benchmark::State& state) {
    state.counters["vanes"] = static_cast<double>(m_vanes.size());
    state.counters["rose_points"] = static_cast<double>(m_rose.GetRose().GetData().m_series.front().m_values.size());
  }

 private:
  const aeolyx_engine_lib::CFilterCriteria m_criteria;
  std::vector<TriKey> m_vanes;
  ui::CPlotFrequencyBySectorWithLegend m_rose;
  ui::CGridFormattedData m_grid;
};

// An anchor alone, beside the window of the same choices that gives it
// its criteria and columns.
template <class TAnchor>
void RunAnchorAlone(benchmark::State& state, int nStatistic, int nKind) {
  const auto pWindow = MakeWindRose(nStatistic, nKind);
  TAnchor anchor(*pWindow);
  for (auto _ : state) {
    anchor.Run();
  }
  anchor.Count(state);
}

void AnchorFrequencyUnitsAndRose(benchmark::State& state) {
  RunAnchorAlone<CFrequencyAnchor>(state, ui::WIND_ROSE_FREQUENCY, ui::CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
}
BENCHMARK(AnchorFrequencyUnitsAndRose)->Unit(benchmark::kMicrosecond);

void WindRoseMeanByMonthRefresh(benchmark::State& state) {
  WindRoseRefresh(state, ui::WIND_ROSE_MEAN, ui::CDlgAnalyzeWindRose::DIRECTION_AND_MONTH);
}
BENCHMARK(WindRoseMeanByMonthRefresh)->Unit(benchmark::kMillisecond);

// The anchor: the twelve months' and all data's statistics, the month rose,
// the twelve small roses and the table filled from them.
class CMeanByMonthAnchor {
 public:
  explicit CMeanByMonthAnchor(ui::CDlgAnalyzeWindRose& window)
      : m_criteria(*window.GetFilterCriteria()),
        m_speed(SelectedKey(window, ui::IDC_WIND_ROSE_DATA_COLUMN)),
        m_vane(SelectedKey(window, ui::IDC_WIND_ROSE_DIRECTION)),
        m_roses(&window),
        m_grid(&window) {
    m_rose.Create(&window, {0, 0, 1000, 880});
    m_rose.m_nStatistic = ui::WIND_ROSE_MEAN;
    m_roses.resize(1000, 880);
    for (int m = 0; m < 12; ++m) {
      m_roses.AddRoseSubPlot(std::make_shared<plotting::MPlotRose>(&m_roses));
    }
    m_roses.m_nStatistic = ui::WIND_ROSE_MEAN;
  }
  void Run() {
    aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth months;
    months.Generate(WideMast(), m_criteria, m_speed, m_vane, kSectors);
    m_rose.SetData(months);
    m_roses.SetMonthlyStatistics(months, 0xFF);
    ui::CGridFormatterStatisticsBySectorAndMonth table(ui::WIND_ROSE_MEAN);
    table.AddUnitsByMonth(months);
    m_grid.DisplayFormatter(table, false);
  }
  void Count(benchmark::State& state) {
    state.counters["all_data_count"] = static_cast<double>(m_rose.GetRose().GetData().m_series.empty() ? 0 : 1);
  }

 private:
  aeolyx_engine_lib::CFilterCriteria m_criteria;
  const TriKey m_speed;
  const TriKey m_vane;
  ui::CPlotStatisticsBySectorAndMonth m_rose;
  ui::CPlotAggregatedRoseStats m_roses;
  ui::CGridFormattedData m_grid;
};

void AnchorMeanByMonthUnitsAndRoses(benchmark::State& state) {
  RunAnchorAlone<CMeanByMonthAnchor>(state, ui::WIND_ROSE_MEAN, ui::CDlgAnalyzeWindRose::DIRECTION_AND_MONTH);
}
BENCHMARK(AnchorMeanByMonthUnitsAndRoses)->Unit(benchmark::kMillisecond);

// The window's step and its anchor's in turn within each iteration, each
// timed on its own: the machine's drift, which moved separate runs of the
// same anchor by a third on the shared machine, falls on both alike. The
// iteration's time is the window's; "anchor" is the anchor's mean time and
// "ratio" the window's total over the anchor's. Posted events are
// delivered between the steps, untimed, as the program's event loop does;
// the preparation runs untimed before the window's step.
template <class TPreparation, class TWindowStep, class TAnchorStep>
void RunInTurn(benchmark::State& state, TPreparation&& prepare, TWindowStep&& windowStep, TAnchorStep&& anchorStep) {
  using Clock = std::chrono::steady_clock;
  Clock::duration windowTotal{};
  Clock::duration anchorTotal{};
  for (auto _ : state) {
    prepare();
    QCoreApplication::sendPostedEvents();
    const Clock::time_point start = Clock::now();
    windowStep();
    const Clock::time_point between = Clock::now();
    QCoreApplication::sendPostedEvents();
    const Clock::time_point anchorStart = Clock::now();
    anchorStep();
    const Clock::time_point end = Clock::now();
    windowTotal += between - start;
    anchorTotal += end - anchorStart;
    state.SetIterationTime(std::chrono::duration<double>(between - start).count());
  }
  const double anchorSeconds = std::chrono::duration<double>(anchorTotal).count();
  state.counters["anchor"] = benchmark::Counter(anchorSeconds / static_cast<double>(state.iterations()));
  state.counters["ratio"] = anchorSeconds > 0.0 ? std::chrono::duration<double>(windowTotal).count() / anchorSeconds : 0.0;
}

// A refresh of the window of the choices in turn with its anchor.
template <class TAnchor>
void WindRoseRefreshInTurnWithAnchor(benchmark::State& state, int nStatistic, int nKind) {
  const auto pWindow = MakeWindRose(nStatistic, nKind);
  TAnchor anchor(*pWindow);
  RunInTurn(
      state, [] {}, [&] { platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH); },
      [&] { anchor.Run(); });
}

void WindRoseFrequencyRefreshInTurnWithAnchor(benchmark::State& state) {
  WindRoseRefreshInTurnWithAnchor<CFrequencyAnchor>(state, ui::WIND_ROSE_FREQUENCY,
                                                    ui::CDlgAnalyzeWindRose::ALL_DIRECTION_SENSORS);
}
BENCHMARK(WindRoseFrequencyRefreshInTurnWithAnchor)->Unit(benchmark::kMicrosecond)->UseManualTime();

void WindRoseMeanByMonthRefreshInTurnWithAnchor(benchmark::State& state) {
  WindRoseRefreshInTurnWithAnchor<CMeanByMonthAnchor>(state, ui::WIND_ROSE_MEAN,
                                                      ui::CDlgAnalyzeWindRose::DIRECTION_AND_MONTH);
}
BENCHMARK(WindRoseMeanByMonthRefreshInTurnWithAnchor)->Unit(benchmark::kMillisecond)->UseManualTime();

struct SExport {
  SExport() : prompts(false) {
    folder = aeolyx_engine_lib::bench::ScratchFolder() / "wind_rose";
    std::filesystem::create_directories(folder);
    prompts.m_folder = folder.string();
    ui::SetApplicationPrompts(&prompts);
    pWindow = MakeWindow<ui::CDlgAnalyzeWindRose>(FiveDatasets(), ui::IDD_ANALYZE_WIND_ROSE);
    QComboBox* pDatasets = dynamic_cast<QComboBox*>(ui::FindControl(*pWindow, ui::IDC_DATASET_COMBO));
    pDatasets->setCurrentIndex(0);
    emit pDatasets->activated(0);
    Choose(*pWindow, ui::IDC_WIND_ROSE_STATISTIC, ui::WIND_ROSE_FREQUENCY_AND_ENERGY);
  }
  ~SExport() {
    ui::SetApplicationPrompts(nullptr);
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  aeolyx_engine_lib::bench::CBenchUserPrompts prompts;
  std::unique_ptr<ui::CDlgAnalyzeWindRose> pWindow;
};

void WindRoseExportFiveDatasets(benchmark::State& state) {
  SExport e;
  auto* pButton = dynamic_cast<QPushButton*>(ui::FindControl(*e.pWindow, ui::IDC_WIND_ROSE_EXPORT_GRAPHS));
  for (auto _ : state) {
    pButton->click();
  }
  state.counters["files"] = static_cast<double>(std::distance(std::filesystem::directory_iterator(e.folder), {}));
}
BENCHMARK(WindRoseExportFiveDatasets)->Unit(benchmark::kMillisecond);

// The anchor: the same roses written with the same settings in a loop.
void AnchorRosesToPngInALoop(benchmark::State& state) {
  SExport e;
  const auto& roses =
      dynamic_cast<ui::CPlotAggregatedFrequencyAndEnergyBySector*>(
          ui::FindControl(*e.pWindow, ui::IDC_WIND_ROSE_FREQUENCY_AND_ENERGY_ROSES))
          ->GetRoses();
  // The window's export puts the first rose's legend below it, always.
  plotting::MPlotSettings::MPlotLegendSetting& legend = roses.front()->GetSettings().m_legend;
  legend.m_bShown = true;
  legend.m_nMode = plotting::MPlotSettings::LEGEND_ALWAYS;
  legend.m_nPlacement = plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW;
  plotting::MPlotExportSettings settings;
  settings.m_nImageWidth = 300;
  settings.m_nImageHeight = 300;
  settings.m_bLabelRadialAxis = true;
  settings.m_bLabelAngularAxis = true;
  settings.m_bShowPlotTitle = true;
  settings.m_bShowPlotLegend = true;
  settings.m_settings = roses.front()->GetSettings();
  for (auto _ : state) {
    for (std::size_t i = 0; i < roses.size(); ++i) {
      roses[i]->WritePng((e.folder / ("rose" + std::to_string(i) + ".png")).string(), &settings);
    }
  }
  state.counters["files"] = static_cast<double>(roses.size());
}
BENCHMARK(AnchorRosesToPngInALoop)->Unit(benchmark::kMillisecond);

void TimeSeriesFirstDisplay(benchmark::State& state) {
  EnsureOffscreenApplication();
  CWorkbook& workbook = WideMast();
  for (auto _ : state) {
    auto pWindow = MakeWindow<ui::CDlgAnalyzeTimeSeries>(workbook, ui::IDD_ANALYZE_TIME_SERIES);
    benchmark::DoNotOptimize(pWindow->GetPlot().GetPanel().GetChannelCount());
  }
}
BENCHMARK(TimeSeriesFirstDisplay)->Unit(benchmark::kMillisecond);

// The anchor: the triple plot of the window's size showing the workbook.
void AnchorShowWorkbookAlone(benchmark::State& state) {
  EnsureOffscreenApplication();
  CWorkbook& workbook = WideMast();
  for (auto _ : state) {
    plotting::CTripleTimeSeriesPlot plot;
    plot.resize(1400, 870);
    plot.show();
    plot.ShowWorkbook(workbook, nullptr, {}, {}, "", false);
    benchmark::DoNotOptimize(plot.GetPanel().GetChannelCount());
  }
}
BENCHMARK(AnchorShowWorkbookAlone)->Unit(benchmark::kMillisecond);

// The tables window on the wide mast's one dataset with the table chosen
// as the user does.
void ChooseTable(ui::CDlgAnalyzeTables& window, const char* szTitle) {
  auto* pCombo = dynamic_cast<QComboBox*>(ui::FindControl(window, ui::IDC_TABLES_TABLE));
  const int nIndex = pCombo->findText(QString::fromUtf8(szTitle));
  pCombo->setCurrentIndex(nIndex);
  emit pCombo->activated(nIndex);
}

// From another table to this one, shown.
void TablesSwitchTo(benchmark::State& state, const char* szTitle) {
  const auto pWindow = MakeWindow<ui::CDlgAnalyzeTables>(WideMast(), ui::IDD_ANALYZE_TABLES);
  // The first showing of a table costs a second or more once (fonts, the
  // grid's first layout): without it the run settles on one iteration.
  ChooseTable(*pWindow, szTitle);
  // The user's pick alone is timed, not the search for the combo and item.
  auto* pCombo = dynamic_cast<QComboBox*>(ui::FindControl(*pWindow, ui::IDC_TABLES_TABLE));
  const int nIndex = pCombo->findText(QString::fromUtf8(szTitle));
  for (auto _ : state) {
    state.PauseTiming();
    ChooseTable(*pWindow, "Workbook Summary");
    QCoreApplication::sendPostedEvents();
    state.ResumeTiming();
    pCombo->setCurrentIndex(nIndex);
    emit pCombo->activated(nIndex);
  }
  state.counters["rows"] = pWindow->GetGrid().GetNumberOfRows();
}

void TablesSwitchToDataColumns(benchmark::State& state) { TablesSwitchTo(state, "Data Columns"); }
BENCHMARK(TablesSwitchToDataColumns)->Unit(benchmark::kMicrosecond)->UseRealTime();

void TablesSwitchToMonthlyStatistics(benchmark::State& state) { TablesSwitchTo(state, "Monthly Statistics"); }
BENCHMARK(TablesSwitchToMonthlyStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// The two tables timed: the title, the unit and its formatter.
struct SDataColumnsTable {
  static constexpr const char* kTitle = "Data Columns";
  using Unit = aeolyx_engine_lib::CVizadivaDataColumns;
  static ui::CGridFormatterDataColumns Format(const Unit& unit) {
    return ui::CGridFormatterDataColumns(unit, true,
                                         aeolyx_engine_lib::GetUserPreferences().GetMoMMUseFractionalCompletenessFactors());
  }
};

struct SMonthlyStatisticsTable {
  static constexpr const char* kTitle = "Monthly Statistics";
  using Unit = aeolyx_engine_lib::CVizadivaPeriodStatsMonthly;
  static ui::CGridFormatterPeriodStatsMonthly Format(const Unit& unit) {
    return ui::CGridFormatterPeriodStatsMonthly(unit);
  }
};

// The anchor: the unit run with the window's settings and its formatter's
// first display in a grid of the window's grid's size.
template <class TTable>
class CTableAnchor {
 public:
  explicit CTableAnchor(ui::CDlgAnalyzeTables& window) : m_settings(*window.GetSettings()), m_grid(&window) {
    m_grid.setGeometry(window.GetGrid().geometry());
    m_grid.show();
  }
  void Run() {
    typename TTable::Unit unit;
    unit.Generate(WideMast(), m_settings);
    auto formatter = TTable::Format(unit);
    m_grid.DisplayFormatter(formatter, false);
  }
  int GetNumberOfRows() const { return m_grid.GetNumberOfRows(); }

 private:
  const aeolyx_engine_lib::CVizadivaSettings m_settings;
  ui::CGridFormattedData m_grid;
};

// The window on the table, as the user chose it.
std::unique_ptr<ui::CDlgAnalyzeTables> MakeTablesOn(const char* szTitle) {
  auto pWindow = MakeWindow<ui::CDlgAnalyzeTables>(WideMast(), ui::IDD_ANALYZE_TABLES);
  ChooseTable(*pWindow, szTitle);
  return pWindow;
}

template <class TTable>
void AnchorTableUnitAndDisplay(benchmark::State& state) {
  const auto pWindow = MakeTablesOn(TTable::kTitle);
  CTableAnchor<TTable> anchor(*pWindow);
  for (auto _ : state) {
    anchor.Run();
  }
  state.counters["rows"] = anchor.GetNumberOfRows();
}

void AnchorDataColumnsUnitAndDisplay(benchmark::State& state) { AnchorTableUnitAndDisplay<SDataColumnsTable>(state); }
BENCHMARK(AnchorDataColumnsUnitAndDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

void AnchorMonthlyStatisticsUnitAndDisplay(benchmark::State& state) {
  AnchorTableUnitAndDisplay<SMonthlyStatisticsTable>(state);
}
BENCHMARK(AnchorMonthlyStatisticsUnitAndDisplay)->Unit(benchmark::kMillisecond)->UseRealTime();

// The switch and its anchor in turn (RunInTurn), the switch from
// "Workbook Summary" made untimed before each.
template <class TTable>
void TablesSwitchInTurnWithAnchor(benchmark::State& state) {
  const auto pWindow = MakeTablesOn(TTable::kTitle);
  auto* pCombo = dynamic_cast<QComboBox*>(ui::FindControl(*pWindow, ui::IDC_TABLES_TABLE));
  const int nIndex = pCombo->findText(QString::fromUtf8(TTable::kTitle));
  CTableAnchor<TTable> anchor(*pWindow);
  RunInTurn(
      state, [&] { ChooseTable(*pWindow, "Workbook Summary"); },
      [&] {
        pCombo->setCurrentIndex(nIndex);
        emit pCombo->activated(nIndex);
      },
      [&] { anchor.Run(); });
  state.counters["rows"] = pWindow->GetGrid().GetNumberOfRows();
}

void TablesSwitchToDataColumnsInTurnWithAnchor(benchmark::State& state) {
  TablesSwitchInTurnWithAnchor<SDataColumnsTable>(state);
}
BENCHMARK(TablesSwitchToDataColumnsInTurnWithAnchor)->Unit(benchmark::kMicrosecond)->UseManualTime();

void TablesSwitchToMonthlyStatisticsInTurnWithAnchor(benchmark::State& state) {
  TablesSwitchInTurnWithAnchor<SMonthlyStatisticsTable>(state);
}
BENCHMARK(TablesSwitchToMonthlyStatisticsInTurnWithAnchor)->Unit(benchmark::kMillisecond)->UseManualTime();

// The window on "Data Columns", shown, for the steps below.
std::unique_ptr<ui::CDlgAnalyzeTables> MakeTablesOnDataColumns() {
  auto pWindow = MakeTablesOn(SDataColumnsTable::kTitle);
  QCoreApplication::sendPostedEvents();
  return pWindow;
}

// The status pop-up a switch makes over the window for the unit, with its
// text, released at the end.
void TablesStepStatusPopUp(benchmark::State& state) {
  const auto pWindow = MakeTablesOnDataColumns();
  for (auto _ : state) {
    DeliverPostedEvents(state);
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(pWindow.get(), "GenerateTable", false, 50);
    pStatus->SetStatusText("Creating table", false);
  }
}
BENCHMARK(TablesStepStatusPopUp)->Unit(benchmark::kMicrosecond)->UseRealTime();

void TablesStepWaitCursor(benchmark::State& state) {
  const auto pWindow = MakeTablesOnDataColumns();
  for (auto _ : state) {
    const platform::CWaitCursor wait;
  }
}
BENCHMARK(TablesStepWaitCursor)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The filter panel's exchange both ways, as a save and a load of the
// window's values would run it.
void TablesStepFilterPanelSaveAndLoad(benchmark::State& state) {
  const auto pWindow = MakeTablesOnDataColumns();
  ui::CSubdlgFilterSettings& panel = *pWindow->GetFilterSubdialog();
  for (auto _ : state) {
    panel.UpdateData(true);
    panel.UpdateData(false);
  }
}
BENCHMARK(TablesStepFilterPanelSaveAndLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The unit alone, and the display of its cells alone in a grid of the
// window's grid's size.
void TablesStepDataColumnsUnit(benchmark::State& state) {
  const auto pWindow = MakeTablesOnDataColumns();
  const aeolyx_engine_lib::CVizadivaSettings settings(*pWindow->GetSettings());
  for (auto _ : state) {
    aeolyx_engine_lib::CVizadivaDataColumns unit;
    unit.Generate(WideMast(), settings);
    benchmark::DoNotOptimize(&unit);
  }
}
BENCHMARK(TablesStepDataColumnsUnit)->Unit(benchmark::kMicrosecond)->UseRealTime();

void TablesStepDataColumnsDisplay(benchmark::State& state) {
  const auto pWindow = MakeTablesOnDataColumns();
  const aeolyx_engine_lib::CVizadivaSettings settings(*pWindow->GetSettings());
  aeolyx_engine_lib::CVizadivaDataColumns unit;
  unit.Generate(WideMast(), settings);
  auto formatter = SDataColumnsTable::Format(unit);
  ui::CGridFormattedData grid(pWindow.get());
  grid.setGeometry(pWindow->GetGrid().geometry());
  grid.show();
  for (auto _ : state) {
    grid.DisplayFormatter(formatter, false);
  }
  state.counters["rows"] = grid.GetNumberOfRows();
}
BENCHMARK(TablesStepDataColumnsDisplay)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
