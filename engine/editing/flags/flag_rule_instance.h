#pragma once
// A flag rule bound to the columns of one data frame, made just before it
// is executed and dropped right after: its criteria hold the columns whose
// values they test, and it holds the columns that receive the flag. The
// pointers are the frame's; an instance must not outlive the frame.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CMarkerValueSteps;

class CFlagRuleCriteriaInstance : public CFlagRuleCriteriaBase {
 public:
  CFlagRuleCriteriaInstance() = default;
  // The definition's kind, comparison and parameters on the columns; the
  // direction switch is set from the first column.
  CFlagRuleCriteriaInstance(const CFlagRuleCriteriaBase& definition, CDataColumn* first, CDataColumn* second);
  CFlagRuleCriteriaInstance(const CFlagRuleCriteriaInstance&) = default;
  CFlagRuleCriteriaInstance& operator=(const CFlagRuleCriteriaInstance&) = default;
  ~CFlagRuleCriteriaInstance() override;

  // The criterion's value at the step: NaN when a column the kind needs is
  // absent; a ratio over 0 divides by 1e-9; differences of two mean
  // directions lie in [-180, 180). Missing values are taken as stored.
  float GetValue(std::int64_t index) const;
  // Whether the value passes the comparison; the window's smallest and
  // largest values so far are read by CHANGES_LESS_THAN only.
  // CHANGES_MORE_THAN and IS_MISSING never pass here.
  bool Test(float value, float ignored, float windowMinimum, float windowMaximum) const;
  // Clears marks[i - first] for each step i from first to last whose value
  // fails the comparison, each step tested on its own (the window's
  // extremes taken as its value): one pass for comparisons that do not
  // look at a window. An equality of a value of the first column that the
  // markers look for tests only the steps they list for the column (built
  // there on first need).
  void ClearFailingSteps(std::int64_t first, std::int64_t last, std::vector<std::uint8_t>& marks,
                         CMarkerValueSteps* markers = nullptr) const;
  // Of the steps listed (ascending), those whose value of the first column
  // equals the first parameter within the equality's tolerance, in order.
  std::vector<std::int64_t> GetEqualSteps(const std::vector<std::int64_t>& listed) const;
  // The first column's ID and, for a two-column kind, the second's when
  // there is one.
  std::vector<std::string> GetColumnIDs() const;

  CDataColumn* m_pColumn1 = nullptr;  // never owned; may be null
  CDataColumn* m_pColumn2 = nullptr;  // never owned; null for VALUE_OF
  // A mean wind direction: ranges may run across north.
  bool m_bDirectional = false;

 private:
  // What a comparison reads of the criterion.
  struct SParameters {
    float m_fFirst;
    float m_fSecond;
    bool m_bAcrossNorth;  // a direction range whose start lies above its end
  };
  SParameters Parameters() const {
    return {m_fParameter1, m_fParameter2, m_bDirectional && m_fParameter1 > m_fParameter2};
  }
  // Test and ClearFailingSteps for one comparison, chosen once.
  template <EComparison TComparison>
  static bool TestAs(const SParameters& p, float value, float windowMinimum, float windowMaximum);
  template <EComparison TComparison>
  void ClearFailingStepsAs(std::int64_t first, std::int64_t last, std::vector<std::uint8_t>& marks,
                           CMarkerValueSteps* markers) const;
};

class CFlagRuleInstance : public CFlagRuleBase {
 public:
  CFlagRuleInstance() = default;
  // The base fields of the definition, no criteria and no columns.
  explicit CFlagRuleInstance(const CFlagRuleBase& definition) : CFlagRuleBase(definition) {}
  // A tower-shading rule: the flag on the column, step by step, wherever
  // the direction column lies from the start up to the end (across north
  // when the end is lower); a sector of no width is taken 5 degrees wide.
  // Named "TS_" column "_" flag "_" start "_" end.
  CFlagRuleInstance(CDataColumn* columnToFlag, CDataColumn* direction, float start, float end,
                    const std::string& flagID);
  CFlagRuleInstance(const CFlagRuleInstance&) = default;
  CFlagRuleInstance& operator=(const CFlagRuleInstance&) = default;
  ~CFlagRuleInstance() override;

  bool HasChangesLessThanCriterion() const;
  bool HasComparison(EComparison comparison) const;

  std::vector<CFlagRuleCriteriaInstance> m_aCriteria;
  // Each column once; never owned.
  std::vector<CDataColumn*> m_apColumnsToFlag;
};

}  // namespace aeolyx_engine_lib
