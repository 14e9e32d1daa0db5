// The place grammar's generator run through every registered reader that
// carries a place: each format's real test file, its position fields
// rewritten with known coordinates and elevations in every form the
// grammar accepts, is imported, saved, reopened and exported to NetCDF,
// which holds the place written within the form's precision, with no
// warning. Every break of every form is refused with the warning that
// quotes the field, or still reads the same place, never another. The
// forms and breaks are sampled over the readers so that every form and
// every reader are met, and every break of every sampled form once.

#include <gtest/gtest.h>
#include <netcdf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "engine/vocabulary/site/place_spellings_test_generator.h"

namespace {

using namespace aeolyx_engine_lib;

constexpr char kNotAPoint[] = "WARNING_IMPORT_LOCATION_NOT_A_POINT";
constexpr char kPositionNotRead[] = "WARNING_IMPORT_POSITION_NOT_READ";
constexpr char kElevationNotRead[] = "WARNING_IMPORT_ELEVATION_NOT_READ";

constexpr char kLatitude[] = "{LAT}";
constexpr char kLongitude[] = "{LON}";
constexpr char kElevationMark[] = "{ELEV}";
// Where a field holds both coordinates, latitude first.
constexpr char kPosition[] = "{POS}";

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

// A ZephIR export whose GPS cell, in every data row, holds the position,
// among as many columns as the lidar writes at a few heights.
std::string ZephIRFile() {
  std::string labels = "Reference,Time and Date,GPS";
  std::string values;
  for (const char* height : {"91", "70", "55", "40", "30", "20"}) {
    labels += std::string(",Horizontal wind speed (m/s) at ") + height + "m,Wind direction (deg) at " + height + "m";
    values += ",7.5,181";
  }
  return "ZephIR 300 export\nSerial: 123\n" + labels + "\n1,01/05/2021 00:10,51.5 N 1.25 W" + values +
         "\n2,01/05/2021 00:20,51.5 N 1.25 W" + values + "\n";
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
      // Members given as JSON numbers: a located site's elevation of 0 is 0 m.
      {"Kintech, numbers", EFileTypes::WND_ORBIT, "import_formats/kintech/orbit_site.wnd",
       "\"Lat\": \"42.5\", \"Lon\": -71.25, \"Elev\": 312", "\"Lat\": {LAT}, \"Lon\": {LON}, \"Elev\": {ELEV}",
       "\"\\#", true, {}},
      {"Layoutra", EFileTypes::LAYOUTRA_MM, "import_formats/layoutra/mast_mm.csv", "-3.5,52.1,2", "{LON},{LAT},2", ",",
       true, {}},
      {"Fulcrum3D", EFileTypes::FULCRUM_3D, "fulcrum3d.csv", "Elevation:,,250", "Elevation:,,{ELEV}", ",", false,
       Fulcrum3DFile()},
      {"ZephIR", EFileTypes::ZEPHIR_TEXT, "zephir.csv", "51.5 N 1.25 W,7.5,181,7.5,181,7.5,181,7.5,181,7.5,181,7.5,181\n"
       "2,01/05/2021 00:20,51.5 N 1.25 W",
       "{POS},7.5,181,7.5,181,7.5,181,7.5,181,7.5,181,7.5,181\n2,01/05/2021 00:20,{POS}", ",\"", false,
       ZephIRFile()},
  };
  return samples;
}

// Formats whose place lies where no text spelling reaches, each tried by
// its own tests: a packed binary site record, a turbine lidar's GPS cell
// (the ground lidar's is sampled), a file converted to one of those, the Kintech readers that
// share the sampled one's header, and older workbooks, whose sites are
// typed records.
const std::set<EFileTypes> kPlaceTriedByItsOwnTests = {
    EFileTypes::NDF,        EFileTypes::ZEPHIR_TM_TEXT, EFileTypes::ZEPHIR_BINARY,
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

namespace ps = aeolyx_engine_lib::place_spellings;

bool HoldsPlace(const SPlaceSample& sample) { return Holds(sample.pattern, kLatitude) || Holds(sample.pattern, kPosition); }

// The forms the readers are given: each value of each of the form's
// dimensions (parts, separators, signing, decimal mark) at least once.
std::vector<ps::SForm> SweepForms() {
  const int signings = static_cast<int>(ps::Signings().size());
  const int separators = static_cast<int>(std::size(ps::kSeparators));
  std::vector<ps::SForm> forms;
  for (int k = 0; k < std::max(signings, 2 * separators); ++k) {
    const int parts = ps::IsForm(k % 3 + 1, k % separators) ? k % 3 + 1 : 3;
    forms.push_back({parts, k % separators, k % signings, (k / 3) % 2 == 1});
  }
  return forms;
}

// A latitude and a longitude for one reader's fields.
struct SCoordinateCase {
  ps::SSpelling latitude;
  ps::SSpelling longitude;
  // One field broken: refused, or the same place.
  bool broken = false;
  bool latitudeBroken = true;
  std::string what;
};

bool Fits(const SPlaceSample& sample, const SCoordinateCase& c) {
  return Fits(sample, c.latitude.m_sText) && Fits(sample, c.longitude.m_sText);
}

// The breaks a reader is given of one form: each kind once, two foreign
// words (after and before) chosen by the form.
std::vector<ps::SBroken> SweepBreaks(const ps::SForm& form, double value, bool latitude, std::size_t k) {
  const std::vector<ps::SBroken> all = ps::Breaks(form, value, latitude);
  const auto isWord = [](const ps::SBroken& broken) { return broken.m_sBreak.starts_with("the word"); };
  const auto words = static_cast<std::size_t>(std::count_if(all.begin(), all.end(), isWord));
  const std::size_t pick = (2 * k) % words;
  std::vector<ps::SBroken> kept;
  std::size_t word = 0;
  for (const ps::SBroken& broken : all) {
    if (isWord(broken) && word++ / 2 != pick / 2) {
      continue;
    }
    kept.push_back(broken);
  }
  return kept;
}

// Every case of every sample: the sampled forms spread over the readers
// that carry a place, each reader given at least one, and every break of
// every sampled form given to one reader that can hold it. By sample.
const std::vector<std::vector<SCoordinateCase>>& CoordinateCases() {
  static const std::vector<std::vector<SCoordinateCase>> cases = [] {
    const std::vector<SPlaceSample>& samples = Samples();
    std::vector<std::size_t> readers;
    for (std::size_t r = 0; r < samples.size(); ++r) {
      if (HoldsPlace(samples[r])) {
        readers.push_back(r);
      }
    }
    std::vector<std::vector<SCoordinateCase>> byReader(samples.size());
    // The first reader from `start` on whose fields can hold the case.
    const auto give = [&](std::size_t start, const SCoordinateCase& c) {
      for (std::size_t i = 0; i < readers.size(); ++i) {
        const std::size_t r = readers[(start + i) % readers.size()];
        if (Fits(samples[r], c)) {
          byReader[r].push_back(c);
          return true;
        }
      }
      return false;
    };
    const std::vector<ps::SForm> forms = SweepForms();
    for (std::size_t k = 0; k < forms.size(); ++k) {
      const std::vector<ps::SSpelling> latitudes = ps::Spellings(forms[k], true);
      const std::vector<ps::SSpelling> longitudes = ps::Spellings(forms[k], false);
      const SCoordinateCase accepted{latitudes[k % latitudes.size()], longitudes[k % longitudes.size()], false, true,
                                     forms[k].Name()};
      EXPECT_TRUE(give(k, accepted)) << "no reader holds " << accepted.what;
      // Each break once, on the latitude or the longitude in turn.
      std::size_t b = 0;
      for (const bool latitude : {true, false}) {
        const ps::SSpelling& good = latitude ? accepted.latitude : accepted.longitude;
        const std::vector<ps::SBroken> breaks = SweepBreaks(forms[k], good.m_dValue, latitude, k);
        for (std::size_t j = latitude ? k % 2 : (k + 1) % 2; j < breaks.size(); j += 2) {
          SCoordinateCase c = accepted;
          (latitude ? c.latitude : c.longitude).m_sText = breaks[j].m_sText;
          c.broken = true;
          c.latitudeBroken = latitude;
          c.what = accepted.what + ", " + breaks[j].m_sBreak;
          // A break no reader's field can hold needs no reader.
          give(k + ++b, c);
        }
      }
    }
    // A reader none of the sampled forms fits is given the first form of
    // all that it holds.
    const std::vector<ps::SForm> all = ps::AllForms();
    for (const std::size_t r : readers) {
      for (std::size_t k = 0; k < all.size() && byReader[r].empty(); ++k) {
        const SCoordinateCase c{ps::FirstSpelling(all[k], true), ps::FirstSpelling(all[k], false), false, true,
                                all[k].Name()};
        if (Fits(samples[r], c)) {
          byReader[r].push_back(c);
        }
      }
      EXPECT_FALSE(byReader[r].empty()) << samples[r].what << " holds no form";
    }
    return byReader;
  }();
  return cases;
}

std::size_t SampleIndex(const SPlaceSample& sample) {
  const std::vector<SPlaceSample>& samples = Samples();
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i].what == sample.what) {
      return i;
    }
  }
  return samples.size();
}

using SElevationCase = std::pair<ps::SSpelling, std::optional<ps::SBroken>>;

// The elevation spellings of the readers with an elevation field: a
// spelling in four, given to the first reader from its turn on that holds
// it, the breaks of every fifth of those alike, and to every reader an
// elevation of 0, which at a located site is 0 m. By sample.
const std::vector<std::vector<SElevationCase>>& ElevationCases() {
  static const std::vector<std::vector<SElevationCase>> cases = [] {
    const std::vector<SPlaceSample>& samples = Samples();
    std::vector<std::size_t> readers;
    for (std::size_t r = 0; r < samples.size(); ++r) {
      if (Holds(samples[r].pattern, kElevationMark)) {
        readers.push_back(r);
      }
    }
    std::vector<std::vector<SElevationCase>> byReader(samples.size());
    const auto give = [&](std::size_t start, const SElevationCase& c) {
      const std::string& text = c.second ? c.second->m_sText : c.first.m_sText;
      for (std::size_t i = 0; i < readers.size(); ++i) {
        const std::size_t r = readers[(start + i) % readers.size()];
        if (Fits(samples[r], text)) {
          byReader[r].push_back(c);
          return;
        }
      }
    };
    const std::vector<ps::SSpelling> spellings = ps::ElevationSpellings();
    for (std::size_t i = 0; i < spellings.size(); i += 4) {
      give(i / 4, {spellings[i], std::nullopt});
      if (i % 20 == 0) {
        std::size_t b = 0;
        for (const ps::SBroken& broken : ps::ElevationBreaks(spellings[i])) {
          give(i / 4 + ++b, {spellings[i], broken});
        }
      }
    }
    for (const std::size_t r : readers) {
      const auto zero = std::find_if(spellings.begin(), spellings.end(), [&](const ps::SSpelling& spelling) {
        return spelling.m_dValue == 0.0 && Fits(samples[r], spelling.m_sText);
      });
      EXPECT_NE(zero, spellings.end()) << samples[r].what << " holds no elevation of 0";
      if (zero != spellings.end()) {
        byReader[r].emplace_back(*zero, std::nullopt);
      }
    }
    return byReader;
  }();
  return cases;
}

std::string AllWarnings(const std::vector<SErrorOrWarningMessage>& warnings) {
  std::string all;
  for (const SErrorOrWarningMessage& warning : warnings) {
    all += warning.m_sKey + " " + warning.m_sDetail + "; ";
  }
  return all;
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
    std::string place = Replaced(Replaced(Replaced(Replaced(sample.pattern, kPosition, latitude + " " + longitude),
                                                   kLatitude, latitude),
                                          kLongitude, longitude),
                                 kElevationMark, elevation);
    return std::string(original).replace(at, sample.written.size(), place);
  };
  const bool position = Holds(sample.pattern, kPosition);
  const char* const refusal = position ? kPositionNotRead : kNotAPoint;

  for (const SCoordinateCase& c : CoordinateCases()[SampleIndex(sample)]) {
    SCOPED_TRACE(c.what + ": " + c.latitude.m_sText + " / " + c.longitude.m_sText);
    SImported imported;
    ASSERT_NO_FATAL_FAILURE(Import(imported, rewritten(c.latitude.m_sText, c.longitude.m_sText, "250"), name));
    ASSERT_EQ(imported.fileType, static_cast<std::int32_t>(sample.type)) << "read by another reader";
    const std::string warned = Warned(imported.warnings, refusal);
    ASSERT_FALSE(imported.datasets.empty());
    for (const SReadBack& read : imported.datasets) {
      ASSERT_EQ(read.latitude.has_value(), read.longitude.has_value());
      if (read.latitude) {
        EXPECT_NEAR(*read.latitude, c.latitude.m_dValue, c.latitude.m_dTolerance) << "another place";
        EXPECT_NEAR(*read.longitude, c.longitude.m_dValue, c.longitude.m_dTolerance) << "another place";
        EXPECT_EQ(warned, "");
      } else {
        EXPECT_TRUE(c.broken) << "refused: " << AllWarnings(imported.warnings);
        // The warning quotes the field as it stands.
        const std::string field = position ? c.latitude.m_sText + " " + c.longitude.m_sText
                                           : (c.latitudeBroken ? c.latitude : c.longitude).m_sText;
        EXPECT_NE(warned.find("'" + field + "'"), std::string::npos) << AllWarnings(imported.warnings);
      }
      if (Holds(sample.pattern, kElevationMark)) {
        ASSERT_TRUE(read.elevation.has_value());
        EXPECT_NEAR(*read.elevation, 250.0, 1e-3);
      }
    }
    EXPECT_EQ(Warned(imported.warnings, kElevationNotRead), "");
  }

  if (!Holds(sample.pattern, kElevationMark)) {
    return;
  }
  for (const auto& [spelling, broken] : ElevationCases()[SampleIndex(sample)]) {
    const std::string text = broken ? broken->m_sText : spelling.m_sText;
    SCOPED_TRACE((broken ? broken->m_sBreak : spelling.m_sForm) + ": " + text);
    SImported imported;
    ASSERT_NO_FATAL_FAILURE(Import(imported, rewritten("43.25", "-89.5", text), name));
    ASSERT_EQ(imported.fileType, static_cast<std::int32_t>(sample.type)) << "read by another reader";
    const std::string warned = Warned(imported.warnings, kElevationNotRead);
    // 0 m is a given elevation at a located site, and none at a site never
    // located, as a stored site says.
    const bool unlocatedZero = !HoldsPlace(sample) && spelling.m_dValue == 0.0;
    for (const SReadBack& read : imported.datasets) {
      if (unlocatedZero && (!broken || warned.empty())) {
        EXPECT_FALSE(read.elevation.has_value());
      } else if (read.elevation) {
        EXPECT_NEAR(*read.elevation, spelling.m_dValue, spelling.m_dTolerance) << "another elevation";
        EXPECT_EQ(warned, "");
      } else {
        EXPECT_TRUE(broken.has_value()) << "refused: " << AllWarnings(imported.warnings);
        if (sample.plainNumbers) {
          // A JSON number is named as the parser holds it.
          ASSERT_GE(warned.size(), 2u);
          EXPECT_EQ(std::strtod(warned.substr(1, warned.size() - 2).c_str(), nullptr), std::strtod(text.c_str(), nullptr))
              << warned;
        } else {
          EXPECT_EQ(warned, "'" + text + "'");
        }
      }
      if (HoldsPlace(sample)) {
        ASSERT_TRUE(read.latitude.has_value());
        EXPECT_NEAR(*read.latitude, 43.25, 1e-6);
      }
    }
    EXPECT_EQ(Warned(imported.warnings, kNotAPoint), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, PlaceSpellings, ::testing::ValuesIn(Samples()));

// The header lines of the text header's sample with one spelling.
std::vector<std::string> TextHeaderLines(const std::string& latitude, const std::string& longitude,
                                         const char* elevation) {
  return {"Latitude:\t" + latitude, "Longitude:\t" + longitude, std::string("Elevation:\t") + elevation};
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
// sampled forms, and of breaks of them, as the text header does, or leaves
// the place alone; any other format has a sample above or tries its place
// in its own tests. A new format is tried by being registered.
TEST(PlaceSpellingsByRegistry, EveryFormatReadsAPlaceOneWay) {
  std::set<EFileTypes> sampled;
  for (const SPlaceSample& sample : Samples()) {
    sampled.insert(sample.type);
  }
  std::vector<std::pair<std::string, std::string>> spellings;
  const std::vector<ps::SForm> forms = SweepForms();
  for (std::size_t k = 0; k < forms.size(); k += 3) {
    const ps::SSpelling latitude = ps::FirstSpelling(forms[k], true);
    const ps::SSpelling longitude = ps::FirstSpelling(forms[k], false);
    spellings.emplace_back(latitude.m_sText, longitude.m_sText);
    spellings.emplace_back(ps::Breaks(forms[k], latitude.m_dValue, true)[k % 4].m_sText, longitude.m_sText);
  }
  std::vector<CLocation> byTextHeader;
  for (const auto& [latitude, longitude] : spellings) {
    byTextHeader.push_back(ReadHeader(static_cast<std::int32_t>(EFileTypes::IFF_UNKNOWN),
                                      TextHeaderLines(latitude, longitude, "250,5")));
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
    for (std::size_t i = 0; i < spellings.size(); ++i) {
      SCOPED_TRACE(spellings[i].first + " / " + spellings[i].second);
      const CLocation byFormat = ReadHeader(type, TextHeaderLines(spellings[i].first, spellings[i].second, "250,5"));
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
