#pragma once
// What every data-recovery unit shares: the counts of one bin (possible and
// valid data points over the analysed columns, and each column's valid
// points), the three values read from a bin, and the base of the units,
// which keeps a copy of the settings of its last run.
//
// A bin is counted with CountDataRecovery: possible = columns x the steps
// that pass the bin's filter (whatever the columns hold), valid = the
// values at those steps that pass the filter's flags for all columns and
// the chosen flags for each column.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;

// What the units report before they count, and how often they step their
// progress at most.
inline constexpr const char* kDataRecoveryStatus = "Analyzing data recovery";
inline constexpr std::uint64_t kDataRecoveryProgressIntervalMs = 100;

// What a reader shows of a bin.
enum class EDataRecoveryValue : std::int32_t {
  RECOVERY_RATE = 0,  // valid x 100 / possible, in percent; any other value reads as this
  VALID_DATA_POINTS = 1,
  POSSIBLE_DATA_POINTS = 2,
};

// "Valid Data Points", "Possible Data Points", otherwise "Data Recovery
// Rate (%)".
std::string GetDataRecoveryValueLabel(std::int32_t valueType);

struct SColumnDataRecovery {
  TriKey m_kColumn;
  std::string m_sLabel;  // without the frame's name
  std::uint64_t m_nValidDataPoints = 0;
};

class CVizadivaDataRecoveryBin {
 public:
  CVizadivaDataRecoveryBin() = default;
  CVizadivaDataRecoveryBin(const CVizadivaDataRecoveryBin&) = default;
  CVizadivaDataRecoveryBin& operator=(const CVizadivaDataRecoveryBin&) = default;
  virtual ~CVizadivaDataRecoveryBin();

  // The valid count and one entry per column with its count; false, with
  // no entries, when the two lists differ in length. The possible count is
  // the caller's to set.
  bool SetColumnCounts(std::uint64_t validDataPoints, std::vector<CDataColumn*> columns,
                       const std::vector<std::uint64_t>& validByColumn);

  // The missing value for the rate of a bin without possible points.
  float GetValue(std::int32_t valueType) const;
  // Per entry: its valid points (0 past the list), the bin's possible
  // points shared out over the entries (0 without entries), or its rate.
  float GetColumnValue(std::size_t index, std::int32_t valueType) const;
  // The missing value without entries or possible points.
  float GetColumnRecoveryRate(std::size_t index) const;

  std::uint64_t m_nPossibleDataPoints = 0;
  std::uint64_t m_nValidDataPoints = 0;
  std::vector<SColumnDataRecovery> m_aColumns;  // in the order of the analysed columns
};

class CVizadivaDataRecoveryBySectorBin : public CVizadivaDataRecoveryBin {
 public:
  ~CVizadivaDataRecoveryBySectorBin() override;

  float m_fSectorCentre = MissingValue;  // degrees
};

// The bin's counts for the columns under the filter, the chosen flags
// deciding for each column.
void CountDataRecoveryBin(const CDataFrame& frame, const std::vector<CDataColumn*>& columns,
                          const std::vector<std::string>& columnIDs, const std::set<std::string>& flagIDs,
                          const CFilterCriteria& filter, const FilterReceiver& receiver, CVizadivaDataRecoveryBin& bin);

// Each bin counted under a copy of the filter that `restrict` (filter, bin
// index) narrows to it, then the overall bin under the filter itself, a
// progress step each.
template <typename TBin, typename FRestrict>
void CountBinsAndOverall(const CDataFrame& frame, const std::vector<CDataColumn*>& columns,
                         const std::vector<std::string>& ids, const std::set<std::string>& flagIDs,
                         const CFilterCriteria& filter, const FilterReceiver& receiver, std::vector<TBin>& bins,
                         CVizadivaDataRecoveryBin& overall, callbacks::CProgressTask& progress, FRestrict restrict) {
  for (std::size_t i = 0; i < bins.size(); ++i) {
    CFilterCriteria narrowed(filter);
    restrict(narrowed, i);
    CountDataRecoveryBin(frame, columns, ids, flagIDs, narrowed, receiver, bins[i]);
    progress.Step();
  }
  CountDataRecoveryBin(frame, columns, ids, flagIDs, filter, receiver, overall);
  progress.Step();
}

class CVizadivaDataRecovery : public CVizadiva {
 public:
  // Out of line: the settings are only declared here.
  CVizadivaDataRecovery();
  // The settings and texts copied; the receiver is not.
  CVizadivaDataRecovery(const CVizadivaDataRecovery& other);
  CVizadivaDataRecovery& operator=(const CVizadivaDataRecovery& other);
  ~CVizadivaDataRecovery() override;

  // A copy of the settings, the description of their filter; no height
  // units.
  void StoreSettings(const CWorkbook& workbook, const CVizadivaSettings& settings);

  std::unique_ptr<CVizadivaSettings> m_pSettings;  // of the last run; null before the first
  std::string m_sFilterDescription;
  std::string m_sHeightUnits;  // of the analysed frame, where the unit fills it
};

// The text of the frame's height unit (metres when it has none).
std::string GetHeightUnitsText(const CDataFrame& frame);

// The current frame of the first key's dataset (the keys' revisions do not
// choose it) and the keys' columns in it, keys it lacks skipped; null when
// there is no key, dataset or frame.
const CDataFrame* FindFrameOfFirstKey(const CWorkbook& workbook, const std::vector<TriKey>& keys,
                                      std::vector<CDataColumn*>& columns);

// The frame of the key's dataset and revision; null when either is missing.
const CDataFrame* FindFrameOfKey(const CWorkbook& workbook, const TriKey& key);

// Per analysed column: its label without the frame's name and its height
// in metres (NaN when the height does not convert).
using CDataRecoveryColumnInfo = std::vector<std::pair<std::string, float>>;
CDataRecoveryColumnInfo MakeDataRecoveryColumnInfo(const std::vector<CDataColumn*>& columns);

}  // namespace aeolyx_engine_lib
