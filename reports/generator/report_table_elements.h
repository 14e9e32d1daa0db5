#pragma once
// The table kinds a report makes: each kind one maker in the table of
// report_table_elements.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/generator/report_figure.h"

namespace ui {

class CReportGenerator;

struct SReportTableRequest {
  CReportGenerator& generator;
  int nFontSize;
  // Where a kind that makes no table says why; left empty, the report
  // gives its general reason.
  std::string* pReason = nullptr;
};

// The HTML table; empty when the kind's data are missing.
using FMakeReportTable = std::string (*)(const SReportTableRequest& request);

// Null for a kind that makes no table.
FMakeReportTable FindReportTableMaker(std::int32_t kind);
// Every kind that makes a table, ascending.
std::vector<std::int32_t> GetReportTableKinds();
// What the kind reads of the report's selection (EReportNeed flags of
// report_selection.h); 0 for a kind that makes no table.
std::uint32_t GetReportTableKindNeeds(std::int32_t kind);
// The dialog template of the window that shows the kind's figures; 0 for a
// kind that makes no table.
int GetReportTableKindWindow(std::int32_t kind);

// The kind's table on the report's selection, or the reason the selection
// makes none; nothing, and no reason, for a kind that makes no table.
SReportFigure MakeReportTable(CReportGenerator& generator, std::int32_t kind, int fontSize);

// "Table_" and the name of the kind the ids select ("Unknown" for a kind
// without a name).
std::string MakeReportTableName(std::int32_t definitionID, std::uint64_t tableID);

}  // namespace ui
