#pragma once
// The history texts of a configuration change: one line per changed
// property, added or removed column, or a one-line summary that groups
// the changes by kind.

#include <string>

#include "engine/foundation/texts/string_utilities.h"

namespace aeolyx_engine_lib {

class CDiscrepancy;
class CDiscrepancyList;

namespace modification_texts {

// Detailed, every change on a line of its own, each line ended.
std::string DescribeConfigurationChange(const CDiscrepancyList& list, bool detailed);
// "Height changed to 60 m for data column 'Spd 60m'", "Added column 'X'".
std::string DescribeDiscrepancy(const CDiscrepancy& discrepancy);
// The change as it applies to each of the named objects.
std::string DescribeDiscrepancyForObjects(const CDiscrepancy& discrepancy, const utilities::StringList& objects);
// Changes of one kind summarised: one change on several objects, or
// several properties (or columns) of one object; empty otherwise.
std::string DescribeDiscrepancyGroup(const CDiscrepancyList& list);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
