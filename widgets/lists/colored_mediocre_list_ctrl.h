#pragma once
// The two layers of the list family that read the cell records: single
// cells in their own colours, selected rows in the list's selection
// colour, and a tooltip per cell.

#include "platform/draw_context.h"
#include "widgets/lists/mediocre_list_ctrl.h"

namespace ui {

class CColoredMediocreListCtrl : public CMediocreListCtrl {
 public:
  explicit CColoredMediocreListCtrl(QWidget* pParent = nullptr) : CMediocreListCtrl(pParent) {}

  // A cell record's colour when it has one; else, for the background, the
  // selection colour on a selected row; else the list's colours. Rows
  // without a record are painted as the style paints them.
  QColor GetCellTextColor(int nRow, int nColumn) const override;
  QColor GetCellBkColor(int nRow, int nColumn) const override;

  platform::ColorRef m_clrSelectedBackground = platform::MakeColorRef(255, 255, 205);
};

class CTTMediocreListCtrl : public CColoredMediocreListCtrl {
 public:
  explicit CTTMediocreListCtrl(QWidget* pParent = nullptr) : CColoredMediocreListCtrl(pParent) {}

  // The cell record's tooltip, else the cell's text, so that a text cut
  // off by its column can be read in full; at most 79 characters.
  QString GetCellToolTip(int nRow, int nColumn) const override;
};

}  // namespace ui
