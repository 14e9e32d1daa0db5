/*
 * Runs the Task 43 file reader on small JSON files in a temporary folder and checks both its
 * answer and what reached the receiver. The fixture supplies the folder, the file writer and a
 * collecting receiver. The tests cover a successful read, failures that must be reported, and a
 * read that meets no error but still answers false.
 */
#include "engine/workbook/configuration_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/foundation/callback_receiver.h"
#include "engine/foundation/file_functions.h"
#include "engine/workbook/dataset.h"
#include "engine/workbook/workbook.h"

namespace {

using namespace aeolyx_engine_lib;

// Storing the reported exceptions is left to the base class; only the two overrides are filled in
// here. The default thread ID it answers represents no running thread.
class CCollector final : public callbacks::ICallbackReceiver {
 public:
  void SetStatusText(const std::string&, bool) override {}
  std::thread::id GetOwnerThreadId() const override { return {}; }
};

class Task43FileTest : public ::testing::Test {
 protected:
  // The name is joined on without a separator, so the folder's path has to end in one. The stream
  // is a temporary, so the file is flushed and closed before the path is returned and the reader
  // finds the whole text.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = m_folder.GetPath() + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  file_functions::CTemporaryFolder m_folder{"aeolyte_task43_"};
  std::shared_ptr<CCollector> m_pReceiver = std::make_shared<CCollector>();
};

// A fragment, not a document: the test puts it after the header members and adds the closing
// brace. The null latitude also makes the read depend on null being accepted where a number is
// expected.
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
    EXPECT_FALSE(m_pReceiver->HasExceptions());
  }
}

// Every failure is reported, never thrown; the detail names the file.
TEST_F(Task43FileTest, ReportsEveryFailureToTheReceiver) {
  // The keys are the expected reports in their order; the detail is matched against the last
  // report only.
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
    // A fresh receiver per case, so that the number of reports belongs to this file alone.
    auto receiver = std::make_shared<CCollector>();
    const std::string path = c.text == nullptr ? m_folder.GetPath() + c.name : Write(c.name, c.text);
    CWorkbook workbook;
    EXPECT_FALSE(ReadIEATask43JSONFile(path, workbook, receiver)) << c.name;
    const std::vector<callbacks::general_exception> reported = receiver->GetExceptions();
    // Stops the test on a different count, since the loop below uses the same index for both
    // lists.
    ASSERT_EQ(reported.size(), c.keys.size()) << c.name;
    for (std::size_t i = 0; i < reported.size(); ++i) {
      EXPECT_EQ(reported[i].what(), c.keys[i]) << c.name;
      EXPECT_EQ(reported[i].GetCode(), 3) << c.name;
    }
    // The missing file has two reports, and the last is the general one that names the file; the
    // other cases have just one. The text is searched for, not compared whole, because the detail
    // also holds the path and, in some cases, the parser's own message.
    EXPECT_NE(reported.back().GetDetail().find(c.detail), std::string::npos) << reported.back().GetDetail();
    EXPECT_NE(reported.back().GetDetail().find(path), std::string::npos) << c.name;
  }
}

TEST_F(Task43FileTest, ADocumentWithoutLocationsReadsButHoldsNoDataset) {
  const std::string path =
      Write("empty.json", R"({"author": "A", "organisation": "O", "date": "d", "version": "v", "measurement_location": []})");
  CWorkbook workbook;
  // False without an exception: a caller can tell an empty document from a failure only by what
  // the receiver holds.
  EXPECT_FALSE(ReadIEATask43JSONFile(path, workbook, m_pReceiver));
  EXPECT_FALSE(m_pReceiver->HasExceptions());
}

}  // namespace
