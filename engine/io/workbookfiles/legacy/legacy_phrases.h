#pragma once
// Phrases for the sentences that describe modifications of older
// workbooks: the period a modification covered and the columns it touched.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/workbookfiles/legacy/legacy_values.h"

namespace LegacyFileOpen {

struct SLegacyWindDataSequence;

// The date in the user's short date form with hours and minutes; empty
// when its status is not valid.
std::string DescribeLegacyDate(const SLegacyDate& date);

// " from <start> to <end>", " before <end>", " after <start>", or empty
// when neither end is given, so that callers append it unconditionally.
// An end is given when its status is valid.
std::string DescribeLegacyInterval(const SLegacyDate& start, const SLegacyDate& end);

// Up to three distinct columns by name in quotes ("'a', 'b' and 'c'"),
// more as a count ("1,234 columns"). Throws std::out_of_range for an
// index outside the sequence's columns.
std::string DescribeLegacyColumns(const SLegacyWindDataSequence& sequence, const std::vector<std::int32_t>& indexes);

}  // namespace LegacyFileOpen
