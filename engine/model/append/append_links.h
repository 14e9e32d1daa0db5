#pragma once
// The working links of an append: which appended column goes to which
// master column. They start as the stored links and, unless perfect links
// are required, are completed by matching the remaining appended columns
// to master columns by ID, by name and by type, subtype and height.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/model/append/append_settings.h"

namespace aeolyx_engine_lib {

class CDataFrame;

// The IDs of the frame's stored (not calculated) columns, in column order.
std::vector<std::string> GetStaticColumnIDs(const CDataFrame& frame);

// The links in use of `settings` for appending `appended` to `master`
// (none: the appended frame alone): a copy of the stored links, then one
// link for each static appended column that no link names. `linkNameLevel`
// up to 7 lets a column's alternative name stand for it.
void AppendColumnLinksAutomatically(const CDataFrame& appended, const CDataFrame* master,
                                    SAeolyxAppendSettings& settings, std::uint64_t linkNameLevel);

// The first link of the appended ID names the master ID; without any link,
// the two IDs are equal. False when links exist but none names the
// appended ID.
bool IsLinkedTo(const std::vector<SDataColumnLink>& links, const std::string& masterID, const std::string& appendedID);
// The master ID of the first link of the appended ID; empty when none.
std::string FindLinkedMasterColumnText(const std::vector<SDataColumnLink>& links, const std::string& appendedID);

}  // namespace aeolyx_engine_lib
