#pragma once
// Small stateless helpers over the column vocabulary that the changers, the
// import formats and the label parser share: which units suit a type,
// units named in a column label, a tolerant comparison and grouping of
// floats (heights), the layout of blank-aligned text, message keys and a
// value written with its unit. The quantity of a type is
// GetQuantityOfColumnType (engine/timeseries/column_lookup_tables.h).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

// True for a type without a quantity; otherwise whether the unit code
// measures the type's quantity.
bool IsUnitOfColumnType(const SUnits& units, std::int32_t type);
// The unit code recognised in the text for a type with a quantity (with an
// empty text); otherwise code 0 with the text.
SUnits MakeUnitsForColumnType(const std::string& text, std::int32_t type);

// 0 when a and b differ by less than the tolerance, or by it within a
// relative 1e-4 (or 1e-4 absolute around a zero tolerance or difference);
// otherwise -1 when a < b, else 1.
int CompareWithTolerance(float a, float b, float tolerance);
// Each value joins the first group whose first value it equals within the
// tolerance; the means of the groups, ascending.
std::vector<float> ClusterValues(const std::vector<float>& values, float tolerance);

// The unit of the label whose text found there is longest (the smaller code
// on a tie) among the units of the quantity, or, with `otherQuantities`,
// among the units of every other quantity; 0 when none. `unitText` gets the
// text as it stands in the label, with its brackets when it is bracketed.
// A text ending in a letter counts only where no letter follows it.
std::int32_t DetectUnitsInLabel(const std::string& label, std::int32_t quantity, bool otherQuantities,
                                std::string& unitText);
// The text in parentheses, square brackets or braces (tried in that order)
// as it stands in the label, brackets included; empty when the text does
// not stand bracketed there. A one-character text is compared with its
// case, a longer one without.
std::string FindBracketedText(const std::string& label, const std::string& text);
// Whether a unit text found in a label is only part of a word there: a text
// of letters counts as a unit only where non-letters or the ends of the
// label delimit it (a label that is the unit alone is never embedded).
bool IsUnitTextEmbeddedInWord(const std::string& label, const std::string& unitText, std::int32_t unit);
// Whether a unit text of letters stands in the label only as part of a
// compound unit: next to '/', '^' or '*', or before a superscript ("m" in
// "W/m^2", "km" in "km/h"). False when it also stands alone.
bool IsPartOfCompoundUnit(const std::string& label, const std::string& unitText);

// Per character position, the number of lines that have a character other
// than the blank there (a tab counts as a character); as long as the
// longest line.
std::vector<std::uint64_t> CountNonSpaceCharactersByPosition(const std::vector<std::string>& lines);
// The positions where a run of characters begins in the counts of the
// lines.
std::vector<std::uint64_t> FindFixedWidthFieldStarts(const std::vector<std::string>& lines);
// The first position of every blank run that lies between two runs of
// characters; true when there is one.
bool FindFixedWidthFieldGaps(const std::vector<std::uint64_t>& counts, std::vector<std::uint64_t>& gaps);

// An upper-case key such as "ERROR_APPEND_PROCESS_FAILED": only capitals,
// digits and underscores, and not empty.
bool IsMessageKey(const std::string& text);
// The value with the decimals three significant digits need, thousands
// grouped with ",", a blank and the unit's symbol ("12,346 m", "0.5 m/s").
std::string FormatValueWithUnits(float value, std::int32_t unit);

}  // namespace aeolyx_engine_lib
