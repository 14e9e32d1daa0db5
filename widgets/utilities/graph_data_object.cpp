/*
 * Builds the series a graph draws from a data column in layers. A helper fills in everything but
 * the values, the plain overload adds the column's shared array, and the longer overload then
 * replaces the context, label, colour and tag.
 */
#include "widgets/utilities/graph_data_object.h"

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_cache.h"

namespace ui {
namespace {

// The series of the column without its values.
SGraphDataSeries MakeSeriesWithoutValues(const aeolyx_engine_lib::CDataColumn& column) {
  SGraphDataSeries series;
  series.m_key = column.GetTriKey();
  series.m_sLabel = column.GetLabel(true);
  series.m_timeContext.SetTimeContext(column);
  series.m_iUnitsID = column.GetUnits().m_iUnits;
  series.m_sUnits = column.GetUnits().m_sUnits;
  series.m_crColor = static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(column));
  // Copies the chain out of the cache, so the series holds its own steps to draw.
  series.m_segments = *column.GetCache().GetSegmentChain(aeolyx_engine_lib::CDataColumnCache::DISPLAYED);
  return series;
}

}  // namespace

const std::vector<float>& SGraphDataSeries::GetValues() const {
  // Static, because the returned reference must outlive the call.
  static const std::vector<float> kNoValues;
  return m_pValues != nullptr ? *m_pValues : kNoValues;
}

void SGraphDataSeries::SetValues(std::vector<float> values) {
  // Points the series at a new array instead of writing to the old one, which a column or another
  // series may still share.
  m_pValues = std::make_shared<const std::vector<float>>(std::move(values));
}

SGraphDataSeries MakeColumnSeries(const aeolyx_engine_lib::CDataColumn& column) {
  SGraphDataSeries series = MakeSeriesWithoutValues(column);
  series.m_pValues = column.ShareValues();
  return series;
}

SGraphDataSeries MakeColumnSeries(const aeolyx_engine_lib::CTimeContext& context,
                                  const aeolyx_engine_lib::CDataColumn& column, const std::string& label,
                                  platform::ColorRef color, std::int32_t tag) {
  SGraphDataSeries series = MakeColumnSeries(column);
  // The values, segments, units and key remain the column's.
  series.m_timeContext = context;
  series.m_sLabel = label;
  series.m_crColor = color;
  series.m_iTag = tag;
  return series;
}

bool AddColumn(CGraphDataObject& graph, const aeolyx_engine_lib::CDataColumn& column) {
  graph.m_aSeries.push_back(MakeColumnSeries(column));
  return true;
}

}  // namespace ui
