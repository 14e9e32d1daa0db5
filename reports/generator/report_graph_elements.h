#pragma once
// The graph kinds a report draws: each kind one drawer in the table of
// report_graph_elements.cpp.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/generator/report_figure.h"

namespace aeolyx_engine_lib {
class CDataColumn;
class CDataFrame;
}  // namespace aeolyx_engine_lib

namespace ui {

class CReportGenerator;

// A picture no larger than this on either side: definitions come from
// folders others may write.
inline constexpr int kMostReportPicturePixels = 4000;

struct SReportGraphRequest {
  CReportGenerator& generator;
  aeolyx_engine_lib::CDataFrame& frame;
  int nWidth;
  int nHeight;
  std::int32_t eColumnType;
  // The element's column: the chosen one or the frame's primary column of
  // the type; null when there is none.
  const aeolyx_engine_lib::CDataColumn* pColumn;
  // When given, the drawn plot's figures as its Export Data command writes
  // them.
  std::string* pDataText = nullptr;
  // Where a kind that draws nothing says why, as its window does (periods
  // left out for their coverage); left empty, the report gives its general
  // reason.
  std::string* pReason = nullptr;
};

// The picture as PNG bytes; empty when the kind has nothing to draw.
using FDrawReportGraph = std::string (*)(const SReportGraphRequest& request);

// The drawer of a kind; null for a kind that draws nothing. `classic`: the
// kinds only classic definitions select are drawn too.
FDrawReportGraph FindReportGraphDrawer(std::int32_t kind, bool classic);
// Every kind that draws, ascending.
std::vector<std::int32_t> GetReportGraphKinds();
// What the kind reads of the report's selection (EReportNeed flags of
// report_selection.h); 0 for a kind that does not draw.
std::uint32_t GetReportGraphKindNeeds(std::int32_t kind);
// The dialog template of the window that shows the kind's figures; 0 for a
// kind that does not draw.
int GetReportGraphKindWindow(std::int32_t kind);

// The kind drawn on the report's selection at the size in pixels: the
// element's column is the chosen one, else the primary column of the type
// (none for type 0). Nothing, and no reason, for a kind that does not draw
// or an empty size. `pDataText`, when given, gets the drawn plot's figures
// as its Export Data command writes them (empty for none).
SReportFigure MakeReportGraph(CReportGenerator& generator, std::int32_t kind, std::int32_t columnType,
                              bool bUseChosenColumn, int nWidth, int nHeight, bool classic,
                              std::string* pDataText = nullptr);

// "Graph_" and the kind's name, then "_" and the column type's code when
// the type is not 0.
std::string MakeReportImageName(std::int32_t kind, std::int32_t columnType);

}  // namespace ui
