/*
 * Checks which fields of the append settings count in a comparison, a copy and the binary record.
 * Each test also sets fields that are meant to be left out, so that their absence is proved and
 * not just assumed.
 */
#include "engine/modifications/append_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>

#include <sstream>

namespace {

using namespace aeolyx_engine_lib;

TEST(AppendSettings, CopyToIfDifferentLeavesThePathAlone) {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks = {{"Speed", "WS80"}};
  settings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption = ETimeSeriesDataConflictOption::USE_APPENDED;
  // The two paths differ on purpose: the settings must still compare equal after the copy, and the
  // target must keep its own path.
  settings.m_sSettingsFilePath = "a.aas";
  SAeolyxAppendSettings target;
  target.m_sSettingsFilePath = "b.aas";
  EXPECT_TRUE(settings.CopyToIfDifferent(target));
  EXPECT_TRUE(target == settings);
  EXPECT_EQ(target.m_sSettingsFilePath, "b.aas");
  EXPECT_FALSE(settings.CopyToIfDifferent(target));

  SDataColumnLink labelled("Speed", "WS80");
  labelled.m_bFlag = true;  // not compared
  EXPECT_FALSE(DoDataColumnLinksDiffer(settings.m_aDataColumnLinks, {labelled}));
  // The master column's text does count in the comparison, unlike the flag above.
  labelled.m_sMasterColumnText = "Spd 80m";
  EXPECT_TRUE(DoDataColumnLinksDiffer(settings.m_aDataColumnLinks, {labelled}));
  EXPECT_TRUE(DoDataColumnLinksDiffer(settings.m_aDataColumnLinks, {}));
}

TEST(AppendSettings, BinaryForm) {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks = {{"A", "M"}};
  // The links in use and the flag are set here so that finding them empty and false after loading
  // shows that the record omits them.
  settings.m_aLinksInUse = {{"B", "N"}};
  settings.m_bFlag = true;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    settings.save(ar);
  }
  // The lengths given to std::string are needed because a plain literal would end at its first
  // zero byte. A text is its length in eight bytes, lowest first, then its characters, so "A"
  // takes 9. The whole record comes to 67 bytes.
  const std::string bytes = out.str();
  // The links, then the five conflict blocks with their defaults.
  const std::string expected = std::string("\0\0", 2) + std::string("\1\0\0\0\0\0\0\0", 8) +
                               std::string("\1\0\0\0\0\0\0\0A", 9) + std::string("\1\0\0\0\0\0\0\0M", 9) +
                               std::string("\0\0", 2) + std::string("\0\0\1\0\0\0\1", 7) +
                               std::string("\0\0\0\0\1", 5) + std::string("\0\0\1\0\0\0\1", 7) +
                               std::string("\0\0\1\0\0\0\1\0\0\0\1", 11) + std::string("\0\0\1\0\0\0\1", 7);
  EXPECT_EQ(bytes, expected);
  SAeolyxAppendSettings loaded;
  std::istringstream in(bytes);
  cereal::BinaryInputArchive ar(in);
  loaded.load(ar);
  EXPECT_EQ(loaded.m_aDataColumnLinks, settings.m_aDataColumnLinks);
  EXPECT_TRUE(loaded.m_aLinksInUse.empty());  // not stored
  EXPECT_FALSE(loaded.m_bFlag);
  // The conflict settings were never changed, so the loaded ones must equal a default object.
  EXPECT_EQ(loaded.m_conflictResolutionSettings, SAppendConflictResolutionSettings());
}

}  // namespace
