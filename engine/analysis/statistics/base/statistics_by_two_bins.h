#pragma once
// The statistics of one list of values in the cells of a two-dimensional
// binning: each time step falls into a primary bin by one column and a
// secondary bin by another. Row, column and grand totals complete the
// table; the cells can be smoothed over neighbouring cells, and a row
// gives the cumulative fraction of its secondary values (the histogram
// window, the power-curve validity output and the matrix MCP method).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CBinSettings;

class CVizadivaStatisticsByTwoBins : public CVizadiva {
 public:
  // The bounds of the automatic bin count of each dimension.
  static constexpr std::uint64_t kFewestBins = 20;
  static constexpr std::uint64_t kMostBins = 50;

  class CDimension : public CVizadivaUnitBase {
   public:
    virtual ~CDimension() = default;

    // Units, labels and edges emptied.
    void Reset();

    std::string m_sLabel;
    std::vector<float> m_afEdges;  // ascending; k edges make k - 1 bins
  };

  struct SBinRow {
    std::vector<CStatsBasic> m_aCells;  // one per secondary bin
    CStatsBasic m_Total;
  };

  CVizadivaStatisticsByTwoBins() = default;
  // A copy has no receiver.
  CVizadivaStatisticsByTwoBins(const CVizadivaStatisticsByTwoBins& other);
  CVizadivaStatisticsByTwoBins& operator=(const CVizadivaStatisticsByTwoBins& other);
  ~CVizadivaStatisticsByTwoBins() override;

  // The settings' bin column (primary) against their second bin column
  // (secondary), the secondary values described in the cells, at the steps
  // where both have a value under the filter. False, changing nothing, when
  // a key finds no column or the columns cannot be read on the filter's
  // grid.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings);
  // Element i of the three lists belongs to one time step. False, changing
  // nothing, when the lists differ in length or no edges can be made.
  // Values outside every bin are left out of cells and totals.
  bool GenerateFromValues(const std::vector<float>& primary, const CBinSettings& primaryBins,
                          std::int32_t primaryUnits, const std::vector<float>& secondary,
                          const CBinSettings& secondaryBins, std::int32_t secondaryUnits,
                          const std::vector<float>& statistic, bool directional);

  // Back to an unfilled unit (dimensions, cells and totals emptied, not
  // directional), as before a refill; the receiver stays.
  void Reset();
  // Row totals, column totals and the grand total from the cells.
  void CalculateTotals();
  // Each cell becomes the pool of the cells of a window of `primaryWindow`
  // by `secondaryWindow` bins around it (even sizes rounded up to odd),
  // its count scaled up to a full window at the borders; then the totals.
  // False, changing nothing, unless 0 < primaryWindow < primary bins and
  // 3 <= secondaryWindow < secondary bins.
  bool Smooth(std::uint64_t primaryWindow, std::uint64_t secondaryWindow);
  // Of the row holding the primary value: the fraction of its count in the
  // secondary bins up to the secondary value, interpolated between edges
  // from (0, 0). 0 outside the primary bins or for a row without data.
  float GetCumulativeFraction(float primaryValue, float secondaryValue) const;
  // The width of the second bin (the first may be a half bin); of the only
  // bin with two edges; -1 with fewer.
  float GetPrimaryBinWidth() const;
  float GetSecondaryBinWidth() const;

  std::size_t GetPrimaryBinCount() const { return m_aRows.size(); }
  std::size_t GetSecondaryBinCount() const { return m_Totals.m_aCells.size(); }
  // (p, s) for p up to the primary and s up to the secondary bin count:
  // (p, nS) is the total of primary bin p, (nP, s) that of secondary bin s
  // and (nP, nS) the grand total.
  const CStatsBasic& GetStatistics(std::size_t p, std::size_t s) const;

  CDimension m_Primary;
  CDimension m_Secondary;
  std::vector<SBinRow> m_aRows;  // one per primary bin
  SBinRow m_Totals;              // column totals and the grand total

 private:
  void Pool(std::span<const CStatsBasic> parts, CStatsBasic& into) const;

  // Directional cells pool by the vector mean of their means.
  bool m_bDirectional = false;
};

}  // namespace aeolyx_engine_lib
