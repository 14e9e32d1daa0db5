#pragma once
// A data frame's shear model evaluated: one wind-shear profile per height
// layer, and from them the speed at any height, a curve for plots and the
// exponent that applies at a height. A layer is anchored on a measured
// speed (the basis column's profile value at its height) and carries that
// speed up and down with the layer's fitted exponent, adjusted as the
// layer says; a layer without a basis uses its fitted law itself. Computed
// in memory, never saved; queries read the copy of the model it was made
// from, so a later change of the frame's model does not change it.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/analysis/statistics/base/vizadiva.h"
#include "engine/analysis/statistics/shear/wind_shear_profile.h"
#include "engine/model/workbook/shear_model.h"

namespace aeolyx_engine_lib {

class CDataFrame;

class CVizadivaWindShearProfileComposite : public CVizadiva {
 public:
  class CLayerInfo {
   public:
    CLayerInfo() = default;
    CLayerInfo(const CLayerInfo& other);
    CLayerInfo& operator=(const CLayerInfo& other);
    virtual ~CLayerInfo();

    // The layer's profile from its settings, and the anchor when the layer
    // has a basis column in the frame that the profile measures. False when
    // the profile fails.
    bool Generate(const CDataFrame& frame, const CShearModel& model, std::size_t layer);

    CVizadivaWindShearProfile m_Profile;
    // Height in metres and profile speed of the anchor column; may be null.
    std::unique_ptr<std::pair<float, float>> m_pAnchor;
  };

  CVizadivaWindShearProfileComposite() = default;
  CVizadivaWindShearProfileComposite(const CVizadivaWindShearProfileComposite& other) = default;
  CVizadivaWindShearProfileComposite& operator=(const CVizadivaWindShearProfileComposite& other) = default;
  ~CVizadivaWindShearProfileComposite() override;

  // One entry per layer of the model, also for a layer that fails (its
  // profile stays empty); true when every layer succeeded and is valid.
  bool Generate(const CDataFrame& frame, const CShearModel& model);
  // A layer of the model that has its anchor, or needs none (its law is
  // the line of best fit); false for an index that is not a layer.
  bool IsLayerValid(std::size_t layer) const;

  // The first layer whose upper end is at or above the height, else the
  // last one (0 without layers).
  std::size_t GetLayerOfHeight(float heightInMetres) const;
  // The speed of the height's layer; 0 when the layers do not match the
  // model, the missing value (-999999) when the layer is not valid.
  float GetSpeedAtHeight(float heightInMetres) const;
  // 201 heights and speeds from just above the ground (or the displacement
  // height when it is negative) to the height, the missing value in layers
  // that are not valid; false when the layers do not match the model or
  // there are none.
  bool GetCurve(float maximumHeight, std::vector<float>& heights, std::vector<float>& speeds) const;
  // The layer's fitted exponent (0 when not valid) adjusted as the layer
  // says and held within [-1, 3]; 0 for an index that is not a layer.
  float GetLayerExponent(std::size_t layer) const;
  float GetExponentAtHeight(float heightInMetres) const { return GetLayerExponent(GetLayerOfHeight(heightInMetres)); }
  // The exponent used differs from the fitted one.
  bool IsLayerExponentAdjusted(std::size_t layer) const;
  // Whether the layer has an exponent: a fit of its profile gave one or
  // the layer fixes it. Without, GetLayerExponent's 0 stands for nothing.
  bool HasLayerExponent(std::size_t layer) const;

  const std::vector<CVizadivaWindShearProfile::CMeasurement>& GetMeasurements() const { return m_aMeasurements; }
  const std::vector<CLayerInfo>& GetLayers() const { return m_aLayers; }
  const CShearModel& GetShearModel() const { return m_ShearModel; }

 private:
  bool HasLayer(std::size_t layer) const;
  float GetFittedExponent(std::size_t layer) const;
  float AdjustExponent(std::size_t layer, float exponent) const;

  // The measurements of the layers that were computed, layer after layer.
  std::vector<CVizadivaWindShearProfile::CMeasurement> m_aMeasurements;
  std::vector<CLayerInfo> m_aLayers;
  CShearModel m_ShearModel;
};

}  // namespace aeolyx_engine_lib
