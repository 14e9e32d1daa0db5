/*
 * Builds workbooks of version 4 and earlier in memory, writes them to a temporary folder and opens
 * them through SLegacyWindDataSequence, comparing either the content read or the key of the
 * exception thrown. IsLegacyFile is tried on many of the same files, because detection looks at
 * the start alone and may answer differently from a full opening. The tests at the end need no
 * file: they read single modification records from bytes, send one through its binary and text
 * forms, and check column naming and lookup on sequences put together by hand.
 */
#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <fstream>
#include <sstream>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_workbook_test_writer.h"

namespace LegacyFileOpen {
namespace {

using testing::CLegacyWriter;
using testing::Container;
using testing::SColumnContents;
using testing::SSequenceContents;
using testing::SWorkbookContents;
using testing::ThrownKey;
using testing::WorkbookBytes;

// Columns of every schema, the one-byte form of the oldest among them.
std::vector<SColumnContents> EveryColumnSchema() {
  std::vector<SColumnContents> columns{SColumnContents{.schema = 0, .name = "oldest", .oneByte = true},
                                   SColumnContents{.schema = 0, .name = "oldest again", .oneByte = true},
                                   SColumnContents{.schema = 1, .name = "one"}};
  for (std::int32_t schema = 2; schema <= 7; ++schema) {
    // The wind value is held at 0 for schemas 2 and 3 and then rises by one per schema, from 1 at
    // schema 4 to 4 at schema 7.
    columns.push_back(SColumnContents{.schema = schema, .wind = schema - 3 < 0 ? 0 : schema - 3,
                                  .name = "column " + std::to_string(schema)});
  }
  return columns;
}

class LegacyWorkbookReaderTest : public ::testing::Test {
 protected:
  // The stream is a temporary that closes at the end of its statement, so the bytes are in the
  // file before the path is returned. A second call with the same name replaces the first file.
  // The name is appended to the folder's path with no separator added, so that path has to end in
  // one.
  std::string Write(const std::string& bytes, const std::string& name = "old.aeolyx") {
    const std::string path = m_folder.GetPath() + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
  }
  // Each call opens into a fresh sequence, so nothing is carried over from an earlier file. The
  // key is empty when the opening succeeds, which is how the tables below express success.
  std::string OpenKey(const std::string& path) {
    SLegacyWindDataSequence sequence;
    return ThrownKey([&] { sequence.OpenLegacyFile(path); });
  }

  // The test framework builds a new fixture for each test, so tests do not see each other's files
  // even where they use the same default name.
  file_functions::CTemporaryFolder m_folder{"legacy_workbook_"};
};

TEST_F(LegacyWorkbookReaderTest, CompressedAndPlainWorkbooksReadBackWhole) {
  const SWorkbookContents contents{
      .sequence = SSequenceContents{.wind = 11, .columns = EveryColumnSchema(), .flagRules = testing::FlagRulesBytes(2)}};
  const std::string content = WorkbookBytes(contents);
  // The same content goes in once inside the container and once bare, and both must give identical
  // results: the reader itself finds out which form it has.
  for (const auto& [form, bytes] : {std::pair{"compressed", Container(content)}, std::pair{"plain", content}}) {
    SCOPED_TRACE(form);
    const std::string path = Write(bytes);
    EXPECT_TRUE(SLegacyWindDataSequence::IsLegacyFile(path));
    SLegacyWindDataSequence sequence;
    ASSERT_TRUE(sequence.OpenLegacyFile(path));
    EXPECT_EQ(sequence.m_sProductWord, "Aeolyte");
    EXPECT_EQ(sequence.m_sWriterVersion, "4.2.1");
    EXPECT_EQ(sequence.m_iFormatVersion, 41);
    ASSERT_EQ(sequence.m_aColumns.size(), contents.sequence.columns.size());
    for (std::size_t i = 0; i < sequence.m_aColumns.size(); ++i) {
      EXPECT_EQ(sequence.m_aColumns[i].m_sName, contents.sequence.columns[i].name);
      // Compares the values behind the pointer; comparing the pointer itself would say nothing
      // about the content.
      EXPECT_EQ(*sequence.m_aColumns[i].m_pValues, contents.sequence.columns[i].values);
    }
    EXPECT_EQ(sequence.m_sText2, "text 2");
    // Rules name columns by index, resolved against the columns read.
    ASSERT_EQ(sequence.m_flagRules.m_rules.size(), 2U);
    // "oldest" is column 0 and "oldest again" column 1, which makes "one" the column at index 2.
    EXPECT_EQ(sequence.m_flagRules.m_rules.at(1).m_aCriteria.at(0).m_testedColumn.m_sColumnName, "one");
    EXPECT_EQ(sequence.m_flagRules.m_rules.at(1).m_aColumnsToFlag.at(0).m_sColumnName, "one");
    // No column of this workbook is called "Named", so this name cannot have come from looking up
    // an index among them.
    EXPECT_EQ(sequence.m_flagRules.m_rules.at(2).m_aColumnsToFlag.at(0).m_sColumnName, "Named");
    const auto& history = sequence.m_history;
    EXPECT_EQ(history.m_sText, "history");
    ASSERT_EQ(history.m_aModifications.size(), 7U);
    // The history holds one record per schema in rising order, so the position of a record is also
    // its schema. The expectations below show from which schema a field is stored; before that it
    // must stay at its default.
    for (std::int32_t schema = 0; schema <= 6; ++schema) {
      SCOPED_TRACE(schema);
      const auto& record = history.m_aModifications[static_cast<std::size_t>(schema)];
      EXPECT_EQ(record.m_nType, 105);
      EXPECT_EQ(record.m_sText1, "first");
      EXPECT_EQ(record.m_sText2, "second");
      EXPECT_EQ(record.m_dtModified, testing::kSequenceStart);
      EXPECT_EQ(record.m_dtStart.m_dDays, 43832.0);
      EXPECT_EQ(record.m_dtEnd, SLegacyDate{});
      EXPECT_EQ(record.m_nTimeSteps, 144);
      // A record of schema 0 has places for two columns but no names for them, hence two empty
      // strings and not an empty list.
      EXPECT_EQ(record.m_asDataColumns, (schema >= 1 ? std::vector<std::string>{"Speed 80", "Dir 78"}
                                                     : std::vector<std::string>{"", ""}));
      EXPECT_EQ(record.m_nExtra, -7);
      EXPECT_EQ(record.m_sUser, schema >= 2 ? "engineer" : "");
      EXPECT_EQ(record.m_asFileRecords,
                (schema >= 3 ? std::vector<std::string>{"appended.txt"} : std::vector<std::string>{}));
      EXPECT_EQ(record.m_afValues, (schema >= 4 ? std::vector<float>{1.5F, -2.0F} : std::vector<float>{}));
      // The packed block comes with schema 6 only, the newest, so the other six records must leave
      // it empty.
      EXPECT_EQ(record.m_acPackedData,
                (schema == 6 ? std::vector<std::uint8_t>{1, 2, 3} : std::vector<std::uint8_t>{}));
    }
  }
}

// Detection and opening are checked side by side because they do not always agree: a negative
// format is not detected, yet it opens without an exception.
TEST_F(LegacyWorkbookReaderTest, HeaderDecidesWhatIsRead) {
  const struct {
    const char* name;
    SWorkbookContents contents;
    bool detected;
    const char* key;
  } cases[] = {
      {"newest format", SWorkbookContents{.format = 41}, true, ""},
      {"newer format", SWorkbookContents{.format = 42}, false, "ERROR_LFO_AEOLYX_NEW_FORMAT"},
      {"negative format", SWorkbookContents{.format = -1}, false, ""},
      {"product word in another case", SWorkbookContents{.product = "aeolyte"}, false,
       "ERROR_LFO_UNKNOWN_AEOLYX_ARCHIVE_FORMAT"},
  };
  for (const auto& c : cases) {
    // Every case may reuse the default file name, as each file is written, probed and opened
    // before the next one replaces it.
    const std::string path = Write(Container(WorkbookBytes(c.contents)));
    EXPECT_EQ(SLegacyWindDataSequence::IsLegacyFile(path), c.detected) << c.name;
    EXPECT_EQ(OpenKey(path), c.key) << c.name;
  }
  std::string damagedStream = Container(WorkbookBytes(SWorkbookContents{}));
  // Flipping one bit with an exclusive or is sure to change the byte, whatever it held. Twenty
  // bytes from the end puts the damage behind the part that detection reads.
  damagedStream[damagedStream.size() - 20] = static_cast<char>(damagedStream[damagedStream.size() - 20] ^ 0x10);
  // Detection reads and inflates only the start: a container whose damage
  // lies further on is recognised, and its reading fails.
  const struct {
    const char* name;
    // These files are all written while the table is being built, before the loop opens the first
    // of them. They need names of their own, or only the last one written would be left.
    std::string path;
    const char* key;
    bool detected;
  } files[] = {
      {"missing", m_folder.GetPath() + "none.aeolyx", "ERROR_LFO_OPENING_AEOLYX_FILE", false},
      {"empty", Write("", "empty.aeolyx"), "ERROR_LFO_EMPTY_AEOLYX_FILE", false},
      {"current workbook", Write("Aeolyte workbook v5\r\n" + std::string(200, 'x'), "current.aeolyx"),
       "ERROR_LFO_UNKNOWN_AEOLYX_ARCHIVE_FORMAT", false},
      {"container that does not inflate", Write(damagedStream, "damaged.aeolyx"), "ERROR_LFO_OPENING_AEOLYX_ARCHIVE",
       true},
      {"length that lies", Write(Container(WorkbookBytes(SWorkbookContents{}), 100), "lies.aeolyx"),
       "ERROR_LFO_OPENING_AEOLYX_ARCHIVE", true},
  };
  // The text of the current workbook also begins with "Aeolyte", but the product word has to match
  // as a whole. The last two files show that detection promises no successful opening: their
  // headers can be read, so they are detected, and opening them still throws.
  for (const auto& c : files) {
    EXPECT_EQ(OpenKey(c.path), c.key) << c.name;
    EXPECT_EQ(SLegacyWindDataSequence::IsLegacyFile(c.path), c.detected) << c.name;
  }
}

// An early writer's files up to format 20 lay out modification records
// without file records; format 21 of the same writer is laid out as usual.
TEST_F(LegacyWorkbookReaderTest, EarlyWriterFormatsReadTheirOwnRecordLayout) {
  for (const std::int32_t format : {20, 21}) {
    // The compatibility number given to the writer has to match what the reader will derive from
    // the header: 20 for format 20, and 0, the usual layout, for format 21.
    const std::int32_t compatibility = format <= 20 ? format : 0;
    // Only the beginning of the writer version is compared, so the trailing .17 must not keep the
    // early layout from being chosen.
    SWorkbookContents contents{.writer = "3.50.0.17", .format = format,
                       .history = testing::HistoryBytes({3, 6}, compatibility)};
    if (format == 20) {
      contents.history = testing::HistoryBytes({3, 4}, compatibility);
    }
    SLegacyWindDataSequence sequence;
    ASSERT_TRUE(sequence.OpenLegacyFile(Write(Container(WorkbookBytes(contents))))) << format;
    const auto& records = sequence.m_history.m_aModifications;
    ASSERT_EQ(records.size(), 2U);
    // Both formats start with a record of schema 3, and the layout alone makes the difference. The
    // early layout already has the values at schema 3 and no file records; the usual one has file
    // records there and gets values only from schema 4 on.
    EXPECT_EQ(records[0].m_afValues, (format == 20 ? std::vector<float>{1.5F, -2.0F} : std::vector<float>{}));
    EXPECT_EQ(records[0].m_asFileRecords.empty(), format == 20) << format;
  }
}

TEST_F(LegacyWorkbookReaderTest, HistoryKeepsThePackedBlockOfEveryPackedKind) {
  // Kind 1103 is the vertical extrapolation, whose settings need far more than three bytes. That
  // the workbook opens all the same shows that the block is kept as raw bytes and not interpreted
  // while the history is read.
  for (const std::int32_t kind : {1100, 1102, 1103, 1105, 1117, 1124, 2000}) {
    SLegacyWindDataSequence sequence;
    ASSERT_TRUE(sequence.OpenLegacyFile(
        Write(Container(WorkbookBytes(SWorkbookContents{.history = testing::HistoryBytes({6}, 0, kind)})))));
    ASSERT_EQ(sequence.m_history.m_aModifications.size(), 1U) << kind;
    EXPECT_EQ(sequence.m_history.m_aModifications[0].m_nType, kind);
    EXPECT_EQ(sequence.m_history.m_aModifications[0].m_acPackedData, (std::vector<std::uint8_t>{1, 2, 3})) << kind;
  }
}

TEST_F(LegacyWorkbookReaderTest, HistoryEdgesAndKeys) {
  CLegacyWriter empty;
  // In order: the history's schema, its text, the schema of the record list and the number of
  // records. With no records the text must still be kept.
  empty.I32(0).Text("kept").I32(0).I32(0);
  SLegacyWindDataSequence sequence;
  ASSERT_TRUE(sequence.OpenLegacyFile(Write(Container(WorkbookBytes(SWorkbookContents{.history = empty.Bytes()})))));
  EXPECT_EQ(sequence.m_history.m_sText, "kept");
  EXPECT_TRUE(sequence.m_history.m_aModifications.empty());
  CLegacyWriter negative;
  negative.I32(0).Text("h").I32(0).I32(1);
  testing::WriteModification(negative, 6, 105);
  std::string negativeBlock = negative.Bytes();
  // Four bytes of count and three of block make seven. This works only because the packed block is
  // the last thing in a record, so a change to the record's end needs a change here.
  negativeBlock.resize(negativeBlock.size() - 7);  // the block's count and bytes
  // The count is now -3 with nothing behind it. It has to be reported as damage and must not be
  // taken for a size, where a negative number would turn into a huge one.
  negativeBlock += CLegacyWriter().I32(-3).Bytes();
  // The first two histories end right after the schema number that is too new, so the refusal has
  // to come from that number before anything further is read.
  const struct {
    const char* name;
    std::string history;
    const char* key;
  } cases[] = {
      {"newer history", CLegacyWriter().I32(1).Bytes(), "ERROR_LFO_UNKNOWN_DOCUMENT_HISTORY_SCHEMA"},
      {"newer record list", CLegacyWriter().I32(0).Text("t").I32(1).Bytes(),
       "ERROR_LFO_UNKNOWN_DATA_MODIFICATION_ARRAY_SCHEMA"},
      {"newer record", [] {
         CLegacyWriter w;
         w.I32(0).Text("t").I32(0).I32(1);
         // 7 is one above the newest record schema, 6. The history and the list around the record
         // are valid, so it is the record that gets refused.
         testing::WriteModification(w, 7, 105);
         return w.Bytes();
       }(),
       "ERROR_LFO_UNKNOWN_DATA_MODIFICATION_SCHEMA"},
      {"negative block count", negativeBlock, kLegacyDamagedKey},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OpenKey(Write(Container(WorkbookBytes(SWorkbookContents{.history = c.history})))), c.key) << c.name;
  }
}

// A deletion record of schema 0 has no column names of its own, and its first text lists them,
// separated by a bar. They are moved: the text is split into the names and then left empty. From
// schema 1 on the names are stored, so the text stays as it was. An empty text gives nothing to
// split, and the two empty names remain.
TEST(LegacyDataModificationTest, DeletionKindsTakeTheirColumnsFromTheFirstText) {
  const struct {
    const char* name;
    std::int32_t schema;
    std::string text1;
    std::vector<std::string> columns;
    std::string text1After;
  } cases[] = {
      {"names only in the text", 0, "Speed 80|Dir 78", {"Speed 80", "Dir 78"}, ""},
      {"empty names and an empty text", 0, "", {"", ""}, ""},
      {"named columns keep the text", 1, "Speed 80|Dir 78", {"Speed 80", "Dir 78"}, "Speed 80|Dir 78"},
  };
  for (const auto& c : cases) {
    CLegacyWriter w;
    testing::WriteModification(w, c.schema, 106, 0, c.text1);
    testing::SArchiveOver over(w.Bytes());
    CLegacyDataModification record;
    ReadLegacyDataModification(record, over.m_archive);
    EXPECT_EQ(record.m_asDataColumns, c.columns) << c.name;
    EXPECT_EQ(record.m_sText1, c.text1After) << c.name;
  }
}

TEST(LegacyDataModificationTest, BinaryFormAndValuesTextRoundTrip) {
  CLegacyDataModification record;
  record.m_nType = 1117;
  record.m_sText1 = "one";
  record.m_sText2 = "two";
  record.m_sUser = "user";
  record.m_dtModified = SLegacyDate{kLegacyDateValid, 44000.5};
  // The start date is left unset on purpose, so that a default date has to survive the round trip
  // as well.
  record.m_dtEnd = SLegacyDate{kLegacyDateValid, 44001.0};
  record.m_nTimeSteps = 12;
  record.m_asDataColumns = {"a", "b"};
  record.m_asFileRecords = {"f"};
  record.m_afValues = {1.5F, -2.0F};
  record.m_nExtra = 3;
  record.m_acPackedData = {9, 8};
  std::stringstream bytes;
  {
    // The archive has a block of its own because cereal guarantees its output to be complete only
    // once the archive is destroyed, and the bytes are read back right after.
    cereal::BinaryOutputArchive out(bytes);
    record.save(out);
  }
  CLegacyDataModification back;
  {
    cereal::BinaryInputArchive in(bytes);
    back.load(in);
  }
  EXPECT_EQ(back.m_nType, 1117);
  EXPECT_EQ(back.m_sText1, "one");
  EXPECT_EQ(back.m_sText2, "two");
  EXPECT_EQ(back.m_sUser, "user");
  EXPECT_EQ(back.m_dtModified, record.m_dtModified);
  EXPECT_EQ(back.m_dtStart, SLegacyDate{});
  EXPECT_EQ(back.m_dtEnd, record.m_dtEnd);
  EXPECT_EQ(back.m_asDataColumns, record.m_asDataColumns);
  EXPECT_EQ(back.m_asFileRecords, record.m_asFileRecords);
  EXPECT_EQ(back.m_afValues, record.m_afValues);
  EXPECT_EQ(back.m_nExtra, 3);
  EXPECT_EQ(back.m_acPackedData, record.m_acPackedData);

  // Each value is written with four decimals, and ">|<" stands between two values but not after
  // the last.
  EXPECT_EQ(record.GetValuesText(), "1.5000>|<-2.0000");
  CLegacyDataModification fromText;
  fromText.m_afValues = {7.0F};
  fromText.SetValuesFromText("1.5000>|<-2.0000");
  // The values from the text are added behind those already there, so the 7 stays in front. A
  // caller who wants to replace the values has to clear the list first.
  EXPECT_EQ(fromText.m_afValues, (std::vector<float>{7.0F, 1.5F, -2.0F}));
  EXPECT_EQ(CLegacyDataModification().GetValuesText(), "");
}

TEST(LegacyWorkbookNamesTest, UnnamedAndRepeatedNames) {
  const struct {
    std::vector<std::string> names;
    std::vector<std::string> expected;
  } cases[] = {
      {{"", "", "Speed", ""}, {"Column_1", "Column_2", "Speed", "Column_4"}},
      {{"", "", "Column_1", ""}, {"Column_1 A", "Column_2", "Column_1 B", "Column_4"}},
      {{"T", "T", "T"}, {"T A", "T B", "T C"}},
  };
  // Generated names use the position among all columns, so the fourth column becomes Column_4 even
  // when it is only the third without a name. In the second case the first column turns into
  // Column_1 and meets a stored Column_1: both get a letter, while Column_2 and Column_4 stay
  // bare.
  for (const auto& c : cases) {
    SLegacyWindDataSequence sequence;
    for (const auto& name : c.names) {
      sequence.m_aColumns.emplace_back(&sequence).m_sName = name;
    }
    sequence.NameUnnamedColumns();
    EXPECT_EQ(sequence.GetColumnNames(), c.expected);
  }
}

TEST(LegacyWorkbookNamesTest, RelatedColumnIndex) {
  SLegacyWindDataSequence sequence;
  // The sequence has a single column, yet the related index is 4: the stored number is handed back
  // without a check that such a column exists.
  sequence.m_aColumns.emplace_back(&sequence).m_relatedColumns[kRelatedMaximum] = 4;
  EXPECT_EQ(sequence.GetRelatedColumnIndex(0, kRelatedMaximum), 4);
  EXPECT_EQ(sequence.GetRelatedColumnIndex(0, kRelatedMinimum), -1);
  // Index 1 is one past the only column, the nearest value that has to be turned down.
  EXPECT_EQ(sequence.GetRelatedColumnIndex(1, kRelatedMaximum), -1);
  EXPECT_EQ(sequence.GetRelatedColumnIndex(-1, kRelatedMaximum), -1);
}

}  // namespace
}  // namespace LegacyFileOpen
