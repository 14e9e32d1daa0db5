/*
 * Keeps the services that dialogs reach without being handed them: the profile, the prompts, the
 * report writer and the wording of exceptions. Until a setter has run, the pointers are null and
 * the functions empty, and the code below falls back or does nothing.
 */
#include "widgets/application_services.h"

#include "engine/foundation/system/general_exception.h"
#include "platform/window_placement.h"

namespace ui {

namespace {
// Neither object is owned here, so whoever sets one must keep it alive or set null before
// destroying it.
platform::CProfileStore* g_pProfile = nullptr;
platform::IUserPrompts* g_pPrompts = nullptr;
// A static inside a function is built on first use, so a setter works even when called during
// another file's static initialisation.
SSiteSuitabilityReportWriter& SiteSuitabilityReportWriter() {
  static SSiteSuitabilityReportWriter writer;
  return writer;
}
FExceptionSentence& ExceptionSentences() {
  static FExceptionSentence sentence;
  return sentence;
}
}  // namespace

void SetApplicationProfile(platform::CProfileStore* pProfile) { g_pProfile = pProfile; }
platform::CProfileStore* GetApplicationProfile() { return g_pProfile; }

void SetApplicationPrompts(platform::IUserPrompts* pPrompts) { g_pPrompts = pPrompts; }
platform::IUserPrompts* GetApplicationPrompts() { return g_pPrompts; }

void SetSiteSuitabilityReportWriter(SSiteSuitabilityReportWriter writer) {
  SiteSuitabilityReportWriter() = std::move(writer);
}
const SSiteSuitabilityReportWriter* GetSiteSuitabilityReportWriter() {
  const SSiteSuitabilityReportWriter& writer = SiteSuitabilityReportWriter();
  // A writer with only one of its two functions counts as none.
  return writer.loadDefinition && writer.writeReport ? &writer : nullptr;
}

std::string MakeReportNotWrittenText(const std::string& path, const std::string& reason) {
  return "Aeolyte could not write the report to " + path + (reason.empty() ? "" : ": " + reason) + ".";
}

void SetExceptionSentences(FExceptionSentence sentence) { ExceptionSentences() = std::move(sentence); }
std::string GetExceptionSentence(const callbacks::general_exception& exception) {
  const FExceptionSentence& sentence = ExceptionSentences();
  return sentence ? sentence(exception) : std::string(exception.what());
}

bool RestoreDialogPlacement(QWidget& window, const std::string& section) {
  // Without a section or a profile nothing is restored, and false tells the caller so.
  if (section.empty() || g_pProfile == nullptr) {
    return false;
  }
  return platform::RestoreWindowPlacement(window, *g_pProfile, section, platform::kDialogPlacementForm);
}

void SaveDialogPlacement(const QWidget& window, const std::string& section) {
  if (section.empty() || g_pProfile == nullptr) {
    return;
  }
  platform::SaveWindowPlacement(window, *g_pProfile, section, platform::kDialogPlacementForm);
}

}  // namespace ui
