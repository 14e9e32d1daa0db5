#pragma once
// The tables of one wind-shear profile: its fitted parameters with their
// time-step counts, the laws fitted on all heights and on pairs of heights,
// and its measurements with heights, steps and means beside the fits. The
// profile must outlive the table and stay unchanged while it is read.

#include <QString>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "grids/formatters/wind_shear_profile_tables.h"

namespace ui {

class CGridFormatterWindShearProfileResults final : public CGridFormatterWindShearProfile {
 public:
  explicit CGridFormatterWindShearProfileResults(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);

  int GetNumberOfColumns() const override { return m_bShowTimeSteps ? 2 : 1; }
  int GetNumberOfRows() const override { return m_bShowRoughness ? 4 : 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // Row headings left.
  int GetAlignment(int col, int row) const override;

  // Mean speeds have a log law; a time-series method counts its steps.
  bool m_bShowRoughness;
  bool m_bShowTimeSteps;

 private:
  const aeolyx_engine_lib::CVizadivaWindShearProfile* m_pVizadiva;
};

class CGridFormatterWindShearProfileResultsHeightPairs final : public CGridFormatterWindShearProfile {
 public:
  // The fits of two heights under the aggregate-profile methods (2 on
  // simple means, 3 on means of monthly means): power law, then log law.
  struct SHeightPairFits {
    float m_fLowerHeight = 0.0f;
    float m_fUpperHeight = 0.0f;
    std::unordered_map<std::int32_t,
                       std::pair<aeolyx_engine_lib::CShearParametersSpeed, aeolyx_engine_lib::CShearParametersSpeed>>
        m_mapFits;
  };

  // Fits the pairs of the profile's height levels under an aggregate-profile
  // method: first with last (from three levels), then each with the next.
  explicit CGridFormatterWindShearProfileResultsHeightPairs(
      const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);

  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return static_cast<int>(m_vHeightPairs.size()) + 1; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 140 : 130; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  std::vector<SHeightPairFits> m_vHeightPairs;
  // The mean kind of the means-of-monthly-means fits.
  std::int32_t m_iMoMMKind;

 private:
  const aeolyx_engine_lib::CVizadivaWindShearProfile* m_pVizadiva;
};

class CGridFormatterWindShearProfileSpeeds final : public CGridFormatterWindShearProfile {
 public:
  explicit CGridFormatterWindShearProfileSpeeds(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile);

  int GetNumberOfColumns() const override { return 8; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The roughness column hidden for speed deviations.
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The fits beside the first row span every row.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  bool m_bSpeedSD;
  bool m_bMoMMUseFractional;

 private:
  const aeolyx_engine_lib::CVizadivaWindShearProfile* m_pVizadiva;
};

}  // namespace ui
