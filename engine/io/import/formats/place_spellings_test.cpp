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
#include <functional>
#include <iterator>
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
  // The file's delimiter, when its place lines are laid out in cells the
  // delimiter pads, quotes and (for tab) turns into semicolons.
  char delimiter = '\0';
  // Its coordinates' lines may stand as one ("latitude: 43.25, longitude: -89.5").
  bool oneLine = false;
  // Its exports may be written with semicolons and quoted cells, as a
  // spreadsheet writes them, where the device writes tabs.
  bool spreadsheet = false;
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
       "Latitude:\t{LAT}\nLongitude:\t{LON}\nElevation:\t{ELEV}", "\t", false, {}, '\t', true, true},
      {"Triton", EFileTypes::TRITON, "import_formats/remote_sensing/triton.txt", "latitude: 43.25\nlongitude: -89.5",
       "latitude: {LAT}\nlongitude: {LON}", "\t", false, {}, '\t', true, true},
      {"Vortex", EFileTypes::VORTEX, "import_formats/modelled_series/vortex.txt",
       "Lat=55.5 Lon=-3.2 Hub-Height=100 Timezone=5.75\nTerrain-Height=250",
       "Lat={LAT} Lon={LON} Hub-Height=100 Timezone=5.75\nTerrain-Height={ELEV}", "\t=", false, {}, '\t', false, true},
      {"Vortex, blanks and lower case", EFileTypes::VORTEX, "import_formats/modelled_series/vortex.txt",
       "Lat=55.5 Lon=-3.2 Hub-Height=100 Timezone=5.75\nTerrain-Height=250",
       "lat= {LAT} lon= {LON} Hub-Height=100 Timezone=5.75\nterrain-height= {ELEV}", "\t=", false, {}},
      {"Windcube 1", EFileTypes::WINDCUBE_1, "import_formats/windcube/windcube1.txt", "Lat:48.7N, Long:2.2E",
       "Lat:{LAT}, Long:{LON}", "\t", false, {}, '\t'},
      {"Windcube 2", EFileTypes::WINDCUBE_2, "import_formats/windcube/windcube2.txt", "Lat:48.7N, Long:2.2E",
       "Lat:{LAT}, Long:{LON}", "\t", false, {}},
      {"BKR", EFileTypes::BKRO_VMM, "import_formats/modelled_series/bkr_vmm.txt",
       "Station Elevation: 120\nStation Roughness: 0.03\nStation Latitude: 52.1\nStation Longitude: 5.2",
       "Station Elevation: {ELEV}\nStation Roughness: 0.03\nStation Latitude: {LAT}\nStation Longitude: {LON}", "\t",
       false, {}, '\t'},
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
       Fulcrum3DFile(), ','},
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
      // And to every reader a number with thousands apart by a blank, and
      // the breaks of a number no site has, too large to hold or an
      // exponent.
      const auto grouped = std::find_if(spellings.begin(), spellings.end(), [&](const ps::SSpelling& spelling) {
        return spelling.m_sText.find(' ') < spelling.m_sText.find_first_not_of("+-0123456789 ") &&
               std::fabs(spelling.m_dValue) >= 1000.0 && Fits(samples[r], spelling.m_sText);
      });
      // A JSON number has no blank: there a number of four digits.
      const ps::SSpelling plain{"1234.5", 1234.5, 1e-3, "number"};
      EXPECT_TRUE(grouped != spellings.end() || samples[r].plainNumbers)
          << samples[r].what << " holds no thousands apart by a blank";
      const ps::SSpelling& large = grouped != spellings.end() ? *grouped : plain;
      byReader[r].emplace_back(large, std::nullopt);
      for (const ps::SBroken& broken : ps::ElevationBreaks(large)) {
        if ((broken.m_sBreak.starts_with("a number too large") || broken.m_sBreak == "an exponent" ||
             broken.m_sBreak.ends_with("every site")) &&
            Fits(samples[r], broken.m_sText)) {
          byReader[r].emplace_back(large, broken);
        }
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

// The sample's file with its place written: none when the layout cannot
// hold the texts.
using Rewrite = std::function<std::optional<std::string>(const std::string& latitude, const std::string& longitude,
                                                         const std::string& elevation)>;

// The sample's coordinate and elevation cases, each written by `rewrite`,
// imported, saved, reopened and exported: the place as written, or none
// with the warning quoting the field.
void ImportEveryCase(const SPlaceSample& sample, const Rewrite& rewrite, const std::vector<SCoordinateCase>& coordinates,
                     const std::vector<SElevationCase>& elevations) {
  const std::string name = sample.file.substr(sample.file.rfind('/') + 1);
  const bool position = Holds(sample.pattern, kPosition);
  const char* const refusal = position ? kPositionNotRead : kNotAPoint;

  for (const SCoordinateCase& c : coordinates) {
    SCOPED_TRACE(c.what + ": " + c.latitude.m_sText + " / " + c.longitude.m_sText);
    const std::optional<std::string> bytes = rewrite(c.latitude.m_sText, c.longitude.m_sText, "250");
    if (!bytes) {
      continue;
    }
    SImported imported;
    ASSERT_NO_FATAL_FAILURE(Import(imported, *bytes, name));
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
  for (const auto& [spelling, broken] : elevations) {
    const std::string text = broken ? broken->m_sText : spelling.m_sText;
    SCOPED_TRACE((broken ? broken->m_sBreak : spelling.m_sForm) + ": " + text);
    const std::optional<std::string> bytes = rewrite("43.25", "-89.5", text);
    if (!bytes) {
      continue;
    }
    SImported imported;
    ASSERT_NO_FATAL_FAILURE(Import(imported, *bytes, name));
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

// The sample's file and where its place stands in it.
struct SSampleFile {
  std::string original;
  std::size_t at = 0;
};

SSampleFile ReadSample(const SPlaceSample& sample) {
  SSampleFile file;
  file.original =
      sample.made.empty() ? testing_support::ReadFileBytes(testing_support::TestDataPath(sample.file)) : sample.made;
  file.at = file.original.find(sample.written);
  return file;
}

std::string PlaceText(const std::string& pattern, const std::string& latitude, const std::string& longitude,
                      const std::string& elevation) {
  return Replaced(Replaced(Replaced(Replaced(pattern, kPosition, latitude + " " + longitude), kLatitude, latitude),
                           kLongitude, longitude),
                  kElevationMark, elevation);
}

class PlaceSpellings : public ::testing::TestWithParam<SPlaceSample> {};

TEST_P(PlaceSpellings, ReadTheFilesPlaceOrNoneWithAWarning) {
  const SPlaceSample& sample = GetParam();
  const SSampleFile file = ReadSample(sample);
  ASSERT_NE(file.at, std::string::npos) << "the file no longer gives " << sample.written;
  const Rewrite rewrite = [&](const std::string& latitude, const std::string& longitude, const std::string& elevation) {
    return std::optional<std::string>(std::string(file.original)
                                          .replace(file.at, sample.written.size(),
                                                   PlaceText(sample.pattern, latitude, longitude, elevation)));
  };
  ImportEveryCase(sample, rewrite, CoordinateCases()[SampleIndex(sample)], ElevationCases()[SampleIndex(sample)]);
}

INSTANTIATE_TEST_SUITE_P(Formats, PlaceSpellings, ::testing::ValuesIn(Samples()));

// How a file lays out its place lines, as exports do.
enum class ELayout { PADDED, SEMICOLONS, QUOTED, ONE_LINE, LATIN1 };

struct SLayout {
  ELayout kind;
  const char* name;
};
constexpr SLayout kLayouts[] = {
    {ELayout::PADDED, "padded with the delimiter"},
    {ELayout::SEMICOLONS, "semicolon cells, padded"},
    {ELayout::QUOTED, "quoted cells, padded"},
    {ELayout::ONE_LINE, "both coordinates on one line"},
    {ELayout::LATIN1, "in Latin-1"},
};

// The UTF-8 text in Latin-1; none for a character it lacks.
std::optional<std::string> InLatin1(const std::string& text) {
  std::string latin1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c < 0x80) {
      latin1 += text[at];
    } else if ((c == 0xC2 || c == 0xC3) && at + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[++at]);
      latin1 += static_cast<char>(((c & 0x03) << 6) | (next & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return latin1;
}

// Each cell of a line in quotes, a quote inside written twice.
std::string QuotedCells(const std::string& line, char delimiter) {
  std::string quoted;
  std::size_t from = 0;
  while (true) {
    const std::size_t end = std::min(line.find(delimiter, from), line.size());
    const std::string cell = line.substr(from, end - from);
    if (!cell.empty()) {
      quoted += '"' + Replaced(cell, "\"", "\"\"") + '"';
    }
    if (end == line.size()) {
      return quoted;
    }
    quoted += delimiter;
    from = end + 1;
  }
}

bool HoldsLayout(const SPlaceSample& sample, ELayout layout) {
  if (sample.delimiter == '\0') {
    return false;
  }
  switch (layout) {
    case ELayout::SEMICOLONS:
    case ELayout::QUOTED:
      return sample.delimiter == '\t' && sample.spreadsheet;
    case ELayout::ONE_LINE:
      return sample.oneLine;
    default:
      return true;
  }
}

// The sample's file with its place lines in the layout: none when a text
// holds a character the layout's cells cannot.
std::optional<std::string> LaidOut(const SPlaceSample& sample, const SSampleFile& file, ELayout layout,
                                   const std::string& latitude, const std::string& longitude,
                                   const std::string& elevation) {
  const bool semicolons = layout == ELayout::SEMICOLONS || layout == ELayout::QUOTED;
  const char delimiter = semicolons ? ';' : sample.delimiter;
  for (const std::string* text : {&latitude, &longitude, &elevation}) {
    if (text->find(delimiter) != std::string::npos) {
      return std::nullopt;
    }
  }
  std::string pattern = sample.pattern;
  if (layout == ELayout::ONE_LINE) {
    const std::size_t longitudeLine = pattern.rfind('\n', pattern.find(kLongitude));
    pattern.replace(longitudeLine, 1, ", ");
  }
  std::string place = PlaceText(pattern, latitude, longitude, elevation);
  std::string text = file.original;
  text.replace(file.at, sample.written.size(), "\x01");
  if (semicolons) {
    std::replace(text.begin(), text.end(), '\t', ';');
    std::replace(place.begin(), place.end(), '\t', ';');
  }
  // Every place line padded to the width of the data's cells.
  std::string lines;
  for (std::size_t from = 0; from <= place.size();) {
    const std::size_t end = std::min(place.find('\n', from), place.size());
    const std::string line = place.substr(from, end - from);
    lines += (layout == ELayout::QUOTED ? QuotedCells(line, delimiter) : line) + std::string(8, delimiter);
    lines += end < place.size() ? "\n" : "";
    from = end + 1;
  }
  text.replace(text.find('\x01'), 1, lines);
  return layout == ELayout::LATIN1 ? InLatin1(text) : std::optional<std::string>(text);
}

class PlaceLayouts : public ::testing::TestWithParam<SPlaceSample> {};

// The sampled forms and breaks of the reader, and elevations, in every
// layout its format writes; in Latin-1 also every form that writes a
// character of it beyond ASCII (the degree sign, "Süd").
TEST_P(PlaceLayouts, ReadThePlaceAsTheLineLaysItOut) {
  const SPlaceSample& sample = GetParam();
  const SSampleFile file = ReadSample(sample);
  ASSERT_NE(file.at, std::string::npos) << "the file no longer gives " << sample.written;
  const std::vector<SCoordinateCase>& coordinates = CoordinateCases()[SampleIndex(sample)];
  const std::vector<SElevationCase>& elevations = ElevationCases()[SampleIndex(sample)];
  for (std::size_t l = 0; l < std::size(kLayouts); ++l) {
    const SLayout& layout = kLayouts[l];
    if (!HoldsLayout(sample, layout.kind)) {
      continue;
    }
    SCOPED_TRACE(layout.name);
    std::vector<SCoordinateCase> someCoordinates;
    for (std::size_t i = l; i < coordinates.size(); i += 3) {
      someCoordinates.push_back(coordinates[i]);
    }
    if (layout.kind == ELayout::LATIN1 && HoldsPlace(sample)) {
      // Every fifth such form, and every one of a word with a letter
      // beyond ASCII ("Süd").
      std::size_t candidates = 0;
      for (const ps::SForm& form : ps::AllForms()) {
        const SCoordinateCase c{ps::FirstSpelling(form, true), ps::FirstSpelling(form, false), false, true,
                                form.Name()};
        const std::string both = c.latitude.m_sText + c.longitude.m_sText;
        if (!Fits(sample, c) || !InLatin1(both) || std::none_of(both.begin(), both.end(), [](char ch) { return ch < 0; })) {
          continue;
        }
        const bool letter = both.find('\xC3') != std::string::npos;
        if (candidates++ % 5 == 0 || letter) {
          someCoordinates.push_back(c);
        }
      }
    }
    std::vector<SElevationCase> someElevations;
    for (std::size_t i = l; i < elevations.size(); i += 3) {
      someElevations.push_back(elevations[i]);
    }
    const Rewrite rewrite = [&](const std::string& latitude, const std::string& longitude,
                                const std::string& elevation) {
      return LaidOut(sample, file, layout.kind, latitude, longitude, elevation);
    };
    ImportEveryCase(sample, rewrite, someCoordinates, someElevations);
  }
}

std::vector<SPlaceSample> LaidOutSamples() {
  std::vector<SPlaceSample> laidOut;
  std::copy_if(Samples().begin(), Samples().end(), std::back_inserter(laidOut),
               [](const SPlaceSample& sample) { return sample.delimiter != '\0'; });
  return laidOut;
}

INSTANTIATE_TEST_SUITE_P(Formats, PlaceLayouts, ::testing::ValuesIn(LaidOutSamples()));

// The header lines of the text header's sample with one spelling.
std::vector<std::string> TextHeaderLines(const std::string& latitude, const std::string& longitude,
                                         const char* elevation) {
  return {"Latitude:\t" + latitude, "Longitude:\t" + longitude, std::string("Elevation:\t") + elevation};
}

CLocation ReadHeader(std::int32_t type, const std::vector<std::string>& lines, char delimiter = '\0') {
  std::unique_ptr<IFileImportFormat> format = CreateFileImportFormat(type);
  auto* text = dynamic_cast<SFileImportFormatText*>(format.get());
  if (text == nullptr) {
    return {};
  }
  SFileTimeSeriesSection section;
  section.m_asHeaderLines = lines;
  CTextFileReadSettings settings;
  if (delimiter != '\0') {
    settings.m_cDelimiter.Set(delimiter, EHowValueZidSet::DETECTED);
  }
  text->ProcessHeaderMetadata(section, settings);
  return section.m_location;
}

// The lines as a spreadsheet writes them in semicolon cells: each cell
// quoted when it holds a quote or the semicolon, and padded.
std::vector<std::string> InSemicolonCells(const std::vector<std::string>& lines, bool quoted) {
  std::vector<std::string> cells;
  for (std::string line : lines) {
    std::replace(line.begin(), line.end(), '\t', ';');
    cells.push_back((quoted ? QuotedCells(line, ';') : line) + ";;;;;;;;");
  }
  return cells;
}

// Every registered format: a text format reads the text header's lines of
// sampled forms, and of breaks of them, as written, padded in semicolon
// cells and quoted, as the text header does, or leaves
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
                                      TextHeaderLines(latitude, longitude, "1 250,5")));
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
      const std::vector<std::string> lines = TextHeaderLines(spellings[i].first, spellings[i].second, "1 250,5");
      const bool semicolon = (spellings[i].first + spellings[i].second).find(';') != std::string::npos;
      // As written, padded in semicolon cells, and those cells quoted.
      std::vector<std::pair<std::vector<std::string>, char>> layouts = {{lines, '\0'}};
      if (!semicolon) {
        layouts.emplace_back(InSemicolonCells(lines, false), ';');
        layouts.emplace_back(InSemicolonCells(lines, true), ';');
      }
      for (const auto& [laidOut, delimiter] : layouts) {
        SCOPED_TRACE(laidOut.front());
        const CLocation byFormat = ReadHeader(type, laidOut, delimiter);
        if (byFormat.IsKnown()) {
          EXPECT_TRUE(byFormat.HasSameCoordinates(byTextHeader[i]));
        }
        if (type == static_cast<std::int32_t>(EFileTypes::IFF_UNKNOWN)) {
          EXPECT_EQ(byFormat.IsKnown(), byTextHeader[i].IsKnown());
          EXPECT_TRUE(byFormat.HasElevation());
        }
        if (byFormat.HasElevation()) {
          EXPECT_FLOAT_EQ(byFormat.GetElevationInMetres(), 1250.5f);
        }
      }
    }
  }
}

}  // namespace
