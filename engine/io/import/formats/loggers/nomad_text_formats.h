#pragma once
// Text exports of the Nomad logger: a fixed-width table whose label lines
// begin with DATE and TIME above a line of dash groups, and the delimited
// "Multi-Track Export" of Nomad2 whose labels name each column's statistic.

#include <string>
#include <vector>

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

class CFileTypeNomadFixedWidth final
    : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NOMAD_FIXED_WIDTH> {
 public:
  // A DATE TIME line and a dash line among the first 20 non-blank lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The DATE TIME line holds the labels; the data follow the dash line.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  std::string GetCandidateDelimiters() const override;
};

class CFileTypeNomad2 final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::NOMAD2> {
 public:
  // "Multi-Track Export" and a line beginning "Nomad2" among the first 10
  // non-blank lines.
  bool IsFileTypeByHeader(CMemoryMappedImportFile& file, CTextFileReadSettings& settings) override;
  // The "TimeStamp" line holds the labels, the data follow it.
  bool LocateHeaderLines(CMemoryMappedImportFile& file, CTextFileReadSettings& settings,
                         CTimedScanResults& scan) override;
  CColumnLabelRules GetColumnLabelRules() const override;
};

// The labels of a fixed-width Nomad table from the label line `line`: with
// one label line (`labelLines` 1) its words, right-aligned over the
// `columnBreaks` + 1 data columns, the first named "Date" and "Time" (or
// "Month", "Date" and "Time"); with several, the text of `line` within the
// dash group each data column falls in. `dashBreaks` are the positions
// just after each dash group that another follows; `pieces` the line split
// at them. Never more labels than the list can hold by this layout.
std::vector<std::string> MakeNomadFixedWidthLabels(const std::vector<std::string>& words,
                                                   const std::vector<std::string>& pieces,
                                                   const std::vector<std::uint64_t>& dashBreaks,
                                                   const std::vector<std::uint64_t>& columnBreaks,
                                                   std::size_t labelLines);

// The positions just after each run of non-blank characters that another
// run follows.
std::vector<std::uint64_t> FindDashGroupBreaks(const std::string& line);

}  // namespace aeolyx_engine_lib
