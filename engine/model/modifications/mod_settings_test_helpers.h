#pragma once
// Settings and results classes for tests of the modification framework: a
// class per kind or type with one field of its own, a flag-segment-like
// class that gathers the instructions of a session, and preferences with a
// known user name and revision-ID prefix, and a receiver of status texts.

#include <cereal/archives/binary.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/modifications/mod_settings.h"

namespace aeolyx_engine_lib::testing {

class CTestPreferences final : public IEngineLibUserPreferences {
 public:
  // The prefix is a member of the base class, so it is assigned in the body; an initializer list
  // cannot name it.
  explicit CTestPreferences(std::string prefix = "rev") { m_sRevisionIDPrefix = std::move(prefix); }
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  // Tests compare archived bytes with this name, so changing it breaks them.
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::string GetColumnDisplaySettingsFolder() const override { return m_sColumnDisplaySettingsFolder; }
  std::string GetPreferredColumnDisplaySettings() const override { return m_sPreferredColumnDisplaySettings; }

  std::string m_sColumnDisplaySettingsFolder;
  std::string m_sPreferredColumnDisplaySettings;
};

// Keeps the status texts it is shown.
class CStatusReceiver final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override { m_asTexts.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::vector<std::string> m_asTexts;

 private:
  // The thread that creates the receiver counts as its owner.
  std::thread::id m_owner = std::this_thread::get_id();
};

// Installed for the life of the object.
class CScopedPreferences {
 public:
  explicit CScopedPreferences(std::string prefix = "rev") : m_preferences(std::move(prefix)) {
    // Hands out a pointer to the member, so the preferences are valid only while this object
    // lives.
    SetUserPreferences(&m_preferences);
  }
  // Resets to null, not to what was installed before. Use one at a time: after an inner scope
  // ends, an outer one is no longer installed.
  ~CScopedPreferences() { SetUserPreferences(nullptr); }
  CTestPreferences& Get() { return m_preferences; }

 private:
  CTestPreferences m_preferences;
};

// One class serves for any kind, since the kind is a constructor argument.
class CTestModSettings : public IModSettings {
 public:
  explicit CTestModSettings(std::int32_t kind, std::int32_t value = 0) : IModSettings(kind), m_iValue(value) {}

  void save(cereal::BinaryOutputArchive& ar) const override {
    ar(std::uint16_t{0});
    SaveCommon(ar);
    ar(m_iValue);
  }
  void load(cereal::BinaryInputArchive& ar) override {
    std::uint16_t version = 0;
    // The version is not checked, but it must be read to bring the archive to the common part.
    ar(version);
    // Reads what SaveCommon wrote and throws on another kind, in which case m_iValue keeps its
    // value.
    serialize(ar);
    ar(m_iValue);
  }
  std::unique_ptr<IModSettings> Clone() const override { return std::make_unique<CTestModSettings>(*this); }
  bool IsEqualTo(const IModSettings& other) const override {
    // The exact type is compared, so a CTestFlagSegmentSettings never equals a plain
    // CTestModSettings, although it derives from it.
    return typeid(other) == typeid(*this) && IModSettings::operator==(other) &&
           static_cast<const CTestModSettings&>(other).m_iValue == m_iValue;
  }

  std::int32_t m_iValue;
};

// Gathers each step's own instructions into the session's list.
class CTestFlagSegmentSettings final : public CTestModSettings {
 public:
  explicit CTestFlagSegmentSettings(std::vector<std::int32_t> stepInstructions = {})
      : CTestModSettings(200002), m_aStepInstructions(std::move(stepInstructions)) {}
  // Needed because the inherited Clone would copy only the CTestModSettings part and lose both
  // lists.
  std::unique_ptr<IModSettings> Clone() const override { return std::make_unique<CTestFlagSegmentSettings>(*this); }
  bool AppendSessionInstructions(const IModSettings& step) override {
    // A step of another class is turned down with false, and the list stays as it was.
    const auto* own = dynamic_cast<const CTestFlagSegmentSettings*>(&step);
    if (own == nullptr) {
      return false;
    }
    // Appends in call order: steps with {1, 2} and then {3} leave {1, 2, 3}. The step's own list
    // is not changed.
    m_aInstructions.insert(m_aInstructions.end(), own->m_aStepInstructions.begin(), own->m_aStepInstructions.end());
    return true;
  }

  // Neither list is archived or compared, as save, load and IsEqualTo are inherited and know only
  // m_iValue.
  std::vector<std::int32_t> m_aStepInstructions;
  std::vector<std::int32_t> m_aInstructions;
};

class CTestModResults final : public IModResults {
 public:
  explicit CTestModResults(std::int32_t type, std::int32_t value = 0) : IModResults(type), m_iValue(value) {}

  // A value of 0 stands for results without effect.
  bool HasEffect() const override { return m_iValue != 0; }
  void save(cereal::BinaryOutputArchive& ar) const override {
    ar(std::uint16_t{0});
    SaveHeader(ar);
    ar(m_iValue);
  }
  void load(cereal::BinaryInputArchive& ar) override {
    std::uint16_t version = 0;
    ar(version);
    serialize(ar);
    ar(m_iValue);
  }
  std::unique_ptr<IModResults> Clone() const override { return std::make_unique<CTestModResults>(*this); }
  // Sums the values of the steps.
  bool MergeSessionStep(const IModResults& step, const IModSettings* /*sessionSettings*/) override {
    // The cast is unchecked, so the step must be a CTestModResults. Values 3 and 4 merge to 7,
    // while 3 and -3 merge to 0, which HasEffect reports as no effect.
    m_iValue += static_cast<const CTestModResults&>(step).m_iValue;
    return true;
  }

  std::int32_t m_iValue;
};

}  // namespace aeolyx_engine_lib::testing
