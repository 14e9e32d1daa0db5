/*
 * Checks scale and offset settings by loading records built byte by byte, by passing settings
 * through XML and JSON files, and by making bins from a small workbook. The hand-built records pin
 * the layout of schemas 10 to 13 independently of the writer, so a change in field order shows up
 * even if save and load change together. The file tests use a temporary folder, and the bin tests
 * build a dataset with one column "B" whose values fix the range.
 */
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using ScaleOffsetSettings = CModSettingsApplyScaleAndOffset;
using testing::AppendBytes;
using testing::AppendText;

// The record's head as every schema writes it: schema, the common part,
// the mode, the date range and the column IDs.
std::string Head(std::uint16_t schema, std::int32_t mode) {
  // The fields must follow the order in which load reads them. What comes after the head depends
  // on schema and mode, so each test appends that part itself.
  std::string bytes;
  AppendBytes(bytes, schema);
  AppendBytes(bytes, std::uint16_t{1});
  AppendBytes(bytes, std::int32_t{MOD_KIND_APPLY_SCALE_AND_OFFSET});
  AppendText(bytes, "ana");
  AppendText(bytes, "DS1");
  AppendBytes(bytes, mode);
  // The unset date range is written by the real writer, so this helper need not know that type's
  // layout.
  bytes += testing::SaveBinary(COptionalDateRange());
  AppendBytes(bytes, std::uint64_t{1});
  AppendText(bytes, "WS");
  return bytes;
}

void AppendPair(std::string& bytes, float scale, float offset) {
  // The pair's own schema, which is separate from that of the whole record.
  AppendBytes(bytes, std::uint16_t{0});
  AppendBytes(bytes, scale);
  AppendBytes(bytes, offset);
}

// A 64-bit count followed by the pairs, the shape shared by the month, hour, sector and bin tables
// and by each row of the sector and bin table.
void AppendPairs(std::string& bytes, const std::vector<SScaleOffset>& pairs) {
  AppendBytes(bytes, static_cast<std::uint64_t>(pairs.size()));
  for (const SScaleOffset& pair : pairs) {
    AppendPair(bytes, pair.m_fScale, pair.m_fOffset);
  }
}

TEST(ScaleAndOffsetSettings, Defaults) {
  const ScaleOffsetSettings settings;
  EXPECT_EQ(settings.GetKind(), MOD_KIND_APPLY_SCALE_AND_OFFSET);
  EXPECT_EQ(settings.m_iVariationMode, ScaleOffsetSettings::CONSTANT);
  EXPECT_EQ(settings.m_constant, (SScaleOffset{1, 0}));
  EXPECT_EQ(settings.m_aByMonth, std::vector<SScaleOffset>(12));
  EXPECT_EQ(settings.m_aByHour, std::vector<SScaleOffset>(24));
  EXPECT_TRUE(settings.m_aBySector.empty() && settings.m_aByBin.empty() && settings.m_aaByBinAndSector.empty());
  // Creating the settings by kind must give this class with the same defaults, since IsEqualTo
  // compares the exact type as well as the tables.
  EXPECT_TRUE(CreateModSettings(MOD_KIND_APPLY_SCALE_AND_OFFSET)->IsEqualTo(settings));
}

TEST(ScaleAndOffsetSettings, IdentityPairs) {
  // Both members are off by about half the tolerance of 0.0001; the next two cases move one member
  // at a time to about ten times the tolerance.
  EXPECT_TRUE(IsIdentityScaleOffset({1.00005f, 0.00005f}));
  EXPECT_FALSE(IsIdentityScaleOffset({1.001f, 0.0f}));
  EXPECT_FALSE(IsIdentityScaleOffset({1.0f, 0.001f}));
  // The offset is fine here, so the result rests on the scale alone: multiplying by 0 wipes out
  // the values.
  EXPECT_FALSE(IsIdentityScaleOffset({0.0f, 0.0f}));
}

TEST(ScaleAndOffsetSettings, RecordsOfEverySchema) {
  // Schema 10: no direction column, no bins, no flags.
  std::string ten = Head(10, ScaleOffsetSettings::BY_SECTOR);
  // In schema 10 the table follows the column IDs directly, and the record ends with it.
  AppendPairs(ten, {{2, 0}, {3, 1}});
  ScaleOffsetSettings read10;
  testing::LoadBinary(read10, ten);
  EXPECT_EQ(read10.m_idDataset, "DS1");
  EXPECT_EQ(read10.m_asColumnIDs, std::vector<std::string>{"WS"});
  EXPECT_EQ(read10.m_aBySector, (std::vector<SScaleOffset>{{2, 0}, {3, 1}}));
  EXPECT_EQ(read10.m_idDirectionColumn, "");
  EXPECT_EQ(read10.m_aByMonth, std::vector<SScaleOffset>(12));  // other tables keep their defaults

  // Schema 11 adds the direction column at the end.
  std::string eleven = Head(11, ScaleOffsetSettings::BY_SECTOR);
  AppendPairs(eleven, {{2, 0}});
  AppendText(eleven, "WD");
  ScaleOffsetSettings read11;
  testing::LoadBinary(read11, eleven);
  EXPECT_EQ(read11.m_idDirectionColumn, "WD");

  // Schema 12 adds the bin column and width, but no edges.
  std::string twelve = Head(12, ScaleOffsetSettings::BY_BIN);
  // The bin column and width stand before the table, unlike the direction column, which ends the
  // record.
  AppendText(twelve, "T");
  AppendBytes(twelve, 0.5f);
  AppendPairs(twelve, {{4, 0}});
  // From schema 11 on the direction column is read in every mode, so a record with bins needs this
  // text too.
  AppendText(twelve, "");
  ScaleOffsetSettings read12;
  testing::LoadBinary(read12, twelve);
  EXPECT_EQ(read12.m_idBinColumn, "T");
  EXPECT_EQ(read12.m_fBinWidth, 0.5f);
  EXPECT_EQ(read12.m_aByBin, (std::vector<SScaleOffset>{{4, 0}}));
  EXPECT_TRUE(read12.m_afBinEdges.empty());

  // Schema 13, sectors and bins: rows of different lengths become as long
  // as the first.
  std::string thirteen = Head(13, ScaleOffsetSettings::BY_SECTOR_AND_BIN);
  AppendText(thirteen, "T");
  AppendBytes(thirteen, 1.0f);
  // Three edges enclose two bins, matching the two rows appended below.
  AppendBytes(thirteen, std::uint64_t{3});
  for (float edge : {0.0f, 1.0f, 2.0f}) {
    AppendBytes(thirteen, edge);
  }
  // The two switches get different values, so reading them in the wrong order would fail the
  // checks.
  AppendBytes(thirteen, std::uint8_t{1});
  AppendBytes(thirteen, std::uint8_t{0});
  AppendBytes(thirteen, std::uint64_t{1});
  AppendText(thirteen, "F");
  AppendBytes(thirteen, std::uint64_t{2});
  // The first row sets the length: the second, with one pair, must gain two pairs of 1 / 0 to
  // reach three.
  AppendPairs(thirteen, {{2, 0}, {3, 0}, {4, 0}});
  AppendPairs(thirteen, {{5, 0}});
  AppendText(thirteen, "WD");
  ScaleOffsetSettings read13;
  testing::LoadBinary(read13, thirteen);
  EXPECT_EQ(read13.m_afBinEdges, (std::vector<float>{0, 1, 2}));
  EXPECT_TRUE(read13.m_bOnlyFlaggedData);
  EXPECT_FALSE(read13.m_bRemoveFlags);
  EXPECT_EQ(read13.m_asFlagIDs, std::set<std::string>{"F"});
  ASSERT_EQ(read13.m_aaByBinAndSector.size(), 2u);
  EXPECT_EQ(read13.m_aaByBinAndSector[1], (std::vector<SScaleOffset>{{5, 0}, {1, 0}, {1, 0}}));
  EXPECT_EQ(read13.m_idDirectionColumn, "WD");
  // The writer gives back the same bytes, the rows now of equal length.
  ScaleOffsetSettings again;
  testing::LoadBinary(again, testing::SaveBinary(read13));
  EXPECT_TRUE(again.IsEqualTo(read13));

  // A newer record, or a newer pair, is refused.
  testing::ExpectTooRecent([&] { ScaleOffsetSettings s; testing::LoadBinary(s, Head(14, 0)); },
                           "The 'CModSettingsApplyScaleAndOffset' class had an archive schema too recent for this "
                           "version of Aeolyte");
  // With schema 10 and the constant mode, the next bytes after the head are the pair, so the 1
  // lands on the pair's schema, where 0 is the highest accepted.
  std::string newerPair = Head(10, ScaleOffsetSettings::CONSTANT);
  AppendBytes(newerPair, std::uint16_t{1});
  testing::ExpectTooRecent([&] { ScaleOffsetSettings s; testing::LoadBinary(s, newerPair); },
                           "The 'SScaleOffset' class had an archive schema too recent for this version of Aeolyte");
  // A count the record cannot hold is refused before anything is allocated.
  std::string hostile = Head(10, ScaleOffsetSettings::BY_SECTOR);
  // The record ends right after a count of 2^60, so no pair could follow; the load must throw on
  // the count alone.
  AppendBytes(hostile, std::uint64_t{1} << 60);
  ScaleOffsetSettings s;
  EXPECT_THROW(testing::LoadBinary(s, hostile), callbacks::general_exception);
}

class ScaleAndOffsetSettingsFile : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return m_folder.GetPath() + name; }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the test loads the file.
  void Write(const char* name, const std::string& text) const { std::ofstream(Path(name)) << text; }

  testing::CScopedPreferences m_preferences;
  file_functions::CTemporaryFolder m_folder{"aeolyte_scale_offset_"};
};

TEST_F(ScaleAndOffsetSettingsFile, XmlAndJsonCarryModesZeroToThree) {
  ScaleOffsetSettings settings;
  settings.m_idDataset = "DS1";
  settings.m_asColumnIDs = {"WS", "WS2"};
  settings.m_dateRange =
      COptionalDateRange(CDateRange(testing::T("2020-01-01T00:00"), testing::T("2020-02-01T00:00")));
  settings.m_iVariationMode = ScaleOffsetSettings::BY_SECTOR;
  // All these numbers are exact in binary, so the text form gives them back without rounding and
  // equality can be tested directly.
  settings.m_aBySector = {{2, 0.5f}, {1, 0}, {0.5f, -1}};
  settings.m_idDirectionColumn = "WD";
  for (const char* name : {"s.xml", "s.json"}) {
    ASSERT_TRUE(SaveTextArchiveFile(Path(name), settings, {})) << name;
    ScaleOffsetSettings read;
    ASSERT_TRUE(LoadTextArchiveFile(Path(name), read, {})) << name;
    // Full equality holds although only the sector table is in the file, because the other tables
    // are at their defaults on both sides.
    EXPECT_TRUE(read.IsEqualTo(settings)) << name;
  }
  // Bins have no text form: the file names no table and the mode stays.
  settings.m_iVariationMode = ScaleOffsetSettings::BY_BIN;
  settings.m_aByBin = {{3, 0}};
  ASSERT_TRUE(SaveTextArchiveFile(Path("bins.xml"), settings, {}));
  ScaleOffsetSettings read;
  // A mode other than the default is set first, so that a load which reset the mode would be
  // noticed.
  read.m_iVariationMode = ScaleOffsetSettings::BY_HOUR_OF_DAY;
  ASSERT_TRUE(LoadTextArchiveFile(Path("bins.xml"), read, {}));
  EXPECT_EQ(read.m_iVariationMode, ScaleOffsetSettings::BY_HOUR_OF_DAY);
  EXPECT_TRUE(read.m_aByBin.empty());
}

TEST_F(ScaleAndOffsetSettingsFile, ReadingTheTextForm) {
  // The inner element is the name returned by GetElementName; the settings are read from inside
  // it.
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<virarurar>\n<scale_and_offset_settings>";
  const std::string tail = "</scale_and_offset_settings>\n</virarurar>\n";
  // Sectors without a direction column: the list is emptied, the mode kept.
  Write("no_wd.xml", head +
                         "<scale_and_offset_by_sector size=\"dynamic\"><value0><scale>2</scale></value0>"
                         "</scale_and_offset_by_sector>" +
                         tail);
  ScaleOffsetSettings read;
  ASSERT_TRUE(LoadTextArchiveFile(Path("no_wd.xml"), read, {}));
  EXPECT_EQ(read.m_iVariationMode, ScaleOffsetSettings::CONSTANT);
  EXPECT_TRUE(read.m_aBySector.empty());
  // A missing member keeps the entry's value; the list takes the file's length.
  Write("months.json",
        R"({"scale_and_offset_settings": {"column_IDs": ["WS"], "scale_and_offset_by_month": [{"scale": 2}, {"offset": 1}]}})");
  // The same object is reused: it still has its twelve default months, which the file cuts to two.
  // The first entry gives 2 / 0 and the second 1 / 1, each missing member coming from the default
  // pair.
  ASSERT_TRUE(LoadTextArchiveFile(Path("months.json"), read, {}));
  EXPECT_EQ(read.m_iVariationMode, ScaleOffsetSettings::BY_MONTH);
  EXPECT_EQ(read.m_aByMonth, (std::vector<SScaleOffset>{{2, 0}, {1, 1}}));
  EXPECT_EQ(read.m_asColumnIDs, std::vector<std::string>{"WS"});
  // More sectors than are ever labelled are refused and change nothing.
  std::string many = R"({"scale_and_offset_settings": {"WD_column_ID": "WD", "scale_and_offset_by_sector": [)";
  // 721 entries is one more than the limit. Empty objects are enough, since an entry may lack both
  // members, so the length is the only reason for refusal.
  for (int i = 0; i < 721; ++i) {
    many += i == 0 ? "{}" : ",{}";
  }
  Write("many.json", many + "]}}");
  const ScaleOffsetSettings before = read;
  EXPECT_FALSE(LoadTextArchiveFile(Path("many.json"), read, {}));
  // The direction column in the file is valid, yet the month table and mode from the previous load
  // must remain, which shows that nothing was taken over in part.
  EXPECT_TRUE(read.IsEqualTo(before));
}

TEST(ScaleAndOffsetSettingsBins, WidthSectorsAndUpdates) {
  CWorkbook workbook;
  auto dataset = std::make_unique<CDataset>(&workbook);
  dataset->m_sDatasetID = "DS1";
  testing::SetGrid(*dataset->m_pDataFrame, "2020-01-01T00:00", testing::kTenMinutes, 4);
  // The smallest and largest values, 0.3 and 17.6, are the range that the edges must enclose.
  testing::AddColumn(*dataset->m_pDataFrame, "B", 3, 1).GetValuesForWriting(TestWriteKey()) = {0.3f, 4.0f, 9.0f, 17.6f};
  workbook.m_apDatasets.push_back(std::move(dataset));

  ScaleOffsetSettings settings;
  settings.m_idDataset = "DS1";
  settings.m_idBinColumn = "B";
  EXPECT_FALSE(settings.BinsNeedUpdate("Other"));  // modes 0 to 3 never
  settings.m_iVariationMode = ScaleOffsetSettings::BY_SECTOR_AND_BIN;
  // The column matches, so it is the empty table that calls for an update.
  EXPECT_TRUE(settings.BinsNeedUpdate("B"));
  EXPECT_FALSE(settings.InitialiseBinsFromColumn(nullptr, 12));
  ASSERT_TRUE(settings.InitialiseBinsFromColumn(&workbook, 12));
  ASSERT_GE(settings.m_afBinEdges.size(), 2u);
  EXPECT_EQ(settings.m_aaByBinAndSector.size(), settings.m_afBinEdges.size() - 1);
  // The last row is checked because rows are created empty and filled to the number of sectors
  // only afterwards.
  EXPECT_EQ(settings.m_aaByBinAndSector.back().size(), 12u);
  EXPECT_LE(settings.m_afBinEdges.front(), 0.3f);
  EXPECT_GE(settings.m_afBinEdges.back(), 17.6f);
  EXPECT_FALSE(settings.BinsNeedUpdate("B"));
  EXPECT_TRUE(settings.BinsNeedUpdate("Other"));

  // A width within a relative 1e-4 changes nothing; another makes new bins.
  EXPECT_FALSE(settings.SetBinWidth(settings.m_fBinWidth * 1.00005f));
  ASSERT_TRUE(settings.SetBinWidth(5.0f));
  EXPECT_EQ(settings.m_fBinWidth, 5.0f);
  EXPECT_EQ(settings.m_aaByBinAndSector.size(), settings.m_afBinEdges.size() - 1);
  // The number of bins may change with the width, but each row, old or newly added, must keep the
  // 12 sectors.
  EXPECT_EQ(settings.m_aaByBinAndSector.back().size(), 12u);
  EXPECT_TRUE(settings.SetNumberOfSectors(8));
  EXPECT_EQ(settings.m_aaByBinAndSector.front().size(), 8u);
  settings.m_iVariationMode = ScaleOffsetSettings::BY_HOUR_OF_DAY;
  EXPECT_FALSE(settings.SetNumberOfSectors(8));
}

// A range beyond what a float spans gives no edges: no bins, and false.
TEST(ScaleAndOffsetSettingsBins, RangeWithoutEdges) {
  CWorkbook workbook;
  auto dataset = std::make_unique<CDataset>(&workbook);
  dataset->m_sDatasetID = "DS1";
  testing::SetGrid(*dataset->m_pDataFrame, "2020-01-01T00:00", testing::kTenMinutes, 2);
  // Each value fits in a float, but their distance of 6e38 is above the largest float, about
  // 3.4e38.
  testing::AddColumn(*dataset->m_pDataFrame, "B", 3, 1).GetValuesForWriting(TestWriteKey()) = {-3e38f, 3e38f};
  workbook.m_apDatasets.push_back(std::move(dataset));

  ScaleOffsetSettings settings;
  settings.m_idDataset = "DS1";
  settings.m_idBinColumn = "B";
  settings.m_iVariationMode = ScaleOffsetSettings::BY_BIN;
  EXPECT_FALSE(settings.InitialiseBinsFromColumn(&workbook, 12));
  EXPECT_TRUE(settings.m_afBinEdges.empty());
  EXPECT_TRUE(settings.m_aByBin.empty());
  // The range taken from the column is still held after the failure, so a given width of 1 meets
  // the same range and fails as well. As no width is set, the request does not count as unchanged
  // and reaches the edge calculation.
  EXPECT_FALSE(settings.SetBinWidth(1.0f));
}

}  // namespace
}  // namespace aeolyx_engine_lib
