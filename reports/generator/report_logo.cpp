// The logo of classic definitions: read once per report from the
// definition's own folder and shared by every logo element.

#include <fstream>
#include <sstream>

#include "engine/foundation/streams/base64.h"
#include "platform/files.h"
#include "reports/generator/report_generator.h"

namespace ui {
namespace {

// Definitions come from folders others may write: the logo is taken only
// as a plain file name beside the definition.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string FolderOf(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

bool CReportGenerator::GenerateReportLogo(Def::CReportImage& element) {
  if (m_pLogoBase64 != nullptr) {
    return true;
  }
  element.m_strOutput.clear();
  element.m_strOutputName = "Logo";
  if (!IsPlainFileName(element.m_strFileName)) {
    return false;
  }
  std::ifstream file(platform::NativePath(FolderOf(m_pReportDefinition->m_strFilePath) + element.m_strFileName),
                     std::ios::binary);
  if (!file) {
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  m_pLogoBase64 = std::make_unique<std::string>(utilities::EncodeBase64(std::move(content).str()));
  return !m_pLogoBase64->empty();
}

}  // namespace ui
