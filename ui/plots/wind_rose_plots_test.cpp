#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/statistics_by_sector_over_time.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector_and_month.h"
#include "engine/foundation/display/colors.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "plotting/plot_polar_rose.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/plots/plot_frequency_by_sector_with_legend.h"
#include "ui/plots/plot_statistics_by_sector_over_time.h"
#include "ui/plots/wind_rose_statistic.h"

namespace ui {
namespace wind_rose_plots_test {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;

float Sum(const std::vector<float>& values) { return std::accumulate(values.begin(), values.end(), 0.0f); }

// Four hours of ten-minute steps across the turn of January into February:
// twelve steps in January's last two-hour block, twelve in February's
// first. The vane alternates north and east; the speed counts up.
struct SMonthTurn {
  SMonthTurn() {
    aeolyx_engine_lib::CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, "Mast", "2020-01-31T22:00", 24).m_pDataFrame;
    aeolyx_engine_lib::CDataColumn& vane = aeolyx_engine_lib::testing::AddColumn(
        frame, "WD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
    aeolyx_engine_lib::CDataColumn& speed = aeolyx_engine_lib::testing::AddColumn(
        frame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
    speed.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_iUnits = ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
    std::vector<float>& directions = vane.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    std::vector<float>& speeds = speed.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey());
    for (std::size_t i = 0; i < directions.size(); ++i) {
      directions[i] = i % 2 == 0 ? 0.0f : 90.0f;
      speeds[i] = static_cast<float>(i + 1);
    }
    m_vane = vane.GetTriKey();
    m_speed = speed.GetTriKey();
    m_months.Generate(m_workbook, CFilterCriteria(m_workbook), m_speed, m_vane, 4);
    m_hours.Generate(m_workbook, CFilterCriteria(m_workbook), m_speed, m_vane, 4);
  }
  aeolyx_engine_lib::CWorkbook m_workbook;
  TriKey m_vane;
  TriKey m_speed;
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndMonth m_months;
  aeolyx_engine_lib::CVizadivaStatisticsBySectorAndHour m_hours;
};

// The month rose: "All data" first (hidden for counts), then the months in
// order and in their colours, each series the month's own sectors.
TEST(WindRosePlots, MonthRoseHasAllDataThenTheTwelveMonths) {
  SMonthTurn data;
  struct SCase {
    int statistic;
    const char* units;
    bool allDataShown;
  };
  const SCase cases[] = {{WIND_ROSE_OCCURRENCES, "", false},
                         {WIND_ROSE_FREQUENCY, "%", true},
                         {WIND_ROSE_MEAN, "m/s", true},
                         {WIND_ROSE_MAXIMUM, "m/s", true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.statistic);
    CPlotStatisticsBySectorAndMonth plot;
    plot.m_nStatistic = c.statistic;
    plot.SetData(data.m_months);
    const plotting::MPlotRose& rose = plot.GetRose();
    ASSERT_EQ(rose.GetSeriesCount(), 13u);
    EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, c.units);
    const auto& channels = rose.GetRoseSettings().m_channels;
    EXPECT_EQ(channels[0].GetText(), "All data");
    EXPECT_EQ(channels[0].GetColor(), platform::ColorRef(0));
    EXPECT_EQ(rose.IsSeriesShown(0), c.allDataShown);
    EXPECT_EQ(channels[0].m_eSeriesKind, plotting::ROSE_BARS);
    for (std::size_t m = 0; m < 12; ++m) {
      EXPECT_EQ(channels[m + 1].GetText(), utilities::GetMonthAbbreviation(m).toStdString());
      EXPECT_EQ(channels[m + 1].GetColor(), utilities::GetMonthColor(m));
      EXPECT_EQ(channels[m + 1].m_eSeriesKind, plotting::ROSE_LINE);
      EXPECT_TRUE(rose.IsSeriesShown(m + 1));
    }
    const auto& series = rose.GetData().m_series;
    if (c.statistic == WIND_ROSE_OCCURRENCES) {
      // Half the steps of each month from the north, half from the east.
      EXPECT_EQ(series[0].m_values, (std::vector<float>{12, 12, 0, 0}));
      EXPECT_EQ(series[1].m_values, (std::vector<float>{6, 6, 0, 0}));
      EXPECT_EQ(series[2].m_values, (std::vector<float>{6, 6, 0, 0}));
      EXPECT_EQ(Sum(series[3].m_values), 0.0f);
    }
    if (c.statistic == WIND_ROSE_MAXIMUM) {
      // January holds speeds 1 to 12, February 13 to 24.
      EXPECT_EQ(series[1].m_values[0], 11.0f);
      EXPECT_EQ(series[1].m_values[1], 12.0f);
      EXPECT_EQ(series[2].m_values[1], 24.0f);
      EXPECT_EQ(series[0].m_values[1], 24.0f);
    }
  }
}

// The hour rose: twelve two-hour blocks named from midnight, in light to
// dark shades of the base colour; the data lies in the first and last.
TEST(WindRosePlots, HourRoseNamesTheBlocksInShadesOfTheBaseColour) {
  SMonthTurn data;
  constexpr platform::ColorRef kRed = platform::MakeColorRef(255, 0, 0);
  CPlotStatisticsBySectorAndHour plot;
  plot.SetData(data.m_hours, kRed);
  const plotting::MPlotRose& rose = plot.GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 13u);
  EXPECT_FALSE(rose.IsSeriesShown(0));
  const std::vector<std::uint32_t> shades = utilities::GetLightToDarkShades(kRed, 12);
  const auto& channels = rose.GetRoseSettings().m_channels;
  EXPECT_EQ(channels[1].GetText(), "00:00 - 02:00");
  EXPECT_EQ(channels[12].GetText(), "22:00 - 24:00");
  for (std::size_t b = 0; b < 12; ++b) {
    EXPECT_EQ(channels[b + 1].GetColor(), shades[b]);
  }
  const auto& series = rose.GetData().m_series;
  EXPECT_EQ(Sum(series[1].m_values), 12.0f);
  EXPECT_EQ(Sum(series[12].m_values), 12.0f);
  EXPECT_EQ(Sum(series[6].m_values), 0.0f);
}

// Twelve small roses, one series each in the given colour; refused without
// twelve roses. Counts have no units, frequencies percent and every other
// statistic m/s whatever the column.
TEST(WindRosePlots, TwelveSmallRosesTakeTheirMonthOrBlock) {
  SMonthTurn data;
  constexpr platform::ColorRef kBlue = platform::MakeColorRef(0, 0, 200);
  CPlotAggregatedRoseStats empty;
  EXPECT_FALSE(empty.SetMonthlyStatistics(data.m_months, kBlue));
  EXPECT_FALSE(empty.SetHourlyStatistics(data.m_hours, kBlue));

  struct SCase {
    int statistic;
    const char* units;
    const char* name;
  };
  const SCase cases[] = {{WIND_ROSE_OCCURRENCES, "", "Occurrences"},
                         {WIND_ROSE_FREQUENCY, "%", "Frequency"},
                         {WIND_ROSE_STANDARD_DEVIATION, "m/s", "Standard Deviation"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.statistic);
    CPlotAggregatedRoseStats plot;
    std::vector<std::shared_ptr<plotting::MPlotRose>> roses;
    for (int i = 0; i < 12; ++i) {
      roses.push_back(std::make_shared<plotting::MPlotRose>(&plot));
      plot.AddRoseSubPlot(roses.back());
    }
    plot.m_nStatistic = c.statistic;
    ASSERT_TRUE(plot.SetMonthlyStatistics(data.m_months, kBlue));
    for (std::size_t m = 0; m < 12; ++m) {
      ASSERT_EQ(roses[m]->GetSeriesCount(), 1u);
      EXPECT_EQ(roses[m]->GetRoseSettings().m_channels[0].GetText(), c.name);
      EXPECT_EQ(roses[m]->GetRoseSettings().m_channels[0].GetColor(), kBlue);
      EXPECT_EQ(roses[m]->GetPolarSettings().m_strRadialUnits, c.units);
    }
    if (c.statistic == WIND_ROSE_OCCURRENCES) {
      EXPECT_EQ(roses[0]->GetData().m_series[0].m_values, (std::vector<float>{6, 6, 0, 0}));
      EXPECT_EQ(Sum(roses[5]->GetData().m_series[0].m_values), 0.0f);
      ASSERT_TRUE(plot.SetHourlyStatistics(data.m_hours, kBlue));
      EXPECT_EQ(Sum(roses[0]->GetData().m_series[0].m_values), 12.0f);
      EXPECT_EQ(Sum(roses[11]->GetData().m_series[0].m_values), 12.0f);
      EXPECT_EQ(Sum(roses[3]->GetData().m_series[0].m_values), 0.0f);
    }
  }
}

// The frequency rose with its legend: counts or percent by the flag, the
// title with the filter, and a colour the user gave a series kept across
// a refill.
TEST(WindRosePlots, FrequencyRoseKeepsTheUsersLooksAcrossRefills) {
  SMonthTurn data;
  aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(data.m_workbook, {data.m_vane}, CFilterCriteria(data.m_workbook), 4, false));
  caboodle.m_sDescription = "Jan 2020";
  CPlotFrequencyBySectorWithLegend plot;
  plot.SetFrequencyBySector(caboodle, true);
  plotting::MPlotRose& rose = plot.GetRose();
  ASSERT_EQ(rose.GetSeriesCount(), 1u);
  EXPECT_EQ(rose.GetData().m_series[0].m_values, (std::vector<float>{12, 12, 0, 0}));
  EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, "");
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Wind Direction Occurrences, Jan 2020");

  auto& channel = rose.GetRoseSettings().m_channels[0];
  channel.m_crUserColor = platform::MakeColorRef(1, 2, 3);
  channel.m_bUserColor = true;
  channel.m_eSeriesKind = plotting::ROSE_AREA;
  caboodle.m_sDescription.clear();
  plot.SetFrequencyBySector(caboodle, false);
  EXPECT_EQ(rose.GetData().m_series[0].m_values, (std::vector<float>{50, 50, 0, 0}));
  EXPECT_EQ(rose.GetPolarSettings().m_strRadialUnits, "%");
  EXPECT_EQ(rose.GetPolarSettings().m_strTitle, "Wind Direction Frequency");
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].GetColor(), platform::MakeColorRef(1, 2, 3));
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].m_eSeriesKind, plotting::ROSE_AREA);
}

// A vane of no step under the filter (a period of no record, a condition
// no value meets) draws no line on the 0 % circle, and the rose says why
// it is empty.
TEST(WindRosePlots, AFrequencyRoseOfNoStepDrawsNoLine) {
  SMonthTurn data;
  CFilterCriteria noRecord(data.m_workbook);
  noRecord.GetTimeCriterionForChange().RestrictToDateRange(
      aeolyx_engine_lib::testing_support::R("1990-01-01T00:00:00Z", "1991-01-01T00:00:00Z"));
  CFilterCriteria noValue(data.m_workbook);
  noValue.AddDataCriterionAtLeast(data.m_vane, 400.0f);
  for (const CFilterCriteria* pFilter : {&noRecord, &noValue}) {
    aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle caboodle;
    caboodle.GenerateVizadivas(data.m_workbook, {data.m_vane}, *pFilter, 4, false);
    ASSERT_EQ(caboodle.m_aEntries.size(), 1u);
    caboodle.m_sDescription.clear();
    CPlotFrequencyBySectorWithLegend plot;
    plot.SetFrequencyBySector(caboodle, false);
    EXPECT_EQ(plot.GetRose().GetSeriesCount(), 0u);
    EXPECT_EQ(plot.GetRose().GetPolarSettings().m_strTitle, "Wind Direction Frequency, no step passes the filter");
  }
}

}  // namespace wind_rose_plots_test
}  // namespace ui
