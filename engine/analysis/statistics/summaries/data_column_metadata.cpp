/*
 * Copies the identity, height, boom orientation, colour and position of a frame's columns into
 * plain records. Generate searches without limits on visibility or origin, asks once whether the
 * frame has boom orientations at all, and rebuilds the whole list, so it can be called again after
 * the frame has changed.
 */
#include "engine/analysis/statistics/summaries/data_column_metadata.h"

#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

bool HasBoom(EMeasurementType type) {
  // Other types never get the boom flag, even in a frame that has orientations.
  return type == EMeasurementType::HWS || type == EMeasurementType::VWS || type == EMeasurementType::WD;
}

}  // namespace

CVizadivaDataColumnMetadata::~CVizadivaDataColumnMetadata() = default;

bool CVizadivaDataColumnMetadata::Generate(const CDataFrame& frame) {
  const CColumnExpression all(frame.GetDatasetID(), STypeSubtypeKey(), EColumnVisibilityFilter::ANY,
                              EColumnOriginFilter::ANY, EColumnSortOrder::NONE);
  const std::vector<CDataColumn*> columns = CColumnFinderDF(&frame).FindColumns(all);
  const bool booms = CDataFrameQuery(&frame).HasBoomOrientations();
  m_aColumns.clear();
  m_aColumns.reserve(columns.size());
  m_eHeightUnits = frame.GetMetadata().m_iHeightUnits;
  for (const CDataColumn* column : columns) {
    SColumnMetadata& entry = m_aColumns.emplace_back();
    entry.m_idColumn = column->GetID();
    entry.m_sLabel = column->GetLabel(false);
    entry.m_eType = column->GetType();
    entry.m_eSubtype = column->GetSubtype();
    entry.m_bHasHeight = IsHeightLevelType(column->GetType());
    entry.m_fHeight = column->GetHeight(0.0f);
    entry.m_bHasBoomOrientation = booms && HasBoom(column->GetMeasurementType());
    // Stored whatever the flag above says, so readers have to test the flag before they use the
    // angle.
    entry.m_fBoomOrientation = CDataColumnQuery(column).GetLatestBoomOrientation();
    // Only a mean carries its type's colour, which sets it apart from the other subtypes of the
    // same type. White, 0xFFFFFF, fits the signed field unchanged.
    entry.m_iColor = static_cast<std::int32_t>(column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN
                                                   ? GetMeasurementTypeColor(column->GetMeasurementType())
                                                   : kWhite);
    // These four are read from the column and not counted from the list built here.
    entry.m_nColumnsOfType = column->GetNumberOfColumnsOfType();
    entry.m_nIndexWithinType = column->GetIndexInType();
    entry.m_nCohortSize = column->GetNumberOfColumnsAtHeight();
    entry.m_nIndexWithinCohort = column->GetIndexAtHeight();
  }
  return true;
}

}  // namespace aeolyx_engine_lib
