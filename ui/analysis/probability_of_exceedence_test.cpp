/*
 * Drives the probability of exceedence window through its widgets and compares what it shows with
 * results the tests compute themselves. Each test imports a record into its own workbook, opens
 * the window over it, types a minimum coverage or switches the format, and then runs the engine
 * classes on the window's selected column and filter. Those results, directly or through the grid
 * formatters, are what the window's numbers, labels, tables and plots have to equal. One fixture
 * uses a generated file of five years with graded coverage, written once per suite; the other uses
 * a record far too short for a year. The reference results are computed after the window was
 * driven, because they read its present column, filter and sometimes its coverage.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/analysis/statistics/distributions/vizadiva_probability_of_exceedence.h"
#include "engine/analysis/statistics/periods/vizadiva_period_stats_annual.h"
#include "engine/model/column/data_column.h"
#include "engine/model/workbook/workbook.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "grids/formatters/annual_means_table.h"
#include "grids/formatters/frequency_tables.h"
#include "grids/formatters/probability_of_exceedence_table.h"
#include "grids/grid_formatted_data.h"
#include "platform/files.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "ui/analysis/dlg_analyze.h"
#include "ui/analysis/dlg_analyze_probability_of_exceedence.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "ui/plots/plot_probability_of_exceedence.h"
#include "ui/plots/plot_single_pdf.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CWorkbook;
using testing::Control;
using testing::Text;

// Hourly speeds from 2010 to mid-2014, each year recorded up to its share:
// 2010 whole, 2011 to 90 %, 2012 to 80 %, 2013 to 70 %, 2014 half a year.
// The years' levels differ; a day's cycle averages out.
class CYearsFile {
 public:
  // The file name is appended as is, so the folder path has to end in a separator for the file to
  // lie inside the folder that the destructor removes. The stream closes when the constructor
  // ends, so the file is complete before anyone can ask for its path.
  CYearsFile() : m_sFolder(platform::CreateUniqueTempFolder("aeolyte_exceedence_")) {
    m_sPath = m_sFolder + "years_hourly.csv";
    // Binary mode keeps the explicit \r\n as written; text mode on Windows would turn it into
    // \r\r\n.
    std::ofstream out(m_sPath, std::ios::binary);
    out << "Timestamp,Spd80mN\r\n";
    constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The last share is 1.0 because 2014 is cut by the month loop instead: January to June are 181
    // of 365 days, 49.6 %.
    const double shares[] = {1.0, 0.9, 0.8, 0.7, 1.0};
    char line[64];
    for (int year = 2010; year <= 2014; ++year) {
      // The short rule is enough for 2010 to 2014, where 2012 is the one leap year.
      const bool leap = year % 4 == 0;
      const int nDays = leap ? 366 : 365;
      int nDay = 0;
      for (int month = 0; month < (year == 2014 ? 6 : 12); ++month) {
        // nDay is the zero-based day of the year. It advances in the loop header, so the days
        // skipped by the continue below are counted too.
        for (int day = 1; day <= kDaysInMonth[month] + (leap && month == 1 ? 1 : 0); ++day, ++nDay) {
          // A day is written while its index is below share times days. For 2011 that is 0.9 * 365
          // = 328.5, so days 0 to 328 are written: 329 days, 90.1 %. In the same way 2012 gets 293
          // of 366 days (80.1 %) and 2013 gets 256 of 365 (70.1 %). Each year thus lies just above
          // its round share, and thresholds such as 85 or 75 fall clearly between two years.
          if (nDay >= shares[year - 2010] * nDays) {
            continue;
          }
          for (int hour = 0; hour < 24; ++hour) {
            // The sine runs through one full period in 24 hours and sums to zero, and days are
            // written whole, so a year's mean is its base level however many days it has: 5.0,
            // 5.4, 5.8, 6.2 and 6.6 for 2010 to 2014.
            const double speed = 5.0 + 0.4 * (year - 2010) + 2.0 * std::sin(hour * 3.14159265 / 12.0);
            std::snprintf(line, sizeof line, "%04d-%02d-%02d %02d:00,%.3f\r\n", year, month + 1, day, hour, speed);
            out << line;
          }
        }
      }
    }
  }
  // Removes the folder with everything in it, so the path from GetPath is of use only while this
  // object lives.
  ~CYearsFile() { std::filesystem::remove_all(m_sFolder); }
  const std::string& GetPath() const { return m_sPath; }

 private:
  std::string m_sFolder;
  std::string m_sPath;
};

// Fixture over the generated years. The file is shared by the suite and only read by the tests;
// the workbook and the window are made anew for each test, so a coverage typed in one test does
// not reach the next.
class ProbabilityOfExceedenceWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { s_pFile = new CYearsFile(); }
  static void TearDownTestSuite() {
    delete s_pFile;
    s_pFile = nullptr;
  }
  void SetUp() override {
    testing::ImportAsDataset(m_workbook, s_pFile->GetPath());
    // The window is made after the import, so that it finds a dataset to select its column from.
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeProbabilityOfExceedence>(IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE,
                                                                                 m_workbook);
    // A fatal failure in SetUp keeps the test body from running, so the tests use m_pWindow
    // without checking it again.
    ASSERT_NE(m_pWindow, nullptr);
  }
  // Reads the combo box at each call, so the engine is run on the column the window has selected
  // at that moment.
  aeolyx_engine_lib::TriKey Key() const {
    return Control<CComboBoxOfColumns>(*m_pWindow, IDC_POE_COLUMN).GetSelectedColumnKey();
  }
  // Selecting the whole text first makes the first key replace the old coverage instead of adding
  // to it. The keys arrive one by one, as from a user, so on the way to "65" the edit holds "6"
  // for a moment.
  void TypeCoverage(const char* szText) {
    QLineEdit& edit = Control<QLineEdit>(*m_pWindow, IDC_POE_MIN_COVERAGE);
    edit.selectAll();
    QTest::keyClicks(&edit, QString::fromUtf8(szText));
  }

  static CYearsFile* s_pFile;
  // Declared before the window, so it is destroyed after it; the window is made over this workbook
  // and must not outlive it.
  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeProbabilityOfExceedence> m_pWindow;
};

CYearsFile* ProbabilityOfExceedenceWindow::s_pFile = nullptr;

TEST_F(ProbabilityOfExceedenceWindow, OpensInTheTableWithThePreferredCoverage) {
  EXPECT_TRUE(Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR).isChecked());
  EXPECT_EQ(m_pWindow->GetMinimumCoverage(), 90.0f);
  // An empty reason means that the plot has something to draw. At 90 % two years qualify: 2010
  // with 100 % and 2011 with 90.1 %.
  EXPECT_TRUE(m_pWindow->GetExceedencePlot()->GetNothingToShowReason().empty()) << "years to judge by";
  EXPECT_EQ(Control<QLineEdit>(*m_pWindow, IDC_POE_MIN_COVERAGE).text().toStdString(), "90");
  // The format switch exchanges the histogram plot and the frequency grid; the exceedence plot is
  // expected to be visible in both formats.
  EXPECT_FALSE(m_pWindow->GetHistogramPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetExceedencePlot()->isVisible());
  auto& binsGrid = Control<CGridFormattedData>(*m_pWindow, IDC_POE_FREQUENCY_GRID);
  EXPECT_TRUE(binsGrid.isVisible());
  const QRect annualMeans = Control<CGridFormattedData>(*m_pWindow, IDC_POE_ANNUAL_MEANS_GRID).geometry();
  // QRect::right() is left + width - 1, so a grid starting directly after its neighbour's last
  // pixel passes.
  EXPECT_GE(binsGrid.geometry().left(), annualMeans.right()) << "beside the annual means";
  QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_GRAPHICAL), Qt::LeftButton);
  EXPECT_FALSE(binsGrid.isVisible());
  EXPECT_TRUE(m_pWindow->GetHistogramPlot()->isVisible());
  EXPECT_TRUE(m_pWindow->GetExceedencePlot()->isVisible());
}

// Tables whose results changed while the plots were shown read the new
// results once the table format shows them; both plots keep their titles.
TEST_F(ProbabilityOfExceedenceWindow, TablesFilledWhileHiddenShowTheLatestYears) {
  // The plots are brought up before the coverage changes, so the tables are hidden while their
  // results are replaced.
  QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_GRAPHICAL), Qt::LeftButton);
  TypeCoverage("65");
  aeolyx_engine_lib::CVizadivaPeriodStatsAnnual annual;
  ASSERT_TRUE(annual.GenerateForColumnKey(m_workbook, Key(), *m_pWindow->GetFilterCriteria()));
  const std::vector<float> means = annual.GetMeansWithCoverage(65.0f);
  // At 65 % the years 2010 to 2013 qualify, the last with 70.1 %; 2014 stays out with 49.6 %.
  ASSERT_EQ(means.size(), 4u);
  EXPECT_EQ(m_pWindow->GetExceedencePlot()->GetTitle(), "Probability of Exceedence");
  EXPECT_EQ(m_pWindow->GetHistogramPlot()->GetTitle(), "Frequency Histogram");
  QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR), Qt::LeftButton);
  const CGridFormatterAnnualMeans years(annual, 65.0f);
  const auto& yearsGrid = Control<CGridFormattedData>(*m_pWindow, IDC_POE_ANNUAL_MEANS_GRID);
  // Fatal, because the loops below take their row range from the formatter and would otherwise ask
  // the grid for rows it does not have.
  ASSERT_EQ(yearsGrid.GetNumberOfRows(), years.GetNumberOfRows());
  for (int row = 0; row < years.GetNumberOfRows(); ++row) {
    for (int col = 0; col < years.GetNumberOfColumns(); ++col) {
      EXPECT_EQ(yearsGrid.GetText(col, row), years.GetCellText(col, row)) << col << ", " << row;
    }
  }
  const auto& binsGrid = Control<CGridFormattedData>(*m_pWindow, IDC_POE_FREQUENCY_GRID);
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& histogram = m_pWindow->GetHistogram();
  const CGridFormatterFrequencyByBin bins(
      histogram, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(histogram.m_afEdges, 7)));
  ASSERT_EQ(binsGrid.GetNumberOfRows(), bins.GetNumberOfRows());
  // Compares column 1 only; the test of the units' results further down compares every column of
  // this table.
  for (int row = 0; row < bins.GetNumberOfRows(); ++row) {
    EXPECT_EQ(binsGrid.GetText(1, row), bins.GetCellText(1, row)) << row;
  }
}

// The histogram plot, hidden behind the tables, holds the bins of the
// latest years once the graphical format shows it: each coverage typed
// while the tables showed, and each typed while it showed.
TEST_F(ProbabilityOfExceedenceWindow, TheHistogramShownHoldsTheBinsOfTheLatestYears) {
  // The lambda returns nothing, as the ASSERT macros need. A fatal failure inside it leaves the
  // lambda, not the test, so the remaining coverages are still tried.
  const auto expectBinsOf = [this](float fCoverage) {
    aeolyx_engine_lib::CVizadivaPeriodStatsAnnual annual;
    ASSERT_TRUE(annual.GenerateForColumnKey(m_workbook, Key(), *m_pWindow->GetFilterCriteria()));
    aeolyx_engine_lib::CVizadivaFrequencyByBin histogram;
    // The bin limits are set before the values are binned. They have to agree with the window's
    // own limits, or the two histograms could be divided differently.
    histogram.m_nMinBins = 10;
    histogram.m_nMaxBins = 20;
    histogram.BinValues(annual.GetMeansWithCoverage(fCoverage), m_workbook.GetDataColumn(Key())->GetUnits().m_iUnits,
                        m_workbook.GetDataColumn(Key())->GetUnitsText());
    // A second plot, never shown, turns the expected bins into series. The comparison is therefore
    // between two outputs of the same drawing code, and a difference points to the bins it was
    // given.
    CPlotSinglePDF expected;
    expected.SetData(histogram, 0, false);
    const CPlotSinglePDF& shown = *m_pWindow->GetHistogramPlot();
    ASSERT_TRUE(shown.isVisible());
    ASSERT_EQ(shown.GetSeriesCount(), expected.GetSeriesCount());
    // Two plots without series would pass the loop below without comparing anything.
    ASSERT_GT(shown.GetSeriesCount(), 0u);
    for (std::size_t i = 0; i < expected.GetSeriesCount(); ++i) {
      EXPECT_EQ(shown.GetXValueList(i), expected.GetXValueList(i)) << i;
      EXPECT_EQ(shown.GetYValueList(i), expected.GetYValueList(i)) << i;
    }
    EXPECT_EQ(shown.GetTitle(), "Frequency Histogram");
  };
  // The two arrays run in parallel: the text goes to the edit, the number to the engine. The
  // coverages take in 4, 5 and 2 years in turn, so a histogram left over from the round before
  // would hold other values.
  const char* const typed[] = {"65", "40", "85"};
  const float coverages[] = {65.0f, 40.0f, 85.0f};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(typed[n]);
    // Going back to the tables hides the plot before the coverage is typed. In the first round the
    // window already opened in this format.
    QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_TABULAR), Qt::LeftButton);
    TypeCoverage(typed[n]);
    QTest::mouseClick(&Control<QRadioButton>(*m_pWindow, IDC_FORMAT_GRAPHICAL), Qt::LeftButton);
    expectBinsOf(coverages[n]);
  }
  // The last round left the graphical format on, so this coverage changes while the histogram is
  // visible. Only 2010 reaches 95 %, which makes it a histogram of a single mean.
  TypeCoverage("95");
  expectBinsOf(95.0f);
}

TEST_F(ProbabilityOfExceedenceWindow, TheYearsOfEnoughCoverageGiveTheUnitsResultsAndTexts) {
  // A typed text and the number of years expected to qualify once it has been typed.
  struct SCase {
    const char* text;
    std::size_t years;
  };
  // A year's coverage is its recorded share of the whole year; a text that
  // is no number is refused, and the coverage before it stays.
  const SCase cases[] = {{"95", 1}, {"85", 2}, {"75", 3}, {"65", 4}, {"40", 5}, {"9x", 5}, {"0", 5}};
  // The cases share one window and their order matters: "9x" relies on the coverage left before
  // it. All five years qualify at 40 % and would at 9 % too, so the count is five whichever number
  // was last accepted. For 95, 85, 75 and 65 each step down lets in one more year.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.text);
    TypeCoverage(c.text);
    EXPECT_EQ(Control<QLineEdit>(*m_pWindow, IDC_POE_MIN_COVERAGE).text().toStdString(), c.text)
        << "the edit keeps what was typed";
    aeolyx_engine_lib::CVizadivaPeriodStatsAnnual annual;
    ASSERT_TRUE(annual.GenerateForColumnKey(m_workbook, Key(), *m_pWindow->GetFilterCriteria()));
    // Takes the coverage from the window and not from the typed text, since the two differ for a
    // refused text. The fixed count in the next check keeps a wrong coverage from passing
    // unnoticed.
    const std::vector<float> means = annual.GetMeansWithCoverage(m_pWindow->GetMinimumCoverage());
    ASSERT_EQ(means.size(), c.years);
    const aeolyx_engine_lib::CDataColumn& column = *m_workbook.GetDataColumn(Key());
    aeolyx_engine_lib::CVizadivaProbabilityOfExceedence exceedence;
    exceedence.Generate(means, column.GetUnits().m_iUnits, column.GetUnitsText());
    aeolyx_engine_lib::CVizadivaFrequencyByBin histogram;
    histogram.m_nMinBins = 10;
    histogram.m_nMaxBins = 20;
    histogram.BinValues(means, column.GetUnits().m_iUnits, column.GetUnitsText());

    const auto& shown = m_pWindow->GetExceedence();
    // Floats are compared for exact equality, which holds because both sides come from the same
    // engine class given the same means in the same order.
    EXPECT_EQ(shown.m_afSortedValues, exceedence.m_afSortedValues);
    EXPECT_EQ(shown.m_afExceedance, exceedence.m_afExceedance);
    EXPECT_EQ(shown.m_fMean, exceedence.m_fMean);
    EXPECT_EQ(shown.m_fStandardDeviation, exceedence.m_fStandardDeviation);
    EXPECT_EQ(shown.m_afNormalValues, exceedence.m_afNormalValues);
    EXPECT_EQ(m_pWindow->GetHistogram().m_afEdges, histogram.m_afEdges);
    EXPECT_EQ(m_pWindow->GetHistogram().m_anCounts, histogram.m_anCounts);
    // This list is not compared with the reference above, so it is checked value by value; an
    // empty list passes.
    for (const float value : shown.m_afNormalExceedance) {
      ASSERT_FALSE(std::isnan(value));
    }
    // Below two years, or with no spread, the empirical points stand alone.
    EXPECT_EQ(shown.m_afNormalValues.empty(), c.years < 2);

    EXPECT_EQ(Text(*m_pWindow, IDC_POE_YEARS), std::to_string(c.years));
    const std::string mean = Text(*m_pWindow, IDC_POE_MEAN);
    const std::string sd = Text(*m_pWindow, IDC_POE_SD);
    // Means between 1 and 10 take three decimals, the deviation the mean's.
    ASSERT_GE(mean.size(), 5u);
    // The fourth character from the end is the point when three decimals follow: in a text like
    // "5.000" it is index 1. The length check before it also keeps the unsigned subtraction from
    // wrapping on a short text.
    EXPECT_EQ(mean[mean.size() - 4], '.') << mean;
    // Half a unit of the third decimal is the most that rounding to three decimals can change.
    EXPECT_NEAR(std::stof(mean), exceedence.m_fMean, 5e-4f);
    // One year has no spread to show.
    if (c.years < 2) {
      EXPECT_EQ(sd, "");
    } else {
      ASSERT_GE(sd.size(), 5u);
      EXPECT_EQ(sd[sd.size() - 4], '.') << sd;
      EXPECT_NEAR(std::stof(sd), exceedence.m_fStandardDeviation, 5e-4f);
    }
    EXPECT_EQ(Text(*m_pWindow, IDC_POE_MEAN_UNITS), column.GetUnitsText());
    EXPECT_EQ(Text(*m_pWindow, IDC_POE_SD_UNITS), column.GetUnitsText());
    // The left column is fitted after the result texts are set.
    for (const int nID : {IDC_POE_YEARS, IDC_POE_MEAN, IDC_POE_SD, IDC_POE_MEAN_UNITS, IDC_POE_SD_UNITS}) {
      // A label narrower than its size hint would cut its text off.
      const auto& label = Control<QLabel>(*m_pWindow, nID);
      EXPECT_GE(label.width(), label.sizeHint().width()) << label.text().toStdString();
    }

    // The tables are their formatters' over the same results.
    const CGridFormatterProbabilityOfExceedence table(exceedence);
    const CGridFormatterAnnualMeans years(annual, m_pWindow->GetMinimumCoverage());
    const auto& exceedenceGrid = Control<CGridFormattedData>(*m_pWindow, IDC_POE_GRID);
    const auto& yearsGrid = Control<CGridFormattedData>(*m_pWindow, IDC_POE_ANNUAL_MEANS_GRID);
    // Both row counts are checked before either loop, so a table with too few rows ends the test
    // instead of being read past its end.
    ASSERT_EQ(exceedenceGrid.GetNumberOfRows(), table.GetNumberOfRows());
    ASSERT_EQ(yearsGrid.GetNumberOfRows(), years.GetNumberOfRows());
    for (int row = 0; row < table.GetNumberOfRows(); ++row) {
      for (int col = 0; col < table.GetNumberOfColumns(); ++col) {
        EXPECT_EQ(exceedenceGrid.GetText(col, row), table.GetCellText(col, row)) << col << ", " << row;
      }
    }
    for (int row = 0; row < years.GetNumberOfRows(); ++row) {
      for (int col = 0; col < years.GetNumberOfColumns(); ++col) {
        EXPECT_EQ(yearsGrid.GetText(col, row), years.GetCellText(col, row)) << col << ", " << row;
      }
    }
    // The histogram's table, its edges with the decimals they need.
    const CGridFormatterFrequencyByBin bins(
        histogram, static_cast<int>(utilities::GetDecimalPlacesNeededForValues(histogram.m_afEdges, 7)));
    const auto& binsGrid = Control<CGridFormattedData>(*m_pWindow, IDC_POE_FREQUENCY_GRID);
    ASSERT_EQ(binsGrid.GetNumberOfRows(), bins.GetNumberOfRows());
    ASSERT_EQ(binsGrid.GetNumberOfColumns(), bins.GetNumberOfColumns());
    for (int row = 0; row < bins.GetNumberOfRows(); ++row) {
      for (int col = 0; col < bins.GetNumberOfColumns(); ++col) {
        EXPECT_EQ(binsGrid.GetText(col, row), bins.GetCellText(col, row)) << col << ", " << row;
      }
    }
  }
}

// The demo mast: a day and a half.
class ProbabilityOfExceedenceOfAShortRecord : public ::testing::Test {
 protected:
  // A day and a half is about 0.4 % of a year, far below the 90 % the window opens with, so no
  // year qualifies.
  void SetUp() override {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeProbabilityOfExceedence>(
        IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE, m_workbook);
    ASSERT_NE(m_pWindow, nullptr);
  }

  CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeProbabilityOfExceedence> m_pWindow;
};

// Its record holds no year of enough coverage: both
// plots say so instead of drawing empty axes, and no label gives a mean or
// a standard deviation of no year.
TEST_F(ProbabilityOfExceedenceOfAShortRecord, ThePlotsSayWhyTheyAreEmpty) {
  EXPECT_NE(m_pWindow->GetExceedencePlot()->GetNothingToShowReason().find("no calendar year"), std::string::npos)
      << m_pWindow->GetExceedencePlot()->GetNothingToShowReason();
  // The histogram is made from the same yearly means, so it has to give the same reason, word for
  // word.
  EXPECT_EQ(m_pWindow->GetHistogramPlot()->GetNothingToShowReason(),
            m_pWindow->GetExceedencePlot()->GetNothingToShowReason());
  // findChildren searches all levels and returns hidden labels too, so a label that is not on
  // screen is held to the same rule.
  for (const QLabel* pLabel : m_pWindow->findChildren<QLabel*>()) {
    EXPECT_FALSE(testing::IsFigureOfNothing(pLabel->text())) << pLabel->text().toStdString();
  }
}

// A filter that lets no step through the demo mast, by its period, by a
// condition no speed meets or by flags that take in none: no histogram's
// edge, no mean of a distribution of no mean and no coverage of a year of
// no step taken, in any table or label; of flags that take in none the
// year's steps stay possible, its coverage 0 % of them.
TEST_F(ProbabilityOfExceedenceOfAShortRecord, AFilterOfNoStepWritesNoFigure) {
  // Kinds of filter differ in what may remain visible, so the sweep below gets its rule from the
  // kind.
  for (const testing::ENothingKind kind :
       {testing::ENothingKind::YEAR_OF_NO_RECORD, testing::ENothingKind::NO_VALUE_OF_ITS_OWN_COLUMN,
        testing::ENothingKind::NO_FLAG_TAKEN_IN}) {
    SCOPED_TRACE(testing::KindOfNothing(kind).m_szName);
    // A new window for each kind starts without the filter of the round before. The new one is
    // built before the old one is destroyed, so for a moment both exist over the same workbook.
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeProbabilityOfExceedence>(
        IDD_ANALYZE_PROBABILITY_OF_EXCEEDENCE, m_workbook);
    ASSERT_TRUE(testing::FilterToNothing(*m_pWindow, m_workbook, kind));
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // figures that were found.
    EXPECT_EQ(testing::FindFiguresOfNothing(*m_pWindow, testing::SweepRuleOf(kind)), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace ui
