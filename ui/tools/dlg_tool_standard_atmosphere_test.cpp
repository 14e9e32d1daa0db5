// The standard atmosphere against its closed form, the texts of its
// values, typing an elevation, and a change of the plotted quantity.
#include "ui/tools/dlg_tool_standard_atmosphere.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cmath>
#include <optional>

#include "plotting/plot_curvilinear_with_legend.h"
#include "plotting/rectangular_settings.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/cut_texts_test_helper.h"
#include "ui/tools/standard_atmosphere.h"

namespace ui {
namespace {

// The formula in double precision: temperature in °C, pressure in kPa,
// density in kg/m³.
struct SClosedForm {
  double m_fTemperature;
  double m_fPressure;
  double m_fDensity;
};
// Takes metres and works in kelvin, scaling the density from 1.225 at sea level by the pressure
// and temperature ratios. For z = 1000, t is 281.65 K or 8.5 °C, p is about 89.869 kPa, and the
// density is 288.15 / 281.65 * 0.88694 * 1.225, about 1.1116.
SClosedForm ClosedForm(double z) {
  const double t = 288.15 - 0.0065 * z;
  const double p = 101.325 * std::pow(1.0 - 0.0065 * z / 288.15, 5.2586436);
  return {t - 273.15, p, 288.15 / t * (p / 101.325) * 1.225};
}

TEST(StandardAtmosphere, FollowsTheClosedFormAndHasNoPressureAboveItsReach) {
  for (const float z : {-500.0f, 0.0f, 1000.0f, 2500.0f, 5000.0f}) {
    SCOPED_TRACE(z);
    const SStandardAtmosphere atmosphere = GetStandardAtmosphere(z);
    const SClosedForm expected = ClosedForm(z);
    // The results are floats, whose steps near 101 are about 0.000008, so the tolerance leaves
    // room for some rounding but not for a different constant.
    EXPECT_NEAR(atmosphere.m_fTemperature, expected.m_fTemperature, 1e-4);
    EXPECT_NEAR(atmosphere.m_fPressure, expected.m_fPressure, 1e-4);
    EXPECT_NEAR(atmosphere.m_fDensity, expected.m_fDensity, 1e-5);
  }
  // Below sea level the formula has to go on rising instead of stopping at the values for 0 m.
  const SStandardAtmosphere below = GetStandardAtmosphere(-500.0f);
  EXPECT_GT(below.m_fTemperature, 15.0f);
  EXPECT_GT(below.m_fPressure, 101.325f);
  // The base of the power, 1 - 0.0065 * z / 288.15, reaches zero near 44331 m. Above that it is
  // negative, and a fractional power of it is not a number; 44400 lies just past the limit. The
  // density follows the pressure, while the temperature is linear and stays a number.
  for (const float z : {44400.0f, 50000.0f}) {
    SCOPED_TRACE(z);
    const SStandardAtmosphere above = GetStandardAtmosphere(z);
    EXPECT_TRUE(std::isnan(above.m_fPressure));
    EXPECT_TRUE(std::isnan(above.m_fDensity));
    EXPECT_FALSE(std::isnan(above.m_fTemperature));
  }
}

TEST(StandardAtmosphere, ValuesShowFiveSignificantDigitsGrouped) {
  // Trailing zeros count towards the five digits. For 0.5 the count starts after the leading zero,
  // while a plain zero shows four decimals. 101.325f gives 101.32 because the nearest float lies
  // slightly below 101.325.
  const struct {
    float fValue;
    const char* szUnit;
    const char* szText;
  } cases[] = {{15.0f, "\u00b0C", "15.000 \u00b0C"},
               {101.325f, "kPa", "101.32 kPa"},
               {1.225f, "kg/m\u00b3", "1.2250 kg/m\u00b3"},
               {8.5f, "\u00b0C", "8.5000 \u00b0C"},
               {-17.5f, "\u00b0C", "-17.500 \u00b0C"},
               {0.0f, "\u00b0C", "0.0000 \u00b0C"},
               {0.5f, "kPa", "0.50000 kPa"},
               {12345.6f, "kPa", "12,346 kPa"}};
  for (const auto& c : cases) {
    EXPECT_EQ(FormatStandardAtmosphereValue(c.fValue, c.szUnit), c.szText) << c.fValue;
  }
}

// Shows a fresh dialog for each test. It has to be on screen because isVisible is false for a
// child of a hidden window, which would make the checks of the rule label meaningless.
class DlgToolStandardAtmosphereTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pDialog = std::make_unique<CDlgToolStandardAtmosphere>(nullptr);
    m_pDialog->show();
  }
  QString Result(int nID) const { return FindControlAs<QLabel>(*m_pDialog, nID)->text(); }
  QLineEdit& Elevation() const {
    return *FindControlAs<QLineEdit>(*m_pDialog, CDlgToolStandardAtmosphere::kElevationID);
  }
  // Replaces the edit's text as the user does, one keystroke at a time.
  void TypeElevation(const char* szText) const {
    // Clearing a filled field is a change of text in itself, so the dialog passes through its
    // refused state before the first key arrives.
    Elevation().clear();
    QTest::keyClicks(&Elevation(), QString::fromUtf8(szText));
  }

  // Declared before the dialog, so it is made first and destroyed last and the services are there
  // for the dialog's whole life.
  testing::CTestApplicationServices m_services;
  std::unique_ptr<CDlgToolStandardAtmosphere> m_pDialog;
};

// Each keystroke that completes an elevation in reach updates the results;
// a text on its way to a number, no number at all or an elevation past the
// troposphere shows no results but why, asks nothing and keeps the last
// elevation, so a negative elevation can be typed.
TEST_F(DlgToolStandardAtmosphereTest, TypingUpdatesTheResultsAndTextsOutOfReachShowWhy) {
  // The dialog opens at 0 m, so these are the sea-level values.
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kTemperatureID), "15.000 \u00b0C");
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kPressureID), "101.32 kPa");
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kDensityID), "1.2250 kg/m\u00b3");
  // Passes through 1, 10 and 100, each an elevation in reach; the results have to be those of the
  // last one.
  TypeElevation("1000");
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kTemperatureID), "8.5000 \u00b0C");
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kPressureID), "89.869 kPa");
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kDensityID), "1.1116 kg/m\u00b3");
  const QLabel& rule = *FindControlAs<QLabel>(*m_pDialog, CDlgToolStandardAtmosphere::kRuleID);
  EXPECT_FALSE(rule.isVisible());
  const struct {
    const char* szText;
    bool bNoNumberOnTheWay;  // no keystroke on the way gives an elevation in reach
  } cases[] = {{"", true},         {"-", true},       {".", true},      {"-.", true},   {"abc", true},
               {"99999", false},   {"1e400", false},  {"-1e400", false}, {"nan", true},  {"-1001", false}};
  // The flag is needed because a refused text can have accepted beginnings: 99999 passes through
  // 9999, which then stays as the elevation, and -1001 leaves -100. Only where no beginning is in
  // reach must the elevation equal the one from before.
  for (const auto& [szText, bNoNumberOnTheWay] : cases) {
    SCOPED_TRACE(szText);
    const float before = m_pDialog->GetElevation();
    TypeElevation(szText);
    // The dialog must not correct or block the text, or a lone minus sign could never become a
    // negative number.
    EXPECT_EQ(Elevation().text(), QString::fromUtf8(szText)) << "the text being typed stays";
    for (const int nID : {CDlgToolStandardAtmosphere::kTemperatureID, CDlgToolStandardAtmosphere::kPressureID,
                          CDlgToolStandardAtmosphere::kDensityID}) {
      EXPECT_TRUE(Result(nID).isEmpty()) << Result(nID).toStdString();
    }
    EXPECT_TRUE(rule.isVisible());
    EXPECT_EQ(rule.text(), "Elevation (m) must be a number from -1000 to 11000.");
    if (bNoNumberOnTheWay) {
      EXPECT_FLOAT_EQ(m_pDialog->GetElevation(), before);
    }
  }
  // The upper limit itself is accepted, and the rule goes away again after the refused texts: 15 -
  // 0.0065 * 11000 = -56.5.
  TypeElevation("11000");
  EXPECT_FALSE(rule.isVisible());
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kTemperatureID), "-56.500 \u00b0C");
  // Starts with a minus sign that is refused by itself, then passes through -5 and -50; 15 + 3.25
  // = 18.25.
  TypeElevation("-500");
  EXPECT_FLOAT_EQ(m_pDialog->GetElevation(), -500.0f);
  EXPECT_EQ(Result(CDlgToolStandardAtmosphere::kTemperatureID), "18.250 \u00b0C");
  // Covers all the typing above, the refused texts included.
  EXPECT_TRUE(m_services.Prompts().GetQuestions().empty()) << "no message while typing";
}

// Another quantity replaces the one series and the horizontal axis's
// title; the user's own plot settings stay.
TEST_F(DlgToolStandardAtmosphereTest, AnotherQuantityKeepsTheUsersPlotSettings) {
  plotting::MPlotCurvilinear& plot = m_pDialog->GetPlot().GetCurvilinearPlot();
  EXPECT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetXAxisTitle(), "Air Temperature (\u00b0C)");
  // A fixed maximum of 3000 m lies below the curve's top of 5000 m, so an axis fitted anew to the
  // data would show up in the checks below.
  plot.GetRectangularSettings().yAxis.fixedMaximum = true;
  plot.GetRectangularSettings().yAxis.maximum = 3000.0f;
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE] = "ISA at the site";
  const struct {
    int nRadioID;
    const char* szAxisTitle;
  } cases[] = {{6168, "Air Pressure (kPa)"}, {5778, "Air Density (kg/m\u00b3)"}, {6298, "Air Temperature (\u00b0C)"}};
  // The dialog starts on the temperature, which therefore comes last, so that each click is a real
  // change and the first quantity is also reached by switching back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szAxisTitle);
    FindControlAs<QRadioButton>(*m_pDialog, c.nRadioID)->click();
    // Still one series: the old curve was taken out, not joined by the new one.
    EXPECT_EQ(plot.GetSeriesCount(), 1u);
    EXPECT_EQ(plot.GetXAxisTitle(), c.szAxisTitle);
    EXPECT_EQ(plot.GetYAxisTitle(), "Elevation Above Mean Sea Level (m)");
    EXPECT_TRUE(plot.GetRectangularSettings().yAxis.fixedMaximum);
    EXPECT_FLOAT_EQ(plot.GetRectangularSettings().yAxis.maximum, 3000.0f);
    EXPECT_EQ(plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE], "ISA at the site");
  }
}

TEST(DlgToolStandardAtmosphere, ShowsItsCaptionsWholeInTheProgramsFont) {
  // Made before the dialog, so the captions are laid out and measured in the program's font. An
  // empty list from CutTexts means that no caption is cut.
  const testing::CProgramFontGuard font;
  testing::CTestApplicationServices services;
  CDlgToolStandardAtmosphere dialog(nullptr);
  dialog.show();
  EXPECT_EQ(testing::CutTexts(dialog), std::vector<std::string>{});
}

}  // namespace
}  // namespace ui
