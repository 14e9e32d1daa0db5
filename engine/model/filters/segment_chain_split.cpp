#include "engine/model/filters/segment_chain_split.h"

#include <algorithm>

#include "engine/foundation/numbers/bin_locator.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/column_values_on_grid.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criterion_data.h"
#include "platform/vector_registers.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint64_t kMostSplitSectors = 360;
constexpr std::size_t kMostEdges = 1001;
// Steps a run of a long chain's split holds: enough that the joins cost
// little beside the run.
constexpr std::int64_t kStepsPerRun = 65536;

// Calls `visit` with each step of the chain and the column's value there,
// read in place on the chain's grid (the missing value where the column has
// none).
template <typename Visit>
void VisitValues(const CDataColumn& column, const CSegmentChain& chain, Visit visit) {
  const CColumnValuesOnGrid values(column, chain);
  // Scalar float work step by step: at its own speed whatever drew before.
  platform::ClearWideVectorUppers();
  for (const CSegment& segment : chain.GetSegments()) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      visit(i, values.At(i));
    }
  }
}

// The chain's segments cut into runs of about `steps` steps each, in order.
std::vector<std::vector<CSegment>> CutIntoRuns(const CSegmentChain& chain, std::int64_t steps) {
  std::vector<std::vector<CSegment>> runs(1);
  std::int64_t inRun = 0;
  for (CSegment segment : chain.GetSegments()) {
    while (!segment.IsEmpty()) {
      if (inRun == steps) {
        runs.emplace_back();
        inRun = 0;
      }
      const std::int64_t taken = std::min(segment.GetNumberOfTimeSteps(), steps - inRun);
      runs.back().emplace_back(segment.m_iFirst, segment.m_iFirst + taken - 1);
      segment.m_iFirst += taken;
      inRun += taken;
    }
  }
  return runs;
}

// Adds each step of the chain to the group the column's value there names;
// a negative group is none. The column reads the chain's grid, so a grid it
// is not compatible with gives only missing values. A long chain is split
// in runs side by side, each into chains of its own, which are then joined
// in order: the same chains as one pass.
template <typename GroupOf>
std::vector<CSegmentChain> Split(const CDataColumn& column, const CSegmentChain& chain, std::size_t groups,
                                 GroupOf groupOf) {
  const CSegmentChain empty(static_cast<const ITimeContext&>(chain));
  const CColumnValuesOnGrid values(column, chain);
  const auto splitRun = [&](const std::vector<CSegment>& run) {
    std::vector<CSegmentChain> result(groups, empty);
    // Scalar float work step by step: at its own speed whatever drew before.
    platform::ClearWideVectorUppers();
    for (const CSegment& segment : run) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        const float value = values.At(i);
        if (value == MissingValue) {
          continue;
        }
        const std::int64_t group = groupOf(value);
        if (group >= 0) {
          result[static_cast<std::size_t>(group)].AddTimeStep(i);
        }
      }
    }
    return result;
  };
  if (!chain.HasTimeGrid() || chain.GetNumberOfTimeSteps() < 2 * kStepsPerRun) {
    return splitRun(chain.GetSegments());
  }
  const std::vector<std::vector<CSegment>> runs = CutIntoRuns(chain, kStepsPerRun);
  std::vector<std::vector<CSegmentChain>> parts(runs.size());
  utilities::RunPieces(runs.size(), true, [&](std::size_t r) { parts[r] = splitRun(runs[r]); });
  // Each group's runs joined in order (neighbours across a run's end made
  // one segment), the groups side by side.
  std::vector<CSegmentChain> result(groups, empty);
  utilities::RunPieces(groups, true, [&](std::size_t g) {
    std::size_t count = 0;
    for (const std::vector<CSegmentChain>& part : parts) {
      count += part[g].GetSegmentCount();
    }
    std::vector<CSegment> joined;
    joined.reserve(count);
    for (const std::vector<CSegmentChain>& part : parts) {
      for (const CSegment& segment : part[g].GetSegments()) {
        if (!joined.empty() && segment.m_iFirst == joined.back().m_iLast + 1) {
          joined.back().m_iLast = segment.m_iLast;
        } else {
          joined.push_back(segment);
        }
      }
    }
    result[g].SetSegmentsInOrder(std::move(joined));
  });
  return result;
}

}  // namespace

std::vector<CSegmentChain> SplitSegmentChainBySectors(const CDataColumn& column, const CSegmentChain& chain,
                                                      std::uint64_t sectors) {
  if (sectors == 0 || sectors > kMostSplitSectors) {
    return {};
  }
  return Split(column, chain, static_cast<std::size_t>(sectors),
               [sectors](float direction) { return GetDirectionSector(direction, sectors); });
}

void SplitSegmentChainByDirection(const CDataColumn& column, const CSegmentChain& chain, std::uint64_t sectors,
                                  CSegmentChain& withDirection, std::vector<CSegmentChain>& sectorChains) {
  constexpr float kNorth = 360.0f;
  const bool split = sectors > 0 && sectors <= kMostSplitSectors;
  withDirection = CSegmentChain(static_cast<const ITimeContext&>(chain));
  sectorChains.assign(split ? static_cast<std::size_t>(sectors) : 0,
                      CSegmentChain(static_cast<const ITimeContext&>(chain)));
  VisitValues(column, chain, [&](std::int64_t i, float direction) {
    if (!(direction >= 0.0f && direction < kNorth)) {  // the missing value is negative
      return;
    }
    withDirection.AddTimeStep(i);
    if (split) {
      sectorChains[static_cast<std::size_t>(GetDirectionSector(direction, sectors))].AddTimeStep(i);
    }
  });
}

std::vector<std::uint64_t> CountSegmentChainBySectors(const CDataColumn& column, const CSegmentChain& chain,
                                                      std::uint64_t sectors) {
  std::vector<std::uint64_t> counts(static_cast<std::size_t>(sectors), 0);
  VisitValues(column, chain, [&counts, sectors](std::int64_t /*step*/, float direction) {
    const std::int64_t sector = direction != MissingValue ? GetDirectionSector(direction, sectors) : -1;
    if (sector >= 0) {
      ++counts[static_cast<std::size_t>(sector)];
    }
  });
  return counts;
}

std::vector<CSegmentChain> SplitSegmentChainByBins(const CDataColumn& column, const CSegmentChain& chain,
                                                   const std::vector<float>& edges) {
  if (edges.size() < 2 || edges.size() > kMostEdges) {
    return {};
  }
  if (utilities::CBinLocator::CanLocate(edges)) {
    const utilities::CBinLocator locator(edges);
    return Split(column, chain, edges.size() - 1, [&locator](float value) -> std::int64_t {
      const std::size_t bin = locator.BinOrOutside(value);
      return bin < locator.GetBins() ? static_cast<std::int64_t>(bin) : -1;
    });
  }
  return Split(column, chain, edges.size() - 1, [&edges](float value) -> std::int64_t {
    std::size_t lower = 0;
    std::size_t upper = 0;
    if (!utilities::FindBracketingIndices(edges, value, lower, upper)) {
      return -1;
    }
    return static_cast<std::int64_t>(lower);
  });
}

std::vector<CSegmentChain> SplitSegmentChainByBinLimits(const CDataColumn& column, const CSegmentChain& chain,
                                                        const std::vector<float>& edges, bool wrapAtNorth) {
  if (edges.size() < 2 || edges.size() > kMostEdges) {
    return {};
  }
  std::vector<CFilterCriterionData> bins(edges.size() - 1);
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    bins[i].m_iComparison = CFilterCriterionData::BETWEEN;
    bins[i].m_fFirstLimit = edges[i];
    bins[i].m_fSecondLimit = edges[i + 1];
    bins[i].m_bWrap = wrapAtNorth;
  }
  return Split(column, chain, bins.size(), [&bins](float value) -> std::int64_t {
    for (std::size_t i = 0; i < bins.size(); ++i) {
      if (bins[i].Passes(value)) {
        return static_cast<std::int64_t>(i);
      }
    }
    return -1;
  });
}

}  // namespace aeolyx_engine_lib
