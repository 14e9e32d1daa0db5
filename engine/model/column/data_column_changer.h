#pragma once
// Column changers: short-lived objects bound to one data column through
// which the column is written; each finishes its kind of change when it is
// destroyed. They report through their callback transmitter.
//
//   class                                    finishing work
//   CDataColumnChangerForOrphans             repeated calibration events go
//   CDataColumnChangerForSettingDataPoints   length, caches, repeated events
//   CDataColumnChangerForConfigChanges       none
//   CDataColumnChangerForAppend              repeated calibration events go

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/model/workbook/model_write_key.h"
#include "engine/vocabulary/units/column_units.h"

namespace aeolyx_engine_lib {

class CAppendResult;
class CCalculatedColumnDefinition;
class CCalibrationEvent;
class CDataColumn;
class CDataFrame;
class CSegmentChain;
class ITimeSeries;
struct SAeolyxAppendSettings;
struct SDateTime;

class IDataColumnChangerBase : public callbacks::CCallbackTransmitter {
 public:
  IDataColumnChangerBase(const IDataColumnChangerBase&) = delete;
  IDataColumnChangerBase& operator=(const IDataColumnChangerBase&) = delete;
  ~IDataColumnChangerBase() override;

  // The values become count copies of the value; false, changing nothing,
  // when a frame's column would get another number of values than the
  // frame has steps.
  bool FillValues(std::uint64_t count, float value);
  bool SetColumnID(const std::string& id);
  bool SetHeight(float height);
  // Set as given, unchecked against the type; true when it changed.
  bool SetSubtype(std::int32_t subtype);
  // Adds the event at the date unless it is in effect there already;
  // whether the history changed.
  bool AddCalibrationEvent(const CCalibrationEvent& event, const SDateTime& date);

  // ---- Type and units (data_column_changer_type.cpp) ----
  // A new type brings the type's default units and, in a frame whose
  // display settings give the type no colours, the automatic colour as a
  // fixed one; the subtype stays. False when the type is the column's.
  bool SetType(std::int32_t type);
  // False when the units do not suit the column's (set) type or equal its
  // units (codes other than 0 compared alone).
  bool SetUnits(const SUnits& units);
  // For a type with a quantity: the unit of the frame's first column of
  // that quantity, or (without a frame) the unit named by the column's
  // units text when it suits the type, else the type's default unit. For a
  // type without one: code 0 and the column's units text.
  SUnits GetDefaultUnitsOfType(std::int32_t type) const;

  // ---- Display ----
  // The label shown stays the same across the switch: switching the
  // automatic label off keeps the shown label as the custom one, switching
  // it on drops the custom label. True when the switch changed.
  bool SetUseAutomaticLabel(bool on);
  // Switching off fixes the automatic colour as the custom one; switching
  // on drops the custom colour. True when the switch changed.
  bool SetUseAutomaticColour(bool on);

  // ---- Values ----
  // A copy of the definition (made by the factory of its kind) in a new
  // calculator that is not up to date; false for no definition or a kind
  // the factory does not make.
  bool SetCalculatedColumnDefinition(const CCalculatedColumnDefinition* definition);
  // Multiplies the values that count in calculations (present, and under
  // no flag excluded from calculations).
  void ScaleUsableValues(float factor);
  // Copies the source's values at the chain's steps (the chain moved onto
  // the source's grid when needed) to the same times in this column;
  // nothing for a chain of another step.
  void CopyValuesInChain(const CDataColumn& source, const CSegmentChain& chain);
  // Sets the flags at the step; whether a flag's chain changed.
  bool AddFlagsAtTimeStep(const std::set<std::string>& flagIDs, std::int64_t index);
  // The column becomes the source's definition (properties, type, units,
  // calibration events, flags) under the ID, without its alternative name,
  // with the source's values at their times on the target's time steps and
  // missing values elsewhere.
  void CopyColumnOntoTimeAxis(const CDataColumn& source, const std::string& id, const ITimeSeries& target);

  // ---- References ----
  // The frame that owns the column; whether it changed.
  bool SetDataFrame(CDataFrame* frame);
  // The dataset IDs in the column's role expressions and in the column
  // expressions of its calculated-column definition (an empty old ID
  // matches every one); whether any changed.
  bool ReplaceDatasetIDInReferences(const std::string& oldID, const std::string& newID);

  // The key to the model's mutable accessors: code that writes the model
  // while this changer lives writes with it.
  CModelWriteKey WriteKey() const { return CModelWriteKey(); }

 protected:
  explicit IDataColumnChangerBase(CDataColumn& column) : m_pColumn(&column) {}

  CDataColumn* m_pColumn;  // never owned
};

// Writes a column's values point by point (the calculated columns compute
// through it). When it ends, a frame's column holds as many values as the
// frame has time steps (added ones missing), the column's cache is
// cleared, its calibration history loses repeated events, and the frame's
// caches are cleared unless the column is calculated.
class CDataColumnChangerForSettingDataPoints final : public IDataColumnChangerBase {
 public:
  explicit CDataColumnChangerForSettingDataPoints(CDataColumn& column) : IDataColumnChangerBase(column) {}
  ~CDataColumnChangerForSettingDataPoints() override;

  std::vector<float>& GetValues();
  // The values emptied, for replacing them all: values a record shares are
  // left to it instead of being copied first.
  std::vector<float>& GetValuesToReplace();
  // The values' array when a record holds it too, else null.
  std::shared_ptr<std::vector<float>> ShareValuesHeldElsewhere();
  // Takes the array, shared, in place of the values (null changes nothing).
  void TakeSharedValues(std::shared_ptr<std::vector<float>> values);
};

// Changes a column that belongs to no frame (a column being read, or built
// before a frame adopts it); refuses a frame's column with
// std::runtime_error. When it ends, the calibration history loses repeated
// events.
class CDataColumnChangerForOrphans final : public IDataColumnChangerBase {
 public:
  explicit CDataColumnChangerForOrphans(CDataColumn& column);
  ~CDataColumnChangerForOrphans() override;
};

// Changes the configuration of a column (type, units, references); the
// caller's frame changer finishes.
class CDataColumnChangerForConfigChanges final : public IDataColumnChangerBase {
 public:
  explicit CDataColumnChangerForConfigChanges(CDataColumn& column) : IDataColumnChangerBase(column) {}
};

// Merges appended data into a column. When it ends, the calibration
// history loses repeated events.
class CDataColumnChangerForAppend final : public IDataColumnChangerBase {
 public:
  explicit CDataColumnChangerForAppend(CDataColumn& column) : IDataColumnChangerBase(column) {}
  ~CDataColumnChangerForAppend() override;

  // Merges the appended column's values, flags and calibrations into this
  // master column (data_column_changer_append.cpp): `newSteps` take the
  // appended values, `overlap` is settled by the time-series option, both
  // on the master's grid. Then the column properties follow the column
  // property option: kept (with its warning) or overwritten by the
  // appended column's when a discrepancy names this column.
  void AppendColumn(const CDataColumn& appended, const SAeolyxAppendSettings& settings,
                    const DatabasePermissions& permissions, const CSegmentChain& overlap,
                    const CSegmentChain& newSteps, const CDataFrame& appendedFrame, CAppendResult& result);
};

}  // namespace aeolyx_engine_lib
