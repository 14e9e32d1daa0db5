#pragma once
// Diurnal profiles of many columns on one hourly grid, each with the colour
// it is drawn in: the workbook graphs' profile plot and the diurnal-profile
// window. Without a concurrency requirement every column uses all of its
// own data and the columns run in parallel; with one, like columns share
// the time steps on which they all pass the filter and run one after
// another.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/time/time_context.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDataset;
class CFilterCriteria;
class CWorkbook;

struct SDiurnalProfileEntry {
  TriKey m_kColumn;
  std::int32_t m_iColor = 0;
  CVizadivaDiurnalProfile m_Vizadiva;  // its colour is the entry's once computed
};

class CVizadivaDiurnalProfileCaboodle : public callbacks::CCallbackTransmitter {
 public:
  CVizadivaDiurnalProfileCaboodle();
  ~CVizadivaDiurnalProfileCaboodle() override;

  // The columns nobody picked: with one active dataset its visible mean
  // wind-speed columns, with several each one's primary wind-speed column.
  // False without an active dataset, changing only the entries.
  bool GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter);
  // True when profiles were made. False also when a column's frame on the
  // common grid cannot be made by resampling; its entry stays uncomputed. The
  // workbook must not change while the columns run in parallel; an
  // exception of one column reaches the caller once every column has
  // ended, leaving no entries.
  bool GenerateVizadivasForColumns(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                   const CFilterCriteria& filter);

  // The profile of the first entry with the key; null when there is none.
  // Valid until the next run.
  const CVizadivaDiurnalProfile* GetDiurnalProfile(const TriKey& key) const;

  const std::vector<SDiurnalProfileEntry>& GetEntries() const { return m_aEntries; }
  // The grid of the last run, which the plot's hour axis reads.
  const CTimeContext& GetTimeContext() const { return m_timeContext; }
  const std::string& GetFilterDescription() const { return m_sFilterDescription; }

 private:
  // Like columns over one chain of the steps they all pass together, each
  // read on the chain's grid, one after another; false also when a
  // dataset holds no frame to read.
  bool RunConcurrent(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter);
  // Every column over its own steps, in parallel. An exception of one
  // column reaches the caller once every column has ended, with no entries
  // kept.
  bool RunIndependent(const CWorkbook& workbook, const std::vector<TriKey>& keys, const CFilterCriteria& filter);
  // One column on its revision's frame, or on the dataset's frame on the
  // common grid; left uncomputed when neither exists. False when only the
  // frame on the common grid is missing.
  bool ComputeEntry(const CWorkbook& workbook, const CFilterCriteria& filter, SDiurnalProfileEntry& entry) const;

  // The frame a dataset's profile reads: the given one of its own when its
  // hours are time stamps of it on the common grid's clock, else the
  // dataset's frame on the common grid; null when that cannot be made.
  CDataFrame* GetFrameToProfile(CDataset& dataset, CDataFrame& frame) const;

  std::vector<SDiurnalProfileEntry> m_aEntries;
  std::string m_sFilterDescription;
  CTimeContext m_timeContext;
};

}  // namespace aeolyx_engine_lib
