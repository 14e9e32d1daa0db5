#pragma once
// Icing events turned into flags: the periods of ice formation and ice
// presence that the icing-events unit finds are flagged on the chosen
// columns and their statistic columns, one flagging at a time.

#include <memory>

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsExecuteFlagRules;
class CModSettingsFlagIcingEvents;

// Records go under "FlagIcingEvents" when formation and presence share one
// flag (and presence is flagged), else under "FlagIceFormation" and
// "FlagIcePresence". False, flagging nothing, for a frame outside a
// dataset of a workbook.
bool ApplyIcingFlags(const CModSettingsFlagIcingEvents& settings, CDataFrame& frame,
                     CModResultsExecuteFlagRules& results, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
