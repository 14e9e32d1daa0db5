// One table of the ways a file spells a place, run through every reader that
// carries one: each registered text format reads a header's place as the
// text header does; and each format's real test file, its position field
// rewritten with every spelling, is imported, saved, reopened and exported
// to NetCDF, which holds the file's place and elevation, or none with a
// warning that names the field. Where the place was read, no warning.

#include <gtest/gtest.h>
#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/netcdf_test_reader.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/site/location.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr double kNone = NAN;
constexpr char kNotAPoint[] = "WARNING_IMPORT_LOCATION_NOT_A_POINT";
constexpr char kElevationNotRead[] = "WARNING_IMPORT_ELEVATION_NOT_READ";

// A latitude and a longitude as a file writes them, and the signed degrees
// they give; none for a spelling that gives no point, which must leave the
// site not known with a warning.
struct SCoordinates {
  const char* latitude;
  const char* longitude;
  double expectedLatitude;
  double expectedLongitude;
};

const SCoordinates kCoordinates[] = {
    {"43.25", "-89.5", 43.25, -89.5},
    {"33.925S", "89.5W", -33.925, -89.5},
    {"33.925 S", "89.5 W", -33.925, -89.5},
    {"S33.925", "W 89.5", -33.925, -89.5},
    {"-33,925", "-89,5", -33.925, -89.5},
    {"43\xC2\xB0"
     "15'N",
     "89\xC2\xB0"
     "30'W",
     43.25, -89.5},
    {"43\xC2\xB0"
     "15'30\"N",
     "89\xC2\xB0"
     "30'15\"W",
     43.0 + 15.0 / 60.0 + 30.0 / 3600.0, -(89.0 + 30.0 / 60.0 + 15.0 / 3600.0)},
    {"43 15.5 N", "89 30.5 W", 43.0 + 15.5 / 60.0, -(89.0 + 30.5 / 60.0)},
    {"45d30m15sN", "7d30m0sE", 45.0 + 30.0 / 60.0 + 15.0 / 3600.0, 7.5},
    {"43.25 (WGS 84)", "-89.5 (WGS 84)", 43.25, -89.5},
    {"43.25", "181", kNone, kNone},
    {"43.25", "180.5", kNone, kNone},
    {"43.25", "360", kNone, kNone},
    {"43.25", "-181", kNone, kNone},
    {"91", "7.5", kNone, kNone},
    {"45.12345 7.5", "7.5", kNone, kNone},
    {"abc", "7.5", kNone, kNone},
};

// An elevation as a file writes it and the metres it gives; none for one
// that cannot be read, which must leave none with a warning.
struct SElevation {
  const char* text;
  double expectedMetres;
};

const SElevation kElevations[] = {
    {"250", 250.0},   {"-12.5", -12.5},       {"250,5", 250.5},           {"12345", 12345.0},
    {"250 m", 250.0}, {"820 ft", 820 * 0.3048}, {"250 m ASL", 250.0}, {"abc", kNone},
    {"n/a", kNone},
};

constexpr char kLatitude[] = "{LAT}";
constexpr char kLongitude[] = "{LON}";
constexpr char kElevationMark[] = "{ELEV}";

// A real file of one format and how it writes its place: `written` is the
// place as the file gives it, `pattern` the same text with {LAT}, {LON}
// and {ELEV} where the values stand.
struct SPlaceSample {
  const char* what;
  EFileTypes type;
  std::string file;  // in the test data; made here when `made` is given
  std::string written;
  std::string pattern;
  // Characters no field of the format can hold (its delimiter).
  std::string refused;
  // A format whose position line is known by its shape of plain signed
  // decimals.
  bool plainNumbers = false;
  std::string made;
};

void PrintTo(const SPlaceSample& c, std::ostream* os) { *os << c.what; }

std::string Replaced(std::string text, const std::string& mark, const std::string& value) {
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
    text.replace(at, mark.size(), value);
  }
  return text;
}

bool Holds(const std::string& text, const char* mark) { return text.find(mark) != std::string::npos; }

bool Fits(const SPlaceSample& sample, const std::string& value) {
  if (value.find_first_of(sample.refused) != std::string::npos) {
    return false;
  }
  return !sample.plainNumbers || value.find_first_not_of("-.0123456789") == std::string::npos;
}

// A Fulcrum3D export as the logger's software writes it: header lines of
// a few cells above many columns.
std::string Fulcrum3DFile() {
  std::string text =
      "FULCRUM3D FLIGHTDECK export\nLocation:,,Hill top\nElevation:,,250\n"
      "Timestamp,WS_40,WS_60,WS_80,WD_40,WD_60,WD_80,EBOX Temp\n";
  for (int step = 1; step <= 6; ++step) {
    const std::string speed = "5." + std::to_string(step);
    text += "2020-01-01 0" + std::to_string(step / 6) + ":" + std::to_string(step % 6) + "0," + speed + "," + speed +
            "," + speed + ",180,181,182,20\n";
  }
  return text;
}

const std::vector<SPlaceSample>& Samples() {
  static const std::vector<SPlaceSample> samples = {
      {"text header", EFileTypes::NRG_SYMPRO, "nrg/004310_2022-03-17_06.10_000836_meas.txt",
       "Latitude:\t44.5000000\nLongitude:\t-73.2000000\nElevation:\t123",
       "Latitude:\t{LAT}\nLongitude:\t{LON}\nElevation:\t{ELEV}", "\t", false, {}},
      {"Triton", EFileTypes::TRITON, "import_formats/remote_sensing/triton.txt", "latitude: 43.25\nlongitude: -89.5",
       "latitude: {LAT}\nlongitude: {LON}", "\t", false, {}},
      {"Vortex", EFileTypes::VORTEX, "import_formats/modelled_series/vortex.txt",
       "Lat=55.5 Lon=-3.2 Hub-Height=100 Timezone=5.75\nTerrain-Height=250",
       "Lat={LAT} Lon={LON} Hub-Height=100 Timezone=5.75\nTerrain-Height={ELEV}", "\t=", false, {}},
      {"Vortex, blanks and lower case", EFileTypes::VORTEX, "import_formats/modelled_series/vortex.txt",
       "Lat=55.5 Lon=-3.2 Hub-Height=100 Timezone=5.75\nTerrain-Height=250",
       "lat= {LAT} lon= {LON} Hub-Height=100 Timezone=5.75\nterrain-height= {ELEV}", "\t=", false, {}},
      {"Windcube 1", EFileTypes::WINDCUBE_1, "import_formats/windcube/windcube1.txt", "Lat:48.7N, Long:2.2E",
       "Lat:{LAT}, Long:{LON}", "\t", false, {}},
      {"Windcube 2", EFileTypes::WINDCUBE_2, "import_formats/windcube/windcube2.txt", "Lat:48.7N, Long:2.2E",
       "Lat:{LAT}, Long:{LON}", "\t", false, {}},
      {"BKR", EFileTypes::BKRO_VMM, "import_formats/modelled_series/bkr_vmm.txt",
       "Station Elevation: 120\nStation Roughness: 0.03\nStation Latitude: 52.1\nStation Longitude: 5.2",
       "Station Elevation: {ELEV}\nStation Roughness: 0.03\nStation Latitude: {LAT}\nStation Longitude: {LON}", "\t",
       false, {}},
      {"Kintech", EFileTypes::WND_ORBIT, "import_formats/kintech/orbit_site.wnd",
       "\"Lat\": \"42.5\", \"Lon\": -71.25, \"Elev\": 312",
       "\"Lat\": \"{LAT}\", \"Lon\": \"{LON}\", \"Elev\": \"{ELEV}\"", "\"\\#", false, {}},
      {"Layoutra", EFileTypes::LAYOUTRA_MM, "import_formats/layoutra/mast_mm.csv", "-3.5,52.1,2", "{LON},{LAT},2", ",",
       true, {}},
      {"Fulcrum3D", EFileTypes::FULCRUM_3D, "fulcrum3d.csv", "Elevation:,,250", "Elevation:,,{ELEV}", ",", false,
       Fulcrum3DFile()},
  };
  return samples;
}

// Formats whose place lies where no text spelling reaches, each tried by
// its own tests: a packed binary site record, a GPS cell of two numbers in
// a data row, a file converted to one of those, the Kintech readers that
// share the sampled one's header, and older workbooks, whose sites are
// typed records.
const std::set<EFileTypes> kPlaceTriedByItsOwnTests = {
    EFileTypes::NDF,        EFileTypes::ZEPHIR_TEXT, EFileTypes::ZEPHIR_TM_TEXT, EFileTypes::ZEPHIR_BINARY,
    EFileTypes::WND_ZENITH, EFileTypes::WXT,         EFileTypes::AEOLYX_LEGACY,  EFileTypes::AEOLYX_MCP_LEGACY,
};

// What a workbook's datasets hold once exported to NetCDF.
struct SReadBack {
  std::optional<double> latitude;
  std::optional<double> longitude;
  std::optional<double> elevation;
};

struct SImported {
  std::int32_t fileType = -1;
  std::vector<SReadBack> datasets;
  std::vector<SErrorOrWarningMessage> warnings;
};

std::vector<SReadBack> ExportEachToNetCDF(CWorkbook& workbook, const std::string& folder) {
  std::vector<SReadBack> read;
  for (const auto& dataset : workbook.m_apDatasets) {
    SFileExportSettings settings;
    settings.m_eFormat = EExportKind::NETCDF;
    settings.m_asDatasetIDs = {dataset->m_sDatasetID};
    std::vector<TriKey> columns;
    for (const CDataColumn* column : dataset->m_pDataFrame->GetColumns()) {
      columns.emplace_back(dataset->m_sDatasetID, "", column->GetID());
    }
    settings.m_oakColumnsToExport = columns;
    settings.m_sFileName = folder + "site.nc";
    CWorkbookExporter exporter(workbook, settings);
    const auto receiver = std::make_shared<aeolyx_engine_lib::testing::CExportReceiver>();
    exporter.SetCallbackReceiver(receiver);
    EXPECT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded) << dataset->m_sDatasetID;
    const aeolyx_engine_lib::testing::CNetCDFReader file(settings.m_sFileName);
    EXPECT_TRUE(file.IsOpen()) << dataset->m_sDatasetID;
    read.push_back({file.GlobalDouble("dataset_latitude"), file.GlobalDouble("dataset_longitude"),
                    file.GlobalDouble("dataset_elevation")});
  }
  return read;
}

// The file imported into a new workbook, which is saved, reopened and
// exported.
void Import(SImported& imported, const std::string& bytes, const std::string& name) {
  const testing_support::CTestFolder folder;
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  const std::string written = folder.Write(bytes, name);
  const std::string place = written.substr(0, written.rfind('/') + 1);
  request.m_asFiles = {written};
  const auto results = AddDataToWorkbook(workbook, request, std::make_shared<testing_support::CStatusReceiver>());
  ASSERT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  imported.warnings = results->m_aImportResults.front().m_aWarnings;
  imported.fileType = results->m_aImportResults.front().m_textFileReadSettings.m_eFileType.value;
  ASSERT_FALSE(workbook.m_apDatasets.empty());
  const std::string path = place + "site.aeolyx";
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, aeolyx_engine_lib::testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, aeolyx_engine_lib::testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  imported.datasets = ExportEachToNetCDF(*reopened, place);
}

std::string Warned(const std::vector<SErrorOrWarningMessage>& warnings, const char* key) {
  std::string detail;
  for (const SErrorOrWarningMessage& warning : warnings) {
    if (warning.m_sKey == key) {
      detail += (detail.empty() ? "" : "; ") + warning.m_sDetail;
    }
  }
  return detail;
}

class PlaceSpellings : public ::testing::TestWithParam<SPlaceSample> {};

TEST_P(PlaceSpellings, ReadTheFilesPlaceOrNoneWithAWarning) {
  const SPlaceSample& sample = GetParam();
  const std::string original =
      sample.made.empty() ? testing_support::ReadFileBytes(testing_support::TestDataPath(sample.file)) : sample.made;
  const std::size_t at = original.find(sample.written);
  ASSERT_NE(at, std::string::npos) << "the file no longer gives " << sample.written;
  const std::string name = sample.file.substr(sample.file.rfind('/') + 1);
  const auto rewritten = [&](const std::string& latitude, const std::string& longitude, const std::string& elevation) {
    std::string place = Replaced(Replaced(Replaced(sample.pattern, kLatitude, latitude), kLongitude, longitude),
                                 kElevationMark, elevation);
    return std::string(original).replace(at, sample.written.size(), place);
  };

  if (Holds(sample.pattern, kLatitude)) {
    for (const SCoordinates& c : kCoordinates) {
      if (!Fits(sample, c.latitude) || !Fits(sample, c.longitude)) {
        continue;
      }
      SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude);
      SImported imported;
      ASSERT_NO_FATAL_FAILURE(Import(imported, rewritten(c.latitude, c.longitude, "250"), name));
      ASSERT_EQ(imported.fileType, static_cast<std::int32_t>(sample.type)) << "read by another reader";
      const bool point = !std::isnan(c.expectedLatitude);
      for (const SReadBack& read : imported.datasets) {
        ASSERT_EQ(read.latitude.has_value(), point);
        ASSERT_EQ(read.longitude.has_value(), point);
        if (point) {
          EXPECT_NEAR(*read.latitude, c.expectedLatitude, 1e-6);
          EXPECT_NEAR(*read.longitude, c.expectedLongitude, 1e-6);
        }
        if (Holds(sample.pattern, kElevationMark)) {
          ASSERT_TRUE(read.elevation.has_value());
          EXPECT_NEAR(*read.elevation, 250.0, 1e-3);
        }
      }
      EXPECT_EQ(Warned(imported.warnings, kNotAPoint).empty(), point) << Warned(imported.warnings, kNotAPoint);
      EXPECT_EQ(Warned(imported.warnings, kElevationNotRead), "");
    }
  }

  if (Holds(sample.pattern, kElevationMark)) {
    for (const SElevation& e : kElevations) {
      if (std::string(e.text).find_first_of(sample.refused) != std::string::npos) {
        continue;
      }
      SCOPED_TRACE(e.text);
      SImported imported;
      ASSERT_NO_FATAL_FAILURE(Import(imported, rewritten("43.25", "-89.5", e.text), name));
      ASSERT_EQ(imported.fileType, static_cast<std::int32_t>(sample.type)) << "read by another reader";
      const bool given = !std::isnan(e.expectedMetres);
      for (const SReadBack& read : imported.datasets) {
        ASSERT_EQ(read.elevation.has_value(), given);
        if (given) {
          EXPECT_NEAR(*read.elevation, e.expectedMetres, 1e-3);
        }
        if (Holds(sample.pattern, kLatitude)) {
          ASSERT_TRUE(read.latitude.has_value());
          EXPECT_NEAR(*read.latitude, 43.25, 1e-6);
        }
      }
      const std::string warned = Warned(imported.warnings, kElevationNotRead);
      EXPECT_EQ(warned, given ? "" : "'" + std::string(e.text) + "'");
      EXPECT_EQ(Warned(imported.warnings, kNotAPoint), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PlaceSpellings, ::testing::ValuesIn(Samples()));

// The header lines of the text header's sample with one spelling.
std::vector<std::string> TextHeaderLines(const SCoordinates& c, const char* elevation) {
  return {std::string("Latitude:\t") + c.latitude, std::string("Longitude:\t") + c.longitude,
          std::string("Elevation:\t") + elevation};
}

CLocation ReadHeader(std::int32_t type, const std::vector<std::string>& lines) {
  std::unique_ptr<IFileImportFormat> format = CreateFileImportFormat(type);
  auto* text = dynamic_cast<SFileImportFormatText*>(format.get());
  if (text == nullptr) {
    return {};
  }
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = lines;
  CTextFileReadSettings settings;
  text->ProcessHeaderMetadata(section, settings);
  return section.m_location;
}

// Every registered format: a text format reads the text header's lines of
// every spelling as the text header does, or leaves the place alone; any
// other format has a sample above or tries its place in its own tests. A
// new format is tried by being registered.
TEST(PlaceSpellingsByRegistry, EveryFormatReadsAPlaceOneWay) {
  std::set<EFileTypes> sampled;
  for (const SPlaceSample& sample : Samples()) {
    sampled.insert(sample.type);
  }
  std::vector<CLocation> byTextHeader;
  for (const SCoordinates& c : kCoordinates) {
    byTextHeader.push_back(ReadHeader(static_cast<std::int32_t>(EFileTypes::IFF_UNKNOWN), TextHeaderLines(c, "250,5")));
    ASSERT_EQ(byTextHeader.back().IsKnown(), !std::isnan(c.expectedLatitude)) << c.latitude << " / " << c.longitude;
  }
  for (const std::int32_t type : GetRegisteredFileImportFormats()) {
    const std::string name(GetFileImportFormatRegisteredName(type));
    SCOPED_TRACE(name);
    const auto kind = static_cast<EFileTypes>(type);
    const std::unique_ptr<IFileImportFormat> format = CreateFileImportFormat(type);
    ASSERT_NE(format, nullptr);
    if (dynamic_cast<SFileImportFormatText*>(format.get()) == nullptr) {
      EXPECT_TRUE(sampled.contains(kind) || kPlaceTriedByItsOwnTests.contains(kind))
          << name << " carries no sample of how it writes a place, and is not tried elsewhere";
      continue;
    }
    for (std::size_t i = 0; i < std::size(kCoordinates); ++i) {
      const SCoordinates& c = kCoordinates[i];
      SCOPED_TRACE(std::string(c.latitude) + " / " + c.longitude);
      const CLocation byFormat = ReadHeader(type, TextHeaderLines(c, "250,5"));
      if (byFormat.IsKnown()) {
        EXPECT_TRUE(byFormat.HasSameCoordinates(byTextHeader[i]));
      }
      if (byFormat.HasElevation()) {
        EXPECT_FLOAT_EQ(byFormat.GetElevationInMetres(), 250.5f);
      }
    }
  }
}

}  // namespace
