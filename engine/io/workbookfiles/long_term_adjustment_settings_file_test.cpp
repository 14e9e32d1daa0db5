// A long-term adjustment's settings file, XML and JSON, through the
// settings-file frame and back; the JSON read by Python's json module too.

#include "engine/editing/modifications/longterm/long_term_adjustment_settings_file.h"

#include <gtest/gtest.h>

#include <cereal/archives/json.hpp>
#include <cereal/archives/xml.hpp>

#include <memory>
#include <string>

#include "engine/editing/changers/longterm/adjustment_file_import.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_action.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_file.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_test_helpers.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/export/export_test_helpers.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

using testing::T;

// Hands both writers to SaveTextArchiveFile, which uses the one that suits the path's extension.
// The name long_term_adjustment becomes the node around the settings, the same key that
// PythonReads looks up. No receiver is given, so a failure shows only as false.
bool Save(const CLongTermAdjustment& adjustment, const std::string& path) {
  return SaveTextArchiveFile(
      path, "long_term_adjustment", [&](cereal::XMLOutputArchive& ar) { WriteSettingsXML(adjustment, ar); },
      [&](cereal::JSONOutputArchive& ar) { WriteSettingsJSON(adjustment, ar); }, {});
}

// No receiver here either: the tests see a failed read as false, and look at the adjustment itself
// to learn what the read did to it.
bool Load(CLongTermAdjustment& adjustment, const std::string& path) {
  return LoadLongTermAdjustmentFile(path, adjustment, {});
}

// What Python's json module finds in the file.
std::string PythonReads(const std::string& path, const std::string& expression) {
  // The expression lands inside a double-quoted shell argument, so it may hold single quotes only.
  // A comma in it separates arguments of print, which joins them with a space. Python's error
  // output is merged into the result, so a file it cannot parse shows its traceback in the failed
  // comparison.
  return testing::RunCommand("python3 -c \"import json; d = json.load(open('" + path +
                             "'))['long_term_adjustment']; print(" + expression + ")\" 2>&1");
}

// Keeps the list's order, so comparing two results also checks each algorithm's place. The place
// matters because m_nSynthesisAlgorithmIndex refers to it.
std::vector<std::string> Abbreviations(const CLongTermAdjustment& adjustment) {
  std::vector<std::string> abbreviations;
  for (const auto& algorithm : adjustment.m_apSpeedAlgorithms) {
    abbreviations.push_back(algorithm->GetAbbreviation());
  }
  return abbreviations;
}

class AdjustmentSettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values climb from 20 to 26 and start over: i = 6 gives 26, i = 7 gives 20 again.
    m_pAdjustment = testing::AddSpeedPair(m_workbook, [](std::size_t i) { return 20.0f + static_cast<float>(i % 7); })
                        .m_pAdjustment;
    // The adjustment that is read into has the two datasets the other way round. Its target starts
    // as "M", so a target of "A" after a load can only have come from the file.
    m_pRead = &testing::AddAdjustment(m_workbook, "M", "A");
    CLongTermAdjustment& a = *m_pAdjustment;
    a.m_sDescription = "Mast A against M";
    a.m_nTimeStepOfComparisonMinutes = 30;
    a.m_concurrentDataRestriction =
        COptionalDateRange(CDateRange(T("2020-05-01T12:00:00Z"), T("2020-05-03T00:00:00Z")), true);
    // Keeps the range but switches it off, while the concurrent restriction above is on. The round
    // trip thus covers a set and an unset restriction.
    a.m_referenceDataRestriction = COptionalDateRange(a.m_referenceDataRestriction.GetRange(), false);
  }

  // Gives the adjustment three speed algorithms and an export action. The values are picked so
  // that a setting lost or attached to the wrong algorithm shows up after the read.
  void MakeExtension() {
    CLongTermAdjustment& a = *m_pAdjustment;
    a.m_eMethod = CLongTermAdjustment::EXTENSION_BY_MCP;
    // Whatever speed algorithms the adjustment already had go first. Without this, a second call
    // would append three more, and index 1 below might not be VARIANCE_RATIO.
    a.m_apSpeedAlgorithms.clear();
    for (const EMCPAlgorithm type : {EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::VARIANCE_RATIO,
                                     EMCPAlgorithm::SPEEDSORT}) {
      a.m_apSpeedAlgorithms.push_back(CreateMCPAlgorithm(type));
    }
    // Only the middle algorithm gets 8 sectors, which ties the setting to its place in the list.
    a.m_apSpeedAlgorithms[1]->SetDirectionSectors(8);
    // An index into the list just built, so it must stay below 3; here it picks VARIANCE_RATIO.
    a.m_nSynthesisAlgorithmIndex = 1;
    a.m_bOverwriteMeasuredData = true;
    a.m_pAction = std::make_unique<SAction>();
    a.m_pAction->m_eType = SAction::EXPORT_EXTENDED_DATASET;
    a.m_pAction->m_sExportFilename = "extended.csv";
  }

  // May run on an adjustment that MakeExtension has already changed, as in the round-trip test. It
  // switches the method and replaces the action, but leaves the speed algorithms and the overwrite
  // flag as they are.
  void MakeScaling() {
    CLongTermAdjustment& a = *m_pAdjustment;
    a.m_eMethod = CLongTermAdjustment::SCALING;
    a.m_pPathwayInputs->m_speedTargetOverride = COptionalFloat(8.5f, true);
    a.m_pPathwayInputs->m_fTemperatureGradient = -0.5f;
    a.m_pPathwayInputs->m_speedSettings.m_nDirectionSectors = 12;
    // May is listed before April, out of calendar order; the round trip compares the selection
    // read with this one.
    a.m_pPathwayInputs->m_selectedMonths.m_aMonths = {CYearMonth(2020, 5), CYearMonth(2020, 4)};
    a.m_pAction = std::make_unique<SAction>();
    // Typed-in factors are the ones a file carries.
    a.m_pAction->m_scaleSettings.m_speed.m_eOverallSource = EOverallScaleFactorSource::ENTERED_MANUALLY;
    // Scale first, then offset: a speed of 10 would become 10 * 1.25 + 0.5 = 13.
    a.m_pAction->m_scaleSettings.m_speed.m_scaleAndOffset.m_constant = {1.25f, 0.5f};
  }

  CWorkbook m_workbook;
  // Both pointers refer to adjustments in m_workbook's list, which owns them. They are set in
  // SetUp and stay valid while the workbook keeps those entries.
  CLongTermAdjustment* m_pAdjustment = nullptr;
  CLongTermAdjustment* m_pRead = nullptr;
  testing::CScratchFolder m_folder;
};

// Both methods come back through both forms: what both share, then each
// method's own settings and the action.
TEST_F(AdjustmentSettingsFile, BothMethodsRoundTripInBothForms) {
  // Both adjustments serve all four passes, so from the second pass on the read lands on one
  // already filled by the pass before. The change from extension to scaling therefore also checks
  // that the method and the action are replaced.
  for (const bool scaling : {false, true}) {
    for (const char* extension : {".xml", ".json"}) {
      SCOPED_TRACE(std::string(scaling ? "scaling" : "extension") + extension);
      scaling ? MakeScaling() : MakeExtension();
      const std::string path = m_folder.File(std::string(scaling ? "scaling" : "extension") + extension);
      ASSERT_TRUE(Save(*m_pAdjustment, path));
      ASSERT_TRUE(Load(*m_pRead, path));
      const CLongTermAdjustment& a = *m_pAdjustment;
      const CLongTermAdjustment& r = *m_pRead;
      EXPECT_EQ(r.m_sTargetDatasetID, "A");
      EXPECT_TRUE(r.m_referenceOption == a.m_referenceOption);
      EXPECT_EQ(r.m_sDescription, a.m_sDescription);
      EXPECT_EQ(r.m_nTimeStepOfComparisonMinutes, 30);
      EXPECT_TRUE(r.m_concurrentDataRestriction.IsSet());
      EXPECT_TRUE(date_time_functions::AreEqual(r.m_concurrentDataRestriction.GetStart(), T("2020-05-01T12:00:00Z")));
      EXPECT_FALSE(r.m_referenceDataRestriction.IsSet());
      EXPECT_EQ(r.m_eMethod, a.m_eMethod);
      // Stops the test here if the file brought no action, since the checks below dereference it.
      ASSERT_NE(r.m_pAction, nullptr);
      EXPECT_EQ(r.m_pAction->m_eType, a.m_pAction->m_eType);
      if (scaling) {
        const CZKPathwayInputs& inputs = *r.m_pPathwayInputs;
        EXPECT_TRUE(inputs.m_speedTargetOverride.m_bIsSet);
        EXPECT_FLOAT_EQ(inputs.m_speedTargetOverride.m_fValue, 8.5f);
        EXPECT_FALSE(inputs.m_temperatureTargetOverride.m_bIsSet);
        EXPECT_FLOAT_EQ(inputs.m_fTemperatureGradient, -0.5f);
        EXPECT_TRUE(inputs.m_selectedMonths == a.m_pPathwayInputs->m_selectedMonths);
        // The scaling relation takes the settings read.
        EXPECT_EQ(r.m_zkSpeedAlgorithm.GetSettings().m_nDirectionSectors, 12u);
        EXPECT_FLOAT_EQ(r.m_pAction->m_scaleSettings.m_speed.m_scaleAndOffset.m_constant.m_fScale, 1.25f);
      } else {
        EXPECT_EQ(Abbreviations(r), Abbreviations(a));
        EXPECT_EQ(r.m_apSpeedAlgorithms[1]->GetSettings().m_nDirectionSectors, 8u);
        EXPECT_EQ(r.m_nSynthesisAlgorithmIndex, 1u);
        EXPECT_TRUE(r.m_bOverwriteMeasuredData);
        EXPECT_EQ(r.m_pAction->m_sExportFilename, "extended.csv");
        EXPECT_EQ(r.m_pDirectionAlgorithm->GetAlgorithmType(), EMCPAlgorithm::CONSTANT_OFFSET);
      }
      // Reading back with the same library cannot show that the JSON is plain enough for others,
      // so Python parses it as well. 8.5 has an exact binary form and prints without rounding
      // digits. The extension case also expects an export action to carry no
      // dataset_scale_settings.
      if (std::string(extension) == ".json") {
        const std::string expression =
            scaling ? "d['settings']['scaling_target_settings']['override_LTA_target_speed'], 'action' in d"
                    : "[a['algorithm_type'] for a in d['settings']['extension_settings']['speed_algorithm_settings']],"
                      " d['action']['type'], 'dataset_scale_settings' in d['action']";
        EXPECT_EQ(PythonReads(path, expression),
                  scaling ? "8.5 True\n"
                          : "['LINEAR_LEAST_SQUARES', 'VARIANCE_RATIO', 'SPEEDSORT'] EXPORT_EXTENDED_DATASET False\n");
      }
    }
  }
}

// Damaged and unusual files: each read fails as a whole and leaves the
// adjustment as it was, or reads what it names.
TEST_F(AdjustmentSettingsFile, FailedReadsLeaveTheAdjustmentUnchanged) {
  MakeExtension();
  const std::string good = m_folder.File("good.json");
  ASSERT_TRUE(Save(*m_pAdjustment, good));
  const std::string text = testing::ReadTextFile(good);
  // Changes the first match in a fresh copy of the good text, so the cases do not build on one
  // another. A pattern that is not found is reported by its text, and replace then throws for the
  // position npos, which ends the test.
  const auto replaced = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    const std::size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return changed.replace(at, from.size(), to);
  };
  // The damage ranges from single values to the whole text. Changing 30 to "30" keeps valid JSON
  // with the wrong type, and renaming the algorithm key keeps the list but hides it from the
  // reader.
  const struct {
    const char* m_sCase;
    std::string m_sText;
  } cases[] = {
      {"time step missing", replaced("\"time_step_of_comparison_minutes\": 30,", "")},
      {"time step of the wrong type", replaced("\"time_step_of_comparison_minutes\": 30", "\"time_step_of_comparison_minutes\": \"30\"")},
      {"algorithms not a list", replaced("\"speed_algorithm_settings\": [", "\"speed_algorithm_settings\": {\"a\": [")},
      {"no speed algorithms", replaced("\"speed_algorithm_settings\"", "\"other_algorithm_settings\"")},
      {"cut short", text.substr(0, text.size() / 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    const std::string path = m_folder.File("damaged.json");
    testing::WriteFileBytes(path, c.m_sText);
    // These markers differ from the file's "Mast A against M" and 30. Where only the algorithms
    // are damaged, the description and time step are still readable, so a reader that assigned
    // values as it went would leave them behind.
    m_pRead->m_sDescription = "kept";
    m_pRead->m_nTimeStepOfComparisonMinutes = 10;
    const std::vector<std::string> before = Abbreviations(*m_pRead);
    EXPECT_FALSE(Load(*m_pRead, path));
    EXPECT_EQ(m_pRead->m_sDescription, "kept");
    EXPECT_EQ(m_pRead->m_nTimeStepOfComparisonMinutes, 10);
    EXPECT_EQ(Abbreviations(*m_pRead), before);
    EXPECT_EQ(m_pRead->m_sTargetDatasetID, "M");
  }
}

// The errors are the file format's exceptions with their keys.
TEST_F(AdjustmentSettingsFile, ErrorsAreTheFormatsExceptions) {
  MakeExtension();
  std::stringstream xml;
  {
    // The archive completes its XML in the stream only when it is destroyed. The inner scope makes
    // that happen before xml.str() is read; without it the text would be incomplete.
    cereal::XMLOutputArchive ar(xml);
    ar.setNextName("long_term_adjustment");
    ar.startNode();
    WriteSettingsXML(*m_pAdjustment, ar);
    ar.finishNode();
  }
  std::string text = xml.str();
  // The opening tag is searched without its closing bracket, so attributes after the name do no
  // harm. The span erased runs through the end tag, which leaves well-formed XML lacking just this
  // element.
  const std::size_t from = text.find("<speed_algorithm_settings");
  const std::size_t to = text.find("</speed_algorithm_settings>") + std::string("</speed_algorithm_settings>").size();
  ASSERT_NE(from, std::string::npos);
  text.erase(from, to - from);
  std::stringstream damaged(text);
  cereal::XMLInputArchive ar(damaged);
  // The archive has to enter the node that was written above before the settings are read from it.
  ar.setNextName("long_term_adjustment");
  ar.startNode();
  try {
    // Called directly rather than through Load, which would turn the exception into a plain false
    // and hide its key and code.
    ReadSettingsXML(*m_pRead, ar);
    ADD_FAILURE() << "read without speed algorithms";
  } catch (const callbacks::general_exception& e) {
    EXPECT_STREQ(e.what(), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE");
    EXPECT_EQ(e.GetCode(), 3);
  }
  EXPECT_EQ(m_pRead->m_sTargetDatasetID, "M");
}


// A workbook like the fixture's before any change: "A" on "M" (ID 0), then
// "M" on "A" (ID 1).
void MakeTwoAdjustments(CWorkbook& workbook) {
  // The order of these two calls fixes the IDs as well as the places: the tables below count on ID
  // 0 at place 0 and ID 1 at place 1.
  testing::AddSpeedPair(workbook, [](std::size_t i) { return 20.0f + static_cast<float>(i % 7); });
  testing::AddAdjustment(workbook, "M", "A");
}

// An imported file takes the place of the adjustment of the ID, under that
// ID, or comes last under a new one; either way the answer is true (the
// dialog then refreshes its list) and the workbook asks to be saved.
TEST_F(AdjustmentSettingsFile, ImportPutsTheFileInTheWorkbooksList) {
  MakeExtension();
  // IDs 0 and 1 exist, so the import keeps their ID and place and the size stays 2. Neither -1 nor
  // 7 matches an adjustment, so the import is appended at place 2 with the next ID, 2, not 7, and
  // the size grows to 3.
  const struct {
    std::int64_t m_nReplacedID;
    std::size_t m_nPlace;
    std::int64_t m_nImportedID;
    std::size_t m_nSize;
  } cases[] = {{-1, 2, 2, 3}, {0, 0, 0, 2}, {1, 1, 1, 2}, {7, 2, 2, 3}};
  // The capitals in .JSON check that the case of the extension does not matter, for the save as
  // well as the import.
  for (const char* extension : {".xml", ".JSON"}) {
    const std::string path = m_folder.File(std::string("import") + extension);
    ASSERT_TRUE(Save(*m_pAdjustment, path));
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(extension) + " replacing " + std::to_string(c.m_nReplacedID));
      CWorkbook workbook;
      MakeTwoAdjustments(workbook);
      // Kept only to compare addresses, which shows that untouched adjustments are the same
      // objects and not copies. The replaced one is left out of the loop below, since its old
      // address may no longer refer to a live object.
      const std::vector<const IWorkbookAdjustment*> before = {workbook.m_apAdjustments[0].get(),
                                                              workbook.m_apAdjustments[1].get()};
      ASSERT_TRUE(ImportLongTermAdjustmentFile(path, c.m_nReplacedID, workbook, {}));
      ASSERT_EQ(workbook.m_apAdjustments.size(), c.m_nSize);
      const CLongTermAdjustment& imported = testing::AdjustmentAt(workbook, c.m_nPlace);
      EXPECT_EQ(imported.GetID(), c.m_nImportedID);
      // The file was saved from an adjustment of m_workbook, so the import has to be attached to
      // the workbook it joins.
      EXPECT_EQ(imported.m_pWorkbook, &workbook);
      EXPECT_FALSE(imported.IsOrphan());
      EXPECT_EQ(imported.m_sTargetDatasetID, "A");
      EXPECT_EQ(imported.m_sDescription, "Mast A against M");
      EXPECT_EQ(imported.m_nTimeStepOfComparisonMinutes, 30);
      EXPECT_EQ(Abbreviations(imported), Abbreviations(*m_pAdjustment));
      for (std::size_t i = 0; i < before.size(); ++i) {
        if (i != c.m_nPlace) {
          EXPECT_EQ(workbook.m_apAdjustments[i].get(), before[i]) << i;
          EXPECT_EQ(workbook.m_apAdjustments[i]->GetID(), static_cast<std::int64_t>(i));
        }
      }
      EXPECT_TRUE(workbook.m_bWorkbookChangedSinceLastFileSave);
    }
  }
}

// A file that cannot be read answers false with its reason told, and the
// list and the workbook stay as they were, even when it was to replace an
// adjustment.
TEST_F(AdjustmentSettingsFile, FailedImportLeavesTheListAsItWas) {
  MakeExtension();
  const std::string good = m_folder.File("good.xml");
  ASSERT_TRUE(Save(*m_pAdjustment, good));
  const std::string text = testing::ReadTextFile(good);
  const std::size_t from = text.find("<speed_algorithm_settings");
  const std::size_t to = text.find("</speed_algorithm_settings>") + std::string("</speed_algorithm_settings>").size();
  ASSERT_NE(from, std::string::npos);
  std::string withoutSpeeds = text;
  withoutSpeeds.erase(from, to - from);
  std::string otherRoot = text;
  // Swaps nine characters for nine at each match, so a start tag and its end tag change alike. The
  // replacement does not contain the word sought, so the loop ends.
  for (std::size_t at = otherRoot.find("virarurar"); at != std::string::npos; at = otherRoot.find("virarurar")) {
    otherRoot.replace(at, 9, "somewhere");
  }
  // The case that is not written must fail on opening; the others open and fail on parsing. The
  // damaged JSON file is expected to report the same key as the XML ones.
  const struct {
    const char* m_sCase;
    const char* m_sName;
    bool m_bWritten;
    std::string m_sText;
    const char* m_sKey;
  } cases[] = {
      {"no file", "absent.xml", false, "", "ERROR_XML_FILE_FAILED_TO_OPEN_FILE"},
      {"cut short", "cut.xml", true, text.substr(0, text.size() / 2), "ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
      {"another root", "root.xml", true, otherRoot, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
      {"no speed algorithms", "speeds.xml", true, withoutSpeeds, "ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
      {"not JSON", "text.json", true, "settings", "ERROR_XML_FILE_FAILED_TO_PARSE_FILE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_sCase);
    const std::string path = m_folder.File(c.m_sName);
    if (c.m_bWritten) {
      testing::WriteFileBytes(path, c.m_sText);
    }
    // -1 would append and 0 would replace. The second shows that the old adjustment is not given
    // up before the file has been read in full.
    for (const std::int64_t replacedID : {std::int64_t{-1}, std::int64_t{0}}) {
      CWorkbook workbook;
      MakeTwoAdjustments(workbook);
      const std::vector<const IWorkbookAdjustment*> before = {workbook.m_apAdjustments[0].get(),
                                                              workbook.m_apAdjustments[1].get()};
      // A new receiver for each attempt, so an error reported earlier cannot satisfy the check.
      const auto receiver = std::make_shared<testing::CExportReceiver>();
      EXPECT_FALSE(ImportLongTermAdjustmentFile(path, replacedID, workbook, receiver));
      EXPECT_TRUE(receiver->HasError(c.m_sKey));
      ASSERT_EQ(workbook.m_apAdjustments.size(), 2u);
      for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(workbook.m_apAdjustments[i].get(), before[i]);
        EXPECT_EQ(workbook.m_apAdjustments[i]->GetID(), static_cast<std::int64_t>(i));
      }
      EXPECT_EQ(testing::AdjustmentAt(workbook, 0).m_sTargetDatasetID, "A");
      // This also shows that building the two adjustments does not set the flag, so in the
      // successful import it is the import that sets it.
      EXPECT_FALSE(workbook.m_bWorkbookChangedSinceLastFileSave);
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
