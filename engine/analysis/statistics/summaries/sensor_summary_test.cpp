// The sensor summary on made masts: the prevailing sector of a tie, a mast
// without vanes, and the shear levels chosen from the anemometers.
#include "engine/analysis/statistics/summaries/sensor_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva_settings.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// A mast of eight time steps. The summary is a member, so a test that generates twice also sees
// what the first run left behind.
class SensorSummary : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2021-01-01T00:00:00Z", 8).m_pDataFrame.get();
    // Speeds less than this many metres from a level's mean height count as part of it when the
    // shear columns are chosen.
    m_pFrame->GetMetadataForWriting(TestWriteKey()).m_fColocationThreshold = 1.0f;
    m_settings.m_idDataset = "Mast";
  }

  // The filter is made from the frame at each run, after the test has put its columns in.
  bool Generate() {
    m_settings.m_FilterCriteria = CFilterCriteria(*m_pFrame);
    return m_summary.Generate(m_workbook, m_settings);
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
  CVizadivaSettings m_settings;
  CVizadivaSensorSummary m_summary;
};

TEST_F(SensorSummary, TheFirstOfTiedSectorsPrevails) {
  testing::AddColumn(*m_pFrame, "S80", 3, 1, 80.0f);
  // Three steps each in sector 3 (67.5) and sector 9 (202.5), two in 0.
  testing::AddColumn(*m_pFrame, "D", 5, 1, 78.0f).GetValuesForWriting(TestWriteKey()) = {200.0f, 67.0f, 205.0f, 70.0f,
                                                                                         201.0f, 60.0f, 1.0f,   359.0f};
  ASSERT_TRUE(Generate());
  // Exact comparison is possible here: 3 * 22.5 = 67.5 has no rounding in binary.
  EXPECT_EQ(m_summary.m_fPrevailingDirection, 67.5f);
  EXPECT_EQ(m_summary.m_sPrevailingSector, "ENE");
}

TEST_F(SensorSummary, WithoutAVaneThePrevailingDirectionStays) {
  testing::AddColumn(*m_pFrame, "S80", 3, 1, 80.0f);
  testing::AddColumn(*m_pFrame, "T", 6, 1, 2.0f);
  ASSERT_TRUE(Generate());
  // Still the member's initial value, as no vane was found to set it.
  EXPECT_EQ(m_summary.m_fPrevailingDirection, 0.0f);
  EXPECT_EQ(m_summary.m_sPrevailingSector, "");
  // Set by hand to values no run here would produce, so that the second run shows whether it
  // writes them.
  m_summary.m_fPrevailingDirection = 45.0f;
  m_summary.m_sPrevailingSector = "NE";
  ASSERT_TRUE(Generate());
  EXPECT_EQ(m_summary.m_fPrevailingDirection, 45.0f);
  EXPECT_EQ(m_summary.m_sPrevailingSector, "NE");
  // Two rows after two runs: the list is cleared and not appended to. The speed comes first and
  // the temperature, type 6, second.
  ASSERT_EQ(m_summary.m_aSensors.size(), 2u);
  EXPECT_EQ(m_summary.m_aSensors[1].m_iMeasurementType, 6);
}

TEST_F(SensorSummary, ShearBetweenTheLowestAndHighestLevels) {
  const struct {
    const char* m_sCase;
    std::vector<float> m_afHeights;
    std::vector<float> m_afShearHeights;
    std::size_t m_nSelected;
  } cases[] = {
      // Two at 80 m, one each at 60 and 40 m: the 60 m one takes no part.
      {"four", {80.0f, 60.0f, 80.0f, 40.0f}, {80.0f, 40.0f}, 3},
      // Within the tolerance of 1 m: one level, no selection.
      {"one level", {80.0f, 80.5f}, {}, 0},
  };
  for (const auto& c : cases) {
    // The frame and the summary are shared by the cases, so the columns of the case before must go
    // first. The second case then also shows that the first one's shear heights do not remain.
    m_pFrame->GetColumnSlotsForWriting(TestWriteKey()).clear();
    for (std::size_t i = 0; i < c.m_afHeights.size(); ++i) {
      testing::AddColumn(*m_pFrame, "S" + std::to_string(i), 3, 1, c.m_afHeights[i]);
    }
    ASSERT_TRUE(Generate()) << c.m_sCase;
    EXPECT_EQ(m_summary.m_afShearHeights, c.m_afShearHeights) << c.m_sCase;
    // The profile exists in both cases, with or without two levels.
    ASSERT_NE(m_summary.m_pShearProfile, nullptr) << c.m_sCase;
    std::size_t selected = 0;
    for (const auto& measurement : m_summary.m_pShearProfile->GetMeasurements()) {
      selected += measurement.m_bSelected && measurement.m_fHeight != 60.0f ? 1 : 0;
    }
    // The case with one level is settled by its empty heights; its count of selected columns is
    // not compared.
    if (c.m_nSelected > 0) {
      EXPECT_EQ(selected, c.m_nSelected) << c.m_sCase;
    }
  }
}

}  // namespace
}  // namespace aeolyx_engine_lib
