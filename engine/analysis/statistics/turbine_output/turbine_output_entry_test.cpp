/*
 * Pins down the exact texts an entry builds from its hub height and the tolerance with which it
 * finds that height in lists. Both tests make their entries with one helper that sets just the
 * description, the height list, the index and the custom height. The strings are compared in full,
 * so a change in number formatting fails here.
 */
#include "engine/analysis/statistics/turbine_output/turbine_output_entry.h"

#include <gtest/gtest.h>

namespace aeolyx_engine_lib {
namespace {

// With the default list, index 0 means 80 m, a negative index takes the custom height and an index
// of 1 or more runs past the list.
STurbineOutputEntry Entry(std::int32_t index, float custom, std::vector<float> hubHeights = {80.0f}) {
  STurbineOutputEntry entry;
  entry.m_properties.m_strDescription = "MyTurbine";
  entry.m_properties.m_afHubHeights = std::move(hubHeights);
  entry.m_nHubHeightIndex = index;
  entry.m_fCustomHubHeight = custom;
  return entry;
}

TEST(TurbineOutputEntry, NamesItsColumnsAndItselfByTheHubHeight) {
  struct SCase {
    STurbineOutputEntry m_entry;
    const char* m_sColumnID;
    const char* m_sLabel;
  };
  // The ID and the label round differently: 9.5 is 9.50 in the ID, which keeps trailing zeros, but
  // 9.5 in the label.
  const SCase cases[] = {
      {Entry(0, 0), "Power_MyTurbine_80.0m", "MyTurbine (80m)"},
      {Entry(-1, 100), "Power_MyTurbine_100m", "MyTurbine (100m)"},
      {Entry(-1, 9.5f), "Power_MyTurbine_9.50m", "MyTurbine (9.5m)"},
      {Entry(-1, 80.5f), "Power_MyTurbine_80.5m", "MyTurbine (80.5m)"},
      {Entry(-1, 105.25f), "Power_MyTurbine_105m", "MyTurbine (105m)"},
      {Entry(1, 0, {80, 1000}), "Power_MyTurbine_1,000m", "MyTurbine (1,000m)"},
      {Entry(3, 0), "Power_MyTurbine_55.6m", "MyTurbine (55.6m)"},  // past the list: 55.555
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(c.m_entry.GetPowerColumnID(), c.m_sColumnID);
    EXPECT_EQ(c.m_entry.GetLabel(), c.m_sLabel);
  }
  EXPECT_FLOAT_EQ(Entry(3, 0).GetHubHeight(), 55.555f);
  EXPECT_EQ(Entry(0, 0).GetPowerColumnIDWithoutCurtailment(), "Power_MyTurbine_80.0m_WithoutCurtailment");
  EXPECT_EQ(Entry(0, 0).GetStatisticTitle(2), "Net Mean Power Output (kW) for MyTurbine (80m)");
  EXPECT_EQ(Entry(0, 0).GetStatisticTitle(5), "Net Energy (kWh) for MyTurbine (80m)");
  EXPECT_EQ(Entry(0, 0).GetStatisticTitle(7), "Curtailed Time Steps for MyTurbine (80m)");
  EXPECT_EQ(Entry(0, 0).GetStatisticTitle(12), " for MyTurbine (80m)");
}

TEST(TurbineOutputEntry, FindsItsHubHeightInLists) {
  const STurbineOutputEntry entry = Entry(0, 0);
  EXPECT_TRUE(entry.IsHubHeightNotInList({}));
  EXPECT_FALSE(entry.IsHubHeightNotInList({60.0f, 80.004f}));  // relative 5e-5
  // 0.01 of 80 is 1.25e-4, just outside the tolerance of 1e-4.
  EXPECT_TRUE(entry.IsHubHeightNotInList({80.01f}));
  // Two columns share 80 m, so the lookups below also show that the first one wins.
  const std::vector<SSpeedColumnAtHeight> columns = {
      {60.0f, "Spd60", ""}, {80.0f, "Spd80", "Spd80_Scaled"}, {80.0f, "Other80", ""}};
  EXPECT_EQ(entry.FindSpeedColumnID(columns), "Spd80_Scaled");
  EXPECT_EQ(entry.FindSpeedColumnID(columns, true), "Spd80");
  EXPECT_EQ(Entry(-1, 60.0f).FindSpeedColumnID(columns), "Spd60");
  EXPECT_EQ(Entry(-1, 100.0f).FindSpeedColumnID(columns), "");
}

}  // namespace
}  // namespace aeolyx_engine_lib
