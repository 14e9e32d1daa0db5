/*
 * Runs the by-speed, by-sector, by-month and by-hour generators on one small workbook and checks
 * which columns and steps each unit ends up with. The fixture builds the frames and a settings
 * object for North; a test adjusts these settings, calls GenerateVizadivas and reads the entries,
 * the counts of values used and the stored settings. The gaps in the speed columns sit at
 * different steps, so a count of 5 or 6 tells whether the common steps were applied. The expected
 * numbers depend on the exact fixture values, so a change to one of them has to be carried through
 * the tables of the tests below.
 */
#include "engine/analysis/statistics/turbulence/turbulence_caboodles.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using aeolyx_engine_lib::testing_support::M;
using testing::AddColumn;

// Three datasets on one grid of six 10-minute steps from midnight, 1 January:
// "North" has two speed columns with measured TI and a direction column,
// "South" one speed column with TI and no direction, "Calm" no turbulence
// data. Each speed column misses one step: WS60 of North the second, the
// South speed the fifth.
class TurbulenceCaboodles : public ::testing::Test {
 protected:
  // The TI columns have no gaps, so a missing step always comes from a speed column. North's WS80
  // is complete, which makes it the column that shows when another column's gap is forced on it:
  // its count drops from 6 to 5.
  void SetUp() override {
    CDataFrame& north = AddFrame("North", 0x0000AA);
    m_pNorth80 = &AddSpeed(north, "WS80", 80.0f, {5, 6, 7, 8, 9, 10}, {0.10f, 0.20f, 0.15f, 0.30f, 0.25f, 0.12f});
    m_pNorth60 = &AddSpeed(north, "WS60", 60.0f, {4, M, 6, 7, 8, 9}, {0.11f, 0.21f, 0.16f, 0.31f, 0.26f, 0.13f});
    m_pDirection = &AddColumn(north, "WD", ToCode(EMeasurementType::WD), 1, 78.0f);
    // With four sectors the six steps fall into north, east, east, south, west and north, so each
    // sector holds at least one step before filtering.
    m_pDirection->GetValuesForWriting(TestWriteKey()) = {0, 90, 90, 180, 270, 0};
    // The custom colour counts only with the automatic one switched off. WS80 stays automatic, so
    // the label test sees both kinds of column colour.
    m_pNorth60->SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
    m_pNorth60->SetCustomColor(0x123456);

    CDataFrame& south = AddFrame("South", 0x00BB00);
    m_pSouth = &AddSpeed(south, "WS", 80.0f, {3, 4, 6, 6, M, 8}, {0.20f, 0.18f, 0.16f, 0.14f, 0.12f, 0.10f});

    // Calm has a speed column but no linked TI, so the runs over all datasets must leave it out
    // and give two entries, not three.
    CDataFrame& calm = AddFrame("Calm", 0xCC0000);
    AddColumn(calm, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);

    // Built from North, the settings name that dataset and take WS80, WS60 and the direction WD
    // from it. Tests that change nothing here therefore run in the named-dataset mode.
    m_pSettings = std::make_unique<CVizadivaSettingsTurbulence>(north);
    // Without a minimum speed no step is lost for being slow, so the counts reflect gaps alone.
    // The one test that needs a minimum sets its own.
    m_pSettings->m_ofMinimumSpeedMPS.m_bIsSet = false;
    m_pSettings->m_iSectors = 4;
  }

  // The nickname equals the id because the labels of runs over all datasets start with the
  // dataset's name, which one test checks for South.
  CDataFrame& AddFrame(const std::string& id, std::uint32_t color) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, "2020-01-01T00:00:00Z", 6).m_pDataFrame;
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
    frame.GetMetadataForWriting(TestWriteKey()).m_crColor = color;
    return frame;
  }

  // Adds a speed column and a TI column of the same height and links the two. Both vectors need
  // six values, one for each step of the frame, with M marking a missing one.
  static CDataColumn& AddSpeed(CDataFrame& frame, const std::string& id, float height, std::vector<float> speeds,
                               std::vector<float> intensities) {
    CDataColumn& speed = AddColumn(frame, id, ToCode(EMeasurementType::HWS), 1, height);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    speed.GetValuesForWriting(TestWriteKey()) = std::move(speeds);
    CDataColumn& ti = AddColumn(frame, "TI" + id, ToCode(EMeasurementType::TI), 1, height);
    ti.GetValuesForWriting(TestWriteKey()) = std::move(intensities);
    // The link is what ties the intensities to this speed column; Calm, which has none, counts as
    // a dataset without turbulence data.
    testing::Link(speed, ti, LINK_TO_TI);
    return speed;
  }

  // No dataset of the workbook is called Nowhere, so the generators fall back to the primary speed
  // columns of the datasets with turbulence data: WS80 of North, then South's WS. WS60 takes no
  // part, as it is not primary.
  void ForAllDatasets(std::int32_t option) {
    m_pSettings->m_idDataset = "Nowhere";
    m_pSettings->m_FilterCriteria.m_concurrency.m_iMode = option;
  }

  CWorkbook m_workbook;
  // These pointers do not own the columns, which live in the workbook's frames, and are valid as
  // long as the fixture's workbook is.
  CDataColumn* m_pNorth80 = nullptr;
  CDataColumn* m_pNorth60 = nullptr;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pSouth = nullptr;
  std::unique_ptr<CVizadivaSettingsTurbulence> m_pSettings;
};

// What a run left that the concurrency cases tell apart.
struct SRun {
  // Borrowed from the generator, so it must not be read after the generator is destroyed or run
  // again.
  const CVizadivaSettingsTurbulence* m_pSettings = nullptr;
  std::vector<TriKey> m_akKeys;
  std::vector<std::uint64_t> m_anValuesUsed;
};

// Works for all four generators, since they share the signature of GenerateVizadivas and the names
// m_pSettings and m_aEntries.
template <class TCaboodle>
SRun RunGenerator(TCaboodle& caboodle, const CWorkbook& workbook, const CVizadivaSettingsTurbulence& settings) {
  caboodle.GenerateVizadivas(workbook, settings, "All data");
  SRun run;
  run.m_pSettings = caboodle.m_pSettings.get();
  for (const auto& entry : caboodle.m_aEntries) {
    // The by-sector entry has no m_key, so its speed key is read from the settings held by its
    // unit. The choice must be made at compile time, because the other branch would not compile
    // for that entry type.
    if constexpr (std::is_same_v<TCaboodle, CVizadivaTurbulenceBySectorCaboodle>) {
      run.m_akKeys.push_back(entry.m_turbulence.m_pSettings->m_akSpeedColumns.front());
    } else {
      run.m_akKeys.push_back(entry.m_key);
    }
    run.m_anValuesUsed.push_back(entry.m_turbulence.m_nValuesUsed);
  }
  return run;
}

TEST_F(TurbulenceCaboodles, CommonStepsOnlyForTheMatchingConcurrencyOption) {
  const TriKey north80 = m_pNorth80->GetTriKey();
  const TriKey north60 = m_pNorth60->GetTriKey();
  const TriKey south = m_pSouth->GetTriKey();
  // Values used per unit, by speed, sector, month and hour. Without common
  // steps each unit keeps the steps its own columns have: the by-sector
  // and by-hour units do not need the speed itself, and South has no
  // direction for the by-sector unit.
  using SUsed = std::vector<std::uint64_t>;
  struct SCase {
    bool m_bNamed;
    std::int32_t m_iOption;
    bool m_bCommon;
    std::vector<TriKey> m_akKeys;
    // First index: the generator, in the order speed, sector, month, hour. Second index: the unit,
    // in column order.
    SUsed m_anUsed[4];
  };
  // Worked example for the named dataset: WS60 lacks the second step, so without common steps by
  // speed gives 6 and 5, while by sector gives 6 and 6. Within datasets that step is taken from
  // WS80 too, and all counts become 5. Across datasets South's missing fifth step does the same to
  // North, and South's by-sector unit stays at 0 for want of a direction.
  const SCase cases[] = {
      {true, CConcurrencyRequirement::NONE, false, {north80, north60}, {{6, 5}, {6, 6}, {6, 5}, {6, 6}}},
      {true, CConcurrencyRequirement::WITHIN_DATASETS, true, {north80, north60}, {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
      {true, CConcurrencyRequirement::ACROSS_DATASETS, false, {north80, north60}, {{6, 5}, {6, 6}, {6, 5}, {6, 6}}},
      {false, CConcurrencyRequirement::WITHIN_DATASETS, false, {north80, south}, {{6, 5}, {6, 0}, {6, 5}, {6, 6}}},
      {false, CConcurrencyRequirement::ACROSS_DATASETS, true, {north80, south}, {{5, 5}, {5, 0}, {5, 5}, {5, 5}}},
  };
  for (const SCase& test : cases) {
    SCOPED_TRACE(::testing::Message() << "named " << test.m_bNamed << ", option " << test.m_iOption);
    if (test.m_bNamed) {
      m_pSettings->m_idDataset = "North";
      m_pSettings->m_FilterCriteria.m_concurrency.m_iMode = test.m_iOption;
    } else {
      ForAllDatasets(test.m_iOption);
    }
    // Fresh generators for each case keep entries of the previous one out. They must also outlive
    // the runs below, which point into their settings.
    CVizadivaTurbulenceBySpeedCaboodle bySpeed;
    CVizadivaTurbulenceBySectorCaboodle bySector;
    CVizadivaTurbulenceByMonthCaboodle byMonth;
    CVizadivaTurbulenceByHourCaboodle byHour;
    // This order has to match the first index of m_anUsed, since the loop compares the two by
    // position.
    const SRun runs[] = {RunGenerator(bySpeed, m_workbook, *m_pSettings), RunGenerator(bySector, m_workbook, *m_pSettings),
                         RunGenerator(byMonth, m_workbook, *m_pSettings), RunGenerator(byHour, m_workbook, *m_pSettings)};
    for (std::size_t k = 0; k < std::size(runs); ++k) {
      SCOPED_TRACE(::testing::Message() << "generator " << k);
      ASSERT_NE(runs[k].m_pSettings, nullptr);
      // A segment chain in the stored filter is the mark of common steps. The fixture's own filter
      // has none, so its presence shows that the generator narrowed the filter.
      EXPECT_EQ(runs[k].m_pSettings->m_FilterCriteria.GetSegmentChain() != nullptr, test.m_bCommon);
      EXPECT_EQ(runs[k].m_akKeys, test.m_akKeys);
      EXPECT_EQ(runs[k].m_anValuesUsed, test.m_anUsed[k]);
    }
  }
}

TEST_F(TurbulenceCaboodles, LabelsColoursAndDirectionKeys) {
  // A key in an existing dataset but with a column that North does not have.
  const TriKey gone("North", "", "Gone");
  m_pSettings->m_akSpeedColumns.push_back(gone);
  CVizadivaTurbulenceByMonthCaboodle byMonth;
  CVizadivaTurbulenceBySectorCaboodle bySector;
  byMonth.GenerateVizadivas(m_workbook, *m_pSettings, "");
  bySector.GenerateVizadivas(m_workbook, *m_pSettings, "");
  // One dataset: the columns' own labels and colours, the settings'
  // direction for every unit; a column not found keeps its entry.
  ASSERT_EQ(byMonth.m_aEntries.size(), 3u);
  ASSERT_EQ(bySector.m_aEntries.size(), 3u);
  const std::string labels[] = {"WS80", "WS60", ""};
  // The three sources of a colour in a named dataset: the automatic one for WS80, the custom one
  // set in SetUp for WS60, and 255 for the column that does not exist.
  const std::int32_t colors[] = {static_cast<std::int32_t>(m_pNorth80->GetAutomaticColor()), 0x123456, 255};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(byMonth.m_aEntries[k].m_sLabel, labels[k]);
    EXPECT_EQ(byMonth.m_aEntries[k].m_iColor, colors[k]);
    EXPECT_EQ(bySector.m_aEntries[k].m_sLabel, labels[k]);
    EXPECT_EQ(bySector.m_aEntries[k].m_iColor, colors[k]);
    EXPECT_EQ(bySector.m_aEntries[k].m_kDirection, m_pDirection->GetTriKey());
    // The generator leaves the second key alone, so it must still equal a default-constructed one.
    EXPECT_EQ(bySector.m_aEntries[k].m_kSecond, TriKey());
  }
  EXPECT_EQ(byMonth.m_aEntries[2].m_key, gone);
  EXPECT_EQ(byMonth.m_aEntries[2].m_turbulence.m_nValuesUsed, 0u);

  // All datasets: labels with the datasets' names, the datasets' colours,
  // each dataset's own primary direction (none for South).
  ForAllDatasets(CConcurrencyRequirement::NONE);
  // The same generators run again on purpose: the three entries of the first run must be replaced,
  // leaving two and not five.
  byMonth.GenerateVizadivas(m_workbook, *m_pSettings, "");
  bySector.GenerateVizadivas(m_workbook, *m_pSettings, "");
  ASSERT_EQ(byMonth.m_aEntries.size(), 2u);
  ASSERT_EQ(bySector.m_aEntries.size(), 2u);
  EXPECT_EQ(byMonth.m_aEntries[0].m_sLabel, m_pNorth80->GetLabel(true));
  EXPECT_EQ(byMonth.m_aEntries[1].m_sLabel, m_pSouth->GetLabel(true));
  // A result of 0 from rfind with start position 0 means that the label begins with the text.
  EXPECT_EQ(byMonth.m_aEntries[1].m_sLabel.rfind("South", 0), 0u);
  EXPECT_EQ(bySector.m_aEntries[0].m_sLabel, byMonth.m_aEntries[0].m_sLabel);
  EXPECT_EQ(byMonth.m_aEntries[0].m_iColor, 0x0000AA);
  EXPECT_EQ(bySector.m_aEntries[1].m_iColor, 0x00BB00);
  EXPECT_EQ(bySector.m_aEntries[0].m_kDirection, m_pDirection->GetTriKey());
  EXPECT_EQ(bySector.m_aEntries[1].m_kDirection, TriKey());
  // An empty direction key leaves nothing to bin on, so South's unit has no bins at all instead of
  // four empty ones.
  EXPECT_EQ(bySector.m_aEntries[1].m_turbulence.GetNumberOfBins(), 0u);
}

// Across datasets with a 5.5 m/s minimum, the common steps are those at
// which both North (WS80) and South reach it: the third, fourth and sixth.
TEST_F(TurbulenceCaboodles, UnitsBinTheTIsOfTheCommonSteps) {
  ForAllDatasets(CConcurrencyRequirement::ACROSS_DATASETS);
  // At 5.5 WS80 fails just the first step (5). South fails the first two (3 and 4) and has its gap
  // at the fifth, so South decides most of what is removed.
  m_pSettings->m_ofMinimumSpeedMPS = COptionalFloat(5.5f, true);
  CVizadivaTurbulenceByMonthCaboodle byMonth;
  CVizadivaTurbulenceByHourCaboodle byHour;
  CVizadivaTurbulenceBySectorCaboodle bySector;
  CVizadivaTurbulenceBySpeedCaboodle bySpeed;
  byMonth.GenerateVizadivas(m_workbook, *m_pSettings, "");
  byHour.GenerateVizadivas(m_workbook, *m_pSettings, "");
  bySector.GenerateVizadivas(m_workbook, *m_pSettings, "");
  bySpeed.GenerateVizadivas(m_workbook, *m_pSettings, "");
  ASSERT_EQ(byMonth.m_aEntries.size(), 2u);
  ASSERT_EQ(byHour.m_aEntries.size(), 2u);

  // North: TIs 0.15, 0.30, 0.12; South: 0.16, 0.14, 0.10. Sample standard
  // deviations; log-normal from the logarithms' mean and sample deviation.
  struct SExpected {
    float m_fMean, m_fSD, m_fNormalP90, m_fLogNormalP90, m_fObservedP50, m_fObservedP90;
  };
  // For North the squared deviations 0.0016, 0.0121 and 0.0049 add up to 0.0186; halved, their
  // root is 0.0964365. The normal P90 is 0.19 + 1.28 x 0.0964365 = 0.3134387, and the log-normal
  // one applies the same 1.28 to the logarithms before taking the exponential. The observed P50 is
  // the middle of the three sorted values and the observed P90 the largest.
  const SExpected expected[] = {{0.19f, 0.0964365f, 0.3134387f, 0.3234047f, 0.15f, 0.30f},
                                {0.1333333f, 0.0305505f, 0.1724380f, 0.1783956f, 0.14f, 0.16f}};
  for (std::size_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const CVizadivaTurbulenceBin& january = byMonth.m_aEntries[k].m_turbulence.m_aBins[0];
    EXPECT_EQ(january.m_nCount, 3u);
    EXPECT_NEAR(january.m_fMean, expected[k].m_fMean, 1e-6f);
    EXPECT_NEAR(january.m_fSD, expected[k].m_fSD, 1e-6f);
    EXPECT_NEAR(january.m_NormalKeyTIs.m_fP90, expected[k].m_fNormalP90, 1e-6f);
    EXPECT_NEAR(january.m_LogNormalKeyTIs.m_fP90, expected[k].m_fLogNormalP90, 1e-5f);
    EXPECT_FLOAT_EQ(january.m_EmpiricalKeyTIs.m_fP50, expected[k].m_fObservedP50);
    EXPECT_FLOAT_EQ(january.m_EmpiricalKeyTIs.m_fP90, expected[k].m_fObservedP90);
    // With three values the observed P90 is also the maximum, so one expected figure serves both
    // checks.
    EXPECT_FLOAT_EQ(january.m_fMax, expected[k].m_fObservedP90);
    EXPECT_EQ(byMonth.m_aEntries[k].m_turbulence.m_nValuesUsed, 3u);
    // The steps run from 00:00 to 00:50 on 1 January, so hour 0 and January hold the same values.
    // Their figures are therefore compared exactly, without a tolerance.
    const CVizadivaTurbulenceBin& midnight = byHour.m_aEntries[k].m_turbulence.m_aBins[0];
    EXPECT_EQ(midnight.m_nCount, 3u);
    EXPECT_EQ(midnight.m_fMean, january.m_fMean);
    EXPECT_EQ(midnight.m_NormalKeyTIs.m_fP90, january.m_NormalKeyTIs.m_fP90);
  }

  // North by sector: east 0.15, south 0.30, north 0.12, nothing west.
  const CVizadivaTurbulenceBySector& north = bySector.m_aEntries[0].m_turbulence;
  ASSERT_EQ(north.GetNumberOfBins(), 4u);
  // The common steps have directions 90, 180 and 0, and the bins start at north and go clockwise.
  // The empty west sector must give MissingValue, not 0; the vector comparison relies on that
  // value being equal to itself.
  EXPECT_EQ(north.GetMeanTIs(), (std::vector<float>{0.12f, 0.15f, 0.30f, MissingValue}));

  // By speed the minimum is no part of the common steps: only South's gap
  // is removed.
  ASSERT_EQ(bySpeed.m_aEntries.size(), 2u);
  // The 5 m/s step stays in although it is below the minimum, so the count is 5 where the month
  // and hour units have 3.
  EXPECT_EQ(bySpeed.m_aEntries[0].m_turbulence.m_nValuesUsed, 5u);
}

// The sector, speed and hour bins computed side by side equal one
// thread's.
TEST_F(TurbulenceCaboodles, EveryCoreGivesTheOneThreadBins) {
  ForAllDatasets(CConcurrencyRequirement::NONE);
  // Element 0 holds the run with the normal threading, element 1 the run confined to this thread.
  CVizadivaTurbulenceBySectorCaboodle bySector[2];
  CVizadivaTurbulenceBySpeedCaboodle bySpeed[2];
  CVizadivaTurbulenceByHourCaboodle byHour[2];
  bySector[0].GenerateVizadivas(m_workbook, *m_pSettings, "");
  bySpeed[0].GenerateVizadivas(m_workbook, *m_pSettings, "");
  byHour[0].GenerateVizadivas(m_workbook, *m_pSettings, "");
  {
    // The restriction lasts as long as this object, so it needs a name and its own block; the
    // three runs have to stay inside the braces.
    const utilities::CPiecesStayOnThisThread oneThread;
    bySector[1].GenerateVizadivas(m_workbook, *m_pSettings, "");
    bySpeed[1].GenerateVizadivas(m_workbook, *m_pSettings, "");
    byHour[1].GenerateVizadivas(m_workbook, *m_pSettings, "");
  }
  // Takes the common base of the units, so one comparison serves all three kinds. A failed ASSERT
  // leaves just this lambda, which is why it returns nothing.
  const auto expectSame = [](const CVizadivaTurbulenceSingle& a, const CVizadivaTurbulenceSingle& b) {
    ASSERT_EQ(a.GetNumberOfBins(), b.GetNumberOfBins());
    EXPECT_EQ(a.m_nValuesUsed, b.m_nValuesUsed);
    for (std::size_t k = 0; k < a.GetNumberOfBins(); ++k) {
      const CVizadivaTurbulenceBin& x = a.GetBin(k);
      const CVizadivaTurbulenceBin& y = b.GetBin(k);
      // Exact equality is intended: splitting the work over threads must not change even the last
      // digit of a figure. Empty bins pass because their values are the same on both sides.
      EXPECT_TRUE(x.m_nCount == y.m_nCount && x.m_fMean == y.m_fMean && x.m_fSD == y.m_fSD &&
                  x.m_LogNormalKeyTIs.m_fP90 == y.m_LogNormalKeyTIs.m_fP90 &&
                  x.m_EmpiricalKeyTIs.m_fP90 == y.m_EmpiricalKeyTIs.m_fP90)
          << k;
    }
  };
  ASSERT_EQ(bySector[0].m_aEntries.size(), bySector[1].m_aEntries.size());
  ASSERT_EQ(bySpeed[0].m_aEntries.size(), bySpeed[1].m_aEntries.size());
  // Without this check the loops below would pass without comparing anything if no entries were
  // made.
  ASSERT_FALSE(bySpeed[0].m_aEntries.empty());
  for (std::size_t k = 0; k < bySector[0].m_aEntries.size(); ++k) {
    expectSame(bySector[0].m_aEntries[k].m_turbulence, bySector[1].m_aEntries[k].m_turbulence);
  }
  for (std::size_t k = 0; k < bySpeed[0].m_aEntries.size(); ++k) {
    expectSame(bySpeed[0].m_aEntries[k].m_turbulence, bySpeed[1].m_aEntries[k].m_turbulence);
  }
  ASSERT_EQ(byHour[0].m_aEntries.size(), byHour[1].m_aEntries.size());
  ASSERT_FALSE(byHour[0].m_aEntries.empty());
  for (std::size_t k = 0; k < byHour[0].m_aEntries.size(); ++k) {
    expectSame(byHour[0].m_aEntries[k].m_turbulence, byHour[1].m_aEntries[k].m_turbulence);
  }
}

TEST_F(TurbulenceCaboodles, DescriptionAndRunsWithoutKeys) {
  CVizadivaTurbulenceBySpeedCaboodle bySpeed;
  CVizadivaTurbulenceBySectorCaboodle bySector;
  // Before the first run there is no entry to take a description from and there are no stored
  // settings.
  EXPECT_EQ(bySpeed.GetDescription(), "");
  EXPECT_EQ(bySector.m_pSettings, nullptr);
  const std::string description = "Flags: 'Icing' excluded; 1 Jan 2020 to 2 Jan 2020";
  bySpeed.GenerateVizadivas(m_workbook, *m_pSettings, description);
  bySector.GenerateVizadivas(m_workbook, *m_pSettings, description);
  EXPECT_EQ(bySpeed.GetDescription(), description);
  EXPECT_EQ(bySector.GetDescription(), description);
  CVizadivaTurbulenceByHourCaboodle byHour;
  CVizadivaTurbulenceByMonthCaboodle byMonth;
  EXPECT_EQ(byHour.GetDescription(), "");
  byHour.GenerateVizadivas(m_workbook, *m_pSettings, description);
  byMonth.GenerateVizadivas(m_workbook, *m_pSettings, description);
  EXPECT_EQ(byHour.GetDescription(), description);
  EXPECT_EQ(byMonth.GetDescription(), description);

  // A later run without keys drops the earlier entries and keeps the
  // settings it was given.
  m_pSettings->m_akSpeedColumns.clear();
  // This option asks for common steps in a named dataset, but with no speed keys there is nothing
  // to intersect, so the filter must be stored without a segment chain.
  m_pSettings->m_FilterCriteria.m_concurrency.m_iMode = CConcurrencyRequirement::WITHIN_DATASETS;
  bySpeed.GenerateVizadivas(m_workbook, *m_pSettings, description);
  bySector.GenerateVizadivas(m_workbook, *m_pSettings, description);
  EXPECT_TRUE(bySpeed.m_aEntries.empty());
  EXPECT_TRUE(bySector.m_aEntries.empty());
  // The description was passed to this run too, but it is read from the first entry's unit and so
  // disappears with the entries.
  EXPECT_EQ(bySpeed.GetDescription(), "");
  ASSERT_NE(bySector.m_pSettings, nullptr);
  EXPECT_EQ(bySector.m_pSettings->m_FilterCriteria.GetSegmentChain(), nullptr);
  EXPECT_EQ(bySector.m_pSettings->m_idDataset, "North");
}

}  // namespace
}  // namespace aeolyx_engine_lib
