// The status lines that older workbooks kept per appended file, read into
// entries and shown one row per file.
#include "widgets/lists/append_status_summary.h"

#include <gtest/gtest.h>

#include "engine/foundation/display/number_format.h"
#include "engine/io/workbookfiles/legacy/legacy_mod_results.h"
#include "widgets/lists/list_ctrl_append_status.h"

namespace ui {
namespace {

TEST(ImportResults, OnlyASixPieceLineLedByZeroIsRead) {
  struct SCase {
    const char* szLine;
    bool bRead;
    const char* szFileName;
    std::int32_t nState;
    const char* szStatus;
    const char* szDescription;
    std::int32_t nSteps;
  };
  // The refused lines differ from the first one in a single respect: five pieces, a leading 1, or
  // seven pieces. "0.4" is accepted because it rounds to 0, and the state "x" reads as 0 without
  // refusing the line.
  const SCase cases[] = {
      {"0|a.txt|2|OK|done|1500", true, "a.txt", 2, "OK", "done", 1500},
      {"|b.txt|x|failed||2.5", true, "b.txt", 0, "failed", "", 3},    // no number reads 0; halves round away
      {"0.4|c.txt|1|OK|done|-2.5", true, "c.txt", 1, "OK", "done", -3},
      {"name|d.txt|1|OK|done|10", true, "d.txt", 1, "OK", "done", 10},  // a first piece that is no number
      {"0|a.txt|2|OK|done", false, "", -1, "", "", -1},
      {"1|a.txt|2|OK|done|1500", false, "", -1, "", "", -1},
      {"0|a.txt|2|OK|done|1500|more", false, "", -1, "", "", -1},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.szLine);
    CImportResults entry;
    // Old values are planted so that the checks below also prove the reset, for refused lines as
    // well as for accepted ones.
    entry.m_nPercent = 40;
    entry.m_strFileName = "stale";
    EXPECT_EQ(entry.ParseLegacyStatusLine(c.szLine), c.bRead);
    EXPECT_EQ(entry.m_strFileName, c.szFileName);
    EXPECT_EQ(entry.m_nStateCode, c.nState);
    EXPECT_EQ(entry.m_strStatus, c.szStatus);
    EXPECT_EQ(entry.m_strDescription, c.szDescription);
    EXPECT_EQ(entry.m_nTimeSteps, c.nSteps);
    EXPECT_EQ(entry.m_nPercent, -1) << "no line gives a percentage";
  }
}

TEST(AppendStatusSummary, FilesAreNamedBelowTheirCommonFolder) {
  CAppendStatusSummary summary;
  // The three files share C:\logs, two of them one folder deeper. The deeper ones keep their
  // subfolder in the name, and the one directly in the shared folder is left with its bare file
  // name.
  summary.SizeForFiles({"C:\\logs\\2020\\a.csv", "C:\\logs\\2021\\b.csv", "C:\\logs\\c.csv"});
  ASSERT_EQ(summary.m_aResults.size(), 3u);
  EXPECT_EQ(summary.m_aResults[0].m_strFileName, "2020\\a.csv");
  EXPECT_EQ(summary.m_aResults[2].m_strFileName, "c.csv");
  for (const CImportResults& entry : summary.m_aResults) {
    EXPECT_EQ(entry.m_nStateCode, 1);
    // Sizing sets the name and the state and leaves the other fields at their defaults, so the
    // count stays at -1, "not known".
    EXPECT_EQ(entry.m_nTimeSteps, -1);
  }
}

TEST(ListCtrlAppendStatusTest, ASummaryGivesOneRowPerFileWithItsPercentage) {
  CAppendStatusSummary summary;
  summary.SizeForFiles({"/logs/a.csv", "/logs/b.csv", "/logs/c.csv"});
  // Parsing resets the entry that SizeForFiles prepared: the name now comes from the line, state 1
  // becomes 2 and the percentage is -1, so row 0 shows a plain "OK".
  ASSERT_TRUE(summary.m_aResults[0].ParseLegacyStatusLine("0|a.csv|2|OK|done|1500"));
  summary.m_aResults[1].m_strStatus = "importing";
  // Entries 1 and 2 differ in their percentage: 50 is appended to the status as "importing50%",
  // while 100 leaves the text alone.
  summary.m_aResults[1].m_nPercent = 50;
  summary.m_aResults[2].m_strStatus = "importing";
  summary.m_aResults[2].m_nPercent = 100;
  CListCtrlAppendStatus list;
  list.InsertColumns();
  list.FillFromSummary(summary);
  ASSERT_EQ(list.GetItemCount(), 3);
  // Reads the five columns of a row: row number counted from 1, file name, status, description and
  // time steps.
  const auto row = [&list](int nRow) {
    std::vector<std::string> texts;
    for (int nColumn = 0; nColumn < 5; ++nColumn) {
      texts.push_back(list.GetItemText(nRow, nColumn).toStdString());
    }
    return texts;
  };
  // The count goes through IntToString instead of a literal, so the test does not fix how 1500 is
  // written.
  EXPECT_EQ(row(0), (std::vector<std::string>{"1", "a.csv", "OK", "done", utilities::IntToString(1500, true, true)}));
  EXPECT_EQ(row(1), (std::vector<std::string>{"2", "b.csv", "importing50%", "", ""})) << "steps not counted";
  EXPECT_EQ(row(2)[2], "importing") << "a whole percentage is not shown";
  EXPECT_EQ(list.GetColumnWidth(3), 350);
}

// An older record's per-file result: its first text is the status, its
// value the percentage, its second text the description.
TEST(ImportResults, AnOlderResultItemShowsItsStatusPercentageAndDescription) {
  // The values are file name, state code, status, percentage, description and time steps. The
  // second item covers the edges: percentage 0 adds nothing to "failed", and a count of -1 gives
  // an empty cell.
  const LegacyFileOpen::SLegacyImportResult items[] = {{"north.csv", 1, "importing", 40, "slow", 2500},
                                                       {"south.csv", 5, "failed", 0, "overlap", -1}};
  CAppendStatusSummary summary;
  for (const LegacyFileOpen::SLegacyImportResult& item : items) {
    summary.m_aResults.emplace_back(item);
  }
  // Checked on the entry itself, since none of the five columns shows the state code.
  EXPECT_EQ(summary.m_aResults[1].m_nStateCode, 5);
  CListCtrlAppendStatus list;
  list.InsertColumns();
  list.FillFromSummary(summary);
  // Stops the test if rows are missing, before the loop reads their cells.
  ASSERT_EQ(list.GetItemCount(), 2);
  const std::vector<std::pair<int, std::vector<std::string>>> expected = {
      {0, {"1", "north.csv", "importing40%", "slow", utilities::IntToString(2500, true, true)}},
      {1, {"2", "south.csv", "failed", "overlap", ""}},
  };
  for (const auto& [nRow, texts] : expected) {
    for (int nColumn = 0; nColumn < 5; ++nColumn) {
      EXPECT_EQ(list.GetItemText(nRow, nColumn).toStdString(), texts[static_cast<std::size_t>(nColumn)])
          << nRow << "," << nColumn;
    }
  }
}

}  // namespace
}  // namespace ui
