#pragma once
// The writer of the representative-year table (kind 19): chosen columns of
// one frame by month, day and time of day, without the year, as the
// representative-year analysis writes its generated year.

namespace aeolyx_engine_lib {

// Enters the writer in the registry of export writers.
void RegisterRepresentativeYearExport();

}  // namespace aeolyx_engine_lib
