#pragma once
// The read-only results of executing flag rules: per dataset and rule, the
// time steps the rule's search criteria caught and the data points newly
// flagged, the dataset's name joined over the rows of its rules.

#include <cstdint>
#include <string>
#include <vector>

#include "grids/ultimate_grid.h"

namespace ui {

struct SFlagRuleResult {
  std::string m_strRuleName;
  std::uint64_t m_nCaught = 0;
  std::uint64_t m_nNewlyFlagged = 0;
};

struct SFlagRuleDatasetResults {
  std::string m_strDatasetName;
  std::vector<SFlagRuleResult> m_results;
};

class CGridFlagRuleResults : public CUltimateGrid {
 public:
  explicit CGridFlagRuleResults(QWidget* pParent = nullptr);

  void OnSetup() override;
  // Replaces the whole table; nothing while the grid has no window.
  void SetResults(const std::vector<SFlagRuleDatasetResults>& datasets);
};

}  // namespace ui
