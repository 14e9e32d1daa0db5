#pragma once
// Test support of the import wizard: files written into a temporary folder
// and opened as the importer opens them.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/vocabulary/import/timed_scan_results.h"
#include "platform/files.h"
#include "ui/importwizard/import_line_table.h"

namespace ui::testing_support {

struct SQuietReceiver : public callbacks::ICallbackReceiver {
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  std::thread::id GetOwnerThreadId() const override { return m_owner; }

  std::thread::id m_owner = std::this_thread::get_id();
};

class CWizardTestFolder {
 public:
  CWizardTestFolder() : m_sFolder(platform::CreateUniqueTempFolder("aeolyte_wizard_")) {}
  CWizardTestFolder(const CWizardTestFolder&) = delete;
  CWizardTestFolder& operator=(const CWizardTestFolder&) = delete;
  ~CWizardTestFolder() { std::filesystem::remove_all(m_sFolder); }

  // Writes the bytes as a file of the folder; its path.
  std::string Write(const std::string& bytes, const std::string& name) const {
    const std::string path = m_sFolder + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile> Open(const std::string& bytes,
                                                                   const std::string& name = "file.txt") {
    return std::make_unique<aeolyx_engine_lib::CMemoryMappedImportFile>(Write(bytes, name), true, m_pReceiver);
  }
  const std::string& GetFolder() const { return m_sFolder; }
  const std::shared_ptr<SQuietReceiver>& GetReceiver() const { return m_pReceiver; }

 private:
  std::string m_sFolder;
  std::shared_ptr<SQuietReceiver> m_pReceiver = std::make_shared<SQuietReceiver>();
};

// A file of a few lines, scanned to its end into a table of its lines.
struct SScannedFile {
  explicit SScannedFile(const std::string& bytes) : file(folder.Open(bytes)) { table.Scan(*file, scan, -1, {}); }

  CWizardTestFolder folder;
  std::unique_ptr<aeolyx_engine_lib::CMemoryMappedImportFile> file;
  aeolyx_engine_lib::CTimedScanResults scan;
  CImportLineTable table;
};

}  // namespace ui::testing_support
