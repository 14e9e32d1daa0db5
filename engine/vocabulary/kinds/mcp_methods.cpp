/*
 * Answers questions about a correlation method from its row in the shared method table: its names,
 * its keys, and whether a set of pairs suffices for a relation. The lookups by method go through
 * one search by id, and each caller turns a null row into its own fallback. The relation rule
 * first looks at the spread of the references, then counts the pairs the method uses, and last
 * compares that count with the method's least. Compile-time checks tie the method table to the
 * name table and to its own keys.
 */
#include "engine/vocabulary/kinds/mcp_methods.h"

#include <algorithm>

#include "engine/foundation/numbers/numeric_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// The two tables name the same ids in the same order.
consteval bool TablesAgree() {
  const auto& names = MCPAlgorithmNames.GetEntries();
  // The name table has one entry more, "<unknown>" at the front, so method row i stands beside
  // name entry i + 1.
  if (names.size() != kMCPMethods.size() + 1) {
    return false;
  }
  for (std::size_t i = 0; i < kMCPMethods.size(); ++i) {
    if (names[i + 1].value != static_cast<std::int32_t>(kMCPMethods[i].m_eAlgorithm)) {
      return false;
    }
  }
  return true;
}
static_assert(TablesAgree(), "the MCP method table and its enumeration names disagree");

// A method that can need more pairs than any relation says why it made none.
consteval bool EveryOwnLeastHasItsReason() {
  for (const SMCPMethod& method : kMCPMethods) {
    // This concerns the speed sort, whose least is 6 against the common 4, and the Weibull fit,
    // whose least can grow with the settings.
    if ((method.m_nLeastPairs > kLeastPairsOfARelation || method.m_bNeedsLeastPerDivision) &&
        method.m_sTooFewPairsKey.empty()) {
      return false;
    }
  }
  return true;
}
static_assert(EveryOwnLeastHasItsReason(), "an MCP method of its own least pairs has no reason to give");

}  // namespace

// Compares ids instead of using them as an index, so a damaged id such as -1 or 1000 reads nothing
// out of range. The pointer refers to the constant table: it stays valid and must not be freed.
const SMCPMethod* FindMCPMethod(EMCPAlgorithm algorithm) {
  for (const SMCPMethod& method : kMCPMethods) {
    if (method.m_eAlgorithm == algorithm) {
      return &method;
    }
  }
  return nullptr;
}

std::string GetMCPAlgorithmDisplayName(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  return std::string(method != nullptr ? method->m_sDisplayName : std::string_view("<unknown>"));
}

std::size_t GetMCPAlgorithmLeastPairs(EMCPAlgorithm algorithm, std::int64_t leastPerDivision) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  if (method == nullptr) {
    return kLeastPairsOfARelation;
  }
  // For the Weibull fit a setting of 10 gives max(4, 10) = 10, and a setting of 2 gives 4. The
  // test for a positive setting comes before the cast, because a negative number would turn into a
  // huge unsigned one and no pairs would ever suffice.
  return method->m_bNeedsLeastPerDivision && leastPerDivision > 0
             ? std::max(method->m_nLeastPairs, static_cast<std::size_t>(leastPerDivision))
             : method->m_nLeastPairs;
}

CFigureOutcome GetMCPRelationOutcome(EMCPAlgorithm algorithm, std::uint64_t pairs, std::int64_t leastPerDivision) {
  return CFigureOutcome::OfPairs(pairs, GetMCPAlgorithmLeastPairs(algorithm, leastPerDivision));
}

std::string GetMCPTooFewPairsKey(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  return method != nullptr ? std::string(method->m_sTooFewPairsKey) : std::string();
}

std::string GetMCPNotFittedKey(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  return method != nullptr ? std::string(method->m_sNotFittedKey) : std::string();
}

float GetSpeedSortLowSpeedEnd(const std::vector<float>& references) {
  constexpr float kHighestEnd = 4.0f;
  // References with a mean of 6 give 3; a mean of 10 would give 5 and is held at 4.
  return std::min(0.5f * utilities::GetMean(references), kHighestEnd);
}

std::size_t CountSpeedSortPairsOfRelation(const std::vector<float>& references) {
  const float end = GetSpeedSortLowSpeedEnd(references);
  // A reference equal to the end is not counted. For 1, 2, 3 and 10 the mean is 4 and the end 2,
  // so only 3 and 10 count.
  return static_cast<std::size_t>(
      std::count_if(references.begin(), references.end(), [end](float reference) { return reference > end; }));
}

std::size_t CountMCPPairsOfRelation(EMCPAlgorithm algorithm, const std::vector<float>& references) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  // Methods without a counting function use all pairs, as does an id outside the table.
  return method != nullptr && method->m_pCountPairsOfRelation != nullptr ? method->m_pCountPairsOfRelation(references)
                                                                          : references.size();
}

CFigureOutcome GetMCPRelationOutcome(EMCPAlgorithm algorithm, const std::vector<float>& references,
                                     std::int64_t leastPerDivision) {
  // A reference of one value (calm, or stuck) relates no change of its own
  // to the target: each method would only scale or shift one level.
  if (references.size() >= kLeastPairsOfARelation) {
    const auto [lowest, highest] = std::minmax_element(references.begin(), references.end());
    // Tested before the pairs are counted, so that calm references report their lack of spread: 48
    // zeros give a speed sort end of 0 with none above it, which would otherwise read as too few
    // pairs. The negated form also takes a NaN at either end as no spread.
    if (!(*highest > *lowest)) {
      return CFigureOutcome::WithoutSpread(references.size());
    }
  }
  return GetMCPRelationOutcome(algorithm, CountMCPPairsOfRelation(algorithm, references), leastPerDivision);
}

std::string GetMCPAlgorithmDefaultAbbreviation(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  return method != nullptr ? std::string(method->m_sDefaultAbbreviation) : std::string();
}

std::string GetMCPAlgorithmName(EMCPAlgorithm algorithm) { return std::string(GetEnumName(MCPAlgorithmNames, algorithm)); }

// The fallback entry of the name table holds -1, which is the value of UNKNOWN.
EMCPAlgorithm GetMCPAlgorithmFromName(const std::string& name) {
  return GetEnumFromName<EMCPAlgorithm>(MCPAlgorithmNames, name);
}

std::string GetReconstructionMechanismName(EReconstructionMechanism mechanism) {
  return std::string(GetEnumName(ReconstructionMechanismNames, mechanism));
}

EReconstructionMechanism GetReconstructionMechanismFromName(const std::string& name) {
  return GetEnumFromName<EReconstructionMechanism>(ReconstructionMechanismNames, name);
}

}  // namespace aeolyx_engine_lib
