#pragma once
// One quantity of an inflow-angle result (mean horizontal speed, mean
// vertical speed, mean inflow angle or number of steps) by hour of day,
// month, direction sector or speed bin: one column per sensor pair, headed
// by its height, under the quantity's title; the sector table leads with
// the sectors' ranges, the speed table with the bins' endpoints.

#include <cstdint>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaInflowAngle;
class CVizadivaInflowAngleBin;
class CVizadivaInflowAngleByHour;
class CVizadivaInflowAngleByMonth;
class CVizadivaInflowAngleBySector;
class CVizadivaInflowAngleBySpeed;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterInflowAngle : public CGridFormatterBasic {
 public:
  // What a table shows of each pair.
  enum EQuantity : int { HORIZONTAL_SPEED = 0, VERTICAL_SPEED = 1, INFLOW_ANGLE = 2, TIME_STEPS = 3 };

  int GetNumberOfColumns() const override { return GetNumberOfLeadingColumns() + GetNumberOfSensorPairs(); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // The title over every pair column (and the speed table's endpoints
  // heading over both endpoint columns).
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  // "Mean Inflow Angle (°)" and the like; "Number of Time Steps" for any
  // quantity but the three means.
  QString GetQuantityTitle() const;

  int m_iDecimalsHWS;
  int m_iDecimalsVWS;
  int m_iDecimalsInflowAngle;
  int m_iQuantity;

 protected:
  // The result must outlive the formatter.
  CGridFormatterInflowAngle(const aeolyx_engine_lib::CVizadivaInflowAngle& result, int decimalsHWS, int decimalsVWS,
                            int decimalsInflowAngle, int quantity);

  // 0 without settings.
  int GetNumberOfSensorPairs() const;
  virtual int GetNumberOfLeadingColumns() const { return 0; }
  // The bin of a row within the table.
  virtual const aeolyx_engine_lib::CVizadivaInflowAngleBin& GetBin(int row) const = 0;
  // Heading row 1 over the row headings.
  virtual const char* GetCornerText() const = 0;
  // Heading row 0 and 1 texts of a leading column.
  virtual QString GetLeadingHeadingText(int /*col*/, int /*headingRow*/) const { return {}; }
  virtual QString GetLeadingCellText(int /*col*/, int /*row*/) const { return {}; }
  virtual int GetRowHeadingWidth() const = 0;
  virtual int GetLeadingColumnWidth() const { return 0; }
  // Of a column at or past the end.
  virtual int GetWidthPastTheEnd() const { return 75; }

  const aeolyx_engine_lib::CVizadivaInflowAngle* m_pnsInflowAngle;
};

class CGridFormatterInflowAngleByHour final : public CGridFormatterInflowAngle {
 public:
  CGridFormatterInflowAngleByHour(const aeolyx_engine_lib::CVizadivaInflowAngleByHour& result, int decimalsHWS,
                                  int decimalsVWS, int decimalsInflowAngle, int quantity);

  int GetNumberOfRows() const override { return 24; }
  // "00:00 - 01:00" to "23:00 - 24:00".
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }

 private:
  const aeolyx_engine_lib::CVizadivaInflowAngleBin& GetBin(int row) const override;
  const char* GetCornerText() const override { return "Hour"; }
  int GetRowHeadingWidth() const override { return 75; }

  const aeolyx_engine_lib::CVizadivaInflowAngleByHour* m_pResult;
};

class CGridFormatterInflowAngleByMonth final : public CGridFormatterInflowAngle {
 public:
  CGridFormatterInflowAngleByMonth(const aeolyx_engine_lib::CVizadivaInflowAngleByMonth& result, int decimalsHWS,
                                   int decimalsVWS, int decimalsInflowAngle, int quantity);

  int GetNumberOfRows() const override { return 12; }
  // "Jan" to "Dec", left-aligned.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetAlignment(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaInflowAngleBin& GetBin(int row) const override;
  const char* GetCornerText() const override { return "Month"; }
  int GetRowHeadingWidth() const override { return 45; }

  const aeolyx_engine_lib::CVizadivaInflowAngleByMonth* m_pResult;
};

class CGridFormatterInflowAngleBySector final : public CGridFormatterInflowAngle {
 public:
  CGridFormatterInflowAngleBySector(const aeolyx_engine_lib::CVizadivaInflowAngleBySector& result, int decimalsHWS,
                                    int decimalsVWS, int decimalsInflowAngle, int quantity);

  int GetNumberOfRows() const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  // The ranges centred, the pairs' figures right.
  int GetAlignment(int col, int row) const override;

 private:
  int GetNumberOfLeadingColumns() const override { return 1; }
  const aeolyx_engine_lib::CVizadivaInflowAngleBin& GetBin(int row) const override;
  const char* GetCornerText() const override { return "Sector"; }
  QString GetLeadingHeadingText(int col, int headingRow) const override;
  // "345° - 15°": both ends with the decimals every start direction needs.
  QString GetLeadingCellText(int col, int row) const override;
  int GetRowHeadingWidth() const override { return 40; }
  int GetLeadingColumnWidth() const override { return 95; }
  int GetWidthPastTheEnd() const override { return 55; }

  const aeolyx_engine_lib::CVizadivaInflowAngleBySector* m_pResult;
};

class CGridFormatterInflowAngleBySpeed final : public CGridFormatterInflowAngle {
 public:
  CGridFormatterInflowAngleBySpeed(const aeolyx_engine_lib::CVizadivaInflowAngleBySpeed& result, int decimalsHWS,
                                   int decimalsVWS, int decimalsInflowAngle, int quantity);

  int GetNumberOfRows() const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetAlignment(int col, int row) const override;

 private:
  int GetNumberOfLeadingColumns() const override { return 2; }
  const aeolyx_engine_lib::CVizadivaInflowAngleBin& GetBin(int row) const override;
  const char* GetCornerText() const override { return "Bin"; }
  QString GetLeadingHeadingText(int col, int headingRow) const override;
  // The first bin's lower speed, then every bin's upper speed.
  QString GetLeadingCellText(int col, int row) const override;
  int GetRowHeadingWidth() const override { return 30; }
  int GetLeadingColumnWidth() const override { return 65; }

  std::vector<float> GetEndpoints() const;

  const aeolyx_engine_lib::CVizadivaInflowAngleBySpeed* m_pResult;
};

}  // namespace ui
