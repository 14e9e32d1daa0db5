/*
 * Checks the wind speed distribution window by comparing what it shows with a calculation run
 * separately. The fixture imports two mast files and opens the window. Its helpers then run the
 * comparison unit again on the column, filter and bins the window currently holds, and compare
 * fits, bins, curves and grid cells. Tests therefore act on a control first and call the helpers
 * afterwards. Other tests cover the plot choice kept in the profile, the size and contents of the
 * three plots, and a generated ten-year record whose fit is known from an independent script.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/weibull_comparison.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_weibull_algorithm_comparison.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_wind_speed_distribution.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/controls/smart_edit_test_helper.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "plotting/plot_curvilinear_with_legend.h"
#include "ui/plots/plot_weibull_comparison.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaWeibullComparison;
using aeolyx_engine_lib::CWorkbook;
using testing::Control;

// The workbook is filled before the window is made on it, and a test may then change the window
// through its controls. The expectations are read back from those controls, so they follow
// whatever the test has chosen.
class WindSpeedDistributionWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    m_pWindow =
        testing::MakeRefreshedWindow<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, m_workbook);
    // A fatal failure in SetUp keeps the test body from running, so the bodies can dereference the
    // window without checking it.
    ASSERT_NE(m_pWindow, nullptr);
  }
  CComboBoxOfColumns& Columns() const { return Control<CComboBoxOfColumns>(*m_pWindow, IDC_SPEED_DISTRIBUTION_COLUMN); }
  // The bin edits are children of the bin panel, so they are looked up there and not on the window
  // itself.
  CSmartEdit& Edit(int nID) const { return Control<CSmartEdit>(*m_pWindow->GetBinPanel(), nID); }
  // The unit run directly on the window's column, filter and bins.
  void Expected(CVizadivaWeibullComparison& unit) const {
    // The inputs are read from the window at the time of the call. A result computed before a
    // column or bin change would no longer match what the window shows.
    unit.Generate(m_workbook, Columns().GetSelectedColumnKey(), *m_pWindow->GetFilterCriteria(),
                  m_pWindow->GetBinPanel()->m_BinSettings, m_pWindow->GetFilterDescription());
  }
  void ExpectTheUnits() const {
    CVizadivaWeibullComparison expected;
    Expected(expected);
    ExpectTheUnits(expected);
  }
  void ExpectTheUnits(const CVizadivaWeibullComparison& expected) const {
    const CVizadivaWeibullComparison& shown = m_pWindow->GetUnit();
    // Without values, two empty results would agree and prove nothing, so an empty expectation
    // ends the comparison here.
    ASSERT_GT(expected.m_nValueCount, 0u);
    EXPECT_EQ(shown.m_nValueCount, expected.m_nValueCount);
    for (std::size_t i = 0; i < CVizadivaWeibullComparison::FIT_COUNT; ++i) {
      SCOPED_TRACE(i);
      // Exact equality is intended: both runs put the same inputs through the same code, so even
      // the last bit of a float should agree.
      EXPECT_EQ(shown.m_aFitResults[i].m_Distribution.m_fK, expected.m_aFitResults[i].m_Distribution.m_fK);
      EXPECT_EQ(shown.m_aFitResults[i].m_Distribution.m_fA, expected.m_aFitResults[i].m_Distribution.m_fA);
      EXPECT_EQ(shown.m_aFitResults[i].m_fRSquared, expected.m_aFitResults[i].m_fRSquared);
    }
    EXPECT_EQ(shown.m_Histogram.m_afEdges, expected.m_Histogram.m_afEdges);
    EXPECT_EQ(shown.m_afMaximumLikelihoodCurve, expected.m_afMaximumLikelihoodCurve);
    EXPECT_EQ(shown.m_afLayoutraCurve, expected.m_afLayoutraCurve);
    // The comparison grid reads as one filled from the unit run directly.
    QWidget host;
    // The host owns this grid and deletes it when it goes out of scope, so there is no delete
    // here.
    auto* pGrid = new CGridWeibullAlgorithmComparison(&host);
    pGrid->setGeometry(m_pWindow->GetGrid()->geometry());
    host.show();
    pGrid->CreateGrid();
    pGrid->SetResults(expected);
    const CGridWeibullAlgorithmComparison& grid = *m_pWindow->GetGrid();
    ASSERT_EQ(grid.GetNumberOfRows(), pGrid->GetNumberOfRows());
    ASSERT_EQ(grid.GetNumberOfColumns(), pGrid->GetNumberOfColumns());
    int nFilled = 0;
    // Counting from -1 takes in the headings too. The row >= 0 test below keeps the last column's
    // heading in the plain text comparison.
    for (int row = -1; row < grid.GetNumberOfRows(); ++row) {
      for (int col = -1; col < grid.GetNumberOfColumns(); ++col) {
        // The last column is each fit's elapsed time, which differs between
        // two runs of the same fit: a whole number of milliseconds.
        if (col == grid.GetNumberOfColumns() - 1 && row >= 0 && !grid.GetText(col, row).isEmpty()) {
          bool bNumber = false;
          // Commas are removed before parsing, so "1,234" reads as 1234. A failed parse returns 0,
          // which would pass this check, so bNumber is tested as well.
          EXPECT_GE(grid.GetText(col, row).remove(',').toLongLong(&bNumber), 0) << row;
          EXPECT_TRUE(bNumber) << grid.GetText(col, row).toStdString();
        } else {
          EXPECT_EQ(grid.GetText(col, row), pGrid->GetText(col, row)) << col << ", " << row;
        }
        nFilled += grid.GetText(col, row).isEmpty() ? 0 : 1;
      }
    }
    // Guards against two blank grids comparing equal: more than half as many texts as there are
    // cells must be filled, with headings included in the count.
    EXPECT_GT(nFilled, grid.GetNumberOfRows() * grid.GetNumberOfColumns() / 2);
    EXPECT_GT(m_pWindow->GetPlot()->GetCurvilinearPlot().GetSeriesCount(), 4u) << "the bars and the four fits";
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeWindSpeedDistribution> m_pWindow;
};

// The check runs once on the column the window opens with and once on a column of the other
// dataset, so a window that kept the old filter or column would fail the second time.
TEST_F(WindSpeedDistributionWindow, TheFourFitsAndTheGridAreTheUnitsAndTheClearBoxesShowTheBinsItUsed) {
  ASSERT_GT(Columns().count(), 1);
  ExpectTheUnits();
  const std::vector<float>& edges = m_pWindow->GetUnit().m_Histogram.m_afEdges;
  ASSERT_GE(edges.size(), 3u);
  // The edit holds rounded text, so it is compared within a tolerance. The width is taken from the
  // second bin, between edges 1 and 2.
  EXPECT_NEAR(Edit(IDC_BIN_WIDTH_EDIT).text().toFloat(), edges[2] - edges[1], 1e-4f);
  EXPECT_NEAR(Edit(IDC_BIN_START_EDIT).text().toFloat(), edges[0], 1e-4f);

  // A column of the second dataset: the filter panel follows it first.
  const std::string second = m_workbook.GetDatasetIDs(true).at(1);
  int nIndex = -1;
  for (std::size_t i = 0; i < Columns().GetOptions().size() && nIndex < 0; ++i) {
    // Options without a column key return null and are skipped. The loop ends at the first column
    // of the second dataset, because nIndex is then no longer negative.
    const auto* pKey = Columns().GetOptions()[i].GetColumnKey();
    if (pKey != nullptr && pKey->m_sDatasetID == second) {
      nIndex = static_cast<int>(i);
    }
  }
  ASSERT_GE(nIndex, 0);
  testing::Choose(Columns(), nIndex);
  EXPECT_EQ(m_pWindow->GetFilterSubdialog()->GetDatasetID(), second);
  testing::ExpectSensorsOf(*m_pWindow->GetFilterSubdialog(), second);
  ExpectTheUnits();
}

TEST_F(WindSpeedDistributionWindow, TypingAWidthRecalculatesWithoutRewritingTheEdit) {
  QCheckBox& width = Control<QCheckBox>(*m_pWindow->GetBinPanel(), IDC_BIN_WIDTH_CHECK);
  width.click();
  ASSERT_TRUE(Edit(IDC_BIN_WIDTH_EDIT).isEnabled());
  // Counted after the click on the check box, so a recalculation caused by the click cannot pass
  // for one caused by typing.
  const int nRuns = m_pWindow->GetCalculationCount();
  CSmartEdit& edit = Edit(IDC_BIN_WIDTH_EDIT);
  // The trailing zero matters: an edit rewritten from the number could read "0.5", and the text
  // comparison below would show it.
  testing::TypeIntoSmartEdit(edit, QStringLiteral("0.50"));
  EXPECT_GT(m_pWindow->GetCalculationCount(), nRuns);
  EXPECT_EQ(edit.text().toStdString(), "0.50") << "what was typed stays";
  const std::vector<float>& edges = m_pWindow->GetUnit().m_Histogram.m_afEdges;
  ASSERT_GE(edges.size(), 3u);
  EXPECT_FLOAT_EQ(edges[2] - edges[1], 0.5f);
  ExpectTheUnits();
}

// The profile value must be written before the window is made and read after it is destroyed. The
// value 7 matches no plot and must fall back to the frequency plot.
TEST(WindSpeedDistributionPlotChoice, TheProfilesChoiceShowsItsPlotAndTheWindowWritesItBack) {
  const struct {
    int m_nProfile;
    int m_nShown;
  } cases[] = {{0, CDlgAnalyzeWindSpeedDistribution::FREQUENCY_PLOT},
               {1, CDlgAnalyzeWindSpeedDistribution::CUMULATIVE_PLOT},
               {2, CDlgAnalyzeWindSpeedDistribution::WEIBULL_PLOT},
               {7, CDlgAnalyzeWindSpeedDistribution::FREQUENCY_PLOT}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.m_nProfile);
    testing::CTestApplicationServices services;
    services.Profile().WriteProfileInt("FrequencyDistributionAnalysis", "PDFOrCDFOrWeibullPlot", entry.m_nProfile);
    CWorkbook workbook;
    testing::ImportMastFiles(workbook, {testing::kGenericMastFile});
    auto pWindow =
        testing::MakeRefreshedWindow<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, workbook);
    ASSERT_NE(pWindow, nullptr);
    EXPECT_EQ(pWindow->GetPlotChoice(), entry.m_nShown);
    const QRect frequencyPlace = pWindow->GetPlotWindow(CDlgAnalyzeWindSpeedDistribution::FREQUENCY_PLOT)->geometry();
    // Exactly one plot may be visible, yet the hidden ones must already have the same geometry, so
    // that switching does not move or resize the picture.
    for (int i = 0; i < CDlgAnalyzeWindSpeedDistribution::kPlotChoices; ++i) {
      EXPECT_EQ(pWindow->GetPlotWindow(i)->isVisible(), i == entry.m_nShown) << i;
      EXPECT_EQ(pWindow->GetPlotWindow(i)->geometry(), frequencyPlace) << "three plots of one size";
    }
    // The hidden buttons change the choice; closing the window keeps it.
    Control<QRadioButton>(*pWindow, IDC_SPEED_DISTRIBUTION_WEIBULL_CHOICE).click();
    EXPECT_TRUE(pWindow->GetPlotWindow(CDlgAnalyzeWindSpeedDistribution::WEIBULL_PLOT)->isVisible());
    EXPECT_FALSE(pWindow->GetPlot()->isVisible());
    // The window is destroyed here, ahead of the end of the scope, because the choice is expected
    // in the profile only once it has closed. The default of -1 tells a missing entry from a
    // stored one.
    pWindow.reset();
    EXPECT_EQ(services.Profile().ReadProfileInt("FrequencyDistributionAnalysis", "PDFOrCDFOrWeibullPlot", -1),
              CDlgAnalyzeWindSpeedDistribution::WEIBULL_PLOT);
  }
}

// Whichever plot is chosen shows at the size of its place, with the fits'
// curves and the measured data.
TEST_F(WindSpeedDistributionWindow, EachPlotChoiceShowsItsCurvesAtItsPlace) {
  const CVizadivaWeibullComparison& unit = m_pWindow->GetUnit();
  ASSERT_FALSE(unit.m_afObservedCumulative.empty());
  EXPECT_FLOAT_EQ(unit.m_afObservedCumulative.back(), 100.0f) << "every value lies at or below the last edge";
  const int choices[] = {IDC_SPEED_DISTRIBUTION_CUMULATIVE_CHOICE, IDC_SPEED_DISTRIBUTION_WEIBULL_CHOICE,
                         IDC_SPEED_DISTRIBUTION_FREQUENCY_CHOICE};
  // The index runs over the buttons, not the plot numbers, so the plot is looked up through
  // GetPlotChoice after the click. The array needs an entry for each of the kPlotChoices passes.
  for (int i = 0; i < CDlgAnalyzeWindSpeedDistribution::kPlotChoices; ++i) {
    SCOPED_TRACE(i);
    QRadioButton& choice = Control<QRadioButton>(*m_pWindow, choices[i]);
    EXPECT_TRUE(choice.isVisible());
    choice.click();
    // Lets pending show and resize events arrive before the plot's size is compared with its
    // widget's.
    QCoreApplication::processEvents();
    plotting::MPlotCurvilinearWithLegend& shown = *m_pWindow->GetPlotWindow(m_pWindow->GetPlotChoice());
    ASSERT_TRUE(shown.isVisible());
    const plotting::MPlotCurvilinear& plot = shown.GetCurvilinearPlot();
    EXPECT_EQ(plot.GetPlotWidth(), plot.width()) << "a plot first shown after it was placed takes its place";
    EXPECT_EQ(plot.GetPlotHeight(), plot.height());
    EXPECT_GT(plot.width(), 200);
    EXPECT_EQ(plot.GetSeriesCount(), CVizadivaWeibullComparison::FIT_COUNT + 1) << "the four fits and the data";
  }
}

// A generated ten-year ten-minute record, as a logger writes it: Weibull
// speeds whose scale follows the hour of the day, from the generator of
// testdata/crosscheck/weibull_comparison_ten_years.py.
void WriteTenYearRecord(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
  // Declared after the file, so it is destroyed first and flushes its buffer while the file is
  // still open. The record is complete once the function returns.
  QTextStream out(&file);
  out << "Timestamp,Spd80m\n";
  // 3652 days, ten years with two leap days, of 144 ten-minute steps each: 525888 rows, the count
  // the test expects.
  constexpr int kSteps = 3652 * 144;
  std::uint64_t state = 20100101;
  const QDateTime start(QDate(2010, 1, 1), QTime(0, 0), Qt::UTC);
  char line[64];
  for (int i = 0; i < kSteps; ++i) {
    // The state stays below 2147483648, so the product fits in 64 bits. The fixed seed gives the
    // same record on every run.
    state = (state * 1103515245u + 12345u) % 2147483648u;
    // The added half keeps u strictly between 0 and 1. State 0 gives a small positive number and
    // the largest state stays below 1, so the logarithm below is finite.
    const double u = (static_cast<double>(state) + 0.5) / 2147483648.0;
    const double hour = (i % 144) / 6.0;
    // The scale swings between 5.5 at hour 3 and 8.5 at hour 15, passing 7.0 at hour 9 (step 54 of
    // the day).
    const double scale = 7.0 + 1.5 * std::sin(2.0 * std::numbers::pi * (hour - 9.0) / 24.0);
    // Inverts the Weibull distribution with shape 2.1: where 1 - u is 1/e, the speed equals the
    // scale. Mixing the hourly scales widens the whole record, which is why its fitted k is below
    // 2.1.
    const double speed = scale * std::pow(-std::log(1.0 - u), 1.0 / 2.1);
    const QDateTime stamp = start.addSecs(600LL * i);
    std::snprintf(line, sizeof(line), "%s,%.2f\n", stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toLatin1().constData(),
                  speed);
    out << line;
  }
}

TEST(WindSpeedDistributionTenYears, TheFitsAgreeWithTheDataAsAnIndependentComputationSays) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("ten_years.csv"));
  WriteTenYearRecord(path);
  CWorkbook workbook;
  testing::ImportAsDataset(workbook, path.toStdString());
  auto pWindow =
      testing::MakeRefreshedWindow<CDlgAnalyzeWindSpeedDistribution>(IDD_ANALYZE_WIND_SPEED_DISTRIBUTION, workbook);
  ASSERT_NE(pWindow, nullptr);
  const CVizadivaWeibullComparison& unit = pWindow->GetUnit();
  ASSERT_EQ(unit.m_nValueCount, 525888u);
  // weibull_comparison_ten_years.py: the likelihood equation solved
  // exactly gives k 1.98460, A 7.00054; the fit iterates to 0.1 %.
  const CVizadivaWeibullComparison::CWeibullFitResults& ml = unit.m_aFitResults[CVizadivaWeibullComparison::MAXIMUM_LIKELIHOOD];
  EXPECT_NEAR(ml.m_Distribution.m_fK, 1.98460, 0.004);
  EXPECT_NEAR(ml.m_Distribution.m_fA, 7.00054, 0.01);
  // The record spans 0.01 to 30.04 m/s: on the nice grids of that range
  // (0 to 30, 35 or 40 in bins of 0.5 m/s) the script's fit scores 0.99837
  // to 0.99858.
  EXPECT_NEAR(ml.m_fRSquared, 0.99848, 4e-4);
  for (const CVizadivaWeibullComparison::CWeibullFitResults& fit : unit.m_aFitResults) {
    EXPECT_GE(fit.m_fRSquared, 0.0f);
    EXPECT_LE(fit.m_fRSquared, 1.0f);
  }
  // The grid shows the figure with four decimals.
  EXPECT_NEAR(pWindow->GetGrid()->GetText(5, 0).toDouble(), 0.9985, 6e-4);
  // On the Weibull plot the record lies near the fit's straight line
  // between the 5th and the 95th percentile.
  ASSERT_FALSE(unit.m_afWeibullPlotX.empty());
  // A Weibull distribution is a straight line here: ln(-ln(1 - F)) = k (ln v - ln A). At v = A
  // both sides are 0.
  const double logScale = std::log(static_cast<double>(ml.m_Distribution.m_fA));
  for (std::size_t i = 0; i < unit.m_afWeibullPlotX.size(); ++i) {
    const double y = unit.m_afWeibullPlotY[i];
    // The limits are about -2.97 for the 5th percentile and 1.10 for the 95th. Points in the
    // tails, which rest on few values, are left out.
    if (y > std::log(-std::log(0.95)) && y < std::log(-std::log(0.05))) {
      EXPECT_NEAR(y, ml.m_Distribution.m_fK * (unit.m_afWeibullPlotX[i] - logScale), 0.08) << i;
    }
  }
}

}  // namespace
}  // namespace ui
