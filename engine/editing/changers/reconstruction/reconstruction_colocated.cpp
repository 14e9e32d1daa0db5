#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"
#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/texts/text_report.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/segments/segment_cursor.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kRegressionSectors = 72;

// The gap steps of a status as indices of the frame.
std::vector<std::int64_t> GapSteps(const CDataFrame& frame, const CSegmentChain& gaps) {
  std::vector<std::int64_t> steps;
  gaps.GetTimeStepIndices(frame, steps);
  return steps;
}

// The output chain emptied, on the frame's grid when it has none.
void StartFilledChain(const CDataFrame& frame, CSegmentChain& filled) {
  filled.Clear();
  if (!filled.HasTimeGrid()) {
    filled = CSegmentChain(frame);
  }
}

// The steps written, as ascending indices of the frame, united with the
// output chain in one pass when the loop ends: a union step by step would
// make a chain for every step.
class CFilledSteps {
 public:
  void Add(std::int64_t index) { m_anSteps.push_back(index); }
  std::int64_t GetCount() const { return static_cast<std::int64_t>(m_anSteps.size()); }
  void UniteInto(const CDataFrame& frame, CSegmentChain& filled) const {
    CSegmentChain steps(frame);
    steps.SetTimeStepIndices(m_anSteps);
    filled.Or(steps);
  }

 private:
  std::vector<std::int64_t> m_anSteps;
};

}  // namespace

std::vector<std::string> CWorkhorseReconstruction::FindColocatedSensors(
    const CDataFrame& frame, const CDataColumn& destination, const std::vector<const CDataColumn*>& candidates) {
  const CDataFrameQuery query(&frame);
  const float height = query.GetColumnHeightInMetres(destination.GetID());
  const float threshold = frame.GetMetadata().m_fColocationThreshold;
  std::vector<std::string> colocated;
  for (const CDataColumn* candidate : candidates) {
    if (candidate == nullptr || candidate->GetID() == destination.GetID()) {
      continue;
    }
    // NaN heights compare as different.
    const float candidateHeight = query.GetColumnHeightInMetres(candidate->GetID());
    if (std::isnan(height) || std::isnan(candidateHeight) ||
        CompareWithTolerance(height, candidateHeight, threshold) != 0 || candidate->DependsOn(&destination)) {
      continue;
    }
    if (std::find(colocated.begin(), colocated.end(), candidate->GetID()) == colocated.end()) {
      colocated.push_back(candidate->GetID());
    }
  }
  return colocated;
}

std::int64_t CWorkhorseReconstruction::ReconstructFromColocatedSensors(IDataFrameChangerBase& changer,
                                                                       const std::string& destinationID,
                                                                       const std::vector<std::string>& colocatedIDs,
                                                                       CColumnStatusCollection& statuses,
                                                                       CSegmentChain& filled) const {
  const CDataFrame& frame = changer.GetDataFrame();
  StartFilledChain(frame, filled);
  CDataColumn* destination = frame.FindColumnByID(destinationID);
  SColumnStatus* status = statuses.GetColumnStatus(destinationID);
  if (colocatedIDs.empty() || destination == nullptr || status == nullptr) {
    return 0;
  }
  // Only mean directions average as vectors; their spreads and extremes
  // average plainly.
  const bool directional = destination->GetType() == ToCode(EMeasurementType::WD) &&
                           destination->GetSubtype() == ToCode(EMeasurementSubtype::MEAN);
  struct SSensor {
    const std::vector<float>* m_pValues;
    CSegmentChain m_valid;
  };
  std::vector<SSensor> sensors;
  utilities::StringList labels;
  for (const std::string& id : colocatedIDs) {
    const CDataColumn* column = frame.FindColumnByID(id);
    labels.push_back(column != nullptr ? column->GetLabel(true) : std::string());
    if (column != nullptr) {
      sensors.push_back({&column->GetValues(), GetFilteredSegmentChainDefault(frame, {id})});
    }
  }
  std::vector<CSegmentCursor> cursors;
  for (const SSensor& sensor : sensors) {
    cursors.emplace_back(sensor.m_valid.GetSegments());
  }

  CFilledSteps written;
  {
    CDataColumnChangerForSettingDataPoints columnChanger(*destination);
    std::vector<float>& values = columnChanger.GetValues();
    std::vector<float> found;
    for (const std::int64_t i : GapSteps(frame, *status->m_pGaps)) {
      found.clear();
      for (std::size_t s = 0; s < sensors.size(); ++s) {
        if (cursors[s].Contains(i)) {
          found.push_back((*sensors[s].m_pValues)[static_cast<std::size_t>(i)]);
        }
      }
      if (found.empty() || i < 0 || static_cast<std::size_t>(i) >= values.size()) {
        continue;
      }
      float value = 0.0f;
      if (directional) {
        float spread = 0.0f;
        utilities::GetDirectionMeanAndSpread(found.data(), found.size(), value, spread);
      } else {
        float sum = 0.0f;
        for (const float v : found) {
          sum += v;
        }
        value = sum / static_cast<float>(found.size());
      }
      values[static_cast<std::size_t>(i)] = value;
      written.Add(i);
    }
  }
  written.UniteInto(frame, filled);
  const std::int64_t count = written.GetCount();
  status->m_pGaps->Not(filled);
  if (colocatedIDs.size() == 1) {
    WriteToLog("Reconstructed " + utilities::Int64ToString(count, true) +
               " time steps by copying from colocated sensor '" + colocatedIDs.front() + "'");
  } else {
    WriteToLog("Reconstructed " + utilities::Int64ToString(count, true) + " time steps using average of " +
               std::to_string(colocatedIDs.size()) + " colocated sensors (" + utilities::JoinAsList(labels) + ")");
  }
  return count;
}

std::int64_t CWorkhorseReconstruction::ReconstructBySectorRegression(IDataFrameChangerBase& changer,
                                                                     const std::string& destinationID,
                                                                     const std::string& sourceID,
                                                                     CColumnStatusCollection& statuses,
                                                                     CSegmentChain& filled) const {
  const CDataFrame& frame = changer.GetDataFrame();
  CDataColumn* destination = frame.FindColumnByID(destinationID);
  const CDataColumn* source = frame.FindColumnByID(sourceID);
  SColumnStatus* status = statuses.GetColumnStatus(destinationID);
  SColumnStatus* sourceStatus = statuses.GetColumnStatus(sourceID);
  if (destination == nullptr || source == nullptr || status == nullptr || sourceStatus == nullptr) {
    return 0;
  }
  const CDataFrameQuery query(&frame);
  const CDataColumn* direction =
      query.FindColumnOfTypeAtHeight(STypeSubtypeKey{ToCode(EMeasurementType::WD), ToCode(EMeasurementSubtype::MEAN)},
                                     query.GetColumnHeightInMetres(sourceID));

  CVizadivaSettingsRegressionBySector settings;
  settings.m_kColumnX = source->GetTriKey();
  settings.m_kColumnY = destination->GetTriKey();
  if (direction != nullptr) {
    settings.m_kWDColumn = direction->GetTriKey();
  }
  settings.m_iSectors = kRegressionSectors;
  auto concurrent = std::make_shared<CSegmentChain>(*status->m_pValidOrShaded);
  concurrent->And(*sourceStatus->m_pValidOrShaded);
  CVizadivaRegressionBySector regression;
  const CDataset* dataset = frame.GetDataset();
  if (dataset != nullptr && dataset->m_pWorkbook != nullptr) {
    regression.Generate(*dataset->m_pWorkbook, settings, concurrent);
  } else {
    regression.Generate(frame, settings, concurrent.get());
  }

  // The source counts where it is valid, or tower-shaded and otherwise
  // usable.
  const CFilterCriteria usable(frame);
  const std::string& shading = GetTowerShadingFlagID(frame);
  const std::vector<bool> sourceUsable = GetUsableSteps(frame, source, usable, {});
  const std::vector<bool> sourceShaded = shading.empty()
                                             ? std::vector<bool>(sourceUsable.size(), false)
                                             : GetUsableSteps(frame, source, MakeShadedOnlyFilter(usable, shading), {});
  const std::vector<bool> directionUsable = GetUsableSteps(frame, direction, usable, {});

  StartFilledChain(frame, filled);
  const std::uint64_t sectors = regression.m_aBins.size();
  CFilledSteps written;
  {
    CDataColumnChangerForSettingDataPoints columnChanger(*destination);
    std::vector<float>& values = columnChanger.GetValues();
    const std::vector<float>& sourceValues = source->GetValues();
    for (const std::int64_t i : GapSteps(frame, *status->m_pGaps)) {
      const auto at = static_cast<std::size_t>(i);
      if (sectors == 0 || i < 0 || at >= values.size() || at >= sourceUsable.size() ||
          !(sourceUsable[at] || sourceShaded[at]) || !directionUsable[at]) {
        continue;
      }
      const float d = direction->GetValues()[at];
      const auto& fit = regression.m_aBins[GetDirectionSectorOr<std::size_t>(d, sectors, 0)].m_Regression;
      if (static_cast<std::int64_t>(fit.m_iCount) < settings.m_iMinimumCount || !(fit.m_fR2 >= settings.m_fMinimumR2)) {
        continue;
      }
      values[at] = std::max(0.0f, fit.m_fSlope * sourceValues[at] + fit.m_fIntercept);
      written.Add(i);
    }
  }
  written.UniteInto(frame, filled);
  const std::int64_t count = written.GetCount();
  status->m_pGaps->Not(filled);
  WriteToLog("Reconstructed " + utilities::Int64ToString(count, true) + " time steps from " +
             std::to_string(sectors) + "-sector regression with '" + source->GetLabel(true) + "'");
  if (count > 0 && HasLogFile()) {
    // The sector table one level in below its summary line.
    callbacks::CTextReport table;
    regression.WriteTextTable(table);
    for (const auto& [indent, line] : table.GetLines()) {
      WriteToLog(std::string(static_cast<std::size_t>(indent) + 1, '\t') + line);
    }
  }
  return count;
}

}  // namespace aeolyx_engine_lib
