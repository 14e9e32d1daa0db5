/*
 * Lets the user fill gaps in several datasets at once from each other and from patterns, and keeps
 * the outcome only for the settings on show. m_settings is the centre: UpdateData copies it to the
 * controls or reads them back, and the change handlers read first, then redraw the coverage and
 * enable the controls. StartReconstruction hands a copy of the settings to a task that works on
 * the workbook itself, while the dialog pumps messages until it ends. Results count as valid while
 * m_settings equals m_lastRunSettings, which decides whether OK and the result buttons can be
 * used.
 */
#include "ui/revise/dlg_revise_reconstruct_across_datasets.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/recovery/data_recovery_stats.h"
#include "engine/editing/changers/reconstruction/workbook_changer_reconstruction.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/system_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/data_coverage.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/select_all_box.h"
#include "widgets/dialogs/refused_close.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_results.h"
#include "ui/revise/dlg_revise_reconstruct_across_datasets_uncertainty.h"
#include "ui/revise/references_without_relation.h"
#include "ui/revise/revise_settings_files.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbookResultsReconstruction;
using aeolyx_engine_lib::CWorkbookSettingsReconstruction;
using aeolyx_engine_lib::EMCPAlgorithm;
using aeolyx_engine_lib::TriKey;

const SReviseSettingsFileKind kAcrossFile{"ReconstructAcrossDatasets", true, "Unable to import file.",
                                          "Failed to export file."};
// Values of the results' m_iStatus that the dialog tells apart. A status that is neither success
// nor cancellation is reported as a failure.
constexpr int kRunSucceeded = 1;
constexpr int kRunCancelled = -1;
constexpr int kRunFailed = -2;
// The dialog looks at the task this often, so that Stop answers at once.
constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr int kMostSectors = 72;
constexpr double kFastestCutoff = 100.0;

// The enum value travels as item data, so selecting and reading go by value and the items can be
// reordered without touching stored settings.
void FillAlgorithms(CComboBoxOfIntegers& combo, std::initializer_list<EMCPAlgorithm> algorithms) {
  for (const EMCPAlgorithm algorithm : algorithms) {
    combo.AddItem(aeolyx_engine_lib::GetMCPAlgorithmDisplayName(algorithm), static_cast<std::int64_t>(algorithm));
  }
}

// The fallback is returned when nothing is selected, so that a combo without a selection leaves
// the setting as it was.
EMCPAlgorithm SelectedAlgorithm(const CComboBoxOfIntegers& combo, EMCPAlgorithm fallback) {
  std::int64_t value = 0;
  return combo.GetSelectedItemData(value) ? static_cast<EMCPAlgorithm>(value) : fallback;
}

// The number shown and left untouched, else the number the field holds,
// or the value accepted last.
float ReadNumber(const QLineEdit& edit, float last) {
  // Text that is not a finite number, such as a half-typed entry, gives the last accepted value,
  // so the settings don't pick up a broken number while the user is still typing.
  return static_cast<float>(ReadKeptNumberOr(
      edit, [last](const QString& text) { return ReadFiniteNumber(text).value_or(static_cast<double>(last)); }));
}

}  // namespace

// Builds and connects the controls but leaves them empty; OnInitDialog fills them. m_strTag is
// made once per dialog and passed on with each run it starts.
CDlgReviseReconstructAcrossDatasets::CDlgReviseReconstructAcrossDatasets(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                                         QWidget* pParent)
    : CDlgRevise(pWorkbook, IDD_REVISE_RECONSTRUCT_ACROSS_DATASETS, pParent),
      m_strTag(utilities::CreateGUIDText()),
      m_pResults() {
  setWindowTitle("Reconstruct Across Datasets");
  if (m_pWorkbook != nullptr) {
    m_settings.FillFromWorkbook(*m_pWorkbook);
  }
  auto* pLayout = new QVBoxLayout(this);
  auto* pTop = new QHBoxLayout;
  pLayout->addLayout(pTop);

  // MCP settings.
  auto* pMCP = new QGridLayout;
  pTop->addLayout(pMCP);
  pMCP->addWidget(new QLabel("Settings for MCP-based mechanism", this), 0, 0, 1, 3);
  pMCP->addWidget(new QLabel("MCP Algorithm", this), 1, 1);
  pMCP->addWidget(new QLabel("Sectors", this), 1, 2);
  m_pSpeedAlgorithm = MakeControlWithID<CComboBoxOfIntegers>(this, IDC_ACROSS_SPEED_ALGORITHM);
  m_pSpeedSectors = MakeControlWithID<CComboBoxOfSectors>(this, IDC_ACROSS_SPEED_SECTORS);
  m_pDirectionAlgorithm = MakeControlWithID<CComboBoxOfIntegers>(this, IDC_ACROSS_DIRECTION_ALGORITHM);
  m_pDirectionSectors = MakeControlWithID<CComboBoxOfIntegers>(this, IDC_ACROSS_DIRECTION_SECTORS);
  m_pTemperatureAlgorithm = MakeControlWithID<CComboBoxOfIntegers>(this, IDC_ACROSS_TEMPERATURE_ALGORITHM);
  m_pTemperatureSectors = MakeControlWithID<CComboBoxOfSectors>(this, IDC_ACROSS_TEMPERATURE_SECTORS);
  const char* const szRows[] = {"Speed", "Direction", "Temperature"};
  QWidget* const apRowControls[3][2] = {{m_pSpeedAlgorithm, m_pSpeedSectors},
                                        {m_pDirectionAlgorithm, m_pDirectionSectors},
                                        {m_pTemperatureAlgorithm, m_pTemperatureSectors}};
  // Grid rows 0 and 1 hold the headings, so Speed, Direction and Temperature land on rows 2, 3 and
  // 4. m_apSettingsControls gathers the controls whose enabling depends only on whether a run is
  // going; those with a further condition, such as the cutoff, the dates and the flags, stay out
  // and are handled one by one in UpdateControls.
  for (int n = 0; n < 3; ++n) {
    auto* pLabel = new QLabel(szRows[n], this);
    pMCP->addWidget(pLabel, 2 + n, 0);
    pMCP->addWidget(apRowControls[n][0], 2 + n, 1);
    pMCP->addWidget(apRowControls[n][1], 2 + n, 2);
    m_apSettingsControls.insert(m_apSettingsControls.end(), {pLabel, apRowControls[n][0], apRowControls[n][1]});
  }
  m_pUseCutoff = MakeControlWithID<QCheckBox>(this, IDC_ACROSS_USE_CUTOFF);
  m_pUseCutoff->setText("Cutoff wind speed (m/s)");
  m_pCutoff = MakeControlWithID<QLineEdit>(this, IDC_ACROSS_CUTOFF);
  SetNumberField(*m_pCutoff, "Cutoff wind speed", 0.0, kFastestCutoff);
  pMCP->addWidget(m_pUseCutoff, 5, 0, 1, 2);
  pMCP->addWidget(m_pCutoff, 5, 2);
  m_pMinimumR2Label = new QLabel("Minimum R2 for reconstruction", this);
  m_pMinimumR2 = MakeControlWithID<QLineEdit>(this, IDC_ACROSS_MINIMUM_R2);
  SetNumberField(*m_pMinimumR2, "Minimum R2 for reconstruction", 0.0, 1.0);
  pMCP->addWidget(m_pMinimumR2Label, 6, 0, 1, 2);
  pMCP->addWidget(m_pMinimumR2, 6, 2);
  m_apSettingsControls.insert(m_apSettingsControls.end(), {m_pMinimumR2Label, m_pMinimumR2});

  // General settings.
  auto* pGeneral = new QGridLayout;
  pTop->addLayout(pGeneral, 1);
  pGeneral->addWidget(new QLabel("General settings", this), 0, 0, 1, 2);
  auto* pEach = new QLabel("Reconstruct each dataset", this);
  pGeneral->addWidget(pEach, 1, 0, 1, 2);
  m_pWithinPOR = MakeControlWithID<QRadioButton>(this, IDC_ACROSS_WITHIN_POR);
  m_pWithinPOR->setText("within its POR");
  m_pDateRange = MakeControlWithID<QRadioButton>(this, IDC_ACROSS_DATE_RANGE);
  m_pDateRange->setText("in the specific date range");
  pGeneral->addWidget(m_pWithinPOR, 2, 0, 1, 2);
  pGeneral->addWidget(m_pDateRange, 3, 0, 1, 2);
  m_pFromLabel = new QLabel("from", this);
  m_pFrom = MakeControlWithID<CAeolyxDateCtrl>(this, IDC_ACROSS_FROM);
  m_pToLabel = new QLabel("to", this);
  m_pTo = MakeControlWithID<CAeolyxDateCtrl>(this, IDC_ACROSS_TO);
  pGeneral->addWidget(m_pFromLabel, 4, 0);
  pGeneral->addWidget(m_pFrom, 4, 1);
  pGeneral->addWidget(m_pToLabel, 5, 0);
  pGeneral->addWidget(m_pTo, 5, 1);
  m_pReplaceExcluded = MakeControlWithID<QCheckBox>(this, IDC_ACROSS_REPLACE_EXCLUDED);
  m_pReplaceExcluded->setText("Reconstruct data flagged to exclude");
  m_pFlagData = MakeControlWithID<QCheckBox>(this, IDC_ACROSS_FLAG_DATA);
  m_pFlagData->setText("Flag reconstructed segments with:");
  pGeneral->addWidget(m_pReplaceExcluded, 6, 0, 1, 2);
  pGeneral->addWidget(m_pFlagData, 7, 0, 1, 2);
  m_pFlagAcrossLabel = new QLabel("across datasets", this);
  m_pFlagAcross = MakeControlWithID<CComboBoxOfFlags>(this, IDC_ACROSS_FLAG_ACROSS);
  m_pFlagWithinLabel = new QLabel("within a dataset", this);
  m_pFlagWithin = MakeControlWithID<CComboBoxOfFlags>(this, IDC_ACROSS_FLAG_WITHIN);
  pGeneral->addWidget(m_pFlagAcrossLabel, 8, 0);
  pGeneral->addWidget(m_pFlagAcross, 8, 1);
  pGeneral->addWidget(m_pFlagWithinLabel, 9, 0);
  pGeneral->addWidget(m_pFlagWithin, 9, 1);
  pGeneral->setColumnStretch(1, 1);
  m_apSettingsControls.insert(m_apSettingsControls.end(),
                              {pEach, m_pWithinPOR, m_pDateRange, m_pReplaceExcluded});

  // Data columns.
  auto* pColumnsHeading = new QLabel("Data columns", this);
  pLayout->addWidget(pColumnsHeading);
  m_apSettingsControls.push_back(pColumnsHeading);
  auto* pLists = new QHBoxLayout;
  pLayout->addLayout(pLists, 1);
  // The list and its box are passed as references to pointers, so that the lambda sets the members
  // themselves. UpdateData and the connections below need these members to be set.
  const auto addList = [this, pLists](const char* szTitle, int nListID, int nSelectAllID, CCheckboxListOfColumns*& pList,
                                      QCheckBox*& pSelectAll) {
    auto* pColumn = new QVBoxLayout;
    auto* pTitle = new QLabel(szTitle, this);
    pColumn->addWidget(pTitle);
    pList = MakeControlWithID<CCheckboxListOfColumns>(this, nListID);
    pList->setMinimumHeight(90);
    pColumn->addWidget(pList, 1);
    pSelectAll = MakeSelectAllBox(this, nSelectAllID);
    pColumn->addWidget(pSelectAll);
    pLists->addLayout(pColumn, 1);
    m_apSettingsControls.insert(m_apSettingsControls.end(), {pTitle, pList, pSelectAll});
  };
  addList("to reconstruct", IDC_ACROSS_COLUMNS, IDC_ACROSS_SELECT_ALL_COLUMNS, m_pColumns, m_pSelectAllColumns);
  addList("to use as MCP reference", IDC_ACROSS_MCP_REFERENCES, IDC_ACROSS_SELECT_ALL_MCP, m_pMCPReferences,
          m_pSelectAllMCP);
  addList("from which to calculate patterns", IDC_ACROSS_PATTERN_REFERENCES, IDC_ACROSS_SELECT_ALL_PATTERN,
          m_pPatternReferences, m_pSelectAllPattern);

  // The run.
  auto* pRun = new QHBoxLayout;
  m_pStart = MakeButton(this, IDC_ACROSS_START, "Start Reconstruction");
  m_pStop = MakeButton(this, IDC_ACROSS_STOP, "Stop Reconstruction");
  pRun->addWidget(m_pStart);
  pRun->addWidget(m_pStop);
  m_pWarningIcon = MakeControlWithID<QLabel>(this, IDC_ACROSS_WARNING_ICON);
  m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  m_pWarningText = MakeControlWithID<QLabel>(this, IDC_ACROSS_WARNING_TEXT);
  m_pWarningText->setWordWrap(true);
  pRun->addWidget(m_pWarningIcon);
  pRun->addWidget(m_pWarningText, 1);
  pLayout->addLayout(pRun);
  m_pCoverageLabel = MakeControlWithID<QLabel>(this, IDC_ACROSS_COVERAGE_LABEL);
  m_pCoverageLabel->setText("Before reconstruction");
  pLayout->addWidget(m_pCoverageLabel);
  m_pCoverage = MakeControlWithID<plotting::CDataCoverage>(this, IDC_ACROSS_COVERAGE);
  m_pCoverage->setMinimumHeight(120);
  pLayout->addWidget(m_pCoverage, 1);

  m_pImport = MakeButton(this, IDC_IMPORT_XML, "Import Settings...");
  m_pExport = MakeButton(this, IDC_EXPORT_XML, "Export Settings...");
  m_pExportReport = MakeButton(this, IDC_ACROSS_EXPORT_REPORT, "Export Text Report...");
  m_pShowResults = MakeButton(this, IDC_ACROSS_SHOW_RESULTS, "Show Results...");
  m_pTestUncertainty = MakeButton(this, IDC_ACROSS_TEST_UNCERTAINTY, "Test Uncertainty...");
  // Index 2 puts the button behind Start and Stop and before the warning icon, although it is
  // created after them.
  pRun->insertWidget(2, m_pShowResults);
  AddReviseButtons(*pLayout, {m_pImport, m_pExport, m_pTestUncertainty, m_pExportReport});
  m_ToolTip.AddTool(m_pImport, "Import settings from an XML or JSON file");
  m_ToolTip.AddTool(m_pExport, "Export these settings to an XML or JSON file");
  setMinimumSize(920, 600);
  // No close box: the dialog ends only through OK or Cancel.
  setWindowFlag(Qt::WindowCloseButtonHint, false);

  // The signal activated comes only from the user, so UpdateData(false) can select items without
  // being called back. The two direction combos are missing because each offers a single choice.
  for (QComboBox* pCombo : std::initializer_list<QComboBox*>{
           m_pSpeedAlgorithm, m_pSpeedSectors, m_pTemperatureAlgorithm, m_pTemperatureSectors, m_pFlagAcross,
           m_pFlagWithin}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(false); });
  }
  // The signal textEdited is likewise silent when the program sets the text, and so is clicked on
  // the boxes and radio buttons when setChecked is called.
  for (QLineEdit* pEdit : {m_pCutoff, m_pMinimumR2}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this] { OnSettingChanged(false); });
  }
  for (QCheckBox* pBox : {m_pUseCutoff, m_pReplaceExcluded, m_pFlagData}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnSettingChanged(false); });
  }
  // The period decides which span the coverage shows, hence true here and for the date pickers;
  // the settings connected above leave the coverage as it is.
  for (QRadioButton* pRadio : {m_pWithinPOR, m_pDateRange}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { OnSettingChanged(true); });
  }
  // Unlike the signals above, dateTimeChanged also fires when the program sets a date. UpdateData
  // blocks the pickers' signals for that reason, and OnSettingChanged checks m_bFilling and
  // m_bInitialising.
  for (CAeolyxDateCtrl* pPicker : {m_pFrom, m_pTo}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this] { OnSettingChanged(true); });
  }
  // The signal itemChanged fires for each check mark the program sets as well, so m_bFilling has
  // to be set around any filling or checking that is not done under a signal blocker.
  connect(m_pColumns, &QListWidget::itemChanged, this, [this] {
    if (!m_bFilling) {
      OnColumnsChanged();
    }
  });
  for (CCheckboxListOfColumns* pList : {m_pMCPReferences, m_pPatternReferences}) {
    connect(pList, &QListWidget::itemChanged, this, [this] {
      if (!m_bFilling) {
        OnReferencesChanged();
      }
    });
  }
  connect(m_pSelectAllColumns, &QCheckBox::clicked, this, [this] { OnSelectAll(*m_pColumns); });
  connect(m_pSelectAllMCP, &QCheckBox::clicked, this, [this] { OnSelectAll(*m_pMCPReferences); });
  connect(m_pSelectAllPattern, &QCheckBox::clicked, this, [this] { OnSelectAll(*m_pPatternReferences); });
  connect(m_pStart, &QPushButton::clicked, this, [this] { StartReconstruction(); });
  connect(m_pStop, &QPushButton::clicked, this, [this] { StopReconstruction(); });
  connect(m_pExportReport, &QPushButton::clicked, this, [this] { OnExportReport(); });
  connect(m_pShowResults, &QPushButton::clicked, this, [this] { ShowResults(); });
  connect(m_pTestUncertainty, &QPushButton::clicked, this, [this] { TestUncertainty(); });
  connect(m_pImport, &QPushButton::clicked, this, [this] { OnImport(); });
  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExport(); });
}

CDlgReviseReconstructAcrossDatasets::~CDlgReviseReconstructAcrossDatasets() {
  // A task still running would change the workbook after the dialog: it
  // is stopped and awaited first.
  if (m_task.valid()) {
    // The future is valid only from the start of a run until its results are fetched. Its own
    // destructor would wait too, but without asking the task to stop, so the user could wait for
    // the whole run.
    StopReconstruction();
    m_task.wait();
  }
}

// Fills the controls in order of dependence: the pickers get their limits, then the combos and
// lists get their items, and only then can UpdateData(false) select and check what m_settings
// holds. Coverage and enabling come last because they read the finished state.
bool CDlgReviseReconstructAcrossDatasets::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  if (m_pWorkbook != nullptr) {
    const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
    const aeolyx_engine_lib::CDateRange overall = query.GetOverallDateRange(m_pWorkbook->GetDatasetIDs(false));
    m_pFrom->SetDateRangeFromPeriod(overall);
    m_pTo->SetDateRangeFromPeriod(overall);
  }
  // Until here a change of the pickers must not be read back, as the combos and lists are still
  // empty and would overwrite the settings. From here on m_bFilling does the guarding.
  m_bInitialising = false;
  m_bFilling = true;
  if (m_pWorkbook != nullptr) {
    const std::set<std::string> common = aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetFlagIDsCommonToActiveDatasets();
    m_pFlagAcross->FillFromFlagIDs(common);
    m_pFlagWithin->FillFromFlagIDs(common);
  }
  FillAlgorithms(*m_pSpeedAlgorithm,
                 {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES, EMCPAlgorithm::VARIANCE_RATIO,
                  EMCPAlgorithm::WEIBULL_FIT, EMCPAlgorithm::SPEEDSORT, EMCPAlgorithm::BULK_SPEED_RATIO,
                  EMCPAlgorithm::MATRIX_TIME_SERIES});
  FillAlgorithms(*m_pDirectionAlgorithm, {EMCPAlgorithm::CONSTANT_OFFSET});
  FillAlgorithms(*m_pTemperatureAlgorithm, {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::TOTAL_LEAST_SQUARES,
                                            EMCPAlgorithm::VARIANCE_RATIO, EMCPAlgorithm::MATRIX_TIME_SERIES});
  m_pSpeedSectors->Fill(kMostSectors, true);
  // Direction knows one algorithm and one sector, so these combos only display the setting and are
  // never read back.
  m_pDirectionSectors->FillFromIntegers({1});
  m_pTemperatureSectors->Fill(kMostSectors, true);
  if (m_pWorkbook != nullptr) {
    const QSignalBlocker blocker(m_pColumns);
    m_pColumns->SetColumns(*m_pWorkbook, aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetReconstructableColumnKeys(),
                           true);
  }
  FillReferenceLists();
  UpdateData(false);
  m_bFilling = false;
  UpdateDataCoverage();
  UpdateControls();
  return false;
}

// Both lists depend on the columns to reconstruct and are rebuilt when that choice changes. New
// items carry no check marks from the settings, so a caller has to follow with UpdateData(false),
// as both callers do.
void CDlgReviseReconstructAcrossDatasets::FillReferenceLists() {
  if (m_pWorkbook == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CWorkbookQuery query(m_pWorkbook);
  const QSignalBlocker mcp(m_pMCPReferences), pattern(m_pPatternReferences);
  m_pMCPReferences->SetColumns(*m_pWorkbook,
                               query.GetMeanColumnKeysOfTypesInActiveDatasets(m_settings.m_akColumnsToReconstruct), true);
  m_pPatternReferences->SetColumns(
      *m_pWorkbook, query.GetMeanColumnKeysOfTypesPerDataset(m_settings.m_akColumnsToReconstruct), true);
}

// With false the settings go to the controls, with true the controls go to the settings. Reading
// also derives values that no control holds, such as the span used when each dataset stays within
// its own period.
void CDlgReviseReconstructAcrossDatasets::UpdateData(bool bSave) {
  if (m_pWorkbook == nullptr) {
    return;
  }
  if (!bSave) {
    // Some callers have m_bFilling set already and still need it afterwards, so the earlier value
    // is restored instead of false.
    const bool bWasFilling = m_bFilling;
    m_bFilling = true;
    m_pSpeedAlgorithm->SelectItemData(static_cast<std::int64_t>(m_settings.m_eSpeedAlgorithm));
    m_pSpeedSectors->SelectItemData(static_cast<std::int64_t>(m_settings.m_nSpeedSectors));
    m_pDirectionAlgorithm->SelectItemData(static_cast<std::int64_t>(m_settings.m_eDirectionAlgorithm));
    m_pDirectionSectors->SelectItemData(static_cast<std::int64_t>(m_settings.m_nDirectionSectors));
    m_pTemperatureAlgorithm->SelectItemData(static_cast<std::int64_t>(m_settings.m_eTemperatureAlgorithm));
    m_pTemperatureSectors->SelectItemData(static_cast<std::int64_t>(m_settings.m_nTemperatureSectors));
    m_pFlagAcross->SelectFlagID(m_settings.m_idFlagAcrossDatasets);
    m_pFlagWithin->SelectFlagID(m_settings.m_idFlagWithinDataset);
    m_pUseCutoff->setChecked(m_settings.m_cutoffWindSpeed.m_bIsSet);
    // The exact number is kept beside the rounded text, so reading an untouched field gives back
    // the same float. Otherwise merely reading the controls after a run could make m_settings
    // differ from m_lastRunSettings and invalidate the results.
    ShowKeptNumber(*m_pCutoff, m_settings.m_cutoffWindSpeed.m_fValue);
    ShowKeptNumber(*m_pMinimumR2, m_settings.m_fMinimumRSquared);
    m_pDateRange->setChecked(m_settings.m_dateRange.IsSet());
    m_pWithinPOR->setChecked(!m_settings.m_dateRange.IsSet());
    {
      // The two pickers are set one after the other; a signal in between would see a new start
      // with an old end.
      const QSignalBlocker from(m_pFrom), to(m_pTo);
      QDateTime first;
      QDateTime last;
      // The range is shown even when it is not in force: within the datasets' periods it holds the
      // span derived at the last reading, and the disabled pickers display that.
      utilities::GetPickerDatesForRange(m_settings.m_dateRange.GetRange(), first, last);
      m_pFrom->setDateTime(first);
      m_pTo->setDateTime(last);
    }
    m_pReplaceExcluded->setChecked(m_settings.m_bReplaceFlaggedData);
    m_pFlagData->setChecked(m_settings.m_bFlagReconstructedData);
    const QSignalBlocker columns(m_pColumns), mcp(m_pMCPReferences), pattern(m_pPatternReferences);
    m_pColumns->CheckColumnKeys(m_settings.m_akColumnsToReconstruct, true);
    m_pMCPReferences->CheckColumnKeys(m_settings.m_akMCPReferenceColumns, true);
    m_pPatternReferences->CheckColumnKeys(m_settings.m_akPatternReferenceColumns, true);
    m_bFilling = bWasFilling;
    return;
  }
  m_settings.m_eSpeedAlgorithm = SelectedAlgorithm(*m_pSpeedAlgorithm, m_settings.m_eSpeedAlgorithm);
  m_settings.m_nSpeedSectors = static_cast<std::uint64_t>(m_pSpeedSectors->GetNumberOfSectors());
  m_settings.m_eTemperatureAlgorithm = SelectedAlgorithm(*m_pTemperatureAlgorithm, m_settings.m_eTemperatureAlgorithm);
  m_settings.m_nTemperatureSectors = static_cast<std::uint64_t>(m_pTemperatureSectors->GetNumberOfSectors());
  // The number is stored with the box off too, so clearing the box and checking it again brings
  // the same cutoff back.
  m_settings.m_cutoffWindSpeed =
      aeolyx_engine_lib::COptionalFloat(ReadNumber(*m_pCutoff, m_settings.m_cutoffWindSpeed.m_fValue),
                                        m_pUseCutoff->isChecked());
  m_settings.m_fMinimumRSquared = ReadNumber(*m_pMinimumR2, m_settings.m_fMinimumRSquared);
  const aeolyx_engine_lib::CDateRange overall =
      aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetOverallDateRange(m_pWorkbook->GetDatasetIDs(false));
  const bool bUseRange = m_pDateRange->isChecked();
  m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(
      utilities::MakeDateRangeFromPickers(m_pFrom->dateTime(), m_pTo->dateTime(), overall), bUseRange);
  m_settings.m_bReplaceFlaggedData = m_pReplaceExcluded->isChecked();
  m_settings.m_bFlagReconstructedData = m_pFlagData->isChecked();
  m_settings.m_idFlagAcrossDatasets = m_pFlagAcross->GetSelectedFlagID();
  m_settings.m_idFlagWithinDataset = m_pFlagWithin->GetSelectedFlagID();
  // One combo supplies both flags used within a dataset, so they are kept equal here.
  m_settings.m_idFlagWithinDataset2 = m_settings.m_idFlagWithinDataset;
  // Must come before the span below, which is taken from m_akColumnsToReconstruct and would
  // otherwise belong to the previous choice of columns.
  m_settings.SetColumnsToReconstruct(*m_pWorkbook, m_pColumns->GetCheckedColumnKeys());
  if (!bUseRange) {
    // Within their periods: the span of the datasets of the columns.
    const std::vector<TriKey> keys = m_settings.m_akColumnsToReconstruct;
    // The false marks the range as not chosen by the user, although it carries the span. With no
    // columns there is nothing to span and an empty range is stored.
    m_settings.m_dateRange = aeolyx_engine_lib::COptionalDateRange(
        keys.empty() ? aeolyx_engine_lib::CDateRange()
                     : aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetOverallDateRangeOfColumns(keys),
        false);
  }
  // The metadata is refreshed once, after both lists have been read, and not at all when neither
  // changed.
  bool bReferencesChanged = false;
  for (const auto& [pList, pKeys] :
       {std::pair{m_pMCPReferences, &m_settings.m_akMCPReferenceColumns},
        std::pair{m_pPatternReferences, &m_settings.m_akPatternReferenceColumns}}) {
    std::vector<TriKey> checked = pList->GetCheckedColumnKeys();
    if (checked != *pKeys) {
      *pKeys = std::move(checked);
      bReferencesChanged = true;
    }
  }
  if (bReferencesChanged) {
    m_settings.RefreshMetadata(*m_pWorkbook);
  }
}

// Validity is a comparison and not a flag: changing a setting invalidates the results, and setting
// it back makes them valid again without another run. How the run ended plays no part here; Start
// looks at m_iLastOutcome for that.
bool CDlgReviseReconstructAcrossDatasets::AreResultsValid() const {
  return m_pResults != nullptr && m_settings == m_lastRunSettings;
}

// Derives the state of the buttons, fields and warning afresh from m_settings, the results and
// whether a run is going. It reads m_settings and not the settings controls' values, so a handler
// has to call UpdateData(true) before it.
void CDlgReviseReconstructAcrossDatasets::UpdateControls() {
  const bool bRunning = IsRunning();
  const bool bValid = AreResultsValid();
  const bool bColumns = !m_settings.m_akColumnsToReconstruct.empty();
  if (m_pOK != nullptr) {
    m_pOK->setEnabled(bValid && !bRunning);
    m_pCancel->setEnabled(!bRunning);
  }
  m_pExportReport->setEnabled(bValid && !bRunning);
  m_pShowResults->setEnabled(bValid && !bRunning);
  // The uncertainty test needs something to reconstruct and at least one reference of either kind,
  // but no finished run.
  m_pTestUncertainty->setEnabled(!bRunning && bColumns &&
                                 (!m_settings.m_akMCPReferenceColumns.empty() ||
                                  !m_settings.m_akPatternReferenceColumns.empty()));
  // A run that did not finish (stopped, or failed) can be run again with
  // the same settings; its results stay the dialog's meanwhile.
  m_pStart->setEnabled(!bRunning && (!bValid || m_iLastOutcome != kRunSucceeded) && bColumns);
  m_pStop->setEnabled(bRunning);
  // Nothing reads the settings or the workbook while the task changes them.
  m_pImport->setEnabled(!bRunning);
  m_pExport->setEnabled(!bRunning);
  // The label follows the last outcome and not the validity, so it stays at "After" when a setting
  // is changed following a successful run.
  m_pCoverageLabel->setText(!bRunning && m_iLastOutcome == kRunSucceeded ? "After reconstruction"
                                                                           : "Before reconstruction");
  for (QWidget* pControl : m_apSettingsControls) {
    pControl->setEnabled(!bRunning);
  }
  // The cutoff does not apply to the matrix time series algorithm. Its number field also needs the
  // box checked, while the box itself must stay usable so that the cutoff can be turned on.
  const bool bCutoffAllowed = !bRunning && m_settings.m_eSpeedAlgorithm != EMCPAlgorithm::MATRIX_TIME_SERIES;
  m_pUseCutoff->setEnabled(bCutoffAllowed);
  m_pCutoff->setEnabled(bCutoffAllowed && m_settings.m_cutoffWindSpeed.m_bIsSet);
  const bool bRange = !bRunning && m_settings.m_dateRange.IsSet();
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pFromLabel, m_pFrom, m_pToLabel, m_pTo}) {
    pControl->setEnabled(bRange);
  }
  // Without any flag to choose from, flagging cannot be turned on. Looking at one combo is enough,
  // because both are filled from the same set.
  m_pFlagData->setEnabled(!bRunning && m_pFlagAcross->count() > 0);
  const bool bFlags = !bRunning && m_settings.m_bFlagReconstructedData;
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pFlagAcrossLabel, m_pFlagAcross, m_pFlagWithinLabel, m_pFlagWithin}) {
    pControl->setEnabled(bFlags);
  }
  // These calls come after the lists may have changed and bring each Select All box in line with
  // its list.
  ShowOverallCheckState(*m_pSelectAllColumns, *m_pColumns);
  ShowOverallCheckState(*m_pSelectAllMCP, *m_pMCPReferences);
  ShowOverallCheckState(*m_pSelectAllPattern, *m_pPatternReferences);

  m_strWarning.clear();
  // The notices belong to the last run, so the settings of that run decide whether they matter,
  // not those now shown.
  if (m_pResults != nullptr && m_lastRunSettings.m_bReplaceFlaggedData && m_pWorkbook != nullptr && !bRunning) {
    utilities::StringList names;
    for (const aeolyx_engine_lib::SReconstructionNotice& notice : m_pResults->m_aNotices) {
      const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(notice.m_sDatasetID);
      // A notice of another kind, or one whose dataset is not found in the workbook, adds no name.
      // If no name is left, no sentence about shading is written.
      if (notice.m_iCode == 1 && pDataset != nullptr) {
        names.push_back("'" + pDataset->m_pDataFrame->GetMetadata().m_sNickname + "'");
      }
    }
    if (!names.empty()) {
      m_strWarning = "Tower shaded data in " + utilities::GetLabelledListText(names, "dataset", 3) +
                     " were not reconstructed.";
    }
  }
  // A reference whose relation was not made filled nothing.
  if (m_pResults != nullptr && !bRunning) {
    const std::string refused = DescribeReferencesWithoutRelation(m_pResults->m_aNotices);
    if (!refused.empty()) {
      // The line break is added only when the shading sentence stands before it, so a lone message
      // does not begin with an empty line.
      m_strWarning += std::string(m_strWarning.empty() ? "" : "\n") + refused;
    }
  }
  m_pWarningText->setText(QString::fromStdString(m_strWarning));
  m_pWarningText->setVisible(!m_strWarning.empty());
  m_pWarningIcon->setVisible(!m_strWarning.empty());
}

// Draws the recovery of the columns involved over the period the settings stand for. The rows are
// removed first, so without a workbook or datasets the picture ends up empty instead of stale.
void CDlgReviseReconstructAcrossDatasets::UpdateDataCoverage() {
  m_pCoverage->RemoveAllRows();
  if (m_pWorkbook != nullptr && !m_pWorkbook->m_apDatasets.empty()) {
    const std::vector<TriKey> involved = m_settings.GetInvolvedColumns(*m_pWorkbook);
    // A range chosen by the user is taken as it is. Otherwise the span of the columns is asked for
    // again, unless there are none, in which case the stored range has to do.
    aeolyx_engine_lib::CDateRange range =
        m_settings.m_dateRange.IsSet() || m_settings.m_akColumnsToReconstruct.empty()
            ? m_settings.m_dateRange.GetRange()
            : aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).GetOverallDateRangeOfColumns(
                  m_settings.m_akColumnsToReconstruct);
    // The filter is local and serves only this picture. The mode has to be set to a custom range
    // along with the dates.
    aeolyx_engine_lib::CFilterCriteria filter(*m_pWorkbook);
    auto& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.SetDateRange(range);
    dates.m_iDateMode = aeolyx_engine_lib::CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    aeolyx_engine_lib::CVizadivaDataRecoveryStats recovery;
    recovery.Generate(*m_pWorkbook, involved, filter, true);
    m_pCoverage->SetCoverageInfo(recovery);
  }
  m_pCoverage->update();
}

// The controls are read first, because reading derives the span of the columns anew, and are then
// shown again so that the pickers display it.
void CDlgReviseReconstructAcrossDatasets::RefreshAll() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateDataCoverage();
  UpdateData(false);
  UpdateControls();
}

void CDlgReviseReconstructAcrossDatasets::OnSettingChanged(bool bCoverage) {
  if (m_bFilling) {
    return;
  }
  const platform::CWaitCursor wait;
  // The pickers can report a change while they receive their limits, before the other controls are
  // filled; reading then would replace the settings with empty values.
  if (!m_bInitialising) {
    UpdateData(true);
  }
  UpdateControls();
  if (bCoverage) {
    UpdateDataCoverage();
  }
}

// The chosen columns decide which references are offered, so this takes a full round: read the
// columns, rebuild the lists, restore the check marks, read again. If the last temperature column
// is unchecked, its references vanish from the lists, and the second reading removes their keys
// from m_settings.
void CDlgReviseReconstructAcrossDatasets::OnColumnsChanged() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  // The flag stays set over both the refilling and the checking, or each item changed would start
  // another round through this method.
  m_bFilling = true;
  FillReferenceLists();
  // Newly offered references start unchecked; those no longer offered
  // drop out at the reading that follows.
  UpdateData(false);
  m_bFilling = false;
  UpdateData(true);
  UpdateDataCoverage();
  UpdateControls();
}

// Shorter than OnColumnsChanged: references do not influence which columns are offered, so no list
// has to be refilled.
void CDlgReviseReconstructAcrossDatasets::OnReferencesChanged() {
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateDataCoverage();
  UpdateControls();
}

void CDlgReviseReconstructAcrossDatasets::OnSelectAll(CCheckboxListOfColumns& list) {
  // The flag silences itemChanged for each item, so toggling 40 columns causes one update below
  // and not 40.
  m_bFilling = true;
  ToggleAllEnabledItems(list);
  m_bFilling = false;
  if (&list == m_pColumns) {
    OnColumnsChanged();
  } else {
    OnReferencesChanged();
  }
}

// Runs the reconstruction in a task and returns only when it has ended. Messages are handled
// meanwhile, so other handlers can run inside this call, and those that touch the settings or the
// workbook have to be disabled or check IsRunning.
void CDlgReviseReconstructAcrossDatasets::StartReconstruction() {
  if (IsRunning() || m_pWorkbook == nullptr) {
    return;
  }
  // Reads the controls before the settings are copied, so that the run and m_lastRunSettings both
  // match what is shown.
  UpdateData(true);
  m_pStatus = CDlgPopUpStatus::Create(this, "ReconstructAcrossDatasets", true, 500);
  // A new report for each run, so that its text does not continue that of an earlier one.
  m_pReport = std::make_shared<callbacks::CTextReport>();
  m_lastRunSettings = m_settings;
  // The task owns what it reads: a copy of the settings, the report and
  // the receiver.
  m_task = std::async(std::launch::async, [pWorkbook = m_pWorkbook, settings = m_settings, tag = m_strTag,
                                           pReceiver = std::weak_ptr<callbacks::ICallbackReceiver>(m_pStatus),
                                           pReport = m_pReport]() {
    std::unique_ptr<CWorkbookResultsReconstruction> results;
    // An exception would be stored in the future and thrown again by get() below, leaving the
    // dialog without results. It is turned into a failed status instead.
    try {
      aeolyx_engine_lib::CWorkbookChangerReconstruction changer(*pWorkbook, pReceiver);
      changer.SetTextReport(pReport);
      changer.Reconstruct(results, settings, tag);
    } catch (...) {
      // Nothing was applied; the run failed.
      results = std::make_unique<CWorkbookResultsReconstruction>();
      results->m_iStatus = kRunFailed;
    }
    // The changer may leave the pointer empty, but the status is read through it without a test
    // after the run.
    if (results == nullptr) {
      results = std::make_unique<CWorkbookResultsReconstruction>();
    }
    return results;
  });
  UpdateControls();
  // What came in before the run (a Stop) is answered at once, not after the
  // first look at the task: a short run may be over by then.
  utilities::PumpMessages();
  // Each round waits at most 50 ms and then handles messages. The task has to be launched with
  // std::launch::async: a deferred one would never report ready here, and the loop would not end.
  while (m_task.wait_for(kPollInterval) != std::future_status::ready) {
    UpdateControls();
    utilities::PumpMessages();
  }
  // Fetching the results also makes the future invalid, so the destructor has nothing left to stop
  // or await.
  m_pResults = m_task.get();
  m_iLastOutcome = m_pResults->m_iStatus;
  // With the status gone, a late call of StopReconstruction finds null and does nothing.
  m_pStatus.reset();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts != nullptr && m_iLastOutcome == kRunCancelled) {
    pPrompts->ShowMessageBox({this, "Reconstruction process cancelled.", {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Information});
  } else if (pPrompts != nullptr && m_iLastOutcome != kRunSucceeded) {
    // Catches every status that is neither success nor cancellation, including that of the empty
    // results made in the task.
    pPrompts->ShowMessageBox({this, "Reconstruction process failed.", {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Error});
  }
  // Needed after a stopped or failed run too: the buttons must be enabled again and the coverage
  // drawn from the workbook as it now stands.
  RefreshAll();
}

// Only asks for the end and does not wait. The task goes on until it notices the request, and
// StartReconstruction keeps polling until then. Without a status there is no run to stop.
void CDlgReviseReconstructAcrossDatasets::StopReconstruction() {
  if (m_pStatus == nullptr) {
    return;
  }
  // The receiver's flag marks every task on its stack too.
  m_pStatus->RequestCancel();
  m_pStatus->SetStatusText("Cancelling reconstruction...", false);
}

// The conditions are tested here again because accept can be reached without a click on the OK
// button. If they fail, the dialog simply stays open.
void CDlgReviseReconstructAcrossDatasets::accept() {
  // OK keeps a run of the settings shown, and only once it has ended.
  if (!IsRunning() && AreResultsValid()) {
    CDlgRevise::accept();
  }
}

void CDlgReviseReconstructAcrossDatasets::reject() {
  // Escape before the run's status shows, or a close of the window system
  // (the window has no close box, Alt+F4 still asks).
  if (IsRunning()) {
    SayWhyTheWindowStays(*this, "The reconstruction is running: click Stop Reconstruction to end it, then close the "
                                "window.");
    return;
  }
  CDlgRevise::reject();
}

// The results are passed on by dereferencing, hence the null test. During a run they are still
// those of the previous one and about to be replaced, so nothing is shown then.
void CDlgReviseReconstructAcrossDatasets::ShowResults() {
  if (m_pResults == nullptr || m_pWorkbook == nullptr || IsRunning()) {
    return;
  }
  CDlgReviseReconstructAcrossDatasetsResults dialog(*m_pWorkbook, *m_pResults, this);
  dialog.DoModal();
}

void CDlgReviseReconstructAcrossDatasets::TestUncertainty() {
  if (m_pWorkbook == nullptr || IsRunning()) {
    return;
  }
  // The test works with the settings as they stand in the controls, whether or not a
  // reconstruction was run with them.
  UpdateData(true);
  const auto pDialog = std::make_shared<CDlgReviseReconstructAcrossDatasetsUncertainty>(*m_pWorkbook, m_settings, this);
  pDialog->m_strPlacementSection = CDlgReviseReconstructAcrossDatasetsUncertainty::kPlacementSection;
  pDialog->DoModal();
}

void CDlgReviseReconstructAcrossDatasets::OnExportReport() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  // The report exists from the first start of a run on, so this is the answer before any run.
  // Later it is the report of the run started last.
  if (m_pReport == nullptr) {
    pPrompts->ShowMessageBox({this, "The text report is not ready to export.", {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Warning});
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, "Export Text Report", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt", "ReconstructionReport.txt"});
  // No path or an empty one means that no file was chosen, which is not an error and gets no
  // message.
  if (!path || path->empty()) {
    return;
  }
  if (!m_pReport->WriteToFile(*path)) {
    // Either kind of slash separates folders, so "C:\out/report.txt" is named "report.txt" in the
    // message. A path without a slash is shown whole.
    const std::size_t slash = path->find_last_of("/\\");
    pPrompts->ShowMessageBox({this, "Unable to export data to " + path->substr(slash == std::string::npos ? 0 : slash + 1),
                              {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

void CDlgReviseReconstructAcrossDatasets::OnExport() {
  // Without this reading the file could lack what the controls hold but m_settings does not yet.
  UpdateData(true);
  ExportTextArchiveSettings(*this, kAcrossFile, m_settings);
}

void CDlgReviseReconstructAcrossDatasets::OnImport() {
  std::optional<CWorkbookSettingsReconstruction> loaded =
      ImportTextArchiveSettings<CWorkbookSettingsReconstruction>(*this, kAcrossFile);
  // Without loaded settings the method leaves before anything is assigned, so the current settings
  // and controls stay as they are.
  if (!loaded) {
    return;
  }
  // The file names columns by key; the lists check those they offer, and
  // the rest drop out at the next reading.
  m_settings = *loaded;
  // The metadata is brought in line with this workbook, as the settings may have been saved from
  // another one.
  if (m_pWorkbook != nullptr) {
    m_settings.RefreshMetadata(*m_pWorkbook);
  }
  UpdateData(false);
  UpdateDataCoverage();
  // Results of an earlier run remain usable only if the imported settings equal those of that run,
  // which the comparison in AreResultsValid settles here.
  UpdateControls();
}

}  // namespace ui
