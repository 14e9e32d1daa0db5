#pragma once
// What a time-series graph is to draw: series, each one data column's
// values (shared with the column, never copied) with its label, colour,
// units, time context, the time steps to draw and its flag marks. A series
// refers back to the workbook only through its column's key. Report
// sections, the MCP and long-term dialogs and the triple time-series plot
// build and read it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_context.h"
#include "platform/draw_context.h"
#include "widgets/utilities/data_column_markup.h"

namespace aeolyx_engine_lib {
class CDataColumn;
}

namespace ui {

struct SGraphDataSeries {
  std::string m_sLabel;
  // 0: the units are m_sUnits.
  std::int32_t m_iUnitsID = 0;
  std::string m_sUnits;
  platform::ColorRef m_crColor = 0;
  CDataColumnMarkup m_markup;
  // A number the builder may set (the MCP dialogs mark their series 0 or 1).
  std::int32_t m_iTag = 0;
  // Shown in the lower pane of the triple plot when added.
  bool m_bInitiallyShown = false;
  aeolyx_engine_lib::CSegmentChain m_segments;
  // One per time step; -999999 is a missing value. Read-only: a column's
  // series shares the column's own array, which the column copies before
  // any write. Null holds no values.
  std::shared_ptr<const std::vector<float>> m_pValues;
  std::vector<float> m_afSecondValues;
  aeolyx_engine_lib::CTimeContext m_timeContext;
  aeolyx_engine_lib::TriKey m_key;
  std::int64_t m_iFirstExtra = 0;
  std::int64_t m_iSecondExtra = 0;

  // The values, empty when there are none.
  const std::vector<float>& GetValues() const;
  // Gives the series values of its own.
  void SetValues(std::vector<float> values);
};

// A growing list of series moves their values rather than copying them.
static_assert(std::is_nothrow_move_constructible_v<SGraphDataSeries>);

class CGraphDataObject {
 public:
  virtual ~CGraphDataObject() = default;

  std::vector<SGraphDataSeries> m_aSeries;
};

// A series of the column: its key, label with the frame's name, time
// context, units, shown colour, the steps it shows in graphs (flags hidden
// in graphs cut out) and its values, shared.
SGraphDataSeries MakeColumnSeries(const aeolyx_engine_lib::CDataColumn& column);
// The same on the given time context, with the given label, colour and tag.
SGraphDataSeries MakeColumnSeries(const aeolyx_engine_lib::CTimeContext& context,
                                  const aeolyx_engine_lib::CDataColumn& column, const std::string& label,
                                  platform::ColorRef color, std::int32_t tag);
// Appends the column's series; true.
bool AddColumn(CGraphDataObject& graph, const aeolyx_engine_lib::CDataColumn& column);

}  // namespace ui
