// The extreme wind tool hands the Gumbel fit the exponent, method and
// duration its controls say, shows what the fit gives, and says why a fit
// failed; a paste refits once.
#include "ui/turbines/dlg_tool_extreme_winds.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "grids/array_grid.h"
#include "grids/ultimate_grid.h"
#include "widgets/control_ids.h"
#include "ui/turbines/turbine_library_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;
using aeolyx_engine_lib::CVizadivaSettingsGumbelFit;

// Holds one dialog for each test, starting with an empty table. The base class is constructed
// before m_dialog and destroyed after it, so its setup surrounds the dialog's whole life.
class ExtremeWindToolTest : public testing::CTurbineFolders {
 protected:
  ExtremeWindToolTest() : m_dialog(nullptr) { m_dialog.show(); }

  // n peaks spread like annual maxima around 30 m/s.
  static std::vector<float> Peaks(std::size_t n) {
    std::vector<float> peaks;
    // The fractional part of a steadily growing product spreads the peaks between 25 and 35
    // without random numbers, so each run gets the same data: index 0 gives 25, index 1 gives
    // 31.18 and index 2 gives 27.361.
    for (std::size_t i = 0; i < n; ++i) {
      // Three decimals, as the table writes and reads them back.
      const double peak = 25.0 + 10.0 * std::fmod(static_cast<double>(i) * 0.618034, 1.0);
      peaks.push_back(static_cast<float>(std::round(peak * 1000.0) / 1000.0));
    }
    return peaks;
  }
  std::string Output(int row) const { return m_dialog.GetOutputGrid().GetText(0, row).toStdString(); }

  CDlgToolExtremeWinds m_dialog;
};

// Each case sets the four choices through the setters, compares what the dialog passed on, and
// then fits the same peaks directly to check the shown results.
TEST_F(ExtremeWindToolTest, HandsTheFitTheExponentMethodAndDurationOfItsControls) {
  const std::vector<float> peaks = Peaks(30);
  m_dialog.SetValues(peaks);
  // For period kind 0 the length is ignored and the duration is the 30 peaks. The customs 1.00005
  // and 0 are both expected to arrive as an exponent of 1, and 1.5 unchanged.
  const struct {
    int nPreconditioning;
    float customExponent;
    int nMethod;
    int nPeriodKind;
    float periodLength;
    float exponent;
    float duration;
  } cases[] = {{0, 1.0f, CVizadivaSettingsGumbelFit::SIMPLE, 0, 1.0f, 1.0f, 30.0f},
               {1, 1.0f, CVizadivaSettingsGumbelFit::HARRIS_1996, 0, 1.0f, 2.0f, 30.0f},
               {2, 1.5f, CVizadivaSettingsGumbelFit::SIMPLE, 1, 12.5f, 1.5f, 12.5f},
               {2, 1.00005f, CVizadivaSettingsGumbelFit::HARRIS_1996, 1, 40.0f, 1.0f, 40.0f},
               {2, 0.0f, CVizadivaSettingsGumbelFit::SIMPLE, 0, 1.0f, 1.0f, 30.0f},
               {0, 1.0f, CVizadivaSettingsGumbelFit::HARRIS_1999, 1, 5.0f, 1.0f, 5.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.nPreconditioning << " " << c.nMethod << " " << c.nPeriodKind);
    m_dialog.SetPeriodKind(c.nPeriodKind);
    m_dialog.SetPeriodLength(c.periodLength);
    m_dialog.SetPreconditioning(c.nPreconditioning, c.customExponent);
    m_dialog.SetMethod(c.nMethod);
    EXPECT_FLOAT_EQ(m_dialog.GetFitSettings().m_fExponent, c.exponent);
    EXPECT_EQ(m_dialog.GetFitSettings().m_eMethod, c.nMethod);
    EXPECT_FLOAT_EQ(m_dialog.GetDuration(), c.duration);

    CVizadivaSettingsGumbelFit settings;
    settings.m_fExponent = c.exponent;
    settings.m_eMethod = c.nMethod;
    // The direct fit can match because Peaks rounds to three decimals, and the values survive
    // their way through the grid.
    CVizadivaGumbelFit direct;
    const bool bFitted = direct.Fit(peaks, settings, c.duration, "m/s", 2, 3);
    ASSERT_EQ(m_dialog.GetFit().IsFitted(), bFitted);
    // When both fits fail, a blank result cell is the right outcome and there are no numbers to
    // compare.
    if (!bFitted) {
      EXPECT_EQ(Output(0), "");
      continue;
    }
    const auto text = [](float value, const std::string& label) {
      return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, 3, true) + " " + label;
    };
    EXPECT_EQ(Output(0), text(direct.GetSpeedForReturnPeriod(50.0f), "m/s"));
    EXPECT_EQ(Output(1), text(direct.m_fScale, direct.GetLabel()));
    EXPECT_EQ(Output(2), text(direct.m_fMode, direct.GetLabel()));
    EXPECT_EQ(m_dialog.GetStatusLevel(), 1);
  }
}

// The steps build on one another: the dialog keeps its values, period kind and method until a
// later step changes them.
TEST_F(ExtremeWindToolTest, SaysHowTheFitWasObtainedOrWhyItFailed) {
  // An empty table with annual maxima has a duration of 0 as well, so this also checks that the
  // missing values are reported first.
  EXPECT_EQ(m_dialog.GetStatus(), "Enter two or more values in the table to the left.  ");
  EXPECT_EQ(m_dialog.GetStatusLevel(), 2);
  EXPECT_EQ(Output(0), "");

  m_dialog.SetValues(Peaks(10));
  EXPECT_EQ(m_dialog.GetStatus(), "Gumbel curve fit obtained using all 10 maxima (1.0 maxima per year).");
  EXPECT_NE(Output(0), "");

  // The typed length counts for kind 1 alone. The ten values from the step before are still there,
  // so the test for too few values passes and the duration is what fails.
  m_dialog.SetPeriodKind(1);
  m_dialog.SetPeriodLength(0.0f);
  EXPECT_EQ(m_dialog.GetStatus(), "You must enter a positive value for the total data duration.");

  m_dialog.SetPeriodKind(0);
  m_dialog.SetMethod(CVizadivaSettingsGumbelFit::HARRIS_1996);
  // 121 is one above the limit for this method and 120, tried next, is the largest count it takes.
  m_dialog.SetValues(Peaks(121));
  EXPECT_EQ(m_dialog.GetStatus(),
            "The Harris 1996 method cannot fit a Gumbel distribution to these values. It is not suitable to use when "
            "the number of data points exceeds 120. Try reducing the number of data points.");
  m_dialog.SetValues(Peaks(120));
  EXPECT_EQ(m_dialog.GetStatus().rfind("Gumbel curve fit obtained using ", 0), 0u) << m_dialog.GetStatus();

  m_dialog.SetMethod(CVizadivaSettingsGumbelFit::HARRIS_1999);
  // A hundred maxima in a hundredth of a year: too many a year for the
  // method to keep two of them.
  m_dialog.SetValues(Peaks(100));
  m_dialog.SetPeriodKind(1);
  // 100 values in 0.01 years are 10000 a year. That clears the lower limit on the rate, so
  // DescribeFit reaches its check on the number of points used.
  m_dialog.SetPeriodLength(0.01f);
  EXPECT_EQ(m_dialog.GetStatus(),
            "The Harris 1999 method cannot find enough points to use for the Gumbel fit. Try reducing the number of "
            "maxima per year.");
  EXPECT_EQ(Output(0), "");
}

// A recognised unit is shown by its standard text, without the typed brackets; an unknown one is
// shown as typed. The grid heading must follow in both cases.
TEST_F(ExtremeWindToolTest, LabelsByTheTypedUnitAndShowsTheExponentOnTheParameters) {
  m_dialog.SetValues(Peaks(12));
  for (const auto& [szTyped, szLabel] : std::vector<std::pair<const char*, const char*>>{
           {"(mph)", "mph"}, {"knots", "knots"}, {"furlongs", "furlongs"}}) {
    m_dialog.SetUnits(szTyped);
    EXPECT_EQ(m_dialog.GetUnitLabel(), szLabel);
    EXPECT_EQ(m_dialog.GetInputGrid().m_aColumns.front().m_strHeading2.toStdString(), szLabel);
  }
  m_dialog.SetUnits("m/s");
  m_dialog.SetPreconditioning(1);
  // Squaring changes the unit of the Gumbel parameters but not that of the 50-year extreme, which
  // is given back as a speed.
  EXPECT_TRUE(Output(0).ends_with(" m/s")) << Output(0);
  EXPECT_TRUE(Output(1).ends_with(" m/s^2")) << Output(1);
  EXPECT_EQ(m_dialog.GetDisplayedPlot(), 2) << "the linearized CDF first";
}

TEST_F(ExtremeWindToolTest, APasteRefitsOnceWhenItIsDone) {
  QString text;
  for (const float peak : Peaks(1000)) {
    text += QString::number(static_cast<double>(peak)) + QLatin1Char('\n');
  }
  // The cell is chosen before the count is taken, so a refit caused by the move would not be
  // mistaken for one caused by the paste.
  CArrayGrid& grid = m_dialog.GetInputGrid();
  grid.GotoCell(0, 0);
  const int nBefore = m_dialog.GetRecomputeCount();
  grid.PasteText(text);
  EXPECT_EQ(m_dialog.GetRecomputeCount(), nBefore + 1);
  // The 1000 lines fill the table's 1000 rows exactly, and the single refit must have seen them
  // all.
  EXPECT_EQ(m_dialog.GetFit().m_afValues.size(), 1000u);
}

}  // namespace
}  // namespace ui
