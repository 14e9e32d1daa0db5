/*
 * Fills, compares and archives the settings for flagging icing events. SetDefaultsFromDataFrame
 * takes key columns and flags from a frame through the helpers at the top, and GetFlagIDs later
 * derives the flags in use from the stored members. save and load are a pair: schema, common part,
 * then the members in one order, so a change to one side needs the same change to the other.
 * Equality, and IsEqualTo on top of it, is looser than comparing archive bytes.
 */
#include "engine/model/modifications/mod_settings_flag_icing_events.h"

#include <cmath>
#include <typeinfo>

#include <cereal/archives/binary.hpp>
#include <cereal/types/vector.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kIcingEventsSchema = 0;
constexpr float kTolerance = 1e-4f;
// The least one key takes in the archive: 3 texts of 8 length bytes each, with no characters, make
// 24. load passes it on when it reads the key count.
constexpr std::uint64_t kKeyBytes = 24;  // three empty texts

// NaN is ruled out first, so settings that hold one are unequal even to themselves.
bool NearlyEqual(float a, float b) {
  return !std::isnan(a) && !std::isnan(b) && utilities::AreAlmostEqualFloat(a, b, kTolerance);
}

// The frame's flag of the first name it has (ignoring case), else the
// invalid-data flag.
std::string PickFlag(const CFlagManager& flags, const char* first, const char* second) {
  // Names are the outer loop, so their order beats the order of the flag list: with "Icing" listed
  // before "ice presence", a search for "Ice presence" and then "Icing" still gives "ice
  // presence".
  for (const char* name : {first, second}) {
    for (const CFlag& flag : flags.GetFlagList()) {
      if (utilities::AreEqualIgnoringCase(flag.m_sFlagID, name)) {
        // Returns the frame's own spelling, not the name searched for.
        return flag.m_sFlagID;
      }
    }
  }
  return flags.GetSpecialPurposeFlagIDs().m_idInvalidData;
}

// Gives an empty key when the frame has no such column, so setting defaults also replaces an
// earlier key with an empty one.
TriKey PrimaryKey(const CDataFrameQuery& query, const CDataFrame& frame, EMeasurementType type) {
  const CDataColumn* column = frame.FindColumnByID(query.GetPrimaryColumnIDOfType(ToCode(type)));
  return column != nullptr ? column->GetTriKey() : TriKey();
}

}  // namespace

CModSettingsFlagIcingEvents::CModSettingsFlagIcingEvents(std::int32_t dataSource)
    : IModSettings(MOD_KIND_FLAG_ICING_EVENTS), m_eDataSource(dataSource) {}

CModSettingsFlagIcingEvents::~CModSettingsFlagIcingEvents() = default;

void CModSettingsFlagIcingEvents::SetDefaultsFromDataFrame(const CDataFrame& frame) {
  const CDataFrameQuery query(&frame);
  m_kSpeedColumn = PrimaryKey(query, frame, EMeasurementType::HWS);
  m_kTemperatureColumn = PrimaryKey(query, frame, EMeasurementType::TMP);
  m_fAdmissibleGapInHours = 2.0f;
  m_idIceFormationFlag = PickFlag(frame.GetFlagManager(), "Ice formation", "Icing");
  m_idIcePresenceFlag = PickFlag(frame.GetFlagManager(), "Ice presence", "Icing");
  m_bApplyIcePresenceFlag = true;
  // Cleared first, so a second call does not list the columns twice.
  m_akColumnsToFlag.clear();
  // Speed columns go before direction columns. The order matters, since equality compares the
  // lists element by element.
  for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD}) {
    for (const CDataColumn* column :
         query.GetColumnsOfTypeAndSubtype(ToCode(type), ToCode(EMeasurementSubtype::MEAN), EColumnSortOrder::NONE)) {
      m_akColumnsToFlag.push_back(column->GetTriKey());
    }
  }
}

std::vector<std::string> CModSettingsFlagIcingEvents::GetFlagIDs() const {
  std::vector<std::string> ids = {m_idIceFormationFlag};
  if (m_bApplyIcePresenceFlag && !utilities::AreEqualIgnoringCase(m_idIcePresenceFlag, m_idIceFormationFlag)) {
    ids.push_back(m_idIcePresenceFlag);
  }
  return ids;
}

bool CModSettingsFlagIcingEvents::operator==(const CModSettingsFlagIcingEvents& other) const {
  return IModSettings::operator==(other) && m_eDataSource == other.m_eDataSource &&
         m_kSpeedColumn == other.m_kSpeedColumn && m_kTemperatureColumn == other.m_kTemperatureColumn &&
         NearlyEqual(m_fAdmissibleGapInHours, other.m_fAdmissibleGapInHours) &&
         m_kRelativeHumidityColumn == other.m_kRelativeHumidityColumn &&
         m_kIceAccretionRateColumn == other.m_kIceAccretionRateColumn &&
         NearlyEqual(m_fCriticalIceAccretionRate, other.m_fCriticalIceAccretionRate) &&
         utilities::AreEqualIgnoringCase(m_idIceFormationFlag, other.m_idIceFormationFlag) &&
         utilities::AreEqualIgnoringCase(m_idIcePresenceFlag, other.m_idIcePresenceFlag) &&
         m_bApplyIcePresenceFlag == other.m_bApplyIcePresenceFlag && m_akColumnsToFlag == other.m_akColumnsToFlag;
}

void CModSettingsFlagIcingEvents::save(cereal::BinaryOutputArchive& ar) const {
  ar(kIcingEventsSchema);
  SaveCommon(ar);
  ar(m_eDataSource, m_kSpeedColumn, m_kTemperatureColumn, m_fAdmissibleGapInHours, m_kRelativeHumidityColumn,
     m_kIceAccretionRateColumn, m_fCriticalIceAccretionRate, m_idIceFormationFlag, m_idIcePresenceFlag,
     m_bApplyIcePresenceFlag, m_akColumnsToFlag);
}

void CModSettingsFlagIcingEvents::load(cereal::BinaryInputArchive& ar) {
  // An archive with a newer schema fails here, before a member is touched.
  utilities::LoadArchiveSchema(ar, kIcingEventsSchema, "CModSettingsFlagIcingEvents");
  // The base class's counterpart of SaveCommon; it throws when the archived kind is not this
  // object's kind.
  serialize(ar);
  m_eDataSource = utilities::LoadInt32(ar);
  ar(m_kSpeedColumn, m_kTemperatureColumn, m_fAdmissibleGapInHours, m_kRelativeHumidityColumn,
     m_kIceAccretionRateColumn, m_fCriticalIceAccretionRate);
  utilities::LoadArchiveText(ar, m_idIceFormationFlag);
  utilities::LoadArchiveText(ar, m_idIcePresenceFlag);
  utilities::LoadBool(ar, m_bApplyIcePresenceFlag);
  // save hands the whole vector to cereal, which writes the size and then the elements; reading a
  // count and then key by key matches that.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kKeyBytes);
  std::vector<TriKey> keys(static_cast<std::size_t>(count));
  for (TriKey& key : keys) {
    ar(key);
  }
  // Swapped in only once every key has been read, so a failure among the keys leaves the old list
  // in place.
  m_akColumnsToFlag.swap(keys);
}

std::unique_ptr<IModSettings> CModSettingsFlagIcingEvents::Clone() const {
  return std::make_unique<CModSettingsFlagIcingEvents>(*this);
}

bool CModSettingsFlagIcingEvents::IsEqualTo(const IModSettings& other) const {
  // The type test comes first because the cast is valid only for the same class.
  return typeid(other) == typeid(*this) && *this == static_cast<const CModSettingsFlagIcingEvents&>(other);
}

}  // namespace aeolyx_engine_lib
