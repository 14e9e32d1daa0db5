/*
 * Holds the behaviour shared by modification settings and by their results, and makes an empty
 * settings object for a kind number. The kind or results type is compared on assignment and on
 * reading, and a mismatch throws before any member changes, so a record cannot take on the content
 * of another kind. Writers and readers must keep one field order, because the binary archive
 * stores no field names.
 */
#include "engine/model/mod_settings.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archive_text.h"
#include <stdexcept>
#include <typeinfo>

#include "engine/foundation/engine_user_preferences.h"
#include "engine/editing/modifications/flag_segments_settings.h"
#include "engine/editing/modifications/mod_settings_execute_flag_rules.h"
#include "engine/foundation/archive_schema.h"
#include "engine/editing/modifications/delete_data_settings.h"
#include "engine/editing/modifications/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/mod_settings_append.h"
#include "engine/editing/modifications/mod_settings_calibration.h"
#include "engine/editing/modifications/mod_settings_config_change.h"
#include "engine/vocabulary/modification_kinds.h"
#include "engine/model/special_adjustments_settings.h"

namespace aeolyx_engine_lib {
namespace {

// Tells serialize which layout follows: from 1 on a user name stands between the kind and the
// dataset ID, in version 0 it does not.
constexpr std::uint16_t kCommonSettingsVersion = 1;
constexpr std::uint16_t kResultsHeaderVersion = 0;

// The pointer to member picks which bool of the kind's table row to read. A kind without a row
// answers true, so its frame values count as stored and as changed.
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

// The kind must already match and is not copied. The database switches are left as they are in the
// target.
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

// Database switches take no part, so two records that differ only there are equal.
bool IModSettings::operator==(const IModSettings& other) const {
  return m_sUserName == other.m_sUserName && m_idDataset == other.m_idDataset && m_iKind == other.m_iKind &&
         m_iSessionStep == other.m_iSessionStep && m_sSessionTag == other.m_sSessionTag;
}

// Recognises a repeated session step. Kinds other than the three named below return false even
// when every field matches.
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
  // The class's own IsEqualTo may compare the session step, and `other` is const, so a clone gets
  // this object's step first. Steps 0 and 1 with otherwise equal fields thus match; user name,
  // dataset ID and tag are not levelled.
  std::unique_ptr<IModSettings> copy = other.Clone();
  copy->m_iSessionStep = m_iSessionStep;
  return IsEqualTo(*copy);
}

// Session step, tag and database switches are not written, so a record read back does not regain
// them from here.
void IModSettings::SaveCommon(cereal::BinaryOutputArchive& ar) const {
  ar(kCommonSettingsVersion, m_iKind);
  ar(m_sUserName, m_idDataset);
}

void IModSettings::serialize(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  std::int32_t kind = 0;
  ar(version, kind);
  if (kind != m_iKind) {
    throw std::runtime_error("Error in IModSettings::serialize");
  }
  // A version 0 record leaves the user name the object already had, which for a new object comes
  // from the current preferences.
  if (version != 0) {
    utilities::LoadArchiveText(ar, m_sUserName);
  }
  utilities::LoadArchiveText(ar, m_idDataset);
}

IModResults::~IModResults() = default;

bool IModResults::MergeSessionStep(const IModResults& /*step*/, const IModSettings* /*sessionSettings*/) {
  return false;
}

IModResults& IModResults::operator=(const IModResults& other) {
  if (m_iResultsType != other.m_iResultsType) {
    throw std::runtime_error("Error in IModResults::operator=");
  }
  m_iDurationNanoseconds = other.m_iDurationNanoseconds;
  return *this;
}

void IModResults::SaveHeader(cereal::BinaryOutputArchive& ar) const {
  ar(kResultsHeaderVersion, m_iResultsType, m_iDurationNanoseconds);
}

// The version is read only to move past it; the type is checked before the duration is touched.
void IModResults::serialize(cereal::BinaryInputArchive& ar) {
  std::uint16_t version = 0;
  std::int32_t resultsType = 0;
  ar(version, resultsType);
  if (resultsType != m_iResultsType) {
    throw std::runtime_error("Error in IModResults::serialize");
  }
  ar(m_iDurationNanoseconds);
}

// Null means that the kind cannot be made here, so callers must test for it. The class chosen for
// a case has to carry that same kind, or serialize refuses its record.
std::unique_ptr<IModSettings> CreateModSettings(std::int32_t kind) {
  const SModificationKind* row = FindModificationKind(kind);
  if (row == nullptr || kind == MOD_KIND_TEXT_FILE_READ) {
    return nullptr;
  }
  // The classes of the other kinds are added here as their areas are built.
  switch (kind) {
    case MOD_KIND_EXECUTE_FLAG_RULES:
      return std::make_unique<CModSettingsExecuteFlagRules>();
    case MOD_KIND_ADD_REMOVE_MODIFY_FLAGS:
      return std::make_unique<CModSettingsAddRemoveModifyFlags>();
    case MOD_KIND_DELETE_DATA:
      return std::make_unique<CModSettingsDeleteData>();
    case MOD_KIND_SPECIAL_ADJUSTMENTS:
      return std::make_unique<CModSettingsSpecialAdjustments>();
    case MOD_KIND_CALIBRATION:
      return std::make_unique<CModSettingsCalibration>();
    case MOD_KIND_APPEND:
      return std::make_unique<CModSettingsAppend>();
    case MOD_KIND_APPEND_EXISTING_DATAFRAME:
      return std::make_unique<CModSettingsAppendExistingDataframe>();
    case MOD_KIND_CONFIG_CHANGE:
      return std::make_unique<CModSettingsConfigChange>();
    case MOD_KIND_FLAG_SEGMENTS:
      return std::make_unique<CModSettingsFlagSegments>();
    // Also reached by kinds that have a table row but no case above, such as
    // MOD_KIND_VERTICAL_EXTRAPOLATION.
    default:
      return nullptr;
  }
}

}  // namespace aeolyx_engine_lib
