#include "engine/io/database/exchanged_values.h"

#include <cmath>
#include <vector>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/hash_accumulator.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {

std::uint64_t ExchangedValuesHash(const CDataFrame& frame, const CDataColumn& column) {
  CHashAccumulator hash;
  hash.Add(frame.GetReferenceDate().GetTicks());
  hash.Add(frame.GetTimeStep());
  const std::vector<float>& values = column.GetValues();
  hash.Add(static_cast<std::uint64_t>(values.size()));
  for (const float value : values) hash.Add(std::isnan(value) ? MissingValue : value);
  return hash.GetValue();
}

std::map<std::string, std::uint64_t> ExchangedValuesOf(const CDataFrame& frame) {
  std::map<std::string, std::uint64_t> hashes;
  for (const CDataColumn* column : frame.GetColumns()) {
    if (!column->GetDatabaseID().empty()) hashes[column->GetDatabaseID()] = ExchangedValuesHash(frame, *column);
  }
  return hashes;
}

}  // namespace aeolyx_engine_lib
