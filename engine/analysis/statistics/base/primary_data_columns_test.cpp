/*
 * Checks the list of primary columns against a frame with three columns and four settings, then
 * against the same frame with its settings emptied. The settings are edited in place through a
 * reference into the frame's metadata, so each run of the generator sees their current state.
 */
#include "engine/analysis/statistics/base/primary_data_columns.h"

#include <gtest/gtest.h>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/primary_column_settings.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

TEST(PrimaryDataColumns, OneEntryPerSettingWhosePrimaryColumnExists) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 6);
  AddColumn(frame, "Spd", 3, 1, 80.0f);
  AddColumn(frame, "T", 6, 1, 2.0f);
  AddColumn(frame, "Odd", 13, 1);
  std::vector<CPrimaryColumnSetting>& settings =
      frame.GetMetadataForWriting(TestWriteKey()).m_primaryColumnSettings.m_aSettings;
  // Temperature, then a direction the frame lacks, a type without a name,
  // then speed.
  settings = {CPrimaryColumnSetting(6, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, ""),
              CPrimaryColumnSetting(5, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, ""),
              CPrimaryColumnSetting(13, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, ""),
              CPrimaryColumnSetting(3, EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, "")};
  CVizadivaPrimaryDataColumns primary;
  ASSERT_TRUE(primary.Generate(frame));
  // Type 5 has no column in the frame and drops out, so type 13 moves up to index 1 and speed to
  // index 2.
  ASSERT_EQ(primary.m_aPrimaryColumns.size(), 3u);
  EXPECT_EQ(primary.m_aPrimaryColumns[0].m_idColumn, "T");
  EXPECT_EQ(primary.m_aPrimaryColumns[0].m_sTypeName, "Temperature");
  EXPECT_EQ(primary.m_aPrimaryColumns[1].m_iType, 13);
  EXPECT_TRUE(primary.m_aPrimaryColumns[1].m_sTypeName.empty());
  EXPECT_EQ(primary.m_aPrimaryColumns[2].m_sTypeName, "Wind Speed");
  EXPECT_EQ(primary.m_aPrimaryColumns[2].m_sLabel, frame.FindColumnByID("Spd")->GetLabel(false));
  // The second run must drop the three entries of the first, not add to them.
  settings.clear();
  ASSERT_TRUE(primary.Generate(frame));
  EXPECT_TRUE(primary.m_aPrimaryColumns.empty());
}

}  // namespace
}  // namespace aeolyx_engine_lib
