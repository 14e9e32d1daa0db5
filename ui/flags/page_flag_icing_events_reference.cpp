#include "ui/flags/page_flag_icing_events_reference.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/confusion_matrix_tables.h"
#include "grids/formatters/icing_events_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/status/popup_status.h"
#include "widgets/subdialogs/settings_subdialog.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/icing_events_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementType;

void SetToolTips(const std::initializer_list<QWidget*>& controls, const char* text) {
  for (QWidget* pControl : controls) {
    pControl->setToolTip(QString::fromUtf8(text));
  }
}

}  // namespace

CPageFlagIcingEventsReferenceData::CPageFlagIcingEventsReferenceData(aeolyx_engine_lib::CWorkbook& workbook,
                                                                     CIcingEventsHelper& helper)
    : CPageFlagIcingDetection(workbook, helper, IDD_FLAG_ICING_REFERENCE, IDC_ICING_FLAG_REFERENCE,
                              "Flag Reference Dataset"),
      m_pDataset(new CComboBoxOfDatasets(this)),
      m_pDetectionTitle(MakeIcingTitle(this, 5154, "Icing detection")),
      m_pTemperatureLabel(MakeFlagDialogLabel(this, 3344, "Temperature")),
      m_pTemperature(new CComboBoxOfColumns(this)),
      m_pAccretionLabel(MakeFlagDialogLabel(this, 3004, "Ice accretion rate (g/hr)")),
      m_pAccretion(new CComboBoxOfColumns(this)),
      m_pCriticalRateLabel(MakeFlagDialogLabel(this, 3736, "Critical ice accretion rate (g/hr)")),
      m_pCriticalRate(new QLineEdit(this)),
      m_pGapLabel(MakeFlagDialogLabel(this, 1054, "Admissible gap (hr)")),
      m_pGap(new QLineEdit(this)),
      m_pResultsTitle(MakeIcingTitle(this, 5096, "Detection results")),
      m_pConcurrentOnly(new QCheckBox(QStringLiteral("Show results for concurrent time periods only"), this)),
      m_pDisplayLabel(MakeFlagDialogLabel(this, 3978, "Display")),
      m_pShowFormation(new QRadioButton(QStringLiteral("ice formation"), this)),
      m_pShowPresence(new QRadioButton(QStringLiteral("ice presence"), this)),
      m_pDetection(new CGridFormattedData(this)),
      m_pConfusion(new CGridFormattedData(this)),
      m_pMetrics(new CGridFormattedData(this)) {
  setWindowTitle(QStringLiteral("Reference Data"));
  SetControlID(*m_pDataset, IDC_ICING_REFERENCE_DATASET);
  SetControlID(*m_pTemperature, IDC_ICING_TEMPERATURE);
  SetControlID(*m_pAccretion, IDC_ICING_ACCRETION);
  SetControlID(*m_pCriticalRate, IDC_ICING_CRITICAL_RATE);
  SetControlID(*m_pGap, IDC_ICING_GAP);
  SetNumberField(*m_pCriticalRate, QStringLiteral("Critical ice accretion rate (g/hr)"), 0.0, 1e6);
  SetNumberField(*m_pGap, QStringLiteral("Admissible gap (hr)"), 0.0, kLongestIcingGapHours);
  SetControlID(*m_pConcurrentOnly, IDC_ICING_CONCURRENT_ONLY);
  SetControlID(*m_pShowFormation, IDC_ICING_SHOW_FORMATION);
  SetControlID(*m_pShowPresence, IDC_ICING_SHOW_PRESENCE);
  SetControlID(*m_pDetection, IDC_ICING_DETECTION_GRID);
  SetControlID(*m_pConfusion, IDC_ICING_CONFUSION_GRID);
  SetControlID(*m_pMetrics, IDC_ICING_METRICS_GRID);
  SetToolTips({m_pTemperatureLabel, m_pTemperature}, "This module assumes temperature data is in Celsius units");
  SetToolTips({m_pAccretionLabel, m_pAccretion},
              "A data column in the reference dataset indicating measured or calculated rate of ice accretion");
  SetToolTips({m_pResultsTitle, m_pDetection}, "Using the settings above, Aeolyte obtains the following results");
  SetToolTips({m_flags.m_pFormationFlag},
              "This module assumes ice forms when T < 0\u00b0C and ice accretion exceeds critical rate");
  SetToolTips({m_pCriticalRateLabel, m_pCriticalRate},
              "This module assumes ice forms when ice accretion exceeds this value and when T < 0\u00b0C");
  SetToolTips({m_pGapLabel, m_pGap}, "Longer gaps (in temperature or RH data) terminate ice presence");
  SetToolTips({m_pConcurrentOnly}, "Concurrent time periods contain valid observed temperature, observed RH, "
                                   "reference temperature, and reference ice accretion rate");

  auto* pLayout = new QVBoxLayout(this);
  auto* pDatasetRow = new QHBoxLayout;
  pDatasetRow->addWidget(MakeFlagDialogLabel(this, 3130, "Reference dataset"));
  pDatasetRow->addWidget(m_pDataset, 1);
  pLayout->addLayout(pDatasetRow);
  pLayout->addWidget(m_pDetectionTitle);
  auto* pDetection = new QGridLayout;
  const std::pair<QLabel*, QWidget*> rows[] = {{m_pTemperatureLabel, m_pTemperature},
                                               {m_pAccretionLabel, m_pAccretion},
                                               {m_pCriticalRateLabel, m_pCriticalRate},
                                               {m_pGapLabel, m_pGap}};
  int nRow = 0;
  for (const auto& [pLabel, pControl] : rows) {
    pDetection->addWidget(pLabel, nRow, 0);
    pDetection->addWidget(pControl, nRow++, 1);
  }
  pDetection->setColumnStretch(1, 1);
  pLayout->addLayout(pDetection);
  pLayout->addWidget(m_pResultsTitle);
  auto* pDisplay = new QHBoxLayout;
  pDisplay->addWidget(m_pConcurrentOnly);
  pDisplay->addWidget(m_pDisplayLabel);
  pDisplay->addWidget(m_pShowFormation);
  pDisplay->addWidget(m_pShowPresence);
  pDisplay->addStretch(1);
  pLayout->addLayout(pDisplay);
  pLayout->addWidget(m_pDetection, 1);
  auto* pMatrices = new QHBoxLayout;
  pMatrices->addWidget(m_pConfusion, 1);
  pMatrices->addWidget(m_pMetrics, 1);
  pLayout->addLayout(pMatrices, 1);
  m_flags.AddTo(*pLayout);
  AddMessageRow(*pLayout);

  connect(m_pDataset, QOverload<int>::of(&QComboBox::activated), this, [this] { OnReferenceDatasetChanged(); });
  for (CComboBoxOfColumns* pCombo : {m_pTemperature, m_pAccretion}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(true); });
  }
  for (QLineEdit* pEdit : {m_pCriticalRate, m_pGap}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this] { OnSettingChanged(true); });
  }
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{m_pConcurrentOnly, m_pShowFormation,
                                                                          m_pShowPresence}) {
    connect(pButton, &QAbstractButton::clicked, this, [this] { OnSettingChanged(true); });
  }
  ConnectFlagControls();
}

CPageFlagIcingEventsReferenceData::~CPageFlagIcingEventsReferenceData() = default;

bool CPageFlagIcingEventsReferenceData::OnInitDialog() {
  const bool bResult = CPageFlagIcingDetection::OnInitDialog();
  UpdateControls();
  m_bUpdating = false;
  // The list is made once, from the observed dataset of this moment.
  std::vector<std::string> ids;
  for (const std::string& id : m_workbook.GetDatasetIDs(false)) {
    if (id != m_helper.m_settingsObserved.m_idDataset) {
      ids.push_back(id);
    }
  }
  m_pDataset->FillFromDatasetIDs(m_workbook, m_helper.m_settingsReference.m_idDataset, ids, false, false);
  UpdateDetectionGrids();
  UpdateFlagResultsGrid();
  FillControls();
  UpdateData(false);
  UpdateControls();
  return bResult;
}

void CPageFlagIcingEventsReferenceData::OnReferenceDatasetChanged() {
  const CIcingEventsHelper::EReferenceChoice result = m_helper.SetReferenceDataset(m_pDataset->GetSelectedDatasetID());
  if (result == CIcingEventsHelper::REFERENCE_SET) {
    FillControls();
    return;
  }
  if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
    const char* text = result == CIcingEventsHelper::REFERENCE_WITHOUT_TEMPERATURE
                           ? "This dataset cannot serve as the reference because it lacks temperature data."
                           : "Invalid reference dataset.";
    pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

void CPageFlagIcingEventsReferenceData::FillControls() {
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame();
  m_bUpdating = true;
  if (pFrame != nullptr) {
    const std::string& datasetID = m_helper.m_settingsReference.m_idDataset;
    m_pTemperature->FillFromDataFrame(*pFrame, MakeMeansExpression(datasetID, EMeasurementType::TMP));
    m_pAccretion->FillFromDataFrame(*pFrame, MakeMeansExpression(datasetID, EMeasurementType::OTHER));
  } else {
    m_pTemperature->SetOptionsWithoutWorkbook({});
    m_pAccretion->SetOptionsWithoutWorkbook({});
  }
  m_flags.Fill(m_workbook, pFrame);
  UpdateData(false);
  m_bUpdating = false;
  const platform::CWaitCursor wait;
  UpdateData(true);
  UpdateDetectionGrids();
  UpdateFlagResultsGrid();
  UpdateControls();
}

void CPageFlagIcingEventsReferenceData::UpdateData(bool bSave) {
  aeolyx_engine_lib::CModSettingsFlagIcingEvents& stored = m_helper.m_settingsReference;
  if (!bSave) {
    const bool bWasUpdating = m_bUpdating;
    m_bUpdating = true;
    ShowKeptNumber(*m_pCriticalRate, FloatToEditText(stored.m_fCriticalIceAccretionRate),
                   stored.m_fCriticalIceAccretionRate);
    ShowKeptNumber(*m_pGap, FloatToEditText(stored.m_fAdmissibleGapInHours), stored.m_fAdmissibleGapInHours);
    m_pTemperature->SelectColumnKey(&m_workbook, stored.m_kTemperatureColumn);
    m_pAccretion->SelectColumnKey(&m_workbook, stored.m_kIceAccretionRateColumn);
    m_flags.Load(stored, true);
    m_pConcurrentOnly->setChecked(m_bConcurrentOnly);
    (m_nDisplay == 0 ? m_pShowFormation : m_pShowPresence)->setChecked(true);
    m_bUpdating = bWasUpdating;
    return;
  }
  m_bConcurrentOnly = m_pConcurrentOnly->isChecked();
  m_nDisplay = m_pShowPresence->isChecked() ? 1 : 0;
  aeolyx_engine_lib::CModSettingsFlagIcingEvents settings = stored;
  settings.m_kTemperatureColumn = m_pTemperature->GetSelectedColumnKey();
  settings.m_kIceAccretionRateColumn = m_pAccretion->GetSelectedColumnKey();
  ReadNumberField(*m_pCriticalRate, settings.m_fCriticalIceAccretionRate);
  ReadNumberField(*m_pGap, settings.m_fAdmissibleGapInHours);
  m_flags.Read(settings);
  if (settings == stored) {
    return;
  }
  const bool bLinesChange = !(settings.m_kTemperatureColumn == stored.m_kTemperatureColumn);
  const std::shared_ptr<CDlgPopUpStatus> pStatus = MakeStatusPopUp();
  m_helper.SetCallbackReceiver(pStatus);
  stored = settings;
  m_helper.CompareIcingEvents(stored);
  // The lines read only the speed and temperature columns.
  if (bLinesChange) {
    m_helper.RunCorrelationAnalysis();
  }
  m_helper.SetCallbackReceiver({});
}

void CPageFlagIcingEventsReferenceData::UpdateDetectionGrids() {
  CGridFormatterIcingEventsComparison comparison(m_helper.m_comparison, m_bConcurrentOnly, m_nDisplay);
  m_pDetection->DisplayFormatter(comparison, false);
  m_pDetection->FitShownColumns(comparison);
  const aeolyx_engine_lib::CVizadivaConfusionMatrix& matrix =
      m_nDisplay == 1 ? m_helper.m_matrixPresence : m_helper.m_matrixFormation;
  CGridFormatterConfusionMatrix confusion(matrix);
  m_pConfusion->DisplayFormatter(confusion, false);
  m_pConfusion->FitShownColumns(confusion);
  CGridFormatterConfusionMatrixMetrics metrics(matrix);
  m_pMetrics->DisplayFormatter(metrics, false);
  m_pMetrics->FitShownColumns(metrics);
}

aeolyx_engine_lib::CModSettingsFlagIcingEvents& CPageFlagIcingEventsReferenceData::GetSettings() const {
  return m_helper.m_settingsReference;
}

const aeolyx_engine_lib::TriKey& CPageFlagIcingEventsReferenceData::GetRequiredKey() const {
  return m_helper.m_settingsReference.m_kIceAccretionRateColumn;
}

const aeolyx_engine_lib::CDataFrame* CPageFlagIcingEventsReferenceData::FindFrame() const {
  return m_helper.FindReferenceFrame();
}

void CPageFlagIcingEventsReferenceData::Validate() {
  m_nSeverity = SEVERITY_NONE;
  m_sMessage.clear();
  m_bFlagSettingsUsable = true;
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  const auto fail = [this](const char* message, bool usable) {
    m_sMessage = message;
    m_nSeverity = SEVERITY_ERROR;
    m_bFlagSettingsUsable = usable;
  };
  const aeolyx_engine_lib::CModSettingsFlagIcingEvents& s = m_helper.m_settingsReference;
  const aeolyx_engine_lib::CDataFrameQuery query(pFrame);
  const aeolyx_engine_lib::CFlagManager& flags = pFrame->GetFlagManager();
  if (!m_helper.IsReferenceUsable()) {
    fail("You must specify a reference dataset.", false);
  } else if (GetMeanColumnsOfType(*pFrame, EMeasurementType::TMP).empty()) {
    fail("Dataset contains no temperature data columns.", false);
  } else if (GetMeanColumnsOfType(*pFrame, EMeasurementType::OTHER).empty()) {
    fail("Dataset contains no ice accretion rate data columns.", false);
  } else if (!query.IsKeyOfThisDataFrame(s.m_kTemperatureColumn)) {
    fail("Invalid temperature column.", false);
  } else if (!query.IsKeyOfThisDataFrame(s.m_kIceAccretionRateColumn)) {
    fail("Invalid ice accretion rate column.", false);
  } else if (!m_helper.HaveOverlappingPeriods()) {
    fail("Reference and observed datasets do not overlap in time.", true);
  } else if (!flags.HasFlag(s.m_idIceFormationFlag)) {
    fail("Invalid ice formation flag.", true);
  } else if (s.m_bApplyIcePresenceFlag && !flags.HasFlag(s.m_idIcePresenceFlag)) {
    fail("Invalid ice presence flag.", true);
  } else if (s.m_akColumnsToFlag.empty()) {
    fail("You must choose at least one data column to flag.", true);
  }
  // The regressions of the next page leave out values of flags excluded
  // from calculations. The notice never hides an error, which keeps the
  // Flag button disabled.
  if (m_nSeverity == SEVERITY_ERROR) {
    return;
  }
  std::vector<std::string> excluded;
  for (const std::string& flagID : s.GetFlagIDs()) {
    const aeolyx_engine_lib::CFlag* pFlag = flags.FindFlag(flagID);
    if (pFlag != nullptr && !pFlag->m_bIncludeInCalculations) {
      excluded.push_back(flagID);
    }
  }
  if (!excluded.empty()) {
    m_sMessage = "The next tab will exclude values flagged with '" + excluded.front() +
                 (excluded.size() > 1 ? "' or '" + excluded[1] : std::string()) + "'";
    m_nSeverity = SEVERITY_NOTICE;
  }
}

void CPageFlagIcingEventsReferenceData::UpdateControls() {
  Validate();
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame();
  const bool bReference = m_helper.IsReferenceUsable();
  const bool bTemperature = pFrame != nullptr && !GetMeanColumnsOfType(*pFrame, EMeasurementType::TMP).empty();
  const bool bAccretion = pFrame != nullptr && !GetMeanColumnsOfType(*pFrame, EMeasurementType::OTHER).empty();
  m_pDetectionTitle->setEnabled(bReference);
  m_pTemperatureLabel->setEnabled(bReference && bTemperature);
  m_pTemperature->setEnabled(bReference && bTemperature);
  m_pAccretionLabel->setEnabled(bReference && bAccretion);
  m_pAccretion->setEnabled(bReference && bAccretion);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pCriticalRateLabel, m_pCriticalRate, m_pGapLabel, m_pGap}) {
    pControl->setEnabled(bReference);
  }
  const bool bShown = bReference && m_bFlagSettingsUsable;
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pResultsTitle, m_pConcurrentOnly, m_pDisplayLabel,
                                                           m_pShowFormation, m_pShowPresence}) {
    pControl->setEnabled(bShown);
    pControl->setVisible(bShown);
  }
  m_pDetection->setVisible(bShown);
  m_pConfusion->setVisible(bShown && m_bConcurrentOnly);
  m_pMetrics->setVisible(bShown && m_bConcurrentOnly);
  m_flags.UpdateControls(bShown, m_helper.m_settingsReference.m_bApplyIcePresenceFlag,
                         bShown && m_nSeverity != SEVERITY_ERROR);
  m_flags.SetVisible(bShown);
  ShowMessage();
}

}  // namespace ui
