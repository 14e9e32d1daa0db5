// The shear-model editor of Revise > Shear Model over two ten-year
// ten-minute datasets: the mast file of the benchmarks with its speeds
// typed in pairs at 80, 60 and 40 m, and the seeded mast with its four
// speed heights. Both checked and selected, two layers, the display
// "observed shear by hour": an edit of the bottom layer's upper end until
// the display's plot is drawn again (1000 x 700, into an off-screen image),
// beside its anchor from the same run, the by-hour unit of both datasets
// on the editor's settings drawn by a bare plot. Target: under 500 ms, and
// within 1.2 x the anchor. Qt's offscreen platform stands in for the
// desktop.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "bench/analysis_window_bench.h"
#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/plots/plot_wind_shear_by_hour.h"
#include "ui/revise/dlg_revise_shear_model.h"

namespace {

using namespace aeolyx_engine_lib;

// The file's first six columns become mean speeds in pairs at 80, 60 and
// 40 m.
void TypeSpeeds(CDataFrame& frame) {
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  for (std::size_t i = 0; i < 6; ++i) {
    CDataColumn& column = *columns[i];
    column.GetTypeForWriting(TestWriteKey()) = ToCode(EMeasurementType::HWS);
    column.GetSubtypeForWriting(TestWriteKey()) = ToCode(EMeasurementSubtype::MEAN);
    column.SetNumericProperty(CDataColumn::HEIGHT, 80.0f - 20.0f * static_cast<float>(i / 2));
  }
  frame.ClearCache(1);
}

// The seeded mast's workbook with the mast file beside it. Once per run.
CWorkbook& Workbook() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    EnsureOffscreenApplication();
    bench::SSeededMast* pSeeded = bench::BuildSeededMast();
    bench::ImportMastFile(pSeeded->m_workbook);
    TypeSpeeds(*pSeeded->m_workbook.m_apDatasets.back()->m_pDataFrame);
    return pSeeded->m_workbook;
  }();
  return workbook;
}

struct SEditor {
  SEditor() : m_dialog(Workbook(), nullptr) {
    const std::vector<std::string> ids = Workbook().GetDatasetIDs(false);
    m_dialog.GetEditor().m_aIncomingCheckedIDs = ids;
    m_dialog.GetEditor().m_aIncomingSelectedIDs = ids;
    m_dialog.show();
    ui::FindControlAs<QPushButton>(m_dialog, ui::IDC_SHEAR_ADD_LAYER)->click();
    auto& display = *ui::FindControlAs<ui::CComboBoxOfIntegers>(m_dialog, ui::IDC_SHEAR_DISPLAY);
    display.SelectItemData(ui::CShearModelEditor::BY_HOUR);
    emit display.activated(display.currentIndex());
    // The bottom layer, whose upper end is edited.
    auto& layers = *ui::FindControlAs<QListWidget>(m_dialog, ui::IDC_SHEAR_LAYERS);
    layers.setCurrentRow(layers.count() - 1);
    m_pPlot = ui::FindControlAs<ui::CPlotWindShearByHour>(m_dialog, 1001);
    bench::FitResultToPlotSize(m_dialog, *m_pPlot);
  }
  ui::CDlgReviseShearModel m_dialog;
  ui::CPlotWindShearByHour* m_pPlot = nullptr;
};

void BM_ShearModelEditorLayerEndEdit(benchmark::State& state) {
  SEditor editor;
  auto& upper = *ui::FindControlAs<QLineEdit>(editor.m_dialog, ui::IDC_SHEAR_UPPER);
  bool bHigher = false;
  const int nBefore = editor.m_dialog.GetEditor().GetUnitsComputed();
  for (auto _ : state) {
    bHigher = !bHigher;
    upper.setText(bHigher ? "45" : "40");
    emit upper.textEdited(upper.text());
    bench::RenderAtPlotSize(*editor.m_pPlot);
  }
  state.counters["units_per_edit"] = static_cast<double>(editor.m_dialog.GetEditor().GetUnitsComputed() - nBefore) /
                                     static_cast<double>(state.iterations());
}

void BM_ShearModelEditorByHourAnchor(benchmark::State& state) {
  SEditor editor;
  const CVizadivaSettingsWindShear settings(*editor.m_dialog.GetEditor().GetAnalysisSettings());
  const std::vector<std::string> ids = Workbook().GetDatasetIDs(false);
  ui::CPlotWindShearByHour plot;
  plot.resize(bench::kPlotWidth, bench::kPlotHeight);
  plot.show();
  for (auto _ : state) {
    CVizadivaWindShearProfileByHourCaboodle unit;
    unit.GenerateVizadivas(Workbook(), ids, settings);
    plot.RemoveAllSeries();
    plot.SetData(unit);
    bench::RenderAtPlotSize(plot);
  }
}

BENCHMARK(BM_ShearModelEditorLayerEndEdit)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ShearModelEditorByHourAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
