#pragma once
// For the tests of appending from the window: the repository's 10-minute
// mast file cut into parts written to a scratch folder, and imports of such
// parts as datasets of a workbook.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace ui::testing {

class CMastFileParts {
 public:
  CMastFileParts() {
    std::ifstream file(aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
    for (std::string line; std::getline(file, line);) {
      m_asLines.push_back(line);
    }
  }

  std::size_t GetLineCount() const { return m_asLines.size(); }

  // The heading line and the data lines [first, last) as a file.
  std::string Write(const std::string& name, std::size_t first, std::size_t last) const {
    const std::string path = m_folder.GetPath() + name;
    std::ofstream file(path, std::ios::binary);
    file << m_asLines.front() << "\n";
    for (std::size_t i = first; i < last && i < m_asLines.size(); ++i) {
      file << m_asLines[i] << "\n";
    }
    return path;
  }
  std::string WriteText(const std::string& name, const std::string& text) const {
    const std::string path = m_folder.GetPath() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  const std::string& GetFolder() const { return m_folder.GetPath(); }

 private:
  file_functions::CTemporaryFolder m_folder{"aeolyte_append_window_"};
  std::vector<std::string> m_asLines;
};

// The outcome names the application gives, installed while it lives.
class COutcomeNamePreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  COutcomeNamePreferences() { aeolyx_engine_lib::SetUserPreferences(this); }
  ~COutcomeNamePreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
  std::string GetTaskOutcomeName(aeolyx_engine_lib::EResultStatus status) const override {
    static const char* const names[] = {"<na>",    "success", "success with warning", "cancelled",
                                        "skipped", "failed",  "in progress"};
    const auto index = static_cast<std::size_t>(status);
    return index < std::size(names) ? names[index] : "";
  }
};

// The file as a new dataset of the workbook; the workbook's last dataset.
inline aeolyx_engine_lib::CDataset& ImportAsDataset(aeolyx_engine_lib::CWorkbook& workbook, const std::string& path) {
  auto receiver = std::make_shared<callbacks::CQuietReceiver>();
  aeolyx_engine_lib::AddDataToWorkbook(
      workbook, aeolyx_engine_lib::CWorkbookSettingsAddData(aeolyx_engine_lib::CWorkbookSettingsAddData::MODE_ADD, {path}),
      receiver);
  EXPECT_FALSE(workbook.GetAllDatasets().empty()) << path;
  return *workbook.GetAllDatasets().back();
}

}  // namespace ui::testing
