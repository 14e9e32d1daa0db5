#pragma once
// Files of the Ammonit Meteo-32 logger. A raw ".ROW" file holds a "T" line
// with the start time and the step, then rows without stamps; its
// "rowinfo" companion holds the labels and the sensors' slopes and offsets.
// The conversion joins both; the columns are typed by their label letters
// and the calibration is applied after the import. The processed files of
// the logger's software are space-delimited and recognised by their labels.

#include <cstdint>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"

namespace aeolyx_engine_lib {

class CFileTypeTextMeteo32Raw final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AMMONIT_M32_RAW> {
 public:
  // A ".ROW" file with a "rowinfo" file beside it: the "T" line, the info
  // lines after the first, the labels, then the rows. 6 when an input does
  // not open or the joined file cannot be written whole.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
  // A first line "T MM/DD/YY hh:mm:ss a*b"; the start and the step go into
  // the settings.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // After the header the conversion wrote; otherwise the line among the
  // second to sixth that names "s1a" or "d1a".
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // The columns' slopes and offsets turn the readings into physical
  // values, as a calibration revision.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;
  // Start and step from the "T" line unless the settings hold them.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // Type, unit, statistic, family and calibration from each label's prefix.
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;

 private:
  // Header lines the last conversion wrote; 0 without one.
  std::uint64_t m_nHeaderLines = 0;
  CConversionOutput m_output;
};

class CFileTypeTextMeteo32Processed final
    : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AMMONIT_M32> {
 public:
  // No "T" line, and speed means, speed deviations and a direction mean
  // among the labels of one of the first five lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The line naming "date" and "time" holds the labels; the units line
  // after it is passed over.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // Labels above units; the digits of a label number its sensor, they are
  // no height.
  SHeadingRowLayout GetPrescribedHeadingRows() const override;
};

}  // namespace aeolyx_engine_lib
