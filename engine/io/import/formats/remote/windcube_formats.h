#pragma once
// Text files of Windcube ground-based lidars: "key=value" header lines
// (header size, version, system id, GPS position, location) and a
// tab-separated table whose time stamps end their interval. First-
// generation files have long labels; second-generation files have short
// codes ("Vhm1") and one header line of altitudes, from which the columns
// get their heights, units and readable IDs.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextWindCube1 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WINDCUBE_1> {
 public:
  // The GPS position and the site of the "GPS Location=" and "Location="
  // lines.
  CFileTypeTextWindCube1();

  // The Windcube header keys and a "Timestamp (end of interval)" line in
  // the first 50 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The text default and the GPS position; the stamps end their interval
  // unless the user said otherwise.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
};

class CFileTypeTextWindCube2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WINDCUBE_2> {
 public:
  // The same with "GPS Localisation=" and "Localisation=".
  CFileTypeTextWindCube2();

  // The Windcube header keys and a "Date" label line of the second
  // generation in the first 80 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The text default; then each column at the altitude of the "Vhm"
  // column it follows (2 m before the first), with its unit, label and
  // ID. An altitude of the header that is empty or no number is passed
  // over and logged: the columns at it keep their heights.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

}  // namespace aeolyx_engine_lib
