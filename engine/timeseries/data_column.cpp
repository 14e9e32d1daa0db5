/*
 * Answers small queries about a column from its calculator, its expression map and its numeric
 * properties.
 */
#include "engine/timeseries/data_column.h"

#include "engine/modifications/column_calculator.h"

namespace aeolyx_engine_lib {

CDataColumn::CDataColumn() = default;

CDataColumn::~CDataColumn() = default;

// A calculator without a definition does not make a column calculated.
bool CDataColumn::IsCalculated() const { return m_pCalculator != nullptr && m_pCalculator->GetDefinition() != nullptr; }

bool CDataColumn::HasColumnExpression(std::int32_t role) const { return m_mapColumnExpressions.contains(role); }

// The caller's default stands in when no height is stored.
float CDataColumn::GetHeight(float defaultValue) const {
  const auto found = m_properties.m_mapNumericProperties.find(HEIGHT);
  return found != m_properties.m_mapNumericProperties.end() ? found->second : defaultValue;
}

}  // namespace aeolyx_engine_lib
