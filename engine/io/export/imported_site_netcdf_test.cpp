// The site a logger file's header gives, as the NetCDF export writes it
// after the import, a save and a reopen: the place the file names, or,
// where its coordinates cannot be a point, no place at all with a warning
// that quotes the value alone; the elevation the file gives stays. And an
// older workbook's site, whose forms all name the one point.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_receiver.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/netcdf_test_reader.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/result_status.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/site/location.h"

namespace aeolyx_engine_lib {
namespace {

using testing::CNetCDFReader;
using testing::CScratchFolder;

// A ZephIR ground lidar's export, its cells apart by semicolons; the GPS
// cell stands for the one a case gives.
std::string ZephirFile(const std::string& gps) {
  std::string text =
      "ZephIR 300 export\nSerial: 123\n"
      "Reference;Time and Date;GPS;Horizontal wind speed (m/s) at 91m;Wind direction (deg) at 91m\n";
  for (int step = 1; step <= 6; ++step) {
    text += std::to_string(step) + ";01/05/2021 00:" + std::to_string(step) + "0;" + gps + ";7." +
            std::to_string(step) + ";18" + std::to_string(step) + "\n";
  }
  return text;
}

// The NetCDF export of every column of the workbook's first dataset.
SFileExportSettings NetCDFOfFirstDataset(const CWorkbook& workbook, const std::string& path) {
  const CDataset& dataset = *workbook.GetFirstDataset();
  SFileExportSettings settings;
  settings.m_eFormat = EExportKind::NETCDF;
  settings.m_asDatasetIDs = {dataset.m_sDatasetID};
  std::vector<TriKey> columns;
  for (const std::string& id : dataset.m_pDataFrame->GetColumnIDs()) {
    columns.push_back({dataset.m_sDatasetID, "", id});
  }
  settings.m_oakColumnsToExport = columns;
  settings.m_sFileName = path;
  return settings;
}

// What a receiver heard, for a failure's message.
std::string Reported(const testing_support::CStatusReceiver& receiver) {
  std::string text;
  for (const callbacks::general_exception& exception : receiver.GetExceptions()) {
    text += std::string(exception.what()) + " " + exception.GetDetail() + "; ";
  }
  return text;
}

struct SSiteCase {
  const char* m_sWhat;
  const char* m_sFile;  // the test data file, or null for the ZephIR export
  std::string m_sFrom;  // its text that the case replaces
  std::string m_sTo;
  std::optional<double> m_odLatitude;  // signed; none: not known
  std::optional<double> m_odLongitude;
  std::optional<double> m_odElevation;  // none: not checked
  const char* m_sWarning;               // the detail of the one warning; null for none
};

void PrintTo(const SSiteCase& c, std::ostream* os) { *os << c.m_sWhat; }

const char kNrg[] = "nrg/cloud_export_utc_stamps.txt";
const char kNrgPosition[] = "Latitude:\t44.5000000\nLongitude:\t-73.2000000";
const char kKintech[] = "import_formats/kintech/orbit_site.wnd";
const char kKintechPosition[] = R"("Position": {"Lat": "42.5", "Lon": -71.25, "Elev": 312})";

// What the file becomes: imported into a new workbook, saved, reopened
// and written as NetCDF; the import's warnings of a location that is no
// point.
struct SExported {
  std::optional<double> m_odLatitude;
  std::optional<double> m_odLongitude;
  std::optional<double> m_odElevation;
  std::vector<std::string> m_asWarnings;
  // The details of the warnings of an elevation that is no number.
  std::vector<std::string> m_asElevationWarnings;
};

void ImportSaveReopenExport(const std::string& path, SExported& exported) {
  CScratchFolder folder;
  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {path};
  const auto results = AddDataToWorkbook(workbook, request, std::make_shared<testing_support::CStatusReceiver>());
  ASSERT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  ASSERT_EQ(results->m_aImportResults.size(), 1u);
  for (const SErrorOrWarningMessage& warning : results->m_aImportResults.front().m_aWarnings) {
    if (warning.m_sKey == "WARNING_IMPORT_LOCATION_NOT_A_POINT") {
      exported.m_asWarnings.push_back(warning.m_sDetail);
    } else if (warning.m_sKey == "WARNING_IMPORT_POSITION_NOT_READ") {
      exported.m_asWarnings.push_back("position " + warning.m_sDetail);
    } else if (warning.m_sKey == "WARNING_IMPORT_ELEVATION_NOT_READ") {
      exported.m_asElevationWarnings.push_back(warning.m_sDetail);
    }
  }
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);

  const std::string saved = folder.File("site.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(saved, workbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(saved, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  const SFileExportSettings settings = NetCDFOfFirstDataset(*reopened, folder.File("site.nc"));
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  CWorkbookExporter exporter(*reopened, settings);
  exporter.SetCallbackReceiver(receiver);
  ASSERT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded) << Reported(*receiver);
  const CNetCDFReader file(settings.m_sFileName);
  ASSERT_TRUE(file.IsOpen());
  exported.m_odLatitude = file.GlobalDouble("dataset_latitude");
  exported.m_odLongitude = file.GlobalDouble("dataset_longitude");
  exported.m_odElevation = file.GlobalDouble("dataset_elevation");
}

// The test data file with its text `from` replaced by `to` (the ZephIR
// export around the GPS cell `to` when there is no file), written to the
// folder under the file's own name; its path.
std::string WriteCaseFile(const CScratchFolder& folder, const char* file, const std::string& from,
                          const std::string& to) {
  std::string text;
  std::string name = "zephir.csv";
  if (file == nullptr) {
    text = ZephirFile(to);
  } else {
    text = testing::ReadFileBytes(testing::TestDataPath(file));
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the file no longer gives " << from;
    if (at != std::string::npos) {
      text.replace(at, from.size(), to);
    }
    name = std::string(file).substr(std::string(file).rfind('/') + 1);
  }
  const std::string path = folder.File(name);
  testing::WriteFileBytes(path, text);
  return path;
}

class ImportedSite : public ::testing::TestWithParam<SSiteCase> {};

TEST_P(ImportedSite, IsThePlaceTheFileGivesOrNoneWithAWarning) {
  const SSiteCase& c = GetParam();
  const CScratchFolder folder;
  const std::string path = WriteCaseFile(folder, c.m_sFile, c.m_sFrom, c.m_sTo);
  ASSERT_FALSE(::testing::Test::HasFailure());

  SExported exported;
  ASSERT_NO_FATAL_FAILURE(ImportSaveReopenExport(path, exported));
  ASSERT_EQ(exported.m_odLatitude.has_value(), c.m_odLatitude.has_value());
  ASSERT_EQ(exported.m_odLongitude.has_value(), c.m_odLongitude.has_value());
  if (c.m_odLatitude) {
    EXPECT_NEAR(*exported.m_odLatitude, *c.m_odLatitude, 1e-6);
    EXPECT_NEAR(*exported.m_odLongitude, *c.m_odLongitude, 1e-6);
  }
  if (c.m_odElevation) {
    ASSERT_TRUE(exported.m_odElevation.has_value());
    EXPECT_DOUBLE_EQ(*exported.m_odElevation, *c.m_odElevation);
  }
  const std::vector<std::string> warnings =
      c.m_sWarning == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.m_sWarning};
  EXPECT_EQ(exported.m_asWarnings, warnings);
}

constexpr double kNorth45 = 45.0 + 30.5 / 60.0;
const char kVortex[] = "import_formats/modelled_series/vortex.txt";
const char kWindcube[] = "import_formats/windcube/windcube1.txt";
const char kWindcubePosition[] = "GPS Location=Lat:48.7N, Long:2.2E";
const char kTriton[] = "import_formats/remote_sensing/triton.txt";
const char kTritonPosition[] = "latitude: 43.25\nlongitude: -89.5";

INSTANTIATE_TEST_SUITE_P(
    Headers, ImportedSite,
    ::testing::Values(
        // Degrees and minutes apart by blanks in a text header.
        SSiteCase{"text header as written", kNrg, kNrgPosition, kNrgPosition, 44.5, -73.2, 123.0, nullptr},
        SSiteCase{"text header, marked hemispheres first", kNrg, kNrgPosition,
                  "Latitude:\tN 45 30.500\nLongitude:\tE 008 15.000", kNorth45, 8.25, 123.0, nullptr},
        SSiteCase{"text header, south and west", kNrg, kNrgPosition,
                  "Latitude:\tS 33 55.500\nLongitude:\tW 070 15.000", -(33.0 + 55.5 / 60.0), -70.25, 123.0,
                  nullptr},
        SSiteCase{"text header, seconds and the letter after", kNrg, kNrgPosition,
                  "Latitude:\t45 30 15 N\nLongitude:\t8 15 0 E", 45.0 + 30.0 / 60.0 + 15.0 / 3600.0, 8.25, 123.0,
                  nullptr},
        SSiteCase{"text header, minutes beyond 60", kNrg, kNrgPosition,
                  "Latitude:\tN 45 75.500\nLongitude:\tE 008 15.000", std::nullopt, std::nullopt, 123.0,
                  "latitude 'N 45 75.500'"},
        // The Kintech dataset record's position, member by member.
        SSiteCase{"Kintech as written", kKintech, kKintechPosition, kKintechPosition, 42.5, -71.25, 312.0, nullptr},
        SSiteCase{"Kintech null latitude", kKintech, kKintechPosition,
                  R"("Position": {"Lat": null, "Lon": -71.25, "Elev": 312})", std::nullopt, std::nullopt, 312.0,
                  "latitude 'null'"},
        SSiteCase{"Kintech longitude no number", kKintech, kKintechPosition,
                  R"("Position": {"Lat": "42.5", "Lon": "abc", "Elev": 312})", std::nullopt, std::nullopt, 312.0,
                  "longitude 'abc'"},
        SSiteCase{"Kintech empty position", kKintech, kKintechPosition, R"("Position": {})", std::nullopt,
                  std::nullopt, std::nullopt, "latitude not given, longitude not given"},
        SSiteCase{"Kintech without a latitude", kKintech, kKintechPosition,
                  R"("Position": {"Lon": -71.25, "Elev": 312})", std::nullopt, std::nullopt, 312.0,
                  "latitude not given"},
        // Off the globe: the warning quotes the value alone, not the
        // header text around it.
        SSiteCase{"Kintech latitude off the globe", kKintech, kKintechPosition,
                  R"("Position": {"Lat": "142.5", "Lon": -71.25, "Elev": 312})", std::nullopt, std::nullopt, 312.0,
                  "latitude '142.5'"},
        SSiteCase{"Kintech longitude off the globe", kKintech, kKintechPosition,
                  R"("Position": {"Lat": "42.5", "Lon": -271.25, "Elev": 312})", std::nullopt, std::nullopt, 312.0,
                  "longitude '-271.25'"},
        SSiteCase{"Vortex latitude off the globe", "import_formats/modelled_series/vortex.txt", "Lat=55.5",
                  "Lat=98.7", std::nullopt, std::nullopt, 250.0, "latitude '98.7'"},
        SSiteCase{"Vortex longitude off the globe", "import_formats/modelled_series/vortex.txt", "Lon=-3.2",
                  "Lon=-203.2", std::nullopt, std::nullopt, 250.0, "longitude '-203.2'"},
        // The ZephIR GPS cell.
        SSiteCase{"ZephIR decimal points", nullptr, "", "51.5 N 1.25 W", 51.5, -1.25, std::nullopt, nullptr},
        SSiteCase{"ZephIR decimal commas", nullptr, "", "51,31546 9,16535", 51.31546, 9.16535, std::nullopt,
                  nullptr},
        SSiteCase{"ZephIR one number with a decimal comma", nullptr, "", "51,31546", std::nullopt, std::nullopt,
                  std::nullopt, "position '51,31546'"},
        SSiteCase{"ZephIR datum note", nullptr, "", "51.31546 9.16535 (WGS 84)", 51.31546, 9.16535, std::nullopt,
                  nullptr},
        // A datum word outside brackets could be any word: no position.
        SSiteCase{"ZephIR hemispheres and a datum word", nullptr, "", "51.5 N 1.25 W WGS84", std::nullopt,
                  std::nullopt, std::nullopt, "position '51.5 N 1.25 W WGS84'"}));

// A datum note beside a coordinate is no part of it; a hemisphere letter
// against the degrees keeps them; one coordinate alone is named missing.
INSTANTIATE_TEST_SUITE_P(
    NotesAndLetters, ImportedSite,
    ::testing::Values(
        SSiteCase{"text header, datum notes", kNrg, kNrgPosition,
                  "Latitude:\t45.12345 (WGS 84)\nLongitude:\t-73.2000000 (WGS 84)", 45.12345, -73.2, 123.0, nullptr},
        SSiteCase{"text header, a datum glued to its number", kNrg, kNrgPosition,
                  "Latitude:\t45.12345 (ETRS89)\nLongitude:\t8.5 (ETRS89)", 45.12345, 8.5, 123.0, nullptr},
        SSiteCase{"text header, a datum word outside brackets", kNrg, kNrgPosition,
                  "Latitude:\t45 NAD 30\nLongitude:\t8.5 ETRS89", std::nullopt, std::nullopt, 123.0,
                  "latitude '45 NAD 30', longitude '8.5 ETRS89'"},
        SSiteCase{"text header, degrees and minutes with a note", kNrg, kNrgPosition,
                  "Latitude:\tN 45 30.500 (WGS 84)\nLongitude:\tE 8 15.000 [WGS 84]", kNorth45, 8.25, 123.0, nullptr},
        SSiteCase{"text header, letters against the degrees", kNrg, kNrgPosition,
                  "Latitude:\tN45 30.500\nLongitude:\tW120 30 30", kNorth45, -(120.0 + 30.0 / 60.0 + 30.0 / 3600.0),
                  123.0, nullptr},
        SSiteCase{"text header, south against the degrees", kNrg, kNrgPosition,
                  "Latitude:\tS33 55 30\nLongitude:\tE18 15", -(33.0 + 55.0 / 60.0 + 30.0 / 3600.0), 18.25, 123.0,
                  nullptr},
        SSiteCase{"text header, an empty longitude", kNrg, kNrgPosition, "Latitude:\t44.5000000\nLongitude:\t",
                  std::nullopt, std::nullopt, 123.0, "longitude not given"},
        SSiteCase{"Windcube decimal commas", kWindcube, kWindcubePosition, "GPS Location=Lat:48,71234N, Long:2,21234E",
                  48.71234, 2.21234, std::nullopt, nullptr},
        SSiteCase{"Windcube without a longitude", kWindcube, kWindcubePosition, "GPS Location=Lat:48.7N",
                  std::nullopt, std::nullopt, std::nullopt, "longitude not given"},
        SSiteCase{"Triton decimal commas", kTriton, kTritonPosition, "latitude: 43,25\nlongitude: -89,5", 43.25,
                  -89.5, std::nullopt, nullptr},
        SSiteCase{"Triton datum notes", kTriton, kTritonPosition, "latitude: 43.25 (WGS 84)\nlongitude: -89.5 (WGS 84)",
                  43.25, -89.5, std::nullopt, nullptr},
        SSiteCase{"Triton without a longitude", kTriton, kTritonPosition, "latitude: 43.25", std::nullopt,
                  std::nullopt, std::nullopt, "longitude not given"}));

// The elevation a header gives, with its sign and any number of digits,
// or none with a word when it is no number.
struct SElevationCase {
  const char* m_sWhat;
  const char* m_sFile;
  std::string m_sFrom;
  std::string m_sTo;
  std::optional<double> m_odElevation;  // none: not known
  const char* m_sWarning;               // the detail of the one elevation warning; null for none
};

void PrintTo(const SElevationCase& c, std::ostream* os) { *os << c.m_sWhat; }

class ImportedElevation : public ::testing::TestWithParam<SElevationCase> {};

TEST_P(ImportedElevation, IsTheElevationTheFileGivesOrNoneWithAWarning) {
  const SElevationCase& c = GetParam();
  const CScratchFolder folder;
  const std::string path = WriteCaseFile(folder, c.m_sFile, c.m_sFrom, c.m_sTo);
  ASSERT_FALSE(::testing::Test::HasFailure());

  SExported exported;
  ASSERT_NO_FATAL_FAILURE(ImportSaveReopenExport(path, exported));
  ASSERT_EQ(exported.m_odElevation.has_value(), c.m_odElevation.has_value())
      << exported.m_odElevation.value_or(0.0) << " m";
  if (c.m_odElevation) {
    EXPECT_DOUBLE_EQ(*exported.m_odElevation, *c.m_odElevation);
  }
  const std::vector<std::string> warnings =
      c.m_sWarning == nullptr ? std::vector<std::string>{} : std::vector<std::string>{c.m_sWarning};
  EXPECT_EQ(exported.m_asElevationWarnings, warnings);
  EXPECT_TRUE(exported.m_asWarnings.empty());
}

const char kNrgElevation[] = "Elevation:\t123";

INSTANTIATE_TEST_SUITE_P(
    Headers, ImportedElevation,
    ::testing::Values(
        SElevationCase{"text header below sea level", kNrg, kNrgElevation, "Elevation:\t-12", -12.0, nullptr},
        SElevationCase{"text header, one digit", kNrg, kNrgElevation, "Elevation:\t5", 5.0, nullptr},
        SElevationCase{"text header at sea level", kNrg, kNrgElevation, "Elevation:\t0", 0.0, nullptr},
        SElevationCase{"text header, a fraction below sea level", kNrg, kNrgElevation, "Elevation:\t-0.5 m", -0.5,
                       nullptr},
        SElevationCase{"text header, no number", kNrg, kNrgElevation, "Elevation:\t1.2.3", std::nullopt,
                       "'1.2.3'"},
        SElevationCase{"Kintech below sea level", kKintech, kKintechPosition,
                       R"("Position": {"Lat": "42.5", "Lon": -71.25, "Elev": -12})", -12.0, nullptr},
        SElevationCase{"Kintech no number", kKintech, kKintechPosition,
                       R"("Position": {"Lat": "42.5", "Lon": -71.25, "Elev": "abc"})", std::nullopt, "'abc'"},
        SElevationCase{"Vortex below sea level", kVortex, "Terrain-Height=250", "Terrain-Height=-3.5", -3.5,
                       nullptr},
        SElevationCase{"Vortex one digit", kVortex, "Terrain-Height=250", "Terrain-Height=7", 7.0, nullptr},
        SElevationCase{"Vortex no number", kVortex, "Terrain-Height=250", "Terrain-Height=abc", std::nullopt,
                       "'abc'"},
        SElevationCase{"text header, a datum note", kNrg, kNrgElevation, "Elevation (EGM96):\t87", 87.0, nullptr},
        SElevationCase{"text header, a datum note below sea level", kNrg, kNrgElevation,
                       "Elevation [EGM2008]:\t-4.5 m", -4.5, nullptr}));

// A Kintech record whose elevation is null gives its site and no
// elevation: no measured 0 m in the NetCDF file.
TEST(ImportedSite, AKintechNullElevationIsNoElevation) {
  std::string text = testing::ReadFileBytes(testing::TestDataPath(kKintech));
  const std::size_t at = text.find(kKintechPosition);
  ASSERT_NE(at, std::string::npos) << "the file no longer gives " << kKintechPosition;
  text.replace(at, std::string(kKintechPosition).size(), R"("Position": {"Lat": "42.5", "Lon": -71.25, "Elev": null})");
  const CScratchFolder folder;
  const std::string path = folder.File("orbit_site.wnd");
  testing::WriteFileBytes(path, text);
  SExported exported;
  ASSERT_NO_FATAL_FAILURE(ImportSaveReopenExport(path, exported));
  ASSERT_TRUE(exported.m_odLatitude.has_value());
  EXPECT_NEAR(*exported.m_odLatitude, 42.5, 1e-6);
  EXPECT_FALSE(exported.m_odElevation.has_value()) << *exported.m_odElevation << " m";
  EXPECT_TRUE(exported.m_asWarnings.empty());
}

// The older workbook kept under testdata stores its decimal latitude
// negative with the south switch set: the site lies at 33.5° S, 18.25° E,
// in every form, in the NetCDF file, and after a save and a reopen.
TEST(OlderWorkbookSite, EveryFormNamesTheOnePoint) {
  CWorkbook workbook;
  CWorkbookImporter importer;
  const auto receiver = std::make_shared<testing_support::CStatusReceiver>();
  importer.SetCallbackReceiver(receiver);
  CTextFileReadSettings read;
  read.m_sFilePath = testing::TestDataPath("workbooks/older/mast_v4.aeolyx");
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, read);
  ASSERT_NE(results->m_iStatus, CModResultsFileImport::STATUS_FAILED) << results->m_sErrorKey;
  ASSERT_EQ(workbook.GetAllDatasets().size(), 1u);

  CScratchFolder folder;
  const std::string saved = folder.File("older.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(saved, workbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(saved, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  for (CWorkbook* book : {&workbook, reopened.get()}) {
    SCOPED_TRACE(book == &workbook ? "converted" : "reopened");
    const CLocation& location = book->GetFirstDataset()->m_pDataFrame->GetMetadata().m_location;
    EXPECT_EQ(location.FormatLatitude(CLocation::DD), "S 33.500000");
    EXPECT_EQ(location.FormatLongitude(CLocation::DD), "E 18.250000");
    EXPECT_EQ(location.FormatLatitude(CLocation::DMS), "S 33\xC2\xB0 30' 0.000\"");
    EXPECT_EQ(location.FormatLongitude(CLocation::DMS), "E 18\xC2\xB0 15' 0.000\"");
    // The grid position lies in the south too: its northing counts from
    // the south's false origin.
    EXPECT_EQ(location.m_UTM.FormatZoneWithHemisphere(), "34S");

    const SFileExportSettings settings =
        NetCDFOfFirstDataset(*book, folder.File(book == &workbook ? "converted.nc" : "reopened.nc"));
    CWorkbookExporter exporter(*book, settings);
    exporter.SetCallbackReceiver(receiver);
    ASSERT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded) << Reported(*receiver);
    const CNetCDFReader file(settings.m_sFileName);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GlobalDouble("dataset_latitude"), -33.5);
    EXPECT_EQ(file.GlobalDouble("dataset_longitude"), 18.25);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
