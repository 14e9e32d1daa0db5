#pragma once
// The holder of a calculated column's definition: it owns the definition,
// points back at its column and knows whether the column's values are up to
// date with the definition's inputs.

#include <memory>
#include <utility>

#include "engine/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class CColumnCalculator {
 public:
  CColumnCalculator(std::unique_ptr<CCalculatedColumnDefinition> definition, CDataColumn* column)
      : m_pDefinition(std::move(definition)), m_pColumn(column) {}
  CColumnCalculator(const CColumnCalculator&) = delete;
  CColumnCalculator& operator=(const CColumnCalculator&) = delete;
  virtual ~CColumnCalculator() = default;

  // nullptr when the calculator holds no definition: its column stores its
  // values.
  const CCalculatedColumnDefinition* GetDefinition() const { return m_pDefinition.get(); }

 private:
  std::unique_ptr<CCalculatedColumnDefinition> m_pDefinition;
  CDataColumn* m_pColumn;    // never owned
  bool m_bUpToDate = false;  // the definition's calculation succeeded for the current inputs
};

}  // namespace aeolyx_engine_lib
