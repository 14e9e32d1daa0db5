// Flag rules executed over small frames: intervals, runs, windows of
// change, missing values, records and the import's marker values.

#include "engine/editing/flags/flag_rule_execution.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <limits>
#include <random>
#include <set>
#include <sstream>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/editing/flags/import_auto_flags.h"
#include "engine/editing/flags/marker_value_steps.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;

template <typename T>
void RoundTrip(const T& source, T& target) {
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    source.save(ar);
  }
  cereal::BinaryInputArchive ar(stream);
  target.load(ar);
}

TEST(FlagRuleInterval, IsConvertedIntoTimeSteps) {
  struct SCase {
    std::int32_t interval;
    ETimeInterval unit;
    std::int64_t step;
    std::int64_t steps;
  };
  const SCase cases[] = {
      {3, ETimeInterval::TIMESTEPS, 10 * kMicrosecondsPerMinute, 3},
      {25, ETimeInterval::MINUTES, 10 * kMicrosecondsPerMinute, 2},
      {1, ETimeInterval::HOURS, 10 * kMicrosecondsPerMinute, 6},
      // 10 minutes 40 seconds count as 11 minutes.
      {22, ETimeInterval::MINUTES, 10 * kMicrosecondsPerMinute + 40'000'000, 2},
      {1, ETimeInterval::HOURS, 10 * kMicrosecondsPerMinute + 40'000'000, 5},
      {1, ETimeInterval::NA, 10 * kMicrosecondsPerMinute, -1},
      // A step that rounds to no minute cannot hold a number of minutes.
      {1, ETimeInterval::HOURS, 20'000'000, -1},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(GetIntervalInTimeSteps(c.interval, c.unit, c.step), c.steps) << c.interval << " " << c.step;
  }
}

class FlagRuleExecution : public ::testing::Test {
 protected:
  FlagRuleExecution() {
    m_dataset.m_sDatasetID = "DS1";
    CDataFrame& frame = Frame();
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = "DS1";
    testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 6);
    testing::AddColumn(frame, "WS", 3, 1, 40.0f);
    testing::AddColumn(frame, "WD", 5, 1, 38.0f);
    frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
  }

  CDataFrame& Frame() { return *m_dataset.m_pDataFrame; }
  CDataColumn& Column(const std::string& id) { return *Frame().FindColumnByID(id); }
  std::string Invalid() { return Frame().GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData; }

  // One criterion on WS, flagging WS with the invalid-data flag.
  CFlagRuleDefinition Rule(EComparison comparison, float parameter, std::int32_t interval) {
    CFlagRuleDefinition rule;
    rule.m_sName = "Rule";
    rule.m_idFlag = Invalid();
    rule.m_iTimeInterval = interval;
    CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
    criterion.m_eComparison = comparison;
    criterion.m_fParameter1 = parameter;
    criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "WS"));
    rule.SetColumnsToFlag({"WS"});
    return rule;
  }

  // The steps of WS flagged by executing the rule, as an index text.
  std::string Execute(const CFlagRuleDefinition& rule, CMarkerValueSteps* markers = nullptr) {
    CDataFrameChangerDoNothingOnDestruction changer(Frame());
    CModResultsExecuteFlagRules results;
    ExecuteFlagRules(changer, results, rule, CFilterCriteria(Frame()), m_pReceiver, "", markers);
    return Flagged("WS");
  }
  // The steps of WS an EQUAL_TO rule of the interval flags (the flags
  // cleared before), and the same steps found among those that marker
  // steps looking for the parameter and two codes list.
  std::string FlagEqualToBothWays(float parameter, std::int32_t interval = 1) {
    const CFlagRuleDefinition rule = Rule(EComparison::EQUAL_TO, parameter, interval);
    Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
    const std::string flagged = Execute(rule);
    Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
    CMarkerValueSteps markers({9988.0f, parameter, 9999.0f});
    EXPECT_EQ(Execute(rule, &markers), flagged) << "through the marker steps, " << parameter;
    return flagged;
  }
  // WS holding 5 at every step of a grid of `steps` but the given ones
  // (WD 180): the steps an EQUAL_TO rule flags, both ways.
  std::string FlagEqualTo(std::size_t steps, const std::vector<std::pair<std::size_t, float>>& values,
                          float parameter) {
    Column("WD").GetValuesForWriting(TestWriteKey()).assign(steps, 180.0f);
    std::vector<float>& speeds = Column("WS").GetValuesForWriting(TestWriteKey());
    speeds.assign(steps, 5.0f);
    for (const auto& [at, value] : values) {
      speeds[at] = value;
    }
    return FlagEqualToBothWays(parameter);
  }
  std::string Flagged(const std::string& column) {
    const CSegmentChain* chain = Column(column).GetFlaggedSegments().FindChain(Invalid());
    return chain != nullptr ? chain->ToIndexText() : "";
  }

  testing::CScopedPreferences m_preferences;
  CDataset m_dataset;
  std::shared_ptr<callbacks::ICallbackReceiver> m_pReceiver;
};

TEST_F(FlagRuleExecution, TowerShadingRulesFlagTheSectorOnly) {
  Column("WS").GetValuesForWriting(TestWriteKey()).assign(6, 5.0f);
  Column("WD").GetValuesForWriting(TestWriteKey()) = {3.0f, 13.0f, 353.0f, 180.0f, 345.0f, 15.0f};
  struct SCase {
    float m_fStart;
    float m_fEnd;
    EComparison m_eComparison;
    const char* m_sName;
    std::vector<std::int64_t> m_aiFlagged;
  };
  const SCase cases[] = {
      {345.0f, 15.0f, EComparison::IS_WITHIN_RANGE, "TS_WS_X_345_15", {0, 1, 2, 4}},  // across north
      {0.0f, 20.0f, EComparison::LESS_THAN, "TS_WS_X_0_20", {0, 1, 5}},               // from north
      {360.0f, 20.0f, EComparison::LESS_THAN, "TS_WS_X_0_20", {0, 1, 5}},
      {170.0f, 190.0f, EComparison::IS_WITHIN_RANGE, "TS_WS_X_170_190", {3}},
      {180.0f, 180.0f, EComparison::IS_WITHIN_RANGE, "TS_WS_X_180_185", {3}},  // no width: 5 degrees
      {350.0f, 360.0f, EComparison::IS_WITHIN_RANGE, "TS_WS_X_350_0", {2}},
      {340.0f, 359.99998f, EComparison::GREATER_THAN, "TS_WS_X_340_360", {2, 4}},  // up to north
      {-20.0f, 12.5f, EComparison::IS_WITHIN_RANGE, "TS_WS_X_340_12.5", {0, 2, 4}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    Frame().GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("X", 1, true, false, ""));
    CDataFrameChangerDoNothingOnDestruction changer(Frame());
    const CFlagRuleInstance rule(&Column("WS"), &Column("WD"), c.m_fStart, c.m_fEnd, "X");
    EXPECT_EQ(rule.m_sName, c.m_sName);
    ASSERT_EQ(rule.m_aCriteria.size(), 1u);
    EXPECT_EQ(rule.m_aCriteria[0].m_eComparison, c.m_eComparison);
    EXPECT_TRUE(rule.m_aCriteria[0].m_bDirectional);
    EXPECT_EQ(rule.m_apColumnsToFlag, std::vector<CDataColumn*>{&Column("WS")});
    ExecuteFlagRule(changer, rule, CFilterCriteria(Frame()), m_pReceiver, "");
    const CSegmentChain* chain = Column("WS").GetFlaggedSegments().FindChain("X");
    EXPECT_EQ(chain != nullptr ? chain->GetTimeStepIndices() : std::vector<std::int64_t>{}, c.m_aiFlagged);
    EXPECT_EQ(Column("WD").GetFlaggedSegments().FindChain("X"), nullptr);
    CSegmentChain everything(Frame(), CSegment(0, 5));
    changer.UnflagColumn("WS", everything, true);
  }
}

TEST_F(FlagRuleExecution, RunsShorterThanTheIntervalAreNotFlagged) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, 6.0f, 7.0f, 2.0f, 8.0f, 9.0f};
  EXPECT_EQ(Execute(Rule(EComparison::GREATER_THAN, 4.0f, 3)), "0,2");
}

// Rules whose steps pass or fail on their own are scanned in one pass:
// every run of passing steps at least as long as the interval is flagged
// whole, and shorter runs not at all, at the frame's ends too.
TEST_F(FlagRuleExecution, StepByStepRulesFlagTheRunsOfPassingSteps) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, 6.0f, 7.0f, 2.0f, 8.0f, 9.0f};
  struct SCase {
    EComparison comparison;
    float first;
    float second;
    std::int32_t interval;
    const char* flagged;
  };
  const SCase cases[] = {
      {EComparison::GREATER_THAN, 4.0f, 0.0f, 1, "0,2|4,5"},
      {EComparison::GREATER_THAN, 4.0f, 0.0f, 2, "0,2|4,5"},
      {EComparison::GREATER_THAN, 4.0f, 0.0f, 0, "0,2|4,5"},  // no interval: runs of one step count
      {EComparison::LESS_THAN, 6.0f, 0.0f, 1, "0|3"},
      {EComparison::IS_WITHIN_RANGE, 6.0f, 9.0f, 2, "1,2"},  // 8 alone is too short; 9 lies outside
      {EComparison::IS_OUTSIDE_RANGE, 5.5f, 8.5f, 1, "0|3|5"},
      {EComparison::EQUAL_TO, 7.0f, 0.0f, 1, "2"},
      {EComparison::GREATER_THAN, 9.0f, 0.0f, 1, ""},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(std::string(c.flagged) + " interval " + std::to_string(c.interval));
    Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
    CFlagRuleDefinition rule = Rule(c.comparison, c.first, c.interval);
    rule.m_aCriteria.front().m_fParameter2 = c.second;
    EXPECT_EQ(Execute(rule), c.flagged);
  }
  // Two criteria: a step passes when it meets both.
  Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  CFlagRuleDefinition rule = Rule(EComparison::GREATER_THAN, 4.0f, 2);
  CFlagRuleCriteriaDefinition below = rule.m_aCriteria.front();
  below.m_eComparison = EComparison::LESS_THAN;
  below.m_fParameter1 = 9.0f;
  rule.m_aCriteria.push_back(below);
  EXPECT_EQ(Execute(rule), "0,2");
}

// A value equals the parameter within a part in ten thousand of the value
// (or of 1e-4 where either is 0). Over a column of several hundred steps,
// values just inside and just outside that tolerance, of either sign, at
// the column's ends and side by side, are flagged as the tolerance says,
// whatever part of the column they lie in.
TEST_F(FlagRuleExecution, EqualToFlagsTheValuesWithinItsToleranceOverALongColumn) {
  constexpr std::size_t kSteps = 300;
  testing::SetGrid(Frame(), "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
  struct SCase {
    const char* name;
    float parameter;
    std::vector<std::pair<std::size_t, float>> values;  // the rest hold 5
    const char* flagged;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const SCase cases[] = {
      {"the code itself and a part in twenty thousand off",
       9999.0f,
       {{0, 9999.0f}, {63, 9999.5f}, {64, 9998.5f}, {65, 9999.0f}, {128, 10000.5f}, {299, 9999.0f}},
       "0|63,65|299"},
      {"a part and a half in ten thousand off is not equal",
       9999.0f,
       {{10, 9999.0f * 1.00015f}, {11, 9999.0f * 0.99985f}, {12, 9999.0f * 1.00005f}, {200, inf}, {201, -9999.0f}},
       "12"},
      {"negative parameters", -9988.0f, {{5, -9988.0f}, {6, -9987.6f}, {7, 9988.0f}, {8, -9986.0f}}, "5,6"},
      {"zero: within 1e-4 of it", 0.0f,
       {{1, 0.0f}, {2, 0.5e-4f}, {3, -0.5e-4f}, {4, 1.5e-4f}, {5, -1.5e-4f}, {150, 0.0f}}, "1,3|150"},
      {"zero values and a code", 9999.0f, {{1, 0.0f}, {2, 0.0f}}, ""},
      {"every step", 5.0f, {}, "0,299"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlagEqualTo(kSteps, c.values, c.parameter), c.flagged);
  }
}

// A column long enough to be read in pieces on several cores (131,072
// steps a piece) flags as a short one: values at the pieces' edges and a
// run across an edge, near and off the code, up to its last step.
TEST_F(FlagRuleExecution, EqualToOverAColumnReadInPiecesFlagsAsOneRead) {
  constexpr std::size_t kSteps = 300037;
  testing::SetGrid(Frame(), "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
  const struct {
    const char* name;
    std::vector<std::pair<std::size_t, float>> values;  // the rest hold 5
    const char* flagged;
  } cases[] = {
      {"at the edges",
       {{0, 9999.0f}, {131071, 9999.0f}, {131072, 9999.5f}, {262143, 9999.0f}, {262144, 9998.0f},
        {300036, 9999.0f}},
       "0|131071,131072|262143|300036"},
      {"a run across an edge", {{131070, 9999.0f}, {131071, 9999.0f}, {131072, 9999.0f}, {131073, 9999.0f}},
       "131070,131073"},
      {"nowhere", {{262144, 10001.0f}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlagEqualTo(kSteps, c.values, 9999.0f), c.flagged);
  }
}

// The marker steps list every value an equality may pass: values drawn
// around each parameter, within and beyond three times the tolerance, and
// around zero, flag the same steps through them as by the scan of every
// step.
TEST_F(FlagRuleExecution, EqualToThroughMarkerStepsFlagsAsTheScan) {
  constexpr std::size_t kSteps = 20000;
  testing::SetGrid(Frame(), "2020-01-01T00:00Z", testing::kTenMinutes, kSteps);
  Column("WD").GetValuesForWriting(TestWriteKey()).assign(kSteps, 180.0f);
  std::mt19937 random(9998);
  std::uniform_real_distribution<float> off(-3.0e-4f, 3.0e-4f);
  for (const float parameter : {9999.0f, 9988.0f, -9988.0f, 0.0f, 1.0e-3f, 3.0e7f, 1.0e-30f}) {
    std::vector<float>& speeds = Column("WS").GetValuesForWriting(TestWriteKey());
    speeds.assign(kSteps, 5.0f);
    for (std::size_t i = 0; i < kSteps; ++i) {
      const float near = parameter == 0.0f ? off(random) : parameter * (1.0f + off(random));
      speeds[i] = i % 3 == 0 ? near : i % 3 == 1 ? off(random) : speeds[i];
    }
    speeds[7] = std::numeric_limits<float>::quiet_NaN();
    speeds[8] = std::numeric_limits<float>::infinity();
    speeds[9] = parameter;
    const std::string flagged = FlagEqualToBothWays(parameter);
    EXPECT_NE(flagged, "") << parameter;
    // Runs of three steps and longer only.
    speeds[10] = parameter;
    speeds[11] = parameter;
    speeds[12] = 5.0f;
    EXPECT_EQ(FlagEqualToBothWays(parameter, 3), "9,11") << parameter;
  }
  // Beside a second criterion the equality clears its marks from the
  // marker steps: runs of the code where the direction passes too.
  std::vector<float>& speeds = Column("WS").GetValuesForWriting(TestWriteKey());
  std::vector<float>& directions = Column("WD").GetValuesForWriting(TestWriteKey());
  speeds.assign(kSteps, 5.0f);
  for (std::size_t i = 0; i < kSteps; ++i) {
    speeds[i] = i % 7 < 3 ? 9999.0f * (1.0f + off(random)) : speeds[i];
    directions[i] = i % 11 < 5 ? 180.0f : 0.0f;
  }
  CFlagRuleDefinition rule = Rule(EComparison::EQUAL_TO, 9999.0f, 1);
  CFlagRuleCriteriaDefinition& direction = rule.m_aCriteria.emplace_back();
  direction.m_eComparison = EComparison::GREATER_THAN;
  direction.m_fParameter1 = 90.0f;
  direction.m_columnExpression1.SetLimitingColumn(TriKey("", "", "WD"));
  Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  const std::string flagged = Execute(rule);
  EXPECT_NE(flagged, "");
  Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).Clear();
  CMarkerValueSteps markers({9999.0f});
  EXPECT_EQ(Execute(rule, &markers), flagged);
}

TEST_F(FlagRuleExecution, MissingValuesBreakRunsAndAreNeverFlagged) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, M, 6.0f, 7.0f, M, 9.0f};
  EXPECT_EQ(Execute(Rule(EComparison::GREATER_THAN, 4.0f, 2)), "2,3");
  EXPECT_EQ(Execute(Rule(EComparison::LESS_THAN, 1.0e9f, 0)), "0|2,3|5");
}

// The steps at which the speed is missing are flagged on the columns that
// hold data there, whatever the interval; the speed itself has no value
// there to carry a flag (flags sit on values only), and its record shows
// what was asked and that nothing was flagged.
TEST_F(FlagRuleExecution, IsMissingFlagsTheMissingStepsWhateverTheInterval) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, M, M, 7.0f, M, 9.0f};
  CFlagRuleDefinition rule = Rule(EComparison::IS_MISSING, 0.0f, 5);
  rule.SetColumnsToFlag({"WD", "WS"});
  const std::vector<CFlagRuleInstance> instances = rule.CreateInstances(Frame());
  ASSERT_EQ(instances.size(), 1u);
  CDataFrameChangerDoNothingOnDestruction changer(Frame());
  const std::vector<CFlagRuleResults> records =
      ExecuteFlagRule(changer, instances.front(), CFilterCriteria(Frame()), m_pReceiver, "");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].m_idColumn, "WD");
  EXPECT_EQ(records[0].m_requestedChain.ToIndexText(), "1,2|4");
  EXPECT_EQ(records[0].m_flaggedChain.ToIndexText(), "1,2|4");
  EXPECT_EQ(Flagged("WD"), "1,2|4");
  EXPECT_EQ(records[1].m_idColumn, "WS");
  EXPECT_EQ(records[1].m_requestedChain.ToIndexText(), "1,2|4");
  EXPECT_TRUE(records[1].m_flaggedChain.IsEmpty());
  EXPECT_EQ(Flagged("WS"), "");
}

TEST_F(FlagRuleExecution, ChangesMoreThanLooksAheadOverTheInterval) {
  testing::SetGrid(Frame(), "2020-01-01T00:00Z", testing::kTenMinutes, 4);
  Column("WS").GetValuesForWriting(TestWriteKey()) = {10.0f, 12.0f, 17.0f, 11.0f};
  Column("WD").GetValuesForWriting(TestWriteKey()).assign(4, 1.0f);
  EXPECT_EQ(Execute(Rule(EComparison::CHANGES_MORE_THAN, 5.0f, 3)), "0,3");
}

TEST_F(FlagRuleExecution, ChangesLessThanTriesEveryStart) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, 5.5f, 6.2f, 6.4f, 9.0f, 9.1f};
  // Runs of two steps within a change of 1: 0-1 and 1-3 overlap.
  EXPECT_EQ(Execute(Rule(EComparison::CHANGES_LESS_THAN, 1.0f, 2)), "0,5");
}

TEST_F(FlagRuleExecution, TwoColumnRuleWithoutItsSecondColumnFlagsNothing) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, 6.0f, 7.0f, 2.0f, 8.0f, 9.0f};
  Column("WD").GetValuesForWriting(TestWriteKey()) = {5.0f, 60.0f, 7.0f, 2.0f, 8.0f, 9.0f};
  CFlagRuleDefinition rule = Rule(EComparison::IS_OUTSIDE_RANGE, 0.5f, 1);
  CFlagRuleCriteriaDefinition& ratio = rule.m_aCriteria.front();
  ratio.m_eType = ECriterionType::RATIO_OF;
  ratio.m_fParameter2 = 2.0f;
  // A frame without the divisor: no instance, so no step is flagged.
  ratio.m_columnExpression2.SetLimitingColumn(TriKey("", "", "Gone"));
  EXPECT_TRUE(rule.CreateInstances(Frame()).empty());
  EXPECT_EQ(Execute(rule), "");
  ratio.m_columnExpression2.SetLimitingColumn(TriKey("", "", "WD"));
  EXPECT_EQ(Execute(rule), "1");
}

TEST_F(FlagRuleExecution, InvalidCustomRangeAndUnknownUnitFlagNothing) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, 6.0f, 7.0f, 2.0f, 8.0f, 9.0f};
  CFlagRuleDefinition rule = Rule(EComparison::GREATER_THAN, 4.0f, 1);
  rule.m_eTimeIntervalUnit = ETimeInterval::NA;
  EXPECT_EQ(Execute(rule), "");

  const std::vector<CFlagRuleInstance> instances = Rule(EComparison::GREATER_THAN, 4.0f, 1).CreateInstances(Frame());
  ASSERT_EQ(instances.size(), 1u);
  CFilterCriteria filter(Frame());
  CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterionForChange().m_dateRangeFilter;
  dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
  dates.m_customRange = CDateRange();
  CDataFrameChangerDoNothingOnDestruction changer(Frame());
  EXPECT_TRUE(ExecuteFlagRule(changer, instances.front(), filter, m_pReceiver, "").empty());
}

TEST_F(FlagRuleExecution, RecordsOfRulesSharingANameAreGathered) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {9999.0f, 1.0f, 9988.0f, 9990.0f, 1.0f, 9999.0f};
  Column("WS").GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain(Invalid(), CSegmentChain(Frame(), CSegment(5, 5)));
  const auto settings = CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9988.0f, 9999.0f}, {}, {}});
  ASSERT_TRUE(settings);
  CDataFrameChangerDoNothingOnDestruction changer(Frame());
  CModResultsExecuteFlagRules results;
  for (const CFlagRuleDefinition& rule : settings->m_aRules) {
    ExecuteFlagRules(changer, results, rule, CFilterCriteria(Frame()), m_pReceiver, "");
  }
  EXPECT_EQ(Flagged("WS"), "0|2|5");
  ASSERT_EQ(results.GetSummary().size(), 1u);
  const CModResultsExecuteFlagRules::SSummary summary = results.GetSummary().front();
  EXPECT_EQ(summary.m_sName, "Auto-flag Invalid on Import");
  // A step flagged invalid already is left out by the frame's filter.
  EXPECT_EQ(summary.m_nStepsMeetingRule, 2);
  EXPECT_EQ(summary.m_nNewlyFlagged, 2);
  EXPECT_TRUE(results.HasEffect());
}

TEST_F(FlagRuleExecution, ImportSettingsHoldOneRulePerMarkerValue) {
  EXPECT_FALSE(CreateImportAutoFlagSettings(Frame().GetFlagManager(), {}));
  const auto settings =
      CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9998.0f, 9999.0f}, {-1.0f}, {-2.0f}});
  ASSERT_TRUE(settings);
  const SSpecialPurposeFlagIDs& ids = Frame().GetFlagManager().GetSpecialPurposeFlagIDs();
  std::vector<std::pair<std::string, std::string>> rules;
  for (const CFlagRuleDefinition& rule : settings->m_aRules) {
    rules.emplace_back(rule.m_sName, rule.m_idFlag);
    ASSERT_EQ(rule.m_aCriteria.size(), 1u);
    EXPECT_EQ(rule.m_aCriteria.front().m_eComparison, EComparison::EQUAL_TO);
    EXPECT_EQ(rule.m_iTimeInterval, 1);
  }
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(rules, (std::vector<P>{{"Auto-flag Invalid on Import", ids.m_idInvalidData},
                                   {"Auto-flag Invalid on Import", ids.m_idInvalidData},
                                   {"Auto-flag Icing on Import", "Icing"},
                                   {"Auto-flag Tower Shading on Import", ids.m_idTowerShading}}));
}

TEST_F(FlagRuleExecution, ImportFlagsAreOneRevisionOfTheDataset) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {9999.0f, 1.0f, 9988.0f, 9990.0f, 1.0f, 2.0f};
  Column("WD").GetValuesForWriting(TestWriteKey()) = {1.0f, 9991.0f, 1.0f, 1.0f, 1.0f, 2.0f};
  auto settings = CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9988.0f, 9991.0f, 9999.0f}, {}, {}});
  const std::shared_ptr<IModResults> results = ApplyImportAutoFlags(m_dataset, *settings, m_pReceiver);
  ASSERT_TRUE(results);
  EXPECT_TRUE(results->HasEffect());
  EXPECT_EQ(settings->m_idDataset, "DS1");
  EXPECT_EQ(settings->m_iSessionStep, 4);
  EXPECT_EQ(m_dataset.m_revisionStack.m_aRevisions.size(), 1u);
  EXPECT_EQ(Flagged("WS"), "0|2");
  EXPECT_EQ(Flagged("WD"), "1");
}

// Marker values found nowhere change nothing: the calculated column keeps
// its array and stays up to date. Once a value is flagged it is calculated
// again; giving the same values, it shares the array a record of the frame
// holds rather than holding a second one; giving others, it holds its own.
TEST_F(FlagRuleExecution, ImportFlagsKeepTheCalculatedColumnsArrays) {
  Column("WS").GetValuesForWriting(TestWriteKey()) = {5.0f, 1.0f, 2.0f, 9990.0f, 1.0f, 2.0f};
  testing::AddColumn(Frame(), "WS2", 3, 1, 40.0f).GetValuesForWriting(TestWriteKey()) = Column("WS").GetValues();
  CDataColumn& calculated = testing::AddColumn(Frame(), "AVG", 3, 1, 40.0f);
  calculated.GetUnitsForWriting(TestWriteKey()).m_iUnits = 2;
  auto average = std::make_unique<CCalculatedColumnDefinitionCombineColumns>(300);
  average->SetCombinedColumns({"WS", "WS2"});
  calculated.GetCalculatorForWriting(TestWriteKey()) =
      std::make_unique<CColumnCalculator>(std::move(average), &calculated);
  {
    CDataFrameChangerDoNothingOnDestruction recalculation(Frame());
    recalculation.RecalculateStaleCalculatedColumns();
  }
  const std::vector<float> values = Frame().FindColumnByID("AVG")->GetValues();
  ASSERT_EQ(values, (std::vector<float>{5.0f, 1.0f, 2.0f, 9990.0f, 1.0f, 2.0f}));
  const std::shared_ptr<const std::vector<float>> record = Frame().FindColumnByID("AVG")->ShareValues();

  auto none = CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9988.0f, 9999.0f}, {}, {}});
  const std::shared_ptr<IModResults> nothing = ApplyImportAutoFlags(m_dataset, *none, m_pReceiver);
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(nothing->HasEffect());
  EXPECT_EQ(Frame().FindColumnByID("AVG")->ShareValues(), record);
  EXPECT_TRUE(Frame().FindColumnByID("AVG")->GetCalculator()->IsUpToDate());

  // A value flagged in a column the average does not read: the average is
  // not calculated again (a write the changers never saw stays unseen).
  Column("WS2").GetValuesForWriting(TestWriteKey())[5] = 4.0f;
  Column("WD").GetValuesForWriting(TestWriteKey())[1] = 9991.0f;
  auto direction = CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9991.0f}, {}, {}});
  const std::shared_ptr<IModResults> inDirection = ApplyImportAutoFlags(m_dataset, *direction, m_pReceiver);
  ASSERT_TRUE(inDirection);
  EXPECT_TRUE(inDirection->HasEffect());
  EXPECT_EQ(Flagged("WD"), "1");
  EXPECT_TRUE(Frame().FindColumnByID("AVG")->GetCalculator()->IsUpToDate());
  EXPECT_EQ(Frame().FindColumnByID("AVG")->GetValues(), values);
  EXPECT_EQ(Frame().FindColumnByID("AVG")->ShareValues(), record);
  Column("WS2").GetValuesForWriting(TestWriteKey())[5] = 2.0f;

  // A flagged input: the average leaves the step out, in an array of its own.
  auto speed = CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9990.0f}, {}, {}});
  const std::shared_ptr<IModResults> inSpeed = ApplyImportAutoFlags(m_dataset, *speed, m_pReceiver);
  ASSERT_TRUE(inSpeed);
  EXPECT_TRUE(inSpeed->HasEffect());
  EXPECT_EQ(Flagged("WS"), "3");
  EXPECT_EQ(Frame().FindColumnByID("AVG")->GetValues(), (std::vector<float>{5.0f, 1.0f, 2.0f, M, 1.0f, 2.0f}));
  EXPECT_NE(Frame().FindColumnByID("AVG")->ShareValues(), record);
  EXPECT_EQ(*record, values);
}

// A rule's steps meeting it are the union of its columns' requested
// chains, counted once however many columns share a step (runs crossing
// and filling whole words of steps included); chains on a compatible grid
// join re-anchored, chains on another step are left out.
TEST(ModResultsExecuteFlagRules, StepsMeetingARuleCountTheUnionOfItsColumns) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 5000);
  CDataFrame later;
  testing::SetGrid(later, "2020-01-01T00:20Z", testing::kTenMinutes, 5000);
  CDataFrame hourly;
  testing::SetGrid(hourly, "2020-01-01T00:00Z", 6 * testing::kTenMinutes, 5000);
  const auto chain = [](const CDataFrame& grid, const std::vector<CSegment>& segments) {
    CSegmentChain result(grid);
    for (const CSegment& segment : segments) {
      result.AppendSegment(segment);
    }
    return result;
  };
  // Steps of the first grid, one by one.
  const auto distinct = [](const std::vector<std::pair<std::int64_t, std::int64_t>>& runs) {
    std::set<std::int64_t> steps;
    for (const auto& [first, last] : runs) {
      for (std::int64_t i = first; i <= last; ++i) {
        steps.insert(i);
      }
    }
    return static_cast<std::int64_t>(steps.size());
  };
  struct SCase {
    const char* szWhat;
    std::vector<CSegmentChain> chains;
    std::int64_t expected;
  };
  std::vector<SCase> cases{
      {"overlapping, nested and adjacent",
       {chain(frame, {{0, 9}, {20, 29}}), chain(frame, {{5, 14}, {22, 23}}), chain(frame, {{15, 19}, {40, 40}})},
       distinct({{0, 9}, {20, 29}, {5, 14}, {15, 19}, {40, 40}})},
      {"one column", {chain(frame, {{3, 4}, {8, 8}})}, 3},
      {"empty columns, with and without a grid",
       {CSegmentChain(), chain(frame, {}), chain(frame, {{7, 9}}), CSegmentChain()},
       3},
      {"a column on a grid two steps later", {chain(frame, {{0, 4}}), chain(later, {{0, 4}})}, distinct({{0, 4}, {2, 6}})},
      {"a column on another step", {chain(frame, {{0, 4}}), chain(hourly, {{0, 100}})}, 5},
      {"runs before the grid's start", {chain(frame, {{-70, -1}, {63, 64}}), chain(frame, {{-64, 0}})}, 73},
      {"two runs far apart", {chain(frame, {{0, 0}}), chain(frame, {{40000000, 40000063}})}, 65},
  };
  // Many columns of scattered runs, against the steps counted one by one.
  std::mt19937 random(108);
  std::vector<CSegmentChain> scattered;
  std::vector<std::pair<std::int64_t, std::int64_t>> runs;
  for (int column = 0; column < 12; ++column) {
    std::vector<CSegment> segments;
    for (std::int64_t i = static_cast<std::int64_t>(random() % 7); i < 4900;
         i += 2 + static_cast<std::int64_t>(random() % 40)) {
      const std::int64_t last = i + static_cast<std::int64_t>(random() % 9);
      segments.emplace_back(i, last);
      runs.emplace_back(i, last);
      i = last;
    }
    scattered.push_back(chain(frame, segments));
  }
  cases.push_back({"twelve scattered columns", scattered, distinct(runs)});

  for (const SCase& c : cases) {
    CModResultsExecuteFlagRules results;
    std::vector<CFlagRuleResults>& records = results.m_mapResults["Rule"];
    for (const CSegmentChain& requested : c.chains) {
      records.emplace_back().m_requestedChain = requested;
    }
    ASSERT_EQ(results.GetSummary().size(), 1u);
    EXPECT_EQ(results.GetSummary().front().m_nStepsMeetingRule, c.expected) << c.szWhat;
  }
}

TEST(ModResultsExecuteFlagRules, ArchiveAndSummary) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00Z", testing::kTenMinutes, 20);
  CModResultsExecuteFlagRules results;
  EXPECT_FALSE(results.HasEffect());
  std::vector<CFlagRuleResults>& records = results.m_mapResults["Rule"];
  for (const char* column : {"A", "B"}) {
    CFlagRuleResults& record = records.emplace_back();
    record.m_idColumn = column;
    record.m_requestedChain = CSegmentChain(frame, CSegment(0, 9));
    record.m_flaggedChain = CSegmentChain(frame, CSegment(6, 9));
  }
  results.m_mapResults["Empty"];
  const std::vector<CModResultsExecuteFlagRules::SSummary> summary = results.GetSummary();
  ASSERT_EQ(summary.size(), 2u);
  EXPECT_EQ(summary[0].m_sName, "Empty");
  EXPECT_EQ(summary[0].m_nStepsMeetingRule, 0);
  EXPECT_EQ(summary[1].m_nStepsMeetingRule, 10);
  EXPECT_EQ(summary[1].m_nNewlyFlagged, 8);

  CModResultsExecuteFlagRules read;
  RoundTrip(results, read);
  ASSERT_EQ(read.m_mapResults.size(), 2u);
  EXPECT_EQ(read.m_mapResults["Rule"][1].m_idColumn, "B");
  EXPECT_TRUE(read.m_mapResults["Rule"][1].m_flaggedChain.IsEqual(records[1].m_flaggedChain));
  EXPECT_TRUE(read.HasEffect());

  // Requested steps alone are no effect.
  for (CFlagRuleResults& record : records) {
    record.m_flaggedChain.Clear();
  }
  EXPECT_FALSE(results.HasEffect());
}

TEST_F(FlagRuleExecution, SettingsKeepTheirRulesAndPeriod) {
  auto settings = CreateImportAutoFlagSettings(Frame().GetFlagManager(), {{9998.0f}, {}, {}});
  settings->m_idDataset = "DS1";
  settings->m_dateRange = COptionalDateRange(Frame().GetDateRange());
  CModSettingsExecuteFlagRules read;
  RoundTrip(*settings, read);
  EXPECT_TRUE(read.IsEqualTo(*settings));
  ASSERT_EQ(read.m_aRules.size(), 1u);
  EXPECT_FLOAT_EQ(read.m_aRules.front().m_aCriteria.front().m_fParameter1, 9998.0f);
  EXPECT_TRUE(read.m_dateRange.IsSet());
  read.m_aRules.clear();
  EXPECT_FALSE(read.IsEqualTo(*settings));
}

}  // namespace
}  // namespace aeolyx_engine_lib
