/*
 * Checks the windows by their start and count, written as short text, on one shared ten-minute
 * grid. Construction comes first, then clipping and widening against a series of steps 0..4, run
 * from tables of segments, and last the cut of a series to a span and the printed description.
 */
#include "engine/vocabulary/segments/smart_segment.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/date_range_test_helpers.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;

using aeolyx_engine_lib::testing_support::R;
using aeolyx_engine_lib::testing_support::T;

// Step k starts k times ten minutes after midnight UTC, so index 2 is 00:20 and index -2 is 23:40
// of the day before.
const CTimeContext kSegmentGrid(ParseISO8601DateTime("2020-01-01T00:00Z"), kMicrosecondsPerTenMinutes);

// "start/count".
std::string Text(const CSmartSegment& window) {
  // An unset start is written as nothing, so the empty smart segment reads "/0".
  return FormatISO8601DateTime(window.GetStart()) + "/" + std::to_string(window.GetNumberOfTimeSteps());
}

// Stricter than a count of 0, since a window can have no steps and still keep its grid.
bool IsEmptySegment(const CSmartSegment& window) {
  return !window.GetStart().IsValid() && window.GetTimeStep() == 0 && window.GetNumberOfTimeSteps() == 0;
}

TEST(SmartSegment, StepsThatASpanTouches) {
  EXPECT_EQ(Text(CSmartSegment(kSegmentGrid, R("2020-01-01T00:25Z", "2020-01-01T01:05Z"))), "2020-01-01T00:20Z/5");
  // A span that ends on a grid line does not touch the step that begins there.
  EXPECT_EQ(Text(CSmartSegment(kSegmentGrid, R("2020-01-01T00:20Z", "2020-01-01T01:00Z"))), "2020-01-01T00:20Z/4");
  // A start before the reference date has to round back to 23:50, not towards the reference at
  // 00:00.
  EXPECT_EQ(Text(CSmartSegment(kSegmentGrid, R("2019-12-31T23:55Z", "2020-01-01T00:05Z"))), "2019-12-31T23:50Z/2");
  // The span is 00:25 to 00:35 in UTC; the result is written in the grid's offset, not the span's.
  EXPECT_EQ(Text(CSmartSegment(kSegmentGrid, R("2020-01-01T01:25+01:00", "2020-01-01T01:35+01:00"))),
            "2020-01-01T00:20Z/2");
  EXPECT_TRUE(IsEmptySegment(CSmartSegment(CTimeContext(), R("2020-01-01T00:25Z", "2020-01-01T01:05Z"))));
}

TEST(SmartSegment, ASpanThatEndsBeforeItStartsTouchesNothing) {
  // A span whose end lies before its start is no span: never a negative
  // count, which consumers would walk as a huge unsigned one.
  class CBackwards final : public ITimeSpan {
   public:
    const SDateTime& GetStart() const override { return m_dtStart; }
    SDateTime GetEnd() const override { return T("2020-01-01T00:05Z"); }

   private:
    SDateTime m_dtStart = T("2020-01-01T01:00Z");
  };
  // Unchecked, the 55 minutes backwards would divide to -5 steps.
  EXPECT_TRUE(IsEmptySegment(CSmartSegment(kSegmentGrid, CBackwards())));
  EXPECT_TRUE(IsEmptySegment(CSmartSegment(kSegmentGrid, R("2020-01-01T01:00Z", "2020-01-01T01:00Z"))));
  EXPECT_TRUE(IsEmptySegment(CSmartSegment(CBackwards(), kMicrosecondsPerTenMinutes)));
  // Last minus first plus one would be -1 here. Only the count is compared, because this
  // constructor keeps the grid.
  EXPECT_EQ(CSmartSegment(kSegmentGrid, CSegment(5, 3)).GetNumberOfTimeSteps(), 0);
}

TEST(SmartSegment, OtherConstructions) {
  EXPECT_EQ(Text(CSmartSegment(R("2020-01-01T00:00Z", "2020-01-01T00:25Z"), kMicrosecondsPerTenMinutes)),
            "2020-01-01T00:00Z/3");
  EXPECT_TRUE(IsEmptySegment(CSmartSegment(R("2020-01-01T00:00Z", "2020-01-01T00:25Z"), 0)));
  EXPECT_EQ(Text(CSmartSegment(kSegmentGrid, CSegment(-2, 3))), "2019-12-31T23:40Z/6");
  // A segment whose last index is just before its first has no steps but still has a start, unlike
  // the empty smart segment.
  EXPECT_EQ(Text(CSmartSegment(kSegmentGrid, CSegment(3, 2))), "2020-01-01T00:30Z/0");
  const CSmartSegment window(kSegmentGrid, 144);
  EXPECT_EQ(FormatISO8601DateTime(window.GetEnd()), "2020-01-02T00:00Z");
  EXPECT_EQ(FormatISO8601DateTime(window.GetReferenceDate()), "2020-01-01T00:00Z");
}

TEST(SmartSegment, ClipToSeries) {
  const CSmartSegment series(kSegmentGrid, 5);
  // In order: over both ends, over the front, inside, over the tail, wholly before, wholly after.
  // The segment -4..-1 ends exactly where the series starts and still leaves nothing. An emptied
  // window answers 0 although it started earlier.
  const struct {
    CSegment steps;
    std::int64_t moved;
    const char* text;
  } cases[] = {
      {{-3, 6}, -3, "2020-01-01T00:00Z/5"},
      {{-3, 2}, -3, "2020-01-01T00:00Z/3"},
      {{2, 3}, 0, "2020-01-01T00:20Z/2"},
      {{3, 8}, 0, "2020-01-01T00:30Z/2"},
      {{-4, -1}, 0, "/0"},
      {{7, 9}, 0, "/0"},
  };
  for (const auto& c : cases) {
    CSmartSegment window(kSegmentGrid, c.steps);
    EXPECT_EQ(window.ClipToTimeSeries(series), c.moved) << c.steps.m_iFirst;
    EXPECT_EQ(Text(window), c.text) << c.steps.m_iFirst;
  }
  // Steps of 15 minutes do not fit the ten-minute series. The answer 0 alone would not show that
  // nothing was cut, so the text is compared too.
  CSmartSegment otherStep(CTimeContext(T("2020-01-01T00:00Z"), 900'000'000), 10);
  EXPECT_EQ(otherStep.ClipToTimeSeries(series), 0);
  EXPECT_EQ(Text(otherStep), "2020-01-01T00:00Z/10");
  // A series in another offset is read in the segment's.
  CSmartSegment window(kSegmentGrid, CSegment(-2, 2));
  // 01:00+01:00 is the same instant as 00:00Z, so two of the five steps are cut.
  EXPECT_EQ(
      window.ClipToTimeSeries(CSmartSegment(CTimeContext(T("2020-01-01T01:00+01:00"), kMicrosecondsPerTenMinutes), 5)),
      -2);
  EXPECT_EQ(Text(window), "2020-01-01T00:00Z/3");
}

TEST(SmartSegment, ExtendOverSeries) {
  const CSmartSegment series(kSegmentGrid, 5);
  // The moved value covers only the start. Steps -2..1 grow at the tail from 4 to 7 and answer 0,
  // as do -2..7, which already cover the series.
  const struct {
    CSegment steps;
    std::int64_t moved;
    const char* text;
  } cases[] = {
      {{2, 3}, 2, "2020-01-01T00:00Z/5"},
      {{2, 8}, 2, "2020-01-01T00:00Z/9"},
      {{-2, 1}, 0, "2019-12-31T23:40Z/7"},
      {{-2, 7}, 0, "2019-12-31T23:40Z/10"},
  };
  for (const auto& c : cases) {
    CSmartSegment window(kSegmentGrid, c.steps);
    EXPECT_EQ(window.ExtendToCoverTimeSeries(series), c.moved) << c.steps.m_iFirst;
    EXPECT_EQ(Text(window), c.text) << c.steps.m_iFirst;
  }
  CSmartSegment otherStep(CTimeContext(T("2020-01-01T00:00Z"), 900'000'000), 1);
  EXPECT_EQ(otherStep.ExtendToCoverTimeSeries(series), 0);
  EXPECT_EQ(Text(otherStep), "2020-01-01T00:00Z/1");
}

TEST(SmartSegment, SeriesCutToASpan) {
  const CSmartSegment series(kSegmentGrid, 144);
  EXPECT_EQ(Text(series.GetSmartSegment(R("2019-12-31T12:00Z", "2020-01-01T00:25Z"))), "2020-01-01T00:00Z/3");
  // The span starts inside the last step and runs on past the series, so just that step is left.
  EXPECT_EQ(Text(series.GetSmartSegment(R("2020-01-01T23:55Z", "2020-01-03T00:00Z"))), "2020-01-01T23:50Z/1");
  EXPECT_TRUE(IsEmptySegment(series.GetSmartSegment(R("2019-12-01T00:00Z", "2019-12-02T00:00Z"))));
}

TEST(SmartSegment, Text) {
  const std::string text = GetSmartSegmentText(CSmartSegment(kSegmentGrid, 144));
  // 10 minutes divided by 1440 per day, at the stream's default of six significant digits.
  EXPECT_NE(text.find(" at time step of 600s (10 min, 0.00694444 days)"), std::string::npos) << text;
  // The end of a full day is written as 24:00 of that day, not as 00:00 of the next.
  EXPECT_NE(text.find("24:00 UTC"), std::string::npos) << text;
}

}  // namespace
