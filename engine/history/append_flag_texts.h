#pragma once
// The history texts of appends and of flagging changes: files appended to
// a dataset, flag rules executed, flags added, renamed or removed, and the
// shaded sectors that tower-shading flagging flagged.

#include <string>

namespace aeolyx_engine_lib {

class CDateRange;
class CModResultsAppendFiles;
class CModSettingsAddRemoveModifyFlags;
class CModSettingsAppend;
class CModSettingsAppendExistingDataframe;
class CModSettingsExecuteFlagRules;
class CModSettingsFlagTowerShading;

namespace modification_texts {

std::string DescribeFileAppend(const CModSettingsAppend& settings, bool detailed);
// The detailed form breaks its lines with "\r\n".
std::string DescribeAppendToExistingDataset(const CModSettingsAppendExistingDataframe& settings,
                                            const CModResultsAppendFiles& results, bool detailed);
std::string DescribeFlagRuleExecution(const CModSettingsExecuteFlagRules& settings, bool detailed);
std::string DescribeFlagModification(const CModSettingsAddRemoveModifyFlags& settings, bool detailed);
std::string DescribeTowerShadingFlagging(const CModSettingsFlagTowerShading& settings, bool detailed);
// "To flag tower shading, applied 'Shade' flag to 'WS80' where 'WD77' is
// between 160° and 220°".
std::string DescribeTowerShadingSector(const std::string& flag, const std::string& column,
                                       const std::string& directionColumn, float start, float end);
// The same line and " in interval " with the range and its zone.
std::string DescribeTowerShadingSectorInInterval(const std::string& flag, const std::string& column,
                                                 const std::string& directionColumn, float start, float end,
                                                 const CDateRange& range);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
