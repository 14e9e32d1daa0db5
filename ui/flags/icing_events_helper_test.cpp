// The runner of the Flag Icing Events window on the demo mast and a made
// reference: its defaults per dataset, the refusals that keep the earlier
// reference, the detections and matrices against the engine's units, the
// two lines over the concurrent valid steps, and the adjusted reference
// saved as a workbook of its own.
#include "ui/flags/icing_events_helper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/io/workbookfiles/workbook_file.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "ui/flags/icing_events_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::CModSettingsFlagIcingEvents;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CWorkbook;
using aeolyx_engine_lib::TriKey;

// Fixture that gives the tests a workbook with an observed and a reference dataset, then lets them
// read a CIcingEventsHelper's public state. Constructing the helper already chooses both datasets,
// detects the icing events, fills the matrices and fits the lines, so edits to the workbook that
// should show in those results come before it. The expected values come either from separate runs
// of the engine's units or from the known linear relation of the made data. The frame pointers are
// borrowed from the workbook's datasets and hold as long as those datasets stay in it.
class IcingEventsHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::AddIcingDatasets(m_workbook);
    m_pObserved = m_workbook.FindDataset(testing::kObservedID)->m_pDataFrame.get();
    m_pReference = m_workbook.FindDataset(testing::kReferenceID)->m_pDataFrame.get();
  }

  // The column is dereferenced without a check, so the ID must name a column of the frame. The
  // keys let a test compare the columns the settings chose without knowing their positions.
  TriKey ObservedKey(const char* columnID) const { return m_pObserved->FindColumnByID(columnID)->GetTriKey(); }
  TriKey ReferenceKey(const char* columnID) const { return m_pReference->FindColumnByID(columnID)->GetTriKey(); }

  CWorkbook m_workbook;
  CDataFrame* m_pObserved = nullptr;
  CDataFrame* m_pReference = nullptr;
};

TEST_F(IcingEventsHelperTest, DefaultsOfBothDatasets) {
  // No setter is called in this test: the values below are what the constructor leaves, with the
  // first dataset as observed and the second as reference.
  CIcingEventsHelper helper(m_workbook, nullptr);
  const CModSettingsFlagIcingEvents& o = helper.m_settingsObserved;
  EXPECT_EQ(o.m_eDataSource, CModSettingsFlagIcingEvents::OBSERVED);
  EXPECT_EQ(o.m_idDataset, testing::kObservedID);
  EXPECT_EQ(o.m_kTemperatureColumn, ObservedKey(testing::kObservedTemperatureID));
  EXPECT_EQ(o.m_kRelativeHumidityColumn, ObservedKey("RH2m"));
  const CModSettingsFlagIcingEvents& r = helper.m_settingsReference;
  EXPECT_EQ(r.m_eDataSource, CModSettingsFlagIcingEvents::REFERENCE);
  EXPECT_EQ(r.m_idDataset, testing::kReferenceID);
  EXPECT_EQ(r.m_kSpeedColumn, ReferenceKey("WS"));
  EXPECT_EQ(r.m_kTemperatureColumn, ReferenceKey("T"));
  EXPECT_EQ(r.m_kIceAccretionRateColumn, ReferenceKey("Accretion"));
  EXPECT_FLOAT_EQ(r.m_fCriticalIceAccretionRate, 10.0f);
  EXPECT_EQ(r.m_idIceFormationFlag, "Ice formation");
  EXPECT_EQ(r.m_idIcePresenceFlag, "Ice presence");
  EXPECT_TRUE(helper.IsReferenceUsable());
  EXPECT_TRUE(helper.HaveOverlappingPeriods());
}

// A reference that cannot serve leaves the earlier one, its detection and
// its lines as they were; a single dataset leaves the reference empty.
TEST_F(IcingEventsHelperTest, RefusedReferencesKeepTheEarlierOne) {
  {
    // The changer supplies the write key that the ForWriting accessors take. Its block ends before
    // the helper is built.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    auto pNoTemperature = std::make_unique<aeolyx_engine_lib::CDataset>(&m_workbook);
    pNoTemperature->m_sDatasetID = "NoTemperature";
    pNoTemperature->m_pDataFrame->SetTimeContext(*m_pReference);
    pNoTemperature->m_pDataFrame->GetNumberOfTimeStepsForWriting(changer.WriteKey()) = 10;
    aeolyx_engine_lib::testing::AddColumn(*pNoTemperature->m_pDataFrame, "WS", 3, 1);
    // Appended behind the fixture's datasets, so the constructor still takes its reference from
    // the second place and this one is chosen by ID alone.
    m_workbook.m_apDatasets.push_back(std::move(pNoTemperature));
  }
  CIcingEventsHelper helper(m_workbook, nullptr);
  // A copy, not a reference: the setter replaces m_settingsReference in place, and a reference
  // would compare the member with itself.
  const CModSettingsFlagIcingEvents before = helper.m_settingsReference;
  const float slope = helper.m_regressionSpeed.m_fSlope;
  EXPECT_EQ(helper.SetReferenceDataset("NoTemperature"), CIcingEventsHelper::REFERENCE_WITHOUT_TEMPERATURE);
  EXPECT_EQ(helper.SetReferenceDataset("Unknown"), CIcingEventsHelper::REFERENCE_MISSING);
  EXPECT_TRUE(helper.m_settingsReference == before);
  // The regression would have run again had either refusal replaced the settings, so an unchanged
  // slope shows that the results were kept along with the settings.
  EXPECT_FLOAT_EQ(helper.m_regressionSpeed.m_fSlope, slope);
  // The observed dataset as its own reference is set but not usable.
  EXPECT_EQ(helper.SetReferenceDataset(testing::kObservedID), CIcingEventsHelper::REFERENCE_SET);
  // Choosing a dataset and being able to compare with it are separate questions: the observed
  // dataset has a mean temperature and is accepted, yet a usable reference must be a different
  // dataset.
  EXPECT_FALSE(helper.IsReferenceUsable());

  // With one dataset the constructor finds no second one, so the reference ID stays empty and the
  // later calls must answer false rather than fail on a missing frame.
  CWorkbook single;
  ASSERT_NE(aeolyx_engine_lib::testing::AddGenericDemoMast(single), nullptr);
  CIcingEventsHelper alone(single, nullptr);
  EXPECT_EQ(alone.m_settingsObserved.m_idDataset, testing::kObservedID);
  EXPECT_TRUE(alone.m_settingsReference.m_idDataset.empty());
  EXPECT_FALSE(alone.IsReferenceUsable());
  EXPECT_FALSE(alone.HaveOverlappingPeriods());
  EXPECT_FALSE(alone.RunCorrelationAnalysis());
}

// The detections are the engine unit's on the same settings, and the
// matrices count the hours of both, of one, and of neither.
TEST_F(IcingEventsHelperTest, EachDatasetsFlaggedStepsAreCountedWhenItIsChosen) {
  {
    // The flagged stretch goes in before the helper exists, because the counts are taken at the
    // moment a dataset is chosen and would not include a later edit.
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    m_pObserved->GetFlagManagerForWriting(changer.WriteKey())
        .AddFlagIfNew(aeolyx_engine_lib::CFlag("Rime", 0xFF8000, false, true, ""));
    // Both ends of a segment belong to it: 3 to 17 covers 15 steps.
    m_pObserved->GetColumns().front()->GetFlaggedSegmentsForWriting(changer.WriteKey())
        .AddSegments("Rime", CSegmentChain(*m_pObserved, CSegment(3, 17)));
  }
  CIcingEventsHelper helper(m_workbook, nullptr);
  // Pointers are paired so that the helper's own units are compared without copying them. Both
  // pairs have the same type, which the braced list needs to be a range.
  for (const auto& [unit, frame] : {std::pair{&helper.m_flaggedObserved, m_pObserved},
                                    std::pair{&helper.m_flaggedReference, m_pReference}}) {
    aeolyx_engine_lib::CVizadivaFlaggedData expected;
    ASSERT_TRUE(expected.Calculate(*frame, aeolyx_engine_lib::CFilterCriteria(*frame), true));
    EXPECT_EQ(unit->m_asColumnLabels, expected.m_asColumnLabels);
    EXPECT_EQ(unit->m_asFlagIDs, expected.m_asFlagIDs);
    // The loop below indexes both tables with the expected bounds, so a differing row count has to
    // stop the test here.
    ASSERT_EQ(unit->m_Counts.GetRowCount(), expected.m_Counts.GetRowCount());
    for (std::size_t row = 0; row < expected.m_Counts.GetRowCount(); ++row) {
      for (std::size_t entry = 0; entry < expected.m_Counts.GetColumnCount(); ++entry) {
        EXPECT_EQ(unit->m_Counts(row, entry), expected.m_Counts(row, entry)) << row << ' ' << entry;
      }
    }
  }
  const std::vector<std::string>& flags = helper.m_flaggedObserved.m_asFlagIDs;
  const auto rime = std::find(flags.begin(), flags.end(), "Rime");
  // The iterator becomes a column index further down; at end() that index would lie one past the
  // last flag.
  ASSERT_NE(rime, flags.end());
  // The stretch's steps that hold a value: the default filter counts no
  // missing value.
  const std::vector<float>& values = m_pObserved->GetColumns().front()->GetValues();
  // The iterator range is half open, so begin + 18 is the end that matches the segment's inclusive
  // last step 17: 18 - 3 = 15 values are looked at.
  const auto valid = std::count_if(values.begin() + 3, values.begin() + 18,
                                   [](float value) { return value != aeolyx_engine_lib::MissingValue; });
  // Without a valid step in the stretch, the comparison below could pass as 0 against 0.
  EXPECT_GT(valid, 0);
  // Row 0 belongs to the frame's first column, the one flagged above, and the entry is the flag's
  // position in m_asFlagIDs.
  EXPECT_EQ(helper.m_flaggedObserved.m_Counts(0, static_cast<std::size_t>(rime - flags.begin())), valid);
}

TEST_F(IcingEventsHelperTest, DetectionsAndMatricesAreTheEngines) {
  CIcingEventsHelper helper(m_workbook, nullptr);
  // A second comparison built directly from the engine, fed with the helper's own settings, so a
  // difference below comes from how the helper runs the detections and not from the inputs.
  aeolyx_engine_lib::CVizadivaIcingComparison expected;
  expected.m_reference.DetectIcingEvents(m_workbook, helper.m_settingsReference);
  expected.RunObserved(m_workbook, helper.m_settingsObserved);
  const aeolyx_engine_lib::CVizadivaIcingEvents& observed = helper.m_comparison.m_observed;
  // The cases below dereference the expected formation chain, so its absence must end the test
  // before they are built.
  ASSERT_TRUE(observed.m_pFormationChain && expected.m_observed.m_pFormationChain);
  // Equal counts would also hold for two detections that found nothing; this makes the demo data
  // prove that there is ice to compare.
  EXPECT_GT(observed.m_nPresenceTimeSteps, 0u);
  EXPECT_EQ(observed.m_nFormationTimeSteps, expected.m_observed.m_nFormationTimeSteps);
  EXPECT_EQ(observed.m_nPresenceTimeSteps, expected.m_observed.m_nPresenceTimeSteps);
  EXPECT_EQ(observed.m_aMonthCounts.size(), expected.m_observed.m_aMonthCounts.size());
  EXPECT_EQ(helper.m_comparison.m_reference.m_nPresenceTimeSteps, expected.m_reference.m_nPresenceTimeSteps);
  EXPECT_GT(expected.m_reference.m_nFormationTimeSteps, 0u);
  // The references point into the helper and the expected comparison, which both live until the
  // end of the test.
  struct SCase {
    const aeolyx_engine_lib::CVizadivaConfusionMatrix& m_matrix;
    const CSegmentChain& m_observed;
    const CSegmentChain& m_reference;
    const wchar_t* m_sPositive;
    const wchar_t* m_sNegative;
  };
  const SCase cases[] = {
      {helper.m_matrixFormation, *expected.m_observed.m_pFormationChain, *expected.m_reference.m_pFormationChain,
       L"Ice Formation", L"No Ice Formation"},
      {helper.m_matrixPresence, *expected.m_observed.m_pPresenceChain, *expected.m_reference.m_pPresenceChain,
       L"Ice Presence", L"Ice Absence"},
  };
  for (const SCase& c : cases) {
    aeolyx_engine_lib::CVizadivaConfusionMatrix matrix;
    // The observed chain goes first and the reference second. The order matters because the matrix
    // keeps the hours of the first alone apart from those of the second alone.
    ASSERT_TRUE(expected.FillConfusionMatrix(c.m_observed, c.m_reference, matrix));
    EXPECT_EQ(c.m_matrix.m_sPositiveClass, c.m_sPositive);
    EXPECT_EQ(c.m_matrix.m_sNegativeClass, c.m_sNegative);
    EXPECT_FLOAT_EQ(c.m_matrix.m_fBoth, matrix.m_fBoth);
    EXPECT_FLOAT_EQ(c.m_matrix.m_fFirstOnly, matrix.m_fFirstOnly);
    EXPECT_FLOAT_EQ(c.m_matrix.m_fSecondOnly, matrix.m_fSecondOnly);
    EXPECT_FLOAT_EQ(c.m_matrix.m_fNeither, matrix.m_fNeither);
    // Rules out agreement between two matrices that are zero throughout.
    EXPECT_GT(matrix.m_fBoth + matrix.m_fFirstOnly + matrix.m_fSecondOnly + matrix.m_fNeither, 0.0f);
  }
}

// The lines over the steps where both columns of a pair hold values: the
// reference's gaps leave their steps out.
TEST_F(IcingEventsHelperTest, LinesOverTheConcurrentValidSteps) {
  CIcingEventsHelper helper(m_workbook, nullptr);
  // The made reference is missing wherever the observed data are.
  const auto present = [this](const char* columnID) {
    // Given that, counting the reference's own present values gives the number of concurrent pairs
    // without looking at the observed column.
    const std::vector<float>& values = m_pReference->FindColumnByID(columnID)->GetValues();
    return static_cast<std::uint64_t>(
        std::count_if(values.begin(), values.end(), [](float value) { return value != testing::kMissing; }));
  };
  struct SCase {
    const aeolyx_engine_lib::CRegressionResultsLLS& m_line;
    std::uint64_t m_nPairs;
    float m_fSlope;
    float m_fIntercept;
    std::size_t m_nValues;
  };
  // The made observed data follow the reference exactly: speed is 2 * reference + 1, so 5 gives
  // 11, and temperature is reference + 0.5, so -3 gives -2.5. That is why R2 is expected to be 1
  // within rounding.
  const SCase cases[] = {
      {helper.m_regressionSpeed, present("WS"), 2.0f, 1.0f, helper.m_afReferenceSpeeds.size()},
      {helper.m_regressionTemperature, present("T"), 1.0f, 0.5f, helper.m_afReferenceTemperatures.size()},
  };
  for (const SCase& c : cases) {
    EXPECT_TRUE(c.m_line.m_bValid);
    // A fit through a handful of points could reach the same slope by luck; the bound makes sure
    // the gaps leave plenty of pairs.
    EXPECT_GT(c.m_nPairs, 150u);
    EXPECT_EQ(c.m_line.m_iCount, c.m_nPairs);
    // The value list kept beside the line must have one entry per pair, the same number the
    // regression counted.
    EXPECT_EQ(c.m_nValues, c.m_nPairs);
    EXPECT_NEAR(c.m_line.m_fSlope, c.m_fSlope, 1e-4f);
    EXPECT_NEAR(c.m_line.m_fIntercept, c.m_fIntercept, 1e-3f);
    EXPECT_NEAR(c.m_line.m_fR2, 1.0f, 1e-5f);
  }
  // A reference moved a year on meets the observed period nowhere: the
  // lines are reset.
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    aeolyx_engine_lib::SDateTime later = m_pReference->GetReferenceDate();
    // Only the date of the first step moves. The columns keep their values, so what follows fails
    // for want of common dates and not for want of data.
    later.m_tp.m_iTicks += 366 * aeolyx_engine_lib::kTicksPerDay;
    m_pReference->SetTimeContext(aeolyx_engine_lib::CTimeContext(later, m_pReference->GetTimeStep()));
  }
  // The helper refers to the workbook and holds no copy, so it sees the new dates at once. The
  // lines from the constructor stay until the next call runs the analysis again.
  EXPECT_FALSE(helper.HaveOverlappingPeriods());
  EXPECT_FALSE(helper.RunCorrelationAnalysis());
  EXPECT_FALSE(helper.m_pSpeedPairs);
  EXPECT_FALSE(helper.m_regressionSpeed.m_bValid);
  // A reset line has slope 1, not 0, so m_bValid is what tells it from a fitted one.
  EXPECT_FLOAT_EQ(helper.m_regressionSpeed.m_fSlope, 1.0f);
  EXPECT_TRUE(helper.m_afObservedTemperatures.empty());
  // The result is NOT_CREATED and not NOT_SAVED: the adjusted copy already fails to come about,
  // before the unusable path could matter.
  EXPECT_EQ(helper.SaveAdjustedReferenceDataset("/nonexistent/never.aeolyx"), CIcingEventsHelper::NOT_CREATED);
}

// The saved copy holds the corrected reference inside its valid steps,
// missing and unflagged values outside them (a step flagged excluded
// included), and the icing flags of the reference settings; the open
// workbook keeps its reference as it was.
TEST_F(IcingEventsHelperTest, AdjustedReferenceSavedAsItsOwnWorkbook) {
  constexpr std::size_t kExcluded = 12;
  {
    aeolyx_engine_lib::CWorkbookChanger changer(m_workbook);
    m_pReference->GetFlagManagerForWriting(changer.WriteKey())
        .AddFlagIfNew(aeolyx_engine_lib::CFlag("Suspect", 2, true, false, ""));
    // A segment with equal ends covers one step. The flag sits on WS alone, so the temperature of
    // step 12 should still be corrected.
    m_pReference->FindColumnByID("WS")->GetFlaggedSegmentsForWriting(changer.WriteKey())
        .SetChain("Suspect", CSegmentChain(*m_pReference, CSegment(kExcluded, kExcluded)));
  }
  // Taken by value, so that a change to the open workbook's column during the save would show in
  // the comparison.
  const std::vector<float> speedBefore = m_pReference->FindColumnByID("WS")->GetValues();
  CIcingEventsHelper helper(m_workbook, nullptr);
  const aeolyx_engine_lib::testing::CScratchFolder folder;
  const std::string path = folder.File("adjusted.aeolyx");
  ASSERT_EQ(helper.SaveAdjustedReferenceDataset(path), CIcingEventsHelper::SAVED);
  EXPECT_EQ(m_pReference->FindColumnByID("WS")->GetValues(), speedBefore);

  // Reading the file back checks what was written, not what the helper held in memory.
  const std::unique_ptr<CWorkbook> pRead = aeolyx_engine_lib::OpenWorkbookFile(
      path, aeolyx_engine_lib::MakeWorkbookFileHeader(aeolyx_engine_lib::GetUserPreferences().GetFileCreatorInfo()));
  ASSERT_NE(pRead, nullptr);
  // The saved workbook holds the reference under its own ID and nothing else; the observed dataset
  // does not go along.
  ASSERT_EQ(pRead->GetDatasetIDs(false), std::vector<std::string>{testing::kReferenceID});
  const CDataFrame& frame = *pRead->FindDataset(testing::kReferenceID)->m_pDataFrame;
  struct SCase {
    const char* m_sColumn;
    const aeolyx_engine_lib::CRegressionResultsLLS& m_line;
    std::vector<std::size_t> m_anOutside;
  };
  std::vector<std::size_t> speedOutside = testing::kReferenceSpeedGaps;
  // The original still has a number at the excluded step, so the test for a missing value in the
  // loop would not catch it and the step has to be listed by hand.
  speedOutside.push_back(kExcluded);
  const SCase cases[] = {{"WS", helper.m_regressionSpeed, speedOutside},
                         {"T", helper.m_regressionTemperature, testing::kReferenceTemperatureGaps}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_sColumn);
    const aeolyx_engine_lib::CDataColumn& original = *m_pReference->FindColumnByID(c.m_sColumn);
    const aeolyx_engine_lib::CDataColumn& adjusted = *frame.FindColumnByID(c.m_sColumn);
    for (std::size_t i = 0; i < original.GetValues().size(); ++i) {
      // Step i is the same time in both columns, as the copy keeps the time steps. A present speed
      // of 4 should come back as about 4 * 2 + 1 = 9, while at step 12 the speed should be missing
      // whatever the original holds.
      const bool outside = original.GetValues()[i] == testing::kMissing ||
                           std::find(c.m_anOutside.begin(), c.m_anOutside.end(), i) != c.m_anOutside.end();
      const float expected =
          outside ? testing::kMissing : original.GetValues()[i] * c.m_line.m_fSlope + c.m_line.m_fIntercept;
      // An assertion, so a wrong line stops at its first step instead of reporting a failure for
      // the whole column.
      ASSERT_FLOAT_EQ(adjusted.GetValues()[i], expected) << i;
    }
    const CSegmentChain* pSuspect = adjusted.GetFlaggedSegments().FindChain("Suspect");
    // A chain that is absent and one that is there but empty both mean that no step is flagged, so
    // either will do.
    EXPECT_TRUE(pSuspect == nullptr || pSuspect->IsEmpty());
  }
  // The icing flags of the adjusted data: formation where the rate is
  // above the critical one below 0 °C.
  const CSegmentChain* pFormation = frame.FindColumnByID("WS")->GetFlaggedSegments().FindChain("Ice formation");
  ASSERT_NE(pFormation, nullptr);
  EXPECT_FALSE(pFormation->IsEmpty());
}

}  // namespace
}  // namespace ui
