#pragma once
// The weather files of building and solar simulation, each a fixed layout
// that its publisher documents: the typical-meteorological-year 3 file
// (a station line of fixed fields, then a table with a line of names), the
// EnergyPlus weather file (eight header lines, then rows of fixed fields
// without names) and the typical-meteorological-year 2 file (a station
// line, then rows of fixed-width fields without a delimiter).

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"
#include "engine/io/import/formats/text/weather_station.h"

namespace aeolyx_engine_lib {

class CFileTypeTextTMY3 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::TM3> {
 public:
  // The layout's first names, "Date (MM/DD/YYYY),Time (HH:MM),ETR", in the
  // first two lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The station line first, the names second, the rows from the third.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // The place, the elevation and the time zone from the station line.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The text default, but a field's source and uncertainty codes are no
  // reading of the field.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

// The formats whose conversion writes a tab-delimited copy: the station's
// line, a line of the fields' names, then one stamp a row and its fields.
template <EFileTypes kType>
class TConvertedWeatherFormat : public TFileTypeIdentity<SFileImportFormatText, kType> {
 public:
  // The station's line first, the names second, the rows from the third.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& /*settings*/,
                         CTimedScanResults& /*scan*/) override {
    return LocateStationAndNames(file);
  }
  // The copy's tab; the station line's commas or blanks are no delimiter.
  std::string GetCandidateDelimiters() const override { return "\t"; }

 protected:
  CConversionOutput m_output;
};

// A field's value for a missing reading becomes an empty cell.
class CFileTypeTextEPW final : public TConvertedWeatherFormat<EFileTypes::EPW> {
 public:
  // A file whose first line is "LOCATION," and whose name ends ".epw",
  // unless the user chose another format (or any name when the user chose
  // this one); 6 when the copy cannot be written.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
  // The place, the elevation and the time zone from the LOCATION line.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // Each field typed as the layout documents it.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

// The readings come in their units (a temperature's tenths of a degree as
// degrees); the source and uncertainty codes beside each are left out.
class CFileTypeTextTMY2 final : public TConvertedWeatherFormat<EFileTypes::TM2> {
 public:
  // A file whose first line is laid out as a station line (its hemisphere
  // letters in place) and whose name ends ".tm2", unless the user chose
  // another format (or any name when the user chose this one); 6 when the
  // copy cannot be written.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
  // The place, the elevation and the time zone from the station line.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // Each field typed as the layout documents it.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

}  // namespace aeolyx_engine_lib
