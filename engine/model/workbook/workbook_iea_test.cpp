#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <sstream>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"

namespace {

using namespace aeolyx_engine_lib;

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

void LoadDocument(CWorkbook& workbook, const std::string& text) {
  std::istringstream stream(text);
  cereal::JSONInputArchive ar(stream);
  workbook.load(ar);
}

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
  ASSERT_EQ(workbook.GetDatasetIDs(false), (std::vector<std::string>{"Mast ..\\up", "Mast ..\\up (1)"}));
  // A station name is no path: it becomes a file name only through the
  // file-name maker.
  EXPECT_EQ(file_functions::MakeValidFileName(workbook.GetDatasetIDs(false).front()), "Mast .-up");

  const CDataFrame& frame = *workbook.GetFirstDataset()->m_pDataFrame;
  EXPECT_EQ(frame.GetMetadata().m_iNicknameSourceLevel, SDataFrameMetadata::SET_EXPLICITLY);
  EXPECT_EQ(frame.GetMetadata().m_eStationType, 3);
  EXPECT_EQ(frame.GetMetadata().m_sSiteDescription, "Cape");
  EXPECT_DOUBLE_EQ(frame.GetMetadata().m_location.m_DD.m_dLatitude, 33.5);
  EXPECT_EQ(frame.GetMetadata().m_location.m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_DOUBLE_EQ(frame.GetMetadata().m_location.m_DD.m_dLongitude, 18.25);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(frame.GetReferenceDate()), "2016-07-15T00:00");
  EXPECT_FALSE(frame.GetReferenceDate().HasOffset());
  EXPECT_EQ(frame.GetTimeStep(), 600'000'000);

  EXPECT_EQ(frame.GetColumnIDs(),
            (std::vector<std::string>{"WS80_Avg", "WS80_SD", "WS80_Max", "WS80_Min", "WS80_TI", "WS80_Avg (1)"}));
  const CDataColumn& speed = *frame.FindColumnByID("WS80_Avg");
  EXPECT_EQ(speed.GetTextProperty(CDataColumn::CUSTOM_LABEL, ""), "WS80");
  EXPECT_EQ(speed.GetType(), 3);
  EXPECT_EQ(speed.GetSubtype(), 1);
  EXPECT_EQ(speed.GetUnits().m_iUnits, 2);
  EXPECT_EQ(speed.GetHeight(), 80.0f);
  ASSERT_EQ(speed.GetOwnCalibrationEvents().GetNumberOfEvents(), 2u);
  EXPECT_FLOAT_EQ(speed.GetOwnCalibrationEvents().GetEvents().rbegin()->second.m_fScale, 0.046f);
  EXPECT_EQ(speed.GetOwnCalibrationEvents().GetEvents().rbegin()->second.m_sSerialNumber, "A1");
  EXPECT_EQ(GetColumnIDs(speed.GetLinkedColumns(LINK_TO_STATISTIC)),
            (std::vector<std::string>{"WS80_SD", "WS80_Max", "WS80_Min"}));
  const CDataColumn& deviation = *frame.FindColumnByID("WS80_SD");
  EXPECT_EQ(deviation.GetSubtype(), 2);
  EXPECT_EQ(deviation.GetUnits().m_iUnits, 2);
  EXPECT_EQ(deviation.GetHeight(), 80.0f);
  const CDataColumn& turbulence = *frame.FindColumnByID("WS80_TI");
  EXPECT_EQ(turbulence.GetType(), 10);
  EXPECT_EQ(turbulence.GetUnits().m_iUnits, 1);
  EXPECT_EQ(turbulence.GetHeight(), 80.0f);
  EXPECT_EQ(speed.GetLinkedColumn(6), &turbulence);
  EXPECT_EQ(frame.FindColumnByID("WS80_Avg (1)")->GetUnits().m_iUnits, 9);  // deg_C

  const CDataFrame& late = *workbook.m_apDatasets[1]->m_pDataFrame;
  EXPECT_EQ(late.GetMetadata().m_eStationType, 2);
  EXPECT_TRUE(late.GetMetadata().m_sSiteDescription.empty());  // notes after update_at are not read
  EXPECT_TRUE(late.GetColumns().empty());
}

TEST(WorkbookIEATask43, MissingParts) {
  EXPECT_EQ(LoadError(R"({"stations": []})"),
            "The 'measurement_location' is a mandatory part of the IEA Task 43 JSON schema.");
  const std::string station = R"({"measurement_location": [{"name": "M", "latitude_ddeg": 0, "longitude_ddeg": 0,
      "measurement_station_type_id": "mast", "update_at": "", )";
  EXPECT_EQ(LoadError(station + "\"points\": []}]}"),
            "The 'measurement_point' node is a mandatory part of the IEA Task 43 JSON schema.");
  const std::string point = station + R"("measurement_point": [{"name": "S", "measurement_type_id": "wind_speed",
      "height_m": 10, )";
  EXPECT_EQ(LoadError(point + "\"configs\": []}]}]}"),
            "The 'logger_measurement_config' is a mandatory part of the IEA Task 43 JSON schema.");
  EXPECT_EQ(LoadError(point + "\"logger_measurement_config\": []}]}]}"),
            "Did not find any valid items in the 'logger_measurement_config' array in the IEA Task 43 JSON file.");
  EXPECT_EQ(LoadError(point + R"("logger_measurement_config": [{"date_from": "someday", "column_name": []}]}]}]})"),
            "Could not interpret `someday` as a date.");
  EXPECT_EQ(LoadError(point + R"("logger_measurement_config": [{"date_from": "2020-01-01T00:00:00"}]}]}]})"),
            "The 'column_name' node is a mandatory part of the IEA Task 43 JSON schema.");
}

}  // namespace
