/*
 * Shows hand-made hodograph points in a real grid and compares the texts the grid then holds,
 * headings included. Queries past the table's ends go to the formatter directly, since they
 * concern its own guards.
 */
#include "grids/formatters/hodograph_data_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/vizadiva_hodograph_data.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaHodographData;
using testing::SCellCase;

CVizadivaHodographData::CHodographDataPoint MakePoint(float height, float speed, std::uint64_t speedSteps,
                                                      float direction, std::uint64_t directionSteps) {
  CVizadivaHodographData::CHodographDataPoint point;
  point.m_fHeight = height;
  point.m_fScalarMeanSpeed = speed;
  point.m_nSpeedTimeSteps = speedSteps;
  point.m_fVectorMeanDirection = direction;
  point.m_nDirectionTimeSteps = directionSteps;
  return point;
}

class HodographDataTable : public testing::CFormattedGridTest {
 protected:

  // As a member of the derived fixture it is constructed after the CFormattedGridTest part and
  // destroyed before it, so it exists throughout the test body.
  testing::CInstalledTablePreferences m_preferences;
};

// The points in the result's order; heights with at most four significant
// digits and no trailing zeros, the means with their decimals.
TEST_F(HodographDataTable, PointsInOrderWithTheirDecimals) {
  CVizadivaHodographData result;
  // The heights are neither rising nor falling, so sorting the points would fail the test. 359.96
  // rounds up to a full circle, and 123.456 has more digits than a height may show.
  result.m_aPoints = {MakePoint(80.0f, 7.456f, 52560, 271.26f, 52000), MakePoint(57.5f, 6.5f, 3, 359.96f, 2),
                      MakePoint(40.25f, 6.0f, 0, 0.0f, 0), MakePoint(123.456f, 1234.5f, 1, 12.0f, 1)};
  CGridFormatterHodographData formatter(result, 2, 1);
  Grid().DisplayFormatter(formatter, false);
  ASSERT_EQ(Grid().GetNumberOfRows(), 4);
  ASSERT_EQ(Grid().GetNumberOfColumns(), 5);
  // The grid counts heading rows upwards from the data, so its row -2 is the formatter's heading
  // row 0 and its row -1 is heading row 1.
  const std::vector<SCellCase> cells = {
      {-1, 0, "1"}, {0, 0, "80"}, {1, 0, "7.46"}, {2, 0, "52,560"}, {3, 0, "271.3"}, {4, 0, "52,000"},
      {-1, 1, "2"}, {0, 1, "57.5"}, {1, 1, "6.50"}, {2, 1, "3"}, {3, 1, "360.0"}, {4, 1, "2"},
      {0, 2, "40.25"}, {1, 2, "6.00"}, {2, 2, "0"},
      {0, 3, "123.5"}, {1, 3, "1,234.50"},
      {0, -2, "Height"}, {0, -1, "(m)"}, {1, -2, "Scalar Mean"}, {1, -1, "Speed (m/s)"},
      {2, -2, "Speed"}, {2, -1, "Time Steps"}, {3, -2, "Vector Mean"}, {3, -1, "Direction (\u00b0)"},
      {4, -2, "Direction"}, {4, -1, "Time Steps"}, {-1, -2, ""}, {-1, -1, ""},
  };
  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  // Column 5 and row 4 are the first ones past the end: both give an empty text and read no point.
  EXPECT_EQ(formatter.GetCellText(5, 0), QString());
  EXPECT_EQ(formatter.GetCellText(0, 4), QString());
  EXPECT_EQ(formatter.GetAlignment(1, 0), 2);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 36);
  // The degree sign must reach the stored HTML as UTF-8, unescaped.
  EXPECT_NE(Grid().GetStoredHtmlTable().find("Direction (\u00b0)"), std::string::npos);
}

TEST_F(HodographDataTable, AResultWithoutPointsHasItsHeadingsAlone) {
  const CVizadivaHodographData result;
  CGridFormatterHodographData formatter(result, 2, 1);
  Grid().DisplayFormatter(formatter, false);
  EXPECT_EQ(Grid().GetNumberOfRows(), 0);
  // The headings come from a constant table and do not need a point.
  EXPECT_EQ(Grid().GetText(3, -2).toStdString(), "Vector Mean");
  // Without the row check this would read "1", the number of a row that does not exist.
  EXPECT_EQ(formatter.GetRowHeadingText(0, 0), QString());
}

}  // namespace
}  // namespace ui
