// Flag Tower Shading on the generic demo mast (paired anemometers at three
// heights and three vanes; boom orientations added to its calibration
// history for the other mode) and on small made frames: the mode the data
// choose, the rules listed against the engine's, the command's revision
// against the engine's run and its undo, sectors across north, widths
// clamped, settings files both ways and a refused file, and the
// remembered plot format.
#include "ui/flags/dlg_flag_tower_shading.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/dataset/dataset_changer_revise_test_helpers.h"
#include "engine/editing/flags/flag_rule_texts.h"
#include "engine/editing/flags/tower_shading_rules.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/plot_polar_scatter.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_test_helpers.h"
#include "widgets/ui_test_helpers.h"
#include "ui/flags/flag_commands.h"
#include "ui/flags/tower_shading_test_helpers.h"
#include "ui/plots/plot_ratio_by_sector.h"
#include "ui/revise/revise_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CModSettingsFlagTowerShading;
using aeolyx_engine_lib::TestWriteKey;
using testing::AddBoomOrientations;
using testing::Control;
using testing::TypeInto;

// Rows are read from top to bottom, so a comparison of two such vectors checks the order and
// number of the rows as well as their wording. An empty list gives an empty vector.
std::vector<std::string> ListTexts(const QListWidget& list) {
  std::vector<std::string> texts;
  for (int n = 0; n < list.count(); ++n) {
    texts.push_back(list.item(n)->text().toStdString());
  }
  return texts;
}

// Builds the expected list without the window: the engine makes the rule instances from the frame
// and the settings, and its own description of each, date range included, becomes one row. Since
// the dialog's current settings are usually passed in, a rule list that was not refilled after an
// edit shows up as a difference.
std::vector<std::string> EngineRuleTexts(CDataFrame& frame, const CModSettingsFlagTowerShading& settings) {
  std::vector<std::string> texts;
  for (const auto& rule : aeolyx_engine_lib::CreateTowerShadingRuleInstances(frame, settings)) {
    texts.push_back(QString::fromStdU16String(aeolyx_engine_lib::modification_texts::DescribeFlagRuleInstance(
                                                  frame, rule.m_instance, rule.m_dateRange))
                        .toStdString());
  }
  return texts;
}

// GoogleTest builds a new fixture object for each test, so prompts, files, profile entries and
// preferences start fresh every time. Loops inside one test do share them, which is why some cases
// below reset an entry or use a file name of their own.
class DlgFlagTowerShadingTest : public ::testing::Test {
 protected:
  // IDOK is the button that runs the rules here, not a plain close button; its caption is checked
  // in the command test.
  static QPushButton& Execute(QDialog& dialog) { return Control<QPushButton>(dialog, IDOK); }
  // Sector A at 350 and 40 wide (across north), sector B at 170 and 250
  // wide (clamped to 180) on the first pair.
  static void TypePairSectors(QDialog& dialog) {
    // The text goes to whichever pair is current. Half of 40 on either side of 350 is 330 to 370,
    // which wraps to 330-360 and 0-10; B's clamped 180 around 170 is 80 to 260. The band checks
    // further down rely on these numbers.
    TypeInto(dialog, IDC_SHADING_CENTRE_A, "350");
    TypeInto(dialog, IDC_SHADING_WIDTH_A, "40");
    TypeInto(dialog, IDC_SHADING_CENTRE_B, "170");
    TypeInto(dialog, IDC_SHADING_WIDTH_B, "250");
  }

  testing::CTestApplicationServices m_services;
  // The settings files of each run in a folder of its own, so that two
  // runs of the tests at once never read each other's files.
  file_functions::CTemporaryFolder m_folder{"aeolyte_shading_"};
  testing::CMemoryProfileApplication m_profile{""};
  testing::CTestPreferences m_preferences{false};
};

// Halves round up (0.5 gives 1, 12.5 gives 13) and 0.4 falls to 0. Anything above 180 is cut to
// 180, while empty text and text that is no number both count as no width instead of failing.
TEST(TowerShadingSectors, WidthsAreWholeDegreesFromNoneTo180) {
  const struct {
    const char* szText;
    std::int32_t iWidth;
  } cases[] = {{"30", 30}, {"250", 180}, {"180", 180}, {"", 0},        {"0", 0},
               {"0.4", 0}, {"0.5", 1},   {"12.5", 13}, {"179.6", 180}, {"x", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(ParseShadedSectorWidth(c.szText), c.iWidth) << "'" << c.szText << "'";
  }
}

// The centre is first brought into 0 to 360: -10 becomes 350 and 540 becomes 180. A sector that
// reaches 360 is split there, with the part below north first, so 350 with width 40 gives 330-360
// and then 0-10.
TEST(TowerShadingSectors, ASectorAcrossNorthIsTwoBands) {
  const struct {
    float fCentre;
    std::int32_t iWidth;
    std::vector<std::pair<float, float>> bands;
  } cases[] = {{350.0f, 40, {{330.0f, 360.0f}, {0.0f, 10.0f}}},
               {10.0f, 40, {{350.0f, 360.0f}, {0.0f, 30.0f}}},
               {100.0f, 30, {{85.0f, 115.0f}}},
               {-10.0f, 20, {{340.0f, 360.0f}, {0.0f, 0.0f}}},
               {0.0f, 180, {{270.0f, 360.0f}, {0.0f, 90.0f}}},
               {540.0f, 0, {{180.0f, 180.0f}}}};
  for (const auto& c : cases) {
    std::vector<std::pair<float, float>> bands;
    for (const SDirectionBand& band : GetShadedSectorBands(c.fCentre, c.iWidth)) {
      bands.emplace_back(band.m_fFrom, band.m_fTo);
    }
    // Plain equality of floats is enough, since all the centres, half widths and sums in the table
    // are whole numbers that a float holds exactly.
    EXPECT_EQ(bands, c.bands) << c.fCentre << " and " << c.iWidth;
  }
}

// Two anemometers at one height with or without a vane, or one with a
// vane: the mode and which of the two may be chosen.
TEST_F(DlgFlagTowerShadingTest, TheDataChooseTheModeAndWhichModesMayBeChosen) {
  // Type 3 is an anemometer and type 5 a vane. Booms change only which mode is chosen, as the
  // first two rows show: both modes stay enabled. Leaving out the vane rules out the sensors mode,
  // and leaving out the second anemometer rules out the pairs mode.
  const struct {
    const char* szName;
    std::vector<std::pair<const char*, std::int32_t>> columns;  // ID, type
    bool bBooms;
    bool bPairsMode;
    bool bSensorsEnabled;
    bool bPairsEnabled;
  } cases[] = {
      {"a pair and a vane", {{"A", 3}, {"B", 3}, {"WD", 5}}, false, true, true, true},
      {"a pair and a vane with booms", {{"A", 3}, {"B", 3}, {"WD", 5}}, true, false, true, true},
      {"a pair without a vane", {{"A", 3}, {"B", 3}}, false, true, false, true},
      {"one anemometer with a vane", {{"A", 3}, {"WD", 5}}, false, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    aeolyx_engine_lib::CWorkbook workbook;
    aeolyx_engine_lib::CDataset& dataset =
        aeolyx_engine_lib::testing::AddDataset(workbook, "DS1", "2020-01-01T00:00", 360);
    CDataFrame& frame = *dataset.m_pDataFrame;
    // The speed columns are all added with the same 60, so two of them lie well within a threshold
    // of 1 and count as a co-located pair.
    frame.GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
    frame.GetFlagManagerForWriting(TestWriteKey()).AssignDefaultSpecialPurposeFlags();
    for (const auto& [szID, iType] : c.columns) {
      std::vector<float>& values =
          aeolyx_engine_lib::testing::AddColumn(frame, szID, iType, 1, 60.0f).GetValuesForWriting(TestWriteKey());
      for (std::size_t i = 0; i < values.size(); ++i) {
        // The vane turns by one degree a step, starting at 0.5, while the speeds stay at 8, so the
        // ratio of two anemometers is 1 at every step and shows no shading.
        values[i] = iType == 5 ? static_cast<float>(i) + 0.5f : 8.0f;
      }
    }
    // The orientations have to be in the calibration history before the dialog is built, because
    // the mode is checked as soon as the window is shown, with no further input.
    if (c.bBooms) {
      AddBoomOrientations(dataset);
    }
    CDlgFlagTowerShading dialog(&workbook);
    // Qt reports a child of a hidden window as not visible, so the isVisible checks below would
    // fail for both lists without this call.
    dialog.show();
    EXPECT_EQ(dialog.GetSettings().m_iMode == CModSettingsFlagTowerShading::SENSOR_PAIRS, c.bPairsMode);
    EXPECT_EQ(Control<QRadioButton>(dialog, IDC_SHADING_MODE_PAIRS).isChecked(), c.bPairsMode);
    EXPECT_EQ(Control<QRadioButton>(dialog, IDC_SHADING_MODE_SENSORS).isEnabled(), c.bSensorsEnabled);
    EXPECT_EQ(Control<QRadioButton>(dialog, IDC_SHADING_MODE_PAIRS).isEnabled(), c.bPairsEnabled);
    EXPECT_EQ(Control<QListWidget>(dialog, IDC_SHADING_PAIRS).isVisible(), c.bPairsMode);
    EXPECT_EQ(Control<QListWidget>(dialog, IDC_SHADING_SENSORS).isVisible(), !c.bPairsMode);
    // The list of a mode that cannot be chosen holds one line of explanation in place of entries.
    // No case disables both modes, so when pairs are enabled the list to look at can only be that
    // of the sensors. If both modes are enabled, neither value is used.
    const std::string none =
        c.bPairsEnabled ? "Dataset contains no wind speed sensors" : "Dataset contains no co-located pairs of sensors";
    const int nList = c.bPairsEnabled ? IDC_SHADING_SENSORS : IDC_SHADING_PAIRS;
    if (!c.bSensorsEnabled || !c.bPairsEnabled) {
      EXPECT_EQ(ListTexts(Control<QListWidget>(dialog, nList)), std::vector<std::string>{none});
    }
  }
}

// One dialog goes through a chain of edits, and after most of them the rule list is compared with
// what the engine makes of the settings the dialog holds at that moment. The steps build on each
// other, so a new one has to allow for the widths and switches left by those before it.
TEST_F(DlgFlagTowerShadingTest, TheListedRulesAreTheEnginesAndFollowEveryEdit) {
  testing::SRealDataset real(testing::kGenericMast);
  AddBoomOrientations(real.Dataset());
  CDataFrame& frame = *real.Dataset().m_pDataFrame;
  CDlgFlagTowerShading dialog(&real.m_workbook);
  dialog.show();
  ASSERT_EQ(dialog.GetSettings().m_iMode, CModSettingsFlagTowerShading::SENSORS) << "the booms decide";
  // Both lists are filled whatever the mode, which lets the later switch to pairs find its three
  // entries ready.
  ASSERT_EQ(dialog.GetSettings().m_aSensors.size(), 6u);
  ASSERT_EQ(dialog.GetSettings().m_apSensorPairs.size(), 3u);
  ASSERT_FALSE(Control<CComboBoxOfFlags>(dialog, IDC_SHADING_FLAG).GetSelectedFlagID().empty());
  const auto& rules = Control<QListWidget>(dialog, IDC_SHADING_RULES);
  // The count is checked beside the texts because two empty lists would also be equal. The
  // reference to the list widget is taken once, so edits must refill that widget and not replace
  // it.
  const auto expectEngine = [&](const char* szAfter, std::size_t nRules) {
    SCOPED_TRACE(szAfter);
    EXPECT_EQ(ListTexts(rules), EngineRuleTexts(frame, dialog.GetSettings()));
    EXPECT_EQ(static_cast<std::size_t>(rules.count()), nRules);
  };
  // Six sensors with two booms each make 6 x 2 = 12 rules. Clamping a width leaves that number
  // alone, and switching one sensor off takes away its two, leaving 10.
  expectEngine("opening: two booms of six sensors", 12);
  // No row is selected by hand: the edit reaches the first sensor, the entry that is current when
  // the window opens.
  TypeInto(dialog, IDC_SHADING_SENSOR_WIDTH, "250");
  EXPECT_EQ(dialog.GetSettings().m_aSensors.front().m_iShadedSectorWidth, 180);
  expectEngine("a width clamped", 12);
  Control<QCheckBox>(dialog, IDC_SHADING_SENSOR_GENERATE).click();
  EXPECT_FALSE(Control<QLineEdit>(dialog, IDC_SHADING_SENSOR_WIDTH).isEnabled());
  expectEngine("a sensor switched off", 10);

  Control<QRadioButton>(dialog, IDC_SHADING_MODE_PAIRS).click();
  EXPECT_TRUE(Control<QListWidget>(dialog, IDC_SHADING_PAIRS).isVisible());
  TypePairSectors(dialog);
  // This reference is used only until the next edit; after that the test asks the dialog for its
  // settings again.
  const CModSettingsFlagTowerShading::CSensorPairData& pair = *dialog.GetSettings().m_apSensorPairs.front();
  EXPECT_FLOAT_EQ(pair.m_fSensorAShadedSectorCenter, 350.0f);
  EXPECT_EQ(pair.m_iSensorBShadedSectorWidth, 180);
  EXPECT_TRUE(pair.m_bCalculated);
  EXPECT_FALSE(pair.m_afRatios.empty());
  // The number comes from the engine here and so adds nothing to the text comparison. The floor of
  // two in the next check is what keeps a pair of empty lists from passing.
  expectEngine("pattern mode with two sectors on the first pair", EngineRuleTexts(frame, dialog.GetSettings()).size());
  EXPECT_GE(rules.count(), 2);

  // Sector A across north as two bands, then B's.
  const std::vector<std::tuple<float, float, platform::ColorRef>> expected = {
      {330.0f, 360.0f, kShadedSectorColorA}, {0.0f, 10.0f, kShadedSectorColorA}, {80.0f, 260.0f, kShadedSectorColorB}};
  // Flattens the bands to tuples, which compare by value and in order. The bXRange check confirms
  // that each band is bounded along the direction axis, without which its two ends would say
  // nothing.
  const auto bandsOf = [](const std::vector<plotting::SHighlightBand>& bands) {
    std::vector<std::tuple<float, float, platform::ColorRef>> flat;
    for (const plotting::SHighlightBand& band : bands) {
      EXPECT_TRUE(band.bXRange);
      flat.emplace_back(band.fXFrom, band.fXTo, band.crColor);
    }
    return flat;
  };
  // The same bands must turn up in three places: in the dialog, on the points plot and on the
  // curvilinear plot inside the ratio plot.
  EXPECT_EQ(bandsOf(dialog.GetPairBands()), expected);
  EXPECT_EQ(bandsOf(Control<plotting::MPlotCurvilinear>(dialog, IDC_SHADING_POINTS_CARTESIAN).GetHighlightBands()),
            expected);
  EXPECT_EQ(
      bandsOf(
          Control<CPlotRatioBySector>(dialog, IDC_SHADING_RATIO_CARTESIAN).GetCurvilinearPlot().GetHighlightBands()),
      expected);

  // An empty centre differs from an empty width, which counts as 0. The test needs isnan because
  // not-a-number is unequal even to itself. It is also distinct from the -1 that stands for no
  // proposal in the last test.
  TypeInto(dialog, IDC_SHADING_CENTRE_A, "");
  EXPECT_TRUE(std::isnan(dialog.GetSettings().m_apSensorPairs.front()->m_fSensorAShadedSectorCenter))
      << "an empty centre is stored as not a number";
  Control<QCheckBox>(dialog, IDC_SHADING_PAIR_GENERATE).click();
  EXPECT_FALSE(Control<QLineEdit>(dialog, IDC_SHADING_WIDTH_B).isEnabled());
  expectEngine("the first pair switched off", EngineRuleTexts(frame, dialog.GetSettings()).size());
}

// Two equal datasets are used: the command works on one through the window, and the changer
// applies the settings read from that window to the other. Equal frames then show that the command
// adds nothing to and loses nothing from the engine's run, and an undo must bring back the first
// snapshot.
TEST_F(DlgFlagTowerShadingTest, TheCommandFlagsAsTheEngineDoesAndUndoes) {
  const struct {
    const char* szName;
    bool bBooms;
  } cases[] = {{"detected shading pattern", false}, {"boom orientation", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    testing::SRealDataset real(testing::kGenericMast);
    // Both datasets need the orientations, or the same settings would meet different data and the
    // frames could differ for a reason unrelated to the command.
    if (c.bBooms) {
      AddBoomOrientations(real.Dataset());
      AddBoomOrientations(real.EngineDataset());
    }
    // The snapshot and the revision count are taken after the booms are added, so undoing one
    // revision is compared with a state that still has them. The same count serves for the second
    // dataset because it was prepared in the same way.
    const aeolyx_engine_lib::testing::SFrameState before(real.Dataset());
    const std::size_t nRevisions = real.Dataset().m_revisionStack.m_aRevisions.size();
    CModSettingsFlagTowerShading applied;
    // The answers are set up before the command starts, because the handler has to work on the
    // window while the command is still waiting for it. The dialog reference is good only inside
    // the handler, so the settings are copied out to a variable that outlives it.
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      auto& dialog = dynamic_cast<CDlgFlagTowerShading&>(shown);
      EXPECT_EQ(dialog.GetSettings().m_iMode == CModSettingsFlagTowerShading::SENSORS, c.bBooms);
      // Boom mode makes its rules from the orientations alone, but pattern mode needs sectors, and
      // a record this short may propose none, so they are typed.
      if (!c.bBooms) {
        TypePairSectors(shown);
      }
      EXPECT_EQ(Execute(shown).text(), "Execute Flag Rules");
      QTest::mouseClick(&Execute(shown), Qt::LeftButton);
      applied = dialog.GetSettings();
      return shown.result() == QDialog::Accepted;
    });
    m_services.Prompts().AnswerMessageBoxSaying("Tower shading flagged ", platform::EPromptAnswer::Ok);
    EXPECT_EQ(testing::RunCommandOverView(real.m_workbook, RunFlagTowerShading),
              std::vector<platform::WindowMessage>{platform::WMU_REFRESH});
    {
      aeolyx_engine_lib::CDatasetChanger changer(real.EngineDataset());
      const std::shared_ptr<aeolyx_engine_lib::IModResults> pResults = changer.ApplyModification(applied, {});
      // A cast to a reference throws if the results are of another kind, so the test fails here
      // and does not go on with a null pointer.
      ASSERT_NE(pResults, nullptr);
      // The summary the user read counts what the engine flagged.
      const auto& flagged = dynamic_cast<const aeolyx_engine_lib::CModResultsExecuteFlagRules&>(*pResults);
      // Without this check, two runs that flagged nothing would leave equal frames and the
      // comparison below would prove little.
      ASSERT_GT(flagged.CountNewlyFlagged(), 0);
      const auto& questions = m_services.Prompts().GetQuestions();
      ASSERT_FALSE(questions.empty());
      EXPECT_EQ(questions.back().strText, DescribeTowerShadingResults(flagged));
    }
    ASSERT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(), nRevisions + 1) << "one revision";
    ASSERT_EQ(real.EngineDataset().m_revisionStack.m_aRevisions.size(), nRevisions + 1);
    EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.back().m_iSettingsKind, applied.GetKind());
    const aeolyx_engine_lib::testing::SFrameState after(real.Dataset());
    after.ExpectEqual(aeolyx_engine_lib::testing::SFrameState(real.EngineDataset()));
    EXPECT_NE(after.m_flags, before.m_flags) << "the rules flagged something";
    {
      aeolyx_engine_lib::CDatasetChanger changer(real.Dataset());
      ASSERT_TRUE(changer.UndoLastRevision());
    }
    before.ExpectEqual(aeolyx_engine_lib::testing::SFrameState(real.Dataset()));
  }
}

// The window applies nothing before OK: Cancel, and Escape from a control,
// close it with the data as they were.
TEST_F(DlgFlagTowerShadingTest, CancelChangesNothing) {
  // Sectors are typed first so that there are edits to throw away. A new dataset in each round
  // keeps one way of closing from hiding a change made by the other.
  for (const bool bEscape : {false, true}) {
    SCOPED_TRACE(bEscape ? "Escape" : "Cancel");
    testing::SRealDataset real(testing::kGenericMast);
    const aeolyx_engine_lib::testing::SFrameState before(real.Dataset());
    const std::size_t nRevisions = real.Dataset().m_revisionStack.m_aRevisions.size();
    m_services.Prompts().AnswerDialog([&](QDialog& shown) {
      TypePairSectors(shown);
      if (bEscape) {
        QTest::keyClick(&Control<QPushButton>(shown, IDOK), Qt::Key_Escape);
      } else {
        Control<QPushButton>(shown, IDCANCEL).click();
      }
      EXPECT_FALSE(shown.isVisible());
      return false;
    });
    // An empty result means that no refresh was asked for, in contrast to the single WMU_REFRESH
    // of an accepted run.
    EXPECT_TRUE(testing::RunCommandOverView(real.m_workbook, RunFlagTowerShading).empty());
    EXPECT_EQ(real.Dataset().m_revisionStack.m_aRevisions.size(), nRevisions);
    before.ExpectEqual(aeolyx_engine_lib::testing::SFrameState(real.Dataset()));
  }
}

TEST_F(DlgFlagTowerShadingTest, SettingsFilesRoundTripInEitherFormatAndMode) {
  // The file name's extension picks the format without regard to case: .JSON gives JSON, while
  // .xml and a name with no extension give XML.
  const struct {
    const char* szName;
    const char* szFile;
    bool bBooms;
    bool bJson;
  } cases[] = {{"XML in pattern mode", "aeolyte_shading.xml", false, false},
               {"JSON in capitals in boom mode", "aeolyte_shading.JSON", true, true},
               {"no extension in pattern mode", "aeolyte_shading", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    testing::SRealDataset real(testing::kGenericMast);
    if (c.bBooms) {
      AddBoomOrientations(real.Dataset());
    }
    const std::string path = m_folder.GetPath() + c.szFile;
    CDlgFlagTowerShading dialog(&real.m_workbook);
    dialog.show();
    if (c.bBooms) {
      TypeInto(dialog, IDC_SHADING_SENSOR_WIDTH, "44");
    } else {
      TypePairSectors(dialog);
    }
    const CModSettingsFlagTowerShading written = dialog.GetSettings();
    m_services.Prompts().AnswerSaveFile(path);
    Control<QPushButton>(dialog, IDC_SHADING_EXPORT).click();
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The first character tells the formats apart: a JSON object opens with a brace, an XML file
    // does not.
    EXPECT_EQ(text.front() == '{', c.bJson);
    EXPECT_EQ(text.find("sensor_pairs") != std::string::npos, !c.bBooms) << "only the list of the mode";

    // Another dataset choice would rebuild: the edits are undone by hand.
    Control<QRadioButton>(dialog, c.bBooms ? IDC_SHADING_MODE_PAIRS : IDC_SHADING_MODE_SENSORS).click();
    // The mode must really differ before the import, or the check that the file brings its mode
    // back would pass even if the import did nothing.
    ASSERT_NE(dialog.GetSettings().m_iMode, written.m_iMode);
    m_services.Prompts().AnswerOpenFiles({path});
    Control<QPushButton>(dialog, IDC_SHADING_IMPORT).click();
    EXPECT_EQ(dialog.GetSettings().m_iMode, written.m_iMode) << "the mode of the file's list";
    EXPECT_EQ(Control<QRadioButton>(dialog, IDC_SHADING_MODE_SENSORS).isChecked(), c.bBooms);
    EXPECT_EQ(Control<QListWidget>(dialog, IDC_SHADING_SENSORS).currentRow(), -1) << "no entry selected";
    if (c.bBooms) {
      ASSERT_EQ(dialog.GetSettings().m_aSensors.size(), written.m_aSensors.size());
      EXPECT_TRUE(dialog.GetSettings().m_aSensors == written.m_aSensors);
      // Only the list of the written mode is in the file, and the import leaves the other one
      // empty instead of keeping the entries the window had before.
      EXPECT_TRUE(dialog.GetSettings().m_apSensorPairs.empty());
    } else {
      ASSERT_EQ(dialog.GetSettings().m_apSensorPairs.size(), written.m_apSensorPairs.size());
      for (std::size_t n = 0; n < written.m_apSensorPairs.size(); ++n) {
        // The pairs are held through pointers, so they are compared one by one by their contents;
        // comparing the two vectors directly would compare addresses.
        EXPECT_TRUE(*dialog.GetSettings().m_apSensorPairs[n] == *written.m_apSensorPairs[n]);
      }
      EXPECT_TRUE(dialog.GetSettings().m_aSensors.empty());
    }
    // The expectation uses the settings saved before the export, so this also checks that the list
    // was refilled after the import.
    EXPECT_EQ(ListTexts(Control<QListWidget>(dialog, IDC_SHADING_RULES)),
              EngineRuleTexts(*real.Dataset().m_pDataFrame, written));
    std::filesystem::remove(path);
  }
}

// Whatever the reader got through before it failed stays out of the
// window: the flag, both lists and the rules are as they were.
TEST_F(DlgFlagTowerShadingTest, AFileThatFailsToReadLeavesTheSettingsWhole) {
  // The second case has the right root and a readable flag_id before the broken value, so a reader
  // writing straight into the dialog's settings would already have changed the flag to Elsewhere
  // by the time it failed on "maybe".
  const struct {
    const char* szName;
    const char* szRoot;
    const char* szSensors;
  } cases[] = {{"another root", "other", ""},
               {"a broken sensor list", "virarurar",
                "<sensors size=\"dynamic\"><value0><generate_flag_rules>maybe</generate_flag_rules></value0>"
                "</sensors>"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szName);
    testing::SRealDataset real(testing::kGenericMast);
    const std::string path = m_folder.GetPath() + "aeolyte_not_shading.xml";
    {
      // The braces around this stream close it, which writes out the text before the import opens
      // the file.
      std::ofstream file(path);
      file << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" << c.szRoot
           << " version=\"2\">\n<flag_tower_shading_settings><flag_id>Elsewhere</flag_id>" << c.szSensors
           << "</flag_tower_shading_settings>\n</" << c.szRoot << ">\n";
    }
    CDlgFlagTowerShading dialog(&real.m_workbook);
    dialog.show();
    TypePairSectors(dialog);
    const CModSettingsFlagTowerShading before = dialog.GetSettings();
    // The broken file aims at the sensor list, so that list must hold something for its survival
    // to mean anything.
    ASSERT_FALSE(before.m_aSensors.empty());
    const std::vector<std::string> rules = ListTexts(Control<QListWidget>(dialog, IDC_SHADING_RULES));
    m_services.Prompts().AnswerOpenFiles({path});
    m_services.Prompts().AnswerMessageBoxSaying("Unable to import file.", platform::EPromptAnswer::Ok);
    Control<QPushButton>(dialog, IDC_SHADING_IMPORT).click();
    EXPECT_TRUE(dialog.GetSettings() == before);
    EXPECT_EQ(dialog.GetSettings().m_idFlag, before.m_idFlag);
    EXPECT_EQ(dialog.GetSettings().m_aSensors.size(), before.m_aSensors.size());
    EXPECT_EQ(ListTexts(Control<QListWidget>(dialog, IDC_SHADING_RULES)), rules);
    std::filesystem::remove(path);
  }
}

TEST_F(DlgFlagTowerShadingTest, ThePlotFormatSwapsThePlotsAndIsRemembered) {
  testing::SRealDataset real(testing::kGenericMast);
  const struct {
    bool bBooms;
    int nCartesian;
    int nPolar;
  } cases[] = {{false, IDC_SHADING_RATIO_CARTESIAN, IDC_SHADING_RATIO_POLAR},
               {true, IDC_SHADING_DIAGRAM_CARTESIAN, IDC_SHADING_DIAGRAM_POLAR}};
  AddBoomOrientations(real.Dataset());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bBooms ? "boom orientation" : "pattern");
    // The profile is shared by both cases, and the first leaves polar behind. Writing 0 puts the
    // second back to the Cartesian start that its first two checks expect.
    m_profile.WriteProfileInt(CDlgFlagTowerShading::kProfileSection, CDlgFlagTowerShading::kDisplayFormatEntry, 0);
    {
      CDlgFlagTowerShading dialog(&real.m_workbook);
      dialog.show();
      // The booms stay in the dataset for both cases, so the window opens in sensors mode and the
      // pattern case has to switch by hand.
      if (!c.bBooms) {
        Control<QRadioButton>(dialog, IDC_SHADING_MODE_PAIRS).click();
      }
      EXPECT_TRUE(FindControl(dialog, c.nCartesian)->isVisible());
      EXPECT_FALSE(FindControl(dialog, c.nPolar)->isVisible());
      Control<QRadioButton>(dialog, IDC_SHADING_POLAR).click();
      EXPECT_FALSE(FindControl(dialog, c.nCartesian)->isVisible());
      EXPECT_TRUE(FindControl(dialog, c.nPolar)->isVisible());
      if (!c.bBooms) {
        EXPECT_TRUE(FindControl(dialog, IDC_SHADING_POINTS_POLAR)->isVisible());
      }
      dialog.reject();
      Control<QPushButton>(dialog, IDCANCEL).click();
    }
    // The default of -1 is returned if the entry is missing, so it cannot be mistaken for a stored
    // format.
    EXPECT_EQ(
        m_profile.GetProfileInt(CDlgFlagTowerShading::kProfileSection, CDlgFlagTowerShading::kDisplayFormatEntry, -1),
        CDlgFlagTowerShading::POLAR);
    // A second dialog object shares nothing with the closed one but the workbook and the profile,
    // so its polar setting must have come from the profile.
    CDlgFlagTowerShading reopened(&real.m_workbook);
    reopened.show();
    EXPECT_TRUE(Control<QRadioButton>(reopened, IDC_SHADING_POLAR).isChecked());
    EXPECT_EQ(reopened.GetDisplayFormat(), CDlgFlagTowerShading::POLAR);
  }
}

// The demo mast's day and a half of westerly winds: the 60 m pair's ratios
// fill one sector with more than 20 values (230), which cannot be where
// both anemometers are shaded, so nothing is proposed, no band is drawn
// and no rule made for that pair; no pair is given one sector for both.
TEST_F(DlgFlagTowerShadingTest, AShortRecordProposesNoSectorItCannotShow) {
  testing::SRealDataset real(testing::kGenericMast);
  CDlgFlagTowerShading dialog(&real.m_workbook);
  dialog.show();
  ASSERT_EQ(dialog.GetSettings().m_iMode, CModSettingsFlagTowerShading::SENSOR_PAIRS);
  ASSERT_EQ(dialog.GetSettings().m_apSensorPairs.size(), 3u);
  // Points into the dialog's settings, which is fine as long as only the selection changes
  // afterwards; an edit or an import in between could leave it pointing at old data.
  const CModSettingsFlagTowerShading::CSensorPairData* pSixty = nullptr;
  int nSixty = -1;
  for (std::size_t i = 0; i < dialog.GetSettings().m_apSensorPairs.size(); ++i) {
    const auto& pair = *dialog.GetSettings().m_apSensorPairs[i];
    SCOPED_TRACE(pair.m_idSpeedColumnA);
    // A centre of -1 means that no sector is proposed. Two such pairs of values are equal without
    // being one shared sector, so the centres are compared only when A has a real one.
    if (pair.m_fSensorAShadedSectorCenter >= 0.0f) {
      EXPECT_NE(pair.m_fSensorAShadedSectorCenter, pair.m_fSensorBShadedSectorCenter);
    }
    if (pair.m_idSpeedColumnA.find("60") != std::string::npos) {
      pSixty = &pair;
      nSixty = static_cast<int>(i);
    }
  }
  ASSERT_NE(pSixty, nullptr);
  EXPECT_EQ(pSixty->m_fSensorAShadedSectorCenter, -1.0f);
  EXPECT_EQ(pSixty->m_fSensorBShadedSectorCenter, -1.0f);
  auto& pairs = Control<QListWidget>(dialog, IDC_SHADING_PAIRS);
  // The row number is the pair's index in the settings, so the list has to keep the settings'
  // order. Selecting the row makes this the pair whose bands are asked for next.
  pairs.setCurrentRow(nSixty);
  // Lets any events still waiting after the selection run before the bands are read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(dialog.GetPairBands().empty());
  // Other pairs may still have rules, so the list need not be empty; it is enough that no row
  // names either anemometer of the 60 m pair.
  for (const std::string& rule : ListTexts(Control<QListWidget>(dialog, IDC_SHADING_RULES))) {
    EXPECT_EQ(rule.find(pSixty->m_sSpeedColumnALabel), std::string::npos) << rule;
    EXPECT_EQ(rule.find(pSixty->m_sSpeedColumnBLabel), std::string::npos) << rule;
  }
}

}  // namespace
}  // namespace ui
