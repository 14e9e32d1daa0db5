/*
 * Compares a shortlist of turbines on one dataset: it simulates their output, computes statistics
 * and shows them in a table beside their power curves. Choosing a dataset copies it into a private
 * workhorse that runs the simulation. Shortlist entries carry two stale marks, one for the
 * simulated output and one for the statistics. A change reads the controls with UpdateData(true),
 * marks the entries it affects, recalculates where allowed, and ends in AfterRecalculation, which
 * writes the controls back. The shortlist, the losses and the main switches are kept in the
 * profile between runs.
 */
#include "ui/turbines/dlg_turbine_output.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/base/column_stats_cache.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/grid_formatted_data.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/rectangular_settings.h"
#include "ui/plots/dlg_popup_mplot.h"
#include "ui/turbines/dlg_turbine_loss_calculator.h"
#include "ui/turbines/dlg_turbine_output_detailed.h"
#include "ui/turbines/dlg_turbine_properties_view.h"
#include "ui/turbines/dlg_turbine_shortlist_add.h"
#include "ui/turbines/shipped_turbines.h"
#include "ui/turbines/turbine_output_calculation.h"
#include "ui/turbines/turbine_output_estimate.h"
#include "ui/turbines/turbine_output_messages.h"
#include "ui/turbines/turbine_output_summary.h"
#include "ui/turbines/turbine_pages.h"
#include "ui/turbines/turbine_shortlist.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/lists/list_ctrl_turbine_shortlist.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::STurbineOutputEntry;
using aeolyx_engine_lib::STurbineOutputIssue;

namespace {

// The order matches the indices of m_afLosses and of the loss calculator's fields. Reordering the
// names would load stored losses into the wrong factors.
constexpr const char* kLossEntries[7] = {
    "TurbineOutputAvailabilityLosses",  "TurbineOutputWakeEffectsLosses", "TurbineOutputTurbinePerformanceLosses",
    "TurbineOutputElectricalLosses",    "TurbineOutputEnvironmentalLosses", "TurbineOutputCurtailmentLosses",
    "TurbineOutputOtherLosses"};
constexpr const char* kTotalLossEntry = "TurbineOutputTotalLosses";
constexpr float kPlotAirDensity = 1.225f;
constexpr int kMargin = 6;
constexpr int kRow = 24;

// The requires test lets one helper serve controls with and without setText. A null text leaves
// the control's text alone.
template <class TControl>
TControl* MakeControl(QWidget* pParent, int nID, const char* szText = nullptr) {
  auto* pControl = MakeControlWithID<TControl>(pParent, nID);
  if constexpr (requires { pControl->setText(QString()); }) {
    if (szText != nullptr) {
      pControl->setText(QString::fromUtf8(szText));
    }
  }
  return pControl;
}

// Type and subtype must both match, so other statistics of a wind speed sensor are not offered as
// its speed.
bool IsSpeedMean(const CDataColumn& column) {
  return column.GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS) &&
         column.GetSubtype() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
}

bool IsTemperatureMean(const CDataColumn& column) {
  return column.GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::TMP) &&
         column.GetSubtype() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN);
}

// The power curve nearest to the standard density (the first on a tie).
const aeolyx_engine_lib::CTurbinePowerCurve* FindPlotCurve(const aeolyx_engine_lib::CTurbineProperties& model) {
  // Curves at 1.0, 1.2 and 1.3 lie 0.225, 0.025 and 0.075 away, so the one at 1.2 wins. A model
  // without curves gives null. The pointer leads into the model's own vector and is good only
  // while that stays unchanged.
  const aeolyx_engine_lib::CTurbinePowerCurve* pBest = nullptr;
  for (const auto& curve : model.m_aPowerCurves) {
    if (pBest == nullptr ||
        std::fabs(curve.GetAirDensity() - kPlotAirDensity) < std::fabs(pBest->GetAirDensity() - kPlotAirDensity)) {
      pBest = &curve;
    }
  }
  return pBest;
}

// Entries without a curve are skipped, so the plot can hold fewer series than the shortlist has
// entries. Unnamed curves carry neither label nor unit.
void AddPowerCurves(plotting::MPlotCurvilinear& plot, const std::vector<STurbineOutputEntry>& entries, bool named) {
  for (const STurbineOutputEntry& entry : entries) {
    if (const auto* pCurve = FindPlotCurve(entry.m_properties)) {
      plot.AddXYSeries(pCurve->GetWindSpeeds(), pCurve->GetPowerOutputs(), entry.m_nColour,
                       named ? entry.GetLabel() : std::string(), named ? "kW" : "", true, plotting::STYLE_LINE, false);
    }
  }
}

// Both plots name their axes; the small one beside the table in short.
void SetPlotTexts(plotting::MPlotCurvilinear& plot, bool bLarge) {
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = "Power Curves";
  texts[plotting::TEXT_X_TITLE] = "Wind Speed";
  texts[plotting::TEXT_X_UNITS] = "m/s";
  // The small plot's curves carry no unit of their own: its title says it.
  texts[plotting::TEXT_Y_TITLE] = bLarge ? "Power Output" : "Power (kW)";
  texts[plotting::TEXT_Y_UNITS] = "";
  plot.SetAutoAxisTitles(false);
}

}  // namespace

CDlgTurbineOutput::CDlgTurbineOutput(aeolyx_engine_lib::CWorkbook* pWorkbook, QWidget* pParent)
    : CDlgWorkbookBase(pWorkbook, IDD_TURBINE_OUTPUT, pParent), m_aPalette(GetDefaultShortlistPalette()) {
  setWindowTitle(QString::fromStdString(GetPaneTitle()));
  // The controls must exist before the resize, since a resize event lays them out.
  CreateControls();
  resize(1100, 720);
}

CDlgTurbineOutput::~CDlgTurbineOutput() {
  // A field that holds the focus is left as the window goes: that confirms
  // nothing of a window whose parts are gone.
  for (QLineEdit* pField : {m_pedtLoss, m_pedtScale}) {
    pField->disconnect(this);
  }
  // Settings are saved on destruction, so they are kept however the window was closed.
  SaveSettings();
  if (m_pList != nullptr) {
    m_pList->SaveColumnWidths("UserInterface", "TurbineComparisonListColumnWidths");
  }
}

void CDlgTurbineOutput::CreateControls() {
  CreateDatasetCombo();
  m_plblTurbines = MakeControl<QLabel>(this, 5262, "Turbines to compare");
  m_pList = MakeControl<CListCtrlTurbineShortlist>(this, IDC_TURBINE_OUTPUT_LIST);
  m_pList->InsertColumns(330);
  m_pbtnAdd = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_ADD, "Add...");
  m_pbtnEdit = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_EDIT, "Edit...");
  m_pbtnView = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_VIEW);
  m_pbtnView->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  m_pbtnView->setToolTip(QStringLiteral("View the turbine's properties"));
  m_pbtnRemove = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_REMOVE, "Remove");
  m_pPlot = new plotting::MPlotCurvilinear();
  // The plot is made without a parent, so this is what hands its ownership to the window.
  m_pPlot->setParent(this);
  SetControlID(*m_pPlot, IDC_TURBINE_OUTPUT_PLOT);
  SetPlotTexts(*m_pPlot, false);
  m_pbtnExpand = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_EXPAND, "Expand...");
  m_plblSensors = MakeControl<QLabel>(this, 5142, "Wind speed sensor to use at each hub height");
  m_pSensors = MakeControl<CComboBoxList>(this, IDC_TURBINE_OUTPUT_SENSORS);
  // Makes the list report a changed row to OnComboBoxListSelChange.
  m_pSensors->m_pCallback = this;
  m_pbevSettings = MakeControl<cdxCRotBevelLine>(this, 5052, "Calculation settings");
  m_pchkDensity = MakeControl<QCheckBox>(this, IDC_TURBINE_OUTPUT_DENSITY, "Adjust for air density");
  m_pchkTemperature = MakeControl<QCheckBox>(this, IDC_TURBINE_OUTPUT_TEMPERATURE,
                                             "Apply temperature shutdown && derate settings using");
  m_pcmbTemperature = MakeControl<CComboBoxOfColumns>(this, IDC_TURBINE_OUTPUT_TEMPERATURE_COLUMN);
  m_pchkHysteresis =
      MakeControl<QCheckBox>(this, IDC_TURBINE_OUTPUT_HYSTERESIS, "Apply high wind hysteresis settings using");
  m_pcmbApproach = MakeControl<CComboBoxOfIntegers>(this, IDC_TURBINE_OUTPUT_APPROACH);
  m_plblLoss = MakeControl<QLabel>(this, 5666, "Overall loss factor (%)");
  m_pedtLoss = MakeControl<QLineEdit>(this, IDC_TURBINE_OUTPUT_LOSS);
  m_pedtLoss->setAlignment(Qt::AlignRight);
  SetNumberField(*m_pedtLoss, QStringLiteral("Overall loss factor"), 0.0, 100.0);
  m_pbtnLossCalculator = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_LOSS_CALCULATOR, "...");
  m_plblFlags = MakeControl<QLabel>(this, 7098, "Zero turbine output for flags:");
  m_pFlags = MakeControl<CCheckboxListOfFlags>(this, IDC_TURBINE_OUTPUT_FLAGS);
  m_pchkScale = MakeControl<QCheckBox>(this, IDC_TURBINE_OUTPUT_SCALE, "Scale hub height speed to mean of (m/s)");
  m_pedtScale = MakeControl<QLineEdit>(this, IDC_TURBINE_OUTPUT_SCALE_VALUE);
  m_pedtScale->setAlignment(Qt::AlignRight);
  // The lower bound keeps a target of zero out, since the target has to be a real speed.
  SetNumberField(*m_pedtScale, QStringLiteral("Scale hub height speed to mean of"), 0.001, 100.0);
  m_pbtnCalculate = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_CALCULATE, "&Calculate Results");
  m_pchkAutomatic = MakeControl<QCheckBox>(this, IDC_TURBINE_OUTPUT_AUTOMATIC, "Calculate results automatically");
  m_pMessageIcon = MakeControl<QLabel>(this, IDC_TURBINE_OUTPUT_MESSAGE_ICON);
  m_pMessage = MakeControl<QLabel>(this, IDC_TURBINE_OUTPUT_MESSAGE);
  m_pMessage->setWordWrap(true);
  m_pMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_pbevResults = MakeControl<cdxCRotBevelLine>(this, 5216, "Results");
  m_pGrid = MakeControl<CGridFormattedData>(this, IDC_TURBINE_OUTPUT_GRID);
  // This button is the last control made, and LayoutControls takes its pointer as the sign that
  // the others exist. A control added after it would be unset when a layout runs in between.
  m_pbtnDetailed = MakeControl<QPushButton>(this, IDC_TURBINE_OUTPUT_DETAILED, "Detailed Results...");

  connect(m_pbtnAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pbtnEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pbtnView, &QPushButton::clicked, this, [this] { OnView(); });
  connect(m_pbtnRemove, &QPushButton::clicked, this, [this] {
    // Picks up the controls first, because the removal ends in UpdateData(false), which would put
    // the old values back over them.
    UpdateData(true);
    RemoveRows(m_pList->GetSelectedItems());
  });
  m_pList->SetDoubleClickHandler([this](int) { OnEdit(); });
  m_pList->SetSelectionChangedHandler([this] {
    // While rows are added, rewritten or deleted the list and m_aShortlist can differ for a
    // moment, so selection changes are ignored until both agree.
    if (!m_bUpdatingList) {
      UpdateControls();
    }
  });
  connect(m_pbtnExpand, &QPushButton::clicked, this, [this] { ShowLargePowerCurves(); });
  connect(m_pbtnDetailed, &QPushButton::clicked, this, [this] { ShowDetailedResults(); });
  connect(m_pbtnLossCalculator, &QPushButton::clicked, this, [this] { OnLossCalculator(); });
  // A text typed into a number field is checked as it is typed: the
  // results and the actions that would use it wait for a number.
  for (QLineEdit* pField : {m_pedtLoss, m_pedtScale}) {
    connect(pField, &QLineEdit::textEdited, this, [this] { UpdateControls(); });
  }
  connect(m_pedtLoss, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the field merely loses focus. The modified flag is set by
    // typing and not by setText, so a field left untouched starts no recalculation, and clearing
    // the flag makes one edit count once.
    if (m_pedtLoss->isModified()) {
      m_pedtLoss->setModified(false);
      SetOverallLoss(m_pedtLoss->text());
    }
  });
  for (QCheckBox* pCheck : {m_pchkDensity, m_pchkTemperature, m_pchkHysteresis, m_pchkScale}) {
    // clicked is used so that the setChecked calls in UpdateData(false) do not come back here and
    // recalculate.
    connect(pCheck, &QCheckBox::clicked, this, [this] { OnSettingsChanged(); });
  }
  connect(m_pcmbTemperature, &QComboBox::activated, this, [this] { OnSettingsChanged(); });
  connect(m_pcmbApproach, &QComboBox::activated, this, [this] { OnSettingsChanged(); });
  connect(m_pedtScale, &QLineEdit::editingFinished, this, [this] {
    if (m_pedtScale->isModified()) {
      m_pedtScale->setModified(false);
      OnSettingsChanged();
    }
  });
  connect(m_pFlags, &QListWidget::itemChanged, this, [this] {
    // Unlike clicked, itemChanged also fires when code fills or unchecks the list, which
    // RefreshFromWorkbook does with this flag raised.
    if (!m_bInitialising) {
      OnSettingsChanged();
    }
  });
  // The button forces a calculation. The box below does not: ticking it calculates because it
  // turns automatic mode on, and clearing it leaves the entries as they are.
  connect(m_pbtnCalculate, &QPushButton::clicked, this, [this] { OnCalculate(true); });
  connect(m_pchkAutomatic, &QCheckBox::clicked, this, [this] { OnCalculate(false); });
}

bool CDlgTurbineOutput::OnInitDialog() {
  CDlgWorkbookBase::OnInitDialog();
  const platform::CWaitCursor wait;
  m_pMessageIcon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  // The library must be loaded before LoadSettings, which looks the stored turbine names up in it.
  m_library.Load();
  ShowRefusedTurbineFiles(this, m_library);
  LoadSettings();
  FillHighWindHysteresisApproaches();
  CollectHubHeights();
  FillTemperatureColumns();
  UpdateData(false);
  UpdateControls();
  LayoutControls();
  // Until here the flag kept AddTurbineToShortlist from recalculating for every turbine read from
  // the profile. The table and the plot are now filled once for the whole shortlist.
  m_bInitialising = false;
  FillSummaryTable();
  DrawPowerCurves();
  UpdateControls();
  return false;
}

void CDlgTurbineOutput::resizeEvent(QResizeEvent* pEvent) {
  CDlgWorkbookBase::resizeEvent(pEvent);
  LayoutControls();
}

std::string CDlgTurbineOutput::GetChosenDatasetID() const {
  return m_pcmbDatasets != nullptr ? m_pcmbDatasets->GetSelectedDatasetID() : std::string();
}

const CDataFrame* CDlgTurbineOutput::GetDatasetFrame() const {
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(GetChosenDatasetID());
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

std::string CDlgTurbineOutput::GetDatasetName() const {
  const CDataFrame* pFrame = GetDatasetFrame();
  return pFrame != nullptr ? aeolyx_engine_lib::CDataFrameQuery(pFrame).GetDatasetName() : std::string();
}

// Gives the speed sensor heights in ascending order without repeats: sensors at 80, 50 and 80 m
// give 50 and 80. Without a dataset the result is empty.
std::vector<float> CDlgTurbineOutput::GetDatasetSpeedHeights() const {
  std::vector<float> heights;
  if (const CDataFrame* pFrame = GetDatasetFrame()) {
    for (const std::string& id : m_astrSpeedColumns) {
      if (const CDataColumn* pColumn = pFrame->FindColumnByID(id)) {
        heights.push_back(pColumn->GetHeightInMetres());
      }
    }
  }
  std::sort(heights.begin(), heights.end());
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  return heights;
}

void CDlgTurbineOutput::OnDatasetSelectionChanged() {
  CDlgWorkbookBase::OnDatasetSelectionChanged();
  RefreshFromWorkbook();
  EnableDatasetCombo();
}

// Rebuilds everything that depends on the chosen dataset: the flags, the private copy, the speed
// columns, the sensor choices and the temperature columns. The shortlist itself is kept but its
// results are marked stale.
void CDlgTurbineOutput::RefreshFromWorkbook() {
  const platform::CWaitCursor wait;
  UpdateDatasetSelectionState();
  // Sensor choices are stored as positions in this list, so it and the choices by height are
  // emptied together and refilled from the same frame.
  m_astrSpeedColumns.clear();
  m_settings.m_aSpeedColumns.clear();
  m_pWorkhorse.reset();
  m_check = {};
  {
    // A full refresh starts without zero-output flags.
    const bool bWasInitialising = m_bInitialising;
    // Raised while the flag list is rebuilt, so that its item changes do not start a
    // recalculation. The earlier value is put back afterwards, because a refresh can also run
    // while the window is still being set up.
    m_bInitialising = true;
    m_pFlags->clear();
    const std::string datasetID = GetChosenDatasetID();
    if (!datasetID.empty()) {
      m_pFlags->SetFlagsOfDataset(*m_pWorkbook, datasetID);
      m_pFlags->UncheckAll();
    }
    m_settings.m_setCurtailmentFlags.clear();
    m_bInitialising = bWasInitialising;
  }
  const CDataFrame* pFrame = GetDatasetFrame();
  if (pFrame != nullptr) {
    m_pWorkhorse = std::make_unique<aeolyx_engine_lib::CWorkhorseTurbineOutput>(m_pWorkbook->m_nSerialNumber,
                                                                              GetChosenDatasetID());
    // If the copy fails there is no workhorse, and recalculation then returns at once without
    // results.
    if (!m_pWorkhorse->CopyDatasetIntoPrivateWorkbook(*m_pWorkbook, GetChosenDatasetID())) {
      m_pWorkhorse.reset();
    }
    for (const CDataColumn* pColumn : pFrame->GetColumns()) {
      if (IsSpeedMean(*pColumn)) {
        m_astrSpeedColumns.push_back(pColumn->GetID());
      }
    }
    // The first column matching a height becomes its default sensor. With A at 80 m, B at 80 m and
    // C at 50 m, the choices are C for 50 and A for 80.
    for (const float height : GetDatasetSpeedHeights()) {
      aeolyx_engine_lib::SSpeedColumnAtHeight choice;
      choice.m_fHeight = height;
      for (const std::string& id : m_astrSpeedColumns) {
        const CDataColumn* pColumn = pFrame->FindColumnByID(id);
        if (pColumn != nullptr && AreHubHeightsMatching(pColumn->GetHeightInMetres(), height)) {
          choice.m_sColumnID = id;
          break;
        }
      }
      m_settings.m_aSpeedColumns.push_back(choice);
    }
  }
  // Must follow the choices above, because filling the sensor rows selects them.
  CollectHubHeights();
  // With one distinct hub height the speed can be scaled to a target, and the target starts as the
  // mean of the chosen sensor. A target already in use is left alone.
  if (pFrame != nullptr && m_pSensors->GetRowCount() == 1 && !m_settings.m_aSpeedColumns.empty()) {
    const int choice = m_pSensors->GetRowChoice(0);
    if (choice >= 0 && static_cast<std::size_t>(choice) < m_astrSpeedColumns.size()) {
      if (const CDataColumn* pColumn = pFrame->FindColumnByID(m_astrSpeedColumns[static_cast<std::size_t>(choice)])) {
        if (const auto stats = aeolyx_engine_lib::GetCachedStatsOfColumn(*pColumn, CFilterCriteria(*pFrame), false)) {
          if (!m_bScale) {
            m_fTargetMeanSpeed = stats->m_fMean;
          }
        }
      }
    }
  }
  FillTemperatureColumns();
  // The outputs came from the previous dataset, so none of them holds any longer.
  MarkEveryEntry();
  RecalculateAllTurbineOutputWhereNecessary(false);
  // Marked entries leave the table even when nothing was computed.
  FillSummaryTable();
  UpdateData(false);
  UpdateControls();
  LayoutControls();
}

void CDlgTurbineOutput::FillHighWindHysteresisApproaches() {
  m_pcmbApproach->clear();
  // The numbers are what the settings and the profile store, so changing one would change the
  // meaning of a saved choice.
  m_pcmbApproach->AddItem("Simple shutdown approach", 0);
  m_pcmbApproach->AddItem("BKRO approach", 1);
  m_pcmbApproach->AddItem("Wieringa approach", 2);
  m_pcmbApproach->AddItem("Gauss-Weibull approach", 3);
  m_pcmbApproach->SelectItemData(m_settings.m_eHighWindHysteresisApproach);
}

// Selects the stored column if the dataset has it, else the first one, and reads the key back so
// that the settings name what the box shows. A dataset without such a column switches temperature
// modelling off.
void CDlgTurbineOutput::FillTemperatureColumns() {
  m_pcmbTemperature->clear();
  const CDataFrame* pFrame = GetDatasetFrame();
  if (pFrame == nullptr) {
    m_pcmbTemperature->SetOptionsWithoutWorkbook({});
    return;
  }
  std::vector<CDataColumn*> columns;
  for (CDataColumn* pColumn : pFrame->GetColumns()) {
    if (IsTemperatureMean(*pColumn)) {
      columns.push_back(pColumn);
    }
  }
  m_pcmbTemperature->FillFromDataColumns(*pFrame, columns);
  if (!m_pcmbTemperature->SelectColumnKey(m_pWorkbook, m_settings.m_kTemperatureColumn)) {
    m_pcmbTemperature->setCurrentIndex(m_pcmbTemperature->count() > 0 ? 0 : -1);
  }
  m_settings.m_kTemperatureColumn = m_pcmbTemperature->GetSelectedColumnKey();
  if (m_pcmbTemperature->count() == 0) {
    m_settings.m_bModelTemperatureEffects = false;
  }
}

// Row n of the sensor list stands for m_afHubHeights[n], and ChooseSensor relies on that, so the
// list is refilled whenever the heights are collected. Hub heights of 80, 100 and 80 m give the
// two rows 80 and 100.
void CDlgTurbineOutput::CollectHubHeights() {
  m_afHubHeights.clear();
  for (const STurbineOutputEntry& entry : m_aShortlist) {
    m_afHubHeights.push_back(entry.GetHubHeight());
  }
  std::sort(m_afHubHeights.begin(), m_afHubHeights.end());
  m_afHubHeights.erase(std::unique(m_afHubHeights.begin(), m_afHubHeights.end()), m_afHubHeights.end());
  FillSensorList();
}

void CDlgTurbineOutput::FillSensorList() {
  m_pSensors->Reset();
  const CDataFrame* pFrame = GetDatasetFrame();
  if (pFrame == nullptr) {
    return;
  }
  for (std::size_t row = 0; row < m_afHubHeights.size(); ++row) {
    const float height = m_afHubHeights[row];
    std::vector<std::pair<std::string, int>> choices;
    for (std::size_t n = 0; n < m_astrSpeedColumns.size(); ++n) {
      const CDataColumn* pColumn = pFrame->FindColumnByID(m_astrSpeedColumns[n]);
      if (pColumn != nullptr && AreHubHeightsMatching(pColumn->GetHeightInMetres(), height)) {
        // The row's value is the column's position in m_astrSpeedColumns, not its position among
        // the choices of this row.
        choices.emplace_back(pColumn->GetLabel(false), static_cast<int>(n));
      }
    }
    const bool bHasSensor = !choices.empty();
    if (!bHasSensor) {
      // -1 marks a row without a sensor; ChooseSensor changes no column for a negative value.
      choices.emplace_back("No sensors at this height!", -1);
    }
    m_pSensors->AddRow(GetShortHeightText(height) + "m", choices);
    CComboBoxOfIntegers* pCombo = m_pSensors->GetRowCombo(static_cast<int>(row));
    if (pCombo == nullptr) {
      continue;
    }
    pCombo->setEnabled(bHasSensor);
    bool bSelected = false;
    // Selects the sensor remembered for this height. If there is none, or its column is gone, the
    // first entry is taken below.
    for (const auto& choice : m_settings.m_aSpeedColumns) {
      if (AreHubHeightsMatching(choice.m_fHeight, height)) {
        const auto found = std::find(m_astrSpeedColumns.begin(), m_astrSpeedColumns.end(), choice.m_sColumnID);
        if (found != m_astrSpeedColumns.end()) {
          bSelected = pCombo->SelectItemData(found - m_astrSpeedColumns.begin());
        }
      }
    }
    if (!bSelected) {
      pCombo->setCurrentIndex(0);
    }
  }
}

void CDlgTurbineOutput::OnComboBoxListSelChange(int nRow) { ChooseSensor(nRow, m_pSensors->GetRowChoice(nRow)); }

// Takes the new sensor for one hub height and marks the entries at that height alone, so turbines
// at other heights keep their results.
void CDlgTurbineOutput::ChooseSensor(int nRow, int nChoice) {
  UpdateData(true);
  if (nRow < 0 || static_cast<std::size_t>(nRow) >= m_afHubHeights.size()) {
    return;
  }
  const float height = m_afHubHeights[static_cast<std::size_t>(nRow)];
  if (nChoice >= 0 && static_cast<std::size_t>(nChoice) < m_astrSpeedColumns.size()) {
    for (auto& choice : m_settings.m_aSpeedColumns) {
      if (AreHubHeightsMatching(choice.m_fHeight, height)) {
        choice.m_sColumnID = m_astrSpeedColumns[static_cast<std::size_t>(nChoice)];
        // The scaled column was derived from the previous sensor, so it is dropped together with
        // it.
        choice.m_sScaledColumnID.clear();
        break;
      }
    }
  }
  bool bMarked = false;
  for (STurbineOutputEntry& entry : m_aShortlist) {
    if (AreHubHeightsMatching(entry.GetHubHeight(), height)) {
      entry.m_stats.m_bOutputStale = true;
      entry.m_stats.m_bStatsStale = true;
      bMarked = true;
    }
  }
  // The recalculation stands on the left of || so that it runs in any case. The marked entries
  // require a refill even if nothing was computed, because they have to leave the table.
  AfterRecalculation(RecalculateAllTurbineOutputWhereNecessary(false) || bMarked);
}

void CDlgTurbineOutput::MarkEveryEntry() {
  for (STurbineOutputEntry& entry : m_aShortlist) {
    entry.m_stats.m_bOutputStale = true;
    entry.m_stats.m_bStatsStale = true;
  }
}

// Answers from the last validation, so m_check must belong to the current settings and shortlist
// when this is called.
bool CDlgTurbineOutput::IsHeightWithoutSensor(const STurbineOutputEntry& entry) const {
  const float height = entry.GetHubHeight();
  return std::any_of(m_check.m_afMissingHubHeights.begin(), m_check.m_afMissingHubHeights.end(),
                     [height](float h) { return AreHubHeightsMatching(h, height); });
}

// An entry counts as current when its statistics are; outputs alone do not make it one.
std::size_t CDlgTurbineOutput::CountCurrentEntries() const {
  return static_cast<std::size_t>(std::count_if(m_aShortlist.begin(), m_aShortlist.end(),
                                                [](const STurbineOutputEntry& e) { return !e.m_stats.m_bStatsStale; }));
}

// Simulates and evaluates the stale entries that have a sensor, and returns whether the summary
// table has to be filled again. Without force or automatic mode nothing is simulated, but the
// output frequencies are still brought up to date. A missing workhorse or a refused field ends it
// early with false.
bool CDlgTurbineOutput::RecalculateAllTurbineOutputWhereNecessary(bool bForce) {
  const platform::CWaitCursor wait;
  m_nWorkhorseStatus = 0;
  if (m_pWorkhorse == nullptr || m_pWorkhorse->GetDataFrame() == nullptr) {
    return false;
  }
  // Validated before the field check, so the messages and the list of heights without a sensor are
  // fresh even when nothing is computed.
  m_check = m_pWorkhorse->ValidateInputs(m_settings, m_aShortlist);
  // A refused field computes nothing: not with the last valid value, not
  // with none.
  if (HasRefusedField()) {
    return false;
  }
  std::size_t n = 0;
  if (bForce || m_bAutomatic) {
    n = static_cast<std::size_t>(std::count_if(m_aShortlist.begin(), m_aShortlist.end(), [this](const auto& entry) {
      return !IsHeightWithoutSensor(entry) && (entry.m_stats.m_bOutputStale || entry.m_stats.m_bStatsStale);
    }));
  }
  bool bComputed = false;
  std::vector<std::size_t> frequencies;
  const CDataFrame& frame = *m_pWorkhorse->GetDataFrame();
  if (n > 0) {
    const std::shared_ptr<CDlgPopUpStatus> pStatus = CDlgPopUpStatus::Create(this, "CalculateTurbineOutput", false, 100);
    m_pWorkhorse->SetCallbackReceiver(pStatus);
    {
      // The simulation, then the statistics of the entries it made current.
      callbacks::CProgressTask task(pStatus, "CDlgTurbineOutput::RecalculateAllTurbineOutputWhereNecessary", 2, 100);
      m_nWorkhorseStatus = m_pWorkhorse->RecalculateAllTurbineOutput(m_settings, m_check, m_aShortlist);
      task.Step();
      callbacks::CProgressTask statistics(pStatus, "WTO_Vizadivas", n, 100);
      const CFilterCriteria criteria = WithCurtailedSteps(CFilterCriteria(frame), m_settings.m_setCurtailmentFlags);
      for (std::size_t i = 0; i < m_aShortlist.size(); ++i) {
        STurbineOutputEntry& entry = m_aShortlist[i];
        // An entry whose simulation did not succeed still has stale output here. It gets no
        // statistics, so old or missing output is not evaluated.
        if (IsHeightWithoutSensor(entry) || entry.m_stats.m_bOutputStale || !entry.m_stats.m_bStatsStale) {
          continue;
        }
        if (CalculateTurbineOutputStatistics(frame, criteria, m_settings.m_aSpeedColumns, m_fOverallLoss, entry,
                                             pStatus)) {
          frequencies.push_back(i);
          bComputed = true;
        }
        statistics.Step();
      }
    }
    // The status popup belongs to this run, so the workhorse is given an empty receiver again.
    m_pWorkhorse->SetCallbackReceiver({});
  }
  std::vector<float> edges = MakePowerOutputBinEdges(&frame, m_aShortlist);
  // The bins are shared by the whole shortlist. Once the edges move, frequencies counted in the
  // old bins no longer compare, so every entry is counted again; otherwise just those evaluated
  // above are.
  if (edges != m_afBinEdges || m_aShortlist.empty()) {
    m_afBinEdges = std::move(edges);
    frequencies.clear();
    for (std::size_t i = 0; i < m_aShortlist.size(); ++i) {
      frequencies.push_back(i);
    }
  }
  const bool bFrequencies =
      CalculatePowerOutputFrequencies(frame, WithCurtailedSteps(CFilterCriteria(frame), m_settings.m_setCurtailmentFlags),
                                      m_afBinEdges, frequencies, m_aShortlist);
  const char* szFailure = nullptr;
  // Other status values, such as the 0 set at the start, show no message. The text is shown after
  // the work is done, so a partial result is kept.
  switch (m_nWorkhorseStatus) {
    case aeolyx_engine_lib::CWorkhorseTurbineOutput::NO_DATA:
      szFailure = "Aeolyte failed to perform the simulation due to a lack of necessary data. Please contact Aeolyte "
                  "support for assistance.";
      break;
    case aeolyx_engine_lib::CWorkhorseTurbineOutput::SOME_CALCULATED:
      szFailure = "Aeolyte failed to simulate one or more turbines. Please contact Aeolyte support for assistance.";
      break;
    case aeolyx_engine_lib::CWorkhorseTurbineOutput::NONE_CALCULATED:
      szFailure = "Aeolyte failed to perform the simulation. Please contact Aeolyte support for assistance.";
      break;
    default:
      break;
  }
  if (szFailure != nullptr) {
    if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox({this, szFailure, {}, platform::EMessageBoxButtons::Ok});
    }
  }
  return bComputed || bFrequencies;
}

// Evaluates the given entries over the whole dataset again, leaving out no time step through a
// window filter. Indices past the end and entries with stale output get no new statistics here. No
// simulation is run.
void CDlgTurbineOutput::RecalculateFilteredStatistics(const std::vector<std::size_t>& indices) {
  if (m_pWorkhorse == nullptr || m_pWorkhorse->GetDataFrame() == nullptr) {
    return;
  }
  const CDataFrame& frame = *m_pWorkhorse->GetDataFrame();
  const CFilterCriteria criteria = WithCurtailedSteps(CFilterCriteria(frame), m_settings.m_setCurtailmentFlags);
  for (const std::size_t index : indices) {
    if (index < m_aShortlist.size() && !m_aShortlist[index].m_stats.m_bOutputStale) {
      CalculateTurbineOutputStatistics(frame, criteria, m_settings.m_aSpeedColumns, m_fOverallLoss,
                                       m_aShortlist[index], {});
    }
  }
  CalculatePowerOutputFrequencies(frame, criteria, m_afBinEdges, indices, m_aShortlist);
  FillSummaryTable();
  UpdateControls();
}

// Common end of the actions that can change results. The members are written back to the controls
// before UpdateControls, which reads check states to decide what is enabled.
void CDlgTurbineOutput::AfterRecalculation(bool bRefill) {
  if (bRefill) {
    FillSummaryTable();
  }
  UpdateData(false);
  UpdateControls();
  LayoutControls();
}

void CDlgTurbineOutput::OnCalculate(bool bForce) {
  UpdateData(true);
  // The recalculation is evaluated first, and its result tells AfterRecalculation whether to
  // refill the table.
  AfterRecalculation(RecalculateAllTurbineOutputWhereNecessary(bForce));
}

void CDlgTurbineOutput::SetCalculatingAutomatically(bool bAutomatic) {
  // setChecked sends no clicked signal, so OnCalculate is called here, and it reads the box just
  // set.
  m_pchkAutomatic->setChecked(bAutomatic);
  OnCalculate(false);
}

void CDlgTurbineOutput::OnSettingsChanged() {
  UpdateData(true);
  // These settings feed the simulation, so outputs and statistics go stale together, unlike a
  // change of loss, which touches the statistics alone.
  MarkEveryEntry();
  AfterRecalculation(RecalculateAllTurbineOutputWhereNecessary(false) || !m_aShortlist.empty());
}

bool CDlgTurbineOutput::SetOverallLoss(const QString& text) {
  const std::optional<double> value = ReadFiniteNumber(text);
  // Not-a-number would make every net figure not-a-number, and a factor
  // above 100 % negative output.
  if (!value || *value < 0.0 || *value > 100.0) {
    // The last valid loss goes back into the field while the message keeps the rule that was
    // broken. A later valid entry clears it.
    m_strLossProblem =
        DescribeNumberFieldRule(*GetNumberFieldRule(*m_pedtLoss)).toStdString();
    m_pedtLoss->setText(FloatForEdit(m_fOverallLoss));
    UpdateControls();
    return false;
  }
  m_strLossProblem.clear();
  m_fOverallLoss = static_cast<float>(*value);
  // A total typed by hand goes into the last factor with the others at zero, so the calculator
  // opens with factors that combine to the same total: 15 gives 0, 0, 0, 0, 0, 0, 15 and again 15.
  m_afLosses = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, m_fOverallLoss};
  for (STurbineOutputEntry& entry : m_aShortlist) {
    // The loss enters through the statistics, not the simulation, so the simulated output stays
    // valid and is not made again.
    entry.m_stats.m_bStatsStale = true;
  }
  AfterRecalculation(RecalculateAllTurbineOutputWhereNecessary(false) || !m_aShortlist.empty());
  return true;
}

// Takes the total beside the factors and stores both as given, so the caller must pass a total
// that belongs to them.
void CDlgTurbineOutput::SetLossFactors(const LossFactors& factors, float overall) {
  m_afLosses = factors;
  m_fOverallLoss = overall;
  m_strLossProblem.clear();
  for (STurbineOutputEntry& entry : m_aShortlist) {
    entry.m_stats.m_bStatsStale = true;
  }
  AfterRecalculation(RecalculateAllTurbineOutputWhereNecessary(false) || !m_aShortlist.empty());
}

void CDlgTurbineOutput::OnLossCalculator() {
  UpdateData(true);
  CDlgTurbineLossCalculator dialog(m_afLosses, this);
  if (dialog.DoModal() == IDOK) {
    const LossFactors factors = dialog.GetLossFactors();
    // The calculator's own fields keep 0 to 100 %; the combination does too.
    SetLossFactors(factors, GetOverallLossFactor(factors));
    return;
  }
  // After Cancel the factors stay as they were, and the controls are written back from the
  // members.
  UpdateData(false);
  UpdateControls();
}

// The qualification reaches the free function, which this method of the same name would otherwise
// hide.
std::uint32_t CDlgTurbineOutput::GetUnusedColour() { return ui::GetUnusedColour(m_aPalette, m_aShortlist); }

// Adds the entry and its list row together, so row n and m_aShortlist[n] stay the same turbine.
// Editing, viewing and removing depend on that. It returns false and changes nothing if the
// shortlist cannot take the entry.
bool CDlgTurbineOutput::AppendShortlistEntry(const STurbineOutputEntry& entry) {
  if (!CanAppendShortlistEntry(m_aShortlist, entry)) {
    return false;
  }
  m_aShortlist.push_back(entry);
  m_bUpdatingList = true;
  m_pList->AppendTurbineRow(entry.m_properties.m_strDescription, GetShortHeightText(entry.GetHubHeight()) + " m",
                            entry.m_nColour);
  m_bUpdatingList = false;
  return true;
}

// Returns false for an index outside the library or an entry the shortlist refuses. The position
// refers to the library as loaded now, so it must not be kept across a reload.
bool CDlgTurbineOutput::AddTurbineToShortlist(std::size_t libraryIndex, float hubHeight, std::uint32_t colour) {
  const auto& turbines = m_library.GetTurbines();
  if (libraryIndex >= turbines.size()) {
    return false;
  }
  if (!AppendShortlistEntry(MakeShortlistEntry(turbines[libraryIndex].m_properties, hubHeight, colour))) {
    return false;
  }
  if (!m_bInitialising) {
    AfterAdding();
  }
  return true;
}

void CDlgTurbineOutput::AfterAdding() {
  // The new turbine may bring a new hub height, so the sensor rows are rebuilt before the
  // calculation and the layout.
  CollectHubHeights();
  const bool bRefill = RecalculateAllTurbineOutputWhereNecessary(false);
  DrawPowerCurves();
  AfterRecalculation(bRefill);
}

void CDlgTurbineOutput::RewriteRow(std::size_t index) {
  const STurbineOutputEntry& entry = m_aShortlist[index];
  m_bUpdatingList = true;
  m_pList->SetTurbineRow(static_cast<int>(index), entry.m_properties.m_strDescription,
                         GetShortHeightText(entry.GetHubHeight()) + " m", entry.m_nColour);
  m_bUpdatingList = false;
}

void CDlgTurbineOutput::ReplaceEntry(std::size_t index, const STurbineOutputEntry& entry) {
  if (index >= m_aShortlist.size()) {
    return;
  }
  if (m_pWorkhorse != nullptr) {
    // The output columns of the old entry are removed while it still holds their IDs; after the
    // assignment below they could not be found.
    m_pWorkhorse->RemoveTurbineOutputColumn(m_aShortlist[index].m_stats.m_WithCurtailment.m_strPowerColumnID);
    m_pWorkhorse->RemoveTurbineOutputColumn(m_aShortlist[index].m_stats.m_WithoutCurtailment.m_strPowerColumnID);
  }
  m_aShortlist[index] = entry;
  RewriteRow(index);
  DrawPowerCurves();
  CollectHubHeights();
  // Reads the controls, marks the whole shortlist stale and recalculates, so the new entry needs
  // no marking of its own.
  OnSettingsChanged();
}

void CDlgTurbineOutput::RemoveRows(std::vector<int> rows) {
  const platform::CWaitCursor wait;
  // Rows go from the highest down, so erasing one does not shift those still to come: for 1 and 3,
  // row 3 goes first and row 1 is still row 1. A repeated row is dropped, or it would remove the
  // neighbour that moved up.
  std::sort(rows.begin(), rows.end(), std::greater<>());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  m_bUpdatingList = true;
  for (const int row : rows) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_aShortlist.size()) {
      continue;
    }
    const STurbineOutputEntry& entry = m_aShortlist[static_cast<std::size_t>(row)];
    // The entry is a reference into the vector, so its columns are released before the erase makes
    // it invalid.
    if (m_pWorkhorse != nullptr) {
      m_pWorkhorse->RemoveTurbineOutputColumn(entry.m_stats.m_WithCurtailment.m_strPowerColumnID);
      m_pWorkhorse->RemoveTurbineOutputColumn(entry.m_stats.m_WithoutCurtailment.m_strPowerColumnID);
    }
    m_aShortlist.erase(m_aShortlist.begin() + row);
    m_pList->DeleteItem(row);
  }
  m_bUpdatingList = false;
  CollectHubHeights();
  DrawPowerCurves();
  RecalculateAllTurbineOutputWhereNecessary(false);
  // Refills the table whatever the recalculation returned, since removed turbines have to leave
  // it.
  AfterRecalculation(true);
}

void CDlgTurbineOutput::OnAdd() {
  const platform::CWaitCursor wait;
  // Reads the library again so that the dialog offers its present turbines.
  m_library.Reload();
  CDlgTurbineShortlistAdd dialog(m_library, GetUnusedColour(), GetDatasetName(), GetDatasetSpeedHeights(), this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  if (!AppendShortlistEntry(
          MakeShortlistEntry(dialog.m_turbine, dialog.m_iHubHeight, dialog.m_fCustomHubHeight, dialog.m_color))) {
    return;
  }
  AfterAdding();
}

void CDlgTurbineOutput::OnEdit() {
  const std::vector<int> rows = m_pList->GetSelectedItems();
  // Editing needs exactly one selected row; with none or several this does nothing.
  if (rows.size() != 1 || static_cast<std::size_t>(rows.front()) >= m_aShortlist.size()) {
    return;
  }
  const auto index = static_cast<std::size_t>(rows.front());
  const platform::CWaitCursor wait;
  m_library.Reload();
  CDlgTurbineShortlistAdd dialog(m_library, m_aShortlist[index], GetDatasetName(), GetDatasetSpeedHeights(), this);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  ReplaceEntry(index,
               MakeShortlistEntry(dialog.m_turbine, dialog.m_iHubHeight, dialog.m_fCustomHubHeight, dialog.m_color));
}

void CDlgTurbineOutput::OnView() {
  const std::vector<int> rows = m_pList->GetSelectedItems();
  if (rows.size() != 1 || static_cast<std::size_t>(rows.front()) >= m_aShortlist.size()) {
    return;
  }
  CDlgTurbinePropertiesView view(m_aShortlist[static_cast<std::size_t>(rows.front())].m_properties, this);
  view.DoModal();
}

void CDlgTurbineOutput::ShowDetailedResults() {
  CDlgTurbineOutputDetailed dialog(*m_pWorkbook, *this, this);
  dialog.DoModal();
  // Statistics the window recomputed under its filter are not the
  // dataset's: they are made again over every time step.
  RecalculateFilteredStatistics(dialog.GetEntriesRecomputedWithFilter());
}

void CDlgTurbineOutput::DrawPowerCurves() {
  m_pPlot->RemoveAllSeries();
  AddPowerCurves(*m_pPlot, m_aShortlist, false);
  m_pPlot->Refresh();
  // Laid out anew is not yet shown: without a paint the first curves
  // stayed on screen until the next resize.
  m_pPlot->update();
}

void CDlgTurbineOutput::ShowLargePowerCurves() {
  auto* pPlot = new plotting::MPlotCurvilinear();
  // The holder gives the new plot a parent. It is declared before the popup, so it is destroyed
  // after it.
  QWidget holder;
  pPlot->setParent(&holder);
  SetPlotTexts(*pPlot, true);
  AddPowerCurves(*pPlot, m_aShortlist, true);
  pPlot->Refresh();
  CDlgPopupMPlot popup(*pPlot, "Power Curves", "WindowPlacement-TurbineOutputPowerCurves", this);
  popup.DoModal();
}

void CDlgTurbineOutput::FillSummaryTable() {
  ShowTurbineOutputSummary(*m_pGrid, m_aShortlist, !m_settings.m_setCurtailmentFlags.empty());
}

// With true the controls are read into the members, with false the members are written to the
// controls. Handlers read first, change the members and write last; writing before reading would
// lose what the user has just set.
void CDlgTurbineOutput::UpdateData(bool bSaveAndValidate) {
  if (bSaveAndValidate) {
    m_bAutomatic = m_pchkAutomatic->isChecked();
    m_settings.m_bAdjustForAirDensity = m_pchkDensity->isChecked();
    m_settings.m_bModelTemperatureEffects = m_pchkTemperature->isChecked();
    m_settings.m_bApplyHighWindHysteresis = m_pchkHysteresis->isChecked();
    // Scaling applies to a single hub height, and its box is hidden otherwise, so a hidden box
    // that is still ticked does not count.
    m_bScale = m_pchkScale->isChecked() && m_pchkScale->isVisible();
    m_settings.m_kTemperatureColumn = m_pcmbTemperature->GetSelectedColumnKey();
    std::int64_t approach = m_settings.m_eHighWindHysteresisApproach;
    if (m_pcmbApproach->GetSelectedItemData(approach)) {
      m_settings.m_eHighWindHysteresisApproach = static_cast<std::int32_t>(approach);
    }
    m_settings.m_setCurtailmentFlags = m_pFlags->GetCheckedFlagIDs();
    if (m_bScale) {
      // A target that is no speed keeps the previous one, and the message
      // says why.
      if (const auto value = ReadFiniteNumber(m_pedtScale->text()); value && *value > 0.0 && *value <= 100.0) {
        m_fTargetMeanSpeed = static_cast<float>(*value);
        m_strScaleProblem.clear();
      } else {
        m_strScaleProblem = DescribeNumberFieldRule(*GetNumberFieldRule(*m_pedtScale)).toStdString();
      }
      // The settings point at the member instead of holding a copy, so they follow later changes
      // of the target. Null means no scaling.
      m_settings.m_pfTargetMeanSpeed = &m_fTargetMeanSpeed;
    } else {
      m_strScaleProblem.clear();
      m_settings.m_pfTargetMeanSpeed = nullptr;
      for (auto& choice : m_settings.m_aSpeedColumns) {
        // Without scaling the scaled columns are not to be used, so their IDs are cleared.
        choice.m_sScaledColumnID.clear();
      }
    }
  } else {
    m_pchkAutomatic->setChecked(m_bAutomatic);
    m_pchkDensity->setChecked(m_settings.m_bAdjustForAirDensity);
    m_pchkTemperature->setChecked(m_settings.m_bModelTemperatureEffects);
    const bool bHysteresisAvailable =
        std::any_of(m_aShortlist.begin(), m_aShortlist.end(),
                    [](const STurbineOutputEntry& e) { return e.m_properties.m_bEnableHighWindHysteresis; });
    // The box is shown ticked only if some turbine in the shortlist has hysteresis enabled.
    m_pchkHysteresis->setChecked(m_settings.m_bApplyHighWindHysteresis && bHysteresisAvailable);
    m_pchkScale->setChecked(m_bScale);
    m_pcmbApproach->SelectItemData(m_settings.m_eHighWindHysteresisApproach);
    m_pcmbTemperature->SelectColumnKey(m_pWorkbook, m_settings.m_kTemperatureColumn);
    m_pedtLoss->setText(FloatForEdit(m_fOverallLoss));
    // A refused target stays as typed beside the message that says why.
    if (m_strScaleProblem.empty()) {
      m_pedtScale->setText(QString::fromStdString(utilities::FloatToString(
          m_fTargetMeanSpeed, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true)));
    }
  }
}

std::vector<QLineEdit*> CDlgTurbineOutput::GetRefusedFields() const {
  // The target counts only while scaling is on.
  std::vector<QLineEdit*> broken = FindBrokenNumberFields(*this);
  std::erase_if(broken, [this](const QLineEdit* pField) { return pField == m_pedtScale && !m_pchkScale->isChecked(); });
  return broken;
}

// Combines a target refused on confirmation with the fields as typed now. A refused loss needs no
// part of its own, because SetOverallLoss has already put a valid text back.
bool CDlgTurbineOutput::HasRefusedField() const { return !m_strScaleProblem.empty() || !GetRefusedFields().empty(); }

// Decides from the members, the shortlist and a fresh validation what is visible and enabled, and
// writes the message. It starts no calculation, so it can run on every keystroke.
void CDlgTurbineOutput::UpdateControls() {
  if (m_pWorkhorse != nullptr) {
    m_check = m_pWorkhorse->ValidateInputs(m_settings, m_aShortlist);
  } else {
    m_check = {};
  }
  // D is a chosen dataset with data, N a shortlist with entries, S a selected row, C the number of
  // current entries, M the number with a sensor at their height, and E an error as the first
  // issue.
  const bool D = !GetChosenDatasetID().empty() && GetDatasetFrame() != nullptr;
  const bool N = !m_aShortlist.empty();
  const bool S = !m_pList->GetSelectedItems().empty();
  const std::size_t C = CountCurrentEntries();
  const std::size_t M = static_cast<std::size_t>(std::count_if(
      m_aShortlist.begin(), m_aShortlist.end(), [this](const auto& entry) { return !IsHeightWithoutSensor(entry); }));
  const bool E = !m_check.m_aIssues.empty() && m_check.m_aIssues.front().m_eSeverity == STurbineOutputIssue::SEVERITY_ERROR;
  m_plblTurbines->setVisible(D);
  m_pList->setVisible(D);
  m_pbtnAdd->setVisible(D);
  for (QWidget* pControl : std::initializer_list<QWidget*>{
           m_pbtnEdit, m_pbtnView, m_pbtnRemove, m_pPlot, m_pbtnExpand, m_pbevSettings, m_pchkDensity,
           m_pchkTemperature, m_pcmbTemperature, m_pchkHysteresis, m_pcmbApproach, m_plblLoss, m_pedtLoss,
           m_pbtnLossCalculator, m_plblSensors, m_pchkAutomatic, m_pbtnCalculate, m_pSensors}) {
    pControl->setVisible(D && N);
  }
  const bool bFlags = D && N && m_pFlags->count() > 0;
  m_plblFlags->setVisible(bFlags);
  m_pFlags->setVisible(bFlags);
  // Results of other values than the fields hold are not shown.
  const bool bRefused = HasRefusedField();
  // The table needs at least one current entry and no refused field, so it disappears while an
  // invalid number is being typed.
  m_pbevResults->setVisible(C > 0 && !bRefused);
  m_pGrid->setVisible(C > 0 && !bRefused);
  // A single sensor row means a single distinct hub height, the case in which one target speed can
  // apply.
  const bool bScaling = D && m_pSensors->GetRowCount() == 1;
  m_pchkScale->setVisible(bScaling);
  m_pedtScale->setVisible(bScaling);

  m_pbtnAdd->setEnabled(D && m_aShortlist.size() < kMostShortlistedTurbines);
  m_pbtnEdit->setEnabled(D && S);
  m_pbtnView->setEnabled(D && S);
  m_pbtnRemove->setEnabled(D && S);
  // The temperature settings matter only if some turbine has shutdown enabled, or derating enabled
  // with at least one curve to apply.
  const bool bTemperatureAvailable =
      D && m_pcmbTemperature->count() > 0 &&
      std::any_of(m_aShortlist.begin(), m_aShortlist.end(), [](const STurbineOutputEntry& e) {
        return e.m_properties.m_bEnableTemperatureShutdown ||
               (e.m_properties.m_bEnableTemperatureDerating && !e.m_properties.m_aDeratingCurves.empty());
      });
  m_pchkTemperature->setEnabled(bTemperatureAvailable);
  m_pcmbTemperature->setEnabled(bTemperatureAvailable && m_settings.m_bModelTemperatureEffects);
  const bool bHysteresisAvailable =
      D && std::any_of(m_aShortlist.begin(), m_aShortlist.end(),
                       [](const STurbineOutputEntry& e) { return e.m_properties.m_bEnableHighWindHysteresis; });
  m_pchkHysteresis->setEnabled(bHysteresisAvailable);
  m_pcmbApproach->setEnabled(bHysteresisAvailable && m_settings.m_bApplyHighWindHysteresis);
  // In automatic mode the button has nothing to do. Otherwise it needs a turbine with a sensor, no
  // leading error and valid fields.
  m_pbtnCalculate->setEnabled(!m_bAutomatic && M > 0 && !E && !bRefused);
  m_pbtnDetailed->setEnabled(C > 0 && !E && !bRefused);
  m_pedtScale->setEnabled(m_pchkScale->isChecked());

  std::string text = ComposeTurbineOutputMessages(m_check.m_aIssues, C > 0);
  // Why each field is refused, as typed or as confirmed, once each.
  std::vector<std::string> problems{m_strScaleProblem, m_strLossProblem};
  for (const QLineEdit* pField : GetRefusedFields()) {
    problems.push_back(DescribeNumberFieldRule(*GetNumberFieldRule(*pField)).toStdString());
  }
  std::vector<std::string> told;
  for (const std::string& problem : problems) {
    if (!problem.empty() && std::find(told.begin(), told.end(), problem) == told.end()) {
      told.push_back(problem);
      // Each problem goes in front of what is there: a target problem, then a loss problem, over
      // an issue text gives loss, target, issues. The same rule can arrive from confirmation and
      // from typing, so repeats are skipped.
      text = problem + (text.empty() ? "" : "\n\n" + text);
    }
  }
  const bool bMessage = !text.empty();
  m_pMessage->setText(QString::fromStdString(text));
  m_pMessage->setVisible(bMessage);
  m_pMessageIcon->setVisible(bMessage);
  if (bMessage) {
    QStyle::StandardPixmap icon = QStyle::SP_MessageBoxWarning;
    // The icon follows the first issue. With no issue the message is about a field alone, and that
    // counts as a warning.
    const std::int32_t severity = m_check.m_aIssues.empty() ? STurbineOutputIssue::SEVERITY_WARNING
                                                            : m_check.m_aIssues.front().m_eSeverity;
    if (severity == STurbineOutputIssue::SEVERITY_ERROR) {
      icon = QStyle::SP_MessageBoxCritical;
    } else if (severity != STurbineOutputIssue::SEVERITY_WARNING) {
      icon = QStyle::SP_MessageBoxInformation;
    }
    m_pMessageIcon->setPixmap(QApplication::style()->standardIcon(icon).pixmap(16, 16));
  }
  // A message shown or gone, the results hidden or back: the places change.
  LayoutControls();
}

// Places the controls by hand in three columns, with the message and the results across the full
// width below them. It reads visibility, so it has to run after UpdateControls has set it.
void CDlgTurbineOutput::LayoutControls() {
  // A resize can arrive before the controls are made.
  if (m_pbtnDetailed == nullptr) {
    return;
  }
  const int width = this->width();
  const int height = this->height();
  constexpr int kLeftWidth = 340;
  constexpr int kMiddleWidth = 300;
  int y = kMargin;
  if (m_pDatasetCaption != nullptr) {
    m_pDatasetCaption->setGeometry(kMargin, y + 3, 60, 18);
    m_pcmbDatasets->setGeometry(kMargin + 64, y, kLeftWidth - 64, kRow);
  }
  y += kRow + 6;
  m_plblTurbines->setGeometry(kMargin, y, kLeftWidth, 18);
  m_pList->setGeometry(kMargin, y + 20, kLeftWidth, 130);
  const int buttonsTop = y + 154;
  m_pbtnAdd->setGeometry(kMargin, buttonsTop, 80, kRow);
  m_pbtnEdit->setGeometry(kMargin + 84, buttonsTop, 80, kRow);
  m_pbtnView->setGeometry(kMargin + 168, buttonsTop, 32, kRow);
  m_pbtnRemove->setGeometry(kMargin + 204, buttonsTop, 80, kRow);
  m_pPlot->setGeometry(kMargin, buttonsTop + kRow + 6, kLeftWidth, 150);
  m_pbtnExpand->setGeometry(kMargin + kLeftWidth - 90, buttonsTop + kRow + 160, 90, kRow);
  // With the margins used here the buttons start at 190, the plot spans 220 to 370 and Expand ends
  // at 398, so the left column ends at 404.
  const int leftBottom = buttonsTop + 2 * kRow + 166;

  const int middle = kMargin * 2 + kLeftWidth;
  m_plblSensors->setGeometry(middle, kMargin, kMiddleWidth, 18);
  const bool bScaling = m_pchkScale->isVisible();
  // Scaling takes 56 pixels from the sensor list, whose bottom moves from 404 to 348; the box then
  // stands at 352 and the field at 378.
  const int sensorsBottom = leftBottom - (bScaling ? 2 * kRow + 8 : 0);
  m_pSensors->setGeometry(middle, kMargin + 20, kMiddleWidth, std::max(kRow * 2, sensorsBottom - kMargin - 20));
  m_pchkScale->setGeometry(middle, sensorsBottom + 4, kMiddleWidth, kRow);
  m_pedtScale->setGeometry(middle + kMiddleWidth - 80, sensorsBottom + kRow + 6, 80, kRow - 2);

  const int right = middle + kMiddleWidth + kMargin * 2;
  const int rightWidth = std::max(320, width - right - kMargin);
  int ry = kMargin;
  m_pbevSettings->setGeometry(right, ry, rightWidth, 16);
  ry += 20;
  m_pchkDensity->setGeometry(right, ry, rightWidth, kRow);
  ry += kRow;
  m_pchkTemperature->setGeometry(right, ry, rightWidth, kRow);
  ry += kRow;
  m_pcmbTemperature->setGeometry(right + 20, ry, rightWidth - 20, kRow);
  ry += kRow + 2;
  m_pchkHysteresis->setGeometry(right, ry, rightWidth, kRow);
  ry += kRow;
  m_pcmbApproach->setGeometry(right + 20, ry, rightWidth - 20, kRow);
  ry += kRow + 4;
  m_plblLoss->setGeometry(right, ry + 3, 160, 18);
  m_pedtLoss->setGeometry(right + 164, ry, 80, kRow - 2);
  m_pbtnLossCalculator->setGeometry(right + 248, ry, 32, kRow - 2);
  ry += kRow + 4;
  m_plblFlags->setGeometry(right, ry, rightWidth, 18);
  ry += 20;
  m_pFlags->setGeometry(right, ry, rightWidth, 70);
  ry += 74;
  m_pbtnCalculate->setGeometry(right, ry, 150, kRow + 2);
  m_pchkAutomatic->setGeometry(right + 158, ry + 2, rightWidth - 158, kRow);
  ry += kRow + 8;

  // The results start below the taller side. The right column ends at 306 and the left one at 404,
  // so the message begins at 408.
  const int top = std::max(leftBottom, ry) + 4;
  const bool bResults = m_pGrid->isVisible();
  const int buttonHeight = kRow + 2;
  const int buttonTop = height - buttonHeight - 1;
  m_pbtnDetailed->setGeometry((width - 150) / 2, buttonTop, 150, buttonHeight);
  // The message is as tall as its text, at least, beside the results.
  const int messageWidth = width - kMargin - 22 - 3;
  const int textHeight = m_pMessage->heightForWidth(messageWidth);
  // Beside results the message gets at least 48 pixels; alone it may fill the space down to the
  // button. A hidden message takes none, so the results move up.
  const int messageHeight =
      m_pMessage->isVisible() ? std::max(bResults ? 48 : buttonTop - top - 4, textHeight) : 0;
  m_pMessageIcon->setGeometry(kMargin, top, 16, 16);
  m_pMessage->setGeometry(kMargin + 22, top, messageWidth, messageHeight);
  const int resultsTop = top + messageHeight + 4;
  m_pbevResults->setGeometry(kMargin, resultsTop, width - kMargin - 4, 16);
  // The table takes the rest of the height, but at least 60 pixels. At a height of 720 without a
  // message it starts at 432 and is 258 high.
  m_pGrid->setGeometry(kMargin, resultsTop + 20, width - 2 * kMargin, std::max(60, buttonTop - 3 - resultsTop - 20));
  // The right column starts at 664, so the window cannot be narrower than 994, which leaves that
  // column its 320 pixels and a margin.
  setMinimumSize(right + 330, 560);
}

void CDlgTurbineOutput::LoadSettings() {
  // Reads the shortlist first, which needs a loaded library. Without a profile the members keep
  // their initial values.
  ReadShortlist();
  const utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  if (pProfile == nullptr) {
    return;
  }
  const auto readLoss = [pProfile](const char* entry, float defaultValue) {
    const std::string text = utilities::ReadProfileString(*pProfile, kSettingsSection, entry, "");
    // An empty text means that nothing is stored, so the default applies; a stored 0 is kept as a
    // real zero.
    return text.empty() ? defaultValue : static_cast<float>(utilities::StringToDouble(text));
  };
  const auto readInt = [pProfile](const char* entry, std::int32_t defaultValue) {
    return utilities::ReadProfileInt(*pProfile, kSettingsSection, entry, defaultValue);
  };
  const LossFactors defaults{3.0f, 6.0f, 6.0f, 2.0f, 0.0f, 0.0f, 0.0f};
  for (std::size_t n = 0; n < m_afLosses.size(); ++n) {
    m_afLosses[n] = readLoss(kLossEntries[n], defaults[n]);
    // A stored factor outside 0 to 100 % would give negative output.
    if (!(m_afLosses[n] >= 0.0f && m_afLosses[n] <= 100.0f)) {
      m_afLosses[n] = defaults[n];
    }
  }
  m_fOverallLoss = readLoss(kTotalLossEntry, 16.0f);
  // Written as a negated range so that not-a-number fails it too. A total that cannot be used is
  // then rebuilt from the factors just checked; the default factors give 16.005.
  if (!(m_fOverallLoss >= 0.0f && m_fOverallLoss <= 100.0f)) {
    m_fOverallLoss = GetOverallLossFactor(m_afLosses);
  }
  m_bAutomatic = readInt("TurbineOutputUpdateAutomatically", 0) == 1;
  m_settings.m_bAdjustForAirDensity = readInt("TurbineOutputDensityAdjust", 1) == 1;
  m_settings.m_bModelTemperatureEffects = readInt("TurbineOutputTemperatureShutdownDerating", 0) == 1;
  m_settings.m_bApplyHighWindHysteresis = readInt("TurbineOutputApplyHighWindHysteresis", 0) == 1;
  // The default 3 is the Gauss-Weibull entry of the approach box.
  m_settings.m_eHighWindHysteresisApproach = readInt("TurbineOutputHighWindHysteresisApproach", 3);
}

// Writes under the same entry names that LoadSettings reads, so a name must be changed in both.
// The curtailment flags, sensor choices and speed target are not stored, since they belong to a
// dataset.
void CDlgTurbineOutput::SaveSettings() const {
  utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  if (pProfile == nullptr) {
    return;
  }
  utilities::WriteProfileString(*pProfile, kShortlistSection, kShortlistEntry, FormatShortlistText(m_aShortlist));
  for (std::size_t n = 0; n < m_afLosses.size(); ++n) {
    utilities::WriteProfileDouble(*pProfile, kSettingsSection, kLossEntries[n], m_afLosses[n]);
  }
  utilities::WriteProfileDouble(*pProfile, kSettingsSection, kTotalLossEntry, m_fOverallLoss);
  const auto writeInt = [pProfile](const char* entry, std::int32_t value) {
    utilities::WriteProfileInt(*pProfile, kSettingsSection, entry, value);
  };
  writeInt("TurbineOutputUpdateAutomatically", m_bAutomatic ? 1 : 0);
  writeInt("TurbineOutputDensityAdjust", m_settings.m_bAdjustForAirDensity ? 1 : 0);
  writeInt("TurbineOutputTemperatureShutdownDerating", m_settings.m_bModelTemperatureEffects ? 1 : 0);
  writeInt("TurbineOutputApplyHighWindHysteresis", m_settings.m_bApplyHighWindHysteresis ? 1 : 0);
  writeInt("TurbineOutputHighWindHysteresisApproach", m_settings.m_eHighWindHysteresisApproach);
}

// Restores the turbines by name and hub height and gives them colours not yet in use. A name the
// library lacks is tried once more under its renamed form, and is left out if that fails as well.
void CDlgTurbineOutput::ReadShortlist() {
  const utilities::IProfileApplication* pProfile = utilities::GetProfileApplication();
  if (pProfile == nullptr) {
    return;
  }
  for (const auto& [name, height] :
       ParseShortlistText(utilities::ReadProfileString(*pProfile, kShortlistSection, kShortlistEntry, ""))) {
    int index = m_library.FindTurbineByName(name);
    if (index < 0 && !GetShippedTurbineRenaming(name).empty()) {
      index = m_library.FindTurbineByName(GetShippedTurbineRenaming(name));
    }
    if (index >= 0) {
      // During set-up this only appends the entry; the calculation waits until the window is
      // ready.
      AddTurbineToShortlist(static_cast<std::size_t>(index), height, GetUnusedColour());
    }
  }
}

}  // namespace ui
