/*
 * Turns the column numbers and the interval of an older record into phrases for a history text.
 * Both column functions rest on one range check, so a number outside the column table becomes a
 * placeholder and is not used as an index. A list whose numbers are all in the table goes to the
 * older phrase code; a list with a foreign number is worded here in the same form.
 */
#include "engine/history/older_record_phrases.h"

#include <algorithm>
#include <set>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/io/workbookfiles/legacy/legacy_data_sequence.h"
#include "engine/io/workbookfiles/legacy/legacy_phrases.h"
#include "engine/history/history_numbers.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

bool IsInTable(const LegacyFileOpen::SLegacyWindDataSequence& content, std::int32_t column) {
  return column >= 0 && static_cast<std::size_t>(column) < content.m_aColumns.size();
}

}  // namespace

std::string OlderColumnName(const LegacyFileOpen::SLegacyWindDataSequence& content, std::int32_t column) {
  if (!IsInTable(content, column)) {
    return "column " + std::to_string(column);
  }
  return content.m_aColumns[static_cast<std::size_t>(column)].m_sName;
}

std::string DescribeOlderColumns(const LegacyFileOpen::SLegacyWindDataSequence& content,
                                 const std::vector<std::int32_t>& columns) {
  // An empty list also counts as all in the table, so its wording comes from
  // DescribeLegacyColumns.
  const bool allInTable =
      std::all_of(columns.begin(), columns.end(), [&](std::int32_t column) { return IsInTable(content, column); });
  if (allInTable) {
    return LegacyFileOpen::DescribeLegacyColumns(content, columns);
  }
  // The same text with the placeholders the older phrase refuses.
  const std::set<std::int32_t> distinct(columns.begin(), columns.end());
  // The limit applies to distinct numbers: 9, 1, 9, 1 counts as two, which are named in the order
  // 1, 9.
  if (distinct.size() > kMostColumnsNamed) {
    return CountText(distinct.size()) + " columns";
  }
  utilities::StringList names;
  for (const std::int32_t column : distinct) {
    const std::string name = OlderColumnName(content, column);
    // The quotes go around a placeholder too, giving 'column 9'.
    names.push_back("'" + name + "'");
  }
  return utilities::JoinAsList(names);
}

std::string OlderIntervalPhrase(bool limited, const LegacyFileOpen::SLegacyDateRange& interval) {
  if (!limited) {
    return {};
  }
  return " in interval " + LegacyFileOpen::DescribeLegacyInterval(interval.m_start, interval.m_end);
}

}  // namespace aeolyx_engine_lib::modification_texts
