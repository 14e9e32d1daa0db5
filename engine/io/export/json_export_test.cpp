// The IEA Task 43 document of the active datasets, made from the bundled
// mast files: valid against the published schema of the data model
// (python3-jsonschema, testdata/readback/validate_json.py) and read back
// through the program's own reader of such documents.
#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/foundation/archives/json_archives.h"
#include "engine/io/export/export_settings.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/export/workbook_exporter.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/settings/export_enums.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

using testing::TestDataPath;

// Each test starts with two active datasets read from mast files and a third, inactive one.
// Settings and receiver are members that Export() reads at each call, so a test changes them first
// and then exports.
class JSONExport : public ::testing::Test {
 protected:
  void SetUp() override {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
    request.m_asFiles = {TestDataPath("generic/mast_10min_demo.csv"), TestDataPath("campbell/toa5_mast_demo.csv")};
    AddDataToWorkbook(m_workbook, request, {});
    // The tests index datasets 0 and 1, so a short load has to stop here; gtest does not run the
    // test body after a fatal failure in SetUp().
    ASSERT_EQ(m_workbook.m_apDatasets.size(), 2u);
    testing::AddExportDataset(m_workbook, "Quiet", "2020-01-01T00:00:00Z", 6).m_bActive = false;
    // The data model requires every station's position.
    double latitude = 50.0;
    // The three stations get latitudes 50, 51 and 52. The inactive one is placed too, since a
    // later test activates it and a single station without a position fails the export.
    for (const std::unique_ptr<CDataset>& dataset : m_workbook.m_apDatasets) {
      testing::PlaceSite(*dataset->m_pDataFrame, latitude++, 7.5);
    }
    m_settings.m_eFormat = EExportKind::JSON;
    m_settings.m_sFileName = m_folder.GetPath() + "stations.json";
    // The writer asks only that this list is not empty and takes its stations from the active
    // datasets, so naming the inactive Quiet here does not put it in the document.
    m_settings.m_asDatasetIDs = {"Quiet"};
    m_settings.m_sVersion = "1.3.0-2024.03";  // the version of the data model the document follows
  }
  // A new exporter is made for each call, so one test can export several times with changed
  // datasets, settings or receiver.
  std::int32_t Export() {
    CWorkbookExporter exporter(m_workbook, m_settings);
    exporter.SetCallbackReceiver(m_pReceiver);
    return exporter.ExportToTextFile(false, nullptr);
  }
  void ReadBack(CWorkbook& read) const {
    std::ifstream file(m_settings.m_sFileName);
    utilities::CJSONInputArchive ar(file, true);
    read.load(ar);
  }
  // The messages of the schema's validator; "valid" for a valid document.
  std::string Validate() const {
    // The error stream is merged into the output, so a validator that cannot start shows up in the
    // compared text instead of passing unseen. The quotes keep paths with spaces whole in the
    // shell.
    return testing::RunCommand("python3 '" + TestDataPath("readback/validate_json.py") + "' '" +
                               TestDataPath("iea43/iea43_wra_data_model.schema.json") + "' '" + m_settings.m_sFileName +
                               "' 2>&1");
  }

  file_functions::CTemporaryFolder m_folder{"aeolyte_json_export_"};
  CWorkbook m_workbook;
  SFileExportSettings m_settings;
  std::shared_ptr<testing::CExportReceiver> m_pReceiver = std::make_shared<testing::CExportReceiver>();
};

TEST_F(JSONExport, ActiveStationsValidAndReadBack) {
  CDataset& mast = *m_workbook.m_apDatasets[0];
  CDataset& toa5 = *m_workbook.m_apDatasets[1];
  SDataFrameMetadata& site = mast.m_pDataFrame->GetMetadataForWriting(TestWriteKey());
  site.m_location.SetLatitudeLongitude(-33.25, 18.5);
  site.m_sSiteDescription = "Coastal ridge";
  toa5.m_pDataFrame->GetMetadataForWriting(TestWriteKey()).m_eStationType = static_cast<std::int32_t>(EDatasetType::LIDAR);
  m_settings.m_sCreatedBy = "";
  m_settings.m_sOrganization = "ZK";
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::string text = testing::ReadTextFile(m_settings.m_sFileName);
  EXPECT_EQ(Validate(), "valid\n") << text;
  // An empty author is still written as a key with an empty string, unlike the plant fields, whose
  // keys are left out when empty.
  EXPECT_NE(text.find("\"author\": \"\""), std::string::npos);
  EXPECT_NE(text.find("\"organisation\": \"ZK\""), std::string::npos);
  // The common prefix covers both plant keys, as neither setting is filled in this test.
  EXPECT_EQ(text.find("plant_"), std::string::npos);

  CWorkbook read;
  ReadBack(read);
  // The active datasets in workbook order, named by their IDs.
  ASSERT_EQ(read.GetDatasetIDs(false), (std::vector<std::string>{mast.m_sDatasetID, toa5.m_sDatasetID}));
  const CDataFrame& station = *read.GetDataset(mast.m_sDatasetID)->m_pDataFrame;
  // A position is held as a magnitude and a hemisphere letter, so the -33.25 set above is read
  // back as 33.25 with 'S'.
  EXPECT_NEAR(station.GetMetadata().m_location.m_DD.m_dLatitude, 33.25, 1e-9);
  EXPECT_EQ(station.GetMetadata().m_location.m_DD.m_cLatitudeHemisphere, 'S');
  EXPECT_NEAR(station.GetMetadata().m_location.m_DD.m_dLongitude, 18.5, 1e-9);
  EXPECT_EQ(station.GetMetadata().m_sSiteDescription, "Coastal ridge");
  EXPECT_EQ(read.GetDataset(toa5.m_sDatasetID)->m_pDataFrame->GetMetadata().m_eStationType,
            static_cast<std::int32_t>(EDatasetType::LIDAR));
  // Each measured mean column is a point with its statistic columns.
  for (const char* id : {"Spd80mN", "Spd80mNStd", "Dir78mS", "T2m"}) {
    SCOPED_TRACE(id);
    const CDataColumn* original = mast.m_pDataFrame->FindColumnByID(id);
    const CDataColumn* column = station.FindColumnByID(id);
    // Fatal checks, because both pointers are dereferenced below and a missing column would
    // otherwise crash the test.
    ASSERT_NE(original, nullptr);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetType(), original->GetType());
    EXPECT_EQ(column->GetSubtype(), original->GetSubtype());
    EXPECT_FLOAT_EQ(column->GetHeightInMetres(), original->GetHeightInMetres());
  }
  // Only the number of linked statistic columns is compared here; of those columns, the loop above
  // looks up just Spd80mNStd by its ID.
  EXPECT_EQ(station.FindColumnByID("Spd80mN")->GetLinkedColumns(LINK_TO_STATISTIC).size(),
            mast.m_pDataFrame->FindColumnByID("Spd80mN")->GetLinkedColumns(LINK_TO_STATISTIC).size());
}

// A dataset without revisions has no update time; its station still reads
// back.
TEST_F(JSONExport, PlantAndNoActiveDataset) {
  // With Quiet active the document has three stations, which the count after reading back relies
  // on.
  m_workbook.GetDataset("Quiet")->m_bActive = true;
  m_settings.m_sPlantName = "North farm";
  m_settings.m_sPlantType = "onshore_wind";
  ASSERT_EQ(Export(), kExportSucceeded);
  const std::string text = testing::ReadTextFile(m_settings.m_sFileName);
  EXPECT_NE(text.find("\"plant_name\": \"North farm\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"plant_type\": \"onshore_wind\""), std::string::npos) << text;
  EXPECT_EQ(Validate(), "valid\n") << text;
  CWorkbook read;
  ReadBack(read);
  EXPECT_EQ(read.GetDatasetIDs(false).size(), 3u);
  EXPECT_NE(read.GetDataset("Quiet"), nullptr);

  // The ID list in the settings still names Quiet, so the failure expected below comes from the
  // lack of active datasets and not from an empty list.
  for (const std::unique_ptr<CDataset>& dataset : m_workbook.m_apDatasets) {
    dataset->m_bActive = false;
  }
  EXPECT_EQ(Export(), kExportFailed);
}

// The data model holds a station's position as numbers only, so a site
// never located is refused rather than written at 0, 0; a longitude counted
// east past 180 is written within the model's range.
TEST_F(JSONExport, APositionIsWrittenOnlyAsARealPlace) {
  // The longitude column is the input and the written column the result. A longitude of 200
  // counted east is 200 - 360 = -160, so it is expected back as 160 with 'W'.
  const struct {
    const char* name;
    bool located;
    double longitude;
    double written;  // signed, as read back
  } cases[] = {
      {"west", true, -8.25, -8.25},
      {"east counted round", true, 200.0, -160.0},
      {"never located", false, 0.0, 0.0},
  };
  CDataFrame& frame = *m_workbook.m_apDatasets[0]->m_pDataFrame;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh receiver for each case, so an error reported in an earlier one cannot satisfy
    // HasError() below.
    m_pReceiver = std::make_shared<testing::CExportReceiver>();
    // The cases share one file name. Without this removal, the file of the case before would still
    // be there when the last case checks that a refused export leaves none.
    std::filesystem::remove(m_settings.m_sFileName);
    CLocation& location = frame.GetMetadataForWriting(TestWriteKey()).m_location;
    // SetUp() has already placed this station, so it is reset to a location never set; the last
    // case depends on that.
    location = CLocation();
    if (c.located) {
      location.SetLatitude(12.5, 'N');
      location.SetLongitude(std::fabs(c.longitude), c.longitude < 0.0 ? 'W' : 'E');
    } else {
      // The other active station still has its position, so this also shows that one unplaced
      // station is enough to refuse the document.
      EXPECT_EQ(Export(), kExportFailed);
      EXPECT_TRUE(m_pReceiver->HasError("ERROR_EXPORT_LOCATION_NOT_KNOWN"));
      EXPECT_FALSE(std::filesystem::exists(m_settings.m_sFileName));
      continue;
    }
    ASSERT_EQ(Export(), kExportSucceeded);
    EXPECT_EQ(Validate(), "valid\n") << testing::ReadTextFile(m_settings.m_sFileName);
    CWorkbook stations;
    ReadBack(stations);
    const CLocation& read = stations.GetDataset(frame.GetDatasetID())->m_pDataFrame->GetMetadata().m_location;
    EXPECT_NE(read.m_eCoordinateSystem, CLocation::UNKNOWN);
    EXPECT_NEAR(read.m_DD.m_dLatitude, 12.5, 1e-9);
    // The sign of the expected value is split as the location holds it: -8.25 is checked as 8.25
    // and 'W', -160 as 160 and 'W'.
    EXPECT_NEAR(read.m_DD.m_dLongitude, std::fabs(c.written), 1e-9);
    EXPECT_EQ(read.m_DD.m_cLongitudeHemisphere, c.written < 0.0 ? 'W' : 'E');
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
