/*
 * Carries the common part of settings and results and keeps two registries, one by settings kind
 * and one by results type, that turn a number into an empty object. Layers register a make
 * function for each class first; the Create functions then look it up and return null when there
 * is none. A created object has its kind or type fixed, and serialize checks the stored number
 * against it before reading the rest.
 */
#include "engine/model/modifications/mod_settings.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"
#include <stdexcept>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/kind_registry.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kCommonSettingsVersion = 1;
constexpr std::uint16_t kResultsHeaderVersion = 0;

// A function-local static is constructed on first use, so registration works however early it is
// called, even during the start-up of another source file.
TKindRegistry<FMakeModSettings>& SettingsClasses() {
  static TKindRegistry<FMakeModSettings> registry;
  return registry;
}

TKindRegistry<FMakeModResults>& ResultsClasses() {
  static TKindRegistry<FMakeModResults> registry;
  return registry;
}

// Without a table row the answer is true, which makes a revision keep the frame's values for a
// kind it does not know.
bool KindAnswer(std::int32_t kind, bool SModificationKind::*answer) {
  const SModificationKind* row = FindModificationKind(kind);
  return row == nullptr || row->*answer;
}

}  // namespace

IModSettings::IModSettings(std::int32_t kind) : m_sUserName(GetUserPreferences().GetUserName()), m_iKind(kind) {
  m_abDatabaseSwitches.fill(true);
}

IModSettings::~IModSettings() = default;

bool IModSettings::StoresDataFrameValues() const {
  return KindAnswer(m_iKind, &SModificationKind::m_bStoresDataFrameValues);
}

bool IModSettings::ChangesDataValues() const { return KindAnswer(m_iKind, &SModificationKind::m_bChangesDataValues); }

bool IModSettings::IsEqualTo(const IModSettings& other) const { return *this == other; }

bool IModSettings::AppendSessionInstructions(const IModSettings& /*step*/) { return false; }

// Unlike Clone, which carries every field, this leaves the target's database switches alone.
// KeepSessionRecordOf relies on it by default to turn an object into the kept record of a step.
IModSettings& IModSettings::operator=(const IModSettings& other) {
  if (m_iKind != other.m_iKind) {
    throw std::runtime_error("Error in IModSettings::operator=");
  }
  m_sUserName = other.m_sUserName;
  m_idDataset = other.m_idDataset;
  m_iSessionStep = other.m_iSessionStep;
  m_sSessionTag = other.m_sSessionTag;
  return *this;
}

bool IModSettings::operator==(const IModSettings& other) const {
  return m_sUserName == other.m_sUserName && m_idDataset == other.m_idDataset && m_iKind == other.m_iKind &&
         m_iSessionStep == other.m_iSessionStep && m_sSessionTag == other.m_sSessionTag;
}

// Cheap tests come first: the kind, then the three kinds that can repeat, then the exact class.
// Only then is a clone made.
bool IModSettings::IsSameModification(const IModSettings& other) const {
  if (m_iKind != other.m_iKind) {
    return false;
  }
  if (m_iKind != MOD_KIND_SPECIAL_ADJUSTMENTS && m_iKind != MOD_KIND_VERTICAL_EXTRAPOLATION &&
      m_iKind != MOD_KIND_FLAG_ICING_EVENTS) {
    return false;
  }
  // A kind belongs to one class; both objects must be of it.
  if (typeid(*this) != typeid(other)) {
    return false;
  }
  // IsEqualTo is virtual and compares the class's own fields too, so the step is levelled on a
  // clone instead of listing fields here. With this step 1 and the other 0, the clone gets 1 and
  // the rest decides.
  std::unique_ptr<IModSettings> copy = other.Clone();
  copy->m_iSessionStep = m_iSessionStep;
  return IsEqualTo(*copy);
}

void IModSettings::SaveCommon(cereal::BinaryOutputArchive& ar) const {
  ar(kCommonSettingsVersion, m_iKind);
  ar(m_sUserName, m_idDataset);
}

// Reads what SaveCommon wrote, in the same order. On a wrong kind it throws with the members
// unchanged, but version and kind are already consumed from the archive.
void IModSettings::serialize(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  std::int32_t kind = 0;
  ar(version, kind);
  if (kind != m_iKind) {
    throw std::runtime_error("Error in IModSettings::serialize");
  }
  // Version 0 went straight from the kind to the dataset ID; reading a name there would take the
  // ID for it.
  if (version != 0) {
    utilities::LoadArchiveText(ar, m_sUserName);
  }
  utilities::LoadArchiveText(ar, m_idDataset);
}

IModResults::~IModResults() = default;

// The base merges nothing and says so with false; a class that can fold steps overrides this.
bool IModResults::MergeSessionStep(const IModResults& /*step*/, const IModSettings* /*sessionSettings*/) {
  return false;
}

// m_bDatabaseDisconnect is not copied and stays as it was in the target. Derived classes with a
// defaulted assignment pass through here, so the type check holds for them too.
IModResults& IModResults::operator=(const IModResults& other) {
  if (m_iResultsType != other.m_iResultsType) {
    throw std::runtime_error("Error in IModResults::operator=");
  }
  m_iDurationNanoseconds = other.m_iDurationNanoseconds;
  return *this;
}

// Writes the duration but not m_bDatabaseDisconnect, so that flag does not survive storing.
void IModResults::SaveHeader(cereal::BinaryOutputArchive& ar) const {
  ar(kResultsHeaderVersion, m_iResultsType, m_iDurationNanoseconds);
}

void IModResults::serialize(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  std::int32_t resultsType = 0;
  ar(version, resultsType);
  if (resultsType != m_iResultsType) {
    throw std::runtime_error("Error in IModResults::serialize");
  }
  ar(m_iDurationNanoseconds);
}

void RegisterModSettingsClass(std::int32_t kind, std::string_view className, FMakeModSettings make) {
  SettingsClasses().Register(kind, className, make);
}

void RegisterModResultsClass(std::int32_t resultsType, std::string_view className, FMakeModResults make) {
  ResultsClasses().Register(resultsType, className, make);
}

std::unique_ptr<IModSettings> CreateModSettings(std::int32_t kind) {
  // The file-import record is made by its recorder only.
  if (FindModificationKind(kind) == nullptr || kind == MOD_KIND_TEXT_FILE_READ) {
    return nullptr;
  }
  const FMakeModSettings make = SettingsClasses().FindMake(kind);
  return make != nullptr ? make() : nullptr;
}

// No table is consulted for results: registration alone decides whether a type can be made.
std::unique_ptr<IModResults> CreateModResults(std::int32_t resultsType) {
  const FMakeModResults make = ResultsClasses().FindMake(resultsType);
  return make != nullptr ? make() : nullptr;
}

// Asks the registry only, so a kind that CreateModSettings turns down can still have a name here
// if it was registered.
std::string_view GetModSettingsRegisteredName(std::int32_t kind) { return SettingsClasses().FindName(kind); }

std::string_view GetModResultsRegisteredName(std::int32_t resultsType) {
  return ResultsClasses().FindName(resultsType);
}

}  // namespace aeolyx_engine_lib
