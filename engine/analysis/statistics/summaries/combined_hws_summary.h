#pragma once
// The wind-speed columns of a dataset that combine two other speed columns
// (average, primary-backup, maximum, by boom orientation, reconstruct and
// average), each with the points possible and valid, the recovery and the
// mean of itself and of its two inputs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"

namespace aeolyx_engine_lib {

class CDataFrame;
class CFilterCriteria;

struct SColumnRecoveryRecord {
  std::string m_sLabel;   // without the frame's name
  std::string m_sHeight;  // three significant digits and the units label
  std::uint64_t m_iPossible = 0;
  std::uint64_t m_iValid = 0;
  float m_fRecoveryPercent = 0.0f;  // 0 when nothing is possible
  float m_fMean = 0.0f;
};

struct SCombinedHWSRecord {
  SColumnRecoveryRecord m_Combined;
  SColumnRecoveryRecord m_Input1;
  SColumnRecoveryRecord m_Input2;
  std::int32_t m_iKind = 0;  // the combining column's calculated-column kind
  std::string m_sMethod;
};

class CVizadivaCombinedHWSSummary : public CVizadivaDiscerning {
 public:
  ~CVizadivaCombinedHWSSummary() override;

  // One record per visible mean speed column (tallest first) that combines
  // exactly two mean speeds, direction inputs left aside; false, the
  // records kept, without the dataset or its frame.
  bool Generate(const CWorkbook& workbook, const CVizadivaSettings& settings) override;
  static SColumnRecoveryRecord GetColumnRecovery(const CDataFrame& frame, const CFilterCriteria& filter,
                                                 const std::string& columnID);

  std::vector<SCombinedHWSRecord> m_aCombinations;
  std::int32_t m_iUnits = 0;      // of the first speed column found
  std::int32_t m_iDecimals = -1;  // its preferred decimals
};

}  // namespace aeolyx_engine_lib
