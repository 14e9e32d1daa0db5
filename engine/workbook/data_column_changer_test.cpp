/*
 * Checks the state in which the point-writing changer leaves a column once its scope closes, first
 * for a frame's column and then for an orphan.
 */
#include "engine/workbook/data_column_changer.h"

#include <gtest/gtest.h>

#include "engine/modifications/data_frame_test_helpers.h"
#include "engine/timeseries/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

TEST(DataColumnChangerForSettingDataPoints, FinishesTheColumnWhenItEnds) {
  CDataFrame frame;
  SetGrid(frame, "2020-01-01T00:00", kTenMinutes, 12);
  CDataColumn& column = AddColumn(frame, "WS", 3, 1);
  // Ten values against the frame's 12 steps leave two for the destructor to add.
  column.m_afValues.resize(10);
  CCalibrationEvent event;
  column.m_calibrationEvents.AddEvent(event, T("2020-01-01T00:00"));
  // Put straight into the event map, an equal event one hour later gives the history a repeat for
  // the destructor to remove.
  column.m_calibrationEvents.GetEvents().emplace(T("2020-01-01T01:00").GetTicks(), event);
  {
    CDataColumnChangerForSettingDataPoints changer(column);
    changer.GetValues()[0] = 5.0f;
  }
  ASSERT_EQ(column.m_afValues.size(), 12u);
  EXPECT_EQ(column.m_afValues[0], 5.0f);
  EXPECT_EQ(column.m_afValues[10], MissingValue);  // steps the writer did not reach hold no measurement
  EXPECT_EQ(column.m_afValues[11], MissingValue);
  EXPECT_EQ(column.m_calibrationEvents.GetNumberOfEvents(), 1u);

  CDataColumn orphan;
  orphan.m_afValues = {1.0f};
  {
    CDataColumnChangerForSettingDataPoints changer(orphan);
    changer.GetValues().push_back(2.0f);
  }
  // Without a frame there is no step count to match, so the vector keeps the length the writer
  // gave it.
  EXPECT_EQ(orphan.m_afValues, (std::vector<float>{1.0f, 2.0f}));
}

}  // namespace
