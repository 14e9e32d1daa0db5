#pragma once
// For the tests of appending: the repository's 10-minute mast file cut into
// parts written to a scratch folder, and an append of such parts onto a
// dataset.

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/editing/modifications/append/append_progress.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"

namespace aeolyx_engine_lib::testing {

// Appends with the settings it is first asked about; asked again (a
// conflict), it stops asking, so that the file fails.
class CAppendWithFirstSettings : public callbacks::IAppendCallback {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  int ReviewAppendSettings(SAppendSettingsQuery&) override {
    return std::exchange(m_bAsked, true) ? 0 : RETRY_WITH_SETTINGS;
  }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
  bool m_bAsked = false;
};

inline void AppendFiles(CWorkbook& workbook, const std::string& datasetID, const std::vector<std::string>& paths) {
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_APPEND;
  request.m_asFiles = paths;
  request.m_idTargetDataset = datasetID;
  AddDataToWorkbook(workbook, request, std::make_shared<CAppendWithFirstSettings>());
}

class CMastFileParts {
 public:
  explicit CMastFileParts(const std::string& folderPrefix) : m_folder(folderPrefix) {
    std::ifstream file(TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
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
  file_functions::CTemporaryFolder m_folder;
  std::vector<std::string> m_asLines;
};

}  // namespace aeolyx_engine_lib::testing
