/*
 * Puts the matrix method's settings, its choice of view and the three views themselves on one
 * panel. The constructor makes the input fields and radio buttons, and CreateChildWindows lays
 * them out and adds the views. Refresh then fills the combos, shows the settings and draws the
 * views, in that order because the drawing reads the combos. The distribution table and surface
 * follow the division chosen in the combos and read the panel's own properties, while the
 * percentiles graph reads the algorithm's and ignores the division. A click on a radio button only
 * changes which view is visible.
 */
#include "ui/longterm/dlg_mcp_algorithm_settings_matrix.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm_properties_matrix.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "grids/formatters/statistics_by_bins_tables.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "grids/grid_formatted_data.h"
#include "plotting/triple_time_series_plot.h"
#include "plotting/visibility_settings.h"
#include "ui/plots/plot_jpd_surface.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"

namespace ui {

using aeolyx_engine_lib::CMCPAlgorithmPropertiesMatrix;
using aeolyx_engine_lib::CMCPAlgorithmSettingsMatrix;

namespace {

// Upper ends of the ranges given to the number fields, which start at 0. The window's limit is 365
// days of 24 hours, 8760.
constexpr double kMaxBinSize = 100.0;
constexpr double kMaxWindowHours = 8760.0;

}  // namespace

CDlgMCPAlgorithmSettingsMatrix::CDlgMCPAlgorithmSettingsMatrix(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                               std::int64_t adjustmentID,
                                                               aeolyx_engine_lib::CMCPAlgorithm* pAlgorithm,
                                                               QWidget* pParent)
    : CDlgMCPAlgorithmSettings(pWorkbook, adjustmentID, pAlgorithm, 600, pParent) {
  // The prototype lives only as long as the constructor. It supplies settings and properties of
  // the matrix kind, which DoDataExchange and UpdateJPDViews need: both cast to that kind and stop
  // early on any other.
  const std::unique_ptr<aeolyx_engine_lib::CMCPAlgorithm> prototype =
      aeolyx_engine_lib::CreateMCPAlgorithm(aeolyx_engine_lib::EMCPAlgorithm::MATRIX_TIME_SERIES);
  SetSettings(prototype->GetSettings());
  SetProperties(prototype->GetProperties());
  // Builds one row of caption, edit and unit in columns 2 to 4 of the settings grid. The unit
  // label is handed back through ppUnit only where its text changes later; the window's stays
  // "hrs", so its call passes null.
  const auto addNumber = [this](int nRow, const char* szCaption, int nID, double fMax, const char* szUnit,
                                int nUnitID, QLabel** ppUnit) {
    auto* pCaption = new QLabel(szCaption, this);
    auto* pEdit = new QLineEdit(this);
    SetControlID(*pEdit, nID);
    pEdit->setMaximumWidth(70);
    pCaption->setBuddy(pEdit);
    SetNumberField(*pEdit, szCaption, 0.0, fMax);
    auto* pUnit = new QLabel(szUnit, this);
    SetControlID(*pUnit, nUnitID);
    if (ppUnit != nullptr) {
      *ppUnit = pUnit;
    }
    m_pSettingsGrid->addWidget(pCaption, nRow, 2);
    m_pSettingsGrid->addWidget(pEdit, nRow, 3);
    m_pSettingsGrid->addWidget(pUnit, nRow, 4);
    // textEdited comes from the user's typing and not from setText, so showing a value in the
    // field does not count as a change. Text that breaks the field's rule, as a half-typed number
    // may, is left in the field without touching the settings. The focus is put back on the edit
    // once the change has been handled.
    connect(pEdit, &QLineEdit::textEdited, this, [this, pEdit](const QString& text) {
      if (const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(*pEdit);
          rule && !KeepsNumberFieldRule(text, *rule)) {
        return;
      }
      OnSettingChanged(true);
      pEdit->setFocus();
    });
    return pEdit;
  };
  m_pReferenceBin = addNumber(1, "Reference speed bin size", kReferenceBinID, kMaxBinSize, "m/s", 6386,
                              &m_pReferenceUnit);
  m_pTargetBin = addNumber(2, "Target speed bin size", kTargetBinID, kMaxBinSize, "m/s", 6784, &m_pTargetUnit);
  m_pWindow = addNumber(3, "Moving average window", kWindowID, kMaxWindowHours, "hrs", 2536, nullptr);
  m_pSettingsGrid->setColumnStretch(5, 1);
  // The matrix method has no time-of-day divisions to choose.
  m_pTimeOfDayCountLabel->hide();
  m_pTimeOfDayCount->hide();
  m_pPercentilesRadio = new QRadioButton("Percentiles graph", this);
  SetControlID(*m_pPercentilesRadio, kPercentilesRadioID);
  m_pTableRadio = new QRadioButton("Joint probability distribution table", this);
  SetControlID(*m_pTableRadio, kTableRadioID);
  m_pGraphRadio = new QRadioButton("Joint probability distribution graph", this);
  SetControlID(*m_pGraphRadio, kGraphRadioID);
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pPercentilesRadio, PERCENTILES_GRAPH);
  pGroup->addButton(m_pTableRadio, JPD_TABLE);
  pGroup->addButton(m_pGraphRadio, JPD_GRAPH);
  // This matches the initial value of m_nDisplay. The two have to be changed together, since
  // setChecked does not emit idClicked and would not update the member.
  m_pGraphRadio->setChecked(true);
  connect(pGroup, &QButtonGroup::idClicked, this, [this](int nID) {
    m_nDisplay = nID;
    UpdateControls();
  });
  // activated is emitted for a user's choice only, so refilling the combos in Refresh does not
  // redraw the views once per combo. The percentiles graph is not redrawn here because it does not
  // depend on the division.
  for (CComboBoxOfIntegers* pCombo : {m_pSector, m_pYear}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] {
      UpdateJPDViews();
      pCombo->setFocus();
    });
  }
}

// Defaulted here rather than in the header, where CGridFormatter is only declared: its unique_ptr
// needs the complete type to delete it.
CDlgMCPAlgorithmSettingsMatrix::~CDlgMCPAlgorithmSettingsMatrix() = default;

void CDlgMCPAlgorithmSettingsMatrix::CreateChildWindows() {
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  auto* pSettings = new cdxCRotBevelLine(this);
  pSettings->setText("Settings");
  SetControlID(*pSettings, 5230);
  pLeft->addWidget(pSettings);
  pLeft->addLayout(m_pSettingsGrid);
  auto* pDisplay = new cdxCRotBevelLine(this);
  pDisplay->setText("Display");
  SetControlID(*pDisplay, 5102);
  pLeft->addWidget(pDisplay);
  pLeft->addWidget(m_pPercentilesRadio);
  pLeft->addWidget(m_pTableRadio);
  pLeft->addWidget(m_pGraphRadio);
  auto* pViews = new QGridLayout;
  pViews->addWidget(m_pSectorLabel, 0, 0);
  pViews->addWidget(m_pSector, 0, 1);
  pViews->addWidget(m_pYearLabel, 1, 0);
  pViews->addWidget(m_pYear, 1, 1);
  pViews->setColumnStretch(2, 1);
  // These two are not put in the layout, so they would lie loose over the panel if left visible.
  // The combo still exists, and UpdateJPDViews reads its index.
  m_pTimeOfDayLabel->hide();
  m_pTimeOfDay->hide();
  pLeft->addLayout(pViews);
  pLeft->addStretch(1);
  pLayout->addLayout(pLeft);
  m_pTable = new CGridFormattedData(this);
  SetControlID(*m_pTable, kTableID);
  m_pTable->setMinimumSize(250, 200);
  m_pGraph = new CPlotJPDSurface;
  m_pGraph->setParent(this);
  SetControlID(*m_pGraph, kGraphID);
  m_pGraph->setMinimumSize(250, 200);
  m_pPercentiles = new plotting::CTripleTimeSeriesPlot(this);
  SetControlID(*m_pPercentiles, kPercentilesID);
  m_pPercentiles->setMinimumSize(250, 200);
  // The three views sit side by side with equal stretch, but UpdateControls shows one at a time
  // and a hidden widget takes no room, so the visible one gets the whole right side.
  pLayout->addWidget(m_pPercentiles, 2);
  pLayout->addWidget(m_pTable, 2);
  pLayout->addWidget(m_pGraph, 2);
}

// With bSave the fields are read into the settings; without it the settings are shown in the
// fields. Settings of another kind leave both untouched beyond what the base class exchanges.
void CDlgMCPAlgorithmSettingsMatrix::DoDataExchange(bool bSave) {
  CDlgMCPAlgorithmSettings::DoDataExchange(bSave);
  auto* pMatrix = dynamic_cast<CMCPAlgorithmSettingsMatrix*>(m_pSettings.get());
  if (pMatrix == nullptr) {
    return;
  }
  if (bSave) {
    // A text that breaks its field's rule keeps the value in force.
    pMatrix->m_fReferenceBinSize = ReadNumberFieldOr(*m_pReferenceBin, pMatrix->m_fReferenceBinSize);
    pMatrix->m_fTargetBinSize = ReadNumberFieldOr(*m_pTargetBin, pMatrix->m_fTargetBinSize);
    pMatrix->m_fMovingAverageWindowHours = ReadNumberFieldOr(*m_pWindow, pMatrix->m_fMovingAverageWindowHours);
    return;
  }
  // While a number is being typed the fields are not rewritten, as that would replace the text
  // under the user's cursor.
  if (!m_bEditingNumber) {
    ShowKeptNumber(*m_pReferenceBin, pMatrix->m_fReferenceBinSize);
    ShowKeptNumber(*m_pTargetBin, pMatrix->m_fTargetBinSize);
    ShowKeptNumber(*m_pWindow, pMatrix->m_fMovingAverageWindowHours);
  }
  // The units come from the algorithm's fitted properties and replace the "m/s" set in the
  // constructor, which stays when there is no algorithm.
  if (m_pAlgorithm != nullptr) {
    const aeolyx_engine_lib::IEngineLibDomainPreferences& preferences = aeolyx_engine_lib::GetDomainPreferences();
    const aeolyx_engine_lib::CMCPAlgorithmProperties& fitted = m_pAlgorithm->GetProperties();
    m_pReferenceUnit->setText(QString::fromStdString(preferences.GetUnitsText(fitted.GetReferenceUnits())));
    m_pTargetUnit->setText(QString::fromStdString(preferences.GetUnitsText(fitted.GetTargetUnits())));
  }
}

// The combos are filled before the views are drawn because UpdateJPDViews takes the division from
// their current entries. The views are drawn only once the panel is initialised, whereas the
// controls are updated in either case.
bool CDlgMCPAlgorithmSettingsMatrix::Refresh() {
  FillSectorCountCombo();
  FillYearlyDivisionCountCombo();
  FillTimeOfDayDivisionCountCombo();
  FillSectorCombo();
  FillYearlyDivisionCombo();
  FillTimeOfDayDivisionCombo();
  DoDataExchange(false);
  if (m_bInitialized) {
    UpdatePercentilesGraph();
    UpdateJPDViews();
  }
  UpdateControls();
  return true;
}

void CDlgMCPAlgorithmSettingsMatrix::UpdateControls() {
  CDlgMCPAlgorithmSettings::UpdateControls();
  // Refresh may get here before CreateChildWindows has run. The three views are made together
  // there, so testing the table covers them all.
  if (m_pTable != nullptr) {
    m_pPercentiles->setVisible(m_nDisplay == PERCENTILES_GRAPH);
    m_pTable->setVisible(m_nDisplay == JPD_TABLE);
    m_pGraph->setVisible(m_nDisplay == JPD_GRAPH);
  }
}

void CDlgMCPAlgorithmSettingsMatrix::UpdatePercentilesGraph() {
  // Clearing first means that a return below leaves no curve from an earlier fit.
  m_pPercentiles->ClearPanes();
  const auto* pMatrix =
      m_pAlgorithm != nullptr ? dynamic_cast<const CMCPAlgorithmPropertiesMatrix*>(&m_pAlgorithm->GetProperties())
                              : nullptr;
  if (pMatrix == nullptr) {
    return;
  }
  const std::vector<aeolyx_engine_lib::CDataColumn*> columns = pMatrix->GetOutputFrame().GetColumns();
  if (columns.size() != 1) {
    return;
  }
  m_pPercentiles->ShowNamedColumns({{columns.front(), columns.front()->GetLabel(false), m_pSettings->m_uDisplayColor}},
                                   plotting::MPlotTripleTSVisibilitySettings{});
  m_pPercentiles->UpdateScrollBar();
  m_pPercentiles->update();
}

// Fills the table and the surface from the same statistics, whichever of them is visible, so that
// switching between them needs no new data. m_pProperties must not be null here.
void CDlgMCPAlgorithmSettingsMatrix::UpdateJPDViews() {
  m_pTableProperties = m_pProperties->Clone();
  const auto* pMatrix = dynamic_cast<const CMCPAlgorithmPropertiesMatrix*>(m_pTableProperties.get());
  if (pMatrix == nullptr) {
    m_pFormatter.reset();
    m_pTable->ClearAllCells();
    return;
  }
  // An empty combo has index -1. For the hidden time-of-day combo that becomes 0, the first
  // division; the year index is passed on as it is.
  const aeolyx_engine_lib::CMCPDivision division(m_pSettings->m_nDirectionSectors, GetSelectedSector(),
                                                 m_pYear->currentIndex(), std::max(0, m_pTimeOfDay->currentIndex()),
                                                 false);
  // A division that is a single cell shows its own fit, and any other choice shows the fit of all
  // data. The statistics are taken from the clone, not from m_pProperties, so the formatter does
  // not depend on properties that may be replaced.
  const aeolyx_engine_lib::CVizadivaStatisticsByTwoBins& statistics =
      division.IsCell() ? pMatrix->GetFitFor(division).m_Statistics : pMatrix->GetOverallFit().m_Statistics;
  m_pFormatter =
      std::make_unique<CGridFormatterStatisticsByTwoBins>(statistics, CGridFormatterStatisticsByTwoBins::OCCURRENCES);
  m_pTable->DisplayFormatter(*m_pFormatter, false);
  m_pGraph->SetData(statistics, CPlotJPDSurface::MODE_COUNTS);
  m_pGraph->SetTitle(GetDivisionText(division));
  m_pGraph->Refresh();
}

}  // namespace ui
