/*
 * Drives the combine-columns definition over a small four-step frame and compares its results with
 * hand-worked values. The fixture owns the frame; a test first adds input columns to it, then
 * either lets Combine build a definition, calculate into a new output column and hand back the
 * values, or questions a definition directly about its checks, name, type, units and height. Kinds
 * are given by their numeric codes, 300 to 309, and M stands for a missing value in inputs and
 * expectations alike.
 */
#include <gtest/gtest.h>

#include "engine/analysis/calculated/sensors/calculated_column_definition_combine.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {
namespace {

using namespace testing;
using Floats = std::vector<float>;
using aeolyx_engine_lib::testing_support::M;

// GoogleTest builds a new fixture for each test, so columns, flags and the output counter never
// carry over from one test to the next.
class CombineColumns : public ::testing::Test {
 protected:
  CombineColumns() {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 4);
    // Only the flag test puts segments on this flag; elsewhere it is defined but marks no step, so
    // it must not change any result.
    m_frame.GetFlagManagerForWriting(TestWriteKey()).AddFlagIfNew(CFlag("Icing", 0x119FFF, false, false, ""));
  }
  CDataColumn& Column(const std::string& id, std::int32_t type, const Floats& values, float height = 0.0f) {
    // The reference handed back is used after further columns have been added, so the tests rely
    // on a column staying at its address while the frame grows.
    CDataColumn& column = AddColumn(m_frame, id, type, 1, height);
    column.GetValuesForWriting(TestWriteKey()) = values;
    return column;
  }
  // The column the kind gives over the listed inputs.
  Floats Combine(std::int32_t typeCode, const std::vector<std::string>& ids) {
    CCalculatedColumnDefinitionCombineColumns definition(typeCode);
    definition.SetCombinedColumns(ids);
    // Calculate finds its inputs through the frame of the output column, so the output has to live
    // in m_frame. The counter gives every call its own ID, which lets one test combine many times.
    CDataColumn& out = AddColumn(m_frame, "Out" + std::to_string(++m_iOutputs), 0, 0);
    EXPECT_TRUE(definition.Calculate(out, {}));
    return out.GetValues();
  }

  CDataFrame m_frame;
  int m_iOutputs = 0;
};

// Values equal to 0.001; directions the shorter way round.
void ExpectValues(const Floats& actual, const Floats& expected, const char* name, bool directions = false) {
  // ASSERT_EQ leaves this function at once on a size mismatch, which keeps the loop from reading
  // past the end of actual.
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Missing is one exact marker value, so it is compared without tolerance; a number merely
    // close to it would be wrong.
    if (expected[i] == M) {
      EXPECT_EQ(actual[i], M) << name << " step " << i;
    } else if (directions) {
      // Adding 180 before normalising and taking it off afterwards folds the error around zero:
      // 359.9995 against 0 gives 539.9995, then 179.9995, then -0.0005, which passes, while a
      // plain subtraction would report almost 360.
      EXPECT_NEAR(utilities::NormalizeDirection(actual[i] - expected[i] + 180.0f) - 180.0f, 0.0f, 1e-3f)
          << name << " step " << i << ": " << actual[i];
    } else {
      EXPECT_NEAR(actual[i], expected[i], 1e-3f) << name << " step " << i;
    }
  }
}

TEST_F(CombineColumns, RulesOfEachKind) {
  Column("A", 3, {1.0f, 2.0f, M, 6.0f});
  Column("B", 3, {4.0f, M, M, 0.0f});
  Column("C", 3, {3.0f, 5.0f, M, 3.0f});
  Column("D", 3, {2.0f, 9.0f, M, 1.0f});
  Column("Dir1", 5, {350.0f, 10.0f, 330.0f, 90.0f});
  Column("Dir2", 5, {10.0f, 350.0f, 350.0f, M});
  Column("Dir3", 5, {20.0f, M, M, 110.0f});
  Column("Dir4", 5, {170.0f, M, M, M});
  // Step 2 is missing in A to D and so tests the case without input. At step 1 only B is missing,
  // so the average is (2 + 5 + 9) / 3 = 5.333. The median at step 0 sorts 1, 2, 3, 4 and takes 3.
  // Averaging 350, 10 and 20 degrees as vectors gives 6.705, where plain arithmetic would give
  // 126.667.
  const struct {
    const char* m_sName;
    std::int32_t m_iType;
    std::vector<std::string> m_asInputs;
    Floats m_afExpected;
    // Set only for the average of directions. The difference rows leave it false on purpose of
    // their sign: a result of 340 would pass for -20 if compared round the circle.
    bool m_bDirections = false;
  } cases[] = {
      // A step without any usable input stays missing; one input alone is
      // its own average.
      {"average", 300, {"A", "B", "C", "D"}, {2.5f, 5.333f, M, 2.5f}},
      // Even counts take the upper middle value, never the mean of two.
      {"median", 301, {"A", "B", "C", "D"}, {3.0f, 5.0f, M, 3.0f}},
      {"median of one", 301, {"B", "A"}, {4.0f, 2.0f, M, 6.0f}},
      {"primary-backup", 302, {"B", "C"}, {4.0f, 5.0f, M, 0.0f}},
      {"maximum", 303, {"A", "B", "C", "D"}, {4.0f, 9.0f, M, 6.0f}},
      {"minimum", 304, {"A", "B", "C", "D"}, {1.0f, 2.0f, M, 0.0f}},
      {"sum", 305, {"A", "B", "C", "D"}, {10.0f, 16.0f, M, 10.0f}},
      // Two-input kinds need both values.
      {"difference", 306, {"A", "B"}, {-3.0f, M, M, 6.0f}},
      {"absolute difference", 307, {"A", "B"}, {3.0f, M, M, 6.0f}},
      {"ratio by zero is missing", 308, {"A", "B"}, {0.25f, M, M, M}},
      {"product", 309, {"A", "B"}, {4.0f, M, M, 0.0f}},
      // Directions average as vectors and difference across north.
      {"average of directions", 300, {"Dir1", "Dir2", "Dir3"}, {6.705f, 0.0f, 340.0f, 100.0f}, true},
      {"difference of directions", 306, {"Dir1", "Dir2"}, {-20.0f, 20.0f, -20.0f, M}},
      {"absolute difference of directions", 307, {"Dir1", "Dir2"}, {20.0f, 20.0f, 20.0f, M}},
      // Opposite directions differ by -180, the lower end of the range.
      {"difference of opposite directions", 306, {"Dir4", "Dir1"}, {-180.0f, M, M, M}},
  };
  for (const auto& c : cases) {
    ExpectValues(Combine(c.m_iType, c.m_asInputs), c.m_afExpected, c.m_sName, c.m_bDirections);
  }
}

// Flagging steps 1 and 2 of A must act as if A had no value there: the average and the
// primary-backup fall back to B's 6 and 7, while the difference, which needs both, goes missing.
TEST_F(CombineColumns, FlaggedInputIsLeftOutAtItsSteps) {
  CDataColumn& a = Column("A", 3, {1.0f, 2.0f, 3.0f, 4.0f});
  Column("B", 3, {5.0f, 6.0f, 7.0f, 8.0f});
  // Both ends of the segment count, so steps 1 and 2 are flagged and steps 0 and 3 keep A.
  a.GetFlaggedSegmentsForWriting(TestWriteKey()).SetChain("Icing", CSegmentChain(m_frame, CSegment(1, 2)));
  ExpectValues(Combine(300, {"A", "B"}), {3.0f, 6.0f, 7.0f, 6.0f}, "average");
  ExpectValues(Combine(302, {"A", "B"}), {1.0f, 6.0f, 7.0f, 4.0f}, "primary-backup");
  ExpectValues(Combine(306, {"A", "B"}), {-4.0f, M, M, -4.0f}, "difference");
}

TEST_F(CombineColumns, InputChecksNamesUnitsAndHeight) {
  CDataColumn& a = Column("A", 3, {1.0f, 2.0f, 3.0f, 4.0f}, 80.0f);
  Column("B", 3, {1.0f, 2.0f, 3.0f, 4.0f}, 60.0f);
  Column("C", 3, {1.0f, 2.0f, 3.0f, 4.0f}, 40.0f);
  Column("V", 16, {1.0f, 2.0f, 3.0f, 4.0f}, 2.0f);  // battery: no height of its own
  // Only A gets a units code; B and C keep what AddColumn gave them. The ratio checks at the end
  // depend on this contrast.
  a.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  std::int32_t status = 0;

  CCalculatedColumnDefinitionCombineColumns average(300);
  // With no inputs yet the definition fails for having fewer than two columns, status 6, before
  // any other check.
  EXPECT_FALSE(average.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 6);
  average.AddCombinedColumn(m_frame, "A");
  average.AddCombinedColumn(m_frame, "B");
  ASSERT_EQ(average.m_aInputs.size(), 2u);
  EXPECT_EQ(average.m_aInputs[0].m_iRole, INPUT_FIRST_SOURCE);
  EXPECT_EQ(average.m_aInputs[1].m_iRole, INPUT_SECOND_SOURCE);
  EXPECT_TRUE(average.CheckInputs(m_frame, status));
  std::string name;
  ASSERT_TRUE(average.GetDefaultName(m_frame, name));
  EXPECT_EQ(name, "Avg of A and B");
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  ASSERT_TRUE(average.GetOutputType(m_frame, type, subtype));
  EXPECT_EQ(type, 3);
  SUnits units;
  ASSERT_TRUE(average.GetOutputUnits(m_frame, units));
  EXPECT_EQ(units.m_iUnits, ToCode(EUnit::METRES_PER_SECOND));
  // A third column turns the pair into a list in the same order.
  average.AddCombinedColumn(m_frame, "V");
  ASSERT_EQ(average.m_aInputs.size(), 3u);
  for (const SCalculatedColumnInput& input : average.m_aInputs) {
    EXPECT_EQ(input.m_iRole, INPUT_LIST_COLUMN);
  }
  EXPECT_EQ(average.GetInputColumns(m_frame)[2]->GetID(), "V");
  // The name is defined for exactly two inputs, and the type only while all inputs share one; V
  // has type 16 beside the 3 of A and B.
  EXPECT_FALSE(average.GetDefaultName(m_frame, name));
  EXPECT_FALSE(average.GetOutputType(m_frame, type, subtype));
  float height = 0.0f;
  // V is left out of the mean: (80 + 60) / 2 = 70, whereas counting its 2 would give 47.33.
  ASSERT_TRUE(average.GetOutputHeight(m_frame, height));
  EXPECT_FLOAT_EQ(height, 70.0f);

  // Two-input kinds refuse a third column and any type expression.
  CCalculatedColumnDefinitionCombineColumns difference(306);
  difference.SetCombinedColumns({"A", "B", "C"});
  EXPECT_FALSE(difference.CheckInputs(m_frame, status));
  EXPECT_EQ(status, 2);
  // The expression matches A, B and C by type 3 and subtype 1, so one input entry stands for three
  // columns. An average accepts that and a difference does not.
  const CColumnExpression speeds("", {3, 1}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                                 EColumnSortOrder::NONE);
  for (const std::int32_t kind : {300, 306}) {
    CCalculatedColumnDefinitionCombineColumns byType(kind);
    byType.SetInputExpression(INPUT_LIST_COLUMN, speeds);
    byType.m_bSpecificColumns = false;
    EXPECT_EQ(byType.CheckInputs(m_frame, status), kind == 300) << kind;
    if (kind == 306) {
      EXPECT_EQ(status, 2);
    }
  }
  // A ratio of inputs in the caller's units is unitless.
  CCalculatedColumnDefinitionCombineColumns ratio(308);
  ratio.SetPrimaryAndBackupColumns("B", "C");
  // For a ratio the units argument is also an input, the units the caller expects, and the call
  // overwrites it. It is therefore reset before each query.
  units = SUnits{};
  EXPECT_TRUE(ratio.GetOutputUnits(m_frame, units));
  EXPECT_EQ(units.m_iUnits, ToCode(EUnit::UNITLESS));
  ratio.SetPrimaryAndBackupColumns("A", "C");
  units = SUnits{};
  EXPECT_FALSE(ratio.GetOutputUnits(m_frame, units));

  // Code 400 belongs to the boom orientation definition, so the constructor has to refuse it.
  EXPECT_THROW(CCalculatedColumnDefinitionCombineColumns(400), std::runtime_error);
}

// The columns are added out of height order, with a temperature-like distractor of another type
// first, so neither insertion order nor a missing type filter could yield High and Mid.
TEST_F(CombineColumns, FirstChoiceIsTheTwoHighestVisibleSpeeds) {
  Column("T", 6, {1.0f, 1.0f, 1.0f, 1.0f}, 2.0f);
  Column("Low", 3, {1.0f, 1.0f, 1.0f, 1.0f}, 40.0f);
  Column("High", 3, {1.0f, 1.0f, 1.0f, 1.0f}, 80.0f);
  Column("Mid", 3, {1.0f, 1.0f, 1.0f, 1.0f}, 60.0f);
  CCalculatedColumnDefinitionCombineColumns definition(302);
  definition.InitialiseForDataFrame(m_frame);
  const std::vector<CDataColumn*> inputs = definition.GetInputColumns(m_frame);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0]->GetID(), "High");
  EXPECT_EQ(inputs[1]->GetID(), "Mid");
  // Equal copies, and a difference in the switch is seen.
  CCalculatedColumnDefinitionCombineColumns copy(300);
  copy.CopyFrom(definition);
  EXPECT_TRUE(copy.IsEqual(definition, true));
  // The inputs still match here, so only the comparison of this switch can make the two unequal.
  copy.m_bSpecificColumns = false;
  EXPECT_FALSE(copy.IsEqual(definition, true));
}

}  // namespace
}  // namespace aeolyx_engine_lib
