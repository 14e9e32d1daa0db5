#pragma once
// Texts that several subsystems show or store under the same spelling.

namespace aeolyx_engine_lib {

// The flag ID that stands for the time steps that carry no flag at all.
inline constexpr const char* kUnflaggedDataFlagID = "<Unflagged data>";
// The column ID of a column of an imported file that is not read.
inline constexpr const char* kSkippedColumnID = "Column skipped";

}  // namespace aeolyx_engine_lib
