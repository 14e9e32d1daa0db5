/*
 * Turns the outcome of opening files or importing datasets into a short headline and a longer
 * details text, and shows them in a message box when asked. GetFileOpenSummary picks the wording
 * from the overall status, and the per-status functions fill the summary they are handed. Import
 * and append results are first reduced to one common view, so counting and listing treat both
 * alike. Message texts come from the catalogue by key. Building a summary opens no window; that
 * happens only when Show is called on it afterwards.
 */
#include "app/file_open_summary.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/message_catalogue.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/io/workbookfiles/workbook_add_data_request.h"
#include "engine/vocabulary/import/result_status.h"

using aeolyx_engine_lib::CAppendResult;
using aeolyx_engine_lib::CModResultsFileImport;
using aeolyx_engine_lib::CWorkbookResultsAddData;
using aeolyx_engine_lib::CWorkbookSettingsAddData;
using aeolyx_engine_lib::EResultStatus;

namespace {

constexpr char kLineBreak[] = "\r\n";
// Upper limit on the results examined for one details text, which bounds the size of the message
// box. It counts results looked at, not lines written: a result skipped for its status still uses
// up a place, and one result can write several lines.
constexpr std::size_t kMostResultsListed = 50;

std::string Message(const std::string& key) { return CMessageCatalogue::Get().GetMessage(key); }

std::string QuotedFileName(const std::string& path) {
  const std::string name = file_functions::GetFileNameFromPath(path);
  return "'" + name + "'";
}

std::string GraveQuoted(const std::string& name) { return "`" + name + "`"; }

// The outcome of one file as the summary reads it, from an import or an
// append result.
struct SFileOutcome {
  // The reference members point into the result the view was made from, so a view must not outlive
  // the CWorkbookResultsAddData behind it.
  const std::string& m_sPath;
  // Held as an integer so that both kinds of result compare against the same RESULT_STATUS
  // constants.
  std::int32_t m_iStatus;
  const std::string& m_sErrorKey;
  const std::string& m_sErrorDetail;
  const std::vector<aeolyx_engine_lib::SErrorOrWarningMessage>& m_aWarnings;
  // True for an import result, false for an append result; the warnings list adds a warning's
  // detail only for imports.
  bool m_bImport;
};

SFileOutcome Outcome(const CModResultsFileImport& result) {
  return {result.m_sFilePath, result.m_iStatus, result.m_sErrorKey, result.m_sErrorDetail, result.m_aWarnings, true};
}
SFileOutcome Outcome(const CAppendResult& result) {
  return {result.m_sFileName, result.m_eStatus, result.m_sErrorKey, result.m_sErrorDetail, result.m_aWarnings, false};
}

// Each of the first `most` results, imports before appends.
void ForEachOutcome(const CWorkbookResultsAddData& results, std::size_t most,
                    const std::function<void(const SFileOutcome&)>& visit) {
  // One counter runs through both loops, so the limit covers the two lists together. With a limit
  // of 50 and 30 imports, at most 20 appends are visited; with 50 imports, the second loop returns
  // at its first append.
  std::size_t examined = 0;
  for (const CModResultsFileImport& result : results.m_aImportResults) {
    if (examined++ == most) {
      return;
    }
    visit(Outcome(result));
  }
  for (const CAppendResult& result : results.m_aAppendResults) {
    if (examined++ == most) {
      return;
    }
    visit(Outcome(result));
  }
}

std::size_t CountWithStatus(const CWorkbookResultsAddData& results, std::int32_t status) {
  std::size_t count = 0;
  // SIZE_MAX lifts the limit, so the count in the headline covers results that the details text
  // leaves out.
  ForEachOutcome(results, SIZE_MAX, [&](const SFileOutcome& outcome) { count += outcome.m_iStatus == status ? 1 : 0; });
  return count;
}

// The outcome of the only import result, else of the only append result,
// that `has` accepts; none otherwise.
std::optional<SFileOutcome> SingleOutcome(const CWorkbookResultsAddData& results,
                                          const std::function<bool(const SFileOutcome&)>& has) {
  // Each list is judged on its own size: one import beside five appends still qualifies. If the
  // sole import is not accepted, the sole append gets its turn.
  if (results.m_aImportResults.size() == 1 && has(Outcome(results.m_aImportResults.front()))) {
    return Outcome(results.m_aImportResults.front());
  }
  if (results.m_aAppendResults.size() == 1 && has(Outcome(results.m_aAppendResults.front()))) {
    return Outcome(results.m_aAppendResults.front());
  }
  return std::nullopt;
}

const std::string& FirstWarningKey(const SFileOutcome& outcome) {
  // Static because the function returns a reference, which must stay valid after the call when
  // there is no warning to point at.
  static const std::string none;
  return outcome.m_aWarnings.empty() ? none : outcome.m_aWarnings.front().m_sKey;
}

// Brings its own leading space, so callers can append it directly to a message and get no trailing
// blank when there is no detail.
std::string QuotedDetail(const std::string& detail) { return detail.empty() ? std::string() : " '" + detail + "'"; }

std::string Counted(std::size_t count, const char* one, const char* noun) {
  if (count == 0) {
    return {};
  }
  // The singular form carries its own article: 1 gives "a warning", 3 gives "3 warnings".
  return count == 1 ? std::string(one) : std::to_string(count) + " " + noun;
}

void SummariseSuccess(SFileOpenSummary& summary, const CWorkbookSettingsAddData& settings,
                      std::int64_t elapsedNanoseconds) {
  std::string& headline = summary.m_sHeadline;
  const std::size_t files = settings.m_asFiles.size();
  // A database request takes precedence over the file list here, and front() is reached only when
  // the matching size is exactly 1.
  if (const auto& request = settings.m_pDatabaseImportRequest) {
    const std::size_t datasets = request->m_aItems.size();
    headline = "Successfully imported ";
    headline += datasets == 1 ? "dataset " + GraveQuoted(request->m_aItems.front().m_parameters.m_strDatasetName)
                              : std::to_string(datasets) + " datasets";
  } else {
    headline = "Successfully opened ";
    headline += files == 1 ? QuotedFileName(settings.m_asFiles.front()) : std::to_string(files) + " files";
  }
  headline += " in " + date_time_functions::TimeSpanToText(elapsedNanoseconds) + ".";
}

void SummariseWarnings(SFileOpenSummary& summary, const CWorkbookResultsAddData& results,
                       const CWorkbookSettingsAddData& settings) {
  summary.m_bShow = true;
  std::string& headline = summary.m_sHeadline;
  const std::size_t files = settings.m_asFiles.size();
  // Counts results that have this status, not single messages: one file with three warnings still
  // reads "a warning".
  headline = "Encountered " + Counted(CountWithStatus(results, aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS),
                                      "a warning", "warnings");
  if (const auto& request = settings.m_pDatabaseImportRequest) {
    const std::size_t datasets = request->m_aItems.size();
    headline += " while importing ";
    headline += datasets == 1 ? "the " + GraveQuoted(request->m_aItems.front().m_parameters.m_strDatasetID) + " dataset"
                              : std::to_string(datasets) + " datasets";
  } else {
    headline += " while opening ";
    headline += files == 1 ? QuotedFileName(settings.m_asFiles.front()) : std::to_string(files) + " files";
  }
  // The sentence ends in the colon before what follows it, or in a full stop.
  summary.m_sDetails = headline + ":" + kLineBreak + kLineBreak;
  if (const auto single =
          SingleOutcome(results, [](const SFileOutcome& outcome) { return !FirstWarningKey(outcome).empty(); })) {
    // Added only after the details took their copy of the headline, since the details list the
    // same message below and would otherwise repeat it.
    headline += ": " + Message(FirstWarningKey(*single));
  } else {
    headline += ".";
  }
  ForEachOutcome(results, kMostResultsListed, [&](const SFileOutcome& outcome) {
    if (outcome.m_iStatus != aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS) {
      return;
    }
    std::string& details = summary.m_sDetails;
    // Names the file on each line only when several were opened; for a single file the headline
    // already does.
    const std::string fileName = files >= 2 ? file_functions::GetFileNameFromPath(outcome.m_sPath) + ":  " : "";
    if (outcome.m_aWarnings.empty()) {
      details += fileName + Message(FirstWarningKey(outcome)) + kLineBreak;
      return;
    }
    // Every warning of the file: each tells of something done to its data.
    for (const aeolyx_engine_lib::SErrorOrWarningMessage& warning : outcome.m_aWarnings) {
      details += fileName + Message(warning.m_sKey);
      if (outcome.m_bImport && !warning.m_sDetail.empty()) {
        details += " (" + warning.m_sDetail + ")";
      }
      details += kLineBreak;
    }
  });
}

void SummariseFailure(SFileOpenSummary& summary, const CWorkbookResultsAddData& results,
                      const CWorkbookSettingsAddData& settings, std::string_view legacyFormatVersion) {
  summary.m_bShow = true;
  summary.m_bWarningIcon = true;
  std::string& headline = summary.m_sHeadline;
  const std::size_t files = settings.m_asFiles.size();
  // Unlike the success and warning wording, the file list is looked at before the database
  // request, which counts only when there are no files.
  if (files >= 2) {
    headline = "Encountered " +
               Counted(CountWithStatus(results, aeolyx_engine_lib::RESULT_STATUS_FAILED), "an error", "errors") +
               " while attempting to open " + std::to_string(files) + " files";
  } else if (files == 1 && !legacyFormatVersion.empty()) {
    const std::string& path = settings.m_asFiles.front();
    // Keeps what follows the last slash of either kind: "C:\data\a.csv" has it at index 7, so the
    // name starts at 8. Without a separator find_last_of returns npos, and adding 1 wraps to 0,
    // which keeps the whole path.
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    headline = "'" + name + "' is a new format file (version " +
               std::string(legacyFormatVersion) + ")";
  } else if (files == 1) {
    headline = "Failed to open " + QuotedFileName(settings.m_asFiles.front());
  } else if (const auto& request = settings.m_pDatabaseImportRequest) {
    const std::size_t datasets = request->m_aItems.size();
    headline = "Failed to import ";
    headline += datasets == 1 ? "the " + GraveQuoted(request->m_aItems.front().m_parameters.m_strDatasetID) + " dataset"
                              : std::to_string(datasets) + " datasets";
  }
  // Copied before the cause joins the headline, because the list below states the cause itself.
  summary.m_sDetails = headline;

  if (const auto single =
          SingleOutcome(results, [](const SFileOutcome& outcome) { return !outcome.m_sErrorKey.empty(); })) {
    headline += ": " + Message(single->m_sErrorKey) + QuotedDetail(single->m_sErrorDetail);
  }
  std::string& details = summary.m_sDetails;
  details += std::string(":") + kLineBreak + kLineBreak;
  ForEachOutcome(results, kMostResultsListed, [&](const SFileOutcome& outcome) {
    if (outcome.m_iStatus != aeolyx_engine_lib::RESULT_STATUS_FAILED) {
      return;
    }
    if (files >= 2) {
      details += file_functions::GetFileNameFromPath(outcome.m_sPath) + ": ";
    }
    details += Message(outcome.m_sErrorKey) + QuotedDetail(outcome.m_sErrorDetail) + kLineBreak;
  });
}

// Combines the append results alone, leaving imports out, so that a cancelled append can be told
// from any other cancellation.
EResultStatus AppendStatus(const CWorkbookResultsAddData& results) {
  std::vector<EResultStatus> statuses;
  statuses.reserve(results.m_aAppendResults.size());
  for (const CAppendResult& result : results.m_aAppendResults) {
    statuses.push_back(result.m_eStatus);
  }
  return aeolyx_engine_lib::GetPartStatus(statuses, results.m_sErrorKey);
}

}  // namespace

void SFileOpenSummary::Show(IDocumentWindows& windows) const {
  if (!m_bShow) {
    return;
  }
  const EMessageIcon icon = m_bWarningIcon ? EMessageIcon::Warning : EMessageIcon::Information;
  // The details open with the headline's sentence, so they replace the headline and are not shown
  // beside it. With both texts empty no box appears.
  if (!m_sDetails.empty()) {
    windows.ShowMessageBox(m_sDetails, icon);
  } else if (!m_sHeadline.empty()) {
    windows.ShowMessageBox(m_sHeadline, icon);
  }
}

SFileOpenSummary GetFileOpenSummary(const CWorkbookResultsAddData& results, const CWorkbookSettingsAddData& settings,
                                    std::string_view legacyFormatVersion, std::int64_t elapsedNanoseconds) {
  SFileOpenSummary summary;
  switch (results.GetStatus()) {
    case aeolyx_engine_lib::RESULT_STATUS_SUCCESS:
      SummariseSuccess(summary, settings, elapsedNanoseconds);
      break;
    case aeolyx_engine_lib::RESULT_STATUS_SUCCESS_WITH_WARNINGS:
      SummariseWarnings(summary, results, settings);
      break;
    case aeolyx_engine_lib::RESULT_STATUS_CANCELLED:
      // Sets the icon but leaves m_bShow alone, as the success branch does; only warnings and
      // failures switch it on here.
      summary.m_bWarningIcon = true;
      summary.m_sHeadline = AppendStatus(results) == aeolyx_engine_lib::RESULT_STATUS_CANCELLED
                                ? "Append process cancelled."
                                : "Process cancelled.";
      summary.m_sDetails = summary.m_sHeadline;
      break;
    // Any status not named above is worded as a failure, including one added to the enum later.
    default:
      SummariseFailure(summary, results, settings, legacyFormatVersion);
      break;
  }
  return summary;
}
