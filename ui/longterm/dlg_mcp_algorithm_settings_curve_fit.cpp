/*
 * Builds the panels for the MCP methods fitted as one curve, with a shared base class doing the
 * work and a small class per method supplying its default settings, its table and its extra
 * controls. An edit is copied into the panel's settings by DoDataExchange and reported through
 * OnSettingChanged; the host then hands over new properties and calls Refresh. Refresh fills the
 * controls first, then redraws the plot, then the table. That order matters: UpdatePlot records
 * which division and which fit are shown, and the piecewise table is built from that record.
 * Choosing another sector, year part or time of day redraws from the properties already held,
 * without a refit.
 */
#include "ui/longterm/dlg_mcp_algorithm_settings_curve_fit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_properties_methods.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/vocabulary/statistics/sector_labels.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/mcp_algorithm_tables.h"
#include "grids/formatters/mcp_piecewise_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_aggregated_curvilinear.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"

namespace ui {

using aeolyx_engine_lib::CMCPAlgorithm;
using aeolyx_engine_lib::CMCPDivision;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMCPAlgorithm;

namespace {

constexpr double kMaxCutoffSpeed = 100.0;
constexpr int kMaxSpeedBins = 20;

// The heading is owned by the parent widget through Qt, so callers may drop the pointer once it is
// in a layout.
cdxCRotBevelLine* MakeHeading(QWidget& parent, int nID, const char* szText) {
  auto* pLine = new cdxCRotBevelLine(&parent);
  pLine->setText(szText);
  SetControlID(*pLine, nID);
  return pLine;
}

// The five font sizes and the first two spacings of the panel's plots.
void StylePlot(plotting::MPlotCurvilinear& plot) {
  // One helper styles the single plot and the sector plots, so both views look alike. The
  // one-to-one line switched on here is only a start value: PlotDivision sets it again for what it
  // draws.
  plot.SetAnalysisStyle();
  plot.GetRectangularSettings().showOneToOneLine = true;
}

// The settings and an empty fit of the kind, as a new algorithm has them.
void InstallDefaults(CDlgMCPAlgorithmSettings& panel, EMCPAlgorithm type) {
  // The prototype dies at the end of this function, which is fine because both setters copy. Each
  // method's constructor calls this with its own kind, since DoDataExchange and MakeTable find
  // kind-specific data by dynamic_cast and pass over settings or properties of another kind.
  const std::unique_ptr<CMCPAlgorithm> prototype = aeolyx_engine_lib::CreateMCPAlgorithm(type);
  panel.SetSettings(prototype->GetSettings());
  panel.SetProperties(prototype->GetProperties());
}

// Builds a method's table formatter when the properties are of that method's type, and returns
// null otherwise, on which UpdateTable clears the grid. The extra arguments are passed on behind
// the settings and properties, for formatters that take more than those two.
template <class TProperties, class TFormatter, class... TExtra>
std::unique_ptr<CGridFormatter> MakeFormatter(const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
                                              const aeolyx_engine_lib::CMCPAlgorithmProperties& properties,
                                              TExtra... extra) {
  const auto* pKind = dynamic_cast<const TProperties*>(&properties);
  return pKind != nullptr ? std::make_unique<TFormatter>(settings, *pKind, extra...) : nullptr;
}

}  // namespace

// Makes the controls that sit in the settings form; the plots and the table come later, in
// CreateChildWindows. The two division records are allocated here so that they exist before the
// first UpdatePlot assigns to them. A control the method does not ask for is not created, so the
// other methods test its pointer before use.
CDlgMCPAlgorithmSettingsSimpleCurveFit::CDlgMCPAlgorithmSettingsSimpleCurveFit(CWorkbook* pWorkbook,
                                                                               std::int64_t adjustmentID,
                                                                               CMCPAlgorithm* pAlgorithm,
                                                                               int nTemplateID, SOwnControls own,
                                                                               QWidget* pParent)
    : CDlgMCPAlgorithmSettings(pWorkbook, adjustmentID, pAlgorithm, nTemplateID, pParent),
      m_own(own),
      m_pShownDivision(std::make_unique<CMCPDivision>()),
      m_pShownFitDivision(std::make_unique<CMCPDivision>()) {
  if (m_own.m_bForceZeroIntercept) {
    m_pForceZero = new QCheckBox("Force zero intercept", this);
    SetControlID(*m_pForceZero, kForceZeroID);
    // The shared grid is filled from column 2 here: row 1 for the intercept box, row 2 for the
    // cutoff, row 3 for the points text. The piecewise panel continues in row 4, so a new row here
    // must not collide with it.
    m_pSettingsGrid->addWidget(m_pForceZero, 1, 2, 1, 3);
    // QCheckBox emits clicked for the user's action and not for setChecked, so showing stored
    // settings in DoDataExchange does not count as an edit and does not set off another refit.
    connect(m_pForceZero, &QCheckBox::clicked, this, [this] { OnSettingChanged(false); });
  }
  if (m_own.m_bCutoff) {
    m_pUseCutoff = new QCheckBox("Cutoff wind speed", this);
    SetControlID(*m_pUseCutoff, kUseCutoffID);
    m_pCutoffSpeed = new QLineEdit(this);
    SetControlID(*m_pCutoffSpeed, kCutoffSpeedID);
    m_pCutoffSpeed->setMaximumWidth(60);
    // The range is registered on the field itself, and the edit handler below reads it back from
    // there. A new limit therefore has to be given only here.
    SetNumberField(*m_pCutoffSpeed, "Cutoff wind speed", 0.0, kMaxCutoffSpeed);
    m_pCutoffUnit = new QLabel("m/s", this);
    SetControlID(*m_pCutoffUnit, 6624);
    m_pSettingsGrid->addWidget(m_pUseCutoff, 2, 2);
    m_pSettingsGrid->addWidget(m_pCutoffSpeed, 2, 3);
    m_pSettingsGrid->addWidget(m_pCutoffUnit, 2, 4);
    connect(m_pUseCutoff, &QCheckBox::clicked, this, [this] { OnSettingChanged(false); });
    connect(m_pCutoffSpeed, &QLineEdit::textEdited, this, [this](const QString& text) {
      // A text that is no speed in range is not stored; the window's
      // number-field rule names it.
      if (const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(*m_pCutoffSpeed);
          rule && !KeepsNumberFieldRule(text, *rule)) {
        // The last stored speed stays in force while the text is out of range. Typing 140 against
        // the limit of 100 leaves the settings and the fit as they were, and the host is not told.
        return;
      }
      // True marks a number being typed, so the refresh that may follow leaves this field's text
      // alone instead of rewriting it under the user's cursor. The focus is set again afterwards
      // so that typing can go on.
      OnSettingChanged(true);
      m_pCutoffSpeed->setFocus();
    });
  }
  m_pMinimumPoints = new QLabel("Min. points per division", this);
  SetControlID(*m_pMinimumPoints, kMinimumPointsID);
  m_pSettingsGrid->addWidget(m_pMinimumPoints, 3, 2, 1, 3);
  m_pSettingsGrid->setColumnStretch(5, 1);
  // These choosers belong to the base class but change only the view. The activated signal is sent
  // for a user's choice and not when the lists are refilled in code, so Refresh does not run into
  // OnViewChanged.
  for (CComboBoxOfIntegers* pCombo : {m_pSector, m_pYear, m_pTimeOfDay}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] { OnViewChanged(pCombo); });
  }
}

// The members, with them the list of sector plots, are destroyed before the QWidget base deletes
// its child windows. The axis links are therefore cut first, while the plots are still there. The
// pointer is null if CreateChildWindows never ran.
CDlgMCPAlgorithmSettingsSimpleCurveFit::~CDlgMCPAlgorithmSettingsSimpleCurveFit() {
  if (m_pSectorPlots != nullptr) {
    m_pSectorPlots->UnlinkSubPlotAxes();
  }
}

// Lays out two columns: settings form above the table on the left, choosers above the plots on the
// right. The form grid was filled by the constructors, including that of the derived class, and is
// only put in place here.
void CDlgMCPAlgorithmSettingsSimpleCurveFit::CreateChildWindows() {
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  pLeft->addWidget(MakeHeading(*this, 5230, "Settings"));
  pLeft->addLayout(m_pSettingsGrid);
  pLeft->addWidget(MakeHeading(*this, 5212, "Regression parameters"));
  m_pTable = new CGridFormattedData(this);
  SetControlID(*m_pTable, kTableID);
  m_pTable->setMinimumSize(280, 120);
  pLeft->addWidget(m_pTable, 1);
  pLayout->addLayout(pLeft, 1);

  auto* pRight = new QVBoxLayout;
  pRight->addWidget(MakeHeading(*this, 5072, "Curve fit by sector"));
  auto* pViews = new QGridLayout;
  const std::pair<QWidget*, QWidget*> views[] = {
      {m_pSectorLabel, m_pSector}, {m_pYearLabel, m_pYear}, {m_pTimeOfDayLabel, m_pTimeOfDay}};
  for (int i = 0; i < 3; ++i) {
    pViews->addWidget(views[i].first, i, 0);
    pViews->addWidget(views[i].second, i, 1);
  }
  pViews->setColumnStretch(2, 1);
  pRight->addLayout(pViews);
  m_pPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pPlot, kPlotID);
  StylePlot(*m_pPlot);
  // Titles for a plot drawn without an adjustment. When PlotDivision finds one, it replaces them
  // with the adjustment's own column labels.
  m_pPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Reference Wind Speed";
  m_pPlot->GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Target Wind Speed";
  m_pPlot->setMinimumSize(250, 200);
  m_pSectorPlots = new plotting::MPlotAggregatedPlotCurvilinear(this);
  SetControlID(*m_pSectorPlots, kSectorPlotsID);
  m_pSectorPlots->setMinimumSize(250, 200);
  // The single plot and the group of sector plots take the same place in the layout.
  // UpdateControls shows one and hides the other, so this is only the state before its first run.
  m_pSectorPlots->hide();
  pRight->addWidget(m_pPlot, 1);
  pRight->addWidget(m_pSectorPlots, 1);
  pLayout->addLayout(pRight, 1);
}

// The base exchanges the shared fields first, then this adds the cutoff, the intercept box and the
// points text. The intercept flag exists only in the linear settings, hence the cast: with another
// kind it is neither read nor written.
void CDlgMCPAlgorithmSettingsSimpleCurveFit::DoDataExchange(bool bSave) {
  CDlgMCPAlgorithmSettings::DoDataExchange(bSave);
  auto* pLinear = dynamic_cast<aeolyx_engine_lib::CMCPAlgorithmSettingsLinear*>(m_pSettings.get());
  if (bSave) {
    if (m_pCutoffSpeed != nullptr) {
      // The speed already stored is the fallback, so a field that gives no number keeps the old
      // value. The speed is saved even with the cutoff switched off, and so is still there when it
      // is switched on again.
      m_pSettings->m_fCutoffSpeed = ReadNumberFieldOr(*m_pCutoffSpeed, m_pSettings->m_fCutoffSpeed);
      m_pSettings->m_bUseCutoff = m_pUseCutoff->isChecked();
    }
    if (m_pForceZero != nullptr && pLinear != nullptr) {
      pLinear->m_bForceZeroIntercept = m_pForceZero->isChecked();
    }
    return;
  }
  if (m_pCutoffSpeed != nullptr) {
    m_pUseCutoff->setChecked(m_pSettings->m_bUseCutoff);
    if (!m_bEditingNumber) {
      ShowKeptNumber(*m_pCutoffSpeed, m_pSettings->m_fCutoffSpeed);
    }
  }
  if (m_pForceZero != nullptr && pLinear != nullptr) {
    m_pForceZero->setChecked(pLinear->m_bForceZeroIntercept);
  }
  if (!m_bEditingNumber) {
    // Enough points whose fit was not made (a Weibull distribution of no
    // speed above 0), or of a reference of one speed, are not too few.
    using ENotMade = aeolyx_engine_lib::CFigureOutcome::ENotMade;
    // Asks about the whole data set: all four -1 and false arguments leave sector, year part and
    // time of day open. HasTooFewPointsForAFit asks the same question, so the text chosen below
    // and the missing curve agree.
    const ENotMade reason =
        m_pProperties
            ->GetRelationOutcome(CMCPDivision(m_pSettings->m_nDirectionSectors, -1, -1, -1, false), GetMethod(),
                                 m_pSettings->m_nMinimumTimeStepsPerDivision)
            .GetReason();
    const QString text = !HasTooFewPointsForAFit()       ? QString("Requiring %1 points per division")
                         : reason == ENotMade::NOT_FITTED ? QString("The concurrent points could not be fitted (%1)")
                         : reason == ENotMade::NO_SPREAD
                             ? QString("The reference has one speed at every concurrent point (%1)")
                             : QString("Too few concurrent points for a fit (%1)");
    // The number means different things in the two cases. With a fit and a minimum of 50 the label
    // reads "Requiring 50 points per division"; without one and with 12 concurrent points it reads
    // "Too few concurrent points for a fit (12)", or another reason with the same count.
    m_pMinimumPoints->setText(HasTooFewPointsForAFit() ? text.arg(m_pProperties->GetOverallData().GetCount())
                                                       : text.arg(m_pSettings->m_nMinimumTimeStepsPerDivision));
  }
}

// Gives the units of the target's horizontal wind speed column, or an empty text if the adjustment
// cannot be found. The plots use this one text for both axes' data.
std::string CDlgMCPAlgorithmSettingsSimpleCurveFit::GetSpeedUnitsText() const {
  const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment();
  return pAdjustment != nullptr ? pAdjustment->GetColumnUnitsText(aeolyx_engine_lib::CLongTermAdjustment::TARGET,
                                                                  aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS))
                                : std::string();
}

// The method comes from the algorithm the panel was opened for, not from the panel's class.
// Without an algorithm it is UNKNOWN, and the outcome queries are made with that.
aeolyx_engine_lib::EMCPAlgorithm CDlgMCPAlgorithmSettingsSimpleCurveFit::GetMethod() const {
  return m_pAlgorithm != nullptr ? m_pAlgorithm->GetAlgorithmType() : aeolyx_engine_lib::EMCPAlgorithm::UNKNOWN;
}

// True whenever the overall relation was not made, whatever the reason: too few points, a failed
// fit or a reference without spread. Without an adjustment it is false, so a panel that has lost
// its adjustment does not report a missing fit.
bool CDlgMCPAlgorithmSettingsSimpleCurveFit::HasTooFewPointsForAFit() const {
  const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment();
  return pAdjustment != nullptr &&
         !m_pProperties
              ->GetRelationOutcome(CMCPDivision(m_pSettings->m_nDirectionSectors, -1, -1, -1, false), GetMethod(),
                                   m_pSettings->m_nMinimumTimeStepsPerDivision)
              .IsMade();
}

// The lists are filled before DoDataExchange shows the settings in them. UpdatePlot has to come
// before UpdateTable, because it sets the shown fit division that the piecewise table reads.
bool CDlgMCPAlgorithmSettingsSimpleCurveFit::Refresh() {
  FillSectorCountCombo();
  FillYearlyDivisionCountCombo();
  FillTimeOfDayDivisionCountCombo();
  FillSectorCombo();
  FillYearlyDivisionCombo();
  FillTimeOfDayDivisionCombo();
  DoDataExchange(false);
  // The plots and the table are made by CreateChildWindows and not by the constructor, so drawing
  // waits until the panel is initialized. The other steps use controls that exist from
  // construction on.
  if (m_bInitialized) {
    UpdatePlot();
    UpdateTable();
  }
  UpdateControls();
  return true;
}

void CDlgMCPAlgorithmSettingsSimpleCurveFit::UpdateControls() {
  CDlgMCPAlgorithmSettings::UpdateControls();
  if (m_pCutoffSpeed != nullptr) {
    m_pCutoffSpeed->setEnabled(m_pSettings->m_bUseCutoff);
    m_pCutoffUnit->setEnabled(m_pSettings->m_bUseCutoff);
  }
  // UpdateControls can run before CreateChildWindows, when there is no plot to switch. A negative
  // sector stands for "<all sectors>" and brings up the group of small plots in place of the
  // single one.
  if (m_pPlot != nullptr) {
    const bool bAll = GetSelectedSector() < 0;
    m_pPlot->setVisible(!bAll);
    m_pSectorPlots->setVisible(bAll);
  }
}

// Only the view has changed, so the settings are not saved and the host is not told. The focus
// goes back to the chooser so that the user can step on through its entries.
void CDlgMCPAlgorithmSettingsSimpleCurveFit::OnViewChanged(QWidget* pCombo) {
  UpdatePlot();
  UpdateTable();
  UpdateControls();
  pCombo->setFocus();
}

// Finds the division whose fit applies to the given data. If the division has no relation of its
// own, sector and year part are opened to all while the time of day is kept: sector 3, year part
// 2, time of day 1 becomes -1, -1, 1.
CMCPDivision CDlgMCPAlgorithmSettingsSimpleCurveFit::GetFitDivision(const CMCPDivision& data) const {
  CMCPDivision fit = data;
  if (!m_pProperties->HoldsOwnRelation(data, GetMethod(), m_pSettings->m_nMinimumTimeStepsPerDivision)) {
    fit.m_iSector = -1;
    fit.m_iYearDivision = -1;
  }
  return fit;
}

// Chooses between the single plot and the sector plots and records what is shown. Both records
// start as the overall division and keep that value in the all-sectors view, since no single
// division is on display there.
void CDlgMCPAlgorithmSettingsSimpleCurveFit::UpdatePlot() {
  const int nSector = GetSelectedSector();
  *m_pShownDivision = CMCPDivision(m_pSettings->m_nDirectionSectors, -1, -1, -1, false);
  *m_pShownFitDivision = *m_pShownDivision;
  if (nSector < 0) {
    BuildSectorPlots(static_cast<int>(m_pSettings->m_nDirectionSectors));
    PlotAllSectors();
    return;
  }
  // An index equal to the sector count lies one past the last sector and sets the last argument.
  // With 12 sectors, 0 to 11 are sectors and 12 gives true. A chooser without a selection has
  // index -1, which is raised to 0, the first division.
  const CMCPDivision data(m_pSettings->m_nDirectionSectors, nSector, std::max(0, m_pYear->currentIndex()),
                          std::max(0, m_pTimeOfDay->currentIndex()),
                          static_cast<std::uint64_t>(nSector) == m_pSettings->m_nDirectionSectors);
  const std::string units = GetSpeedUnitsText();
  *m_pShownDivision = data;
  *m_pShownFitDivision = GetFitDivision(data);
  PlotDivision(*m_pPlot, data, *m_pShownFitDivision, GetDivisionText(data), units, true);
}

void CDlgMCPAlgorithmSettingsSimpleCurveFit::AddDataSeries(plotting::MPlotCurvilinear& plot,
                                                           const std::vector<float>& reference,
                                                           const std::vector<float>& target,
                                                           const std::string& units) {
  plot.AddXYSeries(reference, target, m_pSettings->m_uDisplayColor, "Data", units, true, plotting::STYLE_MARKERS,
                   false);
}

// Draws the points of one division and the curve of another, which may be the wider one from
// GetFitDivision. A sparse sector thus shows its own points against the fit that applies to it.
// The single plot and the sector plots are both drawn here.
void CDlgMCPAlgorithmSettingsSimpleCurveFit::PlotDivision(plotting::MPlotCurvilinear& plot, const CMCPDivision& data,
                                                          const CMCPDivision& fit, const std::string& title,
                                                          const std::string& units, bool bShowFitName) {
  std::vector<float> x;
  std::vector<float> y;
  m_pProperties->GetCurvePoints(fit, x, y);
  // The single plot is reused from one view to the next, so the old series must go first or they
  // would pile up.
  plot.RemoveAllSeries();
  plot.SetTitle(title);
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_UNITS] = units;
  const aeolyx_engine_lib::CMCPDivisionData& points = m_pProperties->GetDivisionData(data);
  AddDataSeries(plot, points.m_afReference, points.m_afTarget, units);
  // A fit of too few points is no fit: no line, and the panel says why.
  const bool bCurve = x.size() >= 2 && !HasTooFewPointsForAFit() &&
                      m_pProperties->GetRelationOutcome(fit, GetMethod(), m_pSettings->m_nMinimumTimeStepsPerDivision)
                          .IsMade();
  if (bCurve) {
    // The single plot names the curve by its equation; the small sector plots pass false and get
    // "Best Fit", as does a fit whose equation text is empty.
    const std::string name = bShowFitName ? m_pProperties->GetEquationText(fit) : std::string();
    plot.AddXYSeries(x, y, 0, name.empty() ? std::string("Best Fit") : name, units, true, plotting::STYLE_LINE, false);
    plot.GetCurvilinearSettings().SetAllChannelsMarkerSize(2);
  }
  // The one-to-one line is a guide for judging the curve, so it goes when no curve is drawn.
  plot.GetRectangularSettings().showOneToOneLine = bCurve;
  if (const aeolyx_engine_lib::CLongTermAdjustment* pAdjustment = FindAdjustment()) {
    using aeolyx_engine_lib::CLongTermAdjustment;
    const std::int32_t type = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::HWS);
    plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_X_TITLE] =
        pAdjustment->GetColumnLabelWithTimeStep(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME,
                                                type);
    plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = pAdjustment->GetColumnLabelWithTimeStep(
        CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, type);
  }
  plot.Refresh();
}

// Makes a fresh plot for each sector on every call, so the number of plots follows the settings.
// The axes are unlinked before the old plots are released, and the new list is handed over once it
// is complete.
void CDlgMCPAlgorithmSettingsSimpleCurveFit::BuildSectorPlots(int nSectors) {
  m_pSectorPlots->UnlinkSubPlotAxes();
  m_aSectorPlots.clear();
  for (int i = 0; i < nSectors; ++i) {
    auto pPlot = std::make_shared<plotting::MPlotCurvilinear>();
    StylePlot(*pPlot);
    auto& texts = pPlot->GetRectangularSettings().m_astrDefaultTexts;
    texts[plotting::TEXT_X_TITLE] = "Reference";
    texts[plotting::TEXT_X_UNITS] = "m/s";
    texts[plotting::TEXT_Y_TITLE] = "Target";
    // With a single sector there is no direction to name; PlotAllSectors then titles the plot with
    // the division's text.
    if (nSectors > 1) {
      pPlot->SetTitle(aeolyx_engine_lib::GetSectorLabel(i, nSectors, {0, true}));
    }
    m_aSectorPlots.push_back(std::move(pPlot));
  }
  m_pSectorPlots->SetSubPlots(m_aSectorPlots);
}

void CDlgMCPAlgorithmSettingsSimpleCurveFit::PlotAllSectors() {
  const auto n = static_cast<std::int32_t>(m_pProperties->GetNumberOfSectors());
  // The plots were built from the count in the settings, but the data come from the properties.
  // After the sector count is edited the two differ until the refit arrives: 16 plots against
  // properties for 12 sectors stay empty rather than being indexed out of step.
  if (static_cast<std::size_t>(n) != m_aSectorPlots.size()) {
    return;
  }
  const std::string units = GetSpeedUnitsText();
  for (std::int32_t i = 0; i < n; ++i) {
    const CMCPDivision data(static_cast<std::uint64_t>(n), i, std::max(0, m_pYear->currentIndex()),
                            std::max(0, m_pTimeOfDay->currentIndex()), false);
    // The cast relies on BuildSectorPlots, which puts only MPlotCurvilinear objects into this
    // list.
    auto& plot = static_cast<plotting::MPlotCurvilinear&>(*m_aSectorPlots[static_cast<std::size_t>(i)]);
    // PlotDivision sets the title anew, so the sector label given by BuildSectorPlots is read back
    // and passed in again.
    const std::string sectorTitle = plot.GetTitle();
    PlotDivision(plot, data, GetFitDivision(data), n < 2 ? GetDivisionText(data) : sectorTitle, units, false);
  }
  m_pSectorPlots->RefreshSubPlots();
  m_pSectorPlots->update();
}

void CDlgMCPAlgorithmSettingsSimpleCurveFit::UpdateTable() {
  // The table is built from copies held as members, so a later edit or a new fit does not change
  // the objects it was made from. They are renewed at each update.
  m_pTableSettings = m_pSettings->Clone();
  m_pTableProperties = m_pProperties->Clone();
  std::unique_ptr<CGridFormatter> formatter = MakeTable(*m_pTableSettings, *m_pTableProperties);
  // Too few points make no fit: the table counts them and shows no figure
  // of a fit that is not there.
  if (auto* pDivisions = dynamic_cast<CGridFormatterMCP*>(formatter.get()); pDivisions != nullptr && HasTooFewPointsForAFit()) {
    pDivisions->SetWithoutFit();
  }
  if (formatter == nullptr) {
    m_pTable->ClearAllCells();
  } else {
    m_pTable->DisplayFormatter(*formatter, false);
    // The figures and headings in the program's font, not the formatter's
    // fixed widths, which cut "Intercept" and "0.000".
    m_pTable->FitShownColumns(*formatter);
  }
  // The formatter was given to the table by reference and is kept beyond this call. The former one
  // is released only now, after the table has received its successor or has been cleared.
  m_pFormatter = std::move(formatter);
}

// ---- The methods ----

CDlgMCPAlgorithmSettingsLinear::CDlgMCPAlgorithmSettingsLinear(CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                                               CMCPAlgorithm* pAlgorithm, QWidget* pParent)
    : CDlgMCPAlgorithmSettingsSimpleCurveFit(pWorkbook, adjustmentID, pAlgorithm, 599, {true, true}, pParent) {
  InstallDefaults(*this, EMCPAlgorithm::LINEAR_LEAST_SQUARES);
}

std::unique_ptr<CGridFormatter> CDlgMCPAlgorithmSettingsLinear::MakeTable(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const {
  return MakeFormatter<aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear, CGridFormatterMCPLinear>(settings, properties);
}

// Shares template 599 with the linear panel, so the template number alone does not tell the two
// methods apart.
CDlgMCPAlgorithmSettingsBulkSpeedRatio::CDlgMCPAlgorithmSettingsBulkSpeedRatio(CWorkbook* pWorkbook,
                                                                               std::int64_t adjustmentID,
                                                                               CMCPAlgorithm* pAlgorithm,
                                                                               QWidget* pParent)
    : CDlgMCPAlgorithmSettingsSimpleCurveFit(pWorkbook, adjustmentID, pAlgorithm, 599, {false, true}, pParent) {
  InstallDefaults(*this, EMCPAlgorithm::BULK_SPEED_RATIO);
}

std::unique_ptr<CGridFormatter> CDlgMCPAlgorithmSettingsBulkSpeedRatio::MakeTable(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const {
  return MakeFormatter<aeolyx_engine_lib::CMCPAlgorithmPropertiesBulkRatio, CGridFormatterMCPBulkSpeedRatio>(
      settings, properties);
}

CDlgMCPAlgorithmSettingsVarianceRatio::CDlgMCPAlgorithmSettingsVarianceRatio(CWorkbook* pWorkbook,
                                                                             std::int64_t adjustmentID,
                                                                             CMCPAlgorithm* pAlgorithm,
                                                                             QWidget* pParent)
    : CDlgMCPAlgorithmSettingsSimpleCurveFit(pWorkbook, adjustmentID, pAlgorithm, 602, {false, true}, pParent) {
  InstallDefaults(*this, EMCPAlgorithm::VARIANCE_RATIO);
}

std::unique_ptr<CGridFormatter> CDlgMCPAlgorithmSettingsVarianceRatio::MakeTable(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const {
  return MakeFormatter<aeolyx_engine_lib::CMCPAlgorithmPropertiesVarianceRatio, CGridFormatterMCPVarianceRatio>(
      settings, properties, false);
}

// Both flags are off: neither the intercept box nor the cutoff controls are made, and their steps
// in DoDataExchange and UpdateControls are skipped.
CDlgMCPAlgorithmSettingsWeibullFit::CDlgMCPAlgorithmSettingsWeibullFit(CWorkbook* pWorkbook,
                                                                       std::int64_t adjustmentID,
                                                                       CMCPAlgorithm* pAlgorithm, QWidget* pParent)
    : CDlgMCPAlgorithmSettingsSimpleCurveFit(pWorkbook, adjustmentID, pAlgorithm, 605, {false, false}, pParent) {
  InstallDefaults(*this, EMCPAlgorithm::WEIBULL_FIT);
}

std::unique_ptr<CGridFormatter> CDlgMCPAlgorithmSettingsWeibullFit::MakeTable(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const {
  return MakeFormatter<aeolyx_engine_lib::CMCPAlgorithmPropertiesWeibullFit, CGridFormatterMCPWeibullFit>(
      settings, properties);
}

CDlgMCPAlgorithmSettingsSpeedSort::CDlgMCPAlgorithmSettingsSpeedSort(CWorkbook* pWorkbook, std::int64_t adjustmentID,
                                                                     CMCPAlgorithm* pAlgorithm, QWidget* pParent)
    : CDlgMCPAlgorithmSettingsSimpleCurveFit(pWorkbook, adjustmentID, pAlgorithm, 601, {false, false}, pParent) {
  InstallDefaults(*this, EMCPAlgorithm::SPEEDSORT);
}

std::unique_ptr<CGridFormatter> CDlgMCPAlgorithmSettingsSpeedSort::MakeTable(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& settings,
    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const {
  return MakeFormatter<aeolyx_engine_lib::CMCPAlgorithmPropertiesSpeedSort, CGridFormatterMCPSpeedSort>(
      settings, properties);
}

// Adds a second series of the sorted speeds to the plain data. Each list is sorted on its own, so
// values are paired by rank and no longer by time: references 5, 3, 8 with targets 6, 7, 4 give
// the points (3, 4), (5, 6) and (8, 7).
void CDlgMCPAlgorithmSettingsSpeedSort::AddDataSeries(plotting::MPlotCurvilinear& plot,
                                                      const std::vector<float>& reference,
                                                      const std::vector<float>& target, const std::string& units) {
  CDlgMCPAlgorithmSettingsSimpleCurveFit::AddDataSeries(plot, reference, target, units);
  // Copies are sorted because the lists passed in belong to the properties, where the order pairs
  // each reference with its target.
  std::vector<float> sortedReference = reference;
  std::vector<float> sortedTarget = target;
  std::sort(sortedReference.begin(), sortedReference.end());
  std::sort(sortedTarget.begin(), sortedTarget.end());
  plot.AddXYSeries(sortedReference, sortedTarget, platform::ColorRef{118 | (118 << 8) | (118 << 16)}, "Sorted", units,
                   true, plotting::STYLE_MARKERS, false);
}

CDlgMCPAlgorithmSettingsPiecewiseLinear::CDlgMCPAlgorithmSettingsPiecewiseLinear(CWorkbook* pWorkbook,
                                                                                 std::int64_t adjustmentID,
                                                                                 CMCPAlgorithm* pAlgorithm,
                                                                                 QWidget* pParent)
    : CDlgMCPAlgorithmSettingsSimpleCurveFit(pWorkbook, adjustmentID, pAlgorithm, 604, {false, false}, pParent) {
  InstallDefaults(*this, EMCPAlgorithm::VERTICAL_SLICE);
  auto* pLabel = new QLabel("Speed bins", this);
  SetControlID(*pLabel, 6682);
  m_pBins = new QLineEdit(this);
  SetControlID(*m_pBins, kBinsID);
  m_pBins->setMaximumWidth(60);
  pLabel->setBuddy(m_pBins);
  SetNumberField(*m_pBins, "Speed bins", 1.0, static_cast<double>(kMaxSpeedBins));
  auto* pR2Caption = new QLabel("R2: ", this);
  SetControlID(*pR2Caption, 5774);
  m_pR2 = new QLabel(this);
  SetControlID(*m_pR2, kR2ID);
  m_pSettingsGrid->addWidget(pLabel, 4, 0);
  m_pSettingsGrid->addWidget(m_pBins, 4, 1);
  m_pSettingsGrid->addWidget(pR2Caption, 4, 2);
  m_pSettingsGrid->addWidget(m_pR2, 4, 3);
  // Follows the same rule as the cutoff field: a text outside 1 to 20 is not stored, and an
  // accepted one is saved, reported and the focus returned.
  connect(m_pBins, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (const std::optional<SNumberFieldRule> rule = GetNumberFieldRule(*m_pBins);
        rule && !KeepsNumberFieldRule(text, *rule)) {
      return;
    }
    OnSettingChanged(true);
    m_pBins->setFocus();
  });
}

void CDlgMCPAlgorithmSettingsPiecewiseLinear::DoDataExchange(bool bSave) {
  CDlgMCPAlgorithmSettingsSimpleCurveFit::DoDataExchange(bSave);
  auto* pSettings = dynamic_cast<aeolyx_engine_lib::CMCPAlgorithmSettingsPiecewiseLinear*>(m_pSettings.get());
  if (pSettings == nullptr) {
    return;
  }
  if (bSave) {
    const float bins = ReadNumberFieldOr(*m_pBins, static_cast<float>(pSettings->m_nWindSpeedBins));
    // The field is read as a real number but bins are whole, so the value is rounded and then held
    // within 1 to 20: 7.6 becomes 8, and 0.3 rounds to 0 and is raised to 1.
    pSettings->m_nWindSpeedBins = static_cast<std::int32_t>(
        std::clamp(std::round(static_cast<double>(bins)), 1.0, static_cast<double>(kMaxSpeedBins)));
    return;
  }
  if (!m_bEditingNumber) {
    m_pBins->setText(QString::number(pSettings->m_nWindSpeedBins));
  }
  const auto* pProperties =
      dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear*>(m_pProperties.get());
  if (pProperties != nullptr) {
    const float r2 = aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear::GetR2Of(
        pProperties->GetFitFor(GetShownFitDivision()));
    // Blank for fewer pairs than a fit needs: no curve was fitted.
    m_pR2->setText(GetFigureText(pProperties->GetDivisionData(GetShownFitDivision())
                                     .GetFitOutcome(GetMethod(), m_pSettings->m_nMinimumTimeStepsPerDivision),
                                 r2, 3));
  }
}

// Does not use MakeFormatter, because this formatter takes the shown fit division in place of the
// settings. It needs UpdatePlot to have run first, as Refresh and OnViewChanged see to; in the
// all-sectors view the table is that of the overall fit.
std::unique_ptr<CGridFormatter> CDlgMCPAlgorithmSettingsPiecewiseLinear::MakeTable(
    const aeolyx_engine_lib::CMCPAlgorithmSettings& /*settings*/,
    const aeolyx_engine_lib::CMCPAlgorithmProperties& properties) const {
  const auto* pKind = dynamic_cast<const aeolyx_engine_lib::CMCPAlgorithmPropertiesPiecewiseLinear*>(&properties);
  return pKind != nullptr ? std::make_unique<CGridFormatterMCPPiecewiseLinear>(*pKind, GetShownFitDivision())
                          : nullptr;
}

}  // namespace ui
