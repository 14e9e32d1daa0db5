#pragma once
// What the user is told after files entered the workbook (an open, an add,
// an append or a database import): a one-line headline for the status bar
// and, for warnings and failures, a message with one line per file.

#include <cstdint>
#include <string>
#include <string_view>

#include "app/document_windows.h"

namespace aeolyx_engine_lib {
class CWorkbookResultsAddData;
class CWorkbookSettingsAddData;
}  // namespace aeolyx_engine_lib

struct SFileOpenSummary {
  // Show puts up a message box only when set.
  bool m_bShow = false;
  // The message takes the warning icon, otherwise the information icon.
  bool m_bWarningIcon = false;
  std::string m_sHeadline;
  std::string m_sDetails;  // lines end in "\r\n"

  // The details, or without them the headline, in a message box with an OK
  // button when the show flag is set; nothing otherwise.
  void Show(IDocumentWindows& windows) const;
};

// `legacyFormatVersion`: the format version noted when the workbook importer
// converted an older file; empty without such a note. Message keys become
// the catalogue's sentences. The details list files from the first 50
// results only, so that a large open gives a message that fits the screen.
SFileOpenSummary GetFileOpenSummary(const aeolyx_engine_lib::CWorkbookResultsAddData& results,
                                    const aeolyx_engine_lib::CWorkbookSettingsAddData& settings,
                                    std::string_view legacyFormatVersion, std::int64_t elapsedNanoseconds);
