/*
 * Decides how the differences found when appending data are settled, and stores the settings
 * behind those decisions. ResolveDiscrepancies walks a list, reduces the option set for a
 * difference's kind to a common EResolution, and moves its state in place. The rest is persistence
 * in two forms. XML and JSON share templates that write named nodes and store options by name,
 * while the binary form writes bare values whose order is the format. In both, the whole settings
 * delegate to their blocks, so each save and its load must change together.
 */
#include "engine/vocabulary/conflict_resolution_settings.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include "engine/vocabulary/discrepancy_list.h"
#include "engine/foundation/archive_schema.h"
#include "engine/foundation/archive_text.h"
#include "engine/vocabulary/settings_enum_names.h"
#include "engine/foundation/xml_archive_access.h"

namespace aeolyx_engine_lib {

using utilities::LoadBool;
using utilities::LoadEnum;

namespace {

// What an option does with a difference, whatever its kind.
enum class EResolution { STOP, MASTER, APPENDED, OTHER };

// Any option other than these three becomes OTHER, which settles a conflict as RESOLVED_OTHER and
// leaves a plain discrepancy as it is.
EResolution GetResolution(EConflictResolutionOption option) {
  switch (option) {
    case EConflictResolutionOption::STOP_AND_REPORT_ERROR:
      return EResolution::STOP;
    case EConflictResolutionOption::USE_MASTER:
      return EResolution::MASTER;
    case EConflictResolutionOption::USE_APPENDED:
      return EResolution::APPENDED;
    default:
      return EResolution::OTHER;
  }
}

// The two "unless gap" options fold into the side they prefer, because a state only records which
// side won. USE_MASTER_UNLESS_GAP therefore ends as RESOLVED_LHS just like USE_MASTER, and the
// treatment of gaps can't be read back from the list.
EResolution GetResolution(ETimeSeriesDataConflictOption option) {
  switch (option) {
    case ETimeSeriesDataConflictOption::STOP_AND_REPORT_ERROR:
      return EResolution::STOP;
    case ETimeSeriesDataConflictOption::USE_MASTER:
    case ETimeSeriesDataConflictOption::USE_MASTER_UNLESS_GAP:
      return EResolution::MASTER;
    case ETimeSeriesDataConflictOption::USE_APPENDED:
    case ETimeSeriesDataConflictOption::USE_APPENDED_UNLESS_GAP:
      return EResolution::APPENDED;
    default:
      return EResolution::OTHER;
  }
}

// Kinds of the discrepancies of an append.
constexpr std::int32_t kDatasetProperties = 1;
constexpr std::int32_t kColumnRoster = 2;
constexpr std::int32_t kColumnProperties = 3;
constexpr std::int32_t kTimeSeriesData = 4;
constexpr std::int32_t kFlagProperties = 5;

}  // namespace

// Changes only entries in state DISCREPANCY or CONFLICT, so a second call with the same settings
// alters nothing. For example, a column property conflict (100) under USE_APPENDED becomes
// RESOLVED_RHS (111) and is marked if the block's warning is on; under STOP_AND_REPORT_ERROR it
// becomes UNRESOLVED (140). Nothing is thrown or returned, so a caller learns of a stop from the
// states.
void SAppendConflictResolutionSettings::ResolveDiscrepancies(CDiscrepancyList& list) const {
  for (CDiscrepancy& discrepancy : list.GetDiscrepancies()) {
    EResolution resolution = EResolution::OTHER;
    bool warn = false;
    switch (discrepancy.m_eKind) {
      case kDatasetProperties:
        resolution = GetResolution(m_datasetProperties.m_eOption);
        warn = m_datasetProperties.m_bWarnIfConflictResolved;
        break;
      case kColumnRoster:
        // The roster has no master-or-appended option, so its resolution stays OTHER and the
        // branches below test for the roster itself.
        warn = m_dataColumnRoster.m_bWarnIfImperfectLinks;
        break;
      case kColumnProperties:
        resolution = GetResolution(m_dataColumnProperties.m_eOption);
        warn = m_dataColumnProperties.m_bWarnIfConflictResolved;
        break;
      case kTimeSeriesData:
        resolution = GetResolution(m_timeSeriesData.m_eOption);
        warn = m_timeSeriesData.m_bWarnIfConflictResolved;
        break;
      case kFlagProperties:
        resolution = GetResolution(m_flagProperties.m_eOption);
        warn = m_flagProperties.m_bWarnIfConflictResolved;
        break;
      default:
        // No setting governs such a kind, so even a mere discrepancy ends as UNRESOLVED. Entries
        // in other states keep theirs, and the mark is not touched either way.
        if (discrepancy.m_eState == CDiscrepancy::DISCREPANCY || discrepancy.m_eState == CDiscrepancy::CONFLICT) {
          discrepancy.m_eState = CDiscrepancy::UNRESOLVED;
        }
        continue;
    }
    const bool roster = discrepancy.m_eKind == kColumnRoster;
    // A discrepancy needs no decision: the option only records which side was used, 11 for the
    // master or 12 for the appended data. STOP and OTHER leave it at 10, as does the roster, so
    // STOP halts on conflicts alone. The mark is left as it was.
    if (discrepancy.m_eState == CDiscrepancy::DISCREPANCY) {
      if (!roster && resolution == EResolution::MASTER) {
        discrepancy.m_eState = CDiscrepancy::DISCREPANCY_KEPT_LHS;
      } else if (!roster && resolution == EResolution::APPENDED) {
        discrepancy.m_eState = CDiscrepancy::DISCREPANCY_TOOK_RHS;
      }
    } else if (discrepancy.m_eState == CDiscrepancy::CONFLICT) {
      if (roster) {
        discrepancy.m_eState = CDiscrepancy::RESOLVED_OTHER;
      } else if (resolution == EResolution::STOP) {
        // The continue keeps an unresolved conflict away from the mark below, which belongs to
        // resolved ones.
        discrepancy.m_eState = CDiscrepancy::UNRESOLVED;
        continue;
      } else if (resolution == EResolution::MASTER) {
        discrepancy.m_eState = CDiscrepancy::RESOLVED_LHS;
      } else if (resolution == EResolution::APPENDED) {
        discrepancy.m_eState = CDiscrepancy::RESOLVED_RHS;
      } else {
        discrepancy.m_eState = CDiscrepancy::RESOLVED_OTHER;
      }
      // Assigned rather than combined, so a mark from before is cleared when the block's warning
      // is off.
      discrepancy.m_bMarked = warn;
    }
  }
}

// These names are what the XML and JSON archives store. The functions further down look them up in
// the same tables, so renaming an entry affects settings already saved.
std::string_view GetConflictOptionName(EConflictResolutionOption option) {
  return GetEnumName(ConflictResolutionOptionNames, option);
}
std::string_view GetTimeSeriesDataOptionName(ETimeSeriesDataConflictOption option) {
  return GetEnumName(TimeSeriesConflictOptionNames, option);
}
std::string_view GetFlaggedSegmentsOptionName(EFlaggedSegmentsConflictOption option) {
  return GetEnumName(FlaggedSegmentsOptionNames, option);
}
// Handles whatever text the archive held; GetEnumFromName decides what an unlisted name gives.
EConflictResolutionOption GetConflictOptionFromName(std::string_view name) {
  return GetEnumFromName<EConflictResolutionOption>(ConflictResolutionOptionNames, name);
}
ETimeSeriesDataConflictOption GetTimeSeriesDataOptionFromName(std::string_view name) {
  return GetEnumFromName<ETimeSeriesDataConflictOption>(TimeSeriesConflictOptionNames, name);
}
EFlaggedSegmentsConflictOption GetFlaggedSegmentsOptionFromName(std::string_view name) {
  return GetEnumFromName<EFlaggedSegmentsConflictOption>(FlaggedSegmentsOptionNames, name);
}

namespace {

// Keys shared by the basic and the time series blocks, for saving and loading alike. Changing one
// cuts off values stored under the present key.
constexpr const char* kOption = "option";
constexpr const char* kWarn = "warn_if_conflict_resolved";

// Copies the view into a std::string, the type LoadName reads back.
template <typename TArchive>
void SaveName(TArchive& ar, const char* key, std::string_view name) {
  ar(cereal::make_nvp(key, std::string(name)));
}

// cereal looks the key up within the current node and throws when it is absent, so an empty result
// means that an empty text was stored.
template <typename TArchive>
std::string LoadName(TArchive& ar, const char* key) {
  std::string name;
  ar(cereal::make_nvp(key, name));
  return name;
}

// cereal writes the words true and false to XML and a native boolean to JSON; the LoadSwitch
// overloads below match these two forms.
template <typename TArchive>
void SaveSwitch(TArchive& ar, const char* key, bool value) {
  ar(cereal::make_nvp(key, value));
}

// XML switches read "true" and "yes" in any letter case as true.
void LoadSwitch(cereal::XMLInputArchive& ar, const char* key, bool& value) { value = utilities::LoadXmlBool(ar, key); }
// JSON has booleans of its own, so no text is interpreted here. Both overloads must stay above the
// Load templates: argument-dependent lookup searches only cereal's namespace for these arguments
// and would not find one declared later.
void LoadSwitch(cereal::JSONInputArchive& ar, const char* key, bool& value) { ar(cereal::make_nvp(key, value)); }

// A block of the whole settings: its node, then its fields.
template <typename TArchive, typename TBlock>
void SaveBlock(TArchive& ar, const char* node, const TBlock& block) {
  // The name has to be set before startNode, which uses it for the node it opens. finishNode
  // returns to the parent, without which the next block would be nested in this one.
  ar.setNextName(node);
  ar.startNode();
  block.save(ar);
  ar.finishNode();
}

// Mirrors SaveBlock. Keys are searched inside the opened node only, which lets several blocks use
// the same "option" key without clashing.
template <typename TArchive, typename TBlock>
void LoadBlock(TArchive& ar, const char* node, TBlock& block) {
  ar.setNextName(node);
  ar.startNode();
  block.load(ar);
  ar.finishNode();
}

template <typename TArchive>
void SaveBasic(TArchive& ar, const SConflictResolutionOptionBasic& block) {
  SaveName(ar, kOption, GetConflictOptionName(block.m_eOption));
  SaveSwitch(ar, kWarn, block.m_bWarnIfConflictResolved);
}

// Fields are assigned as they are read, so if the archive throws on the second, the first already
// holds its new value.
template <typename TArchive>
void LoadBasic(TArchive& ar, SConflictResolutionOptionBasic& block) {
  block.m_eOption = GetConflictOptionFromName(LoadName(ar, kOption));
  LoadSwitch(ar, kWarn, block.m_bWarnIfConflictResolved);
}

constexpr const char* kRequirePerfect = "require_perfect_data_column_links";
constexpr const char* kLetAutogenerated = "let_autogenerated_links_add_master_data_columns";
constexpr const char* kWarnImperfect = "warn_if_imperfect_links";

template <typename TArchive>
void SaveRoster(TArchive& ar, const SConflictResolutionOptionColumnRoster& block) {
  SaveSwitch(ar, kRequirePerfect, block.m_bRequirePerfectDataColumnLinks);
  SaveSwitch(ar, kLetAutogenerated, block.m_bLetAutogeneratedLinksAddMasterDataColumns);
  SaveSwitch(ar, kWarnImperfect, block.m_bWarnIfImperfectLinks);
}

template <typename TArchive>
void LoadRoster(TArchive& ar, SConflictResolutionOptionColumnRoster& block) {
  LoadSwitch(ar, kRequirePerfect, block.m_bRequirePerfectDataColumnLinks);
  LoadSwitch(ar, kLetAutogenerated, block.m_bLetAutogeneratedLinksAddMasterDataColumns);
  LoadSwitch(ar, kWarnImperfect, block.m_bWarnIfImperfectLinks);
}

constexpr const char* kFlaggedSegments = "flagged_segments_option";

// Stores two options from different enums, each under its own key and converted through its own
// name table.
template <typename TArchive>
void SaveTimeSeries(TArchive& ar, const SConflictResolutionOptionTimeSeriesData& block) {
  SaveName(ar, kOption, GetTimeSeriesDataOptionName(block.m_eOption));
  SaveName(ar, kFlaggedSegments, GetFlaggedSegmentsOptionName(block.m_eFlaggedSegmentsOption));
  SaveSwitch(ar, kWarn, block.m_bWarnIfConflictResolved);
}

template <typename TArchive>
void LoadTimeSeries(TArchive& ar, SConflictResolutionOptionTimeSeriesData& block) {
  block.m_eOption = GetTimeSeriesDataOptionFromName(LoadName(ar, kOption));
  block.m_eFlaggedSegmentsOption = GetFlaggedSegmentsOptionFromName(LoadName(ar, kFlaggedSegments));
  LoadSwitch(ar, kWarn, block.m_bWarnIfConflictResolved);
}

template <typename TArchive>
void SaveSettings(TArchive& ar, const SAppendConflictResolutionSettings& settings) {
  SaveBlock(ar, "dataset_properties", settings.m_datasetProperties);
  SaveBlock(ar, "data_column_roster", settings.m_dataColumnRoster);
  SaveBlock(ar, "data_column_properties", settings.m_dataColumnProperties);
  SaveBlock(ar, "time_series_data", settings.m_timeSeriesData);
  SaveBlock(ar, "flag_properties", settings.m_flagProperties);
}

// Node names must equal those in SaveSettings. The order matters less than in the binary form,
// since cereal finds nodes by name.
template <typename TArchive>
void LoadSettings(TArchive& ar, SAppendConflictResolutionSettings& settings) {
  LoadBlock(ar, "dataset_properties", settings.m_datasetProperties);
  LoadBlock(ar, "data_column_roster", settings.m_dataColumnRoster);
  LoadBlock(ar, "data_column_properties", settings.m_dataColumnProperties);
  LoadBlock(ar, "time_series_data", settings.m_timeSeriesData);
  LoadBlock(ar, "flag_properties", settings.m_flagProperties);
}

}  // namespace

// These members give the templates above one plain overload per archive type. The path loops back
// through them: saving the whole settings calls SaveSettings, whose SaveBlock calls the block's
// own save with the same archive, which lands in one of these overloads again.
void SConflictResolutionOptionBasic::save(cereal::XMLOutputArchive& ar) const { SaveBasic(ar, *this); }
void SConflictResolutionOptionBasic::load(cereal::XMLInputArchive& ar) { LoadBasic(ar, *this); }
void SConflictResolutionOptionBasic::save(cereal::JSONOutputArchive& ar) const { SaveBasic(ar, *this); }
void SConflictResolutionOptionBasic::load(cereal::JSONInputArchive& ar) { LoadBasic(ar, *this); }
void SConflictResolutionOptionColumnRoster::save(cereal::XMLOutputArchive& ar) const { SaveRoster(ar, *this); }
void SConflictResolutionOptionColumnRoster::load(cereal::XMLInputArchive& ar) { LoadRoster(ar, *this); }
void SConflictResolutionOptionColumnRoster::save(cereal::JSONOutputArchive& ar) const { SaveRoster(ar, *this); }
void SConflictResolutionOptionColumnRoster::load(cereal::JSONInputArchive& ar) { LoadRoster(ar, *this); }
void SConflictResolutionOptionTimeSeriesData::save(cereal::XMLOutputArchive& ar) const { SaveTimeSeries(ar, *this); }
void SConflictResolutionOptionTimeSeriesData::load(cereal::XMLInputArchive& ar) { LoadTimeSeries(ar, *this); }
void SConflictResolutionOptionTimeSeriesData::save(cereal::JSONOutputArchive& ar) const { SaveTimeSeries(ar, *this); }
void SConflictResolutionOptionTimeSeriesData::load(cereal::JSONInputArchive& ar) { LoadTimeSeries(ar, *this); }
void SAppendConflictResolutionSettings::save(cereal::XMLOutputArchive& ar) const { SaveSettings(ar, *this); }
void SAppendConflictResolutionSettings::load(cereal::XMLInputArchive& ar) { LoadSettings(ar, *this); }
void SAppendConflictResolutionSettings::save(cereal::JSONOutputArchive& ar) const { SaveSettings(ar, *this); }
void SAppendConflictResolutionSettings::load(cereal::JSONInputArchive& ar) { LoadSettings(ar, *this); }

// Fixed-width casts keep the layout independent of the enum's underlying type and of the size of
// bool. A record takes 7 bytes: 2 for the schema number, 4 for the option and 1 for the switch.
void SConflictResolutionOptionBasic::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::int32_t>(m_eOption), static_cast<std::uint8_t>(m_bWarnIfConflictResolved));
}

// The binary archive carries no names, so the reads must follow the order of the save exactly,
// schema first.
void SConflictResolutionOptionBasic::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SConflictResolutionOptionBasic");
  LoadEnum(ar, m_eOption);
  LoadBool(ar, m_bWarnIfConflictResolved);
}

// Three switches of one byte each follow the schema number, 5 bytes in all. Swapping two of them
// would still load, but with their meanings exchanged.
void SConflictResolutionOptionColumnRoster::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::uint8_t>(m_bRequirePerfectDataColumnLinks),
     static_cast<std::uint8_t>(m_bLetAutogeneratedLinksAddMasterDataColumns),
     static_cast<std::uint8_t>(m_bWarnIfImperfectLinks));
}

void SConflictResolutionOptionColumnRoster::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SConflictResolutionOptionColumnRoster");
  LoadBool(ar, m_bRequirePerfectDataColumnLinks);
  LoadBool(ar, m_bLetAutogeneratedLinksAddMasterDataColumns);
  LoadBool(ar, m_bWarnIfImperfectLinks);
}

// Both options are stored as numbers here, unlike in the text archives, so renumbering an
// enumerator changes what saved data means.
void SConflictResolutionOptionTimeSeriesData::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, static_cast<std::int32_t>(m_eOption), static_cast<std::int32_t>(m_eFlaggedSegmentsOption),
     static_cast<std::uint8_t>(m_bWarnIfConflictResolved));
}

void SConflictResolutionOptionTimeSeriesData::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SConflictResolutionOptionTimeSeriesData");
  LoadEnum(ar, m_eOption);
  LoadEnum(ar, m_eFlaggedSegmentsOption);
  LoadBool(ar, m_bWarnIfConflictResolved);
}

void SAppendConflictResolutionSettings::save(cereal::BinaryOutputArchive& ar) const {
  // This schema number covers the sequence of blocks; the block types above write their own in
  // addition.
  ar(std::uint16_t{0});
  m_datasetProperties.save(ar);
  m_dataColumnRoster.save(ar);
  m_dataColumnProperties.save(ar);
  m_timeSeriesData.save(ar);
  m_flagProperties.save(ar);
}

void SAppendConflictResolutionSettings::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SAppendConflictResolutionSettings");
  // Same order as in the save, as each block starts where the one before it stopped reading.
  m_datasetProperties.load(ar);
  m_dataColumnRoster.load(ar);
  m_dataColumnProperties.load(ar);
  m_timeSeriesData.load(ar);
  m_flagProperties.load(ar);
}

}  // namespace aeolyx_engine_lib
