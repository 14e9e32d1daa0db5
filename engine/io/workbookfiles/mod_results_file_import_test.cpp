/*
 * Tests how the import results store errors and warnings and how they pass through the binary
 * archive. The first two tests check the setters alone; the last saves a filled object, loads it
 * into a fresh one and compares the fields, then loads shortened copies of the same bytes.
 */
#include "engine/io/workbookfiles/mod_results_file_import.h"

#include <gtest/gtest.h>

#include <cereal/archives/binary.hpp>
#include <sstream>

namespace {

using aeolyx_engine_lib::CModResultsFileImport;

TEST(ModResultsFileImport, ErrorsKeepKeysAndMakeOtherTextsDetails) {
  struct SCase {
    const char* key;
    const char* detail;
    std::int32_t status;
    const char* storedKey;
    const char* storedDetail;
  };
  // The status is written as a number, 5 for failed and 3 for cancelled, so a change of the enum's
  // stored values shows up here. The last two rows are texts that are no keys, one with blanks and
  // one with lower-case letters.
  const SCase cases[] = {
      {"ERROR_IMPORT_FILE_EMPTY", "", 5, "ERROR_IMPORT_FILE_EMPTY", ""},
      {"ERROR_IMPORT_CANCELLED", "", 3, "ERROR_IMPORT_CANCELLED", ""},
      {"ERROR_IMPORT_ADDING_DATASET", "where", 5, "ERROR_IMPORT_ADDING_DATASET", "where"},
      {"disk full", "x", 5, "ERROR_IMPORT_UNKNOWN", "disk full: x"},
      {"Error_lower", "", 5, "ERROR_IMPORT_UNKNOWN", "Error_lower: "},
  };
  for (const SCase& c : cases) {
    CModResultsFileImport results;
    results.SetError(c.key, c.detail);
    EXPECT_EQ(results.m_iStatus, c.status) << c.key;
    EXPECT_EQ(results.m_sErrorKey, c.storedKey) << c.key;
    EXPECT_EQ(results.m_sErrorDetail, c.storedDetail) << c.key;
    EXPECT_FALSE(results.HasEffect());
  }
  // Without a separate detail the text is stored as it is, with no ": " behind it.
  CModResultsFileImport results;
  results.SetErrorFromText("something broke");
  EXPECT_EQ(results.m_sErrorKey, "ERROR_IMPORT_UNKNOWN");
  EXPECT_EQ(results.m_sErrorDetail, "something broke");
}

TEST(ModResultsFileImport, WarningsMergeByKeyAndStopAfterFailure) {
  CModResultsFileImport results;
  // A new object counts as a success before anything is reported.
  EXPECT_TRUE(results.HasEffect());
  results.AddWarning("WARNING_A", "first\tpart");
  EXPECT_EQ(results.m_iStatus, CModResultsFileImport::STATUS_SUCCESS_WITH_WARNINGS);
  results.AddWarning("WARNING_B", "");
  results.AddWarning("WARNING_A", "second");
  results.AddWarning("WARNING_B", "later");
  // An empty detail for a known key adds neither an entry nor a separator.
  results.AddWarning("WARNING_A", "");
  ASSERT_EQ(results.m_aWarnings.size(), 2u);
  // The tab within "first\tpart" is dropped, so the one left here separates the two details.
  EXPECT_EQ(results.m_aWarnings[0].m_sDetail, "firstpart\tsecond");
  EXPECT_EQ(results.m_aWarnings[1].m_sDetail, "later");
  results.AddWarningFromText("free text");
  EXPECT_EQ(results.m_aWarnings.back().m_sKey, "WARNING_IMPORT_UNKNOWN");
  results.SetError("ERROR_X", "");
  results.AddWarning("WARNING_C", "ignored");
  // The three entries are WARNING_A, WARNING_B and the unknown one; WARNING_C came after the
  // failure and is not stored.
  EXPECT_EQ(results.m_aWarnings.size(), 3u);
  EXPECT_EQ(results.m_iStatus, CModResultsFileImport::STATUS_FAILED);
}

// The fields are given values other than their defaults, so that one skipped by save or load would
// differ after loading.
TEST(ModResultsFileImport, SurvivesTheBinaryArchiveAndRefusesTruncation) {
  CModResultsFileImport results;
  results.m_sFilePath = "C:\\data\\mast.csv";
  results.AddWarning("WARNING_A", "detail");
  results.SetDatasetOrigin("Mast", true);
  results.SetDatasetOrigin("Other", false);
  results.m_timeStats.m_nTimeStamps = 12;
  results.m_timeStats.m_mapStepCounts[600'000'000] = 11;
  results.m_timeStepModifications.m_iTimeShift = 5;
  results.m_timeStepModifications.m_aInsertedTimeStamps.push_back({100, 600'000'000});
  results.m_nRecordCount = 11;
  results.m_textFileReadSettings.m_sFilePath = results.m_sFilePath;
  results.m_asTexts = {"one", "two"};
  // This field is not declared in the class itself, so it checks that the inherited header is
  // archived too.
  results.m_iDurationNanoseconds = 77;
  std::stringstream stream;
  {
    cereal::BinaryOutputArchive out(stream);
    results.save(out);
  }
  const std::string bytes = stream.str();
  CModResultsFileImport loaded;
  {
    std::istringstream in(bytes);
    cereal::BinaryInputArchive ar(in);
    loaded.load(ar);
  }
  EXPECT_EQ(loaded.m_sFilePath, results.m_sFilePath);
  EXPECT_EQ(loaded.m_iStatus, results.m_iStatus);
  EXPECT_EQ(loaded.m_aWarnings, results.m_aWarnings);
  EXPECT_EQ(loaded.m_mapDatasetOrigins, results.m_mapDatasetOrigins);
  EXPECT_TRUE(loaded.IsNewDataset("Mast"));
  EXPECT_FALSE(loaded.IsNewDataset("Other"));
  EXPECT_EQ(loaded.m_timeStats, results.m_timeStats);
  EXPECT_EQ(loaded.m_timeStepModifications, results.m_timeStepModifications);
  EXPECT_EQ(loaded.m_nRecordCount, 11);
  EXPECT_EQ(loaded.m_textFileReadSettings.m_sFilePath, results.m_sFilePath);
  EXPECT_EQ(loaded.m_asTexts, results.m_asTexts);
  EXPECT_EQ(loaded.m_iDurationNanoseconds, 77);

  // The second cut removes just the last three bytes, the characters of "two", while the length
  // before them still says 3. Loading has to throw rather than return a shorter text.
  for (std::size_t cut : {bytes.size() / 3, bytes.size() - 3}) {
    std::istringstream in(bytes.substr(0, cut));
    cereal::BinaryInputArchive ar(in);
    CModResultsFileImport damaged;
    EXPECT_ANY_THROW(damaged.load(ar)) << cut;
  }
}

}  // namespace
