#pragma once
// The base of the tables that show one statistic of a column divided by
// time or direction: which statistic, and its name in the headings.

#include <QString>
#include <cstdint>
#include <string>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CStatsBasic;
class CVizadivaStatisticsByBinAndDirection;
}  // namespace aeolyx_engine_lib

namespace ui {

class CGridFormatterStatisticsBase : public CGridFormatterBasic {
 public:
  enum EStatistic : std::int32_t { OCCURRENCES, FREQUENCY, MEAN, MINIMUM, MAXIMUM, STANDARD_DEVIATION };

  // Frequencies in percent are written with these decimals.
  static constexpr int kFrequencyDecimals = 3;

  explicit CGridFormatterStatisticsBase(std::int32_t statistic) : m_eStatistic(statistic) {}

  // "Occurrences" ... "Standard Deviation"; empty for an unknown statistic.
  std::string GetStatisticName() const;
  // The name with the statistic's units in parentheses (none for
  // occurrences, "%" for frequency, `units` otherwise), then, when asked,
  // " of 'label'". UTF-8.
  std::string GetStatisticHeading(const std::string& label, const std::string& units, bool nameTheColumn) const;

  // The record's cell for the statistic: occurrences its count, grouped (0
  // included); every other statistic empty without values, else its figure
  // with the decimals (six when negative) and "," grouping. Frequency has
  // no figure in a record and shows 0.
  QString FormatStatistic(const aeolyx_engine_lib::CStatsBasic& record, std::int64_t decimals) const;
  // Occurrences count the selection's steps.
  bool IsCountOfTheSelection(int /*col*/, int /*row*/) const override { return m_eStatistic == OCCURRENCES; }
  // The bin-and-direction table's headings: the bin column's units, or in
  // full "Mean (m/s) of 'value' vs. 'bin' and 'direction'" with each label
  // cut to 20 bytes.
  QString GetBinAndDirectionHeading(const aeolyx_engine_lib::CVizadivaStatisticsByBinAndDirection& unit,
                                    bool full) const;

  std::int32_t m_eStatistic;

 protected:
  // Tables closed by an "All" row and column: those highlighted, their
  // crossing in the first shade.
  platform::ColorRef GetTotalsBackgroundColor(int col, int row) const;
  // Headings centred, the first row-heading column's texts centred at the
  // top, data right-aligned and vertically centred.
  static int GetDivisionAlignment(int col, int row);
};

}  // namespace ui
