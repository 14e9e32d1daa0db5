/*
 * Detects icing events on the workbook that holds the frame, then flags the resulting periods on
 * each chosen column. Detection runs once, and its formation and presence chains are reused for
 * all columns. The flag settings decide whether a column gets one flagging or up to two, and the
 * records of each are gathered by name in the results.
 */
#include "engine/editing/flags/icing_flags.h"

#include <string>
#include <vector>

#include "engine/analysis/statistics/recovery/icing_events.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_flag_icing_events.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/segments/segment_chain.h"

namespace aeolyx_engine_lib {
namespace {

// One flagging on its own changer, finished before the next.
void FlagIcingPeriod(CDataFrame& frame, const std::string& columnID, const std::string& flagID, const CSegmentChain& chain,
          std::vector<CFlagRuleResults>& records, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CDataFrameChangerFlagDuringSession changer(frame);
  changer.SetCallbackReceiver(receiver);
  std::vector<CFlagRuleResults> made = changer.FlagColumn(columnID, flagID, chain, true);
  records.insert(records.end(), made.begin(), made.end());
}

}  // namespace

bool ApplyIcingFlags(const CModSettingsFlagIcingEvents& settings, CDataFrame& frame,
                     CModResultsExecuteFlagRules& results, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataset* dataset = frame.GetDataset();
  // Detection reads the whole workbook, so both pointers are checked before they are followed
  // below.
  if (dataset == nullptr || dataset->m_pWorkbook == nullptr) {
    return false;
  }
  CVizadivaIcingEvents unit;
  unit.SetCallbackReceiver(receiver);
  unit.DetectIcingEvents(*dataset->m_pWorkbook, settings);
  // Flag IDs that differ just in letter case count as one flag. If presence is not to be flagged,
  // this is false even for equal IDs, and formation is flagged by itself.
  const bool singleFlag = settings.m_bApplyIcePresenceFlag &&
                          utilities::AreEqualIgnoringCase(settings.m_idIceFormationFlag, settings.m_idIcePresenceFlag);
  for (const TriKey& key : settings.m_akColumnsToFlag) {
    const std::string& columnID = key.m_sColumnID;
    if (singleFlag) {
      // With a shared flag the presence chain alone is used, and the formation chain is not looked
      // at. Without a presence chain the column is passed over.
      if (unit.m_pPresenceChain != nullptr) {
        // The map creates the record list on first use, so a name appears in the results when
        // there was a chain to flag.
        FlagIcingPeriod(frame, columnID, settings.m_idIcePresenceFlag, *unit.m_pPresenceChain,
                        results.m_mapResults["FlagIcingEvents"], receiver);
      }
      continue;
    }
    if (unit.m_pFormationChain != nullptr) {
      FlagIcingPeriod(frame, columnID, settings.m_idIceFormationFlag, *unit.m_pFormationChain,
                      results.m_mapResults["FlagIceFormation"], receiver);
    }
    if (settings.m_bApplyIcePresenceFlag && unit.m_pPresenceChain != nullptr) {
      FlagIcingPeriod(frame, columnID, settings.m_idIcePresenceFlag, *unit.m_pPresenceChain,
                      results.m_mapResults["FlagIcePresence"], receiver);
    }
  }
  // True means that detection could run, not that anything was flagged.
  return true;
}

}  // namespace aeolyx_engine_lib
