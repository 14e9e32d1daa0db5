// The XML form of the column display settings, as the library's files hold
// them. Enumerations are written by name ("<unknown>" for a value without
// one), types and subtypes by their codes. Reading starts at the defaults:
// the four sections are optional but must come in their order, lists
// replace the defaults, and unknown names are dropped or leave the default.

#include <cereal/archives/xml.hpp>
#include <cereal/types/vector.hpp>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/enum_name_table.h"
#include "engine/model/display/column_display_settings.h"
#include "engine/vocabulary/settings/settings_enum_names.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::string_view kUnknown = "<unknown>";

std::string TypeCode(std::int32_t type) {
  const std::string_view code = GetMeasurementTypeCode(static_cast<EMeasurementType>(type));
  return std::string(code.empty() ? kUnknown : code);
}
std::string SubtypeCode(std::int32_t subtype) {
  const std::string_view code = GetMeasurementSubtypeCode(static_cast<EMeasurementSubtype>(subtype));
  return std::string(code.empty() ? kUnknown : code);
}
// 0 for "<unknown>" and any code that is not known.
std::int32_t TypeOfCode(const std::string& code) { return static_cast<std::int32_t>(GetMeasurementTypeFromCode(code)); }
std::int32_t SubtypeOfCode(const std::string& code) {
  return static_cast<std::int32_t>(GetMeasurementSubtypeFromCode(code));
}

// A list of codes; unknown codes and those that stand for 0 are dropped.
template <typename TFromCode>
std::vector<std::int32_t> NonZeroValuesOfCodes(const std::vector<std::string>& codes, TFromCode fromCode) {
  std::vector<std::int32_t> values;
  for (const std::string& code : codes) {
    if (const std::int32_t value = fromCode(code); value != 0) {
      values.push_back(value);
    }
  }
  return values;
}

template <typename TKey, std::size_t N, typename TValue>
std::string NameOf(const CEnumNameTable<TKey, N>& table, TValue value) {
  return std::string(GetEnumNameOrUnknown(table, value));
}

template <typename TKey, std::size_t N, typename TValue>
std::vector<std::string> NamesOf(const CEnumNameTable<TKey, N>& table, const std::vector<TValue>& values) {
  std::vector<std::string> names;
  for (const TValue value : values) {
    names.push_back(NameOf(table, value));
  }
  return names;
}

// Reads the named child as an enumeration name; an unknown name leaves the
// value as it was.
template <typename TKey, std::size_t N, typename TValue>
void LoadEnum(cereal::XMLInputArchive& ar, const char* element, const CEnumNameTable<TKey, N>& table, TValue& value) {
  std::string name;
  ar(cereal::make_nvp(element, name));
  FindEnumFromName(table, name, value);
}

template <typename TArchive, typename TWork>
void InNode(TArchive& ar, const char* element, TWork work) {
  ar.setNextName(element);
  ar.startNode();
  work();
  ar.finishNode();
}

// ---- list items ----

struct STypeTagItem {
  std::string m_sType;
  std::string m_sTag;
  template <typename TArchive>
  void serialize(TArchive& ar) {
    ar(cereal::make_nvp("type", m_sType), cereal::make_nvp("tag", m_sTag));
  }
};

struct SSubtypeTagItem {
  std::string m_sSubtype;
  std::string m_sTag;
  template <typename TArchive>
  void serialize(TArchive& ar) {
    ar(cereal::make_nvp("subtype", m_sSubtype), cereal::make_nvp("tag", m_sTag));
  }
};

struct SHiddenTypeItem {
  std::string m_sType;
  std::vector<std::string> m_asSubtypes;
  template <typename TArchive>
  void serialize(TArchive& ar) {
    ar(cereal::make_nvp("type", m_sType), cereal::make_nvp("subtypes", m_asSubtypes));
  }
};

struct SColorItem {
  std::string m_sType;
  std::string m_sSubtype;
  std::uint32_t m_crLower = 0;
  std::uint32_t m_crUpper = 0;
  template <typename TArchive>
  void serialize(TArchive& ar) {
    ar(cereal::make_nvp("type", m_sType), cereal::make_nvp("subtype", m_sSubtype));
    InNode(ar, "colors", [&] { ar(cereal::make_nvp("lower", m_crLower), cereal::make_nvp("upper", m_crUpper)); });
  }
};

// ---- decimal display ----

void SaveDecimals(cereal::XMLOutputArchive& ar, const CColumnDisplaySettings::CDecimalDisplaySettings& settings) {
  InNode(ar, "decimal_display_settings", [&] {
    ar(cereal::make_nvp("decimal_display_option", NameOf(DecimalDisplayOptionNames, settings.m_eDecimalDisplayOption)),
       cereal::make_nvp("decimals", settings.m_iDecimals),
       cereal::make_nvp("significant_digits", settings.m_iSignificantDigits));
  });
}

void LoadDecimals(cereal::XMLInputArchive& ar, CColumnDisplaySettings::CDecimalDisplaySettings& settings) {
  InNode(ar, "decimal_display_settings", [&] {
    LoadEnum(ar, "decimal_display_option", DecimalDisplayOptionNames, settings.m_eDecimalDisplayOption);
    ar(cereal::make_nvp("decimals", settings.m_iDecimals),
       cereal::make_nvp("significant_digits", settings.m_iSignificantDigits));
  });
}

// ---- sections ----

void SaveNaming(cereal::XMLOutputArchive& ar, const CColumnDisplaySettings::CColumnNamingSettings& naming) {
  ar(cereal::make_nvp("assemble_labels", naming.m_bAssembleLabels),
     cereal::make_nvp("components_of_name", NamesOf(NameComponentNames, naming.m_aeComponentsOfName)));
  InNode(ar, "type_name_settings", [&] {
    std::vector<STypeTagItem> tags;
    for (const CColumnDisplaySettings::STypeTag& tag : naming.m_TypeNameSettings.m_aTypeTags) {
      tags.push_back({TypeCode(tag.m_eType), tag.m_strTag});
    }
    ar(cereal::make_nvp("preceding_character",
                        NameOf(PrecedingCharacterNames, naming.m_TypeNameSettings.m_ePrecedingCharacter)),
       cereal::make_nvp("type_tags", tags));
  });
  InNode(ar, "subtype_name_settings", [&] {
    std::vector<SSubtypeTagItem> tags;
    for (const CColumnDisplaySettings::SSubtypeTag& tag : naming.m_SubtypeNameSettings.m_aSubtypeTags) {
      tags.push_back({SubtypeCode(tag.m_eSubtype), tag.m_strTag});
    }
    ar(cereal::make_nvp("preceding_character",
                        NameOf(PrecedingCharacterNames, naming.m_SubtypeNameSettings.m_ePrecedingCharacter)),
       cereal::make_nvp("subtype_tags", tags));
  });
  const auto& height = naming.m_MeasurementHeightNameSettings;
  InNode(ar, "measurement_height_settings", [&] {
    ar(cereal::make_nvp("preceding_character", NameOf(PrecedingCharacterNames, height.m_ePrecedingCharacter)),
       cereal::make_nvp("display_option", NameOf(ComponentDisplayOptionNames, height.m_eDisplayOption)));
    SaveDecimals(ar, height.m_DecimalDisplaySettings);
    ar(cereal::make_nvp("height_units_format", NameOf(HeightUnitsFormatNames, height.m_eHeightUnitsFormat)));
  });
  const auto& boom = naming.m_BoomOrientationNameSettings;
  InNode(ar, "boom_orientation_settings", [&] {
    ar(cereal::make_nvp("preceding_character", NameOf(PrecedingCharacterNames, boom.m_ePrecedingCharacter)),
       cereal::make_nvp("display_option", NameOf(ComponentDisplayOptionNames, boom.m_eDisplayOption)),
       cereal::make_nvp("boom_orientation_format", NameOf(BoomOrientationFormatNames, boom.m_eBoomOrientationFormat)));
    SaveDecimals(ar, boom.m_DecimalDisplaySettings);
  });
}

void LoadNaming(cereal::XMLInputArchive& ar, CColumnDisplaySettings::CColumnNamingSettings& naming) {
  std::vector<std::string> components;
  ar(cereal::make_nvp("assemble_labels", naming.m_bAssembleLabels),
     cereal::make_nvp("components_of_name", components));
  naming.m_aeComponentsOfName = GetEnumsFromNames<EColumnNameComponent>(NameComponentNames, components);
  InNode(ar, "type_name_settings", [&] {
    LoadEnum(ar, "preceding_character", PrecedingCharacterNames, naming.m_TypeNameSettings.m_ePrecedingCharacter);
    std::vector<STypeTagItem> tags;
    ar(cereal::make_nvp("type_tags", tags));
    naming.m_TypeNameSettings.m_aTypeTags.clear();
    for (const STypeTagItem& tag : tags) {
      naming.m_TypeNameSettings.m_aTypeTags.push_back({TypeOfCode(tag.m_sType), tag.m_sTag});
    }
  });
  InNode(ar, "subtype_name_settings", [&] {
    LoadEnum(ar, "preceding_character", PrecedingCharacterNames, naming.m_SubtypeNameSettings.m_ePrecedingCharacter);
    std::vector<SSubtypeTagItem> tags;
    ar(cereal::make_nvp("subtype_tags", tags));
    naming.m_SubtypeNameSettings.m_aSubtypeTags.clear();
    for (const SSubtypeTagItem& tag : tags) {
      naming.m_SubtypeNameSettings.m_aSubtypeTags.push_back({SubtypeOfCode(tag.m_sSubtype), tag.m_sTag});
    }
  });
  auto& height = naming.m_MeasurementHeightNameSettings;
  InNode(ar, "measurement_height_settings", [&] {
    LoadEnum(ar, "preceding_character", PrecedingCharacterNames, height.m_ePrecedingCharacter);
    LoadEnum(ar, "display_option", ComponentDisplayOptionNames, height.m_eDisplayOption);
    LoadDecimals(ar, height.m_DecimalDisplaySettings);
    LoadEnum(ar, "height_units_format", HeightUnitsFormatNames, height.m_eHeightUnitsFormat);
  });
  auto& boom = naming.m_BoomOrientationNameSettings;
  InNode(ar, "boom_orientation_settings", [&] {
    LoadEnum(ar, "preceding_character", PrecedingCharacterNames, boom.m_ePrecedingCharacter);
    LoadEnum(ar, "display_option", ComponentDisplayOptionNames, boom.m_eDisplayOption);
    LoadEnum(ar, "boom_orientation_format", BoomOrientationFormatNames, boom.m_eBoomOrientationFormat);
    LoadDecimals(ar, boom.m_DecimalDisplaySettings);
  });
}

void SaveOrder(cereal::XMLOutputArchive& ar, const CColumnDisplaySettings::CColumnOrderSettings& order) {
  std::vector<std::string> types;
  for (const std::int32_t type : order.m_aeTypeOrder) {
    types.push_back(TypeCode(type));
  }
  std::vector<std::string> subtypes;
  for (const std::int32_t subtype : order.m_aeSubtypeOrder) {
    subtypes.push_back(SubtypeCode(subtype));
  }
  ar(cereal::make_nvp("column_order_option", NameOf(ColumnOrderOptionNames, order.m_eColumnOrderOption)),
     cereal::make_nvp("property_order", NamesOf(NameComponentNames, order.m_aePropertyOrder)),
     cereal::make_nvp("type_order", types), cereal::make_nvp("subtype_order", subtypes),
     cereal::make_nvp("column_height_order", NameOf(ColumnHeightOrderNames, order.m_eColumnHeightOrder)));
}

void LoadOrder(cereal::XMLInputArchive& ar, CColumnDisplaySettings::CColumnOrderSettings& order) {
  LoadEnum(ar, "column_order_option", ColumnOrderOptionNames, order.m_eColumnOrderOption);
  std::vector<std::string> properties;
  std::vector<std::string> types;
  std::vector<std::string> subtypes;
  ar(cereal::make_nvp("property_order", properties), cereal::make_nvp("type_order", types),
     cereal::make_nvp("subtype_order", subtypes));
  order.m_aePropertyOrder = GetEnumsFromNames<EColumnNameComponent>(NameComponentNames, properties);
  order.m_aeTypeOrder = NonZeroValuesOfCodes(types, TypeOfCode);
  order.m_aeSubtypeOrder = NonZeroValuesOfCodes(subtypes, SubtypeOfCode);
  LoadEnum(ar, "column_height_order", ColumnHeightOrderNames, order.m_eColumnHeightOrder);
}

void SaveVisibility(cereal::XMLOutputArchive& ar, const CColumnDisplaySettings::CColumnVisibilitySettings& visibility) {
  std::vector<SHiddenTypeItem> hidden;
  for (const auto& entry : visibility.m_aHiddenTypes) {
    SHiddenTypeItem item{TypeCode(entry.m_eType), {}};
    for (const std::int32_t subtype : entry.m_aeSubtypes) {
      item.m_asSubtypes.push_back(SubtypeCode(subtype));
    }
    hidden.push_back(std::move(item));
  }
  ar(cereal::make_nvp("hidden_types", hidden));
}

void LoadVisibility(cereal::XMLInputArchive& ar, CColumnDisplaySettings::CColumnVisibilitySettings& visibility) {
  std::vector<SHiddenTypeItem> hidden;
  ar(cereal::make_nvp("hidden_types", hidden));
  visibility.m_aHiddenTypes.clear();
  for (const SHiddenTypeItem& item : hidden) {
    visibility.m_aHiddenTypes.push_back({TypeOfCode(item.m_sType), NonZeroValuesOfCodes(item.m_asSubtypes, SubtypeOfCode)});
  }
}

void SaveColors(cereal::XMLOutputArchive& ar, const CColumnDisplaySettings::CColumnColorSettings& colors) {
  std::vector<SColorItem> items;
  for (const auto& entry : colors.m_aColors) {
    items.push_back({TypeCode(entry.m_eType), SubtypeCode(entry.m_eSubtype), entry.m_Colors.m_crLower,
                     entry.m_Colors.m_crUpper});
  }
  ar(cereal::make_nvp("colors", items));
}

void LoadColors(cereal::XMLInputArchive& ar, CColumnDisplaySettings::CColumnColorSettings& colors) {
  std::vector<SColorItem> items;
  ar(cereal::make_nvp("colors", items));
  colors.m_aColors.clear();
  for (const SColorItem& item : items) {
    colors.m_aColors.push_back({TypeOfCode(item.m_sType), SubtypeOfCode(item.m_sSubtype), {item.m_crUpper, item.m_crLower}});
  }
}

// Reads the section when it is the next element.
template <typename TLoad>
void LoadOptionalSection(cereal::XMLInputArchive& ar, const char* element, TLoad load) {
  if (utilities::GetNextXmlChildName(ar) == element) {
    InNode(ar, element, load);
  }
}

}  // namespace

void CColumnDisplaySettings::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("name", m_strName));
  InNode(ar, "naming_settings", [&] { SaveNaming(ar, m_NamingSettings); });
  InNode(ar, "order_settings", [&] { SaveOrder(ar, m_OrderSettings); });
  InNode(ar, "visibility_settings", [&] { SaveVisibility(ar, m_VisibilitySettings); });
  InNode(ar, "color_settings", [&] { SaveColors(ar, m_ColorSettings); });
}

void CColumnDisplaySettings::load(cereal::XMLInputArchive& ar) {
  CColumnDisplaySettings loaded;
  ar(cereal::make_nvp("name", loaded.m_strName));
  LoadOptionalSection(ar, "naming_settings", [&] { LoadNaming(ar, loaded.m_NamingSettings); });
  LoadOptionalSection(ar, "order_settings", [&] { LoadOrder(ar, loaded.m_OrderSettings); });
  LoadOptionalSection(ar, "visibility_settings", [&] { LoadVisibility(ar, loaded.m_VisibilitySettings); });
  LoadOptionalSection(ar, "color_settings", [&] { LoadColors(ar, loaded.m_ColorSettings); });
  loaded.m_bIsDefault = false;
  *this = std::move(loaded);
}

}  // namespace aeolyx_engine_lib
