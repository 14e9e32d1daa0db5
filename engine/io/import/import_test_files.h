#pragma once
// Test support: small files written into a temporary folder and opened as
// import files, and a receiver that keeps the status texts.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/reading/memory_mapped_import_file.h"
#include "engine/io/import/sections/raw_data_container.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"
#include "platform/files.h"

namespace aeolyx_engine_lib::testing_support {

// The number with a leading zero below ten, as stamps write it.
inline std::string Two(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

class CStatusReceiver : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string& text, bool /*flag*/) override { m_asTexts.push_back(text); }
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  void WriteToLog(const std::string& text) override { m_asLogLines.push_back(text); }
  // Whether a status text (a log line) was reported.
  bool HasStatus(const std::string& text) const;
  bool HasLogLine(const std::string& text) const;
  // The warning or error of that key; null when none was reported.
  std::unique_ptr<callbacks::general_exception> FindException(const std::string& key) const;

  std::vector<std::string> m_asTexts;
  std::vector<std::string> m_asLogLines;

 private:
  std::thread::id m_owner = std::this_thread::get_id();
};

class CTestFolder {
 public:
  // The receiver keeps a log, so that log lines reach it.
  CTestFolder() : m_sFolder(platform::CreateUniqueTempFolder("aeolyte_import_")) {
    m_pReceiver->OpenLogFile(utilities::WCharFromUTF8(m_sFolder + "import.log"), false);
  }
  CTestFolder(const CTestFolder&) = delete;
  CTestFolder& operator=(const CTestFolder&) = delete;
  ~CTestFolder() { std::filesystem::remove_all(m_sFolder); }

  // Writes the bytes as a file of the folder; its path.
  std::string Write(const std::string& bytes, const std::string& name = "file.txt") const {
    const std::string path = m_sFolder + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::unique_ptr<CMemoryMappedImportFile> Open(const std::string& bytes, bool wizard = false) {
    return OpenAs(bytes, "f" + std::to_string(m_nFiles++) + ".txt", wizard);
  }
  std::unique_ptr<CMemoryMappedImportFile> OpenAs(const std::string& bytes, const std::string& name,
                                                  bool wizard = false) {
    return std::make_unique<CMemoryMappedImportFile>(Write(bytes, name), wizard, m_pReceiver);
  }
  const std::shared_ptr<CStatusReceiver>& GetReceiver() const { return m_pReceiver; }

 private:
  std::string m_sFolder;
  int m_nFiles = 0;
  std::shared_ptr<CStatusReceiver> m_pReceiver = std::make_shared<CStatusReceiver>();
};

// A file after the detection steps that come before its time stamps, as
// the importer holds it: delimiter, header and label lines (no format
// claims the file), number style.
struct SPreparedFile {
  SPreparedFile(CTestFolder& folder, const std::string& text, const std::string& name = {});
  // The same for a file of the repository's test data.
  SPreparedFile(const std::string& path, const std::shared_ptr<CStatusReceiver>& receiver);

  std::unique_ptr<CMemoryMappedImportFile> file;
  CTextFileReadSettings settings;

 private:
  void Prepare();
};

// A file read as the importer reads it, up to its prepared sections: the
// detection stages of the registry (with the file type the user chose, or
// none), the time stamps, the rows and the preparation of the sections.
struct SImportedSections {
  SImportedSections(const std::string& path, std::int32_t fileType,
                    const std::shared_ptr<CStatusReceiver>& receiver);

  CImportFileFormatHandler formats;
  CTextFileReadSettings settings;
  std::unique_ptr<CMemoryMappedImportFile> file;
  CRawDataContainer container;
  // Every stage passed.
  bool prepared = false;

  // The single section; fails the test when there is not exactly one.
  SFileTimeSeriesSection& Section() const;
  // The prepared column of that ID; fails the test when there is none.
  const SColumnDataAndMetaData& Column(const std::string& id) const;

 private:
  void Read(std::int32_t fileType);
};

// What one prepared column of a read section is expected to hold.
struct SExpectedColumn {
  const char* id;
  const char* label;
  std::int32_t type;
  std::int32_t subtype;
  float height;
  std::int32_t units;
  float first;
  float last;
};
// Checks each expected column's label, type, subtype, height, units and
// first and last values; every one holds `steps` values.
void ExpectColumns(const SImportedSections& read, const std::vector<SExpectedColumn>& expected, std::size_t steps);

// The file as UTF-16 bytes, little- or big-endian, with or without its
// byte-order mark; `text` is ASCII or UTF-8.
std::string ToUtf16Bytes(const std::u16string& text, bool bigEndian, bool withMark);

// The whole file as bytes; empty when it does not open.
std::string ReadFileBytes(const std::string& path);

// A location's latitude in signed decimal degrees, south negative.
inline double SignedLatitude(const CLocation& location) {
  return location.m_DD.m_cLatitudeHemisphere == 'S' ? -location.m_DD.m_dLatitude : location.m_DD.m_dLatitude;
}

// A location's longitude in signed decimal degrees, west negative.
inline double SignedLongitude(const CLocation& location) {
  return location.m_DD.m_cLongitudeHemisphere == 'W' ? -location.m_DD.m_dLongitude : location.m_DD.m_dLongitude;
}

// The path of a file of the repository's test data.
std::string TestDataPath(const std::string& name);

}  // namespace aeolyx_engine_lib::testing_support
