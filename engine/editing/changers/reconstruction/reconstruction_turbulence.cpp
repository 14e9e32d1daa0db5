#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <string>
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

// The standard normal numbers of the noise's values after the first, in
// the order the seed draws them: they do not depend on rho, so that they
// can be drawn before it is known.
std::vector<float> DrawInnovations(std::size_t count, std::int32_t seed) {
  std::vector<float> innovations(count > 1 ? count - 1 : 0);
  std::int32_t state = seed;
  for (float& innovation : innovations) {
    innovation = utilities::GetGaussianRandom(state, 0.0f, 1.0f);
  }
  return innovations;
}

std::vector<float> CorrelateInnovations(std::size_t count, const std::vector<float>& innovations, float rho) {
  std::vector<float> noise(count, 0.0f);
  // Scaling each innovation keeps the series' variance at 1 whatever rho;
  // a rho that is no correlation (not below 1 in size, or not a number,
  // as from a model without residuals) gives white noise.
  const float r = std::abs(rho) < 1.0f ? rho : 0.0f;
  const float innovationScale = std::sqrt(1.0f - r * r);
  for (std::size_t j = 1; j < count && j <= innovations.size(); ++j) {
    noise[j] = r * noise[j - 1] + innovationScale * innovations[j - 1];
  }
  return noise;
}

// What the filling reads besides the model, which needs none of it: the
// steps to fill and the noise's innovations, made on a job of the pool
// while the model is built on the calling thread. Whichever thread comes
// first takes the work: a pool busy elsewhere never makes the caller wait
// for a job that has not started.
class CBesideTheModel {
 public:
  CBesideTheModel(const CDataFrame& frame, const std::string& meanID, const CSegmentChain& toFill, std::size_t count)
      : m_pShared(std::make_shared<SShared>(frame, meanID, toFill, count)) {
    auto [future, task] = task_manager::MakeTask([shared = m_pShared] {
      Take(*shared, TAKEN_BY_JOB);
      return task_manager::TASK_RESULT_COMPLETED;
    });
    m_future = std::move(future);
    task_manager::EnqueueJob(task_manager::g_ThreadPool, task);
  }
  CBesideTheModel(const CBesideTheModel&) = delete;
  CBesideTheModel& operator=(const CBesideTheModel&) = delete;
  // A job that took the work reads the frame: it has ended on every way
  // out; one that has not started finds nothing left to do.
  ~CBesideTheModel() {
    if (!Take(*m_pShared, TAKEN_BY_NOBODY) && m_pShared->m_iTaker.load() == TAKEN_BY_JOB && m_future.valid()) {
      m_future.wait();
    }
  }

  // Returns once the work is done, on whichever thread; the job's exception
  // rethrown.
  void Finish() {
    if (!Take(*m_pShared, TAKEN_BY_CALLER) && m_pShared->m_iTaker.load() == TAKEN_BY_JOB && m_future.valid()) {
      m_future.get();
    }
  }
  const CSegmentChain& GetSteps() const { return m_pShared->m_steps; }
  const std::vector<float>& GetInnovations() const { return m_pShared->m_afInnovations; }

 private:
  enum ETaker : std::int32_t { NOT_TAKEN, TAKEN_BY_CALLER, TAKEN_BY_JOB, TAKEN_BY_NOBODY };
  struct SShared {
    SShared(const CDataFrame& frame, const std::string& meanID, const CSegmentChain& toFill, std::size_t count)
        : m_frame(frame), m_sMeanID(meanID), m_toFill(toFill), m_iCount(count), m_steps(frame) {}
    const CDataFrame& m_frame;
    std::string m_sMeanID;
    CSegmentChain m_toFill;
    std::size_t m_iCount;
    std::atomic<std::int32_t> m_iTaker{NOT_TAKEN};
    CSegmentChain m_steps;
    std::vector<float> m_afInnovations;
  };
  // Does the work unless another took it first (nobody takes it to leave
  // it undone); true when this one took it.
  static bool Take(SShared& shared, ETaker taker) {
    std::int32_t free = NOT_TAKEN;
    if (!shared.m_iTaker.compare_exchange_strong(free, taker)) {
      return false;
    }
    if (taker != TAKEN_BY_NOBODY) {
      shared.m_steps = GetFilteredSegmentChainDefault(shared.m_frame, {shared.m_sMeanID});
      shared.m_steps.And(shared.m_toFill);
      shared.m_afInnovations = DrawInnovations(shared.m_iCount, kNoiseSeed);
    }
    return true;
  }
  std::shared_ptr<SShared> m_pShared;
  std::future<task_manager::ETaskResults> m_future;
};

}  // namespace

std::vector<float> MakeAutocorrelatedNoise(std::size_t count, float rho, std::int32_t seed) {
  return CorrelateInnovations(count, DrawInnovations(count, seed), rho);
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
  const CStatsDataColumn before = GetStatsForRecord(frame, columnID, filter);
  changer.RecalculateStaleCalculatedColumns();
  CBesideTheModel beside(frame, mean->GetID(), toFill, static_cast<std::size_t>(frame.GetNumberOfTimeSteps()));
  CVizadivaNormalTurbulenceModelByDayAndHour model;
  model.SetCallbackReceiver(GetReceiver());
  if (!model.GenerateWithFilter(frame, mean->GetID(), intensity->GetID(), filter)) {
    return 0;
  }
  beside.Finish();
  const CSegmentChain& steps = beside.GetSteps();
  const std::vector<float> noise = CorrelateInnovations(static_cast<std::size_t>(frame.GetNumberOfTimeSteps()),
                                                        beside.GetInnovations(), model.m_fResidualAutocorrelation);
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
  RecordIntraDatasetResults(results, kResultsKindTurbulenceModel, frame, columnID, filter, before, steps,
                            m_bRecordStatistics);
  changer.UnflagColumn(columnID, steps, false);
  return steps.GetNumberOfTimeSteps();
}

}  // namespace aeolyx_engine_lib
