#pragma once
// Before data is appended to a master dataset: the report of every
// difference between the master frame and the appended frame, for the user
// to decide how each kind of conflict is resolved; and the column links
// the append dialog starts from.

#include <memory>
#include <vector>

#include "engine/model/append/append_settings.h"

namespace callbacks {
class ICallbackReceiver;
}  // namespace callbacks

namespace aeolyx_engine_lib {

class CDataFrame;
class CDiscrepancyList;

// Adds to `list` (not emptied first) the differences of time step and
// phase, time zone, dataset properties, overlap of the linked columns,
// column roster, column properties and flags, then marks the list
// compared. Unresolvable differences are discrepancies of state 150, not
// errors. Status texts go to the receiver while it exists.
void CompareForAppend(const CDataFrame& master, const CDataFrame& appended, const std::vector<SDataColumnLink>& links,
                      CDiscrepancyList& list, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

// The links of "map columns by name and properties": the settings' stored
// links when there are any; otherwise the links generated for the appended
// frame against the master with default settings that only take over
// whether generated links may add master columns.
std::vector<SDataColumnLink> GetAppendLinks(const CDataFrame& appended, const CDataFrame& master,
                                            const SAeolyxAppendSettings& settings);

}  // namespace aeolyx_engine_lib
