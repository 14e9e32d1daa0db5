#pragma once
// What the windows of the user interface use of the application object:
// its settings profile (window placements) and the prompts through which
// windows ask the user. The application installs both at start-up on the
// user-interface thread, before its first window, and removes them before
// it ends; tests install their own. Neither is owned here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CReportDefinition;
class CVizadivaExtremeWind;
class CVizadivaTurbineSpacing;
class CVizadivaTurbulenceBySectorCaboodle;
class CVizadivaTurbulenceBySpeedCaboodle;
class CWorkbook;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace callbacks {
class general_exception;
}

namespace platform {
class CProfileStore;
class IUserPrompts;
}  // namespace platform

namespace ui {

void SetApplicationProfile(platform::CProfileStore* pProfile);
// Null while none is installed: windows then keep no placement.
platform::CProfileStore* GetApplicationProfile();

void SetApplicationPrompts(platform::IUserPrompts* pPrompts);
// Null while none is installed: nothing is asked.
platform::IUserPrompts* GetApplicationPrompts();

// The sentence users read for an engine exception: the application
// installs its message catalogue's; without it the exception's key.
using FExceptionSentence = std::function<std::string(const callbacks::general_exception&)>;
void SetExceptionSentences(FExceptionSentence sentence);
std::string GetExceptionSentence(const callbacks::general_exception& exception);

// The basic site suitability window's report, which the report generator
// (above the windows) writes: the application installs it at start-up.
// The window hands over its own units; the writer takes copies.
struct SSiteSuitabilityReport {
  aeolyx_engine_lib::CWorkbook& workbook;
  const std::vector<std::string>& datasetIDs;
  const aeolyx_engine_lib::TriKey& speedColumn;
  const aeolyx_engine_lib::CFilterCriteria& filter;
  const aeolyx_engine_lib::CVizadivaTurbulenceBySpeedCaboodle& bySpeed;
  const aeolyx_engine_lib::CVizadivaTurbulenceBySectorCaboodle& bySector;
  const aeolyx_engine_lib::CVizadivaTurbineSpacing& spacing;
  const aeolyx_engine_lib::CVizadivaExtremeWind& extremeWind;
};
// The outcomes of writing it.
enum class ESiteSuitabilityReportResult { WRITTEN = 0, NOT_BUILT = 2, NOT_WRITTEN = 3, NOTHING_TO_REPORT = 4 };
// A save dialog's file type for a report's web page form, to stand after
// the Word document's: a word processor without a reader of the Word
// document's MIME form (LibreOffice Writer) opens this one whole. The
// writer picks the form by the chosen path's extension.
inline constexpr const char* kWebReportFileType = "Web Page with Pictures (*.htm)|*.htm;*.html|";
struct SSiteSuitabilityReportWriter {
  // The report's definition; null when none can be read.
  std::function<std::unique_ptr<aeolyx_engine_lib::CReportDefinition>()> loadDefinition;
  // Builds the document of the definition's sections and writes it to the
  // UTF-8 path: the web page for ".htm" and ".html", the Word document
  // otherwise. `whyNotWritten` gets the reason of NOT_WRITTEN.
  std::function<ESiteSuitabilityReportResult(const SSiteSuitabilityReport& report,
                                             aeolyx_engine_lib::CReportDefinition& definition,
                                             const std::string& path, std::string& whyNotWritten)>
      writeReport;
};
// The message of a report that could not be written to the path, with the
// reason in the program's words ("the folder /data does not exist").
std::string MakeReportNotWrittenText(const std::string& path, const std::string& reason);
// Empty functions remove it.
void SetSiteSuitabilityReportWriter(SSiteSuitabilityReportWriter writer);
// Null while none is installed.
const SSiteSuitabilityReportWriter* GetSiteSuitabilityReportWriter();

// A dialog's placement under its section ("WindowPlacement-" and its
// name). Nothing without a section or without a profile. Restore answers
// whether a placement was stored and applied.
bool RestoreDialogPlacement(QWidget& window, const std::string& section);
void SaveDialogPlacement(const QWidget& window, const std::string& section);

}  // namespace ui
