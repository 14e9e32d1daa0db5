// The settings of combining anemometers and wind vanes: binary records
// (older schemas written by hand, newer and damaged ones refused) and the
// anemometers' XML settings file with its refusals.

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

using CAnemometers = CModSettingsCombineAnemometers;

// Three pairs with the middle one disabled, the originals kept and both method numbers set. The
// offset of 90 and the 36 sectors differ from the 45 and 72 of a new object, so a test can tell a
// number that was read from one that was there already.
CAnemometers FilledAnemometers() {
  CAnemometers settings;
  settings.m_idDataset = "Mast";
  settings.m_iCombinationMethod = CAnemometers::BY_BOOM_ORIENTATION;
  settings.m_aSensorPairs = {{"Spd80mN", "Spd80mS"}, {"Spd60mN", "Spd60mS"}, {"Spd40mN", "Spd40mS"}};
  settings.m_aSensorPairs[1].m_bEnabled = false;
  settings.m_bHideOriginalColumns = false;
  settings.m_fOptimalOffsetInDegrees = 90.0f;
  settings.m_iSectors = 36;
  return settings;
}

// The round trip is checked twice: through IsEqualTo and by saving the read object again.
// Identical bytes would also reveal a stored member that the comparison leaves out.
TEST(CombineSettings, BinaryRecordsKeepEveryMember) {
  const CAnemometers anemometers = FilledAnemometers();
  const std::string bytes = testing::SaveBinary(anemometers);
  CAnemometers read;
  testing::LoadBinary(read, bytes);
  EXPECT_TRUE(read.IsEqualTo(anemometers));
  EXPECT_EQ(testing::SaveBinary(read), bytes);
  EXPECT_FALSE(read.m_aSensorPairs[1].m_bEnabled);

  CModSettingsCombineDirectionSensors vanes;
  vanes.m_idDataset = "Mast";
  vanes.m_bHideOriginalColumns = false;
  vanes.m_asColumnIDs = {"Dir78mS", "Dir58mS"};
  vanes.m_sNewColumnName = "Dir 78m cmb";
  CModSettingsCombineDirectionSensors readVanes;
  testing::LoadBinary(readVanes, testing::SaveBinary(vanes));
  EXPECT_TRUE(readVanes.IsEqualTo(vanes));
  // The factory has to know the kind number and return settings equal to newly constructed ones.
  EXPECT_TRUE(CreateModSettings(MOD_KIND_COMBINE_DIRECTION_SENSORS)->IsEqualTo(CModSettingsCombineDirectionSensors()));

  // A schema-10 record holds the switch only: the list and the name stay.
  std::ostringstream ten;
  {
    cereal::BinaryOutputArchive ar(ten);
    // The old layout is put together by hand because save writes the current schema: a u16 of 10,
    // the common part, then the switch as one byte.
    ar(std::uint16_t{10});
    vanes.SaveCommon(ar);
    ar(std::uint8_t{1});
  }
  // Starting from a filled copy shows what the old record touches: the switch goes from false to
  // true, while the column IDs and the name are the ones already held.
  CModSettingsCombineDirectionSensors older = vanes;
  testing::LoadBinary(older, ten.str());
  EXPECT_TRUE(older.m_bHideOriginalColumns);
  EXPECT_EQ(older.m_asColumnIDs, vanes.m_asColumnIDs);
  EXPECT_EQ(older.m_sNewColumnName, "Dir 78m cmb");
}

TEST(CombineSettings, NewerAndDamagedRecordsAreRefused) {
  const std::string bytes = testing::SaveBinary(FilledAnemometers());
  CAnemometers empty;
  // The same dataset ID as in the filled settings keeps the common parts equally long. Without
  // pairs the record ends in the 8-byte count followed by 9 bytes of fixed members, so its size
  // less 17 is where the count starts in both records.
  empty.m_idDataset = "Mast";
  // Schema, common part, method: the pair count follows.
  const std::size_t count = testing::SaveBinary(empty).size() - (8 + 1 + 4 + 4);
  struct SCase {
    std::size_t at;
    const char* className;
  };
  // Offset 0 is the schema of the settings themselves, and count + 8 steps over the count to the
  // schema of the first pair. A pair carries a schema of its own, so the error has to name the
  // class whose number was too high.
  for (const SCase& c : {SCase{0, "CModSettingsCombineAnemometers"},
                         SCase{count + 8, "CModSettingsCombineAnemometers::CCombineAnemometersObject"}}) {
    SCOPED_TRACE(c.className);
    std::string newer = bytes;
    // Adding one to the low byte gives the schema just above the one that was written.
    newer[c.at] = static_cast<char>(newer[c.at] + 1);
    testing::ExpectTooRecent([&newer] { CAnemometers s; testing::LoadBinary(s, newer); },
                             std::string("The '") + c.className +
                                 "' class had an archive schema too recent for this version of Aeolyte");
  }
  std::string damaged = bytes;
  // Byte 6 of the little-endian count set to 0x7f turns 3 pairs into about 3.6e16. The read has to
  // end in the program's own exception instead of trying to make room for that many.
  damaged[count + 6] = '\x7f';
  try {
    CAnemometers s;
    testing::LoadBinary(s, damaged);
    ADD_FAILURE() << "a damaged count was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

// Each test gets its own temporary folder, and Write supplies the surrounding elements, so that a
// case spells out only the part of the settings it is about.
class CombineSettingsFile : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return m_folder.GetPath() + name; }
  void Write(const char* name, const std::string& body) const {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads it.
    std::ofstream(Path(name)) << "<?xml version=\"1.0\"?>\n<virarurar version=\"2\">\n"
                                 "<combine_anemometers_settings>"
                              << body << "</combine_anemometers_settings>\n</virarurar>\n";
  }
  std::string Read(const char* name) const {
    std::ifstream file(Path(name));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  testing::CScopedPreferences m_preferences;
  file_functions::CTemporaryFolder m_folder{"aeolyte_combine_"};
};

TEST_F(CombineSettingsFile, TheFileHoldsTheEnabledPairsAndTheMethodsOwnNumber) {
  struct SCase {
    std::int32_t method;
    const char* name;
    bool offset;
    bool sectors;
  };
  // The two flags say which number the file may show: the offset for BY_BOOM_ORIENTATION, the
  // sectors for RECONSTRUCT_AND_AVERAGE, neither for the other two cases.
  const SCase cases[] = {
      {CAnemometers::AVERAGE, "AVERAGE", false, false},
      {CAnemometers::BY_BOOM_ORIENTATION, "BY_BOOM_ORIENTATION", true, false},
      {CAnemometers::RECONSTRUCT_AND_AVERAGE, "RECONSTRUCT_AND_AVERAGE", false, true},
      {7, "AVERAGE", false, false},  // no name: written as the first
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.method);
    CAnemometers settings = FilledAnemometers();
    settings.m_iCombinationMethod = c.method;
    ASSERT_TRUE(SaveToXMLFile(Path("c.xml"), settings, {}));
    const std::string text = Read("c.xml");
    EXPECT_NE(text.find(std::string(">") + c.name + "<"), std::string::npos);
    EXPECT_EQ(text.find("Spd60mN"), std::string::npos);  // the disabled pair
    EXPECT_EQ(text.find("optimal_offset_in_degrees") != std::string::npos, c.offset);
    EXPECT_EQ(text.find("<sectors>") != std::string::npos, c.sectors);
    CAnemometers read;
    ASSERT_TRUE(LoadFromXMLFile(Path("c.xml"), read, {}));
    // Three pairs go in and two come back: the disabled one is dropped on writing, so the third
    // pair moves up to index 1.
    EXPECT_EQ(read.m_aSensorPairs, (std::vector<CAnemometers::CCombineAnemometersObject>{
                                       {"Spd80mN", "Spd80mS"}, {"Spd40mN", "Spd40mS"}}));
    EXPECT_FALSE(read.m_bHideOriginalColumns);
    // A number that is not in the file stays at the new object's value, although the saved
    // settings held 90 and 36 in all cases.
    EXPECT_EQ(read.m_fOptimalOffsetInDegrees, c.offset ? 90.0f : 45.0f);
    EXPECT_EQ(read.m_iSectors, c.sectors ? 36 : 72);
  }
}

TEST_F(CombineSettingsFile, ReadingRefusesWhatItCannotCombineBy) {
  const CAnemometers held = FilledAnemometers();
  struct SCase {
    const char* what;
    const char* body;
  };
  const SCase cases[] = {
      {"no method", "<sensor_pairs size=\"dynamic\"/>"},
      {"an unknown method", "<combination_method>BEST_GUESS</combination_method>"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    Write("bad.xml", c.body);
    // The object is filled before each attempt, so the comparison after the refusal shows that a
    // failed read leaves the caller's settings as they were.
    CAnemometers read = held;
    EXPECT_FALSE(LoadFromXMLFile(Path("bad.xml"), read, {}));
    EXPECT_TRUE(read.IsEqualTo(held));
  }
  // Every pair read is enabled, whatever the pair it lands on held.
  Write("pairs.xml",
        "<combination_method>PRIMARY_BACKUP</combination_method><sensor_pairs size=\"dynamic\">"
        "<value0><first_column>X</first_column><second_column>Y</second_column></value0>"
        "<value1><first_column>U</first_column><second_column>V</second_column></value1></sensor_pairs>");
  // The held settings have three pairs, the second one disabled. The file brings two, so the list
  // has to shrink, and the slot at index 1 has to give up both its old flag and its old columns.
  CAnemometers read = held;
  ASSERT_TRUE(LoadFromXMLFile(Path("pairs.xml"), read, {}));
  EXPECT_EQ(read.m_iCombinationMethod, CAnemometers::PRIMARY_BACKUP);
  ASSERT_EQ(read.m_aSensorPairs.size(), 2u);
  EXPECT_TRUE(read.m_aSensorPairs[1].m_bEnabled);
  EXPECT_EQ(read.m_aSensorPairs[1].m_sSecondColumn, "V");
  EXPECT_EQ(read.m_fOptimalOffsetInDegrees, 90.0f);  // not read for this method
}

}  // namespace
}  // namespace aeolyx_engine_lib
