// Revise > Vertical Extrapolation on a ten-year ten-minute dataset: the
// mast file of the benchmarks with its channels typed as speeds, speed
// SDs, vanes and thermometers (beside the seeded mast in the workbook). Three target heights,
// every quantity the file has; each press of Extrapolate after a change of
// a height until the new columns' results are on the tabs, beside its
// anchor from the same run, the same settings applied by a workbook
// changer alone as a replaced preview. Target: under 3 s. Qt's offscreen
// platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QPushButton>

#include <memory>
#include <string>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "bench/seeded_mast.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "grids/grid_vertical_extrapolation_heights.h"
#include "ui/revise/dlg_revise.h"
#include "ui/revise/dlg_revise_vertical_extrapolation.h"

namespace {

using namespace aeolyx_engine_lib;

// The file's channels typed as a mast with all four quantities: mean
// speeds and their standard deviations in pairs at 80, 60 and 40 m, vanes
// at 78 and 58 m, thermometers at 78 and 2 m.
void TypeQuantities(CDataFrame& frame) {
  struct SChannel {
    EMeasurementType eType;
    EMeasurementSubtype eSubtype;
    float fHeight;
  };
  std::vector<SChannel> channels;
  for (const EMeasurementSubtype subtype : {EMeasurementSubtype::MEAN, EMeasurementSubtype::SD}) {
    for (const float height : {80.0f, 80.0f, 60.0f, 60.0f, 40.0f, 40.0f}) {
      channels.push_back({EMeasurementType::HWS, subtype, height});
    }
  }
  for (const float height : {78.0f, 58.0f}) {
    channels.push_back({EMeasurementType::WD, EMeasurementSubtype::MEAN, height});
  }
  for (const float height : {78.0f, 2.0f}) {
    channels.push_back({EMeasurementType::TMP, EMeasurementSubtype::MEAN, height});
  }
  const std::vector<CDataColumn*> columns = frame.GetColumns();
  for (std::size_t i = 0; i < channels.size(); ++i) {
    CDataColumn& column = *columns[i];
    column.GetTypeForWriting(TestWriteKey()) = ToCode(channels[i].eType);
    column.GetSubtypeForWriting(TestWriteKey()) = ToCode(channels[i].eSubtype);
    column.SetNumericProperty(CDataColumn::HEIGHT, channels[i].fHeight);
  }
  frame.ClearCache(1);
}

std::string& MastDatasetID() {
  static std::string id;
  return id;
}

CWorkbook& Workbook() {
  static CWorkbook& workbook = []() -> CWorkbook& {
    EnsureOffscreenApplication();
    bench::SSeededMast* pSeeded = bench::BuildSeededMast();
    bench::ImportMastFile(pSeeded->m_workbook);
    // The file's dataset comes after the seeded mast.
    CDataset* pMast = pSeeded->m_workbook.m_apDatasets.back().get();
    TypeQuantities(*pMast->m_pDataFrame);
    MastDatasetID() = pMast->m_sDatasetID;
    return pSeeded->m_workbook;
  }();
  return workbook;
}

// The dialog on the mast file, three heights typed in.
struct SDialog {
  SDialog() : m_dialog(Workbook(), nullptr) {
    m_dialog.resize(1280, 800);
    m_dialog.show();
    auto& datasets = *ui::FindControlAs<ui::CComboBoxOfDatasets>(m_dialog, ui::IDC_REVISE_DATASET_COMBO);
    datasets.SelectDatasetID(MastDatasetID());
    emit datasets.activated(datasets.currentIndex());
    m_pHeights = ui::FindControlAs<ui::CGridVerticalExtrapolationHeights>(m_dialog, ui::IDC_VE_HEIGHTS);
    SetHeights(100.0f);
  }
  void SetHeights(float top) {
    for (int row = 0; row < 3; ++row) {
      m_pHeights->SetText(0, row, QString::number(static_cast<double>(top + 10.0f * static_cast<float>(row))));
    }
    m_dialog.OnGridCellChanged(0, 0);
  }
  ui::CDlgReviseVerticalExtrapolation m_dialog;
  ui::CGridVerticalExtrapolationHeights* m_pHeights = nullptr;
};

void BM_VerticalExtrapolationExtrapolate(benchmark::State& state) {
  SDialog dialog;
  auto& extrapolate = *ui::FindControlAs<QPushButton>(dialog.m_dialog, ui::IDC_VE_EXTRAPOLATE);
  bool bHigher = false;
  for (auto _ : state) {
    bHigher = !bHigher;
    dialog.SetHeights(bHigher ? 105.0f : 100.0f);
    extrapolate.click();
  }
  state.counters["new_columns"] = dialog.m_dialog.GetResults() != nullptr
                                      ? static_cast<double>(dialog.m_dialog.GetResults()->m_aResults.size())
                                      : 0.0;
  ui::FindControlAs<QPushButton>(dialog.m_dialog, ui::IDCANCEL)->click();
}

void BM_VerticalExtrapolationAnchor(benchmark::State& state) {
  SDialog dialog;
  CModSettingsVerticalExtrapolation settings = dialog.m_dialog.GetSettings();
  bool bHigher = false;
  for (auto _ : state) {
    bHigher = !bHigher;
    settings.SetRequestedHeights(bHigher ? std::vector<float>{105.0f, 115.0f, 125.0f}
                                         : std::vector<float>{100.0f, 110.0f, 120.0f});
    settings.m_iSessionStep = kSessionStepReplaceLast;
    CWorkbookChanger changer(Workbook());
    benchmark::DoNotOptimize(changer.ModifyDataset(settings, {}));
  }
  settings.m_iSessionStep = kSessionStepCancel;
  CWorkbookChanger(Workbook()).ModifyDataset(settings, {});
}

BENCHMARK(BM_VerticalExtrapolationExtrapolate)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_VerticalExtrapolationAnchor)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
