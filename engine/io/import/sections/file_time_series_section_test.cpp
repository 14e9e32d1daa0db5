/*
 * Checks how one section of an imported time series file turns cells into numbers, keeps time
 * stamps and columns, and finds the column that names the turbine. The cell tests compare
 * ParseValue, ParseCellValue and ReadCellNumber with known results and with std::from_chars. The
 * section tests fill the public members directly and then ask for what is derived from them, so
 * they also fix when derived values must change after a write. The turbine searches run on small
 * synthetic sections of text rows, and the candidate counting and the choice between candidates
 * are also tested apart from rows.
 */
#include "engine/io/import/sections/file_time_series_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/import/scada/scada_id_search.h"
#include "engine/io/import/sections/rdc_time_stats.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace {

using namespace aeolyx_engine_lib;
using shared_constants::ENumberStyle;

TEST(SectionValues, CellsConvertWithoutLocale) {
  struct SCase {
    std::string text;
    ENumberStyle style;
    float expected;
  };
  // An empty cell reads as 0 but a cell of blanks as MissingValue. Too large a value is missing,
  // while one too small for a float, such as 1e-50, becomes 0. Without a known number style even a
  // plain 12.5 is not read.
  const std::vector<SCase> cases = {
      {"", ENumberStyle::WESTERN, 0.0f},
      {"12.5", ENumberStyle::WESTERN, 12.5f},
      {" +7", ENumberStyle::WESTERN, 7.0f},
      {"-0.25e1", ENumberStyle::WESTERN, -2.5f},
      {"1,234.5", ENumberStyle::WESTERN, 1234.5f},  // thousands separators
      {"12.5 ", ENumberStyle::WESTERN, 12.5f},      // trailing blank
      {"12,5", ENumberStyle::EUROPEAN, 12.5f},
      {"1.234,5", ENumberStyle::EUROPEAN, 1234.5f},
      {"abc", ENumberStyle::WESTERN, MissingValue},
      {"nan", ENumberStyle::WESTERN, MissingValue},
      {"1e39", ENumberStyle::WESTERN, MissingValue},  // beyond a float
      {"-inf", ENumberStyle::WESTERN, MissingValue},
      {"1e-50", ENumberStyle::WESTERN, 0.0f},
      {"+-5", ENumberStyle::WESTERN, MissingValue},
      {"   ", ENumberStyle::WESTERN, MissingValue},
      {"12.5", ENumberStyle::UNKNOWN, MissingValue},
  };
  SFileTimeSeriesSection section;
  for (const SCase& c : cases) {
    // Exact comparison works for the missing cases too, which means MissingValue equals itself and
    // so cannot be a NaN.
    EXPECT_EQ(section.ParseValue(c.text, c.style), c.expected) << "'" << c.text << "'";
  }
}

// What is not a finite number reads as what it is, for the reader to count.
TEST(SectionValues, NumbersThatAreNotFiniteAreTold) {
  // ParseValue turns such cells into MissingValue. ReadCellNumber passes the infinity or NaN on,
  // so that its caller can tell a number out of range from text that is no number.
  for (const char* text : {"1e39", "-1e39", "inf", "-INF", "NaN"}) {
    EXPECT_FALSE(std::isfinite(ReadCellNumber(text, ENumberStyle::WESTERN, std::strlen(text)))) << text;
  }
  // 2.5e38 lies just below the largest float, about 3.4e38, so it has to come through as a value.
  // The last argument is here the length of the text itself.
  EXPECT_EQ(ReadCellNumber("2,5e38", ENumberStyle::EUROPEAN, 6), 2.5e38f);
  EXPECT_EQ(ReadCellNumber("abc", ENumberStyle::WESTERN, 3), MissingValue);
}

// The short-decimal path must give exactly what the general conversion
// gives, for the usual cells and for the shapes at its limits.
TEST(SectionValues, ShortDecimalsAgreeWithTheGeneralConversion) {
  // The reference result: from_chars must consume the whole text without an error, otherwise the
  // cell is missing. It accepts forms such as "12." and ".5".
  const auto general = [](const std::string& text) {
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : MissingValue;
  };
  // Shapes around seven digits, with leading zeros, a bare point at either end, a negative zero
  // and an exponent.
  std::vector<std::string> texts = {"0",        "-0",      "12.",     ".5",       "-.5",      "1234567",
                                    "12345678", "9999999", "1.234567", "0.000001", "-9.999999", "123456.7",
                                    "00000001", "1.5e3"};
  // The fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint32_t> digits(0, 9'999'999);
  std::uniform_int_distribution<int> decimals(0, 7);
  for (int i = 0; i < 20'000; ++i) {
    std::string text = std::to_string(digits(random));
    // At most as many decimals as there are digits, so the insert position cannot go below zero.
    // "123" with three places becomes ".123".
    const int places = std::min<int>(decimals(random), static_cast<int>(text.size()));
    if (places > 0) {
      text.insert(text.size() - static_cast<std::size_t>(places), ".");
    }
    texts.push_back(i % 2 == 0 ? text : "-" + text);
  }
  // Every short decimal of a million digits' values with three, six and
  // seven decimals ("123.456", "0.123456", ".0123456").
  for (std::uint32_t n = 0; n < 1'000'000; ++n) {
    for (const std::size_t places : {3, 6, 7}) {
      std::string text = std::to_string(n);
      // Three and six places keep one digit before the point, seven places none. For n = 42 the
      // padded texts are "0042", "0000042" and "0000042", which become "0.042", "0.000042" and
      // ".0000042".
      const std::size_t width = places == 7 ? places : places + 1;
      text.insert(0, text.size() < width ? width - text.size() : 0, '0');
      text.insert(text.size() - places, ".");
      // ASSERT ends the test at the first difference, where EXPECT could print up to three million
      // messages.
      ASSERT_EQ(ParseCellValue(text, ENumberStyle::WESTERN), general(text)) << text;
    }
  }
  for (const std::string& text : texts) {
    const float expected = general(text);
    EXPECT_EQ(ParseCellValue(text, ENumberStyle::WESTERN), expected) << "'" << text << "'";
    // Inside a longer buffer the bytes after the cell must not count.
    const std::string buffer = text + ".9999999";
    EXPECT_EQ(ParseCellValue(std::string_view(buffer.data(), text.size()), ENumberStyle::WESTERN, buffer.size()),
              expected)
        << "'" << text << "'";
  }
  // In ASCII '/' stands directly before '0' and ':' directly after '9', so "1/2" and "7:5" catch a
  // digit test that is off by one at either end.
  for (const std::string text : {"1.2.3", "12a", "-", ".", "--5", "1..2", "7:5", "1/2", "1.-2"}) {
    EXPECT_EQ(ParseCellValue(text, ENumberStyle::WESTERN), MissingValue) << "'" << text << "'";
  }
}

TEST(Section, TimeStampsAndTheirSteps) {
  SFileTimeSeriesSection section;
  section.AddTimeStamp(kTicksPerTenMinutes * 1000);
  section.AddTimeStamp(kTicksPerTenMinutes * 1001);
  // The first stamp has no predecessor and gets step 0. Later steps are the distance to the stamp
  // before, in microseconds: ten minutes are 600'000'000.
  EXPECT_EQ(section.m_aTimeStamps[0].m_iStep, 0);
  EXPECT_EQ(section.m_aTimeStamps[1].m_iStep, 600'000'000);

  SFileTimeSeriesSection other;
  // A step handed in with the first stamp is replaced by 0, so the rule for the first stamp holds
  // on this way in as well.
  other.AddTimeStampWithStep({kTicksPerTenMinutes, 600'000'000});
  EXPECT_EQ(other.m_aTimeStamps[0].m_iStep, 0);

  // The statistics follow the stamps.
  EXPECT_EQ(section.GetTimeStatsToEdit().m_nTimeStamps, 2u);
  // Added after the statistics were already asked for once, so a result kept from the first call
  // would still say 2.
  section.AddTimeStamp(kTicksPerTenMinutes * 1002);
  EXPECT_EQ(section.GetTimeStatsToEdit().m_nTimeStamps, 3u);
}

// Walks one section through its kinds by changing one member at a time; each expectation depends
// on the state left by the lines before.
TEST(Section, KindsOfContent) {
  SFileTimeSeriesSection section;
  EXPECT_EQ(section.GetRawDataKind(), ERawDataKind::EMPTY);
  // With all columns skipped, a stamp is the only content.
  section.m_abSkippedColumns = {true, true};
  section.AddTimeStamp(0);
  EXPECT_EQ(section.GetRawDataKind(), ERawDataKind::TIME_STAMPS_ONLY);
  section.m_abSkippedColumns = {true, false};
  section.m_aasDataRowTexts = {{"a"}};
  EXPECT_EQ(section.GetRawDataKind(), ERawDataKind::TEXT_ROWS);
  // An empty vector of values is enough to clash with the text rows: a section holds either texts
  // or numeric columns, and both together are INVALID. Asking such a section for its time
  // statistics throws.
  section.m_columnData.m_mapColumns[1].CreateValues();
  EXPECT_EQ(section.GetRawDataKind(), ERawDataKind::INVALID);
  EXPECT_THROW(section.GetTimeStatsToEdit(), callbacks::general_exception);
  section.m_aasDataRowTexts.clear();
  EXPECT_EQ(section.GetRawDataKind(), ERawDataKind::EMPTY);  // a column without values
  section.m_columnData.m_mapColumns[1].GetValuesToEdit().push_back(1.0f);
  EXPECT_EQ(section.GetRawDataKind(), ERawDataKind::NUMERIC_COLUMNS);
}

TEST(Section, NextFamilyNumberAndNewValues) {
  SFileTimeSeriesSection section;
  EXPECT_EQ(section.GetNextFamilyNumber(), 0);
  SectionColumnMap& columns = section.m_columnData.m_mapColumns;
  // The bare subscript creates a column with its defaults, among them family -1, which does not
  // count as a number in use.
  columns[0];
  columns[1];
  EXPECT_EQ(section.GetNextFamilyNumber(), 0);  // all -1
  columns[0].m_nFamily = 0;
  columns[1].m_nFamily = 4;
  columns[2].m_nFamily = 2;
  // One more than the highest family, 4 + 1; the unused numbers 1 and 3 are not filled.
  EXPECT_EQ(section.GetNextFamilyNumber(), 5);

  // A copy keeps the vector it shared; the column gets one of its own.
  columns[0].GetValuesToEdit() = {1.0f, 2.0f};
  const SColumnDataAndMetaData copy = columns[0];
  // Replaces the column's vector instead of clearing it, since clearing would empty the values
  // seen through the copy as well.
  columns[0].CreateValues();
  EXPECT_TRUE(columns[0].m_pValues->empty());
  EXPECT_EQ(*copy.m_pValues, (std::vector<float>{1.0f, 2.0f}));
}

TEST(Section, CoverageOfColumns) {
  SFileTimeSeriesSection section;
  // Stores the values through GetValuesToEdit, the access for writing, which also matters for the
  // statistics checked at the end.
  const auto column = [&section](std::size_t number, std::vector<float> values) {
    section.m_columnData.m_mapColumns[number].GetValuesToEdit() = std::move(values);
  };
  column(0, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f});
  column(1, {1.0f, MissingValue, MissingValue, MissingValue, MissingValue});
  column(2, {MissingValue, MissingValue});
  section.m_columnData.m_mapColumns[3];  // not imported
  // Column 0 has 5 of 5 values, column 1 has 1 of 5, and column 2 none. A limit of 0.8 leaves
  // column 0 alone. Limits of 0 and below admit column 1 too, but still not column 2, which has no
  // value at all, nor column 3, which has no vector.
  EXPECT_EQ(section.CountColumnsWithCoverage(0.8f), 1u);
  EXPECT_EQ(section.CountColumnsWithCoverage(0.0f), 2u);
  EXPECT_EQ(section.CountColumnsWithCoverage(-1.0f), 2u);
  EXPECT_EQ(section.CountColumnsWithCoverage(1.5f), 0u);
  EXPECT_EQ(section.GetLongestColumnLength(), 5u);

  const auto& stats = section.m_columnData.m_mapColumns[0].GetStats();
  EXPECT_EQ(stats.m_fMinimum, 1.0f);
  EXPECT_EQ(stats.m_fMaximum, 5.0f);
  EXPECT_EQ(stats.m_fMean, 3.0f);
  // The squared distances from the mean 3 add up to 10 and are divided by the 5 values, not by 4.
  EXPECT_EQ(stats.m_fVariance, 2.0f);
  // Four of the five values are missing.
  EXPECT_EQ(section.m_columnData.m_mapColumns[1].GetStats().m_fMissingFraction, 0.8f);
  // Writing drops the statistics.
  column(1, {1.0f});
  EXPECT_EQ(section.m_columnData.m_mapColumns[1].GetStats().m_fMissingFraction, 0.0f);
}

TEST(Section, ConsistentTimeSeries) {
  SFileTimeSeriesSection prescribed;
  // A start and a step given beforehand settle the question, so no stamps are needed.
  prescribed.SetTimeContext(CTimeContext(SDateTime::FromTicks(0), 600'000'000));
  EXPECT_TRUE(prescribed.IsConsistentTimeSeries());  // even without stamps

  SFileTimeSeriesSection empty;
  EXPECT_FALSE(empty.IsConsistentTimeSeries());

  SFileTimeSeriesSection regular;
  for (std::int64_t i = 0; i < 50; ++i) {
    regular.AddTimeStamp(i * kTicksPerTenMinutes);
  }
  EXPECT_TRUE(regular.IsConsistentTimeSeries());

  // Steps of 50 to 150 seconds, each once.
  SFileTimeSeriesSection random;
  std::int64_t ticks = 0;
  for (std::int64_t i = 0; i < 50; ++i) {
    // Since 37 and 101 have no common factor, i * 37 % 101 does not repeat within 50 rounds. The
    // steps run 50, 87, 124, 60 seconds and so on, and no step is more frequent than another. A
    // second has 10'000'000 ticks.
    ticks += (i * 37 % 101 + 50) * 10'000'000;
    random.AddTimeStamp(ticks);
  }
  EXPECT_FALSE(random.IsConsistentTimeSeries());
}

// ---- Turbine-identifier column from text rows -----------------------------------

// A section of text rows: `turbines` rows per ten-minute stamp; the cells
// are the turbine name, a turbine number and a measured value.
SFileTimeSeriesSection TurbineRows(int turbines, int stamps) {
  SFileTimeSeriesSection section;
  // Four flags but three cells per row: the texts hold the kept columns only. Column numbers still
  // count the skipped one, so the turbine name in cell 0 is column 1.
  section.m_abSkippedColumns = {true, false, false, false};  // the stamp column is skipped
  for (int s = 0; s < stamps; ++s) {
    for (int t = 0; t < turbines; ++t) {
      section.AddTimeStamp(s * kTicksPerTenMinutes);
      section.m_aasDataRowTexts.push_back(
          {"WTG" + std::to_string(t + 1), std::to_string(t + 1), std::to_string((s * 7 + t * 3) % 97) + ".5"});
    }
  }
  return section;
}

TEST(SectionScadaSearch, RepeatCountFindsTheTurbineColumn) {
  const SFileTimeSeriesSection five = TurbineRows(5, 30);
  // The names with letters win over the numbers.
  EXPECT_EQ(five.FindScadaIdColumnByRepeatCount(10), 1);
  // The argument limits how many columns are looked at, counted from the first and including
  // skipped ones.
  EXPECT_EQ(five.FindScadaIdColumnByRepeatCount(1), -1);  // only the stamp column

  const SFileTimeSeriesSection single = TurbineRows(1, 30);  // no repeated stamps
  EXPECT_EQ(single.FindScadaIdColumnByRepeatCount(10), -1);

  // One candidate with 22 or 23 distinct texts for runs of 20 rows.
  for (const auto& [distinct, expected] : {std::pair{22, 2}, std::pair{23, -1}}) {
    SFileTimeSeriesSection section;
    section.m_abSkippedColumns = {true, true, false};
    for (int s = 0; s < 3; ++s) {
      for (int t = 0; t < 20; ++t) {
        section.AddTimeStamp(s * kTicksPerTenMinutes);
        // The first two stamps use the ids 0 to 19. In the third the first distinct - 20 rows get
        // new ids: for 22 these are 20 and 21, which makes 22 texts in all.
        const int id = s == 2 && t < distinct - 20 ? 20 + t : t;
        section.m_aasDataRowTexts.push_back({std::to_string(id)});
      }
    }
    section.AddTimeStamp(3 * kTicksPerTenMinutes);  // closes the last run
    // Repeats an id already seen, so the closing row adds no distinct text.
    section.m_aasDataRowTexts.push_back({"0"});
    EXPECT_EQ(section.FindScadaIdColumnByRepeatCount(10), expected) << distinct;
  }
}

TEST(SectionScadaSearch, ShortRowsDoNotStopTheSearch) {
  SFileTimeSeriesSection section = TurbineRows(5, 30);
  // Row 7 belongs to the second stamp and keeps only its turbine name; the cells for columns 2 and
  // 3 are gone.
  section.m_aasDataRowTexts[7].resize(1);
  EXPECT_EQ(section.FindScadaIdColumnByRepeatCount(10), 1);
}

TEST(SectionScadaSearch, RowTestCountsChangesWithinStamps) {
  const SFileTimeSeriesSection section = TurbineRows(2, 300);
  SSCADAIdColumnSearch search;
  search.m_nColumnsToCheck = 4;
  search.m_nTimeStepMicrosec = 600'000'000;
  // Names and numbers both change on every row: no rule singles one out.
  EXPECT_EQ(section.FindScadaIdColumnByRowTest(search), -1);
  // Each row is compared with the one before, so 2 * 300 rows give 599 comparisons.
  EXPECT_EQ(search.m_nLinesChecked, 599u);
  EXPECT_EQ(search.m_mapCandidates.count(0), 0u);  // the skipped stamp column
}

TEST(SectionScadaSearch, ChoiceByShares) {
  // Candidate 1 changes within 95 % of the rows and repeats in 5 %; the
  // others repeat in 20 %: chosen only once 4000 rows are counted.
  SSCADAIdColumnSearch search;
  // Sets the totals directly, as if that many rows had been read. At 4000 rows candidate 1 has
  // 3800 changes and 200 repeats, the others 3200 and 800.
  const auto counts = [&search](std::uint64_t rows) {
    search.m_nLinesChecked = rows;
    search.m_mapCandidates[1].m_nChangesWithoutAdvance = rows * 95 / 100;
    search.m_mapCandidates[1].m_nRepeatsOrStepChanges = rows * 5 / 100;
    for (const std::int64_t other : {2, 3}) {
      search.m_mapCandidates[other].m_nChangesWithoutAdvance = rows * 80 / 100;
      search.m_mapCandidates[other].m_nRepeatsOrStepChanges = rows * 20 / 100;
    }
  };
  SFileTimeSeriesSection section;
  for (const std::uint64_t rows : {1000u, 2000u, 3000u}) {
    counts(rows);
    EXPECT_EQ(section.ChooseScadaIdCandidate(search), -1) << rows;
  }
  counts(4000);
  EXPECT_EQ(section.ChooseScadaIdCandidate(search), 1);

  // A candidate that repeats in more than half of the rows is dropped.
  SSCADAIdColumnSearch repeating;
  repeating.m_nLinesChecked = 100;
  repeating.m_mapCandidates[4].m_nRepeatsOrStepChanges = 60;
  repeating.m_mapCandidates[5].m_nChangesWithoutAdvance = 10;
  // The call removes candidate 4, with 60 repeats in 100 rows, from the search it is given.
  // Candidate 5 is then the only one left and is chosen although few rows were counted.
  EXPECT_EQ(section.ChooseScadaIdCandidate(repeating), 5);
  EXPECT_EQ(repeating.m_mapCandidates.count(4), 0u);
}

TEST(SectionScadaSearch, CandidateCounts) {
  struct SCase {
    const char* last;
    const char* text;
    std::int64_t advance;
    int counter;  // 0 A, 1 B, 2 C
  };
  // With a step of 600: a new text at the same stamp counts as A; a repeated text at the same
  // stamp, or a new text after exactly one step, as B; a repeated text after a step, or a longer
  // advance, as C. The two cases with an empty text on one side count as B.
  const std::vector<SCase> cases = {
      {"T1", "T2", 0, 0},   {"T1", "T1", 0, 1},   {"T1", "T2", 600, 1}, {"T1", "T1", 600, 2},
      {"T1", "T2", 1200, 2}, {"", "T2", 0, 1},    {"T1", "", -600, 1},
  };
  for (const SCase& c : cases) {
    SSCADAIdCandidate candidate;
    candidate.m_sLastValue = c.last;
    UpdateCandidateCounts(candidate, c.text, 600, c.advance);
    const std::uint64_t counters[] = {candidate.m_nChangesWithoutAdvance, candidate.m_nRepeatsOrStepChanges,
                                      candidate.m_nOtherAdvances};
    for (int k = 0; k < 3; ++k) {
      // One update raises a single counter by one and leaves the other two at zero.
      EXPECT_EQ(counters[k], k == c.counter ? 1u : 0u) << c.last << " -> " << c.text << " after " << c.advance;
    }
  }
}

}  // namespace
