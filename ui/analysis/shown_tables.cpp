/*
 * Keeps one formatter per grid and puts off laying it out until the grid is shown within the
 * window, using a flag that Show clears and ShowPending sets.
 */
#include "ui/analysis/shown_tables.h"

#include <QWidget>

#include "grids/grid_formatted_data.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {

void CShownTables::Show(const QWidget& window, CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable,
                        bool bBestFit) {
  STable& table = m_tables[&grid];
  table.m_upTable = std::move(upTable);
  table.m_bBestFit = bBestFit;
  table.m_bLaidOut = false;
  ShowPending(window);
}

void CShownTables::ShowPending(const QWidget& window) {
  for (auto& [pGrid, table] : m_tables) {
    // Qt's isVisibleTo answers whether the grid would show if the window did, so a window still
    // closed counts too.
    if (!table.m_bLaidOut && table.m_upTable != nullptr && pGrid->isVisibleTo(&window)) {
      pGrid->DisplayFormatter(*table.m_upTable, table.m_bBestFit);
      // A table kept at its own widths still widens where its texts need it.
      if (!table.m_bBestFit) {
        pGrid->FitShownColumns(*table.m_upTable);
      }
      table.m_bLaidOut = true;
    }
  }
}

void CShownTables::Erase(const CGridFormattedData& grid) { m_tables.erase(const_cast<CGridFormattedData*>(&grid)); }

void CShownTables::Clear() { m_tables.clear(); }

}  // namespace ui
