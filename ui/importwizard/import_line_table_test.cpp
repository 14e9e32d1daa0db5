/*
 * Writes files into a temporary folder, scans them into a CImportLineTable and checks the line
 * starts, the job's reports and the cells that CImportLineModel makes of them. Small files are
 * known whole after Scan, while files of 1.7 million lines leave work for the job on the thread
 * pool. CReports is where that job's thread and the test's thread meet: the notifier records each
 * report under a mutex and the test waits for a number of them. A test that starts a job ends it
 * with FinishIndexing or Stop before it checks the count.
 */
#include "ui/importwizard/import_line_table.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "ui/importwizard/import_line_model.h"
#include "ui/importwizard/import_wizard_test_files.h"

namespace ui {
namespace {

using testing_support::CWizardTestFolder;

// Ten bytes a line, so that the first scan (4 MiB) reads 419,431 of them.
std::string MakeNumberedLines(std::size_t count) {
  std::string text;
  text.reserve(count * 10);
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = std::to_string(i % 100000) + ",";
    line.resize(9, '7');
    text += line + "\n";
  }
  return text;
}

// What the job reported, in order, and a way to wait for a report.
class CReports {
 public:
  // The function captures `this` and runs on the job's thread, so the job must have ended before
  // this object goes.
  CImportLineTable::FNotify Notifier() {
    return [this](bool finished) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_abReports.push_back(finished);
      m_cv.notify_all();
      if (m_pTableToHold != nullptr) {
        const CImportLineTable* table = m_pTableToHold;
        // The lock is given up before the job is held here. Otherwise WaitForReports could not
        // take the mutex to see this report, the test would never reach Stop, and both threads
        // would wait for ever.
        lock.unlock();
        while (!table->IsStopRequested()) {
          std::this_thread::yield();
        }
      }
    };
  }
  void WaitForReports(std::size_t count) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The count is tested before sleeping, so reports that came before this call are not missed.
    m_cv.wait(lock, [&] { return m_abReports.size() >= count; });
  }
  std::vector<bool> Get() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Returns a copy made under the lock, because the job may still be adding reports.
    return m_abReports;
  }
  // The job waits in its first report until it is told to stop.
  const CImportLineTable* m_pTableToHold = nullptr;

 private:
  std::mutex m_mutex;
  std::condition_variable m_cv;
  std::vector<bool> m_abReports;
};

// A file of a few lines, scanned to its end and listed.
struct SListedFile : testing_support::SScannedFile {
  explicit SListedFile(const std::string& bytes) : SScannedFile(bytes) {
    model.SetFile(file.get());
    model.SetRowCount(table.GetCount());
  }

  // Built after the base has opened and scanned the file, and destroyed before the base's table
  // and file, which it reads from.
  CImportLineModel model{table};
};

TEST(ImportLineTable, EveryKindOfLineBreakEndsOneLine) {
  struct SCase {
    const char* name;
    const char* lineBreak;
  };
  const SCase cases[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}, {"CR CR LF", "\r\r\n"}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CWizardTestFolder folder;
    const std::string br = c.lineBreak;
    auto file = folder.Open("Date,Speed" + br + "2020-01-01 00:00,5.5" + br + "2020-01-01 00:10,6.5" + br);
    ASSERT_TRUE(file->IsOpen());
    aeolyx_engine_lib::CTimedScanResults scan;
    scan.SetSingleCandidate(',');
    CImportLineTable table;
    EXPECT_TRUE(table.Scan(*file, scan, -1, {}));
    EXPECT_FALSE(table.IsIndexing());
    // Three breaks give three lines: the break at the end of the text does not start a fourth,
    // empty one.
    ASSERT_EQ(table.GetCount(), 3u);

    CImportLineModel model(table);
    model.SetFile(file.get());
    model.SetRowCount(table.GetCount());
    std::vector<std::string> cells;
    ASSERT_TRUE(model.ReadLineCells(2, cells));
    EXPECT_EQ(cells, (std::vector<std::string>{"2020-01-01 00:10,6.5"}));
    // One comma per line gives 1 + 1 = 2 columns. Until this call the model returns a line as a
    // single cell, as checked above; after it the same text is split at the commas.
    model.SetColumns(CountColumnsFound(scan, ','), ',');
    ASSERT_TRUE(model.ReadLineCells(1, cells));
    EXPECT_EQ(cells, (std::vector<std::string>{"2020-01-01 00:00", "5.5"}));
  }
}

// A file built line by line, so that where each line starts is known from
// how it was made: lines of 0 to 80 characters, now and then one longer
// than the stretches the table classifies at a time, each with a break
// drawn from the case's kinds. After a lone CR comes no empty line, whose
// LF would join the CR into one break.
struct SBuiltFile {
  std::string bytes;
  std::vector<std::size_t> starts;
};

// Plain remainders of the generator are used instead of the library's distributions, whose results
// may differ between implementations, so a seed gives the same file everywhere. `starts` gets an
// entry before each line is written and none after the last break.
SBuiltFile BuildLines(const std::vector<std::string>& breaks, const std::string& lastBreak, unsigned seed) {
  std::mt19937 random(seed);
  SBuiltFile built;
  std::string previousBreak;
  for (int line = 0; line < 12000; ++line) {
    built.starts.push_back(built.bytes.size());
    std::size_t length = random() % 81;
    if (line == 1000 || line == 11000) {
      length = 70000 + random() % 1000;
    }
    if (previousBreak == "\r" && length == 0) {
      length = 1;
    }
    for (std::size_t i = 0; i < length; ++i) {
      built.bytes += "0123456789,.; "[random() % 14];
    }
    // The last line takes its break from the case and not by chance, so each case fixes how its
    // file ends.
    previousBreak = line == 11999 ? lastBreak : breaks[random() % breaks.size()];
    built.bytes += previousBreak;
  }
  return built;
}

TEST(ImportLineTable, StartsAreWhereTheFileWasBrokenIntoLines) {
  struct SCase {
    const char* name;
    std::vector<std::string> breaks;
    const char* lastBreak;
    bool crcrlf;
  };
  // A break listed several times is drawn more often: seven LF and one CR give a lone CR on about
  // one line in eight.
  const SCase cases[] = {
      {"LF", {"\n"}, "\n", false},
      {"CR LF", {"\r\n"}, "\r\n", false},
      {"CR only", {"\r"}, "\r", false},
      {"CR CR LF", {"\r\r\n"}, "\r\r\n", true},
      {"LF with a few lone CRs", {"\n", "\n", "\n", "\n", "\n", "\n", "\n", "\r"}, "", false},
      {"CR LF with a few LF and CR", {"\r\n", "\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r"}, "\r", false},
      {"CR mostly, LF now and then", {"\r", "\r", "\r", "\r", "\r", "\r", "\r", "\n"}, "", false},
      {"CR CR LF among CR LF and LF", {"\r\r\n", "\r\r\n", "\r\n", "\n"}, "\n", true},
  };
  unsigned seed = 17;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SBuiltFile built = BuildLines(c.breaks, c.lastBreak, ++seed);
    CWizardTestFolder folder;
    auto file = folder.Open(built.bytes);
    ASSERT_TRUE(file->IsOpen());
    ASSERT_EQ(file->HasCRCRLFLineEnds(), c.crcrlf);
    // A failed ASSERT leaves only this lambda, so the other path is still checked. Starts are
    // compared as offsets from the first character.
    const auto expectStarts = [&](const CImportLineTable& table, const char* path) {
      SCOPED_TRACE(path);
      ASSERT_EQ(table.GetCount(), built.starts.size());
      for (std::size_t line = 0; line < built.starts.size(); ++line) {
        const char* start = nullptr;
        ASSERT_TRUE(table.TryGetLineStart(line, start));
        ASSERT_EQ(static_cast<std::size_t>(start - file->GetFirstChar()), built.starts[line]) << "line " << line;
      }
    };
    // The first scan's table (with the job for whatever it left), and the
    // job alone from the first line.
    aeolyx_engine_lib::CTimedScanResults scan;
    CImportLineTable scanned;
    scanned.Scan(*file, scan, 0, {});
    scanned.FinishIndexing();
    expectStarts(scanned, "scan");
    CImportLineTable indexed;
    // Scan has moved the file's cursor, and StartIndexing begins wherever the cursor stands.
    // Without this the job would miss the lines before it.
    file->MoveToLineAt(file->GetFirstChar());
    indexed.StartIndexing(*file, 0, {});
    indexed.FinishIndexing();
    expectStarts(indexed, "job");
  }
}

TEST(ImportLineTable, Utf16FileIsListedReadably) {
  const std::u16string text = u"\xFEFFHeight,Speed\r\n40,5.5\r\n";
  std::string bytes;
  for (const char16_t c : text) {
    // The low byte goes first: U+FEFF is written as FF FE and "H" as 48 00.
    bytes += static_cast<char>(c & 0xff);
    bytes += static_cast<char>(c >> 8);
  }
  SListedFile listed(bytes);
  ASSERT_TRUE(listed.file->IsOpen());
  const CImportLineModel& model = listed.model;
  ASSERT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Height,Speed"));
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("40,5.5"));
  EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
}

TEST(ImportLineTable, CountTexts) {
  struct SCase {
    std::uint64_t count;
    bool finished;
    const char* text;
  };
  const SCase cases[] = {{0, true, "Found no data in file"},
                         {0, false, "Found no data in file"},
                         {12, false, "Found 12 lines so far..."},
                         {1234567, true, "Found 1,234,567 lines in file."}};
  for (const SCase& c : cases) {
    EXPECT_EQ(DescribeLineCount(c.count, c.finished), c.text);
  }
}

// 419,431 lines in the first scan and 1,280,569 for the job: two full
// blocks, then the rest with the final report.
TEST(ImportLineTable, JobHandsOverBlocksThenReportsTheEnd) {
  constexpr std::size_t kLines = 1700000;
  CWizardTestFolder folder;
  auto file = folder.Open(MakeNumberedLines(kLines - 1) + "last,line\n");
  ASSERT_TRUE(file->IsOpen());
  aeolyx_engine_lib::CTimedScanResults scan;
  CImportLineTable table;
  CReports reports;
  EXPECT_FALSE(table.Scan(*file, scan, -1, reports.Notifier()));
  const std::uint64_t scanned = scan.m_nLinesScanned;
  EXPECT_GT(scanned, 0u);
  // Fewer than 1,700,000 - 1,000,000 = 700,000 lines in the first scan leave the job more than two
  // full blocks, which the three reports below depend on.
  EXPECT_LT(scanned, kLines - 2 * CImportLineTable::kBlockLines);
  reports.WaitForReports(3);
  table.FinishIndexing();
  EXPECT_EQ(reports.Get(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(table.GetCount(), kLines);

  CImportLineModel model(table);
  model.SetFile(file.get());
  model.SetRowCount(table.GetCount());
  EXPECT_EQ(model.data(model.index(kLines - 1, 1)).toString(), QStringLiteral("last,line"));
  // Index `scanned` is the first line the job found, so this checks the seam between the scan's
  // lines and the job's. With 419,431 lines scanned the text is "19431,777".
  EXPECT_EQ(model.data(model.index(static_cast<int>(scanned), 1)).toString(),
            QString::fromStdString(std::to_string(scanned % 100000) + ",").leftJustified(9, '7'));
}

TEST(ImportLineTable, StoppedJobHandsOverNothingMore) {
  constexpr std::size_t kLines = 1700000;
  CWizardTestFolder folder;
  auto file = folder.Open(MakeNumberedLines(kLines));
  aeolyx_engine_lib::CTimedScanResults scan;
  CImportLineTable table;
  CReports reports;
  // Set before Scan, because the notifier reads it on the job's thread as soon as the first block
  // is reported.
  reports.m_pTableToHold = &table;
  table.Scan(*file, scan, -1, reports.Notifier());
  reports.WaitForReports(1);
  table.Stop();
  EXPECT_FALSE(table.IsIndexing());
  EXPECT_EQ(reports.Get(), (std::vector<bool>{false}));
  // A block is in the table before it is reported, so the one the job was held on counts: 419,431
  // + 500,000 = 919,431 lines.
  EXPECT_EQ(table.GetCount(), scan.m_nLinesScanned + CImportLineTable::kBlockLines);
  table.Clear();
  EXPECT_EQ(table.GetCount(), 0u);
}

TEST(ImportLineModel, ColumnsFollowTheChoiceOfHowManyToShow) {
  std::string line;
  for (int i = 1; i <= 25; ++i) {
    line += (i > 1 ? "," : "") + std::to_string(i);
  }
  CWizardTestFolder folder;
  auto file = folder.Open(line + "\n" + line + "\n");
  aeolyx_engine_lib::CTimedScanResults scan;
  scan.SetSingleCandidate(',');
  CImportLineTable table;
  table.Scan(*file, scan, -1, {});
  const std::uint64_t found = CountColumnsFound(scan, ',');
  EXPECT_EQ(found, 25u);
  EXPECT_EQ(CountColumnsFound(scan, ';'), 0u);

  CImportLineModel model(table);
  model.SetFile(file.get());
  model.SetRowCount(table.GetCount());
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Text"));
  struct SCase {
    std::uint64_t toDisplay;
    int columns;
    const char* lastHeader;
    const char* lastCell;
  };
  // The columns are the smaller of the 25 found and the number asked for, plus one for "Line #":
  // 10 gives 11, and 500 gives 25 + 1 = 26.
  const SCase cases[] = {{10, 11, "Column 10", "10"}, {20, 21, "Column 20", "20"}, {500, 26, "Column 25", "25"}};
  for (const SCase& c : cases) {
    model.SetColumns(std::min(found, c.toDisplay), ',');
    ASSERT_EQ(model.columnCount(), c.columns);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Line #"));
    EXPECT_EQ(model.headerData(c.columns - 1, Qt::Horizontal).toString(), QString::fromUtf8(c.lastHeader));
    EXPECT_EQ(model.data(model.index(1, c.columns - 1)).toString(), QString::fromUtf8(c.lastCell));
  }
}

TEST(ImportLineModel, CacheKeepsTwiceTheLargestRangeAroundTheRowsInView) {
  SListedFile listed(MakeNumberedLines(3000));
  CImportLineModel& model = listed.model;
  model.OnCacheHint(0, 9);
  EXPECT_EQ(model.GetLineCache().size(), 10u);
  model.OnCacheHint(20, 29);
  // Rows 2 to 47 stay (9 rows of span, twice on each side).
  EXPECT_EQ(model.GetLineCache().begin()->first, 2u);
  // Rows 2 to 9 of the first hint stay beside rows 20 to 29; only rows 0 and 1 were dropped.
  EXPECT_EQ(model.GetLineCache().rbegin()->first, 29u);
  model.OnCacheHint(1000, 1009);
  // Around rows 1000 to 1009 the range kept is 982 to 1027, so nothing of the earlier hints is
  // left.
  EXPECT_EQ(model.GetLineCache().begin()->first, 1000u);
  EXPECT_EQ(model.GetLineCache().at(1000), (std::vector<std::string>{"1000,7777"}));
  // Past the table's end nothing is read.
  model.OnCacheHint(2995, 3010);
  EXPECT_EQ(model.GetLineCache().rbegin()->first, 2999u);
}

}  // namespace
}  // namespace ui
