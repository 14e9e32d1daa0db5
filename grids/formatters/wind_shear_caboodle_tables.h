#pragma once
// The wind-shear tables of several datasets (or column combinations) side
// by side: per entry the time steps, exponent and roughness of each hour,
// month of the year, month of the data or direction sector with the
// summaries; the fitted results of each entry's whole profile; and the
// two-dataset comparison of exponents by height pair.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/wind_shear_profile_tables.h"

namespace aeolyx_engine_lib {
class CVizadivaWindShearProfileByHourCaboodle;
class CVizadivaWindShearProfileByMonthOfDatasetCaboodle;
class CVizadivaWindShearProfileByMonthOfYearCaboodle;
class CVizadivaWindShearProfileBySector;
class CVizadivaWindShearProfileBySectorCaboodle;
class CVizadivaWindShearProfileCaboodle;
class CVizadivaWindShearProfileKitAndCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

// The cell of an entry's column `part` (0 time steps, 1 exponent, 2
// roughness) for the profile of the entry's unit whose whole profile is
// `overall`.
QString GetShearTripleCellText(const CGridFormatterWindShearProfile& table, int part,
                               const aeolyx_engine_lib::CVizadivaWindShearProfile& profile,
                               const aeolyx_engine_lib::CVizadivaWindShearProfile& overall);
// Row `row` of a sector breakdown shown with `sectors` sector rows: the
// sector's profile, all sectors, then all data; null for a sector the
// breakdown lacks and outside the rows.
const aeolyx_engine_lib::CVizadivaWindShearProfile* GetSectorRowProfile(
    const aeolyx_engine_lib::CVizadivaWindShearProfileBySector& breakdown, int sectors, int row);

// Three columns per entry under its name, a row per division, then the
// summaries.
class CGridFormatterWindShearProfileCaboodleDivided : public CGridFormatterWindShearProfile {
 public:
  int GetNumberOfColumns() const override { return 3 * GetNumberOfEntries(); }
  int GetNumberOfRows() const override { return GetNumberOfDivisions() + GetNumberOfSummaries(); }
  int GetNumberOfHeadingRows() const override { return 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // "varies" for unequal step counts; empty fits for invalid ones and all
  // three cells for a row without a profile.
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The first summary highlighted, a second one shaded darker.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 protected:
  virtual int GetNumberOfEntries() const = 0;
  virtual QString GetEntryName(int entry) const = 0;
  virtual int GetNumberOfDivisions() const = 0;
  virtual int GetNumberOfSummaries() const { return 1; }
  // Division rows first, then the summaries; null where the entry has none.
  virtual const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int entry, int row) const = 0;
  virtual QString GetDivisionHeading(int row) const = 0;
  virtual QString GetSummaryHeading(int /*summary*/) const { return QStringLiteral("Total"); }
  virtual const char* GetCornerLabel() const = 0;
  virtual int GetRowHeadingWidth() const = 0;
  virtual int GetStepsWidth() const { return 65; }
};

class CGridFormatterWindShearProfileByHourCaboodle final : public CGridFormatterWindShearProfileCaboodleDivided {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterWindShearProfileByHourCaboodle(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle* caboodle);

  const aeolyx_engine_lib::CVizadivaWindShearProfileByHourCaboodle* m_pnsCaboodle;
  std::vector<QString> m_asHourLabels;

 private:
  int GetNumberOfEntries() const override;
  QString GetEntryName(int entry) const override;
  int GetNumberOfDivisions() const override { return 24; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int entry, int row) const override;
  QString GetDivisionHeading(int row) const override;
  const char* GetCornerLabel() const override { return "Hour of Day"; }
  int GetRowHeadingWidth() const override { return 110; }
  int GetStepsWidth() const override { return 60; }
};

class CGridFormatterWindShearProfileByMonthOfYearCaboodle final
    : public CGridFormatterWindShearProfileCaboodleDivided {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterWindShearProfileByMonthOfYearCaboodle(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle* caboodle)
      : m_pnsCaboodle(caboodle) {}

  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfYearCaboodle* m_pnsCaboodle;

 private:
  int GetNumberOfEntries() const override;
  QString GetEntryName(int entry) const override;
  int GetNumberOfDivisions() const override { return 12; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int entry, int row) const override;
  QString GetDivisionHeading(int row) const override;
  const char* GetCornerLabel() const override { return "Month"; }
  int GetRowHeadingWidth() const override { return 55; }
};

// The months run from the earliest start to the latest end of all entries;
// an entry has no profile in the months outside its own data.
class CGridFormatterWindShearProfileByMonthOfDatasetCaboodle final
    : public CGridFormatterWindShearProfileCaboodleDivided {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterWindShearProfileByMonthOfDatasetCaboodle(
      const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle* caboodle)
      : m_pnsCaboodle(caboodle) {}

  // Month labels left, data right without vertical centring.
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileByMonthOfDatasetCaboodle* m_pnsCaboodle;

 private:
  int GetNumberOfEntries() const override;
  QString GetEntryName(int entry) const override;
  // The calendar months of the caboodle's period; 0 when it has none.
  int GetNumberOfDivisions() const override;
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int entry, int row) const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int /*summary*/) const override { return QStringLiteral("All"); }
  const char* GetCornerLabel() const override { return "Month"; }
  int GetRowHeadingWidth() const override { return 59; }
};

// The first entry's sector count gives the rows; an entry with fewer
// sector profiles leaves the rows it lacks empty.
class CGridFormatterWindShearProfileBySectorCaboodle final : public CGridFormatterWindShearProfileCaboodleDivided {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterWindShearProfileBySectorCaboodle(
      const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle* caboodle)
      : m_pnsCaboodle(caboodle) {}

  const aeolyx_engine_lib::CVizadivaWindShearProfileBySectorCaboodle* m_pnsCaboodle;

 private:
  int GetNumberOfEntries() const override;
  QString GetEntryName(int entry) const override;
  // Of the first entry's all-data settings; 0 without them.
  int GetNumberOfDivisions() const override;
  int GetNumberOfSummaries() const override { return 2; }
  const aeolyx_engine_lib::CVizadivaWindShearProfile* GetRowProfile(int entry, int row) const override;
  QString GetDivisionHeading(int row) const override;
  QString GetSummaryHeading(int summary) const override;
  const char* GetCornerLabel() const override { return "Direction Sector"; }
  int GetRowHeadingWidth() const override { return 95; }
};

// One column per entry: displacement height, aggregation method, exponent
// and, for profiles of mean speeds, the roughness.
class CGridFormatterWindShearProfileCaboodleResults final : public CGridFormatterWindShearProfile {
 public:
  // The caboodle must outlive the formatter.
  explicit CGridFormatterWindShearProfileCaboodleResults(
      const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle* caboodle);

  int GetNumberOfColumns() const override;
  int GetNumberOfRows() const override { return m_bShowSurfaceRoughness ? 4 : 3; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int /*col*/) const override { return 150; }
  QString GetCellText(int col, int row) const override;
  // Row headings left.
  int GetAlignment(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileCaboodle* m_pnsCaboodle;
  bool m_bShowSurfaceRoughness;
};

// Per height pair of the device and the reference: the time steps and
// exponent of each and their relative difference.
class CGridFormatterWindShearKitAndCaboodle final : public CGridFormatterWindShearProfile {
 public:
  // The unit must outlive the formatter.
  explicit CGridFormatterWindShearKitAndCaboodle(
      const aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle* kitAndCaboodle)
      : m_pnsKitAndCaboodle(kitAndCaboodle) {}

  int GetNumberOfColumns() const override { return 7; }
  int GetNumberOfRows() const override;
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  int GetNumberOfRowHeadingColumns() const override { return 0; }
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  int GetColumnWidth(int col) const override;
  QString GetCellText(int col, int row) const override;
  // A difference of 0 reads "-", centred.
  int GetAlignment(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  // The device's columns green, the reference's grey.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  const aeolyx_engine_lib::CVizadivaWindShearProfileKitAndCaboodle* m_pnsKitAndCaboodle;
  int m_iDecimalsDifference = 2;
};

}  // namespace ui
