#include "engine/editing/mcp_algorithms/mcp_algorithm_curve_fit.h"

#include <algorithm>
#include <array>
#include <memory>
#include <typeinfo>

#include "engine/analysis/mcp/mcp_algorithm_properties.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/mcp_algorithms/mcp_column_on_grid.h"
#include "engine/editing/mcp_algorithms/mcp_data_package.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/statistics/stats_data_column.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Steps per block: few enough to stay in the cache, many enough that the
// calls per block do not count.
constexpr std::size_t kBlock = 1024;
// The key of a step without a pair.
constexpr std::uint32_t kNoPair = 0xffffffffu;
// Sectors whose index single precision holds exactly, found in 32 bits.
constexpr std::uint64_t kVectorSectors = std::uint64_t{1} << 24;

// A block of fit or prediction steps: each one's index, values (the
// columns' own where they hold them, else the buffers), divisions of the
// year and of the day, and the key of its division.
struct SStepBlock {
  std::size_t m_nSteps = 0;
  const float* m_pReferences = nullptr;
  const float* m_pTargets = nullptr;
  const float* m_pDirections = nullptr;
  // The steps: from the first on, or listed.
  std::int64_t m_iFirst = 0;
  bool m_bListed = false;
  std::array<std::int64_t, kBlock> m_aiSteps{};
  std::array<float, kBlock> m_afReferences{};
  std::array<float, kBlock> m_afTargets{};
  std::array<float, kBlock> m_afDirections{};
  // The key's part of the divisions of the year and of the day.
  std::array<std::uint32_t, kBlock> m_aiTimeKeys{};
  std::array<std::int32_t, kBlock> m_aiSectors{};
  std::array<std::uint32_t, kBlock> m_aiKeys{};

  std::int64_t Step(std::size_t k) const {
    return m_bListed ? m_aiSteps[k] : m_iFirst + static_cast<std::int64_t>(k);
  }
};

// The division of every step a fit or a prediction can meet, by sector
// (-1 for no direction, the sectors for the division of slow steps),
// division of the year and of the day (-1 for a time in none) and the
// below-cutoff mark.
class CDivisionKeys {
 public:
  explicit CDivisionKeys(const CMCPAlgorithmSettings& settings)
      : m_nDirectionSectors(settings.m_nDirectionSectors),
        m_iSlowSector(Bounded(settings.m_nDirectionSectors)),
        m_bCutoff(settings.IsCutoffInEffect()),
        m_bSeparateSlow(settings.m_nDirectionSectors >= 1 && settings.m_bSeparateDivisionBelowCutoff),
        m_fCutoffSpeed(settings.m_fCutoffSpeed),
        m_iSectors(Bounded(settings.m_nDirectionSectors) + 2),
        m_iYears(Bounded(settings.m_nYearDivisions) + 1),
        m_iTimes(Bounded(settings.m_nTimeOfDayDivisions) + 1) {}

  std::size_t GetSize() const { return m_iSectors * m_iYears * m_iTimes * 2; }
  // The key of each step's division, as CMCPAlgorithmSettings::
  // GetDivisionOfBins finds it, of the reference and the target (the
  // reference alone without targets); kNoPair for a step whose reference
  // or target cannot make a pair. The divisions themselves are not made:
  // their destructor is a call, and the loop runs over ten years of steps.
  //
  // Simple loops over the block in 32 bits, which the compiler
  // vectorises: the sector's division then costs a quarter. Keys fit 32
  // bits for every grid whose lists can be held.
  void Classify(SStepBlock& block, bool withTargets) const {
    const float* references = block.m_pReferences;
    const float* targets = withTargets ? block.m_pTargets : block.m_pReferences;
    const float* directions = block.m_pDirections;
    const std::uint32_t* timeKeys = block.m_aiTimeKeys.data();
    std::int32_t* sectorOf = block.m_aiSectors.data();
    std::uint32_t* keys = block.m_aiKeys.data();
    const std::size_t n = block.m_nSteps;
    const std::uint64_t sectors = m_nDirectionSectors;
    if (sectors <= 1) {
      // With one sector every step takes it, the direction being of no use.
      std::fill_n(sectorOf, n, 0);
    } else if (sectors <= kVectorSectors) {
      for (std::size_t k = 0; k < n; ++k) {
        sectorOf[k] = GetDirectionSectorOr<std::int32_t>(directions[k], sectors, -1);
      }
    } else {
      for (std::size_t k = 0; k < n; ++k) {
        sectorOf[k] = static_cast<std::int32_t>(GetDirectionSector(directions[k], sectors));
      }
    }
    const std::uint32_t cutoff = m_bCutoff ? 1 : 0;
    const std::uint32_t separateSlow = m_bSeparateSlow ? 1 : 0;
    const float cutoffSpeed = m_fCutoffSpeed;
    const auto slowSector = static_cast<std::int32_t>(m_iSlowSector);
    const auto cellsPerSector = static_cast<std::uint32_t>(m_iYears * m_iTimes);
    const auto sectorSlots = static_cast<std::uint32_t>(m_iSectors);
    // Masks rather than choices: no control flow, so that it vectorises.
    for (std::size_t k = 0; k < n; ++k) {
      const float reference = references[k];
      const float target = targets[k];
      const std::uint32_t below =
          cutoff & (static_cast<std::uint32_t>(reference < cutoffSpeed) | static_cast<std::uint32_t>(target < cutoffSpeed));
      const std::uint32_t slow = 0u - (below & separateSlow);
      const std::uint32_t sector =
          (static_cast<std::uint32_t>(slowSector) & slow) | (static_cast<std::uint32_t>(sectorOf[k]) & ~slow);
      // -1 and below wrap beyond the table too, and land in slot 0.
      const std::uint32_t slot = sector + 1;
      const std::uint32_t sectorSlot = slot & (0u - static_cast<std::uint32_t>(slot < sectorSlots));
      const std::uint32_t key = (sectorSlot * cellsPerSector + timeKeys[k]) * 2 + below;
      // A NaN is the value that differs from itself.
      const std::uint32_t unusable =
          static_cast<std::uint32_t>(reference == MissingValue) | static_cast<std::uint32_t>(reference != reference) |
          static_cast<std::uint32_t>(target == MissingValue) | static_cast<std::uint32_t>(target != target);
      keys[k] = key | (0u - unusable);
    }
  }
  // The part of a key that the divisions of the year and of the day make.
  std::uint32_t TimeKey(std::int32_t year, std::int32_t timeOfDay) const {
    return static_cast<std::uint32_t>(Slot(year, m_iYears) * m_iTimes + Slot(timeOfDay, m_iTimes));
  }
  CMCPDivision DivisionAt(std::size_t key) const {
    const std::size_t cell = key / 2;
    return CMCPDivision(m_nDirectionSectors, static_cast<std::int32_t>(cell / (m_iYears * m_iTimes)) - 1,
                        static_cast<std::int32_t>(cell / m_iTimes % m_iYears) - 1,
                        static_cast<std::int32_t>(cell % m_iTimes) - 1, key % 2 == 1);
  }

 private:
  static std::size_t Bounded(std::uint64_t divisions) {
    return static_cast<std::size_t>(std::min<std::uint64_t>(divisions, 0x7fffffff));
  }
  // An index beyond the table is in no division, as -1: the fits treat
  // both as all data.
  static std::size_t Slot(std::int64_t index, std::size_t slots) {
    // -1 and below wrap beyond the table too; no branch in the walk.
    const auto slot = static_cast<std::uint64_t>(index) + 1;
    return slot < slots ? static_cast<std::size_t>(slot) : 0;
  }

  std::uint64_t m_nDirectionSectors;
  std::size_t m_iSlowSector;
  bool m_bCutoff;
  bool m_bSeparateSlow;
  float m_fCutoffSpeed;
  std::size_t m_iSectors;
  std::size_t m_iYears;
  std::size_t m_iTimes;
};

// Fills blocks with the steps of a chain or of a list and their keys.
class CStepBlocks {
 public:
  // Without a target the prediction's keys, of the reference alone.
  CStepBlocks(const CMCPAlgorithmSettings& settings, const CMCPColumnOnGrid& reference,
              const CMCPColumnOnGrid* target, const CMCPColumnOnGrid& direction)
      : m_keys(settings),
        m_bins(settings.m_nYearDivisions, settings.m_nTimeOfDayDivisions),
        m_reference(reference),
        m_pTarget(target),
        m_direction(direction),
        m_pBlock(std::make_unique<SStepBlock>()) {}

  const CDivisionKeys& GetKeys() const { return m_keys; }

  // The chain's steps, ascending, in runs of consecutive steps; the
  // centre time advances by the chain's step, and the divisions of the
  // year and of the day are found once per hour.
  template <typename TVisit>
  void OverChain(const CSegmentChain& chain, const TVisit& visit) {
    SStepBlock& block = *m_pBlock;
    const std::int64_t ticksPerStep = chain.GetTimeStep() * 10;
    std::int64_t hourStart = 0;
    std::int64_t hourEnd = 0;
    std::uint32_t timeKey = 0;
    for (const CSegment& segment : chain.GetSegments()) {
      if (segment.IsEmpty()) {
        continue;
      }
      STimePoint time = chain.GetRecordCentreTime(segment.m_iFirst).m_tp;
      for (std::int64_t first = segment.m_iFirst; first <= segment.m_iLast;
           first += static_cast<std::int64_t>(kBlock)) {
        const auto n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(kBlock),
                                                                       segment.m_iLast - first + 1));
        block.m_nSteps = n;
        block.m_iFirst = first;
        block.m_bListed = false;
        block.m_pReferences = m_reference.GetValues(first, n, block.m_afReferences.data());
        block.m_pTargets = m_pTarget != nullptr ? m_pTarget->GetValues(first, n, block.m_afTargets.data()) : nullptr;
        block.m_pDirections = m_direction.IsPresent() ? m_direction.GetValues(first, n, block.m_afDirections.data())
                                                      : m_afNoDirections.data();
        for (std::size_t k = 0; k < n; ++k, time.m_iTicks += ticksPerStep) {
          if (time.m_iTicks < hourStart || time.m_iTicks >= hourEnd) {
            const auto [year, timeOfDay] = m_bins(time);
            timeKey = m_keys.TimeKey(year, timeOfDay);
            std::int64_t intoHour = time.m_iTicks % kTicksPerHour;
            intoHour += intoHour < 0 ? kTicksPerHour : 0;
            hourStart = time.m_iTicks - intoHour;
            hourEnd = hourStart + kTicksPerHour;
          }
          block.m_aiTimeKeys[k] = timeKey;
        }
        m_keys.Classify(block, m_pTarget != nullptr);
        visit(block);
      }
    }
  }

  // The listed steps in their order.
  template <typename TVisit>
  void OverSteps(const CSegmentChain& chain, const std::vector<std::int64_t>& steps, const TVisit& visit) {
    SStepBlock& block = *m_pBlock;
    for (std::size_t start = 0; start < steps.size(); start += kBlock) {
      const std::size_t n = std::min(kBlock, steps.size() - start);
      block.m_nSteps = n;
      block.m_bListed = true;
      for (std::size_t k = 0; k < n; ++k) {
        const std::int64_t i = steps[start + k];
        block.m_aiSteps[k] = i;
        block.m_afReferences[k] = m_reference(i);
        block.m_afTargets[k] = m_pTarget != nullptr ? (*m_pTarget)(i) : 0.0f;
        block.m_afDirections[k] = m_direction.IsPresent() ? m_direction(i) : 0.0f;
        const auto [year, timeOfDay] = m_bins(chain.GetRecordCentreTime(i).m_tp);
        block.m_aiTimeKeys[k] = m_keys.TimeKey(year, timeOfDay);
      }
      block.m_pReferences = block.m_afReferences.data();
      block.m_pTargets = block.m_afTargets.data();
      block.m_pDirections = block.m_afDirections.data();
      m_keys.Classify(block, m_pTarget != nullptr);
      visit(block);
    }
  }

 private:
  CDivisionKeys m_keys;
  CMCPTimeBins m_bins;
  const CMCPColumnOnGrid& m_reference;
  const CMCPColumnOnGrid* m_pTarget;
  const CMCPColumnOnGrid& m_direction;
  std::unique_ptr<SStepBlock> m_pBlock;
  // Every direction reads as 0 without a direction column.
  std::array<float, kBlock> m_afNoDirections{};
};

}  // namespace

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
  CStepBlocks blocks(*m_pSettings, r, &x, d);
  std::vector<CMCPDivision> divisions;
  divisions.reserve(blocks.GetKeys().GetSize());
  for (std::size_t key = 0; key < blocks.GetKeys().GetSize(); ++key) {
    divisions.push_back(blocks.GetKeys().DivisionAt(key));
  }
  properties.Reserve(static_cast<std::size_t>(std::max<std::int64_t>(chain.GetNumberOfTimeSteps(), 0)));
  const auto add = [&](const SStepBlock& block) {
    // Locals: the stores of the lists make the compiler reload nothing.
    CMCPAlgorithmProperties& into = properties;
    const CMCPDivision* divisionOfKey = divisions.data();
    const std::uint32_t* keys = block.m_aiKeys.data();
    const float* references = block.m_pReferences;
    const float* targets = block.m_pTargets;
    const std::size_t n = block.m_nSteps;
    for (std::size_t k = 0; k < n; ++k) {
      if (keys[k] != kNoPair) {
        into.AddDataPoint(divisionOfKey[keys[k]], references[k], targets[k]);
      }
    }
  };
  if (GetBootstrapSeed() == nullptr) {
    blocks.OverChain(chain, add);
  } else {
    blocks.OverSteps(chain, GetFitSteps(chain), add);
  }
  const CStatsDataColumn& stats = m_pDataPackage->GetReferenceStats(workbook);
  properties.SetReferenceRange(stats.m_fMin, stats.m_fMax);
  if (properties.GetNumberOfDataPoints() == 0) {
    return false;
  }
  FitDivisions(properties);
  return true;
}

std::vector<CMCPDivision> CMCPAlgorithmSimpleCurveFit::GetKeysToFit(const CMCPAlgorithmProperties& properties) const {
  std::vector<CMCPDivision> keys;
  for (const CMCPDivision& key : properties.GetFitKeys()) {
    if (key.IsCell() || !key.m_bBelowCutoff || HasBelowCutoffCurve()) {
      keys.push_back(key);
    }
  }
  return keys;
}

void CMCPAlgorithmSimpleCurveFit::FitDivisions(CMCPAlgorithmProperties& properties) {
  for (const CMCPDivision& key : GetKeysToFit(properties)) {
    FitDivision(properties, key);
  }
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

void CMCPAlgorithmSimpleCurveFit::PredictWithoutTime(const CMCPAlgorithmProperties& properties,
                                                     const std::vector<float>& references,
                                                     std::vector<float>& predictions) const {
  // A step without a time falls into no division of the year or the day.
  predictions.clear();
  predictions.reserve(references.size());
  for (const float reference : references) {
    CMCPDivision division = m_pSettings->GetDivisionOfBins(reference, reference, 0.0f, -1, -1);
    UseAllDataWhenThin(properties, division);
    predictions.push_back(PredictInDivision(properties, reference, 0.0f, division));
  }
}

void CMCPAlgorithmSimpleCurveFit::UseAllDataWhenThin(const CMCPAlgorithmProperties& properties,
                                                     CMCPDivision& division) const {
  if (!properties.HoldsOwnRelation(division, GetAlgorithmType(), m_pSettings->m_nMinimumTimeStepsPerDivision)) {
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

namespace {

class CPredictorInDivision final : public IMCPStepPredictor {
 public:
  CPredictorInDivision(const CMCPAlgorithmSimpleCurveFit& algorithm, const CMCPAlgorithmProperties& properties,
                       const std::vector<CMCPDivision>& divisions)
      : m_algorithm(algorithm), m_properties(properties), m_divisions(divisions) {}
  void Predict(const SMCPPredictionStep* steps, std::size_t count, float* predictions) const override {
    for (std::size_t j = 0; j < count; ++j) {
      predictions[j] = m_algorithm.PredictInDivision(m_properties, steps[j].m_fReference, steps[j].m_fDirection,
                                                     m_divisions[steps[j].m_iKey]);
    }
  }

 private:
  const CMCPAlgorithmSimpleCurveFit& m_algorithm;
  const CMCPAlgorithmProperties& m_properties;
  const std::vector<CMCPDivision>& m_divisions;
};

}  // namespace

IMCPStepPredictor::~IMCPStepPredictor() = default;

std::unique_ptr<IMCPStepPredictor> CMCPAlgorithmSimpleCurveFit::MakeStepPredictor(
    const CMCPAlgorithmProperties& properties, const std::vector<CMCPDivision>& divisions) const {
  return std::make_unique<CPredictorInDivision>(*this, properties, divisions);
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
  // Every division a step can meet, each already the one its prediction
  // uses, so that a step only finds its position in the table.
  CStepBlocks blocks(*m_pSettings, r, nullptr, d);
  std::vector<CMCPDivision> divisions;
  divisions.reserve(blocks.GetKeys().GetSize());
  for (std::size_t key = 0; key < blocks.GetKeys().GetSize(); ++key) {
    divisions.push_back(blocks.GetKeys().DivisionAt(key));
    UseAllDataWhenThin(properties, divisions.back());
  }
  const std::unique_ptr<IMCPStepPredictor> predictor = MakeStepPredictor(properties, divisions);
  const CMCPDataPackage& package = *m_pDataPackage;
  CSegmentChain skipped(chain);
  skipped.Clear();
  {
    CDataFrameChangerComplete frameChanger(destination);
    {
      CDataColumnChangerForSettingDataPoints columnChanger(*frameChanger.GetColumn(columnID));
      std::vector<float>& values = columnChanger.GetValues();
      const auto size = static_cast<std::int64_t>(values.size());
      std::vector<SMCPPredictionStep> batch(kBlock);
      std::vector<std::int64_t> positions(kBlock);
      std::vector<float> predictions(kBlock);
      blocks.OverChain(chain, [&](const SStepBlock& block) {
        std::size_t count = 0;
        for (std::size_t k = 0; k < block.m_nSteps; ++k) {
          if (block.m_aiKeys[k] == kNoPair) {
            skipped.AppendSegment(CSegment(block.Step(k), block.Step(k)));
            continue;
          }
          batch[count] = SMCPPredictionStep{block.m_pReferences[k], block.m_pDirections[k], block.m_aiKeys[k]};
          positions[count] = block.Step(k) + shift;
          ++count;
        }
        predictor->Predict(batch.data(), count, predictions.data());
        for (std::size_t j = 0; j < count; ++j) {
          if (positions[j] >= 0 && positions[j] < size) {
            values[static_cast<std::size_t>(positions[j])] = package.ApplyLimits(predictions[j]);
          }
        }
        result.m_nProcessed += count;
      });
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
