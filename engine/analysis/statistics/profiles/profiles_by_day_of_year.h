#pragma once
// Profiles for every hour of a typical year, 365 days by 24 hours: of the
// wind shear (of mean speeds or of their standard deviations), of the
// temperature and of the veer. Cell (day - 1) x 24 + hour holds the
// profile of that day (1 to 365) and hour (0 to 23), computed over a window
// of neighbouring days and hours that holds at least 50 time steps, or
// over every step when the record holds fewer. Gap filling reads a cell to
// carry a value from one height to another. The windows are gathered from
// one day-and-hour index per chain, built once; each cell's statistics
// come from the column caches. Progress is reported, and cancellation
// tested, every tenth day; a cancelled table is left without cells.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/profiles/temperature_profile.h"
#include "engine/analysis/statistics/profiles/wind_veer_profile.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"

namespace callbacks {
class CTextReport;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsTemperatureGradient;
class CVizadivaSettingsWindShear;
class CVizadivaSettingsWindVeer;

inline constexpr std::uint64_t kDayHourCells = 8760;

class CVizadivaWindShearProfileByHourByDayOfYear : public CVizadivaWindShearProfileBase {
 public:
  // The parameter a report lists.
  enum EParameterKind : std::int32_t { ROUGHNESS_LENGTH = 0, POWER_LAW_EXPONENT = 1 };

  CVizadivaWindShearProfileByHourByDayOfYear();
  ~CVizadivaWindShearProfileByHourByDayOfYear() override;

  // The settings' speed columns of the frame over the analysis filter;
  // concurrent (one window per cell for all columns) when the filter asks
  // for concurrency. The aggregate-profile entries of every cell are
  // fitted; for mean speeds aggregated as a time series the cell's common
  // window gives that entry (over separate windows it stays invalid).
  // Under a filter whose steps lie on another grid the columns are read on
  // the dataset's frame there. False, changing nothing, when cancelled
  // before the start or without columns; false, without cells, when
  // cancelled on the way or when the frame on the filter's grid cannot be
  // made.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings);
  // The columns, the concurrency, then the parameter by day (columns) and
  // hour (lines), an empty field where a cell's fit is not valid, and with
  // concurrency the time steps behind each cell.
  void WriteParameterTable(callbacks::CTextReport& report, std::int32_t kind) const;

  std::vector<CVizadivaWindShearProfile> m_aCells;
  std::uint64_t m_iCellCount = kDayHourCells;
};

class CVizadivaTemperatureProfileByHourByDayOfYear : public CVizadivaTemperatureProfileBase {
 public:
  CVizadivaTemperatureProfileByHourByDayOfYear();
  ~CVizadivaTemperatureProfileByHourByDayOfYear() override;

  // The settings' temperature columns of the frame; each cell's statistics
  // converted to degrees Celsius, so that every gradient is in degrees
  // Celsius per 100 m whatever the columns' units. False as the shear
  // table's, and for an empty column list.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings);
  // That of the first cell; empty without cells.
  std::string GetMeasurementLabel(std::size_t index) const override;

  std::vector<CVizadivaTemperatureProfile> m_aCells;
  std::uint64_t m_iCellCount = kDayHourCells;
};

class CVizadivaWindVeerProfileByHourByDayOfYear : public CVizadivaWindVeerProfileBase {
 public:
  CVizadivaWindVeerProfileByHourByDayOfYear();
  ~CVizadivaWindVeerProfileByHourByDayOfYear() override;

  // The settings' direction columns of the frame, each step's vector
  // weighted as the settings say; the vector means of a cell's window and
  // the veer line through them. False as the shear table's.
  bool Generate(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings);

  std::vector<CVizadivaWindVeerProfile> m_aCells;
  std::uint64_t m_iCellCount = kDayHourCells;
};

}  // namespace aeolyx_engine_lib
