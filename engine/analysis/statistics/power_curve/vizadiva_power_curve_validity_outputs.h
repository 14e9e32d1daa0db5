#pragma once
// A power-curve validity analysis summed up over its variables: how many
// of the filtered steps are within the valid range of every variable and
// how many are out of range for at least one. The outputs page of the
// flagging window shows these figures.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/power_curve/vizadiva_power_curve_validity.h"

namespace aeolyx_engine_lib {

class CFilterCriteria;
class CWorkbook;

class CVizadivaPowerCurveValidityOutputs {
 public:
  CVizadivaPowerCurveValidityOutputs();
  virtual ~CVizadivaPowerCurveValidityOutputs();

  // Always true. The analysis' records are copied when the analysis made
  // them anew since the last copy (a copy of every chain is the bulk of the
  // work); otherwise only the out-of-range chains narrowed to the filter
  // are taken again.
  bool Calculate(const CWorkbook& workbook, const CModSettingsFlagPowerCurveValidity& settings,
                 const CFilterCriteria& filter, const CVizadivaPowerCurveValidity& analysis);

  // The analysis' records, each out-of-range chain of all speed bins
  // narrowed to the filter. Read only: the unit keeps them for the next
  // calculation on the same analysis.
  std::vector<CVizadivaPowerCurveValidity::SVariableResult> m_aVariables;
  std::vector<float> m_afSpeedBins;
  std::string m_sSpeedColumnLabel;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;
  std::uint64_t m_iPossible = 0;
  std::uint64_t m_iWithinRange = 0;
  float m_fWithinRangePercent = 0.0f;
  std::uint64_t m_iOutOfRange = 0;
  float m_fOutOfRangePercent = 0.0f;

 private:
  std::uint64_t m_nCopiedStamp = 0;  // of the analysis results copied last
};

}  // namespace aeolyx_engine_lib
