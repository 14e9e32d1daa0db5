/*
 * Checks the combined-sensor table in two ways: one test displays a single record through the grid
 * fixture and compares cell and heading texts, the other asks the formatter directly for its
 * source headings under different mixes of record kinds. Both build their records with MakeRecord,
 * which varies just the kind and the method text, so the numbers behind the expected cells are the
 * same throughout.
 */
#include "grids/formatters/combined_hws_summary_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/summaries/combined_hws_summary.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/unit_codes.h"
#include "grids/formatters/formatted_grid_test_fixture.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVizadivaCombinedHWSSummary;
using aeolyx_engine_lib::SCombinedHWSRecord;
using testing::SCellCase;

SCombinedHWSRecord MakeRecord(std::int32_t kind, const std::string& method) {
  SCombinedHWSRecord record;
  // The last two values of each column record are the recovery and the mean, which the table
  // rounds to 98.77 and 7.12 here. The labels and heights of the two inputs reach no cell.
  record.m_Combined = {"Combined 80m", "80 m", 100, 99, 98.7654f, 7.1234f};
  record.m_Input1 = {"Speed 80m A", "80 m", 100, 90, 90.0f, 7.0f};
  // An input with zero recovery and mean is expected to show 0.00 in both cells, not blanks.
  record.m_Input2 = {"Speed 80m \u00b0B", "80 m", 0, 0, 0.0f, 0.0f};
  record.m_iKind = kind;
  record.m_sMethod = method;
  return record;
}

class CombinedHWSSummaryTable : public testing::CFormattedGridTest {
 protected:

  // GoogleTest creates a new fixture object for each test, so this member is constructed again
  // every time.
  testing::CInstalledTablePreferences m_preferences;
};

TEST_F(CombinedHWSSummaryTable, RecordsWithTheirSourcesAndMethod) {
  CVizadivaCombinedHWSSummary unit;
  unit.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  unit.m_iDecimals = 2;
  unit.m_aCombinations = {MakeRecord(aeolyx_engine_lib::kCalculatedTypeCombineAverage, "Average")};
  CGridFormatterCombinedHWSSummary formatter(unit);
  Grid().DisplayFormatter(formatter, false);
  // An ASSERT, so that a wrong row count ends the test before cells are looked up.
  ASSERT_EQ(Grid().GetNumberOfRows(), 1);
  // Each case is column, row, text. Column -1 holds the row numbers, and rows -2 and -1 are
  // heading rows 0 and 1.
  const std::vector<SCellCase> cells = {
      {-1, 0, "1"}, {0, 0, "Combined 80m"}, {1, 0, "80 m"}, {2, 0, "90.00"}, {3, 0, "7.00"},
      {4, 0, "0.00"}, {5, 0, "0.00"}, {6, 0, "Average"}, {7, 0, "98.77"}, {8, 0, "7.12"},
      {-1, -2, "#"}, {0, -2, "Combined Sensor"}, {1, -2, "Height"}, {1, -1, "(m)"},
      {2, -2, "First Anemometer"}, {2, -1, "DRR (%)"}, {3, -1, "Mean (m/s)"},
      {4, -2, "Second Anemometer"}, {5, -1, "Mean (m/s)"}, {6, -2, "Combination Method"},
      {7, -2, "Combined Sensor"}, {8, -1, "Mean (m/s)"},
  };
  for (const SCellCase& c : cells) {
    EXPECT_EQ(Grid().GetText(c.col, c.row).toStdString(), c.text) << c.col << ", " << c.row;
  }
  const std::vector<int> alignments = {4, 1, 2, 2, 2, 2, 2, 1, 2, 2};  // from column -1
  // Starts at -1 to include the row-number column, hence the col + 1 index into the list.
  for (int col = -1; col < 9; ++col) {
    EXPECT_EQ(formatter.GetAlignment(col, 0), alignments[static_cast<std::size_t>(col + 1)]) << col;
  }
  // The mean headings follow the computed units.
  unit.m_iUnits = aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EUnit::MILES_PER_HOUR);
  EXPECT_EQ(formatter.GetColumnHeadingText(3, 1).toStdString(), "Mean (mph)");
}

// The source headings by the methods of all records.
TEST_F(CombinedHWSSummaryTable, SourceHeadingsByTheMethodsPresent) {
  using aeolyx_engine_lib::kCalculatedTypeCombineAverage;
  using aeolyx_engine_lib::kCalculatedTypeCombineByBoomOrientation;
  using aeolyx_engine_lib::kCalculatedTypeCombinePrimaryBackup;
  // The kinds become one record each, in order; the two texts are the expected headings of columns
  // 2 and 4.
  struct SCase {
    std::vector<std::int32_t> kinds;
    const char* first;
    const char* second;
  };
  // The mixed cases show that one record of another kind is enough to bring back First and Second,
  // even when both kinds present would name their first source Primary on their own.
  const std::vector<SCase> cases = {
      {{}, "First Anemometer", "Second Anemometer"},
      {{kCalculatedTypeCombineByBoomOrientation}, "Primary Anemometer", "Control Anemometer"},
      {{kCalculatedTypeCombineByBoomOrientation, kCalculatedTypeCombineByBoomOrientation}, "Primary Anemometer",
       "Control Anemometer"},
      {{kCalculatedTypeCombinePrimaryBackup}, "Primary Anemometer", "Backup Anemometer"},
      {{kCalculatedTypeCombineByBoomOrientation, kCalculatedTypeCombineAverage}, "First Anemometer",
       "Second Anemometer"},
      {{kCalculatedTypeCombinePrimaryBackup, kCalculatedTypeCombineByBoomOrientation}, "First Anemometer",
       "Second Anemometer"},
  };
  for (const SCase& c : cases) {
    CVizadivaCombinedHWSSummary unit;
    for (const std::int32_t kind : c.kinds) {
      unit.m_aCombinations.push_back(MakeRecord(kind, "method"));
    }
    // Declared after the unit in the same scope, so it is destroyed first and its pointer stays
    // valid.
    const CGridFormatterCombinedHWSSummary formatter(unit);
    EXPECT_EQ(formatter.GetColumnHeadingText(2, 0).toStdString(), c.first) << c.kinds.size();
    EXPECT_EQ(formatter.GetColumnHeadingText(4, 0).toStdString(), c.second) << c.kinds.size();
    EXPECT_EQ(formatter.GetNumberOfRows(), static_cast<int>(c.kinds.size()));
  }
}

}  // namespace
}  // namespace ui
