/*
 * Loads IEA Task 43 JSON into workbooks and checks the datasets, columns, error texts and
 * positions that result. A shared document with two stations feeds the test of a successful load,
 * while the failure test builds its inputs from prefixes that reach one level deeper each time.
 * The tests go through CWorkbook::load, except the last, which writes and reads one frame's
 * station directly.
 */
#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cmath>
#include <sstream>

#include "engine/foundation/archives/json_archives.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace {

using namespace aeolyx_engine_lib;

// The raw string hands `\\` to the JSON reader, which makes one backslash of it, so the station's
// name holds dots and a separator. Details here are deliberate inputs of the checks below: both
// stations share a name, the first longitude is a text, WS80_Avg occurs in two configurations, the
// second point's name equals a column ID of the first, and the second station's notes follow its
// update_at.
constexpr const char* kDocument = R"({
  "measurement_location": [
    {
      "name": "Mast ..\\up",
      "latitude_ddeg": -33.5,
      "longitude_ddeg": "18.25",
      "measurement_station_type_id": "floating_lidar",
      "notes": "Cape",
      "update_at": "2020-01-01T00:00:00",
      "measurement_point": [
        {
          "name": "WS80",
          "measurement_type_id": "wind_speed",
          "height_m": 80,
          "logger_measurement_config": [
            {"slope": 0.05, "offset": 0.2, "measurement_units_id": "m/s", "date_from": "2015-03-01T00:00:00",
             "column_name": [{"column_name": "WS80_Avg", "statistic_type_id": "avg"}]},
            {"slope": 0.046, "offset": 0.21, "serial_number": "A1", "measurement_units_id": "m/s",
             "date_from": "2016-07-15T00:00:00",
             "column_name": [{"column_name": "WS80_Avg", "statistic_type_id": "avg"},
                             {"column_name": "WS80_SD", "statistic_type_id": "sd"},
                             {"column_name": "WS80_Max", "statistic_type_id": "max"},
                             {"column_name": "WS80_Min", "statistic_type_id": "min"},
                             {"column_name": "WS80_TI", "statistic_type_id": "ti"}]}
          ]
        },
        {
          "name": "WS80_Avg",
          "measurement_type_id": "air_temperature",
          "height_m": 2,
          "logger_measurement_config": [
            {"measurement_units_id": "deg_C", "date_from": "2015-03-01T00:00:00",
             "column_name": [{"column_name": "T", "statistic_type_id": "avg"}]}
          ]
        }
      ]
    },
    {
      "name": "Mast ..\\up",
      "latitude_ddeg": 1,
      "longitude_ddeg": 2,
      "measurement_station_type_id": "solar",
      "update_at": "",
      "notes": "written too late",
      "measurement_point": []
    }
  ]
})";

// Fills the caller's workbook in place and lets exceptions through; LoadError relies on that.
void LoadDocument(CWorkbook& workbook, const std::string& text) {
  std::istringstream stream(text);
  cereal::JSONInputArchive ar(stream);
  workbook.load(ar);
}

// Gives the text of the cereal exception that the load throws, or an empty text when it throws
// none, so a comparison with an expected message also fails if the load succeeds. An exception of
// another type isn't caught and fails the test itself.
std::string LoadError(const std::string& text) {
  CWorkbook workbook;
  try {
    LoadDocument(workbook, text);
  } catch (const cereal::Exception& exception) {
    return exception.what();
  }
  return "";
}

TEST(WorkbookIEATask43, StationsBecomeDatasets) {
  CWorkbook workbook;
  LoadDocument(workbook, kDocument);
  // Fatal on a mismatch, since the lines below take the front ID, the first dataset and the
  // dataset at index 1. The second station of the same name gets the suffix " (1)".
  ASSERT_EQ(workbook.GetDatasetIDs(false), (std::vector<std::string>{"Mast ..\\up", "Mast ..\\up (1)"}));
  // A station name is no path: it becomes a file name only through the
  // file-name maker.
  EXPECT_EQ(file_functions::MakeValidFileName(workbook.GetDatasetIDs(false).front()), "Mast .-up");

  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(frame.GetMetadata().m_iNicknameSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_EQ(frame.GetMetadata().m_eStationType, 3);
  EXPECT_EQ(frame.GetMetadata().m_sSiteDescription, "Cape");
  // The sign goes into the hemisphere: -33.5 is held as 33.5 with 'S'.
  EXPECT_DOUBLE_EQ(frame.GetMetadata().m_location.m_DD.m_dLatitude, 33.5);
  EXPECT_EQ(frame.GetMetadata().m_location.m_DD.m_cLatitudeHemisphere, 'S');
  // The longitude was the text "18.25" in the document and must give the same kind of value as a
  // number.
  EXPECT_DOUBLE_EQ(frame.GetMetadata().m_location.m_DD.m_dLongitude, 18.25);
  // The station's configurations start on 2015-03-01, 2016-07-15 and 2015-03-01; the frame takes
  // the latest of them, not the first.
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetReferenceDate()), "2016-07-15T00:00");
  EXPECT_FALSE(frame.GetReferenceDate().HasOffset());
  // No value in the document states a time step, so this is what the load sets by itself.
  EXPECT_EQ(frame.GetTimeStep(), 600'000'000);

  // Seven column_name entries give six columns: WS80_Avg in both configurations of one point is a
  // single column, while the column of the point named WS80_Avg, "T" in its configuration, must
  // take a suffix to keep the IDs distinct.
  EXPECT_EQ(frame.GetColumnIDs(),
            (std::vector<std::string>{"WS80_Avg", "WS80_SD", "WS80_Max", "WS80_Min", "WS80_TI", "WS80_Avg (1)"}));
  const CDataColumn& speed = *frame.FindColumnByID("WS80_Avg");
  EXPECT_EQ(speed.GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "WS80");
  EXPECT_EQ(speed.GetType(), 3);
  EXPECT_EQ(speed.GetSubtype(), 1);
  EXPECT_EQ(speed.GetUnits().m_iUnits, 2);
  EXPECT_EQ(speed.GetHeight(), 80.0f);
  // Each of the point's two configurations leaves a calibration event on the one column. The check
  // is fatal because rbegin() is dereferenced next.
  ASSERT_EQ(speed.GetOwnCalibrationEvents().GetNumberOfEvents(), 2u);
  // The last event is the one from 2016, with slope 0.046 and serial number A1; the 2015 one has
  // slope 0.05 and no serial number.
  EXPECT_FLOAT_EQ(speed.GetOwnCalibrationEvents().GetEvents().rbegin()->second.m_fScale, 0.046f);
  EXPECT_EQ(speed.GetOwnCalibrationEvents().GetEvents().rbegin()->second.m_sSerialNumber, "A1");
  // The statistic link covers the deviation, maximum and minimum only; the turbulence column hangs
  // on the link checked further down.
  EXPECT_EQ(GetColumnIDs(speed.GetLinkedColumns(LINK_TO_STATISTIC)),
            (std::vector<std::string>{"WS80_SD", "WS80_Max", "WS80_Min"}));
  const CDataColumn& deviation = *frame.FindColumnByID("WS80_SD");
  EXPECT_EQ(deviation.GetSubtype(), 2);
  EXPECT_EQ(deviation.GetUnits().m_iUnits, 2);
  EXPECT_EQ(deviation.GetHeight(), 80.0f);
  const CDataColumn& turbulence = *frame.FindColumnByID("WS80_TI");
  EXPECT_EQ(turbulence.GetType(), 10);
  // The configuration says m/s for all its columns, yet this one must not take the units of the
  // speed, which are 2.
  EXPECT_EQ(turbulence.GetUnits().m_iUnits, 1);
  EXPECT_EQ(turbulence.GetHeight(), 80.0f);
  // Compares addresses: the link must lead to the frame's own column, not to a copy.
  EXPECT_EQ(speed.GetLinkedColumn(6), &turbulence);
  EXPECT_EQ(frame.FindColumnByID("WS80_Avg (1)")->GetUnits().m_iUnits, 9);  // deg_C

  const CDataFrame& late = *workbook.m_apDatasets[1]->m_pDataFrame;
  EXPECT_EQ(late.GetMetadata().m_eStationType, 2);
  EXPECT_TRUE(late.GetMetadata().m_sSiteDescription.empty());  // notes after update_at are not read
  // An empty measurement_point array is accepted and gives a dataset without columns, whereas an
  // empty logger_measurement_config is an error in the next test.
  EXPECT_TRUE(late.GetColumns().empty());
}

TEST(WorkbookIEATask43, MissingParts) {
  EXPECT_EQ(LoadError(R"({"stations": []})"),
            "The 'measurement_location' is a mandatory part of the IEA Task 43 JSON schema.");
  // Left open on purpose: every case below appends its own last member and closes the brackets,
  // `}]}` after a station and `}]}]}` after a point.
  const std::string station = R"({"measurement_location": [{"name": "M", "latitude_ddeg": 0, "longitude_ddeg": 0,
      "measurement_station_type_id": "mast", "update_at": "", )";
  EXPECT_EQ(LoadError(station + "\"points\": []}]}"),
            "The 'measurement_point' node is a mandatory part of the IEA Task 43 JSON schema.");
  const std::string point = station + R"("measurement_point": [{"name": "S", "measurement_type_id": "wind_speed",
      "height_m": 10, )";
  EXPECT_EQ(LoadError(point + "\"configs\": []}]}]}"),
            "The 'logger_measurement_config' is a mandatory part of the IEA Task 43 JSON schema.");
  // An array that is there but empty has its own message, different from that of a missing node.
  EXPECT_EQ(LoadError(point + "\"logger_measurement_config\": []}]}]}"),
            "Did not find any valid items in the 'logger_measurement_config' array in the IEA Task 43 JSON file.");
  // The column list is empty here as well, but the date is what gets reported.
  EXPECT_EQ(LoadError(point + R"("logger_measurement_config": [{"date_from": "someday", "column_name": []}]}]}]})"),
            "Could not interpret `someday` as a date.");
  // With a readable date the load gets as far as the missing column_name.
  EXPECT_EQ(LoadError(point + R"("logger_measurement_config": [{"date_from": "2020-01-01T00:00:00"}]}]}]})"),
            "The 'column_name' node is a mandatory part of the IEA Task 43 JSON schema.");
}

// A station's position takes both coordinates, each a number in the data
// model's range or a text the location reads; anything less leaves the
// location not known, never a place at 0, 0. Read as the program reads
// such documents, passing over null members.
TEST(WorkbookIEATask43, APositionNeedsBothCoordinates) {
  // Each `members` text ends in a comma, as it is spliced between the name and the station type;
  // the empty one leaves both coordinates out. The text "2° 30' W" is 2 + 30/60 = 2.5 degrees
  // west, hence -2.5. Where `known` is false the two numbers are placeholders that no check reads.
  const struct {
    const char* members;
    bool known;
    double latitude;  // signed
    double longitude;
  } cases[] = {
      {R"("latitude_ddeg": -33.5, "longitude_ddeg": 18.25,)", true, -33.5, 18.25},
      {R"("latitude_ddeg": 0, "longitude_ddeg": 0,)", true, 0.0, 0.0},
      {R"("latitude_ddeg": "45.5", "longitude_ddeg": "2° 30' W",)", true, 45.5, -2.5},
      {R"("latitude_ddeg": null, "longitude_ddeg": 2,)", false, 0.0, 0.0},
      {R"("latitude_ddeg": 45.5, "longitude_ddeg": null,)", false, 0.0, 0.0},
      {R"("longitude_ddeg": 2,)", false, 0.0, 0.0},
      {R"("latitude_ddeg": 45.5,)", false, 0.0, 0.0},
      {"", false, 0.0, 0.0},
      {R"("latitude_ddeg": 95.339, "longitude_ddeg": 2,)", false, 0.0, 0.0},
      {R"("latitude_ddeg": 45.5, "longitude_ddeg": -200.5,)", false, 0.0, 0.0},
      {R"("latitude_ddeg": "north", "longitude_ddeg": 2,)", false, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    // Names the case in a failure message, as all cases share the same lines.
    SCOPED_TRACE(c.members);
    std::istringstream stream(std::string(R"({"measurement_location": [{"name": "M", )") + c.members +
                              R"( "measurement_station_type_id": "mast", "measurement_point": []}]})");
    utilities::CJSONInputArchive ar(stream, true);
    CWorkbook workbook;
    workbook.load(ar);
    const CLocation& location = workbook.GetFirstDataset()->m_pDataFrame->GetMetadata().m_location;
    // Fatal, so a wrong state in one case ends the test and the cases after it don't run.
    ASSERT_EQ(location.m_eCoordinateSystem != CLocation::UNKNOWN, c.known);
    if (c.known) {
      EXPECT_NEAR(location.m_DD.m_dLatitude, std::fabs(c.latitude), 1e-9);
      // Zero counts as north, and below as east, since only a value under 0.0 expects 'S' or 'W'.
      EXPECT_EQ(location.m_DD.m_cLatitudeHemisphere, c.latitude < 0.0 ? 'S' : 'N');
      EXPECT_NEAR(location.m_DD.m_dLongitude, std::fabs(c.longitude), 1e-9);
      EXPECT_EQ(location.m_DD.m_cLongitudeHemisphere, c.longitude < 0.0 ? 'W' : 'E');
    }
  }
}

// A frame whose location is not known writes no position, and its station
// reads back not known.
TEST(WorkbookIEATask43, ALocationNotKnownWritesNoPosition) {
  CDataFrame frame;
  std::ostringstream written;
  {
    // The archive closes the JSON object in its destructor, so it must go out of scope before the
    // text is read.
    cereal::JSONOutputArchive ar(written);
    frame.WriteIEATask43Station(ar);
  }
  // The fragment is common to latitude_ddeg and longitude_ddeg, so one search rules out both
  // members.
  EXPECT_EQ(written.str().find("_ddeg"), std::string::npos) << written.str();
  std::istringstream stream(written.str());
  cereal::JSONInputArchive ar(stream);
  CDataFrame read;
  // The frame reads the bare station object it wrote, with no measurement_location array around
  // it.
  read.LoadIEATask43(ar);
  EXPECT_EQ(read.GetMetadata().m_location.m_eCoordinateSystem, CLocation::UNKNOWN);
}

}  // namespace
