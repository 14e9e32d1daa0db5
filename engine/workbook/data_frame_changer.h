#pragma once
// Data-frame changers: short-lived objects through which one operation
// writes a data frame. A changer registers itself in the frame while it
// lives; what its destruction finishes (cache clearing, recalculation,
// link pruning) depends on its class. The changers here finish nothing:
// their callers run the finishing steps they need themselves.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/foundation/callback_transmitter.h"
#include "engine/timeseries/time_series.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
struct SAeolyxAppendSettings;

class IDataFrameChangerBase : public ITimeSeries, public callbacks::CCallbackTransmitter {
 public:
  IDataFrameChangerBase(const IDataFrameChangerBase&) = delete;
  IDataFrameChangerBase& operator=(const IDataFrameChangerBase&) = delete;
  // Unregisters from the frame.
  ~IDataFrameChangerBase() override;

  // The frame's time axis.
  std::int64_t GetNumberOfTimeSteps() const override;
  const SDateTime& GetStart() const override;
  const std::int64_t& GetTimeStep() const override;

  // 0 finishes nothing; 1 ID changes; 2 basic; 3 import; 4 complete.
  virtual std::int32_t GetChangerKind() const = 0;

  // Exact (byte) match; null when none.
  CDataColumn* GetColumn(const std::string& id) const;
  // The frame's columns, in frame order.
  std::vector<CDataColumn*> GetColumns() const;

  // Grows every column by n missing values and the frame by n steps; false
  // for 0.
  bool AppendTimeSteps(std::uint64_t count);
  // Sets the mode (EColumnVisibility) of the column and of its statistic
  // columns; whether anything changed (false for an unknown ID).
  bool SetVisibilityMode(const std::string& columnID, std::int32_t mode);
  // The frame's append settings, made with defaults when it has none.
  SAeolyxAppendSettings& GetAppendSettings();

  // What the finishing of a basic changer must do: check the column IDs,
  // prune the column links, clear every cache in full.
  bool m_bCheckColumnIDsOnFinish = false;
  bool m_bPruneLinksOnFinish = false;
  bool m_bValuesChangedOnFinish = false;

 protected:
  explicit IDataFrameChangerBase(CDataFrame& frame);

  CDataFrame* m_pDataFrame;  // never owned, never null
};

// For changes whose finishing the caller does itself, or to run one
// finishing step (a recalculation) that must not be undone by the usual
// finishing.
class CDataFrameChangerDoNothingOnDestruction final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerDoNothingOnDestruction(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  std::int32_t GetChangerKind() const override { return 0; }
};

// Sets and removes flags while flagged segments are applied; the caller
// finishes.
class CDataFrameChangerFlagDuringSession final : public IDataFrameChangerBase {
 public:
  explicit CDataFrameChangerFlagDuringSession(CDataFrame& frame) : IDataFrameChangerBase(frame) {}
  std::int32_t GetChangerKind() const override { return 0; }
};

}  // namespace aeolyx_engine_lib
