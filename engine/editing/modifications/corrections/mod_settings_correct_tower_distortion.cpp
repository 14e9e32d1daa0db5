/*
 * Stores, reads and compares a tower-distortion correction, which holds an Annex S block and a
 * control-comparison block and uses the one its action selects. The binary record writes both
 * blocks whatever the action, and its reader branches on the schema to accept older layouts. The
 * XML form writes only the selected block, so its reader must know the action before it can read
 * the settings node.
 */
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include <typeinfo>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/enum_name_table.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

// Written at the head of each new record; a change to the binary layout needs a new number here
// and a matching branch in load.
constexpr std::uint16_t kCorrectionSchema = 11;
// The first schema with the control-comparison block and the Annex S block
// with its own schema.
constexpr std::uint16_t kBlocksSchema = 11;
// The schema whose records hold the Annex S pairs before the flag members.
constexpr std::uint16_t kPairsFirstSchema = 10;

constexpr const char* kCorrectionDatasetIDKey = "dataset_id";
constexpr const char* kActionKey = "action";
constexpr const char* kSettingsKey = "settings";
constexpr const char* kCorrectionDateRangeKey = "date_range";
constexpr const char* kApplyFlagKey = "apply_flag";

using Settings = CModSettingsCorrectTowerDistortion;

// Any action other than the control comparison counts as Annex S, so the XML save and load pick
// the same block for a given action.
bool IsAnnexS(std::int32_t action) { return action != Settings::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL; }

}  // namespace

CModSettingsCorrectTowerDistortion::CModSettingsCorrectTowerDistortion()
    : IModSettings(MOD_KIND_CORRECT_TOWER_DISTORTION) {}

CModSettingsCorrectTowerDistortion::~CModSettingsCorrectTowerDistortion() = default;

// The order is the format: load reads the same sequence back, with nothing in the record to mark
// where a field begins.
void CModSettingsCorrectTowerDistortion::save(cereal::BinaryOutputArchive& ar) const {
  ar(kCorrectionSchema);
  SaveCommon(ar);
  ar(m_iAction);
  m_dateRange.save(ar);
  ar(static_cast<std::uint8_t>(m_bApplyFlag ? 1 : 0), m_idFlag);
  m_AnnexS.save(ar);
  m_DEWI.save(ar);
}

void CModSettingsCorrectTowerDistortion::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, kCorrectionSchema, "CModSettingsCorrectTowerDistortion");
  serialize(ar);
  m_iAction = utilities::LoadInt32(ar);
  m_dateRange.load(ar);
  // Both blocks go back to defaults first, because records below schema 11 lack some or all of
  // them and would otherwise leave the previous values in place.
  m_AnnexS = CAnnexSSettings();
  m_DEWI = CDEWISettings();
  // Schema 10 has the pairs here, without a schema of their own; from 11 on they follow the flag
  // members inside the Annex S block. Reading them at the wrong point would shift every later
  // field.
  if (schema == kPairsFirstSchema) {
    m_AnnexS.LoadPairsAndSwitch(ar);
  }
  utilities::LoadBool(ar, m_bApplyFlag);
  utilities::LoadArchiveText(ar, m_idFlag);
  if (schema >= kBlocksSchema) {
    m_AnnexS.load(ar);
    m_DEWI.load(ar);
  }
}

std::unique_ptr<IModSettings> CModSettingsCorrectTowerDistortion::Clone() const {
  return std::make_unique<CModSettingsCorrectTowerDistortion>(*this);
}

bool CModSettingsCorrectTowerDistortion::IsEqualTo(const IModSettings& other) const {
  // The exact type is checked before the static_cast below, which would be undefined for settings
  // of another kind.
  if (typeid(other) != typeid(*this) || !IModSettings::operator==(other)) {
    return false;
  }
  const auto& o = static_cast<const CModSettingsCorrectTowerDistortion&>(other);
  // The selection marker of the Annex S block, which is not saved, plays no part in equality.
  return m_iAction == o.m_iAction && m_dateRange.IsSet() == o.m_dateRange.IsSet() &&
         m_dateRange.GetStart() == o.m_dateRange.GetStart() && m_dateRange.GetEnd() == o.m_dateRange.GetEnd() &&
         m_bApplyFlag == o.m_bApplyFlag && m_idFlag == o.m_idFlag && m_AnnexS.m_aPairs == o.m_AnnexS.m_aPairs &&
         m_AnnexS.m_bIncludeShadedData == o.m_AnnexS.m_bIncludeShadedData && m_DEWI == o.m_DEWI;
}

const char* CModSettingsCorrectTowerDistortion::GetElementName() const { return "correct_tower_distortion_settings"; }

void CModSettingsCorrectTowerDistortion::save(cereal::XMLOutputArchive& ar) const {
  // An action without a name is written as the first, never refused half
  // way through the file.
  const std::string action(GetEnumName(TowerDistortionActionNames, m_iAction));
  ar(cereal::make_nvp(kCorrectionDatasetIDKey, m_idDataset), cereal::make_nvp(kActionKey, action));
  ar.setNextName(kSettingsKey);
  ar.startNode();
  // Decided from the name just written, not from m_iAction, so an action without a name gets the
  // block that its substitute name makes load expect.
  if (IsAnnexS(GetEnumFromName(TowerDistortionActionNames, action))) {
    m_AnnexS.save(ar);
  } else {
    m_DEWI.save(ar);
  }
  ar.finishNode();
  if (m_dateRange.IsSet()) {
    ar.setNextName(kCorrectionDateRangeKey);
    ar.startNode();
    m_dateRange.GetRange().save(ar);
    ar.finishNode();
  }
  // The key's presence is itself the switch and its value the flag's ID, so a flag that is off
  // must write nothing.
  if (m_bApplyFlag) {
    ar(cereal::make_nvp(kApplyFlagKey, m_idFlag));
  }
}

// Read into a copy: a refused name or a broken object leaves the settings
// as they were.
void CModSettingsCorrectTowerDistortion::load(cereal::XMLInputArchive& ar) {
  CModSettingsCorrectTowerDistortion read(*this);
  // The dataset ID is optional and keeps its current value when absent; the action below has no
  // such check and must be there.
  if (utilities::HasKey(ar, kCorrectionDatasetIDKey)) {
    ar(cereal::make_nvp(kCorrectionDatasetIDKey, read.m_idDataset));
  }
  std::string action;
  ar(cereal::make_nvp(kActionKey, action));
  // A name of no action is refused, never read as a correction by Annex S.
  read.m_iAction = GetEnumFromName(TowerDistortionActionNames, action);
  if (!utilities::HasKey(ar, kSettingsKey)) {
    // Without a settings node the selected block falls back to its defaults, and the other block
    // is left alone.
    if (IsAnnexS(read.m_iAction)) {
      read.m_AnnexS.m_aPairs.clear();
      read.m_AnnexS.m_bIncludeShadedData = false;
    } else {
      read.m_DEWI = CDEWISettings();
    }
    *this = read;
    return;
  }
  ar.setNextName(kSettingsKey);
  ar.startNode();
  // The block reads from inside the node opened above; finishNode then returns to the parent,
  // where the date range and flag keys are looked up.
  if (IsAnnexS(read.m_iAction)) {
    read.m_AnnexS.load(ar);
  } else {
    read.m_DEWI.load(ar);
  }
  ar.finishNode();
  // The file says all there is: a period or a flag it leaves out is off.
  read.m_dateRange = COptionalDateRange();
  if (utilities::HasKey(ar, kCorrectionDateRangeKey)) {
    CDateRange range;
    ar.setNextName(kCorrectionDateRangeKey);
    ar.startNode();
    range.load(ar);
    ar.finishNode();
    // A range that reads but is not valid counts as no period, so the correction is then not
    // limited by date.
    if (range.IsValid()) {
      read.m_dateRange = COptionalDateRange(range);
    }
  }
  read.m_bApplyFlag = utilities::HasKey(ar, kApplyFlagKey);
  if (read.m_bApplyFlag) {
    ar(cereal::make_nvp(kApplyFlagKey, read.m_idFlag));
  }
  *this = read;
}

// Returns whether anything changed. Only the pairs and the shaded-data switch are taken over;
// m_bPairsSelected keeps the value it has here.
bool CModSettingsCorrectTowerDistortion::SetAnnexSSettings(const CAnnexSSettings& settings) {
  if (m_AnnexS.m_aPairs == settings.m_aPairs && m_AnnexS.m_bIncludeShadedData == settings.m_bIncludeShadedData) {
    return false;
  }
  m_AnnexS.m_aPairs = settings.m_aPairs;
  m_AnnexS.m_bIncludeShadedData = settings.m_bIncludeShadedData;
  // The copied pairs bring their results along, so these are reset and have to be calculated again
  // for the new settings.
  for (CAnnexSAnemometerPairSettingsAndCalculations& pair : m_AnnexS.m_aPairs) {
    pair.m_Calculations.Reset();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
