#include "ui/flags/page_flag_icing_events_adjusted.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "grids/formatters/regression_results_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/flags/flag_dialog_controls.h"
#include "ui/flags/icing_events_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CRegressionResultsLLS;
using aeolyx_engine_lib::EMeasurementType;

constexpr const char* kWorkbookExtension = "aeolyx";
constexpr const char* kWorkbookFilter = "Aeolyte Files (*.aeolyx)|*.aeolyx||";

struct SScatter {
  const char* m_sUnits;
  const char* m_sQuantity;
  const std::vector<float>& m_afReference;
  const std::vector<float>& m_afObserved;
  const CRegressionResultsLLS& m_line;
  std::string m_sReferenceLabel;
  std::string m_sObservedLabel;
  platform::ColorRef m_crColor;
  // The line starts at 0 (speeds) or at the smallest reference value.
  bool m_bFromZero;
};

void FillScatter(plotting::MPlotCurvilinear& plot, const SScatter& scatter) {
  plot.RemoveAllSeries();
  plot.SetAutoAxisTitles(false);
  plot.SetTitle(std::string("Observed vs. Reference ") + scatter.m_sQuantity + ": " +
                utilities::UInt64ToString(scatter.m_line.m_iCount, true) + " concurrent time steps");
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = "Reference: " + scatter.m_sReferenceLabel;
  texts[plotting::TEXT_Y_TITLE] = "Observed: " + scatter.m_sObservedLabel;
  plot.AddScatterSeries(scatter.m_afReference, scatter.m_afObserved, scatter.m_crColor, "Data", scatter.m_sUnits);
  if (scatter.m_line.m_bValid && !scatter.m_afReference.empty()) {
    const auto [low, high] = std::minmax_element(scatter.m_afReference.begin(), scatter.m_afReference.end());
    const float x0 = scatter.m_bFromZero ? 0.0f : *low;
    const float x1 = *high;
    const CRegressionResultsLLS& line = scatter.m_line;
    plot.AddXYSeries({x0, x1}, {line.m_fSlope * x0 + line.m_fIntercept, line.m_fSlope * x1 + line.m_fIntercept},
                     scatter.m_crColor, "LLS best fit: " + line.GetEquationText(true, -1), scatter.m_sUnits, true,
                     plotting::STYLE_LINE, false);
  }
}

}  // namespace

std::string GetRegressionTimeStepText(std::int64_t stepMicroseconds) {
  if (stepMicroseconds <= 0) {
    return {};
  }
  std::int64_t minutes = stepMicroseconds / aeolyx_engine_lib::kMicrosecondsPerMinute;
  if (stepMicroseconds % aeolyx_engine_lib::kMicrosecondsPerMinute >= aeolyx_engine_lib::kMicrosecondsPerMinute / 2) {
    ++minutes;
  }
  return "Time step used for regressions: " + std::to_string(minutes) + " min";
}

CPageFlagIcingEventsAdjustedReferenceData::CPageFlagIcingEventsAdjustedReferenceData(
    aeolyx_engine_lib::CWorkbook& workbook, CIcingEventsHelper& helper)
    : CPageFlagIcingEvents(workbook, helper, IDD_FLAG_ICING_ADJUSTED),
      m_pObservedTemperatureTitle(MakeFlagDialogLabel(this, 5614, "Temperature")),
      m_pObservedTemperature(MakeFlagDialogLabel(this, IDC_ICING_OBSERVED_TEMPERATURE_LABEL, "<temperature sensor>")),
      m_pObservedSpeedLabel(MakeFlagDialogLabel(this, 3062, "Wind speed")),
      m_pObservedSpeed(new CComboBoxOfColumns(this)),
      m_pReferenceTemperatureTitle(MakeFlagDialogLabel(this, 6382, "Temperature")),
      m_pReferenceTemperature(MakeFlagDialogLabel(this, IDC_ICING_REFERENCE_TEMPERATURE_LABEL, "<temperature sensor>")),
      m_pReferenceSpeedLabel(MakeFlagDialogLabel(this, 3126, "Wind speed")),
      m_pReferenceSpeed(new CComboBoxOfColumns(this)),
      m_pCreate(MakeButton(this, IDC_ICING_CREATE_ADJUSTED, "Create and Flag Adjusted Reference Dataset...")),
      m_pTimeStep(MakeFlagDialogLabel(this, IDC_ICING_TIME_STEP, "Time step used for regressions: ? min")),
      m_pRegression(new CGridFormattedData(this)),
      m_pPlotSpeed(new plotting::MPlotCurvilinear(this)),
      m_pPlotTemperature(new plotting::MPlotCurvilinear(this)) {
  setWindowTitle(QStringLiteral("Adjusted Reference Data"));
  SetControlID(*m_pObservedSpeed, IDC_ICING_OBSERVED_SPEED);
  SetControlID(*m_pReferenceSpeed, IDC_ICING_REFERENCE_SPEED);
  SetControlID(*m_pRegression, IDC_ICING_REGRESSION_GRID);
  SetControlID(*m_pPlotSpeed, IDC_ICING_SPEED_PLOT);
  SetControlID(*m_pPlotTemperature, IDC_ICING_TEMPERATURE_PLOT);
  m_pPlotSpeed->setWindowTitle(QStringLiteral("Speed Scatterplot"));
  m_pPlotTemperature->setWindowTitle(QStringLiteral("Temperature Scatterplot"));
  m_pPlotSpeed->hide();
  m_pPlotTemperature->hide();

  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  m_pObservedTitle = MakeIcingTitle(this, 5180, "Observed data");
  pLeft->addWidget(m_pObservedTitle);
  const std::pair<QLabel*, QWidget*> rows[] = {{m_pObservedTemperatureTitle, m_pObservedTemperature},
                                               {m_pObservedSpeedLabel, m_pObservedSpeed},
                                               {nullptr, nullptr},
                                               {m_pReferenceTemperatureTitle, m_pReferenceTemperature},
                                               {m_pReferenceSpeedLabel, m_pReferenceSpeed}};
  for (const auto& [pLabel, pControl] : rows) {
    if (pLabel == nullptr) {
      pLeft->addWidget(MakeIcingTitle(this, 5210, "Reference data"));
      continue;
    }
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(pLabel);
    pRow->addWidget(pControl, 1);
    pLeft->addLayout(pRow);
  }
  pLeft->addWidget(m_pCreate);
  pLeft->addWidget(m_pTimeStep);
  pLeft->addWidget(m_pRegression, 1);
  AddMessageRow(*pLeft);
  // The plots take the rest right of the column (RepositionControls).
  pLayout->addLayout(pLeft, 1);
  pLayout->addStretch(2);

  for (CComboBoxOfColumns* pCombo : {m_pObservedSpeed, m_pReferenceSpeed}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this] {
      const platform::CWaitCursor wait;
      UpdateData(true);
      UpdateRegressionResults();
      UpdatePlots();
      UpdateControls();
    });
  }
  connect(m_pCreate, &QPushButton::clicked, this, [this] { OnCreateAdjustedReferenceDataset(); });
}

CPageFlagIcingEventsAdjustedReferenceData::~CPageFlagIcingEventsAdjustedReferenceData() = default;

void CPageFlagIcingEventsAdjustedReferenceData::resizeEvent(QResizeEvent* pEvent) {
  CPageFlagIcingEvents::resizeEvent(pEvent);
  RepositionControls();
}

void CPageFlagIcingEventsAdjustedReferenceData::RepositionControls() {
  // From 3 right of the column's title to 2 short of the right edge, 2 in
  // from the top and the bottom: the speed above, the temperature below.
  const platform::SPixelRect area{m_pObservedTitle->geometry().right() + 1 + 3, 2, width() - 2, height() - 2};
  if (area.Width() <= 0 || area.Height() <= 0) {
    return;
  }
  std::vector<platform::SPixelRect> rows;
  utilities::SplitRectIntoTwoRows(area, rows);
  for (std::size_t n = 0; n < rows.size() && n < 2; ++n) {
    QWidget* pPlot = n == 0 ? static_cast<QWidget*>(m_pPlotSpeed) : static_cast<QWidget*>(m_pPlotTemperature);
    pPlot->setGeometry(rows[n].nLeft, rows[n].nTop, rows[n].Width(), rows[n].Height());
  }
}

bool CPageFlagIcingEventsAdjustedReferenceData::OnInitDialog() {
  const bool bResult = CPageFlagIcingEvents::OnInitDialog();
  FillControls();
  UpdateData(false);
  m_bUpdating = false;
  UpdateControls();
  return bResult;
}

bool CPageFlagIcingEventsAdjustedReferenceData::OnSetActive() {
  if (!m_bUpdating) {
    FillControls();
    UpdateControls();
  }
  return CPageFlagIcingEvents::OnSetActive();
}

void CPageFlagIcingEventsAdjustedReferenceData::FillControls() {
  UpdateRegressionResults();
  const auto fill = [this](CComboBoxOfColumns& combo, const aeolyx_engine_lib::CDataFrame* pFrame) {
    if (pFrame == nullptr) {
      combo.SetOptionsWithoutWorkbook({});
      return;
    }
    combo.FillFromDataColumns(*pFrame, GetMeanColumnsOfType(*pFrame, EMeasurementType::HWS));
  };
  fill(*m_pObservedSpeed, m_helper.FindObservedFrame());
  fill(*m_pReferenceSpeed, m_helper.FindReferenceFrame());
  UpdateData(false);
  m_pObservedTemperature->setText(QString::fromStdString(GetObservedTemperatureLabel()));
  m_pReferenceTemperature->setText(QString::fromStdString(GetReferenceTemperatureLabel()));
  UpdatePlots();
}

void CPageFlagIcingEventsAdjustedReferenceData::UpdateData(bool bSave) {
  if (!bSave) {
    m_pObservedSpeed->SelectColumnKey(&m_workbook, m_helper.m_settingsObserved.m_kSpeedColumn);
    m_pReferenceSpeed->SelectColumnKey(&m_workbook, m_helper.m_settingsReference.m_kSpeedColumn);
    return;
  }
  aeolyx_engine_lib::CModSettingsFlagIcingEvents observed = m_helper.m_settingsObserved;
  aeolyx_engine_lib::CModSettingsFlagIcingEvents reference = m_helper.m_settingsReference;
  observed.m_kSpeedColumn = m_pObservedSpeed->GetSelectedColumnKey();
  reference.m_kSpeedColumn = m_pReferenceSpeed->GetSelectedColumnKey();
  const bool bObservedChanged = !(observed == m_helper.m_settingsObserved);
  const bool bReferenceChanged = !(reference == m_helper.m_settingsReference);
  if (bObservedChanged) {
    m_helper.m_settingsObserved = observed;
    m_helper.DetectObservedEvents();
  }
  if (bReferenceChanged) {
    m_helper.m_settingsReference = reference;
    m_helper.CompareIcingEvents(reference);
  }
  if (bObservedChanged || bReferenceChanged) {
    m_helper.RunCorrelationAnalysis();
  }
}

void CPageFlagIcingEventsAdjustedReferenceData::UpdateRegressionResults() {
  const aeolyx_engine_lib::CDataFrame* pReference = m_helper.FindReferenceFrame();
  m_pTimeStep->setText(
      QString::fromStdString(pReference != nullptr ? GetRegressionTimeStepText(pReference->GetTimeStep()) : ""));
  CGridFormatterRegressionResults formatter({{L"Speed", L"m/s", m_helper.m_regressionSpeed},
                                             {L"Temperature", L"\u00b0C", m_helper.m_regressionTemperature}});
  m_pRegression->DisplayFormatter(formatter, false);
  m_pRegression->FitShownColumns(formatter);
}

void CPageFlagIcingEventsAdjustedReferenceData::UpdatePlots() {
  FillScatter(*m_pPlotSpeed, {"m/s", "Speed", m_helper.m_afReferenceSpeeds, m_helper.m_afObservedSpeeds,
                              m_helper.m_regressionSpeed,
                              GetColumnLabel(m_helper.m_settingsReference.m_kSpeedColumn),
                              GetColumnLabel(m_helper.m_settingsObserved.m_kSpeedColumn),
                              platform::MakeColorRef(51, 128, 204), true});
  FillScatter(*m_pPlotTemperature,
              {"\u00b0C", "Temperature", m_helper.m_afReferenceTemperatures, m_helper.m_afObservedTemperatures,
               m_helper.m_regressionTemperature, GetReferenceTemperatureLabel(), GetObservedTemperatureLabel(),
               platform::MakeColorRef(204, 51, 51), false});
  m_pPlotTemperature->GetCurvilinearSettings().SetAllChannelsMarkerSize(2);
  m_pPlotSpeed->Refresh();
  m_pPlotTemperature->Refresh();
}

void CPageFlagIcingEventsAdjustedReferenceData::Validate() {
  m_nSeverity = SEVERITY_NONE;
  m_sMessage.clear();
  const aeolyx_engine_lib::CDataFrame* pObserved = m_helper.FindObservedFrame();
  const aeolyx_engine_lib::CDataFrame* pReference = m_helper.FindReferenceFrame();
  if (pObserved == nullptr || pReference == nullptr) {
    return;
  }
  const auto fail = [this](const char* message, int severity) {
    m_sMessage = message;
    m_nSeverity = severity;
  };
  const aeolyx_engine_lib::CModSettingsFlagIcingEvents& o = m_helper.m_settingsObserved;
  const aeolyx_engine_lib::CModSettingsFlagIcingEvents& r = m_helper.m_settingsReference;
  const aeolyx_engine_lib::CFlagManager& flags = pReference->GetFlagManager();
  if (!m_helper.IsReferenceUsable()) {
    fail("You need to specify a reference dataset.", SEVERITY_NOTICE);
  } else if (GetMeanColumnsOfType(*pObserved, EMeasurementType::HWS).empty()) {
    fail("Observed dataset contains no speed data columns.", SEVERITY_ERROR);
  } else if (GetMeanColumnsOfType(*pReference, EMeasurementType::HWS).empty()) {
    fail("Reference dataset contains no speed data columns.", SEVERITY_ERROR);
  } else if (!aeolyx_engine_lib::CDataFrameQuery(pObserved).IsKeyOfThisDataFrame(o.m_kSpeedColumn)) {
    fail("Invalid speed column in observed dataset.", SEVERITY_ERROR);
  } else if (!aeolyx_engine_lib::CDataFrameQuery(pReference).IsKeyOfThisDataFrame(r.m_kSpeedColumn)) {
    fail("Invalid speed column in reference dataset.", SEVERITY_ERROR);
  } else if (m_helper.m_afObservedSpeeds.empty()) {
    fail("The observed and reference speed columns contain no concurrent valid data.", SEVERITY_ERROR);
  } else if (m_helper.m_afObservedTemperatures.empty()) {
    fail("The observed and reference temperature columns contain no concurrent valid data.", SEVERITY_ERROR);
  } else if (!flags.HasFlag(r.m_idIceFormationFlag)) {
    fail("Invalid ice formation flag in reference dataset.", SEVERITY_ERROR);
  } else if (r.m_bApplyIcePresenceFlag && !flags.HasFlag(r.m_idIcePresenceFlag)) {
    fail("Invalid ice presence flag in reference dataset.", SEVERITY_ERROR);
  } else if (r.m_akColumnsToFlag.empty()) {
    fail("You must choose at least one reference data column to flag.", SEVERITY_NOTICE);
  }
}

void CPageFlagIcingEventsAdjustedReferenceData::UpdateControls() {
  Validate();
  const aeolyx_engine_lib::CDataFrame* pObserved = m_helper.FindObservedFrame();
  const aeolyx_engine_lib::CDataFrame* pReference = m_helper.FindReferenceFrame();
  const bool bReference = m_helper.IsReferenceUsable();
  const bool bObservedTemperature =
      pObserved != nullptr && !GetMeanColumnsOfType(*pObserved, EMeasurementType::TMP).empty();
  const bool bObservedSpeed = pObserved != nullptr && !GetMeanColumnsOfType(*pObserved, EMeasurementType::HWS).empty();
  const bool bReferenceSpeed =
      pReference != nullptr && !GetMeanColumnsOfType(*pReference, EMeasurementType::HWS).empty();
  m_pObservedTemperatureTitle->setEnabled(bObservedTemperature);
  m_pObservedTemperature->setEnabled(bObservedTemperature);
  m_pObservedSpeedLabel->setEnabled(bObservedSpeed);
  m_pObservedSpeed->setEnabled(bObservedSpeed);
  m_pReferenceTemperatureTitle->setEnabled(bReference);
  m_pReferenceTemperature->setEnabled(bReference);
  m_pReferenceSpeedLabel->setEnabled(bReference && bReferenceSpeed);
  m_pReferenceSpeed->setEnabled(bReference && bReferenceSpeed);
  m_pCreate->setEnabled(bReference && m_nSeverity == SEVERITY_NONE);
  const bool bSpeedPairs = !m_helper.m_afObservedSpeeds.empty();
  const bool bTemperaturePairs = !m_helper.m_afObservedTemperatures.empty();
  m_pPlotSpeed->setVisible(bReference && bSpeedPairs);
  m_pPlotTemperature->setVisible(bReference && bTemperaturePairs);
  m_pTimeStep->setVisible(bReference && (bSpeedPairs || bTemperaturePairs));
  m_pRegression->setVisible(bReference && (bSpeedPairs || bTemperaturePairs));
  ShowMessage();
}

void CPageFlagIcingEventsAdjustedReferenceData::OnCreateAdjustedReferenceDataset() {
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  platform::SFileDialogRequest request;
  request.pParent = this;
  request.strTitle = "Save Adjusted Reference Dataset";
  request.strFilter = kWorkbookFilter;
  request.strDefaultExtension = kWorkbookExtension;
  request.strInitialPath = m_helper.m_settingsReference.m_idDataset + "_Adjusted";
  // The platform's save dialog asks before it overwrites a file.
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(request);
  if (!path) {
    return;
  }
  CIcingEventsHelper::ESaveResult result;
  {
    const platform::CWaitCursor wait;
    result = m_helper.SaveAdjustedReferenceDataset(*path);
  }
  const char* text = result == CIcingEventsHelper::NOT_CREATED   ? "Aeolyte could not create the adjusted reference dataset"
                     : result == CIcingEventsHelper::NOT_FLAGGED ? "Aeolyte could not flag the adjusted reference dataset"
                     : result == CIcingEventsHelper::NOT_SAVED   ? "Aeolyte could not save the adjusted reference dataset"
                                                                 : nullptr;
  if (text != nullptr) {
    pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::Ok, platform::EMessageBoxIcon::Warning});
  }
}

}  // namespace ui
