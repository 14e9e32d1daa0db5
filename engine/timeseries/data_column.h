#pragma once
// One time series of a dataset: a measured or derived quantity with its
// identity, keyed properties, role expressions that find associated columns,
// calibration history and, for a calculated column, the calculator that
// makes its values.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/timeseries/calibration_event.h"
#include "engine/timeseries/column_property_maps.h"
#include "engine/timeseries/event_sequence.h"
#include "engine/workbook/column_expression.h"

namespace aeolyx_engine_lib {

class CColumnCalculator;

class CDataColumn {
 public:
  // Keys of the numeric properties.
  enum ENumericProperty : std::int32_t { HEIGHT = 1 };
  // Roles of the column expressions.
  enum EExpressionRole : std::int32_t { ASSOCIATED_COLUMN = 1 };

  CDataColumn();
  CDataColumn(const CDataColumn&) = delete;
  CDataColumn& operator=(const CDataColumn&) = delete;
  virtual ~CDataColumn();

  // A calculator that holds a calculated-column definition.
  bool IsCalculated() const;
  bool HasColumnExpression(std::int32_t role) const;
  // The measurement height, in the frame's height unit; the default when
  // the property is not set.
  float GetHeight(float defaultValue = 0.0f) const;

  SColumnPropertyMaps m_properties;
  std::unique_ptr<CColumnCalculator> m_pCalculator;  // null for a measured column
  std::unordered_map<std::int32_t, CColumnExpression> m_mapColumnExpressions;
  CEventSequence<CCalibrationEvent> m_calibrationEvents;
};

}  // namespace aeolyx_engine_lib
