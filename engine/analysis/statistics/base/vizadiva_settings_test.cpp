/*
 * Checks the defaults, copying and comparison of four settings classes, and the filters that the
 * turbulence settings build from a minimum speed. The fixture fills one workbook with a dataset
 * "Mast", and the tests read its columns back through the settings' constructors. Most filter
 * checks build the expected CFilterCriteria by hand and compare it whole, so an extra, absent or
 * differently scaled criterion fails the test. Columns in other units get workbooks of their own,
 * outside the fixture.
 */
#include "engine/analysis/statistics/base/vizadiva_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/analysis/statistics/gapfill/vizadiva_settings_representative_year.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_inflow_angle.h"
#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;
using testing::AddDataset;

constexpr const char* kStart = "2021-03-01T00:00:00Z";

// Adds a column of type 3, the type the turbulence settings collect as horizontal speed. With the
// default unit code 2 a minimum of 3 reaches the filter as 3.0, unscaled; other codes make
// BuildCriteria convert it.
CDataColumn& AddSpeed(CDataFrame& frame, const std::string& id, float height, std::int32_t subtype = 1,
                      std::int32_t units = 2) {
  CDataColumn& column = AddColumn(frame, id, 3, subtype, height);
  column.GetUnitsForWriting(TestWriteKey()).m_iUnits = units;
  return column;
}

class AnalysisSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The dataset keeps ownership of the frame; m_pMast is a borrowed pointer into m_workbook and
    // must not outlive it.
    m_pMast = AddDataset(m_workbook, "Mast", kStart, 6).m_pDataFrame.get();
    AddSpeed(*m_pMast, "WS80", 80.0f);
    // Same type and height as WS80 but subtype 2, so it is listed among the speed columns yet
    // takes no minimum speed.
    AddSpeed(*m_pMast, "WS80SD", 80.0f, 2);
    AddSpeed(*m_pMast, "WS60", 60.0f);
    AddColumn(*m_pMast, "WD78", 5, 1, 78.0f);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pMast = nullptr;
};

TEST_F(AnalysisSettings, CommonSettingsTakeTheDatasetsPrimaryColumns) {
  const CVizadivaSettings settings(*m_workbook.GetDataset("Mast"));
  const CDataFrameQuery query(m_pMast);
  // The expected key comes from the same query a caller would use, so this test does not fix which
  // speed column counts as primary. Value, bin and second bin column all start on it.
  const TriKey speed = query.GetPrimaryColumn(3)->GetTriKey();
  EXPECT_EQ(settings.m_idDataset, "Mast");
  EXPECT_EQ(settings.m_kValueColumn, speed);
  EXPECT_EQ(settings.m_kBinColumn, speed);
  EXPECT_EQ(settings.m_kSecondBinColumn, speed);
  EXPECT_EQ(settings.m_kWDColumn.m_sColumnID, "WD78");
  EXPECT_EQ(settings.m_iSectors, 16u);
  EXPECT_FALSE(settings.m_bMonthsOfYear);
  // Year and month both hold -1 in fresh settings, a value no calendar month has.
  EXPECT_EQ(settings.m_YearMonth.m_iYear, -1);
  EXPECT_EQ(settings.m_YearMonth.m_iMonthOneIndexed, -1);
  EXPECT_FALSE(settings.m_BinSettings.m_fBinWidth.m_bIsSet);
  EXPECT_TRUE(settings.m_FilterCriteria == CFilterCriteria(*m_pMast));
}

TEST_F(AnalysisSettings, WorkbookSettingsTakeTheFirstActiveDataset) {
  // With Mast inactive, Lidar becomes the first active dataset although it was added second.
  m_workbook.GetDataset("Mast")->m_bActive = false;
  CDataFrame& lidar = *AddDataset(m_workbook, "Lidar", kStart, 6).m_pDataFrame;
  AddSpeed(lidar, "HWS100", 100.0f);
  const CVizadivaSettings settings(m_workbook);
  EXPECT_EQ(settings.m_idDataset, "Lidar");
  EXPECT_EQ(settings.m_kValueColumn, TriKey("Lidar", "", "HWS100"));
  // Lidar has no direction column, so the key stays empty instead of falling back to WD78 of the
  // inactive Mast.
  EXPECT_TRUE(settings.m_kWDColumn.m_sColumnID.empty());
  EXPECT_TRUE(settings.m_FilterCriteria == CFilterCriteria(m_workbook));

  // Without an active dataset the columns stay as they were.
  m_workbook.GetDataset("Lidar")->m_bActive = false;
  CVizadivaSettings kept = settings;
  // Values away from the defaults show that the reset still runs for these members when no dataset
  // is active: 8 returns to 16 and true to false, while dataset and column keys remain.
  kept.m_iSectors = 8;
  kept.m_bMonthsOfYear = true;
  kept.ResetToWorkbook(m_workbook);
  EXPECT_EQ(kept.m_idDataset, "Lidar");
  EXPECT_EQ(kept.m_kValueColumn, TriKey("Lidar", "", "HWS100"));
  EXPECT_EQ(kept.m_iSectors, 16u);
  EXPECT_FALSE(kept.m_bMonthsOfYear);
}

// A copy compares equal; every compared member tells a change, the year
// and month do not.
TEST_F(AnalysisSettings, CommonSettingsCopyAndCompare) {
  const CVizadivaSettings original(*m_workbook.GetDataset("Mast"));
  // Each entry alters one member, so a failure's printed index names the member that the
  // comparison overlooks. A new compared member needs an entry here, or its absence from the
  // comparison goes unnoticed.
  const std::function<void(CVizadivaSettings&)> changes[] = {
      [](CVizadivaSettings& s) { s.m_idDataset = "Other"; },
      [](CVizadivaSettings& s) { s.m_kValueColumn.m_sColumnID = "X"; },
      [](CVizadivaSettings& s) { s.m_kBinColumn.m_sColumnID = "X"; },
      [](CVizadivaSettings& s) { s.m_kSecondBinColumn.m_sColumnID = "X"; },
      [](CVizadivaSettings& s) { s.m_BinSettings.m_fBinWidth = COptionalFloat(1.0f, true); },
      [](CVizadivaSettings& s) { s.m_SecondBinSettings.m_bFirstBinHalfWidth = true; },
      [](CVizadivaSettings& s) { s.m_bMonthsOfYear = true; },
      [](CVizadivaSettings& s) { s.m_kWDColumn = TriKey(); },
      [](CVizadivaSettings& s) { s.m_iSectors = 12; },
      [](CVizadivaSettings& s) { s.m_akColumns.push_back(TriKey("Mast", "", "WS60")); },
      [](CVizadivaSettings& s) { s.m_aidSelectedFlags.insert("Icing"); },
      [](CVizadivaSettings& s) { s.m_FilterCriteria.AddDataCriterionAtLeast(TriKey("Mast", "", "WS60"), 3.0f); },
  };
  CVizadivaSettings copy(original);
  EXPECT_FALSE(copy != original);
  copy.m_YearMonth = CYearMonth(2021, 3);
  EXPECT_FALSE(copy != original);
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    // A fresh copy per round keeps earlier changes from hiding a member that is not compared.
    CVizadivaSettings changed(original);
    changes[i](changed);
    EXPECT_TRUE(changed != original) << i;
    // Assignment has to bring back the member just changed, which covers the key list, flag set
    // and filter as well as the plain values.
    changed = original;
    EXPECT_FALSE(changed != original) << i;
  }
}

TEST_F(AnalysisSettings, TurbulenceSettingsAndTheirDefaults) {
  CVizadivaSettingsTurbulence settings(*m_pMast);
  EXPECT_EQ(settings.m_idDataset, "Mast");
  // The three are WS80, WS80SD and WS60. The assertion stops the test before index 1 is read from
  // a shorter list.
  ASSERT_EQ(settings.m_akSpeedColumns.size(), 3u);  // every horizontal speed column, in frame order
  EXPECT_EQ(settings.m_akSpeedColumns[1].m_sColumnID, "WS80SD");
  EXPECT_EQ(settings.m_kWDColumn.m_sColumnID, "WD78");
  EXPECT_EQ(settings.m_iSectors, 16);
  EXPECT_TRUE(settings.m_BinSettings.m_fBinWidth.m_bIsSet);
  EXPECT_EQ(settings.m_BinSettings.m_fBinWidth.m_fValue, 1.0f);
  EXPECT_TRUE(settings.m_BinSettings.m_bFirstBinHalfWidth);
  EXPECT_TRUE(settings.m_ofMinimumSpeedMPS.m_bIsSet);
  EXPECT_EQ(settings.m_ofMinimumSpeedMPS.m_fValue, 3.0f);
  EXPECT_FALSE(settings.m_bOnly15MpsBin);

  // The defaults keep the speed columns and the bin start.
  settings.m_BinSettings.m_fBinStart = COptionalFloat(0.5f, true);
  // Moved off their defaults so that SetDefaults has something to undo.
  settings.m_bOnly15MpsBin = true;
  settings.m_iSectors = 4;
  settings.SetDefaults();
  // SetDefaults also clears the dataset and direction column that the constructor took from the
  // frame, so code that still needs them has to set them after the call.
  EXPECT_TRUE(settings.m_idDataset.empty());
  EXPECT_TRUE(settings.m_kWDColumn.m_sColumnID.empty());
  EXPECT_EQ(settings.m_akSpeedColumns.size(), 3u);
  EXPECT_TRUE(settings.m_BinSettings.m_fBinStart.m_bIsSet);
  EXPECT_FALSE(settings.m_bOnly15MpsBin);
  EXPECT_EQ(settings.m_iSectors, 16);

  // Taken while the bin start is 0.5 and set, so the bin settings are compared with a value that
  // differs from the defaults.
  const CVizadivaSettingsTurbulence copy(settings);
  EXPECT_EQ(copy.m_akSpeedColumns, settings.m_akSpeedColumns);
  EXPECT_TRUE(copy.m_BinSettings == settings.m_BinSettings);
  EXPECT_TRUE(copy.m_ofMinimumSpeedMPS == settings.m_ofMinimumSpeedMPS);
  EXPECT_TRUE(copy.m_FilterCriteria == settings.m_FilterCriteria);
}

TEST_F(AnalysisSettings, TurbulenceMinimumSpeedOnEachSpeedMean) {
  CVizadivaSettingsTurbulence settings(*m_pMast);
  // Only means of horizontal speed take the minimum; unknown IDs are skipped.
  CFilterCriteria expected(settings.m_FilterCriteria);
  expected.AddDataCriterionAtLeast(TriKey("Mast", "", "WS80"), 3.0f);
  // Of the four IDs, WS80SD fails on its subtype, WD78 on its type and "None" matches no column,
  // which leaves one criterion, WS80 at least 3.
  EXPECT_TRUE(settings.BuildCriteria(*m_pMast, {"WS80", "WS80SD", "WD78", "None"}) == expected);
  // The key variant must also skip a dataset that does not exist and a key whose middle part,
  // "R9", matches nothing, even though Mast has a WS80.
  EXPECT_TRUE(settings.BuildCriteriaForKeys(
                  m_workbook, {TriKey("Mast", "", "WS80"), TriKey("Mast", "", "WD78"), TriKey("Gone", "", "WS80"),
                               TriKey("Mast", "R9", "WS80")}) == expected);

  // An unset minimum returns the settings' own filter unchanged, though both columns are speed
  // means.
  settings.m_ofMinimumSpeedMPS.m_bIsSet = false;
  EXPECT_TRUE(settings.BuildCriteria(*m_pMast, {"WS80", "WS60"}) == settings.m_FilterCriteria);
}

TEST(TurbulenceSettings, MinimumSpeedInEachColumnsUnit) {
  CWorkbook workbook;
  CDataFrame& frame = *AddDataset(workbook, "Mph", kStart, 6).m_pDataFrame;
  AddSpeed(frame, "WS80", 80.0f, 1, 5);  // miles per hour
  // Built before WS60 joins the frame; the later call still covers that column because the
  // criteria follow the IDs passed in, not the stored speed list.
  const CVizadivaSettingsTurbulence settings(frame);
  CFilterCriteria expected(settings.m_FilterCriteria);
  // The minimum is held in metres per second and the data stay in their own unit, so the threshold
  // is what gets converted: 3 m/s becomes about 6.71 mph.
  expected.AddDataCriterionAtLeast(TriKey("Mph", "", "WS80"), 3.0f * 2.236936f);  // the table's factor
  EXPECT_TRUE(settings.BuildCriteriaForKeys(workbook, {TriKey("Mph", "", "WS80")}) == expected);

  // A second speed in knots behind the first in mph gets its own threshold.
  AddSpeed(frame, "WS60", 60.0f, 1, 6);
  CFilterCriteria both(settings.m_FilterCriteria);
  both.AddDataCriterionAtLeast(TriKey("Mph", "", "WS80"), 3.0f * 2.236936f);
  // In knots the same 3 m/s is about 5.83; reusing the first column's factor would give 6.71 here
  // and fail.
  both.AddDataCriterionAtLeast(TriKey("Mph", "", "WS60"), 3.0f * 1.94384f);
  EXPECT_TRUE(settings.BuildCriteria(frame, {"WS80", "WS60"}) == both);

  // A speed column whose unit does not convert gets a threshold no value meets.
  CDataFrame& odd = *AddDataset(workbook, "Odd", kStart, 6).m_pDataFrame;
  AddSpeed(odd, "WS80", 80.0f, 1, 23);  // metres
  const CFilterCriteria filter = CVizadivaSettingsTurbulence(odd).BuildCriteria(odd, {"WS80"});
  // The criterion must still be present: dropping it would let values of the unconvertible column
  // through unfiltered. The check is on the referenced key and leaves the threshold itself open.
  EXPECT_EQ(filter.GetReferencedColumnKeys(), std::vector<TriKey>{TriKey("Odd", "", "WS80")});
}

TEST_F(AnalysisSettings, InflowAngleSensorPairs) {
  const CVizadivaSettingsInflowAngle settings(*m_pMast);
  // Unlike the common settings, these leave the direction column empty although the frame has
  // WD78.
  EXPECT_TRUE(settings.m_idWDColumn.empty());
  EXPECT_EQ(settings.m_iSectors, 16u);
  EXPECT_TRUE(settings.m_aSensorPairs.empty());
  EXPECT_TRUE(settings.m_FilterCriteria == CFilterCriteria(*m_pMast));

  CVizadivaSettingsInflowAngle::CSensorPair pair;
  EXPECT_EQ(pair.m_fHeightInMetres, -1.0f);
  CDataColumn& vertical = *m_pMast->FindColumnByID("WS60");
  // WS60 gets a custom colour while WS80 stays automatic, so one call to SetColumns exercises both
  // colour sources.
  vertical.SetBoolProperty(CDataColumn::AUTOMATIC_COLOR, false);
  vertical.SetCustomColor(0x123456);
  // The vertical column comes before the horizontal one. Both are plain strings, so swapped
  // arguments would compile and exchange the sensors.
  pair.SetColumns(*m_pMast, "WS60", "WS80");
  EXPECT_EQ(pair.m_idHWSColumn, "WS80");
  EXPECT_EQ(pair.m_idVWSColumn, "WS60");
  // The pair's height is the vertical sensor's 60, not the horizontal sensor's 80.
  EXPECT_FLOAT_EQ(pair.m_fHeightInMetres, 60.0f);
  EXPECT_EQ(pair.m_sHWSLabel, m_pMast->FindColumnByID("WS80")->GetLabel(false));
  EXPECT_EQ(pair.m_iVWSColor, 0x123456);
  EXPECT_EQ(pair.m_iHWSColor, static_cast<std::int32_t>(m_pMast->FindColumnByID("WS80")->GetAutomaticColor()));

  // The pair is reused on purpose: an unknown column has to clear the label and colour left by the
  // previous call.
  pair.SetColumns(*m_pMast, "WS60", "Gone");
  EXPECT_TRUE(pair.m_sHWSLabel.empty());
  EXPECT_EQ(pair.m_iHWSColor, 0);
}

TEST_F(AnalysisSettings, RepresentativeYearDefaultsAndEquality) {
  const CVizadivaSettingsRepresentativeYear settings(*m_pMast);
  EXPECT_TRUE(settings.m_aidColumns.empty());
  EXPECT_EQ(settings.m_iTimeStepMinutes, 60);
  EXPECT_EQ(settings.m_iYears, 50);
  CVizadivaSettingsRepresentativeYear copy(settings);
  EXPECT_TRUE(copy == settings);
  copy.m_iYears = 20;
  EXPECT_FALSE(copy == settings);
  // Restoring the copy before each change means every inequality below rests on a single member.
  copy = settings;
  copy.m_aidColumns.push_back("WS80");
  EXPECT_FALSE(copy == settings);
  copy = settings;
  copy.m_iTimeStepMinutes = 10;
  EXPECT_FALSE(copy == settings);
  copy = settings;
  copy.m_FilterCriteria.AddDataCriterionAtLeast(TriKey("Mast", "", "WS80"), 4.0f);
  EXPECT_FALSE(copy == settings);
}

}  // namespace
}  // namespace aeolyx_engine_lib
