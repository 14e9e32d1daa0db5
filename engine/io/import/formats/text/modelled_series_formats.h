#pragma once
// Single-point time series that other programs export: Vortex modelled
// series, WindPro meteorological data exports, WindSim TWS files and BKR
// VMM series. Each is told by its writer's markers or labels and adds a
// little to the generic text format: the point's site, height, elevation
// and time zone, its label line, or the meaning of its time stamps.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextVORTEX final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::VORTEX> {
 public:
  // At least one speed label "M(...)" and one direction label "D(deg)".
  bool IsFileTypeByColumnLabels(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The text default; then the site, the height (10 m without one), the
  // elevation and the time zone from the "Key=value" header texts.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // Both "Lat=" and "Lon=" give the site.
  bool GivesOwnCoordinates(const SFileTimeSeriesSection& section) const override;
  // The text default; every column at the header's height in metres.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;

  float GetColumnHeight() const { return m_fColumnHeight; }

 private:
  float m_fColumnHeight = 0.0f;
};

class CFileTypeTextWindPro final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_PRO> {
 public:
  // Its time zone is read by its own header line, not by the text
  // default's pattern.
  CFileTypeTextWindPro();

  // "WindPRO Meteo Data Export" in the first 5 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Labels on the "TimeStamp" line (or one that begins with "time stamp"
  // in any case); data from the second line after it.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The text default; then the time zone of the "All time stamps:" or the
  // "UTC offset [minutes]:" line unless one was prescribed.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
};

class CFileTypeTextWindSimTWS final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WINDSIM_TWS> {
 public:
  // "version            :" and "measurement period :" in the first 10
  // lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
};

class CFileTypeTextBKRVVM final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::BKRO_VMM> {
 public:
  // The five "Station ..." keys in the first 7 lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Labels on the line that names "level:", data from the next line that
  // begins with two digits.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  SHeadingRowLayout GetPrescribedHeadingRows() const override;
  // The text default; the stamps mark the middle of their interval unless
  // the user said otherwise.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
};

}  // namespace aeolyx_engine_lib
