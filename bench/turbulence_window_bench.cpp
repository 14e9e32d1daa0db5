// The turbulence window on the workbook of the ten-year 10-minute mast
// file (three of its columns typed as speeds with their TI): each display's full refresh (the refresh message, then the
// visible plot, 1000 x 700, drawn into an off-screen image), beside its
// anchor from the same run: the display's unit run alone with the window's
// settings and its result drawn by a bare plot of the same size. The IEC
// box and a return to displays already computed only redisplay (target
// under 100 ms). The predicted-TI export is
// timed against the model fits it makes, and the save of its workbook
// alone. Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>

#include "bench/scratch_files.h"
#include "bench/analysis_window_bench.h"
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/window_messages.h"
#include "ui/analysis/dlg_analyze_turbulence.h"
#include "ui/analysis/turbulence_predicted_ti_export.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "ui/plots/plot_turbulence_by_height.h"
#include "ui/plots/plot_turbulence_by_period.h"
#include "ui/plots/plot_turbulence_by_speed.h"

namespace {

using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::bench::RenderAtPlotSize;
using Window = ui::CDlgAnalyzeTurbulence;

// Times the turbulence window and the predicted-TI export on one shared workbook, setting whole
// operations beside their parts. Workbook() types and links the columns on first use, and
// MakeWindow calls it before it builds a window on a chosen display. The refresh benchmarks and
// their anchors are registered in a loop over the displays, the others by macro. The export
// benchmarks take their dataset, speeds and filter from a short-lived window through ExportInputs,
// then time the build, the fits, the predictions and the save separately.
constexpr int kHeights = 3;

// The file's columns carry no type: the first three become speeds at 40,
// 60 and 80 m, the next three their turbulence intensities and the
// seventh a direction. Once per run.
CWorkbook& Workbook() {
  // The static holds a reference to the environment's own workbook, not a copy. The columns are
  // changed in place, so windows opened on that environment see the types and links.
  static CWorkbook& workbook = []() -> CWorkbook& {
    CWorkbook& typed = aeolyx_engine_lib::bench::AnalysisWindowEnvironment().workbook;
    aeolyx_engine_lib::CDataFrame& frame = *typed.GetFirstDataset()->m_pDataFrame;
    // The IDs are collected in column order before anything is edited, and later steps find
    // columns by ID. The file must have at least seven columns for the indices below.
    std::vector<std::string> ids;
    for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
      ids.push_back(pColumn->GetID());
    }
    {
      // The inner block ends the changer's lifetime before the links are added directly to the
      // columns.
      aeolyx_engine_lib::CDataFrameChangerBasic changer(frame);
      for (int c = 0; c < kHeights; ++c) {
        const float height = 40.0f + 20.0f * static_cast<float>(c);
        changer.SetColumnType(ids[c], ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
        changer.SetColumnHeight(ids[c], height);
        // Speed and TI columns pair up three apart: c = 1 makes the second column the 60 m speed
        // and the fifth its TI, also at 60 m.
        changer.SetColumnType(ids[c + kHeights], ToCode(aeolyx_engine_lib::EMeasurementType::TI));
        changer.SetColumnHeight(ids[c + kHeights], height);
      }
      changer.SetColumnType(ids[2 * kHeights], ToCode(aeolyx_engine_lib::EMeasurementType::WD));
    }
    for (int c = 0; c < kHeights; ++c) {
      // The export benchmarks ask FindTIColumn for each speed's TI and leave out speeds for which
      // it returns null, so the speeds need this link to their TI.
      frame.FindColumnByID(ids[c])->AddLink(aeolyx_engine_lib::LINK_TO_TI, frame.FindColumnByID(ids[c + kHeights]),
                                            true);
    }
    return typed;
  }();
  return workbook;
}

// The window on a display, sized so that the display's plot is 1000 x 700.
std::unique_ptr<Window> MakeWindow(int nDisplay) {
  // Called for its side effect: the columns must have their types before the window reads the
  // workbook.
  Workbook();
  auto pWindow = aeolyx_engine_lib::bench::MakeRefreshedAnalysisWindow<Window>(ui::IDD_ANALYZE_TURBULENCE);
  ui::CComboBoxOfIntegers& displays = *pWindow->GetDisplayCombo();
  displays.SelectItemData(nDisplay);
  // Qt sends activated only when the user picks an item, so selecting in code has to be followed
  // by the signal for the window to react.
  emit displays.activated(displays.currentIndex());
  // Comes after the display is chosen, since the sizing is done for that display's plot.
  aeolyx_engine_lib::bench::FitResultToPlotSize(*pWindow, *pWindow->GetPlot(nDisplay));
  return pWindow;
}

// The part of a display's plot that draws.
void RenderDisplay(const Window& window, int nDisplay) {
  QWidget* pPlot = window.GetPlot(nDisplay);
  // The casts are unchecked and rely on GetPlot returning the class that belongs to each display.
  // The height plot is rendered itself, the others through the curvilinear plot or rose inside
  // them. BY_HOUR falls to the default, and so would a display added without a case of its own.
  switch (nDisplay) {
    case Window::BY_HEIGHT:
      RenderAtPlotSize(*static_cast<ui::CPlotTurbulenceByHeight*>(pPlot));
      break;
    case Window::BY_SPEED:
      RenderAtPlotSize(static_cast<ui::CPlotTurbulenceBySpeed*>(pPlot)->GetCurvilinearPlot());
      break;
    case Window::BY_SECTOR:
      RenderAtPlotSize(static_cast<ui::CPlotTurbulenceBySector*>(pPlot)->GetRose());
      break;
    case Window::BY_MONTH:
      RenderAtPlotSize(static_cast<ui::CPlotTurbulenceByMonth*>(pPlot)->GetCurvilinearPlot());
      break;
    default:
      RenderAtPlotSize(static_cast<ui::CPlotTurbulenceByHour*>(pPlot)->GetCurvilinearPlot());
      break;
  }
}

// Window creation and the first choice of display stay outside the loop, so a pass is one refresh
// message and one drawing.
void BM_TurbulenceFullRefresh(benchmark::State& state, int nDisplay) {
  const auto pWindow = MakeWindow(nDisplay);
  for (auto _ : state) {
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    RenderDisplay(*pWindow, nDisplay);
  }
  state.counters["speeds"] = static_cast<double>(pWindow->GetSettings()->m_akSpeedColumns.size());
}

// The display's unit with the window's settings, drawn by a bare plot
// shown as the window's is.
template <class TCaboodle, class TPlot, class TGenerate, class TRender>
void RunAnchor(benchmark::State& state, const Window& window, TGenerate generate, TRender render) {
  // Settings and filter description are taken from the window once, before timing, so the anchor
  // computes with the window's inputs but does none of its work in the loop.
  const aeolyx_engine_lib::CVizadivaSettingsTurbulence settings(*window.GetSettings());
  const std::string description = window.GetFilterDescription();
  TPlot plot;
  plot.resize(aeolyx_engine_lib::bench::kPlotWidth, aeolyx_engine_lib::bench::kPlotHeight);
  plot.show();
  for (auto _ : state) {
    // A new caboodle for each pass means no result is carried over from the last one; the plot is
    // kept, as the window keeps its own.
    TCaboodle caboodle;
    generate(caboodle, settings, description);
    plot.SetData(caboodle);
    render(plot);
  }
}

void BM_TurbulenceUnitsAnchor(benchmark::State& state, int nDisplay) {
  const auto pWindow = MakeWindow(nDisplay);
  CWorkbook& workbook = Workbook();
  // A generic lambda, because the sector, month and hour caboodles are different types that share
  // this call. The height caboodle is run through Generate instead and gets its own lambda.
  const auto each = [&workbook](auto& caboodle, const auto& settings, const std::string& description) {
    caboodle.GenerateVizadivas(workbook, settings, description);
  };
  switch (nDisplay) {
    case Window::BY_HEIGHT:
      RunAnchor<aeolyx_engine_lib::CVizadivaTurbulenceByHeightCaboodle, ui::CPlotTurbulenceByHeight>(
          state, *pWindow,
          [&workbook](auto& caboodle, const auto& settings, const std::string& description) {
            caboodle.Generate(workbook, settings, description);
          },
          [](auto& plot) { RenderAtPlotSize(plot); });
      break;
    // Written out because SetData takes a second argument here, which RunAnchor does not pass. The
    // steps otherwise follow RunAnchor, so a change to one belongs in the other as well.
    case Window::BY_SPEED: {
      const aeolyx_engine_lib::CVizadivaSettingsTurbulence settings(*pWindow->GetSettings());
      const std::string description = pWindow->GetFilterDescription();
      ui::CPlotTurbulenceBySpeed plot;
      plot.resize(aeolyx_engine_lib::bench::kPlotWidth, aeolyx_engine_lib::bench::kPlotHeight);
      plot.show();
      for (auto _ : state) {
        aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle caboodle;
        caboodle.GenerateVizadivas(workbook, settings, description);
        plot.SetData(caboodle, false);
        RenderAtPlotSize(plot.GetCurvilinearPlot());
      }
      break;
    }
    case Window::BY_SECTOR:
      RunAnchor<aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle, ui::CPlotTurbulenceBySector>(
          state, *pWindow, each, [](auto& plot) { RenderAtPlotSize(plot.GetRose()); });
      break;
    case Window::BY_MONTH:
      RunAnchor<aeolyx_engine_lib::CVizadivaTurbulenceByMonthCaboodle, ui::CPlotTurbulenceByMonth>(
          state, *pWindow, each, [](auto& plot) { RenderAtPlotSize(plot.GetCurvilinearPlot()); });
      break;
    default:
      RunAnchor<aeolyx_engine_lib::CVizadivaTurbulenceByHourCaboodle, ui::CPlotTurbulenceByHour>(
          state, *pWindow, each, [](auto& plot) { RenderAtPlotSize(plot.GetCurvilinearPlot()); });
      break;
  }
}

// Indexed by display number, so the order must follow the window's display constants, and there
// must be a name for each number below kDisplays.
const char* const kDisplayNames[] = {"Height", "Speed", "Sector", "Month", "Hour"};

// The constant exists to run the lambda during static initialisation, which registers the
// benchmarks before main starts them. A plain loop cannot stand at namespace scope.
const bool kRegistered = [] {
  for (int nDisplay = 0; nDisplay < Window::kDisplays; ++nDisplay) {
    const std::string name = kDisplayNames[nDisplay];
    // The trailing nDisplay is handed on to the benchmark function as its second argument, so one
    // function serves all the displays under separate names.
    benchmark::RegisterBenchmark(("BM_TurbulenceFullRefresh/" + name).c_str(), BM_TurbulenceFullRefresh, nDisplay)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_TurbulenceUnitsAnchor/" + name).c_str(), BM_TurbulenceUnitsAnchor, nDisplay)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
  }
  return true;
}();

// On and off again: the speed plot redrawn with and without the
// categories, nothing computed.
void BM_TurbulenceIECBox(benchmark::State& state) {
  const auto pWindow = MakeWindow(Window::BY_SPEED);
  for (auto _ : state) {
    // Two clicks bring the box back to where it started, so each pass begins in the same state.
    // The reported time covers two redraws, not one.
    pWindow->GetIECCheck()->click();
    RenderDisplay(*pWindow, Window::BY_SPEED);
    pWindow->GetIECCheck()->click();
    RenderDisplay(*pWindow, Window::BY_SPEED);
  }
}
BENCHMARK(BM_TurbulenceIECBox)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Month and hour and back once both have run: their units' inputs are
// unchanged, so only the plots are drawn again.
void BM_TurbulenceDisplaySwitchUnchanged(benchmark::State& state) {
  const auto pWindow = MakeWindow(Window::BY_HOUR);
  ui::CComboBoxOfIntegers& displays = *pWindow->GetDisplayCombo();
  // Does what a user's choice does, then draws the plot, so a switch is timed up to the finished
  // image.
  const auto choose = [&](int nDisplay) {
    displays.SelectItemData(nDisplay);
    emit displays.activated(displays.currentIndex());
    RenderDisplay(*pWindow, nDisplay);
  };
  // MakeWindow has already shown the hour display; showing the month once here keeps its first
  // computation out of the loop. It also leaves the window on the month, so the first switch in
  // the loop is a real change, as is each one after it. A pass holds two switches.
  choose(Window::BY_MONTH);
  for (auto _ : state) {
    choose(Window::BY_HOUR);
    choose(Window::BY_MONTH);
  }
}
BENCHMARK(BM_TurbulenceDisplaySwitchUnchanged)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ---- The predicted-TI export over every speed column of the dataset ----

struct SExportInputs {
  std::string m_sDatasetID;
  std::vector<aeolyx_engine_lib::TriKey> m_akSpeeds;
  // Owns a copy of the filter, because the window it came from is destroyed when ExportInputs
  // returns.
  std::unique_ptr<aeolyx_engine_lib::CFilterCriteria> m_pFilter;
};

SExportInputs ExportInputs() {
  const auto pWindow = MakeWindow(Window::BY_HEIGHT);
  SExportInputs inputs;
  inputs.m_sDatasetID = pWindow->GetDatasetCombo()->GetSelectedDatasetID();
  inputs.m_akSpeeds = pWindow->GetSpeedColumnKeys();
  inputs.m_pFilter = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(*pWindow->GetFilterCriteria());
  return inputs;
}

void BM_PredictedTIExportBuild(benchmark::State& state) {
  const SExportInputs inputs = ExportInputs();
  for (auto _ : state) {
    // The export starts from an empty workbook in each pass; creating and destroying it is
    // included in the time.
    CWorkbook target;
    benchmark::DoNotOptimize(
        ui::BuildPredictedTIWorkbook(Workbook(), inputs.m_sDatasetID, inputs.m_akSpeeds, *inputs.m_pFilter, target, {}));
  }
  state.counters["speeds"] = static_cast<double>(inputs.m_akSpeeds.size());
}
BENCHMARK(BM_PredictedTIExportBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

// The model fits alone, one per speed column with TI.
void BM_PredictedTIModelFitsAnchor(benchmark::State& state) {
  const SExportInputs inputs = ExportInputs();
  const aeolyx_engine_lib::CDataFrame& frame = *Workbook().GetDataset(inputs.m_sDatasetID)->m_pDataFrame;
  for (auto _ : state) {
    for (const aeolyx_engine_lib::TriKey& key : inputs.m_akSpeeds) {
      const aeolyx_engine_lib::CDataColumn* pSpeed = frame.FindColumnByID(key.m_sColumnID);
      const aeolyx_engine_lib::CDataColumn* pTI = aeolyx_engine_lib::FindTIColumn(*pSpeed);
      // A speed without a TI column has nothing to fit. BM_PredictedTIPredictionsAlone makes the
      // same choice, so both cover the same columns.
      if (pTI == nullptr) {
        continue;
      }
      // A new model per column and pass, so each fit starts from nothing.
      aeolyx_engine_lib::CVizadivaNormalTurbulenceModelByDayAndHour model;
      benchmark::DoNotOptimize(model.GenerateWithFilter(frame, pSpeed->GetID(), pTI->GetID(), *inputs.m_pFilter));
    }
  }
}
BENCHMARK(BM_PredictedTIModelFitsAnchor)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the export adds to the fits, split: the predictions written from
// models fitted beforehand.
void BM_PredictedTIPredictionsAlone(benchmark::State& state) {
  const SExportInputs inputs = ExportInputs();
  const aeolyx_engine_lib::CDataFrame& frame = *Workbook().GetDataset(inputs.m_sDatasetID)->m_pDataFrame;
  // The column pointers are borrowed from the frame of the shared workbook, which lives past the
  // benchmark; only the model is owned. The columns must not be removed while these entries are in
  // use.
  struct SFitted {
    const aeolyx_engine_lib::CDataColumn* m_pSpeed;
    const aeolyx_engine_lib::CDataColumn* m_pTI;
    std::unique_ptr<aeolyx_engine_lib::CVizadivaNormalTurbulenceModelByDayAndHour> m_pModel;
  };
  std::vector<SFitted> fitted;
  for (const aeolyx_engine_lib::TriKey& key : inputs.m_akSpeeds) {
    const aeolyx_engine_lib::CDataColumn* pSpeed = frame.FindColumnByID(key.m_sColumnID);
    const aeolyx_engine_lib::CDataColumn* pTI = aeolyx_engine_lib::FindTIColumn(*pSpeed);
    if (pTI != nullptr) {
      auto pModel = std::make_unique<aeolyx_engine_lib::CVizadivaNormalTurbulenceModelByDayAndHour>();
      // Fitting happens before the timed loop, which leaves only the writing of predictions to
      // measure.
      pModel->GenerateWithFilter(frame, pSpeed->GetID(), pTI->GetID(), *inputs.m_pFilter);
      fitted.push_back({pSpeed, pTI, std::move(pModel)});
    }
  }
  const auto nSteps = static_cast<std::size_t>(frame.GetNumberOfTimeSteps());
  for (auto _ : state) {
    for (const SFitted& f : fitted) {
      // Both arrays have one entry per time step and are made afresh for each column in each pass,
      // so their allocation and filling count towards the time.
      std::vector<float> means(nSteps, -999999.0f);
      std::vector<float> predictions(nSteps, -999999.0f);
      ui::WritePredictedTI(frame, *f.m_pSpeed, *f.m_pTI, *f.m_pModel, means, predictions);
      benchmark::DoNotOptimize(predictions.data());
    }
  }
}
BENCHMARK(BM_PredictedTIPredictionsAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_PredictedTISaveAlone(benchmark::State& state) {
  const SExportInputs inputs = ExportInputs();
  CWorkbook target;
  // The workbook is built once, outside the loop, and each pass saves the same content to the same
  // path.
  ui::BuildPredictedTIWorkbook(Workbook(), inputs.m_sDatasetID, inputs.m_akSpeeds, *inputs.m_pFilter, target, {});
  const std::string path = aeolyx_engine_lib::bench::ScratchFile("PredictedTI.aeolyx");
  for (auto _ : state) {
    // The saver is new for each pass, and the file header is also made inside the loop, so both
    // are part of the measured save.
    aeolyx_engine_lib::SWorkbookSaver saver;
    benchmark::DoNotOptimize(saver.SaveWorkbook(
        path, target,
        aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo())));
  }
  // Removed after the last pass, outside the timing. If no file was written, remove returns false
  // and does not throw.
  std::filesystem::remove(path);
}
BENCHMARK(BM_PredictedTISaveAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
