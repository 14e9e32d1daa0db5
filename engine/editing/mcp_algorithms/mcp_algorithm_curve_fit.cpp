#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

#include <typeinfo>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/editing/changers/data_frame_changer.h"
#include "engine/editing/mcp_algorithms/mcp_column_on_grid.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/model/data_column.h"
#include "engine/model/data_column_changer.h"
#include "engine/model/data_frame.h"
#include "engine/model/flag_manager.h"
#include "engine/model/workbook.h"
#include "engine/vocabulary/stats_data_column.h"
#include "engine/vocabulary/time_grid.h"

namespace aeolyx_engine_lib {

std::vector<std::int64_t> CMCPAlgorithmSimpleCurveFit::GetFitSteps(const CSegmentChain& chain) {
  std::vector<std::int64_t> steps = chain.GetTimeStepIndices();
  if (GetBootstrapSeed() == nullptr) {
    return steps;
  }
  std::vector<std::int64_t> drawn;
  drawn.reserve(steps.size());
  for (const std::int64_t position : DrawSampleIndices(static_cast<std::int64_t>(steps.size()))) {
    drawn.push_back(steps[static_cast<std::size_t>(position)]);
  }
  return drawn;
}

bool CMCPAlgorithmSimpleCurveFit::Fit(const CWorkbook& workbook, CMCPAlgorithmProperties& properties,
                                      const CSegmentChain& chain) {
  PrepareProperties(properties);
  if (!m_pDataPackage) {
    return false;
  }
  const CDataColumn* target = workbook.GetResampledDataColumn(m_pDataPackage->m_kTarget, chain, GetReceiver());
  const CDataColumn* reference = workbook.GetResampledDataColumn(m_pDataPackage->m_kReference, chain, GetReceiver());
  if (target == nullptr || reference == nullptr) {
    return false;
  }
  const CDataColumn* direction =
      IsEmptyKey(m_pDataPackage->m_kReferenceDirection)
          ? nullptr
          : workbook.GetResampledDataColumn(m_pDataPackage->m_kReferenceDirection, chain, GetReceiver());
  properties.SetUnits(reference->GetUnits().m_iUnits, target->GetUnits().m_iUnits);

  const CMCPColumnOnGrid x(target, chain);
  const CMCPColumnOnGrid r(reference, chain);
  const CMCPColumnOnGrid d(direction, chain);
  CMCPTimeBins bins(m_pSettings->m_nYearDivisions, m_pSettings->m_nTimeOfDayDivisions);
  const std::vector<std::int64_t> steps = GetFitSteps(chain);
  properties.Reserve(steps.size());
  for (const std::int64_t i : steps) {
    const float targetValue = x(i);
    const float referenceValue = r(i);
    if (IsUnusableValue(targetValue) || IsUnusableValue(referenceValue)) {
      continue;
    }
    const float directionValue = d.IsPresent() ? d(i) : 0.0f;
    const auto [year, timeOfDay] = bins(chain.GetRecordCentreTime(i).m_tp);
    properties.AddDataPoint(
        m_pSettings->GetDivisionOfBins(referenceValue, targetValue, directionValue, year, timeOfDay), referenceValue,
        targetValue);
  }
  const CStatsDataColumn& stats = m_pDataPackage->GetReferenceStats(workbook);
  properties.SetReferenceRange(stats.m_fMin, stats.m_fMax);
  if (properties.GetNumberOfDataPoints() == 0) {
    return false;
  }
  for (const CMCPDivision& key : properties.GetFitKeys()) {
    if (key.IsCell() || !key.m_bBelowCutoff || HasBelowCutoffCurve()) {
      FitDivision(properties, key);
    }
  }
  return true;
}

void CMCPAlgorithmSimpleCurveFit::PredictValues(const CMCPAlgorithmProperties& properties,
                                                const std::vector<float>& references,
                                                const std::vector<float>& directions,
                                                const std::vector<SDateTime>& times,
                                                std::vector<float>& predictions) const {
  predictions.clear();
  predictions.reserve(references.size());
  for (std::size_t i = 0; i < references.size(); ++i) {
    predictions.push_back(PredictValue(properties, references[i], directions[i], times[i]));
  }
}

void CMCPAlgorithmSimpleCurveFit::UseAllDataWhenThin(const CMCPAlgorithmProperties& properties,
                                                     CMCPDivision& division) const {
  if (static_cast<std::int64_t>(properties.GetDivisionData(division).GetCount()) <
      m_pSettings->m_nMinimumTimeStepsPerDivision) {
    division.m_iSector = -1;
    division.m_iYearDivision = -1;
  }
}

CMCPDivision CMCPAlgorithmSimpleCurveFit::GetPredictionDivision(const CMCPAlgorithmProperties& properties,
                                                                float reference, float direction,
                                                                const SDateTime& time) const {
  CMCPDivision division = m_pSettings->GetDivision(reference, reference, direction, time);
  UseAllDataWhenThin(properties, division);
  return division;
}

float CMCPAlgorithmSimpleCurveFit::PredictValue(const CMCPAlgorithmProperties& properties, float reference,
                                                float direction, const SDateTime& time) const {
  return PredictInDivision(properties, reference, direction,
                           GetPredictionDivision(properties, reference, direction, time));
}

void CMCPAlgorithmSimpleCurveFit::Apply(ApplyResult& result, const CWorkbook& workbook,
                                        const CMCPAlgorithmProperties& properties, const CSegmentChain& chain,
                                        CDataFrame& destination, const std::string& columnID, bool mark) const {
  result.m_iStatus = 3;
  result.m_nProcessed = 0;
  if (!m_pDataPackage || workbook.GetDataColumn(m_pDataPackage->m_kTarget) == nullptr ||
      workbook.GetDataColumn(m_pDataPackage->m_kReference) == nullptr ||
      destination.FindColumnByID(columnID) == nullptr || typeid(properties) != typeid(*m_pProperties)) {
    return;
  }
  const CSegmentChain& grid = m_pDataPackage->m_ConcurrentPeriod;
  const CMCPColumnOnGrid r(workbook.GetResampledDataColumn(m_pDataPackage->m_kReference, grid, GetReceiver()), chain);
  const CMCPColumnOnGrid d(IsEmptyKey(m_pDataPackage->m_kReferenceDirection)
                               ? nullptr
                               : workbook.GetResampledDataColumn(m_pDataPackage->m_kReferenceDirection, grid,
                                                                 GetReceiver()),
                           chain);
  const std::int64_t shift = date_time_functions::ConvertTimeStepIndex(destination, chain, 0).value_or(0);
  CSegmentChain skipped(chain);
  skipped.Clear();
  {
    CMCPTimeBins bins(m_pSettings->m_nYearDivisions, m_pSettings->m_nTimeOfDayDivisions);
    CDataFrameChangerComplete frameChanger(destination);
    {
    CDataColumnChangerForSettingDataPoints columnChanger(*frameChanger.GetColumn(columnID));
    std::vector<float>& values = columnChanger.GetValues();
    for (const CSegment& segment : chain.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const float reference = r(i);
        if (IsUnusableValue(reference)) {
          skipped.AppendSegment(CSegment(i, i));
          continue;
        }
        const float direction = d.IsPresent() ? d(i) : 0.0f;
        const auto [year, timeOfDay] = bins(chain.GetRecordCentreTime(i).m_tp);
        CMCPDivision division = m_pSettings->GetDivisionOfBins(reference, reference, direction, year, timeOfDay);
        UseAllDataWhenThin(properties, division);
        const float prediction =
            m_pDataPackage->ApplyLimits(PredictInDivision(properties, reference, direction, division));
        const std::int64_t position = i + shift;
        if (position >= 0 && position < static_cast<std::int64_t>(values.size())) {
          values[static_cast<std::size_t>(position)] = prediction;
        }
        ++result.m_nProcessed;
      }
    }
    }
    if (mark) {
      const std::string& flag = destination.GetFlagManager().GetSpecialPurposeFlagIDs().m_idSynthesizedData;
      CSegmentChain written(chain);
      written.Not(skipped);
      frameChanger.FlagColumn(columnID, flag, written, true);
    }
  }
  result.m_iStatus = 0;
}

}  // namespace aeolyx_engine_lib
