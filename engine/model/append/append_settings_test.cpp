#include "engine/model/append/append_settings.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/callback_receiver.h"

namespace {

using namespace aeolyx_engine_lib;

TEST(AppendSettings, CopyToIfDifferentLeavesThePathAlone) {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks = {{"Speed", "WS80"}};
  settings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption = ETimeSeriesDataConflictOption::USE_APPENDED;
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
  labelled.m_sMasterColumnText = "Spd 80m";
  EXPECT_TRUE(DoDataColumnLinksDiffer(settings.m_aDataColumnLinks, {labelled}));
  EXPECT_TRUE(DoDataColumnLinksDiffer(settings.m_aDataColumnLinks, {}));
}

TEST(AppendSettings, BinaryForm) {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks = {{"A", "M"}};
  settings.m_aLinksInUse = {{"B", "N"}};
  settings.m_bFlag = true;
  std::ostringstream out;
  {
    cereal::BinaryOutputArchive ar(out);
    settings.save(ar);
  }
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
  EXPECT_EQ(loaded.m_conflictResolutionSettings, SAppendConflictResolutionSettings());
}

namespace fs = std::filesystem;

class CNoReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
};

SAeolyxAppendSettings ChangedSettings() {
  SAeolyxAppendSettings settings;
  settings.m_aDataColumnLinks = {{"Speed", "WS80"}, {"Dir", ""}};
  settings.m_conflictResolutionSettings.m_timeSeriesData.m_eOption = ETimeSeriesDataConflictOption::USE_MASTER;
  settings.m_conflictResolutionSettings.m_dataColumnRoster.m_bRequirePerfectDataColumnLinks = true;
  return settings;
}

TEST(AppendSettings, AppendSettingsFilesRoundTripInXmlAndJson) {
  const fs::path folder = fs::temp_directory_path() / ("aeolyte_aas_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const auto receiver = std::make_shared<CNoReceiver>();
  for (const char* name : {"settings.aas", "settings.json"}) {
    const std::string path = (folder / name).string();
    const SAeolyxAppendSettings saved = ChangedSettings();
    ASSERT_TRUE(SaveTextArchiveFile(path, saved, receiver));
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    SAeolyxAppendSettings read;
    read.m_aDataColumnLinks = {{"old", "old"}};
    ASSERT_TRUE(LoadTextArchiveFile(path, read, receiver)) << text;
    EXPECT_EQ(read, saved) << text;
    if (IsJsonSettingsPath(path)) {
      // Each value once: a second "option" inside one block, or a second
      // block of one name, would be a document that readers take apart
      // differently.
      for (const char* key : {"\"conflict_resolution_settings\"", "\"data_column_links\"", "\"time_series_data\""}) {
        EXPECT_EQ(text.find(key), text.rfind(key)) << key;
      }
      EXPECT_NE(text.find("\"appended_data_column\": \"Dir\""), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("<data_column_links size=\"dynamic\">"), std::string::npos) << text;
      EXPECT_NE(text.find("<link>"), std::string::npos);
      EXPECT_NE(text.find("<master_data_column></master_data_column>"), std::string::npos) << text;
    }
  }
  // A file without the links is damaged: the settings stay as they were.
  const std::string damaged = (folder / "damaged.aas").string();
  std::ofstream(damaged) << "<?xml version=\"1.0\"?><virarurar><append_settings/></virarurar>";
  SAeolyxAppendSettings kept = ChangedSettings();
  EXPECT_FALSE(LoadTextArchiveFile(damaged, kept, receiver));
  EXPECT_EQ(kept, ChangedSettings());
  EXPECT_STREQ(receiver->GetExceptions().at(0).what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
  fs::remove_all(folder);
}

TEST(AppendSettings, FileEntryBinaryForm) {
  SFileNameWithAppendSettings entry;
  entry.m_sFilePath = "C:\\data\\a.txt";
  entry.m_appendSettings = ChangedSettings();
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive ar(stream);
    entry.save(ar);
  }
  EXPECT_EQ(stream.str().substr(0, 2 + 8 + entry.m_sFilePath.size()),
            std::string("\0\0\x0D\0\0\0\0\0\0\0", 10) + entry.m_sFilePath);
  SFileNameWithAppendSettings read;
  {
    cereal::BinaryInputArchive ar(stream);
    read.load(ar);
  }
  EXPECT_EQ(read.m_sFilePath, entry.m_sFilePath);
  EXPECT_EQ(read.m_appendSettings, entry.m_appendSettings);

  std::stringstream newer(std::string("\x01\0", 2));
  cereal::BinaryInputArchive ar(newer);
  try {
    read.load(ar);
    FAIL();
  } catch (const callbacks::general_exception& e) {
    EXPECT_NE(e.GetDetail().find("'SFileNameWithAppendSettings'"), std::string::npos);
  }
}

}  // namespace
