#pragma once
// What an update may leave out: a column whose values and time steps are
// those its last exchange read or wrote. The link keeps a hash of each
// column as exchanged; the update sends only the columns whose hash
// differs, or whose record's period is no longer the dataset's.

#include <cstdint>
#include <map>
#include <string>

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// The column's values over the frame's steps, with the frame's first time
// and step: a missing value and a NaN hash alike, as both go as NULL.
std::uint64_t ExchangedValuesHash(const CDataFrame& frame, const CDataColumn& column);

// The hash of each column of the frame that has a database ID.
std::map<std::string, std::uint64_t> ExchangedValuesOf(const CDataFrame& frame);

}  // namespace aeolyx_engine_lib
