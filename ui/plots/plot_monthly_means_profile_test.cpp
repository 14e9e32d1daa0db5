/*
 * Tests the monthly means profile through each of its ways in: a ready caboodle, a list of
 * columns, a workbook and a dataset's spy. MakeUnit builds caboodle units by hand, so coverage and
 * month count can be chosen freely, while SOrphanMast supplies real columns outside any workbook,
 * which are computed one by one. The tests cover gaps and skipped units, empty input, the choice
 * of labels and colours, the choice of columns from active datasets, and the user's edits across a
 * rebuild.
 */
#include "ui/plots/plot_monthly_means_profile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/statistics_test_preferences.h"
#include "engine/analysis/statistics/periods/monthly_means_caboodle.h"
#include "engine/foundation/dates/date_time.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace ui {
namespace monthly_means_profile_test {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaMonthlyMeansCaboodle;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::SMonthlyMeansVizadiva;
using aeolyx_engine_lib::ToCode;

// The value the plot's raw y data is expected to hold for a month without a mean.
constexpr float kMissing = -999999.0f;
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);

// A speed unit of `months` periods, month m with the mean base + m and the
// coverage given for it (100 otherwise).
SMonthlyMeansVizadiva MakeUnit(const std::string &label, std::int32_t color, float base, std::size_t months = 12,
                               std::vector<std::pair<std::size_t, float>> coverages = {}) {
  SMonthlyMeansVizadiva monthly;
  monthly.m_Unit.m_eMeasurementType = ToCode(EMeasurementType::HWS);
  // The period statistics are filled in by hand below; nothing is calculated from samples.
  monthly.m_Unit.ResizePeriods(months, aeolyx_engine_lib::testing::kTenMinutes * 10);
  for (std::size_t m = 0; m < months; ++m) {
    auto &period = monthly.m_Unit.m_Periods[m];
    period.m_Stats.m_nCount = 100;
    period.m_Stats.m_fMean = base + static_cast<float>(m);
    period.m_fDataCoverage = 100.0f;
  }
  // Applied after the loop, which sets each month to 100 and would otherwise overwrite these.
  for (const auto &[month, coverage] : coverages) {
    monthly.m_Unit.m_Periods[month].m_fDataCoverage = coverage;
  }
  monthly.m_sLabel = label;
  monthly.m_iColor = color;
  return monthly;
}

TEST(MonthlyMeansProfilePlot, CaboodleSeriesWithTwelveMonthsAndCoverageGaps) {
  CVizadivaMonthlyMeansCaboodle caboodle;
  caboodle.m_eColumnType = ToCode(EMeasurementType::HWS);
  caboodle.m_fMinDataCoverage = 80.0f;
  caboodle.m_sUnits = "m/s";
  // Three units for three cases: the first has one month just under the minimum of 80 and one
  // exactly on it, the second lacks a month, the third is complete.
  caboodle.m_aVizadivas = {MakeUnit("WS 80 m", 0x0000FF, 5.0f, 12, {{2, 79.9f}, {3, 80.0f}}),
                           MakeUnit("WS 60 m", 0x00FF00, 4.0f, 11), MakeUnit("WS 40 m", 0xFF0000, 3.0f)};
  CPlotMonthlyMeansProfile plot;
  plot.SetPlotSize(500, 300);
  ASSERT_TRUE(plot.SetDataFromCaboodle(caboodle));
  // The unit of eleven months adds no series.
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "WS 80 m");
  // The skipped unit leaves no empty slot, so the third unit becomes series 1.
  EXPECT_EQ(plot.GetSeriesLabel(1), "WS 40 m");
  EXPECT_EQ(plot.GetSeriesColor(1), platform::ColorRef{0xFF0000});
  EXPECT_EQ(plot.GetSeriesUnits(0), "m/s");
  // Below the minimum coverage a gap, at the minimum a point.
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 2), kMissing);
  EXPECT_FALSE(plot.HasValueAt(0, 2));
  // Month index 3 of a unit with base 5: 5 + 3 = 8.
  EXPECT_FLOAT_EQ(plot.GetRawYValue(0, 3), 8.0f);
  // Points sit in the middle of their month: December has index 11 and covers 11 to 12, so its
  // point is at 11.5.
  EXPECT_FLOAT_EQ(plot.GetXValue(1, 11), 11.5f);
  // The lowest mean drawn is 3, yet the axis starts at 0 because its minimum may not lie higher.
  EXPECT_FLOAT_EQ(plot.GetYMin(), 0.0f);
  EXPECT_EQ(plot.GetTitle(), "Monthly Mean Wind Speed");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Wind Speed");
  EXPECT_EQ(plot.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_INSIDE_BOTTOM_LEFT);
  for (const auto &channel : plot.GetCurvilinearSettings().m_channels) {
    EXPECT_EQ(channel.m_eSeriesKind, 1);
  }
}

TEST(MonthlyMeansProfilePlot, NothingToShowLeavesTitlesAndAxesWithoutSeries) {
  CVizadivaMonthlyMeansCaboodle filled;
  filled.m_eColumnType = ToCode(EMeasurementType::HWS);
  filled.m_aVizadivas = {MakeUnit("WS", 0, 5.0f)};
  CPlotMonthlyMeansProfile fromCaboodle;
  fromCaboodle.SetPlotSize(500, 300);
  // Before any data the title is the general one from the constructor.
  EXPECT_EQ(fromCaboodle.GetTitle(), "Monthly Mean Values");
  ASSERT_TRUE(fromCaboodle.SetDataFromCaboodle(filled));
  // The plot is filled first, so that this call has a series to remove and a title to leave alone.
  EXPECT_FALSE(fromCaboodle.SetDataFromCaboodle(CVizadivaMonthlyMeansCaboodle()));
  EXPECT_EQ(fromCaboodle.GetSeriesCount(), 0u);
  // The empty caboodle is turned down before the plot is renamed, so the title of the first fill
  // remains.
  EXPECT_EQ(fromCaboodle.GetTitle(), "Monthly Mean Wind Speed");

  CPlotMonthlyMeansProfile fromColumns;
  fromColumns.SetPlotSize(500, 300);
  EXPECT_FALSE(fromColumns.SetDataFromColumns({}, CFilterCriteria()));
  EXPECT_EQ(fromColumns.GetSeriesCount(), 0u);
  // The y title still comes from the base constructor, as an empty list returns before
  // NameAfterType.
  EXPECT_EQ(fromColumns.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Value");

  CWorkbook workbook;
  // The dataset is active but gets no speed column, so there is nothing to generate from.
  aeolyx_engine_lib::testing::AddDataset(workbook, "Empty", "2020-01-01T00:00", 144);
  CPlotMonthlyMeansProfile fromWorkbook;
  fromWorkbook.SetPlotSize(500, 300);
  EXPECT_FALSE(fromWorkbook.SetDataForWorkbook(workbook, ToCode(EMeasurementType::HWS), CFilterCriteria(workbook)));
  EXPECT_EQ(fromWorkbook.GetSeriesCount(), 0u);
}

// A frame (outside any workbook) from 1 January 2020 with ten-minute steps
// to 10 March: March's coverage is about a third. The speed column's value
// is its offset plus the month index.
struct SOrphanMast {
  SOrphanMast(const std::string &nickname, std::uint32_t color, float offset) {
    // 2020 is a leap year: 31 + 29 + 9 days of 144 steps make 9936 values, and the 9 of March's 31
    // days are about 29 %.
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes,
                                        (31 + 29 + 9) * 144);
    m_frame.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_sNickname = nickname;
    m_frame.GetMetadataForWriting(aeolyx_engine_lib::TestWriteKey()).m_crColor = color;
    m_pSpeed = &aeolyx_engine_lib::testing::AddColumn(m_frame, "WS", ToCode(EMeasurementType::HWS),
                                                      ToCode(EMeasurementSubtype::MEAN));
    // Automatic colouring is switched off so that the custom colour counts. It differs from the
    // frame colours used in the test, which shows which of the two a series took.
    m_pSpeed->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    m_pSpeed->SetCustomColor(0x123456);
    std::vector<float> &values = m_pSpeed->GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // Index 4464 (31 * 144) is the first step of February and 8640 (60 * 144) the first of
      // March. Each month is constant, so its mean is exactly the offset plus 0, 1 or 2.
      values[i] = offset + (i < 31 * 144 ? 0.0f : (i < 60 * 144 ? 1.0f : 2.0f));
    }
  }
  CDataFrame m_frame;
  // Points to the column created in m_frame, so it may be used only while this struct lives.
  CDataColumn *m_pSpeed = nullptr;
};

// The same north column appears alone and together with the south one, so any difference in its
// label and colour comes from the number of frames.
TEST(MonthlyMeansProfilePlot, ColumnsOfSeveralFramesTakeTheFramesNamesAndColours) {
  SOrphanMast north("North", 0x00AA00, 5.0f);
  SOrphanMast south("South", 0x0000AA, 7.0f);
  struct SCase {
    std::vector<CDataColumn *> columns;
    std::vector<std::string> labels;
    std::vector<platform::ColorRef> colors;
  };
  const SCase cases[] = {
      {{north.m_pSpeed}, {"WS"}, {0x123456}},
      {{north.m_pSpeed, south.m_pSpeed},
       {north.m_pSpeed->GetLabel(true), south.m_pSpeed->GetLabel(true)},
       {0x00AA00, 0x0000AA}},
  };
  for (const SCase &c : cases) {
    CPlotMonthlyMeansProfile plot;
    plot.SetPlotSize(500, 300);
    // The filter is built from the north frame in both cases; the south frame has the same time
    // grid.
    ASSERT_TRUE(plot.SetDataFromColumns(c.columns, CFilterCriteria(north.m_frame)));
    ASSERT_EQ(plot.GetSeriesCount(), c.columns.size());
    EXPECT_EQ(plot.GetTitle(), "Monthly Mean Wind Speed");
    for (std::size_t i = 0; i < c.columns.size(); ++i) {
      SCOPED_TRACE(c.labels[i]);
      EXPECT_EQ(plot.GetSeriesLabel(i), c.labels[i]);
      // Searching backwards from position 0 finds a match only at the start, so this asks whether
      // the label begins with the column's or the frame's name.
      EXPECT_EQ(c.labels[i].rfind(c.columns.size() == 1 ? "WS" : (i == 0 ? "North" : "South"), 0), 0u);
      EXPECT_EQ(plot.GetSeriesColor(i), c.colors[i]);
      const float offset = i == 0 ? 5.0f : 7.0f;
      EXPECT_FLOAT_EQ(plot.GetRawYValue(i, 0), offset);
      EXPECT_FLOAT_EQ(plot.GetRawYValue(i, 1), offset + 1.0f);
      // March falls below the 80 % of the preferences; April has nothing.
      EXPECT_FLOAT_EQ(plot.GetRawYValue(i, 2), kMissing);
      EXPECT_FLOAT_EQ(plot.GetRawYValue(i, 3), kMissing);
    }
  }
}

TEST(MonthlyMeansProfilePlot, WorkbookFormsChooseTheirColumnsFromTheActiveDatasets) {
  CWorkbook workbook;
  aeolyx_engine_lib::testing::AddDemoMasts(workbook);
  ASSERT_EQ(workbook.GetDatasetIDs(true).size(), 2u);
  const aeolyx_engine_lib::CWorkbookQuery query(&workbook);
  CFilterCriteria filter(workbook);

  // Several active datasets: each one's primary speed, named with its frame.
  const std::vector<CDataColumn *> primaries =
      query.GetPrimaryColumns(workbook.GetDatasetIDs(true), ToCode(EMeasurementType::HWS));
  // Guards the loop below, which pairs series with primary columns by index.
  ASSERT_EQ(primaries.size(), 2u);
  CPlotMonthlyMeansProfile both;
  both.SetPlotSize(500, 300);
  ASSERT_TRUE(both.SetDataForWorkbook(workbook, ToCode(EMeasurementType::HWS), filter));
  ASSERT_EQ(both.GetSeriesCount(), 2u);
  for (std::size_t i = 0; i < primaries.size(); ++i) {
    EXPECT_EQ(both.GetSeriesLabel(i), primaries[i]->GetLabel(true));
  }

  // One active dataset: all of its mean speeds, without the frame's name;
  // the dataset's own view gives the same series.
  workbook.GetDataset("toa5_mast_demo")->m_bActive = false;
  CDataFrame &frame = *workbook.GetDataset("mast_10min_demo")->m_pDataFrame;
  const std::vector<CDataColumn *> speeds = aeolyx_engine_lib::CDataFrameQuery(&frame).GetColumnsOfTypeAndSubtype(
      ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN),
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  // With a single speed column, taking all of them could not be told from taking the primary one.
  ASSERT_GE(speeds.size(), 2u);
  // The file holds two days of one month: shown only when the preferences
  // ask no monthly coverage.
  const auto month = static_cast<std::size_t>(date_time_functions::BreakDownDateTime(frame.GetReferenceDate()).tm_mon);
  // Has to stay in scope for the fills that follow, which read the minimum coverage from the
  // preferences. A later change to its field is enough to affect the next fill.
  aeolyx_engine_lib::testing::CStatisticsTestPreferences preferences(false);
  preferences.m_fMinMonthlyCoverage = 0.0f;
  CPlotMonthlyMeansProfile one;
  one.SetPlotSize(500, 300);
  ASSERT_TRUE(one.SetDataForWorkbook(workbook, ToCode(EMeasurementType::HWS), CFilterCriteria(workbook)));
  CPlotMonthlyMeansProfile own;
  own.SetPlotSize(500, 300);
  // The frame belongs to a dataset of the workbook, so this takes the caboodle route too, with
  // keys taken from the spy's columns.
  ASSERT_TRUE(own.SetData(frame.GetSpy(), ToCode(EMeasurementType::HWS), CFilterCriteria(workbook)));
  ASSERT_EQ(one.GetSeriesCount(), speeds.size());
  ASSERT_EQ(own.GetSeriesCount(), speeds.size());
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    EXPECT_EQ(one.GetSeriesLabel(i), speeds[i]->GetLabel(false));
    EXPECT_EQ(own.GetSeriesLabel(i), speeds[i]->GetLabel(false));
    for (std::size_t m = 0; m < 12; ++m) {
      // Only the month of the recording may hold a point; the other eleven must be gaps.
      EXPECT_EQ(one.HasValueAt(i, m), m == month) << m;
      // Compares the raw values of empty months too, so the gaps have to agree as well.
      EXPECT_FLOAT_EQ(own.GetRawYValue(i, m), one.GetRawYValue(i, m));
    }
    // Rules out the large negative missing value as well as a mean near zero.
    EXPECT_GT(one.GetRawYValue(i, month), 1.0f);
  }
  // At the usual 80 % two days make no month.
  preferences.m_fMinMonthlyCoverage = 80.0f;
  ASSERT_TRUE(one.SetDataForWorkbook(workbook, ToCode(EMeasurementType::HWS), CFilterCriteria(workbook)));
  // Too little coverage empties the months but not the list of twelve, so the series stay and
  // merely show no points.
  ASSERT_EQ(one.GetSeriesCount(), speeds.size());
  EXPECT_FALSE(one.HasValueAt(0, month));
}

// Fills the plot, edits it as a user would, then fills it again with another type, so that kept
// edits and renewed defaults can be told apart.
TEST(MonthlyMeansProfilePlot, RebuildKeepsTheUsersEdits) {
  CVizadivaMonthlyMeansCaboodle caboodle;
  caboodle.m_eColumnType = ToCode(EMeasurementType::HWS);
  caboodle.m_aVizadivas = {MakeUnit("WS 80 m", 0x0000FF, 5.0f)};
  CPlotMonthlyMeansProfile plot;
  plot.SetPlotSize(500, 300);
  ASSERT_TRUE(plot.SetDataFromCaboodle(caboodle));
  plot.SetSeriesUserColor(0, kRed);
  plot.GetRectangularSettings().m_astrUserTexts[plotting::TEXT_TITLE] = "My months";
  caboodle.m_eColumnType = ToCode(EMeasurementType::TMP);
  // The unit has the same colour as the first one, so red can only come from the user's edit. Its
  // means run from -3 in January to 8 in December.
  caboodle.m_aVizadivas = {MakeUnit("T 2 m", 0x0000FF, -3.0f)};
  ASSERT_TRUE(plot.SetDataFromCaboodle(caboodle));
  ASSERT_EQ(plot.GetSeriesCount(), 1u);
  EXPECT_EQ(plot.GetSeriesColor(0), kRed);
  // The label was not edited, so it follows the new data, unlike the colour.
  EXPECT_EQ(plot.GetSeriesLabel(0), "T 2 m");
  EXPECT_EQ(plot.GetTitle(), "My months");
  // The default title is renewed behind the user's text, which merely takes precedence when the
  // title is read.
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE], "Monthly Mean Temperature");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Temperature");
  // Negative means take the axis below 0.
  EXPECT_LT(plot.GetYMin(), -2.0f);
}

}  // namespace monthly_means_profile_test
}  // namespace ui
