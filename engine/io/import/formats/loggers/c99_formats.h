#pragma once
// Post-processed Campbell Scientific ".C99" files of Woods Hole: rows of
// numbers beginning with year, month, day, hour, minute and second, 999
// for a missing reading, and the labels in "ColumnHeaders.txt" beside
// them. The conversion writes a tab-delimited copy with one stamp per row.
// The MGM and NSD files are known by their extension only: no reader is
// built for them, so their conversion fails rather than read them as text.

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"

namespace aeolyx_engine_lib {

class CFileTypeTextC99 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::C99> {
 public:
  // A ".C99" file whose first five lines hold only digits, blanks, '-' and
  // '.'; 6 when the copy cannot be written whole.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
  // The tab alone; the field count is the largest the scan saw.
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                       CTextFileReadSettings& settings) override;
  // Labels on the first line of the copy, data from the second.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;

 private:
  CConversionOutput m_output;
};

// The conversion of a file with the extension claims it and then fails.
class CFileTypeTextMGM_D final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::MGM_D> {
 public:
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

class CFileTypeTextMGM_R final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::MGM_R> {
 public:
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

class CFileTypeTextNSD final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NSD> {
 public:
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
};

}  // namespace aeolyx_engine_lib
