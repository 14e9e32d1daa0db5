/*
 * Collects lines, each with the indent level in force when it was added, and writes them out on
 * request.
 */
#include "engine/foundation/texts/text_report.h"

#include <fstream>

#include "platform/files.h"

namespace callbacks {

void CTextReport::IncreaseIndent() { ++m_iIndent; }

void CTextReport::DecreaseIndent() {
  // The floor at 0 matters to WriteToFile, where a negative level cast to std::size_t would ask
  // for an enormous string of tabs.
  if (m_iIndent > 0) {
    --m_iIndent;
  }
}

void CTextReport::AddLine(const std::string& text) { m_aLines.emplace_back(m_iIndent, text); }

void CTextReport::AddBlankLine() { m_aLines.emplace_back(m_iIndent, std::string()); }

bool CTextReport::WriteToFile(const std::string& path) const {
  // Binary mode keeps the explicit CR LF as written; text mode on Windows would expand its LF
  // again.
  std::ofstream file(platform::NativePath(path), std::ios::binary | std::ios::trunc);
  if (!file.is_open()) {
    return false;
  }
  for (const auto& [level, text] : m_aLines) {
    file << std::string(static_cast<std::size_t>(level), '\t') << text << "\r\n";
  }
  // Closing flushes the buffer, so a late write error shows up before fail() is read.
  file.close();
  return !file.fail();
}

}  // namespace callbacks
