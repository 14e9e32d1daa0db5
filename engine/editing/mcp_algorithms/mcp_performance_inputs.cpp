/*
 * Turns a long-term adjustment's comparison frames into training and test periods, and into a
 * power column computed from the target speed. PrepareScenarios drives it: it has the power column
 * made, intersects the valid steps of target and reference into one concurrent chain, then lets
 * each scenario's Define cut its two periods from that chain. One random state, seeded from the
 * adjustment, passes through the Define calls in order, so their sequence is part of the result.
 * The outcome is kept as a status and message beside the scenarios, while the power frame is kept
 * across calls.
 */
#include "engine/editing/mcp_algorithms/mcp_performance_inputs.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/reconstruction/cross_validation.h"
#include "engine/editing/mcp_algorithms/mcp_scenario_results.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/segments/smart_segment.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Rounds to the nearest minute, halves away from zero: 90 seconds give 2, 20 seconds give 0. A
// caller that divides by the result must rule out 0 itself.
std::int64_t WholeMinutes(std::int64_t microseconds) {
  return static_cast<std::int64_t>(std::llround(static_cast<double>(microseconds) / kMicrosecondsPerMinute));
}

constexpr char kActualPowerColumnID[] = "Actual Power";

// A missing column becomes an empty ID, so the seed's hash can take all its column choices without
// a null check.
std::string ColumnID(const CDataColumn* column) { return column != nullptr ? column->GetID() : std::string(); }

// The IDs of the speed and, where there is one, the direction.
std::vector<std::string> SpeedAndDirection(const CDataColumn* speed, const CDataColumn* direction) {
  // The speed must not be null; PrepareScenarios has already refused by the time it calls this.
  // Only the direction is optional.
  std::vector<std::string> ids{speed->GetID()};
  if (direction != nullptr) {
    ids.push_back(direction->GetID());
  }
  return ids;
}

}  // namespace

std::string GetMCPPerformanceTestTypeText(EMCPPerformanceTestType type) {
  switch (type) {
    case EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD:
      return "entire concurrent period";
    case EMCPPerformanceTestType::RANDOM_HALF:
      return "random half of concurrent period";
    case EMCPPerformanceTestType::RANDOM_HALF_50:
      return "random half of concurrent period, 50x";
    case EMCPPerformanceTestType::RANDOM_HALF_100:
      return "random half of concurrent period, 100x";
    case EMCPPerformanceTestType::RANDOM_HALF_200:
      return "random half of concurrent period, 200x";
    case EMCPPerformanceTestType::RANDOM_HALF_400:
      return "random half of concurrent period, 400x";
    case EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD:
      return "in specific testing period";
    case EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD:
      return "outside specific training period";
  }
  // Reached only by a value that is none of the enumerators, such as a number cast to the type.
  return "";
}

std::size_t GetMCPPerformanceTestScenarioCount(EMCPPerformanceTestType type) {
  switch (type) {
    case EMCPPerformanceTestType::RANDOM_HALF_50:
      return 50;
    case EMCPPerformanceTestType::RANDOM_HALF_100:
      return 100;
    case EMCPPerformanceTestType::RANDOM_HALF_200:
      return 200;
    case EMCPPerformanceTestType::RANDOM_HALF_400:
      return 400;
    default:
      return 1;
  }
}

CMCPPerformanceTestScenario::~CMCPPerformanceTestScenario() = default;

// The state is taken by reference and advanced by the random types only. On false at least one
// period is empty, and the caller looks at both to tell which.
bool CMCPPerformanceTestScenario::Define(const CSegmentChain& concurrent, const CMCPPerformanceTestInputs& inputs,
                                         std::int32_t& state) {
  // A step under half a minute rounds to 0, which would make the block lengths below divide by
  // zero; hence at least 1.
  const std::int64_t minutes = std::max<std::int64_t>(1, WholeMinutes(concurrent.GetTimeStep()));
  // Both periods start as emptied copies of the concurrent chain. A case that assigns nothing,
  // such as an invalid specific period, therefore ends in false and not in periods left from an
  // earlier call.
  m_trainingPeriod = CSegmentChain(concurrent);
  m_trainingPeriod.Clear();
  m_testPeriod = m_trainingPeriod;
  switch (inputs.m_eTestType) {
    case EMCPPerformanceTestType::ENTIRE_CONCURRENT_PERIOD:
      m_trainingPeriod = concurrent;
      m_testPeriod = concurrent;
      break;
    case EMCPPerformanceTestType::RANDOM_HALF:
    case EMCPPerformanceTestType::RANDOM_HALF_50:
    case EMCPPerformanceTestType::RANDOM_HALF_100:
    case EMCPPerformanceTestType::RANDOM_HALF_200:
    case EMCPPerformanceTestType::RANDOM_HALF_400: {
      // Block lengths are in steps, by integer division. Ten-minute data give 120 / 10 = 12 and
      // 600 / 10 = 60 steps; hourly data give 2, raised to 3, and 10, raised to 5 * 3 = 15.
      const std::int64_t shortest = std::max<std::int64_t>(3, 120 / minutes);
      const std::int64_t longest = std::max<std::int64_t>(5 * shortest, 600 / minutes);
      CWorkhorseCrossValidation().SelectRandomGaps(concurrent, 0.5f, shortest, longest, m_trainingPeriod, state);
      // The test period is what the training blocks left of the concurrent steps, so the two
      // halves share none.
      m_testPeriod = concurrent;
      m_testPeriod.Not(m_trainingPeriod);
      break;
    }
    case EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD:
    case EMCPPerformanceTestType::OUTSIDE_SPECIFIC_TRAINING_PERIOD:
      if (inputs.m_specificPeriod.IsValid()) {
        // The date range is first laid on the concurrent chain's own grid, so that And and Not
        // compare like steps. Inside and outside then split the concurrent steps without overlap,
        // and the test type only decides which one trains.
        const CSegmentChain period(CSmartSegment(concurrent, inputs.m_specificPeriod));
        CSegmentChain inside = concurrent;
        inside.And(period);
        CSegmentChain outside = concurrent;
        outside.Not(period);
        const bool testInside = inputs.m_eTestType == EMCPPerformanceTestType::IN_SPECIFIC_TESTING_PERIOD;
        m_testPeriod = testInside ? inside : outside;
        m_trainingPeriod = testInside ? outside : inside;
      }
      break;
  }
  // Equals the whole concurrent chain for the entire-period type and is empty for the random and
  // specific ones.
  m_overlap = m_trainingPeriod;
  m_overlap.And(m_testPeriod);
  return !m_trainingPeriod.IsEmpty() && !m_testPeriod.IsEmpty();
}

CMCPPerformanceTestInputs::CMCPPerformanceTestInputs() = default;
CMCPPerformanceTestInputs::~CMCPPerformanceTestInputs() = default;

// True means the scenarios were laid out, not that they can run: when every one fails, the result
// is still true with the status CANNOT_RUN. Callers must read m_iStatus as well.
bool CMCPPerformanceTestInputs::PrepareScenarios(CLongTermAdjustment& adjustment) {
  m_iStatus = READY;
  m_sStatusMessage.clear();
  m_sStatusKey.clear();
  // The result is not needed here, since a missing speed or algorithm is refused below with a
  // message of its own.
  PrepareActualPower(adjustment);
  // Leaves m_sStatusKey alone, so a key set just before the call survives the refusal.
  const auto refuse = [this](const char* message) {
    m_sStatusMessage = message;
    m_iStatus = CANNOT_RUN;
    return false;
  };
  using A = CLongTermAdjustment;
  const CDataColumn* targetSpeed = adjustment.GetColumn(A::TARGET, A::COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  const CDataColumn* referenceSpeed =
      adjustment.GetColumn(A::REFERENCE, A::COMPARISON_FRAME, ToCode(EMeasurementType::HWS));
  if (targetSpeed == nullptr || referenceSpeed == nullptr || adjustment.m_apSpeedAlgorithms.empty()) {
    return refuse("Invalid inputs.");
  }
  const CDataFrame* target = adjustment.GetDataFrame(A::TARGET, A::COMPARISON_FRAME);
  const CDataFrame* reference = adjustment.GetDataFrame(A::REFERENCE, A::COMPARISON_FRAME);
  if (target == nullptr || reference == nullptr) {
    return refuse("You must specify onsite and reference datasets.");
  }
  // The relation that no adjustment is made from has no performance: a
  // test of one pair would give that pair's error as the algorithm's.
  if (std::string why = adjustment.GetWhyNotTestable(); !why.empty()) {
    m_aScenarios.clear();
    m_sStatusKey = std::move(why);
    return refuse("Too few concurrent time steps of speed for a test.");
  }
  CFilterCriteria targetCriteria(*target);
  CFilterCriteria referenceCriteria(*reference);
  if (adjustment.m_concurrentDataRestriction.IsSet()) {
    targetCriteria.GetTimeCriterionForChange().RestrictToDateRange(adjustment.m_concurrentDataRestriction.GetRange());
    referenceCriteria.GetTimeCriterionForChange().RestrictToDateRange(
        adjustment.m_concurrentDataRestriction.GetRange());
  }
  // A step counts only if it passes the filters on both sides. With target steps 0 to 99 and
  // reference steps 50 to 149 valid, 50 to 99 remain. Where a direction column exists, it narrows
  // its side too.
  CSegmentChain concurrent = GetFilteredSegmentChain(
      *target,
      SpeedAndDirection(targetSpeed, adjustment.GetColumn(A::TARGET, A::COMPARISON_FRAME, ToCode(EMeasurementType::WD))),
      targetCriteria, GetReceiver());
  concurrent.And(GetFilteredSegmentChain(
      *reference,
      SpeedAndDirection(referenceSpeed,
                        adjustment.GetColumn(A::REFERENCE, A::COMPARISON_FRAME, ToCode(EMeasurementType::WD))),
      referenceCriteria, GetReceiver()));
  m_aScenarios.assign(GetMCPPerformanceTestScenarioCount(m_eTestType), CMCPPerformanceTestScenario());
  // Keeps the low 32 bits of the hash: 0x100000005 becomes 5. Seeding stays outside the loop
  // because a fresh start for each scenario would give all the random halves the same blocks.
  auto state = static_cast<std::int32_t>(static_cast<std::uint32_t>(CalculateScenarioSeed(adjustment)));
  std::size_t succeeded = 0;
  std::size_t failed = 0;
  std::size_t withoutTest = 0;
  std::size_t withoutTraining = 0;
  for (CMCPPerformanceTestScenario& scenario : m_aScenarios) {
    if (scenario.Define(concurrent, *this, state)) {
      ++succeeded;
      continue;
    }
    ++failed;
    // A scenario with both periods empty adds to both counts. The test period is checked first
    // below, so its message is the one shown when there are no concurrent steps at all.
    withoutTest += scenario.m_testPeriod.IsEmpty() ? 1 : 0;
    withoutTraining += scenario.m_trainingPeriod.IsEmpty() ? 1 : 0;
  }
  if (failed == 0) {
    m_iStatus = succeeded > 0 ? READY : NONE_CREATED;
    m_sStatusMessage = succeeded > 0 ? "" : "No scenarios created.";
  } else if (succeeded > 0) {
    // Failed scenarios stay in m_aScenarios at their positions, so whoever runs them has to pass
    // over those with an empty period.
    m_iStatus = SOME_FAILED;
    m_sStatusMessage = "Some scenarios failed";
  } else {
    m_iStatus = CANNOT_RUN;
    if (withoutTest == failed) {
      m_sStatusMessage = failed == 1 ? "The test period is empty. Reduce the size of the training period."
                                     : "The test period is empty in each test scenario.";
    } else if (withoutTraining == failed) {
      m_sStatusMessage = failed == 1 ? "The training period is empty. Reduce the size of the test period."
                                     : "The training period is empty in each test scenario.";
    } else {
      // Neither reason covers all the failures: some scenarios lack only a test period, others
      // only a training period.
      m_sStatusMessage = "Invalid inputs.";
    }
  }
  return true;
}

// The frame and column members are set together at the very end, so a false return leaves them as
// they were.
bool CMCPPerformanceTestInputs::PrepareActualPower(CLongTermAdjustment& adjustment) {
  using A = CLongTermAdjustment;
  if (adjustment.GetColumn(A::TARGET, A::COMPARISON_FRAME, ToCode(EMeasurementType::HWS)) == nullptr ||
      adjustment.GetColumn(A::REFERENCE, A::COMPARISON_FRAME, ToCode(EMeasurementType::HWS)) == nullptr ||
      adjustment.m_apSpeedAlgorithms.empty()) {
    return false;
  }
  const CDataFrame* target = adjustment.GetDataFrame(A::TARGET, A::COMPARISON_FRAME);
  // An existing frame is kept as it is: a changed turbine or target speed shows only once
  // m_pMeasuredPowerFrame has been reset. Without a target frame the result is true although
  // nothing was made, so the column pointer still needs a null check.
  if (m_pMeasuredPowerFrame != nullptr || target == nullptr) {
    return true;
  }
  const CDataColumn* speed = adjustment.GetTargetColumn(ToCode(EMeasurementType::HWS), A::COMPARISON_FRAME);
  if (speed == nullptr) {
    return false;
  }
  CDataColumn orphan;
  {
    CDataColumnChangerForOrphans changer(orphan);
    changer.SetColumnID(kActualPowerColumnID);
    changer.SetType(ToCode(EMeasurementType::WTO));
    changer.SetSubtype(ToCode(EMeasurementSubtype::MEAN));
    changer.SetUnits(SUnits{ToCode(EUnit::KILOWATTS), ""});
    // One missing value per target step, so steps that get no power below stay missing and a
    // target index fits this column too.
    changer.FillValues(static_cast<std::uint64_t>(target->GetNumberOfTimeSteps()), MissingValue);
    changer.AddCalibrationEvent(CCalibrationEvent(), target->GetDateRange().GetStart());
  }
  auto frame = std::make_unique<CDataFrame>();
  CDataColumn* power = nullptr;
  {
    CDataFrameChangerComplete changer(*frame);
    // The target's reference date and step make index i the same moment in both frames; the loop
    // below relies on this when it writes by the speed's index.
    frame->SetTimeContext(CTimeContext(target->GetReferenceDate(), target->GetTimeStep()));
    frame->GetFlagManagerForWriting(changer.WriteKey()) = target->GetFlagManager();
    power = changer.AddColumn(orphan, false);
  }
  if (power == nullptr) {
    return false;
  }
  // The criteria come from the new frame, which by now carries the target's flags; copying the
  // flags must therefore come first.
  const CSegmentChain chain = GetFilteredSegmentChainForColumn(*speed, CFilterCriteria(*frame), GetReceiver());
  {
    CDataFrameChangerComplete frameChanger(*frame);
    CDataColumnChangerForSettingDataPoints points(*power);
    std::vector<float>& values = points.GetValues();
    const std::int32_t units = speed->GetUnits().m_iUnits;
    for (const std::int64_t index : chain.GetTimeStepIndices()) {
      const float value = speed->GetValue(chain, index);
      // A missing speed is skipped before the conversion, which would otherwise treat the marker
      // as a real speed and give it a power.
      if (index >= 0 && index < static_cast<std::int64_t>(values.size()) && value != MissingValue) {
        // The turbine is asked in metres per second whatever the column's units: 36 km/h goes in
        // as 10.
        const float metresPerSecond =
            utilities::ConvertUnitsOfValue(value, units, ToCode(EUnit::METRES_PER_SECOND));
        values[static_cast<std::size_t>(index)] = m_turbine.GetPowerOutput(metresPerSecond, kTestAirDensity);
      }
    }
  }
  // Moving the pointer does not move the frame it owns, so the column pointer stays valid for as
  // long as this frame is held.
  m_pMeasuredPowerFrame = std::move(frame);
  m_pMeasuredPowerColumn = power;
  return true;
}

// The test type and specific period are not hashed, so a single random half and the first of fifty
// start from the same state. The order of the additions matters: changing it changes the scenarios
// laid out for the same adjustment.
std::uint64_t CalculateScenarioSeed(const CLongTermAdjustment& adjustment) {
  using A = CLongTermAdjustment;
  CHashAccumulator hash;
  for (const std::int32_t side : {A::TARGET, A::REFERENCE}) {
    for (const EMeasurementType type : {EMeasurementType::HWS, EMeasurementType::WD, EMeasurementType::TMP}) {
      hash.AddText(ColumnID(adjustment.GetColumn(side, A::OWN_FRAME, ToCode(type))));
    }
    const CDataFrame* frame = adjustment.GetDataFrame(side, A::OWN_FRAME);
    // A side without a frame adds a zero, so the hash takes the same number of entries either way.
    hash.Add(frame != nullptr ? CFilterCriteria(*frame).GetHash() : std::uint64_t{0});
  }
  hash.Add(adjustment.m_nTimeStepOfComparisonMinutes);
  hash.Add(adjustment.m_requestedExtendedDateRange.GetStart().m_tp.m_iTicks);
  return hash.Add(adjustment.m_requestedExtendedDateRange.GetEnd().m_tp.m_iTicks);
}

}  // namespace aeolyx_engine_lib
