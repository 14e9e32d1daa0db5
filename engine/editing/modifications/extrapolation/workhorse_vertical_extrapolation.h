#pragma once
// Synthesises columns at heights where nothing was measured, from a column
// measured at another height (the layer's anchor) and the shear, veer or
// gradient parameter of each time step. Each routine fills the given column
// at the anchor's valid steps only; every other step keeps its value. The
// process makes the new columns of a whole extrapolation, one per quantity
// and requested height, and reports them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/threads/callback_transmitter.h"

namespace callbacks {
class CProgressTask;
}

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CModResultsNewDataColumns;
class CModSettingsVerticalExtrapolation;
class CStatsDataColumn;
class CStepFitMemo;
class CVESettingsType;
class CVESettingsTypeSpeed;

class CWorkhorseVerticalExtrapolation : public callbacks::CCallbackTransmitter {
 public:
  // What a synthesis routine, or the whole process, did. The process
  // answers DONE when it made a column, NOTHING_TO_WORK_FROM when it made
  // none.
  enum ESynthesisResult : std::int32_t { DONE = 1, CANCELLED = -1, NOTHING_TO_WORK_FROM = -2, FAILED = -3 };

  // One planned speed column. Heights are in the frame's height unit.
  struct SSpeedTarget {
    float m_fHeight = 0.0f;
    float m_fRequestedHeight = 0.0f;
    std::string m_sID;
    // The column whose turbulence-intensity link decides whether a speed
    // SD column is made, and the linked column; both empty when none fits.
    std::string m_sBasisID;
    std::string m_sSDColumnID;
  };

  CWorkhorseVerticalExtrapolation() = default;
  // The tag ends the IDs of the new columns.
  CWorkhorseVerticalExtrapolation(const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, std::string namingTag);

  // Adds the synthesised columns the settings ask for to the frame, speeds
  // (each with its SD column where the measurements have one) first, then
  // directions, then temperatures, and one record per new column to the
  // results (cleared first). CANCELLED when the receiver cancelled (the
  // columns made so far stay), FAILED when an error stopped the run (its
  // text is the status).
  std::int32_t VerticalExtrapolationProcess(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                                            CModResultsNewDataColumns& results);
  // One target per requested height when speeds are synthesised; the
  // number of columns the run plans (speeds, their SD columns, directions,
  // temperatures).
  std::size_t BuildSpeedTargets(CDataFrame& frame, const CModSettingsVerticalExtrapolation& settings,
                                std::vector<SSpeedTarget>& targets) const;
  // Among the listed columns of the frame, the nearest in height to the
  // given one (frame units) that links a turbulence-intensity column
  // (kind 6, else 7); the earlier column on a tie.
  static bool FindNearestCalculationColumnWithSDLink(float height, const std::vector<std::string>& columnIDs,
                                                     const CDataFrame& frame, std::string& basisID,
                                                     std::string& sdColumnID);

  // The drivers of the three quantities; each skips its quantity when the
  // frame lacks the columns its settings need. False when cancelled.
  bool SynthesizeSpeedColumns(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                              const std::vector<SSpeedTarget>& targets, CModResultsNewDataColumns& results,
                              callbacks::CProgressTask& progress) const;
  bool SynthesizeDirectionColumns(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                                  CModResultsNewDataColumns& results, callbacks::CProgressTask& progress) const;
  bool SynthesizeTemperatureColumns(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                                    CModResultsNewDataColumns& results, callbacks::CProgressTask& progress) const;
  // Fill a frame's column at the requested height of the index by the
  // quantity's method, then scale it to the height's target; the
  // statistics before scaling.
  CStatsDataColumn SynthesizeAndScaleSpeed(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                                           std::size_t heightIndex, CDataColumn& column) const;
  CStatsDataColumn SynthesizeAndScaleSpeedSD(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                                             std::size_t heightIndex, CDataColumn& column) const;
  CStatsDataColumn SynthesizeAndScaleTemperature(CDataFrame& frame, CModSettingsVerticalExtrapolation& settings,
                                                 std::size_t heightIndex, CDataColumn& column) const;

  // The first shear-model layer of the frame whose top is at or above the
  // height, else the last; 0 without layers.
  static std::size_t SelectLayer(CDataFrame& frame, float height);

  // The speed at the requested height (frame units) from the anchor of the
  // layer the height selects, by the power law or the log law with the
  // table's exponent or roughness, above the displacement height of each
  // step (the frame's displacement-height column where it has a value).
  // Steps where the table has no value or the log law has no solution get
  // the missing value.
  std::int32_t SynthesizeHWSByLookupTable(CDataFrame& frame, float height, CVESettingsTypeSpeed& settings,
                                          CDataColumn& column) const;
  // The speed at the requested height from the profile that the layer's
  // calculation columns measure at each step: carried from the anchor with
  // the step's fitted exponent or roughness (held to the restriction), or,
  // without an anchor, read off the fitted profile. Steps with fewer than
  // two heights or no fitted parameter take the table's parameter. Where
  // the log law has no solution the step has no value.
  std::int32_t SynthesizeHWSByTimeStep(CDataFrame& frame, float height, CVESettingsTypeSpeed& settings,
                                       CDataColumn& column) const;
  // The same for the speed standard deviation: the power law only, the
  // first layer, the configured displacement height, the absolute
  // restriction only.
  std::int32_t SynthesizeHWSSDByTimeStep(CDataFrame& frame, float height, CVESettingsType& settings,
                                         CDataColumn& column) const;
  // The direction at the requested height from the line fitted at each
  // step to the calculation columns' directions (unwrapped about the
  // lowest, every valid reading kept, the rate held to an absolute
  // restriction): carried from the anchor, or read off the line without
  // one; the table's veer rate where fewer than two heights fit.
  std::int32_t SynthesizeWDByTimeStep(CDataFrame& frame, float height, CVESettingsType& settings,
                                      CDataColumn& column) const;
  // The same for the temperature and its gradient, sub-zero readings kept.
  std::int32_t SynthesizeTMPByTimeStep(CDataFrame& frame, float height, CVESettingsType& settings,
                                       CDataColumn& column) const;
  // The speed standard deviation by the power law, from the first layer.
  std::int32_t SynthesizeSDByLookupTable(CDataFrame& frame, float height, CVESettingsType& settings,
                                         CDataColumn& column) const;
  // The direction turned by the table's veer rate (degrees per 100 m).
  std::int32_t SynthesizeWDByLookupTable(CDataFrame& frame, float height, CVESettingsType& settings,
                                         CDataColumn& column) const;
  // The temperature changed by the table's gradient (per 100 m).
  std::int32_t SynthesizeTemperatureByLookupTable(CDataFrame& frame, float height, CVESettingsType& settings,
                                                  CDataColumn& column) const;

  // Rescales the column's valid values (the frame's default filter) by one
  // factor so that their mean, or their mean of monthly means, meets the
  // settings' target for the height; temperatures on the kelvin scale.
  // False, changing nothing, without scaling, without a target for the
  // height, for a column of no frame, or for a temperature whose unit does
  // not convert to kelvin.
  static bool ScaleToTarget(const CVESettingsType& settings, std::size_t heightIndex, CDataColumn& column);

 private:
  // Brings the frame's stale calculated columns up to date.
  void RecalculateStaleColumns(CDataFrame& frame) const;

  std::string m_sNamingTag = "syn";
  // While a whole extrapolation runs: the fits of each step, which every
  // requested height of a quantity shares.
  std::shared_ptr<CStepFitMemo> m_pStepFits;
};

}  // namespace aeolyx_engine_lib
