#pragma once
// Text exports of the Ammonit Meteo-40 logger: one label line, the data,
// and at the end a configuration block of bracketed sensor sections whose
// key=value lines give each sensor's statistics, unit, height and
// calibration. Header lines are filled out to the table's width with a
// fill character, which may be the delimiter itself.

#include <string>
#include <vector>

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeTextMeteo40 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::AMMONIT_M40> {
 public:
  // The scan's best delimiter; when the fill character is that delimiter,
  // the data lines vote on it again. Throws "ERROR_MMF_UNABLE_TO_MAP_MEMORY"
  // for a file that is not open.
  bool DetectDelimiter(CMemoryMappedImportFile& file, CTimedScanResults& scan,
                       CTextFileReadSettings& settings) override;
  // A line "type=Meteo..." below the first line, searched from the end for
  // at most 100 ms.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // Labels on the first line, data from the second, the header from the
  // last "[System]" line; false without one.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  // The text default; a file without a time zone is in UTC.
  bool ProcessHeaderMetadata(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;
  // The sensor sections of the configuration block type, name and
  // calibrate the columns "<section>;<statistic>".
  void ProcessColumnMetadata(const SHeadingRowLayout& layout, SFileTimeSeriesSection& section) override;
};

// The labels of a Meteo-40 label line delimited by ';': a double quote
// switches quoting and is dropped, a ';' inside quotes stays in the label,
// and text after the last unquoted ';' is no label.
void SplitMeteo40Labels(const std::string& line, std::vector<std::string>& labels);

}  // namespace aeolyx_engine_lib
