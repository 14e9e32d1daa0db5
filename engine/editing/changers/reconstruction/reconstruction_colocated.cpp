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
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kRegressionSectors = 72;
// How far ahead of a gap step the colocated fill fetches values early.
constexpr std::size_t kColocatedReadAhead = 256;

// The output chain emptied, on the frame's grid when it has none.
void StartFilledChain(const CDataFrame& frame, CSegmentChain& filled) {
  filled.Clear();
  if (!filled.HasTimeGrid()) {
    filled = CSegmentChain(frame);
  }
}

// Ascending steps gathered as runs, handed to a chain whole: a
// chain's own additions are checked one by one. The open run is kept
// apart from the list, so that a step that extends it touches no memory.
class CStepRuns {
 public:
  explicit CStepRuns(std::size_t expected) { m_aRuns.reserve(expected); }
  void Add(std::int64_t index) { AddRun(index, index); }
  void AddRun(std::int64_t first, std::int64_t last) {
    if (m_bOpen && m_iLast + 1 == first) {
      m_iLast = last;
      return;
    }
    Close();
    m_iFirst = first;
    m_iLast = last;
    m_bOpen = true;
  }
  void MoveInto(CSegmentChain& chain) {
    Close();
    chain.SetSegmentsInOrder(std::move(m_aRuns));
  }

 private:
  void Close() {
    if (m_bOpen) {
      m_aRuns.emplace_back(m_iFirst, m_iLast);
    }
  }

  std::vector<CSegment> m_aRuns;
  std::int64_t m_iFirst = 0;
  std::int64_t m_iLast = 0;
  bool m_bOpen = false;
};

// Offers each gap step of a status, as an ascending index of the frame,
// to a filling step that answers whether it wrote the step. The steps
// written make the (emptied) output chain and leave the gaps in the same
// pass: a list of indices and set operations afterwards would each walk
// every gap step again. An output chain on a grid the frame's steps do
// not fall on takes nothing, and the gaps then keep every step.
class CGapWalk {
 public:
  CGapWalk(const CDataFrame& frame, CSegmentChain& gaps, CSegmentChain& filled)
      : m_frame(frame), m_gaps(gaps), m_filled(filled) {}

  template <class FFillStep>
  std::int64_t Run(FFillStep fillStep) {
    if (!date_time_functions::AreTimeContextsCompatible(m_gaps, m_frame)) {
      return 0;
    }
    const std::int64_t toFrame = date_time_functions::GetTimeStepOffset(m_gaps, m_frame);
    const bool keepsFilled = date_time_functions::AreTimeContextsCompatible(m_filled, m_frame);
    const std::int64_t toFilled = keepsFilled ? date_time_functions::GetTimeStepOffset(m_frame, m_filled) : 0;
    const std::vector<CSegment>& gaps = m_gaps.GetSegments();
    const std::int64_t shift = toFrame + toFilled;
    std::int64_t count = 0;
    // While every step is written, the written runs are the gaps' own on
    // the output chain's grid: taken whole, not gathered step by step.
    std::size_t whole = 0;
    std::int64_t next = 0;  // the first step not written, in the segment after the whole ones
    bool broken = false;
    if (keepsFilled) {
      while (whole < gaps.size() && !broken) {
        for (next = gaps[whole].m_iFirst; next <= gaps[whole].m_iLast; ++next) {
          if (!fillStep(next + toFrame)) {
            broken = true;
            break;
          }
          ++count;
        }
        whole += broken ? 0 : 1;
      }
      if (!broken) {
        std::vector<CSegment> runs = gaps;
        for (CSegment& run : runs) {
          run.m_iFirst += shift;
          run.m_iLast += shift;
        }
        m_filled.SetSegmentsInOrder(std::move(runs));
        m_gaps.SetSegmentsInOrder({});
        return count;
      }
    }
    // Most gap steps are usually filled: the filled runs are about as many
    // as the gaps, those left few.
    CStepRuns filled(gaps.size());
    CStepRuns left(0);
    for (std::size_t k = 0; k < whole; ++k) {
      filled.AddRun(gaps[k].m_iFirst + shift, gaps[k].m_iLast + shift);
    }
    if (broken) {
      // The step that broke the run is left; its segment's steps before it
      // were written.
      if (next > gaps[whole].m_iFirst) {
        filled.AddRun(gaps[whole].m_iFirst + shift, next - 1 + shift);
      }
      left.Add(next);
      ++next;
    } else if (whole < gaps.size()) {
      next = gaps[whole].m_iFirst;
    }
    for (std::size_t k = whole; k < gaps.size(); ++k) {
      const CSegment& segment = gaps[k];
      for (std::int64_t j = k == whole ? next : segment.m_iFirst; j <= segment.m_iLast; ++j) {
        const std::int64_t i = j + toFrame;
        if (!fillStep(i)) {
          left.Add(j);
          continue;
        }
        ++count;
        if (keepsFilled) {
          filled.Add(i + toFilled);
        } else {
          left.Add(j);
        }
      }
    }
    filled.MoveInto(m_filled);
    left.MoveInto(m_gaps);
    return count;
  }

 private:
  const CDataFrame& m_frame;
  CSegmentChain& m_gaps;
  CSegmentChain& m_filled;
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
  // A sensor's values with a cursor over its valid steps, kept as plain
  // pointers: the gap steps ascend, so each cursor only moves forward.
  struct SSensor {
    const float* m_pValues;
    std::size_t m_nValues;
    const CSegment* m_pValid;
    const CSegment* m_pValidEnd;
  };
  std::vector<CSegmentChain> validChains;
  utilities::StringList labels;
  for (const std::string& id : colocatedIDs) {
    const CDataColumn* column = frame.FindColumnByID(id);
    labels.push_back(column != nullptr ? column->GetLabel(true) : std::string());
    if (column != nullptr) {
      validChains.push_back(GetFilteredSegmentChainDefault(frame, {id}));
    }
  }
  std::vector<SSensor> sensors;
  std::size_t at = 0;
  for (const std::string& id : colocatedIDs) {
    if (const CDataColumn* column = frame.FindColumnByID(id)) {
      const std::vector<CSegment>& valid = validChains[at++].GetSegments();
      sensors.push_back({column->GetValues().data(), column->GetValues().size(), valid.data(),
                         valid.data() + valid.size()});
    }
  }

  std::int64_t count = 0;
  {
    CDataColumnChangerForSettingDataPoints columnChanger(*destination);
    std::vector<float>& values = columnChanger.GetValues();
    float* const written = values.data();
    const auto size = static_cast<std::int64_t>(values.size());
    std::vector<float> found(sensors.size());
    count = CGapWalk(frame, *status->m_pGaps, filled).Run([&](std::int64_t i) {
      if (i < 0 || i >= size) {
        return false;
      }
      const auto step = static_cast<std::size_t>(i);
      // The gaps are scattered over the record: the sensors' values and
      // the column's are asked for a little ahead of their use, or each gap
      // step waits for its cache lines.
      const std::size_t ahead = step + kColocatedReadAhead;
      if (ahead < values.size()) {
        __builtin_prefetch(written + ahead, 1);
      }
      std::size_t n = 0;
      float sum = 0.0f;
      for (SSensor& sensor : sensors) {
        if (ahead < sensor.m_nValues) {
          __builtin_prefetch(sensor.m_pValues + ahead);
        }
        while (sensor.m_pValid != sensor.m_pValidEnd && sensor.m_pValid->m_iLast < i) {
          ++sensor.m_pValid;
        }
        if (sensor.m_pValid != sensor.m_pValidEnd && sensor.m_pValid->m_iFirst <= i && step < sensor.m_nValues) {
          const float v = sensor.m_pValues[step];
          found[n++] = v;
          sum += v;
        }
      }
      if (n == 0) {
        return false;
      }
      float value = sum / static_cast<float>(n);
      if (directional) {
        float spread = 0.0f;
        utilities::GetDirectionMeanAndSpread(found.data(), n, value, spread);
      }
      written[step] = value;
      return true;
    });
  }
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
  std::int64_t count = 0;
  {
    CDataColumnChangerForSettingDataPoints columnChanger(*destination);
    std::vector<float>& values = columnChanger.GetValues();
    const std::vector<float>& sourceValues = source->GetValues();
    count = CGapWalk(frame, *status->m_pGaps, filled).Run([&](std::int64_t i) {
      const auto at = static_cast<std::size_t>(i);
      if (sectors == 0 || i < 0 || at >= values.size() || at >= sourceUsable.size() ||
          !(sourceUsable[at] || sourceShaded[at]) || !directionUsable[at]) {
        return false;
      }
      const float d = direction->GetValues()[at];
      const auto& fit = regression.m_aBins[GetDirectionSectorOr<std::size_t>(d, sectors, 0)].m_Regression;
      if (static_cast<std::int64_t>(fit.m_iCount) < settings.m_iMinimumCount || !(fit.m_fR2 >= settings.m_fMinimumR2)) {
        return false;
      }
      values[at] = std::max(0.0f, fit.m_fSlope * sourceValues[at] + fit.m_fIntercept);
      return true;
    });
  }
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
