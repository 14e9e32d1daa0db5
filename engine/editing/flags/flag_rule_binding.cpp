// Binding a flag-rule definition to the columns of one data frame.
#include <algorithm>
#include <cmath>

#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using SColumnPair = std::pair<CDataColumn*, CDataColumn*>;

// With the preference switched off, columns less than 1 metre apart still count as colocated.
float ColocationThreshold() {
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  return preferences.GetApplyColocationThreshold() ? preferences.GetColocationThresholdInMetres() : 1.0f;
}

// Whether the second column h stands in the relation to the first g.
bool IsPairInRelation(EHeightRelation relation, const CDataColumn& g, const CDataColumn& h, float threshold) {
  if (relation == EHeightRelation::NA) {
    return true;
  }
  const float d = g.GetHeightInMetres() - h.GetHeightInMetres();
  // An unknown height makes the difference NaN, and such a pair meets no relation other than NA,
  // which has already returned.
  if (std::isnan(d)) {
    return false;
  }
  // The difference is first minus second, so a negative one means the second column is higher:
  // heights 60 and 80 give -20, which is HIGHER at a threshold of 1.
  switch (relation) {
    case EHeightRelation::COLOCATED:
      return std::fabs(d) < threshold;
    case EHeightRelation::NON_COLOCATED:
      return std::fabs(d) >= threshold;
    case EHeightRelation::HIGHER:
      return d < 0.0f && std::fabs(d) > threshold;
    case EHeightRelation::LOWER:
      return d > 0.0f && std::fabs(d) > threshold;
    default:
      return false;
  }
}

// The candidate columns of one criterion: every matching column alone for
// VALUE_OF (calculated ones too), otherwise ordered pairs of different
// matching columns in the second expression's height relation.
std::vector<SColumnPair> FindCriterionColumnPairs(const CColumnFinder& finder,
                                                  const CFlagRuleCriteriaDefinition& criterion, float threshold) {
  std::vector<SColumnPair> pairs;
  if (!criterion.IsTwoColumnKind()) {
    CColumnExpression expression = criterion.m_columnExpression1;
    // The origin filter is widened on a copy, so the rule's definition stays as it was.
    expression.m_eOriginFilter = EColumnOriginFilter::ANY;
    for (CDataColumn* column : finder.FindColumns(expression)) {
      pairs.emplace_back(column, nullptr);
    }
    return pairs;
  }
  // Both columns of a pair come from the first expression; the second contributes its height
  // relation alone. Each order is tried, so three matching columns under NA give six pairs.
  const std::vector<CDataColumn*> matching = finder.FindColumns(criterion.m_columnExpression1);
  for (CDataColumn* g : matching) {
    for (CDataColumn* h : matching) {
      if (h != g && IsPairInRelation(criterion.m_columnExpression2.m_eHeightRelation, *g, *h, threshold)) {
        pairs.emplace_back(g, h);
      }
    }
  }
  return pairs;
}

void AddOnce(std::vector<CDataColumn*>& columns, CDataColumn* column) {
  if (column != nullptr && std::find(columns.begin(), columns.end(), column) == columns.end()) {
    columns.push_back(column);
  }
}

// The columns a relevant-column expression derives from a criterion's
// first column.
void AddRelevantColumns(const CColumnExpression& expression, CDataColumn& c, std::vector<CDataColumn*>& columns) {
  // A type or subtype of 0 in the expression matches whatever the column has.
  const std::int32_t type = expression.m_typekey.m_iType;
  const std::int32_t subtype = expression.m_typekey.m_iSubtype;
  // A quality column stands for the columns it qualifies: those are flagged, not the quality
  // column itself.
  if (type == ToCode(EMeasurementType::QUALITY) && c.GetMeasurementType() == EMeasurementType::QUALITY) {
    for (CDataColumn* qualified : c.GetLinkedColumns(LINK_TO_QUALIFIED)) {
      if (!qualified->IsCalculated()) {
        AddOnce(columns, qualified);
      }
    }
    return;
  }
  if (type != 0 && type != c.GetType()) {
    return;
  }
  if (subtype == 0 || subtype == c.GetSubtype()) {
    if (!c.IsCalculated()) {
      AddOnce(columns, &c);
    }
  } else if (subtype == ToCode(EMeasurementSubtype::MEAN)) {
    // When the expression asks for means and the criterion tests another subtype, the flag goes to
    // the mean linked to the tested column.
    CDataColumn* mean = c.GetLinkedColumn(LINK_TO_MEAN);
    if (mean != nullptr && !mean->IsCalculated()) {
      AddOnce(columns, mean);
    }
  }
}

// The instance's criteria must be filled in first, because the last branch derives columns from
// them. Columns keep the order in which they were first added, and the status text of a run names
// the first one.
void ResolveColumnsToFlag(const CFlagRuleDefinition& definition, const CColumnFinder& finder,
                          CFlagRuleInstance& instance) {
  for (const CColumnExpressionForFlagRule& expression : definition.m_aColumnsToFlag) {
    if (expression.IsSingleColumn()) {
      AddOnce(instance.m_apColumnsToFlag,
              finder.FindColumnByKey(TriKey("", "", expression.m_akLimitingColumns.front().m_sColumnID)));
    } else if (expression.m_eExpressionType == EColumnExpressionType::ALL_MATCHING_COLUMNS) {
      for (CDataColumn* column : finder.FindColumns(expression)) {
        AddOnce(instance.m_apColumnsToFlag, column);
      }
    } else {
      for (const CFlagRuleCriteriaInstance& criterion : instance.m_aCriteria) {
        if (criterion.m_pColumn1 != nullptr) {
          AddRelevantColumns(expression, *criterion.m_pColumn1, instance.m_apColumnsToFlag);
        }
      }
    }
  }
}

// Call this only for an expression known to name a column, since the front of an empty list is
// undefined.
const std::string& SingleColumnID(const CColumnExpression& expression) {
  return expression.m_akLimitingColumns.front().m_sColumnID;
}

}  // namespace

// A rule that names its columns gives at most one instance; a general rule gives up to one for
// each combination of matching columns. Instances hold raw pointers to the frame's columns and
// must not outlive them.
std::vector<CFlagRuleInstance> CFlagRuleDefinition::CreateInstances(const CDataFrame& frame) const {
  const CColumnFinderDF finder(&frame);
  const bool specificCriteria = CriteriaNameSpecificColumns();
  // An empty list also counts as specific, because all_of is true for no elements; such a rule
  // ends up with no instance on either path.
  const bool specificColumnsToFlag = std::all_of(m_aColumnsToFlag.begin(), m_aColumnsToFlag.end(),
                                                 [](const auto& expression) { return expression.IsSingleColumn(); });
  std::vector<CFlagRuleInstance> instances;
  const auto keepWhenComplete = [&instances](CFlagRuleInstance&& instance) {
    if (!instance.m_aCriteria.empty() && !instance.m_apColumnsToFlag.empty()) {
      instances.push_back(std::move(instance));
    }
  };

  if (specificCriteria && specificColumnsToFlag) {
    CFlagRuleInstance instance(*this);
    for (const CFlagRuleCriteriaDefinition& criterion : m_aCriteria) {
      CDataColumn* first = frame.FindColumnByID(SingleColumnID(criterion.m_columnExpression1));
      if (first == nullptr) {
        continue;
      }
      CDataColumn* second = criterion.IsTwoColumnKind() && criterion.m_columnExpression2.IsSingleColumn()
                                ? frame.FindColumnByID(SingleColumnID(criterion.m_columnExpression2))
                                : nullptr;
      if (criterion.IsTwoColumnKind() && second == nullptr) {
        // Without its second operand the criterion's value is not a number,
        // which an outside-range test would pass at every step.
        return instances;
      }
      // Criteria whose first column is not in the frame were left out, so positions here may
      // differ from those in the definition.
      instance.m_aCriteria.emplace_back(criterion, first, second);
    }
    ResolveColumnsToFlag(*this, finder, instance);
    keepWhenComplete(std::move(instance));
    return instances;
  }
  // Exactly one side names its columns at this point, and such a mixed rule binds to nothing.
  if (specificCriteria || specificColumnsToFlag) {
    return instances;
  }

  const float threshold = ColocationThreshold();
  std::vector<std::vector<SColumnPair>> candidates;
  for (const CFlagRuleCriteriaDefinition& criterion : m_aCriteria) {
    candidates.push_back(FindCriterionColumnPairs(finder, criterion, threshold));
    // One criterion without candidates leaves no combination. Returning here also ensures that the
    // loop below never indexes an empty candidate list.
    if (candidates.back().empty()) {
      return instances;
    }
  }
  // Every combination of one pair per criterion, the last criterion
  // turning fastest.
  std::vector<std::size_t> choice(candidates.size(), 0);
  // Two criteria with 2 and 3 candidates give 6 rounds, with the choices 00, 01, 02, 10, 11 and
  // 12. The number of rounds is the product of the list sizes, so it grows fast with broad
  // expressions.
  for (;;) {
    CFlagRuleInstance instance(*this);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const SColumnPair& pair = candidates[i][choice[i]];
      instance.m_aCriteria.emplace_back(m_aCriteria[i], pair.first, pair.second);
    }
    ResolveColumnsToFlag(*this, finder, instance);
    keepWhenComplete(std::move(instance));
    // Looks from the right for a criterion that can still advance. After 02 the last one is
    // exhausted, so position stops at 1, the first choice becomes 1 and those after it return to
    // 0, giving 10.
    std::size_t position = candidates.size();
    while (position > 0 && choice[position - 1] + 1 == candidates[position - 1].size()) {
      --position;
    }
    // Each criterion is at its last candidate, so the combinations are used up.
    if (position == 0) {
      return instances;
    }
    ++choice[position - 1];
    std::fill(choice.begin() + static_cast<std::ptrdiff_t>(position), choice.end(), 0);
  }
}

}  // namespace aeolyx_engine_lib
