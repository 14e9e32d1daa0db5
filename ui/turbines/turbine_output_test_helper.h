#pragma once
// The turbine output window's tests: a model whose power curve spans the
// mast's speeds, and the window opened on the real ten-minute mast file
// with four such models in a scratch library.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "platform/window_messages.h"
#include "ui/turbines/dlg_turbine_output.h"
#include "ui/turbines/turbine_library_test_helper.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/utilities/append_files_test_helper.h"
#include "widgets/utilities/profile_functions.h"

namespace ui::testing {

// At 80 and 100 m.
inline aeolyx_engine_lib::CTurbineProperties MakeModel(const std::string& name, float rated) {
  aeolyx_engine_lib::CTurbineProperties turbine = MakeTurbine(name);
  turbine.m_fRatedPower = rated;
  turbine.m_afHubHeights = {80.0f, 100.0f};
  turbine.m_aPowerCurves.resize(1);
  turbine.m_aPowerCurves[0].SetAirDensity(1.225f);
  turbine.m_aPowerCurves[0].SetPoints({3.0f, 5.0f, 8.0f, 12.0f, 25.0f},
                                      {0.0f, 0.2f * rated, 0.6f * rated, rated, rated});
  turbine.m_bEnableHighWindHysteresis = false;
  return turbine;
}

class CTurbineOutputFixture : public CTurbineFolders {
 protected:
  // The first steps of every column of the workbook's dataset flagged
  // "Curtailed", a flag the calculations leave out by default.
  void FlagCurtailed(std::int64_t steps) {
    aeolyx_engine_lib::CDataFrame& frame = *m_workbook.GetAllDatasets().front()->m_pDataFrame;
    frame.GetFlagManagerForWriting(aeolyx_engine_lib::TestWriteKey())
        .AddFlagIfNew(aeolyx_engine_lib::CFlag("Curtailed", 0x119FFF, false, false, ""));
    for (aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
      aeolyx_engine_lib::CSegmentChain chain(pColumn->GetTimeContext(), aeolyx_engine_lib::CSegment(0, steps - 1));
      pColumn->GetFlaggedSegmentsForWriting(aeolyx_engine_lib::TestWriteKey()).MergeChain("Curtailed", chain);
      pColumn->ClearCache(0);
    }
  }

  void SetUp() override {
    for (const char* name : {"Alpha", "Bravo", "Charlie", "Delta"}) {
      WriteTurbine(User(), std::string(name) + ".wtp", MakeModel(name, 1500.0f));
    }
    ImportAsDataset(m_workbook, m_sDataPath.empty()
                                    ? aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv")
                                    : m_sDataPath);
    // Without an air density column the density adjustment is an error.
    utilities::WriteProfileInt(m_application, CDlgTurbineOutput::kSettingsSection, "TurbineOutputDensityAdjust", 0);
  }

  std::unique_ptr<CDlgTurbineOutput> Open() {
    auto pWindow = std::make_unique<CDlgTurbineOutput>(&m_workbook, nullptr);
    pWindow->show();
    platform::SendWindowMessage(pWindow.get(), platform::WMU_REFRESH);
    EXPECT_NE(pWindow->GetWorkhorse(), nullptr) << pWindow->GetDatasetCombo()->count();
    return pWindow;
  }

  static std::size_t Index(const CDlgTurbineOutput& window, const std::string& name) {
    return static_cast<std::size_t>(window.GetLibrary().FindTurbineByName(name));
  }

  aeolyx_engine_lib::CWorkbook m_workbook;
  // Another mast file than the real one; set before SetUp.
  std::string m_sDataPath;
};

}  // namespace ui::testing
