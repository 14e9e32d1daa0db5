#pragma once
// How one quantity (and, for speed, one height layer of the frame's shear
// model) gets the shear parameter that carries measured values to other
// heights: the columns it is calculated from, the column whose values are
// carried, and the lookup tables (a constant, or tables by month, hour,
// direction sector and their combinations). The tables are computed on
// demand by the owning settings type and kept here; the extrapolation asks
// for the parameter of each time step. Not for use from two threads at
// once: the getters make and replace tables.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/settings/shear_enums.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class IVESettingsTypeBase;
struct STypeSubtypeKey;

class CShearParameterSource {
 public:
  // The value of a table entry that does not exist.
  static constexpr float NoValue = -999.0f;

  CShearParameterSource() = default;
  // Deep copies of the tables; the back pointer is copied too, and the
  // owner sets its own after every copy. The statistics are never copied:
  // a copy starts without them, an assigned object keeps its own.
  CShearParameterSource(const CShearParameterSource& other);
  CShearParameterSource& operator=(const CShearParameterSource& other);
  virtual ~CShearParameterSource();

  // Drops the constant and every table.
  void ResetShearParameters();
  // Drops the five tables divided by direction sector.
  void ResetSectorShearParameters();

  // The frame's visible columns of the key, highest first, become the
  // columns to calculate from; when they changed, calculated tables go
  // (the user's stay). The frame's primary column of the key becomes the
  // column to extrapolate from (none: empty).
  void SetColumnsFromDataFrame(const CDataFrame& frame, const STypeSubtypeKey& key);

  // Whether the table of the type is there (type CONSTANT: the constant).
  bool HasShearParameters(ELookupTableType type) const;
  // Whether the table of the type must be computed before use: absent,
  // outdated, or (sector-based types) of another number of sectors than
  // `sectors` (the two-level tables: their first sub-table).
  bool AreShearParametersOutdated(ELookupTableType type, std::size_t sectors) const;

  // The table, computed by the owner when it is absent or outdated (a new
  // table replaces it first). Without an owner, or when the owner cannot
  // fill it, the table is a new outdated one and is made again on the next
  // request. A present constant is never recomputed; an absent one starts
  // at 0.
  float GetShearParameterConstant(const CDataFrame& frame, std::size_t index);
  const CVizadivaShearParameterByMonth& GetShearParametersByMonth(const CDataFrame& frame, std::size_t index);
  const CVizadivaShearParameterByHour& GetShearParametersByHour(const CDataFrame& frame, std::size_t index);
  const CVizadivaShearParameterBySector& GetShearParametersBySector(const CDataFrame& frame, std::size_t index);
  const CVizadivaShearParameterBySector& GetShearParametersBySectorTS(const CDataFrame& frame, std::size_t index);
  const CVizadivaShearParameterByMonthAndHour& GetShearParametersByMonthAndHour(const CDataFrame& frame,
                                                                               std::size_t index);
  const CVizadivaShearParameterBySectorAndMonth& GetShearParametersBySectorAndMonth(const CDataFrame& frame,
                                                                                   std::size_t index);
  const CVizadivaShearParameterBySectorAndHour& GetShearParametersBySectorAndHour(const CDataFrame& frame,
                                                                                 std::size_t index);
  const CVizadivaShearParameterBySectorAndHour& GetShearParametersBySectorAndHourTS(const CDataFrame& frame,
                                                                                   std::size_t index);

  // A copy of the table replaces the present one (tables the user typed or
  // pasted).
  void SetShearParameterConstant(float constant);
  void SetShearParametersByMonth(const CVizadivaShearParameterByMonth& table);
  void SetShearParametersByHour(const CVizadivaShearParameterByHour& table);
  void SetShearParametersBySector(const CVizadivaShearParameterBySector& table);
  void SetShearParametersBySectorTS(const CVizadivaShearParameterBySector& table);
  void SetShearParametersByMonthAndHour(const CVizadivaShearParameterByMonthAndHour& table);
  void SetShearParametersBySectorAndMonth(const CVizadivaShearParameterBySectorAndMonth& table);
  void SetShearParametersBySectorAndHour(const CVizadivaShearParameterBySectorAndHour& table);
  void SetShearParametersBySectorAndHourTS(const CVizadivaShearParameterBySectorAndHour& table);

  // The parameter of a time step (month 0-11, hour 0-23, direction in
  // degrees) from the table of the type, computed first when needed.
  // NoValue where the table has no entry; 0 for a month of 12 or more
  // with BY_MONTH.
  float GetShearParameterForTimeStep(const CDataFrame& frame, std::size_t index, std::int32_t month,
                                     std::int32_t hour, float direction, ELookupTableType type);
  // The sector of a direction among `sectors` equal sectors, sector 0
  // centred on north. Directions below 0, from 360.001 on, and NaN fall in
  // sector 0; 360 up to 360.001 counts as 0.
  static std::size_t SectorOfDirection(float direction, std::size_t sectors);

  // Whether the frame has the column of column_from_which_to_extrapolate
  // at the height in metres (within a relative 1e-4).
  bool IsColumnFromWhichToExtrapolateAtHeight(const CDataFrame& frame, float heightInMetres) const;

  // The kept statistics of the per-step shear parameters; made empty (20
  // distribution points) when there are none. Nothing is computed.
  CStatsWithDistribution& GetCachedStatistics();
  // The kept statistics; when there are none, those of the column's values
  // (200 distribution points) at the steps that have one and pass the
  // frame's flag selection. A column without a frame gives empty ones.
  const CStatsWithDistribution& GetStatistics(const CDataColumn& column);

  // Both column fields, the user-specified flag, the constant and every
  // table equal (floats within a relative 1e-4, tables with their
  // outdated flags).
  bool operator==(const CShearParameterSource& other) const;
  // Both column fields and the flag equal; for user-specified tables also
  // the table of the type, where both have it (the constant by value).
  bool IsEquivalentForLookupTableType(const CShearParameterSource& other, ELookupTableType type) const;

  // The workbook file's record (shear_parameter_source_archive.cpp):
  // u16 schema 0; the column to extrapolate from (text), the columns to
  // calculate from (list of texts), the user-specified byte; the constant
  // (a valid byte, then the float when 1); the eight tables in member
  // order and the statistics, each as an owned pointer that may be null.
  // Loading drops the statistics first and refuses a newer schema; the
  // back pointer is not stored.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The constant and the eight tables alone, as above (older settings
  // types store them in their own fields).
  void SaveParameterTables(cereal::BinaryOutputArchive& ar) const;
  void LoadParameterTables(cereal::BinaryInputArchive& ar);

  IVESettingsTypeBase* m_pSettingsType = nullptr;  // the owner; never owned
  std::string column_from_which_to_extrapolate;
  std::vector<std::string> columns_from_which_to_calculate;
  bool m_bUserSpecified = false;  // the tables are the user's, never recomputed
  std::unique_ptr<float> shear_parameter_constant;
  std::unique_ptr<CVizadivaShearParameterByMonth> shear_parameter_by_month;
  std::unique_ptr<CVizadivaShearParameterByHour> shear_parameter_by_hour;
  std::unique_ptr<CVizadivaShearParameterBySector> shear_parameter_by_sector;
  std::unique_ptr<CVizadivaShearParameterBySector> shear_parameter_by_sector_ts;
  std::unique_ptr<CVizadivaShearParameterByMonthAndHour> shear_parameter_by_month_and_hour;
  std::unique_ptr<CVizadivaShearParameterBySectorAndMonth> shear_parameter_by_sector_and_month;
  std::unique_ptr<CVizadivaShearParameterBySectorAndHour> shear_parameter_by_sector_and_hour;
  std::unique_ptr<CVizadivaShearParameterBySectorAndHour> shear_parameter_by_sector_and_hour_ts;
  // The statistics cache; the owner drops it when the data may have changed.
  std::unique_ptr<CStatsWithDistribution> m_pStatistics;
};

}  // namespace aeolyx_engine_lib
