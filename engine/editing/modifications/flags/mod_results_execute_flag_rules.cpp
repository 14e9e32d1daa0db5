#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"

#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kExecuteFlagRulesResultsSchema = 1;
constexpr std::uint16_t kRecordSchema = 0;
// A key is at least its text length; a record its schema, an ID length and
// two chains of at least a few bytes each.
constexpr std::uint64_t kMinimumKeyBytes = 8 + 8;
constexpr std::uint64_t kMinimumRecordBytes = 2 + 8 + 2 + 2;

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
    CSegmentChain steps = records.front().m_requestedChain;
    for (std::size_t i = 1; i < records.size(); ++i) {
      steps.Or(records[i].m_requestedChain);
    }
    line.m_nStepsMeetingRule = steps.GetNumberOfTimeSteps();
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
