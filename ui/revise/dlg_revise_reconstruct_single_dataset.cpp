/*
 * Collects the settings for filling the gaps of one dataset and previews their effect in a
 * statistics table, a coverage chart and a warning. The settings member is the shared state:
 * UpdateData(true) reads the controls into it and recomputes the gap statistics, UpdateData(false)
 * writes it back, and the preview is drawn from both. The columns to reconstruct decide which
 * reference columns are offered, so a change among them refills the second list. While code fills
 * the lists, m_bFillingLists keeps the change handlers quiet and also tells UpdateData(false) to
 * restore the check marks.
 */
#include "ui/revise/dlg_revise_reconstruct_single_dataset.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "grids/formatters/gap_fill_statistics_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/status/window_layout.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/revise/dlg_revise_reconstruct_single_dataset_uncertainty.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CModSettingsReconstruction;
using aeolyx_engine_lib::EReconstructionMechanism;
using aeolyx_engine_lib::TriKey;

// One description serves both OnExport and OnImport, so the two work with the same kind of
// settings file.
const SReviseSettingsFileKind kReconstructionFile{"ReconstructDataset", true, "Unable to import file.",
                                                  "Failed to export file."};

// The columns gap filling can fill: every column with the Markov chain,
// otherwise those of the kinds the patterns fill, kind by kind.
std::vector<TriKey> GetColumnsEligibleForReconstruction(const aeolyx_engine_lib::CDataset& dataset,
                                                        EReconstructionMechanism mechanism) {
  const aeolyx_engine_lib::CDataFrame& frame = *dataset.m_pDataFrame;
  std::vector<TriKey> keys;
  // With the Markov chain the keys come in the frame's own column order, without a look at the
  // kinds.
  if (mechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED) {
    for (const std::string& id : frame.GetColumnIDs()) {
      keys.emplace_back(dataset.m_sDatasetID, "", id);
    }
    return keys;
  }
  // The outer loop runs over the kinds, so these set the order. For kinds A and B and the columns
  // c1 (B), c2 (A) and c3 (B) the result is c2, c1, c3. A column of no listed kind is left out.
  for (const aeolyx_engine_lib::STypeSubtypeKey& kind : aeolyx_engine_lib::GetReconstructableKinds()) {
    for (const std::string& id : frame.GetColumnIDs()) {
      const aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(id);
      // The pointer needs no null check, as the ID was just taken from the same frame.
      if (pColumn->GetType() == kind.m_iType && pColumn->GetSubtype() == kind.m_iSubtype) {
        keys.emplace_back(dataset.m_sDatasetID, "", id);
      }
    }
  }
  return keys;
}

std::vector<TriKey> KeysOf(const std::string& datasetID, const std::vector<std::string>& columnIDs) {
  std::vector<TriKey> keys;
  for (const std::string& id : columnIDs) {
    keys.emplace_back(datasetID, "", id);
  }
  return keys;
}

// The column IDs of the keys of the first key's dataset.
std::vector<std::string> ColumnIDsOf(const std::vector<TriKey>& keys) {
  std::vector<std::string> ids;
  // The first key is only looked at inside the loop, so an empty vector gives an empty result. The
  // keys (D1, a), (D2, b) and (D1, c) give a and c.
  for (const TriKey& key : keys) {
    if (key.m_sDatasetID == keys.front().m_sDatasetID) {
      ids.push_back(key.m_sColumnID);
    }
  }
  return ids;
}

// Unchecking first makes the checks match the IDs exactly instead of adding to the old ones. Each
// changed item would emit itemChanged, so the caller blocks the list's signals around this.
void CheckColumnIDs(CCheckboxListOfColumns& list, const std::string& datasetID, const std::vector<std::string>& ids) {
  list.UncheckAll();
  list.CheckColumnKeys(KeysOf(datasetID, ids), false);
}

}  // namespace

// Builds the controls first and connects their signals last, so setting texts and layouts does not
// start a handler. The controls get the dataset's values in OnInitDialog.
CDlgReviseReconstructSingleDataset::CDlgReviseReconstructSingleDataset(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                       QWidget* pParent)
    : CDlgRevise(pWorkbook, IDD_REVISE_RECONSTRUCT_SINGLE_DATASET, pParent) {
  setWindowTitle("Reconstruct Single Dataset");
  auto* pLayout = new QVBoxLayout(this);
  AddDatasetRow(*pLayout);
  auto* pTop = new QHBoxLayout;
  pLayout->addLayout(pTop, 1);

  auto* pLeft = new QVBoxLayout;
  pTop->addLayout(pLeft);
  pLeft->addWidget(new QLabel("Reconstruct gaps using pattern-based mechanism", this));
  m_pMarkov = MakeControlWithID<QCheckBox>(this, IDC_RECONSTRUCT_MARKOV);
  m_pMarkov->setText("Use Markov-based mechanism to fill remaining gaps");
  m_pReplaceExcluded = MakeControlWithID<QCheckBox>(this, IDC_RECONSTRUCT_REPLACE_EXCLUDED);
  m_pReplaceExcluded->setText("Replace segments flagged to exclude");
  pLeft->addWidget(m_pMarkov);
  pLeft->addWidget(m_pReplaceExcluded);
  pLeft->addWidget(new QLabel("Fill gaps in", this));
  m_pAllSteps = MakeControlWithID<QRadioButton>(this, IDC_RECONSTRUCT_ALL_STEPS);
  m_pAllSteps->setText("all time steps");
  m_pSegment = MakeControlWithID<QRadioButton>(this, IDC_RECONSTRUCT_SEGMENT);
  m_pSegment->setText("particular time segment");
  pLeft->addWidget(m_pAllSteps);
  pLeft->addWidget(m_pSegment);
  auto* pPeriod = new QGridLayout;
  m_start = AddDateAndTimePickers(*this, *pPeriod, 0, "Start time", IDC_RECONSTRUCT_START_DATE,
                                  IDC_RECONSTRUCT_START_TIME);
  m_end = AddDateAndTimePickers(*this, *pPeriod, 1, "End time", IDC_RECONSTRUCT_END_DATE, IDC_RECONSTRUCT_END_TIME);
  pLeft->addLayout(pPeriod);
  m_pFlagData = MakeControlWithID<QCheckBox>(this, IDC_RECONSTRUCT_FLAG_DATA);
  m_pFlagData->setText("Flag reconstructed segments");
  pLeft->addWidget(m_pFlagData);
  auto* pFlags = new QGridLayout;
  m_pPatternFlagLabel = MakeControlWithID<QLabel>(this, IDC_RECONSTRUCT_PATTERN_FLAG_LABEL);
  m_pPatternFlagLabel->setText("pattern-based mechanism");
  m_pPatternFlag = MakeControlWithID<CComboBoxOfFlags>(this, IDC_RECONSTRUCT_PATTERN_FLAG);
  m_pMarkovFlagLabel = MakeControlWithID<QLabel>(this, IDC_RECONSTRUCT_MARKOV_FLAG_LABEL);
  m_pMarkovFlagLabel->setText("Markov-based mechanism");
  m_pMarkovFlag = MakeControlWithID<CComboBoxOfFlags>(this, IDC_RECONSTRUCT_MARKOV_FLAG);
  pFlags->addWidget(m_pPatternFlagLabel, 0, 0);
  pFlags->addWidget(m_pPatternFlag, 0, 1);
  pFlags->addWidget(m_pMarkovFlagLabel, 1, 0);
  pFlags->addWidget(m_pMarkovFlag, 1, 1);
  pFlags->setColumnStretch(1, 1);
  pLeft->addLayout(pFlags);
  pLeft->addStretch(1);

  auto* pLists = new QVBoxLayout;
  pTop->addLayout(pLists, 1);
  pLists->addWidget(new QLabel("Data columns", this));
  auto* pListRow = new QHBoxLayout;
  pLists->addLayout(pListRow, 1);
  // The two pointers are taken by reference, so the widgets made here land in the dialog's
  // members.
  const auto addList = [this, pListRow](const char* szLabel, int nSelectAllID, int nListID, QCheckBox*& pSelectAll,
                                        CCheckboxListOfColumns*& pList) {
    auto* pColumn = new QVBoxLayout;
    pColumn->addWidget(new QLabel(szLabel, this));
    pSelectAll = MakeSelectAllBox(this, nSelectAllID);
    pColumn->addWidget(pSelectAll);
    pList = MakeControlWithID<CCheckboxListOfColumns>(this, nListID);
    pColumn->addWidget(pList, 1);
    pListRow->addLayout(pColumn, 1);
  };
  addList("to reconstruct", IDC_RECONSTRUCT_SELECT_ALL_COLUMNS, IDC_RECONSTRUCT_COLUMNS, m_pSelectAllColumns,
          m_pColumns);
  addList("from which to calculate patterns", IDC_RECONSTRUCT_SELECT_ALL_REFERENCES, IDC_RECONSTRUCT_REFERENCES,
          m_pSelectAllReferences, m_pReferences);

  // The table takes the dialog's width: its two-row heading spans three
  // columns.
  m_pStatistics = MakeControlWithID<CGridFormattedData>(this, IDC_RECONSTRUCT_STATISTICS);
  m_pStatistics->setMinimumHeight(110);
  pLayout->addWidget(m_pStatistics, 1);
  m_pCoverage = MakeControlWithID<plotting::CDataCoverage>(this, IDC_RECONSTRUCT_COVERAGE);
  m_pCoverage->setMinimumHeight(120);
  pLayout->addWidget(m_pCoverage, 1);

  auto* pWarning = new QHBoxLayout;
  pWarning->addStretch(1);
  m_pWarningIcon = MakeControlWithID<QLabel>(this, IDC_RECONSTRUCT_WARNING_ICON);
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pWarningText = MakeControlWithID<QLabel>(this, IDC_RECONSTRUCT_WARNING_TEXT);
  m_pExportReport = MakeControlWithID<QCheckBox>(this, IDC_RECONSTRUCT_EXPORT_REPORT);
  m_pExportReport->setText("Export text report");
  m_pExportReport->hide();
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText);
  pWarning->addWidget(m_pExportReport);
  pWarning->addStretch(1);
  pLayout->addLayout(pWarning);

  m_pTest = MakeButton(this, IDC_RECONSTRUCT_TEST, "Test...");
  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export Settings...");
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import Settings...");
  AddReviseButtons(*pLayout, {m_pTest, pExport, pImport});
  // The sizes are in twips, 1440 to the inch, so the minimum is about 11.8 by 5.6 inches.
  SetDesignMinimumSize(*this, QSize(utilities::TwipsToPixelsX(17000), utilities::TwipsToPixelsY(8000)));

  const std::string patternTip =
      "Aeolyte will apply this flag to data synthesized with the pattern-based reconstruction mechanism. (Only "
      "default-included flags appear in this list.)";
  const std::string markovTip =
      "Aeolyte will apply this flag to data synthesized with the Markov-based reconstruction mechanism. (Only "
      "default-included flags appear in this list.)";
  m_ToolTip.AddTool(m_pPatternFlag, patternTip);
  m_ToolTip.AddTool(m_pPatternFlagLabel, patternTip);
  m_ToolTip.AddTool(m_pMarkovFlag, markovTip);
  m_ToolTip.AddTool(m_pMarkovFlagLabel, markovTip);
  m_ToolTip.AddTool(pImport, "Import settings from an XML file");
  m_ToolTip.AddTool(pExport, "Export these settings to an XML file");
  m_ToolTip.AddTool(m_pMarkov, "Also employ the Markov-based reconstruction mechanism to fill as many gaps as possible");
  m_ToolTip.AddTool(m_pReplaceExcluded,
                    "Check this option if you want to reconstruct data segments flagged to exclude. Leave it "
                    "unchecked if you only want to reconstruct gaps.");
  m_ToolTip.AddTool(m_pFlagData, "Check this option if you want to apply a flag to the reconstructed data points.");

  // These settings can change the number of gaps or the period, so each click refreshes the whole
  // preview.
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pAllSteps, m_pSegment, m_pReplaceExcluded}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnSettingChanged(); });
  }
  for (const SDateAndTimePickers& pickers : {m_start, m_end}) {
    for (QDateTimeEdit* pPicker :
         {static_cast<QDateTimeEdit*>(pickers.pDate), static_cast<QDateTimeEdit*>(pickers.pTime)}) {
      // dateTimeChanged is also emitted when code sets a picker. UpdateData(false) therefore
      // blocks these signals while it shows the times.
      connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnSettingChanged(); });
    }
  }
  connect(m_pMarkov, &QCheckBox::clicked, this, [this] { OnMarkovChanged(); });
  // Flagging changes neither the table nor the chart, so only the settings and the state of the
  // flag controls are brought up to date.
  connect(m_pFlagData, &QCheckBox::clicked, this, [this] {
    UpdateData(true);
    UpdateWarningAndControls();
  });
  for (CComboBoxOfFlags* pCombo : {m_pPatternFlag, m_pMarkovFlag}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { UpdateData(true); });
  }
  // itemChanged does not tell a user's click from a change by code, so the flag has to. A change
  // here goes through OnColumnsChanged because the reference list depends on these columns; a
  // change among the references needs only a new preview.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bFillingLists) {
      OnColumnsChanged();
    }
  });
  connect(m_pReferences, &QListWidget::itemChanged, this, [this] {
    if (!m_bFillingLists) {
      OnSettingChanged();
    }
  });
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] { OnSelectAll(false); });
  connect(m_pSelectAllReferences, &QCheckBox::clicked, this, [this] { OnSelectAll(true); });
  connect(pExport, &QPushButton::clicked, this, [this] { OnExport(); });
  connect(pImport, &QPushButton::clicked, this, [this] { OnImport(); });
  connect(m_pTest, &QPushButton::clicked, this, [this] { OnTest(); });
}

CDlgReviseReconstructSingleDataset::~CDlgReviseReconstructSingleDataset() = default;

// Looks the frame up anew each time, so a changed m_strDatasetID takes effect with the next call.
// The result is null without a workbook or a matching dataset, and the callers test for that; the
// dataset keeps the ownership.
const aeolyx_engine_lib::CDataFrame* CDlgReviseReconstructSingleDataset::GetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

bool CDlgReviseReconstructSingleDataset::OnInitDialog() {
  // The placement is kept under the dialog's own key.
  m_strPlacementSection = kOwnPlacementSection;
  CDlgRevise::OnInitDialog();
  m_pStatistics->CreateGrid();
  // Stays raised until the controls are written. It silences the list handlers and makes
  // UpdateData(false) set the checks from the settings.
  m_bFillingLists = true;
  if (const aeolyx_engine_lib::CDataset* pDataset =
          m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr) {
    m_settings.ResetForDataset(pDataset);
    m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  }
  FillColumnsToReconstruct();
  // The list opens with nothing checked; the references follow the checks.
  m_pColumns->UncheckAll();
  // The settings have to be emptied along with the list, or UpdateData(false) below would check
  // their columns again.
  m_settings.m_asColumnsToReconstruct.clear();
  FillPatternReferenceColumns();
  FillFlagLists();
  UpdateData(false);
  m_bFillingLists = false;
  // Writing the controls does not compute the statistics, unlike reading them, so this is done
  // here before the table and the warning use them.
  ComputeGapStatistics();
  UpdateStatisticsGrid();
  UpdateCoverageChart();
  UpdateWarningAndControls();
  return false;
}

// Leaves every enabled column checked, and the caller decides what becomes of that: OnInitDialog
// clears the checks, OnMarkovChanged restores the earlier ones and RefreshForDataset keeps them
// all. The list depends on the mechanism in the settings, which must therefore be current before
// the call.
void CDlgReviseReconstructSingleDataset::FillColumnsToReconstruct() {
  const aeolyx_engine_lib::CDataset* pDataset =
      m_pWorkbook != nullptr ? m_pWorkbook->FindDataset(m_strDatasetID) : nullptr;
  if (pDataset == nullptr) {
    return;
  }
  const QSignalBlocker blocker(m_pColumns);
  m_pColumns->SetColumns(*m_pWorkbook, GetColumnsEligibleForReconstruction(*pDataset, m_settings.m_eMechanism), false);
  m_pColumns->CheckAllEnabled();
}

// Derives the references on offer from the columns to reconstruct in the settings, not from the
// list itself, so those must have been read or loaded before. The checks are not restored here;
// callers do that with UpdateData(false) while m_bFillingLists is raised.
void CDlgReviseReconstructSingleDataset::FillPatternReferenceColumns() {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  std::vector<TriKey> targets;
  for (const std::string& id : m_settings.m_asColumnsToReconstruct) {
    // Settings from a file can name columns that this dataset lacks; they are passed over.
    if (pFrame->FindColumnByID(id) != nullptr) {
      targets.emplace_back(m_strDatasetID, "", id);
    }
  }
  const QSignalBlocker blocker(m_pReferences);
  m_pReferences->SetColumns(*m_pWorkbook,
                            aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetMeanColumnKeysOfTypesPerDataset(targets),
                            false);
}

// Both combos offer the same flags, those included in calculations. Without a frame they stay
// empty.
void CDlgReviseReconstructSingleDataset::FillFlagLists() {
  m_pPatternFlag->clear();
  m_pMarkovFlag->clear();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  const std::vector<aeolyx_engine_lib::CFlag> included = pFrame->GetFlagManager().GetFlagsIncludedInCalculations();
  for (CComboBoxOfFlags* pCombo : {m_pPatternFlag, m_pMarkovFlag}) {
    pCombo->FillFromFlags(included);
    if (pCombo->count() > 0) {
      pCombo->setCurrentIndex(0);
    }
  }
  // The combos open on the flags of the settings (the frame's
  // synthesized-data flag by default), not silently on the first entry.
  m_pPatternFlag->SelectFlagID(m_settings.m_idFlagWithinDataset);
  m_pMarkovFlag->SelectFlagID(m_settings.m_idFlagMarkov);
}

// With true the controls go into the settings and the gap statistics are recomputed; with false
// the settings go into the controls. Without a frame neither direction does anything, so the
// settings keep their last values.
void CDlgReviseReconstructSingleDataset::UpdateData(bool bSave) {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  if (pFrame == nullptr) {
    return;
  }
  if (bSave) {
    const std::vector<TriKey> checked = m_pColumns->GetCheckedColumnKeys();
    m_settings.m_asColumnsToReconstruct = checked.empty() ? std::vector<std::string>{} : ColumnIDsOf(checked);
    std::vector<std::string> references;
    for (const TriKey& key : m_pReferences->GetCheckedColumnKeys()) {
      references.push_back(key.m_sColumnID);
    }
    m_settings.m_asPatternReferenceColumns = references;
    m_settings.m_idDataset = m_strDatasetID;
    m_settings.m_eMechanism = m_pMarkov->isChecked() ? EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED
                                                     : EReconstructionMechanism::PATTERN_BASED;
    m_settings.m_bReplaceFlaggedData = m_pReplaceExcluded->isChecked();
    m_settings.m_bFlagReconstructedData = m_pFlagData->isChecked();
    m_settings.m_idFlagWithinDataset = m_pPatternFlag->GetSelectedFlagID();
    // The dialog has a single choice for the pattern-based mechanism, so both pattern flags in the
    // settings get the same value.
    m_settings.m_idFlagWithinDataset2 = m_settings.m_idFlagWithinDataset;
    m_settings.m_idFlagMarkov = m_pMarkovFlag->GetSelectedFlagID();
    const std::optional<std::int32_t> zone = pFrame->GetReferenceDate().m_oiUTCOffsetMinutes;
    const auto start = ReadPickedTime(m_start, zone);
    const auto end = ReadPickedTime(m_end, zone);
    aeolyx_engine_lib::CDateRange range = m_settings.m_dateRange.GetRange();
    // The period changes only when both times can be read; otherwise the one already in the
    // settings stays.
    if (start && end) {
      range = aeolyx_engine_lib::CDateRange(*start, *start);
      range.SetEnd(*end);
    }
    // The picked period is stored even when all time steps are chosen. Whether it applies is told
    // by the second argument alone, which IsSet reports later.
    m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(range, m_pSegment->isChecked());
    m_bExportTextReport = m_pExportReport->isChecked();
    // Computing with every reading keeps the statistics in step with the settings, and the table
    // and the warning rely on that.
    ComputeGapStatistics();
    return;
  }
  // The earlier state is kept for two reasons: it decides below whether the checks are rewritten,
  // and restoring it at the end leaves a caller's own filling phase in force.
  const bool bWasFilling = m_bFillingLists;
  m_bFillingLists = true;
  // Without a chosen segment the pickers show the dataset's whole period.
  const aeolyx_engine_lib::CDateRange shown =
      m_settings.m_dateRange.IsSet() ? m_settings.m_dateRange.GetRange() : pFrame->GetDateRange();
  for (const SDateAndTimePickers* pPickers : {&m_start, &m_end}) {
    // New limits may shift a picker's value and make it emit a change. The raised flag makes
    // OnSettingChanged ignore that, so the half-written controls are not read back into the
    // settings.
    pPickers->pDate->SetDateRangeFromPeriod(pFrame->GetDateRange());
  }
  {
    const QSignalBlocker startDate(m_start.pDate), startTime(m_start.pTime), endDate(m_end.pDate),
        endTime(m_end.pTime);
    ShowPickedTime(m_start, shown.GetStart());
    ShowPickedTime(m_end, shown.GetEnd());
  }
  m_pSegment->setChecked(m_settings.m_dateRange.IsSet());
  m_pAllSteps->setChecked(!m_settings.m_dateRange.IsSet());
  m_pMarkov->setChecked(m_settings.m_eMechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED);
  m_pReplaceExcluded->setChecked(m_settings.m_bReplaceFlaggedData);
  m_pFlagData->setChecked(m_settings.m_bFlagReconstructedData);
  m_pExportReport->setChecked(m_bExportTextReport);
  // Only a caller that is filling the lists gets its checks rewritten from the settings. Otherwise
  // the lists keep the state the user gave them.
  if (bWasFilling) {
    const QSignalBlocker columns(m_pColumns), references(m_pReferences);
    CheckColumnIDs(*m_pColumns, m_strDatasetID, m_settings.m_asColumnsToReconstruct);
    CheckColumnIDs(*m_pReferences, m_strDatasetID, m_settings.m_asPatternReferenceColumns);
  }
  // With flagging off the two combos keep their present selection.
  if (m_settings.m_bFlagReconstructedData) {
    m_pPatternFlag->SelectFlagID(m_settings.m_idFlagWithinDataset);
    m_pMarkovFlag->SelectFlagID(m_settings.m_idFlagMarkov);
  }
  m_bFillingLists = bWasFilling;
}

// Without a frame the previous statistics stay in place.
void CDlgReviseReconstructSingleDataset::ComputeGapStatistics() {
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame()) {
    m_gapStatistics.Generate(*pFrame, m_settings);
  }
}

void CDlgReviseReconstructSingleDataset::UpdateWarningAndControls() {
  // Excluded steps count only when they are to be replaced. With 12 missing and 30 excluded values
  // this gives 42 with the option on and 12 with it off; with none missing and the option off it
  // gives 0, and OK is disabled.
  const std::int64_t nToFill =
      m_gapStatistics.m_nTotalMissing + (m_settings.m_bReplaceFlaggedData ? m_gapStatistics.m_nTotalExcluded : 0);
  m_strWarning.clear();
  const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame();
  // Having nothing to fill takes precedence, and the period is checked only when there is
  // something to fill. CheckDateRange is used here as returning true when it has a complaint,
  // whose text becomes the warning.
  if (nToFill == 0) {
    m_strWarning = "Selected subset contains no gaps to fill";
  } else if (m_settings.m_dateRange.IsSet() && pFrame != nullptr) {
    std::string message;
    if (aeolyx_engine_lib::CDataFrameQuery(pFrame).CheckDateRange(m_settings.m_dateRange, message)) {
      m_strWarning = message;
    }
  }
  m_pWarningText->setText(QString::fromStdString(m_strWarning));
  m_pWarningIcon->setVisible(!m_strWarning.empty());
  if (m_pOK != nullptr) {
    // The warning text is the one criterion for OK, and accept tests the same text.
    m_pOK->setEnabled(m_strWarning.empty());
  }
  const bool bRange = m_settings.m_dateRange.IsSet();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_start.pLabel, m_start.pDate, m_start.pTime, m_end.pLabel,
                                                           m_end.pDate, m_end.pTime}) {
    pControl->setEnabled(bRange);
  }
  const bool bFlag = m_settings.m_bFlagReconstructedData;
  const bool bMarkov = m_settings.m_eMechanism == EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  m_pPatternFlagLabel->setEnabled(bFlag);
  m_pPatternFlag->setEnabled(bFlag);
  // The Markov flag matters only when data are flagged and the Markov chain is used, so both must
  // be on.
  m_pMarkovFlagLabel->setEnabled(bFlag && bMarkov);
  m_pMarkovFlag->setEnabled(bFlag && bMarkov);
  // The lists may have been changed by code whose signals were blocked, so both select-all boxes
  // are brought in line here.
  ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
  ShowOverallCheckState(*m_pSelectAllReferences, *m_pReferences);
  m_pTest->setVisible(m_bTestingAvailable);
  m_pExportReport->hide();
}

void CDlgReviseReconstructSingleDataset::UpdateCoverageChart() {
  // The old rows go first, so without a frame the chart ends up empty instead of showing the
  // previous dataset.
  m_pCoverage->RemoveAllRows();
  if (const aeolyx_engine_lib::CDataFrame* pFrame = GetFrame()) {
    // Steps flagged to exclude count as gaps only when they are replaced.
    aeolyx_engine_lib::CFilterCriteria filter(*pFrame);
    if (!m_settings.m_bReplaceFlaggedData) {
      filter.ClearFlagCriterion();
    }
    aeolyx_engine_lib::CVizadivaDataRecoveryStats recovery;
    recovery.Generate(*pFrame, m_settings.m_asColumnsToReconstruct, filter);
    // The chart gets the dataset's period separately from the coverage, whether or not a column is
    // checked.
    m_pCoverage->SetEmptyRange(pFrame->GetDateRange());
    m_pCoverage->SetCoverageInfo(recovery);
  }
  m_pCoverage->update();
}

void CDlgReviseReconstructSingleDataset::UpdateStatisticsGrid() {
  // The second argument is the opposite of the replace option, so the table has to be redrawn when
  // that option changes.
  CGridFormatterGapFillStatistics formatter(m_gapStatistics, !m_settings.m_bReplaceFlaggedData);
  m_pStatistics->DisplayFormatter(formatter, false);
  m_pStatistics->FitShownColumns(formatter);
}

// Reading comes first because the three steps after it draw from the settings and statistics it
// updates.
void CDlgReviseReconstructSingleDataset::RefreshPreview() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateStatisticsGrid();
  UpdateCoverageChart();
  UpdateWarningAndControls();
}

// The check stops the pickers' signals during UpdateData(false), which would otherwise read
// controls that are only partly written.
void CDlgReviseReconstructSingleDataset::OnSettingChanged() {
  if (!m_bFillingLists) {
    RefreshPreview();
  }
}

// The mechanism decides which columns can be filled, so the list is rebuilt and the earlier checks
// are put back. The checks are remembered before anything is changed, and the first reading stores
// the new mechanism that the refill needs.
void CDlgReviseReconstructSingleDataset::OnMarkovChanged() {
  const std::vector<TriKey> remembered = m_pColumns->GetCheckedColumnKeys();
  UpdateData(true);
  m_bFillingLists = true;
  FillColumnsToReconstruct();
  {
    const QSignalBlocker blocker(m_pColumns);
    // The refill has just checked every enabled column, so this call passes true, whereas
    // CheckColumnIDs passes false after it has unchecked everything.
    m_pColumns->CheckColumnKeys(remembered, true);
  }
  m_bFillingLists = false;
  // The rebuilt list may lack columns that were checked. If A can be filled by patterns and B only
  // by the Markov chain, turning the chain off leaves A in the list, and this second reading drops
  // B from the settings.
  UpdateData(true);
  UpdateStatisticsGrid();
  UpdateWarningAndControls();
}

// The first reading saves the checks of both lists before the reference list is replaced.
// UpdateData(false) then restores them from the settings, for which the flag must still be raised.
// The reading in RefreshPreview finally drops references that are no longer on offer.
void CDlgReviseReconstructSingleDataset::OnColumnsChanged() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  m_bFillingLists = true;
  FillPatternReferenceColumns();
  UpdateData(false);
  m_bFillingLists = false;
  RefreshPreview();
}

// Each toggled item emits its own itemChanged. With the flag raised, 40 toggled columns lead to
// one refresh afterwards instead of 40.
void CDlgReviseReconstructSingleDataset::OnSelectAll(bool bReferences) {
  m_bFillingLists = true;
  ToggleAllEnabledItems(bReferences ? *m_pReferences : *m_pColumns);
  m_bFillingLists = false;
  if (bReferences) {
    RefreshPreview();
  } else {
    // The new targets also change the references on offer, so this goes through the refill as a
    // single click on a column does.
    OnColumnsChanged();
  }
}

// Rebuilds the dialog's content for the dataset now in m_strDatasetID. All enabled columns of that
// dataset start checked, while the references carry over by column ID as far as the new dataset
// offers them. The order matters, since each fill reads settings that an earlier step has stored.
void CDlgReviseReconstructSingleDataset::RefreshForDataset() {
  // The references checked for the previous dataset, kept by column ID.
  std::vector<std::string> references;
  for (const TriKey& key : m_pReferences->GetCheckedColumnKeys()) {
    references.push_back(key.m_sColumnID);
  }
  m_bFillingLists = true;
  FillColumnsToReconstruct();
  FillFlagLists();
  // Stores the columns just checked, from which the reference list is built below. It also
  // overwrites the references in the settings, so the remembered ones are put back right after it.
  UpdateData(true);
  m_settings.m_asPatternReferenceColumns = references;
  FillPatternReferenceColumns();
  m_bFillingLists = false;
  UpdateStatisticsGrid();
  UpdateCoverageChart();
  // The flag is raised again because UpdateData(false) restores the list checks only then.
  m_bFillingLists = true;
  UpdateData(false);
  m_bFillingLists = false;
  // Reads back what could really be checked. With a and b remembered and only a on offer in the
  // new dataset, the settings now keep a alone.
  UpdateData(true);
  UpdateWarningAndControls();
}

// Reads and checks once more, so the decision rests on what the controls hold now. With a warning
// the dialog stays open and shows it.
void CDlgReviseReconstructSingleDataset::accept() {
  UpdateData(true);
  UpdateWarningAndControls();
  if (!m_strWarning.empty()) {
    return;
  }
  CDlgRevise::accept();
}

void CDlgReviseReconstructSingleDataset::OnExport() {
  // The file is written from the settings, so the controls are read into them first.
  UpdateData(true);
  ExportTextArchiveSettings(*this, kReconstructionFile, m_settings);
}

void CDlgReviseReconstructSingleDataset::OnImport() {
  std::optional<CModSettingsReconstruction> loaded =
      ImportTextArchiveSettings<CModSettingsReconstruction>(*this, kReconstructionFile);
  // Nothing has been changed up to here, so when no settings were loaded the dialog stays as it
  // was.
  if (!loaded) {
    return;
  }
  // Settings that name no dataset are accepted for the current one. With D1 selected, a file that
  // names D2 is refused with a message and the current settings stay.
  if (!loaded->m_idDataset.empty() && loaded->m_idDataset != m_strDatasetID) {
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox(
          {this, "The imported settings specified a dataset ID that did not match the dataset currently selected.",
           {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
    }
    return;
  }
  // The loaded settings replace the old ones as a whole. The dataset ID and the session step
  // belong to this dialog and not to the file, so they are set again.
  m_settings = *loaded;
  m_settings.m_idDataset = m_strDatasetID;
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
  m_bFillingLists = true;
  // The references on offer follow from the imported columns, so the list must be rebuilt before
  // UpdateData(false) can check the imported references in it.
  FillPatternReferenceColumns();
  ComputeGapStatistics();
  UpdateData(false);
  m_bFillingLists = false;
  // What the file names and the dataset lacks is no longer checked, nor
  // kept.
  UpdateData(true);
  UpdateStatisticsGrid();
  UpdateCoverageChart();
  UpdateWarningAndControls();
}

void CDlgReviseReconstructSingleDataset::OnTest() {
  // The test gets the settings as they stand on screen, including changes made just before the
  // click.
  UpdateData(true);
  const auto pDialog = std::make_shared<CDlgReviseReconstructSingleDatasetUncertainty>(m_pWorkbook, m_settings, this);
  pDialog->m_strPlacementSection = CDlgReviseReconstructSingleDatasetUncertainty::kPlacementSection;
  // The local pointer keeps the test dialog alive until it is closed.
  pDialog->DoModal();
}

}  // namespace ui
