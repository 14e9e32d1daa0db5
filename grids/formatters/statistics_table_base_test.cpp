/*
 * Checks the heading and cell texts of the statistics base through a minimal concrete table. The
 * first two tests run tables of cases over the statistic codes, including codes outside the enum
 * and records without values. The last one builds the bin-and-direction heading from short labels,
 * then changes the same unit to labels that exceed the byte limit.
 */
#include "grids/formatters/statistics_table_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/sectors/statistics_by_bin_and_direction.h"
#include "engine/vocabulary/statistics/stats_basic.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace ui {
namespace {

// The smallest table over the base, to ask its headings.
class CStatisticTable final : public CGridFormatterStatisticsBase {
 public:
  using CGridFormatterStatisticsBase::CGridFormatterStatisticsBase;
  // An empty table is enough here: the functions under test depend on the statistic and their
  // arguments, not on the table's size or cells.
  int GetNumberOfColumns() const override { return 0; }
  int GetNumberOfRows() const override { return 0; }
  QString GetColumnHeadingText(int /*col*/, int /*headingRow*/) const override { return {}; }
  QString GetRowHeadingText(int /*row*/, int /*headingCol*/) const override { return {}; }
  QString GetCellText(int /*col*/, int /*row*/) const override { return {}; }
};

TEST(StatisticsTableBase, HeadingOfEachStatistic) {
  struct SCase {
    std::int32_t statistic;
    bool nameTheColumn;
    const char* heading;
  };
  // Codes 6 and -1 lie just outside the names, one past each end. Their name is empty but the
  // units are still appended, which leaves the leading space in " (m/s)".
  const std::vector<SCase> cases = {
      {CGridFormatterStatisticsBase::MEAN, true, "Mean (m/s) of 'WS80'"},
      {CGridFormatterStatisticsBase::OCCURRENCES, true, "Occurrences of 'WS80'"},
      {CGridFormatterStatisticsBase::FREQUENCY, false, "Frequency (%)"},
      {CGridFormatterStatisticsBase::MINIMUM, false, "Minimum (m/s)"},
      {CGridFormatterStatisticsBase::MAXIMUM, true, "Maximum (m/s) of 'WS80'"},
      {CGridFormatterStatisticsBase::STANDARD_DEVIATION, false, "Standard Deviation (m/s)"},
      {6, true, " (m/s) of 'WS80'"},
      {-1, false, " (m/s)"},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(CStatisticTable(c.statistic).GetStatisticHeading("WS80", "m/s", c.nameTheColumn), c.heading)
        << c.statistic;
  }
  // Empty units leave out the parentheses altogether, not an empty pair.
  EXPECT_EQ(CStatisticTable(2).GetStatisticHeading("T", "", false), "Mean");
  EXPECT_EQ(CStatisticTable(7).GetStatisticName(), "");
}

TEST(StatisticsTableBase, FormatStatisticOfEachStatistic) {
  struct SCase {
    std::int32_t statistic;
    std::uint64_t count;
    std::int64_t decimals;
    const char* text;
  };
  // The count decides between a blank and a figure: MEAN with count 0 gives "" although the record
  // holds 1234.5, while OCCURRENCES with count 0 gives "0".
  const std::vector<SCase> cases = {
      {CGridFormatterStatisticsBase::OCCURRENCES, 1234567, 1, "1,234,567"},
      {CGridFormatterStatisticsBase::OCCURRENCES, 0, 1, "0"},
      {CGridFormatterStatisticsBase::MEAN, 3, 1, "1,234.5"},
      {CGridFormatterStatisticsBase::MEAN, 0, 1, ""},
      {CGridFormatterStatisticsBase::MINIMUM, 3, 2, "-2,000.25"},
      {CGridFormatterStatisticsBase::MAXIMUM, 3, 0, "9,000"},
      {CGridFormatterStatisticsBase::STANDARD_DEVIATION, 3, 3, "0.125"},
      {CGridFormatterStatisticsBase::STANDARD_DEVIATION, 0, 3, ""},
      {CGridFormatterStatisticsBase::FREQUENCY, 3, 2, "0.00"},
      // No decimals preference for the column: six.
      {CGridFormatterStatisticsBase::MEAN, 3, -1, "1,234.500000"},
  };
  for (const SCase& c : cases) {
    aeolyx_engine_lib::CStatsBasic record;
    // Each figure in the record is different, so reading the wrong member for a statistic changes
    // the text and fails the case. The fractions .5, .25 and .125 are exact in a float, so
    // rounding plays no part in the expected texts.
    record.m_nCount = c.count;
    record.m_fMean = 1234.5f;
    record.m_fMin = -2000.25f;
    record.m_fMax = 9000.0f;
    record.m_fSD = 0.125f;
    EXPECT_EQ(CStatisticTable(c.statistic).FormatStatistic(record, c.decimals).toStdString(), c.text)
        << c.statistic << " " << c.count;
  }
}

TEST(StatisticsTableBase, BinAndDirectionHeadings) {
  // One unit serves the whole test; later steps overwrite only some members, so the value units
  // remain metres per second to the end.
  aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection unit;
  unit.m_sValueLabel = "Speed 80m";
  unit.m_sBinLabel = "Temperature";
  unit.m_sDirectionLabel = "Dir 78m";
  unit.m_iValueUnitsID = ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  unit.m_iBinUnitsID = ToCode(aeolyx_engine_lib::EUnit::METRES_PER_SECOND);
  const CStatisticTable mean(CGridFormatterStatisticsBase::MEAN);
  EXPECT_EQ(mean.GetBinAndDirectionHeading(unit, false), QStringLiteral("m/s"));
  EXPECT_EQ(mean.GetBinAndDirectionHeading(unit, true).toStdString(),
            "Mean (m/s) of 'Speed 80m' vs. 'Temperature' and 'Dir 78m'");
  // Labels longer than 20 bytes are cut, never inside a character.
  unit.m_sValueLabel = "Speed at hub height 80 m";
  // The 20th byte is the dot after "g", so "l." is dropped. In the value label above, the 20th
  // byte is the space after "height", and that trailing space is kept inside the quotes.
  unit.m_sBinLabel = "Temperature 2 m a.g.l.";
  unit.m_sDirectionLabel = "Direction 78 m \xC2\xB0 north";  // the degree sign on bytes 16 and 17
  // Code 0 has no units text and the caller passes an empty fallback label, so the short heading
  // is expected to be empty.
  unit.m_iBinUnitsID = 0;
  // The value units are still set, yet the heading must not show "(m/s)", because a count has no
  // units.
  const CStatisticTable occurrences(CGridFormatterStatisticsBase::OCCURRENCES);
  EXPECT_EQ(occurrences.GetBinAndDirectionHeading(unit, false), QString());
  EXPECT_EQ(occurrences.GetBinAndDirectionHeading(unit, true).toStdString(),
            "Occurrences of 'Speed at hub height ' vs. 'Temperature 2 m a.g.' and 'Direction 78 m \xC2\xB0 no'");
  // A plain cut at 20 bytes would keep half of the degree sign. The cut has to step back to 19
  // bytes, ending the label at "abcd".
  unit.m_sDirectionLabel = "Direction 78 m abcd\xC2\xB0";  // the degree sign on bytes 20 and 21
  EXPECT_TRUE(occurrences.GetBinAndDirectionHeading(unit, true).endsWith(QStringLiteral("'Direction 78 m abcd'")));
}

}  // namespace
}  // namespace ui
