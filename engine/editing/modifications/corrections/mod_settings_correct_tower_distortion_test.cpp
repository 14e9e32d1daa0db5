// The tower-distortion settings: defaults, the binary form with the
// records of older schemas written by hand, the XML settings file with its
// refusals, and the replacing of the Annex S pairs.

#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/foundation/archives/archive_test_helpers.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using CCorrection = CModSettingsCorrectTowerDistortion;

// Every pair comes with a valid regression and a non-zero amplitude, so a test can tell whether
// the calculations were kept, left out or reset. The control's ID is derived from the primary's,
// "WS60" giving "WS60 control", and later tests compare that text literally. Changing the pattern
// here means changing them too.
CAnnexSAnemometerPairSettingsAndCalculations Pair(const std::string& primary, float amplitude) {
  CAnnexSAnemometerPairSettingsAndCalculations pair;
  pair.m_idPrimaryAnemometer = primary;
  pair.m_idControlAnemometer = primary + " control";
  pair.m_idDirectionColumn = "WD";
  pair.m_Calculations.m_Regression.m_bValid = true;
  pair.m_Calculations.m_Regression.m_iCount = 1000;
  pair.m_Calculations.m_Regression.m_fSlope = 0.98f;
  pair.m_Calculations.m_Regression.m_fIntercept = 0.1f;
  pair.m_Calculations.m_Regression.m_fR2 = 0.99f;
  pair.m_Calculations.m_fAmplitude = amplitude;
  pair.m_Calculations.m_fPhase = 40.0f;
  return pair;
}

// Settings with every member away from its default.
CCorrection Filled() {
  CCorrection settings;
  settings.m_idDataset = "Mast";
  settings.m_iAction = CCorrection::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;
  settings.m_dateRange = COptionalDateRange(testing_support::R("2020-01-01T00:00", "2020-02-01T00:00"));
  settings.m_bApplyFlag = true;
  settings.m_idFlag = "Distortion";
  settings.m_AnnexS.m_aPairs = {Pair("WS80", 0.3f), Pair("WS60", 0.2f)};
  // Only the second pair is switched off, so a reader that mixed up the pairs or fell back to one
  // common value would be caught.
  settings.m_AnnexS.m_aPairs[1].m_bCorrectThisPair = false;
  settings.m_AnnexS.m_bIncludeShadedData = true;
  CDEWISettings& dewi = settings.m_DEWI;
  dewi.m_idPrimaryAnemometer = "WS80";
  dewi.m_idControlAnemometer = "WS80 control";
  dewi.m_idDirectionColumn = "WD";
  dewi.m_fShadedSectorStart = 80.0f;
  dewi.m_fShadedSectorEnd = 120.0f;
  dewi.m_fMinimumControlSpeed = 4.0f;
  dewi.m_Calculations.m_Detection.m_fBaseRatio = 1.01f;
  // The second argument is the wedge's centre, which the binary test reads back as 100, midway
  // between the sector's limits of 80 and 120.
  dewi.m_Calculations.m_Detection.m_FallingWedge = CVizadivaTowerShadingPatternDetection::CShadedWedge(0.2f, 100.0f, 40.0f);
  return settings;
}

// Pins the defaults that other tests rely on when they compare a block with a newly made one. The
// sector limits start at -1, which is no compass direction, so an unset sector cannot be mistaken
// for one starting at north. The last check makes sure that the factory for this kind returns the
// same state as the constructor.
TEST(TowerDistortionSettings, ANewObjectCorrectsNothingYet) {
  const CCorrection settings;
  EXPECT_EQ(settings.GetKind(), MOD_KIND_CORRECT_TOWER_DISTORTION);
  EXPECT_EQ(settings.m_iAction, CCorrection::CORRECT_DISTORTION_IEC_ANNEX_S);
  EXPECT_FALSE(settings.m_dateRange.IsSet());
  EXPECT_FALSE(settings.m_bApplyFlag);
  EXPECT_TRUE(settings.m_AnnexS.m_aPairs.empty());
  EXPECT_EQ(settings.m_DEWI.m_fShadedSectorStart, -1.0f);
  EXPECT_EQ(settings.m_DEWI.m_fShadedSectorEnd, -1.0f);
  EXPECT_EQ(settings.m_DEWI.m_fMinimumControlSpeed, 3.0f);
  EXPECT_EQ(settings.m_DEWI.m_Calculations.m_Detection.m_fBaseRatio, 1.0f);
  EXPECT_TRUE(settings.StoresDataFrameValues());
  EXPECT_TRUE(settings.ChangesDataValues());
  EXPECT_TRUE(CreateModSettings(MOD_KIND_CORRECT_TOWER_DISTORTION)->IsEqualTo(settings));
}

// Checks the round trip in three ways, because each alone could miss something: IsEqualTo compares
// with a tolerance, the second save compares byte for byte, and the single reads look at values
// deep inside the nested blocks.
TEST(TowerDistortionSettings, TheBinaryFormKeepsEveryStoredMember) {
  const CCorrection settings = Filled();
  const std::string bytes = testing::SaveBinary(settings);
  CCorrection read;
  testing::LoadBinary(read, bytes);
  EXPECT_TRUE(read.IsEqualTo(settings));
  // A member that was written but not restored would come out differently in this second save,
  // even if IsEqualTo did not look at it.
  EXPECT_EQ(testing::SaveBinary(read), bytes);
  EXPECT_EQ(read.m_AnnexS.m_aPairs[0].m_Calculations.m_Regression.m_iCount, 1000u);
  EXPECT_FALSE(read.m_AnnexS.m_aPairs[1].m_bCorrectThisPair);
  EXPECT_EQ(read.m_DEWI.m_Calculations.m_Detection.m_FallingWedge.m_fCentre, 100.0f);
  // A difference in any compared member tells the settings apart.
  CCorrection other = settings;
  other.m_AnnexS.m_aPairs[0].m_Calculations.m_fPhase = 41.0f;
  EXPECT_FALSE(other.IsEqualTo(settings));
  other = settings;
  // The difference is 0.001 in 120, about 8e-6 of the value and so inside the tolerance. The 121
  // tried next is off by 1 in 120, about 8e-3, and has to count as a change.
  other.m_DEWI.m_fShadedSectorEnd = 120.001f;  // within a relative 1e-4
  EXPECT_TRUE(other.IsEqualTo(settings));
  other.m_DEWI.m_fShadedSectorEnd = 121.0f;
  EXPECT_FALSE(other.IsEqualTo(settings));
}

// The records of schemas 10 and 9, written as those programs wrote them.
TEST(TowerDistortionSettings, OlderRecordsAreRead) {
  const CCorrection reference = Filled();
  // Builds a record by hand in the order the old layouts used, since save() writes the current
  // schema only. For any schema but 10 the Annex S part is left out, which gives the schema 9
  // form. The order of these calls is the file format, so it must not follow later changes to
  // save().
  const auto write = [&reference](std::uint16_t schema) {
    std::ostringstream stream;
    {
      cereal::BinaryOutputArchive ar(stream);
      ar(schema);
      reference.SaveCommon(ar);
      ar(reference.m_iAction);
      reference.m_dateRange.save(ar);
      if (schema == 10) {
        reference.m_AnnexS.SavePairsAndSwitch(ar);
      }
      ar(std::uint8_t{1}, reference.m_idFlag);
    }
    return stream.str();
  };
  CCorrection ten;
  testing::LoadBinary(ten, write(10));
  EXPECT_TRUE(ten.m_AnnexS.m_aPairs == reference.m_AnnexS.m_aPairs);
  EXPECT_TRUE(ten.m_AnnexS.m_bIncludeShadedData);
  EXPECT_TRUE(ten.m_bApplyFlag);
  EXPECT_EQ(ten.m_idFlag, "Distortion");
  // Schema 10 had no control-comparison block, so that part has to be at its defaults after
  // loading.
  EXPECT_TRUE(ten.m_DEWI == CDEWISettings());

  // Starting from filled settings shows that load() resets the blocks a record lacks. With a new
  // object, stale pairs surviving the load would go unnoticed.
  CCorrection nine = Filled();  // whatever it held before goes
  testing::LoadBinary(nine, write(9));
  EXPECT_TRUE(nine.m_AnnexS.m_aPairs.empty());
  EXPECT_FALSE(nine.m_AnnexS.m_bIncludeShadedData);
  EXPECT_TRUE(nine.m_DEWI == CDEWISettings());
  EXPECT_TRUE(nine.m_dateRange.IsSet());
  EXPECT_EQ(nine.m_idFlag, "Distortion");
}

TEST(TowerDistortionSettings, NewerSchemasAndDamagedCountsAreRefused) {
  const std::string bytes = testing::SaveBinary(Filled());
  const CCorrection filled = Filled();
  // Where each schema stands in the record, found from the lengths of
  // what comes before it.
  const std::size_t annexS = bytes.size() - [&filled] {
    std::ostringstream tail;
    {
      cereal::BinaryOutputArchive ar(tail);
      filled.m_AnnexS.save(ar);
      filled.m_DEWI.save(ar);
    }
    return tail.str().size();
  }();
  const std::size_t dewi = bytes.size() - testing::SaveBinary(filled.m_DEWI).size();
  // The block opens with its 2-byte schema, followed by the pair count, which cereal's binary
  // archive writes as 8 bytes. The first pair's own schema therefore stands 10 bytes into the
  // block.
  const std::size_t firstPair = annexS + 2 + 8;
  struct SCase {
    std::size_t at;
    const char* className;
  };
  // Each case raises a single schema and leaves the others valid, so the class named in the
  // message must be the one whose own check refused the record.
  const SCase cases[] = {
      {0, "CModSettingsCorrectTowerDistortion"},
      {annexS, "CModSettingsCorrectTowerDistortion::CAnnexSSettings"},
      {firstPair, "CModSettingsCorrectTowerDistortion::CAnnexSAnemometerPairSettingsAndCalculations"},
      {dewi, "CModSettingsCorrectTowerDistortion::CDEWISettings"},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.className);
    std::string newer = bytes;
    // Adding one to the first byte raises the schema by one, as the low byte comes first on a
    // little-endian machine; for the outer record 11 becomes 12.
    newer[c.at] = static_cast<char>(newer[c.at] + 1);
    testing::ExpectTooRecent([&newer] { CCorrection s; testing::LoadBinary(s, newer); },
                             std::string("The '") + c.className +
                                 "' class had an archive schema too recent for this version of Aeolyte");
  }
  // A pair count that the bytes left cannot hold is refused before any
  // pair is made.
  std::string damaged = bytes;
  // This is the highest byte of the 8-byte count on a little-endian machine. The count of 2 turns
  // into roughly 9e18, far more pairs than the remaining bytes could hold.
  damaged[annexS + 2 + 7] = '\x7f';
  try {
    CCorrection s;
    testing::LoadBinary(s, damaged);
    // Without this line a load that threw nothing would let the test pass.
    ADD_FAILURE() << "a damaged count was read";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_LFO_AEOLYX_DAMAGED");
  }
}

TEST(TowerDistortionSettings, SettingThePairsResetsTheirCalculationsOnlyWhenTheyChange) {
  CCorrection settings = Filled();
  CAnnexSSettings same = settings.m_AnnexS;
  EXPECT_FALSE(settings.SetAnnexSSettings(same));
  EXPECT_EQ(settings.m_AnnexS.m_aPairs[0].m_Calculations.m_fAmplitude, 0.3f);
  // Only the switch differs from here on, while the pairs stay equal. That alone must be enough to
  // reset the calculations of the pairs, so the amplitude goes from 0.3 to 0.
  same.m_bIncludeShadedData = false;
  EXPECT_TRUE(settings.SetAnnexSSettings(same));
  EXPECT_FALSE(settings.m_AnnexS.m_bIncludeShadedData);
  EXPECT_EQ(settings.m_AnnexS.m_aPairs[0].m_Calculations.m_fAmplitude, 0.0f);
  EXPECT_FALSE(settings.m_AnnexS.m_aPairs[0].m_Calculations.m_Regression.m_bValid);
}

class TowerDistortionSettingsFile : public ::testing::Test {
 protected:
  // The name is appended directly, so the folder's path has to bring its own trailing separator.
  std::string Path(const char* name) const { return m_folder.GetPath() + name; }
  // Supplies the XML declaration, the root and the settings element, so a test passes only the
  // members inside that element.
  void Write(const char* name, const std::string& body) const {
    std::ofstream(Path(name)) << "<?xml version=\"1.0\"?>\n<virarurar version=\"2\">\n"
                                 "<correct_tower_distortion_settings>"
                              << body << "</correct_tower_distortion_settings>\n</virarurar>\n";
  }
  std::string Read(const char* name) const {
    std::ifstream file(Path(name));
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  testing::CScopedPreferences m_preferences;
  // GoogleTest makes a new fixture object for each test, so fixed names such as "t.xml" do not
  // clash between tests.
  file_functions::CTemporaryFolder m_folder{"aeolyte_tower_distortion_"};
};

TEST_F(TowerDistortionSettingsFile, EachActionWritesItsOwnObject) {
  for (const std::int32_t action :
       {CCorrection::CORRECT_DISTORTION_IEC_ANNEX_S, CCorrection::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL}) {
    SCOPED_TRACE(action);
    CCorrection settings = Filled();
    settings.m_iAction = action;
    ASSERT_TRUE(SaveToXMLFile(Path("t.xml"), settings, {}));
    const std::string text = Read("t.xml");
    // No calculation result and no include-shaded switch goes into a file.
    EXPECT_EQ(text.find("include"), std::string::npos);
    EXPECT_EQ(text.find("amplitude"), std::string::npos);
    // 0.98 is the regression slope of both pairs, so finding it would mean that fit results had
    // leaked into the file.
    EXPECT_EQ(text.find("0.98"), std::string::npos);
    CCorrection read;
    ASSERT_TRUE(LoadFromXMLFile(Path("t.xml"), read, {}));
    EXPECT_EQ(read.m_iAction, action);
    EXPECT_EQ(read.m_idDataset, "Mast");
    EXPECT_TRUE(read.m_dateRange.IsSet());
    EXPECT_EQ(read.m_dateRange.GetEnd(), settings.m_dateRange.GetEnd());
    EXPECT_TRUE(read.m_bApplyFlag);
    EXPECT_EQ(read.m_idFlag, "Distortion");
    // Filled() had this switch on. It is not in the file, so the newly made object keeps its
    // default.
    EXPECT_FALSE(read.m_AnnexS.m_bIncludeShadedData);
    if (action == CCorrection::CORRECT_DISTORTION_IEC_ANNEX_S) {
      ASSERT_EQ(read.m_AnnexS.m_aPairs.size(), 2u);
      EXPECT_EQ(read.m_AnnexS.m_aPairs[1].m_idControlAnemometer, "WS60 control");
      EXPECT_FALSE(read.m_AnnexS.m_aPairs[1].m_bCorrectThisPair);
      EXPECT_EQ(read.m_AnnexS.m_aPairs[0].m_Calculations.m_fAmplitude, 0.0f);
      EXPECT_TRUE(read.m_DEWI == CDEWISettings());
    } else {
      EXPECT_TRUE(read.m_AnnexS.m_aPairs.empty());
      EXPECT_EQ(read.m_DEWI.m_idControlAnemometer, "WS80 control");
      EXPECT_EQ(read.m_DEWI.m_fShadedSectorStart, 80.0f);
      EXPECT_EQ(read.m_DEWI.m_fMinimumControlSpeed, 4.0f);
    }
  }
  // An action without a name is written as the first, with its object.
  CCorrection odd = Filled();
  // Any value outside the two enumerators would do. The file then holds the first action and both
  // pairs, not the control comparison that Filled() had chosen.
  odd.m_iAction = 7;
  ASSERT_TRUE(SaveToXMLFile(Path("odd.xml"), odd, {}));
  CCorrection read;
  ASSERT_TRUE(LoadFromXMLFile(Path("odd.xml"), read, {}));
  EXPECT_EQ(read.m_iAction, CCorrection::CORRECT_DISTORTION_IEC_ANNEX_S);
  EXPECT_EQ(read.m_AnnexS.m_aPairs.size(), 2u);
}

TEST_F(TowerDistortionSettingsFile, WhatReadingTakesAndRefuses) {
  // An unknown action is refused and leaves the settings as they were.
  Write("unknown.xml", "<action>CORRECT_EVERYTHING</action><settings><sensor_pairs size=\"dynamic\"/></settings>");
  CCorrection read = Filled();
  // The refusal reaches the caller as false. The comparison after it proves that nothing was
  // changed before the action's name was looked up.
  EXPECT_FALSE(LoadFromXMLFile(Path("unknown.xml"), read, {}));
  EXPECT_TRUE(read.IsEqualTo(Filled()));

  // Without "settings" the period and the flag are not read; Annex S loses
  // its pairs, the control comparison its values.
  Write("bare_annex_s.xml",
        "<action>CORRECT_DISTORTION_IEC_ANNEX_S</action><date_range><start>2021-01-01T00:00:00</start>"
        "<end>2021-02-01T00:00:00</end></date_range><apply_flag>Other</apply_flag>");
  read = Filled();
  ASSERT_TRUE(LoadFromXMLFile(Path("bare_annex_s.xml"), read, {}));
  EXPECT_TRUE(read.m_AnnexS.m_aPairs.empty());
  EXPECT_FALSE(read.m_AnnexS.m_bIncludeShadedData);
  EXPECT_EQ(read.m_idFlag, "Distortion");
  EXPECT_EQ(read.m_dateRange.GetEnd(), Filled().m_dateRange.GetEnd());
  Write("bare_dewi.xml", "<action>CORRECT_SHADING_BY_COMPARISON_TO_CONTROL</action>");
  read = Filled();
  ASSERT_TRUE(LoadFromXMLFile(Path("bare_dewi.xml"), read, {}));
  EXPECT_TRUE(read.m_DEWI == CDEWISettings());
  // Only the block belonging to the named action is reset, so the pairs of the other one survive.
  EXPECT_EQ(read.m_AnnexS.m_aPairs.size(), 2u);

  // A list of three pairs read into settings with five leaves three; keys
  // a pair leaves out keep their values.
  Write("three.xml",
        "<action>CORRECT_DISTORTION_IEC_ANNEX_S</action><settings><sensor_pairs size=\"dynamic\">"
        "<value0><primary_anemometer>A</primary_anemometer></value0><value1/><value2>"
        "<correct_this_pair>false</correct_this_pair></value2></sensor_pairs></settings>");
  read = Filled();
  // Filled() has two pairs, so items 2 to 4 become copies of "WS40". Reading three items into
  // these five has to drop the last two and merge the rest by position: item 0 takes the new
  // primary "A" but keeps its control, and item 2 keeps "WS40" while its switch goes off.
  read.m_AnnexS.m_aPairs.resize(5, Pair("WS40", 0.1f));
  ASSERT_TRUE(LoadFromXMLFile(Path("three.xml"), read, {}));
  ASSERT_EQ(read.m_AnnexS.m_aPairs.size(), 3u);
  EXPECT_EQ(read.m_AnnexS.m_aPairs[0].m_idPrimaryAnemometer, "A");
  EXPECT_EQ(read.m_AnnexS.m_aPairs[0].m_idControlAnemometer, "WS80 control");
  EXPECT_FALSE(read.m_AnnexS.m_aPairs[2].m_bCorrectThisPair);
  EXPECT_EQ(read.m_AnnexS.m_aPairs[2].m_idPrimaryAnemometer, "WS40");
  // With "settings", a period or flag the file leaves out is off.
  EXPECT_FALSE(read.m_dateRange.IsSet());
  EXPECT_FALSE(read.m_bApplyFlag);

  // The control comparison needs all six of its keys.
  Write("short_dewi.xml",
        "<action>CORRECT_SHADING_BY_COMPARISON_TO_CONTROL</action><settings><primary_anemometer>A"
        "</primary_anemometer></settings>");
  read = Filled();
  // The one key present, the primary "A", must not stick when the others are missing. The settings
  // have to come out exactly as they went in.
  EXPECT_FALSE(LoadFromXMLFile(Path("short_dewi.xml"), read, {}));
  EXPECT_TRUE(read.IsEqualTo(Filled()));
}

}  // namespace
}  // namespace aeolyx_engine_lib
