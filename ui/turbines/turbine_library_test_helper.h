/*
 * Builds turbine models in memory and gives tests a fixture whose folders live under a temporary
 * directory. MakeTurbine supplies the default model, which the name-taking WriteTurbine passes on
 * to the overload that saves XML. The fixture's members depend on each other: the application is
 * built from the temporary folder's path, and the prompts are registered only while the fixture
 * lives.
 */
#pragma once
// For tests of the turbine windows: a turbine model with several power and
// derating curves and hysteresis conditions, as the editor writes them,
// and a data folder of its own holding the library's folders, with scripted
// prompts and an in-memory profile.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/turbines/turbine_properties.h"
#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/ui_test_helpers.h"
#include "ui/turbines/turbine_library.h"

namespace ui::testing {

inline aeolyx_engine_lib::CTurbineProperties MakeTurbine(const std::string& name) {
  aeolyx_engine_lib::CTurbineProperties turbine;
  turbine.m_strDescription = name;
  turbine.m_strManufacturer = "Maker";
  // Cleared first so that the model holds exactly the two curves added below, whatever a new model
  // starts with.
  turbine.m_aPowerCurves.clear();
  for (const float density : {1.06f, 1.225f}) {
    aeolyx_engine_lib::CTurbinePowerCurve curve;
    curve.SetAirDensity(density);
    curve.SetPoints({3.0f, 4.0f, 5.0f, 6.0f}, {10.0f, 80.0f, 200.0f, 400.0f});
    turbine.m_aPowerCurves.push_back(curve);
  }
  turbine.AddDeratingCurve();
  turbine.m_aDeratingCurves.back().m_fElevation = 1500.0f;
  turbine.m_bEnableHighWindHysteresis = true;
  turbine.m_CutOutConditions.SetPoints({25.0f, 28.0f}, {600.0f, 3.0f});
  turbine.m_RestartConditions.SetPoints({20.0f}, {600.0f});
  return turbine;
}

class CTurbineFolders : public ::testing::Test {
 protected:
  CTurbineFolders() { SetApplicationPrompts(&m_prompts); }
  // A destructor's body runs before the members are destroyed, so the registered pointer is
  // withdrawn while m_prompts still exists.
  ~CTurbineFolders() override { SetApplicationPrompts(nullptr); }

  static std::string Installed() { return CTurbineLibrary::GetTurbineFolder("Installed"); }
  static std::string User() { return CTurbineLibrary::GetTurbineFolder("User"); }
  static std::string Groups() { return CTurbineLibrary::GetTurbineGroupsFolder(); }
  static std::string In(const std::string& folder, const std::string& name) { return folder + "/" + name; }

  static void WriteTurbine(const std::string& folder, const std::string& fileName,
                           const aeolyx_engine_lib::CTurbineProperties& turbine) {
    file_functions::CreateDirectoryPath(folder);
    // A failed assertion returns from this helper only; the calling test goes on unless it checks
    // for fatal failures itself.
    ASSERT_TRUE(aeolyx_engine_lib::SaveToXMLFile(In(folder, fileName), turbine, {}));
  }
  static void WriteTurbine(const std::string& folder, const std::string& fileName, const std::string& name) {
    WriteTurbine(folder, fileName, MakeTurbine(name));
  }
  static void WriteText(const std::string& path, const std::string& text) {
    file_functions::CreateDirectoryPath(file_functions::GetDriveAndDirectory(path));
    // The temporary stream closes at the end of this statement, so the text can be read back at
    // once.
    std::ofstream(path) << text;
  }
  static std::string ReadText(const std::string& path) {
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  CTestPreferences m_preferences{false};
  // Must stay declared before m_application, whose initializer reads this folder's path.
  file_functions::CTemporaryFolder m_data{"aeolyte_turbines_"};
  CMemoryProfileApplication m_application{m_data.GetPath()};
  platform::CScriptedUserPrompts m_prompts;
};

}  // namespace ui::testing
