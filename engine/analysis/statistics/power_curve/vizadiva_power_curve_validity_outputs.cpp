/*
 * Reduces the per-variable chains of a finished validity analysis to two step counts and their
 * percentages. The filtered steps are intersected with each variable's in-range chain, while the
 * out-of-range chains, narrowed to the same filter, are united. The object keeps its copy of the
 * records between calls, and the analysis' stamp decides whether that copy can be reused. With no
 * records, all filtered steps count as within range.
 */
#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity_outputs.h"

#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

float Percent(std::uint64_t count, std::uint64_t total) {
  return total == 0 ? 0.0f : static_cast<float>(count) * 100.0f / static_cast<float>(total);
}

// The chain carried onto the grid of `onto` where it lies on another: the
// workbook's chain lies on the filter's grid or the first dataset's, the
// records on the grid the dataset was analysed on, and an intersection
// across grids would leave the chain whole.
void CarryOntoGridOf(CSegmentChain& chain, const CSegmentChain& onto) {
  if (onto.HasTimeGrid() && chain.HasTimeGrid() && !date_time_functions::AreTimeContextsCompatible(chain, onto)) {
    chain.ConvertToTimeContext(onto);
  }
}

}  // namespace

CVizadivaPowerCurveValidityOutputs::CVizadivaPowerCurveValidityOutputs() = default;

// Defined here, where CFilterCriteria is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CVizadivaPowerCurveValidityOutputs::~CVizadivaPowerCurveValidityOutputs() = default;

bool CVizadivaPowerCurveValidityOutputs::Calculate(const CWorkbook& workbook,
                                                   const CModSettingsFlagPowerCurveValidity& settings,
                                                   const CFilterCriteria& filter,
                                                   const CVizadivaPowerCurveValidity& analysis) {
  if (m_pFilterCriteria) {
    *m_pFilterCriteria = filter;
  } else {
    m_pFilterCriteria = std::make_unique<CFilterCriteria>(filter);
  }
  m_iPossible = m_iWithinRange = m_iOutOfRange = 0;
  m_fWithinRangePercent = m_fOutOfRangePercent = 0.0f;

  const CSegmentChain selected = GetFilteredSegmentChainForKeys(workbook, {}, filter);
  CSegmentChain withinRange = selected;
  const CDataset* dataset = workbook.FindDataset(settings.m_idDataset);
  const CDataFrame* frame = dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
  CSegmentChain outOfRange = frame != nullptr ? CSegmentChain(*frame) : CSegmentChain();

  const std::vector<CVizadivaPowerCurveValidity::SVariableResult>& records = analysis.m_aVariableResults;
  // A stamp of 0 means the analysis has not run, so it never counts as a match. The size check
  // keeps the indexing below in bounds.
  if (analysis.m_nResultsStamp == 0 || analysis.m_nResultsStamp != m_nCopiedStamp ||
      m_aVariables.size() != records.size()) {
    m_aVariables = records;
    m_nCopiedStamp = analysis.m_nResultsStamp;
  } else {
    // The records copied last are the analysis' still; only the chains
    // narrowed below differ from them.
    for (std::size_t i = 0; i < records.size(); ++i) {
      // The last call cut this chain down in place; without a new copy, a wider filter would miss
      // the steps a narrower one removed.
      m_aVariables[i].m_AllSpeedBins.m_ErroneousChain = records[i].m_AllSpeedBins.m_ErroneousChain;
    }
  }
  for (CVizadivaPowerCurveValidity::SVariableResult& variable : m_aVariables) {
    CSegmentChain& erroneous = variable.m_AllSpeedBins.m_ErroneousChain;
    // A copy per variable, as the carrying may change its grid and `selected` must stay as it was
    // for the next one.
    CSegmentChain selectedThere = selected;
    CarryOntoGridOf(selectedThere, erroneous);
    erroneous.And(selectedThere);
    CarryOntoGridOf(withinRange, variable.m_AllSpeedBins.m_InRangeChain);
    withinRange.And(variable.m_AllSpeedBins.m_InRangeChain);
    CarryOntoGridOf(outOfRange, erroneous);
    outOfRange.Or(erroneous);
  }
  m_iWithinRange = static_cast<std::uint64_t>(withinRange.GetNumberOfTimeSteps());
  m_iOutOfRange = static_cast<std::uint64_t>(outOfRange.GetNumberOfTimeSteps());
  // No step is in both counts, since one out of range for a variable is missing from that
  // variable's in-range chain. Filtered steps in neither are left out: of 12 steps with 6 within
  // and 3 out, 9 are possible, giving 66.7 and 33.3 percent.
  m_iPossible = m_iWithinRange + m_iOutOfRange;
  m_fWithinRangePercent = Percent(m_iWithinRange, m_iPossible);
  m_fOutOfRangePercent = Percent(m_iOutOfRange, m_iPossible);
  m_afSpeedBins = settings.GetSpeedBins();
  const CDataColumn* speed = frame != nullptr ? frame->FindColumnByID(settings.m_idHubHeightSpeedColumn) : nullptr;
  m_sSpeedColumnLabel = speed != nullptr ? speed->GetLabel(false) : std::string();
  return true;
}

}  // namespace aeolyx_engine_lib
