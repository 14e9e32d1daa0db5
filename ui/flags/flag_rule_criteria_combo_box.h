#pragma once
// A column drop-down of the flag rule editor: each item stands for one
// flag-rule column expression, either a named column of a dataset or a
// selector by type, kept beside the items in item order.

#include <string>
#include <vector>

#include "engine/vocabulary/columns/column_expression_xml.h"
#include "widgets/combos/combo_box_of_integers.h"

namespace aeolyx_engine_lib {
class CDataFrame;
}

namespace ui {

class CFlagRuleCriteriaComboBox final : public CCommonComboBox {
 public:
  explicit CFlagRuleCriteriaComboBox(QWidget* pParent = nullptr) : CCommonComboBox(pParent) {}

  // One item per column of the frame, in the frame's order, by column ID;
  // the first item is selected.
  void FillWithDataFrameColumns(const aeolyx_engine_lib::CDataFrame& frame);
  // A single item naming the column by its ID alone.
  void FillWithColumnID(const std::string& columnID);
  // One item per expression with its text; nothing is selected.
  void FillWithExpressions(const std::vector<aeolyx_engine_lib::CColumnExpressionForFlagRule>& expressions,
                           const std::vector<std::string>& texts);
  void Empty();
  // The first item of the same selection, else the first item.
  void SelectExpression(const aeolyx_engine_lib::CColumnExpression& expression);
  // A default expression when nothing is selected.
  aeolyx_engine_lib::CColumnExpressionForFlagRule GetSelectedExpression() const;

 private:
  void AddExpression(const std::string& text, const aeolyx_engine_lib::CColumnExpressionForFlagRule& expression);

  std::vector<aeolyx_engine_lib::CColumnExpressionForFlagRule> m_aExpressions;
};

}  // namespace ui
