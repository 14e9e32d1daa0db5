/*
 * Lets the user choose how many direction sectors and yearly divisions an adjustment's temperature
 * regression uses, and shows the resulting fit as a table and as plots. The methods reach the
 * regression through FitRegression, which looks the adjustment up by ID and refits it when
 * concurrent temperatures exist. A new division count runs through SaveSettings, the two Fill
 * methods and UpdateResults in that order, because the combos list the divisions of the new fit
 * and the plots read the combos. A new choice of sector or yearly division only redraws the plots
 * and updates the control states.
 */
#include "ui/longterm/page_revise_lta_correlate_tmp.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/mcp/mcp_curve_fits.h"
#include "engine/analysis/mcp/mcp_division.h"
#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/mcp_algorithm_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_aggregated_curvilinear.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CMCPAlgorithmPropertiesLinear;
using aeolyx_engine_lib::CMCPAlgorithmSettingsLinear;
using aeolyx_engine_lib::CMCPDivision;

namespace {

// RGB(180, 61, 63) darkened by 40 in lightness.
constexpr platform::ColorRef kDataColour = 0x00'17'16'6E;

std::int32_t TemperatureType() { return aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::TMP); }

// Returns -1 both when nothing is selected and when the selected item carries -1, as "<all
// sectors>" does, so callers cannot tell the two apart.
std::int64_t Selected(const CComboBoxOfIntegers& combo) {
  std::int64_t value = -1;
  return combo.GetSelectedItemData(value) ? value : -1;
}

// The line from the smaller of 0 and the lowest reference to the highest.
void LinePoints(const CMCPAlgorithmPropertiesLinear& properties, const aeolyx_engine_lib::CMCPCurveFitLinear& line,
                std::vector<float>& x, std::vector<float>& y) {
  // The span comes from all data, not from one division, so the lines of all sectors cover the
  // same range. References from 5 to 20 give x = {0, 20}; from -8 to 20 they give {-8, 20}.
  const std::vector<float>& all = properties.GetOverallData().m_afReference;
  // min_element and max_element return the end iterator for an empty vector, which must not be
  // dereferenced, so no data gives two points at 0.
  const auto [lowest, highest] =
      all.empty() ? std::pair<float, float>{0.0f, 0.0f}
                  : std::pair<float, float>{*std::min_element(all.begin(), all.end()),
                                            *std::max_element(all.begin(), all.end())};
  x = {std::min(0.0f, lowest), highest};
  y = {line.Evaluate(x[0]), line.Evaluate(x[1])};
}

void StylePlot(plotting::MPlotCurvilinear& plot, const CLongTermAdjustment& adjustment, const std::string& units) {
  plot.SetAnalysisStyle();
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = adjustment.GetColumnLabelWithTimeStep(
      CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, TemperatureType());
  texts[plotting::TEXT_X_UNITS] = units;
  texts[plotting::TEXT_Y_TITLE] = adjustment.GetColumnLabelWithTimeStep(
      CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, TemperatureType());
}

}  // namespace

// Builds the widgets without reading the adjustment: both count combos start at 1, and the two
// view combos stay empty until OnInitDialog fills them from the fit.
CPageReviseLTACorrelateTMP::CPageReviseLTACorrelateTMP(aeolyx_engine_lib::CWorkbook* pWorkbook,
                                                       std::int64_t adjustmentID, QWidget* pParent)
    : CPageReviseLTABase(pWorkbook, adjustmentID, kTemplateID, pParent) {
  setWindowTitle("Correlate Temperature");
  auto* pLayout = new QHBoxLayout(this);
  auto* pLeft = new QVBoxLayout;
  auto* pSettings = new QGridLayout;
  const auto addRow = [this, pSettings](int nRow, int nLabelID, const char* szText, CComboBoxOfIntegers* pCombo,
                                        int nID) {
    auto* pLabel = new QLabel(szText, this);
    SetControlID(*pLabel, nLabelID);
    SetControlID(*pCombo, nID);
    pLabel->setBuddy(pCombo);
    pSettings->addWidget(pLabel, nRow, 0);
    pSettings->addWidget(pCombo, nRow, 1);
    return pLabel;
  };
  m_pSectorCount = new CComboBoxOfSectors(this);
  m_pSectorCountLabel = addRow(0, 3192, "Direction sectors", m_pSectorCount, kSectorCountID);
  m_pSectorCount->Fill(36, true);
  m_pSectorCount->SelectItemData(1);
  m_pYearCount = new CComboBoxOfIntegers(this);
  m_pYearCountLabel = addRow(1, 3476, "Yearly divisions", m_pYearCount, kYearCountID);
  m_pYearCount->FillFromIntegers({1, 2, 3, 4, 6, 12});
  m_pYearCount->SelectItemData(1);
  pSettings->setColumnStretch(2, 1);
  pLeft->addLayout(pSettings);
  auto* pTableHeading = new cdxCRotBevelLine(this);
  pTableHeading->setText("Regression parameters");
  SetControlID(*pTableHeading, 5212);
  pLeft->addWidget(pTableHeading);
  m_pTable = new CGridFormattedData(this);
  SetControlID(*m_pTable, kTableID);
  m_pTable->setMinimumSize(300, 150);
  pLeft->addWidget(m_pTable, 1);
  pLayout->addLayout(pLeft);

  auto* pRight = new QVBoxLayout;
  auto* pPlotHeading = new cdxCRotBevelLine(this);
  pPlotHeading->setText("Curve fit by sector");
  SetControlID(*pPlotHeading, 5072);
  pRight->addWidget(pPlotHeading);
  auto* pViews = new QHBoxLayout;
  m_pSectorLabel = new QLabel("Direction sector", this);
  SetControlID(*m_pSectorLabel, 2858);
  m_pSector = new CComboBoxOfIntegers(this);
  SetControlID(*m_pSector, kSectorID);
  m_pSector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  m_pYearLabel = new QLabel("Yearly division", this);
  SetControlID(*m_pYearLabel, 2862);
  m_pYear = new CComboBoxOfIntegers(this);
  SetControlID(*m_pYear, kYearID);
  m_pYear->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pSectorLabel), static_cast<QWidget*>(m_pSector),
                            static_cast<QWidget*>(m_pYearLabel), static_cast<QWidget*>(m_pYear)}) {
    pViews->addWidget(pControl);
  }
  pViews->addStretch(1);
  pRight->addLayout(pViews);
  m_pPlot = new plotting::MPlotCurvilinear(this);
  SetControlID(*m_pPlot, 1000);
  m_pPlot->SetAnalysisStyle();
  m_pPlot->setMinimumSize(300, 250);
  m_pSectorPanel = new plotting::MPlotAggregatedPlotCurvilinear(this);
  SetControlID(*m_pSectorPanel, 1001);
  m_pSectorPanel->setMinimumSize(300, 250);
  pRight->addWidget(m_pPlot, 1);
  pRight->addWidget(m_pSectorPanel, 1);
  pLayout->addLayout(pRight, 1);

  // QComboBox emits activated for a choice made by the user, even of the item already selected,
  // and not for a selection made in code. Selecting items in LoadSettings therefore does not run
  // this handler.
  for (CComboBoxOfIntegers* pCombo : {static_cast<CComboBoxOfIntegers*>(m_pSectorCount), m_pYearCount}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] {
      platform::CWaitCursor wait;
      // Must come first: the steps after it read the number of sectors and divisions from the
      // regression, which has to hold the new counts by then.
      SaveSettings();
      FillSectorCombo();
      FillYearDivisionCombo();
      UpdateResults();
      pCombo->setFocus();
    });
  }
  // These combos only choose what is looked at, so nothing is saved and the table stays.
  // UpdateControls is needed as well, because a move to or from "<all sectors>" swaps the plot and
  // the panel.
  for (CComboBoxOfIntegers* pCombo : {m_pSector, m_pYear}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] {
      UpdateCurveFitPlot();
      UpdateControls();
      pCombo->setFocus();
    });
  }
}

// Unlinks the axes while the small plots and the panel both still exist. The m_aSectorPlots member
// is destroyed after this body, and the panel, a child widget, only later in the base class
// destructor.
CPageReviseLTACorrelateTMP::~CPageReviseLTACorrelateTMP() {
  m_pSectorPanel->UnlinkSubPlotAxes();
}

bool CPageReviseLTACorrelateTMP::OnInitDialog() {
  CPageReviseLTABase::OnInitDialog();
  LoadSettings();
  FillSectorCombo();
  FillYearDivisionCombo();
  return true;
}

int CPageReviseLTACorrelateTMP::GetSelectedSector() const { return static_cast<int>(Selected(*m_pSector)); }

int CPageReviseLTACorrelateTMP::GetSelectedYearDivision() const { return static_cast<int>(Selected(*m_pYear)); }

// Although const, this runs the algorithm of the workbook's adjustment. The adjustment keeps
// ownership of both results, so callers use the pointers at once and do not store them. On the
// early return *ppSettings is left untouched, which is why callers initialise it to null. A result
// other than null implies settings other than null, so callers test only the properties before
// reading the settings.
const CMCPAlgorithmPropertiesLinear* CPageReviseLTACorrelateTMP::FitRegression(
    const CMCPAlgorithmSettingsLinear** ppSettings) const {
  CLongTermAdjustment* pAdjustment =
      m_pWorkbook != nullptr ? aeolyx_engine_lib::FindLongTermAdjustment(*m_pWorkbook, m_nAdjustmentID) : nullptr;
  if (pAdjustment == nullptr || pAdjustment->m_pTemperatureAlgorithm == nullptr) {
    return nullptr;
  }
  // Without concurrent temperatures nothing is refitted, and the properties are handed out as they
  // stand.
  if (pAdjustment->HasConcurrentData(TemperatureType())) {
    pAdjustment->RunTMPAlgorithm();
  }
  const CMCPAlgorithmSettingsLinear* pSettings = pAdjustment->GetTMPAlgorithmSettings();
  if (ppSettings != nullptr) {
    *ppSettings = pSettings;
  }
  return pSettings != nullptr
             ? dynamic_cast<const CMCPAlgorithmPropertiesLinear*>(&pAdjustment->m_pTemperatureAlgorithm->GetProperties())
             : nullptr;
}

void CPageReviseLTACorrelateTMP::LoadSettings() {
  const CMCPAlgorithmSettingsLinear* pSettings = nullptr;
  FitRegression(&pSettings);
  if (pSettings == nullptr) {
    return;
  }
  // While the flag is set SaveSettings returns early, so half-loaded combos are not written back
  // to the adjustment.
  m_bLoading = true;
  m_pSectorCount->SelectItemData(static_cast<std::int64_t>(pSettings->m_nDirectionSectors));
  m_pYearCount->SelectItemData(static_cast<std::int64_t>(pSettings->m_nYearDivisions));
  m_bLoading = false;
}

// Starts from a copy of the current settings, so the fields this page does not edit keep their
// values, and writes the copy through the changer.
void CPageReviseLTACorrelateTMP::SaveSettings() {
  const CMCPAlgorithmSettingsLinear* pCurrent = nullptr;
  FitRegression(&pCurrent);
  if (m_bLoading || pCurrent == nullptr) {
    return;
  }
  CMCPAlgorithmSettingsLinear settings = *pCurrent;
  settings.m_nDirectionSectors = static_cast<std::uint64_t>(m_pSectorCount->GetNumberOfSectors());
  // Without a selection Selected gives -1, which as an unsigned 64-bit number would be
  // 18446744073709551615 divisions; the lower bound makes it 1.
  settings.m_nYearDivisions = static_cast<std::uint64_t>(std::max<std::int64_t>(1, Selected(*m_pYearCount)));
  bool bChanged = false;
  {
    // The block ends the changer's life before OnPageChangedAdjustment is called.
    aeolyx_engine_lib::CWorkbookChangerLTA changer(*m_pWorkbook);
    bChanged = changer.SetTMPAlgorithmSettings(m_nAdjustmentID, settings);
  }
  if (bChanged) {
    OnPageChangedAdjustment();
    // The handler that called this goes on to refill the combos and redraw the page, so no update
    // is left pending for its own change.
    m_bUpdateNeeded = false;
  }
}

// The earlier selection is not kept across a refill. Without a regression the combo stays empty,
// and GetSelectedSector then returns -1 just as for "<all sectors>".
void CPageReviseLTACorrelateTMP::FillSectorCombo() {
  m_pSector->clear();
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(nullptr);
  if (pProperties == nullptr) {
    return;
  }
  m_pSector->AddItem("<all sectors>", -1);
  const auto n = static_cast<std::int32_t>(pProperties->GetNumberOfSectors());
  for (std::int32_t i = 0; i < n; ++i) {
    m_pSector->AddItem(pProperties->GetSectorDivisionLabel(i, {1, true}), i);
  }
  // With one sector the combo holds two items and starts on sector 0, so the single plot is shown;
  // with eight it holds nine and starts on "<all sectors>".
  m_pSector->SelectItemData(n < 2 ? 0 : -1);
}

// There is no entry for all divisions here, so a selected yearly division of -1 means that the
// combo is empty.
void CPageReviseLTACorrelateTMP::FillYearDivisionCombo() {
  m_pYear->clear();
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(nullptr);
  if (pProperties == nullptr) {
    return;
  }
  for (std::uint64_t i = 0; i < pProperties->GetNumberOfYearDivisions(); ++i) {
    m_pYear->AddItem(pProperties->GetYearDivisionLabel(static_cast<std::int32_t>(i)), static_cast<std::int64_t>(i));
  }
  m_pYear->SelectItemData(0);
}

// Draws either the panel of small plots or the single plot, depending on the selected sector.
// Showing the right one is left to UpdateControls, so callers run that afterwards.
void CPageReviseLTACorrelateTMP::UpdateCurveFitPlot() {
  m_pPlot->RemoveAllSeries();
  const CMCPAlgorithmSettingsLinear* pSettings = nullptr;
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(&pSettings);
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  if (pProperties == nullptr || pAdjustment == nullptr) {
    m_pPlot->Refresh();
    return;
  }
  const int s = GetSelectedSector();
  const int y = GetSelectedYearDivision();
  if (s < 0) {
    CreateSectorPlots(static_cast<int>(pProperties->GetNumberOfSectors()));
    UpdateSectorPlots();
    return;
  }
  CMCPDivision division(pSettings->m_nDirectionSectors, s, y, 0, false);
  const aeolyx_engine_lib::EMCPAlgorithm method = pAdjustment->m_pTemperatureAlgorithm->GetAlgorithmType();
  // A division without a relation of its own is replaced by all data: with the indexes at -1 the
  // line becomes the overall fit, and the markers and the equation are asked for with the changed
  // division too. The title still uses s and so names the selected sector.
  if (!pProperties->HoldsOwnRelation(division, method, pSettings->m_nMinimumTimeStepsPerDivision)) {
    division.m_iSector = -1;
    division.m_iYearDivision = -1;
  }
  // The same condition picks fitted below, so that the outcome tested belongs to the line drawn; a
  // change to one has to be made to both.
  const aeolyx_engine_lib::CMCPCurveFitLinear& line =
      division.m_iSector < 0 || y < 0 ? pProperties->GetOverallFit() : pProperties->GetFitFor(division);
  std::vector<float> x;
  std::vector<float> yValues;
  LinePoints(*pProperties, line, x, yValues);
  const std::string units = pAdjustment->GetColumnUnitsText(CLongTermAdjustment::TARGET, TemperatureType());
  StylePlot(*m_pPlot, *pAdjustment, pAdjustment->GetColumnUnitsText(CLongTermAdjustment::REFERENCE, TemperatureType()));
  m_pPlot->SetTitle(pProperties->GetSectorDivisionLabel(s, {1, true}));
  const aeolyx_engine_lib::CMCPDivisionData& data = pProperties->GetDivisionData(division);
  m_pPlot->AddXYSeries(data.m_afReference, data.m_afTarget, kDataColour, "Data", units, true, plotting::STYLE_MARKERS,
                       false);
  // A line of fewer pairs than a fit needs was never fitted: not drawn,
  // nor its equation written.
  const aeolyx_engine_lib::CMCPDivisionData& fitted =
      division.m_iSector < 0 || y < 0 ? pProperties->GetOverallData() : data;
  if (fitted.GetFitOutcome(method, pSettings->m_nMinimumTimeStepsPerDivision).IsMade()) {
    m_pPlot->AddXYSeries(x, yValues, 0, pProperties->GetEquationText(division), units, true, plotting::STYLE_LINE,
                         false);
  }
  m_pPlot->GetCurvilinearSettings().SetAllChannelsMarkerSize(2);
  m_pPlot->Refresh();
}

// The old plots are unlinked while they still exist, before the vector lets go of them. Without an
// adjustment or a regression the loop ends at once and the panel receives an empty list.
void CPageReviseLTACorrelateTMP::CreateSectorPlots(int nSectors) {
  m_pSectorPanel->UnlinkSubPlotAxes();
  m_aSectorPlots.clear();
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(nullptr);
  for (int i = 0; i < nSectors && pAdjustment != nullptr && pProperties != nullptr; ++i) {
    auto pPlot = std::make_shared<plotting::MPlotCurvilinear>();
    StylePlot(*pPlot, *pAdjustment, pAdjustment->GetColumnUnitsText(CLongTermAdjustment::REFERENCE, TemperatureType()));
    m_aSectorPlots.push_back(std::move(pPlot));
  }
  m_pSectorPanel->SetSubPlots(m_aSectorPlots);
}

void CPageReviseLTACorrelateTMP::UpdateSectorPlots() {
  const CMCPAlgorithmSettingsLinear* pSettings = nullptr;
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(&pSettings);
  if (pProperties == nullptr) {
    return;
  }
  const int y = GetSelectedYearDivision();
  // FitRegression found the adjustment and its algorithm.
  const CLongTermAdjustment& adjustment = *GetAdjustment();
  const std::string units = adjustment.GetColumnUnitsText(CLongTermAdjustment::TARGET, TemperatureType());
  const aeolyx_engine_lib::EMCPAlgorithm method = adjustment.m_pTemperatureAlgorithm->GetAlgorithmType();
  // The number of plots stands in for the number of sectors, so CreateSectorPlots must have run
  // for the current regression.
  const auto n = static_cast<std::uint64_t>(m_aSectorPlots.size());
  for (std::size_t i = 0; i < m_aSectorPlots.size(); ++i) {
    auto& plot = static_cast<plotting::MPlotCurvilinear&>(*m_aSectorPlots[i]);
    const CMCPDivision division(n, static_cast<std::int32_t>(i), y, 0, false);
    // A sector of fewer steps than a division needs takes the fit of all
    // data, as the table and the adjustment do.
    const bool overall =
        y < 0 || !pProperties->HoldsOwnRelation(division, method, pSettings->m_nMinimumTimeStepsPerDivision);
    const aeolyx_engine_lib::CMCPCurveFitLinear& line =
        overall ? pProperties->GetOverallFit() : pProperties->GetFitFor(division);
    std::vector<float> x;
    std::vector<float> yValues;
    LinePoints(*pProperties, line, x, yValues);
    plot.RemoveAllSeries();
    plot.SetTitle(pProperties->GetSectorDivisionLabel(static_cast<std::int32_t>(i), {1, true}));
    // The markers stay those of the sector itself even when the line is the overall one. A sector
    // of 3 pairs, when a division needs more, shows its 3 points with the line of all data, while
    // an empty sector shows an empty series and no line.
    const aeolyx_engine_lib::CMCPDivisionData& data = pProperties->GetDivisionData(division);
    plot.AddXYSeries(data.m_afReference, data.m_afTarget, kDataColour, "Data", units, true, plotting::STYLE_MARKERS,
                     false);
    // No line over a sector of no pair: nothing there to follow it.
    if (data.GetCount() > 0 && (overall ? pProperties->GetOverallData() : data)
                                     .GetFitOutcome(method, pSettings->m_nMinimumTimeStepsPerDivision)
                                     .IsMade()) {
      plot.AddXYSeries(x, yValues, 0, "Best Fit", units, true, plotting::STYLE_LINE, false);
    }
    plot.GetCurvilinearSettings().SetAllChannelsMarkerSize(2);
  }
  m_pSectorPanel->RefreshSubPlots();
  m_pSectorPanel->update();
}

void CPageReviseLTACorrelateTMP::UpdateResults() {
  UpdateCurveFitPlot();
  const CMCPAlgorithmSettingsLinear* pSettings = nullptr;
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(&pSettings);
  if (pProperties != nullptr) {
    // The formatter works on copies, because the adjustment's own settings and properties may
    // change with the next fit.
    m_pTableSettings = std::make_unique<CMCPAlgorithmSettingsLinear>(*pSettings);
    m_pTableProperties.reset(static_cast<CMCPAlgorithmPropertiesLinear*>(pProperties->Clone().release()));
    m_pFormatter = std::make_unique<CGridFormatterMCPLinear>(*m_pTableSettings, *m_pTableProperties);
    m_pTable->DisplayFormatter(*m_pFormatter, false);
    // The figures and headings in the program's font, not the formatter's
    // fixed widths, which cut "Intercept" and "0.000".
    m_pTable->FitShownColumns(*m_pFormatter);
  }
  UpdateControls();
}

void CPageReviseLTACorrelateTMP::UpdateFromAdjustment() {
  platform::CWaitCursor wait;
  LoadSettings();
  FillSectorCombo();
  FillYearDivisionCombo();
  UpdateResults();
  m_bUpdateNeeded = false;
  m_bResetNeeded = false;
}

void CPageReviseLTACorrelateTMP::UpdateControls() {
  const CLongTermAdjustment* pAdjustment = GetAdjustment();
  const bool bTemperature = pAdjustment != nullptr && pAdjustment->HasConcurrentData(TemperatureType());
  const bool bDirection = pAdjustment != nullptr &&
                          pAdjustment->HasConcurrentData(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD));
  // Sectors are divided by direction, so this pair needs concurrent directions besides
  // temperatures; the yearly divisions do without.
  m_pSectorCountLabel->setEnabled(bTemperature && bDirection);
  m_pSectorCount->setEnabled(bTemperature && bDirection);
  m_pYearCountLabel->setEnabled(bTemperature);
  m_pYearCount->setEnabled(bTemperature);
  const CMCPAlgorithmPropertiesLinear* pProperties = FitRegression(nullptr);
  const bool bSectors = pProperties != nullptr && pProperties->GetNumberOfSectors() > 1;
  const bool bYears = pProperties != nullptr && pProperties->GetNumberOfYearDivisions() > 1;
  m_pSectorLabel->setEnabled(bSectors);
  m_pSector->setEnabled(bSectors);
  m_pYearLabel->setEnabled(bYears);
  m_pYear->setEnabled(bYears);
  // An empty sector combo also gives -1, so without a regression the panel is shown and the single
  // plot hidden.
  const bool bAll = GetSelectedSector() < 0;
  m_pPlot->setVisible(!bAll);
  m_pSectorPanel->setVisible(bAll);
}

}  // namespace ui
