/*
 * Runs the page that fits a Gumbel distribution to the maxima of equal periods of one to twelve
 * months. The period and the preconditioning travel through UpdateData into the host's periodic
 * settings, and the host is told only when a value really changed. Results come back through the
 * host's unit, whose m_pm part feeds the fit, its description, the table of maxima, the markup and
 * the coverage note. Host settings and unit can both be null, so loading, saving and the note each
 * test for it.
 */
#include "ui/analysis/dlg_analyze_extreme_winds_pp.h"

#include <QLabel>
#include <QLineEdit>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/foundation/display/number_format.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/utilities/data_column_markup.h"

namespace ui {
CDlgAnalyzeExtremeWindsPP::CDlgAnalyzeExtremeWindsPP(aeolyx_engine_lib::CWorkbook* pWorkbook, ICallbackXWA* pHost,
                                                     QWidget* pParent)
    : CDlgAnalyzeExtremeWindsGumbel(pWorkbook, IDD_EXTREME_WINDS_PM, pHost, pParent) {}

CDlgAnalyzeExtremeWindsPP::~CDlgAnalyzeExtremeWindsPP() = default;

std::string CDlgAnalyzeExtremeWindsPP::GetMaximaDescription(std::size_t nMaxima, std::uint64_t nMonthsPerPeriod,
                                                            float fYears) {
  // Only 12 is spelled as a year; other lengths keep their months, so 6 gives "6-month".
  const std::string period = nMonthsPerPeriod == 12 ? "1-year" : std::to_string(nMonthsPerPeriod) + "-month";
  return std::to_string(nMaxima) + " " + period + " maxima (" + GetRateText(nMaxima, fYears) + " peaks per year).";
}

std::string CDlgAnalyzeExtremeWindsPP::GetMarkupTitle(std::uint64_t nMonthsPerPeriod) {
  return (nMonthsPerPeriod == 12 ? std::string("Yearly") : std::to_string(nMonthsPerPeriod) + "-month") + " maxima";
}

void CDlgAnalyzeExtremeWindsPP::CreateControls() {
  m_plblPeriod = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_PERIOD_CAPTION, {0, 0, 0, 20}, "Time period:");
  m_pcmbPeriod = MakeAnalysisControl<CComboBoxOfIntegers>(*this, IDC_EXTREME_PERIOD_MONTHS, {0, 0, 110, 24});
  m_plblCoverage = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_COVERAGE_NOTE, {0, 0, 0, 20},
                                               "Calculations exclude periods with DCR below 100.0%");
  PlaceRow({m_plblPeriod, m_pcmbPeriod, m_plblCoverage}, 10, 25);
  CDlgAnalyzeExtremeWindsGumbel::CreateControls();
  // The combo is filled before UpdateData(false) below, which can only select a period that is
  // already in the list. QComboBox::activated fires on a user's choice alone, so neither step runs
  // OnSettingChanged.
  FillPeriodCombo();
  connect(m_pcmbPeriod, &QComboBox::activated, this, [this] {
    OnSettingChanged();
    m_pcmbPeriod->setFocus();
  });
  UpdateData(false);
  OnResultsChanged();
}

void CDlgAnalyzeExtremeWindsPP::FillPeriodCombo() {
  for (const std::int64_t nMonths : m_vecPeriodMonths) {
    m_pcmbPeriod->AddItem(std::to_string(nMonths) + " month" + (nMonths == 1 ? "" : "s"), nMonths);
  }
  // The last entry, 12 months, stays selected while the host has no settings to load.
  m_pcmbPeriod->SelectItemData(m_vecPeriodMonths.back());
}

const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel* CDlgAnalyzeExtremeWindsPP::GetGumbelSettings() const {
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings();
  return pSettings != nullptr ? &pSettings->m_settingsPM : nullptr;
}

// Loading copies the host's settings into the controls and ends after ExchangeDisplay; saving goes
// the other way and ends early when the host offers no settings to change. ExchangeDisplay runs in
// both directions, even without settings.
void CDlgAnalyzeExtremeWindsPP::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    if (const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings()) {
      LoadPreconditioning(pSettings->m_settingsPM);
      m_pcmbPeriod->SelectItemData(static_cast<std::int64_t>(pSettings->m_settingsPM.m_nMonthsPerPeriod));
    }
  }
  ExchangeDisplay(bSaveAndValidate);
  if (!bSaveAndValidate) {
    return;
  }
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettingsToChange();
  if (pSettings == nullptr) {
    return;
  }
  std::int64_t nMonths = -1;
  if (!m_pcmbPeriod->GetSelectedItemData(nMonths)) {
    nMonths = -1;
  }
  bool bChanged = StoreIfChanged(pSettings->m_settingsPM.m_nMonthsPerPeriod, static_cast<std::uint64_t>(nMonths));
  // SavePreconditioning stands left of the "or" on purpose: with bChanged first, a changed period
  // would short-circuit the call and the preconditioning would not be stored.
  bChanged = SavePreconditioning(pSettings->m_settingsPM) || bChanged;
  if (bChanged) {
    m_pHost->OnSettingsChanged();
  }
}

const aeolyx_engine_lib::CVizadivaGumbelFit& CDlgAnalyzeExtremeWindsPP::GetFit(
    const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const {
  return unit.m_pm.m_fit;
}

std::string CDlgAnalyzeExtremeWindsPP::GetFitDescription(const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const {
  return GetMaximaDescription(unit.m_pm.m_fit.m_afValues.size(), unit.m_pm.m_nMonthsPerPeriod,
                              unit.m_pm.m_fit.m_fYears);
}

std::unique_ptr<CGridFormatter> CDlgAnalyzeExtremeWindsPP::MakeMaximaFormatter(
    const aeolyx_engine_lib::CVizadivaExtremeWind& unit) const {
  auto pMaxima = std::make_unique<CGridFormatterPeriodicExtremeWinds>();
  // The formatter keeps plain pointers into the unit, so the unit must outlive it.
  pMaxima->m_pResult = &unit.m_pm;
  pMaxima->m_pUnits = &unit;
  pMaxima->m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
  return pMaxima;
}

void CDlgAnalyzeExtremeWindsPP::AddMarkup(CDataColumnMarkup& markup) const {
  const aeolyx_engine_lib::CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  markup.Clear(1);
  markup.Add(GetMarkupTitle(pUnit->m_pSettings->m_settingsPM.m_nMonthsPerPeriod), kMarkupColor, kMarkupColor,
             pUnit->m_pm.GetMaximaSegmentChain());
}

// The note shows the coverage limit held by the results and is hidden while there is no unit. The
// text given at creation is only a placeholder until then.
void CDlgAnalyzeExtremeWindsPP::ShowDisplay() {
  const aeolyx_engine_lib::CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  m_plblCoverage->setVisible(pUnit != nullptr);
  if (pUnit != nullptr) {
    m_plblCoverage->setText(
        QString::fromStdString("Calculations exclude periods with DCR below " +
                               utilities::FormatWithDecimalsNeeded(pUnit->m_pm.m_fMinDataCoverage, 2) + "%"));
  }
  CDlgAnalyzeExtremeWindsGumbel::ShowDisplay();
}

// Loads the settings, then stores the controls again; that reports a change only where a control
// holds something other than what was loaded. The second ShowDisplay brings the coverage note in
// line with the unit the host has after the save.
void CDlgAnalyzeExtremeWindsPP::Refresh() {
  UpdateData(false);
  ShowDisplay();
  UpdateData(true);
  OnResultsChanged();
  ShowDisplay();
}

}  // namespace ui
