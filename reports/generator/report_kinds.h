#pragma once
// The graph and table kinds of reports: what a classic definition's image
// and table ids select for its definition id, and the kind names (the
// engine's plot and table kind names) that name the newer format's
// elements and every picture and table file.

#include <cstdint>
#include <string>

namespace ui {

struct SReportGraphSelection {
  std::int32_t m_eGraphKind = 0;   // 0: nothing selected
  std::int32_t m_eColumnType = 0;  // measurement type of the column found by type; 0 for none
  bool m_bUseChosenColumn = false;  // the caller's chosen column instead
};

SReportGraphSelection GetReportGraphSelection(std::int32_t definitionID, std::uint64_t imageID);
// 0 for none.
std::int32_t GetReportTableKind(std::int32_t definitionID, std::uint64_t tableID);

// A kind without a name gives the first entry's, "Unknown".
std::string GetReportGraphKindName(std::int32_t kind);
std::string GetReportTableKindName(std::int32_t kind);
// The kind whose name is exactly the text (letter case counts); 0 when none.
std::int32_t GetReportGraphKindFromName(const std::string& name);
std::int32_t GetReportTableKindFromName(const std::string& name);

}  // namespace ui
