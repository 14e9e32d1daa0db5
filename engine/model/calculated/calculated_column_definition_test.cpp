/*
 * Checks a calculated-column definition through CTestDefinition and a small frame: finding inputs
 * by role, validation, comparison, copying and the binary record. Inputs go in either through the
 * setters and AddInputColumn, which apply the rules for each role, or straight into m_aInputs,
 * which bypasses them to build states the setters would not leave. Lookups take the frame as an
 * argument, since a definition holds column keys and expressions that are resolved against it. The
 * binary test builds the expected bytes by hand, so a change of field order or width makes it
 * fail.
 */
#include "engine/model/calculated/calculated_column_definition.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

using IDs = std::vector<std::string>;

// WS80 and WS60 share the pair {3, 1}, so an expression by that type finds two columns, while TI80
// with {10, 1} stays outside it. No column has {6, 1}, which the availability cases rely on for a
// search that finds nothing.
class CalculatedColumnDefinition : public ::testing::Test {
 protected:
  CalculatedColumnDefinition() {
    SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 4);
    AddColumn(m_frame, "WS80", 3, 1, 80.0f);
    AddColumn(m_frame, "WS60", 3, 1, 60.0f);
    AddColumn(m_frame, "TI80", 10, 1, 80.0f);
  }
  CDataFrame m_frame;
};

TEST_F(CalculatedColumnDefinition, InputsAreCheckedAndFoundByRole) {
  // A definition without inputs passes the check, so an empty list is not an error here.
  CTestDefinition definition(300);
  std::int32_t status = 0;
  EXPECT_TRUE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, kInputStatusOK);

  // WS80 is now reached twice, by its key in the speed role and by type in the list role. The
  // column list below must still hold it once, in the order of first appearance.
  definition.SetSpeedColumnID("WS80");
  definition.SetInputExpression(INPUT_LIST_COLUMN, CColumnExpression("", {3, 1}, EColumnVisibilityFilter::ANY,
                                                                     EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
  EXPECT_EQ(definition.FindInputColumn(m_frame, INPUT_SPEED), m_frame.FindColumnByID("WS80"));
  EXPECT_EQ(definition.FindInputColumn(m_frame, INPUT_LIST_COLUMN), nullptr);  // it finds two columns
  EXPECT_EQ(definition.FindInputColumn(m_frame, INPUT_DIRECTION), nullptr);
  EXPECT_EQ(GetColumnIDs(definition.GetInputColumns(m_frame)), (IDs{"WS80", "WS60"}));  // each once
  EXPECT_EQ(definition.GetFirstSourceColumn(m_frame), m_frame.FindColumnByID("WS80"));
  EXPECT_TRUE(definition.UsesColumn(m_frame, m_frame.FindColumnByID("WS60")));
  EXPECT_FALSE(definition.UsesColumn(m_frame, m_frame.FindColumnByID("TI80")));
  EXPECT_FALSE(definition.UsesColumn(m_frame, nullptr));
  // This column has the same ID and type as the one in use but belongs to another frame, so a
  // match by ID alone would wrongly succeed.
  CDataFrame other;
  CDataColumn& elsewhere = AddColumn(other, "WS80", 3, 1, 80.0f);
  EXPECT_FALSE(definition.UsesColumn(m_frame, &elsewhere));

  definition.AddInputColumn(INPUT_SPEED, TriKey("", "", "WS60"));  // replaces the role's column
  EXPECT_EQ(definition.FindInputColumn(m_frame, INPUT_SPEED), m_frame.FindColumnByID("WS60"));
  // Pushing directly is needed to get a second speed input, because AddInputColumn would replace
  // the first. An ambiguous role yields null rather than the first match.
  definition.m_aInputs.push_back({INPUT_SPEED, ExpressionNaming("WS80")});
  EXPECT_EQ(definition.FindInputColumn(m_frame, INPUT_SPEED), nullptr);  // the role is there twice

  // The other inputs still find their columns; one key that names no column is enough to fail the
  // check.
  definition.SetSourceColumnID("Gone");
  EXPECT_FALSE(definition.CheckInputs(m_frame, status));
  EXPECT_EQ(status, kInputStatusInvalidColumn);
  EXPECT_EQ(GetInputStatusMessage(status), "This definition refers to an invalid data column");
  EXPECT_EQ(GetInputStatusMessage(9), "You must specify at least two sensors");
  // Codes without a message give empty text.
  EXPECT_EQ(GetInputStatusMessage(1), "");
  EXPECT_EQ(GetInputStatusMessage(28), "");
}

// Unlike CheckInputs, an input given by type must find a column too.
TEST_F(CalculatedColumnDefinition, InputsAreAvailableWhenEveryExpressionFindsAColumn) {
  struct SCase {
    const char* m_sCase;
    CColumnExpression m_expression;
    bool m_bAvailable;
  };
  const SCase cases[] = {
      {"a column by key", ExpressionNaming("WS60"), true},
      {"a deleted column", ExpressionNaming("Gone"), false},
      {"speeds by type", CColumnExpression("", {3, 1}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                                            EColumnSortOrder::NONE),
       true},
      {"temperatures by type", CColumnExpression("", {6, 1}, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY,
                                                  EColumnSortOrder::NONE),
       false},
  };
  // Each case starts with a valid speed input, so the outcome hangs on the second input alone.
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    CTestDefinition definition(300);
    definition.SetSpeedColumnID("WS80");
    definition.m_aInputs.push_back({INPUT_LIST_COLUMN, c.m_expression});
    std::int32_t status = 0;
    EXPECT_EQ(definition.AreInputsAvailable(m_frame, status), c.m_bAvailable);
    EXPECT_EQ(status, c.m_bAvailable ? kInputStatusOK : kInputStatusInvalidColumn);
  }
}

TEST_F(CalculatedColumnDefinition, RoleOneKeepsAList) {
  CTestDefinition definition(300);
  definition.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "WS80"));
  definition.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "WS60"));
  definition.SetDirectionColumnID("WD");
  definition.SetDirectionColumnID("WD2");
  // Four calls leave three inputs: the two list columns stay side by side, while WD2 takes over
  // WD's entry at index 2.
  ASSERT_EQ(definition.m_aInputs.size(), 3u);
  EXPECT_EQ(definition.m_aInputs[2].m_iRole, INPUT_DIRECTION);
  EXPECT_EQ(definition.m_aInputs[2].m_expression.m_akLimitingColumns, std::vector<TriKey>{TriKey("", "", "WD2")});
  definition.ClearInputs();
  EXPECT_TRUE(definition.m_aInputs.empty());
}

TEST_F(CalculatedColumnDefinition, EqualityAndCopies) {
  CTestDefinition a(300);
  a.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "WS80"));
  a.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "WS60"));
  CTestDefinition b(305);
  // Without the full comparison the two count as equal, although b has another type code and no
  // inputs. With it they differ until CopyFrom has run.
  EXPECT_TRUE(a.IsEqual(b, false));
  EXPECT_FALSE(a.IsEqual(b, true));
  b.CopyFrom(a);
  EXPECT_TRUE(a.IsEqual(b, true));
  std::swap(b.m_aInputs[0], b.m_aInputs[1]);
  EXPECT_FALSE(a.IsEqual(b, true));  // the same inputs in another order
  b.CopyFrom(a);
  // The inputs match again after the copy, so this flag alone must make the full comparison fail.
  b.m_bUnfilteredInputs = true;
  EXPECT_FALSE(a.IsEqual(b, true));
  // Copying onto itself must keep both inputs; an implementation that cleared the target before
  // reading the source would lose them.
  a.CopyFrom(a);
  EXPECT_EQ(a.m_aInputs.size(), 2u);
  // 309 and 310 sit on either side of the boundary of this class, and SetTypeCode alone moves the
  // definition across it.
  a.SetTypeCode(309);
  EXPECT_TRUE(a.BelongsToClass(CALCULATED_CLASS_COMBINE_COLUMNS));
  a.SetTypeCode(310);
  EXPECT_FALSE(a.BelongsToClass(CALCULATED_CLASS_COMBINE_COLUMNS));

  std::string name;
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  SUnits units;
  float height = 0.0f;
  // This definition has no answer of its own to these four queries and says so by returning false,
  // so a caller must test the result before using the output argument.
  EXPECT_FALSE(a.GetDefaultName(m_frame, name));
  EXPECT_FALSE(a.GetOutputType(m_frame, type, subtype));
  EXPECT_FALSE(a.GetOutputUnits(m_frame, units));
  EXPECT_FALSE(a.GetOutputHeight(m_frame, height));
  // Both flags are raised first, and the two inputs are still in place, so the reset has something
  // to clear in each of the three members.
  a.m_bAutoGenerated = a.m_bUnfilteredInputs = true;
  a.ResetToDefaults();
  EXPECT_FALSE(a.m_bAutoGenerated || a.m_bUnfilteredInputs || !a.m_aInputs.empty());
}

TEST_F(CalculatedColumnDefinition, BaseRecordBytesAndReading) {
  CTestDefinition definition(4300);
  definition.m_bAutoGenerated = definition.m_bUnfilteredInputs = true;
  definition.SetSpeedColumnID("WS80");
  definition.SetSourceColumnID("TI80");
  std::string base;
  // The fixed part takes 16 bytes: a 2-byte schema number, a 4-byte type code, two 1-byte flags
  // and an 8-byte input count. Each input then adds its own schema number, its role and its
  // expression, in list order.
  AppendBytes<std::uint16_t>(base, 0);
  AppendBytes<std::int32_t>(base, 4300);
  AppendBytes<std::uint8_t>(base, 1);
  AppendBytes<std::uint8_t>(base, 1);
  AppendBytes<std::uint64_t>(base, 2);
  for (const SCalculatedColumnInput& input : definition.m_aInputs) {
    AppendBytes<std::uint16_t>(base, 0);
    AppendBytes<std::int32_t>(base, input.m_iRole);
    base += SaveBinary(input.m_expression);
  }
  // The cast to the base class selects the base record, without anything a derived class might add
  // around it.
  EXPECT_EQ(SaveBinary(static_cast<const CCalculatedColumnDefinition&>(definition)), base);

  // Reading resizes the input list to the stored count.
  CTestDefinition fewer(300);
  // Three inputs must shrink to the stored two, and the empty list of the next definition must
  // grow to two. The type code 300 is overwritten by the stored 4300 in both.
  for (int i = 0; i < 3; ++i) {
    fewer.AddInputColumn(INPUT_LIST_COLUMN, TriKey("", "", "X"));
  }
  LoadBinary(static_cast<CCalculatedColumnDefinition&>(fewer), base);
  EXPECT_TRUE(fewer.IsEqual(definition, true));
  CTestDefinition more(300);
  LoadBinary(static_cast<CCalculatedColumnDefinition&>(more), base);
  EXPECT_TRUE(more.IsEqual(definition, true));

  std::string newerBase = base;
  // Byte 0 belongs to the leading schema number, so this turns schema 0 into a newer one while the
  // rest of the record stays valid.
  newerBase[0] = 1;
  CTestDefinition target(300);
  ExpectTooRecent([&] { LoadBinary(static_cast<CCalculatedColumnDefinition&>(target), newerBase); },
                  "The 'calculated column definition' class had an archive schema too recent for this version of "
                  "Aeolyte");
}

}  // namespace
