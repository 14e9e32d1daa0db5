#pragma once
// XML forms of a column expression that keep only part of it.

#include "engine/foundation/archives/xml_class.h"
#include "engine/vocabulary/columns/column_expression.h"

namespace aeolyx_engine_lib {

struct SDataColumnHandleV5;

// The column selector of a flag rule: attribute "version" "0", then
// "expression_type", "column_type_key" ("column_type" and "column_subtype"
// codes), "height_relation" and "column_id" (the single column's ID, else
// empty). A selector that names a column keeps only that column.
class CColumnExpressionForFlagRule : public CColumnExpression, public cereal::IAeolyxXMLclass {
 public:
  using CColumnExpression::CColumnExpression;
  CColumnExpressionForFlagRule() = default;
  // The expression of an older column reference: the column it names, else
  // the expression of its wildcard code (legacy_flag_rule_criteria.cpp).
  explicit CColumnExpressionForFlagRule(const SDataColumnHandleV5& handle);
  CColumnExpressionForFlagRule(const CColumnExpressionForFlagRule&) = default;
  CColumnExpressionForFlagRule& operator=(const CColumnExpressionForFlagRule&) = default;
  ~CColumnExpressionForFlagRule() override;

  const char* GetElementName() const override { return "flag_rule_column_expression"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  // Children that are missing leave their members as they were.
  void load(cereal::XMLInputArchive& ar) override;
  using CColumnExpression::load;
  using CColumnExpression::save;
};

// The associated horizontal-wind-speed column of a column in column
// metadata files: attribute "version" "0", then "column_id" when the
// expression names one column, else "height_relation". A record of another
// version is not read.
class SAssociatedColumnExpressionXML : public CColumnExpression, public cereal::IAeolyxXMLclass {
 public:
  using CColumnExpression::CColumnExpression;
  SAssociatedColumnExpressionXML() = default;
  SAssociatedColumnExpressionXML(const SAssociatedColumnExpressionXML&) = default;
  SAssociatedColumnExpressionXML& operator=(const SAssociatedColumnExpressionXML&) = default;
  ~SAssociatedColumnExpressionXML() override;

  const char* GetElementName() const override { return "associated_HWS_column"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  // A "height_relation" asks for every column at that relation; else a
  // non-empty "column_id" names that column; else there is no associated
  // column (type NA).
  void load(cereal::XMLInputArchive& ar) override;
  using CColumnExpression::load;
  using CColumnExpression::save;
};

// The type key as "column_type" and "column_subtype" codes ("HWS", "MEAN");
// a code not known reads as 0 and an id not known writes an empty text.
void save(cereal::XMLOutputArchive& ar, const STypeSubtypeKey& key);
void load(cereal::XMLInputArchive& ar, STypeSubtypeKey& key);

}  // namespace aeolyx_engine_lib
