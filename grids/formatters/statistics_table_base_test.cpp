#include "grids/formatters/statistics_table_base.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// The smallest table over the base, to ask its headings.
class CStatisticTable final : public CGridFormatterStatisticsBase {
 public:
  using CGridFormatterStatisticsBase::CGridFormatterStatisticsBase;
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
  EXPECT_EQ(CStatisticTable(2).GetStatisticHeading("T", "", false), "Mean");
  EXPECT_EQ(CStatisticTable(7).GetStatisticName(), "");
}

}  // namespace
}  // namespace ui
