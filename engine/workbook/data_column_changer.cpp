/*
 * Writes to one data column through short-lived objects, some of whose work is done in their
 * destructors. The point writer hands out the column's own value vector and, when destroyed,
 * brings its length, caches and calibration history back in line. The orphan variant checks on
 * construction that no frame holds the column. The column must outlive its changer, because the
 * destructors still use it.
 */
#include "engine/workbook/data_column_changer.h"

#include <stdexcept>

#include "engine/modifications/data_frame.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/missing_value.h"

namespace aeolyx_engine_lib {

IDataColumnChangerBase::~IDataColumnChangerBase() = default;

bool IDataColumnChangerBase::FillValues(std::uint64_t count, float value) {
  std::vector<float> values(static_cast<std::size_t>(count), value);
  return m_pColumn->SwapValues(values);
}

bool IDataColumnChangerBase::SetColumnID(const std::string& id) { return m_pColumn->SetID(id); }

bool IDataColumnChangerBase::SetHeight(float height) {
  return m_pColumn->SetNumericProperty(CDataColumn::HEIGHT, height);
}

bool IDataColumnChangerBase::SetSubtype(std::int32_t subtype) {
  if (m_pColumn->m_iSubtype == subtype) {
    return false;
  }
  m_pColumn->m_iSubtype = subtype;
  return true;
}

CDataColumnChangerForSettingDataPoints::~CDataColumnChangerForSettingDataPoints() {
  CDataFrame* frame = m_pColumn->m_pDataFrame;
  // The resize works both ways: in a frame of 12 steps, 10 values gain two missing ones, while 15
  // values lose the last three.
  if (frame != nullptr && m_pColumn->m_afValues.size() != frame->m_nTimeSteps) {
    // Steps the writer did not reach hold no measurement.
    m_pColumn->m_afValues.resize(frame->m_nTimeSteps, MissingValue);
  }
  m_pColumn->ClearCache(1);
  m_pColumn->m_calibrationEvents.RemoveRedundantEvents();
  if (frame != nullptr && !m_pColumn->IsCalculated()) {
    frame->ClearCache(0);
  }
}

// A reference into the column, not a copy: writes take effect at once, but the caches are cleared
// only when the changer is destroyed.
std::vector<float>& CDataColumnChangerForSettingDataPoints::GetValues() { return m_pColumn->m_afValues; }

CDataColumnChangerForOrphans::CDataColumnChangerForOrphans(CDataColumn& column) : IDataColumnChangerBase(column) {
  if (column.m_pDataFrame != nullptr) {
    // Throwing from the constructor means this class's destructor does not run, so the calibration
    // history of a refused column stays untouched.
    throw std::runtime_error("CDataColumnChangerForOrphans cannot be used on columns that are part of a dataframe");
  }
}

CDataColumnChangerForOrphans::~CDataColumnChangerForOrphans() { m_pColumn->m_calibrationEvents.RemoveRedundantEvents(); }

}  // namespace aeolyx_engine_lib
