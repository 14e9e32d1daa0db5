#pragma once
// NRG Symphonie files: SDR text files and RWD binary files, which the
// vendor's SDR program turns into SDR text.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextRWD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_RWD> {
 public:
  // An ".rwd" or ".aNN" file is turned into SDR text (type 26) by the
  // program the preferences name; the settings then name the text file.
  // CONVERTER_NOT_FOUND when no program is named; the program's failures
  // are thrown as their "ERROR_SDR_..." keys.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

class CFileTypeTextSDRText final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NRG_SDR> {
 public:
  // "SDR" in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The "Date ... Time" or "Timestamp" label line.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The text default, then the "Time offset" line as the UTC offset of
  // the stamps unless the user gave one. Always true.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The nine-line channel blocks of the header give the columns named
  // "CH<channel>..." their type, statistic, height, units, calibration and
  // a label such as "Speed 60m A SD"; columns without a sensor go.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

}  // namespace aeolyx_engine_lib
