#pragma once
// Synthesises columns at heights where nothing was measured, from a column
// measured at another height (the layer's anchor) and the shear, veer or
// gradient parameter of each time step. Each routine fills the given column
// at the anchor's valid steps only; every other step keeps its value.

#include <cstddef>
#include <cstdint>

#include "engine/foundation/threads/callback_transmitter.h"

namespace aeolyx_engine_lib {

class CDataColumn;
class CDataFrame;
class CVESettingsType;
class CVESettingsTypeSpeed;

class CWorkhorseVerticalExtrapolation : public callbacks::CCallbackTransmitter {
 public:
  // What a synthesis routine did.
  enum ESynthesisResult : std::int32_t { DONE = 1, CANCELLED = -1, NOTHING_TO_WORK_FROM = -2 };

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
};

}  // namespace aeolyx_engine_lib
