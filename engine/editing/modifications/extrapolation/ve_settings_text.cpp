// The vertical-extrapolation settings in XML and JSON settings files: the
// record, its settings types and their sources. Settings files are outside
// input: the number of sectors is held to 1..720 and the tables to their
// own bounds before anything is sized, and a layer that could not be used
// as read is refused.
//
// The tables of the two-height profiles (lookup types 7 and 8) have
// element names of their own, so that they read back into their own
// tables; files that wrote them under the names of the plain sector tables
// still read, into the table of the type's lookup.
#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/archives/text_archive_values.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/vocabulary/settings/settings_enum_names.h"

namespace aeolyx_engine_lib {
namespace {

constexpr const char* kExtrapolateFrom = "column_from_which_to_extrapolate";
constexpr const char* kCalculateFrom = "columns_from_which_to_calculate";
constexpr const char* kConstant = "shear_parameter_constant";
constexpr const char* kBySectorTS = "shear_parameter_by_sector_ts";
constexpr const char* kBySectorAndHourTS = "shear_parameter_by_sector_and_hour_ts";
constexpr const char* kMethod = "shear_evaluation_method";
constexpr const char* kLookup = "lookup_table_type";
constexpr const char* kDirectionColumn = "WD_column";
constexpr const char* kSectors = "sectors";
constexpr const char* kRestriction = "shear_parameter_restriction_type";
constexpr const char* kAbsolute = "restriction_absolute_min";  // both bounds, lower first
constexpr const char* kRelative = "restriction_relative";
constexpr const char* kMinSpeed = "min_speed";
constexpr const char* kMaxVeer = "max_veer";
constexpr const char* kScaleOption = "scale_to_option";
constexpr const char* kScaleTargets = "scale_to_targets";
constexpr const char* kLayers = "layers";
constexpr const char* kSettings = "settings";
constexpr const char* kShearLaw = "shear_law";
constexpr const char* kDatasetID = "dataset_id";
constexpr const char* kHeights = "requested_heights";
constexpr const char* kSynthesizeSpeed = "synthesize_speed_data";
constexpr const char* kSynthesizeDirection = "synthesize_direction_data";
constexpr const char* kSynthesizeTemperature = "synthesize_temperature_data";
constexpr const char* kApplyFlag = "apply_flag";
constexpr const char* kDateRange = "date_range";
constexpr const char* kOverride = "displacement_height_override";
constexpr const char* kSpeed = "speed_settings";
constexpr const char* kSpeedSD = "speedSD_settings";
constexpr const char* kDirection = "direction_settings";
constexpr const char* kTemperature = "temperature_settings";

constexpr std::uint64_t kMostSectors = 720;

// ---- What differs between XML and JSON ----

using utilities::LoadTextArchiveBool;
using utilities::LoadTextArchiveFloat;

// The member after the one just read, of the same name.
float ReadRepeatedFloat(cereal::XMLInputArchive& ar, const char* name) { return LoadTextArchiveFloat(ar, name); }
float ReadRepeatedFloat(cereal::JSONInputArchive& ar, const char*) {
  float value = 0.0f;
  utilities::LoadJsonFloat(ar, nullptr, value);
  return value;
}

void EnterListItem(cereal::XMLInputArchive& ar) { utilities::StartNextXmlListItem(ar); }
void EnterListItem(cereal::JSONInputArchive& ar) { ar.startNode(); }

template <class TArchive>
std::string ReadText(TArchive& ar, const char* name) {
  std::string text;
  ar(cereal::make_nvp(name, text));
  return text;
}

template <class TArchive, class TWrite>
void WriteNode(TArchive& ar, const char* name, const TWrite& write) {
  ar.setNextName(name);
  ar.startNode();
  write();
  ar.finishNode();
}

template <class TArchive, class TRead>
void ReadNode(TArchive& ar, const char* name, const TRead& read) {
  ar.setNextName(name);
  ar.startNode();
  read();
  ar.finishNode();
}

template <class TTable>
void SaveTable(auto& ar, const std::unique_ptr<TTable>& table) {
  if (table != nullptr) {
    table->save(ar);
  }
}

// A table the user entered is never recomputed: it is current once read
// (the text form keeps no state), its sub-tables too.
void MarkCurrent(CVizadivaShearParameter& table) { table.SetState(0); }
void MarkCurrent(CVizadivaShearParameterByMonthAndHour& table) {
  for (CVizadivaShearParameterByHour& hours : table.m_aTables) {
    hours.SetState(0);
  }
  table.SetState(0);
}
void MarkCurrent(CVizadivaShearParameterBySectorAndTime& table) {
  for (CVizadivaShearParameterBySector& sectors : table.m_aTables) {
    sectors.SetState(0);
  }
  table.SetState(0);
}

template <class TTable, class TArchive>
bool ReadTable(TArchive& ar, const char* name, std::unique_ptr<TTable>& target) {
  if (!utilities::HasKey(ar, name)) {
    return false;
  }
  auto table = std::make_unique<TTable>();
  table->load(ar, name);
  MarkCurrent(*table);
  target = std::move(table);
  return true;
}

template <class TTable, class TArchive>
bool ReadNamedTable(TArchive& ar, std::unique_ptr<TTable>& target) {
  TTable table;
  if (!utilities::HasKey(ar, table.GetElementName())) {
    return false;
  }
  table.load(ar);
  MarkCurrent(table);
  target = std::make_unique<TTable>(table);
  return true;
}

// ---- A source ----

template <class TArchive>
void SaveSource(TArchive& ar, const CVESettingsType& type, const CShearParameterSource& source) {
  if (!source.column_from_which_to_extrapolate.empty()) {
    ar(cereal::make_nvp(kExtrapolateFrom, source.column_from_which_to_extrapolate));
  }
  if (type.shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP ||
      !source.m_bUserSpecified) {
    ar(cereal::make_nvp(kCalculateFrom, source.columns_from_which_to_calculate));
  }
  if (!source.m_bUserSpecified) {
    return;
  }
  switch (type.lookup_table_type) {
    case ELookupTableType::CONSTANT:
      if (source.shear_parameter_constant != nullptr) {
        ar(cereal::make_nvp(kConstant, *source.shear_parameter_constant));
      }
      break;
    case ELookupTableType::BY_MONTH: SaveTable(ar, source.shear_parameter_by_month); break;
    case ELookupTableType::BY_HOUR: SaveTable(ar, source.shear_parameter_by_hour); break;
    case ELookupTableType::BY_SECTOR: SaveTable(ar, source.shear_parameter_by_sector); break;
    case ELookupTableType::BY_MONTH_AND_HOUR: SaveTable(ar, source.shear_parameter_by_month_and_hour); break;
    case ELookupTableType::BY_MONTH_AND_SECTOR: SaveTable(ar, source.shear_parameter_by_sector_and_month); break;
    case ELookupTableType::BY_HOUR_AND_SECTOR: SaveTable(ar, source.shear_parameter_by_sector_and_hour); break;
    case ELookupTableType::BY_SECTOR_TS:
      if (source.shear_parameter_by_sector_ts != nullptr) {
        source.shear_parameter_by_sector_ts->save(ar, kBySectorTS);
      }
      break;
    case ELookupTableType::BY_HOUR_AND_SECTOR_TS:
      if (source.shear_parameter_by_sector_and_hour_ts != nullptr) {
        source.shear_parameter_by_sector_and_hour_ts->save(ar, kBySectorAndHourTS);
      }
      break;
  }
}

// The first table present replaces its own; true when there is one.
template <class TArchive>
bool LoadUserTable(TArchive& ar, ELookupTableType lookup, CShearParameterSource& source) {
  if (utilities::HasKey(ar, kConstant)) {
    source.shear_parameter_constant = std::make_unique<float>(LoadTextArchiveFloat(ar, kConstant));
    return true;
  }
  const bool twoHeightSectors = lookup == ELookupTableType::BY_SECTOR_TS;
  const bool twoHeightHours = lookup == ELookupTableType::BY_HOUR_AND_SECTOR_TS;
  return ReadNamedTable(ar, source.shear_parameter_by_month) || ReadNamedTable(ar, source.shear_parameter_by_hour) ||
         ReadNamedTable(ar, twoHeightSectors ? source.shear_parameter_by_sector_ts : source.shear_parameter_by_sector) ||
         ReadNamedTable(ar, source.shear_parameter_by_month_and_hour) ||
         ReadNamedTable(ar, source.shear_parameter_by_sector_and_month) ||
         ReadNamedTable(ar, twoHeightHours ? source.shear_parameter_by_sector_and_hour_ts
                                           : source.shear_parameter_by_sector_and_hour) ||
         ReadTable(ar, kBySectorTS, source.shear_parameter_by_sector_ts) ||
         ReadTable(ar, kBySectorAndHourTS, source.shear_parameter_by_sector_and_hour_ts);
}

template <class TArchive>
void LoadSource(TArchive& ar, ELookupTableType lookup, CShearParameterSource& source) {
  source.m_pStatistics.reset();
  source.column_from_which_to_extrapolate =
      utilities::HasKey(ar, kExtrapolateFrom) ? ReadText(ar, kExtrapolateFrom) : std::string();
  if (utilities::HasKey(ar, kCalculateFrom)) {
    std::vector<std::string> ids;
    ar(cereal::make_nvp(kCalculateFrom, ids));
    source.columns_from_which_to_calculate.swap(ids);
  }
  source.m_bUserSpecified = LoadUserTable(ar, lookup, source);
}

template <class TEnum, class TTable, class TArchive>
TEnum ReadEnum(TArchive& ar, const char* name, const TTable& names) {
  return GetEnumFromName<TEnum>(names, ReadText(ar, name));
}

template <class TValue, class TTable>
std::string EnumText(const TTable& names, TValue value) {
  return std::string(GetEnumName(names, value));
}

COptionalFloat ReadOptionalFloat(auto& ar, const char* name, const COptionalFloat& current) {
  if (!utilities::HasKey(ar, name)) {
    return COptionalFloat(current.m_fValue, false);
  }
  return COptionalFloat(LoadTextArchiveFloat(ar, name), true);
}

}  // namespace

// ---- Settings types ----

template <class TArchive>
void CVESettingsType::SaveText(TArchive& ar) const {
  ar(cereal::make_nvp(kMethod, EnumText(ShearEvaluationMethodNames, shear_evaluation_method)),
     cereal::make_nvp(kLookup, EnumText(LookupTableTypeNames, lookup_table_type)));
  if (IsSectorLookup()) {
    ar(cereal::make_nvp(kDirectionColumn, WD_column), cereal::make_nvp(kSectors, sectors));
  }
  if (shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP &&
      shear_parameter_restriction_type != EShearParameterRestrictionType::NONE) {
    ar(cereal::make_nvp(kRestriction, EnumText(ShearParameterRestrictionTypeNames, shear_parameter_restriction_type)));
    if (shear_parameter_restriction_type == EShearParameterRestrictionType::ABSOLUTE) {
      ar(cereal::make_nvp(kAbsolute, restriction_absolute_min), cereal::make_nvp(kAbsolute, m_fRestrictionAbsoluteMax));
    } else if (shear_parameter_restriction_type == EShearParameterRestrictionType::RELATIVE) {
      ar(cereal::make_nvp(kRelative, restriction_relative));
    }
  }
  if (min_speed.m_bIsSet) {
    ar(cereal::make_nvp(kMinSpeed, min_speed.m_fValue));
  }
  if (max_veer.m_bIsSet) {
    ar(cereal::make_nvp(kMaxVeer, max_veer.m_fValue));
  }
  if (scale_to_option != EScaleToOption::NONE) {
    ar(cereal::make_nvp(kScaleOption, EnumText(ScaleToOptionNames, scale_to_option)),
       cereal::make_nvp(kScaleTargets, scale_to_targets));
  }
  // A source that could not be read back is left out.
  std::vector<const CShearParameterSource*> valid;
  for (const CShearParameterSource& source : layers) {
    if (IsStorableSource(source)) {
      valid.push_back(&source);
    }
  }
  WriteNode(ar, kLayers, [&] {
    ar(cereal::make_size_tag(static_cast<cereal::size_type>(valid.size())));
    for (const CShearParameterSource* source : valid) {
      ar.startNode();
      SaveSource(ar, *this, *source);
      ar.finishNode();
    }
  });
}

template <class TArchive>
void CVESettingsType::LoadText(TArchive& ar) {
  shear_evaluation_method = ReadEnum<EShearEvaluationMethod>(ar, kMethod, ShearEvaluationMethodNames);
  lookup_table_type = ReadEnum<ELookupTableType>(ar, kLookup, LookupTableTypeNames);
  if (utilities::HasKey(ar, kDirectionColumn)) {
    WD_column = ReadText(ar, kDirectionColumn);
  }
  if (utilities::HasKey(ar, kSectors)) {
    std::uint64_t count = 0;
    ar(cereal::make_nvp(kSectors, count));
    if (count < 1 || count > kMostSectors) {
      throw callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
                                         "Settings file specified an invalid number of sectors", 3);
    }
    sectors = count;
  }
  if (shear_evaluation_method == EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP) {
    // Written for every restriction but none.
    shear_parameter_restriction_type =
        utilities::HasKey(ar, kRestriction)
            ? ReadEnum<EShearParameterRestrictionType>(ar, kRestriction, ShearParameterRestrictionTypeNames)
            : EShearParameterRestrictionType::NONE;
    if (shear_parameter_restriction_type == EShearParameterRestrictionType::ABSOLUTE) {
      restriction_absolute_min = LoadTextArchiveFloat(ar, kAbsolute);
      m_fRestrictionAbsoluteMax = ReadRepeatedFloat(ar, kAbsolute);
    } else if (shear_parameter_restriction_type == EShearParameterRestrictionType::RELATIVE) {
      restriction_relative = LoadTextArchiveFloat(ar, kRelative);
    }
  }
  min_speed = ReadOptionalFloat(ar, kMinSpeed, min_speed);
  max_veer = ReadOptionalFloat(ar, kMaxVeer, max_veer);
  if (utilities::HasKey(ar, kScaleOption)) {
    scale_to_option = ReadEnum<EScaleToOption>(ar, kScaleOption, ScaleToOptionNames);
    if (scale_to_option != EScaleToOption::NONE && utilities::HasKey(ar, kScaleTargets)) {
      std::vector<float> targets;
      ar(cereal::make_nvp(kScaleTargets, targets));
      scale_to_targets.swap(targets);
    }
  }
  if (utilities::HasKey(ar, kLayers)) {
    ReadNode(ar, kLayers, [&] {
      cereal::size_type count = 0;
      ar.loadSize(count);
      layers.resize(static_cast<std::size_t>(count));
      for (CShearParameterSource& source : layers) {
        EnterListItem(ar);
        LoadSource(ar, lookup_table_type, source);
        ar.finishNode();
      }
    });
  } else if (utilities::HasKey(ar, kExtrapolateFrom)) {
    // The older form: one source in the type's own element.
    layers.resize(1);
    LoadSource(ar, lookup_table_type, layers.front());
  }
  SetBackPointers();
  for (const CShearParameterSource& source : layers) {
    if (!IsStorableSource(source)) {
      throw callbacks::general_exception("ERROR_XML_FILE_FAILED_TO_PARSE_FILE",
                                         "Append settings file specified an invalid layer", 3);
    }
  }
}

void CVESettingsType::save(cereal::XMLOutputArchive& ar) const { SaveText(ar); }
void CVESettingsType::load(cereal::XMLInputArchive& ar) { LoadText(ar); }
void CVESettingsType::save(cereal::JSONOutputArchive& ar) const { SaveText(ar); }
void CVESettingsType::load(cereal::JSONInputArchive& ar) { LoadText(ar); }

// ---- The record ----

template <class TArchive>
void CModSettingsVerticalExtrapolation::SaveText(TArchive& ar) const {
  ar(cereal::make_nvp(kDatasetID, m_idDataset), cereal::make_nvp(kHeights, requested_heights),
     cereal::make_nvp(kSynthesizeSpeed, synthesize_speed_data),
     cereal::make_nvp(kSynthesizeDirection, synthesize_direction_data),
     cereal::make_nvp(kSynthesizeTemperature, synthesize_temperature_data));
  if (m_bApplyFlag) {
    ar(cereal::make_nvp(kApplyFlag, apply_flag));
  }
  if (date_range.IsSet()) {
    WriteNode(ar, kDateRange, [&] { date_range.GetRange().save(ar); });
  }
  if (displacement_height_override.m_bIsSet) {
    ar(cereal::make_nvp(kOverride, displacement_height_override.m_fValue));
  }
  const auto saveType = [&](const char* name, const CVESettingsType& type, const EShearLaw* law) {
    WriteNode(ar, name, [&] {
      WriteNode(ar, kSettings, [&] { type.save(ar); });
      if (law != nullptr) {
        ar(cereal::make_nvp(kShearLaw, EnumText(ShearLawNames, *law)));
      }
    });
  };
  if (synthesize_speed_data) {
    saveType(kSpeed, speed_settings, &speed_settings.shear_law);
    saveType(kSpeedSD, speedSD_settings, nullptr);
  }
  if (synthesize_direction_data) {
    saveType(kDirection, direction_settings, nullptr);
  }
  if (synthesize_temperature_data) {
    saveType(kTemperature, temperature_settings, nullptr);
  }
}

template <class TArchive>
void CModSettingsVerticalExtrapolation::LoadText(TArchive& ar) {
  if (utilities::HasKey(ar, kDatasetID)) {
    std::string datasetID = ReadText(ar, kDatasetID);
    if (datasetID != m_idDataset) {
      m_idDataset = std::move(datasetID);
    }
  }
  std::vector<float> heights = requested_heights;
  if (utilities::HasKey(ar, kHeights)) {
    ar(cereal::make_nvp(kHeights, heights));
  }
  synthesize_speed_data = LoadTextArchiveBool(ar, kSynthesizeSpeed);
  synthesize_direction_data = LoadTextArchiveBool(ar, kSynthesizeDirection);
  synthesize_temperature_data = LoadTextArchiveBool(ar, kSynthesizeTemperature);
  m_bApplyFlag = utilities::HasKey(ar, kApplyFlag);
  if (m_bApplyFlag) {
    apply_flag = ReadText(ar, kApplyFlag);
  }
  if (utilities::HasKey(ar, kDateRange)) {
    CDateRange range = date_range.GetRange();
    ReadNode(ar, kDateRange, [&] { range.load(ar); });
    date_range = COptionalDateRange(range, true);
  } else {
    date_range = COptionalDateRange(date_range.GetRange(), false);
  }
  displacement_height_override = ReadOptionalFloat(ar, kOverride, displacement_height_override);
  const auto loadType = [&](bool synthesize, const char* name, CVESettingsType& type, EShearLaw* law) {
    if (!synthesize || !utilities::HasKey(ar, name)) {
      return;
    }
    ReadNode(ar, name, [&] {
      ReadNode(ar, kSettings, [&] { type.load(ar); });
      if (law != nullptr && utilities::HasKey(ar, kShearLaw)) {
        *law = ReadEnum<EShearLaw>(ar, kShearLaw, ShearLawNames);
        if (*law == EShearLaw::UNKNOWN) {
          *law = EShearLaw::POWER_LAW;
        }
      }
    });
  };
  loadType(synthesize_speed_data, kSpeed, speed_settings, &speed_settings.shear_law);
  loadType(synthesize_speed_data, kSpeedSD, speedSD_settings, nullptr);
  loadType(synthesize_direction_data, kDirection, direction_settings, nullptr);
  loadType(synthesize_temperature_data, kTemperature, temperature_settings, nullptr);
  SetRequestedHeights(heights);
}

void CModSettingsVerticalExtrapolation::save(cereal::XMLOutputArchive& ar) const { SaveText(ar); }
void CModSettingsVerticalExtrapolation::load(cereal::XMLInputArchive& ar) { LoadText(ar); }
void CModSettingsVerticalExtrapolation::save(cereal::JSONOutputArchive& ar) const { SaveText(ar); }
void CModSettingsVerticalExtrapolation::load(cereal::JSONInputArchive& ar) { LoadText(ar); }

}  // namespace aeolyx_engine_lib
