// SCAFFOLD: replaced by the base operations on merge.
#include "engine/foundation/numeric_helpers.h"
#include "engine/modifications/data_frame.h"
#include "engine/timeseries/column_units.h"
#include "engine/timeseries/data_column.h"
#include "engine/workbook/data_frame_changer.h"

namespace aeolyx_engine_lib {

// The source must be a different frame, because this frame is cleared before anything is read from
// the source.
void IDataFrameChangerBase::AssignDataFrameStructure(const CDataFrame& source) {
  m_pDataFrame->Clear();
  m_pDataFrame->CopyPropertiesFrom(source);
  for (const CDataColumn* column : source.GetColumns()) {
    auto copy = std::make_unique<CDataColumn>();
    copy->CopyDefinitionFrom(*column);
    copy->m_pDataFrame = m_pDataFrame;
    m_pDataFrame->m_apColumns.push_back(std::move(copy));
  }
  m_pDataFrame->m_flagManager.AssignDefaultSpecialPurposeFlags();
}

// Accepts column types 1 and 2 and leaves other columns untouched. The statistic columns take the
// units too, whatever they had, and the answer is true even when nothing differed.
bool IDataFrameChangerBase::SetColumnUnits(const std::string& columnID, const SUnits& units) {
  CDataColumn* column = GetColumn(columnID);
  if (column == nullptr || (column->m_iType != 1 && column->m_iType != 2)) {
    return false;
  }
  column->m_units = units;
  for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
    child->m_units = units;
  }
  m_bPruneLinksOnFinish = true;
  return true;
}

bool IDataFrameChangerBase::SetUnitsOfColumnType(std::int32_t type, std::int32_t unitCode) {
  bool changed = false;
  for (CDataColumn* column : GetColumns()) {
    if (column->m_iType == type && column->m_units.m_iUnits != unitCode) {
      // A changed column gets the new code with an empty second member; one that already has the
      // code is skipped and keeps its own.
      column->m_units = SUnits{unitCode, {}};
      changed = true;
    }
  }
  // Or-ing keeps a pruning request made by an earlier call when this one changes nothing.
  m_bPruneLinksOnFinish |= changed;
  return changed;
}

bool IDataFrameChangerBase::SetColumnHeight(const std::string& columnID, float height) {
  CDataColumn* column = GetColumn(columnID);
  // Looks at the column alone: when it already has the height, its statistic columns stay as they
  // are.
  if (column == nullptr || utilities::AreAlmostEqualFloat(column->GetHeight(), height, 1e-4f)) {
    return false;
  }
  column->SetNumericProperty(CDataColumn::HEIGHT, height);
  for (CDataColumn* child : column->GetLinkedColumns(LINK_TO_STATISTIC)) {
    child->SetNumericProperty(CDataColumn::HEIGHT, height);
  }
  return true;
}

}  // namespace aeolyx_engine_lib
