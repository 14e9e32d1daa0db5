// Turbulence by height: the entries of a dataset's sensors, the 15 m/s band
// of a sensor in knots, the TI profile fit, and the caboodle's rows and
// IEC categories.
#include "engine/analysis/statistics/turbulence/turbulence_by_height.h"
#include "engine/analysis/statistics/turbulence/turbulence_by_height_caboodle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/turbulence/vizadiva_settings_turbulence.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using testing::AddColumn;

// "Mast": WS80 and WS60 in m/s, WS40 in knots (14.5 to 15.5 m/s are 28.19
// to 30.13 kn); WS60 never reaches 14.5 m/s. "South": two sensors.
class TurbulenceByHeight : public ::testing::Test {
 protected:
  void SetUp() override {
    CDataFrame& mast = AddFrame("Mast");
    // Four speeds lie in the band (15.0, 15.2, 14.6, 15.4) with TIs of 0.14, 0.16, 0.15 and 0.15,
    // so the band mean is 0.15, against 0.92 / 6 = 0.153 over all six steps.
    AddSpeed(mast, "WS80", 80.0f, EUnit::METRES_PER_SECOND, {15.0f, 15.2f, 5.0f, 14.6f, 8.0f, 15.4f},
             {0.14f, 0.16f, 0.20f, 0.15f, 0.12f, 0.15f});
    AddSpeed(mast, "WS60", 60.0f, EUnit::METRES_PER_SECOND, {10, 11, 12, 9, 8, 7},
             {0.13f, 0.13f, 0.12f, 0.12f, 0.125f, 0.125f});
    // The TI is 0.19 at the three steps inside the band and 0.3 at the others. A band applied in
    // the wrong units would change the count and the mean: none of these numbers lies between 14.5
    // and 15.5.
    AddSpeed(mast, "WS40", 40.0f, EUnit::KNOTS, {29.2f, 10.0f, 29.0f, 5.0f, 28.5f, 40.0f},
             {0.19f, 0.3f, 0.19f, 0.3f, 0.19f, 0.3f});
    CDataFrame& south = AddFrame("South");
    AddSpeed(south, "WS100", 100.0f, EUnit::METRES_PER_SECOND, {15, 15, 15, 15, 15, 15},
             {0.10f, 0.10f, 0.10f, 0.10f, 0.10f, 0.10f});
    AddSpeed(south, "WS50", 50.0f, EUnit::METRES_PER_SECOND, {15, 15, 15, 15, 15, 15},
             {0.17f, 0.17f, 0.17f, 0.17f, 0.17f, 0.17f});
    m_pSettings = std::make_unique<CVizadivaSettingsTurbulence>(mast);
    // With no minimum speed the slow steps count as well, so each bin over all speeds holds six
    // values.
    m_pSettings->m_ofMinimumSpeedMPS.m_bIsSet = false;
    // Only Mast keys; the caboodle test relies on these being replaced by each dataset's own
    // speeds.
    m_pSettings->m_akSpeedColumns = {Key("WS80"), Key("WS60"), Key("WS40")};
  }

  CDataFrame& AddFrame(const std::string& id) {
    CDataFrame& frame = *testing::AddDataset(m_workbook, id, "2020-01-01T00:00:00Z", 6).m_pDataFrame;
    // The nickname equals the ID, which the caboodle test reads back as "South".
    frame.GetMetadataForWriting(TestWriteKey()).m_sNickname = id;
    return frame;
  }

  // Adds a speed column and its TI column at the same height and links them. A sensor whose TI
  // column cannot be found gets no entry. Both lists need one value per time step of the frame,
  // six here.
  static void AddSpeed(CDataFrame& frame, const std::string& id, float height, EUnit units, std::vector<float> speeds,
                       std::vector<float> intensities) {
    CDataColumn& speed = AddColumn(frame, id, ToCode(EMeasurementType::HWS), 1, height);
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(units);
    speed.GetValuesForWriting(TestWriteKey()) = std::move(speeds);
    CDataColumn& ti = AddColumn(frame, "TI" + id, ToCode(EMeasurementType::TI), 1, height);
    ti.GetValuesForWriting(TestWriteKey()) = std::move(intensities);
    testing::Link(speed, ti, LINK_TO_TI);
  }

  static TriKey Key(const std::string& column, const std::string& dataset = "Mast") {
    return TriKey(dataset, "", column);
  }

  CWorkbook m_workbook;
  std::unique_ptr<CVizadivaSettingsTurbulence> m_pSettings;
};

TEST_F(TurbulenceByHeight, EntriesAndProfileFit) {
  CVizadivaTurbulenceByHeight unit;
  // Before any Generate there is no valid fit, so the profile answers 0.
  EXPECT_EQ(unit.EvaluateTIProfile(50.0f), 0.0f);
  ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, "All"));
  EXPECT_EQ(unit.GetTurbulenceType(), ETurbulenceType::BY_HEIGHT);
  EXPECT_EQ(unit.GetTitle(), "TI by Height");
  ASSERT_EQ(unit.GetNumberOfBins(), 3u);
  EXPECT_EQ(unit.GetHeights(), (std::vector<float>{80, 60, 40}));
  EXPECT_EQ(unit.GetBinPositions(), unit.GetHeights());
  EXPECT_EQ(unit.m_aEntries[2].m_kSpeedColumn, Key("WS40"));
  EXPECT_EQ(unit.m_aEntries[2].m_sLabel, "WS40");
  const float means[] = {0.92f / 6.0f, 0.125f, 0.245f};
  // WS60 sums to 0.75 over six steps, which is 0.125; WS40 has (3 x 0.19 + 3 x 0.3) / 6 = 0.245.
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(unit.GetBin(k).m_nCount, 6u);
    EXPECT_NEAR(unit.GetBin(k).m_fMean, means[k], 1e-6f);
  }
  // numpy.polyfit of ln TI on ln height (testdata/crosscheck/turbulence_by_height.py).
  ASSERT_TRUE(unit.m_TIProfileFit.m_bValid);
  // The means do not fall steadily with height (0.245 at 40 m, 0.125 at 60 m, 0.153 at 80 m), so
  // the curve passes through none of them exactly and the exponent depends on all three.
  EXPECT_NEAR(unit.m_TIProfileFit.m_fParameter, -0.7406671092672936, 1e-5);
  EXPECT_NEAR(unit.m_TIProfileFit.m_fCoefficient, 3.375152296866062, 1e-4);
  EXPECT_NEAR(unit.EvaluateTIProfile(50.0f), 0.18617534719278558, 1e-5);
  EXPECT_EQ(unit.EvaluateTIProfile(0.0f), 0.0f);  // a negative exponent at the ground

  // Without the dataset the entries and the fit stay.
  CVizadivaSettingsTurbulence nowhere(*m_pSettings);
  nowhere.m_idDataset = "Nowhere";
  // Entries and fit are checked after this failure because Generate must leave before it clears
  // them.
  EXPECT_FALSE(unit.Generate(m_workbook, nowhere, "All"));
  EXPECT_EQ(unit.GetNumberOfBins(), 3u);
  EXPECT_TRUE(unit.m_TIProfileFit.m_bValid);
}

TEST_F(TurbulenceByHeight, FifteenMetresPerSecondInEachSensorsUnits) {
  m_pSettings->m_bOnly15MpsBin = true;
  // Both modes must agree. The band is applied to each sensor after the common chain is formed, so
  // WS60, which has no step in the band, does not empty the results of WS80 and WS40.
  for (const std::int32_t option : {CConcurrencyRequirement::NONE, CConcurrencyRequirement::WITHIN_DATASETS}) {
    m_pSettings->m_FilterCriteria.m_concurrency.m_iMode = option;
    CVizadivaTurbulenceByHeight unit;
    ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, "15 m/s"));
    // WS60 has no step in the band; the band of WS40 is in knots.
    ASSERT_EQ(unit.GetNumberOfBins(), 2u) << option;
    EXPECT_EQ(unit.m_aEntries[0].m_kSpeedColumn, Key("WS80"));
    EXPECT_EQ(unit.GetBin(0).m_nCount, 4u);
    EXPECT_NEAR(unit.GetBin(0).m_fMean, 0.15f, 1e-6f);
    EXPECT_EQ(unit.m_aEntries[1].m_kSpeedColumn, Key("WS40"));
    // 29.2, 29.0 and 28.5 kn are inside; 40 kn is about 20.6 m/s and 10 kn about 5.1 m/s, both
    // outside.
    EXPECT_EQ(unit.GetBin(1).m_nCount, 3u);
    EXPECT_NEAR(unit.GetBin(1).m_fMean, 0.19f, 1e-6f);
  }
}

TEST_F(TurbulenceByHeight, CaboodleRowsAndCategories) {
  CVizadivaTurbulenceByHeightCaboodle caboodle;
  EXPECT_EQ(caboodle.GetFilterDescription(), "");
  // An ID the workbook does not have makes the caboodle fall back to the active datasets with
  // turbulence data.
  m_pSettings->m_idDataset = "Nowhere";  // every dataset with turbulence data
  caboodle.Generate(m_workbook, *m_pSettings, "Filtered");
  ASSERT_EQ(caboodle.m_aDatasets.size(), 2u);
  EXPECT_EQ(caboodle.m_aDatasets[0].m_idDataset, "Mast");
  EXPECT_EQ(caboodle.m_aDatasets[1].m_sNickname, "South");
  EXPECT_EQ(caboodle.GetFilterDescription(), "Filtered");
  // Repeats the value of kNoRow, which is local to the caboodle's source file.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const struct {
    std::size_t row, dataset, level;
    const char* category;
  } rows[] = {
      {0, 0, 0, "A"},  // WS80: 0.15 at 15 m/s
      {1, 0, 1, ""},   // WS60 never reaches 15 m/s: no category, not the next sensor's
      {2, 0, 2, "S"},  // WS40: 0.19
      {3, 1, 0, "C"},  // WS100: 0.10
      {4, 1, 1, "A+"}, // WS50: 0.17
      {5, kNone, kNone, ""},
  };
  // The last row also passes kNone on as dataset and level, so it checks that the category lookup
  // takes the "no row" answer and returns an empty text.
  for (const auto& r : rows) {
    EXPECT_EQ(caboodle.GetDatasetIndexOfRow(r.row), r.dataset) << r.row;
    EXPECT_EQ(caboodle.GetLevelIndexOfRow(r.row), r.level) << r.row;
    EXPECT_EQ(caboodle.GetTurbulenceCategoryText(r.dataset, r.level), r.category) << r.row;
  }
  // A known dataset limits the run to itself, and the second Generate must replace the two earlier
  // elements. The settings still name Mast's speeds, so two bins here show that South's own
  // columns were used.
  m_pSettings->m_idDataset = "South";
  caboodle.Generate(m_workbook, *m_pSettings, "Filtered");
  ASSERT_EQ(caboodle.m_aDatasets.size(), 1u);
  EXPECT_EQ(caboodle.m_aDatasets[0].m_AllSpeeds.GetNumberOfBins(), 2u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
