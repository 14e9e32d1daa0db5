// The formats that read a site from their own header fields, each opened
// from its real test file as a user opens it: as written, the file gives a
// place; with one coordinate moved off the globe, the dataset comes in
// with its location not known and a warning naming the value, never on
// the equator or the prime meridian.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/import/formats/loggers/ndf_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/site/location.h"

namespace {

using namespace aeolyx_engine_lib;

// The four bytes of a little-endian 32-bit integer.
std::string LittleEndian(std::int32_t value) {
  std::string bytes(4, '\0');
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
  }
  return bytes;
}

// The NDF site record packs degrees, minutes and thousandths of minutes.
std::int32_t PackedDegrees(std::int32_t degrees) { return (degrees << 20) | (19 << 14) | 8692; }

struct SOffTheGlobe {
  const char* file;
  std::string from;  // the coordinate as the file gives it
  std::string to;    // off the globe
  const char* detail;
  // Where the coordinate lies in an NDF site record, whose checksum
  // must follow; -1 for a text file.
  std::int32_t siteRecordOffset = -1;
};

constexpr std::size_t kNdfSiteRecordLength = 64;

void PrintTo(const SOffTheGlobe& c, std::ostream* os) { *os << c.file; }

// The file added to a new workbook: its datasets and the import's warnings.
struct SAdded {
  CWorkbook workbook;
  std::vector<SErrorOrWarningMessage> warnings;
};

void Add(SAdded& added, const std::string& path) {
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {path};
  const auto results =
      AddDataToWorkbook(added.workbook, request, std::make_shared<testing_support::CStatusReceiver>());
  ASSERT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  added.warnings = results->m_aImportResults.front().m_aWarnings;
  ASSERT_FALSE(added.workbook.m_apDatasets.empty());
}

class SiteOffTheGlobe : public ::testing::TestWithParam<SOffTheGlobe> {};

TEST_P(SiteOffTheGlobe, LeavesTheLocationNotKnownWithAWarning) {
  const SOffTheGlobe& c = GetParam();
  const std::string original = testing_support::ReadFileBytes(testing_support::TestDataPath(c.file));
  const std::size_t at = original.find(c.from);
  ASSERT_NE(at, std::string::npos) << "the file no longer gives " << c.from;

  SAdded asWritten;
  ASSERT_NO_FATAL_FAILURE(Add(asWritten, testing_support::TestDataPath(c.file)));
  for (const auto& dataset : asWritten.workbook.m_apDatasets) {
    EXPECT_NE(dataset->m_pDataFrame->GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN)
        << dataset->m_sDatasetID;
  }

  std::string moved = original;
  moved.replace(at, c.from.size(), c.to);
  if (c.siteRecordOffset >= 0) {
    // The NDF site record's checksum follows its new bytes.
    auto* record = reinterpret_cast<std::uint8_t*>(moved.data() + (at - static_cast<std::size_t>(c.siteRecordOffset)));
    const std::uint16_t crc = ComputeNdfCrc(record + 4, kNdfSiteRecordLength - 4);
    record[2] = static_cast<std::uint8_t>(crc & 0xFF);
    record[3] = static_cast<std::uint8_t>(crc >> 8);
  }
  const testing_support::CTestFolder folder;
  const std::string name = std::string(c.file).substr(std::string(c.file).rfind('/') + 1);
  SAdded offTheGlobe;
  ASSERT_NO_FATAL_FAILURE(Add(offTheGlobe, folder.Write(moved, name)));
  for (const auto& dataset : offTheGlobe.workbook.m_apDatasets) {
    const CLocation& location = dataset->m_pDataFrame->GetMetadata().m_location;
    EXPECT_EQ(location.m_eCoordinateSystem, CLocation::UNKNOWN) << dataset->m_sDatasetID;
    EXPECT_EQ(location.m_DD.m_dLatitude, 0.0) << dataset->m_sDatasetID;
    EXPECT_EQ(location.m_DD.m_dLongitude, 0.0) << dataset->m_sDatasetID;
  }
  std::string reported;
  for (const SErrorOrWarningMessage& warning : offTheGlobe.warnings) {
    reported += warning.m_sKey + " " + warning.m_sDetail + "; ";
  }
  EXPECT_NE(std::find(offTheGlobe.warnings.begin(), offTheGlobe.warnings.end(),
                      SErrorOrWarningMessage{"WARNING_IMPORT_LOCATION_NOT_A_POINT", c.detail}),
            offTheGlobe.warnings.end())
      << reported;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SiteOffTheGlobe,
    ::testing::Values(
        SOffTheGlobe{"import_formats/windcube/windcube1.txt", "Lat:48.7N", "Lat:98.7N", "latitude '98.7N'"},
        SOffTheGlobe{"import_formats/remote_sensing/triton.txt", "latitude: 43.25", "latitude: 143.25",
                     "latitude '143.25'"},
        SOffTheGlobe{"import_formats/modelled_series/vortex.txt", "Lon=-3.2", "Lon=-203.2", "longitude '-203.2'"},
        SOffTheGlobe{"import_formats/layoutra/mast_mm.csv", "-3.5,52.1,2", "-3.5,92.1,2", "latitude '92.1'"},
        SOffTheGlobe{"import_formats/kintech/orbit_site.wnd", "\"Lon\": -71.25", "\"Lon\": -271.25",
                     "longitude '-271.25'"},
        SOffTheGlobe{"import_formats/ndf/mast.ndf", LittleEndian(PackedDegrees(42)), LittleEndian(PackedDegrees(95)),
                     "latitude '95\xC2\xB0 19.869' N'", 12}));

}  // namespace
