#pragma once
// The table each grid of a window shows, kept with its grid for the grid's
// copy and export. A grid is laid out from its table only when it is
// shown: a refresh that fills many tables lays out only those on the
// screen, and the rest when a switch of display or format shows them.

#include <map>
#include <memory>

class QWidget;

namespace ui {

class CGridFormattedData;
class CGridFormatter;

class CShownTables {
 public:
  // The grid's table from now on: laid out at once when the grid is shown
  // within the window, else when ShowPending finds it shown.
  void Show(const QWidget& window, CGridFormattedData& grid, std::unique_ptr<CGridFormatter> upTable,
            bool bBestFit = false);
  // Lays out each table not yet laid out whose grid is now shown.
  void ShowPending(const QWidget& window);
  // Before the units that the tables read change or go.
  void Erase(const CGridFormattedData& grid);
  void Clear();

 private:
  struct STable {
    std::unique_ptr<CGridFormatter> m_upTable;
    bool m_bBestFit = false;
    bool m_bLaidOut = false;
  };
  std::map<CGridFormattedData*, STable> m_tables;
};

}  // namespace ui
