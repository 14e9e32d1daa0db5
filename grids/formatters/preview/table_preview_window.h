#pragma once
// A window of our own that shows every registered table of every active
// dataset of a workbook, one tab each, in a formatted-data grid with its
// Copy Table and HTML export. Later table families join by registering.

#include <QTabWidget>
#include <vector>

#include "grids/formatters/preview/preview_tables.h"

namespace ui {
class CGridFormattedData;
}

namespace ui::preview {

class CTablePreviewWindow : public QTabWidget {
 public:
  // Computes every table now; a table whose unit has no result gets no tab.
  CTablePreviewWindow(aeolyx_engine_lib::CWorkbook& workbook, const CPreviewTableRegistry& registry,
                      QWidget* parent = nullptr);
  ~CTablePreviewWindow() override;

  CGridFormattedData& GetGrid(int tab) const;

 private:
  std::vector<SPreviewTableInstance> m_aTables;
  std::vector<CGridFormattedData*> m_apGrids;  // owned by the tabs
};

}  // namespace ui::preview
