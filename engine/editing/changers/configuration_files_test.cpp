/*
 * Checks the Task 43 reader, the saving and loading of column configurations, and the copy between
 * workbooks by position, using small inputs the tests build themselves. Texts go into a temporary
 * folder and come back through the functions under test; the outcome is judged by the returned
 * flag, the resulting model and the exceptions a collecting receiver holds. The second fixture
 * extends the first, so both groups share the folder, the receiver and Write(). Flag and receiver
 * are checked apart because false can also mean that nothing was found.
 */
#include "engine/editing/changers/configuration_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/column_metadata.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;
using aeolyx_engine_lib::testing::AddDataset;

// Drops status text and names no owner thread; the exceptions the tests read are kept by the base
// class, so a test can inspect them after the call has returned.
class CCollector final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
};

// GoogleTest builds a new fixture object for each test, so neither files nor reported exceptions
// carry over from one test to the next.
class Task43FileTest : public ::testing::Test {
 protected:
  // The name is joined to GetPath() without a separator, so that path has to end in one for the
  // file to land in the folder.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = m_folder.GetPath() + name;
    // Binary mode keeps line ends as given. The stream is a temporary that closes at the end of
    // this statement, so the text is on disk before the path is handed to a reader.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  file_functions::CTemporaryFolder m_folder{"aeolyte_task43_"};
  std::shared_ptr<CCollector> m_pReceiver = std::make_shared<CCollector>();
};

// A bare member without enclosing braces, to be spliced into a document. The null latitude beside
// a given longitude and the empty point list show that a location needs neither a full position
// nor measurement points to become a dataset.
constexpr const char* kLocations =
    R"("measurement_location": [{"name": "M1", "latitude_ddeg": null, "longitude_ddeg": 2,
       "measurement_station_type_id": "mast", "notes": "", "update_at": "", "measurement_point": []}])";

TEST_F(Task43FileTest, ReadsEitherSpellingOfTheOrganisation) {
  for (const char* member : {"organisation", "organization"}) {
    const std::string path = Write("site.json", std::string(R"({"author": "A", ")") + member +
                                                    R"(": "O", "date": "2024-01-01", "version": "1.1",
                                                    "plant_name": "P", )" + kLocations + "}");
    CWorkbook workbook;
    EXPECT_TRUE(ReadIEATask43JSONFile(path, workbook, m_pReceiver)) << member;
    ASSERT_EQ(workbook.m_apDatasets.size(), 1u);
    EXPECT_EQ(workbook.m_apDatasets.front()->m_sDatasetID, "M1");
    // The receiver serves both rounds, so an exception left by the first spelling would also fail
    // the second.
    EXPECT_FALSE(m_pReceiver->HasExceptions());
  }
}

// Every failure is reported, never thrown; the detail names the file.
TEST_F(Task43FileTest, ReportsEveryFailureToTheReceiver) {
  // The keys stand in the order of reporting. A file that does not exist is the one case with two
  // reports, first the failed opening and then the failed parsing; the others give only the
  // second.
  const struct {
    const char* name;
    const char* text;  // null: no file
    std::vector<std::string> keys;
    const char* detail;
  } cases[] = {
      {"missing.json", nullptr, {"ERROR_XML_FILE_FAILED_TO_OPEN_FILE", "ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
       "exception error while opening the `"},
      {"no_org.json", R"({"author": "A", "date": "d", "version": "v", "measurement_location": []})",
       {"ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
       "JSON file; error: The 'organisation' node is a mandatory part of the IEA Task 43 JSON schema."},
      {"no_author.json", R"({"organisation": "O", "date": "d", "version": "v", "measurement_location": []})",
       {"ERROR_XML_FILE_FAILED_TO_PARSE_FILE"}, "error parsing the `"},
      {"broken.json", R"({"author": "A", "organisation": )", {"ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
       "runtime error while opening the `"},
  };
  for (const auto& c : cases) {
    // A receiver of its own for each case keeps the count below from including reports of earlier
    // cases.
    auto receiver = std::make_shared<CCollector>();
    const std::string path = c.text == nullptr ? m_folder.GetPath() + c.name : Write(c.name, c.text);
    CWorkbook workbook;
    EXPECT_FALSE(ReadIEATask43JSONFile(path, workbook, receiver)) << c.name;
    const std::vector<callbacks::general_exception> reported = receiver->GetExceptions();
    ASSERT_EQ(reported.size(), c.keys.size()) << c.name;
    for (std::size_t i = 0; i < reported.size(); ++i) {
      EXPECT_EQ(reported[i].what(), c.keys[i]) << c.name;
      EXPECT_EQ(reported[i].GetCode(), 3) << c.name;
    }
    // Only the last report has its detail checked, so for the missing file this is the parsing
    // report, not the opening one.
    EXPECT_NE(reported.back().GetDetail().find(c.detail), std::string::npos) << reported.back().GetDetail();
    EXPECT_NE(reported.back().GetDetail().find(path), std::string::npos) << c.name;
  }
}

// A number of many digits reads as its value (the library's exact parser
// read such a latitude as -6e-154), and one beyond the doubles makes the
// file damaged.
TEST_F(Task43FileTest, NumbersOfManyDigitsReadAsTheirValue) {
  // Latitude and height are inserted as text, so their digits reach the parser as typed; passed as
  // doubles they would already be rounded.
  const auto document = [](const std::string& latitude, const std::string& height) {
    return R"({"author": "A", "organisation": "O", "date": "d", "version": "v",
      "measurement_location": [{"name": "M1", "latitude_ddeg": )" + latitude + R"(, "longitude_ddeg": 2,
        "measurement_station_type_id": "mast", "notes": "", "update_at": "",
        "measurement_point": [{"name": "WS", "measurement_type_id": "wind_speed", "height_m": )" + height + R"(,
          "logger_measurement_config": [{"measurement_units_id": "m/s", "date_from": "2015-03-01T00:00:00",
            "column_name": [{"column_name": "WS_Avg", "statistic_type_id": "avg"}]}]}]}]})";
  };
  {
    CWorkbook workbook;
    ASSERT_TRUE(ReadIEATask43JSONFile(
        Write("digits.json", document("0.00184467440737095516156", "80.0000000000000000000000000001")), workbook,
        m_pReceiver));
    const CDataFrame& frame = *workbook.m_apDatasets.front()->m_pDataFrame;
    EXPECT_NEAR(frame.GetMetadata().m_location.m_DD.m_dLatitude, 0.00184467440737095516156, 1e-6);
    EXPECT_EQ(frame.GetMetadata().m_location.m_DD.m_cLatitudeHemisphere, 'N');
    // Exact equality holds here because the excess over 80 is far below what a float can tell
    // apart from 80.
    EXPECT_EQ(frame.FindColumnByID("WS_Avg")->GetHeight(), 80.0f);
  }
  auto receiver = std::make_shared<CCollector>();
  CWorkbook workbook;
  // The largest double is about 1.8e308, so 1e400 has no value to read; the one report and the
  // empty workbook show that no part of the location is kept.
  EXPECT_FALSE(ReadIEATask43JSONFile(Write("huge.json", document("1e400", "80")), workbook, receiver));
  ASSERT_EQ(receiver->GetExceptions().size(), 1u);
  EXPECT_STREQ(receiver->GetExceptions().front().what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
  EXPECT_TRUE(workbook.m_apDatasets.empty());
}

// False without an exception: a caller that wants to tell an empty document from a damaged one has
// to look at the receiver as well as the answer.
TEST_F(Task43FileTest, ADocumentWithoutLocationsReadsButHoldsNoDataset) {
  const std::string path =
      Write("empty.json", R"({"author": "A", "organisation": "O", "date": "d", "version": "v", "measurement_location": []})");
  CWorkbook workbook;
  EXPECT_FALSE(ReadIEATask43JSONFile(path, workbook, m_pReceiver));
  EXPECT_FALSE(m_pReceiver->HasExceptions());
}

class ConfigurationFileTest : public Task43FileTest {
 protected:
  aeolyx_engine_lib::testing::CScopedPreferences m_preferences;
};

TEST_F(ConfigurationFileTest, TheStoredColumnsGoToAFileAndComeBack) {
  CWorkbook workbook;
  CDataFrame& frame = *AddDataset(workbook, "Mast", "2020-01-01T00:00", 4).m_pDataFrame;
  const std::string path = m_folder.GetPath() + "columns.xml";
  aeolyx_engine_lib::testing::MakeCalculated(aeolyx_engine_lib::testing::AddColumn(frame, "TI80", 10, 1), 4100);
  EXPECT_FALSE(SaveColumnConfigurationFile(path, frame, m_pReceiver));  // only a calculated column
  EXPECT_FALSE(file_functions::FileExists(path));

  aeolyx_engine_lib::testing::AddColumn(frame, "WS80", 3, 1, 80.0f);
  aeolyx_engine_lib::testing::AddColumn(frame, "WD78", 5, 1, 78.0f);
  ASSERT_TRUE(SaveColumnConfigurationFile(path, frame, m_pReceiver));
  CModSettingsConfigChange read;
  // An edit is put in beforehand so that the check for an empty list below proves that loading
  // clears it.
  read.m_aColumnEdits.emplace_back();
  ASSERT_TRUE(LoadColumnConfigurationFile(path, read, m_pReceiver));
  ASSERT_TRUE(read.m_pColumns);
  // The frame now has three columns, but TI80 is calculated and is not stored, so two come back,
  // in the frame's order.
  ASSERT_EQ(read.m_pColumns->size(), 2u);
  EXPECT_EQ(read.m_pColumns->at(0).m_osColumnId, std::optional<std::string>("WS80"));
  EXPECT_EQ(read.m_pColumns->at(1).m_osColumnId, std::optional<std::string>("WD78"));
  EXPECT_EQ(read.m_pSourceFilePath, std::optional<std::string>(path));
  EXPECT_TRUE(read.m_aColumnEdits.empty());
  EXPECT_EQ(read.m_eEditMode, CModSettingsConfigChange::NO_COLUMN_EDIT);
}

// A text-import settings file lends its column list; a file with neither
// form, or without columns, gives nothing.
TEST_F(ConfigurationFileTest, ATextImportSettingsFileLendsItsColumns) {
  CTextFileReadSettings importSettings;
  CWorkbook workbook;
  CDataFrame& frame = *AddDataset(workbook, "Mast", "2020-01-01T00:00", 4).m_pDataFrame;
  importSettings.m_vColumns.value.emplace_back(aeolyx_engine_lib::testing::AddColumn(frame, "T2", 6, 1, 2.0f));
  const std::string path = m_folder.GetPath() + "import.xml";
  ASSERT_TRUE(SaveToXMLFile(path, importSettings, m_pReceiver));
  CModSettingsConfigChange read;
  ASSERT_TRUE(LoadColumnConfigurationFile(path, read, m_pReceiver));
  ASSERT_EQ(read.m_pColumns->size(), 1u);
  EXPECT_EQ(read.m_pColumns->front().m_osColumnId, std::optional<std::string>("T2"));

  CModSettingsConfigChange none;
  // Well-formed XML with neither settings form, so this fails on the content and not on the
  // parsing.
  EXPECT_FALSE(LoadColumnConfigurationFile(Write("other.xml", "<root/>"), none, m_pReceiver));
  // Overwrites the earlier file with settings that hold no column: the form is recognised, yet
  // there is nothing to lend.
  ASSERT_TRUE(SaveToXMLFile(path, CTextFileReadSettings(), m_pReceiver));
  EXPECT_FALSE(LoadColumnConfigurationFile(path, none, m_pReceiver));
}

// Three source datasets onto two targets: each target takes its partner's
// heights, calibration and, when the IDs differ, its ID and nickname.
TEST_F(ConfigurationFileTest, TargetsTakeTheirPartnersConfigurationByPosition) {
  CWorkbook source;
  CWorkbook target;
  // Both workbooks are still empty, which covers the refusal of a source without datasets.
  EXPECT_FALSE(ApplyConfigurationByPosition("site.json", source, target, m_pReceiver));
  for (const char* id : {"North", "South", "West"}) {
    CDataset& dataset = AddDataset(source, id, "2020-01-01T00:00", 4);
    CDataColumn& speed = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS80", 3, 1, 82.0f);
    // Source and target columns get the same unit code, which leaves the height (82 against 80),
    // the calibration event and the IDs as the differences to carry over.
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = 1;
    CCalibrationEvent event;
    event.m_fScale = 0.05f;
    event.m_fOffset = 0.2f;
    speed.GetOwnCalibrationEventsForWriting(TestWriteKey()).AddEvent(event, aeolyx_engine_lib::testing::T("2019-06-01T00:00:00"));
  }
  // The first target shares its partner's ID and keeps it. The second, M2, sits at the position of
  // South and must take that name, although no ID matches.
  for (const char* id : {"North", "M2"}) {
    CDataset& dataset = AddDataset(target, id, "2020-01-01T00:00", 4);
    aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "WS80", 3, 1, 80.0f).GetUnitsForWriting(TestWriteKey()).m_iUnits = 1;
  }
  EXPECT_TRUE(ApplyConfigurationByPosition("site.json", source, target, m_pReceiver));
  // West, the third source, has no partner: it is passed over and adds no dataset to the target.
  ASSERT_EQ(target.m_apDatasets.size(), 2u);
  EXPECT_EQ(target.m_apDatasets[0]->m_sDatasetID, "North");
  EXPECT_EQ(target.m_apDatasets[1]->m_sDatasetID, "South");
  EXPECT_EQ(target.m_apDatasets[1]->m_pDataFrame->GetMetadata().m_sNickname, "South");
  for (const auto& dataset : target.m_apDatasets) {
    const CDataColumn* speed = dataset->m_pDataFrame->FindColumnByID("WS80");
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->GetHeight(), 82.0f) << dataset->m_sDatasetID;
    // The targets began without calibration events, so exactly one event means that the source's
    // was taken over once.
    ASSERT_EQ(speed->GetOwnCalibrationEvents().GetEvents().size(), 1u) << dataset->m_sDatasetID;
    EXPECT_FLOAT_EQ(speed->GetOwnCalibrationEvents().GetEvents().begin()->second.m_fScale, 0.05f);
  }
  EXPECT_FALSE(m_pReceiver->HasExceptions());
}

}  // namespace
