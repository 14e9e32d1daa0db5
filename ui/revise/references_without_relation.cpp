/*
 * Collects the notices of references that made no relation into one line per target and reason,
 * with the sources of each listed together. Notices with other codes are passed over, so a list
 * without any of interest gives an empty string.
 */
#include "ui/revise/references_without_relation.h"

#include <algorithm>
#include <utility>

#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "widgets/application_services.h"

namespace ui {

std::string DescribeReferencesWithoutRelation(const std::vector<aeolyx_engine_lib::SReconstructionNotice>& notices) {
  std::vector<std::pair<std::pair<std::string, std::string>, utilities::StringList>> refused;
  for (const aeolyx_engine_lib::SReconstructionNotice& notice : notices) {
    if (notice.m_iCode != aeolyx_engine_lib::kNoticeSourceMadeNoRelation) {
      continue;
    }
    const std::pair<std::string, std::string> why(notice.m_sTargetLabel, notice.m_sKey);
    // A linear search over a vector, not a map, keeps the lines in the order in which their target
    // and reason first appear.
    auto found = std::find_if(refused.begin(), refused.end(), [&why](const auto& line) { return line.first == why; });
    if (found == refused.end()) {
      found = refused.insert(refused.end(), {why, {}});
    }
    found->second.push_back("'" + notice.m_sSourceLabel + "'");
  }
  std::string text;
  for (const auto& [why, sources] : refused) {
    // The newline goes before each line but the first, so the text never ends in one.
    text += std::string(text.empty() ? "" : "\n") + "No gaps of '" + why.first + "' were filled from " +
            utilities::GetLabelledListText(sources, "reference column", 3) + ": " +
            GetExceptionSentence(callbacks::general_exception(why.second));
  }
  return text;
}

}  // namespace ui
