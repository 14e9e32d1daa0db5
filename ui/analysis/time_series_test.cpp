/*
 * Drives the time series analysis window through its own controls and reads back what its panes,
 * legend and step choice hold. A test fills the workbook first and opens the window after, since
 * the window builds its plot from the workbook's datasets. Clicks and choices then act on the open
 * window, and the expectations read the lower pane's series, view and colours, or the legend's
 * lists of shown channels. Axis preferences are installed for the whole process, so the test that
 * needs them sets them before it opens the window.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QtTest/QTest>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/triple_plot_graph_data.h"
#include "plotting/triple_time_series_plot.h"
#include "ui/analysis/analysis_test_helpers.h"
#include "ui/analysis/dlg_analyze_time_series.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/time_choices.h"
#include "engine/foundation/display/colors.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EMeasurementSubtype;
using aeolyx_engine_lib::EMeasurementType;
using aeolyx_engine_lib::ToCode;
using plotting::CTripleTSPlotWithLegend;
using testing::Control;

// The three bytes are equal, so the value reads the same whether red or blue comes first.
constexpr platform::ColorRef kGreyed = 0xD1D1D1;

// The six axis preferences as the test sets them, while it lives.
class CAxisPreferences final : public aeolyx_engine_lib::IEngineLibUserPreferences {
 public:
  // Registers the object itself, not a copy, so it has to live for as long as code may ask for
  // preferences through it.
  explicit CAxisPreferences(std::array<std::int32_t, 6> axes) : m_axes(axes) {
    aeolyx_engine_lib::SetUserPreferences(this);
  }
  // Leaves no preferences behind instead of putting earlier ones back, so two of these objects
  // should not overlap in time.
  ~CAxisPreferences() override { aeolyx_engine_lib::SetUserPreferences(nullptr); }
  std::string GetProductName() const override { return "Aeolyte"; }
  std::string GetCompanyName() const override { return "ZK Zuderuveve"; }
  std::string GetUserName() const override { return "tester"; }
  aeolyx_engine_lib::SSoftwareIdentity GetFileCreatorInfo() const override { return {"Aeolyte", "5.2.14", 0}; }
  std::int32_t GetTimeSeriesTopGraphLeftYAxis() const override { return m_axes[0]; }
  std::int32_t GetTimeSeriesTopGraphRightYAxis() const override { return m_axes[1]; }
  std::int32_t GetTimeSeriesMiddleGraphLeftYAxis() const override { return m_axes[2]; }
  std::int32_t GetTimeSeriesMiddleGraphRightYAxis() const override { return m_axes[3]; }
  std::int32_t GetTimeSeriesBottomGraphLeftYAxis() const override { return m_axes[4]; }
  std::int32_t GetTimeSeriesBottomGraphRightYAxis() const override { return m_axes[5]; }

 private:
  std::array<std::int32_t, 6> m_axes;
};

// The channels of the lower pane whose category is that of the type.
std::vector<std::uint64_t> ChannelsOfType(const plotting::CTriplePlotLegend& legend, std::size_t channels,
                                          EMeasurementType type) {
  // The channel number doubles as the index of the series, so the result is in ascending order.
  // The comparison goes by category: types that map to the same category would give the same
  // channels.
  std::vector<std::uint64_t> found;
  for (std::uint64_t c = 0; c < channels; ++c) {
    if (legend.GetChannelCategory(c) == plotting::ColumnTypeToTripleTSChannel(ToCode(type))) {
      found.push_back(c);
    }
  }
  return found;
}

// Takes its argument by value, so the caller's list keeps its order. Sorting both sides compares
// the channels whatever their order, while a channel listed twice still counts twice.
std::vector<std::uint64_t> Sorted(std::vector<std::uint64_t> channels) {
  std::sort(channels.begin(), channels.end());
  return channels;
}

class TimeSeriesWindow : public ::testing::Test {
 protected:
  void Open() {
    m_pWindow = testing::MakeRefreshedWindow<CDlgAnalyzeTimeSeries>(IDD_ANALYZE_TIME_SERIES, m_workbook);
    // ASSERT_NE returns from the function it stands in, which is why Open has to return void.
    ASSERT_NE(m_pWindow, nullptr);
  }
  void OpenOnMastFiles() {
    testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile, testing::kCampbellMastFile});
    Open();
  }
  // Plot, Legend and Channels go through m_pWindow at each call, so they follow the window when a
  // test opens a new one.
  plotting::CTripleTimeSeriesPlot& Plot() const { return m_pWindow->GetPlot(); }
  const plotting::CTriplePlotLegend& Legend() const { return Plot().GetPanel().GetLegend(); }
  std::size_t Channels() const { return Plot().GetLowerPane().GetSeriesCount(); }
  void Click(int nID) { QTest::mouseClick(&Control<QAbstractButton>(*m_pWindow, nID), Qt::LeftButton); }

  // Declared before the window, so that it is destroyed after it: the window works on this
  // workbook.
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::unique_ptr<CDlgAnalyzeTimeSeries> m_pWindow;
};

// Sixty days of ten-minute steps: the first view is the first thirty; the
// mast files' day and a bit keep the range the build gave them.
TEST_F(TimeSeriesWindow, TheFirstViewSpansThirtyDaysFromTheStart) {
  // A day has 144 ten-minute steps, so 60 * 144 gives 8640 steps, twice what the first view should
  // show.
  aeolyx_engine_lib::CDataFrame& frame =
      *aeolyx_engine_lib::testing::AddDataset(m_workbook, "Long", "2021-03-01T00:00", 60 * 144).m_pDataFrame;
  aeolyx_engine_lib::testing::AddColumn(frame, "WS", ToCode(EMeasurementType::HWS), ToCode(EMeasurementSubtype::MEAN));
  Open();
  const aeolyx_engine_lib::CDateRange view = Plot().GetLowerPane().GetViewRange();
  EXPECT_EQ(view.GetStart(), frame.GetReferenceDate());
  EXPECT_EQ(view.GetEnd(), date_time_functions::AddTicks(frame.GetReferenceDate(), 30 * aeolyx_engine_lib::kTicksPerDay));
  // isHidden tells whether the plot itself was hidden, and does not depend on its parent window
  // being on screen.
  EXPECT_FALSE(Plot().isHidden());
}

TEST_F(TimeSeriesWindow, ShortDataKeepTheViewOfTheBuild) {
  OpenOnMastFiles();
  const aeolyx_engine_lib::CDateRange view = Plot().GetLowerPane().GetViewRange();
  const aeolyx_engine_lib::CDateRange data = Plot().GetLowerPane().GetDataRange();
  // Negated comparisons let the ends coincide: the view may equal the data's range but not reach
  // beyond it.
  EXPECT_FALSE(date_time_functions::IsBefore(view.GetStart(), data.GetStart()));
  EXPECT_FALSE(date_time_functions::IsBefore(data.GetEnd(), view.GetEnd()));
}

// Each pane starts on the series of its axis preferences' types; a right
// axis counts only beside a left one.
TEST_F(TimeSeriesWindow, EachPaneStartsOnTheTypesOfItsAxisPreferences) {
  struct SCase {
    // Two numbers a pane, left then right, from top to bottom. In the second case the top pane has
    // 5 and 6 and shows WD and TMP, the middle one has 0 and 5 and shows nothing because its left
    // axis is unset, and the bottom one has 3 and 5 and shows HWS and WD.
    std::array<std::int32_t, 6> axes;
    std::array<std::vector<EMeasurementType>, 3> shown;
  };
  const SCase cases[] = {
      // The defaults: the speeds in the bottom pane only.
      {{0, 0, 0, 0, 3, 0}, {{{}, {}, {EMeasurementType::HWS}}}},
      {{5, 6, 0, 5, 3, 5},
       {{{EMeasurementType::WD, EMeasurementType::TMP}, {}, {EMeasurementType::HWS, EMeasurementType::WD}}}},
  };
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
  for (const SCase& c : cases) {
    // Installed before Open, as the panes choose their first series while the window is built.
    const CAxisPreferences preferences(c.axes);
    // Closes the last case's window first. Assigning in Open alone would build the new window
    // while the old one still lived.
    m_pWindow.reset();
    Open();
    for (int nPane = 0; nPane < 3; ++nPane) {
      SCOPED_TRACE(nPane);
      std::vector<std::uint64_t> expected;
      for (const EMeasurementType type : c.shown[static_cast<std::size_t>(nPane)]) {
        const std::vector<std::uint64_t> channels = ChannelsOfType(Legend(), Channels(), type);
        // Without this, a type absent from the file would add nothing to the expected list, and an
        // empty pane would pass.
        EXPECT_FALSE(channels.empty());
        expected.insert(expected.end(), channels.begin(), channels.end());
      }
      EXPECT_EQ(Sorted(Legend().GetShownList(nPane)), Sorted(expected));
    }
  }
}

// Resampling rebuilds only when the effective step changes; the view and
// the series shown survive the rebuild.
TEST_F(TimeSeriesWindow, ResamplingRebuildsOnlyForAnotherStep) {
  OpenOnMastFiles();
  // Zero stands for data drawn at their own step, without resampling.
  EXPECT_EQ(m_pWindow->GetBuiltTimeStep(), 0);
  auto& steps = Control<CComboBoxOfTimeSteps>(*m_pWindow, IDC_TIME_SERIES_TIME_STEP);
  EXPECT_EQ(steps.itemText(0), "<select>");
  EXPECT_FALSE(steps.isEnabled());
  // A copy, so it still holds the channels from before the rebuild when it is compared after it.
  const std::vector<std::uint64_t> shown = Legend().GetShownList(CTripleTSPlotWithLegend::PANE_LOWER);
  ASSERT_FALSE(shown.empty());
  const std::size_t tenMinuteValues = Plot().GetLowerPane().GetYValueList(0).size();

  Click(IDC_TIME_SERIES_RESAMPLE);
  EXPECT_TRUE(steps.isEnabled());
  // Ticking the box only enables the list. While no step is chosen the effective step is still
  // zero, so nothing is rebuilt.
  EXPECT_EQ(m_pWindow->GetBuiltTimeStep(), 0);
  ASSERT_TRUE(steps.SelectTimeStep(aeolyx_engine_lib::kMicrosecondsPerHour));
  testing::Choose(steps, steps.currentIndex());
  EXPECT_EQ(m_pWindow->GetBuiltTimeStep(), aeolyx_engine_lib::kMicrosecondsPerHour);
  // Six ten-minute values make an hour's (the hours at both ends may be partial).
  const std::size_t hourlyValues = Plot().GetLowerPane().GetYValueList(0).size();
  // The division drops the remainder. For 188 values it gives 31, so 31 to 33 hourly values pass,
  // the two extra ones being the partial hours at the ends.
  EXPECT_LE(hourlyValues, tenMinuteValues / 6 + 2);
  EXPECT_GE(hourlyValues, tenMinuteValues / 6);
  EXPECT_EQ(Legend().GetShownList(CTripleTSPlotWithLegend::PANE_LOWER), shown);
  // The second click unticks the box: the step chosen in the list no longer counts and the data go
  // back to their own step.
  Click(IDC_TIME_SERIES_RESAMPLE);
  EXPECT_EQ(m_pWindow->GetBuiltTimeStep(), 0);
  EXPECT_FALSE(steps.isEnabled());
}

// Focus greys every other dataset's series; colouring by dataset gives the
// focus dataset's series its shades; neither rebuilds or moves the view.
TEST_F(TimeSeriesWindow, FocusGreysTheOtherDatasets) {
  OpenOnMastFiles();
  // The pane's series follow the datasets in order, one for each column. Index 0 is thus the first
  // dataset's first series, and firstColumns the index of the second dataset's first one.
  const std::size_t firstColumns = m_workbook.m_apDatasets[0]->m_pDataFrame->GetColumns().size();
  const auto& lower = Plot().GetLowerPane();
  EXPECT_NE(lower.GetSeriesColor(0), kGreyed);
  EXPECT_FALSE(Control<QCheckBox>(*m_pWindow, IDC_TIME_SERIES_FOCUS).isHidden());
  auto& datasets = Control<CComboBoxOfDatasets>(*m_pWindow, IDC_TIME_SERIES_FOCUS_DATASET);
  EXPECT_FALSE(datasets.isEnabled());
  // Held by value, to show after each choice below that the view has not moved.
  const aeolyx_engine_lib::CDateRange view = lower.GetViewRange();

  Click(IDC_TIME_SERIES_FOCUS);
  EXPECT_TRUE(datasets.isEnabled());
  datasets.SelectDatasetID(m_workbook.m_apDatasets[1]->m_sDatasetID);
  testing::Choose(datasets, datasets.currentIndex());
  EXPECT_EQ(lower.GetSeriesColor(0), kGreyed);
  EXPECT_NE(lower.GetSeriesColor(firstColumns), kGreyed);
  EXPECT_EQ(lower.GetViewRange(), view);

  // Focus goes off first, so that the colours read next come from colouring by dataset alone.
  Click(IDC_TIME_SERIES_FOCUS);
  Click(IDC_TIME_SERIES_COLOR_BY_DATASET);
  const aeolyx_engine_lib::CDataFrame& first = *m_workbook.m_apDatasets[0]->m_pDataFrame;
  // The dataset's own colour is split into as many shades as it has columns, and the first series
  // takes the first shade.
  EXPECT_EQ(lower.GetSeriesColor(0), utilities::GetColorShades(first.GetMetadata().m_crColor, firstColumns).front());
  EXPECT_EQ(lower.GetViewRange(), view);
}

// One active dataset: no focus choice.
TEST_F(TimeSeriesWindow, OneDatasetOffersNoFocus) {
  testing::ImportMastFiles(m_workbook, {testing::kGenericMastFile});
  Open();
  // The controls are hidden here, whereas with two datasets the list is shown but disabled until
  // focus is ticked.
  EXPECT_TRUE(Control<QCheckBox>(*m_pWindow, IDC_TIME_SERIES_FOCUS).isHidden());
  EXPECT_TRUE(Control<QComboBox>(*m_pWindow, IDC_TIME_SERIES_FOCUS_DATASET).isHidden());
}

}  // namespace
}  // namespace ui
