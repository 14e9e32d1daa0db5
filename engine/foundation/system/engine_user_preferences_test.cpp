/*
 * Pins down the answers the preferences interface gives when nothing overrides them, and how an
 * installed object takes over. The default and text cases ask the process-wide object, which is
 * the built-in one until a test installs another. The tests therefore share one pointer, and a
 * test that replaces it must put the built-in object back. The text cases compare whole strings,
 * so commas, spaces and the rounding of the last digit count too.
 */
#include "engine/foundation/system/engine_user_preferences.h"

#include <gtest/gtest.h>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"

namespace {

using namespace aeolyx_engine_lib;
using date_time_functions::ParseISO8601DateTime;

// Asks for the process-wide object again at each call and hands it out as const, so the tests can
// read answers but not change the object.
const IEngineLibUserPreferences& Preferences() { return GetUserPreferences(); }

// An application's object that changes two answers.
class CApplicationPreferences final : public IEngineLibUserPreferences {
 public:
  // The version fields are protected and have no setters, so a derived constructor is the place to
  // fill them; m_sVersionText also feeds GetFileCreatorInfo below.
  CApplicationPreferences() {
    m_version = SProgramVersion{5, 2, 14};
    m_sVersionText = "5.2.14";
  }
  // The interface declares this and the next three methods pure virtual; without them the class
  // could not be instantiated.
  std::string GetProductName() const override { return "Product"; }
  std::string GetCompanyName() const override { return "Company"; }
  std::string GetUserName() const override { return "user"; }
  SSoftwareIdentity GetFileCreatorInfo() const override { return {"Product", m_sVersionText, 0}; }
  std::int32_t GetDecimalsHWS() const override { return 5; }
  // Lies above 100 percent, which the clamping check further down depends on.
  float GetDownsampleMinDataCoverage3Hour() const override { return 150.0f; }
};

TEST(EngineUserPreferences, BuiltInObjectGivesTheInterfaceDefaults) {
  const IEngineLibUserPreferences& p = Preferences();
  EXPECT_EQ(p.GetProductName(), "Aeolyte");
  EXPECT_EQ(p.GetDefaultDatabaseConnectionTimeout(), 30);
  EXPECT_FLOAT_EQ(p.GetUndoStorageLimitDiskInMB(), -1.0f);
  EXPECT_EQ(p.GetDefaultShearLookupTableTypeSpeed(), 4);
  EXPECT_EQ(p.GetSDRLocation(), "C:/NRG/SymDR/SDR.exe");
  EXPECT_EQ(p.GetZPH2CSVLocation(), "C:/Program Files (x86)/ZPH2CSV/ZPH2CSV.exe");
  EXPECT_EQ(p.GetDefaultColumnNameStem(), "Column");
  EXPECT_EQ(p.GetRevisionIDPrefix(), "rev");
  EXPECT_FLOAT_EQ(p.GetDefaultTemperatureGradient(), -0.65f);
  EXPECT_EQ(p.GetDefaultMinimumSpeed().m_iUnitCode, 2);
  EXPECT_TRUE(p.GetSectorLabelSettings().m_bUseCompassPoints);
  EXPECT_EQ(p.GetDecimalsRoughnessLength(), 6);
  // Blue 77, green 4D, red 06 from high to low byte, that is #064D77 in web notation.
  EXPECT_EQ(p.GetDefaultColorA(), 0x774D06u);
  EXPECT_EQ(p.GetColorSpeedRatioLower(), 0xF576AFu);
  EXPECT_EQ(date_time_functions::FormatISO8601DateTime(p.GetIgnoreLTALTDataBeforeDate()), "2002-01-01T00:00");
  EXPECT_EQ(p.GetFileCreatorInfo().strVersion, "0.0.0");
}

TEST(EngineUserPreferences, PaletteHoldsFortyOneColoursRedInTheLowByte) {
  const std::vector<std::uint32_t> palette = Preferences().GetDefaultColourPalette();
  // ASSERT, not EXPECT: with a shorter palette the indexing below would read past its end, so the
  // test has to stop here.
  ASSERT_EQ(palette.size(), 41u);
  EXPECT_EQ(palette.front(), 0x2D52A0u);  // #A0522D
  EXPECT_EQ(palette[19], palette[24]);    // #8E2323 twice
  EXPECT_EQ(palette.back(), 0x00FDC4u);   // #C4FD00
}

TEST(EngineUserPreferences, InstalledObjectAnswersUntilRemoved) {
  CApplicationPreferences application;
  // The object lives on this test's stack and the preferences do not own it, so the nullptr call
  // below must run before the scope ends. A failed EXPECT lets the test go on to that call; a
  // failed ASSERT would return early and leave a dangling pointer for the tests that follow.
  SetUserPreferences(&application);
  EXPECT_EQ(GetUserPreferences().GetProductName(), "Product");
  EXPECT_EQ(utilities::GetVersionText(), "5.2.14");
  SetUserPreferences(nullptr);
  EXPECT_EQ(GetUserPreferences().GetProductName(), "Aeolyte");
}

TEST(EngineUserPreferences, VersionTextHasNoLeadingZeros) {
  EXPECT_EQ(utilities::GetVersionText(SProgramVersion{1, 4, 12}), "1.4.12");
  EXPECT_EQ(utilities::GetVersionText(SProgramVersion{10, 0, 0}), "10.0.0");
}

TEST(EngineUserPreferences, CoverageBracketsAreInclusiveAndClamped) {
  const IEngineLibUserPreferences& p = Preferences();
  EXPECT_FLOAT_EQ(p.GetMinDataCoverageForTimeStep(3 * kNanosecondsPerHour), 50.0f);
  // One nanosecond beyond three hours already belongs to the next bracket, which asks for 75
  // percent.
  EXPECT_FLOAT_EQ(p.GetMinDataCoverageForTimeStep(3 * kNanosecondsPerHour + 1), 75.0f);
  EXPECT_FLOAT_EQ(p.GetMinDataCoverageForTimeStep(7 * kNanosecondsPerDay), 80.0f);
  // 2,629,800 s are 30.4375 days of 86,400 s, the longest step of the month bracket. Week and
  // month both ask for 80 percent, so only the next line shows where the month ends.
  EXPECT_FLOAT_EQ(p.GetMinDataCoverageForTimeStep(2'629'800 * kNanosecondsPerSecond), 80.0f);
  EXPECT_FLOAT_EQ(p.GetMinDataCoverageForTimeStep(2'629'800 * kNanosecondsPerSecond + 1), 90.0f);
  // The one-hour step gets the overridden 150, which is cut to 100. A temporary will do, because
  // the method is called on it directly and nothing is installed.
  EXPECT_FLOAT_EQ(CApplicationPreferences().GetMinDataCoverageForTimeStep(kNanosecondsPerHour), 100.0f);
}

TEST(EngineUserPreferences, FormatDuration) {
  // Two days and five hours stay below three days and so read as 53 hours. 1.5 s is no whole
  // number of seconds and drops to microseconds. 500 ns is below the smallest unit and leaves a
  // bare 0.
  const struct {
    std::int64_t span;
    char separator;
    bool longWords;
    const char* text;
  } cases[] = {
      {0, ' ', true, "0.0 sec"},
      {-90 * kNanosecondsPerSecond, ' ', true, "minus 90 seconds"},
      {kNanosecondsPerHour, ' ', true, "60 minutes"},
      {kNanosecondsPerHour, ' ', false, "1 hr"},
      {90 * kNanosecondsPerMinute, ' ', true, "90 minutes"},
      {2 * kNanosecondsPerHour, ' ', true, "2 hours"},
      {26 * kNanosecondsPerHour, ' ', true, "26 hours"},
      {2 * kNanosecondsPerDay + 5 * kNanosecondsPerHour, ' ', false, "53 hr"},
      {3 * kNanosecondsPerDay, ' ', true, "3 days"},
      {3 * kNanosecondsPerDay, ' ', false, "3 day"},
      {45 * kNanosecondsPerSecond, '\0', false, "45sec"},
      {kNanosecondsPerSecond + 500'000'000, ' ', false, "1,500,000 microsec"},
      {1'000, ' ', true, "1 microsec"},
      {500, ' ', true, "0"},
      {kNanosecondsPerMinute, ' ', true, "1 minute"},
  };
  // The rows share one EXPECT, so the span in the message tells which of them failed.
  for (const auto& c : cases) {
    EXPECT_EQ(Preferences().FormatDuration(c.span, c.separator, c.longWords), c.text) << c.span;
  }
}

TEST(EngineUserPreferences, FormatDurationInUnit) {
  const IEngineLibUserPreferences& p = Preferences();
  EXPECT_EQ(p.FormatDurationInUnit(-36 * kNanosecondsPerHour, 3, 1, true), "minus 1.5 days");
  EXPECT_EQ(p.FormatDurationInUnit(30'000 * kNanosecondsPerHour, 4, 0, true), "30,000 hours");
  // Unit 9 has no case: the value stays 0 and the word empty, but the space before the word is
  // still written.
  EXPECT_EQ(p.FormatDurationInUnit(kNanosecondsPerHour, 9, 2, true), "0.00 ");
  EXPECT_EQ(p.FormatDurationInUnit(kNanosecondsPerHour + 2 * kNanosecondsPerMinute + 3'250'000'000, 5, 2, false),
            "01:02:03.25");
  EXPECT_EQ(p.FormatDurationInUnit(2 * kNanosecondsPerMinute + 3 * kNanosecondsPerSecond, 5, 0, false), "02:03");
  // A fraction that rounds up carries into the seconds.
  EXPECT_EQ(p.FormatDurationInUnit(3'999'000'000, 5, 1, false), "00:04.0");
}

TEST(EngineUserPreferences, FormatTimeSpan) {
  const IEngineLibUserPreferences& p = Preferences();
  // Only the end's time point is passed on; an offset in its text would be lost, since the start's
  // offset applies to both.
  const auto text = [&](const char* start, const char* end, bool showTime, bool zone) {
    const SDateTime s = ParseISO8601DateTime(start);
    return p.FormatTimeSpan(s, ParseISO8601DateTime(end).m_tp, showTime, zone, true);
  };
  EXPECT_EQ(text("2020-01-01T00:00", "2020-01-02T00:00", false, false), "2020-01-01");
  EXPECT_EQ(text("2020-01-01T00:00", "2020-01-02T00:00", true, false), "2020-01-01 00:00 to 2020-01-01 24:00");
  EXPECT_EQ(text("2020-01-01T18:00", "2020-01-02T00:00", true, false), "2020-01-01 18:00 to 24:00");
  // The start keeps its 18:00 although times are switched off; otherwise a quarter of a day would
  // read like a whole one.
  EXPECT_EQ(text("2020-01-01T18:00", "2020-01-02T00:00", false, false), "2020-01-01 18:00 to 24:00");
  EXPECT_EQ(text("2020-01-01T09:00", "2020-01-01T17:30", true, false), "2020-01-01 09:00 to 17:30");
  EXPECT_EQ(text("2020-01-01T09:00", "2020-01-03T17:30", true, false), "2020-01-01 09:00 to 2020-01-03 17:30");
  // The end is exclusive, so midnight of 1 March shows as the day before, the 29th in a leap year.
  EXPECT_EQ(text("2020-01-01T00:00", "2020-03-01T00:00", false, false), "2020-01-01 to 2020-02-29");
  EXPECT_EQ(text("2020-01-01T00:00+01:00", "2020-01-01T06:00", true, true), "2020-01-01 00:00 to 06:00 UTC+01");
  // The start is checked first, so a valid end makes no difference.
  EXPECT_EQ(p.FormatTimeSpan(SDateTime(), STimePoint{true, 0}, true, false, true), "<invalid time span>");
  EXPECT_EQ(p.FormatTimeSpan(ParseISO8601DateTime("2020-01-01T00:00"), STimePoint{}, true, false, true),
            "<invalid date range end>");
}

TEST(EngineUserPreferences, RegionalDatesUnlessTooEarlyOrTooLate) {
  const IEngineLibUserPreferences& p = Preferences();
  const SDateTime start = ParseISO8601DateTime("2020-01-01T00:00");
  EXPECT_EQ(p.FormatTimeSpan(start, ParseISO8601DateTime("2020-01-02T00:00").m_tp, false, false, false),
            date_time_functions::FormatDate(start, 2));
  // The end lies in 2100, beyond the years shown in style 2, and that switches both dates to ISO
  // form.
  EXPECT_EQ(p.FormatTimeSpan(start, ParseISO8601DateTime("2100-01-02T00:00").m_tp, false, false, false),
            "2020-01-01 to 2100-01-01");
}

TEST(EngineUserPreferences, SmallTexts) {
  const IEngineLibUserPreferences& p = Preferences();
  EXPECT_EQ(p.GetWeekdayName(1), "Tuesday");
  EXPECT_EQ(p.GetWeekdayName(7), "Unknown");
  EXPECT_EQ(p.GetWeekdayShortName(3), "Thr");
  EXPECT_EQ(p.GetWeekdayShortName(7), "Monday");
  // Seconds are cut off, not rounded: one microsecond short of 3 s still reads 2s.
  EXPECT_EQ(p.FormatMicrosecondsAsSeconds(2'999'999), "2s");
  EXPECT_EQ(p.BoolToText(false), "false");
  EXPECT_EQ(p.TranslateMessage("ERROR_X"), "ERROR_X");
  EXPECT_EQ(p.UInt64ToText(1234567), "1,234,567");
  EXPECT_EQ(p.IntToText(-1234), "-1,234");
  EXPECT_EQ(p.DoubleToText(2.0 / 3.0), "0.67");
  EXPECT_EQ(p.FloatToText(1234.6f), "1,235");
  EXPECT_EQ(p.FloatToText(0.012345f), "0.0123");
  // Zero has no leading digit to count from and is shown with two decimals.
  EXPECT_EQ(p.FloatToText(0.0f), "0.00");
}

}  // namespace
