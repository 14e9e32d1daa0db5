/*
 * Fills a column entry with values that differ from a record's, applies the record twice, and
 * expects every described field to be taken over the first time and no change to be reported the
 * second.
 */
#include <gtest/gtest.h>

#include "engine/io/import/sections/file_time_series_section.h"
#include "engine/vocabulary/columns/column_metadata.h"

namespace aeolyx_engine_lib {
namespace {

// A calibration history with one event at the given ticks.
CEventSequence<CCalibrationEvent> Calibration(std::int64_t ticks, float scale) {
  struct SFilled : CEventSequence<CCalibrationEvent> {
    SFilled(std::int64_t at, float value) {
      CCalibrationEvent event;
      event.m_fScale = value;
      m_events.emplace(at, event);
    }
  };
  // The return copies only the base part, so SFilled must not hold data of its own.
  return SFilled(ticks, scale);
}

TEST(ColumnMetaData, AppliedToFileColumns) {
  SColumnDataAndMetaData entry;
  entry.m_sColumnID = "Ch1Avg";
  entry.m_nStatisticSubtype = 2;
  entry.m_calibrationEvent.m_fScale = 3.0f;
  SColumnMetaDataForXML described;
  described.m_osColumnId = "WS80";
  described.m_oiType = 3;
  described.m_oiSubtype = 1;
  // Code 0 makes the text count as it stands, even one that names no known unit.
  described.m_oUnits = SUnitValue{0, "knots?"};
  described.m_ofHeight = 80.0f;
  described.m_oCalibration = Calibration(0, 0.5f);
  EXPECT_TRUE(described.ApplyToColumnEntry(entry));
  EXPECT_EQ(entry.m_sColumnID, "WS80");
  EXPECT_EQ(entry.m_nMeasurementType, 3);
  EXPECT_EQ(entry.m_nStatisticSubtype, 1);
  EXPECT_EQ(entry.m_sUnits, "knots?");
  EXPECT_EQ(entry.m_fHeight, 80.0f);
  EXPECT_TRUE(entry.m_calibrationSequence == *described.m_oCalibration);
  EXPECT_EQ(entry.m_calibrationEvent.m_fScale, 1.0f);
  // Every compared field is equal by now.
  EXPECT_FALSE(described.ApplyToColumnEntry(entry));
}

}  // namespace
}  // namespace aeolyx_engine_lib
