/*
 * Checks how the power-curve validity settings divide wind speeds into bins, keep valid ranges per
 * variable, report configuration errors and pass through the binary archive. The first tests work
 * on settings alone; the fixture adds a small data frame, because validation looks up columns by
 * ID and compares their heights. The archive tests edit or rebuild saved bytes by hand, so they
 * depend on the exact field order and integer widths of the stored record. Messages are compared
 * as whole strings, so a change of wording breaks them.
 */
#include "engine/model/modifications/power_curve_validity_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using CPCV = CModSettingsFlagPowerCurveValidity;
using testing::AppendBytes;
using testing::AppendText;
using testing::LoadBinary;
using testing::SaveBinary;

// Bounds are passed on unchecked, so a test can build a reversed range such as {2, 1} on purpose.
std::vector<SFloatRange> Ranges(std::initializer_list<std::pair<float, float>> limits) {
  std::vector<SFloatRange> ranges;
  for (const auto& [low, high] : limits) {
    ranges.push_back({low, high});
  }
  return ranges;
}

// As pairs, both bounds compare exactly and in order, without the tolerance that equality of the
// settings allows.
std::vector<std::pair<float, float>> Pairs(const std::vector<SFloatRange>& ranges) {
  std::vector<std::pair<float, float>> pairs;
  for (const SFloatRange& range : ranges) {
    pairs.emplace_back(range.m_fMinimum, range.m_fMaximum);
  }
  return pairs;
}

TEST(PowerCurveValiditySettings, SpeedBins) {
  CPCV settings;
  // Edges start at 0 and advance by the width until they reach or pass 25: width 3 gives 0, 3,
  // ..., 24, 27, so 10 edges and 9 bins, while width 5 lands on 25 with 6 edges. Zero, 0.05, -2,
  // NaN and infinity are not used as steps; they give the 26 edges of width 1.
  const struct {
    float width;
    std::size_t edges;
    float last;
  } cases[] = {{3.0f, 10, 27.0f}, {2.0f, 14, 26.0f}, {1.0f, 26, 25.0f}, {0.5f, 51, 25.0f}, {0.0f, 26, 25.0f},
               {0.05f, 26, 25.0f}, {-2.0f, 26, 25.0f}, {5.0f, 6, 25.0f},
               {std::numeric_limits<float>::quiet_NaN(), 26, 25.0f},
               {std::numeric_limits<float>::infinity(), 26, 25.0f}};
  for (const auto& c : cases) {
    settings.m_fSpeedBinWidth = c.width;
    const std::vector<float> edges = settings.GetSpeedBins();
    ASSERT_EQ(edges.size(), c.edges) << c.width;
    EXPECT_EQ(edges.front(), 0.0f);
    EXPECT_FLOAT_EQ(edges.back(), c.last) << c.width;
    EXPECT_EQ(settings.GetSpeedBinCount(), c.edges - 1);
  }
}

TEST(PowerCurveValiditySettings, Defaults) {
  const CPCV settings;
  EXPECT_EQ(settings.m_fSpeedBinWidth, 3.0f);
  ASSERT_EQ(settings.m_mapDefinitions.size(), 6u);
  for (const auto& [key, entry] : settings.m_mapDefinitions) {
    EXPECT_EQ(entry.m_eVariable, key);
    EXPECT_FALSE(entry.IsConsidered());
    EXPECT_TRUE(entry.m_definition.m_aValidRanges.empty());
    EXPECT_TRUE(entry.m_idFlag.empty());
  }
  EXPECT_TRUE(settings.GetConsideredVariables().empty());
  // No speed column is chosen and no variable is considered; the message names the column, so that
  // check comes first.
  CDataFrame frame;
  std::string message;
  EXPECT_TRUE(settings.HasErrors(frame, message));
  EXPECT_EQ(message, "Invalid hub height wind speed column");
  EXPECT_EQ(CPCV::GetVariableDisplayName(5), "Inflow Angle");
  EXPECT_EQ(CPCV::GetVariableName(1), "air density");
  EXPECT_EQ(CPCV::GetVariableUnits(4), "\xC2\xB0/100m");
  EXPECT_EQ(CPCV::GetVariableName(6), "");
  EXPECT_EQ(CPCV::GetDefinitionColumnTypes(2), (std::vector<CPCV::STypePair>{{10, 1}, {2, 1}}));
  EXPECT_TRUE(CPCV::GetSourceColumnTypes(0).empty());
}

TEST(PowerCurveValiditySettings, RangesOfADefinition) {
  CPCV::CDefinition definition;
  definition.m_aValidRanges = Ranges({{0, 1}, {0, 1}, {0, 2}});
  // Index 7 is past the three ranges, so the answer covers the whole definition with the repeated
  // {0, 1} listed once. Index 2 is valid and gives just its own range.
  EXPECT_EQ(Pairs(definition.GetRangesAt(7)), (std::vector<std::pair<float, float>>{{0, 1}, {0, 2}}));
  EXPECT_EQ(Pairs(definition.GetRangesAt(2)), (std::vector<std::pair<float, float>>{{0, 2}}));
  EXPECT_EQ(definition.GetLimitValues(-1), (std::vector<float>{0, 1, 2}));
  // Three ranges fit three bins, and for nine bins the mismatch gives nothing rather than a
  // partial list. A single range is the exception: it is repeated for each bin.
  EXPECT_TRUE(definition.GetRangesForBins(9).empty());
  EXPECT_EQ(definition.GetRangesForBins(3).size(), 3u);
  definition.m_aValidRanges = Ranges({{-1, 3}});
  EXPECT_EQ(Pairs(definition.GetRangesForBins(9)), (std::vector<std::pair<float, float>>(9, {-1.0f, 3.0f})));

  definition.m_aValidRanges = Ranges({{0, 5}, {1, 4}});
  std::vector<SFloatRange> below;
  std::vector<SFloatRange> above;
  // Index 9 is out of range, so both ranges take part. Their minimums 0 and 1 split the part below
  // into {0, 1} and {-10, 0}, listed from the inside outwards; the maximums 4 and 5 give {4, 5}
  // and {5, 10}.
  ASSERT_TRUE(definition.GetOutOfRangeBands(9, {-10, 10}, below, above));
  EXPECT_EQ(Pairs(below), (std::vector<std::pair<float, float>>{{0, 1}, {-10, 0}}));
  EXPECT_EQ(Pairs(above), (std::vector<std::pair<float, float>>{{4, 5}, {5, 10}}));
  // The vectors still hold the earlier bands, so this also shows that the call replaces their
  // contents instead of appending.
  ASSERT_TRUE(definition.GetOutOfRangeBands(1, {-10, 10}, below, above));
  EXPECT_EQ(Pairs(below), (std::vector<std::pair<float, float>>{{-10, 1}}));
  EXPECT_EQ(Pairs(above), (std::vector<std::pair<float, float>>{{4, 10}}));
  definition.m_aValidRanges.clear();
  EXPECT_FALSE(definition.GetOutOfRangeBands(0, {-10, 10}, below, above));
  EXPECT_TRUE(below.empty() && above.empty());
}

TEST(PowerCurveValiditySettings, RangeCountsFollowTheBins) {
  CPCV settings;
  CPCV::CSettingAndDefinition& temperature = settings.m_mapDefinitions[0];
  temperature.m_eSetting = CPCV::RANGE_BY_SPEED_BIN;
  // Nine ranges match the nine bins of the default width 3, so the first adjustment changes
  // nothing. Each minimum equals its index, which shows later which ranges survived.
  for (int i = 0; i < 9; ++i) {
    temperature.m_definition.m_aValidRanges.push_back({static_cast<float>(i), static_cast<float>(i + 10)});
  }
  CPCV::CSettingAndDefinition& shear = settings.m_mapDefinitions[3];
  shear.m_eSetting = CPCV::ONE_RANGE;
  shear.m_definition.m_aValidRanges = Ranges({{-0.1f, 0.6f}});
  EXPECT_EQ(settings.CountVariablesWithBinRanges(), 1u);
  EXPECT_FALSE(settings.AdjustRangeCounts());
  // Width 5 makes five bins: the ranges with index 5 to 8 are cut off and {4, 14} becomes the
  // last.
  settings.m_fSpeedBinWidth = 5.0f;
  EXPECT_TRUE(settings.AdjustRangeCounts());
  EXPECT_EQ(temperature.m_definition.m_aValidRanges.size(), 5u);
  const std::vector<std::vector<float>> rows = settings.GetValidRangeRows(0);
  ASSERT_EQ(rows.size(), 5u);
  // A row holds bin start, bin end, range minimum and range maximum.
  EXPECT_EQ(rows[4], (std::vector<float>{20, 25, 4, 14}));
  // Going back to width 3 does not restore the ranges cut off before; the four new places repeat
  // the last one left, {4, 14}.
  settings.m_fSpeedBinWidth = 3.0f;
  EXPECT_TRUE(settings.AdjustRangeCounts());
  ASSERT_EQ(temperature.m_definition.m_aValidRanges.size(), 9u);
  EXPECT_EQ(Pairs({temperature.m_definition.m_aValidRanges[8]}), (std::vector<std::pair<float, float>>{{4, 14}}));
  EXPECT_EQ(shear.m_definition.m_aValidRanges.size(), 1u);
  EXPECT_EQ(settings.GetValidRangeRows(3), (std::vector<std::vector<float>>{{0, 27, -0.1f, 0.6f}}));
  // Four ranges against nine bins cannot be paired, so no rows come back.
  temperature.m_definition.m_aValidRanges.resize(4);
  EXPECT_TRUE(settings.GetValidRangeRows(0).empty());
  EXPECT_TRUE(settings.GetValidRangeRows(9).empty());

  CPCV::CSettingAndDefinition empty;
  // Without a last range to repeat, the list stays empty, yet the call returns true.
  EXPECT_TRUE(empty.ResizeRanges(3));
  EXPECT_TRUE(empty.m_definition.m_aValidRanges.empty());
}

class PowerCurveValidityFrame : public ::testing::Test {
 protected:
  PowerCurveValidityFrame() {
    testing::SetGrid(m_frame, "2020-01-01T00:00Z", testing::kTenMinutes, 4);
    testing::AddColumn(m_frame, "S80", 3, 1, 80.0f);
    testing::AddColumn(m_frame, "S60", 3, 1, 60.0f);
    // In the shear check 60 and 60.3 count as one height, while 60 and 80 count as two.
    testing::AddColumn(m_frame, "S60b", 3, 1, 60.3f);
    testing::AddColumn(m_frame, "D78", 5, 1, 78.0f);
    testing::AddColumn(m_frame, "T2", 6, 1, 2.0f);
  }

  testing::CScopedPreferences m_preferences;
  CDataFrame m_frame;
};

TEST_F(PowerCurveValidityFrame, ValidationMessages) {
  CPCV settings;
  std::string message = "kept";
  settings.m_idHubHeightSpeedColumn = "S80";
  const auto error = [&]() {
    // HasErrors leaves the message alone when it finds nothing, so a text from an earlier call has
    // to be cleared first.
    message.clear();
    return settings.HasErrors(m_frame, message) ? message : std::string("none");
  };
  EXPECT_EQ(error(), "You must consider at least one variable");
  CPCV::CSettingAndDefinition& shear = settings.m_mapDefinitions[3];
  shear.m_eSetting = CPCV::ONE_RANGE;
  // With this off, the check turns to the source columns: first the list is empty, then an ID is
  // not in the frame, then the heights are too close together.
  shear.m_definition.m_bUseDataColumn = false;
  EXPECT_EQ(error(), "No source data columns specified for shear variable");
  shear.m_definition.m_asSourceColumnIDs = {"S60", "Gone"};
  EXPECT_EQ(error(), "One or more invalid source data columns specified for shear variable");
  shear.m_definition.m_asSourceColumnIDs = {"S60", "S60b"};
  EXPECT_EQ(error(), "Source data columns for shear variable must span multiple multiple measurement heights");
  shear.m_definition.m_asSourceColumnIDs = {"S60", "S80"};
  EXPECT_EQ(error(), "none");
  CPCV::CSettingAndDefinition& temperature = settings.m_mapDefinitions[0];
  temperature.m_eSetting = CPCV::ONE_RANGE;
  temperature.m_definition.m_idDataColumn = "T9";
  EXPECT_EQ(error(), "Temperature data column is invalid");
  temperature.m_definition.m_idDataColumn = "T2";
  // A minimum must lie strictly below its maximum, so {1, 1} and {2, 1} both fail. One bad range
  // switches to the singular wording, and a NaN bound counts as bad too.
  temperature.m_definition.m_aValidRanges = Ranges({{1, 1}, {2, 1}});
  EXPECT_EQ(error(), "Temperature variable contains 2 erroneous ranges");
  temperature.m_definition.m_aValidRanges = Ranges({{1, 1}, {0, 1}});
  EXPECT_EQ(error(), "Temperature variable contains an erroneous range");
  temperature.m_definition.m_aValidRanges = Ranges({{0, std::numeric_limits<float>::quiet_NaN()}});
  EXPECT_EQ(error(), "Temperature variable contains an erroneous range");
  temperature.m_definition.m_aValidRanges.clear();
  EXPECT_EQ(error(), "none");
  message = "kept";
  EXPECT_FALSE(settings.HasErrors(m_frame, message));
  EXPECT_EQ(message, "kept");
}

TEST_F(PowerCurveValidityFrame, EqualityAndBinaryRecord) {
  CPCV settings;
  settings.SetDefaultsForDataFrame(m_frame);
  settings.m_idDataset = "Mast";
  settings.m_mapDefinitions[0].m_idFlag = "Cold";
  settings.m_mapDefinitions[4].m_eSetting = CPCV::RANGE_BY_SPEED_BIN;
  settings.m_mapDefinitions[4].m_definition.m_aValidRanges = Ranges({{1, 2}, {3, 4}});
  settings.m_mapDefinitions[9].Reset(9);  // an entry of another code travels too
  const std::string bytes = SaveBinary(settings);
  CPCV read;
  // Without the default entries, those compared below can come from the archive alone.
  read.m_mapDefinitions.clear();
  LoadBinary(read, bytes);
  EXPECT_TRUE(read == settings);
  EXPECT_TRUE(read.IsEqualTo(settings));
  // Comparing bytes also catches differences that the tolerant equality lets pass.
  EXPECT_EQ(SaveBinary(read), bytes);

  CPCV close = settings;
  // Flag IDs compare without regard to case, and floats within a tolerance: 4.0001 passes for 4,
  // but 4.1 does not.
  close.m_mapDefinitions[0].m_idFlag = "COLD";
  close.m_mapDefinitions[4].m_definition.m_aValidRanges[1].m_fMaximum = 4.0001f;
  close.m_fSpeedBinWidth = 3.0001f;
  EXPECT_TRUE(close == settings);
  close.m_mapDefinitions[4].m_definition.m_aValidRanges[1].m_fMaximum = 4.1f;
  EXPECT_FALSE(close == settings);
  CPCV nan = settings;
  nan.m_fSpeedBinWidth = std::numeric_limits<float>::quiet_NaN();
  // A NaN width makes settings unequal even to themselves.
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan == settings);

  std::string newer = bytes;
  newer[0] = 2;
  testing::ExpectTooRecent(
      [&] { LoadBinary(read, newer); },
      "The 'CModSettingsFlagPowerCurveValidity' class had an archive schema too recent for this version of Aeolyte");
}

TEST(PowerCurveValiditySettings, OlderDefinitionsRepeatedKeysAndDamagedCounts) {
  CPCV settings;
  settings.m_idHubHeightSpeedColumn = "S80";
  settings.m_mapDefinitions.clear();
  std::string common;
  {
    // With the map empty, the record ends in a zero u64 entry count. Dropping those 8 bytes leaves
    // a prefix to which each case appends its own count.
    const std::string whole = SaveBinary(settings);
    // The record up to its entries: schema, common part, column, width.
    common = whole.substr(0, whole.size() - 8);
  }
  std::string bytes = common;
  // Both entries use key 3 and differ in the flag alone, which tells which of them was kept: the
  // first.
  AppendBytes(bytes, std::uint64_t{2});
  for (const char* flag : {"First", "Second"}) {
    AppendBytes(bytes, std::int32_t{3});
    AppendBytes(bytes, std::uint16_t{1});
    AppendBytes(bytes, std::int32_t{3});
    AppendBytes(bytes, std::int32_t{1});
    AppendBytes(bytes, std::uint16_t{0});  // a definition without ranges
    AppendBytes(bytes, std::uint8_t{0});
    AppendText(bytes, "");
    AppendBytes(bytes, std::uint64_t{2});
    AppendText(bytes, "S60");
    AppendText(bytes, "S80");
    AppendText(bytes, flag);
  }
  CPCV read;
  LoadBinary(read, bytes);
  ASSERT_EQ(read.m_mapDefinitions.size(), 1u);
  const CPCV::CSettingAndDefinition& shear = read.m_mapDefinitions.at(3);
  EXPECT_EQ(shear.m_idFlag, "First");
  EXPECT_FALSE(shear.m_definition.m_bUseDataColumn);
  EXPECT_EQ(shear.m_definition.m_asSourceColumnIDs, (std::vector<std::string>{"S60", "S80"}));
  EXPECT_TRUE(shear.m_definition.m_aValidRanges.empty());

  // No entry bytes follow either count. 2^40 must be refused before memory is reserved for it, and
  // 3, though small, still announces more than the record holds.
  for (const std::uint64_t count : {std::uint64_t{1} << 40, std::uint64_t{3}}) {
    std::string damaged = common;
    AppendBytes(damaged, count);
    try {
      LoadBinary(read, damaged);
      ADD_FAILURE() << count;
    } catch (const callbacks::general_exception& e) {
      EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
