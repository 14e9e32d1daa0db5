#pragma once
// The weather files of building and solar simulation, each a fixed layout
// that its publisher documents: the typical-meteorological-year 3 file
// (a station line of fixed fields, then a table with a line of names), the
// EnergyPlus weather file (eight header lines, then rows of fixed fields
// without names) and the typical-meteorological-year 2 file (a station
// line, then rows of fixed-width fields without a delimiter).

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextTMY3 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM3> {
 public:
  // The station line first, the names second, the rows from the third.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // The place, the elevation and the time zone from the station line.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The text default, but a field's source and uncertainty codes are no
  // reading of the field.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

class CFileTypeTextEPW final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::EPW> {};

class CFileTypeTextTMY2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM2> {};

}  // namespace aeolyx_engine_lib
