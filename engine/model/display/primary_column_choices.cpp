// The choices the primary-columns page offers for one measurement type: they
// need the frame's columns, so they live beside the model.
#include <algorithm>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/primary_column_settings.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {

// Builds the list in a fixed order: four rules, then the visible mean columns, then the stored
// column if it is not among them. It also finds the index of the stored setting in that list.
CPrimaryColumnSettings::SChoices CPrimaryColumnSettings::GetChoices(const CDataFrame& frame, std::int32_t type) const {
  SChoices result;
  const auto stored = std::find_if(m_aSettings.begin(), m_aSettings.end(),
                                   [type](const CPrimaryColumnSetting& s) { return s.m_iType == type; });
  // A type without a stored setting returns an empty list, so callers must check for that before
  // using m_iCurrent as an index.
  if (stored == m_aSettings.end()) {
    return result;
  }
  // Visible mean columns of the type, in the finder's order.
  const CColumnExpression search(frame.GetDatasetID(), STypeSubtypeKey{type, 1}, EColumnVisibilityFilter::VISIBLE,
                                 EColumnOriginFilter::ANY, EColumnSortOrder::DISPLAY_ORDER);
  std::vector<CDataColumn*> candidates = CColumnFinderDF(&frame).FindColumns(search);
  // The stored column may be one the search leaves out, such as a hidden column or one of another
  // subtype. Adding it keeps the current setting selectable; the find prevents a second entry when
  // the search did return it.
  if (CDataColumn* specific = frame.FindColumnByID(stored->m_idColumn);
      specific != nullptr && std::find(candidates.begin(), candidates.end(), specific) == candidates.end()) {
    candidates.push_back(specific);
  }
  // The 4 is the number of rules listed below.
  result.m_aChoices.reserve(4 + candidates.size());
  const IEngineLibDomainPreferences& preferences = GetDomainPreferences();
  // This order fixes the rules at indices 0 to 3 of the list.
  for (const EPrimaryColumnOption option :
       {EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN, EPrimaryColumnOption::LOWEST_VISIBLE_COLUMN,
        EPrimaryColumnOption::VISIBLE_COLUMN_NEAREST_TARGET_HEIGHT,
        EPrimaryColumnOption::VISIBLE_COLUMN_WITH_HIGHEST_DRR}) {
    const CPrimaryColumnSetting rule(type, option);
    result.m_aChoices.emplace_back(preferences.DescribeColumnChoice(rule, static_cast<std::int32_t>(option)), rule);
  }
  for (const CDataColumn* column : candidates) {
    result.m_aChoices.emplace_back(column->GetLabel(false),
                                   CPrimaryColumnSetting(type, EPrimaryColumnOption::SPECIFIC_COLUMN, column->GetID()));
  }
  // Whole settings are compared, so a specific column matches only with the same column ID.
  const auto current = std::find_if(result.m_aChoices.begin(), result.m_aChoices.end(),
                                    [&stored](const auto& choice) { return choice.second == *stored; });
  // Falls back to the first rule when nothing matches, for example when the stored column ID is
  // not in the frame.
  result.m_iCurrent = current == result.m_aChoices.end() ? 0 : static_cast<std::size_t>(current - result.m_aChoices.begin());
  return result;
}

}  // namespace aeolyx_engine_lib
