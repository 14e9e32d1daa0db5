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
#include "engine/io/workbookfiles/mast_file_parts_test_helpers.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace ui::testing {

// The parts of the mast file in a scratch folder of the window tests.
class CMastFileParts : public aeolyx_engine_lib::testing::CMastFileParts {
 public:
  CMastFileParts() : aeolyx_engine_lib::testing::CMastFileParts("aeolyte_append_window_") {}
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
