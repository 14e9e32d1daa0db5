/*
 * Turns a coverage result into plot rows, one per column with its chain, date range, label and
 * colour, after dropping the rows of any earlier result.
 */
#include "ui/plots/plot_missing_data.h"

#include "engine/analysis/statistics/recovery/missing_data.h"

namespace ui {

CPlotMissingData::~CPlotMissingData() = default;

void CPlotMissingData::SetData(const aeolyx_engine_lib::CVizadivaMissingData& result) {
  RemoveAllRows();
  Refresh();
  for (const aeolyx_engine_lib::CVizadivaMissingData::CMissingDataInOneColumn& column :
       result.m_aMissingDataInColumns) {
    AddRow(column.m_CoverageChain, column.m_DateRange, column.m_sLabel,
           static_cast<platform::ColorRef>(column.m_iColor), false);
  }
}

}  // namespace ui
