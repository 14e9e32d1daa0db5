#include "ui/flags/page_flag_icing_events_observed.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/icing_events_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/column_combos.h"
#include "widgets/combos/combo_box_of_columns.h"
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

}  // namespace

CPageFlagIcingEventsObservedData::CPageFlagIcingEventsObservedData(aeolyx_engine_lib::CWorkbook& workbook,
                                                                   CIcingEventsHelper& helper)
    : CPageFlagIcingDetection(workbook, helper, IDD_FLAG_ICING_OBSERVED, IDC_ICING_FLAG_OBSERVED,
                              "Flag Observed Dataset"),
      m_pTemperatureLabel(MakeFlagDialogLabel(this, 3344, "Temperature")),
      m_pTemperature(new CComboBoxOfColumns(this)),
      m_pHumidityLabel(MakeFlagDialogLabel(this, 3160, "Rel. humidity")),
      m_pHumidity(new CComboBoxOfColumns(this)),
      m_pGap(new QLineEdit(this)),
      m_pDetectionTitle(MakeIcingTitle(this, 5096, "Detection results")),
      m_pDetection(new CGridFormattedData(this)) {
  setWindowTitle(QStringLiteral("Observed Data"));
  SetControlID(*m_pTemperature, IDC_ICING_TEMPERATURE);
  SetControlID(*m_pHumidity, IDC_ICING_RH);
  SetControlID(*m_pGap, IDC_ICING_GAP);
  SetNumberField(*m_pGap, QStringLiteral("Admissible gap (hr)"), 0.0, kLongestIcingGapHours);
  SetControlID(*m_pDetection, IDC_ICING_DETECTION_GRID);
  QLabel* pGapLabel = MakeFlagDialogLabel(this, 1054, "Admissible gap (hr)");

  const QString celsius = QStringLiteral("This module assumes temperature data is in Celsius units");
  m_pTemperatureLabel->setToolTip(celsius);
  m_pTemperature->setToolTip(celsius);
  const QString results = QStringLiteral("Using the settings above, Aeolyte obtains the following results");
  m_pDetectionTitle->setToolTip(results);
  m_pDetection->setToolTip(results);
  const QString gap = QStringLiteral("Longer gaps (in temperature or RH data) terminate ice presence");
  pGapLabel->setToolTip(gap);
  m_pGap->setToolTip(gap);
  m_flags.m_pFormationFlag->setToolTip(
      QStringLiteral("This module assumes ice forms when T < 0\u00b0C and T < (Tdew + 1\u00b0C)"));

  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(MakeIcingTitle(this, 5154, "Icing detection"));
  auto* pDetection = new QGridLayout;
  pDetection->addWidget(m_pTemperatureLabel, 0, 0);
  pDetection->addWidget(m_pTemperature, 0, 1);
  pDetection->addWidget(m_pHumidityLabel, 1, 0);
  pDetection->addWidget(m_pHumidity, 1, 1);
  pDetection->addWidget(pGapLabel, 2, 0);
  pDetection->addWidget(m_pGap, 2, 1);
  pDetection->setColumnStretch(1, 1);
  pLayout->addLayout(pDetection);
  pLayout->addWidget(m_pDetectionTitle);
  pLayout->addWidget(m_pDetection, 1);
  m_flags.AddTo(*pLayout);
  AddMessageRow(*pLayout);

  connect(m_pTemperature, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(true); });
  connect(m_pHumidity, QOverload<int>::of(&QComboBox::activated), this, [this] { OnSettingChanged(true); });
  connect(m_pGap, &QLineEdit::textEdited, this, [this] { OnSettingChanged(true); });
  ConnectFlagControls();
}

CPageFlagIcingEventsObservedData::~CPageFlagIcingEventsObservedData() = default;

bool CPageFlagIcingEventsObservedData::OnInitDialog() {
  const bool bResult = CPageFlagIcingDetection::OnInitDialog();
  FillControls();
  UpdateData(false);
  m_bUpdating = false;
  UpdateDetectionGrids();
  UpdateFlagResultsGrid();
  UpdateControls();
  return bResult;
}

void CPageFlagIcingEventsObservedData::FillControls() {
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame();
  if (pFrame == nullptr) {
    return;
  }
  const std::string datasetID = m_helper.m_settingsObserved.m_idDataset;
  m_pTemperature->FillFromDataFrame(*pFrame, MakeMeansExpression(datasetID, EMeasurementType::TMP));
  m_pHumidity->FillFromDataFrame(*pFrame, MakeMeansExpression(datasetID, EMeasurementType::RH));
  const bool bWasInitializing = m_bUpdating;
  m_bUpdating = true;
  m_flags.Fill(m_workbook, pFrame);
  m_flags.m_pColumns->CheckColumnKeys(m_helper.m_settingsObserved.m_akColumnsToFlag, true);
  m_bUpdating = bWasInitializing;
}

void CPageFlagIcingEventsObservedData::UpdateData(bool bSave) {
  aeolyx_engine_lib::CModSettingsFlagIcingEvents& stored = m_helper.m_settingsObserved;
  if (!bSave) {
    const bool bWasInitializing = m_bUpdating;
    m_bUpdating = true;
    ShowKeptNumber(*m_pGap, FloatToEditText(stored.m_fAdmissibleGapInHours), stored.m_fAdmissibleGapInHours);
    m_pTemperature->SelectColumnKey(&m_workbook, stored.m_kTemperatureColumn);
    m_pHumidity->SelectColumnKey(&m_workbook, stored.m_kRelativeHumidityColumn);
    m_flags.Load(stored, false);
    m_bUpdating = bWasInitializing;
    return;
  }
  aeolyx_engine_lib::CModSettingsFlagIcingEvents settings = stored;
  settings.m_kTemperatureColumn = m_pTemperature->GetSelectedColumnKey();
  settings.m_kRelativeHumidityColumn = m_pHumidity->GetSelectedColumnKey();
  ReadNumberField(*m_pGap, settings.m_fAdmissibleGapInHours);
  m_flags.Read(settings);
  if (settings == stored) {
    return;
  }
  const bool bLinesChange = !(settings.m_kTemperatureColumn == stored.m_kTemperatureColumn) ||
                            !(settings.m_kSpeedColumn == stored.m_kSpeedColumn);
  const std::shared_ptr<CDlgPopUpStatus> pStatus = MakeStatusPopUp();
  m_helper.SetCallbackReceiver(pStatus);
  stored = settings;
  m_helper.DetectObservedEvents();
  // The lines read only the speed and temperature columns.
  if (bLinesChange) {
    m_helper.RunCorrelationAnalysis();
  }
  m_helper.SetCallbackReceiver({});
}

void CPageFlagIcingEventsObservedData::UpdateDetectionGrids() {
  CGridFormatterIcingEvents formatter(m_helper.m_comparison.m_observed);
  m_pDetection->DisplayFormatter(formatter, false);
  m_pDetection->FitShownColumns(formatter);
}

aeolyx_engine_lib::CModSettingsFlagIcingEvents& CPageFlagIcingEventsObservedData::GetSettings() const {
  return m_helper.m_settingsObserved;
}

const aeolyx_engine_lib::TriKey& CPageFlagIcingEventsObservedData::GetRequiredKey() const {
  return m_helper.m_settingsObserved.m_kRelativeHumidityColumn;
}

const aeolyx_engine_lib::CDataFrame* CPageFlagIcingEventsObservedData::FindFrame() const {
  return m_helper.FindObservedFrame();
}

void CPageFlagIcingEventsObservedData::Validate() {
  m_nSeverity = SEVERITY_NONE;
  m_sMessage.clear();
  m_bFlagSettingsUsable = true;
  const auto fail = [this](const char* message, int severity, bool usable) {
    m_sMessage = message;
    m_nSeverity = severity;
    m_bFlagSettingsUsable = usable;
  };
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame();
  const aeolyx_engine_lib::CModSettingsFlagIcingEvents& s = m_helper.m_settingsObserved;
  if (pFrame == nullptr) {
    fail("You must choose at least one data column to flag.", SEVERITY_NOTICE, true);
    return;
  }
  const aeolyx_engine_lib::CDataFrameQuery query(pFrame);
  const aeolyx_engine_lib::CFlagManager& flags = pFrame->GetFlagManager();
  if (GetMeanColumnsOfType(*pFrame, EMeasurementType::TMP).empty()) {
    fail("Dataset contains no temperature data columns.", SEVERITY_ERROR, false);
  } else if (GetMeanColumnsOfType(*pFrame, EMeasurementType::RH).empty()) {
    fail("Dataset contains no RH data columns.", SEVERITY_ERROR, false);
  } else if (!query.IsKeyOfThisDataFrame(s.m_kTemperatureColumn)) {
    fail("Invalid temperature column.", SEVERITY_ERROR, false);
  } else if (!query.IsKeyOfThisDataFrame(s.m_kRelativeHumidityColumn)) {
    fail("Invalid relative humidity column.", SEVERITY_ERROR, false);
  } else if (!flags.HasFlag(s.m_idIceFormationFlag)) {
    fail("Invalid ice formation flag.", SEVERITY_ERROR, true);
  } else if (s.m_bApplyIcePresenceFlag && !flags.HasFlag(s.m_idIcePresenceFlag)) {
    fail("Invalid ice presence flag.", SEVERITY_ERROR, true);
  } else if (s.m_akColumnsToFlag.empty()) {
    fail("You must choose at least one data column to flag.", SEVERITY_NOTICE, true);
  }
}

void CPageFlagIcingEventsObservedData::UpdateControls() {
  Validate();
  const aeolyx_engine_lib::CDataFrame* pFrame = FindFrame();
  const bool bTemperature = pFrame != nullptr && !GetMeanColumnsOfType(*pFrame, EMeasurementType::TMP).empty();
  const bool bHumidity = pFrame != nullptr && !GetMeanColumnsOfType(*pFrame, EMeasurementType::RH).empty();
  m_pTemperatureLabel->setEnabled(bTemperature);
  m_pTemperature->setEnabled(bTemperature);
  m_pHumidityLabel->setEnabled(bHumidity);
  m_pHumidity->setEnabled(bHumidity);
  const bool bUsable = m_bFlagSettingsUsable;
  m_pDetectionTitle->setEnabled(bUsable);
  m_pDetection->setEnabled(bUsable);
  m_pDetection->setVisible(bUsable);
  m_flags.UpdateControls(bUsable, m_helper.m_settingsObserved.m_bApplyIcePresenceFlag,
                         bUsable && m_nSeverity == SEVERITY_NONE);
  ShowMessage();
}

void CPageFlagIcingEventsObservedData::UpdatePage() {
  if (m_bUpdating) {
    return;
  }
  const platform::CWaitCursor wait;
  FillControls();
  UpdateData(false);
  UpdateData(true);
  UpdateDetectionGrids();
  UpdateFlagResultsGrid();
  UpdateControls();
}

}  // namespace ui
