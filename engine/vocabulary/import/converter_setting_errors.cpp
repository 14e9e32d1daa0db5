#include "engine/vocabulary/import/converter_setting_errors.h"

#include <string_view>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace aeolyx_engine_lib {
namespace {

enum class ESetting { NONE, LOCATION, CODE };

ESetting SettingOfKey(const std::string& key) {
  if (key == "ERROR_SDR_NOT_FOUND" || key == "ERROR_SYMPHONIE_PRO_NOT_FOUND" || key == "ERROR_ZPH2CSV_NOT_FOUND") {
    return ESetting::LOCATION;
  }
  if (key == "ERROR_SDR_ENCRYPTED_FILE" || key == "ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE") {
    return ESetting::CODE;
  }
  return ESetting::NONE;
}

}  // namespace

std::int32_t GetConverterTypeID(const std::string& key) {
  const std::string_view text(key);
  if (text.starts_with("ERROR_SYMPHONIE_PRO")) {
    return 27;
  }
  if (text.starts_with("ERROR_SDR_")) {
    return 25;
  }
  return key == "ERROR_ZPH2CSV_NOT_FOUND" ? 48 : 0;
}

bool GetConverterSetting(const std::string& key, const CTextFileReadSettings& settings, std::string& value) {
  value.clear();
  const ESetting setting = SettingOfKey(key);
  const auto found = settings.m_mapExternalExecutables.find(GetConverterTypeID(key));
  if (setting == ESetting::NONE || found == settings.m_mapExternalExecutables.end()) {
    return false;
  }
  value = setting == ESetting::LOCATION ? found->second.m_sExecutablePath : found->second.m_sPassword;
  return true;
}

bool StoreConverterSetting(const std::string& key, const std::string& value, CTextFileReadSettings& settings) {
  switch (SettingOfKey(key)) {
    case ESetting::LOCATION:
      settings.SetConverterPath(GetConverterTypeID(key), value);
      return true;
    case ESetting::CODE:
      settings.SetConverterPassword(GetConverterTypeID(key), value);
      return true;
    case ESetting::NONE:
      break;
  }
  return false;
}

bool ResolveConverterError(const std::string& key, CTextFileReadSettings& settings,
                           const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::string current;
  std::string answer;
  if (!receiver || !GetConverterSetting(key, settings, current) ||
      receiver->AskAboutExternalProgram(key, current, answer) == 0) {
    return false;
  }
  return StoreConverterSetting(key, answer, settings);
}

void ReportConverterSettingChange(const std::string& key, const CTextFileReadSettings& before,
                                  const CTextFileReadSettings& after,
                                  const std::shared_ptr<callbacks::ICallbackReceiver>& receiver) {
  std::string oldValue;
  std::string newValue;
  if (receiver && SettingOfKey(key) == ESetting::LOCATION && GetConverterSetting(key, before, oldValue) &&
      GetConverterSetting(key, after, newValue)) {
    receiver->RememberExternalProgramLocation(key, oldValue, newValue);
  }
}

}  // namespace aeolyx_engine_lib
