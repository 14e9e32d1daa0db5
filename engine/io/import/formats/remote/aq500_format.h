#pragma once
// Text exports of the AQ500 sodar: a tagged file whose header, between
// "[BOH]" and the data tag "[BOD]", gives the decimal mark, the column
// separator, the site and the geometry of the measurement levels, and one
// "Data field" line per single column or per quantity over all levels. The
// columns get their names, types, units and heights from the header alone;
// battery voltage and temperature come in hundredths of a volt and tenths
// of a degree and are converted after the import.

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextAQ500 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AQ500> {
 public:
  CFileTypeTextAQ500();

  // Decimal mark and separator from the "ASCIICode." header keys in the
  // first 100 lines; false without a separator.
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                       CTextFileReadSettings& settings) override;
  // "[BOF]" and "[BOH]" in the first 5 lines, and "AQ500" in the first 5 or
  // "[EOH]" in the first 30.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The header after "[BOH]", the data after "[BOD]"; no label line.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // Site, level geometry, no-data value and every column from the "Data
  // field" lines; false when the site is missing, a level key does not
  // read, or the geometry or the column count does not agree. A level
  // group's piece that is no column number is passed over.
  bool ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;
  // Flags the no-data value as invalid data, then converts the battery
  // voltage to volts and the temperature to degrees Celsius. Both are
  // applied to the dataset here, so that the flags see the values as
  // written; nothing is left for the caller to apply.
  std::shared_ptr<IModSettings> GetPostImportModification(CDataset& dataset) override;

  float GetNoDataValue() const { return m_fNoDataValue; }

 private:
  float m_fNoDataValue = 0.0f;
};

}  // namespace aeolyx_engine_lib
