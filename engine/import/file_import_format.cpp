#include "engine/import/file_import_format.h"

namespace aeolyx_engine_lib {

IFileImportFormat::~IFileImportFormat() = default;

bool IFileImportFormat::LocateHeaderLines(CMemoryMappedImportFile& /*file*/, CTextFileReadSettings& /*settings*/,
                                          CTimedScanResults& /*scan*/) {
  return false;
}

bool IFileImportFormat::IsFileTypeByColumnLabels(CMemoryMappedImportFile& /*file*/,
                                                 CTextFileReadSettings& /*settings*/) {
  return false;
}

CColumnLabelRules IFileImportFormat::GetColumnLabelRules() const { return {}; }

CImportFileFormatHandler::CImportFileFormatHandler() = default;

CImportFileFormatHandler::~CImportFileFormatHandler() = default;

IFileImportFormat* CImportFileFormatHandler::GetFileType(std::int32_t typeID) const {
  for (const auto& format : m_apFormats) {
    if (format->GetFileTypeID() == typeID) {
      return format.get();
    }
  }
  return nullptr;
}

}  // namespace aeolyx_engine_lib
