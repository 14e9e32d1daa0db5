/*
 * Checks both directions between a column and its settings-file record: display fields applied to
 * a column, and a record built from one. Columns are added to a small in-memory frame, changed
 * through a test write key and read back through their getters.
 */
#include <gtest/gtest.h>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {
namespace {

TEST(ColumnMetaData, AppliedToColumns) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
  CDataColumn& column = testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  SColumnMetaDataForXML record;
  record.m_osLabel = "Top speed";
  record.m_ouColor = 0x00FF00;
  record.m_obVisible = false;
  // True because at least one field differs from the new column's state; the checks below confirm
  // that each field arrived.
  EXPECT_TRUE(record.ApplyToColumn(column, TestWriteKey()));
  EXPECT_EQ(column.GetLabel(false), "Top speed");
  EXPECT_EQ(column.GetCustomColor(), 0x00FF00u);
  EXPECT_FALSE(column.GetBoolProperty(CDataColumn::AUTOMATIC_COLOR));
  EXPECT_EQ(column.GetVisibility(), EColumnVisibility::HIDDEN);
  // A second application finds every value already in place, so it must report no change.
  EXPECT_FALSE(record.ApplyToColumn(column, TestWriteKey()));
  // A default record has no optional set, so each branch is skipped.
  EXPECT_FALSE(SColumnMetaDataForXML().ApplyToColumn(column, TestWriteKey()));
}

TEST(ColumnMetaData, RecordOfADirectionColumnNamesItsSpeedColumn) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00", testing::kTenMinutes, 4);
  testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  CDataColumn& direction = testing::AddColumn(frame, "WD78", 4, 1, 78.0f);
  CColumnExpression speed;
  speed.SetLimitingColumn(TriKey("", "", "WS80"));
  // The link to the speed column is stored as an expression under ASSOCIATED_HWS_COLUMN, the key
  // the record's constructor looks up.
  direction.GetColumnExpressionsForWriting(TestWriteKey()).emplace(ASSOCIATED_HWS_COLUMN, speed);
  const SColumnMetaDataForXML record(direction);
  ASSERT_TRUE(record.m_oAssociatedHWSColumn);
  EXPECT_TRUE(static_cast<const CColumnExpression&>(*record.m_oAssociatedHWSColumn) == speed);
  // Slot 0 holds WS80, which was added first and has no such expression, so its record names no
  // speed column.
  EXPECT_FALSE(SColumnMetaDataForXML(*frame.GetColumnSlots()[0]).m_oAssociatedHWSColumn);
}

}  // namespace
}  // namespace aeolyx_engine_lib
