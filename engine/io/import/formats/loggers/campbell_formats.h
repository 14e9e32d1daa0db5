#pragma once
// Campbell TOA5, WindPortal, WindCollector and Fulcrum3D files: text files
// that differ from the generic text format in their markers, the place of
// their label line and a few column rules.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextFulcrum3D final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::FULCRUM_3D> {
 public:
  // The text's header patterns, with the elevation and the project in the
  // flight deck's own words.
  CFileTypeTextFulcrum3D();

  // "FULCRUM3D FLIGHTDECK" in the first 7 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The text default; then the stamps mark the end of their interval and
  // are in UTC, unless the user said otherwise.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
};

class CFileTypeTextWindCollector final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_COLLECTOR> {
 public:
  // "# end of interval" in the first 2 lines or "# height" in the first 4.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Labels after the first empty line; data after the line that begins
  // with "time" below them.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  SHeadingRowLayout GetPrescribedHeadingRows() const override;
  // The text default; then a header line "# end of interval" makes the
  // stamps mark the end of their interval, unless the user said otherwise.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The text default; a column whose unit came out as volts is a "V"
  // label, not a voltage: no type and no unit.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

class CFileTypeTextWindPortal final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_PORTAL> {
 public:
  // "WindPortal" in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The "Date ... Time" or "Timestamp" label line of the NRG exports.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
};

class CFileTypeTextCampbellTOA5 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::CAMPBELL_TOA5> {
 public:
  // "TOA5" (quoted) in the first line, or "TIMESTAMP","RECORD" in the
  // first 2 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Labels on the first of the first 2 lines that holds the TIMESTAMP and
  // RECORD labels (the first line when neither does); a units line and a
  // processing line follow before the data.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // Names, units, statistics.
  SHeadingRowLayout GetPrescribedHeadingRows() const override;
};

}  // namespace aeolyx_engine_lib
