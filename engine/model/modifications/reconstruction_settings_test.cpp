/*
 * Builds gap-filling settings with known values, sends them through their binary records, XML and
 * JSON settings files and a small workbook, and checks what comes back. Binary tests compare whole
 * records or assemble them item by item, so a change to the stored order or widths shows up as a
 * byte difference. File tests load into an object that already holds other values, which separates
 * a key that was read from one the file does not carry. Workbook tests share a fixture with two
 * datasets, where column keys are resolved, filtered by kind and cut down to one dataset.
 */
#include "engine/model/modifications/reconstruction_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <fstream>
#include <sstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/column/data_column.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::LoadBinary;
using testing::SaveBinary;

CDateRange Range(const char* start, const char* end) { return CDateRange(testing::T(start), testing::T(end)); }

// Each shared field gets a value other than its default in the header, for example 16 speed
// sectors instead of 12, so one that a save, load or copy skips cannot pass by accident. The flag
// IDs all differ, which exposes a swap between two marks. Byte offsets in later tests depend on
// the text lengths here, so changing a name means recomputing them.
CModSettingsReconstruction FullSettings() {
  CModSettingsReconstruction settings;
  settings.m_idDataset = "Mast";
  settings.m_eMechanism = EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED;
  settings.m_eSpeedAlgorithm = EMCPAlgorithm::VARIANCE_RATIO;
  settings.m_cutoffWindSpeed = COptionalFloat(4.5f, true);
  settings.m_nSpeedSectors = 16;
  settings.m_eDirectionAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
  settings.m_nDirectionSectors = 8;
  settings.m_eTemperatureAlgorithm = EMCPAlgorithm::SPEEDSORT;
  settings.m_nTemperatureSectors = 2;
  settings.m_fMinimumRSquared = 0.7f;
  settings.m_bReplaceFlaggedData = false;
  settings.m_dateRange = COptionalDateRange(Range("2020-01-01T00:00Z", "2020-06-01T00:00Z"), true);
  settings.m_bFlagReconstructedData = true;
  settings.m_idFlagAcrossDatasets = "Across";
  settings.m_idFlagWithinDataset = "Within";
  settings.m_idFlagWithinDataset2 = "Within 2";
  settings.m_idFlagMarkov = "Markov";
  settings.m_asColumnsToReconstruct = {"S80", "D78"};
  settings.m_asPatternReferenceColumns = {"S60"};
  // The second key names the settings' own dataset on purpose: the stored list keeps it, and it is
  // filtered out when the references of other datasets are asked for.
  settings.m_akMCPReferenceColumns = {TriKey("Ref", "", "S10"), TriKey("Mast", "", "S40")};
  settings.m_aMetadata = {CDatasetMetadata("Ref", "Reference", 0xff0000), CDatasetMetadata("Mast", "Mast", 7)};
  return settings;
}

// The bytes of the common part, as the settings write it.
std::string CommonPart(const CModSettingsReconstruction& settings) {
  // The archive lives in an inner scope so that it is destroyed, and its output complete, before
  // the stream's text is taken.
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    settings.SaveCommon(ar);
  }
  return stream.str();
}

TEST(ReconstructionSettings, BinaryRecordRoundTrips) {
  const CModSettingsReconstruction settings = FullSettings();
  const std::string bytes = SaveBinary(settings);
  CModSettingsReconstruction read;
  LoadBinary(read, bytes);
  EXPECT_TRUE(read.IsEqualTo(settings));
  EXPECT_EQ(read.m_eDirectionAlgorithm, EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  EXPECT_EQ(read.m_nDirectionSectors, 8u);
  // Comparing the bytes is stricter than IsEqualTo, which lets small differences in minimum R² and
  // in the case of flag IDs through.
  EXPECT_EQ(SaveBinary(read), bytes);

  // Copies keep the direction fit with every other field.
  CModSettingsReconstruction copy;
  // Assignment and copy construction are written separately in the class, so each is checked; a
  // field forgotten in either one changes the bytes.
  copy = settings;
  EXPECT_EQ(SaveBinary(copy), bytes);
  EXPECT_EQ(SaveBinary(CModSettingsReconstruction(settings)), bytes);

  // Tolerances of the comparison.
  CModSettingsReconstruction close = settings;
  // The difference of 0.00004 lies within the tolerance, while 0.71 below is 0.01 away and breaks
  // equality by itself, as the flag's changed case was already accepted.
  close.m_fMinimumRSquared = 0.70004f;
  close.m_idFlagMarkov = "MARKOV";
  EXPECT_TRUE(close.IsEqualTo(settings));
  close.m_fMinimumRSquared = 0.71f;
  EXPECT_FALSE(close.IsEqualTo(settings));

  std::string newer = bytes;
  // The record starts with its 16-bit schema, low byte first, so this turns schema 2 into 3 and
  // leaves the rest intact.
  newer[0] = 3;
  testing::ExpectTooRecent(
      [&] { LoadBinary(read, newer); },
      "The 'CModSettingsReconstruction' class had an archive schema too recent for this version of Aeolyte");
}

// The current record, byte by byte in its stored order: what files written
// before keep reading and what they are written as.
TEST(ReconstructionSettings, CurrentRecordKeepsItsBytes) {
  const CModSettingsReconstruction settings = FullSettings();
  std::string expected;
  AppendBytes(expected, std::uint16_t{2});
  // These bytes come from the class itself, so this test fixes where the common part stands but
  // not what it contains. The date range and the column keys further down are likewise taken from
  // their own save methods.
  expected += CommonPart(settings);
  // The mechanism comes first, stored as a 32-bit number: PATTERN_BASED_AND_MARKOV_BASED is 1. The
  // next number, 2, is the speed algorithm VARIANCE_RATIO. Renumbering either enum would change
  // the meaning of records already stored.
  AppendBytes(expected, std::int32_t{1});
  AppendBytes(expected, std::int32_t{2});
  // The cutoff wind speed takes three items: a 16-bit zero, the value and one byte for whether it
  // is set. The value is stored apart from that byte.
  AppendBytes(expected, std::uint16_t{0});
  AppendBytes(expected, 4.5f);
  AppendBytes(expected, std::uint8_t{1});
  AppendBytes(expected, std::uint64_t{16});
  // Each fit is an algorithm number followed by a 64-bit sector count: LINEAR_LEAST_SQUARES is 0
  // with 8 sectors for direction, then SPEEDSORT is 4 with 2 sectors for temperature.
  AppendBytes(expected, std::int32_t{0});
  AppendBytes(expected, std::uint64_t{8});
  AppendBytes(expected, std::int32_t{4});
  AppendBytes(expected, std::uint64_t{2});
  AppendBytes(expected, 0.7f);
  AppendBytes(expected, std::uint8_t{0});
  expected += SaveBinary(settings.m_dateRange);
  AppendBytes(expected, std::uint8_t{1});
  for (const char* flag : {"Across", "Within", "Within 2", "Markov"}) {
    AppendText(expected, flag);
  }
  // Each list is preceded by a 64-bit count. The order is columns to fill, pattern references, MCP
  // references, metadata; the first two hold bare column IDs and the third full keys.
  AppendBytes(expected, std::uint64_t{2});
  AppendText(expected, "S80");
  AppendText(expected, "D78");
  AppendBytes(expected, std::uint64_t{1});
  AppendText(expected, "S60");
  AppendBytes(expected, std::uint64_t{2});
  expected += SaveBinary(TriKey("Ref", "", "S10")) + SaveBinary(TriKey("Mast", "", "S40"));
  AppendBytes(expected, std::uint64_t{2});
  for (const CDatasetMetadata& record : settings.m_aMetadata) {
    // Each metadata record carries a 32-bit schema of its own, unlike the 16-bit one that opens
    // the settings.
    AppendBytes(expected, std::int32_t{0});
    AppendText(expected, record.m_sDatasetID);
    AppendText(expected, record.m_sNickname);
    AppendBytes(expected, record.m_uColor);
  }
  EXPECT_EQ(SaveBinary(settings), expected);

  // Cut from workbook-level settings, the per-dataset record carries every
  // shared field with the dataset's own columns.
  CWorkbookSettingsReconstruction workbook;
  // The cast limits the assignment to the shared base, so the workbook's two lists of full keys
  // stay empty until they are filled below.
  static_cast<SReconstructionCommonSettings&>(workbook) = settings;
  // The Ref key sits between two Mast keys, so the cut has to drop it and still keep S80 before
  // D78 to match the expected bytes.
  workbook.m_akColumnsToReconstruct = {TriKey("Mast", "", "S80"), TriKey("Ref", "", "S10"), TriKey("Mast", "", "D78")};
  workbook.m_akPatternReferenceColumns = {TriKey("Mast", "", "S60")};
  CModSettingsReconstruction cut;
  cut.SetFromWorkbookSettings("Mast", workbook);
  // The workbook-level settings have no mechanism to hand over, so it is set here, as is the
  // session step; otherwise a difference in them could hide whether the shared fields match.
  cut.m_eMechanism = settings.m_eMechanism;
  cut.m_iSessionStep = settings.m_iSessionStep;
  EXPECT_EQ(SaveBinary(cut), expected);
}

TEST(ReconstructionSettings, NewAndResetSettingsHoldADirectionFit) {
  // Items 7 and 8 of the record: the direction algorithm and sectors.
  for (const CModSettingsReconstruction& settings : {CModSettingsReconstruction(), [] {
         CModSettingsReconstruction reset;
         // Without a dataset the reset still has to leave a usable direction fit. It does not set
         // one itself, so the values come from the member defaults.
         reset.ResetForDataset(nullptr);
         return reset;
       }()}) {
    EXPECT_EQ(settings.m_eDirectionAlgorithm, EMCPAlgorithm::CONSTANT_OFFSET);
    EXPECT_EQ(settings.m_nDirectionSectors, 1u);
    CModSettingsReconstruction read;
    // Starting from another algorithm proves that the load overwrites it rather than leaving a
    // default that happens to match.
    read.m_eDirectionAlgorithm = EMCPAlgorithm::WEIBULL_FIT;
    LoadBinary(read, SaveBinary(settings));
    EXPECT_EQ(read.m_eDirectionAlgorithm, EMCPAlgorithm::CONSTANT_OFFSET);
  }
}

TEST(ReconstructionSettings, OlderSchemas) {
  const CModSettingsReconstruction settings = FullSettings();
  // Schema 1: no fits; the cutoff wind speed keeps its value.
  std::string one;
  AppendBytes(one, std::uint16_t{1});
  one += CommonPart(settings);
  // In schema 1 the mechanism is followed directly by the byte for replacing flagged data; the
  // fits, cutoff and minimum R² that schema 2 stores between them are absent.
  AppendBytes(one, std::int32_t{1});
  AppendBytes(one, std::uint8_t{0});
  std::string range = SaveBinary(settings.m_dateRange);
  one += range;
  AppendBytes(one, std::uint8_t{1});
  for (const char* flag : {"A", "W", "W2", "M"}) {
    AppendText(one, flag);
  }
  AppendBytes(one, std::uint64_t{1});
  AppendText(one, "S80");
  AppendBytes(one, std::uint64_t{0});
  AppendBytes(one, std::uint64_t{0});
  AppendBytes(one, std::uint64_t{1});
  AppendBytes(one, std::int32_t{0});
  AppendText(one, "Ref");
  AppendText(one, "Reference");
  AppendBytes(one, std::uint32_t{5});
  CModSettingsReconstruction read;
  // A set cutoff beforehand shows that it survives the load, while the other absent fields get
  // markers: UNKNOWN for the algorithms, 0 sectors and -1 for minimum R².
  read.m_cutoffWindSpeed = COptionalFloat(6.0f, true);
  LoadBinary(read, one);
  EXPECT_EQ(read.m_eSpeedAlgorithm, EMCPAlgorithm::UNKNOWN);
  EXPECT_EQ(read.m_eDirectionAlgorithm, EMCPAlgorithm::UNKNOWN);
  EXPECT_EQ(read.m_eTemperatureAlgorithm, EMCPAlgorithm::UNKNOWN);
  EXPECT_EQ(read.m_nSpeedSectors + read.m_nDirectionSectors + read.m_nTemperatureSectors, 0u);
  EXPECT_EQ(read.m_fMinimumRSquared, -1.0f);
  EXPECT_EQ(read.m_cutoffWindSpeed, COptionalFloat(6.0f, true));
  EXPECT_EQ(read.m_eMechanism, EReconstructionMechanism::PATTERN_BASED_AND_MARKOV_BASED);
  EXPECT_FALSE(read.m_bReplaceFlaggedData);
  EXPECT_EQ(read.m_idFlagWithinDataset2, "W2");
  EXPECT_EQ(read.m_asColumnsToReconstruct, std::vector<std::string>{"S80"});
  ASSERT_EQ(read.m_aMetadata.size(), 1u);
  EXPECT_EQ(read.m_aMetadata.front(), CDatasetMetadata("Ref", "Reference", 5));

  // A metadata record of a later schema, and one with an impossible schema.
  for (const std::int32_t schema : {1, 70000}) {
    std::string later = one;
    // Counted back from the end, the single metadata record is a colour (4), a nickname (8 for its
    // length, 9 for the text), an ID (8 and 3) and a schema (4). Its schema therefore starts 36
    // bytes before the end. Changing Ref or Reference above moves this offset.
    later.replace(later.size() - 4 - 8 - 9 - 8 - 3 - 4, 4, std::string(reinterpret_cast<const char*>(&schema), 4));
    testing::ExpectTooRecent([&] { LoadBinary(read, later); },
                             schema == 1 ? "The 'CDatasetMetadata' class had an archive schema too recent for this "
                                           "version of Aeolyte"
                                         : "The 'CDatasetMetadata' class had an unexpected archive schema");
  }

  // Schema 0: the first form; its column selection is read and dropped,
  // and the lists keep what they held.
  std::string zero;
  AppendBytes(zero, std::uint16_t{0});
  zero += CommonPart(settings);
  // Here the two option bytes and the four marks come before the date range, unlike in schema 1,
  // so the two layouts cannot share one reading order.
  AppendBytes(zero, std::uint8_t{1});
  AppendBytes(zero, std::uint8_t{0});
  for (const char* flag : {"A0", "W0", "", "M0"}) {
    AppendText(zero, flag);
  }
  AppendBytes(zero, std::int32_t{77});
  zero += range;
  AppendBytes(zero, std::int32_t{0});
  // This is the column selection's own schema: 10 is accepted, while 11 is refused at the end of
  // this test.
  AppendBytes(zero, std::int32_t{10});
  AppendText(zero, "dataset");
  AppendText(zero, "other");
  AppendBytes(zero, std::uint64_t{1});
  AppendText(zero, "S80");
  AppendBytes(zero, std::uint64_t{1});
  AppendBytes(zero, std::int32_t{3});
  AppendBytes(zero, std::int32_t{1});
  AppendBytes(zero, std::uint64_t{0});
  // The target starts full, so the checks can tell replaced values from kept ones: the marks and
  // options change, while the column list and the speed fit stay. Schema 1 instead resets the fits
  // to markers.
  CModSettingsReconstruction first = FullSettings();
  LoadBinary(first, zero);
  EXPECT_EQ(first.m_eMechanism, EReconstructionMechanism::PATTERN_BASED);
  EXPECT_TRUE(first.m_bReplaceFlaggedData);
  EXPECT_FALSE(first.m_bFlagReconstructedData);
  EXPECT_EQ(first.m_idFlagAcrossDatasets, "A0");
  EXPECT_EQ(first.m_asColumnsToReconstruct, FullSettings().m_asColumnsToReconstruct);
  EXPECT_EQ(first.m_eSpeedAlgorithm, EMCPAlgorithm::VARIANCE_RATIO);
  // A selection record newer than the program.
  std::string newerSelection = zero;
  // The offset skips the schema (2), the common part, two option bytes, four text lengths of 8
  // with 6 characters in all (A0, W0, empty, M0), a 4-byte number, the range and another 4-byte
  // number. It lands on the low byte of the selection's schema, raising it from 10 to 11.
  newerSelection[2 + CommonPart(settings).size() + 2 + 4 * 8 + 6 + 4 + range.size() + 4] = 11;
  testing::ExpectTooRecent(
      [&] { LoadBinary(first, newerSelection); },
      "The 'CSchemaZeroDSS' class had an archive schema too recent for this version of Aeolyte");
}

TEST(ReconstructionSettings, CountsBeyondTheBytesLeftAreRefused) {
  const std::string bytes = SaveBinary(FullSettings());
  // The count of the metadata records, the last list, made huge.
  std::string damaged = bytes;
  // From the end, the Mast record takes 32 bytes and the Ref record 36, and the 8-byte count
  // stands before both, so it begins 76 bytes before the end. The sizes follow the names in
  // FullSettings.
  const std::size_t metadataCount = bytes.size() - (4 + 8 + 3 + 8 + 9 + 4) - (4 + 8 + 4 + 8 + 4 + 4) - 8;
  // The loader has to reject this count before reserving room for it, since no memory could hold
  // that many records.
  const std::uint64_t huge = 1ull << 60;
  damaged.replace(metadataCount, 8, std::string(reinterpret_cast<const char*>(&huge), 8));
  CModSettingsReconstruction read;
  // Another exception type, such as a failed allocation, is not caught here and fails the test
  // too, so the refusal has to be the archive's own error.
  try {
    LoadBinary(read, damaged);
    ADD_FAILURE() << "a damaged count was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// The settings through a settings file of the path's form and back.
template <typename T>
T ThroughFile(const T& settings, const std::string& path, T read) {
  // The object loaded into is this function's own copy, so the caller's starting values stay
  // unchanged and can be compared with the result.
  EXPECT_TRUE(SaveTextArchiveFile(path, settings, {}));
  EXPECT_TRUE(LoadTextArchiveFile(path, read, {}));
  return read;
}

// A file that cannot be opened gives empty text, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

class ReconstructionSettingsFiles : public ::testing::Test {
 protected:
  file_functions::CTemporaryFolder m_folder{"reconstruction_settings"};
  // The name is appended without a separator, so the folder's path has to end in one.
  std::string Path(const std::string& name) const { return m_folder.GetPath() + name; }
};

TEST_F(ReconstructionSettingsFiles, DatasetSettingsRoundTripInXmlAndJson) {
  const CModSettingsReconstruction settings = FullSettings();
  for (const char* name : {"gap.xml", "gap.json"}) {
    SCOPED_TRACE(name);
    CModSettingsReconstruction before;
    // These starting values are not in the file, so they must come through the load untouched.
    before.m_eSpeedAlgorithm = EMCPAlgorithm::WEIBULL_FIT;
    before.m_aMetadata = {CDatasetMetadata("Kept", "", 0)};
    const CModSettingsReconstruction read = ThroughFile(settings, Path(name), before);
    EXPECT_EQ(read.m_idDataset, "Mast");
    EXPECT_EQ(read.m_eMechanism, settings.m_eMechanism);
    EXPECT_EQ(read.m_bReplaceFlaggedData, settings.m_bReplaceFlaggedData);
    EXPECT_TRUE(read.m_dateRange.IsSet());
    EXPECT_EQ(read.m_dateRange.GetStart(), settings.m_dateRange.GetStart());
    EXPECT_EQ(read.m_dateRange.GetEnd(), settings.m_dateRange.GetEnd());
    EXPECT_EQ(read.m_idFlagAcrossDatasets, "Across");
    EXPECT_EQ(read.m_idFlagWithinDataset, "Within");
    EXPECT_EQ(read.m_idFlagWithinDataset2, "Within");  // one key sets both
    EXPECT_EQ(read.m_idFlagMarkov, "Markov");
    EXPECT_EQ(read.m_asColumnsToReconstruct, settings.m_asColumnsToReconstruct);
    EXPECT_EQ(read.m_asPatternReferenceColumns, settings.m_asPatternReferenceColumns);
    EXPECT_EQ(read.m_akMCPReferenceColumns, settings.m_akMCPReferenceColumns);
    // Not part of the file.
    EXPECT_EQ(read.m_eSpeedAlgorithm, EMCPAlgorithm::WEIBULL_FIT);
    EXPECT_EQ(read.m_aMetadata, before.m_aMetadata);
  }
  const std::string xml = ReadFile(Path("gap.xml"));
  EXPECT_NE(xml.find("<reconstruction_settings>"), std::string::npos);
  EXPECT_NE(xml.find("<reconstruction_mechanisms>PATTERN_BASED_AND_MARKOV_BASED</reconstruction_mechanisms>"),
            std::string::npos);
  EXPECT_NE(xml.find("<reference_columns_MCP_based size=\"dynamic\">"), std::string::npos);
  // The mechanism is written before the column lists; the check compares text positions in the XML
  // form.
  EXPECT_LT(xml.find("reconstruction_mechanisms"), xml.find("columns_to_reconstruct"));
}

TEST_F(ReconstructionSettingsFiles, DatasetSettingsOptionalKeysAndOlderForms) {
  CModSettingsReconstruction settings;
  // With the first within-dataset mark empty, the second one is what the shared key carries, and
  // loading puts it in both. When both are filled, as in the round trip above, the first wins.
  settings.m_idFlagWithinDataset2 = "Second";
  // A number outside the enum is written as a placeholder name rather than failing, and is read
  // back as UNKNOWN.
  settings.m_eMechanism = static_cast<EReconstructionMechanism>(9);
  for (const char* name : {"gap.xml", "gap.json"}) {
    CModSettingsReconstruction before;
    // An empty mark is not written, so the mark held before the load remains. The date range
    // behaves differently: an unset one clears a range that was set.
    before.m_idFlagAcrossDatasets = "Kept";
    before.m_dateRange = COptionalDateRange(Range("2021-01-01T00:00Z", "2021-02-01T00:00Z"), true);
    const CModSettingsReconstruction read = ThroughFile(settings, Path(name), before);
    EXPECT_EQ(read.m_idFlagWithinDataset, "Second") << name;
    EXPECT_EQ(read.m_idFlagWithinDataset2, "Second") << name;
    EXPECT_EQ(read.m_idFlagAcrossDatasets, "Kept") << name;  // absent key
    EXPECT_FALSE(read.m_dateRange.IsSet()) << name;
    EXPECT_EQ(read.m_eMechanism, EReconstructionMechanism::UNKNOWN) << name;
  }
  const std::string xml = ReadFile(Path("gap.xml"));
  // The angle brackets of the placeholder are escaped in the XML text, so the search has to use
  // the escaped form.
  EXPECT_NE(xml.find("<reconstruction_mechanisms>&lt;unknown&gt;</reconstruction_mechanisms>"), std::string::npos);
  EXPECT_EQ(xml.find("flag_for_reconstructed_across_datasets"), std::string::npos);

  // The older date-range element, and a name the program does not know.
  std::ofstream(Path("older.xml"))
      << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar version=\"2\"><reconstruction_settings>"
         "<reconstruction_mechanisms>FILL_EVERYTHING</reconstruction_mechanisms>"
         "<replace_data_flagged_to_exclude>yes</replace_data_flagged_to_exclude>"
         "<date_range_to_reconstruct><UseDateRange>false</UseDateRange><DateRange>"
         "<start>2020-03-01T00:00:00Z</start><end>2020-04-01T00:00:00</end></DateRange>"
         "</date_range_to_reconstruct><flag_reconstructed_data>false</flag_reconstructed_data>"
         "<columns_to_reconstruct size=\"dynamic\"><value>S80</value></columns_to_reconstruct>"
         "<reference_columns_pattern_based size=\"dynamic\"/><reference_columns_MCP_based size=\"dynamic\">"
         "<column_key><column_id>S10</column_id><dataset_id>Ref</dataset_id></column_key>"
         "</reference_columns_MCP_based></reconstruction_settings></virarurar>\n";
  // The temporary output stream is destroyed at the end of the statement above, which closes the
  // file before it is loaded here.
  CModSettingsReconstruction older;
  older.m_idDataset = "Mine";
  ASSERT_TRUE(LoadTextArchiveFile(Path("older.xml"), older, {}));
  // The older file names no dataset, so the one held before the load is kept.
  EXPECT_EQ(older.m_idDataset, "Mine");
  EXPECT_EQ(older.m_eMechanism, EReconstructionMechanism::UNKNOWN);
  EXPECT_TRUE(older.m_bReplaceFlaggedData);
  EXPECT_TRUE(older.m_dateRange.IsSet());
  EXPECT_EQ(older.m_dateRange.GetStart(), testing::T("2020-03-01T00:00Z"));
  EXPECT_EQ(older.m_asColumnsToReconstruct, std::vector<std::string>{"S80"});
  // In the file the column comes before the dataset, whereas TriKey takes the dataset first; the
  // middle part, absent from the file, comes out empty.
  EXPECT_EQ(older.m_akMCPReferenceColumns, std::vector<TriKey>{TriKey("Ref", "", "S10")});
}

CWorkbookSettingsReconstruction FullWorkbookSettings() {
  CWorkbookSettingsReconstruction settings;
  settings.m_eSpeedAlgorithm = EMCPAlgorithm::MATRIX_TIME_SERIES;
  settings.m_cutoffWindSpeed = COptionalFloat(2.5f, true);
  settings.m_nSpeedSectors = 8;
  settings.m_eTemperatureAlgorithm = EMCPAlgorithm::LINEAR_LEAST_SQUARES;
  settings.m_nTemperatureSectors = 4;
  settings.m_dateRange = COptionalDateRange(Range("2020-01-01T00:00Z", "2020-03-01T00:00Z"), true);
  settings.m_fMinimumRSquared = 0.65f;
  settings.m_bReplaceFlaggedData = false;
  settings.m_bFlagReconstructedData = true;
  settings.m_idFlagAcrossDatasets = "A";
  settings.m_idFlagWithinDataset = "W";
  // Both within-dataset marks are equal because the workbook file stores only the first; a
  // different second one could not return from the file and would break the comparison.
  settings.m_idFlagWithinDataset2 = "W";
  settings.m_idFlagMarkov = "";
  settings.m_akColumnsToReconstruct = {TriKey("Mast", "", "S80")};
  settings.m_akMCPReferenceColumns = {TriKey("Ref", "", "S10")};
  // The second key has a non-empty middle part, so the file forms are checked with all three parts
  // of a key.
  settings.m_akPatternReferenceColumns = {TriKey("Mast", "", "S60"), TriKey("Mast", "R2", "S40")};
  return settings;
}

TEST_F(ReconstructionSettingsFiles, WorkbookSettingsRoundTripInXmlAndJson) {
  const CWorkbookSettingsReconstruction settings = FullWorkbookSettings();
  for (const char* name : {"all.xml", "all.json"}) {
    SCOPED_TRACE(name);
    CWorkbookSettingsReconstruction before;
    // The comparison leaves the direction fit out, so this different value does not stop the
    // settings from being equal; it is checked separately below.
    before.m_eDirectionAlgorithm = EMCPAlgorithm::SPEEDSORT;
    before.m_idFlagWithinDataset2 = "W";  // not in the file
    const CWorkbookSettingsReconstruction read = ThroughFile(settings, Path(name), before);
    EXPECT_TRUE(read == settings);
    EXPECT_EQ(read.m_eDirectionAlgorithm, EMCPAlgorithm::SPEEDSORT);  // not in the file
    EXPECT_EQ(read.m_idFlagMarkov, "");
  }
  EXPECT_NE(ReadFile(Path("all.json")).find("\"workbook_reconstruction_settings\""), std::string::npos);

  // The values stay in place and just their set state is turned off, while loading starts from
  // settings where both are set. The load therefore has to clear that state actively, even though
  // the XML has no cutoff key.
  CWorkbookSettingsReconstruction unset = settings;
  unset.m_cutoffWindSpeed.m_bIsSet = false;
  unset.m_dateRange = COptionalDateRange(settings.m_dateRange.GetRange(), false);
  for (const char* name : {"unset.xml", "unset.json"}) {
    const CWorkbookSettingsReconstruction read = ThroughFile(unset, Path(name), settings);
    EXPECT_FALSE(read.m_cutoffWindSpeed.m_bIsSet) << name;
    EXPECT_FALSE(read.m_dateRange.IsSet()) << name;
  }
  EXPECT_EQ(ReadFile(Path("unset.xml")).find("cutoff_wind_speed"), std::string::npos);
}

TEST(WorkbookReconstructionSettings, EqualityTolerances) {
  const CWorkbookSettingsReconstruction settings = FullWorkbookSettings();
  CWorkbookSettingsReconstruction other = settings;
  // A difference of 0.00002, a flag in another case and a different direction fit together still
  // count as equal.
  other.m_fMinimumRSquared = 0.65002f;
  other.m_idFlagAcrossDatasets = "a";
  other.m_eDirectionAlgorithm = EMCPAlgorithm::WEIBULL_FIT;
  EXPECT_TRUE(other == settings);
  // The same two pattern references in swapped order make the settings unequal: the lists compare
  // as sequences, not as sets.
  other.m_akPatternReferenceColumns = {settings.m_akPatternReferenceColumns[1], settings.m_akPatternReferenceColumns[0]};
  EXPECT_FALSE(other == settings);
  // Around zero a purely relative tolerance would call any two different values unequal. Here
  // 0.00005 still matches 0 and 0.0002 does not, so the limit lies between them.
  CWorkbookSettingsReconstruction zero;
  zero.m_fMinimumRSquared = 0.0f;
  CWorkbookSettingsReconstruction tiny = zero;
  tiny.m_fMinimumRSquared = 0.00005f;
  EXPECT_TRUE(zero == tiny);
  tiny.m_fMinimumRSquared = 0.0002f;
  EXPECT_FALSE(zero == tiny);
  CWorkbookSettingsReconstruction metadata = settings;
  metadata.m_aMetadata = {CDatasetMetadata("Mast", "Mast", 1)};
  EXPECT_FALSE(metadata == settings);
}

class ReconstructionWorkbook : public ::testing::Test {
 protected:
  ReconstructionWorkbook() {
    // The six steps run from 00:00 to 01:00, as the period check further down shows, so each lasts
    // ten minutes. Ref starts seven months earlier, which makes its start the overall one.
    CDataset& mast = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00Z", 6);
    mast.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_sNickname = "Mast nick";
    mast.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_crColor = 0x00ff00;
    CDataColumn& s80 = testing::AddColumn(*mast.m_pDataFrame, "S80", 3, 1, 80.0f);
    CDataColumn& sd80 = testing::AddColumn(*mast.m_pDataFrame, "S80 SD", 3, 2, 80.0f);
    // The links run both ways, pairing the mean with its standard deviation; the kind lookups in
    // the tests below are expected to turn S80 into S80 SD.
    testing::Link(sd80, s80, LINK_TO_MEAN);
    testing::Link(s80, sd80, LINK_TO_STATISTIC);
    testing::AddColumn(*mast.m_pDataFrame, "D78", 5, 1, 78.0f);
    testing::AddColumn(*mast.m_pDataFrame, "T2", 6, 1, 2.0f);
    mast.m_pDataFrame->GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    CDataset& reference = testing::AddDataset(m_workbook, "Ref", "2019-06-01T00:00Z", 6);
    testing::AddColumn(*reference.m_pDataFrame, "S10", 3, 1, 10.0f);
  }

  // Declared before the workbook, the preferences are set up before it is built and outlive it.
  testing::CScopedPreferences m_preferences;
  CWorkbook m_workbook;
};

TEST_F(ReconstructionWorkbook, ResetForADataset) {
  // Starting from full settings shows what the reset clears: the columns to fill must end up
  // empty, and the earlier pattern reference S60 must be gone.
  CModSettingsReconstruction settings = FullSettings();
  settings.ResetForDataset(m_workbook.FindDataset("Mast"));
  EXPECT_EQ(settings.m_idDataset, "Mast");
  EXPECT_EQ(settings.m_iSessionStep, 4);
  // S80 SD is absent because it is not a mean column; the others follow the frame's order.
  EXPECT_EQ(settings.m_asPatternReferenceColumns, (std::vector<std::string>{"S80", "D78", "T2"}));
  EXPECT_TRUE(settings.m_asColumnsToReconstruct.empty());
  EXPECT_FALSE(settings.m_dateRange.IsSet());
  EXPECT_EQ(settings.m_dateRange.GetStart(), testing::T("2020-01-01T00:00Z"));
  const std::string synthesized =
      m_workbook.FindDataset("Mast")->m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
  EXPECT_EQ(settings.m_idFlagMarkov, synthesized);
  EXPECT_EQ(settings.m_idFlagWithinDataset2, synthesized);
  // The direction fit is not the reset's.
  EXPECT_EQ(settings.m_eDirectionAlgorithm, EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  // Of the three references, D78 and T2 are of other types and drop out, and S80 is replaced by
  // its standard deviation.
  EXPECT_EQ(settings.GetPatternReferenceColumns(*m_workbook.FindDataset("Mast")->m_pDataFrame,
                                                MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD)),
            std::vector<std::string>{"S80 SD"});
}

TEST_F(ReconstructionWorkbook, ColumnsToReconstructAndTheirDatasets) {
  CWorkbookSettingsReconstruction settings;
  // Ref is listed first although it comes second in the workbook, which separates results that
  // follow the key order, such as the metadata, from those that follow the dataset order.
  const std::vector<TriKey> keys{TriKey("Ref", "", "S10"), TriKey("Mast", "", "S80")};
  EXPECT_TRUE(settings.SetColumnsToReconstruct(m_workbook, keys));
  EXPECT_FALSE(settings.m_dateRange.IsSet());
  EXPECT_EQ(settings.m_dateRange.GetStart(), testing::T("2019-06-01T00:00Z"));
  // The period spans both datasets, from the earlier start in Ref to the later end in Mast, with
  // the gap between them included.
  EXPECT_EQ(settings.m_dateRange.GetEnd(), testing::T("2020-01-01T01:00Z"));
  EXPECT_EQ(settings.m_aMetadata, (std::vector<CDatasetMetadata>{CDatasetMetadata("Ref", "", 0),
                                                                  CDatasetMetadata("Mast", "Mast nick", 0x00ff00)}));
  // Emptying the records makes a refresh visible: the second call gets the same list, so it must
  // return false before rebuilding them.
  settings.m_aMetadata.clear();
  EXPECT_FALSE(settings.SetColumnsToReconstruct(m_workbook, keys));
  EXPECT_TRUE(settings.m_aMetadata.empty());

  // For S80 in Mast just the first key qualifies: D78 lies in the same dataset and is a direction,
  // and Gone names a dataset the workbook does not have.
  settings.m_akMCPReferenceColumns = {TriKey("Ref", "", "S10"), TriKey("Mast", "", "D78"), TriKey("Gone", "", "X")};
  EXPECT_EQ(settings.GetMCPReferenceColumnsFor(m_workbook, TriKey("Mast", "", "S80")),
            std::vector<TriKey>{TriKey("Ref", "", "S10")});
  // S10 in Ref has no standard deviation beside it, so it yields nothing rather than its own mean.
  EXPECT_EQ(settings.GetColumnsToReconstructOfKind(m_workbook, MakeTypeKey(EMeasurementType::HWS, EMeasurementSubtype::SD)),
            std::vector<TriKey>{TriKey("Mast", "", "S80 SD")});
  // In the workbook's dataset order; keys that do not resolve are dropped.
  EXPECT_EQ(settings.GetInvolvedColumns(m_workbook),
            (std::vector<TriKey>{TriKey("Mast", "", "S80"), TriKey("Mast", "", "D78"), TriKey("Ref", "", "S10")}));

  CModSettingsReconstruction mast;
  // The records are set by hand because the repeated call above left them empty.
  settings.m_aMetadata = {CDatasetMetadata("Ref", "", 0), CDatasetMetadata("Mast", "", 0)};
  settings.m_eDirectionAlgorithm = EMCPAlgorithm::BULK_SPEED_RATIO;
  mast.SetFromWorkbookSettings("Mast", settings);
  EXPECT_EQ(mast.m_asColumnsToReconstruct, std::vector<std::string>{"S80"});
  EXPECT_EQ(mast.m_eDirectionAlgorithm, EMCPAlgorithm::BULK_SPEED_RATIO);
  // The key of the missing dataset stays in this list: the method gets no workbook to resolve keys
  // against and compares dataset IDs alone, dropping D78 because it belongs to Mast.
  EXPECT_EQ(mast.GetMCPReferenceColumnsOfOtherDatasets(),
            (std::vector<TriKey>{TriKey("Ref", "", "S10"), TriKey("Gone", "", "X")}));
  EXPECT_EQ(mast.GetMetadataOfOtherDatasets(), std::vector<CDatasetMetadata>{CDatasetMetadata("Ref", "", 0)});
}

}  // namespace
}  // namespace aeolyx_engine_lib
