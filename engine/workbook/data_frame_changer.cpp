/*
 * Changes a data frame through an object that registers itself in the frame's view for as long as
 * it lives. Construction stops the view's background work and destruction clears the registration.
 * In between, the methods edit the frame and its columns directly and set flags for work left to
 * the finish. The view holds a single pointer to the active changer, so changers on one frame must
 * not overlap, and the frame must outlive its changer.
 */
#include "engine/workbook/data_frame_changer.h"

#include <memory>

#include "engine/modifications/append_settings.h"
#include "engine/modifications/data_frame.h"
#include "engine/timeseries/data_column.h"
#include "engine/timeseries/missing_value.h"

namespace aeolyx_engine_lib {

IDataFrameChangerBase::IDataFrameChangerBase(CDataFrame& frame) : m_pDataFrame(&frame) {
  // The view's statistics job must not read the frame while it changes.
  frame.m_spy.StopBackgroundWork();
  frame.m_spy.m_pActiveChanger = this;
}

IDataFrameChangerBase::~IDataFrameChangerBase() { m_pDataFrame->m_spy.m_pActiveChanger = nullptr; }

std::int64_t IDataFrameChangerBase::GetNumberOfTimeSteps() const { return m_pDataFrame->GetNumberOfTimeSteps(); }

const SDateTime& IDataFrameChangerBase::GetStart() const { return m_pDataFrame->GetStart(); }

const std::int64_t& IDataFrameChangerBase::GetTimeStep() const { return m_pDataFrame->GetTimeStep(); }

// A linear search by exact ID that skips empty slots and takes the first match; nullptr when there
// is none.
CDataColumn* IDataFrameChangerBase::GetColumn(const std::string& id) const {
  for (const auto& column : m_pDataFrame->m_apColumns) {
    if (column && column->m_idColumn == id) {
      return column.get();
    }
  }
  return nullptr;
}

std::vector<CDataColumn*> IDataFrameChangerBase::GetColumns() const { return m_pDataFrame->GetColumns(); }

bool IDataFrameChangerBase::AppendTimeSteps(std::uint64_t count) {
  if (count == 0) {
    return false;
  }
  // Values and step count must grow together: appending 3 steps to a frame of 100 gives its
  // columns three missing values each and raises the count to 103.
  for (CDataColumn* column : GetColumns()) {
    column->m_afValues.insert(column->m_afValues.end(), count, MissingValue);
  }
  m_pDataFrame->m_nTimeSteps += count;
  m_bValuesChangedOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::SetVisibilityMode(const std::string& columnID, std::int32_t mode) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr) {
    return false;
  }
  // The number is cast as given, so the caller must pass a value of the enumeration.
  const auto visibility = static_cast<EColumnVisibility>(mode);
  // The column and its linked statistic columns are set to the same visibility. The answer is true
  // when at least one of them differed, even if the named column already had the mode.
  std::vector<CDataColumn*> columns = column->GetLinkedColumns(LINK_TO_STATISTIC);
  columns.insert(columns.begin(), column);
  bool changed = false;
  for (CDataColumn* target : columns) {
    if (target->m_eVisibility != visibility) {
      target->m_eVisibility = visibility;
      changed = true;
    }
  }
  if (changed) {
    m_bPruneLinksOnFinish = true;
  }
  return changed;
}

// Created on first use and owned by the frame, so the settings outlast this changer and a later
// call finds the same object while the frame keeps it.
SAeolyxAppendSettings& IDataFrameChangerBase::GetAppendSettings() {
  if (!m_pDataFrame->m_pAppendSettings) {
    m_pDataFrame->m_pAppendSettings = std::make_unique<SAeolyxAppendSettings>();
  }
  return *m_pDataFrame->m_pAppendSettings;
}

}  // namespace aeolyx_engine_lib
