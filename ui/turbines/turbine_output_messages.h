#pragma once
// The turbine output window's messages: what the workhorse's input check
// found, in words. Each issue gives one piece: its prefix, the turbine's
// name, the text of its code and its own text.

#include <string>
#include <vector>

#include "engine/editing/changers/turbine_output/workhorse_turbine_output.h"

namespace ui {

// The text of an issue code; empty for an unknown code.
std::string GetTurbineOutputIssueText(std::int32_t code);
// One issue's piece.
std::string ComposeTurbineOutputMessage(const aeolyx_engine_lib::STurbineOutputIssue& issue);
// With results shown only the first (most severe) piece, otherwise every
// piece, each followed by a blank line.
std::string ComposeTurbineOutputMessages(const std::vector<aeolyx_engine_lib::STurbineOutputIssue>& issues,
                                         bool resultsShown);

}  // namespace ui
