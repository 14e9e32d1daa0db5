/*
 * Reads older forms of column references and flag rule criteria and turns them into column
 * expressions. A reference holds a column ID or a wildcard code, and its conversion looks at the
 * ID first. The three criterion readers differ in element order and in whether enumerations are
 * stored as names or numbers. The oldest one first becomes a family V2 record, the type from which
 * a current criterion definition is built.
 */
#include "engine/model/flags/legacy_flag_rule_criteria.h"

#include <cereal/archives/binary.hpp>

#include <optional>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/flags/flag_rule_vocabulary.h"

namespace {

// Both limits are inclusive and apply to the numeric codes of XML form 0: 930 is taken, 931 is
// ignored.
constexpr std::int32_t kLowestWildcardCode = 50;
constexpr std::int32_t kHighestWildcardCode = 930;

// False also when no child is left, so the readers can use it to test for optional elements.
bool NextChildIs(cereal::XMLInputArchive& ar, const char* name) {
  const std::optional<std::string> next = utilities::GetNextXmlChildName(ar);
  return next.has_value() && *next == name;
}

}  // namespace

namespace aeolyx_engine_lib {

// The read order is the archive layout: schema, column ID, code. A schema above 0 is refused.
void SDataColumnHandleV5::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "SDataColumnHandleV5");
  utilities::LoadArchiveText(ar, m_sColumnID);
  ar(m_iWildcardCode);
}

// The first child alone decides what the reference holds. An empty element or an unknown child
// name leaves both members as they were.
void SDataColumnHandleV5::LoadXml(cereal::XMLInputArchive& ar) {
  const std::optional<std::string> child = utilities::GetNextXmlChildName(ar);
  if (!child) {
    return;
  }
  if (*child == "column_wildcard_code") {
    m_iWildcardCode = GetEnumFromName(ColumnWildcardNames, utilities::LoadXmlText(ar, "column_wildcard_code"));
  } else if (*child == "column_id" || *child == "column_label") {
    // Reads under the name that was found, because the ID may be stored as column_id or
    // column_label.
    m_sColumnID = utilities::LoadXmlText(ar, child->c_str());
  }
}

// Expects the archive to be inside the element already, since the element's own name selects the
// form. Under first_column, second_column or row the fields are read directly; under other names a
// child node is entered and read by LoadXml.
void SDataColumnHandleV5::LoadXmlForm0(cereal::XMLInputArchive& ar) {
  const std::string element = utilities::GetXmlElementName(ar);
  if (element != "first_column" && element != "second_column" && element != "row") {
    if (utilities::GetNextXmlChildName(ar)) {
      ar.startNode();
      LoadXml(ar);
      ar.finishNode();
    }
    return;
  }
  std::int32_t schema = 0;
  std::string specific;
  std::string label;
  std::int32_t code = 0;
  ar(cereal::make_nvp("column_schema", schema), cereal::make_nvp("specific_column_label", specific),
     cereal::make_nvp("column_label", label), cereal::make_nvp("column_wildcard_code", code));
  // A label counts when it is marked as specific, and a code when there is no label. A specific
  // mark with an empty label and code 112 therefore yields the wildcard 112, while a label without
  // the mark leaves the reference unchanged.
  if (utilities::StringToBool(specific) && !label.empty()) {
    m_sColumnID = label;
  } else if (label.empty() && code >= kLowestWildcardCode && code <= kHighestWildcardCode) {
    m_iWildcardCode = code;
  }
}

CColumnExpressionForFlagRule::CColumnExpressionForFlagRule(const SDataColumnHandleV5& handle) {
  if (!handle.m_sColumnID.empty()) {
    // The older reference knows just the column ID, so the other two parts of the key stay empty.
    SetLimitingColumn(TriKey("", "", handle.m_sColumnID));
  } else {
    *this = GetWildcardExpression(static_cast<EColumnWildcard>(handle.m_iWildcardCode));
  }
}

CFlagRuleCriteriaDefinition::CFlagRuleCriteriaDefinition(const LegacyFileOpen::SFlagRuleCriterionFamilyV2& older)
    : CFlagRuleCriteriaBase(older), m_columnExpression1(older.m_column1), m_columnExpression2(older.m_column2) {
  m_columnExpression1.ClearDatasetReferences();
  m_columnExpression2.ClearDatasetReferences();
}

}  // namespace aeolyx_engine_lib

namespace LegacyFileOpen {

using aeolyx_engine_lib::ComparisonNames;
using aeolyx_engine_lib::CriterionTypeNames;
using aeolyx_engine_lib::EComparison;
using aeolyx_engine_lib::ECriterionType;

SFlagRuleCriterionFamilyV2::~SFlagRuleCriterionFamilyV2() = default;

void SFlagRuleCriterionFamilyV2::LoadXmlParameters(cereal::XMLInputArchive& ar) {
  // Index 0 fills the first parameter and a further item the second; with a single item the second
  // keeps its value.
  utilities::ForEachXmlListItem(
      ar, "parameters",
      [this, &ar](std::size_t index) { ar.loadValue(index == 0 ? m_fParameter1 : m_fParameter2); }, 2);
}

void SFlagRuleCriterionFamilyV2::LoadXmlColumns(cereal::XMLInputArchive& ar) {
  utilities::ForEachXmlListItem(
      ar, "columns", [this, &ar](std::size_t index) { (index == 0 ? m_column1 : m_column2).LoadXml(ar); }, 2);
}

void SFlagRuleCriterionFamilyV2::LoadXml(cereal::XMLInputArchive& ar) {
  m_eType = GetEnumFromName<ECriterionType>(CriterionTypeNames, utilities::LoadXmlText(ar, "criterion_type"));
  m_eComparison = GetEnumFromName<EComparison>(ComparisonNames, utilities::LoadXmlText(ar, "comparison"));
  // Only the next child is looked at, so parameters have to be tested before columns, in the order
  // of the elements. Either may be absent, and its members then keep their values.
  if (NextChildIs(ar, "parameters")) {
    LoadXmlParameters(ar);
  }
  if (NextChildIs(ar, "columns")) {
    LoadXmlColumns(ar);
  }
}

SFlagRuleCriterionFamilyV1::~SFlagRuleCriterionFamilyV1() = default;

// Here the columns come before the comparison and are read without a test for their presence; the
// parameters stay optional.
void SFlagRuleCriterionFamilyV1::LoadXml(cereal::XMLInputArchive& ar) {
  m_eType = GetEnumFromName<ECriterionType>(CriterionTypeNames, utilities::LoadXmlText(ar, "criterion_type"));
  LoadXmlColumns(ar);
  m_eComparison = GetEnumFromName<EComparison>(ComparisonNames, utilities::LoadXmlText(ar, "comparison"));
  if (NextChildIs(ar, "parameters")) {
    LoadXmlParameters(ar);
  }
}

SFlagRuleCriterionFamilyV0::~SFlagRuleCriterionFamilyV0() = default;

void SFlagRuleCriterionFamilyV0::LoadXml(cereal::XMLInputArchive& ar) {
  std::int32_t schema = 0;
  std::int32_t type = 0;
  std::int32_t comparison = 0;
  ar(cereal::make_nvp("criterion_schema", schema), cereal::make_nvp("criterion_type", type),
     cereal::make_nvp("comparison", comparison), cereal::make_nvp("first_parameter", m_fParameter1),
     cereal::make_nvp("second_parameter", m_fParameter2));
  // This form stores both enumerations as numbers, so they are cast and not looked up by name.
  m_eType = static_cast<ECriterionType>(type);
  m_eComparison = static_cast<EComparison>(comparison);
  // The first column's presence stands for both: once it is found, second_column is read as well.
  if (NextChildIs(ar, "first_column")) {
    for (const auto& [name, handle] : {std::pair{"first_column", &m_column1}, std::pair{"second_column", &m_column2}}) {
      ar.setNextName(name);
      // The node has to be entered before LoadXmlForm0, which asks for the name of the current
      // element, and left again before the next column.
      ar.startNode();
      handle->LoadXmlForm0(ar);
      ar.finishNode();
    }
  }
}

SFlagRuleCriterionFamilyV2 SFlagRuleCriterionFamilyV0::ToFamilyV2() const {
  SFlagRuleCriterionFamilyV2 record;
  // Assigns just the shared base part, type, comparison and parameters; the columns lie outside it
  // and are copied one by one.
  static_cast<aeolyx_engine_lib::CFlagRuleCriteriaBase&>(record) = *this;
  record.m_column1 = m_column1;
  record.m_column2 = m_column2;
  return record;
}

}  // namespace LegacyFileOpen
