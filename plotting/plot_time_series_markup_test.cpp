/*
 * Tests how column markup appears in the legend, how labels are switched, and that a new date
 * highlight replaces the last. Most cases start from a fixture with two series that both carry an
 * ICE label, hidden in the first and shown in the second, plus a hidden TOWER label in the first.
 * The legend is flattened into one string, so order, symbols, check marks and listed indices are
 * compared at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "plotting/plot_test_helpers.h"
#include "plotting/plot_time_series.h"

namespace plotting::time_series_markup_test {
namespace {

using aeolyx_engine_lib::CDateRange;
using aeolyx_engine_lib::CSegment;
using aeolyx_engine_lib::CSegmentChain;
using aeolyx_engine_lib::CTimeContext;
using aeolyx_engine_lib::SDateTime;
using testing::kBlue;
using testing::kGreen;
using testing::kRed;

const CTimeContext kGrid(SDateTime::FromTicks(0), 10 * aeolyx_engine_lib::kMicrosecondsPerMinute);

STimeSeriesDescriptor Series(const std::string& name) {
  STimeSeriesDescriptor d;
  d.m_sName = name;
  d.m_crColor = kBlue;
  d.m_timeContext = kGrid;
  d.m_afValues.assign(20, 1.0f);
  // Segment ends are inclusive, so 0 to 19 covers all 20 values.
  d.m_chain = CSegmentChain(kGrid, CSegment(0, 19));
  return d;
}

struct SMarkedPlot {
  SMarkedPlot() {
    plot.AddTimeSeries({Series("Speed"), Series("")});
    // Markup is matched to series by index, so there must be one element for each of the two
    // series before they are filled.
    plot.GetColumnMarkups().resize(2);
    plot.GetColumnMarkups()[0].Add("ICE", kRed, kRed, CSegmentChain(kGrid, CSegment(2, 3)));
    plot.GetColumnMarkups()[0].Add("TOWER", kGreen, kGreen, CSegmentChain(kGrid, CSegment(5, 5)));
    plot.GetColumnMarkups()[1].Add("ICE", kBlue, kBlue, CSegmentChain(kGrid, CSegment(7, 8)));
    plot.GetColumnMarkups()[0].GetObjects()[0].m_bShown = false;
    plot.GetColumnMarkups()[0].GetObjects()[1].m_bShown = false;
  }
  // "label:symbol:checked" of each entry, and the checked indices.
  std::string Legend() const {
    std::vector<MPlot::CLegendEntry> entries;
    std::vector<int> listed;
    plot.GetLegendEntries(entries, listed);
    std::string text;
    for (const MPlot::CLegendEntry& e : entries) {
      text += e.m_strLabel + ":" + std::to_string(e.m_nSymbol) + ":" + (e.m_bShown ? "1" : "0") + " ";
    }
    text += "|";
    for (const int k : listed) {
      text += " " + std::to_string(k);
    }
    return text;
  }
  MPlotTimeSeries plot;
};

TEST(TimeSeriesLegend, MarkupEntriesAreSharedByLabelAndCheckedWhenAnyIsShown) {
  SMarkedPlot marked;
  // The unnamed series is listed unchecked; the first series' ICE is hidden
  // but the second's is shown.
  EXPECT_EQ(marked.Legend(), "Speed:0:1 :0:0 ICE:1:1 TOWER:1:0 | 0 2");
  std::vector<MPlot::CLegendEntry> entries;
  std::vector<int> listed;
  marked.plot.GetLegendEntries(entries, listed);
  // The colour of the first entry of a label.
  EXPECT_EQ(entries[2].m_crColor, kRed);
}

TEST(TimeSeriesLegend, ShowingAMarkupLabelReachesEverySeries) {
  struct SCase {
    const char* label;
    bool shown;
    std::string legend;
  };
  const std::vector<SCase> cases{
      {"ICE", false, "Speed:0:1 :0:0 ICE:1:0 TOWER:1:0 | 0"},
      {"ice", true, "Speed:0:1 :0:0 ICE:1:1 TOWER:1:0 | 0 2"},  // labels compare exactly
      {"TOWER", true, "Speed:0:1 :0:0 ICE:1:1 TOWER:1:1 | 0 2 3"},
  };
  for (const SCase& c : cases) {
    // A new plot for each case keeps one switch from carrying over into the next expectation.
    SMarkedPlot marked;
    marked.plot.ShowColumnMarkup(c.label, c.shown);
    EXPECT_EQ(marked.Legend(), c.legend) << c.label;
  }
  SMarkedPlot marked;
  marked.plot.ShowColumnMarkup("ICE", true);
  // The flags are read directly because the merged legend entry would look checked even if just
  // one of the two ICE objects had been switched on.
  EXPECT_TRUE(marked.plot.GetColumnMarkups()[0].GetObjects()[0].m_bShown);
  EXPECT_TRUE(marked.plot.GetColumnMarkups()[1].GetObjects()[0].m_bShown);
}

TEST(TimeSeriesLegend, OneHighlightedRangeAtATime) {
  MPlotTimeSeries plot;
  const CDateRange first(SDateTime::FromTicks(0), SDateTime::FromTicks(1000));
  const CDateRange second(SDateTime::FromTicks(5000), SDateTime::FromTicks(9000));
  plot.HighlightDateRange(first);
  plot.HighlightDateRange(second);
  // Size, range and colour are all checked, so appending the second range instead of replacing the
  // first would fail here.
  ASSERT_EQ(plot.m_aHighlightedRanges.size(), 1u);
  EXPECT_TRUE(plot.m_aHighlightedRanges[0] == second);
  EXPECT_EQ(plot.m_aHighlightColors, std::vector<platform::ColorRef>{platform::MakeColorRef(255, 255, 150)});
  EXPECT_TRUE(plot.m_bShowDateRangeBands);
}

}  // namespace
}  // namespace plotting::time_series_markup_test
