/*
 * Open puts a new file into a new temporary folder, the conversion writes to the stream, and Close
 * tells whether the output is complete; ReadConversionLine supplies cleaned input lines.
 */
#include "engine/io/import/formats/conversion_output.h"

#include <istream>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {

CConversionOutput::CConversionOutput() = default;

// Defined here because deleting the folder through unique_ptr needs the complete CTemporaryFolder
// type.
CConversionOutput::~CConversionOutput() = default;

bool CConversionOutput::Open(const std::string& fileName) {
  if (m_file.is_open()) {
    m_file.close();
  }
  m_sPath.clear();
  m_pFolder = std::make_unique<file_functions::CTemporaryFolder>("aeolyte_conversion_");
  if (m_pFolder->GetPath().empty() || fileName.empty()) {
    return false;
  }
  m_sPath = m_pFolder->GetPath() + fileName;
  m_file.clear();
  m_file.open(platform::NativePath(m_sPath), std::ios::binary | std::ios::trunc);
  return m_file.is_open();
}

bool CConversionOutput::Close() {
  if (!m_file.is_open()) {
    return false;
  }
  // Flushing first lets good() see a failure on the last buffered bytes.
  m_file.flush();
  const bool written = m_file.good();
  m_file.close();
  return written && !m_file.fail();
}

bool ReadConversionLine(std::istream& input, std::string& line) {
  if (!std::getline(input, line)) {
    return false;
  }
  if (!line.empty() && line.back() == '\r') {
    line.pop_back();
  }
  utilities::RemoveCharacter(line, '\0');
  return true;
}

}  // namespace aeolyx_engine_lib
