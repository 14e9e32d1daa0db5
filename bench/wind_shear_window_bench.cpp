// The wind shear window on the workbook of the ten-year 10-minute mast file,
// imported twice so that the across-datasets entry is offered (three of
// each dataset's columns typed as mean speeds at 40, 60 and 80 m, one as a
// direction): the mean speed shear against height, by month of year, by
// hour of day and across the datasets, and the speed shear frequency, each
// as the window's full refresh (the refresh message, then the visible plot,
// 1000 x 700, drawn into an off-screen image) beside its anchor from the
// same run: the display's unit run alone on the window's settings and its
// result drawn by a bare plot of the same size (target: within 1.2 x, the
// window adding under 300 ms). The frequency display's generated series is
// made once by the first refresh and then reused, in the window and in the
// anchor alike. A law change only redraws (target under 100 ms). Qt's
// offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QRadioButton>
#include <memory>
#include <string>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "bench/mast_workbook.h"
#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_hour.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_month.h"
#include "engine/analysis/workhorses/gingerbread_column_container.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/window_messages.h"
#include "ui/analysis/dlg_analyze_wind_shear.h"
#include "ui/analysis/wind_shear_choices.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "ui/plots/plot_cdf.h"
#include "ui/plots/plot_single_pdf.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/plots/plot_wind_shear_by_month_of_year.h"
#include "ui/plots/plot_wind_shear_profile.h"

namespace {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::bench::RenderAtPlotSize;
using Window = ui::CDlgAnalyzeWindShear;

constexpr int kHeights = 3;

void TypeSpeedsAndDirection(aeolyx_engine_lib::CDataFrame& frame) {
  std::vector<std::string> ids;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    ids.push_back(pColumn->GetID());
  }
  aeolyx_engine_lib::CDataFrameChangerBasic changer(frame);
  for (int c = 0; c < kHeights; ++c) {
    changer.SetColumnType(ids[c], ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
    changer.SetColumnHeight(ids[c], 40.0f + 20.0f * static_cast<float>(c));
    frame.FindColumnByID(ids[c])->GetSubtypeForWriting(aeolyx_engine_lib::TestWriteKey()) =
        ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
  }
  changer.SetColumnType(ids[kHeights], ToCode(aeolyx_engine_lib::EMeasurementType::WD));
}

// The mast file's dataset and a second import of it. Once per run.
CWorkbook& Workbook() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    CWorkbook& typed = aeolyx_engine_lib::bench::AnalysisWindowEnvironment().workbook;
    aeolyx_engine_lib::bench::ImportMastFile(typed);
    for (const std::string& id : typed.GetDatasetIDs(false)) {
      TypeSpeedsAndDirection(*typed.GetDataset(id)->m_pDataFrame);
    }
    return typed;
  }();
  return workbook;
}

void Choose(ui::CComboBoxOfIntegers& combo, int nItemData) {
  combo.SelectItemData(nItemData);
  emit combo.activated(combo.currentIndex());
}

// The window on the mast's dataset (or across the datasets), showing the
// display against the versus choice, its plot 1000 x 700.
std::unique_ptr<Window> MakeWindow(int nDisplay, int nVersus, bool bAcross) {
  Workbook();
  auto pWindow = aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<Window>(ui::IDD_ANALYZE_WIND_SHEAR);
  // The all-datasets entry (an empty ID) or the mast's dataset.
  const std::string datasetID = bAcross ? std::string() : Workbook().GetDatasetIDs(false).front();
  ui::CComboBoxOfDatasets& datasets = *pWindow->GetDatasetCombo();
  for (int i = 0; i < datasets.count(); ++i) {
    datasets.setCurrentIndex(i);
    if (datasets.GetSelectedDatasetID() == datasetID) {
      emit datasets.activated(i);
      break;
    }
  }
  Choose(*pWindow->GetDisplayCombo(), nDisplay);
  if (nVersus >= 0) {
    Choose(*pWindow->GetVersusCombo(), nVersus);
  }
  const QWidget& plot = nDisplay == ui::SPEED_SHEAR_FREQUENCY
                            ? static_cast<const QWidget&>(*pWindow->GetFrequencyPlots(nDisplay).m_pHistogram)
                        : nVersus == ui::VS_MONTH_OF_YEAR ? *pWindow->GetSet(false).m_pPlotByMonthOfYear
                        : nVersus == ui::VS_HOUR_OF_DAY   ? static_cast<const QWidget&>(*pWindow->GetSpeedByHourPlot())
                                                          : *pWindow->GetSpeedProfilePlot();
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, plot);
  return pWindow;
}

struct SCase {
  const char* m_szName;
  int m_nVersus;
  bool m_bAcross;
};

const SCase kCases[] = {{"Height", ui::VS_HEIGHT, false},
                        {"MonthOfYear", ui::VS_MONTH_OF_YEAR, false},
                        {"HourOfDay", ui::VS_HOUR_OF_DAY, false},
                        {"AcrossDatasets", ui::VS_HEIGHT, true}};

void RenderProfileDisplay(const Window& window, const SCase& c) {
  switch (c.m_nVersus) {
    case ui::VS_MONTH_OF_YEAR:
      RenderAtPlotSize(*window.GetSet(false).m_pPlotByMonthOfYear);
      break;
    case ui::VS_HOUR_OF_DAY:
      RenderAtPlotSize(*window.GetSpeedByHourPlot());
      break;
    default:
      RenderAtPlotSize(*window.GetSpeedProfilePlot());
      break;
  }
}

void BM_WindShearFullRefresh(benchmark::State& state, const SCase& c) {
  const auto pWindow = MakeWindow(ui::SPEED_SHEAR, c.m_nVersus, c.m_bAcross);
  const int nRuns = pWindow->GetUnitRuns();
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderProfileDisplay(*pWindow, c);
  }
  state.counters["speeds"] = static_cast<double>(pWindow->GetSpeedSettings()->m_akColumnsFromWhichToCalculate.size());
  state.counters["runs_per_refresh"] =
      static_cast<double>(pWindow->GetUnitRuns() - nRuns) / static_cast<double>(state.iterations());
}

template <class TPlot>
TPlot& ShownPlot(TPlot& plot) {
  plot.resize(aeolyx_engine_lib::bench::kPlotWidth, aeolyx_engine_lib::bench::kPlotHeight);
  plot.show();
  return plot;
}

// The unit made by `generate`, filled into a bare plot by `fill` and drawn,
// in every iteration.
template <class TUnit, class TPlot, class TGenerate, class TFill>
void RunAnchor(benchmark::State& state, TGenerate generate, TFill fill) {
  TPlot plot;
  ShownPlot(plot);
  for (auto _ : state) {
    TUnit unit;
    generate(unit);
    fill(plot, unit);
    plot.Refresh();
    RenderAtPlotSize(plot);
  }
}

// The display's unit on the window's settings, drawn by a bare plot.
void BM_WindShearUnitsAnchor(benchmark::State& state, const SCase& c) {
  const auto pWindow = MakeWindow(ui::SPEED_SHEAR, c.m_nVersus, c.m_bAcross);
  const CVizadivaSettingsWindShear settings(*pWindow->GetSpeedSettings());
  const CWorkbook& workbook = Workbook();
  const aeolyx_engine_lib::CDataFrame& frame =
      *workbook.GetDataset(workbook.GetDatasetIDs(false).front())->m_pDataFrame;
  const auto onFrame = [&](auto& unit) { unit.GenerateFromSettings(frame, settings); };
  const auto withLaw = [](auto& plot, const auto& unit) { plot.SetData(unit, 1); };
  const auto plain = [](auto& plot, const auto& unit) { plot.SetData(unit); };
  if (c.m_bAcross) {
    RunAnchor<aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle, ui::CPlotWindShearProfile>(
        state, [&](auto& unit) { unit.GenerateVizadivas(workbook, settings); }, plain);
    return;
  }
  switch (c.m_nVersus) {
    case ui::VS_MONTH_OF_YEAR:
      RunAnchor<aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear, ui::CPlotWindShearByMonthOfYear>(
          state, onFrame, withLaw);
      break;
    case ui::VS_HOUR_OF_DAY:
      RunAnchor<aeolyx_engine_lib::CVizadivaWindShearProfileByHour, ui::CPlotWindShearByHour>(state, onFrame, withLaw);
      break;
    default:
      RunAnchor<aeolyx_engine_lib::CVizadivaWindShearProfile, ui::CPlotWindShearProfile>(state, onFrame, plain);
      break;
  }
}

const bool kRegistered = [] {
  for (const SCase& c : kCases) {
    const std::string name = c.m_szName;
    benchmark::RegisterBenchmark(("BM_WindShearFullRefresh/" + name).c_str(), BM_WindShearFullRefresh, c)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_WindShearUnitsAnchor/" + name).c_str(), BM_WindShearUnitsAnchor, c)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  }
  return true;
}();

// ---- The speed shear frequency ----

void RenderFrequencyPlots(const Window::SFrequencyPlots& plots) {
  RenderAtPlotSize(*plots.m_pBelow);
  RenderAtPlotSize(*plots.m_pAbove);
  RenderAtPlotSize(*plots.m_pHistogram);
}

void BM_WindShearFrequencyFullRefresh(benchmark::State& state) {
  const auto pWindow = MakeWindow(ui::SPEED_SHEAR_FREQUENCY, -1, false);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderFrequencyPlots(pWindow->GetFrequencyPlots(ui::SPEED_SHEAR_FREQUENCY));
  }
  state.counters["points"] = static_cast<double>(pWindow->GetPlottedPoints());
}
BENCHMARK(BM_WindShearFrequencyFullRefresh)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The kept series found again, its valid values binned, the three plots
// filled and drawn.
void BM_WindShearFrequencyAnchor(benchmark::State& state) {
  const auto pWindow = MakeWindow(ui::SPEED_SHEAR_FREQUENCY, -1, false);
  const CVizadivaSettingsWindShear settings(*pWindow->GetSpeedSettings());
  const CWorkbook& workbook = Workbook();
  const aeolyx_engine_lib::CDataFrame& frame =
      *workbook.GetDataset(workbook.GetDatasetIDs(false).front())->m_pDataFrame;
  aeolyx_engine_lib::CGingerbreadColumnContainer& container = aeolyx_engine_lib::GetGingerbreadColumnContainer(frame);
  ui::CPlotCDF below;
  ui::CPlotCDF above;
  ui::CPlotSinglePDF histogram;
  for (QWidget* pPlot : std::initializer_list<QWidget*>{&below, &above, &histogram}) {
    pPlot->resize(aeolyx_engine_lib::bench::kPlotWidth, aeolyx_engine_lib::bench::kPlotHeight);
    pPlot->show();
  }
  for (auto _ : state) {
    const aeolyx_engine_lib::CDataColumn& column =
        container.GetShearEntry(container.GetOrCreateShearColumn(settings)).m_columnPowerLawExponent;
    std::vector<float> values;
    for (const float fValue : column.GetValues()) {
      if (fValue != aeolyx_engine_lib::MissingValue) {
        values.push_back(fValue);
      }
    }
    aeolyx_engine_lib::CVizadivaFrequencyByBin unit;
    unit.BinAndFit(values, column.GetUnits().m_iUnits, column.GetUnitsText(), settings.m_BinSettings, 0);
    below.SetData(column, false);
    above.SetData(column, true);
    histogram.SetData(unit, static_cast<platform::ColorRef>(column.GetAutomaticColor()), false);
    for (plotting::MPlotCurvilinear* pPlot : std::initializer_list<plotting::MPlotCurvilinear*>{&below, &above, &histogram}) {
      pPlot->Refresh();
      RenderAtPlotSize(*pPlot);
    }
  }
}
BENCHMARK(BM_WindShearFrequencyAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Power law and log law in turn against height: only the plot is drawn
// again, nothing is computed.
void BM_WindShearLawSwitch(benchmark::State& state) {
  const auto pWindow = MakeWindow(ui::SPEED_SHEAR, ui::VS_HOUR_OF_DAY, false);
  const int nRuns = pWindow->GetUnitRuns();
  QRadioButton* const apLaws[] = {ui::FindControlAs<QRadioButton>(*pWindow, ui::IDC_SHEAR_LOG_LAW),
                                  ui::FindControlAs<QRadioButton>(*pWindow, ui::IDC_SHEAR_POWER_LAW)};
  for (auto _ : state) {
    for (QRadioButton* pLaw : apLaws) {
      pLaw->click();
      RenderAtPlotSize(*pWindow->GetSpeedByHourPlot());
    }
  }
  state.counters["runs"] = static_cast<double>(pWindow->GetUnitRuns() - nRuns);
}
BENCHMARK(BM_WindShearLawSwitch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
