#pragma once
// Column changers: short-lived objects bound to one data column through
// which the column is written; each finishes its kind of change when it is
// destroyed. They report through their callback transmitter.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataColumn;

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

}  // namespace aeolyx_engine_lib
