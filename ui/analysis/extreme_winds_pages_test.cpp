/*
 * Tests the periodic-maxima page and its Gumbel texts on two levels. The text functions are called
 * directly with prepared fits and numbers; the page itself is hosted over a synthetic mast and
 * driven by clicks, keys and combo choices. The host keeps the settings the page writes and counts
 * computations, so the tests can tell a change of display from a change of input. Direct repeats
 * the computation with those settings to give the expected texts and tables.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cmath>
#include <optional>

#include "engine/analysis/statistics/distributions/vizadiva_gumbel_fit.h"
#include "engine/analysis/statistics/extremes/extreme_wind.h"
#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "engine/foundation/display/number_format.h"
#include "grids/formatters/extreme_value_cdf_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_extreme_winds_pp.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaExtremeWind;
using aeolyx_engine_lib::CVizadivaGumbelFit;
using aeolyx_engine_lib::CVizadivaSettingsExtremeWind;
using aeolyx_engine_lib::EGumbelFitStatus;
using aeolyx_engine_lib::testing::kStepsPerDay;
using aeolyx_engine_lib::testing::SExtremeWindMast;
using testing::Control;
using testing::CRecordingHost;
using testing::TableText;
using testing::Text;

// Every status of a fit in the second line; the first line names the
// scale and mode in the fit's label only for a fitted fit.
TEST(ExtremeWindsGumbelTexts, FitInfoByStatusAndParameters) {
  struct SCase {
    EGumbelFitStatus m_eStatus;
    const char* m_szInfo;
  };
  for (const SCase c :
       {SCase{EGumbelFitStatus::FITTED, "Gumbel curve fit obtained using 3 maxima."},
        SCase{EGumbelFitStatus::INSUFFICIENT_DATA, "Gumbel curve fit failed due to insufficient data points"},
        SCase{EGumbelFitStatus::TOO_MANY_VALUES, "Gumbel curve fit failed because of too many data points"},
        SCase{EGumbelFitStatus::INVALID_INPUTS, "Gumbel curve fit failed due to invalid inputs"},
        SCase{EGumbelFitStatus::ZERO_SLOPE, "Gumbel curve fit failed"},
        SCase{EGumbelFitStatus::NOT_FITTED, "Gumbel curve fit not found"}}) {
    CVizadivaGumbelFit fit;
    fit.m_eStatus = c.m_eStatus;
    // The description ends the sentence of a fitted fit, full stop included; the other statuses
    // leave it out altogether.
    EXPECT_EQ(CDlgAnalyzeExtremeWindsGumbel::GetFitInfoText(fit, "3 maxima."), c.m_szInfo);
    if (c.m_eStatus != EGumbelFitStatus::FITTED) {
      // R2 is asked for here as well, and the text must still be n/a alone.
      EXPECT_EQ(CDlgAnalyzeExtremeWindsGumbel::GetParametersText(fit, 2, true),
                "Gumbel distribution parameters:   n/a");
    }
  }
  CVizadivaGumbelFit fit;
  aeolyx_engine_lib::CVizadivaSettingsGumbelFit settings;
  settings.m_fExponent = 2.0f;
  // A real fit comes first because it sets the fitted status and the label, in which the exponent
  // 2 turns m/s into m/s^2. The parameters are then overwritten with numbers that show the
  // rounding.
  ASSERT_TRUE(fit.Fit({20.0f, 24.0f, 31.0f, 27.0f}, settings, 4.0f, "m/s", 0, 2));
  fit.m_fScale = 1234.6f;
  fit.m_fMode = 12.34f;
  fit.m_fRSquared = 0.98765f;
  EXPECT_EQ(fit.GetLabel(), "m/s^2");
  // One decimal turns 1234.6 into 1,234.6 and 12.34 into 12.3. The second call, with no decimals,
  // gives 1,235 and 12, and adds 0.98765 as 0.988.
  EXPECT_EQ(CDlgAnalyzeExtremeWindsGumbel::GetParametersText(fit, 1, false),
            "Gumbel distribution parameters:   scale = 1,234.6 m/s^2   mode = "
            "12.3 m/s^2");
  EXPECT_EQ(CDlgAnalyzeExtremeWindsGumbel::GetParametersText(fit, 0, true),
            "Gumbel distribution parameters:   scale = 1,235 m/s^2   mode = 12 "
            "m/s^2   R2 = 0.988");
}

TEST(ExtremeWindsGumbelTexts, PeriodicMaximaDescriptionAndMarkup) {
  struct SCase {
    std::size_t m_nMaxima;
    std::uint64_t m_nMonths;
    float m_fYears;
    const char* m_szDescription;
    const char* m_szMarkup;
  };
  // The rate is maxima divided by years: 20 / 5 gives 4.0 and 250 / 2 gives 125.0, while zero
  // years must give 0.0 instead of a division by zero. Twelve months are worded as 1-year in the
  // description and as Yearly in the markup.
  for (const SCase c : {SCase{20, 3, 5.0f, "20 3-month maxima (4.0 peaks per year).", "3-month maxima"},
                        SCase{5, 12, 5.0f, "5 1-year maxima (1.0 peaks per year).", "Yearly maxima"},
                        SCase{7, 1, 0.0f, "7 1-month maxima (0.0 peaks per year).", "1-month maxima"},
                        SCase{250, 1, 2.0f, "250 1-month maxima (125.0 peaks per year).", "1-month maxima"}}) {
    EXPECT_EQ(CDlgAnalyzeExtremeWindsPP::GetMaximaDescription(c.m_nMaxima, c.m_nMonths, c.m_fYears), c.m_szDescription);
    EXPECT_EQ(CDlgAnalyzeExtremeWindsPP::GetMarkupTitle(c.m_nMonths), c.m_szMarkup);
  }
}

// Three whole years with one storm peak each: the periodic-maxima page
// hosted as the extreme-wind windows host it.
class PeriodicMaximaPage : public ::testing::Test {
 protected:
  void SetUp() override {
    // The years begin at days 0, 365 and 731, so days 100, 500 and 900 fall into 2019, 2020 and
    // 2021, one storm in each. The last, at 40, is the value the table test searches for.
    m_mast.SetSpeed(100 * kStepsPerDay, 25.0f);
    m_mast.SetSpeed(500 * kStepsPerDay, 28.0f);
    m_mast.SetSpeed(900 * kStepsPerDay, 40.0f);
    // Has to come before the page is hosted, since a page whose host has no settings shows
    // nothing.
    m_host.m_settings = m_mast.Settings();
    m_pPage = std::make_unique<CDlgAnalyzeExtremeWindsPP>(&m_mast.m_workbook, &m_host, nullptr);
    testing::HostPage(m_host, *m_pPage, m_parent, 900, 600);
  }
  // The unit computed apart from the page with the host's settings.
  CVizadivaExtremeWind Direct() const {
    // Reads the host's settings at the time of the call, so a test that changes them calls this
    // afterwards.
    CVizadivaExtremeWind unit;
    EXPECT_TRUE(unit.Generate(m_mast.m_workbook, *m_host.m_settings));
    return unit;
  }
  void Click(int nID) { QTest::mouseClick(&Control<QAbstractButton>(*m_pPage, nID), Qt::LeftButton); }

  // The host is built on this mast's workbook, so the mast must be declared first. The length is
  // 1096 days because 2020 is a leap year.
  SExtremeWindMast m_mast{"2019-01-01T00:00:00Z", (365 + 366 + 365) * kStepsPerDay};
  CRecordingHost m_host{m_mast.m_workbook};
  QWidget m_parent;
  // Declared last and so destroyed first, while the host and workbook it points to still exist.
  std::unique_ptr<CDlgAnalyzeExtremeWindsPP> m_pPage;
};

// The texts, the period table and the distribution tables are those of
// the unit computed directly; the coverage note is the unit's.
TEST_F(PeriodicMaximaPage, TextsAndTablesAreTheDirectUnits) {
  const CVizadivaExtremeWind unit = Direct();
  const CVizadivaGumbelFit& fit = unit.m_pm.m_fit;
  // Without a fit the parameter line would read n/a on both sides, and the comparison below would
  // pass without testing the numbers.
  ASSERT_TRUE(fit.IsFitted());
  // Three maxima over three years give the 1.0 peaks per year.
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_FIT_INFO),
            "Gumbel curve fit obtained using 3 1-year maxima (1.0 peaks per year).");
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_GUMBEL_PARAMETERS),
            CDlgAnalyzeExtremeWindsGumbel::GetParametersText(fit, unit.m_nDecimalsSpeed, false));
  EXPECT_NE(Text(*m_pPage, IDC_EXTREME_GUMBEL_PARAMETERS).find("scale = "), std::string::npos);
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_COVERAGE_NOTE),
            "Calculations exclude periods with DCR below " +
                utilities::FormatWithDecimalsNeeded(unit.m_pm.m_fMinDataCoverage, 2) + "%");

  // The formatter only points to the unit, which therefore has to live as long as the texts are
  // being read.
  CGridFormatterPeriodicExtremeWinds periods;
  periods.m_pResult = &unit.m_pm;
  periods.m_pUnits = &unit;
  periods.m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
  const std::string periodsText = TableText(periods);
  // Finding the largest storm shows that the table has content, so the equality below is not one
  // of two empty texts.
  EXPECT_NE(periodsText.find("40"), std::string::npos) << periodsText;
  EXPECT_EQ(TableText(*m_pPage, IDC_EXTREME_MAXIMA_GRID), periodsText);
  CGridFormatterExtremeValueAnalysisCDF cdf(fit);
  EXPECT_EQ(TableText(*m_pPage, IDC_EXTREME_CDF_GRID), TableText(cdf));
  EXPECT_NE(TableText(cdf).find("Single Period"), std::string::npos) << TableText(cdf);
}

// Each display and format shows its one plot or table, CDF and linearized
// CDF share the CDF table, the peaks hide both text lines, and none of it
// computes.
TEST_F(PeriodicMaximaPage, DisplaysShowTheirResultWithoutComputing) {
  // The page opens on the linearized CDF as a plot. The cases below leave that combination out, so
  // it is checked here.
  EXPECT_EQ(m_pPage->GetShow(), CDlgAnalyzeExtremeWindsGumbel::LINEARIZED_CDF);
  EXPECT_TRUE(Control<QWidget>(*m_pPage, IDC_EXTREME_LINEARIZED_CDF_PLOT).isVisible());
  struct SCase {
    int m_nShowID;
    int m_nFormatID;
    int m_nShownID;
  };
  for (const SCase c :
       {SCase{IDC_EXTREME_SHOW_PEAKS, IDC_EXTREME_FORMAT_GRAPHICAL, IDC_EXTREME_TIME_SERIES_PLOT},
        SCase{IDC_EXTREME_SHOW_PDF, IDC_EXTREME_FORMAT_GRAPHICAL, IDC_EXTREME_PDF_PLOT},
        SCase{IDC_EXTREME_SHOW_CDF, IDC_EXTREME_FORMAT_GRAPHICAL, IDC_EXTREME_CDF_PLOT},
        SCase{IDC_EXTREME_SHOW_POE, IDC_EXTREME_FORMAT_GRAPHICAL, IDC_EXTREME_POE_PLOT},
        SCase{IDC_EXTREME_SHOW_RETURN_PERIOD, IDC_EXTREME_FORMAT_GRAPHICAL, IDC_EXTREME_RETURN_PERIOD_PLOT},
        SCase{IDC_EXTREME_SHOW_PEAKS, IDC_EXTREME_FORMAT_TABULAR, IDC_EXTREME_MAXIMA_GRID},
        SCase{IDC_EXTREME_SHOW_PDF, IDC_EXTREME_FORMAT_TABULAR, IDC_EXTREME_PDF_GRID},
        SCase{IDC_EXTREME_SHOW_CDF, IDC_EXTREME_FORMAT_TABULAR, IDC_EXTREME_CDF_GRID},
        SCase{IDC_EXTREME_SHOW_LINEARIZED_CDF, IDC_EXTREME_FORMAT_TABULAR, IDC_EXTREME_CDF_GRID},
        SCase{IDC_EXTREME_SHOW_POE, IDC_EXTREME_FORMAT_TABULAR, IDC_EXTREME_POE_GRID},
        SCase{IDC_EXTREME_SHOW_RETURN_PERIOD, IDC_EXTREME_FORMAT_TABULAR, IDC_EXTREME_RETURN_PERIOD_GRID}}) {
    SCOPED_TRACE(::testing::Message() << c.m_nShowID << " " << c.m_nFormatID);
    // Every case sets both the format and the display, so none depends on what the one before left
    // behind.
    Click(c.m_nFormatID);
    Click(c.m_nShowID);
    int nShown = 0;
    // All six plots and five tables are looked at in every case, so one left over from the
    // previous display is caught.
    for (const int nID :
         {IDC_EXTREME_CDF_PLOT, IDC_EXTREME_PDF_PLOT, IDC_EXTREME_LINEARIZED_CDF_PLOT, IDC_EXTREME_POE_PLOT,
          IDC_EXTREME_RETURN_PERIOD_PLOT, IDC_EXTREME_TIME_SERIES_PLOT, IDC_EXTREME_MAXIMA_GRID,
          IDC_EXTREME_RETURN_PERIOD_GRID, IDC_EXTREME_PDF_GRID, IDC_EXTREME_CDF_GRID, IDC_EXTREME_POE_GRID}) {
      const bool bVisible = Control<QWidget>(*m_pPage, nID).isVisible();
      EXPECT_EQ(bVisible, nID == c.m_nShownID) << nID;
      nShown += bVisible ? 1 : 0;
    }
    // The loop alone would pass with nothing visible if the expected control were absent from its
    // list; the count rules that out.
    EXPECT_EQ(nShown, 1);
    const bool bTexts = c.m_nShowID != IDC_EXTREME_SHOW_PEAKS;
    EXPECT_EQ(Control<QLabel>(*m_pPage, IDC_EXTREME_FIT_INFO).isVisible(), bTexts);
    EXPECT_EQ(Control<QLabel>(*m_pPage, IDC_EXTREME_GUMBEL_PARAMETERS).isVisible(), bTexts);
  }
  // The 22 clicks above changed only the display, so the count must still be zero.
  EXPECT_EQ(m_host.m_nComputations, 0);
}

// The period combo opens at twelve months; the stored period again
// computes nothing, another period computes once and rewrites the texts.
TEST_F(PeriodicMaximaPage, PeriodChoiceComputesOnlyOnChange) {
  auto& combo = Control<CComboBoxOfIntegers>(*m_pPage, IDC_EXTREME_PERIOD_MONTHS);
  ASSERT_EQ(combo.count(), 6);
  EXPECT_EQ(combo.currentText(), "12 months");
  EXPECT_EQ(combo.itemText(0), "1 month");
  // Index 5 is the twelve months already selected.
  testing::Choose(combo, 5);
  EXPECT_EQ(m_host.m_nComputations, 0);
  // Index 2 stands for three months, as the stored setting confirms below.
  testing::Choose(combo, 2);
  EXPECT_EQ(m_host.m_nComputations, 1);
  EXPECT_EQ(m_host.m_settings->m_settingsPM.m_nMonthsPerPeriod, 3u);
  // Taken after the choice, so the expected text uses the number of maxima and the years of the
  // three-month fit.
  const CVizadivaExtremeWind unit = Direct();
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_FIT_INFO),
            CDlgAnalyzeExtremeWindsGumbel::GetFitInfoText(
                unit.m_pm.m_fit, CDlgAnalyzeExtremeWindsPP::GetMaximaDescription(unit.m_pm.m_fit.m_afValues.size(), 3,
                                                                                 unit.m_pm.m_fit.m_fYears)));
  // Fixes the wording itself, since the comparison above builds both sides with the same
  // functions.
  EXPECT_NE(Text(*m_pPage, IDC_EXTREME_FIT_INFO).find("3-month maxima"), std::string::npos);
}

// The exponent edit works only for the custom exponent; a value within the
// tolerance is no change, text without a number is refused and the
// exponent stays.
TEST_F(PeriodicMaximaPage, CustomExponentEdits) {
  auto& edit = Control<QLineEdit>(*m_pPage, IDC_EXTREME_CUSTOM_EXPONENT);
  EXPECT_FALSE(edit.isEnabled());
  Click(IDC_EXTREME_PRECONDITION_CUSTOM);
  // Switching to the custom exponent computes once by itself, so the counts in the cases start
  // from 1.
  EXPECT_EQ(m_host.m_nComputations, 1);
  EXPECT_TRUE(edit.isEnabled());
  struct SCase {
    const char* m_szText;
    int m_nComputations;
  };
  // The cases build on each other. The first stays at 1 because the exponent in force is already
  // close to 1. Typing 2 is a real change and raises the count to 2; 2.0001 is too near to count
  // again, and x is no number.
  for (const SCase c : {SCase{"1.00005", 1}, SCase{"2", 2}, SCase{"2.0001", 2}, SCase{"x", 2}}) {
    SCOPED_TRACE(c.m_szText);
    // Selecting the old text lets the first key replace it. The keys arrive one by one, so the
    // texts on the way, such as 2. and 2.0, must not compute either.
    edit.selectAll();
    QTest::keyClicks(&edit, c.m_szText);
    EXPECT_EQ(m_host.m_nComputations, c.m_nComputations);
  }
  // The bound is wide enough for 2.0001 too; it rules out the earlier 1 and an x read as zero.
  EXPECT_NEAR(m_host.m_settings->m_settingsPM.m_fCustomExponent, 2.0f, 1e-3f);
}

// Fresh defaults from the host come back into the controls at a refresh.
TEST_F(PeriodicMaximaPage, RefreshLoadsTheHostsSettings) {
  auto& combo = Control<CComboBoxOfIntegers>(*m_pPage, IDC_EXTREME_PERIOD_MONTHS);
  testing::Choose(combo, 0);
  Click(IDC_EXTREME_PRECONDITION_SQUARE);
  // One computation for the period and one for the exponent; the refresh below must not add a
  // third.
  ASSERT_EQ(m_host.m_nComputations, 2);
  m_host.m_settings = m_mast.Settings();
  // The checks follow at once, so they rely on the message being handled before this call returns.
  platform::SendWindowMessage(m_pPage.get(), platform::WMU_REFRESH);
  EXPECT_EQ(combo.currentText(), "12 months");
  EXPECT_TRUE(Control<QRadioButton>(*m_pPage, IDC_EXTREME_PRECONDITION_NONE).isChecked());
  EXPECT_EQ(m_host.m_nComputations, 2);
}

// Before the host has settings the page shows nothing and writes nothing.
TEST(ExtremeWindsPageWithoutSettings, ShowsAndWritesNothing) {
  SExtremeWindMast mast("2019-01-01T00:00:00Z", 30 * kStepsPerDay);
  CRecordingHost host(mast.m_workbook);
  QWidget parent;
  // Set up by hand, with the host's settings left empty, so the page meets a host that has nothing
  // to give it.
  CDlgAnalyzeExtremeWindsPP page(&mast.m_workbook, &host, nullptr);
  host.m_apPages.push_back(&page);
  ASSERT_TRUE(page.CreateTabWindow(&parent));
  // Parent and page are both shown, so the coverage note found hidden below was hidden by the page
  // and not by an unshown ancestor.
  parent.show();
  page.show();
  // With no settings to write to, the choice must neither fail nor start a computation.
  testing::Choose(Control<CComboBoxOfIntegers>(page, IDC_EXTREME_PERIOD_MONTHS), 1);
  EXPECT_EQ(host.m_nComputations, 0);
  EXPECT_EQ(Text(page, IDC_EXTREME_FIT_INFO), "");
  EXPECT_FALSE(Control<QLabel>(page, IDC_EXTREME_COVERAGE_NOTE).isVisible());
}

}  // namespace
}  // namespace ui
