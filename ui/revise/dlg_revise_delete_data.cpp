/*
 * Collects the columns, period and flags of a deletion, previews its effect and asks for
 * confirmation before the base class accepts. All of it passes through m_settings:
 * UpdateData(true) reads the controls into it and builds the preview, UpdateData(false) shows it
 * in the controls, and UpdateControls derives enabled states, status line and coverage plot from
 * settings and preview. Changes by the user arrive in OnChanged, which m_bFilling silences while
 * code fills the controls. m_bColumnsChanged and m_bListsChanged mark when the check lists have to
 * be read again.
 */
#include "ui/revise/dlg_revise_delete_data.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include <optional>

#include "engine/model/flags/flag_manager.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/flags/flag.h"
#include "platform/user_prompts.h"
#include "plotting/data_coverage.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/revise/delete_data_message.h"
#include "ui/revise/revise_settings_files.h"
#include "widgets/controls/select_all_box.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsDeleteData;
using aeolyx_engine_lib::EDeleteMechanism;
using aeolyx_engine_lib::EDeleteMode;

// One description serves import and export, with a failure text for each.
const SReviseSettingsFileKind kDeleteDataFile{"DeleteData", true, "Unable to load settings file.",
                                              "Failed to export settings."};
// The radio buttons in order, and the action each stands for.
constexpr EDeleteMechanism kActions[] = {EDeleteMechanism::DELETE_COLUMNS,
                                         EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE,
                                         EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE};

// Neither visibility nor origin narrows the choice, so hidden columns are offered for deletion
// too.
aeolyx_engine_lib::CColumnExpression AllColumns(const std::string& datasetID) {
  return aeolyx_engine_lib::CColumnExpression(datasetID, aeolyx_engine_lib::STypeSubtypeKey{},
                                              aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
                                              aeolyx_engine_lib::EColumnOriginFilter::ANY,
                                              aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
}

// A flag item can be checked only when the flag is left out of
// calculations in one of the datasets: deleting data that counts is what
// the column actions are for.
bool IsExcludedFlag(const aeolyx_engine_lib::CWorkbook& workbook, const std::vector<std::string>& datasetIDs,
                    const std::string& flagID) {
  // One dataset that leaves the flag out is enough, even if the others count it.
  for (const std::string& id : datasetIDs) {
    const aeolyx_engine_lib::CDataset* pDataset = workbook.FindDataset(id);
    if (pDataset == nullptr) {
      continue;
    }
    const aeolyx_engine_lib::CFlag* pFlag = pDataset->m_pDataFrame->GetFlagManager().FindFlag(flagID);
    // A dataset that does not know the flag is judged by the default of a newly made CFlag.
    if (!(pFlag != nullptr ? pFlag->m_bIncludeInCalculations : aeolyx_engine_lib::CFlag().m_bIncludeInCalculations)) {
      return true;
    }
  }
  return false;
}

}  // namespace

CDlgReviseDeleteData::CDlgReviseDeleteData(aeolyx_engine_lib::CWorkbook* pWorkbook)
    : CDlgRevise(pWorkbook, IDD_REVISE_DELETE_DATA, nullptr) {
  setWindowTitle("Delete Data");
  if (m_pWorkbook != nullptr) {
    const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
    const std::vector<std::string> active = m_pWorkbook->GetDatasetIDs(true);
    // Comes before the loop, which gives the period only to the entries present after this call.
    m_settings.SetColumns(m_pWorkbook, query.GetAllColumnKeys(active));
    for (CModSettingsDeleteData& settings : m_settings.m_aSettings) {
      settings.m_dateRange = query.GetOverallDateRange(active);
    }
  }
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  auto* pTop = new QHBoxLayout;
  pLayout->addLayout(pTop, 1);

  auto* pLeft = new QVBoxLayout;
  pTop->addLayout(pLeft, 1);
  pLeft->addWidget(new QLabel("Delete", this));
  const char* const szActions[] = {"selected columns", "data in selected columns outside date range",
                                   "data in selected columns within date range"};
  // Texts, control IDs and kActions share one order, and UpdateData links them by index alone. A
  // new or moved action has to change in all three.
  const int anActionIDs[] = {IDC_DELETE_COLUMNS, IDC_DELETE_OUTSIDE, IDC_DELETE_WITHIN};
  for (int n = 0; n < 3; ++n) {
    m_apActions[n] = new QRadioButton(szActions[n], this);
    SetControlID(*m_apActions[n], anActionIDs[n]);
    pLeft->addWidget(m_apActions[n]);
    // clicked is not emitted by setChecked, so showing settings in UpdateData(false) does not come
    // back here as a change.
    connect(m_apActions[n], &QRadioButton::clicked, this, [this] { OnChanged(); });
  }
  auto* pPeriod = new QGridLayout;
  m_from = AddDateAndTimePickers(*this, *pPeriod, 0, "from", IDC_DELETE_FROM_DATE, IDC_DELETE_FROM_TIME);
  m_to = AddDateAndTimePickers(*this, *pPeriod, 1, "to", IDC_DELETE_TO_DATE, IDC_DELETE_TO_TIME);
  pLeft->addLayout(pPeriod);
  m_pFlagMode = new QComboBox(this);
  SetControlID(*m_pFlagMode, IDC_DELETE_FLAG_MODE);
  // The item index is cast to EDeleteMode in UpdateData, so the order of these texts must follow
  // the enum values: index 1 and 2 are the two flag modes, and index 0 means flags are ignored.
  m_pFlagMode->addItems({"Delete regardless of flag status", "Only delete data points flagged as:",
                         "Only delete data points not flagged as:"});
  pLeft->addWidget(m_pFlagMode);
  m_pSelectAllFlags = MakeSelectAllBox(this, IDC_DELETE_SELECT_ALL_FLAGS);
  pLeft->addWidget(m_pSelectAllFlags);
  m_pFlags = new CCheckboxListOfFlags(this);
  SetControlID(*m_pFlags, IDC_DELETE_FLAGS);
  pLeft->addWidget(m_pFlags, 1);

  auto* pRight = new QVBoxLayout;
  pTop->addLayout(pRight, 1);
  pRight->addWidget(new QLabel("Data columns", this));
  m_pSelectAllColumns = MakeSelectAllBox(this, IDC_DELETE_SELECT_ALL_COLUMNS);
  pRight->addWidget(m_pSelectAllColumns);
  m_pColumns = new CCheckboxListOfColumns(this);
  SetControlID(*m_pColumns, IDC_DELETE_COLUMN_LIST);
  pRight->addWidget(m_pColumns, 1);

  m_pCoverage = new plotting::CDataCoverage(this);
  SetControlID(*m_pCoverage, IDC_DELETE_COVERAGE);
  m_pCoverage->setMinimumHeight(120);
  pLayout->addWidget(m_pCoverage);
  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  SetControlID(*m_pStatusIcon, IDC_DELETE_STATUS_ICON);
  // Made once: the icon changes with every update of the status line.
  m_warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16);
  m_informationIcon = style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16);
  m_pStatusText = new QLabel(this);
  m_pStatusText->setWordWrap(true);
  SetControlID(*m_pStatusText, IDC_DELETE_STATUS_TEXT);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pLayout->addLayout(pStatus);
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_SETTINGS, "Import Settings...");
  QPushButton* pExport = MakeButton(this, IDC_EXPORT_SETTINGS, "Export Settings...");
  AddReviseButtons(*pLayout, {pImport, pExport});
  m_ToolTip.AddTool(pImport, "Import settings from an XML or JSON file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML or JSON file");
  setMinimumSize(680, 533);

  connect(m_pFlagMode, QOverload<int>::of(&QComboBox::activated), this, [this] { OnChanged(); });
  // itemChanged is also emitted when code changes an item. The marks are set even while m_bFilling
  // makes OnChanged return early, so the next reading still picks the change up.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    m_bColumnsChanged = true;
    m_bListsChanged = true;
    OnChanged();
  });
  connect(m_pFlags, &QListWidget::itemChanged, this, [this] {
    m_bListsChanged = true;
    OnChanged();
  });
  // The loop copies the picker structs, but the copies point to the same widgets. The casts give
  // date and time controls one common type, so a single connection serves all four.
  for (const SDateAndTimePickers& pickers : {m_from, m_to}) {
    for (QDateTimeEdit* pPicker :
         {static_cast<QDateTimeEdit*>(pickers.pDate), static_cast<QDateTimeEdit*>(pickers.pTime)}) {
      connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnChanged(); });
    }
  }
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] { OnSelectAll(false); });
  connect(m_pSelectAllFlags, &QCheckBox::clicked, this, [this] { OnSelectAll(true); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  connect(pImport, &QPushButton::clicked, this, [this] { OnImport(); });
}

CDlgReviseDeleteData::~CDlgReviseDeleteData() = default;

bool CDlgReviseDeleteData::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  // The lists, the defaults and the preview as for a chosen dataset.
  RefreshForDataset();
  return false;
}

// The current index is -1 when nothing is selected, hence the check before the item data is read.
// A combo with a single entry never counts as all datasets.
bool CDlgReviseDeleteData::IsAllSelected() const {
  return m_pComboDatasets->count() > 1 && m_pComboDatasets->currentIndex() >= 0 &&
         m_pComboDatasets->GetItemData(m_pComboDatasets->currentIndex()) == CComboBoxOfDatasets::kAllDatasetsItemData;
}

void CDlgReviseDeleteData::FillDatasetCombo() {
  if (m_pComboDatasets == nullptr || m_pWorkbook == nullptr) {
    return;
  }
  m_pComboDatasets->FillFromWorkbook(*m_pWorkbook, true, true, false);
  // The selection follows the settings: a single entry selects its own dataset, several select the
  // first row, and with none the selection left by the fill stands.
  if (m_settings.m_aSettings.size() == 1) {
    m_pComboDatasets->SelectDatasetID(m_settings.m_aSettings.front().m_idDataset);
  } else if (m_settings.m_aSettings.size() > 1) {
    m_pComboDatasets->setCurrentIndex(0);
  }
  m_strDatasetID = m_pComboDatasets->GetSelectedDatasetID();
  // Reset first, so that a dataset without a database link, or a selection that matches no single
  // dataset, does not keep the revision of the one before.
  m_nDatabaseRevision = 0;
  if (const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_strDatasetID);
      pDataset != nullptr && pDataset->m_pDatabaseLink != nullptr) {
    m_nDatabaseRevision = static_cast<int>(pDataset->m_pDatabaseLink->m_iDatabaseInterfaceRevision);
  }
}

void CDlgReviseDeleteData::FillLists() {
  if (m_pWorkbook == nullptr || m_pWorkbook->m_apDatasets.empty()) {
    return;
  }
  // Without the blockers each item filled or checked below would emit itemChanged. They last until
  // the method returns, and because the handlers stay silent both change marks are set by hand.
  const QSignalBlocker columnsBlocker(m_pColumns);
  const QSignalBlocker flagsBlocker(m_pFlags);
  m_bColumnsChanged = true;
  m_bListsChanged = true;
  std::vector<std::string> datasetIDs;
  if (IsAllSelected()) {
    datasetIDs = m_pWorkbook->GetDatasetIDs(true);
    m_pColumns->FillFromWorkbook(*m_pWorkbook, AllColumns(std::string()), true);
    m_pFlags->SetFlagsOfWorkbook(*m_pWorkbook, false);
  } else {
    datasetIDs = {m_strDatasetID};
    m_pColumns->FillFromWorkbook(*m_pWorkbook, AllColumns(m_strDatasetID), false);
    m_pFlags->SetFlagsOfDataset(*m_pWorkbook, m_strDatasetID);
  }
  // Columns start checked and flags unchecked, so the first reading after a refresh covers every
  // enabled column and no flag.
  m_pColumns->CheckAllEnabled();
  m_pFlags->UncheckAll();
  for (int n = 0; n < m_pFlags->count(); ++n) {
    // The item's text is used as the flag ID in this lookup, so the list has to show the IDs
    // unaltered.
    m_pFlags->EnableItem(n, IsExcludedFlag(*m_pWorkbook, datasetIDs, m_pFlags->item(n)->text().toStdString()));
  }
}

void CDlgReviseDeleteData::ApplyDefaults() {
  aeolyx_engine_lib::CDateRange period;
  if (m_pWorkbook != nullptr) {
    // The period spans the active datasets unless the settings hold exactly one entry and the
    // chosen dataset exists; then that dataset's own range replaces it.
    period = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetOverallDateRange(m_pWorkbook->GetDatasetIDs(true));
    const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_strDatasetID);
    if (m_settings.m_aSettings.size() == 1 && pDataset != nullptr) {
      period = aeolyx_engine_lib::CDateRange(*pDataset->m_pDataFrame);
    }
  }
  for (CModSettingsDeleteData& settings : m_settings.m_aSettings) {
    settings.m_dateRange = period;
  }
  m_from.pDate->SetDateRangeFromPeriod(period);
  m_to.pDate->SetDateRangeFromPeriod(period);
  if (m_pFlags->count() > 0) {
    for (CModSettingsDeleteData& settings : m_settings.m_aSettings) {
      // Right after FillLists no flag is checked, so the mode starts as "only flagged" with an
      // empty list of flags. Without any flags in the list the selection is cleared instead.
      settings.m_asFlagIDs = m_pFlags->GetCheckedFlagIDs();
      settings.m_eDeleteMode = EDeleteMode::DELETE_FLAGGED_SEGMENTS;
    }
  } else {
    m_settings.ClearFlagSelection();
  }
  // Puts the defaults into the controls. RefreshForDataset reads the controls next, and would
  // otherwise overwrite the defaults with the values of the former dataset.
  UpdateData(false);
}

// The order matters: the lists are filled first because ApplyDefaults looks at the flags, the
// defaults reach the controls before UpdateData(true) reads them back, and UpdateControls needs
// the preview which that reading makes.
void CDlgReviseDeleteData::RefreshForDataset() {
  m_bFilling = true;
  FillLists();
  m_bFilling = false;
  ApplyDefaults();
  UpdateData(true);
  UpdateControls();
}

// With bSave false the settings go to the controls, with true the controls go to the settings.
// Only the first entry is shown, since a reading writes the same action to every entry.
void CDlgReviseDeleteData::UpdateData(bool bSave) {
  if (!bSave) {
    // Setting the pickers emits dateTimeChanged; unguarded, OnChanged would read the controls back
    // while only some of them are up to date. The guard is cleared at the end, not restored, so a
    // caller that needs it longer must set it after this call.
    m_bFilling = true;
    const CModSettingsDeleteData* pFirst = m_settings.m_aSettings.empty() ? nullptr : &m_settings.m_aSettings.front();
    const EDeleteMechanism action =
        pFirst != nullptr ? pFirst->m_eDeleteMechanism : EDeleteMechanism::DELETE_DATA_OUTSIDE_DATE_RANGE;
    for (int n = 0; n < 3; ++n) {
      m_apActions[n]->setChecked(kActions[n] == action);
    }
    const int nMode = pFirst != nullptr ? static_cast<int>(pFirst->m_eDeleteMode) : 0;
    // Any mode other than 1 or 2 is shown as the first item, which ignores flags.
    m_pFlagMode->setCurrentIndex(nMode == 1 || nMode == 2 ? nMode : 0);
    const aeolyx_engine_lib::CDateRange period = m_settings.GetDateRange();
    ShowPickedTime(m_from, period.GetStart());
    ShowPickedTime(m_to, period.GetEnd());
    m_bFilling = false;
    return;
  }
  // The old preview describes settings that are about to change; a new one is made at the end.
  m_pPreview.reset();
  // Reading the list is skipped while no check mark has changed. Moving a date picker, for
  // instance, reuses the keys in m_aCheckedColumns.
  if (m_bColumnsChanged) {
    m_aCheckedColumns = m_pColumns->GetCheckedColumnKeys();
    m_bColumnsChanged = false;
  }
  m_settings.SetColumns(m_pWorkbook, m_aCheckedColumns);
  // Picked times are read with the UTC offset of the first dataset in the workbook, whichever
  // dataset is chosen. Without a workbook or dataset there is no offset.
  const std::optional<std::int32_t> zone =
      m_pWorkbook != nullptr && !m_pWorkbook->m_apDatasets.empty()
          ? m_pWorkbook->m_apDatasets.front()->m_pDataFrame->GetReferenceDate().m_oiUTCOffsetMinutes
          : std::nullopt;
  aeolyx_engine_lib::CDateRange period;
  const auto from = ReadPickedTime(m_from, zone);
  const auto to = ReadPickedTime(m_to, zone);
  // If either end cannot be read, the period stays as default-constructed, and the two date
  // actions store it like that.
  if (from && to) {
    period = aeolyx_engine_lib::CDateRange(*from, *from);
    period.SetEnd(*to);
  }
  // The index of the checked button selects from kActions: the third button gives 2,
  // DELETE_DATA_WITHIN_DATE_RANGE. If none is checked, 0 stands for deleting columns.
  int nAction = 0;
  for (int n = 0; n < 3; ++n) {
    if (m_apActions[n]->isChecked()) {
      nAction = n;
    }
  }
  const int nMode = m_pFlagMode->currentIndex();
  for (CModSettingsDeleteData& settings : m_settings.m_aSettings) {
    settings.m_eDeleteMechanism = kActions[nAction];
    // Deleting whole columns has no use for a period, so the entries keep the one they have.
    if (nAction != 0) {
      settings.m_dateRange = period;
    }
    if (nMode == 1 || nMode == 2) {
      settings.m_asFlagIDs = m_pFlags->GetCheckedFlagIDs();
      settings.m_eDeleteMode = static_cast<EDeleteMode>(nMode);
    }
  }
  if (nMode != 1 && nMode != 2) {
    m_settings.ClearFlagSelection();
  }
  // Has to come last, because the preview is worked out from the settings just written.
  // UpdateControls and ShowCoverage use it without computing it again.
  m_pPreview = std::make_unique<aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects>(
      m_settings.GetPreviewOfEffects(m_pWorkbook));
}

void CDlgReviseDeleteData::UpdateControls() {
  const bool bAny = !m_settings.m_aSettings.empty();
  const CModSettingsDeleteData* pFirst = bAny ? &m_settings.m_aSettings.front() : nullptr;
  // Without settings bPeriod is true, but the date controls also require bAny. They are therefore
  // hidden both when there is nothing to delete and when whole columns go.
  const bool bPeriod = pFirst == nullptr || pFirst->m_eDeleteMechanism != EDeleteMechanism::DELETE_COLUMNS;
  for (QRadioButton* pAction : m_apActions) {
    pAction->setEnabled(bAny);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_from.pLabel, m_from.pDate, m_from.pTime, m_to.pLabel,
                                                           m_to.pDate, m_to.pTime, m_pCoverage}) {
    pControl->setEnabled(bAny && bPeriod);
    pControl->setVisible(bAny && bPeriod);
  }
  // Working out the two "select all" boxes is needed only after a check mark or a list has
  // changed; a new date leaves them as they are.
  if (m_bListsChanged) {
    ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
    ShowOverallCheckState(*m_pSelectAllFlags, *m_pFlags);
    m_bListsChanged = false;
  }
  // bAny is left out here: with no settings the flag controls stay visible but disabled, while the
  // date controls disappear.
  const bool bFlagControls = bPeriod && m_pFlags->count() > 0;
  const bool bFlagMode = pFirst != nullptr && pFirst->m_eDeleteMode != EDeleteMode::IGNORE_FLAGS;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFlagMode, m_pFlags, m_pSelectAllFlags}) {
    pControl->setVisible(bFlagControls);
  }
  m_pFlagMode->setEnabled(bAny && bPeriod);
  // The flag list can be used only in a mode that looks at flags; with "regardless of flag status"
  // it is shown but disabled.
  m_pFlags->setEnabled(bAny && bPeriod && bFlagMode);
  m_pSelectAllFlags->setEnabled(bAny && bPeriod && bFlagMode);

  // Dereferences m_pWorkbook, so a workbook must be set before this runs. The preview pointer is
  // null right after an import.
  const SDeleteDataMessage message = MakeDeleteDataMessage(m_settings, m_pPreview.get(), *m_pWorkbook, m_nDatabaseRevision);
  m_strStatus = message.strText;
  m_pStatusText->setText(QString::fromStdString(message.strText));
  m_pStatusIcon->setVisible(!message.strText.empty());
  m_pStatusIcon->setPixmap(message.bError ? m_warningIcon : m_informationIcon);
  if (m_pOK != nullptr) {
    // OK needs at least one settings entry and a message that is not an error; an informative
    // message does not block it.
    m_pOK->setEnabled(bAny && !message.bError);
  }
  ShowCoverage();
}

void CDlgReviseDeleteData::ShowCoverage() {
  m_pCoverage->RemoveAllRows();
  // The preview of the last reading holds the settings shown; only before
  // the first reading (an import) is it made here.
  std::optional<aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects> imported;
  if (m_pPreview == nullptr) {
    imported.emplace(m_settings.GetPreviewOfEffects(m_pWorkbook));
  }
  // The reference may point into the local optional, which is declared outside the if so that it
  // lives as long as the loop below.
  const aeolyx_engine_lib::CWorkbookSettingsDeleteData::CPreviewOfEffects& preview =
      m_pPreview != nullptr ? *m_pPreview : *imported;
  const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
  for (const CModSettingsDeleteData::CPreviewOfEffect& effect : preview.m_aPreviews) {
    const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(effect.m_idDataset);
    if (pDataset == nullptr) {
      continue;
    }
    // Each row spans the dataset's full range and gets the steps that would be kept. Hatching
    // marks a dataset of which only some columns are affected; -1 is passed when all are.
    m_pCoverage->AddRowWithFillStyle(effect.m_keptSteps, aeolyx_engine_lib::CDateRange(*pDataset->m_pDataFrame),
                                     effect.m_sNickname, query.GetDatasetColor(effect.m_idDataset),
                                     effect.m_bAllColumns ? -1 : plotting::CDataCoverage::FILL_HATCH);
  }
  m_pCoverage->update();
}

void CDlgReviseDeleteData::OnChanged() {
  if (m_bFilling) {
    return;
  }
  UpdateData(true);
  UpdateControls();
}

// The guard turns a toggle of, say, 40 items into one reading and one update instead of 40.
void CDlgReviseDeleteData::OnSelectAll(bool bFlags) {
  m_bFilling = true;
  // The cast gives both branches the common base type, which the conditional operator needs to
  // yield one reference.
  ToggleAllEnabledItems(bFlags ? static_cast<CCommonCheckListBox&>(*m_pFlags) : *m_pColumns);
  m_bFilling = false;
  // Toggling flags does not force the columns to be read again, but a mark that is already set is
  // kept.
  m_bColumnsChanged = m_bColumnsChanged || !bFlags;
  m_bListsChanged = true;
  UpdateData(true);
  UpdateControls();
}

void CDlgReviseDeleteData::accept() {
  // Reads the controls once more, so that the question and the deletion rest on what is shown now.
  // With no entries the method returns and the dialog stays open.
  UpdateData(true);
  if (m_settings.m_aSettings.empty()) {
    return;
  }
  // The first entry can speak for all, since UpdateData has just given each the same action and
  // the same flag choice.
  const CModSettingsDeleteData& first = m_settings.m_aSettings.front();
  std::string question;
  if (first.m_eDeleteMechanism == EDeleteMechanism::DELETE_COLUMNS) {
    // The wording follows the number of checked columns: one gives "this data column", any other
    // count "these data columns".
    question = std::string("Are you sure you want to delete") +
               (m_pColumns->GetCheckedIndices().size() == 1 ? " this data column" : " these data columns") + "?";
  } else if (first.m_eDeleteMode == EDeleteMode::IGNORE_FLAGS) {
    question = "Are you sure you want to delete this data segment?";
  } else {
    // Appended in place: GCC 12 misreads the bounds of a temporary's
    // concatenation here.
    question = first.m_eDeleteMode == EDeleteMode::DELETE_FLAGGED_SEGMENTS
                   ? "Are you sure you want to delete data segments flagged with"
                   : "Are you sure you want to delete all data segments except those flagged with";
    // Completes either sentence: one checked flag ends it with "this flag?", and none or several
    // with "these flags?".
    question += first.m_asFlagIDs.size() == 1 ? " this flag?" : " these flags?";
  }
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Only an explicit Yes goes on. A missing prompt service counts as a refusal, so nothing is
  // deleted unasked.
  if (pPrompts == nullptr ||
      pPrompts->ShowMessageBox({this, question, {}, platform::EMessageBoxButtons::YesNo,
                                platform::EMessageBoxIcon::Question}) != platform::EPromptAnswer::Yes) {
    return;
  }
  // Set only after the Yes and before the base class accepts, so a refused question leaves the
  // session step alone.
  m_settings.SetSessionStep(aeolyx_engine_lib::kSessionStepClose);
  CDlgRevise::accept();
}

void CDlgReviseDeleteData::OnExport() {
  // Brings m_settings up to date first, so the file holds what the controls show.
  UpdateData(true);
  ExportReviseSettingsFile(*this, kDeleteDataFile, [this](const std::string& path) { return m_settings.SaveToFile(path); });
}

void CDlgReviseDeleteData::OnImport() {
  // Loads into a separate object, so m_settings and the controls stay untouched when the import is
  // cancelled or fails.
  aeolyx_engine_lib::CWorkbookSettingsDeleteData loaded;
  if (!ImportReviseSettingsFile(*this, kDeleteDataFile, [this, &loaded](const std::string& path) {
        try {
          return loaded.LoadFromFile(m_pWorkbook, path);
        } catch (...) {
          // A file that does not parse leaves the settings as they were.
          return false;
        }
      })) {
    return;
  }
  // From here on the settings lead and the controls follow, the reverse of OnChanged.
  m_settings = loaded;
  // The preview of the settings before is gone; the next reading makes one.
  m_pPreview.reset();
  UpdateData(false);
  // Set after UpdateData(false), which clears the guard when it ends. It keeps the check marks
  // changed below from triggering a reading halfway through.
  m_bFilling = true;
  m_pColumns->CheckColumnKeys(m_settings.GetColumnKeys(), true);
  // Makes the next reading take its keys from the list. Otherwise the cached keys from before the
  // import would replace the imported columns.
  m_bColumnsChanged = true;
  m_bListsChanged = true;
  m_pFlags->UncheckAll();
  if (!m_settings.m_aSettings.empty()) {
    // The flags of the first entry are shown for all, as UpdateData(false) does with the action
    // and the mode.
    m_pFlags->CheckFlagIDs(m_settings.m_aSettings.front().m_asFlagIDs);
  }
  m_bFilling = false;
  // Updates without reading the controls back, so the imported settings stay as loaded until the
  // next change, export or OK. With the preview reset, ShowCoverage makes its own.
  UpdateControls();
}

}  // namespace ui
