#pragma once
// The turbines of a turbine library, a row each: name, manufacturer, rotor
// diameter, rated power, the air densities of its power curves, the kind of
// power-curve source, the library folder and the modification time. A
// click on a heading sorts by that column (again: the other way round).
// The list keeps a copy of the library; each row carries its turbine's
// index, which sorting keeps. Rows listed in the highlight list (by index)
// are painted light yellow: the members of the library dialog's group.

#include <cstdint>
#include <vector>

#include "widgets/lists/mediocre_list_ctrl.h"
#include "ui/turbines/turbine_library.h"

namespace ui {

class CListCtrlTurbineLibrary : public CMediocreListCtrl {
 public:
  static constexpr int kColumnCount = 8;

  explicit CListCtrlTurbineLibrary(QWidget* pParent = nullptr);
  ~CListCtrlTurbineLibrary() override;

  void InsertColumns();
  // As many rows as turbines, in library order, each row's index its
  // turbine's; the library is copied.
  void Fill(const CTurbineLibrary& library);
  // The row's eight texts from the turbine.
  void FillRow(const aeolyx_engine_lib::CTurbineProperties& turbine, const std::string& folder, int nRow);
  // -1, 0 or 1 for two turbines (by index) under the column's order.
  int OnCompareItems(std::size_t nFirst, std::size_t nSecond, int nColumn) const;
  // Sorts by the column: ascending first, a repeat reverses.
  void SortByColumn(int nColumn);

  // The turbine index of a row; -1 outside the rows.
  std::int64_t GetRowTurbine(int nRow) const;
  // The row of a turbine; -1 when none.
  int FindRowOfTurbine(std::int64_t nTurbine) const;
  const CTurbineLibrary& GetLibrary() const { return m_library; }

  // The turbines to highlight; -1 entries are ignored.
  void SetHighlighted(std::vector<std::int64_t> turbines);
  bool IsHighlighted(int nRow) const;

  QColor GetCellBkColor(int nRow, int nColumn) const override;
  // The shown columns and rows as tab-separated text, in the list's order,
  // the numbers without thousands separators; false when it cannot be
  // written.
  bool ExportToTextFile(const std::string& path) const;

 private:
  CTurbineLibrary m_library;
  std::vector<std::int64_t> m_anHighlighted;
  int m_nSortColumn = -1;
  bool m_bAscending = true;
};

// The eight texts of a turbine's row; numbers with thousands separators
// as the list shows them, or plain as a file for other programs takes them.
std::vector<std::string> GetTurbineRowTexts(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                            const std::string& folder, bool bGroupedNumbers = true);

}  // namespace ui
