/*
 * Evaluates the standard atmosphere at a typed elevation and plots one of three quantities against
 * elevation. The constructor computes the three curves once and lays out the controls;
 * OnInitDialog then creates the plot window, fills in the elevation and draws the first curve.
 * From there two separate paths run: an edit of the elevation ends in ShowResults, which rewrites
 * the result labels, and a click on a radio button ends in UpdatePlot, which swaps the plotted
 * series. The quantities, radio IDs, curves and result labels are parallel arrays in the order of
 * EQuantity, so a reordering has to reach them all.
 */
#include "ui/tools/dlg_tool_standard_atmosphere.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/draw_context.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/rectangular_settings.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/tools/options_controls.h"
#include "ui/tools/standard_atmosphere.h"

namespace ui {
namespace {

constexpr int kWindowIconID = 239;
// A twip is 1/1440 inch, so at 96 pixels to the inch the minimum is about 533 by 400 pixels.
constexpr int kMinimumWidthTwips = 8000;
constexpr int kMinimumHeightTwips = 6000;

struct SQuantity {
  const char* m_szRadio;
  const char* m_szAxisTitle;
  const char* m_szUnit;
  platform::ColorRef m_color;
};

// Indexed by EQuantity: PRESSURE, which is 1, takes the kPa row. The unit serves both the result
// label and the horizontal axis.
constexpr std::array<SQuantity, 3> kQuantities{{
    {"Temperature", "Air Temperature", "\u00b0C", platform::MakeColorRef(180, 61, 63)},
    {"Pressure", "Air Pressure", "kPa", platform::MakeColorRef(153, 131, 169)},
    {"Air density", "Air Density", "kg/m\u00b3", platform::MakeColorRef(56, 147, 65)},
}};

}  // namespace

// In the order of EQuantity, since the constructor pairs each ID with the caption at the same
// index. The static array makes the returned reference valid after the call.
const std::array<int, 3>& CDlgToolStandardAtmosphere::GetQuantityIDs() {
  static const std::array<int, 3> ids{6298, 6168, 5778};
  return ids;
}

CDlgToolStandardAtmosphere::CDlgToolStandardAtmosphere(QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent),
      // From below the deepest land depression to the top of the
      // troposphere, where the standard atmosphere's formulas hold.
      m_pElevation(options::MakeNumberEdit(this, kElevationID, "Elevation (m)", kLowestElevation, kHighestElevation,
                                           false)),
      m_pRule(options::MakeLabel(this, kRuleID, "")),
      m_pPlot(new plotting::MPlotCurvilinearWithLegend(this)) {
  setWindowTitle(QStringLiteral("Standard Atmosphere Tool"));
  SetControlID(*m_pPlot, kPlotID);
  for (std::size_t i = 0; i < kCurvePoints; ++i) {
    // Dividing by one less than the number of points puts the last point on the top elevation: the
    // step is 5000 / 99, about 50.5 m, point 0 lies at 0 m and point 99 at 99 * 5000 / 99 = 5000
    // m.
    const float elevation = static_cast<float>(i) * kTopElevation / static_cast<float>(kCurvePoints - 1);
    const SStandardAtmosphere atmosphere = GetStandardAtmosphere(elevation);
    // One elevation goes in for each value of each curve, so the vectors stay equally long and an
    // index means the same height in all of them.
    m_afElevations.push_back(elevation);
    m_aafCurves[TEMPERATURE].push_back(atmosphere.m_fTemperature);
    m_aafCurves[PRESSURE].push_back(atmosphere.m_fPressure);
    m_aafCurves[DENSITY].push_back(atmosphere.m_fDensity);
  }

  // Empty until OnInitDialog finds the label by this ID and sets its text.
  QLabel* pDescription = options::MakeLabel(this, 4798, "");
  pDescription->setWordWrap(true);
  auto* pLayout = new QVBoxLayout(this);
  pLayout->addWidget(pDescription);
  auto* pRadios = new QHBoxLayout;
  pRadios->addWidget(options::MakeLabel(this, -1, "Plot"));
  auto* pGroup = new QButtonGroup(this);
  for (std::size_t n = 0; n < kQuantities.size(); ++n) {
    m_apQuantities[n] = options::MakeRadio(this, GetQuantityIDs()[n], kQuantities[n].m_szRadio);
    pGroup->addButton(m_apQuantities[n], static_cast<int>(n));
    pRadios->addWidget(m_apQuantities[n]);
    // n is captured by value, because the loop variable is gone when the click comes. The signal
    // is clicked, which setChecked does not emit, so SetQuantity can check the button without
    // calling itself again.
    connect(m_apQuantities[n], &QRadioButton::clicked, this, [this, n] { SetQuantity(static_cast<EQuantity>(n)); });
  }
  pRadios->addStretch(1);
  pLayout->addLayout(pRadios);
  pLayout->addWidget(options::MakeHeading(this, 5048, "Calculate"));
  auto* pResults = new QGridLayout;
  pResults->addWidget(options::MakeLabel(this, -1, "Elevation (m)"), 0, 0);
  pResults->addWidget(m_pElevation, 0, 1);
  const std::array<std::pair<const char*, int>, 3> results{
      {{"Temperature:", kTemperatureID}, {"Pressure:", kPressureID}, {"Air density:", kDensityID}}};
  for (std::size_t n = 0; n < results.size(); ++n) {
    // Row 0 holds the elevation field, so result n stands in row n + 1.
    const int nLine = static_cast<int>(n) + 1;
    pResults->addWidget(options::MakeLabel(this, -1, results[n].first), nLine, 0);
    m_apResults[n] = options::MakeLabel(this, results[n].second, "");
    pResults->addWidget(m_apResults[n], nLine, 1);
  }
  // Row 3 is that of the density, the third result.
  pResults->addWidget(options::MakeLabel(this, -1, "(assuming dry air)"), 3, 2);
  // The empty fourth column takes the spare width and keeps the captions close to their values.
  pResults->setColumnStretch(3, 1);
  pLayout->addLayout(pResults);
  m_pRule->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the rule only claims space while a text is
  // refused.
  m_pRule->hide();
  pLayout->addWidget(m_pRule);
  QLabel* pPlaceholder = options::MakeLabel(this, 4340, "Graph");
  pPlaceholder->hide();
  pLayout->addWidget(m_pPlot, 1);
  auto* pButtons = new QHBoxLayout;
  pButtons->addWidget(MakeButton(this, IDHELP, "Help"));
  pButtons->addStretch(1);
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");
  connect(pClose, &QPushButton::clicked, this, [this] { reject(); });
  pButtons->addWidget(pClose);
  pLayout->addLayout(pButtons);
  setMinimumSize(utilities::TwipsToPixelsX(kMinimumWidthTwips), utilities::TwipsToPixelsY(kMinimumHeightTwips));
  // Tall enough at first for the elevation axis's whole title.
  resize(minimumWidth() * 5 / 4, minimumHeight() * 3 / 2);

  // The vertical axis is the elevation for every quantity, so its texts are set once here;
  // UpdatePlot sets the horizontal ones.
  plotting::MPlotCurvilinear& plot = m_pPlot->GetCurvilinearPlot();
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_TITLE] = "International Standard Atmosphere";
  texts[plotting::TEXT_Y_TITLE] = "Elevation Above Mean Sea Level";
  texts[plotting::TEXT_Y_UNITS] = 'm';
  plot.SetAutoAxisTitles(false);
  // Connected after the labels are made, as the handler writes to the result labels and the rule.
  connect(m_pElevation, &QLineEdit::textChanged, this, [this] { OnElevationEdited(); });
}

// The widgets are children of the dialog and Qt deletes them with it, so the raw pointers need no
// clean-up.
CDlgToolStandardAtmosphere::~CDlgToolStandardAtmosphere() = default;

bool CDlgToolStandardAtmosphere::OnInitDialog() {
  const bool bFocus = CHTMLHelpDialog::OnInitDialog();
  setWindowIcon(QIcon(LoadProgramIcon(kWindowIconID)));
  FindControlAs<QLabel>(*this, 4798)
      ->setText(QStringLiteral(
          "This window calculates temperature, pressure, and air density based on the International Standard "
          "Atmosphere. Aeolyte uses the International Standard Atmosphere to estimate temperature or pressure in "
          "datasets that do not contain those data, and in time steps in which those data are missing."));
  // Made in the layout's place; the layout sizes it from here on.
  m_pPlot->Create(this, {0, 0, 100, 100});
  m_pElevation->setText(QString::number(static_cast<double>(m_fElevation)));
  m_apQuantities[m_eQuantity]->setChecked(true);
  // Setting the text above only signals when it differs from what the field held; this call fills
  // the labels in either case.
  ShowResults();
  UpdatePlot();
  return bFocus;
}

void CDlgToolStandardAtmosphere::OnElevationEdited() {
  // The field must carry a number rule, as the result is dereferenced at once.
  const SNumberFieldRule rule = *GetNumberFieldRule(*m_pElevation);
  // A text that is no elevation in reach shows no results, but why, without
  // a message box that would stop the typing; the last elevation stays.
  if (!KeepsNumberFieldRule(m_pElevation->text(), rule)) {
    for (QLabel* pResult : m_apResults) {
      pResult->clear();
    }
    m_pRule->setText(DescribeNumberFieldRule(rule));
    m_pRule->show();
    return;
  }
  m_pRule->hide();
  // Only a text that kept the rule gets here, which is why the parsed number is read without a
  // test.
  m_fElevation = static_cast<float>(*ReadFiniteNumber(m_pElevation->text()));
  ShowResults();
}

void CDlgToolStandardAtmosphere::ShowResults() {
  const SStandardAtmosphere atmosphere = GetStandardAtmosphere(m_fElevation);
  // Same order as the labels and units: at 1000 m the first value is 15 - 6.5 = 8.5 and goes to
  // the temperature label with its °C.
  const std::array<float, 3> values{atmosphere.m_fTemperature, atmosphere.m_fPressure, atmosphere.m_fDensity};
  for (std::size_t n = 0; n < values.size(); ++n) {
    m_apResults[n]->setText(QString::fromStdString(FormatStandardAtmosphereValue(values[n], kQuantities[n].m_szUnit)));
  }
}

void CDlgToolStandardAtmosphere::SetQuantity(EQuantity eQuantity) {
  m_eQuantity = eQuantity;
  // Keeps the radio buttons in step when the call comes from code and not from a click.
  m_apQuantities[eQuantity]->setChecked(true);
  UpdatePlot();
}

// The new curve and titles go in between taking the settings group and applying it again, so the
// user's settings end up on the new quantity. The quantity runs horizontally and the elevation
// vertically: the temperature curve goes from 15 °C at 0 m to -17.5 °C at 5000 m.
void CDlgToolStandardAtmosphere::UpdatePlot() {
  plotting::MPlotCurvilinear& plot = m_pPlot->GetCurvilinearPlot();
  const SQuantity& quantity = kQuantities[m_eQuantity];
  plot.RemoveAllSeries();
  // Taken without the series: the user's settings outlive the quantity.
  const plotting::CSettingsGroupMPlotCurvilinear group = plot.GetSettingsGroup();
  // A series' units are those of its vertical values, the elevations.
  plot.AddXYSeries(m_aafCurves[m_eQuantity], m_afElevations, quantity.m_color, quantity.m_szAxisTitle, "m", true,
                   plotting::STYLE_LINE, false);
  // Only the default texts change here; texts the user has set are held apart in m_astrUserTexts
  // and are not overwritten.
  auto& texts = plot.GetRectangularSettings().m_astrDefaultTexts;
  texts[plotting::TEXT_X_TITLE] = quantity.m_szAxisTitle;
  texts[plotting::TEXT_X_UNITS] = quantity.m_szUnit;
  // Lays the plot out with the new axis title; one series needs no legend
  // column, so the window's layout stays and only its check box follows.
  plot.ApplySettingsGroup(group, true, false);
  m_pPlot->CreateLegendButtons();
  m_pPlot->UpdateLegendButtons();
  plot.update();
}

}  // namespace ui
