/*
 * Runs the page that fits a Gumbel distribution to the peaks of independent storms, with its own
 * threshold, separation and fit-method rows above the shared controls. Edits pass through
 * UpdateData into the host's settings, and UpdateData notifies the host only if a value changed.
 * Results come back through the virtual methods, which read the storm part of the host's unit. The
 * markup and decoration methods use that unit unchecked, relying on UpdateTimeSeries to call them
 * only while a run and its column exist.
 */
#include "ui/analysis/dlg_analyze_extreme_winds_mis.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/analysis/analysis_controls.h"
#include "widgets/application_services.h"
#include "widgets/utilities/data_column_markup.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/controls/number_fields.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaExtremeWind;
using aeolyx_engine_lib::SStormThresholdProposal;

constexpr platform::ColorRef kEvenStormColor = platform::MakeColorRef(255, 255, 179);
constexpr platform::ColorRef kOddStormColor = platform::MakeColorRef(155, 205, 255);

}  // namespace

CDlgAnalyzeExtremeWindsMIS::CDlgAnalyzeExtremeWindsMIS(aeolyx_engine_lib::CWorkbook* pWorkbook, ICallbackXWA* pHost,
                                                       QWidget* pParent)
    : CDlgAnalyzeExtremeWindsGumbel(pWorkbook, IDD_EXTREME_WINDS_MIS, pHost, pParent) {}

CDlgAnalyzeExtremeWindsMIS::~CDlgAnalyzeExtremeWindsMIS() = default;

// The rate counts all peaks, not only those used in the fit. With 50 used of 200 peaks in 2 years
// the text is "the largest 50 out of 200 storm peaks (100.0 storms per year)."; with all 200 used
// it begins "all 200 storm peaks".
std::string CDlgAnalyzeExtremeWindsMIS::GetStormsDescription(std::size_t nUsed, std::size_t nPeaks, float fYears) {
  const std::string used = nUsed < nPeaks ? "the largest " + std::to_string(nUsed) + " out of " : "all ";
  return used + std::to_string(nPeaks) + " storm peaks (" + GetRateText(nPeaks, fYears) + " storms per year).";
}

std::string CDlgAnalyzeExtremeWindsMIS::GetThresholdNotFoundText(std::int32_t nStatus, float fSeparationHours) {
  std::string text = "Aeolyte cannot find a threshold wind speed that results in the recommended storm frequency of " +
                     std::to_string(static_cast<int>(CVizadivaExtremeWind::kStormsPerYear)) + " storms/yr.";
  if (nStatus == SStormThresholdProposal::TOO_MANY_STORMS) {
    text += " Try increasing the number of hours of separation below which to merge storms.";
  } else if (nStatus == SStormThresholdProposal::TOO_FEW_STORMS && fSeparationHours > 0.0f) {
    text += " Try decreasing the number of hours of separation below which to merge storms.";
  }
  return text;
}

void CDlgAnalyzeExtremeWindsMIS::CreateControls() {
  m_plblThreshold =
      MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_THRESHOLD_CAPTION, {0, 0, 0, 20}, "Storm threshold (m/s)");
  m_pedtThreshold = MakeAnalysisControl<QLineEdit>(*this, IDC_EXTREME_THRESHOLD, {0, 0, 60, 22});
  m_pbtnSetRecommended =
      MakeAnalysisControl<QPushButton>(*this, IDC_EXTREME_SET_RECOMMENDED, {0, 0, 0, 24}, "Set Recommended");
  m_plblSeparation = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_SEPARATION_CAPTION, {0, 0, 0, 20},
                                                 "Merge storms separated by less than");
  m_pedtSeparation = MakeAnalysisControl<QLineEdit>(*this, IDC_EXTREME_SEPARATION, {0, 0, 50, 22});
  m_plblSeparationUnits = MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_SEPARATION_UNITS, {0, 0, 0, 20}, "hours");
  m_plblFitMethod =
      MakeAnalysisControl<QLabel>(*this, IDC_EXTREME_FIT_METHOD_CAPTION, {0, 0, 0, 20}, "Gumbel fit method:");
  // The position is the fit-method code that UpdateData stores and loads, so the order of IDs and
  // captions must not change on its own.
  const std::array<int, 3> anFitIDs{IDC_EXTREME_FIT_SIMPLE, IDC_EXTREME_FIT_HARRIS_1996, IDC_EXTREME_FIT_HARRIS_1999};
  const std::array<const char*, 3> aszFit{"Simple", "Harris 1996", "Harris 1999"};
  auto* pFitGroup = new QButtonGroup(this);
  for (std::size_t i = 0; i < m_apradFitMethod.size(); ++i) {
    m_apradFitMethod[i] = MakeAnalysisControl<QRadioButton>(*this, anFitIDs[i], {0, 0, 0, 20}, aszFit[i]);
    pFitGroup->addButton(m_apradFitMethod[i], static_cast<int>(i));
  }
  PlaceRow({m_plblThreshold, m_pedtThreshold, m_pbtnSetRecommended}, 10, 25);
  PlaceRow({m_plblSeparation, m_pedtSeparation, m_plblSeparationUnits}, 10, 53);
  PlaceRow({m_plblFitMethod, m_apradFitMethod[0], m_apradFitMethod[1], m_apradFitMethod[2]}, 10, 81);
  // Has to be set before the shared CreateControls, which lays out its rows from it. At 109 they
  // follow the fit-method row at 81 with the same step of 28 used above, and the results begin at
  // 227.
  m_nPanelTop = 109;
  CDlgAnalyzeExtremeWindsGumbel::CreateControls();
  connect(pFitGroup, &QButtonGroup::idClicked, this, [this] { OnSettingChanged(); });
  SetNumberField(*m_pedtThreshold, QStringLiteral("Storm threshold"), 0.0, 1000.0);
  SetNumberField(*m_pedtSeparation, QStringLiteral("Storm separation (hours)"), 0.0, 8760.0);
  // textEdited reports typing only, so the setText calls in UpdateData do not come back here as
  // edits.
  connect(m_pedtThreshold, &QLineEdit::textEdited, this, [this] {
    if (NumberFieldsKeepTheirRules(*this)) {
      UpdateData(true);
    }
    m_pedtThreshold->setFocus();
  });
  connect(m_pedtSeparation, &QLineEdit::textEdited, this, [this] {
    if (NumberFieldsKeepTheirRules(*this)) {
      OnSettingChanged();
    }
    m_pedtSeparation->setFocus();
  });
  connect(m_pbtnSetRecommended, &QPushButton::clicked, this, [this] { OnSetRecommended(); });
  // Comes last because loading also sets the exponent field and the display radios, which the
  // shared CreateControls has made by now.
  UpdateData(false);
}

const aeolyx_engine_lib::CVizadivaSettingsExtremeWindGumbel* CDlgAnalyzeExtremeWindsMIS::GetGumbelSettings() const {
  const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings();
  return pSettings != nullptr ? &pSettings->m_settingsMIS : nullptr;
}

// Loading copies settings to controls and stops after the display radios; saving goes on to
// compare each control with the settings. Without settings the fields are left as they are when
// loading, and nothing is stored when saving.
void CDlgAnalyzeExtremeWindsMIS::UpdateData(bool bSaveAndValidate) {
  if (!bSaveAndValidate) {
    if (const aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettings()) {
      const aeolyx_engine_lib::CVizadivaSettingsExtremeWindMIS& mis = pSettings->m_settingsMIS;
      m_pedtThreshold->setText(QString::number(static_cast<double>(mis.m_fStormThreshold)));
      m_pedtSeparation->setText(QString::number(static_cast<double>(mis.m_fMergeSeparationHours)));
      LoadPreconditioning(mis);
      // A code outside 0 to 2 checks no radio here, which keeps the index inside the array.
      if (mis.m_eGumbelFitMethod >= 0 && mis.m_eGumbelFitMethod < static_cast<std::int32_t>(m_apradFitMethod.size())) {
        m_apradFitMethod[static_cast<std::size_t>(mis.m_eGumbelFitMethod)]->setChecked(true);
      }
    }
  }
  // Runs in both directions and before the settings are fetched for saving, so the choice of
  // display works even while the host has none.
  ExchangeDisplay(bSaveAndValidate);
  if (!bSaveAndValidate) {
    return;
  }
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettingsToChange();
  if (pSettings == nullptr) {
    return;
  }
  aeolyx_engine_lib::CVizadivaSettingsExtremeWindMIS& mis = pSettings->m_settingsMIS;
  bool bChanged = StoreIfChanged(mis.m_fStormThreshold, ParseEdit(*m_pedtThreshold));
  // The store stands left of || here and below, so each field is written even after an earlier one
  // has changed.
  bChanged = StoreIfChanged(mis.m_fMergeSeparationHours, ParseEdit(*m_pedtSeparation)) || bChanged;
  for (std::size_t i = 0; i < m_apradFitMethod.size(); ++i) {
    // If no radio is checked, the stored method stays as it was.
    if (m_apradFitMethod[i]->isChecked()) {
      bChanged = StoreIfChanged(mis.m_eGumbelFitMethod, static_cast<std::int32_t>(i)) || bChanged;
    }
  }
  bChanged = SavePreconditioning(mis) || bChanged;
  // One notice covers all fields, sent after the last of them is stored, so the host does not see
  // a half-updated block. Unchanged input sends none.
  if (bChanged) {
    m_pHost->OnSettingsChanged();
  }
}

void CDlgAnalyzeExtremeWindsMIS::OnSetRecommended() {
  const platform::CWaitCursor wait;
  // Stores what is in the fields first, so that the search does not start from settings older than
  // the page. The unit and settings are fetched after it, since saving may have passed control to
  // the host.
  UpdateData(true);
  const CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  aeolyx_engine_lib::CVizadivaSettingsExtremeWind* pSettings = m_pHost->GetSettingsToChange();
  // The unit needs the settings of a run as well, because the message below reads the merge
  // separation from them.
  if (pUnit != nullptr && pUnit->m_pSettings && pSettings != nullptr) {
    const SStormThresholdProposal proposal = pUnit->FindRecommendedStormThreshold(*m_pWorkbook);
    if (proposal.m_eStatus == SStormThresholdProposal::FOUND) {
      StoreIfChanged(pSettings->m_settingsMIS.m_fStormThreshold, proposal.m_fThreshold);
      // The same threshold again still redraws every page from it.
      m_pHost->OnSettingsChanged();
    } else if (platform::IUserPrompts* pPrompts = GetApplicationPrompts()) {
      pPrompts->ShowMessageBox(
          {this,
           GetThresholdNotFoundText(proposal.m_eStatus, pUnit->m_pSettings->m_settingsMIS.m_fMergeSeparationHours),
           {},
           platform::EMessageBoxButtons::Ok,
           platform::EMessageBoxIcon::None});
    }
  }
  // Puts the new threshold into its field; after a failed search it reloads the stored values.
  UpdateData(false);
}

const aeolyx_engine_lib::CVizadivaGumbelFit& CDlgAnalyzeExtremeWindsMIS::GetFit(
    const CVizadivaExtremeWind& unit) const {
  return unit.m_mis.m_fit;
}

bool CDlgAnalyzeExtremeWindsMIS::ShowsRSquared(const CVizadivaExtremeWind& unit) const {
  // R2 is shown for the simple method only. The settings are read unchecked, so the unit must have
  // a run; OnResultsChanged makes sure of that.
  return unit.m_pSettings->m_settingsMIS.m_eGumbelFitMethod == aeolyx_engine_lib::CVizadivaSettingsGumbelFit::SIMPLE;
}

std::string CDlgAnalyzeExtremeWindsMIS::GetFitDescription(const CVizadivaExtremeWind& unit) const {
  const aeolyx_engine_lib::CVizadivaGumbelFit& fit = unit.m_mis.m_fit;
  return GetStormsDescription(fit.m_nFitValueCount, fit.m_afValues.size(), fit.m_fYears);
}

// The formatter borrows the storm result and the unit by address, so it must not be used after the
// unit is gone. OnResultsChanged replaces it with each new result.
std::unique_ptr<CGridFormatter> CDlgAnalyzeExtremeWindsMIS::MakeMaximaFormatter(
    const CVizadivaExtremeWind& unit) const {
  auto pStorms = std::make_unique<CGridFormatterIndependentStorms>();
  pStorms->m_pResult = &unit.m_mis;
  pStorms->m_pUnits = &unit;
  pStorms->m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
  return pStorms;
}

void CDlgAnalyzeExtremeWindsMIS::AddMarkup(CDataColumnMarkup& markup) const {
  markup.Clear(1);
  markup.Add("Storm maxima", kMarkupColor, kMarkupColor, m_pHost->GetVizadiva()->m_mis.GetStormPeakSegmentChain());
}

void CDlgAnalyzeExtremeWindsMIS::DecorateTimeSeries() {
  const CVizadivaExtremeWind* pUnit = m_pHost->GetVizadiva();
  const std::vector<aeolyx_engine_lib::CDateRange> ranges = pUnit->m_mis.GetStormDateRanges();
  std::vector<platform::ColorRef> colours;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    // Alternating colours keep neighbouring storms apart: three storms get even, odd, even. The
    // list grows with the ranges, so each range has the colour at its own index.
    colours.push_back(i % 2 == 0 ? kEvenStormColor : kOddStormColor);
  }
  plotting::CTripleTSPlotWithLegend& panel = GetTimeSeriesPlot().GetPanel();
  panel.SetShadedRanges(ranges, colours);
  // The threshold is in m/s; the line goes where the column's own units put it.
  const aeolyx_engine_lib::CDataColumn* pColumn = GetAnalysedColumn();
  const float fThreshold = utilities::ConvertUnitsOfValue(
      pUnit->m_pSettings->m_settingsMIS.m_fStormThreshold,
      aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND), pColumn->GetUnits().m_iUnits);
  for (int nPane = 0; nPane < plotting::CTripleTSPlotWithLegend::kPanes; ++nPane) {
    // The labels are cleared first because this runs at each rebuild; otherwise lines of earlier
    // thresholds would pile up in the pane.
    panel.GetPane(nPane).ClearCustomAxisLabels();
    panel.GetPane(nPane).AddCustomAxisLabel(fThreshold, "");
  }
}

void CDlgAnalyzeExtremeWindsMIS::ShowDisplay() {
  // Hiding affects only the view: UpdateData still reads the checked radio, so the fit method
  // stays in force.
  m_plblFitMethod->setVisible(m_bShowFitMethod);
  for (QRadioButton* pRadio : m_apradFitMethod) {
    pRadio->setVisible(m_bShowFitMethod);
  }
  CDlgAnalyzeExtremeWindsGumbel::ShowDisplay();
}

// Loads the controls from the settings before saving them back, so stale fields cannot overwrite
// what the host holds. The time series is rebuilt here, while the fit plots and tables are left to
// OnResultsChanged. The last ShowDisplay applies the visibility again after the rebuild.
void CDlgAnalyzeExtremeWindsMIS::Refresh() {
  UpdateData(false);
  ShowDisplay();
  UpdateData(true);
  UpdateTimeSeries();
  ShowDisplay();
}

}  // namespace ui
