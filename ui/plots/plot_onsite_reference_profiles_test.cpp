// The onsite-versus-reference profiles on the demo mast of the test data
// against a reference that is 0.8 times its 80 m speed plus 0.5 m/s with
// its thermometer copied: over the concurrent period every reference mean
// is that scale and offset of the on-site mean of the same hour or month.
#include "ui/plots/plot_onsite_reference_profiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/time/single_monthly_profile.h"
#include "engine/analysis/statistics/time/vizadiva_diurnal_profile.h"
#include "engine/editing/modifications/longterm/fascinating_data.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_zones.h"
#include "engine/foundation/display/colors.h"
#include "engine/io/workbookfiles/demo_mast_adjustment_test_helpers.h"
#include "engine/model/frame/data_frame_query.h"

namespace ui {
namespace onsite_reference_profiles_test {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::MissingValue;
namespace lta = aeolyx_engine_lib::testing;

// Turns a base colour into the one a series is expected to show, 40 lightness steps darker. Where
// a test expects the grey lightened again, it applies both shifts instead of assuming that they
// cancel.
platform::ColorRef Darker(int r, int g, int b) {
  return ::utilities::ShiftLightness(platform::MakeColorRef(r, g, b), -40);
}

// GoogleTest builds a new fixture for each test, so the date range that one test sets on the
// adjustment can't reach another.
class OnsiteReferenceProfiles : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, which is what lets Adjustment()
  // dereference the pointer without a check of its own.
  void SetUp() override {
    m_made = lta::AddDemoMastAdjustment(m_workbook);
    ASSERT_NE(m_made.m_pAdjustment, nullptr);
  }
  CLongTermAdjustment& Adjustment() { return *m_made.m_pAdjustment; }

  // The scaled reference's mean of each period is the scale and offset of
  // the on-site mean; periods without data are missing on both sides.
  static void ExpectScaled(const plotting::MPlotCurvilinear& plot, std::size_t points) {
    // Counts the periods that hold a mean. Without it, a plot whose periods were all missing could
    // pass the loop without comparing a single real value.
    std::size_t withData = 0;
    for (std::size_t j = 0; j < points; ++j) {
      // Series 0 is the on-site data and series 1 the concurrent reference, in the two-series and
      // the three-series plots alike. A third series, the reference over all its data, isn't
      // compared here.
      const float onsite = plot.GetRawYValue(0, j);
      // A scale and offset carry over from single values to their mean if both sides average the
      // same time steps: an on-site mean of 6.0 m/s calls for 0.8 * 6.0 + 0.5 = 5.3. That is why
      // the callers plot the concurrent period.
      EXPECT_NEAR(plot.GetRawYValue(1, j), lta::ScaledReferenceSpeed(onsite), 1e-4f) << j;
      withData += onsite != MissingValue ? 1 : 0;
    }
    EXPECT_GT(withData, 0u);
  }

  // Declared before m_made, so it is constructed first and destroyed last.
  aeolyx_engine_lib::CWorkbook m_workbook;
  lta::SDemoMastAdjustment m_made;
};

TEST_F(OnsiteReferenceProfiles, DiurnalOnsiteAgainstReference) {
  CPlotOnsiteReferenceDiurnalProfile plot;
  // Column type 3 is wind speed here; the two flags ask for the concurrent period and for
  // unprocessed figures.
  plot.SetData(m_workbook, Adjustment(), 3, true, false);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetTitle(), "Diurnal Wind Speed Profile, Concurrent Period");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE),
            "Hour of Day (" +
                std::string(date_time_functions::GetTimeZoneIdentifier(
                    m_made.m_pOnsite->GetReferenceDate().m_oiUTCOffsetMinutes)) +
                ")");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Wind Speed");
  // Labels are compared with the adjustment's own, time step included, so the test doesn't depend
  // on how the demo columns are named.
  EXPECT_EQ(plot.GetSeriesLabel(0), Adjustment().GetColumnLabelWithTimeStep(CLongTermAdjustment::TARGET,
                                                                            CLongTermAdjustment::COMPARISON_FRAME, 3));
  EXPECT_EQ(plot.GetSeriesLabel(1), Adjustment().GetColumnLabelWithTimeStep(CLongTermAdjustment::REFERENCE,
                                                                            CLongTermAdjustment::COMPARISON_FRAME, 3));
  EXPECT_EQ(plot.GetSeriesColor(0), Darker(51, 128, 204));
  EXPECT_EQ(plot.GetSeriesColor(1), Darker(128, 128, 128));
  // The engine's hourly means, the reference's scaled from the mast's.
  const std::vector<float> onsite =
      Adjustment()
          .GetResultsBlock(CLongTermAdjustment::TARGET, CLongTermAdjustment::COMPARISON_FRAME, 1, false)
          .m_speed.GetDiurnalProfile(Adjustment())
          .GetHourlyMeans();
  // Has to be fatal, because the loop below indexes 24 hours.
  ASSERT_EQ(onsite.size(), 24u);
  for (std::size_t h = 0; h < 24; ++h) {
    // Ties the on-site series to the engine's figures. ExpectScaled then only has to relate the
    // reference to that series.
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, h), onsite[h]) << h;
  }
  ExpectScaled(plot, 24);

  // Temperature over all data: its title, the y label left as it was; a
  // workbook without datasets names no zone.
  plot.SetData(aeolyx_engine_lib::CWorkbook(), Adjustment(), 6, false, false);
  // The suffix ", Concurrent Period" is gone because this call passes false for the concurrent
  // flag.
  EXPECT_EQ(plot.GetTitle(), "Diurnal Temperature Profile");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_X_TITLE), "Hour of Day (<unknown>)");
  // The same plot object is used again, so this text is left from the wind speed call. The monthly
  // plot differs: it switches to "Mean Temperature".
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Wind Speed");
  EXPECT_EQ(plot.GetSeriesColor(0), Darker(180, 61, 63));
  // The copied thermometer: the same hourly means on both sides.
  for (std::size_t h = 0; h < 24; ++h) {
    EXPECT_FLOAT_EQ(plot.GetRawYValue(1, h), plot.GetRawYValue(0, h)) << h;
  }
}

TEST_F(OnsiteReferenceProfiles, DiurnalThreeSeries) {
  CPlotOnsiteReferenceDiurnalProfile plot;
  // This overload takes no workbook and no column type; the title below shows that it plots wind
  // speed.
  plot.SetDataProcessed(Adjustment(), false);
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  EXPECT_EQ(plot.GetSeriesLabel(0), "Onsite Processed");
  EXPECT_EQ(plot.GetSeriesLabel(1), "Reference Processed (Concurrent)");
  EXPECT_EQ(plot.GetSeriesLabel(2), "Reference Processed (All)");
  EXPECT_EQ(plot.GetSeriesColor(0), Darker(51, 128, 204));
  EXPECT_EQ(plot.GetSeriesColor(1), ::utilities::ShiftLightness(Darker(128, 128, 128), 40));
  EXPECT_EQ(plot.GetSeriesColor(2), platform::kBlack);
  // The reference over all data is set apart by a wider line as well as by its colour.
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[2].m_iLineWidth, 5);
  EXPECT_EQ(plot.GetTitle(), "Diurnal Wind Speed Profile");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Wind Speed");
  // Holds for three series too, since the concurrent reference comes before the one over all data.
  ExpectScaled(plot, 24);
}

TEST_F(OnsiteReferenceProfiles, MonthlyOnsiteAgainstReference) {
  CPlotOnsiteReferenceMonthlyMeans plot;
  // Unlike the diurnal plot, this one takes no workbook, so no time zone is handed in.
  plot.SetData(Adjustment(), 3, true, false);
  ASSERT_EQ(plot.GetSeriesCount(), 2u);
  EXPECT_EQ(plot.GetTitle(), "Monthly Wind Speed Profile, Concurrent Period");
  EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), "Mean Wind Speed");
  EXPECT_EQ(plot.GetSeriesColor(0), Darker(51, 128, 204));
  EXPECT_EQ(plot.GetSeriesColor(1), Darker(128, 128, 128));
  // The expected means come straight from the adjustment, so the comparison covers what the plot
  // does with them, not the averaging itself.
  const std::vector<float> onsite =
      Adjustment().GetMonthlyProfile(CLongTermAdjustment::TARGET, 1, 3, false).GetMonthlyMeans();
  for (std::size_t m = 0; m < 12; ++m) {
    EXPECT_FLOAT_EQ(plot.GetRawYValue(0, m), onsite[m]) << m;
  }
  ExpectScaled(plot, 12);

  // The rows run in order on one plot that already holds wind speed. The direction row has to
  // follow the temperature row, because the axis label it expects is the one that row left behind.
  const struct {
    std::int32_t type;
    const char* title;
    const char* axis;
    platform::ColorRef onsite;
    platform::ColorRef reference;
  } cases[] = {
      {6, "Monthly Temperature Profile", "Mean Temperature", Darker(180, 61, 63), Darker(255, 0, 0)},
      // Direction keeps the label it had.
      {5, "Monthly Temperature Profile", "Mean Temperature", Darker(101, 170, 119), Darker(219, 99, 52)},
  };
  for (const auto& c : cases) {
    // Adds the column type to a failure message, which would otherwise not tell which row failed.
    SCOPED_TRACE(c.type);
    plot.SetData(Adjustment(), c.type, false, false);
    EXPECT_EQ(plot.GetTitle(), c.title);
    EXPECT_EQ(plot.GetRectangularSettings().GetText(plotting::TEXT_Y_TITLE), c.axis);
    // Stops the test before the colours of series that don't exist are read.
    ASSERT_EQ(plot.GetSeriesCount(), 2u);
    EXPECT_EQ(plot.GetSeriesColor(0), c.onsite);
    EXPECT_EQ(plot.GetSeriesColor(1), c.reference);
  }
}

TEST_F(OnsiteReferenceProfiles, MonthlyThreeSeriesWithTheDateRange) {
  const aeolyx_engine_lib::CDateRange range = Adjustment().GetConcurrentDateRange(false);
  // The expected title is built from both ends of this range, so an invalid one ends the test
  // here.
  ASSERT_TRUE(range.IsValid());
  // The page's range, switched on.
  Adjustment().SetComparisonDateRange(range);
  // Assigned after the setter, so the range with its flag set to true is what the plot finds.
  Adjustment().m_comparisonDateRange = aeolyx_engine_lib::COptionalDateRange(range, true);
  CPlotOnsiteReferenceMonthlyMeans plot;
  // The processed figures cover the comparison range, which is the concurrent range here. That is
  // why the scale and offset check at the end still applies.
  plot.SetDataProcessed(Adjustment(), true);
  ASSERT_EQ(plot.GetSeriesCount(), 3u);
  // The series take the names of the dataset and the reference in this mode, so the expected
  // labels are looked up instead of written out.
  const std::string target = aeolyx_engine_lib::CDataFrameQuery(m_made.m_pOnsite).GetDatasetName();
  EXPECT_EQ(plot.GetSeriesLabel(0), target + " Concurrent");
  EXPECT_EQ(plot.GetSeriesLabel(1), Adjustment().GetReferenceName() + " Concurrent");
  EXPECT_EQ(plot.GetSeriesLabel(2), Adjustment().GetReferenceName() + " All");
  // These colours are expected as they stand, without the darkening that the other tests apply.
  EXPECT_EQ(plot.GetSeriesColor(0), platform::kBlack);
  EXPECT_EQ(plot.GetSeriesColor(1), platform::MakeColorRef(255, 0, 0));
  EXPECT_EQ(plot.GetSeriesColor(2), platform::MakeColorRef(0, 0, 255));
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[2].m_iLineWidth, 5);
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[2].m_iMarkerSize, 5);
  const std::string title = plot.GetTitle();
  // Checked apart from the dates, so that a failure shows whether the wording or the date
  // formatting changed.
  EXPECT_TRUE(title.starts_with("Monthly Wind Speed Profile, ")) << title;
  EXPECT_EQ(title, "Monthly Wind Speed Profile, " +
                       date_time_functions::FormatDateTime(range.GetStart(), 2, 9, ' ', false, false) + " - " +
                       date_time_functions::FormatDateTime(range.GetEnd(), 2, 9, ' ', false, false));
  ExpectScaled(plot, 12);
}

}  // namespace onsite_reference_profiles_test
}  // namespace ui
