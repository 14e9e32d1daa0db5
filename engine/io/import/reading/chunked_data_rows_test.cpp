// The numeric reader in chunks against the row by row reader: the same
// sections, values, stamps and warnings for the files of the test data and
// for made files whose rows hold what a chunk must hand back to the row by
// row reader, with chunks down to a single line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/import/timed_scan_results.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::CStatusReceiver;
using testing_support::CTestFolder;

// One import of a file up to its prepared sections, as the importer runs it.
struct SImportRun {
  SImportRun(const std::string& path, const SRowReadOptions& options,
             std::shared_ptr<CStatusReceiver> statusReceiver = std::make_shared<CStatusReceiver>())
      : receiver(std::move(statusReceiver)), file(path, false, receiver) {
    formats.Initialize(receiver);
    container.SetCallbackReceiver(receiver);
    settings.m_sFilePath = path;
    file.SetRowReadOptions(options);
  }

  // The detection steps and the rows; the key of an error thrown.
  void ReadRows() {
    try {
      CTimedScanResults scan;
      if (!formats.DetectTextFileLayout(file, scan, settings) || !file.CheckOrDetectDateTimeParameters(settings)) {
        return;
      }
      if (file.DetectSCADAUniqueIdColumn(settings)) {
        container.SetTimeContextMode(ETimeContextMode::READ);
      }
      read = file.ReadDataRows(settings, container);
    } catch (const callbacks::general_exception& e) {
      error = e.what();
    }
  }
  void Prepare() {
    try {
      prepared = read && container.PrepareRawData(formats, settings);
    } catch (const callbacks::general_exception& e) {
      error = e.what();
    }
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> texts;
    for (const callbacks::general_exception& e : receiver->GetExceptions()) {
      texts.push_back(std::string(e.what()) + " | " + e.GetDetail());
    }
    return texts;
  }

  std::shared_ptr<CStatusReceiver> receiver;
  CImportFileFormatHandler formats;
  CTextFileReadSettings settings;
  CMemoryMappedImportFile file;
  CRawDataContainer container;
  bool read = false;
  bool prepared = false;
  std::string error;
};

SRowReadOptions InChunks(std::uint32_t threads, std::uint64_t chunkBytes) {
  SRowReadOptions options;
  options.m_nThreads = threads;
  options.m_nChunkBytes = chunkBytes;
  return options;
}

bool SameValues(const std::shared_ptr<std::vector<float>>& a, const std::shared_ptr<std::vector<float>>& b) {
  if (!a || !b) {
    return !a && !b;
  }
  // Bit for bit: a missing value and a number must not pass for each other.
  return a->size() == b->size() && std::memcmp(a->data(), b->data(), a->size() * sizeof(float)) == 0;
}

void ExpectSameSections(const CRawDataContainer& expected, const CRawDataContainer& actual) {
  ASSERT_EQ(expected.GetSections().size(), actual.GetSections().size());
  EXPECT_EQ(expected.GetTimeContextMode(), actual.GetTimeContextMode());
  for (std::size_t i = 0; i < expected.GetSections().size(); ++i) {
    const SFileTimeSeriesSection& e = *expected.GetSections()[i];
    const SFileTimeSeriesSection& a = *actual.GetSections()[i];
    EXPECT_EQ(e.m_aTimeStamps, a.m_aTimeStamps) << "section " << i;
    EXPECT_EQ(e.m_asHeaderLines, a.m_asHeaderLines) << "section " << i;
    EXPECT_EQ(e.m_aasHeaderRowTexts, a.m_aasHeaderRowTexts) << "section " << i;
    EXPECT_EQ(e.m_aasDataRowTexts, a.m_aasDataRowTexts) << "section " << i;
    EXPECT_EQ(e.m_abSkippedColumns, a.m_abSkippedColumns) << "section " << i;
    EXPECT_EQ(e.m_oiStampZone, a.m_oiStampZone) << "section " << i;
    ASSERT_EQ(e.m_columnData.m_mapColumns.size(), a.m_columnData.m_mapColumns.size()) << "section " << i;
    for (const auto& [number, column] : e.m_columnData.m_mapColumns) {
      const SColumnDataAndMetaData& other = a.m_columnData.m_mapColumns.at(number);
      EXPECT_EQ(column.m_sColumnID, other.m_sColumnID) << "column " << number;
      EXPECT_EQ(column.m_asHeaderTexts, other.m_asHeaderTexts) << "column " << number;
      EXPECT_TRUE(SameValues(column.m_pValues, other.m_pValues)) << "section " << i << " column " << number;
    }
  }
}

// Reads the file row by row and in chunks of each size on 1 and 4
// threads; every result must equal the row by row one, before and after
// the sections are prepared.
void ExpectChunksReadAsRows(const std::string& path) {
  SRowReadOptions rowByRow;
  rowByRow.m_bInChunks = false;
  SImportRun expected(path, rowByRow);
  expected.ReadRows();
  for (const std::uint64_t chunkBytes : {std::uint64_t{1}, std::uint64_t{13}, std::uint64_t{211},
                                         SRowReadOptions::kDefaultChunkBytes}) {
    for (const std::uint32_t threads : {1u, 4u}) {
      SCOPED_TRACE(path + ", chunks of " + std::to_string(chunkBytes) + " bytes on " + std::to_string(threads) +
                   " threads");
      SImportRun actual(path, InChunks(threads, chunkBytes));
      actual.ReadRows();
      ASSERT_EQ(expected.read, actual.read);
      ASSERT_EQ(expected.error, actual.error);
      ExpectSameSections(expected.container, actual.container);
      EXPECT_EQ(expected.Warnings(), actual.Warnings());
    }
  }
  // The preparation of the sections, on the last of the runs.
  SImportRun actual(path, InChunks(3, 97));
  actual.ReadRows();
  expected.Prepare();
  actual.Prepare();
  EXPECT_EQ(expected.prepared, actual.prepared);
  EXPECT_EQ(expected.error, actual.error);
  ExpectSameSections(expected.container, actual.container);
  EXPECT_EQ(expected.Warnings(), actual.Warnings());
}

TEST(ChunkedRows, EveryMeasurementFileOfTheTestData) {
  std::size_t files = 0;
  const std::filesystem::path root(testing_support::TestDataPath(""));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string extension = entry.path().extension().string();
    if (entry.is_regular_file() && (extension == ".csv" || extension == ".txt")) {
      ExpectChunksReadAsRows(entry.path().string());
      ++files;
    }
  }
  EXPECT_GE(files, 8u);
}

using aeolyx_engine_lib::testing_support::Two;

// "yyyy-mm-dd hh:mm", `minutes` after 2021-03-04 00:00.
std::string Stamp(int minutes) {
  const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2021} / 3 / 4} +
                                        std::chrono::days{minutes / (24 * 60)}};
  return std::to_string(static_cast<int>(day.year())) + "-" + Two(static_cast<int>(unsigned{day.month()})) + "-" +
         Two(static_cast<int>(unsigned{day.day()})) + " " + Two(minutes / 60 % 24) + ":" + Two(minutes % 60);
}

// A header line, the labels and `rows` ten-minute rows of a stamp and
// three values; `shape` changes row `i` (its text without the line break).
template <typename Shape>
std::string MadeFile(int rows, const std::string& lineBreak, Shape shape) {
  std::string text = "Mast 12 export" + lineBreak + "Stamp,WS,WD,T" + lineBreak;
  for (int i = 0; i < rows; ++i) {
    std::string row = Stamp(10 * i) + "," + std::to_string(i % 17) + ".25," + std::to_string(i % 360) + "," +
                      std::to_string(i % 7 - 3) + ".5";
    text += shape(i, row) + lineBreak;
  }
  return text;
}

// The text with each `from` replaced.
std::string Replaced(std::string text, char from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, 1, to);
  }
  return text;
}

TEST(ChunkedRows, MadeFilesWithRowsThatNeedTheRowsBefore) {
  CTestFolder folder;
  const auto plain = [](int, const std::string& row) { return row; };
  const auto ragged = [](int i, const std::string& row) {
    return i % 4 == 0 ? row + ",9,9" : (i % 4 == 1 ? row.substr(0, row.rfind(',')) : row);
  };
  struct SCase {
    const char* name;
    std::string text;
  };
  const std::vector<SCase> cases = {
      {"lf", MadeFile(40, "\n", plain)},
      {"crlf and a byte-order mark", "\xEF\xBB\xBF" + MadeFile(40, "\r\n", plain)},
      {"cr cr lf", MadeFile(40, "\r\r\n", plain)},
      {"no final line break", MadeFile(40, "\r\n", plain).substr(0, MadeFile(40, "\r\n", plain).size() - 2)},
      {"quotes", MadeFile(40, "\r\n",
                          [](int i, const std::string& row) {
                            return i % 3 == 0 ? "\"" + row.substr(0, 16) + "\"" + row.substr(16) : row;
                          })},
      {"quoted delimiter", MadeFile(40, "\n",
                                    [](int i, const std::string& row) {
                                      return i == 11 ? row.substr(0, 17) + "\"1,5\"" + row.substr(21) : row;
                                    })},
      {"missing cells", MadeFile(40, "\n",
                                 [](int i, const std::string& row) {
                                   return i % 5 == 0 ? row.substr(0, 17) + "," + row.substr(row.find(',', 17))
                                                     : (i % 5 == 1 ? row.substr(0, row.rfind(',') + 1) : row);
                                 })},
      {"ragged rows", MadeFile(40, "\n", ragged)},
      {"trailing delimiters", MadeFile(40, "\r\n",
                                       [](int i, const std::string& row) { return i % 3 == 0 ? row + "," : row; })},
      {"tabs and ragged rows", Replaced(MadeFile(40, "\r\n", ragged), ',', "\t")},
      // Stamps without a blank ("2021-03-04T00:10").
      {"runs of blanks and ragged rows", Replaced(Replaced(MadeFile(40, "\n", ragged), ' ', "T"), ',', "   ")},
      {"not finite", MadeFile(40, "\n",
                              [](int i, const std::string& row) {
                                return i % 6 == 2 ? row.substr(0, 17) + "1e39,nan" + row.substr(row.rfind(','))
                                                  : row;
                              })},
      {"blank lines and blanks", MadeFile(40, "\n",
                                          [](int i, const std::string& row) {
                                            return i % 7 == 3 ? "\n   \n\t" + row : (i % 7 == 4 ? "  " + row : row);
                                          })},
      {"unreadable stamps", MadeFile(40, "\n",
                                     [](int i, const std::string& row) {
                                       return i == 9 || i == 10 || i == 30 ? "2021-13-45 99:99" + row.substr(16)
                                                                           : row;
                                     })},
      {"a label line and a second series",
       MadeFile(40, "\n",
                [](int i, const std::string& row) {
                  return i == 25 ? "Stamp,WS,WD,T\n" + Stamp(0) + row.substr(16) : row;
                })},
      {"stamps naming a zone", MadeFile(40, "\n",
                                        [](int i, const std::string& row) {
                                          return i >= 20 ? row.substr(0, 16) + (i % 2 == 0 ? "Z" : "+01:00") +
                                                               row.substr(16)
                                                         : row;
                                        })},
      // Past the row after which the reader checks the series, and a
      // series that fails that check.
      {"twelve thousand rows", MadeFile(12'000, "\n",
                                        [](int i, const std::string& row) { return i == 10'003 ? row + ",1" : row; })},
      {"irregular series", MadeFile(12'000, "\n",
                                    [](int i, const std::string& row) {
                                      return Stamp(10 * i + (i * 7919) % 9) + row.substr(16);
                                    })},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectChunksReadAsRows(folder.Write(c.text, std::string("made_") + std::to_string(&c - cases.data()) + ".csv"));
  }
}

TEST(ChunkedRows, RowsBeyondTheEstimateOfTheColumnsAndFarBelowIt) {
  // The rows are estimated from the lines at the start, the middle and the
  // end: long lines there and short ones between give more rows than
  // estimated, the other way round far fewer.
  CTestFolder folder;
  const int rows = 40'000;
  const auto padded = [](bool inSamples) {
    return [inSamples](int i, const std::string& row) {
      const bool sampled = i < 4'000 || (i > 18'000 && i < 22'000) || i > 36'000;
      return sampled == inSamples ? row.substr(0, 17) + std::string(40, '0') + row.substr(17) : row;
    };
  };
  for (const bool inSamples : {true, false}) {
    SCOPED_TRACE(inSamples ? "long sampled lines" : "short sampled lines");
    const std::string path = folder.Write(MadeFile(rows, "\r\n", padded(inSamples)), "estimate.csv");
    SRowReadOptions rowByRow;
    rowByRow.m_bInChunks = false;
    SImportRun expected(path, rowByRow);
    expected.ReadRows();
    ASSERT_TRUE(expected.read);
    SImportRun actual(path, InChunks(4, 4096));
    actual.ReadRows();
    ASSERT_TRUE(actual.read);
    ExpectSameSections(expected.container, actual.container);
    EXPECT_EQ(expected.Warnings(), actual.Warnings());
  }
}

TEST(ChunkedRows, LongFilesReadInTheLineBlocksOfTheOpensCheck) {
  // Past 8 MiB the open's check reads the text in blocks that end after a
  // line feed, and the chunks are read a block at a time with the lines
  // the check counted: blank lines at a block's start, a chunk that starts
  // inside its first block (after the header), the last block without a
  // line break, and rows that go back to the row by row reader.
  CTestFolder folder;
  const auto padded = [](int zoneFrom) {
    return [zoneFrom](int i, const std::string& row) {
      std::string text = row.substr(0, 17) + std::string(290, '0') + row.substr(17);
      if (i % 997 == 5) {
        text = "\n  \n\t" + text;
      } else if (i == 20'011) {
        text = "2021-13-45 99:99" + text.substr(16);
      } else if (i >= zoneFrom) {
        text = text.substr(0, 16) + (i % 2 == 0 ? "Z" : "+01:00") + text.substr(16);
      }
      return text;
    };
  };
  // The check's first block ends after the last line feed of its bytes:
  // blanks up to there, and the next block starts with a blank line.
  std::string blankAtBlock = MadeFile(28'000, "\n", padded(1 << 30));
  const std::size_t firstBlockEnd = CMemoryMappedFile::kLineBlockBytes;
  const std::size_t lineStart = blankAtBlock.rfind('\n', firstBlockEnd - 2) + 1;
  blankAtBlock.insert(lineStart, std::string(firstBlockEnd - 1 - lineStart, ' ') + "\n\n");
  ASSERT_EQ(blankAtBlock.substr(firstBlockEnd - 1, 2), "\n\n");
  struct SCase {
    const char* name;
    std::string text;
  };
  const std::string crlf = MadeFile(28'000, "\r\n", padded(27'000));
  const std::vector<SCase> cases = {
      {"lf, a blank line starting a block", blankAtBlock},
      {"crlf, a byte-order mark, no final line break", "\xEF\xBB\xBF" + crlf.substr(0, crlf.size() - 2)},
      {"cr cr lf", MadeFile(28'000, "\r\r\n", padded(14'000))},
  };
  SRowReadOptions rowByRow;
  rowByRow.m_bInChunks = false;
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.Write(c.text, "long.csv");
    ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{8} << 20);
    SImportRun expected(path, rowByRow);
    expected.ReadRows();
    ASSERT_TRUE(expected.read);
    for (const std::uint64_t chunkBytes :
         {std::uint64_t{1}, std::uint64_t{300'000}, SRowReadOptions::kDefaultChunkBytes}) {
      SCOPED_TRACE("chunks of " + std::to_string(chunkBytes) + " bytes");
      SImportRun actual(path, InChunks(4, chunkBytes));
      actual.ReadRows();
      ASSERT_TRUE(actual.read);
      ExpectSameSections(expected.container, actual.container);
      EXPECT_EQ(expected.Warnings(), actual.Warnings());
      // The columns' room is the lines the check counted, not an
      // estimate's margin over them: it stays in the columns.
      const auto lines = static_cast<std::size_t>(std::count(c.text.begin(), c.text.end(), '\n')) + 1;
      for (const auto& section : actual.container.GetSections()) {
        for (const auto& [number, column] : section->m_columnData.m_mapColumns) {
          if (column.m_pValues) {
            EXPECT_LE(column.m_pValues->capacity(), lines) << "column " << number;
          }
        }
      }
    }
  }
}

TEST(ChunkedRows, TextNotUtf8FarIntoTheFileIsDecodedBeforeDetection) {
  // A byte that is not UTF-8 past the detection window's first part (8
  // MiB) and before its last (1 MiB): the open decodes the whole text, so
  // that detection reads the text the rows are read from, in chunks as row
  // by row.
  CTestFolder folder;
  const auto padded = [](int i, const std::string& row) {
    std::string text = row.substr(0, 17) + std::string(300, '0') + row.substr(17);
    // Past the checked start (8 MiB) and before the checked end (1 MiB).
    return i == 27'000 ? text.substr(0, 17) + "\xB0," + text.substr(17) : text;
  };
  const std::string path = folder.Write(MadeFile(35'000, "\r\n", padded), "degrees.csv");
  ASSERT_GT(std::filesystem::file_size(path), std::uintmax_t{10} << 20);
  SRowReadOptions rowByRow;
  rowByRow.m_bInChunks = false;
  SImportRun expected(path, rowByRow);
  EXPECT_EQ(expected.file.GetEncoding(), EFileTextEncoding::WINDOWS_1252);
  expected.ReadRows();
  ASSERT_TRUE(expected.read);
  EXPECT_EQ(expected.file.GetEncoding(), EFileTextEncoding::WINDOWS_1252);
  SImportRun actual(path, InChunks(4, SRowReadOptions::kDefaultChunkBytes));
  actual.ReadRows();
  ASSERT_TRUE(actual.read);
  EXPECT_EQ(actual.file.GetEncoding(), EFileTextEncoding::WINDOWS_1252);
  ExpectSameSections(expected.container, actual.container);
  const std::vector<std::string> warnings = actual.Warnings();
  EXPECT_EQ(expected.Warnings(), warnings);
  // The row with the extra field is named with its byte decoded.
  std::string all;
  for (const std::string& warning : warnings) {
    all += warning + "\n";
  }
  EXPECT_NE(all.find(",\xC2\xB0,"), std::string::npos) << all;

  // The same text written as UTF-8 imports alike.
  std::string utf8 = MadeFile(35'000, "\r\n", padded);
  utf8.replace(utf8.find('\xB0'), 1, "\xC2\xB0");
  SImportRun decoded(folder.Write(utf8, "degrees_utf8.csv"), InChunks(4, SRowReadOptions::kDefaultChunkBytes));
  decoded.ReadRows();
  ASSERT_TRUE(decoded.read);
  EXPECT_EQ(decoded.file.GetEncoding(), EFileTextEncoding::UTF8);
  EXPECT_EQ(decoded.settings.m_cDelimiter.value, actual.settings.m_cDelimiter.value);
  EXPECT_TRUE(decoded.settings.m_dateTimeConfiguration.value == actual.settings.m_dateTimeConfiguration.value);
  EXPECT_EQ(decoded.settings.m_eNumberStyle.value, actual.settings.m_eNumberStyle.value);
  EXPECT_EQ(decoded.file.GetLineNumberAt(decoded.file.GetDataStart()),
            actual.file.GetLineNumberAt(actual.file.GetDataStart()));
  ExpectSameSections(decoded.container, actual.container);
  EXPECT_EQ(decoded.Warnings(), warnings);
}

TEST(ChunkedRows, FileShortenedByAnotherProgramWhileReadEndsWithAnError) {
  CTestFolder folder;
  const std::string path =
      folder.Write(MadeFile(20'000, "\n", [](int, const std::string& row) { return row; }), "shortened.csv");
  SRowReadOptions options = InChunks(4, 16'384);
  options.m_onChunkJoined = [&path](std::size_t index) {
    if (index == 2) {
      std::filesystem::resize_file(path, 70'000);
    }
  };
  SImportRun run(path, options);
  run.ReadRows();
  EXPECT_EQ(run.error, "ERROR_MMF_FILE_SHARING_VIOLATION");
  EXPECT_FALSE(run.read);
  EXPECT_TRUE(task_manager::g_ThreadPool.WaitUntilIdle(std::chrono::seconds(10)));
}

// Cancels the import at its third report of progress.
class CCancellingReceiver : public CStatusReceiver {
 public:
  void OnProgressChanged() override {
    if (++m_nReports == 3) {
      RequestCancel();
    }
  }

 private:
  int m_nReports = 0;
};

TEST(ChunkedRows, CancellingStopsEveryChunkAndTheFileReadsAgain) {
  CTestFolder folder;
  const std::string path = folder.Write(MadeFile(3'000, "\n", [](int, const std::string& row) { return row; }),
                                        "cancelled.csv");
  SImportRun cancelled(path, InChunks(4, 64), std::make_shared<CCancellingReceiver>());
  cancelled.ReadRows();
  EXPECT_EQ(cancelled.error, "ERROR_IMPORT_CANCELLED");
  EXPECT_FALSE(cancelled.read);
  // No chunk is parsed once the reader has thrown.
  EXPECT_TRUE(task_manager::g_ThreadPool.WaitUntilIdle(std::chrono::seconds(10)));

  SRowReadOptions rowByRow;
  rowByRow.m_bInChunks = false;
  SImportRun expected(path, rowByRow);
  expected.ReadRows();
  SImportRun again(path, InChunks(4, 64));
  again.ReadRows();
  ASSERT_TRUE(again.read);
  ExpectSameSections(expected.container, again.container);
}

}  // namespace
