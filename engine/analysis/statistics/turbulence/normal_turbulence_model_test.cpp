// The normal turbulence model: its curves against least-squares fits, the
// per-bin means inside the fitted range, and the table of 8,760 slots with
// its residual autocorrelation, defaults and cancellation.
#include "engine/analysis/statistics/turbulence/normal_turbulence_model.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/analysis/statistics/time/day_hour_index.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

using Floats = std::vector<float>;

TEST(NormalTurbulenceModel, CurvesAndBinMeans) {
  CVizadivaNormalTurbulenceModel model;
  EXPECT_NEAR(model.GetMeanTI(10.0f), 0.055f + 0.032f, 1e-7f);  // the default curve
  // One intensity against no speeds: Fit returns before it touches the bins, so the edges stay
  // empty.
  model.Fit({0.1f}, {});
  EXPECT_TRUE(model.m_BinStats.m_afBinEdges.empty());

  // Three speeds fall in each 2 m/s bin, which makes the bin means easy to check: 0.13167 from 4
  // to 6 and 0.10933 from 6 to 8. At 6.0, halfway between the centres 5 and 7, their average is
  // 0.1205.
  const Floats speeds = {4.5f, 5.0f, 5.5f, 6.2f, 6.8f, 7.5f, 8.1f, 8.9f, 9.5f, 10.2f, 11.0f, 11.5f};
  const Floats intensities = {0.14f, 0.13f, 0.125f, 0.11f, 0.118f, 0.10f, 0.097f, 0.095f, 0.09f, 0.088f, 0.084f, 0.086f};
  model.Fit(intensities, speeds);
  ASSERT_EQ(model.m_BinStats.m_afBinEdges, (Floats{4, 6, 8, 10, 12}));
  // numpy.polyfit (testdata/crosscheck/normal_turbulence_model.py).
  EXPECT_NEAR(model.m_fMeanIntercept, 0.04736899186567896, 1e-5);
  EXPECT_NEAR(model.m_fMeanSlope, 0.4177356642006317, 1e-5);
  // This line rests on four points, one for each bin. Its intercept is negative, which is allowed
  // because the limit at 0 is applied when the curve is read.
  EXPECT_NEAR(model.m_fSDIntercept, -0.001768191542002495, 1e-5);
  EXPECT_NEAR(model.m_fSDSlope, 0.053836782072508325, 1e-5);
  // Inside the fitted range the bins answer; outside it the curve.
  EXPECT_NEAR(model.GetMeanTI(6.0f), 0.12049999957283339, 1e-6);
  // 4.5 lies below the first centre, 5, and gets that bin's mean unchanged, (0.14 + 0.13 + 0.125)
  // / 3, rather than an extrapolated value.
  EXPECT_NEAR(model.GetMeanTI(4.5f), 0.13166666527589163, 1e-6);
  // 20 m/s is beyond the fastest fitted speed, 11.5, so the curve answers: 0.0474 + 0.0209 =
  // 0.0683.
  EXPECT_NEAR(model.GetMeanTI(20.0f), 0.04736899186567896 + 0.4177356642006317 / 20.0, 1e-5);
  EXPECT_EQ(model.GetMeanTI(0.0f), 0.0f);
  EXPECT_EQ(model.GetMeanTI(-3.0f), 0.0f);

  // One speed: no regression can be made, so the curves stay.
  CVizadivaNormalTurbulenceModel single;
  // Both points have x = 1/7, which leaves the slope undetermined, and both speeds share one bin,
  // so the spread regression has a single point.
  single.Fit({0.2f, 0.3f}, {7.0f, 7.0f});
  EXPECT_EQ(single.m_fMeanIntercept, 0.055f);
  EXPECT_EQ(single.m_fSDSlope, 0.2f);
}

// Sixteen hours of made-up data whose TI follows a + b / V plus a small wave, so the departures
// from the modelled mean come mainly from that wave.
class NormalTurbulenceModelTable : public ::testing::Test {
 protected:
  // 96 ten-minute steps; step 10 has a TI value but no speed.
  void SetUp() override {
    m_pFrame = testing::AddDataset(m_workbook, "Mast", "2021-03-01T00:00:00Z", 96).m_pDataFrame.get();
    CDataColumn& speed = testing::AddColumn(*m_pFrame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
    // The unit is set to m/s, the unit the table converts to, so the expected bins can be read
    // directly from the generated speeds.
    speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
    CDataColumn& ti = testing::AddColumn(*m_pFrame, "TI", ToCode(EMeasurementType::TI), 1, 80.0f);
    Floats& v = speed.GetValuesForWriting(TestWriteKey());
    Floats& t = ti.GetValuesForWriting(TestWriteKey());
    for (int k = 0; k < 96; ++k) {
      // The speed swings between 2.5 and 9.5, so it never reaches zero in the division below and
      // stays within bins from 2 to 10.
      const double x = 6.0 + 3.5 * std::sin(0.37 * k);
      v[static_cast<std::size_t>(k)] = static_cast<float>(x);
      t[static_cast<std::size_t>(k)] = static_cast<float>(0.05 + 0.35 / x + 0.015 * std::sin(1.7 * k + 0.4));
    }
    // Set after the loop, which would otherwise overwrite it. The TI at this step stays, so the
    // count of TI values and the count of pairs differ by one.
    v[10] = MissingValue;
  }

  CWorkbook m_workbook;
  CDataFrame* m_pFrame = nullptr;
};

TEST_F(NormalTurbulenceModelTable, SlotsAndResidualAutocorrelation) {
  CVizadivaNormalTurbulenceModelByDayAndHour table;
  ASSERT_EQ(table.m_aModels.size(), 8760u);
  // Before any fit the defaults answer: 0.055 + 0.32 / 10 + 1 x (0.02 + 0.2 / 10).
  EXPECT_NEAR(table.GetRepresentativeTI(0, 0, 10.0f, 1.0f), 0.127f, 1e-6f);
  // At zero speed both the mean and the spread are 0, so only the minimum TI remains.
  EXPECT_EQ(table.GetRepresentativeTI(0, 0, 0.0f, 1.0f), 0.01f);
  EXPECT_FALSE(table.Generate(*m_pFrame, "WS", "none"));

  ASSERT_TRUE(table.Generate(*m_pFrame, "WS", "TI"));
  // All 96 count, step 10 included, because these statistics do not look at the speed.
  EXPECT_EQ(table.m_TIStats.m_nCount, 96u);
  EXPECT_EQ(table.m_fHeight, 80.0f);
  // Fewer steps than a slot needs: every slot is fitted from the 95 with
  // both values, and the missing speed enters no bin.
  const CVizadivaStatisticsByBinSimple& bins = table.m_aModels[4321].m_BinStats;
  ASSERT_EQ(bins.m_afBinEdges, (Floats{2, 4, 6, 8, 10}));
  std::int64_t counted = 0;
  for (const std::int64_t n : bins.m_aiCount) {
    counted += n;
  }
  EXPECT_EQ(counted, 95);
  EXPECT_GE(bins.m_fMinX, 2.0f);
  // R's acf (testdata/crosscheck/normal_turbulence_model_acf.R).
  EXPECT_NEAR(table.m_fResidualAutocorrelation, 0.0427670809, 1e-4);
  // The spread: the sample deviation of TI about each step's modelled mean.
  double sum = 0.0;
  // The running sums rebuild the spread without the production helpers: the variance is (sum of
  // squares - sum² / n) / (n - 1), with n = 95.
  double squares = 0.0;
  int n = 0;
  for (std::size_t k = 0; k < 96; ++k) {
    const float speedMPS = m_pFrame->FindColumnByID("WS")->GetValues()[k];
    // Skips the same step that the table leaves out; otherwise the marker would be treated as a
    // speed.
    if (speedMPS == MissingValue) {
      continue;
    }
    // The slot comes from the frame and the step, not from the cell finder used by the table, so a
    // disagreement between the two would show up in the spread.
    const auto slot = static_cast<std::size_t>(GetDayHourCell(*m_pFrame, static_cast<std::int64_t>(k)));
    const double residual = m_pFrame->FindColumnByID("TI")->GetValues()[k] - table.m_aModels[slot].GetMeanTI(speedMPS);
    sum += residual;
    squares += residual * residual;
    ++n;
  }
  EXPECT_NEAR(table.m_fSpreadFactor, std::sqrt((squares - sum * sum / n) / (n - 1)), 1e-5);

  const float mean = table.m_aModels[0].GetMeanTI(7.0f);
  // With k = 0 the spread drops out, leaving the mean or the minimum TI, whichever is larger.
  EXPECT_EQ(table.GetRepresentativeTI(0, 0, 7.0f, 0.0f), std::max(0.01f, mean));
  EXPECT_GT(table.GetRepresentativeTI(0, 0, 7.0f, 1.28f), mean);
  // 365 x 24 = 8760 is one past the last slot.
  EXPECT_EQ(table.GetRepresentativeTI(365, 0, 7.0f, 1.0f), -1.0f);
  // Both calls reach slot 24, as the hour is not checked by itself.
  EXPECT_EQ(table.GetRepresentativeTI(0, 24, 7.0f, 1.0f), table.GetRepresentativeTI(1, 0, 7.0f, 1.0f));
  // The last and the first slot agree because all slots were fitted from the same 95 steps.
  EXPECT_EQ(table.GetRepresentativeTI(364, 23, 7.0f, 1.0f), table.GetRepresentativeTI(0, 0, 7.0f, 1.0f));
}

TEST_F(NormalTurbulenceModelTable, EmptyTIColumnAndCancellation) {
  CDataColumn& none = testing::AddColumn(*m_pFrame, "TI2", ToCode(EMeasurementType::TI), 1, 80.0f);
  // The column keeps its 96 entries, all missing, so the run finds no pairs, yet it still
  // succeeds.
  none.GetValuesForWriting(TestWriteKey()).assign(96, MissingValue);
  CVizadivaNormalTurbulenceModelByDayAndHour table;
  ASSERT_TRUE(table.Generate(*m_pFrame, "WS", "TI2"));
  // Fitting empty lists yields no regression, so the default coefficients remain.
  EXPECT_EQ(table.m_aModels[100].m_fMeanSlope, 0.32f);
  EXPECT_EQ(table.m_fResidualAutocorrelation, 1.0f);
  EXPECT_EQ(table.m_fSpreadFactor, 1.0f) << "no departures";

  // Asked before the start: nothing changes.
  auto quiet = std::make_shared<callbacks::CQuietReceiver>();
  table.SetCallbackReceiver(quiet);
  quiet->RequestCancel();
  // The TI column has 96 values, so the zero count checked below, left by the run before, shows
  // that this call stopped before the statistics.
  EXPECT_FALSE(table.Generate(*m_pFrame, "WS", "TI"));
  EXPECT_EQ(table.m_aModels.size(), 8760u);
  EXPECT_EQ(table.m_TIStats.m_nCount, 0u);

  // Asked once the table has begun: the table is emptied.
  struct SCancelOnStart final : callbacks::ICallbackReceiver {
    void SetStatusText(const std::string&, bool) override {}
    std::thread::id GetOwnerThreadId() const override { return m_owner; }
    // The request comes only when the progress task starts. The check at the top of the run has
    // passed by then, so this reaches the path that empties the table.
    void OnTaskStarted() override { RequestCancel(); }
    std::thread::id m_owner = std::this_thread::get_id();
  };
  auto canceller = std::make_shared<SCancelOnStart>();
  table.SetCallbackReceiver(canceller);
  EXPECT_FALSE(table.Generate(*m_pFrame, "WS", "TI"));
  EXPECT_TRUE(table.m_aModels.empty());
  // With no slots left, even slot 0 is outside the table.
  EXPECT_EQ(table.GetRepresentativeTI(0, 0, 7.0f, 1.0f), -1.0f);
}

TEST(NormalTurbulenceModelByDayAndHour, DaysOnEveryCoreGiveTheOneThreadTable) {
  // A year of ten-minute steps whose TI curve changes with the season: every
  // slot's fit made on several threads keeps the one-thread bits.
  CWorkbook workbook;
  // 52560 steps are 365 days of 144 ten-minute steps.
  CDataFrame& frame = *testing::AddDataset(workbook, "Mast", "2021-01-01T00:00:00Z", 52560).m_pDataFrame;
  CDataColumn& speed = testing::AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), 1, 80.0f);
  speed.GetUnitsForWriting(TestWriteKey()).m_iUnits = ToCode(EUnit::METRES_PER_SECOND);
  CDataColumn& ti = testing::AddColumn(frame, "TI", ToCode(EMeasurementType::TI), 1, 80.0f);
  Floats& v = speed.GetValuesForWriting(TestWriteKey());
  Floats& t = ti.GetValuesForWriting(TestWriteKey());
  for (std::size_t k = 0; k < v.size(); ++k) {
    const double x = 7.0 + 4.0 * std::sin(0.37 * static_cast<double>(k));
    // Dividing by 8365 makes one full sine cycle over the year, since 8365 x 2π is about 52560.
    // The factor runs between 0.5 and 1.5.
    const double season = 1.0 + 0.5 * std::sin(static_cast<double>(k) / 8365.0);
    v[k] = static_cast<float>(x);
    t[k] = static_cast<float>(0.04 + season * 0.3 / x + 0.01 * std::sin(1.7 * static_cast<double>(k)));
  }
  CVizadivaNormalTurbulenceModelByDayAndHour oneThread;
  {
    // The object's scope limits the one-thread setting to this block, so the second run below can
    // use several threads.
    const utilities::CPiecesStayOnThisThread here;
    ASSERT_TRUE(oneThread.Generate(frame, "WS", "TI"));
  }
  CVizadivaNormalTurbulenceModelByDayAndHour everyCore;
  ASSERT_TRUE(everyCore.Generate(frame, "WS", "TI"));
  // Equal sizes are asserted first because the loop uses one index for both tables.
  ASSERT_EQ(everyCore.m_aModels.size(), oneThread.m_aModels.size());
  for (std::size_t slot = 0; slot < oneThread.m_aModels.size(); ++slot) {
    const CVizadivaNormalTurbulenceModel& expected = oneThread.m_aModels[slot];
    const CVizadivaNormalTurbulenceModel& got = everyCore.m_aModels[slot];
    // Exact equality, not a tolerance: sharing out the days must not change the arithmetic within
    // a slot. ASSERT stops at the first slot that differs.
    ASSERT_EQ(got.m_fMeanIntercept, expected.m_fMeanIntercept) << "slot " << slot;
    ASSERT_EQ(got.m_fMeanSlope, expected.m_fMeanSlope) << "slot " << slot;
    ASSERT_EQ(got.m_fSDIntercept, expected.m_fSDIntercept) << "slot " << slot;
    ASSERT_EQ(got.m_fSDSlope, expected.m_fSDSlope) << "slot " << slot;
    ASSERT_EQ(got.m_BinStats.m_afBinCentres, expected.m_BinStats.m_afBinCentres) << "slot " << slot;
  }
  // Compares the first day with the day at index 180, both at hour 0. If the slots were all alike,
  // a day written to the wrong slot would go unnoticed above.
  EXPECT_NE(oneThread.m_aModels[0].m_fMeanSlope, oneThread.m_aModels[24 * 180].m_fMeanSlope) << "the seasons differ";
  // This figure depends on the order of the residuals, so it also checks that the ranges were
  // joined in step order.
  EXPECT_EQ(everyCore.m_fResidualAutocorrelation, oneThread.m_fResidualAutocorrelation);
  EXPECT_EQ(everyCore.m_fSpreadFactor, oneThread.m_fSpreadFactor);
}

}  // namespace
}  // namespace aeolyx_engine_lib
