#pragma once
// The turbine output window's tests: a model whose power curve spans the
// mast's speeds, and the window opened on the real ten-minute mast file
// with four such models in a scratch library.

#include <memory>
#include <string>

#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/workbook.h"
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
