// The sensor corrections of the Revise menu on the ten-year 10-minute mast
// file with its paired speeds typed at 80, 60 and 40 m (each with its TI),
// and its two vanes at 78 and 58 m, each against the engine's own work in
// the same run: Correct Tower Distortion's preview after a change (three
// Annex S pairs; the settings applied to a scratch copy, both methods
// calculated, the Results table filled) against the same settings applied
// to a copy by the engine alone; budget 1 s. Special Adjustments' tentative
// change of the six sensors with its table after a tick, against the
// dataset changer's same tagged step alone; budget 500 ms.
// Qt's offscreen platform stands in for the desktop.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

#include "bench/mast_workbook.h"
#include "bench/offscreen_application.h"
#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "widgets/control_ids.h"
#include "widgets/controls/checkbox_list.h"
#include "ui/revise/dlg_revise_correct_tower_distortion.h"
#include "ui/revise/dlg_revise_special_adjustments.h"
#include "ui/revise/page_special_adjustments.h"

namespace {

using aeolyx_engine_lib::bench::StopBackgroundWork;
using aeolyx_engine_lib::ToCode;

// Ch1..Ch6 speeds in pairs at 80, 60 and 40 m, Ch7 and Ch8 vanes at 78 and
// 58 m, Ch9..Ch14 the speeds' turbulence intensities.
struct STypedMast {
  STypedMast() {
    EnsureOffscreenApplication();
    aeolyx_engine_lib::bench::ImportMastFile(workbook);
    aeolyx_engine_lib::CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
    std::vector<std::string> ids;
    for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
      ids.push_back(pColumn->GetID());
    }
    aeolyx_engine_lib::CDataFrameChangerBasic changer(frame);
    const float heights[] = {80.0f, 80.0f, 60.0f, 60.0f, 40.0f, 40.0f};
    for (std::size_t n = 0; n < 6; ++n) {
      changer.SetColumnType(ids[n], ToCode(aeolyx_engine_lib::EMeasurementType::HWS));
      changer.SetColumnHeight(ids[n], heights[n]);
      changer.SetColumnType(ids[8 + n], ToCode(aeolyx_engine_lib::EMeasurementType::TI));
      changer.SetColumnHeight(ids[8 + n], heights[n]);
      frame.FindColumnByID(ids[n])->AddLink(aeolyx_engine_lib::LINK_TO_TI, frame.FindColumnByID(ids[8 + n]), true);
    }
    changer.SetColumnType(ids[6], ToCode(aeolyx_engine_lib::EMeasurementType::WD));
    changer.SetColumnHeight(ids[6], 78.0f);
    changer.SetColumnType(ids[7], ToCode(aeolyx_engine_lib::EMeasurementType::WD));
    changer.SetColumnHeight(ids[7], 58.0f);
    StopBackgroundWork(workbook);
  }
  aeolyx_engine_lib::CWorkbook workbook;
};

STypedMast& TypedMast() {
  static STypedMast* environment = new STypedMast;
  return *environment;
}

struct STowerDistortion {
  STowerDistortion() : pDialog(std::make_unique<ui::CDlgReviseCorrectTowerDistortion>(&TypedMast().workbook)) {
    pDialog->show();
    pEntire = ui::FindControlAs<QRadioButton>(*pDialog, ui::IDC_CTD_ENTIRE_PERIOD);
    pOnlyFrom = ui::FindControlAs<QRadioButton>(*pDialog, ui::IDC_CTD_ONLY_FROM);
  }
  std::unique_ptr<ui::CDlgReviseCorrectTowerDistortion> pDialog;
  QRadioButton* pEntire = nullptr;
  QRadioButton* pOnlyFrom = nullptr;
};

STowerDistortion& TowerDistortion() {
  static STowerDistortion* environment = new STowerDistortion;
  return *environment;
}

// A switch of the period between the whole record and the same span: the
// computed values go, and the preview computes them again.
void BM_TowerDistortionPreview(benchmark::State& state) {
  STowerDistortion& e = TowerDistortion();
  int n = 0;
  for (auto _ : state) {
    (n++ % 2 == 0 ? e.pOnlyFrom : e.pEntire)->click();
  }
  state.counters["pairs"] = static_cast<double>(e.pDialog->m_settings.m_AnnexS.m_aPairs.size());
}
BENCHMARK(BM_TowerDistortionPreview)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same settings, their values discarded, calculated and applied to a
// copy by the engine alone.
void BM_TowerDistortionEngineAlone(benchmark::State& state) {
  STowerDistortion& e = TowerDistortion();
  aeolyx_engine_lib::CWorkbook& workbook = TypedMast().workbook;
  for (auto _ : state) {
    aeolyx_engine_lib::CModSettingsCorrectTowerDistortion settings = e.pDialog->m_settings;
    for (auto& pair : settings.m_AnnexS.m_aPairs) {
      pair.m_Calculations.Reset();
    }
    settings.m_DEWI.m_Calculations.Reset();
    aeolyx_engine_lib::CWorkbook scratch;
    {
      aeolyx_engine_lib::CWorkbookChanger changer(scratch);
      changer.AddCopiesOfDatasetsFrom(workbook, {workbook.GetFirstDataset()->m_sDatasetID});
    }
    aeolyx_engine_lib::CDataFrame& frame = *scratch.GetFirstDataset()->m_pDataFrame;
    settings.m_AnnexS.Calculate(frame, settings.m_dateRange);
    settings.m_DEWI.Calculate(frame, settings.m_dateRange);
    aeolyx_engine_lib::CModResultsBeforeAndAfter results;
    benchmark::DoNotOptimize(settings.ApplyToDataFrame(frame, results));
  }
}
BENCHMARK(BM_TowerDistortionEngineAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

struct SSpecialAdjustments {
  SSpecialAdjustments() : pDialog(std::make_unique<ui::CDlgReviseSpecialAdjustments>(&TypedMast().workbook)) {
    pDialog->show();
    ui::CCheckboxList& list = pDialog->GetPage(0).GetList();
    for (int n = 1; n < list.GetItemCount(); ++n) {
      list.GetItemButton(n)->click();
    }
    pTicked = list.GetItemButton(0);
  }
  std::unique_ptr<ui::CDlgReviseSpecialAdjustments> pDialog;
  QCheckBox* pTicked = nullptr;
};

SSpecialAdjustments& SpecialAdjustments() {
  static SSpecialAdjustments* environment = new SSpecialAdjustments;
  return *environment;
}

// The first sensor ticked (six adjusted) and unticked (five) in turn; each
// tick replaces the tentative change and fills the table.
void BM_SpecialAdjustmentsTick(benchmark::State& state) {
  SSpecialAdjustments& e = SpecialAdjustments();
  for (auto _ : state) {
    e.pTicked->click();
  }
  state.counters["sensors"] = static_cast<double>(e.pDialog->GetPage(0).GetCandidates().size());
}
BENCHMARK(BM_SpecialAdjustmentsTick)->Unit(benchmark::kMillisecond)->UseRealTime();

// The dataset changer's replacing step alone, with six and five sensors in
// turn as the ticks give them (the same settings twice would be answered
// from the kept results).
void BM_SpecialAdjustmentsChangerAlone(benchmark::State& state) {
  SSpecialAdjustments& e = SpecialAdjustments();
  aeolyx_engine_lib::CModSettingsSpecialAdjustments settings = e.pDialog->GetPage(0).GetSettings();
  const auto candidates = e.pDialog->GetPage(0).GetCandidates();
  settings.m_idDataset = TypedMast().workbook.GetFirstDataset()->m_sDatasetID;
  settings.m_sSessionTag = e.pDialog->GetTag();
  int n = 0;
  for (auto _ : state) {
    settings.m_aSections.assign(candidates.begin() + (n++ % 2), candidates.end());
    settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepReplaceLast;
    aeolyx_engine_lib::CWorkbookChanger changer(TypedMast().workbook);
    benchmark::DoNotOptimize(changer.ModifyDataset(settings, {}));
  }
}
BENCHMARK(BM_SpecialAdjustmentsChangerAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
