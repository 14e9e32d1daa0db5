// The representative year window on the workbook of the ten-year 10-minute
// mast file: generating and showing a year of four columns (the unit's
// generation, the displays and the export preview) beside the unit's
// generation alone on the same settings (target within 1.2 x); a display
// change of one column (under 100 ms); the comparison table shown in its
// grid (under 10 ms). What the window adds is also timed part by part.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <thread>

#include "bench/analysis_window_bench.h"
#include "engine/analysis/statistics/gapfill/vizadiva_representative_year_comparison.h"
#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include <filesystem>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/io/workbookfiles/ten_year_mast_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/workbook/dataset.h"
#include "platform/files.h"
#include "grids/formatters/representative_year_comparison_table.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/dlg_analyze_representative_year.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/status/popup_status.h"

namespace aeolyx_engine_lib::bench {
namespace {

using Window = ui::CDlgAnalyzeRepresentativeYear;
constexpr int kColumns = 4;

// The first columns of the window's list checked (all for a negative count).
void CheckColumns(Window& window, int nCount) {
  ui::CCheckboxListOfColumns& list = *window.GetColumnList();
  for (int i = 0; (nCount < 0 || i < nCount) && i < list.count(); ++i) {
    list.item(i)->setCheckState(Qt::Checked);
  }
}

// The window on the first dataset with its first four columns checked.
std::unique_ptr<Window> MakeWindowWithFourColumns() {
  std::unique_ptr<Window> pWindow = MakeRefreshedAnalysisWindow<Window>(ui::IDD_ANALYZE_REPRESENTATIVE_YEAR);
  CheckColumns(*pWindow, kColumns);
  return pWindow;
}

// Generate pressed for each iteration, on a new unit for the same settings
// each time, as a refresh makes it.
void GenerateEachTime(benchmark::State& state, Window& window, int nColumns) {
  for (auto _ : state) {
    state.PauseTiming();
    window.OnDatasetSelectionChanged();
    CheckColumns(window, nColumns);
    state.ResumeTiming();
    window.OnGenerate();
  }
  state.counters["ready"] = window.IsReady() ? 1 : 0;
  state.counters["columns"] = static_cast<double>(window.GetComparison()->GetComparedColumnIDs().size());
}

void Choose(QComboBox& combo, int nIndex) {
  combo.setCurrentIndex(nIndex);
  emit combo.activated(nIndex);
}

void WindowGeneratesAndShowsAYear(benchmark::State& state) {
  std::unique_ptr<Window> pWindow = MakeWindowWithFourColumns();
  GenerateEachTime(state, *pWindow, kColumns);
}
BENCHMARK(WindowGeneratesAndShowsAYear)->Unit(benchmark::kSecond)->Iterations(3);

// The anchor: the unit alone on the window's settings; beside it the unit
// reporting to the window's status pop-up, the part of the window's cost
// that lies inside the generation.
void GenerateAlone(benchmark::State& state, bool bStatusPopUp) {
  std::unique_ptr<Window> pWindow = MakeWindowWithFourColumns();
  const CVizadivaSettingsRepresentativeYear settings = *pWindow->GetSettings();
  CDataFrame& source = *AnalysisWindowEnvironment().workbook.m_apDatasets.front()->m_pDataFrame;
  for (auto _ : state) {
    state.PauseTiming();
    CVizadivaRepresentativeYearComparison unit(source);
    unit.m_Settings = settings;
    state.ResumeTiming();
    std::shared_ptr<::CDlgPopUpStatus> pStatus;
    if (bStatusPopUp) {
      pStatus = ::CDlgPopUpStatus::Create(pWindow.get(), "AnalyzeRepresentativeYear", true, 50);
      unit.SetCallbackReceiver(pStatus);
    }
    benchmark::DoNotOptimize(unit.Generate());
  }
}
void UnitGeneratesAYear(benchmark::State& state) { GenerateAlone(state, false); }
BENCHMARK(UnitGeneratesAYear)->Unit(benchmark::kSecond)->Iterations(3);
void UnitGeneratesAYearIntoTheStatusPopUp(benchmark::State& state) { GenerateAlone(state, true); }
BENCHMARK(UnitGeneratesAYearIntoTheStatusPopUp)->Unit(benchmark::kSecond)->Iterations(3);

// A generated file imported as a user imports it, into a workbook of its
// own, with the program's windows.
struct SImportedMast {
  SImportedMast(const char* szFileName, void (*write)(const std::string&)) {
    EnsureOffscreenApplication();
    m_sFolder = platform::CreateUniqueTempFolder("aeolyte_bench_");
    const std::string path = m_sFolder + szFileName;
    write(path);
    AddDataToWorkbook(m_workbook, CWorkbookSettingsAddData(CWorkbookSettingsAddData::MODE_ADD, {path}),
                      std::make_shared<callbacks::CQuietReceiver>());
    ui::RegisterAnalysisWindows(m_windows);
  }
  ~SImportedMast() { std::filesystem::remove_all(m_sFolder); }
  std::string m_sFolder;
  CWorkbook m_workbook;
  ui::CAnalysisWindowFactory m_windows;
};

// The mast file above holds columns of no known kind, which the gap filling
// fills by Markov chains alone. A mast as a user meets one: the generated
// ten-year file of speeds at three heights with their deviations, a vane
// and a thermometer, every column checked, as "Select all" leaves them;
// its speeds, directions and temperatures go through the pattern-based
// reconstruction.
SImportedMast& TypedMast() {
  static SImportedMast mast("typed_mast_10y_10min.csv", testing::WriteTenYearMastFile);
  return mast;
}

// The window on the mast's dataset, refreshed as its pane does, with the
// first `columns` columns checked (every column for a negative count).
std::unique_ptr<Window> MakeWindowOn(SImportedMast& mast, int nColumns) {
  std::unique_ptr<Window> pWindow(dynamic_cast<Window*>(
      mast.m_windows.MakeWindow(ui::IDD_ANALYZE_REPRESENTATIVE_YEAR, mast.m_workbook, nullptr).release()));
  pWindow->show();
  platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
  CheckColumns(*pWindow, nColumns);
  return pWindow;
}

std::unique_ptr<Window> MakeWindowOnTheTypedMast() { return MakeWindowOn(TypedMast(), -1); }

// Generate pressed on the typed mast: the generation, the displays and the
// export preview (budget: 5 s on five cores).
void WindowGeneratesAYearOfATypedMast(benchmark::State& state) {
  std::unique_ptr<Window> pWindow = MakeWindowOnTheTypedMast();
  GenerateEachTime(state, *pWindow, -1);
}
BENCHMARK(WindowGeneratesAYearOfATypedMast)->Unit(benchmark::kSecond)->Iterations(1);

// Cancel: a receiver that, like the status pop-up, hears of the progress on
// the window's thread and takes the user's Cancel there, asks to cancel one
// second in. Measured: the longest wait between two progress reports (what
// the window's painting and the Cancel button wait for) and the time from
// the request to the generation's return.
class CCancellingReceiver final : public callbacks::ICallbackReceiver {
 public:
  using Clock = std::chrono::steady_clock;
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override { Heard(); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void OnProgressChanged() override { Heard(); }
  void OnTaskStarted() override { Heard(); }

  Clock::time_point m_start = Clock::now();
  Clock::time_point m_last = m_start;
  Clock::time_point m_requested{};
  double m_dLongestGapMs = 0.0;

 private:
  // Only what reaches the window's own thread paints it and lets it take a
  // Cancel; texts from the workers are queued for it.
  void Heard() {
    if (std::this_thread::get_id() != m_owner) {
      return;
    }
    const Clock::time_point now = Clock::now();
    m_dLongestGapMs = std::max(m_dLongestGapMs, std::chrono::duration<double, std::milli>(now - m_last).count());
    m_last = now;
    if (m_requested == Clock::time_point{} && now - m_start > std::chrono::seconds(1)) {
      m_requested = now;
      RequestCancel();
    }
  }
  std::thread::id m_owner = std::this_thread::get_id();
};

void UnitAnswersCancel(benchmark::State& state) {
  std::unique_ptr<Window> pWindow = MakeWindowOnTheTypedMast();
  const CVizadivaSettingsRepresentativeYear settings = *pWindow->GetSettings();
  CDataFrame& source = *TypedMast().m_workbook.m_apDatasets.front()->m_pDataFrame;
  double answerMs = 0.0;
  double gapMs = 0.0;
  std::int32_t result = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CVizadivaRepresentativeYearComparison unit(source);
    unit.m_Settings = settings;
    const auto pReceiver = std::make_shared<CCancellingReceiver>();
    unit.SetCallbackReceiver(pReceiver);
    state.ResumeTiming();
    result = unit.Generate();
    const auto returned = CCancellingReceiver::Clock::now();
    answerMs = pReceiver->m_requested == CCancellingReceiver::Clock::time_point{}
                   ? -1.0
                   : std::chrono::duration<double, std::milli>(returned - pReceiver->m_requested).count();
    gapMs = pReceiver->m_dLongestGapMs;
  }
  state.counters["cancel_answered_ms"] = answerMs;
  state.counters["longest_report_gap_ms"] = gapMs;
  state.counters["result"] = result;
}
BENCHMARK(UnitAnswersCancel)->Unit(benchmark::kSecond)->Iterations(1);

// The window's worst case: a real mast's columns over ten years of
// ten-minute steps, as a logger writes them (the demo mast's header:
// speeds at three heights, two booms each, with their deviations and
// maxima, three vanes with deviations, temperature, humidity, pressure,
// rain and the battery), imported with the calculated columns the import
// adds, every column checked.
constexpr const char* kRealMastHeader =
    "Timestamp,Spd80mN,Spd80mS,Spd60mN,Spd60mS,Spd40mN,Spd40mS,Spd80mNStd,Spd80mSStd,Spd60mNStd,Spd60mSStd,"
    "Spd40mNStd,Spd40mSStd,Spd80mNMax,Spd80mSMax,Spd60mNMax,Spd60mSMax,Spd40mNMax,Spd40mSMax,Dir78mS,Dir78mSStd,"
    "Dir58mS,Dir58mSStd,Dir38mS,Dir38mSStd,T2m,RH2m,P2m,PrcpTot,BattMin\n";

void WriteRealMastFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << kRealMastHeader;
  constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::uint64_t state = 20100101;
  const auto uniform = [&state] {
    state = (state * 6364136223846793005ull + 1442695040888963407ull);
    return (static_cast<double>(state >> 11) + 0.5) / 9007199254740992.0;
  };
  double direction = 200.0;
  std::int64_t step = 0;
  char line[512];
  for (int year = 2010; year < 2020; ++year) {
    for (int month = 0; month < 12; ++month) {
      const int days = kDaysInMonth[month] + (month == 1 && year % 4 == 0 ? 1 : 0);
      for (int day = 1; day <= days; ++day) {
        for (int minute = 0; minute < 1440; minute += 10, ++step) {
          int length = std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:%02d", year, month + 1, day,
                                     minute / 60, minute % 60);
          out.write(line, length);
          // A day missing every hundred days, as loggers lose them.
          if ((step / 144) % 100 == 99) {
            out << ",,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n";
            continue;
          }
          const double hour = minute / 60.0;
          const double season = std::sin(2.0 * std::numbers::pi * static_cast<double>(step) / 52596.0);
          const double speed = (6.5 + 1.0 * season + 1.5 * std::sin(2.0 * std::numbers::pi * (hour - 9.0) / 24.0)) *
                               std::pow(-std::log(1.0 - uniform()), 1.0 / 2.1);
          direction = std::fmod(direction + 20.0 * (uniform() - 0.5) + 360.0, 360.0);
          const double speeds[3] = {speed, speed * std::pow(0.75, 0.2), speed * std::pow(0.5, 0.2)};
          const double temperature = 8.0 + 10.0 * season + 3.0 * std::sin(2.0 * std::numbers::pi * (hour - 14.0) / 24.0);
          length = 0;
          for (const double v : speeds) {
            length += std::snprintf(line + length, sizeof line - length, ",%.2f,%.2f", v, v * (0.97 + 0.06 * uniform()));
          }
          for (const double v : speeds) {
            length += std::snprintf(line + length, sizeof line - length, ",%.3f,%.3f", 0.12 * v + 0.1 * uniform(),
                                    0.12 * v + 0.1 * uniform());
          }
          for (const double v : speeds) {
            length += std::snprintf(line + length, sizeof line - length, ",%.2f,%.2f", 1.4 * v + uniform(),
                                    1.4 * v + uniform());
          }
          for (int vane = 0; vane < 3; ++vane) {
            length += std::snprintf(line + length, sizeof line - length, ",%.1f,%.2f",
                                    std::fmod(direction - 2.0 * vane + 360.0, 360.0), 4.0 + 8.0 * uniform());
          }
          length += std::snprintf(line + length, sizeof line - length, ",%.2f,%.1f,%.1f,%.1f,%.2f\n", temperature,
                                  std::min(100.0, 70.0 + 30.0 * uniform()), 935.0 + 8.0 * season + uniform(),
                                  uniform() < 0.02 ? 0.2 : 0.0, 12.9 + 0.1 * uniform());
          out.write(line, length);
        }
      }
    }
  }
}

SImportedMast& RealMast() {
  static SImportedMast mast("real_mast_10y_10min.csv", WriteRealMastFile);
  return mast;
}

double ProcessSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Every value of the year, summed: the same figure before and after a
// change that must not move the result (the year's seed comes from the
// record).
double YearChecksum(const Window& window) {
  const CDataset* pYear = window.GetComparison()->m_Workbook.GetFirstDataset();
  double sum = 0.0;
  if (pYear != nullptr) {
    for (const CDataColumn* pColumn : pYear->m_pDataFrame->GetColumns()) {
      for (const float value : pColumn->GetValues()) {
        sum += value;
      }
    }
  }
  return sum;
}

// Generate pressed on the real mast with the first `columns` columns
// checked (every column for a negative count): the generation, the
// displays and the export preview. Budget on five cores: every column
// within 5 s, one column within 1 s; the process's processor time beside.
void WindowGeneratesAYearOfARealMast(benchmark::State& state) {
  const int nColumns = static_cast<int>(state.range(0));
  std::unique_ptr<Window> pWindow = MakeWindowOn(RealMast(), nColumns);
  double cpu = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    pWindow->OnDatasetSelectionChanged();
    CheckColumns(*pWindow, nColumns);
    const double before = ProcessSeconds();
    state.ResumeTiming();
    pWindow->OnGenerate();
    state.PauseTiming();
    cpu += ProcessSeconds() - before;
    state.ResumeTiming();
  }
  state.counters["cpu_s"] = cpu / static_cast<double>(state.iterations());
  state.counters["ready"] = pWindow->IsReady() ? 1 : 0;
  state.counters["columns"] = static_cast<double>(pWindow->GetComparison()->GetComparedColumnIDs().size());
  // In full: the figure a change must keep.
  char checksum[64];
  std::snprintf(checksum, sizeof checksum, "checksum %.17g", YearChecksum(*pWindow));
  state.SetLabel(checksum);
  const CDataset* pYear = pWindow->GetComparison()->m_Workbook.GetFirstDataset();
  state.counters["year"] =
      pYear != nullptr && pYear->m_pDataFrame->GetNumberOfTimeSteps() > 0
          ? date_time_functions::BreakDownDateTime(pYear->m_pDataFrame->GetDateRange().GetStart()).tm_year + 1900
          : 0;
}
BENCHMARK(WindowGeneratesAYearOfARealMast)->Arg(-1)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// What the window adds after the generation: the displays and the export
// preview of a generated year (Generate pressed again on the same settings
// shows the year without making it again).
void WindowShowsAGeneratedYear(benchmark::State& state) {
  std::unique_ptr<Window> pWindow = MakeWindowWithFourColumns();
  pWindow->OnGenerate();
  for (auto _ : state) {
    pWindow->OnGenerate();
  }
  state.counters["ready"] = pWindow->IsReady() ? 1 : 0;
}
BENCHMARK(WindowShowsAGeneratedYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// Once generated: the first column's display switched between its monthly
// means and its summary of four plots, and the comparison table shown.
struct SGeneratedWindow {
  SGeneratedWindow() : m_pWindow(MakeWindowWithFourColumns()) {
    m_pWindow->OnGenerate();
    Choose(*m_pWindow->GetResultColumnCombo(), 1);
  }
  std::unique_ptr<Window> m_pWindow;
};

SGeneratedWindow& GeneratedWindow() {
  static SGeneratedWindow generated;
  return generated;
}

void DisplayChange(benchmark::State& state) {
  Window& window = *GeneratedWindow().m_pWindow;
  ui::CComboBoxOfIntegers& display = *window.GetDisplayCombo();
  int nNext = 0;
  for (auto _ : state) {
    Choose(display, nNext);
    nNext = 1 - nNext;
  }
}
BENCHMARK(DisplayChange)->Unit(benchmark::kMillisecond);

void ComparisonTableInItsGrid(benchmark::State& state) {
  Window& window = *GeneratedWindow().m_pWindow;
  for (auto _ : state) {
    ui::CGridFormatterRepresentativeYearComparison table(*window.GetComparison());
    window.GetComparisonGrid()->DisplayFormatter(table, false);
  }
}
BENCHMARK(ComparisonTableInItsGrid)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace aeolyx_engine_lib::bench
