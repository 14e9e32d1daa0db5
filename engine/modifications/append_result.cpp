/*
 * Records how an append ended, as a status with either one error or a list of warnings. The
 * one-argument forms decide whether a text is a key or free wording and pass it to the
 * two-argument forms, which alone change the state.
 */
#include "engine/modifications/append_result.h"

#include <algorithm>

namespace aeolyx_engine_lib {
namespace {

// "^[0-9A-Z_]+$"
bool IsKey(const std::string& text) {
  // The empty test is needed because all_of is true for an empty range, which would make an empty
  // text a key.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_'; });
}

}  // namespace

void CAppendResult::SetError(const std::string& text) {
  if (IsKey(text)) {
    SetError(text, std::string());
  } else {
    SetError("ERROR_APPEND_PROCESS_FAILED", text);
  }
}

void CAppendResult::SetError(const std::string& key, const std::string& subject) {
  m_aWarnings.clear();
  m_eStatus = STATUS_ERROR;
  m_sErrorKey = key;
  m_sErrorDetail = subject;
}

void CAppendResult::AddWarning(const std::string& text) {
  if (IsKey(text)) {
    AddWarning(text, std::string());
  } else {
    AddWarning("WARNING_APPEND_UNKNOWN", text);
  }
}

void CAppendResult::AddWarning(const std::string& key, const std::string& detail) {
  m_aWarnings.emplace_back(key, detail);
  // The larger status wins: 1 rises to 2, while an error stays at 5 and still gains the warning in
  // its list.
  m_eStatus = std::max<std::int32_t>(m_eStatus, STATUS_APPENDED_WITH_WARNINGS);
}

}  // namespace aeolyx_engine_lib
