#pragma once
// The turbine maker's summaries of a dataset's speed sensors: a row per
// sensor with its 3-second and time-step minimum, mean, mean of monthly
// means and maximum; and a column per sensor with its highest time-step
// mean, highest 3-second value and mean turbulence intensity. The unit
// must outlive the tables.

#include <QString>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaKESTRANMinMeanMaxSpeed;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterKestranMinMeanMaxSpeed final : public CGridFormatterBasic {
 public:
  CGridFormatterKestranMinMeanMaxSpeed(const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed& unit,
                                       int speedDecimals, bool momMWithCompletenessFactors)
      : m_iSpeedDecimals(speedDecimals), m_bMoMMWithCompletenessFactors(momMWithCompletenessFactors), m_pResult(&unit) {}

  int GetNumberOfColumns() const override { return 6; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col < 0 ? 180 : 80; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The sensor's own figures pale, the linked extremes white.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  int m_iSpeedDecimals;
  bool m_bMoMMWithCompletenessFactors;

 private:
  const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed* m_pResult;
};

class CGridFormatterKestranMaxSpeed final : public CGridFormatterBasic {
 public:
  CGridFormatterKestranMaxSpeed(const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed& unit, int heightDecimals,
                                int valueDecimals)
      : m_iHeightDecimals(heightDecimals), m_iValueDecimals(valueDecimals), m_pResult(&unit) {}

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return 3; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int /*col*/) const override { return 180; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

  int m_iHeightDecimals;
  int m_iValueDecimals;

 private:
  const aeolyx_engine_lib::CVizadivaKESTRANMinMeanMaxSpeed* m_pResult;
};

}  // namespace ui
