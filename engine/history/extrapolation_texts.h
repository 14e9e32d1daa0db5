#pragma once
// The history text of a vertical extrapolation: the quantities and heights
// in one line, and in detail how each quantity's shear parameter was
// calculated, restricted, looked up or held constant, what it was
// extrapolated from, and any scaling to target means.

#include <string>
#include <vector>

namespace aeolyx_engine_lib {

class CDataFrame;
class CModResultsNewDataColumns;
class CModSettingsVerticalExtrapolation;
class CVESettingsType;
struct STypeSubtypeKey;

namespace modification_texts {

// Without results the speed SD section is written whenever speed is.
std::string DescribeVerticalExtrapolation(const CDataFrame& frame, const CModSettingsVerticalExtrapolation& settings,
                                          const CModResultsNewDataColumns* results, bool detailed);
// Empty for a settings type without layers.
std::string DescribeExtrapolationSettingsType(const CDataFrame& frame, const CVESettingsType& settings,
                                              const std::string& parameter, int decimals, const std::string& unit);
// The scaling line, or empty when the type scales nothing.
std::string DescribeExtrapolationScaling(const CDataFrame& frame, const CVESettingsType& settings,
                                         const STypeSubtypeKey& key, const std::vector<std::string>& heights);

}  // namespace modification_texts
}  // namespace aeolyx_engine_lib
