#pragma once
// The references gap filling across datasets refused because their method
// made no relation, as every window of gap filling shows them.

#include <string>
#include <vector>

#include "engine/model/modifications/reconstruction_notice.h"

namespace ui {

// One line a target and reason (kNoticeSourceMadeNoRelation notices only),
// naming its references however many they are, the reason in the method's
// words; the lines joined by newlines, empty without such notices.
std::string DescribeReferencesWithoutRelation(const std::vector<aeolyx_engine_lib::SReconstructionNotice>& notices);

}  // namespace ui
