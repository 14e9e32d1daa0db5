// Every registered reader fed the layouts its format really writes: the
// public logger files of the test data and files made to each maker's
// layout, each imported as a user opens it and checked against what the
// file says (columns' names, types and heights, the step, the place and
// the elevation). Where the format's header lines stand free above its
// table, a header line of every cell count and of each kind a header
// holds (a key whose value holds the delimiter, a padded title, a key
// over cells that look like names) is added right above the names, and
// the import must stay what it was. The sweep runs over the registry: a
// reader without a layout fails it, unless it is one of those still
// awaiting theirs, and such a one that has gained a layout fails it too.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/import/file_import_format.h"
#include "engine/io/import/import_test_files.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"
#include "engine/vocabulary/kinds/file_types.h"
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace {

using namespace aeolyx_engine_lib;
using testing_support::SignedLatitude;
using testing_support::SignedLongitude;
using T = EMeasurementType;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct SLayoutColumn {
  const char* id;
  T type;
  float height;
};

// A site the file gives; kNoPoint for an elevation without coordinates.
struct SPlace {
  double latitude;
  double longitude;
  std::optional<float> elevationMetres;
};
constexpr double kNoPoint = std::numeric_limits<double>::quiet_NaN();

struct SLayout {
  EFileTypes type;
  // In the test data.
  const char* file;
  std::int64_t steps;
  std::int64_t stepSeconds;
  std::vector<SLayoutColumn> columns;
  std::optional<SPlace> place;
  // The start of the line of the table's names, above which the format's
  // header lines stand free; null where the format's header is fixed (its
  // own lines, a binary or converted file).
  const char* names = nullptr;
  // The file as a spreadsheet saves it again: semicolons for tabs, every
  // header line padded to the table's width.
  bool resaved = false;
  // A format the settings must name, as the user chooses it.
  bool prescribed = false;
  // A file without stamps: the start the user gives (the step is the
  // layout's).
  const char* start = nullptr;
};

// Each registered reader's layouts.
const std::vector<SLayout>& Layouts() {
  static const std::vector<SLayout> layouts = {
      {EFileTypes::IFF_UNKNOWN, "generic/mast_10min_demo.csv", 195, 600,
       {{"Spd80mN", T::HWS, 80.0f}, {"Dir78mS", T::WD, 78.0f}}, std::nullopt, "\xEF\xBB\xBFTimestamp,"},
      {EFileTypes::IFF_UNKNOWN, "campbell/toa5_mast_demo.csv", 195, 600,
       {{"Spd80mN", T::HWS, 80.0f}, {"Spd40mS", T::HWS, 40.0f}}, std::nullopt},
      {EFileTypes::CAMPBELL_TOA5, "campbell/toa5_arrays_and_units.csv", 13, 600, {{"Spd80mN", T::HWS, 80.0f}},
       std::nullopt},
      {EFileTypes::NRG_SYMPRO, "nrg/004310_2022-03-17_06.10_000836_meas.txt", 240, 60,
       {{"Ch2_Anem_85.00m_S_Avg", T::HWS, 85.0f}, {"Ch3_Anem_10.00m_Avg", T::HWS, 10.0f}},
       SPlace{44.5, -73.2, 123.0f}, "Timestamp\t"},
      {EFileTypes::TRITON, "import_formats/remote_sensing/triton_export.txt", 288, 600,
       {{"Speed 30m", T::HWS, 30.0f},
        {"Speed 220m", T::HWS, 220.0f},
        {"Direction 210m", T::WD, 210.0f},
        {"Vertical Speed 50m", T::VWS, 50.0f},
        {"Quality 220m", T::QUALITY, 220.0f}},
       SPlace{43.25, -89.5, std::nullopt}, "Date/Time\t", true},
      {EFileTypes::TRITON, "import_formats/remote_sensing/triton.txt", 6, 600, {{"Speed 40m", T::HWS, 40.0f}},
       SPlace{43.25, -89.5, std::nullopt}, "Date/Time\t"},
      {EFileTypes::WINDCUBE_1, "import_formats/windcube/windcube1_sta.txt", 144, 600,
       {{"40m Wind Speed", T::HWS, 40.0f}, {"220m Wind Direction", T::WD, 220.0f}, {"Ext Temp", T::TMP, 10.0f}},
       SPlace{51.0 + 20.0 / 60.0 + 52.66 / 3600.0, 9.0 + 10.0 / 60.0 + 49.03 / 3600.0, 271.8f},
       "Timestamp (end of interval)"},
      {EFileTypes::WINDCUBE_2, "import_formats/windcube/windcube2.txt", 6, 600,
       {{"Spd 40m", T::HWS, 40.0f}, {"Dir 60m", T::WD, 60.0f}}, SPlace{48.7, 2.2, std::nullopt}, "Date\t"},
      {EFileTypes::VORTEX, "import_formats/modelled_series/vortex.txt", 6, 600,
       {{"M(m/s)", T::HWS, 100.0f}, {"D(deg)", T::WD, 100.0f}}, SPlace{55.5, -3.2, 250.0f}, "Date/Time\t"},
      {EFileTypes::WIND_PRO, "import_formats/modelled_series/windpro.txt", 6, 600,
       {{"MeanWindSpeed", T::HWS, 10.0f}}, std::nullopt, "TimeStamp\t"},
      {EFileTypes::WINDSIM_TWS, "import_formats/modelled_series/windsim.tws", 6, 600,
       {{"Speed 80m", T::HWS, 80.0f}}, std::nullopt, "Date/Time\t"},
      {EFileTypes::BKRO_VMM, "import_formats/modelled_series/bkr_vmm.txt", 6, 600, {{"Speed", T::HWS, 100.0f}},
       SPlace{52.1, 5.2, 120.0f}},
      {EFileTypes::SPIDAR, "import_formats/remote_sensing/spidar.txt", 6, 600,
       {{"spd_80_horz_mean", T::HWS, 80.0f}, {"wind_measure_80_quality", T::QUALITY, 80.0f}}, std::nullopt,
       "Date/Time\t"},
      {EFileTypes::ART, "import_formats/remote_sensing/art.txt", 6, 600, {{"WS 50m", T::HWS, 50.0f}}, std::nullopt,
       "Date/Time\t"},
      {EFileTypes::LID2, "import_formats/remote_sensing/lid2.txt", 6, 600, {{"WS 60m", T::HWS, 60.0f}}, std::nullopt,
       "Date/Time\t"},
      {EFileTypes::ASC_CONV_WT, "import_formats/sentinel/asc_wind_table.txt", 6, 600,
       {{"SPD_40", T::HWS, 40.0f}}, std::nullopt, "Date/Time\t"},
      {EFileTypes::BREEZE, "import_formats/sentinel/breeze.txt", 6, 600, {{"WS 30m", T::HWS, 30.0f}}, std::nullopt,
       "Date/Time\t"},
      {EFileTypes::DEWI, "import_formats/sentinel/dewi.txt", 6, 600, {{"WS 50m", T::HWS, 50.0f}}, std::nullopt},
      {EFileTypes::EDF, "import_formats/sentinel/edf.txt", 6, 600, {{"Spd80", T::HWS, 80.0f}}, std::nullopt},
      {EFileTypes::VBAR, "import_formats/sentinel/vbar.txt", 6, 600, {{"WS", T::HWS, 10.0f}}, std::nullopt},
      {EFileTypes::QML, "import_formats/sentinel/station.rep", 6, 600, {{"WS 10m", T::HWS, 10.0f}}, std::nullopt},
      {EFileTypes::AQ500, "import_formats/aq500/sodar.txt", 6, 600, {}, std::nullopt},
      {EFileTypes::WIND_IRIS, "import_formats/wind_iris/DATA.CSV", 4, 600, {{"HWS hub 50m", T::HWS, 50.0f}},
       std::nullopt},
      {EFileTypes::XLS, "import_formats/spreadsheet/book.xls", 6, 600, {{"WS80m", T::HWS, 80.0f}}, std::nullopt},
      {EFileTypes::XLSX, "import_formats/spreadsheet/book.xlsx", 6, 600, {{"WS80m", T::HWS, 80.0f}}, std::nullopt},
      {EFileTypes::AESO, "import_formats/aeso/AESO_metered_volumes_20240105.csv", 24, 3600,
       {{"WINDFARM_A", T::WTO, 10.0f}}, std::nullopt},
      {EFileTypes::NDF, "import_formats/ndf/mast.ndf", 6, 600, {{"C1-Anem80 Avg", T::HWS, 80.0f}},
       SPlace{42.0 + 19.869 / 60.0, -(71.0 + 3.5 / 60.0), 150.0f}},
      {EFileTypes::LAYOUTRA_MM, "import_formats/layoutra/mast_mm.csv", 4, 600, {{"WS80", T::HWS, 80.0f}},
       SPlace{52.1, -3.5, std::nullopt}},
      {EFileTypes::NOMAD2, "import_formats/nomad/nomad2_export.csv", 4, 600,
       {{"WS80 Std Dev", T::HWS, 80.0f}, {"WD80 Vec Average", T::WD, 80.0f}}, std::nullopt, "TimeStamp,"},
      {EFileTypes::NOMAD_FIXED_WIDTH, "import_formats/nomad/nomad_fixed_width.txt", 4, 600,
       {{"Speed", T::HWS, 80.0f}}, std::nullopt},
      {EFileTypes::AMMONIT_M32, "import_formats/meteo32/meteo32_processed.txt", 4, 600, {{"s2a", T::HWS, 2.0f}},
       std::nullopt},
      {EFileTypes::AMMONIT_M32_RAW, "import_formats/meteo32/SITE01.ROW", 4, 600, {{"s1a", T::HWS, 0.0f}},
       std::nullopt},
      {EFileTypes::WND_ORBIT, "import_formats/kintech/orbit_site.wnd", 4, 600, {{"WS1_Avg", T::HWS, 80.0f}},
       SPlace{42.5, -71.25, 312.0f}},
      // A Zenith file with its report beside it is read as the WXT format.
      {EFileTypes::WXT, "import_formats/kintech/zenith_site.wnd", 4, 600, {{"Anemometer A", T::HWS, 80.0f}},
       std::nullopt},
      {EFileTypes::C99, "import_formats/c99/buoy_2012.C99", 5, 600, {{"WS_3m", T::HWS, 3.0f}}, std::nullopt},
      {EFileTypes::NRG_SDR, "import_formats/nrg_sdr/sdr_export.txt", 144, 600, 
       {{"CH1Avg", T::HWS, 60.0f}, {"CH2SD", T::HWS, 40.0f}, {"CH3Avg", T::WD, 58.0f}, {"CH4Avg", T::TMP, 2.0f}},
       std::nullopt, "Date & Time Stamp\t"},
      {EFileTypes::GSOD, "import_formats/sentinel/gsod.txt", 6, 600, {{"WS", T::HWS, 10.0f}}, std::nullopt,
       "Date/Time\t", false, true},
      {EFileTypes::FULCRUM_3D, "import_formats/fulcrum3d/flightdeck.csv", 144, 600,
       {{"WS_80", T::HWS, 80.0f}, {"WS_SD_80", T::HWS, 80.0f}, {"WD_60", T::WD, 60.0f}, {"SNR_80", T::QUALITY, 80.0f}},
       SPlace{kNoPoint, kNoPoint, 250.0f}, "Timestamp,"},
      {EFileTypes::WIND_PORTAL, "import_formats/windportal/windportal_export.csv", 144, 600,
       {{"WS80m", T::HWS, 80.0f}, {"WD78m", T::WD, 78.0f}}, std::nullopt},
      {EFileTypes::ZEPHIR_TEXT, "import_formats/zephir/zephir300_export.csv", 144, 600,
       {{"Horizontal wind speed (m/s) at 91m", T::HWS, 91.0f}, {"Wind direction  at 20m", T::WD, 20.0f}},
       SPlace{51.5, -1.25, std::nullopt}, "Reference,"},
      {EFileTypes::ZEPHIR_TM_TEXT, "import_formats/zephir/zephir_dm_export.csv", 144, 600,
       {{"Horizontal Wind Speed  at Hub Height at 10 min", T::HWS, 87.5f},
        {"Horizontal Wind Speed  at Rotor Segment Height 52.0m at 10 min", T::HWS, 52.0f},
        {"Met Wind Direction", T::WD, 87.5f}},
       std::nullopt, "Reference,"},
      {EFileTypes::AMMONIT_M40, "import_formats/meteo40/meteo40_export.csv", 144, 600,
       {{"A1;wind_speed;Avg", T::HWS, 80.0f}, {"D1;wind_direction;Avg", T::WD, 78.0f}}, std::nullopt},
      {EFileTypes::SINGLE_COLUMN, "import_formats/single_column/speeds.txt", 144, 600,
       {{"Speed30m", T::HWS, 30.0f}}, std::nullopt, nullptr, false, false, "2021-05-01T00:10"},
      {EFileTypes::WIND_COLLECTOR, "import_formats/windcollector/windcollector_export.txt", 144, 600,
       // A one-letter name becomes Column_n.
       {{"speed A", T::HWS, 60.0f}, {"speed B", T::HWS, 40.0f}, {"dir", T::WD, 58.0f}, {"Column_4", T::VWS, 60.0f}},
       std::nullopt},
      {EFileTypes::WND_ZENITH, "import_formats/kintech/zenith_logger.wnd", 144, 600,
       {{"WS(1)", T::HWS, 10.0f}, {"WD(1)", T::WD, 10.0f}}, std::nullopt, "Date\t"},
      {EFileTypes::ASC_TOWER, "import_formats/sentinel/asc_tower.txt", 144, 600,
       {{"WS 50m", T::HWS, 50.0f}, {"WD 48m", T::WD, 48.0f}}, std::nullopt, "Date/Time\t", false, true},
      {EFileTypes::ENXCO, "import_formats/sentinel/enxco.txt", 144, 600,
       {{"WS 50m", T::HWS, 50.0f}, {"WD 48m", T::WD, 48.0f}}, std::nullopt, "Date/Time\t", false, true},
      {EFileTypes::SCADA, "import_formats/scada/turbines.csv", 144, 600,
       {{"WindSpeed", T::HWS, 10.0f}}, std::nullopt, "Timestamp,"},
      // Known by its first names; the station line gives the place.
      {EFileTypes::TM3, "import_formats/tmy/tmy3_station.csv", 48, 3600,
       {{"Wspd", T::HWS, 10.0f},
        {"Wspd uncert (code)", T::OTHER, 10.0f},
        {"Wdir", T::WD, 10.0f},
        {"Dry-bulb", T::TMP, 10.0f},
        {"Pressure", T::PRES, 10.0f},
        {"GHI", T::GHI, 10.0f},
        {"GHI source", T::OTHER, 10.0f},
        {"DNI uncert", T::OTHER, 10.0f}},
       SPlace{39.833, -104.650, 1650.0f}},
      // Known by its LOCATION line and name; fields without a line of names.
      {EFileTypes::EPW, "import_formats/tmy/denver.epw", 48, 3600,
       {{"Wind Speed", T::HWS, 10.0f},
        {"Wind Direction", T::WD, 10.0f},
        {"Dry Bulb Temperature", T::TMP, 10.0f},
        {"Atmospheric Station Pressure", T::PRES, 10.0f},
        {"Relative Humidity", T::RH, 10.0f},
        {"Global Horizontal Radiation (Wh/m2)", T::GHI, 10.0f},
        {"Liquid Precipitation Quantity (hr)", T::OTHER, 10.0f}},
       SPlace{39.83, -104.65, 1650.0f}},
      // Known by its station line and name; fixed-width fields in tenths.
      {EFileTypes::TM2, "import_formats/tmy/23062.tm2", 48, 3600,
       {{"Wind Speed", T::HWS, 10.0f},
        {"Wind Direction", T::WD, 10.0f},
        {"Dry Bulb Temperature", T::TMP, 10.0f},
        {"Atmospheric Pressure", T::PRES, 10.0f},
        {"Global Horizontal Radiation (Wh/m2)", T::GHI, 10.0f},
        {"Ceiling Height", T::OTHER, 10.0f}},
       SPlace{39.75, -(104.0 + 52.0 / 60.0), 1610.0f}},
      {EFileTypes::AEOLYX_LEGACY, "workbooks/older/mast_v4.aeolyx", 12, 600,
       {{"Speed 80", T::HWS, 80.0f}, {"Speed 80 SD", T::HWS, 80.0f}, {"Dir 78", T::WD, 80.0f}},
       SPlace{-33.5, 18.25, 321.0f}},
  };
  return layouts;
}

// Readers that cannot yet be fed a file of their format's own layout, or
// read the one made for it wrong, each with the reason: each stays here
// until it reads one right.
const std::map<EFileTypes, const char*> kAwaitingLayout = {
    {EFileTypes::MGM_D, "no reader: the format is recognised by its extension and refused"},
    {EFileTypes::MGM_R, "no reader: the format is recognised by its extension and refused"},
    {EFileTypes::NSD, "no reader: the format is recognised by its extension and refused"},
    {EFileTypes::NRG_RWD, "read through the maker's converter program, which is not installed"},
    {EFileTypes::NRG_RLD, "read through the maker's converter program, which is not installed"},
    {EFileTypes::ZEPHIR_BINARY, "read through the maker's converter program, which is not installed"},
    {EFileTypes::AEOLYX_MCP_LEGACY,
     "no MCP file of an older release is in the test data, and only that release writes one"},
};

// One column as the import made it.
struct SColumnRead {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  float height = 0.0f;
  std::int32_t units = 0;
  auto operator<=>(const SColumnRead&) const = default;
};

struct SRead {
  bool imported = false;
  // The import's error, where it failed.
  std::string error;
  std::int32_t type = -1;
  std::int64_t steps = 0;
  std::int64_t step = 0;
  std::map<std::string, SColumnRead> columns;
  CLocation location;
  std::vector<std::string> warnings;
};

SRead Import(const std::string& path, const SLayout& layout) {
  SRead read;
  CWorkbookImporter importer;
  importer.SetCallbackReceiver(std::make_shared<testing_support::CStatusReceiver>());
  CTextFileReadSettings settings;
  settings.m_sFilePath = path;
  if (layout.prescribed) {
    settings.m_eFileType.Set(static_cast<std::int32_t>(layout.type), EHowValueZidSet::BY_USER);
  }
  if (layout.start != nullptr) {
    CTimeSeriesConfigParameters& series = settings.m_timeSeriesConfig;
    series.m_startTime.Set(date_time_functions::ParseISO8601DateTime(layout.start).m_tp, EHowValueZidSet::BY_USER);
    series.m_timeStep.Set(layout.stepSeconds * 1'000'000, EHowValueZidSet::BY_USER);
  }
  CWorkbook workbook;
  const auto results = importer.ReadFileAddDatasetsToWorkbook(workbook, settings);
  if (!results->HasEffect() || workbook.GetAllDatasets().empty()) {
    read.error = results->m_sErrorKey + " " + results->m_sErrorDetail;
    return read;
  }
  read.imported = true;
  const CTextFileReadSettings& used = results->m_textFileReadSettings;
  read.type = used.m_eOriginalFileType != 0 ? used.m_eOriginalFileType : used.m_eFileType.value;
  for (const auto& warning : results->m_aWarnings) {
    read.warnings.push_back(warning.m_sKey + " " + warning.m_sDetail);
  }
  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  read.steps = frame.GetNumberOfTimeSteps();
  read.step = frame.GetTimeStep();
  read.location = frame.GetMetadata().m_location;
  for (const CDataColumn* column : frame.GetColumns()) {
    read.columns[column->GetID()] = {column->GetType(), column->GetSubtype(), column->GetHeight(),
                                     column->GetUnits().m_iUnits};
  }
  return read;
}

std::string Names(const SRead& read) {
  std::string text;
  for (const auto& [id, column] : read.columns) {
    text += " '" + id + "'";
  }
  return text;
}

// The import holds what the layout says.
void ExpectLayout(const SLayout& layout, const SRead& read) {
  ASSERT_TRUE(read.imported) << read.error;
  EXPECT_EQ(read.type, static_cast<std::int32_t>(layout.type));
  EXPECT_EQ(read.steps, layout.steps);
  EXPECT_EQ(read.step, layout.stepSeconds * 1'000'000);
  for (const SLayoutColumn& e : layout.columns) {
    const auto found = read.columns.find(e.id);
    ASSERT_NE(found, read.columns.end()) << e.id << Names(read);
    EXPECT_EQ(found->second.type, ToCode(e.type)) << e.id;
    EXPECT_FLOAT_EQ(found->second.height, e.height) << e.id;
  }
  const bool point = layout.place && !std::isnan(layout.place->latitude);
  EXPECT_EQ(read.location.IsKnown(), point);
  if (point) {
    EXPECT_NEAR(SignedLatitude(read.location), layout.place->latitude, 5e-7);
    EXPECT_NEAR(SignedLongitude(read.location), layout.place->longitude, 5e-7);
  }
  const std::optional<float> elevation = layout.place ? layout.place->elevationMetres : std::nullopt;
  EXPECT_EQ(read.location.HasElevation(), elevation.has_value());
  if (elevation && read.location.HasElevation()) {
    EXPECT_FLOAT_EQ(read.location.GetElevationInMetres(), *elevation);
  }
}

// The same import: every column with its type, statistic, height and
// unit, the step, the place and the warnings.
void ExpectSameImport(const SRead& read, const SRead& as) {
  ASSERT_TRUE(read.imported);
  EXPECT_EQ(read.type, as.type);
  EXPECT_EQ(read.steps, as.steps);
  EXPECT_EQ(read.step, as.step);
  EXPECT_TRUE(read.columns == as.columns) << Names(read) << "\n instead of" << Names(as);
  EXPECT_TRUE(read.location == as.location);
  EXPECT_EQ(read.warnings, as.warnings);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\n";
  }
  return text;
}

std::size_t CellsOf(const std::string& line, char delimiter) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), delimiter)) + 1;
}

// The file as a spreadsheet saves a tab-separated export again: semicolons
// for tabs, every line before the table padded to its width.
std::string Resaved(const std::string& text, const std::string& names) {
  std::vector<std::string> lines = Lines(text);
  const auto table = std::find_if(lines.begin(), lines.end(),
                                  [&names](const std::string& line) { return line.starts_with(names); });
  const std::size_t cells = table == lines.end() ? 1 : CellsOf(*table, '\t');
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    std::replace(line->begin(), line->end(), '\t', ';');
    if (line < table && !line->empty()) {
      const bool crlf = line->ends_with('\r');
      if (crlf) {
        line->pop_back();
      }
      line->append(cells - std::min(cells, CellsOf(*line, ';')), ';');
      if (crlf) {
        line->push_back('\r');
      }
    }
  }
  return Joined(lines);
}

// The header lines added above the names: of `cells` cells, each kind a
// header holds.
std::vector<std::string> HeaderLines(std::size_t cells, char delimiter) {
  const std::string d(1, delimiter);
  std::string comment = "Comment: one";
  std::string title = "Exported by the logger's software";
  std::string lookalike = "Note: sensors";
  for (std::size_t cell = 1; cell < cells; ++cell) {
    comment += d + "part " + std::to_string(cell);
    title += d;
    lookalike += d + "Spd" + std::to_string(10 * cell) + "m";
  }
  return {comment, title, lookalike};
}

// The cell counts a header line is given above a table of `cells`: every
// one up to one more than the table's, of a wide table the first few and
// those about its width.
std::vector<std::size_t> CellCounts(std::size_t cells) {
  std::vector<std::size_t> counts;
  for (std::size_t n = 1; n <= cells + 1; ++n) {
    if (cells <= 12 || n <= 4 || n + 3 > cells || n == cells / 2) {
      counts.push_back(n);
    }
  }
  return counts;
}

// The layout read as written, and again under each header line added
// above its names (also as a spreadsheet saves it again).
void SweepLayout(const SLayout& layout) {
  const std::string path = testing_support::TestDataPath(layout.file);
  const SRead read = Import(path, layout);
  ExpectLayout(layout, read);
  if (layout.names == nullptr || !read.imported) {
    return;
  }
  const std::string text = testing_support::ReadFileBytes(path);
  std::string resavedNames = layout.names;
  std::replace(resavedNames.begin(), resavedNames.end(), '\t', ';');
  std::vector<std::pair<std::string, std::string>> forms = {{"as written", text}};
  if (layout.resaved) {
    forms.emplace_back("saved again", Resaved(text, layout.names));
  }
  const testing_support::CTestFolder folder;
  const std::string name = layout.file + std::string(layout.file).rfind('/') + 1;
  for (const auto& [form, written] : forms) {
    SCOPED_TRACE(form);
    const bool again = form != "as written";
    const SRead baseline = again ? Import(folder.Write(written, name), layout) : read;
    if (again) {
      ExpectLayout(layout, baseline);
    }
    std::vector<std::string> lines = Lines(written);
    const std::string& names = again ? resavedNames : std::string(layout.names);
    const auto table = std::find_if(lines.begin(), lines.end(),
                                    [&names](const std::string& line) { return line.starts_with(names); });
    ASSERT_NE(table, lines.end()) << names;
    const std::size_t at = static_cast<std::size_t>(table - lines.begin());
    const char delimiter = again ? ';' : (table->find('\t') != std::string::npos ? '\t' : ',');
    const bool crlf = table->ends_with('\r');
    for (const std::size_t cells : CellCounts(CellsOf(*table, delimiter))) {
      for (const std::string& header : HeaderLines(cells, delimiter)) {
        SCOPED_TRACE("above the names: '" + header + "'");
        std::vector<std::string> with = lines;
        // A byte-order mark stays the file's first bytes.
        std::string added = crlf ? header + "\r" : header;
        if (at == 0 && with.front().starts_with(kByteOrderMark)) {
          with.front().erase(0, kByteOrderMark.size());
          added.insert(0, kByteOrderMark);
        }
        with.insert(with.begin() + static_cast<std::ptrdiff_t>(at), added);
        ExpectSameImport(Import(folder.Write(Joined(with), name), layout), baseline);
      }
    }
  }
}

TEST(RealLayouts, EveryRegisteredReaderReadsItsLayoutsWhateverHeaderLinesStandAboveTheTable) {
  std::map<EFileTypes, std::vector<const SLayout*>> byType;
  for (const SLayout& layout : Layouts()) {
    byType[layout.type].push_back(&layout);
  }
  for (const std::int32_t id : GetRegisteredFileImportFormats()) {
    const auto type = static_cast<EFileTypes>(id);
    const auto reason = kAwaitingLayout.find(type);
    const bool awaiting = reason != kAwaitingLayout.end();
    const std::string listed = awaiting ? reason->second : "";
    const std::string why = awaiting ? " has a layout now, though listed as awaiting one: " + listed : " has no layout";
    EXPECT_NE(byType.contains(type), awaiting) << GetFileImportFormatRegisteredName(id) << why;
  }
  for (const SLayout& layout : Layouts()) {
    SCOPED_TRACE(layout.file);
    SweepLayout(layout);
  }
}

// The formats known by their extension alone, which have no reader: a
// file of theirs, though it would read as text, is refused with the
// conversion's error rather than read, whether the user names the format
// or not; each stays awaiting its layout.
TEST(RealLayouts, FormatsWithoutAReaderRefuseTheirFilesWithTheConversionError) {
  const std::pair<EFileTypes, const char*> refused[] = {
      {EFileTypes::MGM_D, "site.mgm"}, {EFileTypes::MGM_R, "site.MGM"}, {EFileTypes::NSD, "site.nsd"}};
  const testing_support::CTestFolder folder;
  for (const auto& [type, name] : refused) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(kAwaitingLayout.contains(type));
    const std::string path = folder.Write("Date,Speed\n2021-05-01 00:10,5.5\n2021-05-01 00:20,5.7\n", name);
    for (const bool prescribed : {false, true}) {
      SLayout layout{type, name, 0, 600, {}, std::nullopt};
      layout.prescribed = prescribed;
      const SRead read = Import(path, layout);
      EXPECT_FALSE(read.imported);
      EXPECT_TRUE(read.error.starts_with("ERROR_CONVERT_UNKNOWN ")) << read.error;
    }
  }
}

}  // namespace
