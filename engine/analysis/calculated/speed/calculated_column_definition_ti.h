#pragma once
// Turbulence intensity of a horizontal wind speed: its standard deviation
// over its mean, step by step; optionally de-trended afterwards (the part
// of the variance that a linear trend of the speed within the averaging
// interval explains is taken out, after Larsen and Hansen, 2014, Method 2,
// onshore). The data-frame changer makes such a column by itself for every
// mean speed with a standard-deviation companion.

#include <vector>

#include "engine/model/calculated/calculated_column_definition.h"

namespace aeolyx_engine_lib {

class CCalculatedColumnDefinitionTI final : public CCalculatedColumnDefinition {
 public:
  // Kind 4100, auto-generated, inputs taken unfiltered, not de-trended.
  CCalculatedColumnDefinitionTI();

  void CopyFrom(const CCalculatedColumnDefinition& other) override;
  bool IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const override;
  // Inputs: role 4 the mean speed U, role 5 its standard deviation S, each
  // found exactly once; otherwise false, writing nothing. A step is
  // missing where U or S is; S / U where U exceeds 0.01 m/s (in U's units;
  // units that do not convert from m/s give 0 everywhere); else 0.
  bool Calculate(CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) override;
  // Inputs taken unfiltered and no de-trending; the inputs and the
  // auto-generated switch stay.
  void ResetToDefaults() override;
  void InitialiseForDataFrame(const CDataFrame& frame) override;

  // The standard-deviation input (role 5), or null.
  CDataColumn* GetSpeedSDColumn(const CDataFrame& frame) const;

  // u16 version 0 ("CCalculatedColumnDefinitionTI"), the base part, u8
  // de-trend.
  void save(cereal::BinaryOutputArchive& ar) const;
  void load(cereal::BinaryInputArchive& ar);

  bool m_bDetrend = false;
};

// The de-trended turbulence intensities of a series: the plain intensities
// T and the mean speeds U, one per step, and whether each step is valid.
// A step is de-trended from the plain values of its neighbours when it
// and the two steps either side are valid, U at it exceeds 0.2 and U at
// its direct neighbours exceeds 0, and the iteration settles within 200
// passes; every other step keeps its plain value.
std::vector<double> DetrendTurbulenceIntensities(const std::vector<double>& intensities,
                                                 const std::vector<double>& means, const std::vector<bool>& valid);

// Enters the turbulence intensity in the calculated-column registry.
void RegisterTIDefinition();

}  // namespace aeolyx_engine_lib
