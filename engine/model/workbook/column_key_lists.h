#pragma once
// Small questions about lists of columns and column keys that span
// datasets: whether they come from several datasets, their labels, the
// keys of one dataset, the plot colours of a column type and the types and
// subtypes that a reconstruction can fill.

#include <cstdint>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataColumn;
class CWorkbook;
class TriKey;

// Some key's dataset ID differs from the first key's (byte for byte).
bool AreKeysFromSeveralDatasets(const std::vector<TriKey>& keys);
// The columns belong to more than one dataset; columns without a frame are
// passed over, a frame without dataset counts as the dataset "".
bool AreColumnsFromSeveralDatasets(const std::vector<CDataColumn*>& columns);
// One label per column, with the dataset's name exactly when the columns
// come from several datasets.
std::vector<std::string> GetColumnLabels(const std::vector<CDataColumn*>& columns);
// The keys of the dataset, in order.
std::vector<TriKey> GetKeysOfDataset(const std::vector<TriKey>& keys, const std::string& datasetID);
// The dataset's keys in the list replaced by its keys among the given ones:
// the current keys of other datasets, then those given keys, stably ordered
// by their datasets' order in the workbook. The given keys as they are when
// the workbook has no such dataset.
std::vector<TriKey> ReplaceKeysOfDataset(const std::vector<TriKey>& current, const std::vector<TriKey>& keys,
                                         const CWorkbook& workbook, const std::string& datasetID);
// The distinct measurement types of the keys' columns in the order they
// first appear; a key without a column adds none.
std::vector<std::int32_t> GetColumnTypesInKeyOrder(const CWorkbook& workbook, const std::vector<TriKey>& keys);
// The keys whose column exists and has the type, in key order (type 0
// included, unlike the workbook's filter by type).
std::vector<TriKey> GetKeysOfColumnType(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                        std::int32_t type);

// The columns, in order, that share no calibration history with another
// column (no link to a mean column).
std::vector<CDataColumn*> GetColumnsWithoutSourceLink(const std::vector<CDataColumn*>& columns);

// Plot colours (0x00BBGGRR) of a column type, made darker.
std::uint32_t GetDarkTypeColor(std::int32_t type);
std::uint32_t GetDarkTypeColorAlternate(std::int32_t type);

// Wind speed, direction and temperature, in that order.
std::vector<std::int32_t> GetReconstructableTypes();
// The subtypes of the type that a reconstruction fills: mean and standard
// deviation of wind speed, the mean of direction and of temperature.
std::vector<std::int32_t> GetReconstructableSubtypes(std::int32_t type);

}  // namespace aeolyx_engine_lib
