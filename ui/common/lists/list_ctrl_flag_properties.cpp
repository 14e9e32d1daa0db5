#include "ui/common/lists/list_ctrl_flag_properties.h"

#include <QAbstractItemView>
#include <QPixmap>

#include <algorithm>
#include <memory>

#include "engine/vocabulary/flags/flag.h"
#include "ui/common/program_icons.h"

namespace ui {

bool IsChosen(const ChoiceBits& choice, std::size_t index) {
  return ((choice.at(index / 32) >> (index % 32)) & 1U) != 0;
}

void CListCtrlFlagProperties::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Name"), EColumnAlignment::Left, m_bShowInDB ? 190 : 225);
  InsertColumn(1, QStringLiteral("Color"), EColumnAlignment::Left, 35);
  InsertColumn(2, QStringLiteral("Include In Calculations"), EColumnAlignment::Center, 125);
  InsertColumn(3, QStringLiteral("Show In Graphs"), EColumnAlignment::Center, 100);
  if (m_bShowInDB) {
    InsertColumn(4, QStringLiteral("In DB"), EColumnAlignment::Center, 35);
  }
}

void CListCtrlFlagProperties::InitList(const std::vector<aeolyx_engine_lib::CFlag>& flags) {
  if (m_bFirstInit) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    SetImageList({LoadProgramIcon(IDI_COLUMN), LoadProgramIcon(IDI_CHOSEN_ITEM)});
    m_bShowInDB = std::any_of(flags.begin(), flags.end(),
                              [](const aeolyx_engine_lib::CFlag& flag) { return !flag.m_sDatabaseID.empty(); });
  }
  setColumnCount(0);
  InsertColumns();
  SetupHeaderAndStyles(1, false);
  m_bFirstInit = false;
}

void CListCtrlFlagProperties::Fill(const std::vector<aeolyx_engine_lib::CFlag>& flags, const ChoiceBits& choice) {
  DeleteAllItems();
  const int nColumns = GetColumnCount();
  const auto yesNo = [](bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); };
  for (std::size_t i = 0; i < flags.size(); ++i) {
    const aeolyx_engine_lib::CFlag& flag = flags[i];
    const int nRow = AddRow({});
    SetItemData(nRow, std::make_unique<SMediocreDatasetItemData>(nColumns, flag.m_sFlagID));
    SetItemImage(nRow, 0, IsChosen(choice, i) ? 1 : 0);
    SetCellText(nRow, 0, QString::fromStdString(flag.m_sFlagID));
    const auto color = static_cast<std::int32_t>(flag.m_iColor);
    SetCellText(nRow, 1, {}, {}, color, color);
    SetCellText(nRow, 2, yesNo(flag.m_bIncludeInCalculations));
    SetCellText(nRow, 3, yesNo(flag.m_bDisplayInTimeSeriesGraphs));
    if (m_bShowInDB) {
      SetCellText(nRow, 4, yesNo(!flag.m_sDatabaseID.empty()));
    }
  }
  AutoSizeColumns(false);
}

}  // namespace ui
