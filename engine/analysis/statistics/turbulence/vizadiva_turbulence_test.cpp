/*
 * Runs the sector, hour, speed and month units on small in-memory workbooks whose results can be
 * worked out by hand. The fixture supplies one frame with a speed, a direction and a linked TI
 * column, plus settings that a test adjusts before it calls Generate. The tests then read the
 * public bins, the collected figures and the count of values used. Two tests build their own
 * workbook because they need another grid. Failure cases expect false from Generate, not a set of
 * empty bins.
 */
#include "engine/analysis/statistics/turbulence/vizadiva_turbulence.h"

#include <gtest/gtest.h>

#include <algorithm>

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

// Eight 10-minute steps from midnight; the speed column's TI is linked as
// a measured TI column. Directions: north, east, east, south, 400 degrees,
// west, none, east.
class Turbulence : public ::testing::Test {
 protected:
  // Step k has TI 0.1 * (k + 1), so a bin's mean shows which steps went into it.
  void SetUp() override {
    CDataset& dataset = testing::AddDataset(m_workbook, "Mast", "2020-01-01T00:00:00Z", 8);
    CDataFrame& frame = *dataset.m_pDataFrame;
    m_pDirection = &AddColumn(frame, "WD", ToCode(EMeasurementType::WD), 1, 80.0f);
    // The 400 and the missing direction belong to no sector. They cost the sector unit two of the
    // eight values, while the other units do not look at the direction.
    m_pDirection->GetValuesForWriting(TestWriteKey()) = {0.0f,   90.0f,  90.0f,        180.0f,
                                                         400.0f, 270.0f, MissingValue, 90.0f};
    m_pSpeed = &AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
    m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    m_pSpeed->GetValuesForWriting(TestWriteKey()) = {2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 3.0f, 7.0f, 9.0f};
    m_pTI = &AddColumn(frame, "TI", ToCode(EMeasurementType::TI), 1, 80.0f);
    m_pTI->GetValuesForWriting(TestWriteKey()) = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // The units reach the TI column through this link. MissingInputsFail clears it to make
    // Generate fail.
    testing::Link(*m_pSpeed, *m_pTI, LINK_TO_TI);
    m_pSettings = std::make_unique<CVizadivaSettingsTurbulence>(frame);
    // With the minimum off, the slow steps of 2 and 3 m/s count as well.
    m_pSettings->m_ofMinimumSpeedMPS.m_bIsSet = false;
    m_pSettings->m_iSectors = 4;
  }

  // The column pointers below are borrowed from a frame in this workbook and are set afresh for
  // each test.
  CWorkbook m_workbook;
  CDataColumn* m_pDirection = nullptr;
  CDataColumn* m_pSpeed = nullptr;
  CDataColumn* m_pTI = nullptr;
  std::unique_ptr<CVizadivaSettingsTurbulence> m_pSettings;
};

// Four sectors are 90 degrees wide, so sector 1 runs from 45 to 135 and takes the three east steps
// with TI 0.2, 0.3 and 0.8: mean 1.3 / 3 = 0.433.
TEST_F(Turbulence, BySectorBinsTheTIOfEachSector) {
  CVizadivaTurbulenceBySector unit;
  ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, "All data"));
  ASSERT_EQ(unit.GetNumberOfBins(), 4u);
  EXPECT_EQ(unit.m_aBins[1].m_Bin.m_nCount, 3u);
  EXPECT_NEAR(unit.GetMeanTIs()[1], (0.2f + 0.3f + 0.8f) / 3.0f, 1e-6f);
  EXPECT_FLOAT_EQ(unit.GetMaxTIs()[1], 0.8f);
  // North and west hold one step each, so their means are simply the TI of that step.
  EXPECT_FLOAT_EQ(unit.GetMeanTIs()[0], 0.1f);
  EXPECT_FLOAT_EQ(unit.GetMeanTIs()[3], 0.6f);
  EXPECT_EQ(unit.m_nValuesUsed, 6u);  // 400 degrees and no direction in no sector
  // Sector 0 is centred on north and wraps, which puts its start above its end: from 315 through 0
  // to 45.
  EXPECT_EQ(unit.m_aBins[0].m_fStart, 315.0f);
  EXPECT_EQ(unit.m_aBins[0].m_fEnd, 45.0f);
  EXPECT_EQ(unit.m_aBins[3].m_fCentre, 270.0f);
  EXPECT_EQ(unit.GetTitle(), "TI by sector: " + m_pSpeed->GetLabel(false));
  EXPECT_EQ(unit.m_sFilterDescription, "All data");
  EXPECT_EQ(unit.GetBinPositions(), (std::vector<float>{0.5f, 1.5f, 2.5f, 3.5f}));

  // The minimum speed drops the first (2 m/s) and sixth (3 m/s) steps.
  m_pSettings->m_ofMinimumSpeedMPS = COptionalFloat(3.5f, true);
  ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, ""));
  // The same unit is run again, and the value sector 0 held before must be gone. An empty bin has
  // MissingValue as its mean, not 0.
  EXPECT_EQ(unit.m_aBins[0].m_Bin.m_nCount, 0u);
  EXPECT_EQ(unit.m_aBins[0].m_Bin.m_fMean, MissingValue);
  // Of the six steps with a sector, the north and the west one fall below 3.5 m/s. Three east
  // steps and the south one remain.
  EXPECT_EQ(unit.m_nValuesUsed, 4u);

  // A single sector covers the whole circle as 0 to 360 instead of wrapping round north. It still
  // leaves out the 400 degrees and the missing direction, so 6 values count, not 8.
  m_pSettings->m_iSectors = 1;
  m_pSettings->m_ofMinimumSpeedMPS.m_bIsSet = false;
  ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, ""));
  ASSERT_EQ(unit.GetNumberOfBins(), 1u);
  EXPECT_EQ(unit.m_aBins[0].m_fStart, 0.0f);
  EXPECT_EQ(unit.m_aBins[0].m_fEnd, 360.0f);
  EXPECT_EQ(unit.m_aBins[0].m_Bin.m_nCount, 6u);
}

// Each block takes away one input and leaves the others usable, so the false can come only from
// that input.
TEST_F(Turbulence, MissingInputsFail) {
  CVizadivaTurbulenceBySector bySector;
  m_pSettings->m_iSectors = 0;
  EXPECT_FALSE(bySector.Generate(m_workbook, *m_pSettings, ""));
  m_pSettings->m_iSectors = 361;  // no split into so many sectors
  EXPECT_FALSE(bySector.Generate(m_workbook, *m_pSettings, ""));
  // Put back to a valid count, so that the failures below come from the grid and not from the
  // sectors.
  m_pSettings->m_iSectors = 4;

  // A filter on an hourly grid, until the frame is resampled onto it: every
  // bin would come out empty.
  CVizadivaSettingsTurbulence hourly(*m_pSettings);
  ASSERT_TRUE(hourly.m_FilterCriteria.SetTimeContext(
      CTimeContext(testing::T("2020-01-01T00:00:00Z"), kMicrosecondsPerHour)));
  CVizadivaTurbulenceByHour byHour;
  CVizadivaTurbulenceByMonth byMonth;
  EXPECT_FALSE(bySector.Generate(m_workbook, hourly, ""));
  EXPECT_FALSE(byHour.Generate(m_workbook, hourly, ""));
  EXPECT_FALSE(byMonth.Generate(m_workbook, hourly, ""));

  CVizadivaSettingsTurbulence noDataset(*m_pSettings);
  // Only this copy names another dataset; the fixture's settings stay usable for the checks that
  // follow.
  noDataset.m_idDataset = "Elsewhere";
  EXPECT_FALSE(byHour.Generate(m_workbook, noDataset, ""));
  // This changes the shared speed column and leaves every unit without a TI column, so checks that
  // need the link must come before it.
  m_pSpeed->GetLinksForWriting(TestWriteKey()).clear();
  EXPECT_FALSE(byHour.Generate(m_workbook, *m_pSettings, ""));
  CVizadivaTurbulenceBySpeed bySpeed;
  EXPECT_FALSE(bySpeed.Generate(m_workbook, *m_pSettings, ""));
}

TEST_F(Turbulence, ByHourOnAnHourAlignedGrid) {
  CVizadivaTurbulenceByHour unit;
  // A second speed key is ignored: the first is used.
  m_pSettings->m_akSpeedColumns.push_back(m_pDirection->GetTriKey());
  ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, ""));
  EXPECT_EQ(unit.GetNumberOfBins(), 24u);
  EXPECT_EQ(unit.m_aBins[0].m_nCount, 6u);
  EXPECT_NEAR(unit.m_aBins[0].m_fMean, 0.35f, 1e-6f);
  EXPECT_EQ(unit.m_aBins[1].m_nCount, 2u);
  EXPECT_NEAR(unit.m_aBins[1].m_fMean, 0.75f, 1e-6f);
  EXPECT_EQ(unit.m_aBins[2].m_fMean, MissingValue);
  // All eight steps count, also the two without a sector, because hours do not depend on the
  // direction.
  EXPECT_EQ(unit.m_nValuesUsed, 8u);
}

// A 7-minute grid has no step at most full hours: the hours are read on
// the dataset's hourly frame, and without one there is no answer.
TEST(TurbulenceByHour, ReadsAnUnalignedGridOnTheHourlyFrame) {
  CWorkbook workbook;
  CDataset& dataset = testing::AddDataset(workbook, "Mast", nullptr, 0);
  // The 26 steps cover 182 minutes, a little over three hours. Only the first one, at 00:00, lies
  // on a full hour; the next would come after 420 minutes.
  testing::SetGrid(*dataset.m_pDataFrame, "2020-01-01T00:00:00Z", 7 * kMicrosecondsPerMinute, 26);
  CDataColumn& speed = testing::AddColumn(*dataset.m_pDataFrame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  CDataColumn& ti = testing::AddColumn(*dataset.m_pDataFrame, "TI", ToCode(EMeasurementType::TI), 1, 80.0f);
  // Only the columns of the original frame are linked. The hourly columns added below need no
  // link, since the TI column is found on the original frame first.
  testing::Link(speed, ti, LINK_TO_TI);
  CVizadivaSettingsTurbulence settings(*dataset.m_pDataFrame);
  settings.m_ofMinimumSpeedMPS.m_bIsSet = false;
  CVizadivaTurbulenceByHour unit;
  // The dataset holds no hourly frame yet, so the unit finds no hourly TI column and gives up
  // before it fills a bin.
  EXPECT_FALSE(unit.Generate(workbook, settings, ""));

  auto hourly = std::make_unique<CDataFrame>();
  // The frame is tied to its dataset and filled before it is moved into the dataset's list,
  // because the local pointer is empty after the move.
  hourly->GetDatasetForWriting(TestWriteKey()) = &dataset;
  testing::SetGrid(*hourly, "2020-01-01T00:00:00Z", kMicrosecondsPerHour, 3);
  testing::AddColumn(*hourly, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  // One value per hour: bins 0, 1 and 2 get 0.1, 0.2 and 0.3, which makes three values used.
  testing::AddColumn(*hourly, "TI", ToCode(EMeasurementType::TI), 1, 80.0f).GetValuesForWriting(TestWriteKey()) = {
      0.1f, 0.2f, 0.3f};
  dataset.m_lstResampledDataFrames.push_back(std::move(hourly));
  ASSERT_TRUE(unit.Generate(workbook, settings, ""));
  EXPECT_EQ(unit.GetRepresentativeTIs()[1], 0.2f);  // one value: SD 0
  EXPECT_EQ(unit.m_aBins[2].m_nCount, 1u);
  EXPECT_EQ(unit.m_nValuesUsed, 3u);
}

// Sector k of n is centred on k * 360 / n and reaches half a width to each side. With 12 sectors
// the width is 30, so index 11 is centred on 330 and runs from 315 to 345, while index 0 wraps
// from 345 to 15.
TEST_F(Turbulence, SectorGeometry) {
  const struct {
    std::int64_t sectors;
    std::size_t index;
    float centre, start, end;
  } cases[] = {
      {12, 0, 0, 345, 15}, {12, 11, 330, 315, 345}, {12, 3, 90, 75, 105}, {1, 0, 0, 0, 360}, {4, 2, 180, 135, 225},
  };
  for (const auto& c : cases) {
    m_pSettings->m_iSectors = c.sectors;
    CVizadivaTurbulenceBySector unit;
    ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, ""));
    ASSERT_EQ(unit.m_aBins.size(), static_cast<std::size_t>(c.sectors));
    // Exact comparison works here because the widths 30, 90 and 360 and all the expected angles
    // are whole numbers that a float holds exactly.
    EXPECT_EQ(unit.m_aBins[c.index].m_fCentre, c.centre) << c.sectors << " " << c.index;
    EXPECT_EQ(unit.m_aBins[c.index].m_fStart, c.start) << c.sectors << " " << c.index;
    EXPECT_EQ(unit.m_aBins[c.index].m_fEnd, c.end) << c.sectors << " " << c.index;
  }
  // Zero sectors must be refused before the sector width is worked out, which divides by the
  // count.
  m_pSettings->m_iSectors = 0;
  CVizadivaTurbulenceBySector none;
  EXPECT_FALSE(none.Generate(m_workbook, *m_pSettings, ""));
}

TEST_F(Turbulence, BySpeedWithoutAConversionToMetresPerSecondHasNoBins) {
  // Speeds whose unit is no speed: the top of the range is not a number.
  m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES);
  CVizadivaTurbulenceBySpeed unit;
  // No top is set on the unit, so it is converted from the data's largest value. Generate fails
  // before it lays out bins, which leaves a new unit with none.
  EXPECT_FALSE(unit.Generate(m_workbook, *m_pSettings, ""));
  EXPECT_EQ(unit.GetNumberOfBins(), 0u);
}

TEST_F(Turbulence, BySpeedLaysOutBinsInMetresPerSecond) {
  // The same speeds in knots: bins in m/s must still take them.
  std::vector<float>& speeds = m_pSpeed->GetValuesForWriting(TestWriteKey());
  for (float& speed : speeds) {
    // A knot is 1852 metres per hour, so 2 m/s becomes 2 * 3600 / 1852 = 3.89 knots.
    speed *= 3600.0f / 1852.0f;
  }
  m_pSpeed->GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::KNOTS);
  m_pSettings->m_BinSettings.m_fBinWidth = COptionalFloat(5.0f, true);
  // With a full first bin the edges are 0, 5 and 10 m/s; a half first bin would shift them.
  m_pSettings->m_BinSettings.m_bFirstBinHalfWidth = false;
  CVizadivaTurbulenceBySpeed unit;
  unit.m_fMaxSpeedMPS = 10.0f;  // 12 m/s lies above the bins
  ASSERT_TRUE(unit.Generate(m_workbook, *m_pSettings, ""));
  ASSERT_EQ(unit.GetNumberOfBins(), 2u);
  EXPECT_EQ(unit.m_aBins[1].m_fStart, 5.0f);
  EXPECT_EQ(unit.m_aBins[1].m_fEnd, 10.0f);
  EXPECT_EQ(unit.GetBinPositions(), (std::vector<float>{2.5f, 7.5f}));
  // This count shows that the edges are converted. 3 m/s is 5.83 knots and would land in the
  // second bin if it were compared with the plain 5.
  EXPECT_EQ(unit.m_aBins[0].m_Bin.m_nCount, 3u);  // 2, 4 and 3 m/s
  EXPECT_NEAR(unit.m_aBins[0].m_Bin.m_fMean, 0.3f, 1e-6f);
  EXPECT_EQ(unit.m_aBins[1].m_Bin.m_nCount, 4u);  // 6, 8, 7 and 9 m/s
  // The TI values 0.3, 0.4, 0.7 and 0.8 add up to 2.2, and 2.2 / 4 = 0.55.
  EXPECT_NEAR(unit.m_aBins[1].m_Bin.m_fMean, 0.55f, 1e-6f);
  EXPECT_EQ(unit.m_nValuesUsed, 7u);

  // The same key twice still makes two entries. The speed unit refuses that, whereas the hour unit
  // simply takes the first.
  m_pSettings->m_akSpeedColumns.push_back(m_pSpeed->GetTriKey());
  EXPECT_FALSE(unit.Generate(m_workbook, *m_pSettings, ""));
}

}  // namespace
}  // namespace aeolyx_engine_lib

namespace aeolyx_engine_lib {
namespace {

// Daily steps from March to May: 0.1 in March, 0.2 in April, 0.3 in May.
TEST(TurbulenceByMonth, MonthsWithoutDataStayEmpty) {
  CWorkbook workbook;
  CDataset& dataset = testing::AddDataset(workbook, "Mast", nullptr, 0);
  CDataFrame& frame = *dataset.m_pDataFrame;
  // 92 daily steps are 31 in March, 30 in April and 31 in May, which gives the fill limits 31 and
  // 61 below.
  testing::SetGrid(frame, "2020-03-01T00:00:00Z", kMicrosecondsPerDay, 92);
  CDataColumn& speed = testing::AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  CDataColumn& ti = testing::AddColumn(frame, "TI", ToCode(EMeasurementType::TI), 1, 80.0f);
  std::vector<float>& values = ti.GetValuesForWriting(TestWriteKey());
  std::fill(values.begin(), values.begin() + 31, 0.1f);
  std::fill(values.begin() + 31, values.begin() + 61, 0.2f);
  std::fill(values.begin() + 61, values.end(), 0.3f);
  CVizadivaSettingsTurbulence settings(frame);
  settings.m_ofMinimumSpeedMPS.m_bIsSet = false;

  CVizadivaTurbulenceByMonth unit;
  EXPECT_FALSE(unit.Generate(workbook, settings, ""));  // no TI column linked yet
  // The run failed before it took the speed column's label, so the title ends after the colon.
  EXPECT_EQ(unit.GetTitle(), "TI by month: ");
  testing::Link(speed, ti, LINK_TO_TI);
  ASSERT_TRUE(unit.Generate(workbook, settings, ""));
  ASSERT_EQ(unit.GetNumberOfBins(), 12u);
  EXPECT_EQ(unit.GetBin(2).m_nCount, 31u);
  EXPECT_FLOAT_EQ(unit.GetBin(2).m_fMean, 0.1f);
  EXPECT_EQ(unit.GetBin(3).m_nCount, 30u);
  EXPECT_FLOAT_EQ(unit.GetBin(4).m_fMean, 0.3f);
  // January, February, June and December have no steps. Their bins must report a missing mean,
  // since 0 would read as a real intensity.
  for (const std::size_t empty : {0u, 1u, 5u, 11u}) {
    EXPECT_EQ(unit.GetBin(empty).m_nCount, 0u);
    EXPECT_EQ(unit.GetBin(empty).m_fMean, MissingValue);
  }
  EXPECT_EQ(unit.m_nValuesUsed, 92u);
  EXPECT_EQ(unit.GetTitle(), "TI by month: " + speed.GetLabel(false));
  // A copy keeps the label, so its table is titled like the original's.
  const CVizadivaTurbulenceByMonth copy(unit);
  EXPECT_EQ(copy.GetTitle(), unit.GetTitle());
  EXPECT_EQ(copy.GetBin(3).m_nCount, 30u);
}

}  // namespace
}  // namespace aeolyx_engine_lib
