/*
 * Builds the texts of the turbine output window from the issues it is given. An issue's code picks
 * a fixed sentence, the prefix and the turbine's name go before it and the issue's own text after
 * it, and the pieces are then shown singly or joined.
 */
#include "ui/turbines/turbine_output_messages.h"

#include <array>

namespace ui {

std::string GetTurbineOutputIssueText(std::int32_t code) {
  // The code is the index, so the order is fixed: a text put in the middle would shift the ones
  // after it to other codes. The size must match the list as well, since a larger one would leave
  // null pointers at the end.
  static const std::array<const char*, 14> texts = {
      "This dataset lacks speed data",
      "This dataset lacks temperature data.",
      "This dataset contains no air density data column.",
      "The air density data column contains no valid data. This window cannot simulate turbine output in any time "
      "step.",
      "The air density data column has imperfect data recovery.",
      "because speed column lacks associated gust and SD data.",
      "because speed column lacks associated SD data.",
      "because speed column lacks associated gust data.",
      "lacks derating inputs (every derating curve needs at least two points), so Aeolyte will not model derating "
      "effects on that turbine.",
      "lacks high wind hysteresis cut out inputs, so Aeolyte will not model HWH effects on that turbine.",
      "lacks high wind hysteresis restart inputs, so Aeolyte will not model HWH effects on that turbine.",
      "lacks high wind hysteresis inputs, so Aeolyte will not model HWH effects on that turbine.",
      "lacks temperature shutdown and derating inputs, so Aeolyte will not model those effects on that turbine.",
      "You cannot model high wind hysteresis and scale the wind speed at the same time. You'll have to choose one or "
      "the other.",
  };
  return code >= 0 && static_cast<std::size_t>(code) < texts.size() ? texts[static_cast<std::size_t>(code)] : "";
}

std::string ComposeTurbineOutputMessage(const aeolyx_engine_lib::STurbineOutputIssue& issue) {
  std::string piece = issue.m_sPrefix;
  if (!issue.m_sSubject.empty()) {
    // Without a prefix the name opens the sentence, as in "The 'A' turbine lacks ..."; after a
    // prefix it is just quoted between spaces.
    piece += piece.empty() ? "The '" + issue.m_sSubject + "' turbine " : " '" + issue.m_sSubject + "' ";
  }
  return piece + GetTurbineOutputIssueText(issue.m_eCode) + issue.m_sText;
}

std::string ComposeTurbineOutputMessages(const std::vector<aeolyx_engine_lib::STurbineOutputIssue>& issues,
                                         bool resultsShown) {
  if (issues.empty()) {
    return {};
  }
  if (resultsShown) {
    // Nothing is sorted here; the caller's order decides which issue counts as the first.
    return ComposeTurbineOutputMessage(issues.front());
  }
  std::string text;
  for (const auto& issue : issues) {
    text += ComposeTurbineOutputMessage(issue) + "\n\n";
  }
  return text;
}

}  // namespace ui
