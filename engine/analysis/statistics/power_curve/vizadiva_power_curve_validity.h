#pragma once
// Whether the site conditions a power curve is valid for hold: for each
// considered variable of the power-curve-validity flagging settings, per
// speed bin of the hub-height speed and over all data, the steps at which
// the variable has a value, those within its valid range and those outside
// it, with the variable's basic statistics on each. The flagging window
// shows them; applying the flagging flags the speed column over each
// variable's out-of-range steps.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/model/modifications/power_curve_validity_settings.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/statistics/stats_basic.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CFilterCriteria;

class CVizadivaPowerCurveValidity : public CVizadiva {
 public:
  struct SValidityCounts {
    std::uint64_t m_nTimeSteps = 0;
    CSegmentChain m_ValidChain;
    CStatsBasic m_ValidStats;
    CSegmentChain m_InRangeChain;
    CStatsBasic m_InRangeStats;
    CSegmentChain m_ErroneousChain;
    CStatsBasic m_ErroneousStats;
  };
  struct SVariableResult {
    std::int32_t m_eVariable = 0;
    std::string m_sColumnLabel;  // empty for a derived column
    SValidityCounts m_Overall;
    SValidityCounts m_AllSpeedBins;
    std::vector<SValidityCounts> m_aSpeedBins;
  };

  CVizadivaPowerCurveValidity();
  ~CVizadivaPowerCurveValidity() override;

  // True when the results are complete (at once when they are up to date);
  // false, with no results, when the speed column is missing or the run
  // was cancelled.
  bool Generate(const CDataFrame& frame, const CModSettingsFlagPowerCurveValidity& settings,
                const CFilterCriteria& filter);
  // The same frame (the same frame and revision), settings and filter as
  // the last run, which left results, and the unit not marked dirty since:
  // results of another frame, an older revision or changed data are never
  // taken for the current ones.
  bool IsUpToDate(const CDataFrame& frame, const CModSettingsFlagPowerCurveValidity& settings,
                  const CFilterCriteria& filter) const;

  CModSettingsFlagPowerCurveValidity m_Settings;
  std::unique_ptr<CFilterCriteria> m_pFilterCriteria;
  std::vector<SVariableResult> m_aVariableResults;
  // The frame of the last run that left results: its process-wide number
  // and its revision.
  std::uint64_t m_nFrameNumber = 0;
  std::string m_idFrameRevision;
  // Changes whenever a run makes the results anew (unique in the process;
  // 0 before the first run), so that a reader can tell whether the results
  // changed since it last took them.
  std::uint64_t m_nResultsStamp = 0;
};

// The record of a chain of steps: the count, the considered chain, the
// in-range chain (considered less out-of-range) and the out-of-range chain,
// each with the basic statistics of the column's values on it.
void FillPCVSummary(CVizadivaPowerCurveValidity::SValidityCounts& summary, const CDataColumn& column,
                    std::uint64_t timeSteps, const CSegmentChain& considered, const CSegmentChain& outOfRange);
// The result's column label, else the variable's name and " (calculated)".
std::string GetPCVVariableLabel(const CVizadivaPowerCurveValidity::SVariableResult& result);

}  // namespace aeolyx_engine_lib
