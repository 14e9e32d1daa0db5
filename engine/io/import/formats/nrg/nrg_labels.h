#pragma once
// Pieces that the NRG logger formats share, and the WindPortal format
// with them: the names of measurement types in column labels, the way a
// height is written in a label, and the rule that finds the label line of
// their text exports.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

class CMemoryMappedImportFile;

// "Speed", "Direction", "Temperature" ...; "Other" for a type without a
// name of its own.
std::string GetNrgMeasurementTypeName(std::int32_t type);
// The height with at most 3 minus its decimal order of magnitude decimals,
// trailing zeros dropped and digits grouped ("60", "2.5", "1,200").
std::string FormatNrgHeight(float height);
// The label line is the first line that, trimmed, reads "Date ... Time"
// or "Timestamp ..."; the data start on the next line and the header on
// the first. False at the end of the file or after two seconds.
bool LocateDateTimeLabelLine(CMemoryMappedImportFile& file);

}  // namespace aeolyx_engine_lib
