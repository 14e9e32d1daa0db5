#pragma once
// For tests of the user interface: an application object whose profile is
// kept in memory, and the program's preferences with logging switched on or
// off; both are installed while the helper lives.

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/foundation/system/engine_user_preferences.h"
#include "widgets/utilities/profile_functions.h"

namespace ui::testing {

class CMemoryProfileApplication final : public utilities::IProfileApplication {
 public:
  explicit CMemoryProfileApplication(std::string dataFolder) : m_sDataFolder(std::move(dataFolder)) {
    utilities::SetProfileApplication(this);
  }
  ~CMemoryProfileApplication() override { utilities::SetProfileApplication(nullptr); }

  std::int32_t GetProfileInt(const std::string& section, const std::string& entry,
                             std::int32_t defaultValue) const override {
    const auto it = m_values.find({section, entry});
    return it == m_values.end() ? defaultValue : std::stoi(it->second);
  }
  std::string GetProfileString(const std::string& section, const std::string& entry,
                               const std::string& defaultValue) const override {
    const auto it = m_values.find({section, entry});
    return it == m_values.end() ? defaultValue : it->second;
  }
  bool WriteProfileInt(const std::string& section, const std::string& entry, std::int32_t value) override {
    return WriteProfileString(section, entry, std::to_string(value));
  }
  bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override {
    m_values[{section, entry}] = value;
    return true;
  }
  std::string GetDataFolder() const override { return m_sDataFolder; }

  // Every value as written, by section and entry.
  std::map<std::pair<std::string, std::string>, std::string> m_values;

 private:
  std::string m_sDataFolder;
};

class CTestPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  explicit CTestPreferences(bool bLogging) : m_bLogging(bLogging) {
    m_sVersionText = "5.2.14";
    aeolyx_engine_lib::SetUserPreferences(this);
  }
  ~CTestPreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", m_sVersionText, 0}; }
  bool GetLoggingEnabled() const override { return m_bLogging; }
  bool GetVerboseDBUpdates() const override { return m_bVerboseDatabase; }
  bool GetUseWebpageForDBDatasetPage() const override { return m_webPage.has_value(); }
  std::string GetWebpageForDatasetPage() const override { return m_webPage.value_or(""); }
  // The key itself, as the engine's default; with m_bKeysInWords a sentence
  // made of its words ("ERROR_DB_X" as "Error db x."), as the program's
  // catalogue gives every key one: a key shown raw then stands out.
  std::string TranslateMessage(const std::string& key) const override {
    if (!m_bKeysInWords || key.empty()) return key;
    std::string text;
    for (const char ch : key) {
      text += ch == '_' ? ' ' : static_cast<char>(text.empty() ? ch : std::tolower(static_cast<unsigned char>(ch)));
    }
    return text + ".";
  }

  bool m_bVerboseDatabase = false;
  bool m_bKeysInWords = false;
  // The database import's web-page mode on this address; none: the list.
  std::optional<std::string> m_webPage;

 private:
  bool m_bLogging;
};

}  // namespace ui::testing
