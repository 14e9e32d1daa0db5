#pragma once
// NRG SymphoniePRO files: text exports and RLD binary files, which the
// vendor's desktop program exports as text.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextRLD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_RLD> {
 public:
  // An ".rld" file is exported as text by the program the preferences
  // name; the settings then name the text file (type 28). CONVERTER_NOT_FOUND
  // when no program is named; the program's failures are thrown as their
  // "ERROR_SYMPHONIE_PRO_..." keys.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

class CFileTypeTextSymphoniePROText final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_SYMPRO> {
 public:
  // "NRG Systems" and "SymphoniePRO" in the first 3 lines; or the export
  // of NRG's cloud service ("NRG Export Service" first) of a SymphoniePRO
  // logger.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The "Date ... Time" or "Timestamp" label line.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The channel blocks of the header give the columns named
  // "Ch<channel>_..." their type, statistic, height, units, calibration
  // history and label; then the battery column, the removal of empty
  // columns without a channel, and maxima beside a gust.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

}  // namespace aeolyx_engine_lib
