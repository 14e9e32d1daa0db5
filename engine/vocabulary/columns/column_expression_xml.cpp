/*
 * Converts column expressions to and from XML forms that keep only part of their state. Both
 * classes write a single column by its ID alone, without dataset or revision, and rebuild it on
 * load through SetLimitingColumn. The flag-rule form nests the type key, which cereal passes to
 * the free save and load functions here. Enum values travel as names or codes instead of numbers.
 */
#include "engine/vocabulary/columns/column_expression_xml.h"

#include <cereal/archives/xml.hpp>
#include <cmath>
#include <string>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The text of a child, when the element has it.
bool LoadChild(cereal::XMLInputArchive& ar, const char* name, std::string& text) {
  if (!utilities::HasXmlChild(ar, name)) {
    return false;
  }
  text = utilities::LoadXmlText(ar, name);
  return true;
}

}  // namespace

void save(cereal::XMLOutputArchive& ar, const STypeSubtypeKey& key) {
  ar(cereal::make_nvp("column_type", std::string(GetMeasurementTypeCode(static_cast<EMeasurementType>(key.m_iType)))),
     cereal::make_nvp("column_subtype",
                      std::string(GetMeasurementSubtypeCode(static_cast<EMeasurementSubtype>(key.m_iSubtype)))));
}

// The two halves are independent: a missing child leaves its half of the key as it was.
void load(cereal::XMLInputArchive& ar, STypeSubtypeKey& key) {
  std::string code;
  if (LoadChild(ar, "column_type", code)) {
    key.m_iType = static_cast<std::int32_t>(GetMeasurementTypeFromCode(code));
  }
  if (LoadChild(ar, "column_subtype", code)) {
    key.m_iSubtype = static_cast<std::int32_t>(GetMeasurementSubtypeFromCode(code));
  }
}

SAssociatedColumnExpressionXML::~SAssociatedColumnExpressionXML() = default;

void SAssociatedColumnExpressionXML::save(cereal::XMLOutputArchive& ar) const {
  ar.appendAttribute("version", "0");
  if (IsSingleColumn()) {
    ar(cereal::make_nvp("column_id", m_akLimitingColumns.front().m_sColumnID));
  } else {
    ar(cereal::make_nvp("height_relation", std::string(GetHeightRelationName(m_eHeightRelation))));
  }
}

void SAssociatedColumnExpressionXML::load(cereal::XMLInputArchive& ar) {
  const std::string version = utilities::GetXmlAttribute(ar, "version").value_or("");
  if (!version.empty()) {
    // A version text that is not a number is read as the current version.
    const double number = utilities::StringToDouble(version, false, std::nan(""));
    // "0.4" rounds to 0 and is read; "1" is refused and leaves the members untouched.
    if (!std::isnan(number) && std::round(number) != 0.0) {
      return;
    }
  }
  std::string text;
  // Tested first, so a record with both children is taken as a height relation and its "column_id"
  // is ignored.
  if (LoadChild(ar, "height_relation", text)) {
    m_eHeightRelation = GetHeightRelationFromName(text);
    m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  } else if (LoadChild(ar, "column_id", text)) {
    if (!text.empty()) {
      SetLimitingColumn(TriKey("", "", text));
    }
  } else {
    m_eExpressionType = EColumnExpressionType::NA;
  }
}

CColumnExpressionForFlagRule::~CColumnExpressionForFlagRule() = default;

void CColumnExpressionForFlagRule::save(cereal::XMLOutputArchive& ar) const {
  ar.appendAttribute("version", "0");
  ar(cereal::make_nvp("expression_type", std::string(GetColumnExpressionTypeName(m_eExpressionType))),
     cereal::make_nvp("column_type_key", m_typekey),
     cereal::make_nvp("height_relation", std::string(GetHeightRelationName(m_eHeightRelation))),
     cereal::make_nvp("column_id", IsSingleColumn() ? m_akLimitingColumns.front().m_sColumnID : std::string()));
}

void CColumnExpressionForFlagRule::load(cereal::XMLInputArchive& ar) {
  std::string text;
  if (LoadChild(ar, "expression_type", text)) {
    m_eExpressionType = GetColumnExpressionTypeFromName(text);
  }
  // Asked first because cereal throws when a named child is missing.
  if (utilities::HasXmlChild(ar, "column_type_key")) {
    ar(cereal::make_nvp("column_type_key", m_typekey));
  }
  if (LoadChild(ar, "height_relation", text)) {
    m_eHeightRelation = GetHeightRelationFromName(text);
  }
  // Must stay last: SetLimitingColumn replaces the whole expression, so the expression type, type
  // key and height relation read above are dropped once a column is named. Read earlier, the
  // column would be kept while the other children overwrote its defaults.
  if (LoadChild(ar, "column_id", text) && !text.empty()) {
    SetLimitingColumn(TriKey("", "", text));
  }
}

}  // namespace aeolyx_engine_lib
