// The extension method's synthesis: the extended dataset of a long-term
// adjustment filled with the measured target and, where the target has no
// data, the predictions of the fitted relations.

#include <string>
#include <utility>

#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The chain's steps on the grid's anchor; empty when it is not on the grid.
CSegmentChain OnAnchor(CSegmentChain chain, const ITimeContext& grid) {
  chain.SetReferenceDate(grid.GetReferenceDate());
  if (!date_time_functions::AreTimeContextsEqual(chain, grid)) {
    chain.Clear();
  }
  return chain;
}

}  // namespace

std::pair<CSegmentChain, CSegmentChain> CLongTermAdjustment::GetSynthesisChains(std::int32_t type,
                                                                                const CDataFrame& extended) const {
  const CDataColumn* target = GetTargetColumn(type, COMPARISON_FRAME);
  const CDataColumn* reference = GetColumn(REFERENCE, COMPARISON_FRAME, type);
  if (target == nullptr || reference == nullptr || target->GetDataFrame() == nullptr ||
      reference->GetDataFrame() == nullptr) {
    return {};
  }
  // On the reference's grid, where the relations predict.
  const CDataFrame& grid = *reference->GetDataFrame();
  CSegmentChain within = OnAnchor(CSegmentChain(extended, CSegment(0, extended.GetNumberOfTimeSteps() - 1)), grid);
  within.And(CSegmentChain(grid, CSegment(0, grid.GetNumberOfTimeSteps() - 1)));
  const CSegmentChain measured = OnAnchor(
      GetFilteredSegmentChainForColumn(*target, GetFilterCriteria(*target->GetDataFrame()), GetReceiver()), grid);
  CSegmentChain synthesise =
      GetFilteredSegmentChainForColumn(*reference, GetFilterCriteria(grid), GetReceiver());
  synthesise.And(within);
  CSegmentChain kept(grid);
  if (!m_bOverwriteMeasuredData) {
    kept = measured;
    kept.And(within);
    synthesise.Not(measured);
  }
  return {std::move(kept), std::move(synthesise)};
}

bool CLongTermAdjustment::SynthesizeData() {
  if (!m_requestedExtendedDateRange.IsValid()) {
    utilities::OutputDebugText("Synthesis running with empty date range - terminating");
    return false;
  }
  const CDataFrame* target = GetDataFrame(TARGET, COMPARISON_FRAME);
  if (target == nullptr || GetTargetColumn(ToCode(EMeasurementType::HWS), COMPARISON_FRAME) == nullptr) {
    utilities::OutputDebugText("Missing target wind speed sensor for data synthesis");
    return false;
  }
  // Without enough concurrent pairs there is no relation to predict by:
  // every step would take an empty fit's 0, or the reference's own speed.
  // Refused here, whoever asks.
  if (const std::string why = GetWhyNotSynthesizable(); !why.empty()) {
    m_outputs.Invalidate();
    m_outputs.m_mapAlgorithmDescriptions.clear();
    ReportError(why);
    return false;
  }
  m_outputs.CreateExtendedDataset(*target, m_requestedExtendedDateRange, *this);
  CDataFrame& extended = *m_outputs.m_pExtendedDataset->m_pDataFrame;
  m_outputs.m_mapAlgorithmDescriptions.clear();
  for (const std::int32_t type :
       {ToCode(EMeasurementType::HWS), ToCode(EMeasurementType::WD), ToCode(EMeasurementType::TMP)}) {
    const CDataColumn* measured = GetTargetColumn(type, COMPARISON_FRAME);
    const std::string columnID = m_outputs.GetExtendedColumnID(type);
    if (measured == nullptr || columnID.empty()) {
      continue;
    }
    const auto [kept, synthesise] = GetSynthesisChains(type, extended);
    m_outputs.CopyMeasuredValues(type, *measured->GetDataFrame(), measured->GetID(), kept);
    // A direction or temperature of too few pairs keeps its measured
    // steps only: the missing ones stay missing rather than take a
    // relation of nothing.
    CMCPAlgorithm* algorithm = GetAlgorithmForSynthesis(type);
    if (algorithm != nullptr && GetWhyNotFitted(*algorithm, type).empty()) {
      CMCPAlgorithm::ApplyResult result;
      algorithm->Apply(result, *m_pWorkbook, algorithm->GetProperties(), synthesise, extended, columnID, false);
      m_outputs.m_mapAlgorithmDescriptions[type] = algorithm->GetPropertiesDescription();
    }
  }
  m_outputs.UpdateStatistics(*this);
  return true;
}

}  // namespace aeolyx_engine_lib
