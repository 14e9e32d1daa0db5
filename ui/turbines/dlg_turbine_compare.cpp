/*
 * Overlays the power curves of several turbine models in a modal window, where two radio buttons
 * switch between kW and percent of rated power. The constructor builds the controls and restores
 * the last view from the profile, OnInitDialog creates the plot and draws, and the destructor
 * stores the view. A change of view runs through SetPlotType into Draw, which throws the series
 * away and builds them again. m_anSeriesModels ties the series to the models and must be rebuilt
 * together with them.
 */
#include "ui/turbines/dlg_turbine_compare.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <map>

#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/rectangular_settings.h"
#include "widgets/control_ids.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"

#include "ui/turbines/turbine_pages.h"

namespace ui {
namespace {

constexpr float kStandardAirDensity = 1.225f;
constexpr int kCompareMinimumWidthTwips = 9000;
constexpr int kCompareMinimumHeightTwips = 6000;

}  // namespace

// The table is a function-local static, built once on the first call. Draw picks from it by model
// index modulo 45, so model 45 has the colour of model 0.
const std::array<std::uint32_t, 45>& CDlgTurbineCompare::GetPalette() {
  static const std::array<std::uint32_t, 45> palette{
      0x33CC80, 0xFF8000, 0x0024FF, 0x00FAFA, 0x804000, 0x2277FF, 0xFF0080, 0x8CE6F0, 0x008000,
      0xFFAAAA, 0x48A4FF, 0x99CD32, 0x103A75, 0x66FF00, 0xFF0000, 0xA4A4FF, 0xA6EAA6, 0x11CCFF,
      0x23238E, 0xFFF580, 0x003300, 0xFFEBD6, 0x800080, 0xFF4D4D, 0x23238E, 0x334055, 0xA4A4A4,
      0xAAB220, 0x2A2AA6, 0x96C8C8, 0xDA7345, 0x9C5E9C, 0x000000, 0xE3D5D6, 0x2D52A0, 0x550F55,
      0x5276A7, 0x0076EC, 0x228C22, 0xCEBE00, 0xCC0033, 0x26426B, 0x42A6B5, 0xF0CAA6, 0x00FDC4};
  return palette;
}

CDlgTurbineCompare::CDlgTurbineCompare(std::vector<aeolyx_engine_lib::CTurbineProperties> models, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      m_models(std::move(models)),
      m_pPower(MakeControlWithID<QRadioButton>(this, kPowerID)),
      m_pPercent(MakeControlWithID<QRadioButton>(this, kPercentID)),
      m_pPlot(new plotting::MPlotCurvilinearWithLegend(this)) {
  setWindowTitle(QStringLiteral("Compare Wind Turbines"));
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // A stored value other than 1, or none, gives the power output view.
    m_nPlotType = utilities::ReadProfileInt(*pApplication, "DlgTurbineCompare", "TypeOfPowerCurve", 0) == 1
                      ? PERCENT_OF_RATED_POWER
                      : POWER_OUTPUT;
  }
  m_pPower->setText(QStringLiteral("Power output"));
  m_pPercent->setText(QStringLiteral("Percent of rated power"));
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pPower, POWER_OUTPUT);
  pGroup->addButton(m_pPercent, PERCENT_OF_RATED_POWER);
  SetControlID(*m_pPlot, 100);
  auto* pLayout = new QVBoxLayout(this);
  auto* pRadios = new QHBoxLayout;
  pRadios->addWidget(m_pPower);
  pRadios->addWidget(m_pPercent);
  pRadios->addStretch(1);
  pLayout->addLayout(pRadios);
  pLayout->addWidget(m_pPlot, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "&Help"));
  pButtons->addStretch(1);
  QPushButton* pClose = MakeButton(this, IDCANCEL, "&Close");
  pButtons->addWidget(pClose);
  pLayout->addLayout(pButtons);
  SetTurbineDialogMinimumSize(*this, kCompareMinimumWidthTwips, kCompareMinimumHeightTwips);
  resize(minimumWidth() * 5 / 4, minimumHeight() * 5 / 4);
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });
  // The clicked signal follows user action, not setChecked, so SetPlotType can check a button
  // without being called again.
  connect(m_pPower, &QRadioButton::clicked, this, [this] { SetPlotType(POWER_OUTPUT); });
  connect(m_pPercent, &QRadioButton::clicked, this, [this] { SetPlotType(PERCENT_OF_RATED_POWER); });

  plotting::MPlotCurvilinear& plot = m_pPlot->GetCurvilinearPlot();
  m_pPlot->SetLibraryStyle();
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = "Power Curve Comparison";
  texts[plotting::TEXT_X_TITLE] = "Wind Speed";
  texts[plotting::TEXT_X_UNITS] = "m/s";
  texts[plotting::TEXT_Y_TITLE] = "Power Output";
  // The titles are the fixed texts set above, so automatic ones are switched off.
  plot.SetAutoAxisTitles(false);
}

CDlgTurbineCompare::~CDlgTurbineCompare() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, "DlgTurbineCompare", "TypeOfPowerCurve", m_nPlotType);
  }
}

bool CDlgTurbineCompare::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  // The plot must be created before Draw, which makes the legend buttons only for a created plot.
  m_pPlot->Create(this, {0, 0, 100, 100});
  (m_nPlotType == POWER_OUTPUT ? m_pPower : m_pPercent)->setChecked(true);
  Draw();
  return bFocus;
}

// Values other than PERCENT_OF_RATED_POWER count as power output, so m_nPlotType holds one of the
// two known kinds.
void CDlgTurbineCompare::SetPlotType(int nPlotType) {
  m_nPlotType = nPlotType == PERCENT_OF_RATED_POWER ? PERCENT_OF_RATED_POWER : POWER_OUTPUT;
  (m_nPlotType == POWER_OUTPUT ? m_pPower : m_pPercent)->setChecked(true);
  Draw();
}

void CDlgTurbineCompare::Draw() {
  plotting::MPlotCurvilinear& plot = m_pPlot->GetCurvilinearPlot();
  // Whether each model's series is shown, by model: the series of a model
  // without power curves is missing, so the places differ.
  std::map<std::size_t, bool> shown;
  // Visibility has to be read before the series are removed. If model 1 of three has no curves,
  // series 1 belongs to model 2, so the flag is kept under 2 and finds its model again.
  for (std::size_t n = 0; n < m_anSeriesModels.size() && n < plot.GetSeries().size(); ++n) {
    shown[m_anSeriesModels[n]] = plot.GetSeries()[n].bShown;
  }
  // The settings are taken before the series go and applied again after the new ones are in place,
  // so a redraw keeps them.
  const plotting::CSettingsGroupMPlotCurvilinear group = plot.GetSettingsGroup();
  plot.RemoveAllSeries();
  m_anSeriesModels.clear();
  const bool bPercent = m_nPlotType == PERCENT_OF_RATED_POWER;
  const std::string units = bPercent ? "% of rated power" : "kW";
  for (std::size_t i = 0; i < m_models.size(); ++i) {
    const aeolyx_engine_lib::CTurbineProperties& model = m_models[i];
    if (model.m_aPowerCurves.empty()) {
      continue;
    }
    std::vector<float> speeds;
    std::vector<float> standard;
    // This call supplies the wind speeds at which the outputs are then evaluated for standard
    // density.
    model.GetStandardDensityPowerCurve(speeds, standard);
    std::vector<float> powers(speeds.size());
    model.GetPowerOutputs(speeds.data(), speeds.size(), kStandardAirDensity, powers.data());
    std::string label = model.m_strDescription;
    if (bPercent) {
      if (model.m_fRatedPower > 0.0f) {
        for (float& power : powers) {
          // 1500 kW of a rated 2000 kW becomes 75 %.
          power = power / model.m_fRatedPower * 100.0f;
        }
      } else {
        // Nothing to divide by: the entry says why no curve is drawn.
        speeds.clear();
        powers.clear();
        label += " (no rated power: not drawn)";
      }
    }
    const auto found = shown.find(i);
    // The colour follows the model index, not the series index, so a skipped model does not shift
    // the colours of those after it. A model without an earlier flag, as on the first draw, is
    // shown.
    plot.AddXYSeries(speeds, powers, GetPalette()[i % GetPalette().size()], label, units,
                     found == shown.end() || found->second, plotting::STYLE_LINE, false);
    m_anSeriesModels.push_back(i);
  }
  plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = units;
  plot.ApplySettingsGroup(group, true, false);
  if (m_pPlot->IsCreated()) {
    m_pPlot->CreateLegendButtons();
    m_pPlot->UpdateLegendButtons();
  }
  plot.update();
}

void CompareTurbines(QWidget* pParent, std::vector<aeolyx_engine_lib::CTurbineProperties> models) {
  CDlgTurbineCompare dialog(std::move(models), pParent);
  // The section must be set before DoModal to apply to this run of the window.
  dialog.m_strPlacementSection = CDlgTurbineCompare::kPlacementSection;
  dialog.DoModal();
}

}  // namespace ui
