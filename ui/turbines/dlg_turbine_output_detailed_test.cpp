// The turbine output window's detailed results: the breakdowns offered over
// spans of under two months, 13 months and two years; on a generated
// 13-month mast file every statistic as graph and table, the rose, the
// hour-of-year table, the time series' columns, the scatter with and
// without colour, the histogram over the user's bins, which controls show,
// with curtailment and without, and a filter change; a shortlist of one.
#include "ui/turbines/dlg_turbine_output_detailed.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTextStream>
#include <QtTest/QTest>

#include <cmath>
#include <limits>

#include "engine/analysis/statistics/turbine_output/vizadiva_wind_turbine_output_periods.h"
#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "grids/formatters/grid_formatter.h"
#include "grids/grid_formatted_data.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/rectangular_settings.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/triple_plot_legend.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/turbines/turbine_output_detailed_views.h"
#include "ui/turbines/turbine_output_test_helper.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/panes/filter_of_no_step_test_helper.h"
#include "widgets/panes/filter_sensors_test_helper.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/subdialogs/subdlg_bin_settings.h"
#include "widgets/control_ids.h"
#include "widgets/control_test_helpers.h"
#include "widgets/utilities/date_picker_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::STurbineOutputEntry;
using aeolyx_engine_lib::STurbineOutputResults;
using Detailed = CDlgTurbineOutputDetailed;

TEST(TurbineOutputBreakdowns, FollowTheSpanTheStatisticAndTheDirection) {
  namespace t = aeolyx_engine_lib::testing;
  using aeolyx_engine_lib::EMeasurementType;
  using aeolyx_engine_lib::ToCode;
  using aeolyx_engine_lib::EMeasurementSubtype;
  const struct {
    const char* name;
    std::uint64_t days;
    bool direction;
    int statistic;
    std::vector<int> expected;
  } cases[] = {
      {"under two months", 40, false, STurbineOutputResults::NET_MEAN_POWER,
       {Detailed::BY_HOUR_OF_DAY, Detailed::BY_MONTH, Detailed::BY_MONTH_AND_HOUR, Detailed::BY_HOUR_OF_YEAR,
        Detailed::BY_DAY_AND_HOUR}},
      {"one month", 30, true, STurbineOutputResults::NET_MEAN_POWER,
       {Detailed::BY_HOUR_OF_DAY, Detailed::BY_HOUR_OF_YEAR, Detailed::BY_DAY_AND_HOUR, Detailed::BY_DIRECTION}},
      {"13 months", 396, true, STurbineOutputResults::GROSS_CAPACITY_FACTOR,
       {Detailed::BY_HOUR_OF_DAY, Detailed::BY_MONTH, Detailed::BY_MONTH_OF_DATASET, Detailed::BY_MONTH_AND_HOUR,
        Detailed::BY_YEAR, Detailed::BY_HOUR_OF_YEAR, Detailed::BY_DAY_AND_HOUR, Detailed::BY_DIRECTION}},
      {"two years, curtailed steps", 731, false, STurbineOutputResults::CURTAILED_TIME_STEPS,
       {Detailed::BY_HOUR_OF_DAY, Detailed::BY_MONTH, Detailed::BY_MONTH_OF_DATASET, Detailed::BY_YEAR}},
      {"two years, no statistic", 731, true, 0,
       {Detailed::BY_HOUR_OF_DAY, Detailed::BY_MONTH, Detailed::BY_MONTH_OF_DATASET, Detailed::BY_YEAR,
        Detailed::BY_DIRECTION}},
  };
  for (const auto& c : cases) {
    aeolyx_engine_lib::CDataFrame frame;
    t::SetGrid(frame, "2020-01-01T00:00", t::kTenMinutes, c.days * 144);
    t::AddColumn(frame, "Spd", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN), 80.0f);
    if (c.direction) {
      t::AddColumn(frame, "Dir", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN), 78.0f);
    }
    EXPECT_EQ(GetTurbineOutputBreakdowns(&frame, c.statistic), c.expected) << c.name;
  }
  EXPECT_TRUE(GetTurbineOutputBreakdowns(nullptr, 1).empty());
}

// An hourly mast file of 13 months, 2020-01 to 2021-01, in the real file's
// columns: two speeds, their deviations, a direction and a temperature.
std::string WriteThirteenMonths(const QString& folder) {
  const QString path = folder + QStringLiteral("/mast_13_months.csv");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    return {};
  }
  QTextStream out(&file);
  out << "Timestamp,Spd80mN,Spd60mN,Spd80mNStd,Spd60mNStd,Dir78mS,T2m\n";
  QDateTime time(QDate(2020, 1, 1), QTime(0, 0), QTimeZone::utc());
  for (int i = 0; i < 397 * 24; ++i, time = time.addSecs(3600)) {
    const double speed = 8.0 + 5.0 * std::sin(i * 0.05) + 2.0 * std::sin(i * 0.0007);
    out << time.toString(QStringLiteral("MM/dd/yy HH:mm")) << ',' << QString::number(speed, 'f', 3) << ','
        << QString::number(speed * 0.95, 'f', 3) << ",0.8,0.7," << (i * 7) % 360 << ','
        << QString::number(10.0 + 10.0 * std::sin(i * 0.001), 'f', 2) << '\n';
  }
  return path.toStdString();
}

class TurbineOutputDetails : public testing::CTurbineOutputFixture {
 protected:
  void SetUp() override {
    m_sDataPath = WriteThirteenMonths(m_folder.path());
    ASSERT_FALSE(m_sDataPath.empty());
    if (m_bAfterAnotherMast) {
      testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
    }
    CTurbineOutputFixture::SetUp();
    m_pWindow = Open();
    if (m_bAfterAnotherMast) {
      // The thirteen months, as the user picks them.
      CComboBoxOfDatasets& datasets = *m_pWindow->GetDatasetCombo();
      const std::string last = m_workbook.GetAllDatasets().back()->m_sDatasetID;
      ASSERT_TRUE(datasets.SelectDatasetID(last));
      emit datasets.activated(datasets.currentIndex());
      ASSERT_NE(m_pWindow->GetWorkhorse(), nullptr);
      ASSERT_EQ(m_pWindow->GetWorkhorse()->GetDatasetID(), last);
    }
    m_pWindow->SetCalculatingAutomatically(true);
    ASSERT_TRUE(m_pWindow->AddTurbineToShortlist(Index(*m_pWindow, "Alpha"), 80.0f, m_pWindow->GetUnusedColour()));
    ASSERT_TRUE(m_pWindow->AddTurbineToShortlist(Index(*m_pWindow, "Bravo"), 60.0f, m_pWindow->GetUnusedColour()));
    m_pWindow->OnSettingsChanged();
    ASSERT_EQ(m_pWindow->CountCurrentEntries(), 2u);
  }

  // The thirteen months second in the workbook, after the demo mast.
  bool m_bAfterAnotherMast = false;
  QTemporaryDir m_folder;
  std::unique_ptr<CDlgTurbineOutput> m_pWindow;
};

TEST_F(TurbineOutputDetails, EachStatisticByEachBreakdownAsGraphAndTable) {
  CDlgTurbineOutput& window = *m_pWindow;
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  EXPECT_EQ(detailed.GetDisplayCombo().count(), 10)
      << "time series, summary, six statistics without curtailment, histogram, scatter";
  EXPECT_EQ(detailed.GetGrid().GetNumberOfRows(), 2) << "the summary table";
  detailed.SelectDisplay(Detailed::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER));
  EXPECT_EQ(detailed.GetVersusCombo().count(), 8);
  detailed.SelectSectors(12);
  // The graphs: a line (or rose) per entry; the tables: a row per division
  // and "Overall".
  const struct {
    int versus;
    int rows;
    bool rose;
  } cases[] = {{Detailed::BY_MONTH, 13, false},
               {Detailed::BY_HOUR_OF_DAY, 25, false},
               {Detailed::BY_YEAR, 3, false},
               {Detailed::BY_MONTH_OF_DATASET, 14, false},
               {Detailed::BY_DIRECTION, 13, true}};
  for (const auto& c : cases) {
    detailed.SelectFormat(false);
    detailed.SelectVersus(c.versus);
    ASSERT_EQ(detailed.GetVersusCombo().GetItemData(detailed.GetVersusCombo().currentIndex()), c.versus);
    EXPECT_EQ(detailed.GetRose().isVisible(), c.rose) << c.versus;
    EXPECT_EQ(detailed.GetPlot().isVisible(), !c.rose) << c.versus;
    EXPECT_EQ(c.rose ? detailed.GetRose().GetSeriesCount() : detailed.GetPlot().GetSeriesCount(), 2u) << c.versus;
    // The net statistic's note, except by year.
    EXPECT_EQ(detailed.GetLossNote().isVisible(), c.versus != Detailed::BY_YEAR) << c.versus;
    detailed.SelectFormat(true);
    EXPECT_TRUE(detailed.GetGrid().isVisible()) << c.versus;
    EXPECT_EQ(detailed.GetGrid().GetNumberOfRows(), c.rows) << c.versus;
    EXPECT_EQ(detailed.GetGrid().GetText(-1, c.rows - 1).toStdString(), "Overall") << c.versus;
  }
  const auto& alphaRose = window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByDirection.m_aSectorResults;
  ASSERT_EQ(alphaRose.size(), 12u);
  EXPECT_EQ(detailed.GetRose().GetData().m_series[0].m_values[3], alphaRose[3].m_fNetMeanPower);

  // The two-way and hour-of-year tables take no format; the turbine row
  // chooses the one turbine of the two-way tables.
  for (const auto& [versus, rows, columns] :
       {std::tuple{Detailed::BY_MONTH_AND_HOUR, 25, 13}, std::tuple{Detailed::BY_DAY_AND_HOUR, 366, 25},
        std::tuple{Detailed::BY_HOUR_OF_YEAR, 8761, 2}}) {
    detailed.SelectFormat(false);
    detailed.SelectVersus(versus);
    EXPECT_TRUE(detailed.GetGrid().isVisible()) << versus;
    EXPECT_FALSE(detailed.GetGraphButton().isVisible()) << versus;
    EXPECT_EQ(detailed.GetTurbineCombo().isVisible(), versus != Detailed::BY_HOUR_OF_YEAR) << versus;
    EXPECT_EQ(detailed.GetGrid().GetNumberOfRows(), rows) << versus;
    EXPECT_GE(detailed.GetGrid().GetNumberOfColumns(), columns) << versus;
  }
  EXPECT_EQ(detailed.GetGrid().GetText(1, -2).toStdString(), window.GetShortlist()[1].GetStatisticTitle(2));

  // A gross statistic has no note; a statistic without tables (the step
  // counts, absent here) never offers them: the scatter's list shows it.
  detailed.SelectDisplay(Detailed::DisplayOfStatistic(STurbineOutputResults::GROSS_MEAN_POWER));
  EXPECT_FALSE(detailed.GetLossNote().isVisible());
  detailed.SelectDisplay(Detailed::SCATTER);
  EXPECT_EQ(detailed.GetVersusCombo().count(), 5);
  EXPECT_TRUE(detailed.GetFilter()->isVisible());
  detailed.SelectDisplay(Detailed::TIME_SERIES);
  EXPECT_FALSE(detailed.GetFilter()->isVisible()) << "the time series shows every step";
}

TEST_F(TurbineOutputDetails, TimeSeriesScatterAndHistogram) {
  CDlgTurbineOutput& window = *m_pWindow;
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  const auto& shortlist = window.GetShortlist();

  // The outputs, then the sensors at 60 and 80 m and the density the
  // workhorse made; no temperature effects, no flags.
  const aeolyx_engine_lib::CDataFrame& frame = *window.GetWorkhorse()->GetDataFrame();
  std::vector<std::string> ids;
  for (const auto* pColumn : GetTurbineOutputTimeSeriesColumns(*window.GetWorkhorse(), shortlist,
                                                               window.GetSettings(), window.GetShortlistHubHeights())) {
    ids.push_back(pColumn->GetID());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{shortlist[0].m_stats.m_WithCurtailment.m_strPowerColumnID,
                                           shortlist[1].m_stats.m_WithCurtailment.m_strPowerColumnID,
                                           shortlist[1].FindSpeedColumnID(window.GetSettings().m_aSpeedColumns),
                                           shortlist[0].FindSpeedColumnID(window.GetSettings().m_aSpeedColumns),
                                           aeolyx_engine_lib::CDataFrameQuery(&frame).GetPrimaryColumnIDOfType(
                                               aeolyx_engine_lib::ToCode(
                                                   aeolyx_engine_lib::EMeasurementType::AIR_DENSITY))}));
  detailed.SelectDisplay(Detailed::TIME_SERIES);
  EXPECT_TRUE(detailed.GetTimeSeries().isVisible());
  EXPECT_GE(detailed.GetTimeSeries().GetPanel().GetLegend().GetChannelCount(), ids.size());

  // Without colour a series per turbine, each a point per step.
  const std::string speedID = shortlist[1].FindSpeedColumnID(window.GetSettings().m_aSpeedColumns);
  detailed.SelectDisplay(Detailed::SCATTER);
  detailed.SelectScatter(1, speedID);
  EXPECT_TRUE(detailed.GetPlot().isVisible());
  ASSERT_EQ(detailed.GetPlot().GetSeriesCount(), 2u);
  EXPECT_EQ(detailed.GetPlot().GetYValueList(0).size(), frame.GetNumberOfTimeSteps());
  EXPECT_FALSE(detailed.GetTurbineCombo().isVisible());
  // Coloured by the temperature: the chosen turbine alone, a colour value
  // per point.
  const std::string temperatureID = frame.GetColumnIDs().back();
  detailed.SelectScatter(1, speedID, temperatureID);
  ASSERT_EQ(detailed.GetPlot().GetSeriesCount(), 1u);
  EXPECT_TRUE(detailed.GetTurbineCombo().isVisible());
  EXPECT_EQ(detailed.GetPlot().GetSeriesLabel(0), frame.FindColumnByID(shortlist[1].GetPowerColumnID())->GetLabel(false));
  ASSERT_EQ(detailed.GetPlot().GetColorValueMins().size(), 1u);
  EXPECT_LT(detailed.GetPlot().GetColorValueMins()[0], 1.0f);
  EXPECT_GT(detailed.GetPlot().GetColorValueMaxes()[0], 19.0f);

  // The histogram over bins of the user's width; lines for two turbines.
  detailed.SelectDisplay(Detailed::HISTOGRAM);
  EXPECT_TRUE(detailed.GetBinPanel().isVisible());
  detailed.SelectFormat(false);
  EXPECT_EQ(detailed.GetPlot().GetSeriesCount(), 2u);
  aeolyx_engine_lib::CBinSettings bins;
  bins.m_fBinWidth.m_bIsSet = true;
  bins.m_fBinWidth.m_fValue = 500.0f;
  detailed.SetBinSettings(bins);
  ASSERT_EQ(detailed.GetBinEdges().size(), 11u);
  for (const auto* pScenario : {&shortlist[0].m_stats.m_WithCurtailment, &shortlist[0].m_stats.m_WithoutCurtailment}) {
    EXPECT_EQ(pScenario->m_PowerDistribution.m_afEdges, detailed.GetBinEdges());
  }
  EXPECT_EQ(detailed.GetPlot().GetYValueList(0).size(), 10u);
  EXPECT_EQ(detailed.GetPlot().GetCurvilinearSettings().m_channels[0].m_eSeriesKind, plotting::STYLE_LINE);
  detailed.SelectFormat(true);
  EXPECT_EQ(detailed.GetGrid().GetNumberOfRows(), 11) << "a row per bin and the total";
  // A width that is not a number keeps the bins.
  aeolyx_engine_lib::CBinSettings unusable = bins;
  unusable.m_fBinWidth.m_fValue = std::numeric_limits<float>::quiet_NaN();
  detailed.SetBinSettings(unusable);
  EXPECT_EQ(detailed.GetBinEdges().size(), 11u);
  EXPECT_EQ(shortlist[0].m_stats.m_WithCurtailment.m_PowerDistribution.m_afEdges, detailed.GetBinEdges());
  // The same edges again recompute nothing.
  const std::vector<float> frequencies = shortlist[0].m_stats.m_WithCurtailment.m_PowerDistribution.GetFrequencies();
  window.GetShortlistToChange()[0].m_stats.m_WithCurtailment.m_PowerDistribution.m_afEdges.clear();
  detailed.SetBinSettings(bins);
  EXPECT_TRUE(shortlist[0].m_stats.m_WithCurtailment.m_PowerDistribution.m_afEdges.empty());
}

// Each turbine's series is drawn in the turbine's colour, the one its row
// of the shortlist shows, in every graph and after switching between them.
TEST_F(TurbineOutputDetails, EverySeriesTakesItsEntrysColour) {
  CDlgTurbineOutput& window = *m_pWindow;
  const auto& shortlist = window.GetShortlist();
  ASSERT_EQ(shortlist.size(), 2u);
  ASSERT_NE(shortlist[0].m_nColour, shortlist[1].m_nColour);
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  const struct {
    int display;
    int versus;
  } graphs[] = {{Detailed::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER), Detailed::BY_MONTH},
                {Detailed::DisplayOfStatistic(STurbineOutputResults::GROSS_CAPACITY_FACTOR), Detailed::BY_HOUR_OF_DAY},
                {Detailed::HISTOGRAM, 0},
                {Detailed::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER), Detailed::BY_MONTH_OF_DATASET},
                {Detailed::DisplayOfStatistic(STurbineOutputResults::NET_MEAN_POWER), Detailed::BY_MONTH}};
  for (const auto& g : graphs) {
    detailed.SelectDisplay(g.display);
    if (g.versus != 0) {
      detailed.SelectVersus(g.versus);
    }
    detailed.SelectFormat(false);
    plotting::MPlotCurvilinear& plot = detailed.GetPlot();
    ASSERT_EQ(plot.GetSeriesCount(), 2u) << g.display << " " << g.versus;
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(plot.GetSeriesColor(i), shortlist[i].m_nColour) << g.display << " " << g.versus << " series " << i;
    }
  }
  // The scatter without colouring, a series per turbine.
  const std::string speedID = shortlist[0].FindSpeedColumnID(window.GetSettings().m_aSpeedColumns);
  detailed.SelectDisplay(Detailed::SCATTER);
  detailed.SelectScatter(0, speedID);
  ASSERT_EQ(detailed.GetPlot().GetSeriesCount(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(detailed.GetPlot().GetSeriesColor(i), shortlist[i].m_nColour) << "scatter series " << i;
  }
  // The time series: each turbine's output column in its colour (the
  // outputs come first).
  detailed.SelectDisplay(Detailed::TIME_SERIES);
  const plotting::CTriplePlotLegend& legend = detailed.GetTimeSeries().GetPanel().GetLegend();
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(legend.GetChannelColor(i), shortlist[i].m_nColour) << "time series channel " << i;
  }
}

TEST_F(TurbineOutputDetails, OneTurbineHasBarsAndEveryGraphKeepsTheUsersLooks) {
  CDlgTurbineOutput& window = *m_pWindow;
  window.RemoveRows({1});
  ASSERT_EQ(window.GetShortlist().size(), 1u);
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  detailed.SelectDisplay(Detailed::HISTOGRAM);
  detailed.SelectFormat(false);
  ASSERT_EQ(detailed.GetPlot().GetSeriesCount(), 1u);
  EXPECT_EQ(detailed.GetPlot().GetCurvilinearSettings().m_channels[0].m_eSeriesKind, plotting::STYLE_BARS);
  // One turbine: the two-way tables need no turbine row.
  detailed.SelectDisplay(Detailed::DisplayOfStatistic(STurbineOutputResults::NET_ENERGY));
  detailed.SelectVersus(Detailed::BY_MONTH_AND_HOUR);
  EXPECT_FALSE(detailed.GetTurbineCombo().isVisible());
  EXPECT_EQ(detailed.GetGrid().GetNumberOfRows(), 25);

  // By month of the dataset the axis starts at the data's first month; a
  // colour the user chose survives a change of statistic.
  detailed.SelectVersus(Detailed::BY_MONTH_OF_DATASET);
  plotting::MPlotCurvilinear& months = detailed.GetPlot();
  EXPECT_TRUE(months.m_bMonthAxis);
  EXPECT_EQ(months.m_nFirstMonth, 1);
  EXPECT_EQ(months.m_nFirstYear, 2020);
  EXPECT_EQ(months.GetYValueList(0).size(), 13u);
  months.SetSeriesUserColor(0, 0x123456u);
  detailed.SelectDisplay(Detailed::DisplayOfStatistic(STurbineOutputResults::GROSS_MEAN_POWER));
  ASSERT_EQ(&detailed.GetPlot(), &months);
  EXPECT_EQ(months.GetSeriesColor(0), 0x123456u);
  EXPECT_EQ(months.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Gross Mean Power Output");
}

TEST_F(TurbineOutputDetails, CurtailmentAddsTheStepCountsAndTheOutputWithoutIt) {
  FlagCurtailed(1000);  // hours
  CDlgTurbineOutput& window = *m_pWindow;
  platform::SendWindowMessage(&window, platform::WMU_REFRESH);
  ASSERT_EQ(window.GetFlagList().count(), 1);
  window.GetFlagList().item(0)->setCheckState(Qt::Checked);
  ASSERT_EQ(window.CountCurrentEntries(), 2u);
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  EXPECT_EQ(detailed.GetDisplayCombo().count(), 12);
  EXPECT_EQ(detailed.GetGrid().GetNumberOfRows(), 6) << "without, with and the difference for each";

  // The step counts by the breakdowns that have them, never the tables.
  detailed.SelectDisplay(Detailed::DisplayOfStatistic(STurbineOutputResults::CURTAILED_TIME_STEPS));
  EXPECT_EQ(detailed.GetVersusCombo().count(), 5);
  detailed.SelectVersus(Detailed::BY_MONTH);
  ASSERT_EQ(detailed.GetPlot().GetSeriesCount(), 2u);
  // The thousand hours: January 2020's 744 and 256 of February.
  const auto& byMonth = window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth;
  EXPECT_EQ(byMonth.m_Results.m_nCurtailedTimeSteps, 1000u);
  EXPECT_EQ(byMonth.m_aMonthResults[0].m_nCurtailedTimeSteps, 744u);
  EXPECT_EQ(byMonth.m_aMonthResults[1].m_nCurtailedTimeSteps, 256u);
  EXPECT_EQ(byMonth.m_aMonthResults[2].m_nCurtailedTimeSteps, 0u);
  EXPECT_EQ(detailed.GetPlot().GetYValueList(0)[0], 744.0f);
  // With curtailment every hour counts, the curtailed ones at zero, which
  // lowers the mean; without it the uncurtailed hours alone.
  const auto& without = window.GetShortlist()[0].m_stats.m_WithoutCurtailment.m_ByMonth.m_Results;
  EXPECT_EQ(without.m_nCurtailedTimeSteps, 0u);
  EXPECT_EQ(byMonth.m_Results.m_PowerStats.m_nCount, 397u * 24u);
  EXPECT_EQ(without.m_PowerStats.m_nCount, 397u * 24u - 1000u);
  EXPECT_LT(byMonth.m_Results.m_fGrossMeanPower, without.m_fGrossMeanPower);
  EXPECT_FALSE(detailed.GetLossNote().isVisible());

  // The time series: each output, then each output without curtailment.
  const auto& shortlist = window.GetShortlist();
  std::vector<std::string> ids;
  for (const auto* pColumn : GetTurbineOutputTimeSeriesColumns(*window.GetWorkhorse(), shortlist,
                                                               window.GetSettings(), window.GetShortlistHubHeights())) {
    ids.push_back(pColumn->GetID());
  }
  ASSERT_GE(ids.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(ids.begin(), ids.begin() + 4),
            (std::vector<std::string>{shortlist[0].GetPowerColumnID(), shortlist[0].GetPowerColumnIDWithoutCurtailment(),
                                      shortlist[1].GetPowerColumnID(),
                                      shortlist[1].GetPowerColumnIDWithoutCurtailment()}));
}

// The histogram of gross power as a table, a count and a frequency per
// turbine: with data, each bin's frequency is its share of the turbine's
// occurrences (worked out from the table's counts); under a filter that
// lets no step through, every count is 0 and no bin, nor all bins, has a
// frequency.
TEST_F(TurbineOutputDetails, TheHistogramOfNoStepHasNoFrequency) {
  CDlgTurbineOutput& window = *m_pWindow;
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  detailed.SelectDisplay(Detailed::HISTOGRAM);
  detailed.SelectFormat(true);
  const CGridFormattedData& grid = detailed.GetGrid();
  ASSERT_EQ(grid.GetNumberOfColumns(), 6);
  const int bins = grid.GetNumberOfRows() - 1;
  ASSERT_GT(bins, 1);
  const auto number = [&grid](int col, int row) { return grid.GetText(col, row).remove(QLatin1Char(',')).toDouble(); };
  for (const int col : {2, 4}) {
    const double total = number(col, bins);
    ASSERT_GT(total, 0.0) << col;
    for (int row = 0; row < bins; ++row) {
      EXPECT_NEAR(number(col + 1, row), 100.0 * number(col, row) / total, 0.0006) << col << ", " << row;
    }
    EXPECT_EQ(grid.GetText(col + 1, bins), QStringLiteral("100.000")) << col;
  }

  ASSERT_NE(detailed.GetFilter(), nullptr);
  testing::RestrictToAYearOfNoRecord(*detailed.GetFilter());
  detailed.OnFilterSettingsChanged();
  detailed.SelectDisplay(Detailed::HISTOGRAM);
  detailed.SelectFormat(true);
  ASSERT_EQ(grid.GetNumberOfColumns(), 6);
  ASSERT_GT(grid.GetNumberOfRows(), 1);
  for (int row = 0; row < grid.GetNumberOfRows(); ++row) {
    for (const int col : {2, 4}) {
      EXPECT_EQ(grid.GetText(col, row), QStringLiteral("0")) << col << ", " << row;
      EXPECT_EQ(grid.GetText(col + 1, row), QString()) << col << ", " << row;
    }
  }
}

TEST_F(TurbineOutputDetails, AFilterChangeRecomputesUnderTheFilterAndThePaneMakesThemAgain) {
  CDlgTurbineOutput& window = *m_pWindow;
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  EXPECT_TRUE(detailed.GetEntriesRecomputedWithFilter().empty());
  const float before = window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fNetMeanPower;
  platform::SendWindowMessage(&detailed, platform::WM_FILTER_SETTINGS_CHANGED);
  EXPECT_EQ(detailed.GetEntriesRecomputedWithFilter(), (std::vector<std::size_t>{0, 1}));
  window.GetShortlistToChange()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fNetMeanPower = -1.0f;
  window.RecalculateFilteredStatistics(detailed.GetEntriesRecomputedWithFilter());
  EXPECT_EQ(window.GetShortlist()[0].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fNetMeanPower, before);
}

// With another dataset in the workbook, of another span, the filter pane
// starts from what the results were computed with: the dates of the
// turbines' own dataset, not those of the workbook as a whole.
TEST_F(TurbineOutputDetails, TheFilterPaneShowsTheResultsOwnDataset) {
  testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath("generic/mast_10min_demo.csv"));
  ASSERT_EQ(m_workbook.GetAllDatasets().size(), 2u);
  CDlgTurbineOutput& window = *m_pWindow;
  const aeolyx_engine_lib::CDataset* pOwn = m_workbook.GetDataset(window.GetWorkhorse()->GetDatasetID());
  ASSERT_NE(pOwn, nullptr);
  ASSERT_EQ(pOwn, m_workbook.GetAllDatasets().front());
  const aeolyx_engine_lib::CDateRange own = pOwn->m_pDataFrame->GetDateRange();
  ASSERT_FALSE(own.GetStart() == m_workbook.GetAllDatasets().back()->m_pDataFrame->GetDateRange().GetStart());
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  ASSERT_NE(detailed.GetFilter(), nullptr);
  const auto* pStart = FindControlAs<CAeolyxDateCtrl>(*detailed.GetFilter(), IDC_FILTER_DATE_START);
  const auto* pEnd = FindControlAs<CAeolyxDateCtrl>(*detailed.GetFilter(), IDC_FILTER_DATE_END);
  ASSERT_NE(pStart, nullptr);
  ASSERT_NE(pEnd, nullptr);
  EXPECT_EQ(pStart->date(), utilities::ToPickerDateTime(own.GetStart()).date());
  const QDateTime end = utilities::ToPickerDateTime(own.GetEnd());
  EXPECT_TRUE(pEnd->date() == end.date() || pEnd->date() == end.addSecs(-1).date()) << pEnd->date().toString().toStdString();
  EXPECT_TRUE(detailed.GetEntriesRecomputedWithFilter().empty());
}

// The turbines' dataset second in the workbook, after a mast of another
// period: the pane's sensors are those of the turbines' dataset, and
// "Data column" ticked at its default (0 to 50 of its first speed) keeps
// every step, so the summary reads as before, with a figure for both.
class TurbineOutputOfTheSecondDataset : public TurbineOutputDetails {
 protected:
  TurbineOutputOfTheSecondDataset() { m_bAfterAnotherMast = true; }
};

TEST_F(TurbineOutputOfTheSecondDataset, TheFilterPanesSensorsAreTheTurbinesDataset) {
  CDlgTurbineOutput& window = *m_pWindow;
  const std::string own = window.GetWorkhorse()->GetDatasetID();
  Detailed detailed(m_workbook, window, &window);
  detailed.show();
  QApplication::processEvents();
  ASSERT_NE(detailed.GetFilter(), nullptr);
  testing::ExpectSensorsOf(*detailed.GetFilter(), own);
  detailed.SelectDisplay(Detailed::SUMMARY_TABLE);
  const QString before = detailed.GetGrid().GetTableText(false);
  const auto netMeanPower = [&window](std::size_t i) {
    return window.GetShortlist()[i].m_stats.m_WithCurtailment.m_ByMonth.m_Results.m_fNetMeanPower;
  };
  const float power[] = {netMeanPower(0), netMeanPower(1)};
  ASSERT_GT(power[0], 0.0f);

  QTest::keyClick(&testing::Control<QCheckBox>(*detailed.GetFilter(), IDC_FILTER_DATA_CHECK), Qt::Key_Space);
  const aeolyx_engine_lib::CFilterCriteria& criteria = *detailed.GetFilter()->GetFilterCriteria();
  ASSERT_EQ(criteria.m_aDataCriteria.size(), 1u);
  EXPECT_EQ(criteria.m_aDataCriteria.front().m_kColumn.m_sDatasetID, own);
  EXPECT_EQ(detailed.GetEntriesRecomputedWithFilter(), (std::vector<std::size_t>{0, 1}));
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(netMeanPower(i), power[i]) << i;
  }
  EXPECT_EQ(detailed.GetGrid().GetTableText(false), before);
  EXPECT_FALSE(before.contains(QStringLiteral("n/a"))) << before.toStdString();
}

}  // namespace
}  // namespace ui
