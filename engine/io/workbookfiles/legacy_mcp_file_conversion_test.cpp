// Older MCP files, written by the test in the layout version 4 used, read
// and converted: their datasets, the long-term adjustments between them
// with their algorithms, scaling inputs and results, and the failures that
// leave the workbook as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/mcp/mcp_algorithm_settings.h"
#include "engine/analysis/statistics/shear_model/shear_parameter_tables.h"
#include "engine/editing/mcp_algorithms/mcp_algorithm.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_algorithms.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_file.h"
#include "engine/io/workbookfiles/legacy/legacy_mcp_test_writer.h"
#include "engine/io/workbookfiles/legacy_workbook_translation.h"
#include "engine/io/workbookfiles/mod_results_file_import.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_importer.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/mod_settings_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/import/text_file_read_settings.h"

namespace {

using namespace aeolyx_engine_lib;
namespace lt = LegacyFileOpen::testing;

// A workbook of one mast: speed, direction and temperature (positions 0
// to 2), with the flag "Icing" of ID 3.
lt::SWorkbookContents ProjectMast(const std::string& name) {
  // Name and columns are replaced below; what else a workbook holds, its flags included, stays as
  // ConvertibleWorkbookContents made it. An empty name is allowed and leads the conversion to fall
  // back on the file's title.
  lt::SWorkbookContents contents = lt::ConvertibleWorkbookContents();
  contents.sequence.name = name;
  // The order of these rows is what gives the columns their positions. The tests refer to columns
  // by number, so a row moved or inserted here shifts the primary columns and the extrapolation's
  // columns with it.
  const struct {
    const char* name;
    const char* units;
    std::int32_t type;
  } columns[] = {{"Speed 80", "m/s", 2}, {"Dir 78", "deg", 4}, {"Temp 2", "C", 5}};
  // A copy, not a reference: the list it comes from is cleared on the next line.
  lt::SColumnContents model = contents.sequence.columns.front();
  contents.sequence.columns.clear();
  for (const auto& c : columns) {
    // Starting from the model keeps the column's data and further fields valid, so that the three
    // columns differ only in name, units and type.
    lt::SColumnContents column = model;
    column.name = c.name;
    column.units = c.units;
    column.type = c.type;
    contents.sequence.columns.push_back(column);
  }
  return contents;
}

// One quantity of the extrapolation that names the mast's columns: the
// direction (1) for its sectors, the speed (0) to carry from and calculate
// from, and a monthly table of its own.
lt::SVEQuantityContents ProjectMastQuantity() {
  // Read back, table type 1 is BY_MONTH, direction 1 is "Dir 78" and extrapolateFrom 0 is "Speed
  // 80". The positions count the columns of ProjectMast, so the two functions must change
  // together.
  lt::SVEQuantityContents q{.tableType = 1, .sectors = 12, .direction = 1, .extrapolateFrom = 0};
  // The first word chooses the kind of restriction, here the absolute one. The relative figure 2.5
  // is stored beside the limits 0.05 and 0.4 although it is not the kind chosen, so that a test
  // can see it carried over as well.
  q.restriction[0] = 1;
  q.restriction[1] = lt::Word(0.05F);
  q.restriction[2] = lt::Word(0.4F);
  q.restriction[3] = lt::Word(2.5F);
  q.pairs = false;
  // Only the value of each pair is set; the element before it keeps the writer's default. The
  // conversion is expected to give a minimum speed that is set, and a maximum veer that is not set
  // but still holds 90.
  q.minSpeed[1] = lt::Word(3.5F);
  q.maxVeer[1] = lt::Word(90.0F);
  // Option 1 comes back as SCALE_TO_MEAN, with the two targets in this order.
  q.scaleOption = 1;
  q.targets = {lt::Word(7.0F), lt::Word(8.0F)};
  q.calculateFrom = {0};
  q.table = true;
  // Twelve values, from 0.10 at index 0 to 0.21 at index 11. They all differ, so a table shifted
  // by a month would be noticed.
  for (int month = 0; month < 12; ++month) {
    q.values.push_back(0.1F + 0.01F * static_cast<float>(month));
  }
  return q;
}

// Gives each quantity the same settings, so that one loop can check them all, and a failure test
// can damage a single quantity of an otherwise valid record. The flag is named by its number and
// must be one that the mast's workbook holds.
lt::SVEContents ProjectMastExtrapolation() {
  lt::SVEContents v{.flagID = 3, .heights = {60.0F, 100.0F}, .shearProfile = 0};
  // The loop variable is a reference; a copy would leave the quantities in v at their defaults.
  for (lt::SVEQuantityContents& q : v.quantities) {
    q = ProjectMastQuantity();
  }
  return v;
}

// The user's default Weibull method is 3 while one is installed, so that it
// is told apart from the mapped codes.
class CWeibullPreferences final : public IEngineLibUserPreferences {
 public:
  // Construction puts this object in place as the preferences of the whole process, so a test must
  // create it before the import whose Weibull codes it wants to influence, and keep it alive until
  // that import is over.
  CWeibullPreferences() { SetUserPreferences(this); }
  // A copy's destructor would withdraw the preferences while the first object still counts on
  // being installed.
  CWeibullPreferences(const CWeibullPreferences&) = delete;
  CWeibullPreferences& operator=(const CWeibullPreferences&) = delete;
  // Sets none rather than bringing back earlier preferences, so two of these objects must not be
  // nested.
  ~CWeibullPreferences() override { SetUserPreferences(nullptr); }

  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "ana"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {}; }
  std::string GetColumnDisplaySettingsFolder() const override { return {}; }
  std::string GetPreferredColumnDisplaySettings() const override { return {}; }
  // Code 7 of a stored statistics record, for instance, is none of the mapped codes 0 to 3 and so
  // ends as method 3.
  std::int32_t GetDefaultWeibullFitAlgorithm() const override { return 3; }
};

// Writes real files into a temporary folder and imports them into one workbook. The helpers build
// on each other: WriteProject writes three workbooks and the MCP file naming them, ImportProject
// also reads it, and Adjustments gives the outcome. The workbook lives as long as the test, so
// several imports in one test add up in it unless an import is undone.
class LegacyMCPFileConversion : public ::testing::Test {
 protected:
  // The name may contain a subfolder, which has to exist already because a file stream creates no
  // directories.
  void WriteWorkbook(const std::string& name, const lt::SWorkbookContents& contents) {
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before any import reads them. Truncating lets one test write the same file again; binary
    // mode keeps the bytes from being translated as text.
    std::ofstream(m_folder.GetPath() + name, std::ios::binary | std::ios::trunc)
        << lt::Container(lt::WorkbookBytes(contents));
  }
  // The first two lists fix the positions by which the adjustments name their datasets, each list
  // counting from 0. The file name is always the same, so a later call replaces the earlier file.
  std::string WriteMcp(const std::vector<lt::SReferenceContents>& onsite,
                       const std::vector<lt::SReferenceContents>& longTerm,
                       const std::vector<lt::SAdjustmentContents>& adjustments) {
    const std::string path = m_folder.GetPath() + "project.aeolyxMCP";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << lt::Container(lt::McpFileWithAdjustmentsBytes(onsite, longTerm, adjustments));
    return path;
  }
  std::shared_ptr<CModResultsFileImport> Import(const std::string& path) {
    // The receiver must be set before the reading starts, since the status texts that HasStatus
    // searches are reported during the import.
    m_importer.SetCallbackReceiver(m_receiver);
    CTextFileReadSettings settings;
    settings.m_sFilePath = path;
    return m_importer.ReadFileAddDatasetsToWorkbook(m_workbook, settings);
  }
  // Two on-site masts and one long-term reference whose period is set.
  std::string WriteProject(const std::vector<lt::SAdjustmentContents>& adjustments) {
    // Position 0 of the on-site list is North and position 1 is South, while position 0 of the
    // long-term list is Merra. The same number thus means another dataset depending on the kind of
    // reference.
    WriteWorkbook("a.aeolyx", ProjectMast("North"));
    WriteWorkbook("b.aeolyx", ProjectMast("South"));
    WriteWorkbook("ref.aeolyx", ProjectMast("Merra"));
    // The workbooks are named by relative paths, and the MCP file is written beside them. The
    // reference's period starts at the writer's default, 2020-01-01, which is day 43831; with its
    // end at 43900 it lasts 69 days.
    return WriteMcp({{.path = ".\\a.aeolyx"}, {.path = ".\\b.aeolyx"}},
                    {{.path = ".\\ref.aeolyx",
                      .hasPeriod = 1,
                      .periodEnd = {LegacyFileOpen::kLegacyDateValid, 43900.0}}},
                    adjustments);
  }
  // Writes the project anew on each call but adds to the same m_workbook.
  std::shared_ptr<CModResultsFileImport> ImportProject(const std::vector<lt::SAdjustmentContents>& adjustments) {
    return Import(WriteProject(adjustments));
  }
  // The pointers are borrowed from the workbook and hold only while it keeps its adjustments. An
  // entry of another type appears as null instead of being left out, so size and positions match
  // the workbook's own list.
  std::vector<CLongTermAdjustment*> Adjustments() const {
    std::vector<CLongTermAdjustment*> adjustments;
    for (const auto& entry : m_workbook.m_apAdjustments) {
      adjustments.push_back(dynamic_cast<CLongTermAdjustment*>(entry.get()));
    }
    return adjustments;
  }
  // Compares whole texts, so a status with anything before or after the expected words does not
  // count.
  bool HasStatus(const std::string& text) const {
    return std::find(m_receiver->m_asTexts.begin(), m_receiver->m_asTexts.end(), text) != m_receiver->m_asTexts.end();
  }

  // Declared first and therefore destroyed last: the importer and the workbook are gone before the
  // folder is.
  file_functions::CTemporaryFolder m_folder{"legacy_mcp_conversion_"};
  std::shared_ptr<aeolyx_engine_lib::testing::CStatusReceiver> m_receiver =
      std::make_shared<aeolyx_engine_lib::testing::CStatusReceiver>();
  CWorkbookImporter m_importer;
  CWorkbook m_workbook;
};

// Without adjustments only the datasets come, on-site ones first, each
// with what its reference keeps: description, colour and primary columns,
// and a short nickname made from its ID. An empty embedded name gives the
// file's title, made unique.
TEST_F(LegacyMCPFileConversion, DatasetsOnlyOnsiteFirstWithTheirReferencesProperties) {
  // Written first on disk but listed as long-term, so that the expected order can only come from
  // the on-site list being converted before the long-term one.
  WriteWorkbook("ref.aeolyx", ProjectMast("Long Term Reference Data"));
  // The two folders let two files carry the same title, "site", which is what forces the second
  // dataset to get another ID.
  std::filesystem::create_directories(m_folder.GetPath() + "one");
  std::filesystem::create_directories(m_folder.GetPath() + "two");
  WriteWorkbook("one/site.aeolyx", ProjectMast(""));
  WriteWorkbook("two/site.aeolyx", ProjectMast(""));
  // The first reference has its second switch on, which marks the colour as chosen explicitly, and
  // names speed 0, direction 1 and no temperature. The second names speed 7, which the
  // three-column mast does not have, no direction and temperature 2.
  const auto results = Import(WriteMcp(
      {{.path = ".\\one\\site.aeolyx",
        .text = "north mast",
        .switches = {0, 1},
        .colour = 0x112233,
        .primaries = {0, 1, -1}},
       {.path = ".\\two\\site.aeolyx", .colour = 0x445566, .primaries = {7, -1, 2}}},
      {{.path = ".\\ref.aeolyx"}}, {}));
  ASSERT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_SUCCESS) << results->m_sErrorKey;
  // Both on-site workbooks have an empty embedded name, so both start as "site"; the ID becomes
  // "site (1)" when the second is added to the workbook.
  EXPECT_EQ(m_workbook.GetDatasetIDs(false),
            (std::vector<std::string>{"site", "site (1)", "Long Term Reference Data"}));
  EXPECT_TRUE(m_workbook.m_apAdjustments.empty());
  // One origin for each dataset that was added.
  EXPECT_EQ(results->m_mapDatasetOrigins.size(), 3U);
  // The status is reported before the ID is made unique, so both on-site workbooks announce
  // themselves as "site". The second search starts from this hit and not from the beginning, which
  // makes it a check of the order as well.
  const auto adding = std::find(m_receiver->m_asTexts.begin(), m_receiver->m_asTexts.end(), "Adding site to workbook");
  ASSERT_NE(adding, m_receiver->m_asTexts.end());
  EXPECT_NE(std::find(adding, m_receiver->m_asTexts.end(), "Adding Long Term Reference Data to workbook"),
            m_receiver->m_asTexts.end());

  // An empty speed or temperature means that no specific column is expected for that type and the
  // general rule for choosing it still applies.
  const struct {
    std::string id;
    std::string text;
    std::uint32_t colour;
    std::int32_t colourLevel;
    std::string speed;
    std::string temperature;
  } expected[] = {
      {"site", "north mast", 0x112233, SDataFrameMetadata::SET_EXPLICITLY, "Speed 80", ""},
      // Position 7 has no column: the rule stays.
      {"site (1)", "text 2", 0x445566, SDataFrameMetadata::LEVEL_1, "", "Temp 2"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.id);
    const CDataset* dataset = m_workbook.GetDataset(e.id);
    ASSERT_NE(dataset, nullptr);
    EXPECT_EQ(dataset->m_sText, e.text);
    const SDataFrameMetadata& metadata = dataset->m_pDataFrame->GetMetadata();
    EXPECT_EQ(metadata.m_crColor, e.colour);
    EXPECT_EQ(metadata.m_iColorSourceLevel, e.colourLevel);
    // The length is the conversion's kLegacyNicknameLength; the nickname is shortened from the
    // dataset's ID.
    EXPECT_LE(metadata.m_sNickname.size(), 8U);
    EXPECT_FALSE(metadata.m_sNickname.empty());
    EXPECT_EQ(metadata.m_iNicknameSourceLevel, SDataFrameMetadata::LEVEL_1);
    // Looking up a type that was not entered yields an empty string, so "no specific column" can
    // be compared in the same way as a column's name.
    std::map<std::int32_t, std::string> specific;
    for (const CPrimaryColumnSetting& setting : metadata.m_primaryColumnSettings.m_aSettings) {
      // Settings with another option pick the column by a rule and are skipped, as the reference
      // had nothing to say about them.
      if (setting.m_eOption == EPrimaryColumnOption::SPECIFIC_COLUMN) {
        specific[setting.m_iType] = setting.m_idColumn;
      }
    }
    EXPECT_EQ(specific[ToCode(EMeasurementType::HWS)], e.speed);
    // The first reference names both speed and direction and the second ends with neither, so
    // whether a direction is expected can be read from the speed.
    EXPECT_EQ(specific[ToCode(EMeasurementType::WD)], e.speed.empty() ? "" : "Dir 78");
    EXPECT_EQ(specific[ToCode(EMeasurementType::TMP)], e.temperature);
  }
}

// Every kind of reference, and what each adjustment takes from its record.
TEST_F(LegacyMCPFileConversion, AdjustmentsOfEveryReferenceKind) {
  // Has to exist before the import, because the statistics of the first adjustment take their
  // Weibull method from it while being converted.
  const CWeibullPreferences preferences;
  // Kind 2 looks up its reference in the long-term list, so reference 0 is Merra and not the
  // on-site North at the same position.
  lt::SAdjustmentContents first{.id = 10, .onsite = 0, .kind = 2, .reference = 0, .name = "first"};
  // The second switch turns the restriction to concurrent data on; without it the period would be
  // converted but not set. The period ends at day 43840, nine days after its start at 43831.
  first.switches[1] = 1;
  first.periodEnd = {LegacyFileOpen::kLegacyDateValid, 43840.0};
  // Only a step above zero replaces the adjustment's own default, and only an algorithm index of
  // zero or more is taken over.
  first.value1 = 30;
  first.value2 = 2;
  first.secondPeriodEnd = {LegacyFileOpen::kLegacyDateValid, 47484.0};
  // No method has code 7, so the statistics fall back on the user's default method, 3.
  first.rowStatistics.method = 7;
  // Kind 0 has no reference, so the position -1 is never looked up.
  lt::SAdjustmentContents none{.id = 11, .onsite = 1, .kind = 0, .reference = -1};
  // These two switches become the selection and the overwriting of measured data. The other
  // adjustments leave them at the writer's defaults, which are on.
  none.switches[0] = 0;
  none.switch3 = 0;
  // Kind 1 looks in the on-site list, where position 1 is South: one mast is adjusted to another.
  lt::SAdjustmentContents onsite{.id = 12, .onsite = 0, .kind = 1, .reference = 1};
  // With kind 3 the reference is the number of an adjustment and not a position, here 10 for the
  // first one. That one is converted earlier, so its name is already available when the status for
  // this one is reported.
  lt::SAdjustmentContents other{.id = 13, .onsite = 1, .kind = 3, .reference = 10};
  const auto results = ImportProject({first, none, onsite, other});
  ASSERT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_SUCCESS) << results->m_sErrorKey;
  ASSERT_EQ(m_workbook.GetDatasetIDs(false), (std::vector<std::string>{"North", "South", "Merra"}));
  const auto adjustments = Adjustments();
  ASSERT_EQ(adjustments.size(), 4U);

  // One row for each adjustment in the order of the file. A restriction of the reference data is
  // expected only in the first, because it is taken from the record of a long-term workbook and
  // the other kinds have none to take it from.
  const struct {
    std::int64_t id;
    std::string target;
    EReferenceOption kind;
    std::string referenceDataset;
    std::uint64_t referenceAdjustment;
    bool selected;
    bool overwrite;
    bool referenceRestricted;
    std::string name;
  } expected[] = {
      {10, "North", EReferenceOption::DATASET, "Merra", kNoReferenceAdjustmentID, true, true, true, "North^Merra"},
      {11, "South", EReferenceOption::NONE, "", kNoReferenceAdjustmentID, false, false, false, "South^"},
      {12, "North", EReferenceOption::DATASET, "South", kNoReferenceAdjustmentID, true, true, false, "North^South"},
      {13, "South", EReferenceOption::ADJUSTMENT, "", 10, true, true, false, "South^[North^Merra]"},
  };
  for (std::size_t i = 0; i < adjustments.size(); ++i) {
    const auto& e = expected[i];
    SCOPED_TRACE(e.id);
    const CLongTermAdjustment& adjustment = *adjustments[i];
    EXPECT_EQ(adjustment.m_nID, e.id);
    EXPECT_EQ(adjustment.m_sTargetDatasetID, e.target);
    EXPECT_EQ(adjustment.m_referenceOption.m_eKind, e.kind);
    EXPECT_EQ(adjustment.m_referenceOption.m_sDatasetID, e.referenceDataset);
    EXPECT_EQ(adjustment.m_referenceOption.m_nAdjustmentID, e.referenceAdjustment);
    EXPECT_EQ(adjustment.m_bSelected, e.selected);
    EXPECT_EQ(adjustment.m_bOverwriteMeasuredData, e.overwrite);
    EXPECT_EQ(adjustment.m_referenceDataRestriction.IsSet(), e.referenceRestricted);
    EXPECT_TRUE(adjustment.IsValid());
    // The name is the target's ID, a caret and the reference; a referenced adjustment appears in
    // brackets under its own name, and without a reference nothing follows the caret.
    EXPECT_EQ(adjustment.GetDisplayName(), e.name);
    // The text contains the display name, so the conversion must have set target and reference
    // before it reports; this fails if the report moves ahead of them.
    EXPECT_TRUE(HasStatus("Adding LTA " + e.name + " to workbook"));
  }

  const CLongTermAdjustment& adjustment = *adjustments[0];
  EXPECT_EQ(adjustment.m_sDescription, "first");
  EXPECT_EQ(adjustment.m_nTimeStepOfComparisonMinutes, 30);
  EXPECT_EQ(adjustment.m_nSynthesisAlgorithmIndex, 2U);
  // 2020-01-01 to 2020-01-10, to 2030-01-01, and the reference's own
  // period to 2020-03-10.
  EXPECT_TRUE(adjustment.m_concurrentDataRestriction.IsSet());
  // Ticks last 100 nanoseconds, so a second has 10,000,000 of them: 43840 less 43831 is 9 days, or
  // 7,776,000,000,000 ticks.
  EXPECT_EQ(adjustment.m_concurrentDataRestriction.GetRange().GetLengthInTicks(), 9 * 86400 * 10'000'000LL);
  // From day 43831 to day 47484 are 3653 days.
  EXPECT_EQ(adjustment.m_requestedExtendedDateRange.GetLengthInTicks(), (47484LL - 43831) * 86400 * 10'000'000LL);
  EXPECT_EQ(adjustment.m_referenceDataRestriction.GetRange().GetLengthInTicks(), 69 * 86400 * 10'000'000LL);
  // This adjustment leaves the second switch at its default, so its period does not restrict
  // anything.
  EXPECT_FALSE(adjustments[1]->m_concurrentDataRestriction.IsSet());

  // The result block: selected row, step count and the row with its two
  // statistics, whose Weibull code 7 takes the user's default method.
  const CVizadivaZKExtrapolationResults& summary = adjustment.m_extrapolationResults;
  // The selected row and the step count are neighbouring numbers in the record. Their different
  // values, 8 and 9, would show it if the two were exchanged.
  EXPECT_EQ(summary.m_iSelectedRow, 8);
  EXPECT_EQ(summary.m_nTimeSteps, 9U);
  ASSERT_EQ(summary.m_aRows.size(), 1U);
  const SLTAColumnSummary& row = summary.m_aRows[0];
  // The older row pointed to a column of a dataset that was not kept, so the name stays empty
  // while the label and units are carried over.
  EXPECT_EQ(row.m_sColumn, "");
  EXPECT_EQ(row.m_sLabel, "row");
  EXPECT_EQ(row.m_sUnits, "text");
  // On, off, on: the middle switch differs from its neighbours, so a shift by one place in the
  // row's switches would fail here.
  EXPECT_TRUE(row.m_bIsSpeedMean);
  EXPECT_FALSE(row.m_bIsSpeedOrTemperatureMean);
  EXPECT_TRUE(row.m_bAt15);
  EXPECT_EQ(row.m_iPreferredUnits, 4);
  EXPECT_EQ(row.m_uColor, 5U);
  EXPECT_EQ(row.m_stats.m_nCount, 10U);
  EXPECT_EQ(row.m_secondStats.m_Weibull.m_eMethod, 3);
  // This adjustment leaves the method's code at the writer's default, which maps to method 1, so
  // the installed default of 3 is shown to apply only where the code is unknown.
  EXPECT_EQ(adjustments[1]->m_extrapolationResults.m_aRows.at(0).m_stats.m_Weibull.m_eMethod, 1);
  // An import counts as a change to the workbook that still has to be saved.
  EXPECT_TRUE(m_workbook.IsModified());
}

// The algorithms: the speed list in file order, the direction algorithm a
// constant offset and the temperature algorithm a linear fit, each with
// the stored settings; and the scaling inputs without extrapolation.
TEST_F(LegacyMCPFileConversion, AlgorithmsAndScalingInputs) {
  // The codes are expected as linear least squares, vertical slice, matrix time series and
  // constant offset. They come from different families of settings, and the order must survive
  // because the synthesis algorithm is chosen by its index in this list.
  lt::SAdjustmentContents adjustment{.id = 4, .algorithms = {0, 5, 7, 8}};
  ASSERT_EQ(ImportProject({adjustment})->m_iStatus, CModResultsFileImport::STATUS_SUCCESS);
  // The list of pointers is a temporary, but the adjustment belongs to the workbook, so the
  // reference stays valid for the rest of the test.
  const CLongTermAdjustment& converted = *Adjustments().at(0);
  std::vector<EMCPAlgorithm> types;
  for (const auto& algorithm : converted.m_apSpeedAlgorithms) {
    types.push_back(algorithm->GetAlgorithmType());
    // Checked through the base class: these five settings are common to the algorithm types and
    // arrive the same way for each.
    const CMCPAlgorithmSettings& settings = algorithm->GetSettings();
    EXPECT_EQ(settings.m_nDirectionSectors, 12U);
    EXPECT_EQ(settings.m_nYearDivisions, 4U);
    EXPECT_EQ(settings.m_fCutoffSpeed, 3.5F);
    EXPECT_TRUE(settings.m_bUseCutoff);
    EXPECT_EQ(settings.m_sAbbreviation, "LLS");
  }
  EXPECT_EQ(types, (std::vector<EMCPAlgorithm>{EMCPAlgorithm::LINEAR_LEAST_SQUARES, EMCPAlgorithm::VERTICAL_SLICE,
                                               EMCPAlgorithm::MATRIX_TIME_SERIES, EMCPAlgorithm::CONSTANT_OFFSET}));
  // A cast to a reference throws when the settings are of another type, so a wrong algorithm fails
  // the test instead of being read as something else.
  const auto& offset =
      dynamic_cast<const CMCPAlgorithmSettingsConstantOffset&>(converted.m_pDirectionAlgorithm->GetSettings());
  EXPECT_TRUE(offset.m_bUseMinimumSpeed);
  EXPECT_EQ(offset.m_fMinimumSpeed, 2.5F);
  EXPECT_EQ(converted.m_pDirectionAlgorithm->GetAlgorithmType(), EMCPAlgorithm::CONSTANT_OFFSET);
  EXPECT_EQ(converted.m_pTemperatureAlgorithm->GetAlgorithmType(), EMCPAlgorithm::LINEAR_LEAST_SQUARES);
  EXPECT_TRUE(dynamic_cast<const CMCPAlgorithmSettingsLinear&>(converted.m_pTemperatureAlgorithm->GetSettings())
                  .m_bForceZeroIntercept);

  const CZKPathwayInputs& inputs = *converted.m_pPathwayInputs;
  EXPECT_EQ(inputs.m_sSpare, "pathway");
  // This is the first value of the second list of gradients by height; the first list is not used
  // for it.
  EXPECT_EQ(inputs.m_fTemperatureGradient, 0.3F);
  EXPECT_TRUE(inputs.m_speedTargetOverride.m_bIsSet);
  // Stored as a raw 4-byte word. Converting it as an integer instead of reinterpreting its bits
  // would give about 1,065,353,216 and not 1.
  EXPECT_EQ(inputs.m_speedTargetOverride.m_fValue, 1.0F);
  EXPECT_FALSE(inputs.m_temperatureTargetOverride.m_bIsSet);
  ASSERT_EQ(inputs.m_selectedMonths.m_aMonths.size(), 1U);
  EXPECT_EQ(inputs.m_selectedMonths.m_aMonths[0], CYearMonth(2020, 7));
  EXPECT_TRUE(inputs.m_speedSettings.m_bForceZeroIntercept);
  EXPECT_EQ(inputs.m_speedSettings.m_nDirectionSectors, 12U);
  // No temperature settings stored: the inputs' own stay.
  EXPECT_FALSE(inputs.m_temperatureSettings.m_bForceZeroIntercept);
  // One sector is what fresh inputs start with; the 12 of the speed settings must not spill over
  // to the temperature.
  EXPECT_EQ(inputs.m_temperatureSettings.m_nDirectionSectors, 1U);
  // MakePathwayInputs first creates default extrapolation settings, so null shows that they were
  // removed again when the older record had none.
  EXPECT_EQ(inputs.m_pVerticalExtrapolation, nullptr);
  // The scaling method's fits take the inputs' settings.
  EXPECT_TRUE(dynamic_cast<const CMCPAlgorithmSettingsLinear&>(converted.m_zkSpeedAlgorithm.GetSettings())
                  .m_bForceZeroIntercept);
}

TEST_F(LegacyMCPFileConversion, VerticalExtrapolationSettingsNameTheOnsiteColumns) {
  // The target is the writer's default on-site position, which the test expects to be North.
  // Column positions and the flag's number are resolved against that same dataset.
  lt::SAdjustmentContents adjustment{.id = 4, .extrapolation = ProjectMastExtrapolation()};
  const auto results = ImportProject({adjustment});
  ASSERT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_SUCCESS) << results->m_sErrorKey;
  const CModSettingsVerticalExtrapolation* settings =
      Adjustments().at(0)->m_pPathwayInputs->m_pVerticalExtrapolation.get();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->m_idDataset, "North");
  // The record stores flag number 3; the translation made while the dataset was added turns it
  // into the name.
  EXPECT_EQ(settings->apply_flag, "Icing");
  EXPECT_TRUE(settings->synthesize_speed_data);
  EXPECT_TRUE(settings->synthesize_direction_data);
  EXPECT_FALSE(settings->synthesize_temperature_data);
  EXPECT_TRUE(settings->m_bApplyFlag);
  EXPECT_TRUE(settings->date_range.IsSet());
  EXPECT_EQ(settings->requested_heights, (std::vector<float>{60.0F, 100.0F}));
  EXPECT_EQ(settings->speed_settings.shear_law, EShearLaw::LOG_LAW);
  // The four settings are different types, so each is cast to the common base to let one list and
  // one loop body serve them all.
  for (const CVESettingsType* type : {static_cast<const CVESettingsType*>(&settings->speed_settings),
                                      static_cast<const CVESettingsType*>(&settings->speedSD_settings),
                                      static_cast<const CVESettingsType*>(&settings->direction_settings),
                                      static_cast<const CVESettingsType*>(&settings->temperature_settings)}) {
    EXPECT_EQ(type->m_afRequestedHeights, settings->requested_heights);
    // The source of the parameter and the user's table are separate: the parameter is calculated
    // in each time step here, and the table checked further down is kept all the same.
    EXPECT_EQ(type->shear_evaluation_method, EShearEvaluationMethod::CALCULATE_IN_EACH_TIME_STEP);
    EXPECT_EQ(type->lookup_table_type, ELookupTableType::BY_MONTH);
    EXPECT_EQ(type->sectors, 12U);
    EXPECT_EQ(type->WD_column, "Dir 78");
    EXPECT_EQ(type->shear_parameter_restriction_type, EShearParameterRestrictionType::ABSOLUTE);
    EXPECT_EQ(type->restriction_absolute_min, 0.05F);
    EXPECT_EQ(type->m_fRestrictionAbsoluteMax, 0.4F);
    EXPECT_EQ(type->restriction_relative, 2.5F);
    // Of the two limits only this one is in force, but the value of the other is kept too, so that
    // it is still there if a user switches it on.
    EXPECT_TRUE(type->min_speed.m_bIsSet);
    EXPECT_EQ(type->min_speed.m_fValue, 3.5F);
    EXPECT_FALSE(type->max_veer.m_bIsSet);
    EXPECT_EQ(type->max_veer.m_fValue, 90.0F);
    EXPECT_EQ(type->scale_to_option, EScaleToOption::SCALE_TO_MEAN);
    EXPECT_EQ(type->scale_to_targets, (std::vector<float>{7.0F, 8.0F}));
    ASSERT_EQ(type->layers.size(), 1U);
    const CShearParameterSource& layer = type->layers[0];
    // Position 0 has become the column's ID; the current settings name columns and no longer count
    // them.
    EXPECT_EQ(layer.column_from_which_to_extrapolate, "Speed 80");
    EXPECT_EQ(layer.columns_from_which_to_calculate, (std::vector<std::string>{"Speed 80"}));
    EXPECT_TRUE(layer.m_bUserSpecified);
    ASSERT_NE(layer.shear_parameter_by_month, nullptr);
    // The sum is written exactly as the table was filled, so the floats match bit for bit; a
    // literal 0.21F might round differently.
    EXPECT_EQ(layer.shear_parameter_by_month->m_afValues.at(11), 0.1F + 0.01F * 11.0F);
    EXPECT_EQ(layer.shear_parameter_by_month->GetState(), 0);
  }
}

// The open command takes the datasets and the adjustments into the
// document's workbook, the adjustment that refers to another following it;
// saved as a current workbook and opened again, nothing of them is lost.
TEST_F(LegacyMCPFileConversion, OpensThroughTheOpenCommandAndSavesAsACurrentWorkbook) {
  // The second adjustment refers to the first by its number, 3, so the reference has to stay
  // resolvable after the move into the document and again after saving.
  const std::string path = WriteProject(
      {{.id = 3, .kind = 2, .reference = 0, .extrapolation = ProjectMastExtrapolation()},
       {.id = 5, .onsite = 1, .kind = 3, .reference = 3}});
  // Both the MCP file and the saved workbook pass through this one path, so the two openings
  // differ only in the file they read.
  const auto open = [&](const std::string& file, CWorkbook& document) {
    CWorkbookSettingsAddData request;
    request.m_iMode = CWorkbookSettingsAddData::MODE_OPEN;
    request.m_asFiles = {file};
    const auto results = AddDataToWorkbook(document, request, m_receiver);
    EXPECT_TRUE(results->m_sErrorKey.empty()) << results->m_sErrorKey;
  };
  // A workbook of its own, since the open command first imports and then hands over; the fixture's
  // workbook is not involved.
  CWorkbook document;
  open(path, document);
  EXPECT_EQ(document.GetDatasetIDs(false), (std::vector<std::string>{"North", "South", "Merra"}));
  ASSERT_EQ(document.m_apAdjustments.size(), 2U);
  const auto* second = dynamic_cast<const CLongTermAdjustment*>(document.m_apAdjustments[1].get());
  ASSERT_NE(second, nullptr);
  // Adjustments keep a pointer to their workbook and look up references through it, so after the
  // handover it must name the document and not the workbook used during the import.
  EXPECT_EQ(second->m_pWorkbook, &document);
  EXPECT_TRUE(second->IsValid());
  EXPECT_EQ(second->GetDisplayName(), "South^[North^Merra]");

  // A new name beside the MCP file, so the older file stays untouched.
  const std::string saved = m_folder.GetPath() + "project.aeolyx";
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(saved, document,
                                            MakeWorkbookFileHeader(GetUserPreferences().GetFileCreatorInfo())));
  CWorkbook reopened;
  open(saved, reopened);
  ASSERT_EQ(reopened.m_apAdjustments.size(), 2U);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& before = dynamic_cast<const CLongTermAdjustment&>(*document.m_apAdjustments[i]);
    const auto& after = dynamic_cast<const CLongTermAdjustment&>(*reopened.m_apAdjustments[i]);
    EXPECT_EQ(after.GetDisplayName(), before.GetDisplayName());
    EXPECT_EQ(after.m_sDescription, before.m_sDescription);
    EXPECT_EQ(after.m_nTimeStepOfComparisonMinutes, before.m_nTimeStepOfComparisonMinutes);
    ASSERT_EQ(after.m_apSpeedAlgorithms.size(), before.m_apSpeedAlgorithms.size());
    for (std::size_t k = 0; k < after.m_apSpeedAlgorithms.size(); ++k) {
      EXPECT_EQ(after.m_apSpeedAlgorithms[k]->GetSettings(), before.m_apSpeedAlgorithms[k]->GetSettings()) << k;
    }
    EXPECT_EQ(after.m_extrapolationResults.m_aRows.size(), before.m_extrapolationResults.m_aRows.size());
    const auto* extrapolation = before.m_pPathwayInputs->m_pVerticalExtrapolation.get();
    const auto* reread = after.m_pPathwayInputs->m_pVerticalExtrapolation.get();
    // One adjustment has extrapolation settings and the other none, so both the presence and the
    // absence are taken through the saving.
    ASSERT_EQ(reread != nullptr, extrapolation != nullptr);
    if (extrapolation != nullptr) {
      EXPECT_TRUE(*reread == *extrapolation);
    }
  }
}

// A failure of any adjustment leaves the workbook as it was, however
// often it happens: a column position the mast does not have, an
// adjustment number used twice, a count no settings may hold.
TEST_F(LegacyMCPFileConversion, FailuresLeaveTheWorkbookAsItWas) {
  // Present before the first import, so that undoing can be seen to stop at the earlier datasets:
  // with one dataset to start from, the guard shrinks the list back to one and not to zero.
  auto kept = std::make_unique<CDataset>();
  kept->m_sDatasetID = "Kept";
  ASSERT_NE(m_workbook.AddDataset(kept), nullptr);
  lt::SVEContents column = ProjectMastExtrapolation();
  // The mast has only positions 0 to 2, so 40 cannot be turned into a column.
  column.quantities[3].extrapolateFrom = 40;
  lt::SVEContents sectors = ProjectMastExtrapolation();
  sectors.quantities[1].sectors = 400;
  // In the first two cases a valid adjustment comes before the damaged one, so there is already
  // something to take back when the failure happens. Three datasets have been added by then in
  // each case.
  const struct {
    const char* name;
    std::vector<lt::SAdjustmentContents> adjustments;
    const char* key;
  } cases[] = {
      {"column position", {{.id = 1}, {.id = 2, .extrapolation = column}}, "ERROR_LFO_AEOLYX_DAMAGED"},
      {"number twice", {{.id = 1}, {.id = 1, .onsite = 1}}, "ERROR_LFO_AEOLYX_DAMAGED"},
      {"sectors", {{.id = 1, .extrapolation = sectors}}, "ERROR_LFO_AEOLYX_DAMAGED"},
  };
  // The same workbook goes through all the rounds, so anything left behind by one would show in
  // the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto results = ImportProject(c.adjustments);
    // The import turns the exception into a status and a key; the direct call at the end of the
    // test lets it through.
    EXPECT_EQ(results->m_iStatus, CModResultsFileImport::STATUS_FAILED);
    EXPECT_EQ(results->m_sErrorKey, c.key);
    EXPECT_EQ(m_workbook.GetDatasetIDs(false), (std::vector<std::string>{"Kept"}));
    EXPECT_TRUE(m_workbook.m_apAdjustments.empty());
    // The origins of the withdrawn datasets must go too. The guard erases them before it shortens
    // the list, because it needs the datasets' IDs to find them; "Kept" was added without an
    // import and has no origin.
    EXPECT_TRUE(results->m_mapDatasetOrigins.empty());
  }

  // A reference position that names no dataset: the file's reader drops
  // such adjustments, the conversion refuses them all the same.
  LegacyFileOpen::SLegacyAeolyxMCPFile file;
  ASSERT_TRUE(file.OpenLegacyFile(WriteProject({{.id = 1, .kind = 1, .reference = 1}})));
  // Changed after reading, since the reader would have dropped it. The on-site list has positions
  // 0 and 1, so 5 fails the lookup.
  file.m_inputs.m_adjustments.at(0).m_nReference = 5;
  CModResultsFileImport results;
  // Called directly, so the exception arrives here. By then the three datasets and the new
  // adjustment are in the workbook, and the guard removes them while the exception passes through.
  EXPECT_THROW(m_importer.ConvertLegacyMCPFile(file, m_workbook, results), std::out_of_range);
  EXPECT_EQ(m_workbook.GetDatasetIDs(false), (std::vector<std::string>{"Kept"}));
  EXPECT_TRUE(m_workbook.m_apAdjustments.empty());
}

// ---- The conversions of the single records ----

struct SUnknownAlgorithm final : LegacyFileOpen::SMCPAlgorithm {
  // The cases below use the codes 0 to 8, so 9 is the next one without an algorithm.
  std::int32_t GetType() const override { return 9; }
};

// The older settings of each type: the common part always, the kind's own
// part where both records are of the kind.
TEST(LegacyMCPAlgorithmConversion, EachTypeTakesItsOwnSettings) {
  namespace lfo = LegacyFileOpen;
  // Builds an older algorithm of the given type and fills its settings with values unlike the
  // defaults. Settings that are passed in replace the type's own, which allows a record whose type
  // and settings do not belong together.
  const auto make = [](std::int32_t type, std::shared_ptr<lfo::SMCPAlgorithmSettings> settings = nullptr) {
    std::shared_ptr<lfo::SMCPAlgorithm> algorithm = lfo::CreateLegacyMCPAlgorithm(type);
    // Replaced before the filling starts, so that the common values also reach settings passed in.
    if (settings != nullptr) {
      algorithm->m_pSettings = settings;
    }
    // An algorithm may come without settings, as type 3 does here; it then stays as it is and the
    // result is expected to keep the current defaults.
    if (algorithm->m_pSettings != nullptr) {
      algorithm->m_pSettings->m_nSectors = 8;
      algorithm->m_pSettings->m_nYearDivisions = 12;
      algorithm->m_pSettings->m_fCutoffSpeed = 5.5F;
      algorithm->m_pSettings->m_bUseCutoff = 1;
      algorithm->m_pSettings->m_sAbbreviation = "X";
    }
    // Casting a null pointer gives null, so this and the following branches also pass over an
    // algorithm without settings.
    if (auto* linear = dynamic_cast<lfo::SMCPAlgorithmSettingsLinear*>(algorithm->m_pSettings.get())) {
      linear->m_bForceZeroIntercept = 1;
    }
    if (auto* sort = dynamic_cast<lfo::SMCPAlgorithmSettingsSpeedSort*>(algorithm->m_pSettings.get())) {
      sort->m_fTransitionSpeed = 9.0F;
    }
    if (auto* slice = dynamic_cast<lfo::SMCPAlgorithmSettingsPiecewiseLinear*>(algorithm->m_pSettings.get())) {
      slice->m_nValue2 = 25;
    }
    if (auto* matrix = dynamic_cast<lfo::SMCPAlgorithmSettingsMatrix*>(algorithm->m_pSettings.get())) {
      // Three different numbers, expected as reference bin 2, target bin 3 and a window of 6
      // hours, so that an exchange between them would be seen.
      matrix->m_nValue2 = 2;
      matrix->m_nValue3 = 3;
      matrix->m_nValue4 = 6;
    }
    if (auto* offset = dynamic_cast<lfo::SMCPAlgorithmSettingsConstantOffset*>(algorithm->m_pSettings.get())) {
      offset->m_bFlag = 1;
      offset->m_fMinimumSpeed = 4.5F;
    }
    return algorithm;
  };
  // Throws if the converted settings are not of the linear kind, so it checks the type along with
  // the switch.
  const auto forced = [](const CMCPAlgorithmSettings& s) {
    return dynamic_cast<const CMCPAlgorithmSettingsLinear&>(s).m_bForceZeroIntercept;
  };
  const struct {
    const char* name;
    std::shared_ptr<lfo::SMCPAlgorithm> legacy;
    EMCPAlgorithm type;
    bool common;
    std::function<bool(const CMCPAlgorithmSettings&)> own;
  } cases[] = {
      {"linear least squares", make(0), EMCPAlgorithm::LINEAR_LEAST_SQUARES, true, forced},
      {"total least squares", make(1), EMCPAlgorithm::TOTAL_LEAST_SQUARES, true, forced},
      {"variance ratio", make(2), EMCPAlgorithm::VARIANCE_RATIO, true, forced},
      {"bulk speed ratio", make(6), EMCPAlgorithm::BULK_SPEED_RATIO, true, forced},
      {"Weibull fit without settings", make(3), EMCPAlgorithm::WEIBULL_FIT, false,
       [](const CMCPAlgorithmSettings& s) { return s.m_nDirectionSectors == 1; }},
      // The speed sort's own settings are not taken over.
      {"speed sort", make(4), EMCPAlgorithm::SPEEDSORT, true,
       [](const CMCPAlgorithmSettings& s) {
         // The older record held 9; 1 is the value the current settings start with.
         return dynamic_cast<const CMCPAlgorithmSettingsSpeedSort&>(s).m_fTransitionSpeed == 1.0F;
       }},
      {"vertical slice", make(5), EMCPAlgorithm::VERTICAL_SLICE, true,
       [](const CMCPAlgorithmSettings& s) {
         // The record's second number is the number of wind speed bins.
         return dynamic_cast<const CMCPAlgorithmSettingsPiecewiseLinear&>(s).m_nWindSpeedBins == 25;
       }},
      {"matrix", make(7), EMCPAlgorithm::MATRIX_TIME_SERIES, true,
       [](const CMCPAlgorithmSettings& s) {
         const auto& m = dynamic_cast<const CMCPAlgorithmSettingsMatrix&>(s);
         return m.m_fReferenceBinSize == 2.0F && m.m_fTargetBinSize == 3.0F && m.m_fMovingAverageWindowHours == 6.0F &&
                m.m_iJPDWindow == 1;
       }},
      {"constant offset", make(8), EMCPAlgorithm::CONSTANT_OFFSET, true,
       [](const CMCPAlgorithmSettings& s) {
         const auto& o = dynamic_cast<const CMCPAlgorithmSettingsConstantOffset&>(s);
         return o.m_bUseMinimumSpeed && o.m_fMinimumSpeed == 4.5F;
       }},
      {"linear type with speed-sort settings", make(0, std::make_shared<lfo::SMCPAlgorithmSettingsSpeedSort>()),
       EMCPAlgorithm::LINEAR_LEAST_SQUARES, true, [&](const CMCPAlgorithmSettings& s) { return !forced(s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<CMCPAlgorithm> algorithm = CWorkbookImporter::ConvertLegacyMCPAlgorithm(*c.legacy);
    ASSERT_NE(algorithm, nullptr);
    EXPECT_EQ(algorithm->GetAlgorithmType(), c.type);
    const CMCPAlgorithmSettings& settings = algorithm->GetSettings();
    // The five values count together and are compared with the expectation, so for the Weibull
    // fit, which had no settings, the test also demands that they were not all taken over.
    EXPECT_EQ(settings.m_nDirectionSectors == 8 && settings.m_nYearDivisions == 12 && settings.m_fCutoffSpeed == 5.5F &&
                  settings.m_bUseCutoff && settings.m_sAbbreviation == "X",
              c.common);
    EXPECT_TRUE(c.own(settings));
  }

  // Counts a damaged file could make enormous, and a type without an
  // algorithm.
  auto sectors = make(0);
  // Each of the three records has one count out of range and is otherwise valid: 361 sectors, -1
  // year divisions and 0 bins.
  sectors->m_pSettings->m_nSectors = 361;
  auto negative = make(2);
  negative->m_pSettings->m_nYearDivisions = -1;
  auto bins = make(5);
  static_cast<lfo::SMCPAlgorithmSettingsPiecewiseLinear&>(*bins->m_pSettings).m_nValue2 = 0;
  for (const auto& damaged : {sectors, negative, bins}) {
    // Such counts are reported as a damaged file, under the same key that the import passes on in
    // its result.
    EXPECT_EQ(lfo::testing::ThrownKey([&] { CWorkbookImporter::ConvertLegacyMCPAlgorithm(*damaged); }),
              "ERROR_LFO_AEOLYX_DAMAGED");
  }
  // An unknown type is a failed lookup and not a damaged count, hence the other exception.
  EXPECT_THROW(CWorkbookImporter::ConvertLegacyMCPAlgorithm(SUnknownAlgorithm{}), std::out_of_range);
}

TEST(LegacyStatisticsConversion, FiguresInOrderAndWeibullMethods) {
  const CWeibullPreferences preferences;
  // The code of the Weibull method is left out here and set in the loop further down.
  LegacyFileOpen::SLegacyColumnStats legacy{.m_nCount = 10, .m_fMean = 6.5F, .m_fMin = 1.0F, .m_fMax = 12.0F,
                                            .m_fFifth = 2.0F, .m_iSixth = 20, .m_afFurther = {6.6F, 6.4F, 2.1F, 7.3F}};
  const CStatsDataColumn stats = ConvertLegacyColumnStatistics(legacy);
  EXPECT_EQ(stats.m_nCount, 10U);
  EXPECT_EQ(stats.m_fMean, 6.5F);
  EXPECT_EQ(stats.m_fMin, 1.0F);
  EXPECT_EQ(stats.m_fMax, 12.0F);
  EXPECT_EQ(stats.m_fSD, 2.0F);
  EXPECT_EQ(stats.m_nPossibleTimeSteps, 20U);
  // The further figures are taken by position: the two means of monthly means, with and without
  // CFs, then K and A of the Weibull fit.
  EXPECT_EQ(stats.m_fMoMMWithCFs, 6.6F);
  EXPECT_EQ(stats.m_fMoMMSansCFs, 6.4F);
  EXPECT_EQ(stats.m_Weibull.m_fK, 2.1F);
  EXPECT_EQ(stats.m_Weibull.m_fA, 7.3F);
  // Older code first, current method second: codes 0 to 3 move up by one, while 4, 7 and -1 are
  // unknown and take the installed default.
  const std::pair<std::int32_t, std::int32_t> methods[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}, {7, 3}, {-1, 3}};
  for (const auto& [code, method] : methods) {
    legacy.m_iLast = code;
    EXPECT_EQ(ConvertLegacyColumnStatistics(legacy).m_Weibull.m_eMethod, method) << code;
  }
  // A negative count becomes 0; cast straight to an unsigned number it would turn into an enormous
  // one.
  legacy.m_nCount = -4;
  EXPECT_EQ(ConvertLegacyColumnStatistics(legacy).m_nCount, 0U);
}

// The user's lookup table of each type from the older values: kept when
// it holds what the type needs, dropped otherwise.
TEST(LegacyShearSettingsConversion, UserTablesOfEachLookupType) {
  using LegacyFileOpen::SLegacyVELookupTable;
  // The older tables keep floats as raw 32-bit words. With a count of 12 and a first value of 0.1
  // this gives the words for 0.10 up to 0.21.
  const auto words = [](std::size_t count, float first) {
    std::vector<std::uint32_t> values;
    for (std::size_t i = 0; i < count; ++i) {
      values.push_back(std::bit_cast<std::uint32_t>(first + 0.01F * static_cast<float>(i)));
    }
    return values;
  };
  // Each inner table starts at its own index, so a value tells where it came from: entry 5 of
  // table 2 is 2.05. An exchange of the two dimensions would be noticed.
  const auto nested = [&](std::size_t tables, std::size_t each) {
    SLegacyVELookupTable table;
    for (std::size_t i = 0; i < tables; ++i) {
      table.m_aTables.push_back(SLegacyVELookupTable{.m_auValues = words(each, static_cast<float>(i))});
    }
    return table;
  };
  SLegacyVELookupTable unequal = nested(12, 3);
  // Table 4 now has two values while the others have three, so the months no longer agree on the
  // number of sectors.
  unequal.m_aTables[4].m_auValues.pop_back();
  SLegacyVELookupTable shortDay = nested(12, 24);
  // The first month is left with 23 hours, and one incomplete month is enough for the whole table
  // to be dropped.
  shortDay.m_aTables[0].m_auValues.pop_back();
  using S = CShearParameterSource;
  const struct {
    const char* name;
    std::int32_t type;
    SLegacyVELookupTable table;
    // Looks only at the table of the case's type, as the source has a separate member for each
    // type.
    std::function<bool(const S&)> kept;
  } cases[] = {
      {"constant", 0, {.m_auValues = words(1, 0.2F)},
       [](const S& s) { return s.shear_parameter_constant != nullptr && *s.shear_parameter_constant == 0.2F; }},
      {"constant without a value", 0, {}, [](const S& s) { return s.shear_parameter_constant == nullptr; }},
      {"by month", 1, {.m_auValues = words(12, 0.1F)},
       [](const S& s) {
         return s.shear_parameter_by_month != nullptr &&
                s.shear_parameter_by_month->m_afValues[11] == 0.1F + 0.01F * 11.0F;
       }},
      {"by month of 11", 1, {.m_auValues = words(11, 0.1F)},
       [](const S& s) { return s.shear_parameter_by_month == nullptr; }},
      {"by hour", 2, {.m_auValues = words(24, 0.3F)},
       [](const S& s) {
         return s.shear_parameter_by_hour != nullptr &&
                s.shear_parameter_by_hour->m_afValues[23] == 0.3F + 0.01F * 23.0F;
       }},
      {"by sector", 3, {.m_auValues = words(3, 0.1F)},
       [](const S& s) {
         // Unlike months and hours, sectors have no fixed number; the table takes its size from
         // the values stored, and only an empty list is dropped.
         return s.shear_parameter_by_sector != nullptr && s.shear_parameter_by_sector->m_afValues.size() == 3;
       }},
      {"by sector, empty", 3, {}, [](const S& s) { return s.shear_parameter_by_sector == nullptr; }},
      {"by sector of two heights", 7, {.m_auValues = words(2, 0.1F)},
       [](const S& s) { return s.shear_parameter_by_sector_ts != nullptr && s.shear_parameter_by_sector == nullptr; }},
      {"by month and hour", 4, nested(12, 24),
       [](const S& s) {
         const auto* t = s.shear_parameter_by_month_and_hour.get();
         // Month 2, hour 5: 2.0 plus five steps of 0.01.
         return t != nullptr && t->m_aTables.size() == 12 && t->m_aTables[2].m_afValues[5] == 2.0F + 0.01F * 5.0F;
       }},
      {"by month and hour, a short day", 4, shortDay,
       [](const S& s) { return s.shear_parameter_by_month_and_hour == nullptr; }},
      // Stored as one list of sectors per month; kept as one table of
      // sectors per month.
      {"by month and sector", 5, nested(12, 3),
       [](const S& s) {
         const auto* t = s.shear_parameter_by_sector_and_month.get();
         return t != nullptr && t->m_aTables.size() == 12 && t->m_aTables[4].m_afValues.size() == 3 &&
                t->m_aTables[4].m_afValues[2] == 4.0F + 0.01F * 2.0F;
       }},
      {"by month and sector, unequal", 5, unequal,
       [](const S& s) { return s.shear_parameter_by_sector_and_month == nullptr; }},
      {"by hour and sector", 6, nested(24, 2),
       [](const S& s) {
         // Types 6 and 8 have values of the same shape, so only the type decides which of the two
         // members is filled.
         return s.shear_parameter_by_sector_and_hour != nullptr && s.shear_parameter_by_sector_and_hour_ts == nullptr;
       }},
      {"by hour and sector of two heights", 8, nested(24, 2),
       [](const S& s) { return s.shear_parameter_by_sector_and_hour_ts != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LegacyFileOpen::SLegacyVESettingsForQuantity legacy;
    legacy.m_nParameterSource = 1;
    legacy.m_nTableType = c.type;
    legacy.m_nValue1 = 12;
    legacy.m_nValue2 = -1;
    legacy.m_nValue3 = -1;
    // Restriction code 2 is expected as the relative kind.
    legacy.m_nValue4 = 2;
    legacy.m_bHasTable = 1;
    legacy.m_table = c.table;
    CModSettingsVerticalExtrapolation settings;
    // The translation is empty, as these cases deal with the tables and name no columns.
    CWorkbookImporter::ConvertLegacyShearSettings(legacy, {}, settings.speed_settings);
    const CVESettingsType& type = settings.speed_settings;
    EXPECT_EQ(type.shear_evaluation_method, EShearEvaluationMethod::LOOKUP_TABLE);
    // The codes of the table types are the same in both formats, so the number itself can be
    // compared.
    EXPECT_EQ(static_cast<std::int32_t>(type.lookup_table_type), c.type);
    EXPECT_EQ(type.shear_parameter_restriction_type, EShearParameterRestrictionType::RELATIVE);
    // The layer is there and marked as the user's even when its table was dropped, so code that
    // reads it must be ready for a null table.
    ASSERT_EQ(type.layers.size(), 1U);
    EXPECT_TRUE(type.layers[0].m_bUserSpecified);
    EXPECT_TRUE(c.kept(type.layers[0]));
  }

  // Codes outside their tables are lookup errors.
  for (const auto& [table, restriction] : {std::pair{9, 0}, std::pair{0, 3}}) {
    // Only one of the two codes is wrong in each round, table type 9 in the first and restriction
    // 3 in the second, so each lookup has to fail by itself.
    LegacyFileOpen::SLegacyVESettingsForQuantity legacy;
    legacy.m_nTableType = table;
    legacy.m_nValue2 = -1;
    legacy.m_nValue3 = -1;
    legacy.m_nValue4 = restriction;
    CModSettingsVerticalExtrapolation settings;
    EXPECT_THROW(CWorkbookImporter::ConvertLegacyShearSettings(legacy, {}, settings.speed_settings), std::out_of_range)
        << table << ", " << restriction;
  }
}

}  // namespace
