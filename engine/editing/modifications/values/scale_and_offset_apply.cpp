// Applying scale-and-offset settings to a data frame: the part of
// CModSettingsApplyScaleAndOffset that changes data, through one complete
// frame changer.
//
// Each column's filtered chain under the working filter is computed once;
// the chain of a sector, a bin or both is intersected with it, which is
// what the filter restricted to that chain would give, so that a table of
// many pairs costs one evaluation of the filter per column.
#include <algorithm>
#include <limits>
#include <map>
#include <optional>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filter_criterion_time.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/filters/filtered_segment_chain_groups.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

using Settings = CModSettingsApplyScaleAndOffset;

// The chain is one run that holds every step of the restriction, so that
// their intersection is the restriction itself (the usual case: a column
// with data over the whole period), and no copy is needed.
bool Covers(const CSegmentChain& chain, const CSegmentChain& restriction) {
  if (chain.GetSegments().size() != 1 || restriction.IsEmpty() ||
      !(chain.GetReferenceDate() == restriction.GetReferenceDate()) || chain.GetTimeStep() != restriction.GetTimeStep()) {
    return false;
  }
  const CSegment& run = chain.GetSegments().front();
  return run.m_iFirst <= restriction.GetSegments().front().m_iFirst &&
         run.m_iLast >= restriction.GetSegments().back().m_iLast;
}

constexpr std::uint32_t kNoPair = std::numeric_limits<std::uint32_t>::max();

// The chains are on the frame's own grid, from its first step, so that
// their indices are the frame's.
bool AreOnFrameIndices(const std::vector<const CSegmentChain*>& chains, const CDataFrame& frame) {
  return std::all_of(chains.begin(), chains.end(), [&frame](const CSegmentChain* chain) {
    return chain->GetReferenceDate() == frame.GetReferenceDate() && chain->GetTimeStep() == frame.GetTimeStep();
  });
}

// One pass of the settings over the listed columns on one changer.
class CScaleOffsetPass {
 public:
  CScaleOffsetPass(const Settings& settings, IDataFrameChangerBase& changer, const CFilterCriteria& working,
                   const std::weak_ptr<callbacks::ICallbackReceiver>& receiver)
      : m_settings(settings), m_changer(changer), m_working(working), m_receiver(receiver) {}

  // The pair over each column's steps that pass the working filter
  // (restricted to `restriction` when given); columns without such steps
  // are skipped when `skipEmpty`.
  void Apply(const SScaleOffset& pair, const CSegmentChain* restriction, bool skipEmpty) {
    for (const std::string& columnID : m_settings.m_asColumnIDs) {
      // A copy: unflagging may drop the kept chain.
      CSegmentChain chain = GetColumnChain(columnID);
      if (restriction == nullptr) {
        if (!(skipEmpty && chain.IsEmpty())) {
          ApplyToColumn(columnID, pair, chain);
        }
        continue;
      }
      if (Covers(GetColumnChain(columnID), *restriction)) {
        ApplyToColumn(columnID, pair, *restriction);
        continue;
      }
      chain.And(*restriction);
      if (!(skipEmpty && chain.IsEmpty())) {
        ApplyToColumn(columnID, pair, chain);
      }
    }
  }

  // Pairs over chains that share no step (sectors, bins, or both), in one
  // pass over each column instead of one per pair: every step takes the
  // pair of the one chain that holds it. Without unflagging only: the flags
  // removed after one pair would otherwise have to be seen by the next.
  void ApplyToDisjointChains(const std::vector<SScaleOffset>& pairs, const std::vector<const CSegmentChain*>& chains) {
    const CDataFrame& frame = m_changer.GetDataFrame();
    const std::int64_t count = frame.GetNumberOfTimeSteps();
    std::vector<std::uint32_t> pairOfStep(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), kNoPair);
    for (std::size_t k = 0; k < chains.size(); ++k) {
      for (const CSegment& segment : chains[k]->GetSegments()) {
        const std::int64_t first = std::max<std::int64_t>(segment.m_iFirst, 0);
        const std::int64_t last = std::min<std::int64_t>(segment.m_iLast, count - 1);
        std::fill(pairOfStep.begin() + first, pairOfStep.begin() + std::max(first, last + 1),
                  static_cast<std::uint32_t>(k));
      }
    }
    // The steps that have a pair, as one chain on the frame's grid.
    CSegmentChain paired(frame);
    for (std::int64_t i = 0; i < count;) {
      if (pairOfStep[static_cast<std::size_t>(i)] == kNoPair) {
        ++i;
        continue;
      }
      std::int64_t last = i;
      while (last + 1 < count && pairOfStep[static_cast<std::size_t>(last + 1)] != kNoPair) {
        ++last;
      }
      paired.AppendSegment(CSegment(i, last));
      i = last + 1;
    }
    for (const std::string& columnID : m_settings.m_asColumnIDs) {
      const CSegmentChain& columnChain = GetColumnChain(columnID);
      const CSegmentChain* chain = &paired;
      CSegmentChain intersection;
      if (!Covers(columnChain, paired)) {
        intersection = columnChain;
        intersection.And(paired);
        chain = &intersection;
      }
      CDataColumn* column = m_changer.GetColumn(columnID);
      if (column != nullptr && !chain->IsEmpty() && column->ApplyScaleAndOffsets(pairs, pairOfStep, *chain)) {
        m_bChanged = true;
        m_changer.m_bValuesChangedOnFinish = true;
      }
    }
  }

  // The pair over each column's steps that pass the filter.
  void ApplyWithFilter(const SScaleOffset& pair, const CFilterCriteria& filter) {
    for (const std::string& columnID : m_settings.m_asColumnIDs) {
      ApplyToColumn(columnID,
                    pair, GetFilteredSegmentChain(m_changer.GetDataFrame(), {columnID}, filter, m_receiver));
    }
  }

  bool HasChanged() const { return m_bChanged; }

 private:
  const CSegmentChain& GetColumnChain(const std::string& columnID) {
    auto found = m_chains.find(columnID);
    if (found == m_chains.end()) {
      found = m_chains
                  .emplace(columnID, GetFilteredSegmentChain(m_changer.GetDataFrame(), {columnID}, m_working, m_receiver))
                  .first;
    }
    return found->second;
  }

  void ApplyToColumn(const std::string& columnID, const SScaleOffset& pair, const CSegmentChain& chain) {
    CDataColumn* column = m_changer.GetColumn(columnID);
    if (column == nullptr) {
      return;
    }
    if (column->ApplyScaleAndOffset(pair, chain)) {
      m_bChanged = true;
      m_changer.m_bValuesChangedOnFinish = true;
    }
    if (!m_settings.m_bRemoveFlags) {
      return;
    }
    bool unflagged = false;
    for (const std::string& flagID : m_settings.m_asFlagIDs) {
      unflagged = m_changer.RemoveFlagFromColumn(columnID, flagID, chain) || unflagged;
    }
    // Steps that lost a flag the filter selects by leave the column's chain.
    if (unflagged && m_working.m_flagCriterion.m_bApply) {
      m_chains.erase(columnID);
    }
  }

  const Settings& m_settings;
  IDataFrameChangerBase& m_changer;
  const CFilterCriteria& m_working;
  const std::weak_ptr<callbacks::ICallbackReceiver>& m_receiver;
  std::map<std::string, CSegmentChain> m_chains;
  bool m_bChanged = false;
};

// The pair of the table at the index; nothing past its end or for an
// identity pair.
std::optional<SScaleOffset> PairAt(const std::vector<SScaleOffset>& pairs, std::size_t index) {
  if (index >= pairs.size() || IsIdentityScaleOffset(pairs[index])) {
    return std::nullopt;
  }
  return pairs[index];
}

}  // namespace

bool CModSettingsApplyScaleAndOffset::ApplyToDataFrame(CDataFrame& frame, CModResultsBeforeAndAfter& results,
                                                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  if (m_asColumnIDs.empty() || m_iVariationMode < CONSTANT || m_iVariationMode > BY_SECTOR_AND_BIN) {
    return false;
  }
  for (const std::string& columnID : m_asColumnIDs) {
    if (frame.FindColumnByID(columnID) == nullptr) {
      return false;
    }
  }
  if (m_dateRange.IsSet() && !date_time_functions::DoTimeSpansOverlap(m_dateRange, frame.GetDateRange())) {
    return false;
  }
  const bool bySectors = m_iVariationMode == BY_SECTOR || m_iVariationMode == BY_SECTOR_AND_BIN;
  const bool byBins = m_iVariationMode == BY_BIN || m_iVariationMode == BY_SECTOR_AND_BIN;
  if ((bySectors && frame.FindColumnByID(m_idDirectionColumn) == nullptr) ||
      (byBins && frame.FindColumnByID(m_idBinColumn) == nullptr)) {
    return false;
  }
  results.RecordBefore(frame);

  CDataFrameChangerComplete changer(frame);
  changer.SetCallbackReceiver(receiver);
  CFilterCriteria base(frame);
  if (m_dateRange.IsSet()) {
    base.GetTimeCriterionForChange().RestrictToDateRange(m_dateRange.GetValueOr(CDateRange()));
  }
  CFilterCriteria working(base);
  if (m_bOnlyFlaggedData) {
    working.m_flagCriterion.m_setSelectedFlagIDs = m_asFlagIDs;
    RemoveFlagIDs(working.m_flagCriterion.m_setExcludedFlagIDs, m_asFlagIDs);
    working.m_flagCriterion.m_bApply = true;
  } else {
    working.m_flagCriterion.m_bApply = false;
  }
  CScaleOffsetPass pass(*this, changer, working, receiver);

  // The number of sectors: the sector list's length, or the first row's.
  const std::size_t sectors = m_iVariationMode == BY_SECTOR ? m_aBySector.size()
                              : m_aaByBinAndSector.empty()  ? 0
                                                            : m_aaByBinAndSector.front().size();
  std::vector<CSegmentChain> sectorChains;
  if (bySectors && sectors > 0) {
    sectorChains = GetSegmentChainsBySector(frame, m_idDirectionColumn, base, sectors, receiver);
  }
  std::vector<CSegmentChain> binChains;
  if (byBins) {
    binChains = GetSegmentChainsByBins(frame, m_idBinColumn, base, m_afBinEdges, receiver);
  }

  // The sectors, bins or both with the pair of each, in the order they apply.
  std::vector<std::pair<SScaleOffset, CSegmentChain>> parts;
  switch (m_iVariationMode) {
    case CONSTANT:
      pass.Apply(m_constant, nullptr, false);
      break;
    case BY_MONTH:
      for (std::size_t month = 1; month <= 12; ++month) {
        if (const auto pair = PairAt(m_aByMonth, month - 1)) {
          CFilterCriteria filter(working);
          filter.GetTimeCriterionForChange().SetMonth(static_cast<std::int64_t>(month));
          pass.ApplyWithFilter(*pair, filter);
        }
      }
      break;
    case BY_HOUR_OF_DAY:
      for (std::size_t hour = 0; hour < 24; ++hour) {
        if (const auto pair = PairAt(m_aByHour, hour)) {
          CFilterCriteria filter(working);
          filter.GetTimeCriterionForChange().SetHour(static_cast<std::int64_t>(hour));
          pass.ApplyWithFilter(*pair, filter);
        }
      }
      break;
    case BY_SECTOR:
      for (std::size_t s = 0; s < sectorChains.size(); ++s) {
        const auto pair = PairAt(m_aBySector, s);
        if (pair && !sectorChains[s].IsEmpty()) {
          parts.emplace_back(*pair, sectorChains[s]);
        }
      }
      break;
    case BY_BIN:
      // Pairs beyond the last bin are not used.
      for (std::size_t b = 0; b < binChains.size(); ++b) {
        const auto pair = PairAt(m_aByBin, b);
        if (pair && !binChains[b].IsEmpty()) {
          parts.emplace_back(*pair, binChains[b]);
        }
      }
      break;
    case BY_SECTOR_AND_BIN:
      for (std::size_t s = 0; s < sectorChains.size(); ++s) {
        if (sectorChains[s].IsEmpty()) {
          continue;
        }
        const std::size_t bins = std::min(binChains.size(), m_aaByBinAndSector.size());
        for (std::size_t b = 0; b < bins; ++b) {
          // A row shorter than the first gives no pair: never read past it.
          const auto pair = PairAt(m_aaByBinAndSector[b], s);
          if (!pair || binChains[b].IsEmpty()) {
            continue;
          }
          CSegmentChain both(sectorChains[s]);
          both.And(binChains[b]);
          parts.emplace_back(*pair, std::move(both));
        }
      }
      break;
    default:
      break;
  }
  if (!parts.empty()) {
    std::vector<SScaleOffset> pairs;
    std::vector<const CSegmentChain*> chains;
    for (const auto& [pair, chain] : parts) {
      pairs.push_back(pair);
      chains.push_back(&chain);
    }
    if (!m_bRemoveFlags && AreOnFrameIndices(chains, frame)) {
      pass.ApplyToDisjointChains(pairs, chains);
    } else {
      for (std::size_t k = 0; k < parts.size(); ++k) {
        pass.Apply(pairs[k], chains[k], true);
      }
    }
  }
  return pass.HasChanged();
}

}  // namespace aeolyx_engine_lib
