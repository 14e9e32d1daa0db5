// The turbine output estimator against closed forms, the loss calculator's
// product rule, the settled zero rated power, and the tool's controls.
#include "ui/turbines/dlg_tool_turbine_output_estimator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "grids/fixed_array_grid.h"
#include "grids/ultimate_grid.h"
#include "platform/recording_draw_context.h"
#include "plotting/plot_curvilinear.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/turbines/dlg_turbine_loss_calculator.h"
#include "ui/turbines/estimator_pages.h"
#include "ui/turbines/turbine_library.h"
#include "ui/turbines/turbine_library_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CTurbineProperties;

TEST(TurbineOutputEstimate, ShearMonthlyMeanHistogramMeanAndBinsFollowTheirClosedForms) {
  // The first row is the power law: 80 / 50 = 1.6, raised to 0.14, is about 1.068. Equal heights
  // give 1 whatever the exponent, and a zero or not-a-number height gives 1 as well, so a speed
  // without usable heights stays as measured.
  const struct {
    float hub, anemometer, exponent, factor;
  } shears[] = {{80.0f, 50.0f, 0.14f, static_cast<float>(std::pow(1.6, 0.14))},
                {50.0f, 50.0f, 0.3f, 1.0f},
                {80.0f, 0.0f, 0.14f, 1.0f},
                {80.0f, NAN, 0.14f, 1.0f},
                {0.0f, 50.0f, 0.14f, 1.0f}};
  for (const auto& c : shears) {
    EXPECT_FLOAT_EQ(GetShearFactor(c.hub, c.anemometer, c.exponent), c.factor) << c.hub << " " << c.anemometer;
  }
  std::array<float, 12> months{};
  std::iota(months.begin(), months.end(), 1.0f);
  // February counts as 28.24 days, so the twelve lengths add up to the 365.24 that divides the sum
  // below.
  const double days[12] = {31, 28.24, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  double weighted = 0.0;
  for (int m = 0; m < 12; ++m) {
    weighted += months[static_cast<std::size_t>(m)] * days[m];
  }
  // Speeds of 1 to 12 give about 6.523, against a plain mean of 6.5, so the tolerance tells a
  // day-weighted mean from an unweighted one.
  EXPECT_NEAR(GetDayWeightedAnnualMean(months), weighted / 365.24, 1e-5);

  // A bin counts at its midpoint: (0.5 * 20 + 1.5 * 50 + 2.5 * 30) / 100 = 1.6.
  EXPECT_FLOAT_EQ(GetHistogramMeanSpeed({0.0f, 1.0f, 2.0f, 3.0f}, {20.0f, 50.0f, 30.0f}), 1.6f);
  // These frequencies add up to 50, not 100: (0.5 * 40 + 1.5 * 10) / 100 = 0.35, where dividing by
  // their sum would give 0.7.
  EXPECT_FLOAT_EQ(GetHistogramMeanSpeed({0.0f, 1.0f, 2.0f}, {40.0f, 10.0f}), 0.35f) << "not divided by the sum";
  // Two edges bound a single bin, so two frequencies do not fit them, and -1 reports the mismatch.
  EXPECT_EQ(GetHistogramMeanSpeed({0.0f, 1.0f}, {20.0f, 50.0f}), -1.0f);
  // Bins are whole widths up to 30 m/s, so a width of 7 ends at 28, with edges 0, 7, 14, 21 and
  // 28. The widths 0.05 and 20 give the same 31 edges as a width of 1.
  const struct {
    float width;
    std::size_t edges;
    float top;
  } bins[] = {{1.0f, 31, 30.0f}, {0.5f, 61, 30.0f}, {7.0f, 5, 28.0f}, {0.05f, 31, 30.0f}, {20.0f, 31, 30.0f}};
  for (const auto& c : bins) {
    const std::vector<float> edges = MakeHistogramBinEdges(c.width);
    EXPECT_EQ(edges.size(), c.edges) << c.width;
    EXPECT_FLOAT_EQ(edges.back(), c.top) << c.width;
  }
}

TEST(TurbineOutputEstimate, LossFactorsCombineAsAProduct) {
  // What remains after each loss is multiplied: 0.97 * 0.94 * 0.94 * 0.98 = 0.83995, a loss of
  // 16.005 % where a sum would give 17 %. One factor of 100 % leaves nothing, whatever the others
  // are.
  const struct {
    std::array<float, 7> factors;
    float overall;
  } cases[] = {{{3, 6, 6, 2, 0, 0, 0}, 16.005f},
               {{10, 0, 0, 0, 0, 0, 0}, 10.0f},
               {{100, 5, 0, 0, 0, 0, 3}, 100.0f},
               {{6, 5, 4, 0, 0, 0, 4}, 17.7011f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(GetOverallLossFactor(c.factors), c.overall, 1e-3);
  }
  CDlgTurbineLossCalculator calculator({0, 0, 0, 0, 0, 0, 0}, nullptr);
  calculator.show();
  // QLineEdit sends textEdited for typing but not for setText, so the test emits it by hand. "6x"
  // is read as 6 and "abc" as 0, which brings back the 3, 6, 6, 2 case above.
  for (const auto& [nEdit, szText] : std::vector<std::pair<std::size_t, const char*>>{{0, "3"}, {1, "6"}, {2, "6x"}, {3, "2"}, {4, "abc"}}) {
    calculator.GetFactorEdit(nEdit).setText(QString::fromLatin1(szText));
    emit calculator.GetFactorEdit(nEdit).textEdited(calculator.GetFactorEdit(nEdit).text());
  }
  EXPECT_NEAR(calculator.GetOverallLossFactor(), 16.005f, 1e-3) << "a text that starts with no number counts as 0";
  EXPECT_EQ(FindControlAs<QLabel>(calculator, CDlgTurbineLossCalculator::kOverallID)->text(), "16.005");
}

TEST(TurbineOutputEstimate, EnergyPowerAndCapacityFactorBeforeAndAfterLosses) {
  CTurbineProperties turbine = testing::MakeTurbine("T");
  turbine.m_fRatedPower = 400.0f;
  const SWindResourceHeights heights{50.0f, 0.14f, 80.0f};
  const float shear = GetShearFactor(80.0f, 50.0f, 0.14f);
  // The three losses leave 1, 0.85 and 0 of the gross figures, so both ends of the range are
  // covered.
  for (const float loss : {0.0f, 15.0f, 100.0f}) {
    const STurbineOutputEstimate e = EstimateFromAnnualMean(turbine, heights, 6.0f, 2.0f, 1.225f, loss);
    // The expected energy comes from the turbine's own Weibull method, fed with the mean already
    // raised to hub height. The test thus checks the estimator's scaling and arithmetic, not the
    // energy integral itself.
    const float energy = turbine.GetAnnualEnergyFromWeibull(6.0f * shear, 2.0f, 1.225f);
    EXPECT_FLOAT_EQ(e.m_fMeanSpeedHub, 6.0f * shear);
    EXPECT_FLOAT_EQ(e.m_fAnnualEnergy, energy);
    // The mean power spreads the energy over 8760 hours. An energy of 876000 kWh would be 100 kW,
    // a quarter of the 400 kW rating and so a capacity factor of 25 %.
    EXPECT_FLOAT_EQ(e.m_fMeanPower, energy / 8760.0f);
    EXPECT_FLOAT_EQ(e.m_fCapacityFactor, energy / 8760.0f * 100.0f / 400.0f);
    EXPECT_FLOAT_EQ(e.m_fCapacityFactorAfterLosses, e.m_fCapacityFactor * (1.0f - loss / 100.0f));
    EXPECT_FLOAT_EQ(e.m_fAnnualEnergyAfterLosses, energy * (1.0f - loss / 100.0f));
  }
  EXPECT_NEAR(EstimateFromAnnualMean(turbine, heights, 6.0f, 2.0f, 1.225f, 0.0f).m_fMeanSpeedHub, 6.41f, 0.005f);

  std::array<float, 12> speeds{};
  speeds.fill(6.0f);
  std::array<float, 12> ks{};
  ks.fill(2.0f);
  std::array<float, 12> densities{};
  densities.fill(1.225f);
  const STurbineOutputEstimate monthly = EstimateFromMonthlyMeans(turbine, heights, speeds, ks, densities, 0.0f);
  // The months match the annual figure only if their shares of the year add up to one; the
  // tolerance leaves room for rounding in the sum.
  EXPECT_NEAR(monthly.m_fAnnualEnergy, turbine.GetAnnualEnergyFromWeibull(6.0f * shear, 2.0f, 1.225f), 1.0f)
      << "twelve equal months give the annual energy";

  const std::vector<float> edges = MakeHistogramBinEdges(1.0f);
  // 31 edges make 30 bins. Bins 4 and 5 have the midpoints 4.5 and 5.5, so the mean is 0.6 * 4.5 +
  // 0.4 * 5.5 = 4.9 before shear and about 5.23 at the hub.
  std::vector<float> frequencies(30, 0.0f);
  frequencies[4] = 60.0f;
  frequencies[5] = 40.0f;
  const STurbineOutputEstimate histogram = EstimateFromHistogram(turbine, heights, edges, frequencies, 1.225f, 0.0f);
  EXPECT_FLOAT_EQ(histogram.m_fMeanSpeedAnemometer, 0.6f * 4.5f + 0.4f * 5.5f);
  EXPECT_NEAR(histogram.m_fMeanSpeedHub, (0.6f * 4.5f + 0.4f * 5.5f) * shear, 1e-4);

  // No rated power: no capacity factor, rather than an infinite one.
  turbine.m_fRatedPower = 0.0f;
  // The energy comes from the power curve, so it stays positive while both capacity factors are
  // reported as 0.
  const STurbineOutputEstimate unrated = EstimateFromAnnualMean(turbine, heights, 6.0f, 2.0f, 1.225f, 15.0f);
  EXPECT_EQ(unrated.m_fCapacityFactor, 0.0f);
  EXPECT_EQ(unrated.m_fCapacityFactorAfterLosses, 0.0f);
  EXPECT_GT(unrated.m_fAnnualEnergy, 0.0f);
}

// Puts two turbine files into the user folder before each test, so a tool constructed in the test
// body finds them by name. They have to be written before the tool is made.
class TurbineOutputEstimatorTest : public testing::CTurbineFolders {
 protected:
  void SetUp() override {
    CTurbineProperties tall = testing::MakeTurbine("Tall");
    // Twelve heights, more than the tool offers: the selector holds the first ten beside Custom,
    // so 160 and 92.5 are left out.
    tall.m_afHubHeights = {60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 92.5f};
    WriteTurbine(User(), "Tall.wtp", tall);
    WriteTurbine(User(), "Short.wtp", "Short");
  }
};

// A turbine made in the turbine library while the tool is open is offered
// once the tool is the active window again; the turbine chosen stays.
TEST_F(TurbineOutputEstimatorTest, TheTurbineListFollowsTheLibraryWhenTheToolIsActivated) {
  CDlgToolTurbineOutputEstimator tool(nullptr);
  tool.show();
  ASSERT_TRUE(tool.SelectTurbine("Tall"));
  // Echo must be missing at first, or finding it later would prove nothing about the refresh.
  ASSERT_EQ(tool.GetTurbineList().findText(QStringLiteral("Echo")), -1);
  // A separate library object makes the turbine, so the tool can learn of it only by reading the
  // library again.
  CTurbineLibrary library;
  library.Load();
  CTurbineProperties made = testing::MakeTurbine("Echo");
  ASSERT_GE(library.AddTurbine(made, CTurbineLibrary::kUserFolderKey), 0);
  tool.activateWindow();
  // Window activation arrives through the event loop at a time the test cannot fix, so events are
  // pumped until Echo appears or ten seconds have passed.
  QDeadlineTimer deadline(10000);
  while (tool.GetTurbineList().findText(QStringLiteral("Echo")) < 0 && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_GE(tool.GetTurbineList().findText(QStringLiteral("Echo")), 0);
  EXPECT_EQ(tool.GetTurbineList().currentText().toStdString(), "Tall");
}

TEST_F(TurbineOutputEstimatorTest, CalculatesOnDemandAndEmptiesTheResultsOnEveryChange) {
  CDlgToolTurbineOutputEstimator tool(nullptr);
  tool.show();
  ASSERT_TRUE(tool.SelectTurbine("Tall"));
  EXPECT_EQ(tool.GetHubHeightLabels().size(), 11u) << "Custom and the first ten";
  // The labels start with Custom, so index 3 is the third height: 60, 70, 80.
  EXPECT_EQ(tool.GetHubHeightLabels()[3], "80m");
  QPushButton* pCalculate = FindControlAs<QPushButton>(tool, CDlgToolTurbineOutputEstimator::kCalculateID);
  QLineEdit* pCustom = FindControlAs<QLineEdit>(tool, CDlgToolTurbineOutputEstimator::kCustomHeightID);
  EXPECT_FALSE(pCustom->isEnabled());
  // The choice counts the heights from zero without Custom, so 2 is 80 m although its label has
  // index 3; -1 further down selects Custom.
  tool.SetHubHeightChoice(2);
  EXPECT_FLOAT_EQ(tool.GetHubHeight(), 80.0f);
  EXPECT_TRUE(pCalculate->isEnabled());
  tool.OnCalculateOutput();
  // The button goes out after a calculation and comes back when an input changes.
  EXPECT_FALSE(pCalculate->isEnabled());
  EXPECT_EQ(tool.GetSpeedGrid().GetText(0, 1).toStdString(), "6.41");
  EXPECT_EQ(tool.GetSpeedGrid().GetText(0, 0).toStdString(), "6.00");
  EXPECT_NE(tool.GetEnergyGrid().GetText(0, 1).toStdString(), "");

  tool.SetHubHeightChoice(-1);
  EXPECT_TRUE(pCustom->isEnabled());
  EXPECT_TRUE(tool.HasChangedInputs());
  EXPECT_EQ(tool.GetEnergyGrid().GetText(0, 1).toStdString(), "") << "a change empties the results";
  // A hub at 50 m needs no shear correction, so the hub speed reads 6.00 like the measured one,
  // and a loss of 100 % leaves exactly no net energy.
  tool.SetCustomHubHeight(50.0f);
  tool.SetOverallLossFactor(100.0f);
  tool.OnCalculateOutput();
  EXPECT_EQ(tool.GetSpeedGrid().GetText(0, 1).toStdString(), "6.00");
  EXPECT_EQ(tool.GetEstimate().m_fAnnualEnergyAfterLosses, 0.0f);

  tool.SetInputKind(CDlgToolTurbineOutputEstimator::FREQUENCY_HISTOGRAM);
  CDlgTOTFrequencyHistogram& histogram = tool.GetHistogramPage();
  EXPECT_EQ(histogram.GetGrid().GetNumberOfRows(), 30);
  EXPECT_EQ(histogram.GetGrid().GetText(-1, 29).toStdString(), "29 - 30");
  // SetText takes the column before the row, while OnGridCellChanged takes the row before the
  // column. Row 5 is the bin from 5 to 6 m/s, so all the time there gives a mean of 5.5.
  histogram.GetGrid().SetText(0, 5, QStringLiteral("100"));
  histogram.OnGridCellChanged(5, 0);
  tool.OnCalculateOutput();
  EXPECT_FLOAT_EQ(tool.GetEstimate().m_fMeanSpeedAnemometer, 5.5f);
  histogram.SetBinSize(0.5f);
  EXPECT_EQ(histogram.GetGrid().GetNumberOfRows(), 60);
  EXPECT_EQ(std::accumulate(histogram.m_afFrequencies.begin(), histogram.m_afFrequencies.end(), 0.0f), 0.0f)
      << "new bins clear the typed frequencies";

  // The answer must be in place before OnLossCalculator runs, because that call opens a modal
  // dialog and does not return until it is closed.
  m_prompts.AnswerDialog([](QDialog& dialog) {
    auto& calculator = dynamic_cast<CDlgTurbineLossCalculator&>(dialog);
    calculator.GetFactorEdit(0).setText(QStringLiteral("10"));
    for (std::size_t n = 1; n < 7; ++n) {
      calculator.GetFactorEdit(n).setText(QStringLiteral("0"));
    }
    // One signal is enough: the calculator reads all seven fields again on any edit, so the zeros
    // set above are taken in too.
    emit calculator.GetFactorEdit(0).textEdited(QStringLiteral("10"));
    return true;
  });
  tool.OnLossCalculator();
  EXPECT_EQ(FindControlAs<QLineEdit>(tool, CDlgToolTurbineOutputEstimator::kOverallLossID)->text(), "10");
  EXPECT_EQ(tool.GetLossFactors()[0], 10.0f);
}

// The histogram's plot shows a bar per bin as the table holds it, scaled to
// the values typed; a histogram without time, or with a negative value,
// calculates nothing and says why; Escape in its grid closes the tool as
// anywhere else in it.
TEST_F(TurbineOutputEstimatorTest, HistogramPlotFollowsItsTableAndAnEmptyHistogramSaysWhy) {
  CDlgToolTurbineOutputEstimator tool(nullptr);
  // The bars are measured in pixels below, so the window gets a definite size.
  tool.resize(900, 700);
  tool.show();
  ASSERT_TRUE(tool.SelectTurbine("Tall"));
  tool.SetInputKind(CDlgToolTurbineOutputEstimator::FREQUENCY_HISTOGRAM);
  CDlgTOTFrequencyHistogram& histogram = tool.GetHistogramPage();
  QPushButton* pCalculate = FindControlAs<QPushButton>(tool, CDlgToolTurbineOutputEstimator::kCalculateID);
  QLabel* pRule = FindControlAs<QLabel>(tool, CDlgToolTurbineOutputEstimator::kRuleID);
  EXPECT_FALSE(pCalculate->isEnabled()) << "nothing typed yet";
  EXPECT_TRUE(pRule->isVisibleTo(&tool));
  EXPECT_NE(pRule->text().toStdString().find("the histogram holds no time"), std::string::npos)
      << pRule->text().toStdString();
  // The handler is called directly, past the disabled button, to show that it refuses an empty
  // histogram by itself.
  tool.OnCalculateOutput();
  EXPECT_EQ(tool.GetEnergyGrid().GetText(0, 1).toStdString(), "") << "no 0 kWh passed off as a result";

  const struct {
    int row;
    const char* value;
  } typed[] = {{3, "10"}, {6, "60"}, {9, "30"}};
  for (const auto& c : typed) {
    histogram.GetGrid().SetText(0, c.row, QString::fromLatin1(c.value));
    histogram.OnGridCellChanged(c.row, 0);
  }
  EXPECT_TRUE(pCalculate->isEnabled());
  EXPECT_FALSE(pRule->isVisibleTo(&tool));
  plotting::MPlotCurvilinear& plot = histogram.GetPlot();
  platform::CRecordingDC dc;
  // Drawing into the recording context keeps the points of each shape, so the bars can be measured
  // without reading pixels back.
  plot.DrawBars(dc);
  std::map<int, int> heights;  // by bar's left pixel
  for (const platform::SDrawRecord& record : dc.GetRecords()) {
    if (record.points.empty()) {
      continue;
    }
    const auto [left, right] = std::minmax_element(record.points.begin(), record.points.end(),
                                                   [](auto a, auto b) { return a.x < b.x; });
    const auto [top, bottom] = std::minmax_element(record.points.begin(), record.points.end(),
                                                   [](auto a, auto b) { return a.y < b.y; });
    // Records without vertical extent are not bars and would otherwise add entries to the map.
    if (bottom->y > top->y) {
      heights[left->x] = bottom->y - top->y;
    }
  }
  ASSERT_EQ(heights.size(), 3u) << "a bar for each bin with time";
  std::vector<int> byBin;
  for (const int bin : {3, 6, 9}) {
    // With bins 1 m/s wide, bin 3 starts at 3 m/s, so its number is also the speed at its left
    // edge.
    const int left = plot.XToPixel(static_cast<float>(bin));
    ASSERT_TRUE(heights.count(left)) << bin;
    byBin.push_back(heights[left]);
  }
  // 10, 60 and 30 %: the tallest six times the shortest, within a pixel.
  EXPECT_NEAR(static_cast<double>(byBin[1]) / byBin[0], 6.0, 0.7);
  EXPECT_NEAR(static_cast<double>(byBin[2]) / byBin[0], 3.0, 0.4);

  histogram.GetGrid().SetText(0, 4, QStringLiteral("-5"));
  histogram.OnGridCellChanged(4, 0);
  EXPECT_FALSE(pCalculate->isEnabled());
  EXPECT_EQ(pRule->text().toStdString(), "Frequency (%) must not be negative.");
  // Typing 0 over the negative value is enough to make the histogram valid again.
  histogram.GetGrid().SetText(0, 4, QStringLiteral("0"));
  histogram.OnGridCellChanged(4, 0);
  tool.OnCalculateOutput();
  EXPECT_NE(tool.GetEnergyGrid().GetText(0, 1).toStdString(), "");

  // The key goes to the grid itself, which must pass Escape on to the dialog rather than keep it.
  histogram.GetGrid().setFocus();
  QTest::keyClick(&histogram.GetGrid(), Qt::Key_Escape);
  EXPECT_FALSE(tool.isVisible()) << "Escape in the grid closes the tool";
  EXPECT_EQ(tool.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace ui
