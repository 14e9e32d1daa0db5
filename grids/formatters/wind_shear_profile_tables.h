#pragma once
// The wind-shear tables: the family base with the decimals every shear
// table writes its speeds and fits with, and the tables of one division
// (speed or other bin, hour, month of the dataset, month of the year,
// direction sector). Each row is one division or a summary: its valid time
// steps, the mean speed at every height and the power-law exponent and
// surface roughness fitted to its profile. The unit is read afresh by every
// query and must outlive the table.

#include <QString>
#include <cstddef>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfile;
class CVizadivaWindShearProfileByBin;
class CVizadivaWindShearProfileByHour;
class CVizadivaWindShearProfileByMonthOfDataset;
class CVizadivaWindShearProfileByMonthOfYear;
class CVizadivaWindShearProfileBySector;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWindShearProfile : public CGridFormatterBasic {
 public:
  // The decimals from the user's preferences.
  CGridFormatterWindShearProfile();

  // The count of the first measurement when all counts are equal (0
  // without measurements), else "varies"; blank when the unit's whole
  // profile `overall` was never computed (the unit could not read its steps).
  static QString GetTimeStepsText(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile,
                                  const aeolyx_engine_lib::CVizadivaWindShearProfile& overall);
  // The mean of the profile's kind when the measurement has steps and a
  // mean; else empty.
  QString GetMeanSpeedText(const aeolyx_engine_lib::CVizadivaWindShearProfile& profile, std::size_t measurement) const;
  // The settings' method's fit when valid; empty for an invalid fit or no
  // profile.
  QString GetPowerLawExponentText(const aeolyx_engine_lib::CVizadivaWindShearProfile* profile) const;
  QString GetSurfaceRoughnessText(const aeolyx_engine_lib::CVizadivaWindShearProfile* profile) const;

  int m_iDecimalsSpeed;
  int m_iDecimalsPowerLawExponent;
  int m_iDecimalsSurfaceRoughness;
};

// The label of the sector as the user's preferences say now.
QString GetPreferredSectorLabel(int sector, int sectors);

// The value with at most `digits` significant digits, trailing zeros
// dropped, grouped as every number of the shear tables.
QString GetSignificantNumberText(float value, int digits);

// The heading of an hour of the day ("00:00 - 01:00" ...), made once for
// all tables; empty outside the day.
const QString& GetHourOfDayHeading(int hour);

// The decimals that show every bin endpoint, at most 7, worked out again
// only when the endpoints change: every endpoint cell of a table asks.
class CBinEndpointDecimals {
 public:
  int Get(const std::vector<float>& edges) const;

 private:
  mutable std::vector<float> m_afEdges;
  mutable int m_iDecimals = 0;
};

// The profile at an index of a list; null outside it.
template <class TList>
const typename TList::value_type* GetProfileAt(const TList& profiles, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < profiles.size() ? &profiles[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

// "MoMM Wind Speed" for a profile of means of monthly means, else "Simple
// Mean Wind Speed".
QString GetShearSpeedHeading(const aeolyx_engine_lib::CVizadivaWindShearProfile& overall);

// The layout the one-division tables share: optional leading columns, the
// time steps, a mean speed per measurement of the unit's list, the exponent
// and the roughness; a row per division, then the summaries.
class CGridFormatterWindShearProfileDivided : public CGridFormatterWindShearProfile {
 public:
  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return GetNumberOfDivisions() + GetNumberOfSummaries(); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // Summaries and the fit columns highlighted, the fits of the last row
  // shaded.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // The speed columns: the measurements of the unit's list.
  std::size_t GetNumberOfMeasurements() const;

 protected:
  // The words of the division's headings.
  struct SHeadingWords {
    const char* m_sCorner;
    const char* m_sStepsTop;
    const char* m_sStepsBottom;
    const char* m_sExponent;
  };
  virtual SHeadingWords GetHeadingWords() const = 0;
  virtual int GetNumberOfDivisions() const = 0;
  virtual int GetNumberOfSummaries() const { return 1; }
  virtual int GetNumberOfLeadingColumns() const { return 0; }
  virtual int GetRowHeadingWidth() const = 0;
  // Division rows first, then the summaries; null outside.
  virtual const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int row) const = 0;
  // The profile whose measurements head the speed columns and whose
  // method names the mean.
  virtual const aeolyx_engine_lib::CVizadivaWindShearProfile& GetListProfile() const = 0;
  virtual std::size_t CountSpeedColumns() const;
  virtual QString GetDivisionHeading(int row) const = 0;
  virtual QString GetSummaryHeading(int summary) const = 0;
  virtual QString GetSpeedHeading() const;
  virtual QString GetMeanCellText(int row, std::size_t measurement) const;
  virtual QString GetLeadingHeadingText(int /*col*/, int /*headingRow*/) const { return {}; }
  virtual QString GetLeadingCellText(int /*col*/, int /*row*/) const { return {}; }

  bool IsSummaryRow(int row) const { return row >= GetNumberOfDivisions() && row < GetNumberOfRows(); }
};

class CGridFormatterWindShearProfileByBin final : public CGridFormatterWindShearProfileDivided {
 public:
  explicit CGridFormatterWindShearProfileByBin(const aeolyx_engine_lib::CVizadivaWindShearProfileByBin* unit);

  // One row per endpoint and one more: the bins, all bins and all data; a
  // single empty row without endpoints.
  int GetNumberOfRows() const override;
  // The summaries' labels centred over the endpoint columns.
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  SHeadingWords GetHeadingWords() const override { return {"Bin", "Time Steps", "in Bin", "Power Law Exp"}; }
  int GetNumberOfDivisions() const override;
  int GetNumberOfSummaries() const override { return 2; }
  int GetNumberOfLeadingColumns() const override { return 2; }
  int GetRowHeadingWidth() const override { return 30; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetListProfile() const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int /*summary*/) const override { return {}; }
  QString GetSpeedHeading() const override;
  QString GetLeadingHeadingText(int col, int headingRow) const override;
  QString GetLeadingCellText(int col, int row) const override;
  bool HasEndpoints() const;

  const aeolyx_engine_lib::CVizadivaWindShearProfileByBin* m_pVizadiva;
  CBinEndpointDecimals m_endpointDecimals;
};

class CGridFormatterWindShearProfileByHour final : public CGridFormatterWindShearProfileDivided {
 public:
  explicit CGridFormatterWindShearProfileByHour(const aeolyx_engine_lib::CVizadivaWindShearProfileByHour* unit);

  // As the family, with the primary measurement's column darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;
  // The first measurement marked primary, else the first; -1 without any.
  int GetPrimaryMeasurement() const;

 private:
  SHeadingWords GetHeadingWords() const override { return {"Hour", "Time Steps", "", "Power Law Exp."}; }
  int GetNumberOfDivisions() const override { return 24; }
  int GetRowHeadingWidth() const override { return 80; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetListProfile() const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int /*summary*/) const override { return QStringLiteral("All"); }

  const aeolyx_engine_lib::CVizadivaWindShearProfileByHour* m_pVizadiva;
};

class CGridFormatterWindShearProfileByMonthOfDataset final : public CGridFormatterWindShearProfileDivided {
 public:
  explicit CGridFormatterWindShearProfileByMonthOfDataset(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset* unit);

  // The month labels left.
  int GetAlignment(int col, int row) const override;

 private:
  SHeadingWords GetHeadingWords() const override { return {"Month", "Time", "Steps", "Power Law Exp"}; }
  int GetNumberOfDivisions() const override;
  int GetRowHeadingWidth() const override { return 59; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetListProfile() const override;
  // The measurements of the first month.
  std::size_t CountSpeedColumns() const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int /*summary*/) const override { return QStringLiteral("All"); }

  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDataset* m_pVizadiva;
};

class CGridFormatterWindShearProfileByMonthOfYear final : public CGridFormatterWindShearProfileDivided {
 public:
  explicit CGridFormatterWindShearProfileByMonthOfYear(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear* unit);

 private:
  SHeadingWords GetHeadingWords() const override { return {"Month", "Time", "Steps", "Power Law Exp"}; }
  int GetNumberOfDivisions() const override { return 12; }
  int GetRowHeadingWidth() const override { return 55; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetListProfile() const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int /*summary*/) const override { return QStringLiteral("All"); }

  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYear* m_pVizadiva;
};

class CGridFormatterWindShearProfileBySector final : public CGridFormatterWindShearProfileDivided {
 public:
  // Sectors are labelled as the user's preferences say at each query.
  explicit CGridFormatterWindShearProfileBySector(const aeolyx_engine_lib::CVizadivaWindShearProfileBySector* unit);

  // Sector rows plain, all sectors highlighted and all data shaded; the
  // fit columns one step darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  SHeadingWords GetHeadingWords() const override { return {"Direction Sector", "Time", "Steps", "Power Law Exp"}; }
  int GetNumberOfDivisions() const override;
  int GetNumberOfSummaries() const override { return 2; }
  int GetRowHeadingWidth() const override { return 95; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile& GetListProfile() const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int summary) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySector* m_pVizadiva;
};

}  // namespace ui
