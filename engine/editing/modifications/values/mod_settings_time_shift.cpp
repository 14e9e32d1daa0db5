/*
 * Keeps the settings of a time shift in two forms: a binary record that holds every field, and XML
 * or JSON text that holds only the fields the shift type uses. The XML and JSON members share one
 * pair of templates, so both formats have the same keys and rules. In the binary form, save and
 * load must go through the fields in the same order, since nothing in the record names them. In
 * the text form fields are found by key, and the type decides which keys are looked for.
 */
#include "engine/editing/modifications/values/mod_settings_time_shift.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

// Written at the head of each binary record and given to the check on load, which refuses a higher
// number such as 11.
constexpr std::uint16_t kTimeShiftSchema = 10;
constexpr const char* kTimeShiftDatasetIDKey = "dataset_id";
constexpr const char* kTypeKey = "time_shift_type";
constexpr const char* kNewStartKey = "new_start_date";
constexpr const char* kTimeShiftColumnIDsKey = "column_IDs";
constexpr const char* kStepsKey = "time_steps_to_shift";
constexpr const char* kTimeShiftDateRangeKey = "date_range";

using utilities::HasKey;

template <typename TArchive>
void SaveText(TArchive& ar, const CModSettingsTimeShift& settings) {
  ar(cereal::make_nvp(kTimeShiftDatasetIDKey, settings.m_idDataset),
     cereal::make_nvp(kTypeKey, std::string(GetEnumName(TimeShiftTypeNames, settings.m_eTimeShiftType))));
  // The columns, steps and date range are left out here, so a whole-dataset shift that still holds
  // 4 steps loses them in the text form, though not in the binary one.
  if (settings.m_eTimeShiftType == ETimeShiftType::SHIFT_ENTIRE_DATASET) {
    ar(cereal::make_nvp(kNewStartKey, settings.m_newStartDate));
    return;
  }
  ar(cereal::make_nvp(kTimeShiftColumnIDsKey, settings.m_asColumnIDs),
     cereal::make_nvp(kStepsKey, settings.m_iTimeStepsToShift));
  // The date range writes its own fields straight into the archive, so its named node is opened
  // and closed by hand around the call.
  ar.setNextName(kTimeShiftDateRangeKey);
  ar.startNode();
  settings.m_dateRange.save(ar);
  ar.finishNode();
}

// Everything is read into a copy first, so that a refused name leaves the
// settings as they were.
template <typename TArchive>
void LoadText(TArchive& ar, CModSettingsTimeShift& settings) {
  if (!HasKey(ar, kTypeKey)) {
    return;
  }
  // Starting from the current settings rather than from defaults means that a key missing from the
  // text leaves that field at its earlier value.
  CModSettingsTimeShift read(settings);
  if (HasKey(ar, kTimeShiftDatasetIDKey)) {
    ar(cereal::make_nvp(kTimeShiftDatasetIDKey, read.m_idDataset));
  }
  std::string name;
  ar(cereal::make_nvp(kTypeKey, name));
  // A name of no type is refused, never read as a shift of the whole dataset.
  read.m_eTimeShiftType = GetEnumFromName<ETimeShiftType>(TimeShiftTypeNames, name);
  if (read.m_eTimeShiftType == ETimeShiftType::SHIFT_ENTIRE_DATASET) {
    if (HasKey(ar, kNewStartKey)) {
      ar(cereal::make_nvp(kNewStartKey, read.m_newStartDate));
    } else {
      // Both are cleared because the copy may come from a segment shift: with -3 steps before, the
      // result has 0 steps and an unset start. Column IDs and date range stay as they were.
      read.m_newStartDate = SDateTime();
      read.m_iTimeStepsToShift = 0;
    }
  } else {
    if (HasKey(ar, kTimeShiftColumnIDsKey)) {
      ar(cereal::make_nvp(kTimeShiftColumnIDsKey, read.m_asColumnIDs));
    }
    if (HasKey(ar, kStepsKey)) {
      ar(cereal::make_nvp(kStepsKey, read.m_iTimeStepsToShift));
    }
    if (HasKey(ar, kTimeShiftDateRangeKey)) {
      ar.setNextName(kTimeShiftDateRangeKey);
      ar.startNode();
      read.m_dateRange.load(ar);
      ar.finishNode();
    }
  }
  // Reached only when no read has thrown, so the caller's object changes in one assignment or not
  // at all.
  settings = read;
}

}  // namespace

CModSettingsTimeShift::CModSettingsTimeShift() : IModSettings(MOD_KIND_TIME_SHIFT) {}

CModSettingsTimeShift::~CModSettingsTimeShift() = default;

void CModSettingsTimeShift::save(cereal::BinaryOutputArchive& ar) const {
  ar(kTimeShiftSchema);
  SaveCommon(ar);
  ar(m_asColumnIDs);
  ar(m_newStartDate);
  // The enum goes out as a 32-bit integer, so the width in the record does not depend on the
  // enum's declaration.
  ar(static_cast<std::int32_t>(m_eTimeShiftType), m_iTimeStepsToShift);
  m_dateRange.save(ar);
  ar(static_cast<std::uint8_t>(m_bStoredSwitch ? 1 : 0));
}

void CModSettingsTimeShift::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kTimeShiftSchema, "CModSettingsTimeShift");
  // Reads back what SaveCommon wrote, so it has to stay between the schema and the column IDs.
  serialize(ar);
  m_asColumnIDs = utilities::LoadArchiveTextList(ar);
  ar(m_newStartDate);
  utilities::LoadEnum(ar, m_eTimeShiftType);
  ar(m_iTimeStepsToShift);
  m_dateRange.load(ar);
  utilities::LoadBool(ar, m_bStoredSwitch);
}

std::unique_ptr<IModSettings> CModSettingsTimeShift::Clone() const {
  return std::make_unique<CModSettingsTimeShift>(*this);
}

bool CModSettingsTimeShift::IsEqualTo(const IModSettings& other) const {
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& shift = static_cast<const CModSettingsTimeShift&>(other);
  // Every field counts whatever the type, so two whole-dataset shifts that differ only in their
  // unused column IDs are unequal.
  return m_eTimeShiftType == shift.m_eTimeShiftType && m_newStartDate == shift.m_newStartDate &&
         m_asColumnIDs == shift.m_asColumnIDs && m_iTimeStepsToShift == shift.m_iTimeStepsToShift &&
         m_dateRange.GetStart() == shift.m_dateRange.GetStart() && m_dateRange.GetEnd() == shift.m_dateRange.GetEnd() &&
         m_bStoredSwitch == shift.m_bStoredSwitch;
}

const char* CModSettingsTimeShift::GetElementName() const { return "time_shift_settings"; }
void CModSettingsTimeShift::save(cereal::XMLOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsTimeShift::load(cereal::XMLInputArchive& ar) { LoadText(ar, *this); }
void CModSettingsTimeShift::save(cereal::JSONOutputArchive& ar) const { SaveText(ar, *this); }
void CModSettingsTimeShift::load(cereal::JSONInputArchive& ar) { LoadText(ar, *this); }

}  // namespace aeolyx_engine_lib
