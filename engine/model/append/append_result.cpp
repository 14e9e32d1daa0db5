/*
 * Keeps the outcome of appending files: each result collects an error or warnings, and the list
 * derives one overall status from its results. A failure shuts out warnings: SetError drops those
 * already there, and AddWarning ignores new ones until the status is changed, as Reset does.
 * Loading branches on the stored version, and the two oldest forms pass their stored error to the
 * same message methods, so a failure read that way keeps no warnings either.
 */
#include "engine/model/append/append_result.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"

namespace aeolyx_engine_lib {
namespace {

// A tab separates the joined details of one warning, so a tab inside a detail would look like the
// start of another.
std::string WithoutTabs(std::string text) {
  std::erase(text, '\t');
  return text;
}

// Counted lists of records read from older results; each element takes at
// least its u16 version and two text lengths, or one text length.
constexpr std::uint64_t kMessageRecordBytes = 2 + 8 + 8;
constexpr std::uint64_t kTextBytes = 8;

}  // namespace

CAppendResult::~CAppendResult() = default;

void CAppendResult::Reset() {
  m_eStatus = RESULT_STATUS_SUCCESS;
  m_sErrorKey.clear();
  m_sErrorDetail.clear();
  m_discrepancies = CDiscrepancyList();
  m_aWarnings.clear();
}

void CAppendResult::SetError(const std::string& key, const std::string& detail) {
  m_aWarnings.clear();
  m_eStatus = RESULT_STATUS_FAILED;
  m_sErrorKey = key;
  m_sErrorDetail = detail;
}

void CAppendResult::SetErrorFromText(const std::string& text) {
  if (IsMessageKey(text)) {
    SetError(text, std::string());
  } else {
    // This path never fails the result: a sentence turns a success into a success with warnings,
    // and is dropped if the result has already failed.
    AddWarning("ERROR_APPEND_PROCESS_FAILED", text);
  }
}

void CAppendResult::AddWarning(const std::string& key, const std::string& detail) {
  if (m_eStatus == RESULT_STATUS_FAILED) {
    return;
  }
  // Other statuses, such as cancelled, stay as they are, though the warning is still recorded.
  if (m_eStatus == RESULT_STATUS_NONE || m_eStatus == RESULT_STATUS_SUCCESS) {
    m_eStatus = RESULT_STATUS_SUCCESS_WITH_WARNINGS;
  }
  const auto found = std::find_if(m_aWarnings.begin(), m_aWarnings.end(),
                                  [&key](const SErrorOrWarningMessage& warning) { return warning.m_sKey == key; });
  if (found == m_aWarnings.end()) {
    m_aWarnings.push_back(SErrorOrWarningMessage{key, WithoutTabs(detail)});
    return;
  }
  if (detail.empty()) {
    return;
  }
  if (found->m_sDetail.empty()) {
    found->m_sDetail = WithoutTabs(detail);
  } else {
    // Details "a", an empty one and "b" under the same key end as one warning with "a", a tab and
    // "b".
    found->m_sDetail += '\t' + WithoutTabs(detail);
  }
}

void CAppendResult::AddWarningFromText(const std::string& text) {
  if (IsMessageKey(text)) {
    AddWarning(text, std::string());
  } else {
    AddWarning("WARNING_APPEND_UNKNOWN", text);
  }
}

void CAppendResult::save(cereal::BinaryOutputArchive& ar) const {
  ar(static_cast<std::uint16_t>(kRecordVersion), m_sFileName, static_cast<std::int32_t>(m_eStatus), m_nTimeSteps,
     m_sErrorKey, m_sErrorDetail);
  m_discrepancies.save(ar);
  ar(static_cast<std::uint64_t>(m_aWarnings.size()));
  for (const SErrorOrWarningMessage& warning : m_aWarnings) {
    ar(warning.m_sKey, warning.m_sDetail);
  }
  ar(static_cast<std::uint8_t>(m_bMasterChanged));
}

void CAppendResult::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t version = utilities::LoadArchiveSchema(ar, kRecordVersion, "CAppendResult");
  if (version == 0) {
    LoadVersion0(ar);
    return;
  }
  if (version == 1) {
    LoadVersion1(ar);
    return;
  }
  utilities::LoadArchiveText(ar, m_sFileName);
  utilities::LoadEnum(ar, m_eStatus);
  // Version 2 has the same layout as version 3 but without the time steps, so -1 stands for an
  // unknown number.
  m_nTimeSteps = -1;
  if (version >= 3) {
    ar(m_nTimeSteps);
  }
  utilities::LoadArchiveText(ar, m_sErrorKey);
  utilities::LoadArchiveText(ar, m_sErrorDetail);
  m_discrepancies.load(ar);
  const std::uint64_t count = utilities::LoadArchiveCount(ar, 2 * kTextBytes);
  std::vector<SErrorOrWarningMessage> warnings(static_cast<std::size_t>(count));
  for (SErrorOrWarningMessage& warning : warnings) {
    utilities::LoadArchiveText(ar, warning.m_sKey);
    utilities::LoadArchiveText(ar, warning.m_sDetail);
  }
  m_aWarnings.swap(warnings);
  utilities::LoadBool(ar, m_bMasterChanged);
}

// The error as a text and the warnings as texts, each a key or a sentence.
// A stored result without an error text keeps its status: only a failure
// is read as one, and no sentence is lost.
void CAppendResult::LoadVersion0(cereal::BinaryInputArchive& ar) {
  std::string errorText;
  utilities::LoadArchiveText(ar, m_sFileName);
  utilities::LoadEnum(ar, m_eStatus);
  utilities::LoadArchiveText(ar, errorText);
  m_discrepancies.load(ar);
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kTextBytes);
  std::vector<std::string> warningTexts(static_cast<std::size_t>(count));
  for (std::string& text : warningTexts) {
    utilities::LoadArchiveText(ar, text);
  }
  utilities::LoadBool(ar, m_bMasterChanged);
  // The fields are emptied before the old texts are replayed, because AddWarning merges into
  // whatever warnings the object already holds.
  m_nTimeSteps = -1;
  m_sErrorKey.clear();
  m_sErrorDetail.clear();
  m_aWarnings.clear();
  if (m_eStatus == RESULT_STATUS_FAILED && !errorText.empty() && !IsMessageKey(errorText)) {
    // A failure stays one, and its sentence is kept as the error's detail.
    SetError("ERROR_APPEND_PROCESS_FAILED", errorText);
  } else if (!errorText.empty()) {
    // A message key makes the result failed whatever status was stored; a sentence on a result
    // that had not failed becomes a warning.
    SetErrorFromText(errorText);
  }
  // Sentences share the key "WARNING_APPEND_UNKNOWN", so several of them become one warning with
  // their texts joined by tabs.
  for (const std::string& text : warningTexts) {
    AddWarningFromText(text);
  }
}

// The error and the warnings as message records. A stored result without
// an error key succeeded and keeps its status and warnings.
void CAppendResult::LoadVersion1(cereal::BinaryInputArchive& ar) {
  SErrorOrWarningMessage error;
  utilities::LoadArchiveText(ar, m_sFileName);
  utilities::LoadEnum(ar, m_eStatus);
  error.load(ar);
  m_discrepancies.load(ar);
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMessageRecordBytes);
  std::vector<SErrorOrWarningMessage> warnings(static_cast<std::size_t>(count));
  for (SErrorOrWarningMessage& warning : warnings) {
    warning.load(ar);
  }
  utilities::LoadBool(ar, m_bMasterChanged);
  m_nTimeSteps = -1;
  m_sErrorKey.clear();
  m_sErrorDetail.clear();
  m_aWarnings.swap(warnings);
  // This must follow the swap and the clearing above: SetError sets the failed status and empties
  // the warnings just taken over, which a later swap would bring back.
  if (!error.m_sKey.empty()) {
    SetError(error.m_sKey, error.m_sDetail);
  }
}

EResultStatus CAppendFileResultList::GetStatus() const {
  const auto has = [this](auto predicate) {
    return std::any_of(m_aFileResults.begin(), m_aFileResults.end(),
                       [&predicate](const CAppendResult& result) { return predicate(result.m_eStatus); });
  };
  // Tested first, because the next check finds no unsuccessful file in an empty list and would
  // report success.
  if (m_aFileResults.empty()) {
    return RESULT_STATUS_FAILED;
  }
  if (!has([](EResultStatus s) { return s != RESULT_STATUS_SUCCESS; })) {
    return RESULT_STATUS_SUCCESS;
  }
  // Cancelled counts only when it stands alone. Cancelled beside a success gives success with
  // warnings, and cancelled beside a failure gives failed.
  if (m_aFileResults.size() == 1 && m_aFileResults.front().m_eStatus == RESULT_STATUS_CANCELLED) {
    return RESULT_STATUS_CANCELLED;
  }
  if (has([](EResultStatus s) { return s == RESULT_STATUS_SUCCESS || s == RESULT_STATUS_SUCCESS_WITH_WARNINGS; })) {
    return RESULT_STATUS_SUCCESS_WITH_WARNINGS;
  }
  return RESULT_STATUS_FAILED;
}

bool CAppendFileResultList::TookEffect() const {
  const EResultStatus status = GetStatus();
  return status == RESULT_STATUS_SUCCESS || status == RESULT_STATUS_SUCCESS_WITH_WARNINGS;
}

// The list's own flag is not stored, so a saved list carries this fact only through the flags of
// its files.
bool CAppendFileResultList::ChangedExistingData() const {
  return m_bMasterChanged || std::any_of(m_aFileResults.begin(), m_aFileResults.end(),
                                         [](const CAppendResult& result) { return result.m_bMasterChanged; });
}

void CAppendFileResultList::SetErrorOnLastFile(const std::string& text) {
  if (m_aFileResults.empty()) {
    m_aFileResults.emplace_back();
  }
  m_aFileResults.back().SetErrorFromText(text);
}

void CAppendFileResultList::SetCancelled() {
  m_aFileResults.clear();
  // Leaves exactly one entry, which is what GetStatus needs to report cancelled. The list's own
  // master-changed flag is kept.
  m_aFileResults.emplace_back().m_eStatus = RESULT_STATUS_CANCELLED;
}

void CAppendFileResultList::SaveFileResults(cereal::BinaryOutputArchive& ar) const {
  ar(static_cast<std::uint64_t>(m_aFileResults.size()));
  for (const CAppendResult& result : m_aFileResults) {
    result.save(ar);
  }
}

void CAppendFileResultList::LoadFileResults(cereal::BinaryInputArchive& ar) {
  // A result takes at least its version, file name, status, error text,
  // an empty discrepancy list, a warning count and its flag.
  constexpr std::uint64_t kLeastResultBytes = 2 + 8 + 4 + 8 + 2 + 8 + 1 + 8 + 1;
  // The least size adds up to 42 bytes and fits version 0, the smallest form. Version 3 needs 12
  // more, for the time steps and a second error text, so the bound holds for it too.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kLeastResultBytes);
  // CAppendResult::load fills its object field by field, so results are read into a local list; if
  // one throws, the current list is untouched.
  std::vector<CAppendResult> results(static_cast<std::size_t>(count));
  for (CAppendResult& result : results) {
    result.load(ar);
  }
  m_aFileResults.swap(results);
}

}  // namespace aeolyx_engine_lib
