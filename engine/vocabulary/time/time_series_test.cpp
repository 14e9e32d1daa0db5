#include "engine/vocabulary/time/time_series.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::FormatISO8601DateTime;
using date_time_functions::ParseISO8601DateTime;

class CSeries final : public ITimeSeries {
 public:
  CSeries(const char* start, std::int64_t step, std::int64_t count)
      : m_dtStart(ParseISO8601DateTime(start)), m_iStep(step), m_iCount(count) {}
  const SDateTime& GetStart() const override { return m_dtStart; }
  const std::int64_t& GetTimeStep() const override { return m_iStep; }
  std::int64_t GetNumberOfTimeSteps() const override { return m_iCount; }

 private:
  SDateTime m_dtStart;
  std::int64_t m_iStep;
  std::int64_t m_iCount;
};

// A data column that belongs to no data frame, or one that fails otherwise.
class CThrowingSeries final : public ITimeSeries {
 public:
  explicit CThrowingSeries(const char* key) : m_sKey(key) {}
  const SDateTime& GetStart() const override { throw std::runtime_error(m_sKey); }
  const std::int64_t& GetTimeStep() const override { throw std::runtime_error(m_sKey); }
  std::int64_t GetNumberOfTimeSteps() const override { return 0; }

 private:
  const char* m_sKey;
};

class CSeriesSpan final : public ITimeSpan {
 public:
  CSeriesSpan(const char* start, const char* end)
      : m_dtStart(ParseISO8601DateTime(start)), m_dtEnd(ParseISO8601DateTime(end)) {}
  const SDateTime& GetStart() const override { return m_dtStart; }
  SDateTime GetEnd() const override { return m_dtEnd; }

 private:
  SDateTime m_dtStart;
  SDateTime m_dtEnd;
};

TEST(TimeSeries, EndAndReferenceDate) {
  const CSeries series("2020-01-01T00:00+01:00", kMicrosecondsPerTenMinutes, 144);
  EXPECT_EQ(FormatISO8601DateTime(series.GetEnd()), "2020-01-02T00:00+01:00");
  const ITimeContext& grid = series;
  EXPECT_EQ(&grid.GetReferenceDate(), &series.GetStart());
  EXPECT_TRUE(series.IsValid());
  EXPECT_FALSE(CSeries("2020-01-01T00:00", kMicrosecondsPerTenMinutes, 0).IsValid());
  // The end keeps the start's flag; no validity test is made.
  const CSeries unset("", kMicrosecondsPerTenMinutes, 3);
  EXPECT_FALSE(unset.GetEnd().IsValid());
  EXPECT_EQ(unset.GetEnd().GetTicks(), 3 * kMicrosecondsPerTenMinutes * 10);
}

TEST(TimeSpan, ValidityAndInstants) {
  const CSeriesSpan span("2020-01-01T00:00Z", "2020-01-01T01:00+01:00");  // the same instant
  EXPECT_FALSE(span.IsValid());
  EXPECT_EQ(span.GetFirstInstant(), span.GetStart());
  EXPECT_EQ(span.GetLastInstant(), span.GetEnd());

  const CSeriesSpan hour("2020-01-01T00:00Z", "2020-01-01T02:00+01:00");
  EXPECT_TRUE(hour.IsValid());
  EXPECT_EQ(hour.GetFirstInstant().GetTicks(), hour.GetStart().GetTicks() + 1);
  EXPECT_EQ(hour.GetLastInstant().GetTicks(), hour.GetEnd().GetTicks() - 1);
  EXPECT_EQ(hour.GetLastInstant().m_oiUTCOffsetMinutes, 60);

  EXPECT_FALSE(CSeriesSpan("2020-01-01T02:00", "2020-01-01T01:00").IsValid());
  EXPECT_FALSE(CSeriesSpan("", "2020-01-01T01:00").IsValid());
  EXPECT_FALSE(CSeriesSpan("2020-01-01T00:00", "").IsValid());
}

TEST(TimeSpan, Equality) {
  const CSeriesSpan a("2020-01-01T00:00Z", "2020-01-01T01:00Z");
  EXPECT_TRUE(a == CSeriesSpan("2020-01-01T00:00Z", "2020-01-01T02:00+01:00"));  // same length
  EXPECT_FALSE(a == CSeriesSpan("2020-01-01T00:00Z", "2020-01-01T02:00Z"));
  // The same instant written at another offset is another span.
  EXPECT_FALSE(a == CSeriesSpan("2020-01-01T01:00+01:00", "2020-01-01T02:00+01:00"));
  EXPECT_FALSE(a == CSeriesSpan("2020-01-01T00:00", "2020-01-01T01:00"));
  // Unset starts: equal, whatever the ends.
  EXPECT_TRUE(CSeriesSpan("", "2020-01-01T01:00") == CSeriesSpan("", ""));
  // A series and a span compare as spans.
  EXPECT_TRUE(CSeries("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes, 6) == a);
}

TEST(TimeSeries, EqualityAndOrphanColumns) {
  using date_time_functions::AreTimeSeriesEqual;
  using date_time_functions::AreTimeSeriesIdentical;
  const CSeries utc("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes, 144);
  const CSeries cet("2020-01-01T01:00+01:00", kMicrosecondsPerTenMinutes, 144);
  EXPECT_TRUE(AreTimeSeriesEqual(utc, cet));
  EXPECT_FALSE(AreTimeSeriesIdentical(utc, cet));
  EXPECT_TRUE(AreTimeSeriesIdentical(utc, CSeries("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes, 144)));
  EXPECT_FALSE(AreTimeSeriesEqual(utc, CSeries("2020-01-01T00:00Z", kMicrosecondsPerTenMinutes, 143)));
  EXPECT_FALSE(AreTimeSeriesEqual(utc, CSeries("2020-01-01T00:00Z", 60'000'000, 144)));
  EXPECT_FALSE(AreTimeSeriesEqual(utc, CSeries("2020-01-01T00:10Z", kMicrosecondsPerTenMinutes, 144)));

  const CThrowingSeries noStart("ERROR_ORPHAN_DATACOLUMN_HAS_NO_START");
  const CThrowingSeries noStep("ERROR_ORPHAN_DATACOLUMN_HAS_NO_TIMESTEP");
  EXPECT_FALSE(AreTimeSeriesEqual(noStart, utc));
  EXPECT_FALSE(AreTimeSeriesEqual(utc, noStep));
  EXPECT_FALSE(AreTimeSeriesIdentical(utc, noStart));
  EXPECT_THROW(AreTimeSeriesEqual(utc, CThrowingSeries("ERROR_SOMETHING_ELSE")), std::runtime_error);
}

}  // namespace
