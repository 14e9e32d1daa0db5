/*
 * Checks two choices that depend on how a frame is set up: whether a speed column counts as having
 * turbulence intensity, and which direction column the displacement height settings use. Each test
 * changes one setting at a time on the same frame, so later checks build on earlier ones.
 */
#include <gtest/gtest.h>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/views/data_frame_spy.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

TEST(DataFrameSpyAutomatic, SpeedColumnWithAssociatedTurbulenceIntensity) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 2);
  CDataColumn& speed = AddColumn(frame, "WS", 3, 1, 80.0f);
  const CDataColumn& intensity = AddColumn(frame, "TI", 10, 1, 80.0f);
  EXPECT_FALSE(frame.GetSpy().HasSpeedColumnWithAssociatedTI());
  Link(speed, intensity, LINK_TO_CALCULATED_TI);  // an automatic one does not count
  EXPECT_FALSE(frame.GetSpy().HasSpeedColumnWithAssociatedTI());
  Link(speed, intensity, LINK_TO_TI);
  EXPECT_TRUE(frame.GetSpy().HasSpeedColumnWithAssociatedTI());
  frame.GetLinksCheckedForWriting(TestWriteKey()) = true;  // unlike the measured-link query, not read here
  EXPECT_TRUE(frame.GetSpy().HasSpeedColumnWithAssociatedTI());
  // This switch outweighs the LINK_TO_TI link, which is still there.
  frame.GetNoAutomaticColumnsForWriting(TestWriteKey()) = true;
  EXPECT_FALSE(frame.GetSpy().HasSpeedColumnWithAssociatedTI());
}

TEST(DisplacementHeightSettings, DirectionColumnOnlyBySector) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 2);
  AddColumn(frame, "WD80", 5, 1, 80.0f);
  AddColumn(frame, "WS80", 3, 1, 80.0f);
  CDisplacementHeightSettings& settings = frame.GetMetadataForWriting(TestWriteKey()).m_displacementHeightSettings;
  EXPECT_EQ(settings.GetDirectionColumn(frame), nullptr);  // constant mode
  settings.m_eVariation = EDisplacementHeightVariation::VARIES_BY_SECTOR;
  EXPECT_EQ(settings.GetDirectionColumn(frame), frame.FindColumnByID("WD80"));  // the primary direction
  // WS80 is a speed column, yet it is returned: a column named in the settings is found by its ID
  // without regard to its type.
  settings.m_sDirectionColumnId = "WS80";
  EXPECT_EQ(settings.GetDirectionColumn(frame), frame.FindColumnByID("WS80"));
  // An ID that isn't found gives null and doesn't fall back on the primary direction; only an
  // empty ID does that.
  settings.m_sDirectionColumnId = "Gone";
  EXPECT_EQ(settings.GetDirectionColumn(frame), nullptr);
  settings.m_fHeight = 3.0f;
  // The settings still vary by sector, but without a direction column both steps get the constant
  // height of 3.
  EXPECT_EQ(settings.GetHeightsPerTimeStep(frame), std::vector<float>(2, 3.0f));
}

}  // namespace
