#pragma once
// The tables with which the vertical extrapolation carries a quantity from
// one height to another: one parameter per division of time and direction
// (a wind-shear exponent or roughness length for speeds, a veer rate in
// degrees per 100 m for directions, a temperature gradient in degrees per
// 100 m for temperatures), overall per month, per hour, per direction
// sector, or per month and hour, sector and month, sector and hour. The
// user types the values in, or they are computed from a data frame's
// measurements with the matching profile breakdown. The extrapolation
// settings own, compare and save them, in the workbook file and in
// settings files.
//
// A table is outdated (the unit bases' dirty flag, state 1) after
// construction and after a load from a settings file, and current (state
// 0) once its values are set or computed; the state is compared and kept in
// the workbook file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/foundation/archives/archive_fwd.h"
#include "engine/foundation/archives/xml_class.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CVizadivaSettingsTemperatureGradient;
class CVizadivaSettingsWindShear;
class CVizadivaSettingsWindVeer;

using ProgressReceiver = std::weak_ptr<callbacks::ICallbackReceiver>;

class CVizadivaShearParameter : public CVizadiva, public cereal::IAeolyxTextArchiveClass {
 public:
  ~CVizadivaShearParameter() override;

  // 1 outdated, 0 current.
  std::int32_t GetState() const { return IsDirty() ? 1 : 0; }
  void SetState(std::int32_t state) { SetDirty(state != 0); }
  // Every value becomes the value; the table is then current (a sector
  // table only when it holds a value).
  virtual void SetAllValues(float value) = 0;

 protected:
  CVizadivaShearParameter() = default;
  CVizadivaShearParameter(const CVizadivaShearParameter&) = default;
  CVizadivaShearParameter& operator=(const CVizadivaShearParameter&) = default;

  // The base part of a binary body: u16 schema 0 and the state byte.
  void SaveBase(cereal::BinaryOutputArchive& ar) const;
  void LoadBase(cereal::BinaryInputArchive& ar);
};

// One value per direction sector, sector 0 (centred on north) first; empty
// after construction.
class CVizadivaShearParameterBySector final : public CVizadivaShearParameter {
 public:
  static constexpr std::size_t kMostSectors = 360;

  CVizadivaShearParameterBySector() = default;
  CVizadivaShearParameterBySector(const CVizadivaShearParameterBySector&) = default;
  CVizadivaShearParameterBySector& operator=(const CVizadivaShearParameterBySector&) = default;
  ~CVizadivaShearParameterBySector() override;

  const char* GetElementName() const override { return "shear_parameter_by_sector"; }
  // The length is kept.
  void SetAllValues(float value) override;
  // Equal states, values within a relative 1e-4 (absolute next to 0).
  bool operator==(const CVizadivaShearParameterBySector& other) const;

  // m_iSectors gradients (veer rates, shear parameters) of the sectors of
  // the settings' direction column, -0.65 (0, the shear default) where a
  // sector's fit is not valid. False, the table unchanged, for a frame
  // outside any workbook or a direction column that is not there (veer and
  // shear: not a column of the frame); true, the table unchanged, for no
  // sectors.
  bool ComputeTemperatureGradients(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings,
                                   const ProgressReceiver& receiver);
  bool ComputeVeerRates(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings,
                        const ProgressReceiver& receiver);
  // Power-law exponents with `powerLaw`, else roughness lengths in metres;
  // where a fit is not valid 0.14 (0.01 m) for mean speeds, 0 (0.0001 m)
  // for their standard deviations.
  bool ComputeShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, bool powerLaw,
                              const ProgressReceiver& receiver);

  // Body: u16 schema 1, the base, u64 count and the values. A count above
  // 360 or beyond the bytes left: "ERROR_LFO_AEOLYX_DAMAGED".
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The entry named by the element name holding the values; a list of
  // more than 360: "ERROR_SETTINGS_TOO_MANY_ENTRIES".
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);
  // The same entry under another name (the table of the two-height profile
  // has a name of its own in settings files).
  void save(cereal::XMLOutputArchive& ar, const char* elementName) const;
  void load(cereal::XMLInputArchive& ar, const char* elementName);
  void save(cereal::JSONOutputArchive& ar, const char* elementName) const;
  void load(cereal::JSONInputArchive& ar, const char* elementName);

  std::vector<float> m_afValues;
};

// One value per month, January first; 12 zeros after construction.
class CVizadivaShearParameterByMonth final : public CVizadivaShearParameter {
 public:
  static constexpr std::size_t kMonths = 12;

  CVizadivaShearParameterByMonth();
  CVizadivaShearParameterByMonth(const CVizadivaShearParameterByMonth&) = default;
  CVizadivaShearParameterByMonth& operator=(const CVizadivaShearParameterByMonth&) = default;
  ~CVizadivaShearParameterByMonth() override;

  const char* GetElementName() const override { return "shear_parameter_by_month"; }
  // 12 copies of the value.
  void SetAllValues(float value) override;
  bool operator==(const CVizadivaShearParameterByMonth& other) const;

  // From the monthly breakdowns; always true.
  bool ComputeTemperatureGradients(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings,
                                   const ProgressReceiver& receiver);
  bool ComputeVeerRates(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings,
                        const ProgressReceiver& receiver);
  bool ComputeShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, bool powerLaw,
                              const ProgressReceiver& receiver);

  // As the sector table; at most 12 values.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::vector<float> m_afValues;
};

// One value per hour of the day, hour 0 first; 24 zeros after construction.
class CVizadivaShearParameterByHour final : public CVizadivaShearParameter {
 public:
  static constexpr std::size_t kHours = 24;

  CVizadivaShearParameterByHour();
  CVizadivaShearParameterByHour(const CVizadivaShearParameterByHour&) = default;
  CVizadivaShearParameterByHour& operator=(const CVizadivaShearParameterByHour&) = default;
  ~CVizadivaShearParameterByHour() override;

  const char* GetElementName() const override { return "shear_parameter_by_hour"; }
  void SetAllValues(float value) override;
  bool operator==(const CVizadivaShearParameterByHour& other) const;

  // From the hourly breakdowns; always true.
  bool ComputeTemperatureGradients(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings,
                                   const ProgressReceiver& receiver);
  bool ComputeVeerRates(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings,
                        const ProgressReceiver& receiver);
  bool ComputeShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, bool powerLaw,
                              const ProgressReceiver& receiver);

  // Body: u16 schema 2, the base and the 24 values without a count. The
  // older bodies (schema below 2) depend on the workbook being read: below
  // 8 a count and that many values (the first 24 taken), 8 the 24 values
  // with or without a count of 24 before them, above 8 the 24 values.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The entry holds all 24 values. A list read fills every hour with its
  // last value and then the hours it has with its values; an empty list
  // changes nothing.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::array<float, kHours> m_afValues{};
};

// The hourly table of each month; 12 of zeros after construction.
class CVizadivaShearParameterByMonthAndHour final : public CVizadivaShearParameter {
 public:
  using Rows = std::array<std::array<float, CVizadivaShearParameterByHour::kHours>,
                          CVizadivaShearParameterByMonth::kMonths>;

  CVizadivaShearParameterByMonthAndHour();
  CVizadivaShearParameterByMonthAndHour(const CVizadivaShearParameterByMonthAndHour&) = default;
  CVizadivaShearParameterByMonthAndHour& operator=(const CVizadivaShearParameterByMonthAndHour&) = default;
  ~CVizadivaShearParameterByMonthAndHour() override;

  const char* GetElementName() const override { return "shear_parameter_by_month_and_hour"; }
  void SetAllValues(float value) override;
  // Month m's table becomes row m (January first); every table is then
  // current. Always true.
  bool SetValues(const Rows& rows);
  bool operator==(const CVizadivaShearParameterByMonthAndHour& other) const;

  // From the month-and-hour breakdowns; always true.
  bool ComputeTemperatureGradients(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings,
                                   const ProgressReceiver& receiver);
  bool ComputeVeerRates(const CDataFrame& frame, const CVizadivaSettingsWindVeer& settings,
                        const ProgressReceiver& receiver);
  bool ComputeShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, bool powerLaw,
                              const ProgressReceiver& receiver);

  // Body: u16 schema 1, the base, u64 count (at most 12) and the hourly
  // bodies.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // The entry holds one element per month, each holding its hourly entry.
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);

  std::vector<CVizadivaShearParameterByHour> m_aTables;  // month m at m - 1
};

// A sector table per month (12) or per hour (24), empty after construction.
class CVizadivaShearParameterBySectorAndTime : public CVizadivaShearParameter {
 public:
  ~CVizadivaShearParameterBySectorAndTime() override;

  void SetAllValues(float value) override;
  // One list per sector, each with one value per month (hour): the table
  // of division k becomes the k-th value of every sector list, and every
  // table is current. False, changing nothing, without lists or when a list
  // has another length.
  bool SetValues(const std::vector<std::vector<float>>& sectorLists);
  // Equal states and counts, and per division equal states and values.
  bool IsEqualTo(const CVizadivaShearParameterBySectorAndTime& other) const;

  // Body: u16 schema 1, the base, u64 count (at most 12 or 24) and the
  // sector bodies.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  void save(cereal::XMLOutputArchive& ar) const;
  void load(cereal::XMLInputArchive& ar);
  void save(cereal::JSONOutputArchive& ar) const;
  void load(cereal::JSONInputArchive& ar);
  // As the sector table's, under another name.
  void save(cereal::XMLOutputArchive& ar, const char* elementName) const;
  void load(cereal::XMLInputArchive& ar, const char* elementName);
  void save(cereal::JSONOutputArchive& ar, const char* elementName) const;
  void load(cereal::JSONInputArchive& ar, const char* elementName);

  std::vector<CVizadivaShearParameterBySector> m_aTables;

 protected:
  explicit CVizadivaShearParameterBySectorAndTime(std::size_t divisions);
  CVizadivaShearParameterBySectorAndTime(const CVizadivaShearParameterBySectorAndTime&) = default;
  CVizadivaShearParameterBySectorAndTime& operator=(const CVizadivaShearParameterBySectorAndTime&) = default;

 private:
  std::size_t m_nDivisions;
};

class CVizadivaShearParameterBySectorAndMonth final : public CVizadivaShearParameterBySectorAndTime {
 public:
  CVizadivaShearParameterBySectorAndMonth();
  CVizadivaShearParameterBySectorAndMonth(const CVizadivaShearParameterBySectorAndMonth&) = default;
  CVizadivaShearParameterBySectorAndMonth& operator=(const CVizadivaShearParameterBySectorAndMonth&) = default;
  ~CVizadivaShearParameterBySectorAndMonth() override;

  const char* GetElementName() const override { return "shear_parameter_by_sector_and_month"; }
  bool operator==(const CVizadivaShearParameterBySectorAndMonth& other) const { return IsEqualTo(other); }

  // As the sector table's computations, per month.
  bool ComputeTemperatureGradients(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings,
                                   const ProgressReceiver& receiver);
  bool ComputeShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, bool powerLaw,
                              const ProgressReceiver& receiver);
};

class CVizadivaShearParameterBySectorAndHour final : public CVizadivaShearParameterBySectorAndTime {
 public:
  CVizadivaShearParameterBySectorAndHour();
  CVizadivaShearParameterBySectorAndHour(const CVizadivaShearParameterBySectorAndHour&) = default;
  CVizadivaShearParameterBySectorAndHour& operator=(const CVizadivaShearParameterBySectorAndHour&) = default;
  ~CVizadivaShearParameterBySectorAndHour() override;

  const char* GetElementName() const override { return "shear_parameter_by_sector_and_hour"; }
  bool operator==(const CVizadivaShearParameterBySectorAndHour& other) const { return IsEqualTo(other); }

  // As the sector table's computations, per hour.
  bool ComputeTemperatureGradients(const CDataFrame& frame, const CVizadivaSettingsTemperatureGradient& settings,
                                   const ProgressReceiver& receiver);
  bool ComputeShearParameters(const CDataFrame& frame, const CVizadivaSettingsWindShear& settings, bool powerLaw,
                              const ProgressReceiver& receiver);
};

// An owned table as cereal records a pointer of the table's own class: u32
// 0 for none, else u32 0x40000000, a byte 1 and the body. Loading gives
// null for none.
template <class TTable>
void SaveShearParameterTable(cereal::BinaryOutputArchive& ar, const TTable* table);
template <class TTable>
std::unique_ptr<TTable> LoadShearParameterTable(cereal::BinaryInputArchive& ar);

}  // namespace aeolyx_engine_lib
