/*
 * Puts a list of configuration discrepancies into words. DescribeConfigurationChange is the widest
 * entry: it hands a single entry to DescribeDiscrepancy, entries that share a value change or an
 * object to DescribeDiscrepancyGroup, and splits mixed kinds into groups that it describes one by
 * one. An empty text means that there is nothing to say or that no common sentence fits, so
 * callers of the group function must be ready for it.
 */
#include "engine/history/config_change_texts.h"

#include <algorithm>
#include <map>

#include "engine/foundation/display/number_format.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// The limits on how many names a list may spell out, handed to the list functions: data columns
// that share a change, column IDs added or deleted, and changed properties.
constexpr std::size_t kMostDataColumnsNamed = 6;
constexpr std::size_t kMostColumnIDsNamed = 3;
constexpr std::size_t kMostPropertiesNamed = 4;

bool IsKind(const CDiscrepancy& discrepancy, CDiscrepancy::EKind kind) { return discrepancy.m_eKind == kind; }

std::string KindNoun(std::int32_t kind) {
  switch (kind) {
    case CDiscrepancy::DATASET_PROPERTIES:
      return "dataset properties";
    case CDiscrepancy::COLUMN_PROPERTIES:
      return "data column properties";
    case CDiscrepancy::FLAG_PROPERTIES:
      return "flag properties";
    default:
      return "properties";
  }
}

// True for an empty list too, as the comparison with the first entry is then never run.
bool AllOfOneKind(const std::vector<CDiscrepancy>& entries) {
  return std::all_of(entries.begin(), entries.end(),
                     [&](const CDiscrepancy& entry) { return entry.m_eKind == entries.front().m_eKind; });
}

// The label without its units, each word of at most one capital lowered:
// "Boom Length (m)" gives 'boom length', "RH Sensor" 'RH sensor'.
std::string PropertyWords(const std::string& label) {
  std::string name;
  std::string units;
  utilities::SplitNameAndParenthesis(label, name, units);
  utilities::StringList words = utilities::SplitAtCharacter(name, ' ');
  for (std::string& word : words) {
    // Only A to Z count as capitals. "Boom" has one and is lowered, "RH" has two and is kept as an
    // abbreviation.
    if (std::count_if(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) <= 1) {
      utilities::ToLowerCase(word);
    }
  }
  return utilities::QuoteUnlessNumeric(utilities::JoinWithCharacter(words, ' '));
}

}  // namespace

std::string DescribeDiscrepancyForObjects(const CDiscrepancy& discrepancy, const utilities::StringList& objects) {
  const std::string& before = discrepancy.m_sLHS;
  const std::string& after = discrepancy.m_sRHS;
  // For the column roster an empty side means that the column did not exist there. If both sides
  // are filled or both are empty, nothing was added or removed and the text is empty.
  if (IsKind(discrepancy, CDiscrepancy::COLUMN_ROSTER)) {
    if (!after.empty() && before.empty()) {
      return "Added column '" + after + "'";
    }
    if (after.empty() && !before.empty()) {
      return "Removed column '" + before + "'";
    }
    return {};
  }
  std::string name;
  std::string units;
  const bool bUnits = utilities::SplitNameAndParenthesis(discrepancy.m_sProperty, name, units);
  std::string text = name;
  if (after.empty()) {
    text += " changed";
  } else {
    // Units found in the property's label move behind the new value, which then goes unquoted;
    // without units the value is quoted unless it is numeric.
    text += " changed to " + (bUnits ? after + " " + units : utilities::QuoteUnlessNumeric(after));
  }
  // Only column properties name their objects; for other kinds `objects` has no effect on the
  // text.
  if (IsKind(discrepancy, CDiscrepancy::COLUMN_PROPERTIES)) {
    utilities::StringList quoted;
    for (const std::string& object : objects) {
      quoted.push_back(utilities::QuoteUnlessNumeric(object));
    }
    text += " for " + utilities::GetLabelledListText(quoted, "data column", kMostDataColumnsNamed);
  }
  return text;
}

std::string DescribeDiscrepancy(const CDiscrepancy& discrepancy) {
  return DescribeDiscrepancyForObjects(discrepancy, {discrepancy.m_sObject});
}

std::string DescribeDiscrepancyGroup(const CDiscrepancyList& list) {
  const std::vector<CDiscrepancy>& entries = list.GetDiscrepancies();
  // Entries of mixed kinds have no common noun. The test for an empty list also protects the call
  // of front() below.
  if (entries.empty() || !AllOfOneKind(entries)) {
    return {};
  }
  const CDiscrepancy& first = entries.front();
  // The same change made to several objects becomes one sentence about the first entry with all
  // the objects listed, which is why property, old value and new value must all agree.
  if (list.HasSameProperties() && list.HasSameLHS() && list.HasSameRHS()) {
    return DescribeDiscrepancyForObjects(first, list.GetObjects());
  }
  // From here on the sentence speaks of a single object, taken from the first entry, so all
  // entries must share it.
  if (!list.HasSameObjects()) {
    return {};
  }
  if (IsKind(first, CDiscrepancy::COLUMN_ROSTER)) {
    const utilities::StringList removed = list.GetDeletedColumnIDs();
    const utilities::StringList added = list.GetAddedColumnIDs();
    std::string text;
    if (!removed.empty()) {
      text = "Deleted " + utilities::GetLabelledListText(removed, "column", kMostColumnIDsNamed);
      if (!added.empty()) {
        text += ", added " + utilities::GetLabelledListText(added, "column", kMostColumnIDsNamed);
      }
    } else if (!added.empty()) {
      text = "Added " + utilities::GetLabelledListText(added, "column", kMostColumnIDsNamed);
    }
    return text;
  }
  utilities::StringList labels;
  for (const CDiscrepancy& entry : entries) {
    labels.push_back(PropertyWords(entry.m_sProperty));
  }
  const bool bDataset = IsKind(first, CDiscrepancy::DATASET_PROPERTIES);
  const bool bColumn = IsKind(first, CDiscrepancy::COLUMN_PROPERTIES);
  const std::string singular = bColumn ? "column property" : "";
  const std::string plural = bDataset ? "dataset properties" : bColumn ? "column properties" : "";
  std::string text = "Changed " + utilities::GetCountedListText(labels, singular, plural, kMostPropertiesNamed);
  // The object is named for columns only, and only if it has a name.
  if (bColumn && !first.m_sObject.empty()) {
    text += " of " + utilities::QuoteUnlessNumeric(first.m_sObject);
  }
  return text;
}

std::string DescribeConfigurationChange(const CDiscrepancyList& list, bool detailed) {
  const std::vector<CDiscrepancy>& entries = list.GetDiscrepancies();
  if (entries.empty()) {
    return {};
  }
  if (entries.size() == 1) {
    return DescribeDiscrepancy(entries.front());
  }
  if (detailed) {
    std::string text;
    for (const CDiscrepancy& entry : entries) {
      // Each entry ends with a line break, the last one included.
      text += DescribeDiscrepancy(entry) + "\n";
    }
    return text;
  }
  if (AllOfOneKind(entries)) {
    // These are the two cases for which DescribeDiscrepancyGroup has a sentence. Other lists of
    // one kind get a plain count, such as "Changed 5 flag properties".
    if ((list.HasSameProperties() && list.HasSameLHS() && list.HasSameRHS()) || list.HasSameObjects()) {
      return DescribeDiscrepancyGroup(list);
    }
    return "Changed " + utilities::UInt64ToString(entries.size()) + " " + KindNoun(entries.front().m_eKind);
  }
  utilities::StringList groups;
  // The call to itself goes one level deep: a group of one kind is settled by the branches above
  // and does not get here again.
  for (const auto& [kind, group] : list.GroupByKind()) {
    std::string text = DescribeConfigurationChange(group, false);
    // The groups are joined by commas into one sentence, so only the first keeps its capital
    // letter.
    if (!groups.empty()) {
      utilities::LowerCaseFirstLetter(text);
    }
    groups.push_back(std::move(text));
  }
  return utilities::JoinStrings(groups, ", ");
}

}  // namespace aeolyx_engine_lib::modification_texts
