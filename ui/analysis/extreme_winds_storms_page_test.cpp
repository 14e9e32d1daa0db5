/*
 * Tests the independent-storms page of the extreme-wind analysis over a generated mast, with a
 * recording host in place of the window. The message texts are checked by themselves first. For
 * the rest, the fixture writes storms of chosen peaks into the mast, gives the host the mast's
 * settings and hosts the page; the tests then click and type, and read back the page's controls,
 * the host's settings and its count of computations. Expected values come from a second unit
 * computed from the same workbook and the host's current settings, so it reflects only changes
 * made before it.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <algorithm>
#include <functional>

#include "engine/analysis/statistics/extremes/extreme_wind_test_helpers.h"
#include "grids/formatters/extreme_value_poe_table.h"
#include "grids/formatters/extreme_winds_tables.h"
#include "plotting/plot_time_series_common_data.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/analysis/dlg_analyze_extreme_winds_mis.h"
#include "ui/analysis/extreme_winds_pages_test_helpers.h"
#include "widgets/application_services_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaGumbelFit;
using aeolyx_engine_lib::SStormThresholdProposal;
using aeolyx_engine_lib::testing::kStepsPerDay;
using aeolyx_engine_lib::testing::SExtremeWindMast;
using testing::Control;
using testing::CRecordingHost;
using testing::TableText;
using testing::Text;

// 1096 days of steps. The mast has this length and Open spreads its storms over it, so a storm
// count divided by three is close to the yearly rate.
constexpr std::uint64_t kThreeYears = (365 + 365 + 366) * kStepsPerDay;

TEST(ExtremeWindsStormsTexts, DescriptionAndThresholdMessages) {
  // The rate counts all the storms, not just the fitted ones: 84 peaks in 7 years are 12.0 a year
  // though only 30 are used.
  EXPECT_EQ(CDlgAnalyzeExtremeWindsMIS::GetStormsDescription(30, 84, 7.0f),
            "the largest 30 out of 84 storm peaks (12.0 storms per year).");
  EXPECT_EQ(CDlgAnalyzeExtremeWindsMIS::GetStormsDescription(84, 84, 7.0f),
            "all 84 storm peaks (12.0 storms per year).");
  // A record of zero years reads as 0.0 storms per year instead of dividing by zero.
  EXPECT_EQ(CDlgAnalyzeExtremeWindsMIS::GetStormsDescription(3, 3, 0.0f), "all 3 storm peaks (0.0 storms per year).");
  const std::string base =
      "Aeolyte cannot find a threshold wind speed that results in the recommended storm frequency of 20 storms/yr.";
  const std::string more = " Try increasing the number of hours of separation below which to merge storms.";
  const std::string fewer = " Try decreasing the number of hours of separation below which to merge storms.";
  struct SCase {
    std::int32_t m_nStatus;
    float m_fSeparation;
    std::string m_strText;
  };
  // Too many storms asks for a longer separation, even from 0 hours. Too few asks for a shorter
  // one, which is impossible at 0, so there the base text stands alone. A status that is neither
  // gets no advice at any separation.
  for (const SCase& c : {SCase{SStormThresholdProposal::TOO_MANY_STORMS, 48.0f, base + more},
                         SCase{SStormThresholdProposal::TOO_MANY_STORMS, 0.0f, base + more},
                         SCase{SStormThresholdProposal::TOO_FEW_STORMS, 48.0f, base + fewer},
                         SCase{SStormThresholdProposal::TOO_FEW_STORMS, 0.0f, base},
                         SCase{SStormThresholdProposal::NO_SETTINGS, 48.0f, base}}) {
    EXPECT_EQ(CDlgAnalyzeExtremeWindsMIS::GetThresholdNotFoundText(c.m_nStatus, c.m_fSeparation), c.m_strText);
  }
}

// Three years of storms, each six steps at its peak, on the page as the
// windows host it.
class StormsPage : public ::testing::Test {
 protected:
  // Storm j starts at 500 + j * (kThreeYears - 1000) / nStorms, multiplied before the integer
  // division so that the spacing stays even. The first starts at step 500 and the last before
  // kThreeYears - 500, so the six steps of each run stay inside the mast.
  void Open(std::uint64_t nStorms, const std::function<float(std::uint64_t)>& peak) {
    for (std::uint64_t j = 0; j < nStorms; ++j) {
      m_mast.SetRun(500 + j * (kThreeYears - 1000) / nStorms, 6, peak(j));
    }
    // The host needs its settings before HostPage, whose first computation dereferences them.
    // HostPage then sets the count back to 0, so the tests count only what they cause themselves.
    m_host.m_settings = m_mast.Settings();
    m_pPage = std::make_unique<CDlgAnalyzeExtremeWindsMIS>(&m_mast.m_workbook, &m_host, nullptr);
    testing::HostPage(m_host, *m_pPage, m_parent, 1000, 600);
  }
  // Peaks run from 12.0 to 31.5 in steps of 0.5, each value three times. Some lie below the
  // threshold of 15 and the rest at or above it, and 120 storms are about 40 a year, so raising
  // the threshold can bring the rate down to 20.
  void OpenWithSpreadPeaks() {
    Open(120, [](std::uint64_t j) { return 12.0f + static_cast<float>(j % 40) * 0.5f; });
  }
  aeolyx_engine_lib::CVizadivaExtremeWind Direct() const {
    aeolyx_engine_lib::CVizadivaExtremeWind unit;
    // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(unit.Generate(m_mast.m_workbook, *m_host.m_settings));
    return unit;
  }
  void Click(int nID) { QTest::mouseClick(&Control<QAbstractButton>(*m_pPage, nID), Qt::LeftButton); }

  // The order of the members matters. The host keeps a reference to the mast's workbook, so the
  // mast comes first; the page is a child of m_parent and also owned by the pointer, so it comes
  // last and is destroyed before the parent could delete it.
  testing::CTestApplicationServices m_services;
  SExtremeWindMast m_mast{"2021-01-01T00:00:00Z", kThreeYears};
  CRecordingHost m_host{m_mast.m_workbook};
  QWidget m_parent;
  std::unique_ptr<CDlgAnalyzeExtremeWindsMIS> m_pPage;
};

// The texts and the tables are the directly computed unit's; R2 is named
// only with the simple fit; the threshold line sits at the threshold on
// every pane.
TEST_F(StormsPage, TextsTablesAndThresholdLineAreTheDirectUnits) {
  OpenWithSpreadPeaks();
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_SEPARATION_UNITS), "hours");
  EXPECT_EQ(Control<QLineEdit>(*m_pPage, IDC_EXTREME_THRESHOLD).text(), "15");
  const aeolyx_engine_lib::CVizadivaExtremeWind unit = Direct();
  const CVizadivaGumbelFit& fit = unit.m_mis.m_fit;
  ASSERT_TRUE(fit.IsFitted());
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_FIT_INFO),
            "Gumbel curve fit obtained using " + CDlgAnalyzeExtremeWindsMIS::GetStormsDescription(
                                                     fit.m_nFitValueCount, fit.m_afValues.size(), fit.m_fYears));
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_GUMBEL_PARAMETERS),
            CDlgAnalyzeExtremeWindsGumbel::GetParametersText(fit, unit.m_nDecimalsSpeed, false));

  // Set up by hand with the direct unit's result and decimals, so equal text shows that the page
  // gave its own grid the same.
  CGridFormatterIndependentStorms storms;
  storms.m_pResult = &unit.m_mis;
  storms.m_pUnits = &unit;
  storms.m_nDecimals = static_cast<int>(unit.m_nDecimalsSpeed);
  EXPECT_EQ(TableText(*m_pPage, IDC_EXTREME_MAXIMA_GRID), TableText(storms));
  CGridFormatterExtremeValueAnalysisPOE poe;
  poe.m_pFit = &fit;
  poe.m_bStorms = 1;
  EXPECT_EQ(TableText(*m_pPage, IDC_EXTREME_POE_GRID), TableText(poe));
  // Equal tables could both lack the storm wording, so it is looked for by itself.
  EXPECT_NE(TableText(poe).find("Single Storm"), std::string::npos) << TableText(poe);

  plotting::CTripleTSPlotWithLegend& panel = m_pPage->GetTimeSeriesPlot().GetPanel();
  for (int nPane = 0; nPane < plotting::CTripleTSPlotWithLegend::kPanes; ++nPane) {
    const auto& labels = panel.GetPane(nPane).m_yCustomLabels;
    ASSERT_EQ(labels.size(), 1u) << nPane;
    EXPECT_FLOAT_EQ(labels[0].fValue, 15.0f);
    EXPECT_EQ(labels[0].text, "");
  }

  Click(IDC_EXTREME_FIT_SIMPLE);
  // One click makes one computation, counted from the 0 that HostPage left.
  EXPECT_EQ(m_host.m_nComputations, 1);
  // Computed anew because the click changed the host's settings; the unit above still holds the
  // earlier fit.
  const aeolyx_engine_lib::CVizadivaExtremeWind simple = Direct();
  ASSERT_TRUE(simple.m_mis.m_fit.IsFitted());
  EXPECT_EQ(Text(*m_pPage, IDC_EXTREME_GUMBEL_PARAMETERS),
            CDlgAnalyzeExtremeWindsGumbel::GetParametersText(simple.m_mis.m_fit, simple.m_nDecimalsSpeed, true));
  EXPECT_NE(Text(*m_pPage, IDC_EXTREME_GUMBEL_PARAMETERS).find("   R2 = "), std::string::npos);
}

// A found threshold is stored and computed with; found again (the same
// within the tolerance) it still computes once more.
TEST_F(StormsPage, SetRecommendedStoresTheFoundThreshold) {
  OpenWithSpreadPeaks();
  // Searched before the click, from the same settings the page will start from, so the two
  // thresholds can be compared exactly.
  const SStormThresholdProposal proposal = Direct().FindRecommendedStormThreshold(m_mast.m_workbook);
  ASSERT_EQ(proposal.m_eStatus, SStormThresholdProposal::FOUND);
  Click(IDC_EXTREME_SET_RECOMMENDED);
  EXPECT_EQ(m_host.m_settings->m_settingsMIS.m_fStormThreshold, proposal.m_fThreshold);
  EXPECT_EQ(m_host.m_nComputations, 1);
  EXPECT_EQ(Control<QLineEdit>(*m_pPage, IDC_EXTREME_THRESHOLD).text(),
            QString::number(static_cast<double>(proposal.m_fThreshold)));
  // The unit's own settings show that the run used the new threshold, not just that the host
  // stored it.
  EXPECT_EQ(m_host.m_unit.m_pSettings->m_settingsMIS.m_fStormThreshold, proposal.m_fThreshold);
  Click(IDC_EXTREME_SET_RECOMMENDED);
  EXPECT_EQ(m_host.m_nComputations, 2);
  EXPECT_TRUE(m_services.Prompts().GetQuestions().empty());
}

// No threshold gives twenty storms a year: the box says why, with advice
// on the separation where it helps, and nothing is stored.
TEST_F(StormsPage, SetRecommendedExplainsAFailedSearch) {
  // 15 equal storms in three years are 5 a year, and no threshold can raise that to 20.
  Open(15, [](std::uint64_t) { return 30.0f; });
  struct SCase {
    const char* m_szSeparation;
    bool m_bAdvice;
  };
  for (const SCase c : {SCase{"48", true}, SCase{"0", false}}) {
    SCOPED_TRACE(c.m_szSeparation);
    auto& separation = Control<QLineEdit>(*m_pPage, IDC_EXTREME_SEPARATION);
    // Selected first so that the typed digits replace the old text instead of adding to it.
    separation.selectAll();
    QTest::keyClicks(&separation, c.m_szSeparation);
    // Read after the typing, so that computations made by the edit itself are not counted against
    // the button.
    const int nComputations = m_host.m_nComputations;
    // The answer is set before the click because the box opens during it.
    m_services.Prompts().AnswerMessageBoxSaying("storms/yr.", platform::EPromptAnswer::Ok);
    Click(IDC_EXTREME_SET_RECOMMENDED);
    ASSERT_FALSE(m_services.Prompts().GetQuestions().empty());
    // The questions of both passes collect in one list, so the last is this pass's.
    const std::string text = m_services.Prompts().GetQuestions().back().strText;
    EXPECT_EQ(text.find("Try decreasing") != std::string::npos, c.m_bAdvice) << text;
    EXPECT_FLOAT_EQ(m_host.m_settings->m_settingsMIS.m_fStormThreshold, 15.0f);
    EXPECT_EQ(m_host.m_nComputations, nComputations);
  }
}

TEST_F(StormsPage, TooManyStormsAdviseALongerSeparation) {
  // 90 equal storms are 30 a year. A threshold keeps them all or drops them all, so none gives 20.
  Open(90, [](std::uint64_t) { return 30.0f; });
  m_services.Prompts().AnswerMessageBoxSaying("Try increasing", platform::EPromptAnswer::Ok);
  Click(IDC_EXTREME_SET_RECOMMENDED);
  EXPECT_EQ(m_services.Prompts().GetQuestions().size(), 1u);
  EXPECT_EQ(m_host.m_nComputations, 0);
}

// Threshold text without a number is refused: nothing is computed, the
// stored threshold stays, and the page names the field and its range.
TEST_F(StormsPage, ThresholdTextWithoutANumber) {
  OpenWithSpreadPeaks();
  const float before = m_host.m_settings->m_settingsMIS.m_fStormThreshold;
  auto& threshold = Control<QLineEdit>(*m_pPage, IDC_EXTREME_THRESHOLD);
  threshold.selectAll();
  QTest::keyClicks(&threshold, "x");
  EXPECT_EQ(m_host.m_nComputations, 0);
  EXPECT_EQ(m_host.m_settings->m_settingsMIS.m_fStormThreshold, before);
  // The message is looked for among all the labels and must be visible, as a hidden label with the
  // same text would tell the user nothing.
  const QList<QLabel*> labels = m_pPage->findChildren<QLabel*>();
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QLabel* pLabel) {
    return pLabel->isVisible() && pLabel->text() == QStringLiteral("Storm threshold must be a number from 0 to 1000.");
  }));
}

}  // namespace
}  // namespace ui
