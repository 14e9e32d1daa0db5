// The criteria rows of the flag rule editor: each row reads as a sentence
// ("Value of <column> is greater than <value> <units>") and edits one
// criterion; rows 1 to 3 are taken in and out of use in order.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/editing/flags/flag_rule_texts.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_rule_column_choices.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/kept_numbers.h"
#include "ui/flags/dlg_flag_rule_properties.h"
#include "ui/flags/flag_rule_criteria_combo_box.h"

namespace ui {

using aeolyx_engine_lib::CColumnExpression;
using aeolyx_engine_lib::CColumnExpressionForFlagRule;
using aeolyx_engine_lib::CFlagRuleCriteriaDefinition;
using aeolyx_engine_lib::EComparison;
using aeolyx_engine_lib::ECriterionType;
namespace texts = aeolyx_engine_lib::modification_texts;

namespace {

// The ID of the one column the expression names; empty when it names none.
std::string NamedColumnID(const CColumnExpression& expression) {
  return expression.IsSingleColumn() ? expression.m_akLimitingColumns.front().m_sColumnID : std::string();
}

// The comparisons that use both limits; PresentRows shows the second value box for these alone.
bool IsRange(EComparison comparison) {
  return comparison == EComparison::IS_WITHIN_RANGE || comparison == EComparison::IS_OUTSIDE_RANGE;
}

}  // namespace

void CDlgFlagRuleProperties::FillKindCombos() {
  for (SRow& row : m_aRows) {
    const QSignalBlocker block(row.m_pKind);
    row.m_pKind->clear();
    for (const ECriterionType kind :
         {ECriterionType::VALUE_OF, ECriterionType::RATIO_OF, ECriterionType::DIFFERENCE_BETWEEN,
          ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN}) {
      // The enum value is the item's data: WriteRows selects by it and ReadRows casts it back, so
      // neither depends on the order of the items.
      row.m_pKind->AddItem(texts::GetCriterionKindText(kind), static_cast<std::int64_t>(kind));
    }
  }
}

// Row n edits criterion n, so with two criteria rows 0 and 1 get a pointer and row 2 gets null.
// The pointer leads into m_rule.m_aCriteria, which ReadRows clears and refills, so fetch it again
// after a read instead of holding it. nRow must not be negative.
const CFlagRuleCriteriaDefinition* CDlgFlagRuleProperties::FindCriterion(int nRow) const {
  return nRow < static_cast<int>(m_rule.m_aCriteria.size()) ? &m_rule.m_aCriteria[static_cast<std::size_t>(nRow)]
                                                            : nullptr;
}

// In column-name mode: the chosen dataset's columns, else only the column
// the criterion names (an empty ID empties the combo); a row without a
// criterion keeps its combo when no dataset is chosen.
void CDlgFlagRuleProperties::FillNamedColumnCombo(CFlagRuleCriteriaComboBox& combo, int nRow,
                                                  const std::string& columnID) const {
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame()) {
    combo.FillWithDataFrameColumns(*pFrame);
  } else if (FindCriterion(nRow) != nullptr) {
    combo.Empty();
    if (!columnID.empty()) {
      combo.FillWithColumnID(columnID);
      combo.SelectExpression(combo.GetSelectedExpression());
    }
  }
}

// Builds the list from the criterion in m_rule, not from the row's other widgets, so the rule has
// to be up to date first. The old selection is taken before the fill wipes it and is found again
// by expression, since its position may differ in the new list; when it is gone, the first item is
// selected.
void CDlgFlagRuleProperties::FillFirstColumnCombo(int nRow, bool bKeepSelection) {
  CFlagRuleCriteriaComboBox& combo = *m_aRows[static_cast<std::size_t>(nRow)].m_pFirstColumn;
  const CColumnExpressionForFlagRule remembered = combo.GetSelectedExpression();
  const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
  if (IsColumnNameMode()) {
    std::string first;
    // A criterion of two columns gives its first name only if its second side names a single
    // column too. Otherwise the name stays empty and, with no dataset chosen, the combo ends up
    // empty.
    if (pCriterion != nullptr &&
        (pCriterion->m_eType == ECriterionType::VALUE_OF || !NamedColumnID(pCriterion->m_columnExpression2).empty())) {
      first = NamedColumnID(pCriterion->m_columnExpression1);
    }
    FillNamedColumnCombo(combo, nRow, first);
  } else {
    // A row without a criterion is offered the choices for the value of one column.
    const ECriterionType kind = pCriterion != nullptr ? pCriterion->m_eType : ECriterionType::VALUE_OF;
    const std::vector<CColumnExpressionForFlagRule> choices =
        aeolyx_engine_lib::GetCriterionColumnChoices(kind != ECriterionType::VALUE_OF);
    std::vector<std::string> choiceTexts;
    for (const CColumnExpressionForFlagRule& choice : choices) {
      choiceTexts.push_back(texts::GetFirstColumnExpressionText(choice));
    }
    combo.FillWithExpressions(choices, choiceTexts);
  }
  // Unlike the second column, the first always has a choice when it can.
  const QSignalBlocker block(&combo);
  combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
  if (bKeepSelection && combo.count() > 0) {
    combo.SelectExpression(remembered);
  }
}

// The choices depend on the first column held in m_rule, so the first combo must be filled and
// read back before this runs.
void CDlgFlagRuleProperties::FillSecondColumnCombo(int nRow, bool bKeepSelection) {
  CFlagRuleCriteriaComboBox& combo = *m_aRows[static_cast<std::size_t>(nRow)].m_pSecondColumn;
  const CColumnExpressionForFlagRule remembered = combo.GetSelectedExpression();
  const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
  if (IsColumnNameMode()) {
    std::string second;
    // The mirror of the first column's test: a name is given only for a two-column kind whose
    // first side names a single column.
    if (pCriterion != nullptr && pCriterion->m_eType != ECriterionType::VALUE_OF &&
        !NamedColumnID(pCriterion->m_columnExpression1).empty()) {
      second = NamedColumnID(pCriterion->m_columnExpression2);
    }
    FillNamedColumnCombo(combo, nRow, second);
  } else {
    // Choices relative to a selector; a named first column has none of its own.
    CColumnExpression first;
    if (pCriterion != nullptr && !pCriterion->m_columnExpression1.IsSingleColumn()) {
      first = pCriterion->m_columnExpression1;
    }
    const std::vector<CColumnExpressionForFlagRule> choices = aeolyx_engine_lib::GetRelatedColumnChoices(first);
    std::vector<std::string> choiceTexts;
    for (const CColumnExpressionForFlagRule& choice : choices) {
      choiceTexts.push_back(texts::GetSecondColumnExpressionText(choice));
    }
    combo.FillWithExpressions(choices, choiceTexts);
  }
  const QSignalBlocker block(&combo);
  // Drops the first item that a fill from a dataset selects. With bKeepSelection set and a list
  // that is not empty, an item is selected in the end all the same, because SelectExpression falls
  // back to the first when nothing matches.
  combo.setCurrentIndex(-1);
  if (bKeepSelection && combo.count() > 0) {
    combo.SelectExpression(remembered);
  }
}

// Which comparisons are offered depends on the kind of the criterion, so each row's list is
// rebuilt and its former choice looked up by enum value, not by position.
void CDlgFlagRuleProperties::FillComparisonCombos() {
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    CComboBoxOfIntegers& combo = *m_aRows[static_cast<std::size_t>(nRow)].m_pComparison;
    const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
    const ECriterionType kind = pCriterion != nullptr ? pCriterion->m_eType : ECriterionType::VALUE_OF;
    std::int64_t remembered = -1;
    if (!combo.GetSelectedItemData(remembered)) {
      // Set again so that nothing depends on what a failed call leaves in the variable.
      remembered = -1;
    }
    std::vector<EComparison> comparisons;
    std::vector<std::string> comparisonTexts;
    texts::GetComparisonChoices(kind, comparisons, comparisonTexts);
    const QSignalBlocker block(&combo);
    combo.clear();
    for (std::size_t index = 0; index < comparisons.size(); ++index) {
      combo.AddItem(comparisonTexts[index], static_cast<std::int64_t>(comparisons[index]));
    }
    combo.SelectItemData(remembered);
  }
}

// Carries m_rule into the widgets, the reverse of ReadRows. The combos must be filled beforehand,
// since only an item already in the list can be selected. A row without a criterion shows the
// blank one, while its column combos keep their selection.
void CDlgFlagRuleProperties::WriteRows() {
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
    CFlagRuleCriteriaDefinition blank;
    // The comparison an unused row starts from: once its box is ticked, ReadRows takes it from the
    // combo like any other.
    blank.m_eComparison = EComparison::GREATER_THAN;
    const CFlagRuleCriteriaDefinition& criterion = pCriterion != nullptr ? *pCriterion : blank;
    {
      const QSignalBlocker blockKind(row.m_pKind);
      const QSignalBlocker blockComparison(row.m_pComparison);
      const QSignalBlocker blockInUse(row.m_pInUse);
      row.m_pKind->SelectItemData(static_cast<std::int64_t>(criterion.m_eType));
      row.m_pComparison->SelectItemData(static_cast<std::int64_t>(criterion.m_eComparison));
      // ReadRows goes by this tick alone, so it has to match whether the criterion exists.
      row.m_pInUse->setChecked(pCriterion != nullptr);
    }
    // Shown rounded, kept whole: a rule saved with its limits untouched
    // keeps the limits it had.
    for (const auto& [pEdit, fValue] :
         {std::pair{row.m_pValue1, criterion.m_fParameter1}, std::pair{row.m_pValue2, criterion.m_fParameter2}}) {
      ShowKeptNumber(*pEdit, fValue);
    }
    if (pCriterion != nullptr) {
      row.m_pFirstColumn->SelectExpression(pCriterion->m_columnExpression1);
      row.m_pSecondColumn->SelectExpression(pCriterion->m_columnExpression2);
    }
  }
}

// Rebuilds the criteria from the widgets. Ticked rows are appended without gaps, so criterion n
// belongs to row n only while the ticked rows come first: with rows 0 and 2 ticked, row 2 would
// become criterion 1. The enabling of the boxes in PresentRows keeps that order.
void CDlgFlagRuleProperties::ReadRows() {
  m_rule.m_aCriteria.clear();
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    const SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    // Row 0's box is hidden and ticked while the rule has criteria.
    if (!row.m_pInUse->isChecked()) {
      continue;
    }
    CFlagRuleCriteriaDefinition criterion;
    std::int64_t data = 0;
    // With no kind selected the type becomes the one of value 0; the comparison below falls back
    // to EQUAL_TO instead.
    criterion.m_eType = static_cast<ECriterionType>(row.m_pKind->GetSelectedItemData(data) ? data : 0);
    criterion.m_columnExpression1 = row.m_pFirstColumn->GetSelectedExpression();
    // An item filled from a dataset holds the column's whole key, so the dataset part is cleared
    // before the rule keeps the expression.
    criterion.m_columnExpression1.ClearDatasetReferences();
    criterion.m_columnExpression2 = row.m_pSecondColumn->GetSelectedExpression();
    criterion.m_columnExpression2.ClearDatasetReferences();
    criterion.m_eComparison = static_cast<EComparison>(
        row.m_pComparison->GetSelectedItemData(data) ? data : static_cast<std::int64_t>(EComparison::EQUAL_TO));
    // A limit the user left as shown is the one it showed; a typed one
    // reads as the C conversion does: text that is no number reads as 0.
    const auto readValue = [](const QLineEdit& edit) {
      // The conversion reads as far as the text is a number, so "12abc" gives 12.
      return static_cast<float>(ReadKeptNumberOr(
          edit, [](const QString& text) { return static_cast<double>(std::strtof(text.toUtf8().constData(), nullptr)); }));
    };
    criterion.m_fParameter1 = readValue(*row.m_pValue1);
    criterion.m_fParameter2 = readValue(*row.m_pValue2);
    m_rule.m_aCriteria.push_back(criterion);
  }
}

// A rule without criteria still counts as one row, which leaves the box of row 1 on view.
int CDlgFlagRuleProperties::GetShownRowCount() const {
  return std::clamp(static_cast<int>(m_rule.m_aCriteria.size()), 1, kRowCount);
}

std::string CDlgFlagRuleProperties::GetJoinWordText(int nRow) const {
  const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
  if (pCriterion == nullptr) {
    return {};
  }
  // Reads as "ratio of A to B" or "difference between A and B". A value of one column gets "and"
  // as well, but PresentRows hides the label for it.
  return pCriterion->m_eType == ECriterionType::RATIO_OF ? "to" : "and";
}

// The units are those of the first column in the chosen dataset; the second column is not
// consulted. The text is empty when the first side is a selector or when the dataset has no column
// of that ID.
std::string CDlgFlagRuleProperties::GetUnitsLabelText(int nRow) const {
  const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
  const aeolyx_engine_lib::CDataFrame* pFrame = GetSelectedFrame();
  if (pCriterion == nullptr || pFrame == nullptr) {
    return {};
  }
  const std::string columnID = NamedColumnID(pCriterion->m_columnExpression1);
  const aeolyx_engine_lib::CDataColumn* pColumn = columnID.empty() ? nullptr : pFrame->FindColumnByID(columnID);
  return pColumn != nullptr ? pColumn->GetUnitsText() : std::string();
}

// Shows the parts of each sentence that its criterion calls for, judged by m_rule and not by the
// widgets, so the rule must be read before this is called.
void CDlgFlagRuleProperties::PresentRows(bool bColumnsUsable) {
  const int nShown = GetShownRowCount();
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    const CFlagRuleCriteriaDefinition* pCriterion = FindCriterion(nRow);
    const bool bExists = pCriterion != nullptr;
    if (nRow > 0) {
      row.m_pInUse->setVisible(nRow <= nShown);
      // Only the last row in use and the next one change, so rows stay in order.
      row.m_pInUse->setEnabled(nRow == kRowCount - 1 || nShown == nRow + 1 || nShown == nRow);
    }
    const bool bTwoColumns = bExists && pCriterion->m_eType != ECriterionType::VALUE_OF;
    // A test for missing values has no limit to compare with, so the sentence ends after the
    // comparison, without value or units.
    const bool bMissing = bExists && pCriterion->m_eComparison == EComparison::IS_MISSING;
    row.m_pKind->setVisible(bExists);
    row.m_pFirstColumn->setVisible(bExists);
    row.m_pComparison->setVisible(bExists);
    row.m_pJoin->setVisible(bTwoColumns);
    row.m_pSecondColumn->setVisible(bTwoColumns);
    row.m_pValue1->setVisible(bExists && !bMissing);
    const bool bRange = bExists && IsRange(pCriterion->m_eComparison);
    row.m_pTo->setVisible(bRange);
    row.m_pValue2->setVisible(bRange);
    // A ratio shows no units, though its limits stay visible.
    row.m_pUnits->setVisible(bExists && !bMissing && pCriterion->m_eType != ECriterionType::RATIO_OF);
    row.m_pUnits->setText(QString::fromStdString(GetUnitsLabelText(nRow)));
    row.m_pJoin->setText(QString::fromStdString(GetJoinWordText(nRow)));
    // A ratio's shorter word lets the second column start further left.
    row.m_pJoin->setFixedWidth(GetJoinWordText(nRow) == "to" ? 13 : 23);
    row.m_pFirstColumn->setEnabled(bColumnsUsable);
    row.m_pSecondColumn->setEnabled(bColumnsUsable);
  }
}

// Order matters here: each list is filled from m_rule, and each fill may move a selection that the
// next one depends on.
void CDlgFlagRuleProperties::OnRowChanged(int nRow) {
  if (m_bRefreshing) {
    return;
  }
  ReadRule();
  FillFirstColumnCombo(nRow, true);
  // The refill may have put the first column on another item, and the second list is relative to
  // it, so the rule is read again in between.
  ReadRule();
  FillSecondColumnCombo(nRow, true);
  FillComparisonCombos();
  FillColumnTypesList();
  WriteRule();
  // An old choice may be missing from the rebuilt lists and another selected in its place; this
  // read brings the rule in line with what is shown before it is validated.
  ReadRule();
  UpdateControlsAndValidate();
}

// The kind is unchanged here and the comparisons depend on it alone, so only the second column's
// list is rebuilt, after a read that brings in the new first column.
void CDlgFlagRuleProperties::OnFirstColumnChanged(int nRow) {
  if (m_bRefreshing) {
    return;
  }
  ReadRule();
  FillSecondColumnCombo(nRow, true);
  FillColumnTypesList();
  WriteRule();
  ReadRule();
  UpdateControlsAndValidate();
}

}  // namespace ui
