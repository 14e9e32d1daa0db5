/*
 * Joins a list of save errors into one text and one warning flag, with the wording of each error
 * left to the caller's function.
 */
#include "widgets/utilities/save_failure_message.h"

namespace ui {

SSaveFailureMessage MakeSaveFailureMessage(
    const std::vector<callbacks::general_exception>& errors,
    const std::function<std::string(const callbacks::general_exception&)>& sentence) {
  SSaveFailureMessage message;
  for (const callbacks::general_exception& error : errors) {
    message.m_bWarning = message.m_bWarning || error.GetCode() == 3;
  }
  // Only a lone error shows its detail; an empty list falls through to an empty text.
  if (errors.size() == 1) {
    message.m_strText = sentence(errors.front());
    if (!errors.front().GetDetail().empty()) {
      message.m_strText += "\nDetails: " + errors.front().GetDetail();
    }
    return message;
  }
  for (const callbacks::general_exception& error : errors) {
    message.m_strText += sentence(error) + "\r\n";
  }
  return message;
}

}  // namespace ui
