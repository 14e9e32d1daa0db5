#pragma once
// Binary data files of the Nomad logger (".ndf"): fixed-length records,
// each with its CRC-16, for the site, the channels with and without a
// height, the logged quantities and the single values. The format builds
// its sections itself: one per averaging interval, each quantity a column
// whose values stand at their time stamps on the section's grid.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/import/file_import_format.h"

namespace aeolyx_engine_lib {

// CRC-16 with the polynomial 0x1021, initial value 0, no reflection and no
// final XOR, table-driven.
std::uint16_t ComputeNdfCrc(const std::uint8_t* bytes, std::size_t count);

class CFileTypeNDF final : public TFileTypeIdentity<SFileTypeBinary, EFileTypes::NDF> {
 public:
  // 2 for a name that does not end in ".ndf", 1 for the test, 3 after
  // reading, 6 for a file that does not open.
  EBinaryImportResult ImportBinaryFile(bool testOnly, const std::string& path, CRawDataContainer& data) override;
  // The section's reference date and step into the settings (unless the
  // user set them).
  bool ProcessHeader(SFileTimeSeriesSection& section, CTextFileReadSettings& settings) override;

 private:
  // The logger channels met while naming columns, in the order met; kept
  // from file to file of one import.
  std::vector<std::uint8_t> m_anChannels;
};

}  // namespace aeolyx_engine_lib
