/*
 * Fills the tabs with datasets in the outer loop and registered tables in the inner one, so the
 * tabs of one dataset stand together. Each maker returns a formatter with the data behind it; a
 * new grid displays the formatter, and the window keeps the instance from then on.
 */
#include "grids/formatters/preview/table_preview_window.h"

#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui::preview {

CTablePreviewWindow::CTablePreviewWindow(aeolyx_engine_lib::CWorkbook& workbook,
                                         const CPreviewTableRegistry& registry, QWidget* parent)
    : QTabWidget(parent) {
  for (const aeolyx_engine_lib::CDataset* dataset : workbook.GetAllDatasets()) {
    if (!dataset->m_bActive || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    for (const SPreviewTable& table : registry.GetTables()) {
      SPreviewTableInstance instance = table.m_fnMake(workbook, *dataset);
      if (instance.m_pFormatter == nullptr) {
        continue;
      }
      auto* pGrid = new CGridFormattedData(this);
      addTab(pGrid, utilities::ToCString(dataset->m_sDatasetID) + QStringLiteral(": ") + table.m_sTitle);
      pGrid->CreateGrid();
      pGrid->DisplayFormatter(*instance.m_pFormatter, false);
      // The formatters' widths are floors; a preview shows every text whole.
      pGrid->FitShownColumns(*instance.m_pFormatter);
      // Pushed once for each addTab and nowhere else, so the index here is the tab number that
      // GetGrid takes.
      m_apGrids.push_back(pGrid);
      m_aTables.push_back(std::move(instance));
    }
  }
}

CTablePreviewWindow::~CTablePreviewWindow() = default;

CGridFormattedData& CTablePreviewWindow::GetGrid(int tab) const { return *m_apGrids.at(static_cast<std::size_t>(tab)); }

}  // namespace ui::preview
