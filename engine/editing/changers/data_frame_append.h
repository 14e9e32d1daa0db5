#pragma once
// Appending one data frame (usually freshly read from a file) to the data
// frame of an existing dataset, the master. The appender lives for the
// append of one source: it keeps the master's background work stopped,
// decides from the append settings whether the two frames may be joined,
// merges the dataset properties and time zones, grows the master's period,
// merges the flags, merges every linked column and adds the appended
// columns that no master column received. Everything it finds goes into
// one append result; its destruction gives the master automatic names and
// clean caches.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/foundation/callback_transmitter.h"
#include "engine/model/mod_settings.h"
#include "engine/editing/changers/data_frame_changer.h"

namespace aeolyx_engine_lib {

class CAppendResult;
class CDataColumn;
class CDataFrame;
class CSegmentChain;
struct SAeolyxAppendSettings;
struct SDateTime;

// The nine database permissions of the master's dataset, in their fixed
// positions; all on for a dataset without a database link.
using DatabasePermissions = std::array<bool, DATABASE_SWITCH_COUNT>;

class CDataFrameAppender : public callbacks::CCallbackTransmitter {
 public:
  // Positions of the permissions read by an append.
  enum EPermission : std::size_t {
    CHANGE_DATASET_INFO = 0,
    CHANGE_NUMERIC_DATA = 1,
    CHANGE_COLUMN_PROPERTIES = 2,
    EXTEND_PERIOD = 3,
    CHANGE_DATA_STRUCTURE = 4,
    CHANGE_FLAG_PROPERTIES = 5,
  };

  CDataFrameAppender(CDataFrame& master, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);
  CDataFrameAppender(const CDataFrameAppender&) = delete;
  CDataFrameAppender& operator=(const CDataFrameAppender&) = delete;
  ~CDataFrameAppender() override;

  CDataFrame& GetDataFrame() { return *m_pMaster; }

  // Appends the frame through the settings' links in use (prepared by
  // AppendColumnLinksAutomatically). The outcome is in the result: a
  // blocking discrepancy or a missing link under perfect links changes
  // nothing and sets the error. Throws std::runtime_error only for a grid
  // without a step or a flag conflict the options do not settle.
  void AppendDataFrame(const CDataFrame& appended, SAeolyxAppendSettings& settings,
                       const DatabasePermissions& permissions, CAppendResult& result);

  // Grows the master at its start (or its end) to reach the date; the
  // steps added (whole steps, rounded toward zero), 0 when the date is not
  // outside the master. A step of 0 or less throws std::runtime_error
  // before anything changes.
  std::int64_t ExtendToStartDate(const SDateTime& date);
  std::int64_t ExtendToEndDate(const SDateTime& date);

 private:
  // Dataset properties and time zones; false when the append must stop
  // (the error is in the result). `appended` may come back as a copy in
  // the master's zone, held by `converted`.
  bool MergeDataFrameMetaData(const CDataFrame*& appended, std::unique_ptr<CDataFrame>& converted,
                              const SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                              CAppendResult& result);
  void ChangeMasterTimeZone(const SDateTime& zone);
  void ReportBlockingDiscrepancies(const SAeolyxAppendSettings& settings, CAppendResult& result) const;
  void AppendLinkedColumns(SAeolyxAppendSettings& settings, const DatabasePermissions& permissions,
                           const CSegmentChain& overlap, const CSegmentChain& newSteps, bool meanPass,
                           const CDataFrame& appended, CAppendResult& result);
  void AppendColumn(CDataColumn& master, const CDataColumn& appended, const SAeolyxAppendSettings& settings,
                    const DatabasePermissions& permissions, const CSegmentChain& overlap,
                    const CSegmentChain& newSteps, const CDataFrame& appendedFrame, CAppendResult& result);
  void AddMasterColumnsForUnusedLinks(const CDataFrame& appended, SAeolyxAppendSettings& settings,
                                      bool mayChangeStructure, CAppendResult& result);
  void MakeRequestedMasterColumnIDsUnique(SAeolyxAppendSettings& settings);
  CDataColumn* AddMasterColumnFromAppended(const CDataColumn& appended, const std::string& requestedID,
                                           SAeolyxAppendSettings& settings, bool mayChangeStructure,
                                           CAppendResult& result);

  // Holds off the view's background work while the master changes.
  CDataFrameChangerDoNothingOnDestruction m_changer;
  CDataFrame* m_pMaster;  // never owned, never null
};

}  // namespace aeolyx_engine_lib
