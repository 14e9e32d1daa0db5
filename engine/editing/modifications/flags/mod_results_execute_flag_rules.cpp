#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"

#include <cereal/archives/binary.hpp>

#include <algorithm>
#include <bit>
#include <limits>
#include <optional>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kExecuteFlagRulesResultsSchema = 1;
constexpr std::uint16_t kRecordSchema = 0;
// A key is at least its text length; a record its schema, an ID length and
// two chains of at least a few bytes each.
constexpr std::uint64_t kMinimumKeyBytes = 8 + 8;
constexpr std::uint64_t kMinimumRecordBytes = 2 + 8 + 2 + 2;

// Whether the union of the records' requested chains may be counted on
// their indices alone: every chain with segments has a grid, and all the
// grids are one (an empty chain without a grid adds nothing to a union).
bool ShareOneGrid(const std::vector<CFlagRuleResults>& records) {
  const CSegmentChain* pGrid = nullptr;
  for (const CFlagRuleResults& record : records) {
    const CSegmentChain& chain = record.m_requestedChain;
    if (!chain.HasTimeGrid()) {
      if (!chain.IsEmpty()) {
        return false;
      }
      continue;
    }
    if (pGrid == nullptr) {
      pGrid = &chain;
    } else if (!(chain.GetReferenceDate() == pGrid->GetReferenceDate()) ||
               !date_time_functions::AreTimeContextsCompatible(*pGrid, chain)) {
      return false;
    }
  }
  return true;
}

// The steps of the union of the requested chains, all on one grid, as
// bits over the steps they span, when those bits take no more words than
// the chains have segments (a few columns' runs far apart are joined as
// chains instead); unset otherwise. A rule's chains are one per column it
// flags, mostly over the same steps: joining them one by one copied the
// growing union once per column.
std::optional<std::int64_t> CountStepsOfUnion(const std::vector<CFlagRuleResults>& records) {
  std::int64_t first = std::numeric_limits<std::int64_t>::max();
  std::int64_t last = std::numeric_limits<std::int64_t>::min();
  std::size_t segmentCount = 0;
  for (const CFlagRuleResults& record : records) {
    const std::vector<CSegment>& segments = record.m_requestedChain.GetSegments();
    if (!segments.empty()) {
      first = std::min(first, segments.front().m_iFirst);
      last = std::max(last, segments.back().m_iLast);
      segmentCount += segments.size();
    }
  }
  if (segmentCount == 0) {
    return 0;
  }
  const std::uint64_t span = static_cast<std::uint64_t>(last) - static_cast<std::uint64_t>(first) + 1;
  const std::uint64_t wordCount = span / 64 + 1;
  if (wordCount > 4 * static_cast<std::uint64_t>(segmentCount) + 1024) {
    return std::nullopt;
  }
  std::vector<std::uint64_t> bits(static_cast<std::size_t>(wordCount), 0);
  for (const CFlagRuleResults& record : records) {
    for (const CSegment& segment : record.m_requestedChain.GetSegments()) {
      const std::uint64_t from = static_cast<std::uint64_t>(segment.m_iFirst - first);
      const std::uint64_t to = static_cast<std::uint64_t>(segment.m_iLast - first);
      const std::size_t wordFrom = static_cast<std::size_t>(from / 64);
      const std::size_t wordTo = static_cast<std::size_t>(to / 64);
      const std::uint64_t head = ~std::uint64_t{0} << (from % 64);
      const std::uint64_t tail = ~std::uint64_t{0} >> (63 - to % 64);
      if (wordFrom == wordTo) {
        bits[wordFrom] |= head & tail;
        continue;
      }
      bits[wordFrom] |= head;
      std::fill(bits.begin() + static_cast<std::ptrdiff_t>(wordFrom) + 1,
                bits.begin() + static_cast<std::ptrdiff_t>(wordTo), ~std::uint64_t{0});
      bits[wordTo] |= tail;
    }
  }
  std::int64_t count = 0;
  for (const std::uint64_t word : bits) {
    count += std::popcount(word);
  }
  return count;
}

}  // namespace

CModResultsExecuteFlagRules::CModResultsExecuteFlagRules() : IModResults(MOD_RESULTS_EXECUTE_FLAG_RULES) {}

bool CModResultsExecuteFlagRules::HasEffect() const {
  for (const auto& [name, records] : m_mapResults) {
    for (const CFlagRuleResults& record : records) {
      if (record.m_flaggedChain.GetNumberOfTimeSteps() > 0) {
        return true;
      }
    }
  }
  return false;
}

void CModResultsExecuteFlagRules::save(cereal::BinaryOutputArchive& ar) const {
  ar(kExecuteFlagRulesResultsSchema);
  SaveHeader(ar);
  ar(static_cast<std::uint64_t>(m_mapResults.size()));
  for (const auto& [name, records] : m_mapResults) {
    ar(name, static_cast<std::uint64_t>(records.size()));
    for (const CFlagRuleResults& record : records) {
      ar(kRecordSchema, record.m_idColumn);
      record.m_requestedChain.save(ar);
      record.m_flaggedChain.save(ar);
    }
  }
}

void CModResultsExecuteFlagRules::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema =
      utilities::LoadArchiveSchema(ar, kExecuteFlagRulesResultsSchema, "CModResultsExecuteFlagRules");
  serialize(ar);
  m_mapResults.clear();
  if (schema == 0) {
    return;
  }
  const std::uint64_t keys = utilities::LoadArchiveCount(ar, kMinimumKeyBytes);
  for (std::uint64_t k = 0; k < keys; ++k) {
    std::string name;
    utilities::LoadArchiveText(ar, name);
    const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumRecordBytes);
    std::vector<CFlagRuleResults> records;
    for (std::uint64_t r = 0; r < count; ++r) {
      CFlagRuleResults& record = records.emplace_back();
      utilities::LoadArchiveSchema(ar, kRecordSchema, "CFlagRuleResults");
      utilities::LoadArchiveText(ar, record.m_idColumn);
      record.m_requestedChain.load(ar);
      record.m_flaggedChain.load(ar);
    }
    // A key stored twice keeps its first list.
    m_mapResults.emplace(std::move(name), std::move(records));
  }
}

std::unique_ptr<IModResults> CModResultsExecuteFlagRules::Clone() const {
  return std::make_unique<CModResultsExecuteFlagRules>(*this);
}

std::vector<CModResultsExecuteFlagRules::SSummary> CModResultsExecuteFlagRules::GetSummary() const {
  std::vector<SSummary> summary;
  for (const auto& [name, records] : m_mapResults) {
    SSummary& line = summary.emplace_back();
    line.m_sName = name;
    if (records.empty()) {
      continue;
    }
    const std::optional<std::int64_t> counted =
        ShareOneGrid(records) ? CountStepsOfUnion(records) : std::nullopt;
    if (counted) {
      line.m_nStepsMeetingRule = *counted;
    } else {
      // Chains on other grids join as a union does (re-anchored when
      // compatible, left out when not), and so do few runs far apart.
      CSegmentChain steps = records.front().m_requestedChain;
      for (std::size_t i = 1; i < records.size(); ++i) {
        steps.Or(records[i].m_requestedChain);
      }
      line.m_nStepsMeetingRule = steps.GetNumberOfTimeSteps();
    }
    for (const CFlagRuleResults& record : records) {
      line.m_nNewlyFlagged += record.m_flaggedChain.GetNumberOfTimeSteps();
    }
  }
  return summary;
}

std::int64_t CModResultsExecuteFlagRules::CountNewlyFlagged() const {
  std::int64_t count = 0;
  for (const SSummary& line : GetSummary()) {
    count += line.m_nNewlyFlagged;
  }
  return count;
}

}  // namespace aeolyx_engine_lib
