#include "grids/formatters/statistics_table_base.h"

#include <array>
#include <cstddef>

#include "engine/foundation/texts/string_utilities.h"

namespace ui {
namespace {

constexpr std::array<const char*, 6> kStatisticNames = {"Occurrences", "Frequency", "Mean",
                                                        "Minimum",     "Maximum",   "Standard Deviation"};

}  // namespace

std::string CGridFormatterStatisticsBase::GetStatisticName() const {
  if (m_eStatistic < 0 || m_eStatistic >= static_cast<std::int32_t>(kStatisticNames.size())) {
    return {};
  }
  return kStatisticNames[static_cast<std::size_t>(m_eStatistic)];
}

std::string CGridFormatterStatisticsBase::GetStatisticHeading(const std::string& label, const std::string& units,
                                                              bool nameTheColumn) const {
  const std::string shownUnits = m_eStatistic == OCCURRENCES ? std::string()
                                 : m_eStatistic == FREQUENCY ? std::string("%")
                                                             : units;
  std::string heading = utilities::AppendInParentheses(GetStatisticName(), shownUnits);
  if (nameTheColumn) {
    heading += " of '" + label + "'";
  }
  return heading;
}

}  // namespace ui
