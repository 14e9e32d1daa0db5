#pragma once
// The table the WRA page shows: each flag of the dataset with the WRA code
// it gets, by the export's flag-name patterns.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// For each pattern in order, every flag whose name it matches (one row per
// pattern a flag matches); "Missing" -999 first when no flag gave -999,
// and "Filler" -996 last in every case.
std::vector<std::pair<std::string, std::int32_t>> BuildWRAFlagCodeTable(const std::vector<std::string>& flagNames);

}  // namespace ui
