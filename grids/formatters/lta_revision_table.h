#pragma once
// What one long-term adjustment does to its onsite speed and temperature:
// per quantity the mean of monthly means, its change and its time steps for
// the reference, the onsite data as measured and (speed) over the
// concurrent period, the long-term adjusted data and, when asked, the
// adjusted data at the extrapolation heights with the shear exponent of
// each height.

#include <cstdint>
#include <string>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CWorkbook;
class CLongTermAdjustment;
class CStatsDataColumn;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterReviseLTAHWSTMP final : public CGridFormatterBasic {
 public:
  struct SExtrapolationHeight {
    float m_fHeight = 0.0f;  // metres, as the adjustment's statistics hold it
    float m_fShearExponent = 0.0f;
    std::string m_sHeightText;    // "80m"
    std::string m_sExponentText;  // "0.140"
  };

  // The workbook must outlive the table. The adjustment is looked up by its
  // ID at every read, so a removed one shows empty figures; its statistics
  // are made on the first read when it has none.
  CGridFormatterReviseLTAHWSTMP(aeolyx_engine_lib::CWorkbook& workbook, std::int64_t adjustmentID, bool extrapolate);

  int GetNumberOfColumns() const override { return 4; }
  // 2n + 7 with n extrapolation heights.
  int GetNumberOfRows() const override;
  int GetNumberOfRowHeadingColumns() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // Each quantity's label over its block.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const std::vector<SExtrapolationHeight>& GetExtrapolationHeights() const { return m_aExtrapolationHeights; }

 private:
  struct SRowPlace {
    bool m_bTemperature = false;
    int m_iPosition = 0;  // within its block
  };
  SRowPlace PlaceOf(int row) const;
  bool IsExtrapolatedRow(const SRowPlace& place) const;
  aeolyx_engine_lib::CLongTermAdjustment* FindAdjustment() const;
  // The row's statistics, empty when the adjustment is gone.
  aeolyx_engine_lib::CStatsDataColumn GetRowStats(const SRowPlace& place) const;
  // What the "Change" column compares with: the concurrent speed, the
  // measured temperature.
  aeolyx_engine_lib::CStatsDataColumn GetChangeBase(bool temperature) const;
  float GetMoMM(const aeolyx_engine_lib::CStatsDataColumn& stats) const;
  QString GetChangeText(const SRowPlace& place, const aeolyx_engine_lib::CStatsDataColumn& stats) const;

  aeolyx_engine_lib::CWorkbook* m_pWorkbook;
  std::int64_t m_iAdjustmentID;
  QString m_sHeightTextHWS;
  QString m_sHeightTextTMP;
  std::vector<SExtrapolationHeight> m_aExtrapolationHeights;
  std::int32_t m_iDecimalsHWS;
  std::int32_t m_iDecimalsTemperature;
  std::int32_t m_iDecimalsExponent;
  std::string m_sUnitsHWS;
  std::string m_sUnitsTMP;
  bool m_bExtrapolate;
  bool m_bMoMMWithCompletenessFactors;
};

}  // namespace ui
