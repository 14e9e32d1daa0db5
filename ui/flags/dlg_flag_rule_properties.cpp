/*
 * Edits one flag rule on a private copy, m_rule, which is the single source for both the controls
 * and the checks. WriteRule carries the rule into the controls and ReadRule carries it back. After
 * an edit the handlers run ReadRule and then UpdateControlsAndValidate, which decides what is
 * visible, the message and the OK button. Combos and lists have to be filled before WriteRule,
 * because it can only select or check entries that already exist. While m_bRefreshing is set,
 * signals caused by such filling must not reach ReadRule, or half-filled controls would overwrite
 * the rule.
 */
#include "ui/flags/dlg_flag_rule_properties.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/editing/flags/flag_rule_texts.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_rule_column_choices.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/flags/flag.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/select_all_box.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/flag_rule_criteria_combo_box.h"
#include "ui/flags/flag_rule_problem.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CColumnExpressionForFlagRule;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFlagRuleDefinition;
using aeolyx_engine_lib::EComparison;
using aeolyx_engine_lib::TriKey;

// The Qt parent owns the control, so the raw pointers kept by the dialog are never deleted by
// hand.
template <typename T>
T* MakeControl(QWidget* pParent, int nID) {
  auto* pControl = new T(pParent);
  SetControlID(*pControl, nID);
  return pControl;
}

// Every criterion column and every column to flag names one column.
bool NamesColumns(const CFlagRuleDefinition& rule) {
  // std::all_of is true for an empty list, so with no column to flag the criteria alone decide.
  // Unchecking the last column name therefore does not throw the dialog into type mode.
  return rule.CriteriaNameSpecificColumns() &&
         std::all_of(rule.m_aColumnsToFlag.begin(), rule.m_aColumnsToFlag.end(),
                     [](const CColumnExpressionForFlagRule& column) { return column.IsSingleColumn(); });
}

// Source of the flag list and of the exported flag, whichever dataset is selected in the dialog.
// Null for a workbook without datasets.
const CDataFrame* FirstFrame(const aeolyx_engine_lib::CWorkbook& workbook) {
  return workbook.m_apDatasets.empty() ? nullptr : workbook.m_apDatasets.front()->m_pDataFrame.get();
}

}  // namespace

// Builds and connects the controls but leaves them without values until OnInitDialog. The workbook
// and the existing rules are held by reference and must outlive the dialog. m_sOriginalName is
// copied from m_rule, not from the moved-from parameter, which works because m_rule is declared
// before it.
CDlgFlagRuleProperties::CDlgFlagRuleProperties(const aeolyx_engine_lib::CWorkbook& workbook, CFlagRuleDefinition rule,
                                               const std::vector<CFlagRuleDefinition>& existingRules, QWidget* pParent)
    : CHTMLHelpDialog(IDD_FLAG_RULE_PROPERTIES, pParent),
      m_workbook(workbook),
      m_rule(std::move(rule)),
      m_sOriginalName(m_rule.m_sName),
      m_aExistingRules(existingRules) {
  if (m_rule.m_aCriteria.empty()) {
    m_rule.m_aCriteria.emplace_back();
  }
  setWindowTitle(QStringLiteral("Flag Rule Properties"));
  auto* pLayout = new QVBoxLayout(this);

  pLayout->addWidget(MakeFlagDialogLabel(this, 5134, "General"));
  auto* pGeneral = new QGridLayout;
  pGeneral->addWidget(MakeFlagDialogLabel(this, 0, "Name"), 0, 0);
  m_pName = MakeControl<QLineEdit>(this, IDC_FLAG_RULE_NAME);
  pGeneral->addWidget(m_pName, 0, 1, 1, 4);
  pGeneral->addWidget(MakeFlagDialogLabel(this, 0, "Notes"), 1, 0, Qt::AlignTop);
  m_pNotes = MakeControl<QPlainTextEdit>(this, IDC_FLAG_RULE_NOTES);
  // Tab moves on to the next control instead of typing a tab into the notes.
  m_pNotes->setTabChangesFocus(true);
  m_pNotes->setMaximumHeight(60);
  pGeneral->addWidget(m_pNotes, 1, 1, 1, 4);
  pGeneral->addWidget(MakeFlagDialogLabel(this, 0, "Specify"), 2, 0);
  m_pByNames = new QRadioButton(QStringLiteral("data column names"), this);
  SetControlID(*m_pByNames, IDC_FLAG_RULE_BY_NAMES);
  m_pByTypes = new QRadioButton(QStringLiteral("data column types"), this);
  SetControlID(*m_pByTypes, IDC_FLAG_RULE_BY_TYPES);
  pGeneral->addWidget(m_pByNames, 2, 1);
  pGeneral->addWidget(m_pByTypes, 2, 2);
  m_pDatasetLabel = MakeFlagDialogLabel(this, IDC_FLAG_RULE_DATASET_LABEL, "List column names from");
  pGeneral->addWidget(m_pDatasetLabel, 2, 3);
  m_pDataset = MakeControl<CComboBoxOfDatasets>(this, IDC_FLAG_RULE_DATASET);
  pGeneral->addWidget(m_pDataset, 2, 4);
  pGeneral->setColumnStretch(4, 1);
  pLayout->addLayout(pGeneral);

  pLayout->addWidget(MakeFlagDialogLabel(this, 5218, "Search criteria"));
  auto* pInterval = new QHBoxLayout;
  pInterval->addWidget(MakeFlagDialogLabel(this, 5656, "Search for time intervals of at least"));
  m_pInterval = MakeControl<QLineEdit>(this, IDC_FLAG_RULE_INTERVAL);
  m_pInterval->setAlignment(Qt::AlignRight);
  // The validator still lets the user empty the box, so ReadRule and accept both test whether the
  // text converts to a number.
  m_pInterval->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), m_pInterval));
  m_pInterval->setMaximumWidth(60);
  pInterval->addWidget(m_pInterval);
  m_pUnits = MakeControl<CComboBoxOfIntegers>(this, IDC_FLAG_RULE_INTERVAL_UNITS);
  pInterval->addWidget(m_pUnits);
  pInterval->addWidget(MakeFlagDialogLabel(this, 5658, "in which:"));
  pInterval->addStretch(1);
  pLayout->addLayout(pInterval);
  pLayout->addLayout(BuildRows());

  pLayout->addWidget(MakeFlagDialogLabel(this, 5122, "Flag application"));
  auto* pFlag = new QHBoxLayout;
  pFlag->addWidget(MakeFlagDialogLabel(this, 5660, "In time intervals meeting the above search criteria, apply the"));
  m_pFlag = MakeControl<CComboBoxOfFlags>(this, IDC_FLAG_RULE_FLAG);
  pFlag->addWidget(m_pFlag);
  pFlag->addWidget(MakeFlagDialogLabel(this, 5662, "flag to the following data columns:"));
  pFlag->addStretch(1);
  pLayout->addLayout(pFlag);
  m_pSelectAll = new QCheckBox(QStringLiteral("Select all"), this);
  SetControlID(*m_pSelectAll, IDC_FLAG_RULE_SELECT_ALL);
  // The third state shows that only some columns are checked. A click on a tristate box also steps
  // through that state, which is why OnSelectAll looks at the list and not at the box.
  m_pSelectAll->setTristate(true);
  pLayout->addWidget(m_pSelectAll, 0, Qt::AlignLeft);
  // Both lists take the same place; only one is shown at a time.
  m_pColumnNames = MakeControl<CCheckboxListOfColumns>(this, IDC_FLAG_RULE_COLUMN_NAMES);
  m_pColumnTypes = MakeControl<CCommonCheckListBox>(this, IDC_FLAG_RULE_COLUMN_TYPES);
  pLayout->addWidget(m_pColumnNames, 1);
  pLayout->addWidget(m_pColumnTypes, 1);

  auto* pMessage = new QHBoxLayout;
  m_pMessageIcon = MakeFlagDialogLabel(this, IDC_FLAG_RULE_MESSAGE_ICON, "");
  m_pMessage = MakeFlagDialogLabel(this, IDC_FLAG_RULE_MESSAGE, "Error.");
  pMessage->addWidget(m_pMessageIcon);
  pMessage->addWidget(m_pMessage, 1);
  pLayout->addLayout(pMessage);
  auto* pFiles = new QHBoxLayout;
  pFiles->addWidget(MakeButton(this, IDC_FLAG_RULE_IMPORT_XML, "Import XML..."));
  pFiles->addWidget(MakeButton(this, IDC_FLAG_RULE_EXPORT_XML, "Export XML..."));
  pFiles->addStretch(1);
  pLayout->addLayout(pFiles);
  AddOkAndHelpButtons(*pLayout, true);
  // The button exists only after AddOkAndHelpButtons, so it can't be looked up earlier.
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
  // Has to come last, since connecting needs every control, including the rows and the XML
  // buttons, to exist.
  ConnectHandlers();
}

CDlgFlagRuleProperties::~CDlgFlagRuleProperties() = default;

// Creates the criterion rows and returns a layout without a parent; the caller's addLayout takes
// ownership of it. The controls are children of the dialog from the start, so they do not depend
// on the layout for their lifetime.
QLayout* CDlgFlagRuleProperties::BuildRows() {
  auto* pRows = new QVBoxLayout;
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    // The IDs of one kind of control lie two apart: in row 3 the step is 6, so its first value box
    // gets 4272 + 6 = 4278.
    const int nStep = 2 * nRow;
    row.m_pInUse = new QCheckBox(QStringLiteral("and"), this);
    SetControlID(*row.m_pInUse, IDC_FLAG_RULE_ROW_IN_USE + nStep);
    row.m_pKind = MakeControl<CComboBoxOfIntegers>(this, IDC_FLAG_RULE_ROW_KIND + nStep);
    row.m_pFirstColumn = MakeControl<CFlagRuleCriteriaComboBox>(this, IDC_FLAG_RULE_ROW_FIRST_COLUMN + nStep);
    row.m_pJoin = MakeFlagDialogLabel(this, IDC_FLAG_RULE_ROW_JOIN + nStep, "and");
    row.m_pSecondColumn = MakeControl<CFlagRuleCriteriaComboBox>(this, IDC_FLAG_RULE_ROW_SECOND_COLUMN + nStep);
    row.m_pComparison = MakeControl<CComboBoxOfIntegers>(this, IDC_FLAG_RULE_ROW_COMPARISON + nStep);
    row.m_pValue1 = MakeControl<QLineEdit>(this, IDC_FLAG_RULE_ROW_VALUE1 + nStep);
    row.m_pTo = MakeFlagDialogLabel(this, IDC_FLAG_RULE_ROW_TO + nStep, "to");
    row.m_pValue2 = MakeControl<QLineEdit>(this, IDC_FLAG_RULE_ROW_VALUE2 + nStep);
    row.m_pUnits = MakeFlagDialogLabel(this, IDC_FLAG_RULE_ROW_UNITS + nStep, "");
    row.m_pValue1->setMaximumWidth(80);
    row.m_pValue2->setMaximumWidth(80);
    // Hidden controls give up their place, so the sentence closes up.
    auto* pRow = new QHBoxLayout;
    pRow->setSpacing(1);
    for (QWidget* pControl : std::initializer_list<QWidget*>{row.m_pInUse, row.m_pKind, row.m_pFirstColumn, row.m_pJoin,
                                                             row.m_pSecondColumn, row.m_pComparison, row.m_pValue1,
                                                             row.m_pTo, row.m_pValue2, row.m_pUnits}) {
      pRow->addWidget(pControl);
    }
    pRow->addStretch(1);
    // The first criterion opens the sentence, so it has no "and" before it and no visible box to
    // switch it off.
    if (nRow == 0) {
      row.m_pInUse->hide();
    }
    pRows->addLayout(pRow);
  }
  return pRows;
}

// Edits with no effect on other controls share OnSimpleChange; the rest have handlers that refill
// something first. The notes box is not connected: its text is picked up by whichever ReadRule
// runs next, at the latest the one in accept.
void CDlgFlagRuleProperties::ConnectHandlers() {
  const auto simple = [this] { OnSimpleChange(); };
  connect(m_pName, &QLineEdit::textChanged, this, simple);
  connect(m_pInterval, &QLineEdit::textChanged, this, simple);
  connect(m_pUnits, &QComboBox::currentIndexChanged, this, simple);
  connect(m_pFlag, &QComboBox::currentIndexChanged, this, simple);
  connect(m_pColumnNames, &QListWidget::itemChanged, this, simple);
  connect(m_pColumnTypes, &QListWidget::itemChanged, this, simple);
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    const SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    connect(row.m_pKind, &QComboBox::currentIndexChanged, this, [this, nRow] { OnRowChanged(nRow); });
    // The check boxes and radio buttons use clicked, which setChecked does not emit. The index and
    // text signals also fire when the program changes a control, so their handlers depend on
    // m_bRefreshing.
    connect(row.m_pInUse, &QCheckBox::clicked, this, [this, nRow] { OnRowChanged(nRow); });
    connect(row.m_pFirstColumn, &QComboBox::currentIndexChanged, this, [this, nRow] { OnFirstColumnChanged(nRow); });
    connect(row.m_pSecondColumn, &QComboBox::currentIndexChanged, this, simple);
    connect(row.m_pComparison, &QComboBox::currentIndexChanged, this, simple);
  }
  connect(m_pDataset, &QComboBox::currentIndexChanged, this, [this] { OnDatasetChanged(); });
  connect(m_pByNames, &QRadioButton::clicked, this, [this] { OnModeClicked(true); });
  connect(m_pByTypes, &QRadioButton::clicked, this, [this] { OnModeClicked(false); });
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(FindControlAs<QPushButton>(*this, IDC_FLAG_RULE_IMPORT_XML), &QPushButton::clicked, this,
          [this] { OnImportXml(); });
  connect(FindControlAs<QPushButton>(*this, IDC_FLAG_RULE_EXPORT_XML), &QPushButton::clicked, this,
          [this] { OnExportXml(); });
}

// Fills the controls in order of dependence: the dataset first, since the column combos and the
// names list are taken from it, then the choices, then the rule's values. The whole sequence runs
// with m_bRefreshing set, so the rule passed in is not overwritten by the selections made on the
// way.
bool CDlgFlagRuleProperties::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  m_bRefreshing = true;
  m_pDataset->FillFromWorkbook(m_workbook, false, false, false);
  if (m_pDataset->count() > 0) {
    m_pDataset->setCurrentIndex(0);
    // A rule of column types is not tied to a dataset, so the first entry simply stays selected.
    if (IsColumnNameMode()) {
      ChooseApplicableDataset();
    }
  }
  m_pMessageIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pUnits->FillFromPairs({{0, "time steps"}, {1, "minutes"}, {2, "hours"}});
  m_pUnits->setCurrentIndex(0);
  FillKindCombos();
  RefillColumnCombos(true);
  FillComparisonCombos();
  m_pFlag->clear();
  if (const CDataFrame* pFrame = FirstFrame(m_workbook)) {
    m_pFlag->FillFromFlags(pFrame->GetFlagManager().GetFlagList());
  }
  m_pFlag->setCurrentIndex(m_pFlag->count() > 0 ? 0 : -1);
  FillColumnNamesList();
  FillColumnTypesList();
  m_pFlag->SelectFlagID(m_rule.m_idFlag);
  // The round trip brings the rule into line with what the controls can show. For example, a time
  // unit missing from the combo falls back to the first entry in the first write, the read stores
  // that entry in the rule, and the second write displays the result.
  WriteRule();
  ReadRule();
  WriteRule();
  UpdateControlsAndValidate();
  m_bRefreshing = false;
  return false;
}

void CDlgFlagRuleProperties::ChooseApplicableDataset() {
  // The first active dataset that can take the rule, else the last one that can.
  std::string chosen;
  for (const std::string& datasetID : m_workbook.GetDatasetIDs(false)) {
    const aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(datasetID);
    // A dataset counts as able to take the rule when the rule yields at least one instance for its
    // data frame.
    if (pDataset == nullptr || m_rule.CreateInstances(*pDataset->m_pDataFrame).empty()) {
      continue;
    }
    chosen = datasetID;
    if (pDataset->m_bActive) {
      break;
    }
  }
  if (chosen.empty()) {
    // With no selection GetSelectedFrame returns null. The names list then shows the rule's own
    // columns, and UpdateControlsAndValidate disables it.
    m_pDataset->setCurrentIndex(-1);
  } else {
    m_pDataset->SelectDatasetID(chosen);
  }
}

// Null when no dataset is selected or its ID is no longer in the workbook, so callers have to test
// the result.
const CDataFrame* CDlgFlagRuleProperties::GetSelectedFrame() const {
  if (m_pDataset->currentIndex() < 0) {
    return nullptr;
  }
  const aeolyx_engine_lib::CDataset* pDataset = m_workbook.FindDataset(m_pDataset->GetSelectedDatasetID());
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

bool CDlgFlagRuleProperties::IsColumnNameMode() const { return NamesColumns(m_rule); }

void CDlgFlagRuleProperties::RefillColumnCombos(bool bKeepSelection) {
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    FillFirstColumnCombo(nRow, bKeepSelection);
  }
  for (int nRow = 0; nRow < kRowCount; ++nRow) {
    FillSecondColumnCombo(nRow, bKeepSelection);
  }
}

void CDlgFlagRuleProperties::WriteRule() {
  // The earlier state is restored at the end rather than set to false, because OnInitDialog and
  // the other refresh sequences call this in the middle of their own refresh and still have work
  // to do under the flag.
  const bool bWasRefreshing = m_bRefreshing;
  m_bRefreshing = true;
  if (!m_pUnits->SelectItemData(static_cast<std::int64_t>(m_rule.m_eTimeIntervalUnit))) {
    m_pUnits->setCurrentIndex(m_pUnits->count() > 0 ? 0 : -1);
  }
  // Rewriting an unchanged text would move the cursor while the user types.
  const QString name = QString::fromStdString(m_rule.m_sName);
  if (m_pName->text() != name) {
    m_pName->setText(name);
  }
  const QString notes = QString::fromStdString(m_rule.m_sNotes);
  if (m_pNotes->toPlainText() != notes) {
    m_pNotes->setPlainText(notes);
  }
  const QString interval = QString::number(m_rule.m_iTimeInterval);
  if (m_pInterval->text() != interval) {
    m_pInterval->setText(interval);
  }
  const bool bNames = IsColumnNameMode();
  m_pByNames->setChecked(bNames);
  m_pByTypes->setChecked(!bNames);
  WriteRows();
  if (bNames) {
    // Without a dataset nothing is done here: FillColumnNamesList has already listed the rule's
    // own columns and checked them.
    if (const CDataFrame* pFrame = GetSelectedFrame()) {
      std::vector<TriKey> keys;
      for (const CColumnExpressionForFlagRule& column : m_rule.m_aColumnsToFlag) {
        // Columns are matched by ID within the selected dataset, so a rule made with another
        // dataset checks the columns of the same ID here. IDs not found are left out, and the next
        // ReadRule drops them from the rule.
        if (const auto* pColumn = pFrame->FindColumnByID(column.m_akLimitingColumns.front().m_sColumnID)) {
          keys.push_back(pColumn->GetTriKey());
        }
      }
      m_pColumnNames->CheckColumnKeys(keys, true);
    }
  } else {
    std::vector<int> checked;
    for (const CColumnExpressionForFlagRule& column : m_rule.m_aColumnsToFlag) {
      // A rule can mix single columns with column types. Single columns have no entry in the types
      // list, so they are passed over.
      if (column.IsSingleColumn()) {
        continue;
      }
      const auto found = std::find_if(m_aColumnsToFlagChoices.begin(), m_aColumnsToFlagChoices.end(),
                                      [&column](const auto& choice) { return choice.IsSameSelection(column); });
      if (found != m_aColumnsToFlagChoices.end()) {
        checked.push_back(static_cast<int>(found - m_aColumnsToFlagChoices.begin()));
      }
    }
    // Every item is set, not just the matching ones, so checks left from an earlier rule
    // disappear.
    for (int nIndex = 0; nIndex < m_pColumnTypes->count(); ++nIndex) {
      m_pColumnTypes->SetCheck(nIndex, std::find(checked.begin(), checked.end(), nIndex) != checked.end() ? 1 : 0);
    }
  }
  m_pFlag->SelectFlagID(m_rule.m_idFlag);
  m_bRefreshing = bWasRefreshing;
}

// Rebuilds the rule from the controls, so whatever the controls do not show is lost from the
// columns to flag. It must not run while they are being filled.
void CDlgFlagRuleProperties::ReadRule() {
  m_rule.m_sName = m_pName->text().toStdString();
  m_rule.m_sNotes = m_pNotes->toPlainText().toStdString();
  bool bInteger = false;
  const int interval = m_pInterval->text().toInt(&bInteger);
  // Text that is no integer leaves the last good value in place: clearing a box that held 15 keeps
  // 15 in the rule, and accept refuses the empty box later.
  if (bInteger) {
    m_rule.m_iTimeInterval = interval;
  }
  std::int64_t units = -1;
  m_rule.m_eTimeIntervalUnit =
      static_cast<aeolyx_engine_lib::ETimeInterval>(m_pUnits->GetSelectedItemData(units) ? units : -1);
  ReadRows();
  m_rule.m_aColumnsToFlag.clear();
  // The radio button is asked here, not IsColumnNameMode, because the rule it would judge has just
  // lost its columns to flag and is only partly rebuilt.
  if (m_pByTypes->isChecked()) {
    for (const int nIndex : m_pColumnTypes->GetCheckedIndices()) {
      if (nIndex < 0 || nIndex >= static_cast<int>(m_aColumnsToFlagChoices.size())) {
        continue;
      }
      CColumnExpressionForFlagRule column = m_aColumnsToFlagChoices[static_cast<std::size_t>(nIndex)];
      // The stored entry stays a pure type, bound to no particular column or dataset.
      column.m_akLimitingColumns.clear();
      column.ClearDatasetReferences();
      m_rule.m_aColumnsToFlag.push_back(column);
    }
  } else {
    const std::vector<TriKey> keys = m_pColumnNames->GetCheckedColumnKeys();
    std::vector<std::string> columnIDs;
    for (const TriKey& key : keys) {
      // Only columns from the dataset of the first checked key are taken. With keys from A, A and
      // B, the first two column IDs are passed on. For an empty list the loop body never runs, so
      // front() is not reached.
      if (key.m_sDatasetID == keys.front().m_sDatasetID) {
        columnIDs.push_back(key.m_sColumnID);
      }
    }
    m_rule.SetColumnsToFlag(columnIDs);
  }
  m_rule.m_idFlag = m_pFlag->currentIndex() >= 0 ? m_pFlag->GetSelectedFlagID() : std::string();
}

// Rebuilds the list for the selected dataset and carries the checks over by column ID. If "flow"
// was checked in one dataset, it is checked again in the next one that has it. In type mode the
// list is left untouched.
void CDlgFlagRuleProperties::FillColumnNamesList() {
  if (!IsColumnNameMode()) {
    return;
  }
  // Each change of a check would emit itemChanged and so start a ReadRule on a half-built list.
  const QSignalBlocker block(m_pColumnNames);
  std::vector<TriKey> keys;
  std::vector<std::string> labels;
  std::vector<std::string> units;
  if (const CDataFrame* pFrame = GetSelectedFrame()) {
    // The checks have to be collected before SetItems replaces the items.
    const std::vector<TriKey> remembered = m_pColumnNames->GetCheckedColumnKeys();
    for (const aeolyx_engine_lib::CDataColumn* pColumn : pFrame->GetColumns()) {
      keys.push_back(pColumn->GetTriKey());
      labels.push_back(pColumn->GetID());
      units.push_back(pColumn->GetUnitsText());
    }
    m_pColumnNames->SetItems(keys, labels, units);
    std::vector<TriKey> checked;
    for (const TriKey& key : remembered) {
      if (const auto* pColumn = pFrame->FindColumnByID(key.m_sColumnID)) {
        checked.push_back(pColumn->GetTriKey());
      }
    }
    m_pColumnNames->CheckColumnKeys(checked, true);
    return;
  }
  // No dataset can show the rule's columns: list the rule's own, all checked.
  for (const CColumnExpressionForFlagRule& column : m_rule.m_aColumnsToFlag) {
    keys.push_back(column.m_akLimitingColumns.front());
    labels.push_back(keys.back().m_sColumnID);
    units.emplace_back();
  }
  m_pColumnNames->SetItems(keys, labels, units);
  m_pColumnNames->CheckColumnKeys(keys, true);
}

// The choices depend on the rule's criteria, so this has to run again when those are replaced. The
// new items have lost their checks, and WriteRule puts them back. Item n of the list is element n
// of m_aColumnsToFlagChoices, which WriteRule and ReadRule both rely on.
void CDlgFlagRuleProperties::FillColumnTypesList() {
  const QSignalBlocker block(m_pColumnTypes);
  m_pColumnTypes->clear();
  m_aColumnsToFlagChoices = aeolyx_engine_lib::GetColumnsToFlagChoices(m_rule.m_aCriteria);
  for (const CColumnExpressionForFlagRule& choice : m_aColumnsToFlagChoices) {
    m_pColumnTypes->AddItem(
        QString::fromStdString(aeolyx_engine_lib::modification_texts::GetColumnsToFlagText(choice)));
  }
}

// Derives visibility, message and OK from m_rule and the selected dataset without changing the
// rule, so after an edit ReadRule has to run first.
void CDlgFlagRuleProperties::UpdateControlsAndValidate() {
  // A rule may keep its own name; no other rule may take it.
  const bool bNameTaken =
      m_rule.m_sName != m_sOriginalName &&
      std::any_of(m_aExistingRules.begin(), m_aExistingRules.end(),
                  [this](const CFlagRuleDefinition& rule) { return rule.m_sName == m_rule.m_sName; });
  const CDataFrame* pFrame = GetSelectedFrame();
  const bool bNames = IsColumnNameMode();
  // Only named columns need a dataset to be looked up in; column types can be edited without one.
  const bool bColumnsUsable = !bNames || pFrame != nullptr;
  m_pDatasetLabel->setVisible(bNames);
  m_pDataset->setVisible(bNames);
  PresentRows(bColumnsUsable);
  ShowOverallCheckState(*m_pSelectAll, *m_pColumnNames);
  m_pSelectAll->setVisible(bNames);
  m_pSelectAll->setEnabled(bColumnsUsable);
  m_pColumnNames->setVisible(bNames);
  m_pColumnNames->setEnabled(bColumnsUsable);
  m_pColumnTypes->setVisible(!bNames);

  SFlagRuleCheck check;
  check.m_bNameTaken = bNameTaken;
  check.m_bDatasetSelected = pFrame != nullptr;
  check.m_bColumnNameMode = bNames;
  check.m_bHasColumnsToFlag = !m_rule.m_aColumnsToFlag.empty();
  check.m_bComparesChanges = std::any_of(m_rule.m_aCriteria.begin(), m_rule.m_aCriteria.end(), [](const auto& c) {
    return c.m_eComparison == EComparison::CHANGES_MORE_THAN || c.m_eComparison == EComparison::CHANGES_LESS_THAN;
  });
  if (pFrame != nullptr) {
    const std::int64_t step = pFrame->GetTimeStep();
    check.m_iTimeStepMinutes = GetTimeStepMinutes(step);
    // The step is in microseconds and the formatter takes nanoseconds: a step of 15 minutes is
    // 900,000,000 before the multiplication and 900,000,000,000 after it.
    check.m_sTimeStepText = aeolyx_engine_lib::GetUserPreferences().FormatDuration(
        step * aeolyx_engine_lib::kNanosecondsPerMicrosecond, '\0', false);
  }
  // Uses the step length set just above, so it has to follow that block. Without a dataset the
  // default of SFlagRuleCheck is passed instead.
  check.m_iIntervalMinutes = GetIntervalMinutes(
      m_rule.m_iTimeInterval, static_cast<std::int32_t>(m_rule.m_eTimeIntervalUnit), check.m_iTimeStepMinutes);
  const SFlagRuleProblem problem = FindFlagRuleProblem(check);
  m_sMessage = problem.m_sText;
  // Only a warning blocks OK. An information message is displayed with its own icon, but the rule
  // can still be accepted.
  m_bOKAllowed = problem.m_eLevel != EFlagRuleProblemLevel::WARNING;
  const QStyle::StandardPixmap icon = problem.m_eLevel == EFlagRuleProblemLevel::INFORMATION
                                          ? QStyle::SP_MessageBoxInformation
                                          : QStyle::SP_MessageBoxWarning;
  m_pMessageIcon->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
  m_pMessageIcon->setVisible(problem.m_eLevel != EFlagRuleProblemLevel::NONE);
  m_pMessage->setVisible(problem.m_eLevel != EFlagRuleProblemLevel::NONE);
  m_pMessage->setText(QString::fromStdString(m_sMessage));
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(m_bOKAllowed);
  }
  update();
}

std::string CDlgFlagRuleProperties::GetMessageText() const { return m_sMessage; }

void CDlgFlagRuleProperties::OnSimpleChange() {
  if (m_bRefreshing) {
    return;
  }
  ReadRule();
  UpdateControlsAndValidate();
}

// The refill also runs during a refresh, because OnInitDialog selects the dataset under the flag;
// only reading back is held off. After a user's change, checked columns that the new dataset lacks
// drop out of the rule.
void CDlgFlagRuleProperties::OnDatasetChanged() {
  RefillColumnCombos(true);
  FillColumnNamesList();
  if (!m_bRefreshing) {
    ReadRule();
    UpdateControlsAndValidate();
  }
}

void CDlgFlagRuleProperties::OnModeClicked(bool bColumnNames) {
  // The radio button has already switched, but the rule still holds the old mode. Comparing with
  // the rule makes a click on the current mode harmless, so it does not discard the criteria.
  if (m_bRefreshing || IsColumnNameMode() == bColumnNames) {
    return;
  }
  // Switching discards the criteria and the columns to flag.
  if (bColumnNames) {
    m_rule.SetDefaultCriterionForDataFrame(GetSelectedFrame());
  } else {
    m_rule.SetDefaultCriterion();
  }
  RefreshAfterModeChange();
}

// Expects m_rule to be in the new mode already, since FillColumnNamesList and WriteRule branch on
// it. The old selections are not kept, as they belong to the other mode. The controls are updated
// once before the refill and again after WriteRule has set the checks.
void CDlgFlagRuleProperties::RefreshAfterModeChange() {
  const platform::CWaitCursor wait;
  m_bRefreshing = true;
  UpdateControlsAndValidate();
  RefillColumnCombos(false);
  FillComparisonCombos();
  FillColumnNamesList();
  FillColumnTypesList();
  WriteRule();
  UpdateControlsAndValidate();
  m_bRefreshing = false;
}

void CDlgFlagRuleProperties::OnSelectAll() {
  if (m_bRefreshing) {
    return;
  }
  m_bRefreshing = true;
  {
    // With signals on, each item would trigger its own ReadRule. Blocked, the whole change is read
    // once at the end.
    const QSignalBlocker block(m_pColumnNames);
    // If 3 of 5 columns are checked, a click checks all 5, and the next click clears them.
    // UpdateControlsAndValidate then sets the box to match the list.
    if (m_pColumnNames->AreAllEnabledChecked()) {
      m_pColumnNames->UncheckAll();
    } else {
      m_pColumnNames->CheckAllEnabled();
    }
  }
  m_bRefreshing = false;
  ReadRule();
  UpdateControlsAndValidate();
}

void CDlgFlagRuleProperties::OnImportXml() {
  const std::string path = ChooseFlagXmlFileToOpen(this);
  if (path.empty()) {
    return;
  }
  CFlagRuleDefinition imported;
  aeolyx_engine_lib::CFlag flag;
  bool bRead = false;
  {
    const platform::CWaitCursor wait;
    // The file is read into a local rule, so a failed import leaves the edited one as it was.
    bRead = imported.ImportXMLFile(path, flag);
  }
  if (!bRead) {
    ShowFlagDialogWarning(this, "Failed to import file.");
    return;
  }
  // The Define page finds the rule to replace by its family ID.
  imported.m_iFamilyID = m_rule.m_iFamilyID;
  // m_sOriginalName stays as it was, so an imported name that belongs to another existing rule is
  // reported as taken.
  m_rule = imported;
  m_bRefreshing = true;
  RefillColumnCombos(true);
  FillComparisonCombos();
  FillColumnNamesList();
  FillColumnTypesList();
  WriteRule();
  m_bRefreshing = false;
  UpdateControlsAndValidate();
  // The selected dataset is not changed by an import. Reading back leaves in the rule only those
  // columns to flag that the lists could show, so what OK returns matches the screen.
  ReadRule();
  UpdateControlsAndValidate();
}

void CDlgFlagRuleProperties::OnExportXml() {
  // Brings in edits that have no signal of their own, such as the notes. The export does not
  // depend on m_bOKAllowed, so a rule with a warning can be written too.
  ReadRule();
  const CDataFrame* pFrame = FirstFrame(m_workbook);
  // Without a dataset there is no flag to write beside the rule.
  if (pFrame == nullptr) {
    return;
  }
  const std::string path = ChooseFlagXmlFileToSave(this, file_functions::MakeValidFileName(m_rule.m_sName + ".xml"));
  if (path.empty()) {
    return;
  }
  bool bWritten = false;
  {
    const platform::CWaitCursor wait;
    aeolyx_engine_lib::CFlag flag;
    flag.Reset();
    // If the rule's flag ID is not found, the flag goes into the file in its reset state.
    if (const aeolyx_engine_lib::CFlag* pFlag = pFrame->GetFlagManager().FindFlag(m_rule.m_idFlag)) {
      flag = *pFlag;
    }
    bWritten = m_rule.ExportXMLFile(path, &flag);
  }
  if (!bWritten) {
    ShowFlagDialogWarning(this, "Failed to export file.");
  }
}

void CDlgFlagRuleProperties::accept() {
  bool bInteger = false;
  // Tested before ReadRule, which would quietly keep the previous interval and let a box without a
  // number pass.
  m_pInterval->text().toInt(&bInteger);
  if (!bInteger) {
    ShowFlagDialogWarning(this, "Please enter an integer.");
    return;
  }
  // Reads and checks once more, because the notes may have changed since the last signal and
  // accept can be called without the OK button.
  ReadRule();
  UpdateControlsAndValidate();
  if (!m_bOKAllowed) {
    return;
  }
  CHTMLHelpDialog::accept();
}

}  // namespace ui
