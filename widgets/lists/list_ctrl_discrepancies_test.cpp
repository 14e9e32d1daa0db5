// The lists of an append's conflicts and files: filters and colours by
// state, the outcome rows of an append's results, and the numbered rows of
// the status window.
#include "widgets/lists/list_ctrl_discrepancies.h"

#include <gtest/gtest.h>

#include "engine/model/append/append_result.h"
#include "engine/vocabulary/discrepancies/discrepancy.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "widgets/lists/list_ctrl_append_status.h"
#include "widgets/lists/list_ctrl_status.h"
#include "widgets/utilities/append_files_test_helper.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDiscrepancy;

// The row's background colours of the columns 0 to 6 (-1 none).
std::vector<std::int32_t> RowColours(const CListCtrlDiscrepancies& list, int nRow) {
  std::vector<std::int32_t> colours;
  const SMediocreItemData* pRecord = list.GetRowRecord(nRow);
  for (int nColumn = 0; nColumn < 7; ++nColumn) {
    // at() throws for a column without a cell, so this also demands that a row has a cell in each
    // of the seven columns, coloured or not.
    colours.push_back(pRecord->m_mapCells.at(nColumn)->m_clrBackground);
  }
  return colours;
}

constexpr std::int32_t kNone = -1;
// Colours are packed with red in the lowest byte, then green, then blue: 168 is the red part here
// and 184 << 16 the blue. The expected values are spelled out instead of calling MakeColorRef, so
// a change of its byte order would show.
constexpr std::int32_t kGreen = 168 | (220 << 8) | (184 << 16);
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kYellow = 241 | (234 << 8) | (99 << 16);
constexpr std::int32_t kRed = 246 | (106 << 8) | (105 << 16);
constexpr std::int32_t kPurple = 211 | (104 << 8) | (247 << 16);

TEST(ListCtrlDiscrepanciesTest, StatesGiveTextsAndColoursAndFiltersKeepTheirRows) {
  // Six states in a fixed order; the rows must come out in the same order, since the expectations
  // below are matched by row number.
  aeolyx_engine_lib::CDiscrepancyList discrepancies;
  discrepancies.AddDiscrepancy(3, "Spd80mN", "height", "80", "81", CDiscrepancy::DISCREPANCY);
  discrepancies.AddDiscrepancy(3, "Spd80mS", "height", "80", "81", CDiscrepancy::RESOLVED_LHS);
  discrepancies.AddDiscrepancy(4, "Spd80mN", "values", "1", "2", CDiscrepancy::RESOLVED_RHS);
  discrepancies.AddDiscrepancy(2, "Column roster", "Surplus data column", "", "X", CDiscrepancy::RESOLVED_OTHER);
  discrepancies.AddDiscrepancy(4, "Spd80mS", "values", "1", "2", CDiscrepancy::UNRESOLVED);
  discrepancies.AddDiscrepancy(1, "Dataset", "elevation", "100", "120", CDiscrepancy::UNRESOLVABLE);
  CListCtrlDiscrepancies list;
  list.Fill(discrepancies, 0, false);
  ASSERT_EQ(list.GetItemCount(), 6);
  struct SRow {
    std::string kind;
    std::string status;
    std::vector<std::int32_t> colours;
  };
  // The coloured cells tell which side counted: a row resolved using the master has green in
  // column 3, one using the appended value in column 4, and one resolved otherwise in the status
  // alone.
  const std::vector<SRow> expected = {
      {"Data column properties", "Minor discrepancy", {kNone, kNone, kNone, kYellow, kYellow, kNone, kYellow}},
      {"Data column properties", "Resolved using master", {kNone, kNone, kNone, kGreen, kNone, kNone, kGreen}},
      {"Time series data", "Resolved using appended", {kNone, kNone, kNone, kNone, kGreen, kNone, kGreen}},
      {"Data column roster", "Resolved", {kNone, kNone, kNone, kNone, kNone, kNone, kGreen}},
      {"Time series data", "Unresolved", std::vector<std::int32_t>(7, kRed)},
      {"Dataset properties", "Unresolvable", std::vector<std::int32_t>(7, kPurple)},
  };
  for (int nRow = 0; nRow < 6; ++nRow) {
    SCOPED_TRACE(nRow);
    EXPECT_EQ(list.GetItemText(nRow, 0).toStdString(), expected[nRow].kind);
    EXPECT_EQ(list.GetItemText(nRow, 6).toStdString(), expected[nRow].status);
    EXPECT_EQ(RowColours(list, nRow), expected[nRow].colours);
  }
  EXPECT_EQ(list.GetColumnWidth(5), 0) << "the resolution column is hidden";
  // 140 is the width InitList sets after the columns were inserted with 180.
  EXPECT_EQ(list.GetColumnWidth(6), 140);

  // Unresolved only: what is settled goes, the unresolved row turns white,
  // the unresolvable one stays purple.
  list.Fill(discrepancies, 0, true);
  // Four of the six go, the minor discrepancy among them: it counts as settled although its status
  // is not a resolved one.
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(RowColours(list, 0), std::vector<std::int32_t>(7, kWhite));
  EXPECT_EQ(RowColours(list, 1), std::vector<std::int32_t>(7, kPurple));
  // Filling the same list again must replace the rows of the previous fill. Kind 3 belongs to the
  // first two discrepancies, one minor and one resolved, so the count also shows that the kind
  // filter ignores the state.
  list.Fill(discrepancies, 3, false);
  EXPECT_EQ(list.GetItemCount(), 2) << "one kind";
}

TEST(ListCtrlAppendStatusTest, AnAppendsResultsGiveOneRowPerFile) {
  const testing::COutcomeNamePreferences preferences;
  aeolyx_engine_lib::CAppendFileResultList results;
  // One path uses backslashes and the other slashes; the rows must show the bare file name for
  // both.
  results.m_aFileResults.emplace_back("C:\\logs\\a.csv");
  results.m_aFileResults.back().m_nTimeSteps = 1440;
  results.m_aFileResults.emplace_back("/logs/b.csv");
  // The failed file gets a count of its own, 720, so that the 0 expected below cannot come from an
  // unset value.
  results.m_aFileResults.back().m_nTimeSteps = 720;
  results.m_aFileResults.back().SetError("ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED", "Spd80mN");
  CListCtrlAppendStatus list;
  list.InsertColumns();
  list.FillFromAppendResults(results);
  ASSERT_EQ(list.GetItemCount(), 2);
  const auto row = [&list](int nRow) {
    std::vector<std::string> texts;
    for (int nColumn = 0; nColumn < 5; ++nColumn) {
      texts.push_back(list.GetItemText(nRow, nColumn).toStdString());
    }
    return texts;
  };
  // The error column is empty on success, and the time steps carry a thousands separator: 1440
  // reads 1,440.
  EXPECT_EQ(row(0), (std::vector<std::string>{"1", "a.csv", "success", "", "1,440"}));
  // A failed file shows no time steps, whatever it counted.
  EXPECT_EQ(row(1), (std::vector<std::string>{"2", "b.csv", "failed", "ERROR_APPEND_TIME_SERIES_DATA_OVERLAPPED", "0"}));
  EXPECT_EQ(list.GetColumnWidth(3), 350);
}

TEST(ListCtrlStatusTest, FilesAreNumberedPlainlyInTheWidthsOfTheWindow) {
  CListCtrlStatus list;
  list.InsertColumns();
  // Widths are given for columns 0 and 4 only, and after the columns were inserted, so they must
  // have taken effect by the end of Fill. Column 3 has no entry and keeps its 500.
  list.m_mapColumnWidths = {{0, 29}, {4, 55}};
  std::vector<std::string> names;
  // More than a thousand files are needed to tell a plain number from a grouped one: the last must
  // read 1200, not 1,200 as the time steps of an append would.
  for (int i = 0; i < 1200; ++i) {
    names.push_back("file" + std::to_string(i) + ".csv");
  }
  list.Fill(names);
  ASSERT_EQ(list.GetItemCount(), 1200);
  // Rows count from 0 and the numbers shown from 1, so row 11 shows 12.
  EXPECT_EQ(list.GetItemText(11, 0).toStdString(), "12");
  EXPECT_EQ(list.GetItemText(1199, 0).toStdString(), "1200");
  EXPECT_EQ(list.GetItemText(1199, 1).toStdString(), "file1199.csv");
  EXPECT_EQ(list.GetColumnWidth(0), 29);
  EXPECT_EQ(list.GetColumnWidth(3), 500);
  // The row is given from 0, and the second text, the message, lands in column 3.
  list.SetStatusTexts(2, "failed", "The file could not be read.", "0");
  EXPECT_EQ(list.GetItemText(2, 3).toStdString(), "The file could not be read.");
}

}  // namespace
}  // namespace ui
