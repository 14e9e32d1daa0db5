#pragma once
// What the gap-filling uncertainty tables share: the mechanisms' names and
// the labels with units.

#include <QString>
#include <string>

namespace aeolyx_engine_lib {
class CReconstructionUncertaintyTestOutputs;
}

namespace ui::uncertainty_tables {

// 0 all mechanisms together, 1 MCP, 2 and 3 patterns at the same and at
// other heights, 4 Markov.
QString MechanismName(int mechanism);
// "label (units)", or the label alone without units.
QString LabelWithUnits(const char* label, const QString& units);
// The number, then a blank and the units; "%" follows the number directly.
QString NumberWithUnits(const QString& number, const std::string& units);

}  // namespace ui::uncertainty_tables
