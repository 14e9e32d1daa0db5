#pragma once
// The regression by sector: for every direction sector of a direction
// column, the orthogonal line between two columns X and Y (typically two
// anemometers of one mast), so that one can be rebuilt from the other with
// the line of the sector of each time step. The unit fits every sector; its
// users apply the fewest points and the least R2 of the settings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/comparisons/regression_results.h"
#include "engine/vocabulary/columns/tri_key.h"

namespace callbacks {
class CTextReport;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CSegmentChain;
class CWorkbook;

class CVizadivaSettingsRegressionBySector {
 public:
  virtual ~CVizadivaSettingsRegressionBySector();

  TriKey m_kColumnX;
  TriKey m_kColumnY;
  TriKey m_kWDColumn;
  std::uint64_t m_iSectors = 72;
  std::int64_t m_iMinimumCount = 20;  // fewest points a sector's fit needs to be used
  float m_fMinimumR2 = 0.9f;          // least R2 a sector's fit needs to be used
};

class CVizadivaRegressionBySectorBin {
 public:
  virtual ~CVizadivaRegressionBySectorBin();
  // The fit of Y on X; the midpoint stays.
  virtual void Calculate(const std::vector<float>& x, const std::vector<float>& y);

  float m_fSectorMidpoint = 0.0f;
  CRegressionResultsBasic m_Regression;
};

class CVizadivaRegressionBySector : public CVizadiva {
 public:
  ~CVizadivaRegressionBySector() override;

  // Columns anywhere in the workbook, by key. Data flagged as tower-shaded
  // take part in the fits. The restricting chain, when given, replaces the
  // steps where both X and Y hold values. False, leaving no bins, when a
  // key finds no column or frame, or the direction cannot be split into the
  // sectors (0 or more than 360, or not on the grid yet).
  bool Generate(const CWorkbook& workbook, const CVizadivaSettingsRegressionBySector& settings,
                const std::shared_ptr<CSegmentChain>& restriction);
  // Columns of one frame, named by the keys' column IDs.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsRegressionBySector& settings,
                const CSegmentChain* restriction);
  void Reset();
  std::vector<float> GetSectorMidpoints() const;
  // "Sector Midpoint (deg)\tIntercept\tSlope\tR2", then a line per bin:
  // the midpoint with the decimals of three significant digits of the
  // midpoints, the line's figures with three, "," grouping the thousands.
  void WriteTextTable(callbacks::CTextReport& report) const;

  CVizadivaSettingsRegressionBySector m_Settings;
  std::vector<CVizadivaRegressionBySectorBin> m_aBins;  // sector 0 (centred on north) first
  std::uint64_t m_iTotalCount = 0;
  std::string m_sLabelX;
  std::string m_sLabelY;
  std::string m_sTitleX;
  std::string m_sTitleY;

 private:
  void SetLabels(const CDataColumn& x, const CDataColumn& y);
  // One bin per sector chain, read by `values` (X and Y at a chain's steps);
  // false, with no bins, unless there is a chain for every sector.
  template <typename FValues>
  bool FitSectors(const std::vector<CSegmentChain>& sectors, const CSegmentChain& base, FValues values);
};

}  // namespace aeolyx_engine_lib
