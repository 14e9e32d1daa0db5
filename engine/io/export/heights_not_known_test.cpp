// The exports that describe each column's height, read back as the next
// program would: a column of no measurement height (a shear parameter, a
// battery voltage never given one) is written as the format's height not
// known, never as 0 m; an air density computed at the ground stands at
// 0 m, which is a height.
#include <gtest/gtest.h>
#include <netcdf.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/foundation/files/file_functions.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/netcdf_test_reader.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/settings/export_enums.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Column ID to the height the file gives it, as text; "not known" for the
// format's own marker.
using THeights = std::map<std::string, std::string>;
constexpr char kNotKnown[] = "not known";

// The resource file's channel blocks: "Label: " then, after the serial
// number, "Height: ".
THeights ResourceFileHeights(const std::string& path) {
  THeights heights;
  std::string label;
  for (const std::string& line : testing::SplitLines(testing::ReadTextFile(path))) {
    if (line.rfind("Label: ", 0) == 0) {
      label = line.substr(7);
    } else if (line.rfind("Height: ", 0) == 0) {
      heights[label] = line == "Height: <unknown>" ? kNotKnown : line.substr(8);
    }
  }
  return heights;
}

// The dataset description: each column element's height, or none.
THeights XMLHeights(const std::string& path) {
  EXPECT_TRUE(testing::IsWellFormedXML(path)) << testing::ReadTextFile(path);
  THeights heights;
  for (const char* id : {"Spd", "Alpha", "Rho", "Batt"}) {
    const std::string column = std::string("//column[column_id=\"") + id + "\"]";
    EXPECT_EQ(testing::XPathText(path, "count(" + column + ")"), "1") << id;
    const bool has = testing::XPathText(path, "count(" + column + "/height)") != "0";
    heights[id] = has ? testing::XPathText(path, "string(" + column + "/height)") : kNotKnown;
  }
  return heights;
}

// The IEA Task 43 document through Python's json module: each measurement
// point's height_m, null as not known.
THeights JSONHeights(const std::string& path) {
  const std::string script =
      "import json,sys\n"
      "d=json.load(open(sys.argv[1]))\n"
      "for l in d['measurement_location']:\n"
      "  for p in l['measurement_point']:\n"
      "    h=p['height_m']\n"
      "    print(p['name']+'\\t'+('null' if h is None else repr(float(h))))\n";
  THeights heights;
  for (const std::string& line :
       testing::SplitLines(testing::RunCommand("python3 -c \"" + script + "\" '" + path + "' 2>&1"))) {
    const std::vector<std::string> fields = testing::SplitFields(line, '\t');
    if (fields.size() == 2) {
      heights[fields[0]] = fields[1] == "null" ? kNotKnown : fields[1];
    } else {
      ADD_FAILURE() << line;
    }
  }
  return heights;
}

// The NetCDF file through the netCDF-C library: channel_height, a value
// equal to the variable's _FillValue as not known.
THeights NetCDFHeights(const std::string& path) {
  testing::CNetCDFReader file(path);
  EXPECT_TRUE(file.IsOpen());
  if (!file.IsOpen()) {
    return {};
  }
  const std::size_t count = file.DimensionLength("channel");
  const std::vector<std::string> ids = file.Strings("channel_id", count);
  const std::vector<float> values = file.Read<float>("channel_height", count, nc_get_var_float);
  float fill = 0.0f;
  const bool hasFill = nc_get_att_float(file.m_iFile, file.Variable("channel_height"), "_FillValue", &fill) == NC_NOERR;
  THeights heights;
  for (std::size_t c = 0; c < count; ++c) {
    heights[ids[c]] = hasFill && values[c] == fill ? kNotKnown : std::to_string(values[c]);
  }
  return heights;
}

TEST(HeightsNotKnown, WrittenAsTheFormatsOwnMarkerNeverAsZero) {
  if (!testing::HasPython()) {
    GTEST_SKIP() << "python3 is not installed";
  }
  CWorkbook workbook;
  CDataFrame& frame = *testing::AddExportDataset(workbook, "M1", "2021-03-01T00:00:00Z", 4).m_pDataFrame;
  testing::PlaceSite(frame, 55.5, 8.25);
  const auto add = [&frame](const char* id, EMeasurementType type, float height, std::vector<float> values) {
    testing::AddValueColumn(frame, id, values).GetTypeForWriting(TestWriteKey()) = ToCode(type);
    frame.FindColumnByID(id)->SetNumericProperty(CDataColumn::HEIGHT, height);
  };
  add("Spd", EMeasurementType::HWS, 80.0f, {7.5f, 8.0f, 8.5f, 9.0f});
  // A shear parameter stores the 0 every calculated column is given.
  add("Alpha", EMeasurementType::SHEAR_SPD, 0.0f, {0.14f, 0.2f, 0.1f, 0.15f});
  add("Rho", EMeasurementType::AIR_DENSITY, 0.0f, {1.225f, 1.22f, 1.21f, 1.2f});
  add("Batt", EMeasurementType::BATTV, 0.0f, {12.9f, 12.8f, 12.8f, 12.7f});

  struct SCase {
    const char* m_sName;
    EExportKind m_eKind;
    std::function<THeights(const std::string&)> m_read;
    THeights m_expected;
  };
  const std::vector<SCase> cases = {
      {"resource file", EExportKind::BKRO, &ResourceFileHeights,
       {{"Spd", "80.0 m"}, {"Alpha", kNotKnown}, {"Rho", "0.0 m"}, {"Batt", kNotKnown}}},
      {"XML dataset description", EExportKind::XML, &XMLHeights,
       {{"Spd", "80.0"}, {"Alpha", kNotKnown}, {"Rho", "0.00"}, {"Batt", kNotKnown}}},
      {"IEA Task 43 JSON", EExportKind::JSON, &JSONHeights,
       {{"Spd", "80.0"}, {"Alpha", kNotKnown}, {"Rho", "0.0"}, {"Batt", kNotKnown}}},
      {"NetCDF", EExportKind::NETCDF, &NetCDFHeights,
       {{"Spd", "80.000000"}, {"Alpha", kNotKnown}, {"Rho", "0.000000"}, {"Batt", kNotKnown}}},
  };
  file_functions::CTemporaryFolder folder("aeolyte_heights_not_known_");
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sName);
    SFileExportSettings settings;
    settings.m_eFormat = c.m_eKind;
    settings.m_sFileName = folder.GetPath() + "heights.out";
    settings.m_asDatasetIDs = {"M1"};
    settings.m_oakColumnsToExport =
        std::vector<TriKey>{{"M1", "", "Spd"}, {"M1", "", "Alpha"}, {"M1", "", "Rho"}, {"M1", "", "Batt"}};
    CWorkbookExporter exporter(workbook, settings);
    auto receiver = std::make_shared<testing::CExportReceiver>();
    exporter.SetCallbackReceiver(receiver);
    ASSERT_EQ(exporter.ExportToTextFile(false, nullptr), kExportSucceeded);
    EXPECT_EQ(c.m_read(settings.m_sFileName), c.m_expected) << testing::ReadTextFile(settings.m_sFileName);
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
