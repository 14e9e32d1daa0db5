#pragma once
// The interface of an import format, as far as the detection steps of the
// import file ask it, and the registry that holds one format per type
// identifier for one import. Import code never switches on the format: it
// asks every format in ascending type-identifier order, or the one format
// whose identifier the text-import settings carry.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/callback_transmitter.h"
#include "engine/import/column_label_rules.h"

namespace aeolyx_engine_lib {

class CMemoryMappedImportFile;
class CTextFileReadSettings;
class CTimedScanResults;

class IFileImportFormat : public callbacks::CCallbackTransmitter {
 public:
  ~IFileImportFormat() override;

  virtual std::string GetFileTypeName() const = 0;
  // The persistent type identifier (EFileTypes).
  virtual std::int32_t GetFileTypeID() const = 0;
  // For a file known to be of this format: places the header start, the
  // label line and the data start by the format's layout. False (the
  // default) leaves them to the file's own detection.
  virtual bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                                 CTimedScanResults& scan);
  // Whether the file's column labels show the format; it may fill the
  // settings. Default false.
  virtual bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings);
  // The rules that type columns and recognise label lines, in order;
  // default none.
  virtual CColumnLabelRules GetColumnLabelRules() const;
};

class CImportFileFormatHandler : public callbacks::CCallbackTransmitter {
 public:
  CImportFileFormatHandler();
  CImportFileFormatHandler(const CImportFileFormatHandler&) = delete;
  CImportFileFormatHandler& operator=(const CImportFileFormatHandler&) = delete;
  ~CImportFileFormatHandler() override;

  // Null for an identifier that no format has; the handler keeps the
  // format.
  IFileImportFormat* GetFileType(std::int32_t typeID) const;
  // In ascending type-identifier order.
  const std::vector<std::unique_ptr<IFileImportFormat>>& GetFormats() const { return m_apFormats; }

 protected:
  std::vector<std::unique_ptr<IFileImportFormat>> m_apFormats;
};

}  // namespace aeolyx_engine_lib
