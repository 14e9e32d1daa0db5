/*
 * Keeps a list of turbines whose third cell carries a colour and no text. InsertColumns has to
 * come before the first AppendTurbineRow, which sizes the row's record by the columns present and
 * then hands over to SetTurbineRow. SetTurbineRow also rewrites an existing row in place.
 */
#include "widgets/lists/list_ctrl_turbine_shortlist.h"

#include <QAbstractItemView>

#include <algorithm>
#include <memory>

namespace ui {

namespace {
constexpr int kHubHeightWidth = 45;
constexpr int kColourWidth = 35;
constexpr int kColourColumn = 2;
}  // namespace

CListCtrlTurbineShortlist::CListCtrlTurbineShortlist(QWidget* pParent) : CColoredMediocreListCtrl(pParent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void CListCtrlTurbineShortlist::InsertColumns(int nListWidth) {
  using platform::EColumnAlignment;
  // A list 300 wide gives the name 196. The 104 covers the two fixed columns (45 + 35) and 24
  // more; below a list width of 164 the name stays at 60.
  InsertColumn(0, QStringLiteral("Name"), EColumnAlignment::Left, std::max(60, nListWidth - 104));
  InsertColumn(1, QStringLiteral("Hub Ht"), EColumnAlignment::Right, kHubHeightWidth);
  InsertColumn(kColourColumn, QStringLiteral("Color"), EColumnAlignment::Center, kColourWidth);
  // The headings whole in the program's font.
  WidenColumnsToContents();
}

int CListCtrlTurbineShortlist::AppendTurbineRow(const std::string& name, const std::string& hubHeight,
                                                platform::ColorRef colour) {
  const int nRow = InsertItem(GetItemCount(), {});
  // The record comes before the cells are set, because it is where a cell's colours are kept.
  SetItemData(nRow, std::make_unique<SMediocreItemData>(GetColumnCount()));
  SetTurbineRow(nRow, name, hubHeight, colour);
  return nRow;
}

void CListCtrlTurbineShortlist::SetTurbineRow(int nRow, const std::string& name, const std::string& hubHeight,
                                             platform::ColorRef colour) {
  SetCellText(nRow, 0, QString::fromStdString(name));
  SetCellText(nRow, 1, QString::fromStdString(hubHeight));
  SetCellText(nRow, kColourColumn, {}, {}, static_cast<std::int32_t>(colour));
  // A long name or height scrolls across rather than being cut.
  WidenColumnsToContents();
}

}  // namespace ui
