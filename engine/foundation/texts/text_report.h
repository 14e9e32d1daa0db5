#pragma once
// An indented, line-oriented account of what an operation did (which
// columns a reconstruction filled and how well, the regression tables of a
// long-term adjustment), shared by the transmitters that fill it and saved
// by the user interface as a text file. Filled by one operation at a time;
// it has no lock.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace callbacks {

class CTextReport {
 public:
  // Indentation level and text of each line, in the order added.
  using Line = std::pair<std::int64_t, std::string>;

  virtual ~CTextReport() = default;

  void IncreaseIndent();
  // Never below 0.
  void DecreaseIndent();
  void AddLine(const std::string& text);
  void AddBlankLine();
  const std::vector<Line>& GetLines() const { return m_aLines; }

  // Replaces the file with the lines, each indented by tabs and ended by
  // CR LF. False when the file cannot be opened or written.
  bool WriteToFile(const std::string& path) const;

 private:
  std::vector<Line> m_aLines;
  std::int64_t m_iIndent = 0;
};

}  // namespace callbacks
