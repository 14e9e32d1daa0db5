#pragma once
// The calendar kinds: hour of day (whole and decimal), day of week, day of
// year, week of year, month and quarter, of the centre of each step in the
// zone of the frame's time stamps. No input columns; every step gets a
// value.

#include <cstdint>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionDateTime final : public CCalculatedColumnDefinition {
 public:
  // Hour of day (kind 500), as a record is read into.
  CCalculatedColumnDefinitionDateTime();
  // Kinds 500 to 506; another kind is a program error (std::runtime_error
  // "Attempted to create date/time column with wrong type").
  explicit CCalculatedColumnDefinitionDateTime(std::int32_t typeCode);

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // No units.
  bool GetOutputUnits(const CDataFrame& frame, SUnits& units) const override;
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Switches off, no inputs, weeks from Monday.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // u16 version 0 ("CCalculatedColumnDefinitionDateTime"), the base part,
  // the week start (i32).
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  // The first day of the week of the week number: 0 Monday .. 6 Sunday.
  std::int32_t m_iWeekStart = 0;
};

// Enters the calendar kinds in the calculated-column registry.
void RegisterDateTimeDefinition();

}  // namespace aeolyx_engine_lib
