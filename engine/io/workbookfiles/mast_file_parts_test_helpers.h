#pragma once
// For the tests of appending: the repository's 10-minute mast file cut into
// parts written to a scratch folder.

#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"

namespace aeolyx_engine_lib::testing {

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
