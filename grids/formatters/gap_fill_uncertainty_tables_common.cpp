/*
 * Turns mechanism numbers, labels and units into display texts for the uncertainty tables; an
 * unknown mechanism or missing units gives a shorter or empty text, not an error.
 */
#include "grids/formatters/gap_fill_uncertainty_tables_common.h"

#include <array>

namespace ui::uncertainty_tables {

QString MechanismName(int mechanism) {
  // The array position is the mechanism number, so reordering the names relabels the tables'
  // columns.
  static constexpr std::array<const char*, 5> kNames = {
      "All Mechanisms", "MCP-Based Mechanism", "Pattern-Based Mechanism (Same Ht)",
      "Pattern-Based Mechanism (Other Hts)", "Markov-Based Mechanism"};
  return mechanism >= 0 && mechanism < static_cast<int>(kNames.size())
             ? QString::fromLatin1(kNames[static_cast<std::size_t>(mechanism)])
             : QString();
}

QString LabelWithUnits(const char* label, const QString& units) {
  const QString text = QString::fromLatin1(label);
  return units.isEmpty() ? text : text + QStringLiteral(" (") + units + QLatin1Char(')');
}

QString NumberWithUnits(const QString& number, const std::string& units) {
  if (units.empty()) {
    return number;
  }
  // "0.50" with "m/s" gives "0.50 m/s", with "%" it gives "0.50%".
  return number + (units == "%" ? QString() : QStringLiteral(" ")) + QString::fromStdString(units);
}

}  // namespace ui::uncertainty_tables
