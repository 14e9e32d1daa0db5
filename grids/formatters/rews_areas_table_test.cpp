/*
 * Feeds mean speeds at chosen heights into a definition and compares the resulting table with
 * worked figures. The frame and definition live in the fixture, while ExpectCells builds a new
 * formatter for each set of cells, after hub height, diameter and inputs are in place, because the
 * slices are copied at construction. The last test asks the formatter directly about colours,
 * merges, widths and alignment.
 */
#include "grids/formatters/rews_areas_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "grids/formatters/table_formatter_test_helper.h"
#include "grids/grid_formatted_data.h"
#include "grids/ultimate_grid_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CCalculatedColumnDefinitionREWS;
using aeolyx_engine_lib::CDataFrame;
using testing::CGridHost;
using testing::SCellCase;

class REWSAreasTable : public ::testing::Test {
 protected:
  void SetUp() override {
    m_host.Create();
    aeolyx_engine_lib::testing::SetGrid(m_frame, "2020-01-01T00:00", aeolyx_engine_lib::testing::kTenMinutes, 3);
  }
  CGridFormattedData& Grid() { return m_host.Grid(); }
  // Mean speeds at the heights, as the definition's inputs.
  void UseSpeedsAt(const std::vector<float>& heights) {
    for (const float height : heights) {
      // The ID is the height cut to a whole number, so 120 gives "S120"; heights in one list must
      // differ in their whole metres to get different IDs.
      const std::string id = "S" + std::to_string(static_cast<int>(height));
      aeolyx_engine_lib::testing::AddColumn(m_frame, id, 3, 1, height);
      m_definition.AddInputColumnIDs({id});
    }
  }
  void ExpectCells(const std::vector<SCellCase>& cells) {
    // The formatter is local, so all reading through the grid is done before it goes out of scope.
    CGridFormatterREWSAreas formatter(m_definition, m_frame);
    Grid().DisplayFormatter(formatter, false);
    for (const SCellCase& cell : cells) {
      EXPECT_EQ(Grid().GetText(cell.col, cell.row).toStdString(), cell.text) << cell.col << ", " << cell.row;
    }
  }

  CGridHost<CGridFormattedData> m_host{500, 200};
  CDataFrame m_frame;
  CCalculatedColumnDefinitionREWS m_definition;
};

// Three heights within a rotor of 100 m at 100 m, given highest first as the
// definition expects them: the first slice reaching the rotor's top and the
// last its bottom (the definition's own slices end at 0 m), areas from the
// circular segments.
TEST_F(REWSAreasTable, SlicesHighestFirstSpanningTheRotor) {
  m_definition.m_fHubHeight = 100.0f;
  m_definition.m_fRotorDiameter = 100.0f;
  UseSpeedsAt({120.0f, 100.0f, 80.0f});
  // The inner boundaries lie halfway between the heights: 110 between 120 and 100, and 90 between
  // 100 and 80. The outer slices are equal by symmetry, and 2,933.7 + 1,986.6 + 2,933.7 gives the
  // 7,854.0 of the total row.
  ExpectCells({{-1, -2, "Slice"}, {-1, -1, "Slice"}, {0, -2, "Height above Ground (m)"},
               {0, -1, "Bottom"}, {1, -1, "Top"},    {2, -1, "Meas"},
               {3, -2, "Area"},   {3, -1, "(m2)"},   {4, -1, "(%)"},
               {-1, 0, "1"},      {0, 0, "110.0"},   {1, 0, "150.0"},
               {2, 0, "120.0"},   {3, 0, "2,933.7"}, {4, 0, "37.35"},
               {0, 1, "90.0"},    {1, 1, "110.0"},   {2, 1, "100.0"},
               {3, 1, "1,986.6"}, {4, 1, "25.29"},   {0, 2, "50.0"},
               {1, 2, "90.0"},    {2, 2, "80.0"},    {3, 2, "2,933.7"},
               {-1, 3, "Total"},  {0, 3, ""},        {1, 3, ""},
               {2, 3, ""},        {3, 3, "7,854.0"}, {4, 3, "100.00"}});
}

// Heights above the rotor give slices without area, which the definition
// drops; the total row still holds the whole disc. A single height far
// below the rotor stands for all of it.
TEST_F(REWSAreasTable, TotalRowIsTheWholeDiscWhateverTheSlices) {
  struct SCase {
    std::vector<float> heights;
    float hub;
    float diameter;
    std::vector<SCellCase> cells;
  };
  // In the first case the rotor spans 80 to 120 m and the boundary between 150 and 110 is 130, so
  // the top slice misses the disc and two halves of 628.3 remain. The third case keeps 10.0 as
  // measurement height although its slice runs from 80 to 120. With no heights the total moves up
  // to row 0 and row 1 has no heading.
  const std::vector<SCase> cases = {
      {{150.0f, 110.0f, 90.0f},
       100.0f,
       40.0f,
       {{0, 0, "100.0"},
        {1, 0, "120.0"},
        {2, 0, "110.0"},
        {3, 0, "628.3"},
        {4, 0, "50.00"},
        {0, 1, "80.0"},
        {1, 1, "100.0"},
        {2, 1, "90.0"},
        {-1, 2, "Total"},
        {3, 2, "1,256.6"},
        {4, 2, "100.00"}}},
      {{80.0f},
       80.0f,
       60.0f,
       {{0, 0, "50.0"}, {1, 0, "110.0"}, {3, 0, "2,827.4"}, {4, 0, "100.00"}, {-1, 1, "Total"}, {3, 1, "2,827.4"}}},
      {{10.0f},
       100.0f,
       40.0f,
       {{0, 0, "80.0"}, {1, 0, "120.0"}, {2, 0, "10.0"}, {3, 0, "1,256.6"}, {4, 0, "100.00"}, {3, 1, "1,256.6"}}},
      {{}, 100.0f, 100.0f, {{-1, 0, "Total"}, {0, 0, ""}, {3, 0, "7,854.0"}, {4, 0, "100.00"}, {-1, 1, ""}}},
  };
  for (const SCase& c : cases) {
    // Frame and definition are shared by all cases, so columns and inputs are both emptied first;
    // leftover heights would otherwise add slices to the next case.
    m_frame.GetColumnSlotsForWriting(aeolyx_engine_lib::TestWriteKey()).clear();
    m_definition.ClearInputs();
    m_definition.m_fHubHeight = c.hub;
    m_definition.m_fRotorDiameter = c.diameter;
    UseSpeedsAt(c.heights);
    // Names a failing case by its number of heights.
    SCOPED_TRACE(c.heights.size());
    ExpectCells(c.cells);
  }
}

TEST_F(REWSAreasTable, TotalRowHighlightedMergesWidthsAndAlignment) {
  // Hub height and diameter stay at the definition's defaults, since no figure is compared here.
  UseSpeedsAt({110.0f, 90.0f});
  CGridFormatterREWSAreas formatter(m_definition, m_frame);
  // Two slices and the total; the colour checks below rely on row 2 being the last.
  ASSERT_EQ(formatter.GetNumberOfRows(), 3);
  for (int col = 0; col < 5; ++col) {
    EXPECT_EQ(formatter.GetBackgroundColor(col, 2), formatter.m_crHighlight) << col;
    EXPECT_EQ(formatter.GetBackgroundColor(col, 1), formatter.m_crBackground) << col;
  }
  std::vector<SCellRange> merged;
  formatter.GetMergedCells(merged);
  // Asserted because the ranges are indexed next.
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].m_iStartCol, 0);
  EXPECT_EQ(merged[0].m_iEndCol, 2);
  EXPECT_EQ(merged[1].m_iStartCol, 3);
  EXPECT_EQ(merged[1].m_iEndCol, 4);
  EXPECT_EQ(merged[1].m_iStartRow, -2);
  EXPECT_EQ(merged[1].m_iEndRow, -2);
  // Columns 0 and 2 are the two ends of the range that shares the width 45.
  const std::vector<std::pair<int, int>> widths = {{-1, 35}, {0, 45}, {2, 45}, {3, 55}, {4, 55}};
  for (const auto& [col, width] : widths) {
    EXPECT_EQ(formatter.GetColumnWidth(col), width) << col;
  }
  EXPECT_EQ(formatter.GetAlignment(1, -1), 36);
  EXPECT_EQ(formatter.GetAlignment(-1, 0), 4);
  EXPECT_EQ(formatter.GetAlignment(3, 2), 2);
  const std::string html = formatter.GetHTMLTable(9);
  EXPECT_NE(html.find("Height above Ground (m)"), std::string::npos);
  EXPECT_NE(html.find("Total"), std::string::npos);
}

}  // namespace
}  // namespace ui
