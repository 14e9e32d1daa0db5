#pragma once
// The base of the tables that show one statistic of a column divided by
// time or direction: which statistic, and its name in the headings.

#include <cstdint>
#include <string>

#include "grids/formatters/grid_formatter.h"

namespace ui {

class CGridFormatterStatisticsBase : public CGridFormatterBasic {
 public:
  enum EStatistic : std::int32_t { OCCURRENCES, FREQUENCY, MEAN, MINIMUM, MAXIMUM, STANDARD_DEVIATION };

  explicit CGridFormatterStatisticsBase(std::int32_t statistic) : m_eStatistic(statistic) {}

  // "Occurrences" ... "Standard Deviation"; empty for an unknown statistic.
  std::string GetStatisticName() const;
  // The name with the statistic's units in parentheses (none for
  // occurrences, "%" for frequency, `units` otherwise), then, when asked,
  // " of 'label'". UTF-8.
  std::string GetStatisticHeading(const std::string& label, const std::string& units, bool nameTheColumn) const;

  std::int32_t m_eStatistic;
};

}  // namespace ui
