/*
 * Checks which source may replace a setting's value, how settings are stored in binary and
 * exported to XML, and what the external executable parameters keep across a save and a load. The
 * binary tests compare whole byte strings as well as round trips, so a change of field order or
 * width is noticed even when saving and loading still agree with each other.
 */
#include "engine/vocabulary/settings/setting_value.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/import/external_executable_parameters.h"
#include "engine/vocabulary/settings/setting_value_archive.h"

namespace aeolyx_engine_lib {
namespace {

using H = EHowValueZidSet;

TEST(SettingValue, PrecedenceOfSources) {
  struct SCase {
    H current;
    H incoming;
    bool replaces;
  };
  // The sources rank DEFAULT, DETECTED, FILETYPE, BY_USER from weak to strong. An equal source
  // replaces the value, as DETECTED does DETECTED, with DEFAULT as the exception.
  for (const SCase& c : {SCase{H::DEFAULT, H::DEFAULT, false}, SCase{H::DEFAULT, H::DETECTED, true},
                         SCase{H::DETECTED, H::DETECTED, true}, SCase{H::FILETYPE, H::DETECTED, false},
                         SCase{H::DETECTED, H::FILETYPE, true}, SCase{H::BY_USER, H::FILETYPE, false},
                         SCase{H::BY_USER, H::BY_USER, true}, SCase{H::FILETYPE, H::BY_USER, true}}) {
    SSettingValue<int> setting(5);
    // Assigned directly, because Set refuses DEFAULT and would replace the value 5 as well.
    setting.how_value_zid_set = c.current;
    EXPECT_EQ(setting.Set(7, c.incoming), c.replaces);
    EXPECT_EQ(setting.value, c.replaces ? 7 : 5);
    EXPECT_EQ(setting.how_value_zid_set, c.replaces ? c.incoming : c.current);
  }
  SSettingValue<int> set;
  EXPECT_FALSE(set.IsSet());
  set.Set(1, H::DETECTED);
  EXPECT_TRUE(set.IsSet());
}

template <typename T>
std::string Binary(const SSettingValue<T>& setting) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    SaveSetting(ar, setting);
  }
  return out.str();
}

template <typename T>
SSettingValue<T> FromBinary(const std::string& bytes) {
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  SSettingValue<T> setting;
  LoadSetting(ar, setting);
  return setting;
}

TEST(SettingValue, BinaryForms) {
  SSettingValue<bool> flag(true);
  flag.how_value_zid_set = H::FILETYPE;
  // One byte for the flag, then the provenance as a little-endian 32-bit number, where FILETYPE is
  // 2.
  EXPECT_EQ(Binary(flag), std::string("\x01\x02\0\0\0", 5));
  // Saving a bool gives 0 or 1, but loading accepts any other byte as true, here 7.
  EXPECT_EQ(FromBinary<bool>(std::string("\x07\x02\0\0\0", 5)).value, true);

  SSettingValue<char> delimiter;
  delimiter.Set(';', H::BY_USER);
  EXPECT_EQ(Binary(delimiter), std::string(";\x03\0\0\0", 5));
  EXPECT_EQ(FromBinary<char>(Binary(delimiter)), delimiter);

  SSettingValue<SUnitValue> unit;
  unit.Set(SUnitValue{26, "ft"}, H::DETECTED);
  // The code 26 takes 4 bytes, the length of the text 8, "ft" 2 and the provenance 4, which makes
  // 18.
  EXPECT_EQ(Binary(unit), std::string("\x1a\0\0\0\x02\0\0\0\0\0\0\0ft\x01\0\0\0", 18));
  EXPECT_EQ(FromBinary<SUnitValue>(Binary(unit)), unit);

  SSettingValue<std::int64_t> count(-1);
  // 8 bytes for the value and 4 for the provenance.
  EXPECT_EQ(Binary(count).size(), 12u);
  EXPECT_EQ(FromBinary<std::int64_t>(Binary(count)), count);
}

TEST(SettingValue, ExportFormHasValueAndProvenance) {
  SSettingValue<std::int64_t> step;
  step.Set(600'000'000, H::DETECTED);
  std::ostringstream out;
  {
    // The XML reaches the stream when the archive is destroyed, hence the scope around it.
    cereal::XMLOutputArchive ar(out);
    SaveSettingXml(ar, "time_step", step, WriteXmlCount);
  }
  EXPECT_NE(out.str().find("<time_step>\n\t\t<value>\n\t\t\t<count>600000000</count>\n\t\t</value>\n\t\t"
                           "<how_value_zid_set>DETECTED</how_value_zid_set>\n\t</time_step>"),
            std::string::npos)
      << out.str();
}

std::string Binary(const SExternalExecutableParameters& parameters) {
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    parameters.save(ar);
  }
  return out.str();
}

TEST(ExternalExecutableParameters, NeitherPasswordNorProgramComesBackFromAFile) {
  SExternalExecutableParameters parameters;
  parameters.m_sExecutablePath = "/opt/sdr";
  parameters.m_sOutputFolder = "/tmp/out";
  parameters.m_iPasswordMode = 1;
  parameters.m_bFirstAttempt = false;
  parameters.m_sPassword = "secret";
  const std::string bytes = Binary(parameters);
  EXPECT_EQ(bytes.find("secret"), std::string::npos);
  // Strings are preceded by their length in 8 bytes, so both 8-character paths take 16. The
  // program path is part of the saved bytes.
  const std::string expected = std::string("\0\0", 2) + std::string("\x08\0\0\0\0\0\0\0/opt/sdr", 16) +
                               std::string("\xc8\0\0\0\0\0\0\0", 8) + std::string("\x0a\0\0\0\0\0\0\0", 8) +
                               std::string("\x08\0\0\0\0\0\0\0/tmp/out", 16) + std::string("\x01\0\0\0", 4) +
                               std::string("\0\x01\0", 3) + std::string(8, '\0');
  EXPECT_EQ(bytes, expected);

  SExternalExecutableParameters back;
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  back.load(ar);
  // The path was in the bytes, so it is load that does not hand it back; the password was not in
  // them at all.
  EXPECT_EQ(back.m_sExecutablePath, "");
  EXPECT_EQ(back.m_sOutputFolder, "/tmp/out");
  EXPECT_EQ(back.m_iPasswordMode, 1);
  EXPECT_FALSE(back.m_bFirstAttempt);
  EXPECT_TRUE(back.m_bFirstAttemptVeto);
  EXPECT_EQ(back.m_sPassword, "");

  std::string newer = bytes;
  // The low byte of the schema number comes first, so this raises it from 0 to 1, which load must
  // reject.
  newer[0] = 1;
  std::istringstream newerIn(newer);
  cereal::BinaryInputArchive newerAr(newerIn);
  EXPECT_THROW(back.load(newerAr), callbacks::general_exception);
}

}  // namespace
}  // namespace aeolyx_engine_lib
