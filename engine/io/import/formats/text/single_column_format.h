#pragma once
// A single column of numbers: one number per line, perhaps after a few
// lines of text, without time stamps or delimiters.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextSingleColumn final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::SINGLE_COLUMN> {
 public:
  // Lines of numbers (text lines only before the first number) with none
  // of the delimiters of the other text formats; reads the detection
  // window at most.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Header and labels on the first line, data from the first number.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // None: the file has one column.
  std::string GetCandidateDelimiters() const override;
};

}  // namespace aeolyx_engine_lib
