#pragma once
// Frequency roses of several direction columns under one filter and one
// sector count, each with its label and drawing colour: the roses of the
// wind-rose window, the workbook graphs and the reports.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/frequency_by_sector.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

struct SFrequencyBySectorEntry {
  TriKey m_key;
  std::string m_sLabel;
  std::int32_t m_iColor = 0;
  CVizadivaFrequencyBySector m_frequency;
};

class CVizadivaFrequencyBySectorCaboodle : public callbacks::CCallbackTransmitter {
 public:
  ~CVizadivaFrequencyBySectorCaboodle() override;

  // Without a concurrency requirement every key gets an entry in key order,
  // its rose computed on the filter as it is, the keys in parallel; the
  // workbook must not change meanwhile. With one, the keys of each
  // measurement type are computed one after another on the steps their
  // columns share, and only keys whose column exists get an entry. Labels
  // carry the dataset's name with `withNames` or keys of several datasets.
  // True when an entry was made. A failure of any column's computation
  // reaches the caller, after every parallel computation ended, with no
  // entries kept.
  bool GenerateVizadivas(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter,
                         std::uint64_t sectors, bool withNames);

  std::vector<SFrequencyBySectorEntry> m_aEntries;
  std::string m_sDescription;  // the filter of the last run
};

}  // namespace aeolyx_engine_lib
