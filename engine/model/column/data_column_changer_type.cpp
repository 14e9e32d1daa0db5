// The type and units of a column, kept in line with each other.
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {

// Values are not converted: only the type, the units and sometimes the colour are written. An
// unchanged type leaves even unusual units alone.
bool IDataColumnChangerBase::SetType(std::int32_t type) {
  CDataColumn& column = *m_pColumn;
  if (column.GetType() == type) {
    return false;
  }
  // Read while the column still shows its old units.
  const SUnits units = GetDefaultUnitsOfType(type);
  column.GetTypeForWriting(WriteKey()) = type;
  column.GetUnitsForWriting(WriteKey()) = units;
  // SetBoolProperty stands last, so the switch is turned off only for a column in a frame without
  // colours for this type, and the custom colour is written only if that call answers true.
  if (column.GetDataFrame() != nullptr &&
      !column.GetDataFrame()->GetMetadata().m_columnDisplaySettings.m_ColorSettings.HasColorsFor({type, column.GetSubtype()}) &&
      column.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false)) {
    // A type without colours of its own keeps the colour the column shows.
    column.SetCustomColor(column.GetAutomaticColor());
  }
  return true;
}

// A type without a quantity keeps the shown text under code 0. Otherwise a frame offers the units
// of its first column of that quantity, an orphan the unit its own text names, and the type's
// default fills in when neither gives one.
SUnits IDataColumnChangerBase::GetDefaultUnitsOfType(std::int32_t type) const {
  const CDataColumn& column = *m_pColumn;
  SUnits units{GetDefaultUnitOfColumnType(type), {}};
  const std::int32_t quantity = GetQuantityOfColumnType(type);
  if (quantity == 0) {
    return SUnits{0, column.GetUnitsText()};
  }
  if (column.GetDataFrame() != nullptr) {
    const SUnits first = CDataFrameQuery(column.GetDataFrame()).GetUnitsOfFirstColumnOfQuantity(quantity);
    if (first.m_iUnits != 0 || !first.m_sUnits.empty()) {
      units = first;
    }
  } else {
    const SUnits named{utilities::GetUnitFromText(column.GetUnitsText()), {}};
    // A column with the text "hPa" that becomes a speed fails this test and gets the default.
    if (named.m_iUnits != 0 && IsUnitOfColumnType(named, type)) {
      units = named;
    }
  }
  return units;
}

// False covers both a refused unit and an unchanged one. Type 0 takes any unit.
bool IDataColumnChangerBase::SetUnits(const SUnits& units) {
  CDataColumn& column = *m_pColumn;
  if (column.GetType() != 0 && !IsUnitOfColumnType(units, column.GetType())) {
    return false;
  }
  if (units.m_iUnits == column.GetUnits().m_iUnits && (units.m_iUnits != 0 || units.m_sUnits == column.GetUnits().m_sUnits)) {
    return false;
  }
  column.GetUnitsForWriting(WriteKey()) = units;
  return true;
}

}  // namespace aeolyx_engine_lib
