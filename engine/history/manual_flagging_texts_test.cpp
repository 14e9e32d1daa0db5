// Manual flagging and power-curve validity in words: summaries of several
// actions with their empty records, totals of applied and removed points,
// single ranges with one or two bounds, and ranges per speed bin that
// change the line ends of every line.
#include "engine/history/manual_flagging_texts.h"

#include <gtest/gtest.h>

#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/vocabulary/time/time_context.h"
#include "engine/history/history_phrases.h"
#include "engine/history/history_test_helpers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::At;

// Builds an instruction on a grid of ten-minute steps that starts at 2020-01-01 00:00. Both step
// numbers are included: 0 to 0 is one step, and 0 to 4 are five. A last step before the first
// gives a segment without steps.
SFlagInstruction Instruction(const std::string& flag, std::int32_t type, std::vector<std::string> columns,
                             std::int64_t first, std::int64_t last) {
  const CTimeContext grid(At("2020-01-01T00:00:00"), kMicrosecondsPerTenMinutes);
  return SFlagInstruction(flag, type, std::move(columns), CSegmentChain(grid, CSegment(first, last)));
}

TEST(ManualFlaggingTexts, SummariesAndDetails) {
  CModSettingsFlagSegments settings;
  // Settings without instructions give the same phrase in both forms.
  EXPECT_EQ(DescribeManualFlagging(settings, false), "Manually flagged");
  EXPECT_EQ(DescribeManualFlagging(settings, true), "Manually flagged");

  settings.m_aRecordedInstructions = {Instruction("A", FLAG_INSTRUCTION_APPLY, {"WS80"}, 0, 0)};
  EXPECT_EQ(DescribeManualFlagging(settings, false), "Applied flag 'A' to 1 data points in column 'WS80'.");
  const std::string firstRange =
      DescribeDateRange(CDateRange(At("2020-01-01T00:00:00"), At("2020-01-01T00:10:00")));
  EXPECT_EQ(DescribeManualFlagging(settings, true), "Applied flag 'A' to 1 time steps in column 'WS80'" + firstRange + "\n");

  // Steps 10 to 1009 are 1,000 steps, and with two columns they make 2,000 data points. The second
  // instruction also moves the short form from a single record to totals. The ID "7" stays without
  // quotes as it is numeric.
  settings.m_aRecordedInstructions.push_back(Instruction("B", FLAG_INSTRUCTION_REMOVE, {"WS60", "7"}, 10, 1009));
  EXPECT_EQ(DescribeManualFlagging(settings, false),
            "Manually flagged 1 data points in column 'WS80' and unflagged 2,000 data points in columns 'WS60' and "
            "7.");
  const std::string detailed = DescribeManualFlagging(settings, true);
  // Two flags and two actions give four summary records, and the detailed form keeps those with 0
  // points. The text is cut at "Details:" so that the three line breaks before it are checked as
  // well.
  EXPECT_EQ(detailed.substr(0, detailed.find("Details:")),
            "Applied flag 'A' to 1 data point in column 'WS80'\n"
            "Applied flag 'B' to 0 data points in 0 columns\n"
            "Removed flag 'A' from 0 data points in 0 columns\n"
            "Removed flag 'B' from 2,000 data points in columns 'WS60' and 7\n\n\n");
  EXPECT_NE(detailed.find("Details:\n\nApplied flag 'A' to 1 time steps in column 'WS80'"), std::string::npos);
  // The instruction lines count time steps, not data points, so the two columns do not double the
  // 1,000 here.
  EXPECT_NE(detailed.find("\nRemoved flag 'B' from 1,000 time steps in columns 'WS60' and 7 between "),
            std::string::npos);

  // Five steps in 'X' and two in 'Y' add up to 7, although one instruction removes a named flag
  // and the other removes all of them.
  settings.m_aRecordedInstructions = {Instruction("A", FLAG_INSTRUCTION_REMOVE, {"X"}, 0, 4),
                                      Instruction("", FLAG_INSTRUCTION_REMOVE_ALL, {"Y"}, 0, 1)};
  EXPECT_EQ(DescribeManualFlagging(settings, false), "Manually unflagged 7 data points in columns 'X' and 'Y'.");
  // Steps 3 to 2 hold nothing. Two flags are used so that there are several records and the totals
  // are formed; both end at zero.
  settings.m_aRecordedInstructions = {Instruction("A", FLAG_INSTRUCTION_APPLY, {"X"}, 3, 2),
                                      Instruction("B", FLAG_INSTRUCTION_REMOVE, {"X"}, 3, 2)};
  EXPECT_EQ(DescribeManualFlagging(settings, false), "") << "nothing flagged or unflagged";
}

TEST(ManualFlaggingTexts, PowerCurveValidity) {
  using CPowerCurve = CModSettingsFlagPowerCurveValidity;
  CPowerCurve settings;
  // Starts from an empty map, so the expected texts depend only on the entries added below.
  settings.m_mapDefinitions.clear();
  // The entry has a flag but its setting is left alone, and so the texts expect neither its flag
  // nor its variable.
  settings.m_mapDefinitions[CPowerCurve::AIR_DENSITY].m_idFlag = "PCV";
  EXPECT_EQ(DescribePowerCurveValidityFlagging(settings, false), "Flagged for power curve invalidity");
  EXPECT_EQ(DescribePowerCurveValidityFlagging(settings, true), "Flagged for power curve invalidity:");

  // Air density is filled in first, yet the texts expect temperature before it: the order follows
  // the variables and not the assignments. Both use the flag 'PCV', which is expected once in the
  // opening words.
  auto& density = settings.m_mapDefinitions[CPowerCurve::AIR_DENSITY];
  density.m_eSetting = CPowerCurve::ONE_RANGE;
  density.m_definition.m_idDataColumn = "Rho";
  density.m_definition.m_aValidRanges = {{1.1f, 1.3f}};
  auto& temperature = settings.m_mapDefinitions[CPowerCurve::TEMPERATURE];
  temperature.m_eSetting = CPowerCurve::ONE_RANGE;
  temperature.m_idFlag = "PCV";
  temperature.m_definition.m_bUseDataColumn = false;
  // Equal bounds do not make a range with two limits, which leads to the wording "invalid values
  // of" without brackets.
  temperature.m_definition.m_aValidRanges = {{5.0f, 5.0f}};
  EXPECT_EQ(DescribePowerCurveValidityFlagging(settings, false),
            "Flagged 'PCV' for power curve invalidity considering temperature and air density.");
  EXPECT_EQ(DescribePowerCurveValidityFlagging(settings, true),
            "Flagged 'PCV' for power curve invalidity:"
            "\n  applied flag 'PCV' for invalid values of temperature (defined in window)"
            "\n  applied flag 'PCV' for air density values in 'Rho' outside range [1.1, 1.3]");

  auto& veer = settings.m_mapDefinitions[CPowerCurve::VEER];
  veer.m_eSetting = CPowerCurve::RANGE_BY_SPEED_BIN;
  veer.m_idFlag = "Veer";
  veer.m_definition.m_idDataColumn = "Veer";
  // A width of 12.5 is expected to give the edges 0, 12.5 and 25, that is two bins, which matches
  // the two ranges set on the next line.
  settings.m_fSpeedBinWidth = 12.5f;
  veer.m_definition.m_aValidRanges = {{-10.0f, 10.0f}, {-1234.5f, 0.25f}};
  // Compared with the text before, the temperature and density lines now end in a line break too,
  // only because veer has ranges per bin. The edges show one decimal throughout, while each range
  // bound keeps just the digits it needs.
  EXPECT_EQ(DescribePowerCurveValidityFlagging(settings, true),
            "Flagged 'PCV' and 'Veer' for power curve invalidity:"
            "\n  applied flag 'PCV' for invalid values of temperature (defined in window)\n"
            "\n  applied flag 'PCV' for air density values in 'Rho' outside range [1.1, 1.3]\n"
            "\n  applied flag 'Veer' for veer values in 'Veer' outside the following ranges:"
            "\n      [-10, 10] when speed is 0.0-12.5m/s"
            "\n      [-1,234.5, 0.25] when speed is 12.5-25.0m/s\n");
  // The narrower width gives five bins for the same two ranges. They can no longer be matched one
  // to one, so the text falls back to "invalid" and lists no ranges.
  settings.m_fSpeedBinWidth = 5.0f;
  EXPECT_NE(DescribePowerCurveValidityFlagging(settings, true)
                .find("\n  applied flag 'Veer' for invalid veer values in 'Veer'\n"),
            std::string::npos)
      << "two ranges for five bins";
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
