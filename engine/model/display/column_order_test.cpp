/*
 * Checks the order that CColumnDisplaySettings gives to the columns of one frame. Each test adds
 * columns to the fixture's frame, sorts them in a chosen input order and compares the resulting
 * IDs. The input order matters: the sort is stable, so columns that no property separates must
 * come out as they went in.
 */
#include <gtest/gtest.h>

#include "engine/model/display/column_display_settings.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using namespace aeolyx_engine_lib::testing;

class ColumnOrder : public ::testing::Test {
 protected:
  ColumnOrder() { SetGrid(m_frame, "2020-01-01T00:00", kTenMinutes, 3); }

  // Sorts a copy of the pointers by the current m_settings and returns the IDs, so a test can
  // change the settings between calls.
  std::vector<std::string> Sorted(const std::vector<CDataColumn*>& columns) {
    std::vector<CDataColumn*> sorted = columns;
    m_settings.SortColumns(sorted);
    return GetColumnIDs(sorted);
  }

  CDataFrame m_frame;
  CColumnDisplaySettings m_settings;
};

// Height must decide before subtype here: WS80 SD comes ahead of WS40 although WS40 is a mean.
// Rain has an unlisted type, which gets position 1000 and so sorts last.
TEST_F(ColumnOrder, DefaultsPutSpeedsFirstHighestFirstAndMeansBeforeTheirStatistics) {
  CDataColumn& temperature = AddColumn(m_frame, "T", 6, 1, 2.0f);
  CDataColumn& low = AddColumn(m_frame, "WS40", 3, 1, 40.0f);
  CDataColumn& sd = AddColumn(m_frame, "WS80 SD", 3, 2, 80.0f);
  CDataColumn& high = AddColumn(m_frame, "WS80", 3, 1, 80.0f);
  CDataColumn& direction = AddColumn(m_frame, "WD", 5, 1, 78.0f);
  CDataColumn& rain = AddColumn(m_frame, "Rain", 18, 1, 1.0f);  // a type the order does not list
  EXPECT_EQ(Sorted({&temperature, &rain, &low, &sd, &high, &direction}),
            (std::vector<std::string>{"WS80", "WS80 SD", "WS40", "WD", "T", "Rain"}));

  m_settings.m_OrderSettings.m_eColumnHeightOrder = EColumnHeightOrder::BOTTOM_TO_TOP;
  EXPECT_EQ(Sorted({&high, &low}), (std::vector<std::string>{"WS40", "WS80"}));

  // With no properties the comparison never finds a difference, so the stable sort keeps the input
  // order.
  m_settings.m_OrderSettings.m_aePropertyOrder.clear();
  EXPECT_EQ(Sorted({&temperature, &rain, &low}), (std::vector<std::string>{"T", "Rain", "WS40"}));
  // The reset brings the property order back, so the unchanged order below is due to the NATIVE
  // option alone.
  m_settings = CColumnDisplaySettings();
  m_settings.m_OrderSettings.m_eColumnOrderOption = EColumnOrderOption::NATIVE;
  EXPECT_EQ(Sorted({&temperature, &rain, &low}), (std::vector<std::string>{"T", "Rain", "WS40"}));
}

// Type, subtype and height are equal for both columns, which leaves the decision to
// BOOM_ORIENTATION.
TEST_F(ColumnOrder, SensorsAtOneHeightGoByBoomOrientationOrByTheirPlaceInTheGroup) {
  CDataColumn& west = AddColumn(m_frame, "West", 3, 1, 80.0f);
  CDataColumn& east = AddColumn(m_frame, "East", 3, 1, 80.0f);
  west.GetLatestCalibrationScaleForWriting(TestWriteKey()) = 270.0f;
  east.GetLatestCalibrationScaleForWriting(TestWriteKey()) = 90.0f;
  west.GetIndexAtHeightForWriting(TestWriteKey()) = 0;
  east.GetIndexAtHeightForWriting(TestWriteKey()) = 1;
  for (CDataColumn* column : {&west, &east}) {
    column->GetFrameHasBoomOrientationsForWriting(TestWriteKey()) = true;
  }
  // Orientations are compared as plain numbers, smaller first: 90 puts East ahead of West at 270,
  // against the input order.
  EXPECT_EQ(Sorted({&west, &east}), (std::vector<std::string>{"East", "West"}));
  for (CDataColumn* column : {&west, &east}) {
    column->GetFrameHasBoomOrientationsForWriting(TestWriteKey()) = false;
  }
  // Without orientations the index at the height is the key, so West with 0 precedes East with 1.
  EXPECT_EQ(Sorted({&east, &west}), (std::vector<std::string>{"West", "East"}));
}

TEST_F(ColumnOrder, HeightsThatCannotBeConvertedToMetresNeverDecide) {
  // Metres cannot be derived from this unit, so the heights are not numbers and the comparison
  // returns undecided.
  m_frame.GetMetadataForWriting(TestWriteKey()).m_iHeightUnits = 2;  // m/s
  CDataColumn& low = AddColumn(m_frame, "Low", 3, 1, 40.0f);
  CDataColumn& high = AddColumn(m_frame, "High", 3, 1, 80.0f);
  // The 1 is kUndecided, a constant local to column_order.cpp.
  EXPECT_EQ(m_settings.CompareColumnsByProperty(low, high, EColumnNameComponent::MEASUREMENT_HEIGHT), 1);
  EXPECT_EQ(Sorted({&low, &high}), (std::vector<std::string>{"Low", "High"}));
  // A value that matches no case of the switch falls through to the undecided result.
  EXPECT_EQ(m_settings.CompareColumnsByProperty(low, high, static_cast<EColumnNameComponent>(9)), 1);
}

}  // namespace
