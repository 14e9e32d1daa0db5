#include "engine/io/workbookfiles/workbook_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <limits>
#include <new>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/calculated/calculated_column_factory.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CScratchFolder;
using testing::ExpectSameWorkbook;
using testing::MakeTestWorkbook;
using testing::ReadFileBytes;
using testing::TestProgramHeader;
using testing::WriteFileBytes;

const std::string kHeaderLines = "Aeolyte\n5.2.14\n0\n";
const std::string kMarkerLine = std::string(kCompressionMarker) + "\n";

std::uint64_t ReadU64(const std::string& bytes, std::size_t offset) {
  std::uint64_t value = 0;
  std::memcpy(&value, bytes.data() + offset, sizeof(value));
  return value;
}

void WriteU64(std::string& bytes, std::size_t offset, std::uint64_t value) {
  std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

// The file zlib's one-call compression gives for the archive.
std::string CompressedFileOf(const std::string& archive) {
  uLongf length = compressBound(archive.size());
  std::string block(length, '\0');
  EXPECT_EQ(compress(reinterpret_cast<Bytef*>(block.data()), &length,
                     reinterpret_cast<const Bytef*>(archive.data()), archive.size()),
            Z_OK);
  block.resize(length);
  std::string file = kHeaderLines + kMarkerLine;
  testing::AppendBytes(file, static_cast<std::uint64_t>(archive.size()));
  testing::AppendText(file, block);
  return file;
}

// The key of the exception an open throws; empty when it reads.
std::string OpenFailure(const std::string& path) {
  try {
    const std::unique_ptr<CWorkbook> workbook = OpenWorkbookFile(path, TestProgramHeader());
    return workbook ? "" : "NOT A WORKBOOK FILE";
  } catch (const callbacks::general_exception& exception) {
    return exception.what();
  }
}

TEST(WorkbookFile, HeaderFromTheProgramsIdentity) {
  const SWorkbookFileHeader header = MakeWorkbookFileHeader(SSoftwareIdentity{"Aeolyte", "5.2.14", 0});
  EXPECT_EQ(MakeWorkbookFileHeaderLines(header), kHeaderLines);
}

// Saved compressed and plain, each read back by a later release.
void ExpectSavedAndReopened(const CWorkbook& written) {
  CScratchFolder folder;
  for (const bool compressed : {true, false}) {
    const std::string path = folder.File(compressed ? "site.aeolyx" : "plain.aeolyx");
    SWorkbookSaver saver;
    ASSERT_TRUE(compressed ? saver.SaveWorkbook(path, written, TestProgramHeader())
                           : saver.SaveUncompressed(path, written, TestProgramHeader()));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.compare(kHeaderLines.size(), kMarkerLine.size(), kMarkerLine) == 0, compressed);

    SWorkbookFileHeader newer = TestProgramHeader();
    newer.m_sVersionText = "12.0.3";  // any later release reads it
    const std::unique_ptr<CWorkbook> read = OpenWorkbookFile(path, newer);
    ASSERT_NE(read, nullptr);
    ExpectSameWorkbook(*read, written);
    ASSERT_NE(read->m_pFileHeader, nullptr);
    EXPECT_EQ(read->m_pFileHeader->m_sMagicText, "Aeolyte");
    EXPECT_EQ(read->m_pFileHeader->m_sVersionText, "5.2.14");
    EXPECT_FALSE(read->IsModified());
  }
}

// A small workbook, and one whose archive spans many of the streams'
// buffers (values inflated straight into the columns).
TEST(WorkbookFile, SavedAndReopenedInBothForms) {
  for (const std::uint64_t steps : {500u, 150000u}) {
    SCOPED_TRACE(steps);
    const std::unique_ptr<CWorkbook> written = MakeTestWorkbook(steps);
    ExpectSavedAndReopened(*written);
  }
}

// A site the open would refuse as damage (an elevation too large for a
// float) is never written: the save fails, and the file saved before it
// stays as it was and opens.
TEST(WorkbookFile, NoSaveWritesWhatItsOpenRefuses) {
  const std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook();
  CScratchFolder folder;
  const std::string path = folder.File("site.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
  const std::string before = ReadFileBytes(path);
  CLocation& location = workbook->m_apDatasets.front()->m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_location;
  location.SetLatitudeLongitude(45.5, 7.25);
  location.SetElevation(static_cast<float>(1e39), ToCode(EUnit::METRES));
  EXPECT_FALSE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_NE(OpenWorkbookFile(path, TestProgramHeader()), nullptr);
}

// Several of the blocks compressed side by side: plain zlib inflates them
// as one stream.
TEST(WorkbookFile, CompressedLayoutIsZlibsOwn) {
  const std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook(150000);
  const std::string archive = testing::SaveBinary(*workbook);
  CScratchFolder folder;
  const std::string path = folder.File("site.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
  const std::string bytes = ReadFileBytes(path);
  const std::size_t lengths = kHeaderLines.size() + kMarkerLine.size();
  ASSERT_EQ(bytes.substr(0, lengths), kHeaderLines + kMarkerLine);
  const std::uint64_t archiveLength = ReadU64(bytes, lengths);
  const std::uint64_t blockLength = ReadU64(bytes, lengths + 8);
  EXPECT_EQ(archiveLength, archive.size());
  ASSERT_EQ(bytes.size(), lengths + 16 + blockLength);  // nothing follows the block
  std::string inflated(archiveLength, '\0');
  uLongf inflatedLength = archiveLength;
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &inflatedLength,
                       reinterpret_cast<const Bytef*>(bytes.data() + lengths + 16), blockLength),
            Z_OK);
  EXPECT_EQ(inflated, archive);

  // A file compressed in one call by zlib reads the same.
  WriteFileBytes(path, CompressedFileOf(archive));
  const std::unique_ptr<CWorkbook> read = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(read, nullptr);
  ExpectSameWorkbook(*read, *workbook);
}

// The archive stored in a compressed file, inflated by plain zlib.
std::string StoredArchive(const std::string& bytes) {
  const std::size_t lengths = kHeaderLines.size() + kMarkerLine.size();
  EXPECT_EQ(bytes.substr(0, lengths), kHeaderLines + kMarkerLine);
  std::string archive(ReadU64(bytes, lengths), '\0');
  uLongf length = archive.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(archive.data()), &length,
                       reinterpret_cast<const Bytef*>(bytes.data() + lengths + 16), ReadU64(bytes, lengths + 8)),
            Z_OK);
  return archive;
}

// Each dataset undoes its import: its one revision, which holds the
// frame's values.
void UndoImports(CWorkbook& workbook) {
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    SCOPED_TRACE(id);
    CDataset& dataset = *workbook.GetDataset(id);
    ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 1u);
    const CRevision& import = dataset.m_revisionStack.m_aRevisions.front();
    EXPECT_EQ(import.m_iSettingsKind, MOD_KIND_TEXT_FILE_READ);
    EXPECT_TRUE(import.m_bHasValues);
    EXPECT_FALSE(dataset.GetDataFrame(import.m_idRevision)->GetColumns().empty());
    EXPECT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
    EXPECT_TRUE(dataset.m_revisionStack.m_aRevisions.empty());
  }
}

// Files the saver wrote before its blocks were compressed side by side
// (one zlib stream at the default level): the logger files of the test
// data imported and saved by the command line of that release. They open
// with everything they hold, revisions included (each snapshot the bytes
// the file stored for it); saved again, in the layout that stores each
// value array once, and reopened they give the same workbook, and undoing
// the import gives the same workbook from either.
TEST(WorkbookFile, FilesOfTheEarlierSaverOpenAsBefore) {
  for (const char* name : {"mast_10min_demo", "toa5_mast_demo", "nrg_symphoniepro_meas"}) {
    SCOPED_TRACE(name);
    const std::string path = testing::TestDataPath(std::string("workbooks/") + name + ".aeolyx");
    const std::string stored = StoredArchive(ReadFileBytes(path));
    const std::unique_ptr<CWorkbook> opened = OpenWorkbookFile(path, TestProgramHeader());
    ASSERT_NE(opened, nullptr);
    ASSERT_FALSE(opened->GetDatasetIDs(false).empty());
    for (const std::string& id : opened->GetDatasetIDs(false)) {
      for (const CRevision& revision : opened->GetDataset(id)->m_revisionStack.m_aRevisions) {
        const std::vector<std::uint8_t> snapshot = revision.m_frameSnapshot.Unpack();
        ASSERT_FALSE(snapshot.empty());
        EXPECT_NE(stored.find(std::string(snapshot.begin(), snapshot.end())), std::string::npos) << id;
      }
    }
    const std::string archive = testing::SaveBinary(*opened);

    CScratchFolder folder;
    const std::string again = folder.File("again.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(again, *opened, TestProgramHeader()));
    EXPECT_EQ(StoredArchive(ReadFileBytes(again)), archive);
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(again, TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    ExpectSameWorkbook(*reopened, *opened);
    EXPECT_EQ(testing::SaveBinary(*reopened), archive);
    for (const std::string& id : opened->GetDatasetIDs(false)) {
      const std::vector<CRevision>& first = opened->GetDataset(id)->m_revisionStack.m_aRevisions;
      const std::vector<CRevision>& second = reopened->GetDataset(id)->m_revisionStack.m_aRevisions;
      ASSERT_EQ(second.size(), first.size());
      for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_TRUE(second[k].m_frameSnapshot == first[k].m_frameSnapshot) << id << " " << k;
      }
    }

    UndoImports(*opened);
    UndoImports(*reopened);
    EXPECT_EQ(testing::SaveBinary(*reopened), testing::SaveBinary(*opened));
  }
}

// A mast file of noise-like readings, as the ten-year benchmark file holds
// them (a pool of values with three decimals, picked at random), imported
// and saved: the blocks of such values are deflated by the fast level's
// quicker search. Plain zlib inflates the file to the archive, and it
// reopens to the same workbook.
TEST(WorkbookFile, ANoiseLikeMastFileSavedAndReopened) {
  CScratchFolder folder;
  const std::string csvPath = folder.File("mast.csv");
  std::string csv = "Timestamp";
  constexpr int kValues = 8;
  for (int c = 1; c <= kValues; ++c) {
    csv += ",Ch" + std::to_string(c) + "_Avg";
  }
  csv += "\r\n";
  std::uint32_t random = 42;
  for (int row = 0; row < 40000; ++row) {
    const int minutes = row * 10;
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2010} / 1 / 1} +
                                          std::chrono::days{minutes / (60 * 24)}};
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%04d-%02u-%02u %02d:%02d", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()), minutes / 60 % 24,
                  minutes % 60);
    csv += stamp;
    for (int c = 0; c < kValues; ++c) {
      random = random * 1664525u + 1013904223u;
      char value[16];
      std::snprintf(value, sizeof(value), ",%.3f", (random >> 8) % 30000 / 1000.0);
      csv += value;
    }
    csv += "\r\n";
  }
  WriteFileBytes(csvPath, csv);
  CWorkbook workbook;
  CTextFileReadSettings settings;
  settings.m_sFilePath = csvPath;
  CWorkbookImporter().ReadFileAddDatasetsToWorkbook(workbook, settings);
  ASSERT_EQ(workbook.GetDatasetIDs(false).size(), 1u);
  ASSERT_EQ(workbook.GetFirstDataset()->m_pDataFrame->GetNumberOfTimeSteps(), 40000);

  const std::string archive = testing::SaveBinary(workbook);
  const std::string path = folder.File("site.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, TestProgramHeader()));
  EXPECT_EQ(StoredArchive(ReadFileBytes(path)), archive);
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  ExpectSameWorkbook(*reopened, workbook);
  EXPECT_EQ(testing::SaveBinary(*reopened), archive);
}

// Every dataset undoes every revision, newest first.
void UndoAllRevisions(CWorkbook& workbook) {
  for (const std::string& id : workbook.GetDatasetIDs(false)) {
    CDataset& dataset = *workbook.GetDataset(id);
    while (!dataset.m_revisionStack.m_aRevisions.empty()) {
      ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision()) << id;
    }
  }
}

// The test workbook with `revisions` imports recorded on each dataset, a
// column changed after each (column i after the i-th), so that the
// snapshots share some columns with the frame and with each other, and
// hold the old values of the others.
std::unique_ptr<CWorkbook> MakeWorkbookWithImports(int revisions) {
  std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook(150000);
  for (const std::string& id : workbook->GetDatasetIDs(false)) {
    CDataset& dataset = *workbook->GetDataset(id);
    for (int i = 0; i < revisions; ++i) {
      CDatasetChanger(dataset).RecordFileImport(CTextFileReadSettings(), CModResultsFileImport());
      dataset.m_pDataFrame->GetColumnSlots()[static_cast<std::size_t>(i)]->GetValuesForWriting(
          TestWriteKey())[static_cast<std::size_t>(11 * i)] = 42.0f + static_cast<float>(i);
    }
  }
  return workbook;
}

// An import recorded on a large frame shares the frame's values, and the
// compressed save compresses the bytes it meets twice once. Workbooks with
// no revision, with the import, and with several (a column changed after
// each import recorded again, so that the snapshots share some columns
// with the frame and with each other, and hold their own copy of the
// others): the compressed file inflates to the straightforward writer's
// archive byte for byte, as the plain file holds it; it reopens to the
// same workbook and revisions, and undoing every revision of either gives
// the same workbook.
TEST(WorkbookFile, SharedSnapshotsAreStoredAsTheBytesThemselves) {
  for (const int revisions : {0, 1, 3}) {
    SCOPED_TRACE(revisions);
    const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(revisions);
    if (revisions > 0) {
      const CRevision& import = workbook->GetDataset("Mast")->m_revisionStack.m_aRevisions.front();
      EXPECT_LT(import.m_frameSnapshot.GetHeldBytes(), import.m_frameSnapshot.GetSize() / 100);
    }
    const std::string archive = testing::SaveBinary(*workbook);

    CScratchFolder folder;
    const std::string path = folder.File("site.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
    EXPECT_EQ(StoredArchive(ReadFileBytes(path)), archive);
    const std::string plainPath = folder.File("plain.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveUncompressed(plainPath, *workbook, TestProgramHeader()));
    EXPECT_EQ(ReadFileBytes(plainPath).substr(kHeaderLines.size()), archive);

    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    ExpectSameWorkbook(*reopened, *workbook);
    EXPECT_EQ(testing::SaveBinary(*reopened), archive);
    UndoAllRevisions(*workbook);
    UndoAllRevisions(*reopened);
    EXPECT_EQ(testing::SaveBinary(*reopened), testing::SaveBinary(*workbook));
  }
}

// Reopened, the snapshots share the values of every column the frame
// still holds unchanged since, as the snapshots taken in memory did: a
// write into such a column copies it first, in either workbook alike (the
// column changed after the last revision alone is the frame's own). The
// reopened workbook saved again inflates to the same archive byte for
// byte; after the writes its snapshots are still the first workbook's,
// and undoing every revision of either gives the same workbook.
TEST(WorkbookFile, AReopenedWorkbooksSnapshotsShareTheFramesValues) {
  for (const int revisions : {1, 3}) {
    SCOPED_TRACE(revisions);
    const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(revisions);
    const std::string archive = testing::SaveBinary(*workbook);
    CScratchFolder folder;
    const std::string path = folder.File("site.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    const std::string again = folder.File("again.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(again, *reopened, TestProgramHeader()));
    EXPECT_EQ(StoredArchive(ReadFileBytes(again)), archive);

    for (const std::string& id : workbook->GetDatasetIDs(false)) {
      const auto& columns = workbook->GetDataset(id)->m_pDataFrame->GetColumnSlots();
      const auto& reopenedColumns = reopened->GetDataset(id)->m_pDataFrame->GetColumnSlots();
      ASSERT_EQ(reopenedColumns.size(), columns.size());
      for (std::size_t c = 0; c < columns.size(); ++c) {
        bool copied[2] = {false, false};
        for (CDataColumn* column : {columns[c].get(), reopenedColumns[c].get()}) {
          const float* held = column->GetValues().data();
          column->GetValuesForWriting(TestWriteKey())[7] = 77.0f;
          copied[column == columns[c].get() ? 0 : 1] = column->GetValues().data() != held;
        }
        EXPECT_EQ(copied[0], c + 1 != static_cast<std::size_t>(revisions)) << id << " " << c;
        EXPECT_EQ(copied[1], copied[0]) << id << " " << c;
      }
      const std::vector<CRevision>& first = workbook->GetDataset(id)->m_revisionStack.m_aRevisions;
      const std::vector<CRevision>& second = reopened->GetDataset(id)->m_revisionStack.m_aRevisions;
      ASSERT_EQ(second.size(), first.size());
      for (std::size_t k = 0; k < first.size(); ++k) {
        EXPECT_TRUE(second[k].m_frameSnapshot == first[k].m_frameSnapshot) << id << " " << k;
        // Read as it came: no copy of the values beside the arrays.
        EXPECT_LT(second[k].m_frameSnapshot.GetHeldBytes(), second[k].m_frameSnapshot.GetSize() / 100) << id << " " << k;
      }
    }
    UndoAllRevisions(*workbook);
    UndoAllRevisions(*reopened);
    EXPECT_EQ(testing::SaveBinary(*reopened), testing::SaveBinary(*workbook));
  }
}

// Where the first piece of bytes of the snapshot starts in the archive:
// behind the snapshot's length, the count of its pieces, the piece's kind
// (bytes) and count. The frames' own records begin with the same bytes.
std::size_t FindSnapshotBytes(const std::string& archive, const std::vector<std::uint8_t>& snapshot) {
  const std::string start(reinterpret_cast<const char*>(snapshot.data()), 64);
  std::size_t at = archive.find(start);
  while (at != std::string::npos && !(at >= 25 && ReadU64(archive, at - 25) == snapshot.size() && archive[at - 9] == 0)) {
    at = archive.find(start, at + 1);
  }
  return at;
}

// The import's snapshot is read as the file is inflated: a compressed
// file damaged or cut within it fails as anywhere else, with nothing
// opened. A plain file has no check: a snapshot this program cannot read
// (its record's schema from a newer program) is kept as it was stored
// beside the frame, which opens with its values.
TEST(WorkbookFile, DamageInARevisionsSnapshot) {
  const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(1);
  const std::string archive = testing::SaveBinary(*workbook);
  const std::vector<std::uint8_t> snapshot =
      workbook->GetDataset("Mast")->m_revisionStack.m_aRevisions.front().m_frameSnapshot.Unpack();
  const std::size_t at = FindSnapshotBytes(archive, snapshot);
  ASSERT_NE(at, std::string::npos);

  CScratchFolder folder;
  const std::string path = folder.File("site.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
  const std::string file = ReadFileBytes(path);
  const std::size_t block = kHeaderLines.size() + kMarkerLine.size() + 16;
  for (const std::size_t offset : {file.size() * 5 / 8, file.size() * 3 / 4, file.size() * 7 / 8}) {
    SCOPED_TRACE(offset);
    std::string flipped = file;
    flipped[offset] = static_cast<char>(flipped[offset] ^ 0x5A);
    WriteFileBytes(path, flipped);
    EXPECT_EQ(OpenFailure(path), "ERROR_LFO_AEOLYX_DAMAGED");
    std::string cut = file.substr(0, offset);
    WriteU64(cut, block - 8, offset - block);
    WriteFileBytes(path, cut);
    EXPECT_EQ(OpenFailure(path), "ERROR_LFO_AEOLYX_DAMAGED");
  }

  std::string newer = archive;
  newer[at] = 18;  // the frame record's schema
  WriteFileBytes(path, kHeaderLines + newer);
  const std::unique_ptr<CWorkbook> opened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(testing::SaveBinary(*opened), newer);
  EXPECT_EQ(opened->GetDataset("Mast")->m_pDataFrame->GetColumns().front()->GetValues(),
            workbook->GetDataset("Mast")->m_pDataFrame->GetColumns().front()->GetValues());
}

// A snapshot whose record gives its first column another length than the
// array its next piece holds or refers to (the pieces still add up to the
// snapshot's length, since the count is rewritten in place) opened and
// saved without a word, and only the undo of its revision failed: the open
// refuses the file as damaged. The file as saved opens.
TEST(WorkbookFile, ASnapshotsArrayOfAnotherLengthThanItsRecordGivesIsDamage) {
  const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(1);
  const std::string archive = testing::SaveBinary(*workbook);
  const CDataset& dataset = *workbook->GetDataset("Mast");
  const std::vector<std::uint8_t> snapshot = dataset.m_revisionStack.m_aRevisions.front().m_frameSnapshot.Unpack();
  const std::size_t at = FindSnapshotBytes(archive, snapshot);
  ASSERT_NE(at, std::string::npos);
  // The first piece of bytes ends with the first column's count; an array
  // follows, written out (1) or referred to (2).
  const std::size_t end = at + static_cast<std::size_t>(ReadU64(archive, at - 8));
  const std::uint64_t steps = dataset.m_pDataFrame->GetNumberOfTimeSteps();
  ASSERT_EQ(ReadU64(archive, end - 8), steps);
  ASSERT_TRUE(archive[end] == 1 || archive[end] == 2) << static_cast<int>(archive[end]);

  CScratchFolder folder;
  const std::string path = folder.File("site.aeolyx");
  WriteFileBytes(path, kHeaderLines + archive);
  EXPECT_EQ(OpenFailure(path), "");
  for (const std::uint64_t count : {steps - 1, steps + 1, std::uint64_t{0}}) {
    SCOPED_TRACE(count);
    std::string crafted = archive;
    WriteU64(crafted, end - 8, count);
    WriteFileBytes(path, kHeaderLines + crafted);
    EXPECT_EQ(OpenFailure(path), "ERROR_LFO_AEOLYX_DAMAGED");
    // Compressed too, as the program saves it.
    WriteFileBytes(path, CompressedFileOf(crafted));
    EXPECT_EQ(OpenFailure(path), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// How often the bytes occur in the archive.
std::size_t CountOccurrences(const std::string& archive, const std::string& bytes) {
  std::size_t count = 0;
  for (std::size_t at = archive.find(bytes); at != std::string::npos; at = archive.find(bytes, at + 1)) {
    ++count;
  }
  return count;
}

// The snapshots refer to the frame's arrays they hold again: every value
// array is in the archive once. With the import recorded three times (a
// column changed after each), the arrays are the frame's four and the
// three old ones the snapshots keep, and the archive is little more than
// their bytes; a stretch of each frame column's values occurs once.
TEST(WorkbookFile, EachValueArrayIsWrittenOnce) {
  for (const int revisions : {1, 3}) {
    SCOPED_TRACE(revisions);
    const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(revisions);
    const std::string archive = testing::SaveBinary(*workbook);
    std::uint64_t arrayBytes = 0;
    for (const std::string& id : workbook->GetDatasetIDs(false)) {
      const CDataFrame& frame = *workbook->GetDataset(id)->m_pDataFrame;
      const std::uint64_t columnBytes = frame.GetNumberOfTimeSteps() * sizeof(float);
      arrayBytes += (frame.GetColumns().size() + static_cast<std::size_t>(revisions)) * columnBytes;
      if (id != "Mast") {
        continue;  // the other dataset's values are the first ones of these
      }
      for (std::size_t c = 0; c < frame.GetColumns().size(); ++c) {
        // A column changed after an import: its snapshot keeps the old
        // array, alike but for one value near the start.
        const std::vector<float>& values = frame.GetColumns()[c]->GetValues();
        const std::string probe(reinterpret_cast<const char*>(values.data() + values.size() * 3 / 4), 64);
        EXPECT_EQ(CountOccurrences(archive, probe), c < static_cast<std::size_t>(revisions) ? 2u : 1u) << c;
      }
    }
    EXPECT_LT(archive.size(), arrayBytes + 64 * 1024);
    EXPECT_GT(archive.size(), arrayBytes);
  }
}

// Reopened, each snapshot holds the very arrays of the frame it refers to
// (one copy in memory, the frame's use count raised by the snapshots), and
// the first import's snapshot the old array of the column changed after it.
TEST(WorkbookFile, AReopenedSnapshotHoldsTheFramesArrays) {
  const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(3);
  CScratchFolder folder;
  const std::string path = folder.File("site.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  for (const std::string& id : workbook->GetDatasetIDs(false)) {
    SCOPED_TRACE(id);
    CDataset& dataset = *reopened->GetDataset(id);
    const auto& columns = dataset.m_pDataFrame->GetColumnSlots();
    ASSERT_EQ(columns.size(), 4u);
    // Column 3 was never changed: the frame's array and one in each of the
    // three snapshots; column 2 changed after the last: the frame's alone.
    EXPECT_EQ(columns[3]->ShareValuesForReading(TestWriteKey()).use_count(), 1 + 3 + 1);
    EXPECT_EQ(columns[2]->ShareValuesForReading(TestWriteKey()).use_count(), 1 + 1);
    const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
    ASSERT_EQ(revisions.size(), 3u);
    for (const CRevision& revision : revisions) {
      EXPECT_LT(revision.m_frameSnapshot.GetHeldBytes(), revision.m_frameSnapshot.GetSize() / 100);
    }
    const CDataFrame* before = dataset.GetDataFrame(revisions.front().m_idRevision);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->GetColumnSlots()[0]->GetValues(),
              workbook->GetDataset(id)->GetDataFrame(workbook->GetDataset(id)->m_revisionStack.m_aRevisions.front().m_idRevision)
                  ->GetColumnSlots()[0]->GetValues());
  }
}

// The value of the kept file's column c at a step, as the saver of its day
// wrote them; the imports changed column 0 at step 0 to 42 and column 1 at
// step 11 to 43 after them.
float KeptFileValue(std::size_t column, std::size_t step) {
  return static_cast<float>((step * 7 + column * 13) % 1000) / 10.0f;
}

// A file of the layout that stored the snapshots' values a second time
// opens as before: the frames, their two imports each, the snapshots
// sharing the frames' unchanged arrays, undo giving back the values before
// the changes. Saved again it stores each array once and reopens the same.
TEST(WorkbookFile, AFileStoringTheValuesTwiceStillOpens) {
  const std::string path = testing::TestDataPath("workbooks/two_imports_values_written_twice.aeolyx");
  const std::string stored = StoredArchive(ReadFileBytes(path));
  const std::unique_ptr<CWorkbook> opened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->GetDatasetIDs(false), (std::vector<std::string>{"Mast", "Lidar"}));
  const std::string archive = testing::SaveBinary(*opened);
  EXPECT_LT(archive.size(), stored.size() - 80000 * sizeof(float) * 3);

  CScratchFolder folder;
  const std::string again = folder.File("again.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(again, *opened, TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(again, TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(testing::SaveBinary(*reopened), archive);

  for (CWorkbook* workbook : {opened.get(), reopened.get()}) {
    for (const auto& [id, steps] : {std::pair<std::string, std::size_t>{"Mast", 80000}, {"Lidar", 40000}}) {
      SCOPED_TRACE(id);
      CDataset& dataset = *workbook->GetDataset(id);
      const auto& columns = dataset.m_pDataFrame->GetColumnSlots();
      ASSERT_EQ(columns.size(), 4u);
      ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 2u);
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::vector<float>& values = columns[c]->GetValues();
        ASSERT_EQ(values.size(), steps);
        for (const std::size_t step : {std::size_t{0}, std::size_t{11}, steps / 2, steps - 1}) {
          const float changed = c == 0 && step == 0 ? 42.0f : c == 1 && step == 11 ? 43.0f : KeptFileValue(c, step);
          EXPECT_EQ(values[step], changed) << c << " " << step;
        }
      }
      // The larger frame's snapshots share its unchanged columns.
      if (steps == 80000) {
        EXPECT_EQ(columns[3]->ShareValuesForReading(TestWriteKey()).use_count(), 1 + 2 + 1);
      }
      while (!dataset.m_revisionStack.m_aRevisions.empty()) {
        ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
      }
      for (std::size_t c = 0; c < columns.size(); ++c) {
        const std::vector<float>& values = dataset.m_pDataFrame->GetColumnSlots()[c]->GetValues();
        for (const std::size_t step : {std::size_t{0}, std::size_t{11}, steps - 1}) {
          EXPECT_EQ(values[step], KeptFileValue(c, step)) << c << " " << step;
        }
      }
    }
  }
}

// Saved again, no workbook of the test data is larger than 1.2 times what
// zlib's fastest level makes of its archive in one stream, and plain zlib
// inflates the file to that archive. Those that store values again (an
// older layout's, a duplicate's history) are what fast deflate levels
// match worst: they grew threefold before.
TEST(WorkbookFile, TheTestWorkbooksSaveWithinZlibsFastestSize) {
  CScratchFolder folder;
  for (const char* name : {"two_imports_values_written_twice.aeolyx", "duplicate_storing_its_history_again.aeolyx",
                           "mast_10min_demo.aeolyx", "toa5_mast_demo.aeolyx", "nrg_symphoniepro_meas.aeolyx"}) {
    SCOPED_TRACE(name);
    const std::unique_ptr<CWorkbook> opened =
        OpenWorkbookFile(testing::TestDataPath(std::string("workbooks/") + name), TestProgramHeader());
    ASSERT_NE(opened, nullptr);
    const std::string archive = testing::SaveBinary(*opened);
    uLongf fastest = compressBound(archive.size());
    std::string block(fastest, '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(block.data()), &fastest,
                        reinterpret_cast<const Bytef*>(archive.data()), archive.size(), 1),
              Z_OK);
    const std::string path = folder.File("again.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *opened, TestProgramHeader()));
    const std::string bytes = ReadFileBytes(path);
    const std::size_t layout = kHeaderLines.size() + kMarkerLine.size() + 16;
    EXPECT_LE(static_cast<double>(bytes.size() - layout), 1.2 * static_cast<double>(fastest));
    EXPECT_TRUE(StoredArchive(bytes) == archive);
  }
}

// The workbook saved compressed into the folder and opened again, as the
// program would; the same as the workbook.
std::unique_ptr<CWorkbook> SavedAndReopened(const CWorkbook& workbook, const CScratchFolder& folder) {
  const std::string path = folder.File("saved.aeolyx");
  EXPECT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, TestProgramHeader()));
  std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
  if (reopened != nullptr) {
    ExpectSameWorkbook(*reopened, workbook);
  } else {
    ADD_FAILURE() << "not reopened";
  }
  return reopened;
}

// A duplicate's history shares its source's arrays (its import's snapshot
// holds the source frame's columns): the file refers to them instead of
// storing them again, and the reopened duplicate's snapshots hold the very
// arrays of the source's frame, as before the save. The duplicate's own
// frame is a copy of its own, stored as such.
TEST(WorkbookFile, ADuplicatesHistoryKeepsSharingItsSourcesArrays) {
  const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(2);
  const std::vector<std::string> added = CWorkbookChanger(*workbook).DuplicateDatasets({"Mast"});
  ASSERT_EQ(added.size(), 1u);
  CDataset& copy = *workbook->GetDataset(added.front());
  const CDataset& source = *workbook->GetDataset("Mast");
  // Column 3 was never changed: the source's frame and its two snapshots
  // hold it (and the call's own count); the duplicate's snapshots are the
  // source's.
  EXPECT_EQ(source.m_pDataFrame->GetColumnSlots()[3]->ShareValuesForReading(TestWriteKey()).use_count(), 1 + 2 + 1);

  const std::string archive = testing::SaveBinary(*workbook);
  // The three frames' arrays and the two old arrays the source's snapshots
  // keep; none of the duplicate's snapshots' arrays again.
  std::uint64_t arrayBytes = 0;
  for (const std::string& id : workbook->GetDatasetIDs(false)) {
    const CDataFrame& frame = *workbook->GetDataset(id)->m_pDataFrame;
    arrayBytes += (frame.GetColumns().size() + (id == "Lidar" ? 2 : 0)) * frame.GetNumberOfTimeSteps() * sizeof(float);
  }
  arrayBytes += 2 * source.m_pDataFrame->GetNumberOfTimeSteps() * sizeof(float);
  EXPECT_GT(archive.size(), arrayBytes);
  EXPECT_LT(archive.size(), arrayBytes + 64 * 1024);

  CScratchFolder folder;
  const std::unique_ptr<CWorkbook> reopened = SavedAndReopened(*workbook, folder);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(testing::SaveBinary(*reopened), archive);
  // Reopened, each snapshot is read on its own: the source's two and the
  // duplicate's two hold the source frame's array.
  const auto& sourceColumns = reopened->GetDataset("Mast")->m_pDataFrame->GetColumnSlots();
  EXPECT_EQ(sourceColumns[3]->ShareValuesForReading(TestWriteKey()).use_count(), 1 + 4 + 1);
  EXPECT_EQ(reopened->GetDataset(added.front())->m_pDataFrame->GetColumnSlots()[3]
                ->ShareValuesForReading(TestWriteKey()).use_count(),
            1 + 1);
  // Undoing either gives back the values before the changes.
  CDataset& reopenedCopy = *reopened->GetDataset(added.front());
  while (!reopenedCopy.m_revisionStack.m_aRevisions.empty()) {
    ASSERT_TRUE(CDatasetChanger(reopenedCopy).UndoLastRevision());
  }
  const CDataFrame* before = copy.GetDataFrame(copy.m_revisionStack.m_aRevisions.front().m_idRevision);
  ASSERT_NE(before, nullptr);
  for (std::size_t c = 0; c < 4; ++c) {
    EXPECT_EQ(reopenedCopy.m_pDataFrame->GetColumnSlots()[c]->GetValues(), before->GetColumnSlots()[c]->GetValues()) << c;
  }
}

// What the workbook keeps of a database link: the record it names, without
// a password, stored or typed into a connection string (the string's
// "PWD" was once written with the link), and only for the dataset linked:
// a duplicate starts unlinked (both once offered to update the one record).
TEST(WorkbookFile, ALinkKeepsNoPasswordAndADuplicateStartsUnlinked) {
  // A password in braces holding ";" and "}}" typed into the string, and one
  // in the password field; the user in the string, so the user field stays
  // empty (a key given in both is refused).
  const struct {
    const char* m_szDatasource;
    const char* m_szPassword;
    std::vector<const char*> m_secrets;
  } cases[] = {
      {"DRIVER=MariaDB;SERVER=db.example;Password={semi;colon}}Zq};UID=site;", "",
       {"pwd=", "password=", "semi;colon", "zq}"}},
      {"DRIVER=MariaDB;SERVER=db.example;UID=site;", "Enciphered9", {"pwd=", "password=", "enciphered9"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szDatasource);
    const std::unique_ptr<CWorkbook> workbook = MakeWorkbookWithImports(1);
    CDataset& source = *workbook->GetDataset("Mast");
    source.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
    source.m_pDatabaseLink->m_sDatabaseKey = "D-42";
    SDBConnectionProperties& connection = source.m_pDatabaseLink->m_connectionProperties;
    connection.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    connection.m_sName = "Site server";
    connection.m_sDatasource = c.m_szDatasource;
    connection.m_sPassword = c.m_szPassword;
    const std::vector<std::string> added = CWorkbookChanger(*workbook).DuplicateDatasets({"Mast"});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(workbook->GetDataset(added.front())->m_pDatabaseLink, nullptr);

    CScratchFolder folder;
    const std::string path = folder.File("linked.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
    std::string archive = StoredArchive(ReadFileBytes(path));
    std::transform(archive.begin(), archive.end(), archive.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const char* secret : c.m_secrets) {
      EXPECT_EQ(archive.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(archive.find("server=db.example"), std::string::npos);

    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    const CDataset& linked = *reopened->GetDataset("Mast");
    ASSERT_NE(linked.m_pDatabaseLink, nullptr);
    EXPECT_EQ(linked.m_pDatabaseLink->m_sDatabaseKey, "D-42");
    const SDBConnectionProperties& kept = linked.m_pDatabaseLink->m_connectionProperties;
    EXPECT_EQ(kept.m_sDatasource, "DRIVER=MariaDB;SERVER=db.example;UID=site;");
    EXPECT_TRUE(kept.m_sPassword.empty());
    // The user's saved connection, password and all, is still the link's.
    EXPECT_TRUE(IsSameConnectionIgnoringPassword(kept, connection));
    EXPECT_EQ(reopened->GetDataset(added.front())->m_pDatabaseLink, nullptr);
    std::size_t offering = 0;
    for (const CDataset* dataset : reopened->GetAllDatasets()) {
      offering += dataset->IsLinkedToDatabaseDataset(connection, {}, {"D-42"}) ? 1 : 0;
    }
    EXPECT_EQ(offering, 1u);
  }
}

// Each spelling of a typed password that the driver reads, kept from the
// inflated workbook through save and a second save after reopening, while
// the rest of the string stays as typed.
TEST(WorkbookFile, ALinkKeepsNoTypedPasswordHoweverTheStringIsSpelled) {
  const struct {
    const char* m_szTyped;
    const char* m_szSecret;
    const char* m_szKept;
  } cases[] = {
      {"DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nPWD=S3cretJ10;\nDATABASE=wind", "S3cretJ10",
       "DRIVER={MariaDB};\nSERVER=h;\nUID=a;\nDATABASE=wind"},
      {"DRIVER={MariaDB};\r\nSERVER=h;\r\nUID=a;\r\nPWD=S3cretJ11;\r\nDATABASE=wind", "S3cretJ11",
       "DRIVER={MariaDB};\r\nSERVER=h;\r\nUID=a;\r\nDATABASE=wind"},
      {"DRIVER={MariaDB};SERVER=h;\n  Password = {S3cret;J12} ;DATABASE=wind", "S3cret;J12",
       "DRIVER={MariaDB};SERVER=h;DATABASE=wind"},
      {"DRIVER={MariaDB};UID=ana{lyst;PWD=S3cretM13;DATABASE=wind", "S3cretM13",
       "DRIVER={MariaDB};UID=ana{lyst;DATABASE=wind"},
      {"DRIVER={MariaDB};SERVER=h;\tpwd=S3cretM14", "S3cretM14", "DRIVER={MariaDB};SERVER=h;"},
      // One attribute a line without the ";", which the driver reads as one.
      {"DRIVER={MariaDB}\nSERVER=h\nUID=a\nPWD=S3cretN15\nDATABASE=wind", "S3cretN15",
       "DRIVER={MariaDB}\nSERVER=h\nUID=a\n\nDATABASE=wind"},
      {"DRIVER={MariaDB}\r\nUID=a\r\nPassword={S3cret;N16}\r\n", "S3cret;N16", "DRIVER={MariaDB}\r\nUID=a\r\n\r\n"},
      // Inside braces under a key the driver reads to the next ";".
      {"DRIVER={MariaDB};APP={x;PWD=S3cretC17;};DATABASE=wind", "S3cretC17", "DRIVER={MariaDB};APP={x;;};DATABASE=wind"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szTyped);
    const std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook();
    CDataset& dataset = *workbook->GetDataset("Mast");
    dataset.m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>();
    dataset.m_pDatabaseLink->m_sDatabaseKey = "D-42";
    SDBConnectionProperties& connection = dataset.m_pDatabaseLink->m_connectionProperties;
    connection.m_eConnectionType = EConnectionStringType::USER_DEFINED;
    connection.m_sDatasource = c.m_szTyped;

    CScratchFolder folder;
    const std::string path = folder.File("linked.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, *workbook, TestProgramHeader()));
    EXPECT_EQ(StoredArchive(ReadFileBytes(path)).find(c.m_szSecret), std::string::npos);
    const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, TestProgramHeader());
    ASSERT_NE(reopened, nullptr);
    const CDataset& linked = *reopened->GetDataset("Mast");
    ASSERT_NE(linked.m_pDatabaseLink, nullptr);
    EXPECT_EQ(linked.m_pDatabaseLink->m_connectionProperties.m_sDatasource, c.m_szKept);
    const std::string again = folder.File("again.aeolyx");
    ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(again, *reopened, TestProgramHeader()));
    EXPECT_EQ(StoredArchive(ReadFileBytes(again)).find(c.m_szSecret), std::string::npos);
  }
}

// A linked workbook an older release wrote, whose link kept one count for
// the file and the database (two of its three revisions sent). It opens
// with the database's revisions the history's first two and every ID of
// the link; saved again it is that writer's bytes, the link in the layout
// the older release reads, and only a database revision that is not one
// of the history's first ones takes the newer layout.
TEST(WorkbookFile, AnOlderLinkRecordOpensAndIsWrittenAsTheOlderWriterDid) {
  const std::string path = testing::TestDataPath("workbooks/older/linked_two_of_three_revisions.aeolyx");
  const std::string stored = StoredArchive(ReadFileBytes(path));
  const std::unique_ptr<CWorkbook> opened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(opened, nullptr);
  CDataset& mast = *opened->GetDataset("Mast");
  ASSERT_NE(mast.m_pDatabaseLink, nullptr);
  const SDatasetDatabaseLink& link = *mast.m_pDatabaseLink;
  EXPECT_EQ(link.m_sDatabaseKey, "D-1207");
  for (std::size_t i = 0; i < link.m_abDatabasePermissions.size(); ++i) {
    EXPECT_EQ(link.m_abDatabasePermissions[i], i != DATABASE_SWITCH_TIME_STEPS_ADDED) << i;
  }
  const SDBConnectionProperties& connection = link.m_connectionProperties;
  EXPECT_EQ(connection.m_eConnectionType, EConnectionStringType::USER_DEFINED);
  EXPECT_EQ(connection.m_sName, "Site server");
  EXPECT_EQ(connection.m_sDescription, "the site's MariaDB");
  EXPECT_EQ(connection.m_sDatasource, "DRIVER={MariaDB};SERVER=db.example;UID=site;DATABASE=wind");
  EXPECT_EQ(connection.m_sUserName, "site");
  const std::vector<std::string> history = mast.m_revisionStack.GetRevisionGUIDs();
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(link.m_asRevisionsInDatabase, std::vector<std::string>(history.begin(), history.begin() + 2));
  EXPECT_EQ(mast.GetNumberOfRevisionsInDatabase(), 2);
  EXPECT_EQ(link.m_iDatabaseInterfaceRevision, 8);
  EXPECT_FALSE(link.m_bWholePeriod);
  EXPECT_TRUE(link.m_bChanged);
  const auto& columns = mast.m_pDataFrame->GetColumnSlots();
  EXPECT_EQ(columns[0]->GetDatabaseID(), "C-11");
  EXPECT_EQ(columns[1]->GetDatabaseID(), "");
  EXPECT_EQ(columns[2]->GetDatabaseID(), "C-13");
  EXPECT_EQ(mast.m_pDataFrame->GetFlagManager().FindFlag("Icing")->m_sDatabaseID, "F-5");
  EXPECT_EQ(opened->GetDataset("Lidar")->m_pDatabaseLink, nullptr);

  const std::string saved = testing::SaveBinary(*opened);
  EXPECT_TRUE(saved == stored) << saved.size() << " bytes written, the older writer's " << stored.size();
  mast.m_pDatabaseLink->m_asRevisionsInDatabase = history;
  const std::string allSent = testing::SaveBinary(*opened);
  EXPECT_EQ(allSent.size(), stored.size()) << "the older layout, its count one more";

  mast.m_pDatabaseLink->m_asRevisionsInDatabase = {history[0], history[2]};
  EXPECT_GT(testing::SaveBinary(*opened).size(), stored.size());
  CScratchFolder folder;
  const std::unique_ptr<CWorkbook> reopened = SavedAndReopened(*opened, folder);
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetDataset("Mast")->m_pDatabaseLink->m_asRevisionsInDatabase,
            (std::vector<std::string>{history[0], history[2]}));
}

// A file of the layout where each dataset's snapshots referred to its own
// arrays alone (the places counted afresh for each dataset; a duplicate
// stored its history's arrays again), compressed in one zlib stream. It
// opens as before, values and undo alike, and saved again it reopens the
// same.
TEST(WorkbookFile, AFileOfEachDatasetsOwnReferencesStillOpens) {
  const std::string path = testing::TestDataPath("workbooks/duplicate_storing_its_history_again.aeolyx");
  const std::string stored = StoredArchive(ReadFileBytes(path));
  const std::unique_ptr<CWorkbook> opened = OpenWorkbookFile(path, TestProgramHeader());
  ASSERT_NE(opened, nullptr);
  const std::vector<std::string> ids = opened->GetDatasetIDs(false);
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(testing::SaveBinary(*opened).size(), stored.size());
  CScratchFolder folder;
  const std::unique_ptr<CWorkbook> reopened = SavedAndReopened(*opened, folder);
  ASSERT_NE(reopened, nullptr);
  for (CWorkbook* workbook : {opened.get(), reopened.get()}) {
    for (const std::string& id : ids) {
      SCOPED_TRACE(id);
      CDataset& dataset = *workbook->GetDataset(id);
      const std::size_t steps = id == "Lidar" ? 15000 : 30000;
      const auto& columns = dataset.m_pDataFrame->GetColumnSlots();
      ASSERT_EQ(columns.size(), 4u);
      ASSERT_EQ(columns[0]->GetValues().size(), steps);
      EXPECT_EQ(columns[0]->GetValues()[0], 42.0f);
      EXPECT_EQ(columns[1]->GetValues()[11], 43.0f);
      const std::vector<float> unchanged = columns[3]->GetValues();
      ASSERT_EQ(dataset.m_revisionStack.m_aRevisions.size(), 2u);
      while (!dataset.m_revisionStack.m_aRevisions.empty()) {
        ASSERT_TRUE(CDatasetChanger(dataset).UndoLastRevision());
      }
      const auto& undone = dataset.m_pDataFrame->GetColumnSlots();
      EXPECT_NE(undone[0]->GetValues()[0], 42.0f);
      EXPECT_NE(undone[1]->GetValues()[11], 43.0f);
      EXPECT_EQ(undone[3]->GetValues(), unchanged);
    }
  }
}

TEST(WorkbookFile, MarkerLine) {
  const struct {
    std::string text;
    bool found;
  } cases[] = {
      {kMarkerLine + "rest", true},
      {std::string(kCompressionMarker) + "\r\n", false},
      {std::string(kCompressionMarker) + "x\n", false},
      {std::string(kCompressionMarker), false},
      {"Qm7vTz2WpR9xLc4HsN8\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    std::istringstream stream("ab" + c.text);
    stream.seekg(2);
    EXPECT_EQ(ReadCompressionMarker(stream), c.found) << c.text;
    EXPECT_TRUE(stream.good());
    EXPECT_EQ(static_cast<std::size_t>(stream.tellg()), c.found ? 2 + kMarkerLine.size() : 2u) << c.text;
  }
}

std::string DecompressedText(std::istream& stream) {
  const SDecompressedArchive archive = DecompressWorkbookArchive(stream);
  return std::string(archive.data(), archive.size());
}

TEST(WorkbookFile, DecompressionFindsTheMarkerBeforeOrBehind) {
  const std::string archive(5000, 'a');
  const std::string file = CompressedFileOf(archive);
  std::istringstream before(file);
  before.seekg(static_cast<std::streamoff>(kHeaderLines.size()));
  EXPECT_EQ(DecompressedText(before), archive);
  std::istringstream behind(file);
  behind.seekg(static_cast<std::streamoff>(kHeaderLines.size() + kMarkerLine.size()));
  EXPECT_EQ(DecompressedText(behind), archive);
  std::istringstream early("Aeolyte\nnothing here");
  early.seekg(8);
  EXPECT_TRUE(DecompressWorkbookArchive(early).empty());
  EXPECT_EQ(early.tellg(), 8);
}

TEST(WorkbookFile, HeaderDecidesWhetherItIsAWorkbookFile) {
  CScratchFolder folder;
  const std::string path = folder.File("x.aeolyx");
  const std::string archive = testing::SaveBinary(*MakeTestWorkbook(20));
  const struct {
    std::string lines;
    const char* outcome;
  } cases[] = {
      {"Aeolyte\n5.2.14\n0\n", ""},
      {"Aeolyte\n12.0.3\n0\n", ""},
      {"Aeolyte\r\n5.2.14\n0\n", "NOT A WORKBOOK FILE"},
      {"Aeolyte\n5.2\n0\n", "NOT A WORKBOOK FILE"},
      {"Aeolyte\n5.2.14b\n0\n", "NOT A WORKBOOK FILE"},
      {"Aeolyte\n" + std::string(15, '1') + "." + std::string(15, '2') + "\n0\n", "NOT A WORKBOOK FILE"},
      {"Aeolyte\n5.2.14\n\n", "NOT A WORKBOOK FILE"},
      {"Aeolyte\n5.2.14\n+0\n", "NOT A WORKBOOK FILE"},
      {"Date,Speed\n", "NOT A WORKBOOK FILE"},
      // A newer program's file is not handed to the importer.
      {"Aeolyte\n5.3.0\n1\n", "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"},
  };
  for (const auto& c : cases) {
    WriteFileBytes(path, c.lines + archive);
    EXPECT_EQ(OpenFailure(path), c.outcome) << c.lines;
  }
  EXPECT_EQ(OpenWorkbookFile(folder.File("missing.aeolyx"), TestProgramHeader()), nullptr);
}

// Every damage gives a clean key, never a crash or a huge allocation.
TEST(WorkbookFile, DamagedFilesGiveCleanErrors) {
  const std::string archive = testing::SaveBinary(*MakeTestWorkbook(300));
  const std::string compressed = CompressedFileOf(archive);
  const std::string plain = kHeaderLines + archive;
  const std::size_t lengths = kHeaderLines.size() + kMarkerLine.size();
  const std::size_t block = lengths + 16;
  const std::uint64_t archiveLength = ReadU64(compressed, lengths);
  const std::uint64_t blockLength = ReadU64(compressed, lengths + 8);

  const auto changed = [](std::string bytes, auto change) {
    change(bytes);
    return bytes;
  };
  const auto withU64 = [&](std::size_t offset, std::uint64_t value) {
    return changed(compressed, [&](std::string& b) { WriteU64(b, offset, value); });
  };
  const auto flipped = [&](const std::string& bytes, std::size_t offset) {
    return changed(bytes, [&](std::string& b) { b[offset] = static_cast<char>(b[offset] ^ 0x5A); });
  };
  // Damage that shows while values are inflated straight into columns.
  const std::string large = CompressedFileOf(testing::SaveBinary(*MakeTestWorkbook(150000)));
  // The saver's own file, whose blocks are inflated side by side: damage
  // in a block, in the bytes that end one, and a file cut where a block
  // begins.
  CScratchFolder saved;
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(saved.File("saved.aeolyx"), *MakeTestWorkbook(150000), TestProgramHeader()));
  const std::string blocks = ReadFileBytes(saved.File("saved.aeolyx"));
  const std::size_t blockEnd = blocks.find(std::string("\0\0\xff\xff", 4), blocks.size() / 2) + 4;
  ASSERT_GT(blockEnd, blocks.size() / 2);
  const auto cutAt = [&blocks, block](std::size_t end) {
    std::string bytes = blocks.substr(0, end);
    WriteU64(bytes, block - 8, end - block);
    return bytes;
  };
  std::string newerSchema = plain;
  newerSchema[kHeaderLines.size()] = 18;

  const struct {
    const char* name;
    std::string bytes;
    const char* key;
  } cases[] = {
      {"ends in the archive length", compressed.substr(0, lengths + 5), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"ends in the block length", compressed.substr(0, lengths + 12), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"ends in the block", compressed.substr(0, block + blockLength / 2), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"ends one byte early", compressed.substr(0, compressed.size() - 1), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"bytes after the block", compressed + "x", "ERROR_LFO_AEOLYX_DAMAGED"},
      {"archive length one short", withU64(lengths, archiveLength - 1), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"archive length one long", withU64(lengths, archiveLength + 1), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"archive length huge", withU64(lengths, std::uint64_t{1} << 62), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"archive length zero", withU64(lengths, 0), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"block length one short", withU64(lengths + 8, blockLength - 1), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"block length huge", withU64(lengths + 8, ~std::uint64_t{0}), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"zlib header flipped", flipped(compressed, block), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"deflate data flipped", flipped(compressed, block + blockLength / 2), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"check sum flipped", flipped(compressed, compressed.size() - 1), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"marker with another ending", changed(compressed, [&](std::string& b) { b[lengths - 1] = 'x'; }),
       "ERROR_LFO_AEOLYX_DAMAGED"},
      {"large block flipped", flipped(large, large.size() / 2), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"large block cut", large.substr(0, large.size() * 3 / 4), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"saved block flipped", flipped(blocks, blocks.size() / 2), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"saved block's end flipped", flipped(blocks, blockEnd - 2), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"saved last block flipped", flipped(blocks, blocks.size() - 7), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"saved check flipped", flipped(blocks, blocks.size() - 1), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"saved file cut where a block begins", cutAt(blockEnd), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"plain archive cut", plain.substr(0, plain.size() / 2), "ERROR_LFO_AEOLYX_DAMAGED"},
      {"plain archive empty", kHeaderLines, "ERROR_LFO_AEOLYX_DAMAGED"},
      {"plain dataset count huge", changed(plain, [&](std::string& b) { WriteU64(b, kHeaderLines.size() + 2, 1u << 30); }),
       "ERROR_LFO_AEOLYX_DAMAGED"},
      {"plain archive with more bytes", plain + "more", "ERROR_LFO_AEOLYX_DAMAGED"},
      {"newer workbook schema", newerSchema, "ERROR_OPEN_V5_SCHEMA_TOO_RECENT"},
  };
  CScratchFolder folder;
  const std::string path = folder.File("damaged.aeolyx");
  for (const auto& c : cases) {
    WriteFileBytes(path, c.bytes);
    EXPECT_EQ(OpenFailure(path), c.key) << c.name;
  }
}

// The polymorphic records of a column and of its calculated definition, and
// the frame's count of steps: sizes beyond the bytes left, class names of
// another family, and counts that fit the bytes but not the frame.
TEST(WorkbookFile, DamagedRecordsGiveCleanErrors) {
  std::unique_ptr<CWorkbook> workbook = MakeTestWorkbook(300);
  CDataFrame& frame = *workbook->GetDataset("Mast")->m_pDataFrame;
  // Marks that find the height units (after the logger's name) and the
  // elevation's units (after the elevation).
  frame.GetMetadataForWriting(TestWriteKey()).m_sDataLogger = "Logger of the mast";
  frame.GetMetadataForWriting(TestWriteKey()).m_location.SetElevation(1234.5f, 23);
  CDataColumn& sd = testing::AddColumn(frame, "Speed 80 SD", 3, 2, 80.0f);
  sd.GetCalculatorForWriting(TestWriteKey()) =
      std::make_unique<CColumnCalculator>(CreateCalculatedColumnDefinition(4300), &sd);
  const std::string plain = kHeaderLines + testing::SaveBinary(*workbook);
  CScratchFolder folder;
  const std::string path = folder.File("damaged.aeolyx");
  WriteFileBytes(path, plain);
  ASSERT_EQ(OpenFailure(path), "");

  const std::string columnClass = "aeolyx_engine_lib::CDataColumn";
  const std::string definitionClass = "aeolyx_engine_lib::CCalculatedColumnDefinitionSD";
  const std::size_t column = plain.find(columnClass);
  const std::size_t definition = plain.find(definitionClass);
  ASSERT_NE(column, std::string::npos);
  ASSERT_NE(definition, std::string::npos);
  // The name where the other belongs, with its own length.
  const auto renamed = [&plain](std::size_t at, const std::string& from, const std::string& to) {
    std::string bytes = plain.substr(0, at - 8);
    testing::AppendText(bytes, to);
    return bytes + plain.substr(at + from.size());
  };
  const auto withU64 = [&plain](std::size_t offset, std::uint64_t value) {
    std::string bytes = plain;
    WriteU64(bytes, offset, value);
    return bytes;
  };
  std::string steps;
  testing::AppendBytes(steps, std::uint64_t{300});
  testing::AppendBytes(steps, std::uint64_t{5});
  const std::size_t frameSteps = plain.find(steps);
  ASSERT_NE(frameSteps, std::string::npos);

  // The description of the first speed column: type 3, subtype 1, the
  // units' schema and unit 0; its height, 80 m, after its ID.
  std::string description;
  testing::AppendBytes(description, std::int32_t{3});
  testing::AppendBytes(description, std::int32_t{1});
  testing::AppendBytes(description, std::uint16_t{0});
  testing::AppendBytes(description, std::int32_t{0});
  const std::size_t speedID = plain.find("Speed 80");
  const std::size_t speed = plain.find(description, speedID);
  ASSERT_NE(speed, std::string::npos);
  std::string eighty;
  testing::AppendBytes(eighty, 80.0f);
  const std::size_t height = plain.find(eighty, speedID);
  ASSERT_LT(height, speed);
  const auto withBytes = [&plain](std::size_t offset, const auto value) {
    std::string bytes = plain;
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
    return bytes;
  };
  const auto find = [&plain](const auto value, std::size_t from) {
    std::string bytes;
    testing::AppendBytes(bytes, value);
    const std::size_t at = plain.find(bytes, from);
    EXPECT_NE(at, std::string::npos);
    return at;
  };
  const std::size_t heightUnits = plain.find("Logger of the mast") + std::string("Logger of the mast").size();
  ASSERT_EQ(heightUnits, find(std::int32_t{23}, heightUnits));
  const std::size_t elevationUnits = find(1234.5f, 0) + 4;
  ASSERT_EQ(elevationUnits, find(std::int32_t{23}, elevationUnits));
  // The frame's step comes before its count of steps; the first flagged
  // chain's step after it.
  const std::size_t frameStep = find(std::int64_t{600'000'000}, 0);
  ASSERT_LT(frameStep, frameSteps);
  const std::size_t chainStep = find(std::int64_t{600'000'000}, frameSteps);

  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a height unit code beyond the table", withBytes(heightUnits, std::int32_t{47})},
      {"an elevation unit code beyond the table", withBytes(elevationUnits, std::int32_t{-1})},
      {"a step of 2^39 microseconds", withBytes(frameStep, std::int64_t{1} << 39)},
      {"a step of no time", withBytes(frameStep, std::int64_t{0})},
      {"a step of twenty minutes under flags of ten", withBytes(frameStep, std::int64_t{1'200'000'000})},
      {"flags on a grid of twenty minutes", withBytes(chainStep, std::int64_t{1'200'000'000})},
      {"a unit code beyond the table", withBytes(speed + 10, std::int32_t{47})},
      {"a type code beyond the table", withBytes(speed, std::int32_t{1 << 20})},
      {"a subtype code beyond the table", withBytes(speed + 4, std::int32_t{-7})},
      {"a height that is not a number", withBytes(height, std::numeric_limits<float>::quiet_NaN())},
      {"column class name of 2^31 bytes", withU64(column - 8, std::uint64_t{1} << 31)},
      {"column class name of 2^64-1 bytes", withU64(column - 8, ~std::uint64_t{0})},
      {"column class name one byte longer", withU64(column - 8, columnClass.size() + 1)},
      {"definition class name of 2^31 bytes", withU64(definition - 8, std::uint64_t{1} << 31)},
      {"definition class name one byte shorter", withU64(definition - 8, definitionClass.size() - 1)},
      {"cut inside the column class name", plain.substr(0, column + 10)},
      {"cut inside the definition class name", plain.substr(0, definition + 10)},
      {"a column of a definition class", renamed(column, columnClass, definitionClass)},
      {"a definition of the column class", renamed(definition, definitionClass, columnClass)},
      {"a column of an unknown class", renamed(column, columnClass, "aeolyx_engine_lib::CDataColumnX")},
      {"frame of 2^31 steps", withU64(frameSteps, std::uint64_t{1} << 31)},
      {"frame of 2^63 steps", withU64(frameSteps, std::uint64_t{1} << 63)},
      {"frame of one step more than its columns", withU64(frameSteps, 301)},
      {"frame of no steps with values", withU64(frameSteps, 0)},
  };
  for (const auto& c : cases) {
    WriteFileBytes(path, c.bytes);
    EXPECT_EQ(OpenFailure(path), "ERROR_LFO_AEOLYX_DAMAGED") << c.name;
    WriteFileBytes(path, CompressedFileOf(c.bytes.substr(kHeaderLines.size())));
    EXPECT_EQ(OpenFailure(path), "ERROR_LFO_AEOLYX_DAMAGED") << c.name << " (compressed)";
  }
}

// The bytes of a file on a machine whose memory runs out once `failAt`
// bytes were read: the read after them fails as an allocation does.
class CMemoryRunsOutBuf final : public std::streambuf {
 public:
  CMemoryRunsOutBuf(std::string bytes, std::size_t failAt) : m_bytes(std::move(bytes)), m_nFailAt(failAt) { Place(0); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) {
      return traits_type::to_int_type(*gptr());
    }
    if (static_cast<std::size_t>(gptr() - eback()) >= m_bytes.size()) {
      return traits_type::eof();
    }
    throw std::bad_alloc();
  }
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode) override {
    const off_type base = direction == std::ios_base::beg   ? 0
                          : direction == std::ios_base::end ? static_cast<off_type>(m_bytes.size())
                                                            : static_cast<off_type>(gptr() - eback());
    const off_type target = base + offset;
    if (target < 0 || target > static_cast<off_type>(m_bytes.size())) {
      return pos_type(off_type(-1));
    }
    Place(static_cast<std::size_t>(target));
    return pos_type(target);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }

 private:
  void Place(std::size_t position) {
    char* begin = m_bytes.data();
    setg(begin, begin + position, begin + std::max(position, std::min(m_nFailAt, m_bytes.size())));
  }

  std::string m_bytes;
  std::size_t m_nFailAt;
};

// A sound workbook that the machine has not the memory to read is not a
// damaged file: under a 2 GB limit a sound ten-year workbook was refused
// as damaged. A length that cannot be right stays the damaged file's key.
TEST(WorkbookFile, MemoryRunningOutIsNoDamagedFile) {
  const std::string archive = testing::SaveBinary(*MakeTestWorkbook(3000));
  const struct {
    const char* name;
    std::string file;
  } forms[] = {{"plain", kHeaderLines + archive}, {"compressed", CompressedFileOf(archive)}};
  for (const auto& form : forms) {
    for (const double share : {0.25, 0.5, 0.9}) {
      CMemoryRunsOutBuf buffer(form.file, static_cast<std::size_t>(static_cast<double>(form.file.size()) * share));
      std::istream stream(&buffer);
      stream.exceptions(std::ios_base::badbit);
      CWorkbook workbook;
      try {
        ReadWorkbookFile(stream, TestProgramHeader(), workbook);
        ADD_FAILURE() << form.name << " " << share << ": read";
      } catch (const callbacks::general_exception& e) {
        EXPECT_STREQ(e.what(), "ERROR_LFO_NOT_ENOUGH_MEMORY") << form.name << " " << share << ": " << e.GetDetail();
      }
    }
    CMemoryRunsOutBuf whole(form.file, form.file.size());
    std::istream stream(&whole);
    CWorkbook workbook;
    EXPECT_TRUE(ReadWorkbookFile(stream, TestProgramHeader(), workbook)) << form.name;
  }
  // The stored length of a compressed archive beyond what its block can
  // inflate to is damage, whatever memory the machine has.
  std::string file = CompressedFileOf(archive);
  WriteU64(file, kHeaderLines.size() + kMarkerLine.size(), std::uint64_t{1} << 62);
  std::istringstream stream(file);
  CWorkbook workbook;
  try {
    ReadWorkbookFile(stream, TestProgramHeader(), workbook);
    ADD_FAILURE() << "a false length was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// Inputs that once made the reader allocate gigabytes (the count of a
// displacement-height settings record) give the key; so do calculated
// columns whose definition record holds type code 0 where the column
// announces air density or turbulence intensity (one byte of a sound
// file): they opened, and their save was refused at the next open.
TEST(WorkbookFile, SavedReproducersGiveCleanErrors) {
  for (const char* name : {"displacement_height_oom_fuzzed.aeolyx", "displacement_height_unchecked_count.aeolyx",
                           "calculated_air_density_type_code_0_saved_workbook_unreadable.aeolyx",
                           "calculated_ti_type_code_0_saved_workbook_unreadable.aeolyx"}) {
    EXPECT_EQ(OpenFailure(testing::TestDataPath(std::string("reliability/workbook_file/") + name)), "ERROR_LFO_AEOLYX_DAMAGED") << name;
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
