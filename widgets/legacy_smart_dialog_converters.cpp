/*
 * Handles the user-facing side of an import: it asks for a converter's location or an encryption
 * code, runs the import configuration and stores a chosen location in the profile. Error key
 * strings select the dialog or the profile entry, and answers come back through reference
 * parameters. The dialog methods do nothing off the owner thread. The configuration step is a
 * function that must be installed through SetImportConfigurationDialog first; until then it is
 * skipped. Time spent in the dialogs is added to one process-wide counter.
 */
#include <atomic>
#include <chrono>
#include <memory>

#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/dlg_alert_converter.h"
#include "widgets/legacy_smart_dialog.h"
#include "widgets/utilities/profile_functions.h"

namespace ui {
namespace {

// The profile entries of "Settings" that keep the converters' locations.
const char* LocationEntryOfKey(const std::string& errorKey) {
  if (errorKey == "ERROR_SYMPHONIE_PRO_NOT_FOUND") {
    return "SymPROLocation";
  }
  if (errorKey == "ERROR_SDR_NOT_FOUND") {
    return "SDRLocation";
  }
  if (errorKey == "ERROR_ZPH2CSV_NOT_FOUND") {
    return "ZPH2CSVLocation";
  }
  // Null tells RememberConverterLocation that the key has no location to store, as with the
  // encryption keys.
  return nullptr;
}

FConfigureImportedDataset& ImportConfigurationDialog() {
  // Built on the first call, so it exists even when another static initialiser is the first to
  // install a function.
  static FConfigureImportedDataset configure;
  return configure;
}

// In nanoseconds; atomic so that a thread other than the one showing dialogs can read it.
std::atomic<std::int64_t> g_nTimeWaitingForUser{0};

// Adds its lifetime to the time spent waiting for the user.
class CWaitingForUser {
 public:
  CWaitingForUser() = default;
  // A copy would add the same wait a second time when it is destroyed.
  CWaitingForUser(const CWaitingForUser&) = delete;
  CWaitingForUser& operator=(const CWaitingForUser&) = delete;
  ~CWaitingForUser() {
    g_nTimeWaitingForUser +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_started).count();
  }

 private:
  std::chrono::steady_clock::time_point m_started = std::chrono::steady_clock::now();
};

}  // namespace

// A running total that is never reset: the wait during one operation is the difference of two
// readings. A dialog still open is not yet counted.
std::int64_t GetTimeWaitingForUser() { return g_nTimeWaitingForUser; }

void SetImportConfigurationDialog(FConfigureImportedDataset configure) {
  ImportConfigurationDialog() = std::move(configure);
}

void CLegacySmartDialog::ConfigureImportedDatasets(aeolyx_engine_lib::CWorkbook& workbook, std::string& errorKey,
                                                   std::int32_t timeStampPosition) {
  const FConfigureImportedDataset& configure = ImportConfigurationDialog();
  const std::vector<aeolyx_engine_lib::CDataset*> datasets = workbook.GetAllDatasets();
  // These returns leave errorKey as it was, so a skipped configuration does not count as a
  // cancelled import. The empty check also guards front() below.
  if (!IsOwnerThread() || !configure || datasets.empty()) {
    return;
  }
  const CWaitingForUser waiting;
  if (configure(workbook, datasets.front()->m_sDatasetID, timeStampPosition, this) != IDOK) {
    errorKey = "ERROR_IMPORT_CANCELLED";
  }
}

bool CLegacySmartDialog::RequestConverterInput(const std::string& errorKey, bool bMoreFiles, const std::string& text,
                                               std::string& answer) {
  if (!IsOwnerThread()) {
    return false;
  }
  if (errorKey == "ERROR_SYMPHONIE_PRO_NOT_FOUND" || errorKey == "ERROR_SDR_NOT_FOUND") {
    std::unique_ptr<CDlgAlertConverterLocation> dialog;
    if (errorKey == "ERROR_SDR_NOT_FOUND") {
      dialog = std::make_unique<CDlgAlertSDRLocation>(text, bMoreFiles);
    } else {
      dialog = std::make_unique<CDlgAlertSymPROLocation>(text, bMoreFiles);
    }
    // The timer lives in the if statement, so it stops on both paths: at the return after a
    // cancel, and before the path is read after OK.
    if (const CWaitingForUser waiting; dialog->DoModal() != IDOK) {
      return false;
    }
    // Written after OK alone; on a false return the caller's answer is unchanged.
    answer = dialog->GetPath();
    return true;
  }
  if (errorKey == "ERROR_SYMPHONIE_PRO_ENCRYPTED_FILE" || errorKey == "ERROR_SDR_ENCRYPTED_FILE") {
    std::unique_ptr<CDlgAlertEncryptionCode> dialog;
    if (errorKey == "ERROR_SDR_ENCRYPTED_FILE") {
      dialog = std::make_unique<CDlgAlertSDREncryptionCode>(text, bMoreFiles);
    } else {
      dialog = std::make_unique<CDlgAlertSymPROEncryptionCode>(text, bMoreFiles);
    }
    if (const CWaitingForUser waiting; dialog->DoModal() != IDOK) {
      return false;
    }
    answer = dialog->GetCode();
    return true;
  }
  // The ZephIR converter is only located through the options.
  return false;
}

void CLegacySmartDialog::RememberConverterLocation(const std::string& errorKey,
                                                   const std::string& /*previousLocation*/,
                                                   const std::string& newLocation) {
  const char* pEntry = LocationEntryOfKey(errorKey);
  utilities::IProfileApplication* pApplication = utilities::GetProfileApplication();
  if (!IsOwnerThread() || pEntry == nullptr || pApplication == nullptr) {
    return;
  }
  utilities::WriteProfileString(*pApplication, "Settings", pEntry, newLocation);
}

}  // namespace ui
