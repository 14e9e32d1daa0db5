#include "engine/vocabulary/import/converter_setting_errors.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;

class CAnsweringReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return std::this_thread::get_id(); }
  int AskAboutExternalProgram(const std::string& key, const std::string& current, std::string& answer) override {
    m_sAskedKey = key;
    m_sAskedCurrent = current;
    answer = m_sAnswer;
    return m_sAnswer.empty() ? 0 : 1;
  }
  void RememberExternalProgramLocation(const std::string& key, const std::string& before,
                                       const std::string& after) override {
    m_asRemembered = {key, before, after};
  }

  std::string m_sAnswer;
  std::string m_sAskedKey;
  std::string m_sAskedCurrent;
  std::vector<std::string> m_asRemembered;
};

TEST(ConverterSettingErrors, KeysNameTheirConverterAndSetting) {
  const std::pair<const char*, std::int32_t> types[] = {
      {"ERROR_SDR_NOT_FOUND", 25},         {"ERROR_SDR_ENCRYPTED_FILE", 25}, {"ERROR_SYMPHONIE_PRO_NOT_FOUND", 27},
      {"ERROR_SYMPHONIE_PRO_UNKNOWN", 27}, {"ERROR_ZPH2CSV_NOT_FOUND", 48},  {"ERROR_ZPH_UNKNOWN", 0},
      {"ERROR_IMPORT_FILE_EMPTY", 0},
  };
  for (const auto& [key, type] : types) {
    EXPECT_EQ(GetConverterTypeID(key), type) << key;
  }
  CTextFileReadSettings settings;
  std::string value = "old";
  EXPECT_FALSE(GetConverterSetting("ERROR_SDR_NOT_FOUND", settings, value));
  EXPECT_TRUE(value.empty());
  EXPECT_TRUE(StoreConverterSetting("ERROR_SDR_NOT_FOUND", "/opt/sdr", settings));
  EXPECT_TRUE(StoreConverterSetting("ERROR_SDR_ENCRYPTED_FILE", "secret", settings));
  EXPECT_FALSE(StoreConverterSetting("ERROR_SYMPHONIE_PRO_UNKNOWN", "x", settings));
  ASSERT_TRUE(GetConverterSetting("ERROR_SDR_NOT_FOUND", settings, value));
  EXPECT_EQ(value, "/opt/sdr");
  ASSERT_TRUE(GetConverterSetting("ERROR_SDR_ENCRYPTED_FILE", settings, value));
  EXPECT_EQ(value, "secret");
}

TEST(ConverterSettingErrors, TheUsersAnswerIsStoredAndANewLocationRemembered) {
  auto receiver = std::make_shared<CAnsweringReceiver>();
  CTextFileReadSettings before;
  before.SetConverterPath(27, "/old/converter");
  CTextFileReadSettings settings = before;
  EXPECT_FALSE(ResolveConverterError("ERROR_SYMPHONIE_PRO_NOT_FOUND", settings, receiver));  // no answer
  receiver->m_sAnswer = "/new/converter";
  EXPECT_TRUE(ResolveConverterError("ERROR_SYMPHONIE_PRO_NOT_FOUND", settings, receiver));
  EXPECT_EQ(receiver->m_sAskedCurrent, "/old/converter");
  EXPECT_EQ(settings.m_mapExternalExecutables.at(27).m_sExecutablePath, "/new/converter");
  EXPECT_FALSE(ResolveConverterError("ERROR_SDR_NOT_FOUND", settings, receiver));  // no record of type 25
  EXPECT_FALSE(ResolveConverterError("ERROR_SYMPHONIE_PRO_NOT_FOUND", settings, nullptr));

  ReportConverterSettingChange("ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE", before, settings, receiver);
  EXPECT_TRUE(receiver->m_asRemembered.empty());  // codes are never kept
  ReportConverterSettingChange("ERROR_SYMPHONIE_PRO_NOT_FOUND", before, settings, receiver);
  EXPECT_EQ(receiver->m_asRemembered,
            (std::vector<std::string>{"ERROR_SYMPHONIE_PRO_NOT_FOUND", "/old/converter", "/new/converter"}));
}

}  // namespace
