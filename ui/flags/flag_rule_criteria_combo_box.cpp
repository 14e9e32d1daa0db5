/*
 * Keeps a vector of expressions beside the combo's items: an item's data is the index of its
 * expression, and both selecting and reading go through that index. Each fill empties the two
 * together, then adds item and expression in pairs. Changes made here run with the combo's signals
 * blocked, so a caller does its own follow-up.
 */
#include "ui/flags/flag_rule_criteria_combo_box.h"

#include <QSignalBlocker>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"

namespace ui {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::CColumnExpressionForFlagRule;
using aeolyx_engine_lib::TriKey;

void CFlagRuleCriteriaComboBox::Empty() {
  const QSignalBlocker block(this);
  clear();
  m_aExpressions.clear();
}

void CFlagRuleCriteriaComboBox::AddExpression(const std::string& text, const CColumnExpressionForFlagRule& expression) {
  const QSignalBlocker block(this);
  // The size before the push is the new expression's index: 0 for the first, 1 for the second.
  // Pushing first would shift each by one.
  addItem(QString::fromStdString(text), static_cast<qlonglong>(m_aExpressions.size()));
  m_aExpressions.push_back(expression);
}

void CFlagRuleCriteriaComboBox::FillWithDataFrameColumns(const aeolyx_engine_lib::CDataFrame& frame) {
  Empty();
  for (const aeolyx_engine_lib::CDataColumn* pColumn : frame.GetColumns()) {
    CColumnExpressionForFlagRule expression;
    expression.SetLimitingColumn(pColumn->GetTriKey());
    AddExpression(pColumn->GetID(), expression);
  }
  const QSignalBlocker block(this);
  setCurrentIndex(count() > 0 ? 0 : -1);
}

void CFlagRuleCriteriaComboBox::FillWithColumnID(const std::string& columnID) {
  Empty();
  CColumnExpressionForFlagRule expression;
  // Only the column ID is set, as no frame is at hand to give the rest of the key.
  expression.SetLimitingColumn(TriKey({}, {}, columnID));
  AddExpression(columnID, expression);
}

void CFlagRuleCriteriaComboBox::FillWithExpressions(const std::vector<CColumnExpressionForFlagRule>& expressions,
                                                    const std::vector<std::string>& texts) {
  Empty();
  for (std::size_t index = 0; index < expressions.size() && index < texts.size(); ++index) {
    AddExpression(texts[index], expressions[index]);
  }
  const QSignalBlocker block(this);
  // Qt makes the first item added to an empty combo current, so the selection has to be taken away
  // again.
  setCurrentIndex(-1);
}

void CFlagRuleCriteriaComboBox::SelectExpression(const CColumnExpression& expression) {
  const QSignalBlocker block(this);
  for (int nIndex = 0; nIndex < count(); ++nIndex) {
    const auto index = static_cast<std::size_t>(itemData(nIndex).toLongLong());
    if (index < m_aExpressions.size() && m_aExpressions[index].IsSameSelection(expression)) {
      setCurrentIndex(nIndex);
      return;
    }
  }
  setCurrentIndex(count() > 0 ? 0 : -1);
}

CColumnExpressionForFlagRule CFlagRuleCriteriaComboBox::GetSelectedExpression() const {
  if (currentIndex() < 0) {
    return {};
  }
  const qlonglong index = currentData().toLongLong();
  return index >= 0 && index < static_cast<qlonglong>(m_aExpressions.size())
             ? m_aExpressions[static_cast<std::size_t>(index)]
             : CColumnExpressionForFlagRule();
}

}  // namespace ui
