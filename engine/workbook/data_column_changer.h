#pragma once
// Column changers: short-lived objects bound to one data column through
// which the column is written; each finishes its kind of change when it is
// destroyed. They report through their callback transmitter.

#include <vector>

#include "engine/foundation/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataColumn;

class IDataColumnChangerBase : public callbacks::CCallbackTransmitter {
 public:
  IDataColumnChangerBase(const IDataColumnChangerBase&) = delete;
  IDataColumnChangerBase& operator=(const IDataColumnChangerBase&) = delete;
  ~IDataColumnChangerBase() override;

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
