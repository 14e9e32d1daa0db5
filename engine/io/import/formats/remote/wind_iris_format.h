#pragma once
// CSV files of the Wind Iris nacelle-mounted lidar. They are in long form:
// ';'-separated lines of a time stamp, a measurement distance and the
// quantities at that distance, as many lines per time stamp as there are
// distances. The conversion writes them in wide form, one tab-separated
// line per time stamp and one column per quantity and distance, which the
// text defaults then read.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/io/import/file_import_format.h"
#include "engine/io/import/formats/conversion_output.h"

namespace aeolyx_engine_lib {

class CFileTypeTextWindIris final : public TFileTypeIdentity<SFileImportFormatText, EFileTypes::WIND_IRIS> {
 public:
  CFileTypeTextWindIris();
  ~CFileTypeTextWindIris() override;

  // A ".csv" file whose first line names the time stamp, the distance,
  // the hub speed and the direction converts; the wide file is written
  // into a folder of this format's own, removed with the format after the
  // import. Any failure, a failed write included, gives code 6 and leaves
  // no converted file.
  EConversionResult ConvertFile(bool testOnly, CTextFileReadSettings& settings) override;
  CColumnLabelRules GetColumnLabelRules() const override;

 private:
  CConversionOutput m_output;
};

// What one conversion found beyond the table it wrote.
struct SWindIrisConversion {
  std::uint64_t m_nTimeStamps = 0;
  // Lines at a distance the first time stamp does not have, or at one the
  // time stamp had already, which no column holds.
  std::uint64_t m_nLinesAtOtherDistances = 0;
  // Lines with more quantities than the heading names; the extra cells
  // have no column.
  std::uint64_t m_nLinesWithExtraCells = 0;
};

// The conversion of the long-form file `input` into the wide-form file
// `output`: 3 converted, 6 failed (no heading in the first nine lines, no
// data line, the input does not read or the output does not write). Each
// time stamp's values are placed by their distance, the distances of the
// first time stamp in their order; a distance a time stamp lacks gives
// empty cells. A failed output is left for the caller to remove.
std::int32_t ConvertWindIrisFile(const std::string& input, std::ostream& output, SWindIrisConversion& found);
// The same into a new file at `output`, its close checked.
std::int32_t ConvertWindIrisFile(const std::string& input, const std::string& output, SWindIrisConversion& found);

}  // namespace aeolyx_engine_lib
