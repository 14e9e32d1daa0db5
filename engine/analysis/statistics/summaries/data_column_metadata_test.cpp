/*
 * Checks the metadata of a small frame in three states: without columns, with four columns but no
 * boom orientation, and with an orientation on the direction column. One metadata object serves
 * all the calls, so the test also shows that Generate replaces its earlier records.
 */
#include "engine/analysis/statistics/summaries/data_column_metadata.h"

#include <gtest/gtest.h>

#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::T;

TEST(DataColumnMetadata, HeightBoomAndColourByType) {
  CDataFrame frame;
  testing::SetGrid(frame, "2020-01-01T00:00:00Z", testing::kTenMinutes, 6);
  CVizadivaDataColumnMetadata metadata;
  // A frame without columns is a success with an empty list.
  ASSERT_TRUE(metadata.Generate(frame));
  EXPECT_TRUE(metadata.m_aColumns.empty());

  // The numbers are the type and subtype codes, then the height; the last column is given no
  // height.
  AddColumn(frame, "Spd", 3, 1, 80.0f);
  AddColumn(frame, "SpdSD", 3, 2, 80.0f);
  AddColumn(frame, "Dir", 5, 1, 78.0f);
  AddColumn(frame, "Batt", 16, 1);
  frame.UpdateColumnNamingCounters();
  struct SExpected {
    const char* m_sID;
    bool m_bHeight;
    std::uint32_t m_iColor;
  };
  // Compared by position, so the entries must stay in the order in which the columns were added.
  const SExpected expected[] = {{"Spd", true, GetMeasurementTypeColor(EMeasurementType::HWS)},
                                {"SpdSD", true, 0xFFFFFF},
                                {"Dir", true, GetMeasurementTypeColor(EMeasurementType::WD)},
                                {"Batt", false, GetMeasurementTypeColor(EMeasurementType::BATTV)}};
  // Without a boom orientation in the frame no column has the boom flag.
  for (const bool withBooms : {false, true}) {
    SCOPED_TRACE(withBooms);
    // The event stays in the frame once added, so the pass without booms has to run first.
    if (withBooms) {
      CCalibrationEvent event;
      event.m_fBoomOrientation = 270.0f;
      frame.FindColumnByID("Dir")
          ->GetOwnCalibrationEventsForWriting(TestWriteKey())
          .AddEvent(event, T("2019-01-01T00:00:00Z"));
    }
    ASSERT_TRUE(metadata.Generate(frame));
    ASSERT_EQ(metadata.m_aColumns.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      const SColumnMetadata& entry = metadata.m_aColumns[i];
      SCOPED_TRACE(entry.m_idColumn);
      EXPECT_EQ(entry.m_idColumn, expected[i].m_sID);
      EXPECT_EQ(entry.m_bHasHeight, expected[i].m_bHeight);
      EXPECT_EQ(entry.m_iColor, static_cast<std::int32_t>(expected[i].m_iColor));
      // One orientation on "Dir" sets the flag for the first three columns, since it depends on
      // type and not on subtype or own events. "Batt", at index 3, stays without it.
      EXPECT_EQ(entry.m_bHasBoomOrientation, withBooms && i < 3);
    }
  }
  EXPECT_FLOAT_EQ(metadata.m_aColumns[2].m_fBoomOrientation, 270.0f);
  EXPECT_FLOAT_EQ(metadata.m_aColumns[1].m_fHeight, 80.0f);
  // "Spd" and "SpdSD" share type and height, so a count of 1 shows that subtypes are counted
  // apart.
  EXPECT_EQ(metadata.m_aColumns[0].m_nColumnsOfType, 1u);
  EXPECT_EQ(metadata.m_aColumns[0].m_nCohortSize, 1u);
  EXPECT_EQ(metadata.m_eHeightUnits, frame.GetMetadata().m_iHeightUnits);
}

}  // namespace
}  // namespace aeolyx_engine_lib
