/*
 * Pins the binary layout, the defaults, the equality and the refusals of the two append settings
 * classes. Expected records are built piece by piece and compared with what save writes, then
 * loaded into new objects to show which fields come back. The damage cases take a good record and
 * change one byte by its offset or cut the last one, so they rest on the same layout. Each test
 * holds a CScopedPreferences, under which the user name is expected to be "ana".
 */
#include "engine/editing/modifications/append/mod_settings_append.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AppendBytes;
using testing::AppendText;
using testing::CScopedPreferences;

// Also fills the links in use and the settings file path, which the constructor from paths must
// not carry over, so that a test can see them dropped. One link has an empty second name, so empty
// text goes through the record too.
SAeolyxAppendSettings ChosenSettings() {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks = {{"Speed", "WS80"}, {"Dir", ""}};
  settings.m_aLinksInUse = {{"T", "T"}};
  settings.m_sSettingsFilePath = "a.aas";
  settings.m_bFlag = true;
  settings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption = ETimeSeriesDataConflictOption::USE_MASTER;
  return settings;
}

// The quoted class name is looked for in the detail because an outer record and a record nested in
// it fail with the same message. An exception of another type is not caught here and fails the
// test.
void ExpectSchemaTooRecent(IModSettings& settings, const std::string& bytes, const std::string& className) {
  try {
    testing::LoadBinary(settings, bytes);
    FAIL() << className;
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_OPEN_V5_SCHEMA_TOO_RECENT");
    EXPECT_NE(e.GetDetail().find("'" + className + "'"), std::string::npos) << e.GetDetail();
  }
}

TEST(ModSettingsAppend, FactoryMakesBothKindsWithTheirDefaults) {
  CScopedPreferences preferences;
  const std::unique_ptr<IModSettings> files = CreateModSettings(MOD_KIND_APPEND);
  const auto* append = dynamic_cast<const CModSettingsAppend*>(files.get());
  // dynamic_cast gives null for a wrong type, and the assertion ends the test before the pointer
  // is used.
  ASSERT_NE(append, nullptr);
  EXPECT_TRUE(append->m_aFiles.empty());
  EXPECT_FALSE(append->m_bFlag);
  EXPECT_EQ(append->m_sUserName, "ana");

  const std::unique_ptr<IModSettings> frame = CreateModSettings(MOD_KIND_APPEND_EXISTING_DATAFRAME);
  const auto* existing = dynamic_cast<const CModSettingsAppendExistingDataframe*>(frame.get());
  ASSERT_NE(existing, nullptr);
  EXPECT_EQ(existing->m_nLinkOption, 0u);
  EXPECT_EQ(existing->m_pSourceDataFrame, nullptr);
  EXPECT_TRUE(existing->m_sSourceName.empty());
  EXPECT_EQ(existing->m_appendSettings, SAeolyxAppendSettings());

  // Both revisions keep the frame's values, so that an undo restores them.
  for (const IModSettings* settings : {files.get(), frame.get()}) {
    EXPECT_TRUE(settings->StoresDataFrameValues());
    EXPECT_TRUE(settings->ChangesDataValues());
  }
}

TEST(ModSettingsAppend, MadeFromTheFilesToAdd) {
  CScopedPreferences preferences;
  CTextFileReadSettings textImport;
  textImport.m_sRLDSiteFile = "site.txt";
  // The paths are not in alphabetical order, so a sorted list would fail the check of
  // GetFileNames.
  const CModSettingsAppend settings({"b.txt", "a.txt"}, textImport, ChosenSettings());
  EXPECT_EQ(settings.GetKind(), MOD_KIND_APPEND);
  EXPECT_EQ(settings.GetFileNames(), (std::vector<std::string>{"b.txt", "a.txt"}));
  EXPECT_EQ(settings.m_textImportSettings.m_sRLDSiteFile, "site.txt");
  for (const SFileNameWithAppendSettings& file : settings.m_aFiles) {
    EXPECT_EQ(file.m_appendSettings.m_aDataColumnLinks, ChosenSettings().m_aDataColumnLinks);
    EXPECT_EQ(file.m_appendSettings.m_conflictResolutionSettings, ChosenSettings().m_conflictResolutionSettings);
    EXPECT_TRUE(file.m_appendSettings.m_bFlag);
    EXPECT_TRUE(file.m_appendSettings.m_aLinksInUse.empty());
    EXPECT_TRUE(file.m_appendSettings.m_sSettingsFilePath.empty());
  }
}

TEST(ModSettingsAppend, BinaryRecord) {
  CScopedPreferences preferences;
  CModSettingsAppend settings({"a.txt", "b.txt"}, CTextFileReadSettings(), ChosenSettings());
  settings.m_idDataset = "Mast";
  // The flag of the whole object, apart from the flags of its entries. The constructor left it
  // false; true makes the last byte of the record 1.
  settings.m_bFlag = true;
  const std::string bytes = testing::SaveBinary(settings);

  std::string expected;
  AppendBytes(expected, std::uint16_t{0});
  // The common part starts here: its own version 1, the kind, the user name and the dataset.
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::int32_t{100015});
  AppendText(expected, "ana");
  AppendText(expected, "Mast");
  AppendBytes(expected, std::uint64_t{2});
  // The entries are compared through their own save, so this test fixes their place and order in
  // the record but not their inner layout.
  for (const SFileNameWithAppendSettings& file : settings.m_aFiles) {
    expected += testing::SaveBinary(file);
  }
  AppendBytes(expected, std::uint8_t{1});
  EXPECT_EQ(bytes, expected);

  CModSettingsAppend read;
  // Set before the load to show that load leaves the text-import settings alone instead of
  // resetting them.
  read.m_textImportSettings.m_sRLDSiteFile = "kept.txt";
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_idDataset, "Mast");
  EXPECT_EQ(read.GetFileNames(), settings.GetFileNames());
  EXPECT_EQ(read.m_aFiles[1].m_appendSettings.m_aDataColumnLinks, ChosenSettings().m_aDataColumnLinks);
  EXPECT_TRUE(read.m_bFlag);
  EXPECT_EQ(read.m_textImportSettings.m_sRLDSiteFile, "kept.txt");  // not stored
  EXPECT_EQ(testing::SaveBinary(read), bytes);
  // The flag (true) is stored but not the links in use or the file path.
  EXPECT_FALSE(read.IsEqualTo(settings));
  // What differs is the entries' own flag: the constructor copied true, the record does not carry
  // it, and the entries read back hold false. Once it is cleared the two are equal, although their
  // text-import settings still differ, as IsEqualTo does not look at those.
  for (SFileNameWithAppendSettings& file : settings.m_aFiles) {
    file.m_appendSettings.m_bFlag = false;
  }
  EXPECT_TRUE(read.IsEqualTo(settings));
  EXPECT_TRUE(read.Clone()->IsEqualTo(read));
}

TEST(ModSettingsAppend, DamagedRecords) {
  CScopedPreferences preferences;
  CModSettingsAppend settings({"a.txt"}, CTextFileReadSettings(), SAeolyxAppendSettings());
  const std::string bytes = testing::SaveBinary(settings);
  // Where the first file entry starts: schema 2, common version 2, kind 4, user name 8 + 3 for
  // "ana", dataset 8 + 0 as none is set, file count 8, which makes 35. A new field ahead of the
  // entries shifts it.
  const std::size_t entryStart = 2 + 2 + 4 + 8 + 3 + 8 + 0 + 8;

  std::string newer = bytes;
  newer[0] = 1;
  CModSettingsAppend read;
  ExpectSchemaTooRecent(read, newer, "CModSettingsAppend");

  std::string newerEntry = bytes;
  // The low byte of the entry's own version. The outer schema is still good, so the error has to
  // name the nested class.
  newerEntry[entryStart] = 1;
  ExpectSchemaTooRecent(read, newerEntry, "SFileNameWithAppendSettings");

  // A count that the bytes left cannot hold, and a record cut short.
  std::string hugeCount = bytes;
  // Byte 34 is the highest of the little-endian count, so 1 file becomes 0x7F00000000000001.
  hugeCount[entryStart - 1] = 0x7F;
  EXPECT_ANY_THROW(testing::LoadBinary(read, hugeCount));
  CModSettingsAppend cut;
  // The byte cut off is the flag, the last field. The file entry has been read by then, but load
  // keeps it in a local list until the flag is in, so the object stays empty.
  EXPECT_ANY_THROW(testing::LoadBinary(cut, bytes.substr(0, bytes.size() - 1)));
  EXPECT_TRUE(cut.m_aFiles.empty());

  // A record of the other append kind (100016).
  std::string otherKind = bytes;
  // The kind starts at byte 4, after two u16 values. 100015 is 0x186AF, so a low byte of 0xB0
  // turns it into 100016: a kind that exists, but not the one of this object.
  otherKind[4] = static_cast<char>(0xB0);
  try {
    testing::LoadBinary(read, otherKind);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Error in IModSettings::serialize");
  }
}

TEST(ModSettingsAppendExistingDataframe, BinaryRecord) {
  CScopedPreferences preferences;
  CModSettingsAppendExistingDataframe settings;
  settings.m_idDataset = "Mast";
  settings.m_appendSettings = ChosenSettings();
  // The option and the name are set only to show that they are dropped: neither is in the expected
  // bytes, and `read` must still have the defaults.
  settings.m_nLinkOption = 9;
  settings.m_sSourceName = "Lidar";
  const std::string bytes = testing::SaveBinary(settings);
  std::string expected;
  // The first 1 is the schema of this class, the second the version of the common part.
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::uint16_t{1});
  AppendBytes(expected, std::int32_t{100016});
  AppendText(expected, "ana");
  AppendText(expected, "Mast");
  expected += testing::SaveBinary(settings.m_appendSettings);
  EXPECT_EQ(bytes, expected);

  CModSettingsAppendExistingDataframe read;
  testing::LoadBinary(read, bytes);
  EXPECT_EQ(read.m_idDataset, "Mast");
  EXPECT_EQ(read.m_appendSettings.m_aDataColumnLinks, ChosenSettings().m_aDataColumnLinks);
  EXPECT_EQ(read.m_appendSettings.m_conflictResolutionSettings, ChosenSettings().m_conflictResolutionSettings);
  EXPECT_EQ(read.m_nLinkOption, 0u);  // not stored
  EXPECT_TRUE(read.m_sSourceName.empty());
  EXPECT_FALSE(read.IsEqualTo(settings));

  // A version-0 record holds the append settings alone.
  std::string version0;
  AppendBytes(version0, std::uint16_t{0});
  version0 += testing::SaveBinary(settings.m_appendSettings);
  CModSettingsAppendExistingDataframe old;
  // The record has no dataset, so this one survives only if load skips the common part.
  old.m_idDataset = "Kept";
  testing::LoadBinary(old, version0);
  EXPECT_EQ(old.m_idDataset, "Kept");
  EXPECT_EQ(old.m_appendSettings.m_aDataColumnLinks, ChosenSettings().m_aDataColumnLinks);

  std::string newer = bytes;
  // Schema 1 is the newest, so 2 is the lowest number that is refused.
  newer[0] = 2;
  ExpectSchemaTooRecent(read, newer, "CModSettingsAppendExistingDataframe");
}

}  // namespace
}  // namespace aeolyx_engine_lib
