/*
 * Plots one column's values against a direction column's on polar axes. SetData builds one
 * filtered segment chain from both keys and reads both columns through it, then hands the two
 * lists to the base plot. The user's polar settings are carried across that call, and only the
 * title and the radial units are replaced.
 */
#include "ui/plots/plot_polar_scatter_plot.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/column_display_color.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace ui {
namespace {

// Stands in when the data column isn't found; no points are passed on in that case.
constexpr platform::ColorRef kMissingColumnColor = 255;

std::vector<float> ValuesAt(const aeolyx_engine_lib::CWorkbook& workbook, const aeolyx_engine_lib::TriKey& key,
                            const aeolyx_engine_lib::CSegmentChain& chain) {
  // Gives an empty list when the chain has no time grid or no resampled column is found. Both
  // columns are read with the same chain, so that entries at the same index belong together.
  const aeolyx_engine_lib::CDataColumn* pColumn =
      chain.HasTimeGrid() ? workbook.GetResampledDataColumn(key, chain) : nullptr;
  return pColumn != nullptr ? pColumn->GetValues(chain, false) : std::vector<float>();
}

}  // namespace

CPlotPolarScatterPlot::CPlotPolarScatterPlot() {
  m_polarSettings.m_strTitle = "Scatter Plot";
  m_polarSettings.m_strRadialUnits.clear();
  AddCustomAxisLabel(0.0f, "");
}

CPlotPolarScatterPlot::~CPlotPolarScatterPlot() = default;

void CPlotPolarScatterPlot::SetData(const aeolyx_engine_lib::CWorkbook& workbook,
                                    const aeolyx_engine_lib::TriKey& dataKey,
                                    const aeolyx_engine_lib::TriKey& directionKey,
                                    const aeolyx_engine_lib::CFilterCriteria& criteria) {
  // Copied before the base SetData and put back after it, which undoes whatever that call changes
  // in the polar settings.
  const plotting::MPlotPolarSettings kept = m_polarSettings;
  const aeolyx_engine_lib::CDataColumn* pData = workbook.GetDataColumn(dataKey);
  const aeolyx_engine_lib::CDataColumn* pDirection = workbook.GetDataColumn(directionKey);
  std::vector<float> values;
  std::vector<float> directions;
  if (pData != nullptr && pDirection != nullptr) {
    const aeolyx_engine_lib::CSegmentChain chain =
        aeolyx_engine_lib::GetFilteredSegmentChainForKeys(workbook, {dataKey, directionKey}, criteria);
    values = ValuesAt(workbook, dataKey, chain);
    directions = ValuesAt(workbook, directionKey, chain);
  }
  const std::string units = pData != nullptr ? pData->GetUnitsText() : std::string();
  const platform::ColorRef color = pData != nullptr
                                       ? static_cast<platform::ColorRef>(aeolyx_engine_lib::GetDisplayColor(*pData))
                                       : kMissingColumnColor;
  MPlotPolarScatterplot::SetData(values, directions, color, units);
  m_polarSettings = kept;
  // Set after the restore, or the kept title and units would replace the new ones. A missing
  // column leaves its side of " vs. " empty.
  m_polarSettings.m_strTitle = (pData != nullptr ? pData->GetLabel(false) : std::string()) + " vs. " +
                               (pDirection != nullptr ? pDirection->GetLabel(false) : std::string());
  m_polarSettings.m_strRadialUnits = units;
  RecalcLayout();
  update();
}

}  // namespace ui
