#pragma once
// The history text of a reconstruction (gap filling): the columns filled,
// from which reference columns or datasets, with which algorithms and
// mechanisms, in which interval and with which flags.

#include <string>

namespace aeolyx_engine_lib {

class CDataFrame;
class CModSettingsReconstruction;

namespace modification_texts {

// The one line of an MCP-based reconstruction ends with a line break.
std::string DescribeReconstruction(const CDataFrame& frame, const CModSettingsReconstruction& settings,
                                   bool detailed);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
