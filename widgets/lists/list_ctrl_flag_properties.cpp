/*
 * Fills two tables, one of flags and one of flag rules, and marks in each row whether the item is
 * chosen. In both, InitList must run before Fill, because it supplies the pictures and the columns
 * that Fill writes to. Choices arrive as a bit set indexed like the items, and IsChosen turns a
 * bit into picture 0 or 1. The flag table also fixes at its first InitList whether it has a fifth
 * column, and Fill follows that decision.
 */
#include "widgets/lists/list_ctrl_flag_properties.h"

#include <QAbstractItemView>
#include <QPixmap>

#include <algorithm>
#include <memory>

#include "engine/editing/flags/flag_rule_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/flags/flag.h"
#include "widgets/program_icons.h"

namespace ui {

namespace {

// The order matters: Fill uses 0 for an item that is not chosen and 1 for a chosen one as index
// into this vector.
std::vector<QPixmap> ChoiceImages() { return {LoadProgramIcon(IDI_COLUMN), LoadProgramIcon(IDI_CHOSEN_ITEM)}; }

}  // namespace

// Index 35 reads word 1, bit 3. A choice with too few words makes at() throw instead of reading
// past the end.
bool IsChosen(const ChoiceBits& choice, std::size_t index) {
  return ((choice.at(index / 32) >> (index % 32)) & 1U) != 0;
}

void CListCtrlFlagProperties::InsertColumns() {
  using platform::EColumnAlignment;
  // The name column gives up exactly the 35 that the fifth column takes, so the total width is the
  // same with and without it.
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
    SetImageList(ChoiceImages());
    // Must be settled before InsertColumns below, which reads it. An empty first list of flags
    // means no database column, even if later flags have an ID.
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
    // The record goes in before the cells are written, so that the texts and colours that follow
    // end up in the record that carries the flag ID.
    SetItemData(nRow, std::make_unique<SMediocreDatasetItemData>(nColumns, flag.m_sFlagID));
    SetItemImage(nRow, 0, IsChosen(choice, i) ? 1 : 0);
    SetCellText(nRow, 0, QString::fromStdString(flag.m_sFlagID));
    const auto color = static_cast<std::int32_t>(flag.m_iColor);
    // The cell has no text; the flag's colour is all it shows.
    SetCellText(nRow, 1, {}, {}, color, color);
    SetCellText(nRow, 2, yesNo(flag.m_bIncludeInCalculations));
    SetCellText(nRow, 3, yesNo(flag.m_bDisplayInTimeSeriesGraphs));
    // Without this test, a list whose first flags had no database ID would be written to in a
    // column it does not have.
    if (m_bShowInDB) {
      SetCellText(nRow, 4, yesNo(!flag.m_sDatabaseID.empty()));
    }
  }
  AutoSizeColumns(false);
}

void CListCtrlFlagRuleProperties::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Name"), EColumnAlignment::Left, 150);
  InsertColumn(1, QStringLiteral("Flag"), EColumnAlignment::Left, 100);
  InsertColumn(2, QStringLiteral("Search Criteria"), EColumnAlignment::Left, 250);
  InsertColumn(3, QStringLiteral("Columns To Flag"), EColumnAlignment::Left, 250);
}

void CListCtrlFlagRuleProperties::InitList() {
  if (m_bFirstInit) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    SetImageList(ChoiceImages());
  }
  setColumnCount(0);
  InsertColumns();
  SetupHeaderAndStyles(1, false);
  m_bFirstInit = false;
}

void CListCtrlFlagRuleProperties::Fill(const std::vector<aeolyx_engine_lib::CFlagRuleDefinition>& rules,
                                       const ChoiceBits& choice) {
  namespace texts = aeolyx_engine_lib::modification_texts;
  DeleteAllItems();
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const aeolyx_engine_lib::CFlagRuleDefinition& rule = rules[i];
    // The list was just emptied and no rule is skipped, so the row number equals the rule's index,
    // which is also its bit in the choice.
    const int nRow = InsertItem(static_cast<int>(i), {});
    SetItemImage(nRow, 0, IsChosen(choice, i) ? 1 : 0);
    utilities::StringList criteria;
    // Each criterion becomes one phrase, and the phrases are joined as in "a, b and c". A rule
    // without criteria leaves the cell empty.
    for (const auto& criterion : rule.m_aCriteria) {
      criteria.push_back(texts::DescribeCriterionDefinition(criterion));
    }
    utilities::StringList targets;
    for (const auto& target : rule.m_aColumnsToFlag) {
      targets.push_back(texts::GetColumnsToFlagText(target));
    }
    // One text per column, in the order of InsertColumns; the loop below relies on there being
    // four.
    const std::string cells[] = {rule.m_sName, rule.m_idFlag, utilities::JoinAsList(criteria),
                                 utilities::JoinAsList(targets)};
    for (int nColumn = 0; nColumn < 4; ++nColumn) {
      SetItemText(nRow, nColumn, QString::fromStdString(cells[nColumn]));
    }
  }
}

}  // namespace ui
