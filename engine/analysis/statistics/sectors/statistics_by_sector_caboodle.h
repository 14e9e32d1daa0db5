#pragma once
// Statistics by sector of several columns by one direction column, for the
// tables that compare columns sector by sector.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_sector.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

struct SStatisticsBySectorEntry {
  TriKey m_kColumn;
  std::string m_sLabel;  // empty for a key that finds no column
  std::int32_t m_iColor = 0;
  CVizadivaStatisticsBySector m_Vizadiva;
};

class CVizadivaStatisticsBySectorCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaStatisticsBySectorCaboodle() override;

  // One entry per key in order, whatever its unit's result; the labels
  // carry the dataset's name when the keys come from several datasets.
  // False for no key.
  bool GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter, const std::vector<TriKey>& keys,
                         const TriKey& directionKey, std::uint64_t sectors);

  std::vector<SStatisticsBySectorEntry> m_aEntries;
};

}  // namespace aeolyx_engine_lib
