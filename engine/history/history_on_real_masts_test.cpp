// The history of a real mast in words: the demo mast of the test data is
// imported from its logger file, changed by the dataset changer's own
// runners, saved and reopened; each revision reads the same in both forms
// before and after, and as the texts of its kind say. Extrapolation and
// gap filling are also recorded straight onto the revision stack with
// settings and results as given, as a revision read from a file may hold
// them. A second file of the mast appended reads by its name.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/modifications/append/append_progress.h"
#include "engine/editing/modifications/combine/mod_settings_combine_anemometers.h"
#include "engine/editing/modifications/combine/mod_settings_combine_direction_sensors.h"
#include "engine/editing/modifications/config/mod_settings_config_change.h"
#include "engine/editing/modifications/corrections/dewi_calculations.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/extrapolation/shear_parameter_test_helpers.h"
#include "engine/editing/modifications/extrapolation/mod_settings_vertical_extrapolation.h"
#include "engine/editing/modifications/flags/mod_settings_add_remove_modify_flags.h"
#include "engine/editing/modifications/flags/mod_settings_execute_flag_rules.h"
#include "engine/editing/modifications/flags/flag_segments_settings.h"
#include "engine/editing/modifications/flags/mod_settings_flag_tower_shading.h"
#include "engine/editing/modifications/values/delete_data_settings.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/editing/modifications/values/mod_settings_scale_and_offset.h"
#include "engine/editing/modifications/values/mod_settings_shear_model.h"
#include "engine/editing/modifications/values/mod_settings_time_shift.h"
#include "engine/io/workbookfiles/workbook_add_data.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/io/workbookfiles/workbook_file_test_helpers.h"
#include "engine/io/workbookfiles/workbook_saver.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/model/modifications/reconstruction_settings.h"
#include "engine/model/modifications/revision.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/history/history_phrases.h"
#include "engine/history/history_test_helpers.h"
#include "engine/history/revision_texts.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

using testing::At;
using testing::Range;

// What one revision must read in both forms. The detailed form may start empty and be filled in
// once the change is made.
struct SExpectedTexts {
  std::string m_sLine;
  std::string m_sDetailed;
};

// Apply and Record each add one revision to the dataset and one entry to m_aExpected, and
// ExpectTexts compares the two lists by position. A change made around these helpers must leave no
// extra revision, or every later comparison shifts.
class HistoryOnRealMasts : public ::testing::Test {
 protected:
  void SetUp() override {
    // The import is itself the first revision, which is why the stack is one longer than
    // m_aExpected.
    ASSERT_NE(testing::AddGenericDemoMast(m_workbook), nullptr);
    // The dataset belongs to m_workbook; the pointer only borrows it for the length of the test.
    m_pDataset = m_workbook.FindDataset("mast_10min_demo");
  }
  // Runs the change through the dataset changer, so the data really change and later steps work on
  // the result of earlier ones.
  void Apply(IModSettings& settings, SExpectedTexts expected) {
    // Writes into the caller's settings, so tests that use Apply need not set the dataset
    // themselves.
    settings.m_idDataset = m_pDataset->m_sDatasetID;
    const auto results = CDatasetChanger(*m_pDataset).ApplyModification(settings, {});
    // A fatal assertion leaves this helper only, not the test: the expected text is then not
    // stored and the test goes on with its next change.
    ASSERT_NE(results, nullptr) << expected.m_sLine;
    m_aExpected.push_back(std::move(expected));
  }
  // A change recorded straight onto the stack, as a runner would.
  void Record(const IModSettings& settings, const IModResults& results, SExpectedTexts expected) {
    CRevision revision;
    // No runner is involved: the settings and results are stored as they come, with fixed start
    // and end times one second apart.
    ASSERT_TRUE(revision.Record(settings, results, *m_pDataset->m_pDataFrame, At("2024-01-01T00:00:00"),
                                At("2024-01-01T00:00:01")));
    m_pDataset->m_revisionStack.Push(revision);
    m_aExpected.push_back(std::move(expected));
  }
  // Every revision after the import, oldest first, against the texts.
  void ExpectTexts(const CDataset& dataset, const char* when) {
    const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
    // The one extra revision is the import. The sizes must agree before the loop, which reads
    // revisions[i + 1] for each expected entry.
    ASSERT_EQ(revisions.size(), m_aExpected.size() + 1) << when;
    // An import of a single file reads the same in the short and the detailed form.
    EXPECT_EQ(DescribeRevision(revisions.front(), false), "Imported file 'mast_10min_demo.csv'") << when;
    EXPECT_EQ(DescribeRevision(revisions.front(), true), "Imported file 'mast_10min_demo.csv'") << when;
    for (std::size_t i = 0; i < m_aExpected.size(); ++i) {
      EXPECT_EQ(DescribeRevision(revisions[i + 1], false), m_aExpected[i].m_sLine) << when << " " << i;
      EXPECT_EQ(DescribeRevision(revisions[i + 1], true), m_aExpected[i].m_sDetailed) << when << " " << i;
    }
  }

  testing::CHistoryTestPreferences m_preferences;
  CWorkbook m_workbook;
  CDataset* m_pDataset = nullptr;
  std::vector<SExpectedTexts> m_aExpected;
};

TEST_F(HistoryOnRealMasts, EachRevisionReadsTheSameAfterASaveAndReopen) {
  // Read before the time shift below, so the days derived from it count from the start as
  // imported, not from the shifted start.
  const CDateRange period = m_pDataset->m_pDataFrame->GetDateRange();
  // One day in 100-ns ticks.
  const CDateRange firstDay(period.GetStart(), date_time_functions::AddTicks(period.GetStart(), 864'000'000'000));

  CModSettingsTimeShift shift;
  // A negative count moves the data earlier; the text gives the size, 3, and puts the direction
  // into words.
  shift.m_iTimeStepsToShift = -3;
  Apply(shift, {"Shifted start date by 3 time steps earlier in time", "Shifted start date by 3 time steps earlier in time"});

  CModSettingsApplyScaleAndOffset scale;
  scale.m_asColumnIDs = {"Spd80mN", "Spd80mS"};
  scale.m_constant = {1.02f, 0.1f};
  // The short form joins the two names with "and", while the detailed form gives each its own line
  // and ends with a blank one.
  Apply(scale, {"Applied scale 1.02 and offset 0.1 to columns 'Spd80mN' and 'Spd80mS'",
                "Applied scale 1.02 and offset 0.1 to:\n  'Spd80mN'\n  'Spd80mS'\n\n"});

  CModSettingsDeleteData deletion;
  deletion.m_eDeleteMechanism = EDeleteMechanism::DELETE_DATA_WITHIN_DATE_RANGE;
  deletion.m_dateRange = firstDay;
  deletion.m_asColumnIDs = {"T2m"};
  // The range text follows "Deleted data" directly, so the space between them has to come from
  // DescribeDateRange.
  const std::string between = DescribeDateRange(firstDay);
  Apply(deletion, {"Deleted data" + between + " from column 'T2m'", "Deleted data" + between + " from:\n  'T2m'\n\n"});

  CModSettingsExecuteFlagRules rules;
  // This reference into rules is used to the end of the test: the shading, power curve and manual
  // flagging steps take their flag from rule.m_idFlag. Keep rules alive and add no second rule
  // after this.
  CFlagRuleDefinition& rule = rules.m_aRules.emplace_back();
  rule.m_sName = "Strong";
  rule.m_idFlag = m_pDataset->m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idInvalidData;
  CFlagRuleCriteriaDefinition& criterion = rule.m_aCriteria.emplace_back();
  criterion.m_eComparison = EComparison::GREATER_THAN;
  criterion.m_fParameter1 = 10.0f;
  // The rule tests and flags the same column: 'Spd40mN' wherever its value is above 10.
  criterion.m_columnExpression1.SetLimitingColumn(TriKey("", "", "Spd40mN"));
  rule.SetColumnsToFlag({"Spd40mN"});
  Apply(rules, {"rule: Strong", "rule in full: Strong"});

  CModSettingsCombineDirectionSensors vanes;
  vanes.m_asColumnIDs = {"Dir78mS", "Dir58mS"};
  vanes.m_sNewColumnName = "Dir cmb";
  // The detailed form adds that the original columns were hidden; the shading and distortion steps
  // below still refer to 'Dir78mS' by its ID.
  Apply(vanes, {"Created column 'Dir cmb' by combining direction sensors 'Dir78mS' and 'Dir58mS'",
                "Created column 'Dir cmb' by combining direction sensors 'Dir78mS' and 'Dir58mS'\n\n"
                "(And hid original columns)"});

  CModSettingsCombineAnemometers anemometers;
  anemometers.m_aSensorPairs.resize(1);
  anemometers.m_aSensorPairs[0].m_sFirstColumn = "Spd60mN";
  anemometers.m_aSensorPairs[0].m_sSecondColumn = "Spd60mS";
  // With a single sensor pair both forms are the same sentence.
  Apply(anemometers, {"Combined anenometers 'Spd60mN' and 'Spd60mS' using average",
                      "Combined anenometers 'Spd60mN' and 'Spd60mS' using average"});

  CModSettingsShearModel shear;
  // Starts from the mast's present model, so the one added height of 60 m is the whole difference
  // and splits the single layer in two.
  shear.m_shearModel = m_pDataset->m_pDataFrame->GetShearModel();
  shear.m_shearModel.AddHeightLayer(60.0f);
  // The expected text below is built from the layer names, so they must be brought up to date
  // before they are read.
  shear.m_shearModel.UpdateLayerNames();
  const auto& layers = shear.m_shearModel.GetHeightLayers();
  ASSERT_EQ(layers.size(), 2u);
  // The layers are named in the reverse of their list order, index 1 before index 0. The empty
  // detailed text is a placeholder filled in next.
  Apply(shear, {"Modified shear model from a single layer to 2 layers: " + layers[1].m_sName + " and " +
                    layers[0].m_sName,
                ""});
  // Takes the long text from the revision just made and checks only how it begins. The later
  // comparison then shows that it stays the same after the reopen. This must directly follow the
  // Apply, since both lists are read at their last entry.
  m_aExpected.back().m_sDetailed = DescribeRevision(m_pDataset->m_revisionStack.m_aRevisions.back(), true);
  EXPECT_EQ(m_aExpected.back().m_sDetailed.find("Modified shear model to:\n\n  " + layers[1].m_sName + " : use "), 0u)
      << m_aExpected.back().m_sDetailed;

  CModSettingsFlagTowerShading shading;
  shading.m_iMode = CModSettingsFlagTowerShading::SENSOR_PAIRS;
  shading.m_idFlag = rule.m_idFlag;
  auto& pair = *shading.m_apSensorPairs.emplace_back(std::make_unique<CModSettingsFlagTowerShading::CSensorPairData>());
  pair.m_idSpeedColumnA = "Spd80mN";
  pair.m_idSpeedColumnB = "Spd80mS";
  pair.m_idDirectionColumn = "Dir78mS";
  // A sector reaches half its width to each side of its center: 0 with a width of 40 runs from
  // 340° through north to 20°, and 180 with the same width from 160° to 200°.
  pair.m_fSensorAShadedSectorCenter = 0.0f;
  pair.m_iSensorAShadedSectorWidth = 40;
  pair.m_fSensorBShadedSectorCenter = 180.0f;
  pair.m_iSensorBShadedSectorWidth = 40;
  const std::string shadingLine = "To flag tower shading, applied '" + rule.m_idFlag + "' flag to ";
  // The short form names the two speed columns once, while the detailed form has one line for each
  // with its own shaded sector.
  Apply(shading, {"Flagged for tower shading columns 'Spd80mN' and 'Spd80mS'",
                  shadingLine + "'Spd80mN' where 'Dir78mS' is between 340° and 20°\n" + shadingLine +
                      "'Spd80mS' where 'Dir78mS' is between 160° and 200°"});

  // Renamed, and renamed only in letter case: the second change is no
  // change to the history.
  CModSettingsAddRemoveModifyFlags flags;
  const CFlagManager& manager = m_pDataset->m_pDataFrame->GetFlagManager();
  // The settings take the mast's full flag list and special-purpose IDs as they are, so the one
  // name changed below is the only difference.
  flags.m_modification.m_aFlags = manager.GetFlagList();
  flags.m_modification.m_SpecialPurposeFlagIDs = manager.GetSpecialPurposeFlagIDs();
  ASSERT_GE(flags.m_modification.m_aFlags.size(), 2u);
  // Both names are copied before the list is edited, because the rename pairs need the old name of
  // the first flag.
  const std::string renamed = flags.m_modification.m_aFlags[0].m_sFlagID;
  const std::string sameName = flags.m_modification.m_aFlags[1].m_sFlagID;
  flags.m_modification.m_aFlags[0].m_sFlagID = "Suspect höhe";
  // The first pair must match the edited list entry. The second maps a name to itself, and the
  // expected text does not mention it. The "ö" also has to survive the save and reopen.
  flags.m_modification.m_aRenames = {{renamed, "Suspect höhe"}, {sameName, sameName}};
  Apply(flags, {"Modified flags", "Updated flag 'Suspect höhe'\n"});

  CModSettingsFlagPowerCurveValidity validity;
  validity.m_idHubHeightSpeedColumn = "Spd80mN";
  // Only the temperature definition is filled in, so temperature is the only quantity the text may
  // mention.
  CModSettingsFlagPowerCurveValidity::CSettingAndDefinition& temperature =
      validity.m_mapDefinitions[CModSettingsFlagPowerCurveValidity::TEMPERATURE];
  temperature.m_eSetting = CModSettingsFlagPowerCurveValidity::ONE_RANGE;
  temperature.m_definition.m_idDataColumn = "T2m";
  // One valid range, so the text speaks of values outside [2.5, 35], with both limits printed
  // without extra decimals.
  temperature.m_definition.m_aValidRanges = {{2.5f, 35.0f}};
  temperature.m_idFlag = rule.m_idFlag;
  Apply(validity, {"Flagged '" + rule.m_idFlag + "' for power curve invalidity considering temperature.",
                   "Flagged '" + rule.m_idFlag + "' for power curve invalidity:\n  applied flag '" + rule.m_idFlag +
                       "' for temperature values in 'T2m' outside range [2.5, 35]"});

  // A plain step stores no frame after the change: nothing to tell but
  // its kind. The close of a configure session tells what changed.
  CModSettingsConfigChange plainStep;
  plainStep.Reset(m_pDataset, true);
  plainStep.m_sSessionTag.clear();
  plainStep.m_pDescription = "Hill top";
  Apply(plainStep, {"Configuration change", "Configuration change"});
  CModSettingsConfigChange closingStep;
  closingStep.Reset(m_pDataset, true);
  closingStep.m_sSessionTag.clear();
  // Marks this step as the one that closes the session, which is what lets its text name the
  // edits.
  closingStep.m_iSessionStep = kSessionStepClose;
  // The edit gets an old ID and nothing else, which reads as a column that was removed.
  closingStep.m_aColumnEdits = {SColumnEdit()};
  closingStep.m_aColumnEdits.front().m_idOld = "BattMin";
  closingStep.m_eEditMode = CModSettingsConfigChange::SINGLE_COLUMN_EDIT;
  Apply(closingStep, {"Removed column 'BattMin'", "Removed column 'BattMin'"});

  // A calibration period added to a sensor, its values rescaled.
  const SDateTime secondDay = date_time_functions::AddTicks(period.GetStart(), 864'000'000'000);
  CModSettingsCalibration calibration;
  // Since the change is also applied to the data, the detailed form ends with the sentence about
  // rescaling.
  calibration.m_eAction = ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA;
  const CDataColumn* pCalibrated = m_pDataset->m_pDataFrame->FindColumnByID("Spd40mS");
  ASSERT_NE(pCalibrated, nullptr);
  // The text comes from comparing the old and the new history of the same column, so both maps
  // need an entry under the same ID.
  calibration.m_mapOriginalHistories["Spd40mS"] = pCalibrated->GetOwnCalibrationEvents();
  CEventSequence<CCalibrationEvent>& recalibrated = calibration.m_mapNewHistories["Spd40mS"];
  // The new history starts as a copy of the old one, so the event added below is the only
  // difference and reads as one added period.
  recalibrated = pCalibrated->GetOwnCalibrationEvents();
  CCalibrationEvent added;
  // The values are listed in the text in a fixed order, boom orientation, offset, scale and serial
  // number, and not in the order they are set here.
  added.m_fBoomOrientation = 90.0f;
  added.m_fScale = 1.05f;
  added.m_fOffset = 0.1f;
  added.m_sSerialNumber = "A1";
  recalibrated.AddEvent(added, secondDay);
  const std::string addedLine = "Added a calibration period for column " +
                                utilities::UTF8FromWChar(DescribeCalibrationPeriodStart("Spd40mS", secondDay)) +
                                " (boom orientation = 90, offset = 0.1, scale = 1.05, serial number = 'A1')";
  Apply(calibration,
        {addedLine, addedLine + "\n\nSlope and offset changes were used to rescale the time series data."});

  CModSettingsSpecialAdjustments adjustment;
  adjustment.m_iAdjustmentKind = CModSettingsSpecialAdjustments::ADJUSTMENT_NRG40_TI;
  // The section covers the frame's whole range as it stands now, after the shift, and the expected
  // text gives no dates.
  adjustment.m_aSections.emplace_back("Spd80mN", m_pDataset->m_pDataFrame->GetDateRange());
  Apply(adjustment, {"Applied NRG #40 TI Adjustment to column 'Spd80mN'",
                     "Applied NRG #40 TI Adjustment to:\n\n  'Spd80mN'\n"});

  // The shading ratios fitted on the mast's own speeds, as the dialog does.
  CModSettingsCorrectTowerDistortion distortion;
  distortion.m_iAction = CModSettingsCorrectTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL;
  // The primary anemometer is the one being corrected; the control only serves for comparison, and
  // the text names the two in these roles.
  distortion.m_DEWI.m_idPrimaryAnemometer = "Spd80mS";
  distortion.m_DEWI.m_idControlAnemometer = "Spd80mN";
  distortion.m_DEWI.m_idDirectionColumn = "Dir78mS";
  distortion.m_DEWI.m_fShadedSectorStart = 100.0f;
  distortion.m_DEWI.m_fShadedSectorEnd = 130.0f;
  SDEWISeries series;
  // The three series are read from the frame at this point, so they include the earlier scaling
  // and offset of both speed columns. They belong together step by step.
  series.m_afPrimary = m_pDataset->m_pDataFrame->FindColumnByID("Spd80mS")->GetValues();
  series.m_afControl = m_pDataset->m_pDataFrame->FindColumnByID("Spd80mN")->GetValues();
  series.m_afDirection = m_pDataset->m_pDataFrame->FindColumnByID("Dir78mS")->GetValues();
  series.m_fMinimumControlSpeed = 3.0f;
  // The fit leaves its outcome inside the settings, so it must succeed before they are applied.
  ASSERT_TRUE(distortion.m_DEWI.m_Calculations.Calculate(series));
  Apply(distortion, {"Corrected tower shading for the entire POR in 'Spd80mS' using control anemometer 'Spd80mN'",
                     "Corrected tower shading for the entire POR, in the primary anemometer 'Spd80mS' using control "
                     "anemometer 'Spd80mN' \nThe shaded sector was 100° - 130° as defined by direction sensor "
                     "'Dir78mS'\n"});

  // One manual flagging session of six steps, closed.
  CModSettingsFlagSegments manual;
  manual.StartSession(m_pDataset->m_sDatasetID, true);
  CSegmentChain steps(*m_pDataset->m_pDataFrame);
  // Both ends of the segment count: steps 10 to 15 are 15 - 10 + 1 = 6, the number in the expected
  // texts.
  steps.AppendSegment(CSegment(10, 15));
  const CDateRange flaggedSpan(steps.GetStart(), steps.GetEnd());
  manual.SetPendingInstruction(SFlagInstruction(rule.m_idFlag, FLAG_INSTRUCTION_APPLY, {"Spd40mN"}, steps));
  manual.m_iSessionStep = kSessionStepResetToPlain;
  // Calls the changer directly, with no expected text, because the session must end up as one
  // revision: the closing step below supplies the text for both.
  ASSERT_NE(CDatasetChanger(*m_pDataset).ApplyModification(manual, {}), nullptr);
  // The closing step carries no instruction of its own, yet its text must still tell what the
  // session flagged.
  manual.ResetPendingInstructions();
  manual.m_iSessionStep = kSessionStepClose;
  // The two forms differ in more than length: the short one counts data points and ends with a
  // full stop, the detailed one counts time steps and adds the range.
  Apply(manual, {"Applied flag '" + rule.m_idFlag + "' to 6 data points in column 'Spd40mN'.",
                 "Applied flag '" + rule.m_idFlag + "' to 6 time steps in column 'Spd40mN'" +
                     DescribeDateRange(flaggedSpan) + "\n"});

  // The runners of the later kinds on the mast's own columns.
  CModSettingsVerticalExtrapolation extrapolated;
  extrapolated.SetRequestedHeights({100.0f});
  // With direction and temperature switched off, only speed is left for the text to name.
  extrapolated.synthesize_direction_data = false;
  extrapolated.synthesize_temperature_data = false;
  // A constant of 0.2 as the shear parameter, with 'Spd80mN' as the column to extrapolate from.
  testing::SetConstantSource(extrapolated.speed_settings, {"Spd80mN", "Spd60mN"}, "Spd80mN", 0.2f);
  Apply(extrapolated, {"Extrapolated speed to 100m", ""});
  // As for the shear model, the long text is taken from the newest revision, its beginning checked
  // here and the rest compared again after the reopen.
  m_aExpected.back().m_sDetailed = DescribeRevision(m_pDataset->m_revisionStack.m_aRevisions.back(), true);
  EXPECT_EQ(m_aExpected.back().m_sDetailed.find("Extrapolated speed to 100m.\n\nSpeed settings:\n"), 0u)
      << m_aExpected.back().m_sDetailed;

  CModSettingsReconstruction filled;
  filled.m_asColumnsToReconstruct = {"Spd80mS"};
  filled.m_asPatternReferenceColumns = {"Spd60mS"};
  // The last line of the detailed form reports a setting that is not set here, so it depends on
  // the default of the settings class.
  Apply(filled, {"Reconstructed data column 'Spd80mS' using pattern-based mechanism.",
                 "Reconstructed 1 data column:\n  Spd80mS\n\nwith pattern-based reconstruction mechanism using 1 "
                 "data column to characterize patterns:\n  Spd60mS\n\nReplace segments flagged to exclude: yes\n"});

  CModSettingsVerticalExtrapolation extrapolation;
  extrapolation.requested_heights = {100.0f, 120.0f};
  extrapolation.synthesize_temperature_data = false;
  // The results hold no new columns, so quantities and heights can only come from the settings.
  // Direction appears because, unlike above, it is not switched off.
  Record(extrapolation, CModResultsNewDataColumns(), {"Extrapolated speed and direction to 100 and 120m", ""});
  m_aExpected.back().m_sDetailed = DescribeRevision(m_pDataset->m_revisionStack.m_aRevisions.back(), true);
  EXPECT_EQ(m_aExpected.back().m_sDetailed.find("Extrapolated speed and direction to 100 and 120m.\n\nSpeed settings:\n"),
            0u);

  CModSettingsReconstruction reconstruction;
  // Record takes its settings as const and sets no dataset, unlike Apply, so the ID is given by
  // hand.
  reconstruction.m_idDataset = m_pDataset->m_sDatasetID;
  reconstruction.m_asColumnsToReconstruct = {"Spd80mN"};
  reconstruction.m_asPatternReferenceColumns = {"Spd60mN"};
  // Created by kind and left as created: the text has to come from the settings alone.
  std::unique_ptr<IModResults> reconstructed = CreateModResults(MOD_RESULTS_RECONSTRUCTION);
  ASSERT_NE(reconstructed, nullptr);
  Record(reconstruction, *reconstructed,
         {"Reconstructed data column 'Spd80mN' using pattern-based mechanism.",
          "Reconstructed 1 data column:\n  Spd80mN\n\nwith pattern-based reconstruction mechanism using 1 data column "
          "to characterize patterns:\n  Spd60mN\n\nReplace segments flagged to exclude: yes\n"});

  // Checking before the save separates a wrong text from one that changed on its way through the
  // file.
  ExpectTexts(*m_pDataset, "as made");

  testing::CScratchFolder folder;
  const std::string path = folder.File("history.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, m_workbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  // The same expected list is held against a workbook read only from the file, so whatever the
  // texts need must have been saved.
  ExpectTexts(*reopened->FindDataset("mast_10min_demo"), "reopened");
}

// Confirms the first file's settings once and lets a file that still does
// not append go.
class CConfirmingAppendReviewer final : public callbacks::IAppendCallback {
 public:
  void SetStatusText(const std::string& /*text*/, bool /*flag*/) override {}
  // Reports the thread the reviewer was made on, which in this test is also the one that calls for
  // the append.
  std::thread::id GetOwnerThreadId() const override { return m_owner; }
  int ReviewAppendSettings(SAppendSettingsQuery& /*query*/) override {
    // The counter is raised after the comparison, so the first question gets a retry and each
    // later one a skip; repeated questions therefore cannot keep the append going forever.
    return m_iAsked++ == 0 ? RETRY_WITH_SETTINGS : SKIP_FILE;
  }

 private:
  std::thread::id m_owner = std::this_thread::get_id();
  int m_iAsked = 0;
};

// The mast's logger file in two parts: the first imported, the second
// appended as a second file of the same mast.
TEST(HistoryOfARealAppend, TheSecondFileReadsByItsNameBeforeAndAfterAReopen) {
  testing::CHistoryTestPreferences preferences;
  testing::CScratchFolder folder;
  // Opened in binary mode, here and for the parts, so the line ends are copied through unchanged.
  std::ifstream whole(testing::TestDataPath("generic/mast_10min_demo.csv"), std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(whole, line);) {
    lines.push_back(line);
  }
  // Makes sure that index 100 exists and that the second part gets at least 51 rows.
  ASSERT_GT(lines.size(), 150u);
  // Writes the rows from first up to but not including last, under a copy of the header line, so
  // each part can be read as a file of its own. The stream closes on return, before anything reads
  // the file.
  const auto writePart = [&](const std::string& name, std::size_t first, std::size_t last) {
    std::ofstream part(folder.File(name), std::ios::binary);
    part << lines.front() << "\n";
    for (std::size_t i = first; i < last; ++i) {
      part << lines[i] << "\n";
    }
    return folder.File(name);
  };
  // Rows 1 to 99 go into the first part and rows from 100 on into the second, so no row is lost or
  // written twice. The first part keeps the original file name, under which the dataset is looked
  // up below.
  const std::string first = writePart("mast_10min_demo.csv", 1, 100);
  const std::string second = writePart("mast_10min_demo_b.csv", 100, lines.size());

  CWorkbook workbook;
  CWorkbookSettingsAddData request;
  request.m_iMode = CWorkbookSettingsAddData::MODE_ADD;
  request.m_asFiles = {first};
  AddDataToWorkbook(workbook, request, {});
  CDataset* pDataset = workbook.FindDataset("mast_10min_demo");
  ASSERT_NE(pDataset, nullptr);
  request.m_iMode = CWorkbookSettingsAddData::MODE_APPEND;
  request.m_asFiles = {second};
  // The request is used again for the second file; an append also has to say which dataset it
  // extends.
  request.m_idTargetDataset = pDataset->m_sDatasetID;
  // The reviewer is passed in to answer questions about the append settings; the first import had
  // none.
  AddDataToWorkbook(workbook, request, std::make_shared<CConfirmingAppendReviewer>());
  CWorkbook wholeFile;
  const CDataFrame* pWhole = testing::AddGenericDemoMast(wholeFile);
  ASSERT_NE(pWhole, nullptr);
  // The whole file imported at once is the measure: the same number of time steps shows that the
  // two parts joined without loss or overlap.
  ASSERT_EQ(pDataset->m_pDataFrame->GetNumberOfTimeSteps(), pWhole->GetNumberOfTimeSteps());

  const auto expectTexts = [&](const CDataset& dataset, const char* when) {
    const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
    ASSERT_EQ(revisions.size(), 2u) << when;
    EXPECT_EQ(DescribeRevision(revisions[0], false), "Imported file 'mast_10min_demo.csv'") << when;
    // The import is told by the bare file name, but the append by the full path as it was
    // requested.
    EXPECT_EQ(DescribeRevision(revisions[1], false), "Appended '" + second + "' to dataset 'mast_10min_demo'")
        << when;
    EXPECT_EQ(DescribeRevision(revisions[1], true), "Appended 1 files to dataset 'mast_10min_demo'\n\n* " + second)
        << when;
  };
  // Run once on the live dataset and again after the reopen, so the path of the second file must
  // be stored in the saved workbook.
  expectTexts(*pDataset, "as made");
  const std::string path = folder.File("append.aeolyx");
  ASSERT_TRUE(SWorkbookSaver().SaveWorkbook(path, workbook, testing::TestProgramHeader()));
  const std::unique_ptr<CWorkbook> reopened = OpenWorkbookFile(path, testing::TestProgramHeader());
  ASSERT_NE(reopened, nullptr);
  expectTexts(*reopened->FindDataset("mast_10min_demo"), "reopened");
}

}  // namespace
}  // namespace aeolyx_engine_lib::modification_texts
