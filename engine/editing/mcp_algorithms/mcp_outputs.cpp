/*
 * Builds and owns the dataset that holds a target's extended columns, and keeps the statistics
 * drawn from it. CreateExtendedDataset sets up the frame over the wanted range and adds a column
 * for each quantity that can be extended; CopyMeasuredValues then writes measured values into such
 * a column, and UpdateStatistics summarises the result. Apart from CreateExtendedDataset, which
 * makes the dataset, the methods that work on it do nothing or return an empty id while there is
 * none. Invalidate drops it and marks the statistics as out of date.
 */
#include "engine/editing/mcp_algorithms/mcp_outputs.h"

#include <utility>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Both sides are asked for on the comparison frame: a quantity measured only at the target has
// nothing to be predicted from.
bool HasColumnPair(const CLongTermAdjustment& adjustment, std::int32_t type) {
  return adjustment.GetColumn(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, type) != nullptr &&
         adjustment.GetColumn(CLongTermAdjustment::REFERENCE, CLongTermAdjustment::COMPARISON_FRAME, type) != nullptr;
}

}  // namespace

CMCPOutputs::CMCPOutputs() = default;

CMCPOutputs::~CMCPOutputs() = default;

void CMCPOutputs::Invalidate() {
  // Only the flag tells that the figures are old: m_statsExtended and m_beforeAfter keep their
  // values until the next UpdateStatistics.
  m_bStatisticsOutOfDate = true;
  m_pExtendedDataset.reset();
  m_mapNotExtendedKeys.clear();
}

void CMCPOutputs::CreateExtendedDataset(const CDataFrame& target, const CDateRange& range,
                                        CLongTermAdjustment& adjustment) {
  // Replaces any earlier extended dataset, so pointers to its frame or columns are invalid from
  // here on.
  m_pExtendedDataset = std::make_unique<CDataset>();
  {
    CDatasetChanger changer(*m_pExtendedDataset);
    const CDataset* source = target.GetDataset();
    if (source != nullptr && !(source->m_flagRuleManager == m_pExtendedDataset->m_flagRuleManager)) {
      m_pExtendedDataset->m_flagRuleManager = source->m_flagRuleManager;
    }
  }
  {
    CDataFrame& frame = *m_pExtendedDataset->m_pDataFrame;
    CDataFrameChangerMCP changer(frame);
    frame.CopyPropertiesFrom(target);
    // A dataset of its own, not a resampled view of the target.
    frame.GetResampledForWriting(changer.WriteKey()) = false;
    // Has to come before any column is added, because AddExtendedColumn sizes a new column by the
    // frame's number of time steps.
    changer.InitialiseTimeAxis(range);
  }
  if (HasColumnPair(adjustment, ToCode(EMeasurementType::HWS)) && !adjustment.m_apSpeedAlgorithms.empty()) {
    // Fitted here once, when there are concurrent data to fit on.
    if (const CMCPAlgorithm* algorithm = adjustment.GetAlgorithmForSynthesis(ToCode(EMeasurementType::HWS))) {
      AddExtendedColumn(adjustment, ToCode(EMeasurementType::HWS), "Extended speed - " + algorithm->GetAbbreviation());
    }
  }
  m_mapNotExtendedKeys.clear();
  for (const auto& [type, name] : {std::pair{ToCode(EMeasurementType::WD), "Extended direction"},
                                   std::pair{ToCode(EMeasurementType::TMP), "Extended temperature"}}) {
    if (!HasColumnPair(adjustment, type)) {
      continue;
    }
    const CMCPAlgorithm* algorithm = adjustment.GetAlgorithmForSynthesis(type);
    // A null algorithm gives an empty reason, so the column is still added. A reason found for
    // direction is stored under its type and the loop goes on, so temperature can still be
    // extended.
    if (std::string why = algorithm != nullptr ? adjustment.GetWhyNotFitted(*algorithm, type) : std::string();
        !why.empty()) {
      m_mapNotExtendedKeys[type] = std::move(why);
      continue;
    }
    AddExtendedColumn(adjustment, type, name);
  }
}

std::string CMCPOutputs::AddExtendedColumn(const CLongTermAdjustment& adjustment, std::int32_t type,
                                           const std::string& name) {
  const CDataset* dataset =
      adjustment.m_pWorkbook != nullptr ? adjustment.m_pWorkbook->GetDataset(adjustment.GetTargetDatasetID()) : nullptr;
  const CDataColumn* column = adjustment.GetTargetColumn(type, CLongTermAdjustment::OWN_FRAME);
  // Units and height come from the target's column at its own step, so without that column nothing
  // is added and the id is empty.
  if (m_pExtendedDataset == nullptr || dataset == nullptr || column == nullptr) {
    return {};
  }
  CDataFrame& frame = *m_pExtendedDataset->m_pDataFrame;
  CDataFrameChangerMCP changer(frame);
  const std::string id = changer.AddNewColumnWithID(name, column->GetUnits(), type,
                                                    static_cast<std::uint64_t>(frame.GetNumberOfTimeSteps()));
  if (!id.empty()) {
    changer.SetColumnHeight(id, column->GetHeight(0.0f));
  }
  return id;
}

void CMCPOutputs::CopyMeasuredValues(std::int32_t type, const CDataFrame& source, const std::string& sourceColumnID,
                                     const CSegmentChain& chain) {
  // Leaves before a changer is opened on the frame, so an empty chain touches nothing.
  if (chain.IsEmpty() || m_pExtendedDataset == nullptr) {
    return;
  }
  CDataFrameChangerComplete changer(*m_pExtendedDataset->m_pDataFrame);
  CDataColumn* extended = changer.GetColumn(GetExtendedColumnID(type));
  const CDataColumn* measured = source.FindColumnByID(sourceColumnID);
  // The extended column is absent for a type that CreateExtendedDataset passed over; its measured
  // values are then skipped.
  if (extended != nullptr && measured != nullptr) {
    CDataColumnChangerForSettingDataPoints(*extended).CopyValuesInChain(*measured, chain);
    // Set only after values were really copied, so a call that found no column does not report a
    // change.
    changer.m_bValuesChangedOnFinish = true;
  }
}

std::string CMCPOutputs::GetExtendedColumnID(std::int32_t type) const {
  if (m_pExtendedDataset == nullptr) {
    return {};
  }
  const CDataFrameQuery query(m_pExtendedDataset->m_pDataFrame.get());
  // The id given at creation is not stored: the column is looked up each time as the mean of its
  // type, with the greatest height in the frame.
  const CDataColumn* column = query.FindColumnOfTypeAtHeight(MakeTypeKey(static_cast<EMeasurementType>(type),
                                                                         EMeasurementSubtype::MEAN),
                                                             query.GetMaximumHeightInMetres());
  return column != nullptr ? column->GetID() : std::string();
}

void CMCPOutputs::UpdateStatistics(const CLongTermAdjustment& adjustment) {
  if (m_pExtendedDataset == nullptr) {
    return;
  }
  // The order matters: m_beforeAfter copies m_statsExtended out of this object, so it would take
  // the previous figures if it were updated first.
  m_statsExtended.Calculate(*m_pExtendedDataset->m_pDataFrame, GetExtendedColumnID(ToCode(EMeasurementType::HWS)),
                            GetExtendedColumnID(ToCode(EMeasurementType::WD)),
                            GetExtendedColumnID(ToCode(EMeasurementType::TMP)), adjustment.GetReceiver());
  m_beforeAfter.Update(adjustment, *this);
  // Not reached without an extended dataset, so the statistics then stay marked as they were.
  m_bStatisticsOutOfDate = false;
}

}  // namespace aeolyx_engine_lib
