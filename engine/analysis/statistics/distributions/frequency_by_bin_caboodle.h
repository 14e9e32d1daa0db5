#pragma once
// The frequency distributions of several columns on one common set of bin
// edges, so that they show as one histogram and one table: the histogram
// window, the frequency-by-bin table and the remote-sensing comparison.
// The edges cover the value range of all the columns; the columns share
// one chain of steps when the filter asks for concurrency across datasets,
// each read on that chain's grid.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/distributions/frequency_by_bin.h"
#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CBinSettings;
class CDataColumn;
class CFilterCriteria;
class CWorkbook;
class TriKey;

class CVizadivaFrequencyByBinCaboodle : public callbacks::CCallbackTransmitter {
 public:
  static constexpr std::uint64_t kFewestBins = 40;
  static constexpr std::uint64_t kMostBins = 80;

  struct SLabelledVizadiva {
    CVizadivaFrequencyByBin m_vizadiva;
    std::string m_sLabel;      // with the frame's name; empty for a key that finds no column
    std::int32_t m_iColor = 0;  // of the key's dataset's frame
  };

  ~CVizadivaFrequencyByBinCaboodle() override;

  // One entry per key, in key order, every one on the edges made from the
  // keys' common value range and the bin settings; a key that finds no
  // column (or no frame on the filter's grid) keeps an empty unit. With
  // month weighting each calendar month counts by its length.
  void GenerateVizadivas(const CWorkbook& workbook, const CFilterCriteria& filter, const std::vector<TriKey>& keys,
                         const CBinSettings& bins, bool removeSeasonalBias);
  // Every unit has the first one's bin width, first edge and units (and
  // units text, for units without a code); true without units.
  bool HaveCommonBins() const;
  // The first unit's; 0 and empty without units.
  void GetUnits(std::int32_t& units, std::string& unitsText) const;

  std::vector<SLabelledVizadiva> m_aVizadivas;
  std::vector<float> m_afBinEdges;
  // The first key is a mean horizontal wind speed and the months are not
  // weighted: readers show its Weibull fit.
  bool m_bSpeedMean = false;
  std::int32_t m_iDecimals = 3;

 private:
  void GenerateConcurrent(const CWorkbook& workbook, const CFilterCriteria& filter, const std::vector<TriKey>& keys,
                          bool removeSeasonalBias);
  void GenerateIndependent(const CWorkbook& workbook, const CFilterCriteria& filter, const std::vector<TriKey>& keys,
                           bool removeSeasonalBias);
  // Entry i from columns[i] under filters[i] on the edges; a null column
  // leaves it empty.
  void CalculateColumns(const std::vector<const CDataColumn*>& columns, const std::vector<CFilterCriteria>& filters,
                        bool removeSeasonalBias);
};

}  // namespace aeolyx_engine_lib
