#pragma once
// The wind veer tables: the vector-mean direction at every height and the
// veer rate fitted to them, by bin, hour, month and sector; the veer rate
// by month and hour; one profile's directions; and its fitted line. The
// unit is read afresh by every query and must outlive the table.

#include <QString>
#include <cstddef>
#include <vector>

#include "grids/formatters/grid_formatter.h"
#include "grids/formatters/wind_shear_profile_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaWindVeerProfile;
class CVizadivaWindVeerProfileByBin;
class CVizadivaWindVeerProfileByHour;
class CVizadivaWindVeerProfileByMonth;
class CVizadivaWindVeerProfileByMonthAndHour;
class CVizadivaWindVeerProfileBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWindVeerProfile : public CGridFormatterBasic {
 public:
  // The decimals of directions, as the owner chooses.
  explicit CGridFormatterWindVeerProfile(int directionDecimals) : m_iDecimalsDirection(directionDecimals) {}

  // The common count of the heights' steps, "varies" when two differ, 0
  // without heights.
  static QString GetTimeStepsText(const aeolyx_engine_lib::CVizadivaWindVeerProfile& profile);
  // Empty for a height without steps or outside the profile.
  QString GetDirectionText(const aeolyx_engine_lib::CVizadivaWindVeerProfile& profile, std::size_t height) const;
  // Two decimals; empty without a valid fit.
  static QString GetVeerRateText(const aeolyx_engine_lib::CVizadivaWindVeerProfile* profile);

  int m_iDecimalsDirection;
};

// The layout of the tables of one division: leading columns, a direction
// per height of the whole period's profile, the veer rate.
class CGridFormatterWindVeerProfileDivided : public CGridFormatterWindVeerProfile {
 public:
  using CGridFormatterWindVeerProfile::CGridFormatterWindVeerProfile;

  int GetNumberOfColumns() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 protected:
  virtual int GetNumberOfLeadingColumns() const { return 1; }
  virtual const char* GetCornerText() const = 0;
  virtual int GetRowHeadingWidth() const = 0;
  virtual QString GetDivisionHeading(int row) const = 0;
  // Null outside the divisions.
  virtual const aeolyx_engine_lib::CVizadivaWindVeerProfile* GetRowProfile(int row) const = 0;
  virtual const aeolyx_engine_lib::CVizadivaWindVeerProfile& GetWholeProfile() const = 0;
  virtual QString GetLeadingHeadingText(int col, int headingRow) const;
  virtual QString GetLeadingCellText(int col, int row) const;
  std::size_t GetNumberOfHeights() const;
};

class CGridFormatterWindVeerProfileByBin final : public CGridFormatterWindVeerProfileDivided {
 public:
  CGridFormatterWindVeerProfileByBin(const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin* unit,
                                     int directionDecimals);

  int GetNumberOfRows() const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  int GetNumberOfLeadingColumns() const override { return 3; }
  const char* GetCornerText() const override { return "Bin"; }
  int GetRowHeadingWidth() const override { return 30; }
  QString GetDivisionHeading(int row) const override { return GetRowNumberText(row); }
  const aeolyx_engine_lib::CVizadivaWindVeerProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile& GetWholeProfile() const override;
  QString GetLeadingHeadingText(int col, int headingRow) const override;
  QString GetLeadingCellText(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindVeerProfileByBin* m_pVizadiva;
  CBinEndpointDecimals m_endpointDecimals;
};

class CGridFormatterWindVeerProfileByHour final : public CGridFormatterWindVeerProfileDivided {
 public:
  CGridFormatterWindVeerProfileByHour(const aeolyx_engine_lib::CVizadivaWindVeerProfileByHour* unit,
                                      int directionDecimals);

  int GetNumberOfRows() const override { return 24; }

 private:
  const char* GetCornerText() const override { return "Hour"; }
  int GetRowHeadingWidth() const override { return 80; }
  QString GetDivisionHeading(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile& GetWholeProfile() const override;

  const aeolyx_engine_lib::CVizadivaWindVeerProfileByHour* m_pVizadiva;
};

class CGridFormatterWindVeerProfileByMonth final : public CGridFormatterWindVeerProfileDivided {
 public:
  CGridFormatterWindVeerProfileByMonth(const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth* unit,
                                       int directionDecimals);

  int GetNumberOfRows() const override { return 12; }

 private:
  const char* GetCornerText() const override { return "Month"; }
  int GetRowHeadingWidth() const override { return 50; }
  QString GetDivisionHeading(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile& GetWholeProfile() const override;

  const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonth* m_pVizadiva;
};

class CGridFormatterWindVeerProfileBySector final : public CGridFormatterWindVeerProfileDivided {
 public:
  // Sectors are labelled as the user's preferences say at each query.
  CGridFormatterWindVeerProfileBySector(const aeolyx_engine_lib::CVizadivaWindVeerProfileBySector* unit,
                                        int directionDecimals);

  // Only the steps and the veer without sectors.
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override;
  // The steps heading spans both heading rows.
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const char* GetCornerText() const override { return "Direction Sector"; }
  int GetRowHeadingWidth() const override { return 95; }
  QString GetDivisionHeading(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindVeerProfile& GetWholeProfile() const override;
  QString GetLeadingHeadingText(int col, int headingRow) const override;

  const aeolyx_engine_lib::CVizadivaWindVeerProfileBySector* m_pVizadiva;
};

class CGridFormatterWindVeerProfileByMonthAndHour final : public CGridFormatterWindVeerProfile {
 public:
  CGridFormatterWindVeerProfileByMonthAndHour(const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour* unit,
                                              int directionDecimals);

  // The months and all months; a row per hour.
  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override { return 24; }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 80 : 50; }
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const aeolyx_engine_lib::CVizadivaWindVeerProfileByMonthAndHour* m_pVizadiva;
};

class CGridFormatterWindVeerProfileDirections final : public CGridFormatterWindVeerProfile {
 public:
  CGridFormatterWindVeerProfileDirections(const aeolyx_engine_lib::CVizadivaWindVeerProfile* profile,
                                          int directionDecimals);

  // A row per height: label, height, steps, direction.
  int GetNumberOfColumns() const override { return 4; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

 private:
  const aeolyx_engine_lib::CVizadivaWindVeerProfile* m_pVizadiva;
};

class CGridFormatterWindVeerProfileResults final : public CGridFormatterWindVeerProfile {
 public:
  CGridFormatterWindVeerProfileResults(const aeolyx_engine_lib::CVizadivaWindVeerProfile* profile,
                                       int directionDecimals);

  // The intercept and the slope of the fitted line; no row headings.
  int GetNumberOfColumns() const override { return 2; }
  int GetNumberOfRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override;

 private:
  const aeolyx_engine_lib::CVizadivaWindVeerProfile* m_pVizadiva;
};

}  // namespace ui
