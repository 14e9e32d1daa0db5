/*
 * Stores export settings as XML or JSON and supplies their preference-based defaults and file
 * extension. The public save and load members forward to SaveText and LoadText, templates shared
 * by both archive types; only lists of column keys need an overload for each. Saving leaves out
 * many values that are empty, do not apply to the export kind or match an assumed default. Loading
 * mostly leaves a member alone when its key is absent, so it restores what was saved only when it
 * starts from newly constructed settings. A default is therefore part of the stored format, and
 * changing one changes what existing text means.
 */
#include "engine/io/export/export_settings.h"

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/kinds/kind_names.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/settings/text_lists.h"

namespace aeolyx_engine_lib {
namespace {

using utilities::HasKey;

// Writes the name the table gives for the value, not its number. The names are thus part of the
// stored format: LoadName looks the text up in the same table, so a renamed entry no longer
// matches text saved before.
template <typename TArchive, typename TTable, typename TValue>
void SaveName(TArchive& ar, const char* key, const TTable& table, TValue value) {
  ar(cereal::make_nvp(key, std::string(GetEnumName(table, value))));
}

// Writes unconditionally; whether a value is worth storing is decided by the conditions in
// SaveText.
template <typename TArchive, typename TValue>
void SaveValue(TArchive& ar, const char* key, const TValue& value) {
  ar(cereal::make_nvp(key, value));
}

// Nests the fields of the column key in a node of their own. The name has to be set before the
// node starts, because cereal gives it to the next node opened, and each startNode needs its
// finishNode or the following keys would land inside this one.
template <typename TArchive>
void SaveKey(TArchive& ar, const char* key, const TriKey& column) {
  ar.setNextName(key);
  ar.startNode();
  column.save(ar);
  ar.finishNode();
}

// Overload resolution on the archive type picks the list form, so SaveText can call SaveKeyList
// without knowing whether it writes XML or JSON.
void SaveKeyList(cereal::XMLOutputArchive& ar, const char* key, const std::vector<TriKey>& keys) {
  SaveTriKeys(ar, key, keys);
}
void SaveKeyList(cereal::JSONOutputArchive& ar, const char* key, const std::vector<TriKey>& keys) {
  ar.setNextName(key);
  ar.startNode();
  // Turns the open node into a JSON array, which has to happen before the first element is
  // written. An empty list then comes out as an empty array instead of an object.
  ar.makeArray();
  for (const TriKey& column : keys) {
    ar.startNode();
    column.save(ar);
    ar.finishNode();
  }
  ar.finishNode();
}

void LoadKeyList(cereal::XMLInputArchive& ar, const char* key, std::vector<TriKey>& keys) { LoadTriKeys(ar, key, keys); }
// Mirrors the JSON overload of SaveKeyList: one array node under the key, with one unnamed node
// for each column key.
void LoadKeyList(cereal::JSONInputArchive& ar, const char* key, std::vector<TriKey>& keys) {
  ar.setNextName(key);
  ar.startNode();
  cereal::size_type count = 0;
  // The size is that of the node just opened, so this must follow startNode. It fixes the number
  // of elements the loop reads.
  ar.loadSize(count);
  std::vector<TriKey> read(static_cast<std::size_t>(count));
  for (TriKey& column : read) {
    ar.startNode();
    column.load(ar);
    ar.finishNode();
  }
  ar.finishNode();
  // The caller's list is replaced only once the whole array has been read, so an exception from an
  // element leaves it as it was.
  keys.swap(read);
}

// The order of the keys is that of the output. The conditions here decide what survives a round
// trip: a member that is set but does not apply to the kind is dropped without notice.
template <typename TArchive>
void SaveText(TArchive& ar, const SFileExportSettings& s) {
  const auto kind = static_cast<std::int32_t>(s.m_eFormat);
  // Kind 0 writes no keys at all. LoadText cannot read such text back, because it requires the
  // format key.
  if (kind == 0) {
    return;
  }
  // The numbers passed to this helper, and those compared with kind below, are the numeric values
  // of EExportKind. Renumbering that enum would change which keys are written for a kind without
  // any compile error.
  const auto is = [kind](std::initializer_list<std::int32_t> kinds) {
    for (std::int32_t k : kinds) {
      if (k == kind) {
        return true;
      }
    }
    return false;
  };
  SaveName(ar, "format", ExportKindNames, kind);
  if (!s.m_sFileName.empty()) SaveValue(ar, "file_name", s.m_sFileName);
  if (!s.m_sAltFileName.empty()) SaveValue(ar, "alt_file_name", s.m_sAltFileName);
  SaveName(ar, "delimiter", DelimiterNames, s.m_cDelimiter);
  if (!s.m_sMissingDataIndicator.empty()) SaveValue(ar, "missing_data_indicator", s.m_sMissingDataIndicator);
  if (!s.m_asDatasetIDs.empty()) SaveValue(ar, "dataset_ids", s.m_asDatasetIDs);
  // Tests whether a list is set, not whether it has entries, so a list that is set but empty is
  // still written. For other kinds the list is dropped, and loading then gives an unset one.
  if (s.m_oakColumnsToExport && is({1, 2, 11, 18, 19, 20})) {
    SaveKeyList(ar, "columns_to_export", *s.m_oakColumnsToExport);
  }
  if (!s.m_sDocumentTitle.empty()) SaveValue(ar, "document_title", s.m_sDocumentTitle);
  // Both of these types leave the key out, so the text does not tell them apart; loading keeps
  // whatever type the settings already had.
  if (s.m_eDateRangeType != EDateRangeType::NA && s.m_eDateRangeType != EDateRangeType::AGGREGATE_POR_EXPORTED_DATASETS) {
    SaveName(ar, "date_range_type", DateRangeTypeNames, s.m_eDateRangeType);
    // The dates are stored only when the type uses them. A range still held from an earlier choice
    // is not saved.
    if (s.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE) {
      ar.setNextName("specified_date_range");
      ar.startNode();
      s.m_drSpecifiedDateRange.save(ar);
      ar.finishNode();
    }
  }
  // The sets are stored as plain lists of strings, and LoadFlagIDs turns them back into sets.
  if (!s.m_setIncludedFlagIDs.empty()) SaveValue(ar, "included_flag_ids", utilities::StringListFromSet(s.m_setIncludedFlagIDs));
  if (!s.m_setExcludedFlagIDs.empty()) SaveValue(ar, "excluded_flag_ids", utilities::StringListFromSet(s.m_setExcludedFlagIDs));
  if (is({1, 2, 20})) {
    if (s.m_eTimeStepInclusionCriterion != ETimeStepInclusionCriterion::NA) {
      SaveName(ar, "time_step_inclusion_criterion", TimeStepInclusionCriterionNames, s.m_eTimeStepInclusionCriterion);
    }
    SaveName(ar, "date_format_pattern", DateFormatPatternNames, s.m_eDateFormatPattern);
    if (s.m_eTimeFormatPattern != ETimeFormatPattern::NA) {
      SaveName(ar, "time_format_pattern", TimeFormatPatternNames, s.m_eTimeFormatPattern);
    }
    // Zero and negative steps are treated as not set and left out.
    if (s.m_iExportTimeStepInMinutes > 0) SaveValue(ar, "export_time_step_in_minutes", s.m_iExportTimeStepInMinutes);
    SaveValue(ar, "export_time_stamps", s.m_bExportTimeStamps);
    // Written only when true, and the header mention below only when false. The round trip relies
    // on new settings starting with the opposite value, since an absent key leaves that value in
    // place.
    if (s.m_bExportFlagColumn) SaveValue(ar, "export_flag_column", s.m_bExportFlagColumn);
    if (!s.m_bMentionAeolyxInHeader) SaveValue(ar, "mention_aeolyx_in_header", s.m_bMentionAeolyxInHeader);
  }
  if (is({1, 2, 18, 20}) && s.m_iTimeStampMeaning != 0) {
    SaveName(ar, "time_stamp_meaning", TimeStampMeaningNames, s.m_iTimeStampMeaning);
  }
  if (is({1, 2}) && !s.m_bMentionFlagsInHeader) SaveValue(ar, "mention_flags_in_header", s.m_bMentionFlagsInHeader);
  if (kind == 1) {
    SaveValue(ar, "export_file_header", s.m_bExportFileHeader);
    SaveName(ar, "number_format", NumberFormatNames, s.m_eNumberFormat);
  }
  if (is({3, 4, 5, 6, 10})) {
    // The column ID alone decides whether a key counts as chosen; with an empty ID, its other
    // parts are dropped too.
    if (!s.m_kSpdColumn.m_sColumnID.empty()) SaveKey(ar, "spd_column", s.m_kSpdColumn);
    if (!s.m_kDirColumn.m_sColumnID.empty()) SaveKey(ar, "dir_column", s.m_kDirColumn);
    if (!s.m_kTmpColumn.m_sColumnID.empty()) SaveKey(ar, "tmp_column", s.m_kTmpColumn);
  }
  // Compared with the user's current preference, the same one the constructor reads. An absent key
  // therefore stands for the preference in force when the text is loaded, not for a fixed number.
  if (is({3, 5, 10}) && s.m_nDirectionSectors != GetUserPreferences().GetDefaultWindRoseDirectionSectors()) {
    SaveValue(ar, "direction_sectors", s.m_nDirectionSectors);
  }
  if (kind == 11 && s.m_eEPEFormat != EEPEFormat::NA) SaveName(ar, "EPE_format", EPEFormatNames, s.m_eEPEFormat);
  if (kind == 14 && s.m_eXMLFormat != EXMLExportFormat::NA) SaveName(ar, "XML_format", XMLExportFormatNames, s.m_eXMLFormat);
  if (kind == 15 && s.m_eJSONFormat != EJSONExportFormat::NA) {
    SaveName(ar, "JSON_format", JSONExportFormatNames, s.m_eJSONFormat);
  }
  if (kind == 3) {
    SaveValue(ar, "occurrences_or_frequencies", s.m_iOccurrencesOrFrequencies);
    SaveValue(ar, "remove_seasonal_bias", s.m_bRemoveSeasonalBias);
    SaveValue(ar, "file_bin_size", s.m_fFileBinSize);
    SaveValue(ar, "first_bin_half_size", s.m_bFirstBinHalfSize);
    // The switch and its value travel together: while scaling is off, the speed is not stored. The
    // direction offset below follows the same pattern.
    if (s.m_bScaleToWindSpeed) {
      SaveValue(ar, "scale_to_wind_speed", s.m_bScaleToWindSpeed);
      SaveValue(ar, "scaled_wind_speed", s.m_fScaledWindSpeed);
    }
    if (s.m_bOffsetWindDirection) {
      SaveValue(ar, "offset_wind_direction", s.m_bOffsetWindDirection);
      SaveValue(ar, "wind_direction_offset", s.m_fWindDirectionOffset);
    }
  }
  if (kind == 4) SaveValue(ar, "version_48_or_49", s.m_iVersion48Or49);
  if (kind == 5) SaveValue(ar, "wind_sim_wws_bin_size", s.m_fWindSimWWSBinSize);
  if (kind == 12 && s.m_bExportWRAColumnsWithoutSD) SaveValue(ar, "export_wra_columns_without_sd", true);
  if (kind == 7) {
    // The reference column and target speed matter only while scaling is on, so they are stored
    // inside this branch, and the column only if it has an ID.
    if (s.m_bLayoutraScaleWindSpeed) {
      SaveValue(ar, "layoutra_scale_wind_speed", true);
      if (!s.m_kLayoutraHWSColumn.m_sColumnID.empty()) SaveKey(ar, "layoutra_hws_column", s.m_kLayoutraHWSColumn);
      SaveValue(ar, "layoutra_target_wind_speed", s.m_fLayoutraTargetWindSpeed);
    }
    // As with the direction sectors, the key appears only when the choice departs from the user's
    // preference, so it can be written as true or as false.
    if (s.m_bLayoutraUseBKROValues != GetUserPreferences().GetUseBKROAirPressureEqnAndAssumeDryAirByDefault()) {
      SaveValue(ar, "layoutra_use_bkro_values", s.m_bLayoutraUseBKROValues);
    }
  }
  if (kind == 16) {
    // These three switches are stored only when turned off, hence the literal false; an absent key
    // leaves the member at its starting value.
    if (!s.m_bRetainDocHistory) SaveValue(ar, "retain_doc_history", false);
    if (!s.m_bRetainReviewerEvents) SaveValue(ar, "retain_reviewer_events", false);
    if (!s.m_bRetainFlagRules) SaveValue(ar, "retain_flag_rules", false);
  }
  if (kind == 15) {
    if (!s.m_sCreatedBy.empty()) SaveValue(ar, "created_by", s.m_sCreatedBy);
    if (!s.m_sOrganization.empty()) SaveValue(ar, "organization", s.m_sOrganization);
    if (!s.m_sVersion.empty()) SaveValue(ar, "version", s.m_sVersion);
    if (!s.m_sPlantName.empty()) SaveValue(ar, "plant_name", s.m_sPlantName);
    if (!s.m_sPlantType.empty()) SaveValue(ar, "plant_type", s.m_sPlantType);
  }
}

// Cereal throws when a named value is missing, so the key is looked for first. An absent key is
// normal here, because SaveText leaves many out.
template <typename TArchive, typename TValue>
void LoadValue(TArchive& ar, const char* key, TValue& value) {
  if (HasKey(ar, key)) {
    ar(cereal::make_nvp(key, value));
  }
}

// The target type is deduced from the member, which lets one function fill enum members as well as
// the delimiter and the time stamp meaning.
template <typename TValue, typename TArchive, typename TTable>
void LoadName(TArchive& ar, const char* key, const TTable& table, TValue& value) {
  if (HasKey(ar, key)) {
    std::string name;
    ar(cereal::make_nvp(key, name));
    value = GetEnumFromName<TValue>(table, name);
  }
}

template <typename TArchive>
void LoadKey(TArchive& ar, const char* key, TriKey& column) {
  if (HasKey(ar, key)) {
    ar.setNextName(key);
    ar.startNode();
    column.load(ar);
    ar.finishNode();
  }
}

// Replaces the set rather than adding to it, and IDs repeated in the text collapse into one.
template <typename TArchive>
void LoadFlagIDs(TArchive& ar, const char* key, std::set<std::string>& flagIDs) {
  if (HasKey(ar, key)) {
    std::vector<std::string> read;
    ar(cereal::make_nvp(key, read));
    flagIDs = utilities::StringSetFromList(read);
  }
}

// Does not look at the kind when reading the other keys: any known key that is present is taken,
// even one SaveText would not write for that kind.
template <typename TArchive>
void LoadText(TArchive& ar, SFileExportSettings& s) {
  // The kind first: a name that names no kind stops the read before
  // anything changed.
  std::string format;
  // Read without looking for the key first, so text without a format makes cereal throw.
  ar(cereal::make_nvp("format", format));
  s.m_eFormat = static_cast<EExportKind>(GetExportKindFromFormat(format));
  LoadValue(ar, "file_name", s.m_sFileName);
  LoadValue(ar, "alt_file_name", s.m_sAltFileName);
  LoadName(ar, "delimiter", DelimiterNames, s.m_cDelimiter);
  LoadValue(ar, "missing_data_indicator", s.m_sMissingDataIndicator);
  LoadValue(ar, "dataset_ids", s.m_asDatasetIDs);
  if (HasKey(ar, "columns_to_export")) {
    std::vector<TriKey> keys;
    LoadKeyList(ar, "columns_to_export", keys);
    s.m_oakColumnsToExport = std::move(keys);
  } else {
    // Unlike the other members, the list is reset when its key is absent, so that an unset list
    // stays distinct from an empty one even if the settings held a list before.
    s.m_oakColumnsToExport.reset();
  }
  LoadValue(ar, "document_title", s.m_sDocumentTitle);
  LoadName(ar, "date_range_type", DateRangeTypeNames, s.m_eDateRangeType);
  // Depends on the type read just above, so the two must stay in this order. With another type, a
  // stored range is ignored.
  if (s.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE && HasKey(ar, "specified_date_range")) {
    ar.setNextName("specified_date_range");
    ar.startNode();
    s.m_drSpecifiedDateRange.load(ar);
    ar.finishNode();
  }
  LoadFlagIDs(ar, "included_flag_ids", s.m_setIncludedFlagIDs);
  LoadFlagIDs(ar, "excluded_flag_ids", s.m_setExcludedFlagIDs);
  LoadName(ar, "time_step_inclusion_criterion", TimeStepInclusionCriterionNames, s.m_eTimeStepInclusionCriterion);
  LoadName(ar, "date_format_pattern", DateFormatPatternNames, s.m_eDateFormatPattern);
  LoadName(ar, "time_format_pattern", TimeFormatPatternNames, s.m_eTimeFormatPattern);
  LoadValue(ar, "export_time_step_in_minutes", s.m_iExportTimeStepInMinutes);
  LoadValue(ar, "export_time_stamps", s.m_bExportTimeStamps);
  LoadValue(ar, "export_flag_column", s.m_bExportFlagColumn);
  LoadValue(ar, "mention_aeolyx_in_header", s.m_bMentionAeolyxInHeader);
  LoadName(ar, "time_stamp_meaning", TimeStampMeaningNames, s.m_iTimeStampMeaning);
  LoadValue(ar, "mention_flags_in_header", s.m_bMentionFlagsInHeader);
  LoadValue(ar, "export_file_header", s.m_bExportFileHeader);
  LoadName(ar, "number_format", NumberFormatNames, s.m_eNumberFormat);
  LoadKey(ar, "spd_column", s.m_kSpdColumn);
  LoadKey(ar, "dir_column", s.m_kDirColumn);
  LoadKey(ar, "tmp_column", s.m_kTmpColumn);
  LoadValue(ar, "direction_sectors", s.m_nDirectionSectors);
  LoadName(ar, "EPE_format", EPEFormatNames, s.m_eEPEFormat);
  LoadName(ar, "XML_format", XMLExportFormatNames, s.m_eXMLFormat);
  LoadName(ar, "JSON_format", JSONExportFormatNames, s.m_eJSONFormat);
  LoadValue(ar, "occurrences_or_frequencies", s.m_iOccurrencesOrFrequencies);
  LoadValue(ar, "remove_seasonal_bias", s.m_bRemoveSeasonalBias);
  LoadValue(ar, "file_bin_size", s.m_fFileBinSize);
  LoadValue(ar, "first_bin_half_size", s.m_bFirstBinHalfSize);
  // The speed is read only when the switch is present as well; a scaled_wind_speed key on its own
  // is ignored. The wind direction offset works the same way.
  if (HasKey(ar, "scale_to_wind_speed")) {
    LoadValue(ar, "scale_to_wind_speed", s.m_bScaleToWindSpeed);
    LoadValue(ar, "scaled_wind_speed", s.m_fScaledWindSpeed);
  }
  if (HasKey(ar, "offset_wind_direction")) {
    LoadValue(ar, "offset_wind_direction", s.m_bOffsetWindDirection);
    LoadValue(ar, "wind_direction_offset", s.m_fWindDirectionOffset);
  }
  LoadValue(ar, "version_48_or_49", s.m_iVersion48Or49);
  LoadValue(ar, "wind_sim_wws_bin_size", s.m_fWindSimWWSBinSize);
  LoadValue(ar, "export_wra_columns_without_sd", s.m_bExportWRAColumnsWithoutSD);
  LoadValue(ar, "layoutra_scale_wind_speed", s.m_bLayoutraScaleWindSpeed);
  LoadKey(ar, "layoutra_hws_column", s.m_kLayoutraHWSColumn);
  LoadValue(ar, "layoutra_target_wind_speed", s.m_fLayoutraTargetWindSpeed);
  LoadValue(ar, "layoutra_use_bkro_values", s.m_bLayoutraUseBKROValues);
  LoadValue(ar, "retain_doc_history", s.m_bRetainDocHistory);
  LoadValue(ar, "retain_reviewer_events", s.m_bRetainReviewerEvents);
  LoadValue(ar, "retain_flag_rules", s.m_bRetainFlagRules);
  LoadValue(ar, "created_by", s.m_sCreatedBy);
  LoadValue(ar, "organization", s.m_sOrganization);
  LoadValue(ar, "version", s.m_sVersion);
  LoadValue(ar, "plant_name", s.m_sPlantName);
  LoadValue(ar, "plant_type", s.m_sPlantType);
}

}  // namespace

// Takes the two defaults that depend on the user from the preferences. SaveText compares against
// the same two getters to decide whether to store the values, so the places have to change
// together.
SFileExportSettings::SFileExportSettings()
    : m_nDirectionSectors(GetUserPreferences().GetDefaultWindRoseDirectionSectors()),
      m_bLayoutraUseBKROValues(GetUserPreferences().GetUseBKROAirPressureEqnAndAssumeDryAirByDefault()) {}

SFileExportSettings::~SFileExportSettings() = default;

const char* SFileExportSettings::GetElementName() const { return "file_export_settings"; }

// Returns the extension without a dot. Kinds not listed, TIME_SERIES among them, get txt.
std::string SFileExportSettings::GetDefaultExtension() const {
  switch (m_eFormat) {
    case EExportKind::TAB: return "tab";
    case EExportKind::WINDSIM_TWS: return "tws";
    case EExportKind::WINDSIM_WWS: return "wws";
    case EExportKind::METEODYN_TIMSIGMA: return "timsigma";
    case EExportKind::LAYOUTRA:
    case EExportKind::WRA: return "csv";
    case EExportKind::WINDFARMER_WTI: return "wti";
    // The XML kind depends on its format too: only KML gives kml, and any other value, including
    // NA, gives xml.
    case EExportKind::XML: return m_eXMLFormat != EXMLExportFormat::KML ? "xml" : "kml";
    case EExportKind::JSON: return "json";
    case EExportKind::AEOLYX: return "aeolyx";
    case EExportKind::NETCDF: return "nc";
    default: return "txt";
  }
}

// One member for each archive type and direction, each instantiating the shared template, so a key
// added to SaveText or LoadText applies to XML and JSON alike.
void SFileExportSettings::save(cereal::XMLOutputArchive& ar) const { SaveText(ar, *this); }
void SFileExportSettings::load(cereal::XMLInputArchive& ar) { LoadText(ar, *this); }
void SFileExportSettings::save(cereal::JSONOutputArchive& ar) const { SaveText(ar, *this); }
void SFileExportSettings::load(cereal::JSONInputArchive& ar) { LoadText(ar, *this); }

}  // namespace aeolyx_engine_lib
