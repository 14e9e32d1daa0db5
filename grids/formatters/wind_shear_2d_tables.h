#pragma once
// The wind-shear tables of two divisions at once: one shear parameter (the
// surface roughness or the power-law exponent, as the window chooses) for
// every pair of divisions, with a summary column and a summary row. The
// unit is read afresh by every query and must outlive the table.

#include <QString>

#include "engine/foundation/system/engine_user_preferences.h"
#include "grids/formatters/wind_shear_profile_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByBinAndSector;
class CVizadivaWindShearProfileByMonthAndHour;
class CVizadivaWindShearProfileBySectorAndHour;
class CVizadivaWindShearProfileBySectorAndHourValmerosa;
class CVizadivaWindShearProfileBySectorAndMonth;
class CVizadivaWindShearProfileByYearAndMonth;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterWindShear2D : public CGridFormatterWindShearProfile {
 public:
  // Shows the roughness; sectors labelled as the user's preferences say.
  CGridFormatterWindShear2D();

  // The shown parameter of the profile with its decimals; empty for no
  // profile, an invalid fit or a shown parameter other than 0 and 1.
  QString GetParameterText(const aeolyx_engine_lib::CVizadivaWindShearProfile* profile) const;

  int GetNumberOfHeadingRows() const override { return 2; }
  // The title over the divisions' columns, their labels under it.
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  QString GetCellText(int col, int row) const override;
  int GetAlignment(int col, int row) const override { return col < 0 || row < 0 ? 36 : 2; }
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The summary column and rows highlighted, shaded where they cross.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  // 0 the surface roughness, 1 the power-law exponent; any other shows no
  // value.
  int m_eShownParameter = 0;
  aeolyx_engine_lib::SSectorLabelOptions m_sectorLabelSettings;

 protected:
  virtual QString GetTitleSuffix() const { return {}; }
  virtual int GetLastTitleColumn() const { return GetNumberOfColumns() - 1; }
  virtual int GetNumberOfSummaryRows() const { return 1; }
  virtual QString GetCornerText() const = 0;
  virtual QString GetColumnLabel(int col) const = 0;
  virtual QString GetRowLabel(int row) const = 0;
  // Null where the unit holds no profile.
  virtual const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int col, int row) const = 0;
};

class CGridFormatterWindShearProfileByBinAndSector final : public CGridFormatterWindShear2D {
 public:
  explicit CGridFormatterWindShearProfileByBinAndSector(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector* unit);

  int GetNumberOfColumns() const override;
  // The bins, all bins and all data.
  int GetNumberOfRows() const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 140 : 90; }

 private:
  QString GetTitleSuffix() const override { return QStringLiteral(" by Direction Sector"); }
  // The title spans the sectors, not their summary.
  int GetLastTitleColumn() const override { return GetNumberOfColumns() - 2; }
  int GetNumberOfSummaryRows() const override { return 2; }
  QString GetCornerText() const override;
  QString GetColumnLabel(int col) const override;
  QString GetRowLabel(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int col, int row) const override;
  int GetNumberOfBins() const;

  const aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector* m_pVizadiva;
  CBinEndpointDecimals m_endpointDecimals;
};

class CGridFormatterWindShearProfileByMonthOfYearAndHour final : public CGridFormatterWindShear2D {
 public:
  explicit CGridFormatterWindShearProfileByMonthOfYearAndHour(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour* unit);

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override { return 25; }
  int GetColumnWidth(int col) const override;

 private:
  QString GetCornerText() const override { return QStringLiteral("Hour"); }
  QString GetColumnLabel(int col) const override;
  QString GetRowLabel(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthAndHour* m_pVizadiva;
};

class CGridFormatterWindShearProfileBySectorAndHour final : public CGridFormatterWindShear2D {
 public:
  explicit CGridFormatterWindShearProfileBySectorAndHour(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour* unit);

  int GetNumberOfColumns() const override { return 25; }
  int GetNumberOfRows() const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 95 : 75; }

 private:
  QString GetCornerText() const override { return QStringLiteral("Direction Sector"); }
  QString GetColumnLabel(int col) const override;
  QString GetRowLabel(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHour* m_pVizadiva;
};

// The utility variant's layout without values: the title, the sectors and
// "All Hours" only.
class CGridFormatterWindShearProfileBySectorAndHourValmerosa final : public CGridFormatterWindShear2D {
 public:
  explicit CGridFormatterWindShearProfileBySectorAndHourValmerosa(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHourValmerosa* unit);

  int GetNumberOfColumns() const override { return 25; }
  int GetNumberOfRows() const override;
  int GetColumnWidth(int col) const override { return col == -1 ? 95 : 75; }

 private:
  QString GetCornerText() const override { return QStringLiteral("Direction Sector"); }
  QString GetColumnLabel(int col) const override;
  QString GetRowLabel(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int /*col*/, int /*row*/) const override {
    return nullptr;
  }

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndHourValmerosa* m_pVizadiva;
};

class CGridFormatterWindShearProfileBySectorAndMonth final : public CGridFormatterWindShear2D {
 public:
  explicit CGridFormatterWindShearProfileBySectorAndMonth(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth* unit);

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override;
  int GetColumnWidth(int col) const override;

 private:
  QString GetCornerText() const override { return QStringLiteral("Direction Sector"); }
  QString GetColumnLabel(int col) const override;
  QString GetRowLabel(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorAndMonth* m_pVizadiva;
};

class CGridFormatterWindShearProfileByYearAndMonth final : public CGridFormatterWindShear2D {
 public:
  explicit CGridFormatterWindShearProfileByYearAndMonth(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth* unit);

  int GetNumberOfColumns() const override { return 13; }
  int GetNumberOfRows() const override;
  int GetColumnWidth(int col) const override;

 private:
  QString GetCornerText() const override { return QStringLiteral("Year"); }
  QString GetColumnLabel(int col) const override;
  QString GetRowLabel(int row) const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetCellProfile(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileByYearAndMonth* m_pVizadiva;
};

}  // namespace ui
