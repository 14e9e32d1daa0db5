#include "engine/vocabulary/kinds/mcp_methods.h"

namespace aeolyx_engine_lib {
namespace {

// The two tables name the same ids in the same order.
consteval bool TablesAgree() {
  const auto& names = MCPAlgorithmNames.GetEntries();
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

}  // namespace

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

std::size_t GetMCPAlgorithmLeastPairs(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  return method != nullptr ? method->m_nLeastPairs : kLeastPairsOfARelation;
}

CFigureOutcome GetMCPRelationOutcome(EMCPAlgorithm algorithm, std::uint64_t pairs) {
  return CFigureOutcome::OfPairs(pairs, GetMCPAlgorithmLeastPairs(algorithm));
}

std::string GetMCPAlgorithmDefaultAbbreviation(EMCPAlgorithm algorithm) {
  const SMCPMethod* method = FindMCPMethod(algorithm);
  return method != nullptr ? std::string(method->m_sDefaultAbbreviation) : std::string();
}

std::string GetMCPAlgorithmName(EMCPAlgorithm algorithm) { return std::string(GetEnumName(MCPAlgorithmNames, algorithm)); }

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
