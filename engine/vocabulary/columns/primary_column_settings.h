#pragma once
// How a dataset chooses, per measurement type, the one column that stands
// for the type (the primary speed, direction, temperature column): by a
// rule (highest, lowest, nearest a target height, best data recovery) or as
// one named column.

#include <cstdint>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/vocabulary/settings/modification_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CDiscrepancyList;

// The choice for one measurement type.
class CPrimaryColumnSetting {
 public:
  CPrimaryColumnSetting() = default;
  CPrimaryColumnSetting(std::int32_t type, EPrimaryColumnOption option, std::string columnID = {})
      : m_iType(type), m_eOption(option), m_idColumn(std::move(columnID)) {}
  CPrimaryColumnSetting(const CPrimaryColumnSetting&) = default;
  CPrimaryColumnSetting& operator=(const CPrimaryColumnSetting&) = default;
  virtual ~CPrimaryColumnSetting();

  bool operator==(const CPrimaryColumnSetting&) const = default;

  // Children "type" (a type code such as "HWS"; 0 when none matches),
  // "option" (an unknown name gives option 0) and "column_id" (a non-empty
  // ID makes the option SPECIFIC_COLUMN), each optional.
  void load(cereal::XMLInputArchive& ar);

  std::int32_t m_iType = ToCode(EMeasurementType::HWS);
  EPrimaryColumnOption m_eOption = EPrimaryColumnOption::HIGHEST_VISIBLE_COLUMN;
  std::string m_idColumn;  // for SPECIFIC_COLUMN
};

class CPrimaryColumnSettings {
 public:
  using CPrimaryColumnSetting = aeolyx_engine_lib::CPrimaryColumnSetting;

  // Nearest the target height for speed, direction, temperature, pressure,
  // humidity and vertical speed; best data recovery for the irradiances,
  // battery voltage and turbine output; target height 100 m.
  CPrimaryColumnSettings();
  CPrimaryColumnSettings(const CPrimaryColumnSettings&) = default;
  CPrimaryColumnSettings& operator=(const CPrimaryColumnSettings&) = default;
  virtual ~CPrimaryColumnSettings();

  // The same settings in the same order; target heights within a relative
  // 1e-4 (absolute next to 0).
  bool operator==(const CPrimaryColumnSettings& other) const;

  // The first setting of the given one's type takes its option and column
  // ID, keeping its place; a type without a setting gets the given one
  // appended. Whether anything changed.
  bool SetSetting(const CPrimaryColumnSetting& setting);
  // SetSetting with SPECIFIC_COLUMN.
  bool SetSpecificColumn(std::int32_t type, const std::string& columnID);
  // The type of every setting, in order, repeats included.
  std::vector<std::int32_t> GetTypes() const;

  // What the primary-columns page offers for one type.
  struct SChoices {
    std::vector<std::pair<std::string, CPrimaryColumnSetting>> m_aChoices;  // (label, setting)
    std::size_t m_iCurrent = 0;  // the choice equal to the stored setting
  };
  // (primary_column_choices.cpp) The four rules, then one specific choice
  // per visible mean column of the type in the frame and, last, the stored
  // specific column when it is another column of the frame. Empty for a
  // type without a setting.
  SChoices GetChoices(const CDataFrame& frame, std::int32_t type) const;

  // Appends, with kind 1, object "Dataset" and state 100: one entry when the
  // lists differ in length, else one per differing setting ("Primary " +
  // the type's name + " column"), and one when the target heights differ.
  void ListDifferences(const CPrimaryColumnSettings& other, CDiscrepancyList& list) const;

  // Binary: u16 schema 0 ("primary column settings"), u64 count, per
  // setting u16 schema 1 ("primary column setting"), option (i32), column
  // ID and type (i32, from schema 1 on), then the target height (f32).
  // Reading keeps the leading settings it has (a schema-0 setting keeps its
  // type) and makes new ones with the defaults of a setting.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);
  // Inside the element the owner names: "target_height", then the list
  // "primary_columns", whose settings change the option and column ID of
  // the first setting of their type. A file never adds a type.
  void load(cereal::XMLInputArchive& ar);

  // Only the first setting of a type is consulted.
  std::vector<CPrimaryColumnSetting> m_aSettings;
  float m_fTargetHeight = 100.0f;  // metres
};

}  // namespace aeolyx_engine_lib
