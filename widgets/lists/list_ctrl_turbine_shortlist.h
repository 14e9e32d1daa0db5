#pragma once
// The turbine output window's shortlist: per row the model's name, the hub
// height and a cell filled with the turbine's colour.

#include <string>

#include "platform/draw_context.h"
#include "widgets/lists/colored_mediocre_list_ctrl.h"

namespace ui {

class CListCtrlTurbineShortlist final : public CColoredMediocreListCtrl {
 public:
  explicit CListCtrlTurbineShortlist(QWidget* pParent = nullptr);

  // "Name" takes what the fixed "Hub Ht" and "Color" columns leave of the
  // list's width.
  void InsertColumns(int nListWidth);
  // Appends a row and returns its index.
  int AppendTurbineRow(const std::string& name, const std::string& hubHeight, platform::ColorRef colour);
  void SetTurbineRow(int nRow, const std::string& name, const std::string& hubHeight, platform::ColorRef colour);
};

}  // namespace ui
