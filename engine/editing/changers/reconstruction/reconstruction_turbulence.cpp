#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/intra_dataset_results.h"
#include "engine/editing/changers/reconstruction/workhorse_reconstruction.h"
#include "engine/foundation/numbers/random_numbers.h"
#include "engine/foundation/threads/thread_pool.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/reconstruction_results.h"
#include "engine/model/workbook/dataset.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kLinkToMean = 1;
constexpr std::int32_t kLinkToMeasuredTI = 6;
constexpr std::int32_t kLinkToCalculatedTI = 7;
// Steps of one piece of the filling: enough to outweigh handing it to a core.
constexpr std::size_t kModelStepsPerRange = 8192;
// The noise repeats from one call to the next.
constexpr std::int32_t kNoiseSeed = -3828;

}  // namespace

std::vector<float> MakeAutocorrelatedNoise(std::size_t count, float rho, std::int32_t seed) {
  std::vector<float> noise(count, 0.0f);
  // Scaling each innovation keeps the series' variance at 1 whatever rho;
  // a rho that is no correlation (not below 1 in size, or not a number,
  // as from a model without residuals) gives white noise.
  const float r = std::abs(rho) < 1.0f ? rho : 0.0f;
  const float innovationScale = std::sqrt(1.0f - r * r);
  std::int32_t state = seed;
  for (std::size_t j = 1; j < count; ++j) {
    noise[j] = r * noise[j - 1] + innovationScale * utilities::GetGaussianRandom(state, 0.0f, 1.0f);
  }
  return noise;
}

std::int64_t CWorkhorseReconstruction::ReconstructSDFromTurbulenceModel(
    IDataFrameChangerBase& changer, const std::string& columnID, const CSegmentChain& toFill,
    SReconstructionResultsIntraDataset& results) const {
  CDataFrame& frame = changer.GetDataFrame();
  CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr || column->GetType() != ToCode(EMeasurementType::HWS) ||
      column->GetSubtype() != ToCode(EMeasurementSubtype::SD)) {
    return 0;
  }
  const CDataColumn* mean = column->GetLinkedColumn(kLinkToMean);
  const CDataColumn* intensity = mean != nullptr ? mean->GetLinkedColumn(kLinkToMeasuredTI) : nullptr;
  if (mean != nullptr && intensity == nullptr) {
    intensity = mean->GetLinkedColumn(kLinkToCalculatedTI);
  }
  const CDataset* dataset = frame.GetDataset();
  if (intensity == nullptr || dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return 0;
  }
  const CFilterCriteria filter(frame);
  const CStatsDataColumn before = GetRecordStats(frame, columnID, filter);
  changer.RecalculateStaleCalculatedColumns();
  CVizadivaNormalTurbulenceModelByDayAndHour model;
  model.SetCallbackReceiver(GetReceiver());
  if (!model.GenerateWithFilter(frame, mean->GetID(), intensity->GetID(), filter)) {
    return 0;
  }
  CSegmentChain steps = GetFilteredSegmentChainDefault(frame, {mean->GetID()});
  steps.And(toFill);
  const std::vector<float> noise = MakeAutocorrelatedNoise(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()),
                                                           model.m_fResidualAutocorrelation, kNoiseSeed);
  SUnitConversion toMPS;
  convert_units(mean->GetUnits().m_iUnits, ToCode(EUnit::METRES_PER_SECOND), toMPS);

  std::vector<std::int64_t> indices;
  steps.GetTimeStepIndices(frame, indices);
  {
    CDataColumnChangerForSettingDataPoints columnChanger(*column);
    std::vector<float>& values = columnChanger.GetValues();
    const std::vector<float>& means = mean->GetValues();
    const std::size_t size = std::min({values.size(), means.size(), noise.size()});
    // Each step stands alone: ranges of steps find their values on every
    // core, each with its own day-and-hour finder, into a list of their
    // own; they are written only once all are found, so that a cancelled
    // run leaves the column as it was.
    std::vector<float> found(indices.size(), MissingValue);
    std::atomic<bool> cancelled{false};
    task_manager::RunRanges(indices.size(), kModelStepsPerRange, [&](std::size_t, std::size_t begin, std::size_t end) {
      if (cancelled.load(std::memory_order_relaxed) || IsCancelled()) {
        cancelled = true;
        return;
      }
      CDayHourCellFinder cells(frame);
      for (std::size_t k = begin; k < end; ++k) {
        const std::int64_t i = indices[k];
        const auto at = static_cast<std::size_t>(i);
        if (i < 0 || at >= size) {
          continue;
        }
        const std::int32_t cell = cells.CellOf(i);
        const float ti = model.GetRepresentativeTI(static_cast<std::uint64_t>(cell / 24),
                                                   static_cast<std::uint64_t>(cell % 24), toMPS.Apply(means[at]),
                                                   noise[at]);
        found[k] = ti * means[at];
      }
    });
    if (cancelled || IsCancelled()) {
      return 0;
    }
    for (std::size_t k = 0; k < indices.size(); ++k) {
      const auto at = static_cast<std::size_t>(indices[k]);
      if (indices[k] >= 0 && at < size) {
        values[at] = found[k];
      }
    }
  }
  changer.RecalculateStaleCalculatedColumns();
  RecordIntraDatasetResults(results, kResultsKindTurbulenceModel, frame, columnID, filter, before, steps);
  changer.UnflagColumn(columnID, steps, false);
  return steps.GetNumberOfTimeSteps();
}

}  // namespace aeolyx_engine_lib
