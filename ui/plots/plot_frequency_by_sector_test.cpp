/*
 * Checks the sector rose with shares from both of its result types, then the time-and-energy rose
 * with its legend. The direction tests run real steps through GenerateVizadivas and compare the
 * drawn values with shares counted by hand, while the energy tests fill the result objects
 * directly. Several tests call SetData more than once on one plot, so they cover what a rebuild
 * keeps as well as what it replaces.
 */
#include "ui/plots/plot_frequency_by_sector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector_caboodle.h"
#include "engine/analysis/statistics/sectors/speed_and_energy_by_sector.h"
#include "engine/analysis/statistics/sectors/total_wind_energy_by_sector.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "ui/plots/plot_frequency_and_energy_by_sector.h"

namespace ui {
namespace frequency_by_sector_test {

using aeolyx_engine_lib::CFilterCriteria;
using aeolyx_engine_lib::CVizadivaFrequencyBySectorCaboodle;
using aeolyx_engine_lib::CVizadivaSpeedAndEnergyBySector;
using aeolyx_engine_lib::CVizadivaTotalWindEnergyBySector;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using aeolyx_engine_lib::TriKey;

// The user's colour in these tests. It differs from the small numbers that the entries get as
// colours, so a check can tell which of the two won.
constexpr platform::ColorRef kRed = platform::MakeColorRef(220, 0, 0);

// A dataset of `columns` direction columns over eight steps: six from the
// north, two from the east, so that four sectors hold 75, 25, 0 and 0 %.
// Column k is drawn in colour k + 1.
struct SVanes {
  // The columns get their values before GenerateVizadivas runs, because the shares are computed
  // there. The colours are written afterwards, over whatever the generation chose, and the labels
  // stay as generated.
  explicit SVanes(std::size_t columns) {
    aeolyx_engine_lib::CDataFrame& frame =
        *aeolyx_engine_lib::testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00", 8).m_pDataFrame;
    for (std::size_t k = 0; k < columns; ++k) {
      aeolyx_engine_lib::CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(
          frame, "WD" + std::to_string(k), ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
      // With four sectors centred on the compass points, 0, 10, 350, 0, 5 and 355 all fall in the
      // north one, 350 and 355 from the far side of zero. That makes 6 / 8 = 75 %, and 90 and 95
      // give the east 2 / 8 = 25 %.
      column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey()) = {0, 10, 350, 0, 5, 355, 90, 95};
      m_keys.push_back(column.GetTriKey());
    }
    // EXPECT and not ASSERT: a fatal assertion returns from its function, which does not compile
    // in a constructor. A test built on a failed generation therefore runs on and has to check the
    // series count before it reads any series.
    EXPECT_TRUE(m_caboodle.GenerateVizadivas(m_workbook, m_keys, CFilterCriteria(m_workbook), 4, false));
    for (std::size_t k = 0; k < m_caboodle.m_aEntries.size(); ++k) {
      m_caboodle.m_aEntries[k].m_iColor = static_cast<std::int32_t>(k + 1);
    }
  }
  CWorkbook m_workbook;
  std::vector<TriKey> m_keys;
  CVizadivaFrequencyBySectorCaboodle m_caboodle;
};

// Walks the whole path from direction steps to the rose: values, label, colour and units per
// series, then the title, the legend's place and the radial axis.
TEST(FrequencyBySectorRose, OneClosedLinePerDirectionColumn) {
  struct SCase {
    std::size_t columns;
    const char* description;
    const char* title;
    int placement;
  };
  // Four series still have the legend below and five have it at the right, so the cases stand on
  // both sides of that switch. An empty description must leave the title without a comma.
  const SCase cases[] = {
      {1, "", "Wind Direction Frequency", plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW},
      {4, "All data", "Wind Direction Frequency, All data", plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW},
      {5, "", "Wind Direction Frequency", plotting::MPlotSettings::LEGEND_OUTSIDE_RIGHT},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.columns);
    SVanes vanes(c.columns);
    vanes.m_caboodle.m_sDescription = c.description;
    // A new rose for each case, so no looks saved from the case before can reach this one.
    CPlotFrequencyBySector rose;
    rose.SetData(vanes.m_caboodle);
    // Fatal, because the loop below reads channels and series up to this count by index.
    ASSERT_EQ(rose.GetSeriesCount(), c.columns);
    for (std::size_t k = 0; k < c.columns; ++k) {
      const auto& channel = rose.GetRoseSettings().m_channels[k];
      EXPECT_EQ(channel.m_eSeriesKind, plotting::ROSE_LINE);
      EXPECT_EQ(channel.GetText(), vanes.m_caboodle.m_aEntries[k].m_sLabel);
      // The colour was set on the entry after the generation, so this shows that SetData takes it
      // from the entry.
      EXPECT_EQ(channel.GetColor(), platform::ColorRef(k + 1));
      EXPECT_EQ(channel.m_sUnits, "%");
      EXPECT_TRUE(rose.IsSeriesShown(k));
      const std::vector<float> expected = {75.0f, 25.0f, 0.0f, 0.0f};
      // The sectors without a step must be there as zeros, not left out: the line has a value for
      // each of the four sectors. The size is checked first because the values are read by index.
      ASSERT_EQ(rose.GetData().m_series[k].m_values.size(), expected.size());
      for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_FLOAT_EQ(rose.GetData().m_series[k].m_values[s], expected[s]);
      }
    }
    EXPECT_EQ(rose.GetTitle(), c.title);
    EXPECT_EQ(rose.GetSettings().m_legend.m_nPlacement, c.placement);
    EXPECT_EQ(rose.GetPolarSettings().GetRadialUnitsText(), "%");
    EXPECT_EQ(rose.GetSettings().m_fontSizes.m_nGraphTitle, 12);
    // The axis has to reach the longest share. How far it is rounded up beyond 75 is left open.
    EXPECT_GE(rose.GetRadialMax(), 75.0f);
  }
}

TEST(FrequencyBySectorRose, TheRadialAxisStartsAtTheCentre) {
  // An even rose: 25 % in each of four sectors, its least share far from 0.
  CWorkbook workbook;
  aeolyx_engine_lib::CDataFrame& frame =
      *aeolyx_engine_lib::testing::AddDataset(workbook, "Mast", "2020-01-01T00:00", 8).m_pDataFrame;
  aeolyx_engine_lib::CDataColumn& column = aeolyx_engine_lib::testing::AddColumn(
      frame, "WD", ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN));
  // Two steps for each sector: 0 and 10, 90 and 95, 180 and 185, 270 and 275. Each share is then 2
  // / 8 = 25 %.
  column.GetValuesForWriting(aeolyx_engine_lib::TestWriteKey()) = {0, 10, 90, 95, 180, 185, 270, 275};
  CVizadivaFrequencyBySectorCaboodle caboodle;
  ASSERT_TRUE(caboodle.GenerateVizadivas(workbook, {column.GetTriKey()}, CFilterCriteria(workbook), 4, false));
  CPlotFrequencyBySector rose;
  rose.SetData(caboodle);
  // The smallest share is 25, so the expected 0 is not the minimum of the data.
  EXPECT_EQ(rose.GetRadialMin(), 0.0f);
  EXPECT_GE(rose.GetRadialMax(), 25.0f);
}

// Goes through three rebuilds of one rose: the same number of series, another number, and none.
// The order matters, as each step starts from the looks that the one before left.
TEST(FrequencyBySectorRose, UserLooksStayForAnUnchangedSeriesCount) {
  SVanes two(2);
  CPlotFrequencyBySector rose;
  rose.SetData(two.m_caboodle);
  // The user's colour is a value together with a flag, and both are set. The entry's own colour
  // for this series is 2, so red after the rebuild can't have come from the data.
  rose.GetRoseSettings().m_channels[1].m_bUserColor = true;
  rose.GetRoseSettings().m_channels[1].m_crUserColor = kRed;
  rose.GetRoseSettings().m_channels[1].m_iLineWidth = 5;
  // The new label separates looks from data: the colour and line width must stay with the series,
  // while the text must follow the entry.
  two.m_caboodle.m_aEntries[1].m_sLabel = "Renamed";
  rose.SetData(two.m_caboodle);
  ASSERT_EQ(rose.GetSeriesCount(), 2u);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetColor(), kRed);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].m_iLineWidth, 5);
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetText(), "Renamed");
  // The series the user left alone keeps the colour of its entry.
  EXPECT_EQ(rose.GetRoseSettings().m_channels[0].GetColor(), platform::ColorRef(1));
  // Another count of series matches by name: the renamed one has no
  // namesake among three new ones.
  SVanes three(3);
  rose.SetData(three.m_caboodle);
  ASSERT_EQ(rose.GetSeriesCount(), 3u);
  // Colour 2 is the entry's own, so the red has not passed to the new second series by its
  // position.
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetColor(), platform::ColorRef(2));
  // Nothing to show leaves an empty rose with its texts.
  rose.SetData(CVizadivaFrequencyBySectorCaboodle());
  EXPECT_EQ(rose.GetSeriesCount(), 0u);
  EXPECT_EQ(rose.GetTitle(), "Wind Direction Frequency");
}

// The result is made by hand with two sectors, so the length of a series must follow the shares it
// is given.
TEST(FrequencyBySectorRose, EnergySharesOfEachSpeedColumn) {
  CVizadivaTotalWindEnergyBySector energy;
  // The column key and the label are set apart: the key tells which column a record belongs to,
  // and the label is the text of its series.
  const auto add = [&](const char* id, const char* label, std::vector<float> shares, std::int32_t color) {
    CVizadivaTotalWindEnergyBySector::CVizadivaTotalWindEnergyBySectorObject object;
    object.m_kColumn = TriKey("Mast", "", id);
    object.m_sWPDColumnID = label;
    object.m_afEnergyPercentBySector = std::move(shares);
    object.m_iColor = color;
    energy.m_aObjects.push_back(object);
  };
  add("WS80", "WPD80", {60, 40}, 7);
  add("WS60", "WPD60", {10, 90}, 8);
  // A second record of the first column reads the first one's shares.
  add("WS80", "WPD80 again", {50, 50}, 9);
  energy.m_sFilterDescription = "Summer";
  CPlotFrequencyBySector rose;
  rose.SetData(energy);
  ASSERT_EQ(rose.GetSeriesCount(), 3u);
  // The third row is 60 and 40 although its record was added with 50 and 50: it has the key of the
  // first record, whose shares are used. Its label and its colour, 9, remain its own.
  const std::vector<std::vector<float>> expected = {{60, 40}, {10, 90}, {60, 40}};
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(rose.GetData().m_series[k].m_values, expected[k]);
    EXPECT_EQ(rose.GetRoseSettings().m_channels[k].GetText(), energy.m_aObjects[k].m_sWPDColumnID);
    EXPECT_EQ(rose.GetRoseSettings().m_channels[k].GetColor(), platform::ColorRef(7 + k));
  }
  EXPECT_EQ(rose.GetTitle(), "Total Wind Energy Frequency, Summer");
}

// Four sectors of a speed-and-energy result: 1, 2, 3 and 4 tenths of the
// speeds, energy shares 40, 30, 20 and 10 %.
void FillSpeedAndEnergy(CVizadivaSpeedAndEnergyBySector& result, const char* speedID, const char* speedLabel,
                        const char* description) {
  // Comes before the loop, which writes to the sectors by index.
  result.SetNumberOfSectors(4);
  for (std::size_t s = 0; s < 4; ++s) {
    // The counts 1 to 4 add up to the 10 set for all data below, which gives time shares of 10,
    // 20, 30 and 40 %. The energy falls as the time rises, 40 - 10 * 3 = 10 in the last sector, so
    // swapped series would be noticed.
    result.m_aSectorData[s].m_SpeedStats.m_nCount = s + 1;
    result.m_aSectorData[s].m_fEnergyPercent = 40.0f - 10.0f * static_cast<float>(s);
  }
  result.m_AllData.m_SpeedStats.m_nCount = 10;
  result.m_sSpeedColumnID = speedID;
  result.m_sSpeedLabel = speedLabel;
  result.m_sDescription = description;
}

TEST(FrequencyAndEnergyRose, TimeAndEnergyWedgesBesideTheirLegend) {
  CPlotFrequencyAndEnergyBySectorWithLegend plot;
  plotting::MPlotRose& rose = plot.GetRose();
  // Before any data the title stands alone; the speed label and the description join it in
  // SetData.
  EXPECT_EQ(rose.GetTitle(), "Frequency and Energy");
  EXPECT_EQ(rose.GetPolarSettings().m_nInnerHolePercent, 0);
  EXPECT_EQ(rose.GetSettings().m_legend.m_nMode, plotting::MPlotSettings::LEGEND_WITH_MULTIPLE_CHANNELS);
  EXPECT_EQ(rose.GetSettings().m_legend.m_nPlacement, plotting::MPlotSettings::LEGEND_OUTSIDE_BELOW);
  EXPECT_EQ(rose.GetSettings().m_fontSizes.m_nGraphTitle, 12);
  ASSERT_TRUE(plot.Create(nullptr, {0, 0, 600, 400}));

  // The title names the speed column as the column lists do, by its label.
  struct SCase {
    const char* speedID;
    const char* speedLabel;
    const char* description;
    const char* title;
  };
  // The labels differ from the column IDs, so a title made from the ID would fail.
  const SCase cases[] = {
      {"WS80", "Spd 80m A", "", "Frequency and Energy: 'Spd 80m A'"},
      {"WS60", "Ridge top", "All data", "Frequency and Energy: 'Ridge top', All data"},
  };
  for (const SCase& c : cases) {
    CVizadivaSpeedAndEnergyBySector result;
    FillSpeedAndEnergy(result, c.speedID, c.speedLabel, c.description);
    plot.SetData(result);
    ASSERT_EQ(rose.GetSeriesCount(), 2u);
    // Taken again in each case and after SetData, so no reference to the channels is held over a
    // rebuild.
    const auto& channels = rose.GetRoseSettings().m_channels;
    EXPECT_EQ(channels[0].GetText(), "Percent of Total Time");
    EXPECT_EQ(channels[1].GetText(), "Percent of Total Energy");
    // The default colours are compared and not GetColor, because the end of the first case gives
    // the energy channel a user colour.
    EXPECT_EQ(channels[0].m_crDefaultColor, platform::MakeColorRef(195, 197, 194));
    EXPECT_EQ(channels[1].m_crDefaultColor, platform::MakeColorRef(77, 129, 173));
    for (const auto& channel : channels) {
      EXPECT_EQ(channel.m_eSeriesKind, plotting::ROSE_OUTLINED_BARS);
      EXPECT_EQ(channel.m_sUnits, "%");
    }
    // The time shares are the sector counts over the total, for example 3 / 10 = 30 % in the third
    // sector.
    EXPECT_EQ(rose.GetData().m_series[0].m_values, (std::vector<float>{10, 20, 30, 40}));
    EXPECT_EQ(rose.GetData().m_series[1].m_values, (std::vector<float>{40, 30, 20, 10}));
    EXPECT_EQ(rose.GetTitle(), c.title);
    EXPECT_EQ(plot.GetLegendButtonCount(), 2u);
    // The user's colour for the energy survives the next rebuild.
    rose.GetRoseSettings().m_channels[1].m_bUserColor = true;
    rose.GetRoseSettings().m_channels[1].m_crUserColor = kRed;
  }
  EXPECT_EQ(rose.GetRoseSettings().m_channels[1].GetColor(), kRed);
}

}  // namespace frequency_by_sector_test
}  // namespace ui
