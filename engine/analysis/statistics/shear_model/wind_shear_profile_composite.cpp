/*
 * Fits a wind-shear profile to each height layer of a shear model and derives speeds and exponents
 * at any height from them. Generate keeps a copy of the model and fills m_aLayers in step with its
 * height layers; the later queries use one index for both lists, so they depend on that order.
 * GetSpeedAtHeight finds the layer and extrapolates from its anchor, a height and a measured
 * speed, or follows the fitted law when there is no anchor. GetCurve samples that function, and
 * anchored speeds and reported exponents both go through AdjustExponent.
 */
#include "engine/analysis/statistics/shear_model/wind_shear_profile_composite.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::int32_t kNoBasis = CShearModel::CExtrapolationBasis::LINE_OF_BEST_FIT;
constexpr std::int32_t kNoAdjustment = 0;
constexpr std::int32_t kAdjustByPercentage = 1;
constexpr std::int32_t kFixedExponent = 2;
constexpr float kLowestExponent = -1.0f;
constexpr float kHighestExponent = 3.0f;
constexpr std::size_t kCurveSteps = 200;
constexpr double kEqualityTolerance = 1e-4;

}  // namespace

// ---- Layers ----

CVizadivaWindShearProfileComposite::CLayerInfo::CLayerInfo(const CLayerInfo& other)
    : m_Profile(other.m_Profile),
      m_pAnchor(other.m_pAnchor != nullptr ? std::make_unique<std::pair<float, float>>(*other.m_pAnchor) : nullptr) {}

// The anchor is held by a unique_ptr, so the pair itself is cloned and each copy owns its anchor.
CVizadivaWindShearProfileComposite::CLayerInfo& CVizadivaWindShearProfileComposite::CLayerInfo::operator=(
    const CLayerInfo& other) {
  if (&other != this) {
    m_Profile = other.m_Profile;
    m_pAnchor = other.m_pAnchor != nullptr ? std::make_unique<std::pair<float, float>>(*other.m_pAnchor) : nullptr;
  }
  return *this;
}

CVizadivaWindShearProfileComposite::CLayerInfo::~CLayerInfo() = default;

// False means that the profile could not be generated; a missing anchor still returns true and is
// judged later by IsLayerValid. An anchor already present is not cleared here, so the call expects
// a fresh layer.
bool CVizadivaWindShearProfileComposite::CLayerInfo::Generate(const CDataFrame& frame, const CShearModel& model,
                                                             std::size_t layer) {
  if (!m_Profile.GenerateFromSettings(frame, model.MakeWindShearSettings(frame, layer))) {
    return false;
  }
  const CDataColumn* basis = model.GetLayerBasisColumn(frame, layer);
  if (basis == nullptr) {
    return true;
  }
  // Only a measured speed anchors the layer: a basis column without a
  // value over the analysed steps leaves the layer without an anchor, and
  // the layer invalid, rather than carrying 0 m/s to every height.
  const std::int64_t index = m_Profile.FindMeasurementByColumnID(basis->GetID());
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (index >= 0 && m_Profile.HasMeasurementValue(static_cast<std::size_t>(index))) {
    m_pAnchor = std::make_unique<std::pair<float, float>>(
        basis->GetHeightInMetres(), m_Profile.GetMeasurementValue(static_cast<std::size_t>(index)));
  }
  return true;
}

// ---- Composite ----

CVizadivaWindShearProfileComposite::~CVizadivaWindShearProfileComposite() = default;

// A layer that fails or is invalid makes the result false, but the remaining layers are still
// generated and can be queried.
bool CVizadivaWindShearProfileComposite::Generate(const CDataFrame& frame, const CShearModel& model) {
  m_ShearModel = model;
  m_aLayers.clear();
  m_aMeasurements.clear();
  bool allGenerated = true;
  for (std::size_t i = 0; i < m_ShearModel.GetHeightLayers().size(); ++i) {
    CLayerInfo& layer = m_aLayers.emplace_back();
    layer.m_Profile.SetCallbackReceiver(GetReceiver());
    if (layer.Generate(frame, m_ShearModel, i)) {
      const auto& measurements = layer.m_Profile.GetMeasurements();
      m_aMeasurements.insert(m_aMeasurements.end(), measurements.begin(), measurements.end());
      // IsLayerValid looks the layer up by index, which works because it is already in m_aLayers
      // at this point.
      allGenerated = allGenerated && IsLayerValid(i);
    } else {
      // The failed layer is emptied but keeps its place; removing it would shift the later layers
      // against the model's height layers.
      layer.m_Profile.Clear();
      layer.m_pAnchor.reset();
      allGenerated = false;
    }
  }
  SetDirty(false);
  return allGenerated;
}

// Both lists are checked because a caller may go on to index either of them.
bool CVizadivaWindShearProfileComposite::HasLayer(std::size_t layer) const {
  return layer < m_aLayers.size() && layer < m_ShearModel.GetHeightLayers().size();
}

// A layer without an anchor is valid only when its basis is the line of best fit, which needs
// none.
bool CVizadivaWindShearProfileComposite::IsLayerValid(std::size_t layer) const {
  return HasLayer(layer) && (m_aLayers[layer].m_pAnchor != nullptr ||
                             m_ShearModel.GetHeightLayers()[layer].m_basis.m_iKind == kNoBasis);
}

// Upper heights belong to their layer and are expected in ascending order. With limits 50 and 100,
// a height of 50 gives layer 0, 50.1 gives layer 1, and 150 also gives layer 1, the topmost.
// Without layers the result is 0, which HasLayer then rejects.
std::size_t CVizadivaWindShearProfileComposite::GetLayerOfHeight(float heightInMetres) const {
  const auto& layers = m_ShearModel.GetHeightLayers();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (layers[i].m_fUpperHeight >= heightInMetres) {
      return i;
    }
  }
  return layers.empty() ? 0 : layers.size() - 1;
}

// Indexes without a check, so callers test HasLayer first. An invalid fit counts as exponent 0.
float CVizadivaWindShearProfileComposite::GetFittedExponent(std::size_t layer) const {
  const CVizadivaWindShearProfile& profile = m_aLayers[layer].m_Profile;
  return profile.HasValidShearParameters() ? profile.GetShearParameters().m_fParameter : 0.0f;
}

// A fitted 0.2 with an adjustment of 10 percent becomes 0.2 * 1.1 = 0.22. The fixed method ignores
// the fitted value, and an unknown method gives 0. The clamp to -1 and 3 applies to each method,
// the fixed one included.
float CVizadivaWindShearProfileComposite::AdjustExponent(std::size_t layer, float exponent) const {
  const CShearModel::CHeightLayer& settings = m_ShearModel.GetHeightLayers()[layer];
  switch (settings.m_iExtrapolationMethod) {
    case kNoAdjustment:
      break;
    case kAdjustByPercentage:
      exponent *= 1.0f + settings.m_fAdjustmentPercent / 100.0f;
      break;
    case kFixedExponent:
      exponent = settings.m_fFixedShearParameter;
      break;
    default:
      exponent = 0.0f;
      break;
  }
  return std::clamp(exponent, kLowestExponent, kHighestExponent);
}

float CVizadivaWindShearProfileComposite::GetSpeedAtHeight(float heightInMetres) const {
  if (m_aLayers.empty()) {
    return 0.0f;
  }
  // Anchored layers measure height from the first layer's displacement, whichever layer they are;
  // the fitted law below uses its own.
  const float groundDisplacement = m_aLayers.front().m_Profile.GetDisplacementHeight();
  const std::size_t n = GetLayerOfHeight(heightInMetres);
  if (!HasLayer(n)) {
    return 0.0f;
  }
  if (!IsLayerValid(n)) {
    return MissingValue;
  }
  const CLayerInfo& layer = m_aLayers[n];
  const CShearParametersSpeed law = layer.m_Profile.GetShearParameters();
  if (layer.m_pAnchor == nullptr) {
    const float alpha = law.m_fParameter;
    const float d = law.m_fDisplacementHeight;
    // A negative exponent has no finite value at the displacement height itself, so heights up to
    // it give 0.
    if (alpha < 0.0f && heightInMetres <= d) {
      return 0.0f;
    }
    const double power = std::pow(static_cast<double>(heightInMetres - d), static_cast<double>(alpha));
    // Below the displacement a fractional power is NaN. isnormal turns that, infinity and
    // vanishing powers into a speed of 0.
    return std::isnormal(power) ? law.m_fCoefficient * static_cast<float>(power) : 0.0f;
  }
  const auto [anchorHeight, anchorSpeed] = *layer.m_pAnchor;
  // Without a valid fit the exponent starts at 0, so a percentage leaves the speed constant with
  // height, while a fixed exponent still takes effect.
  const float alpha = AdjustExponent(n, law.m_bValid ? law.m_fParameter : 0.0f);
  const float above = heightInMetres - groundDisplacement;
  const float anchorAbove = anchorHeight - groundDisplacement;
  if (anchorAbove > 0.0f && above > 0.0f) {
    // With 8 m/s at 80 m, no displacement and exponent 0.2, the speed at 160 m is 8 * 2^0.2, about
    // 9.19 m/s. The ratio needs both heights above the displacement; otherwise the anchor speed is
    // returned unchanged.
    return anchorSpeed * std::pow(above / anchorAbove, alpha);
  }
  return anchorSpeed;
}

bool CVizadivaWindShearProfileComposite::GetCurve(float maximumHeight, std::vector<float>& heights,
                                                  std::vector<float>& speeds) const {
  heights.clear();
  speeds.clear();
  // Without layers, or with counts that do not match, both lists come back empty.
  if (m_aLayers.size() != m_ShearModel.GetHeightLayers().size() || m_aLayers.empty()) {
    return false;
  }
  const float groundDisplacement = m_aLayers.front().m_Profile.GetDisplacementHeight();
  // The curve starts at 0.1 m to stay off height zero, or at the displacement when that is clearly
  // negative. Up to 200.1 m this makes steps of 1 m and 201 points. Points in an invalid layer
  // carry MissingValue.
  const float start = groundDisplacement < -0.001f ? groundDisplacement : 0.1f;
  const float step = (maximumHeight - start) / static_cast<float>(kCurveSteps);
  for (std::size_t i = 0; i <= kCurveSteps; ++i) {
    const float z = start + static_cast<float>(i) * step;
    heights.push_back(z);
    speeds.push_back(GetSpeedAtHeight(z));
  }
  return true;
}

float CVizadivaWindShearProfileComposite::GetLayerExponent(std::size_t layer) const {
  return HasLayer(layer) ? AdjustExponent(layer, GetFittedExponent(layer)) : 0.0f;
}

// A fixed exponent exists even when the fit failed, so it counts here without valid shear
// parameters.
bool CVizadivaWindShearProfileComposite::HasLayerExponent(std::size_t layer) const {
  return HasLayer(layer) && (m_aLayers[layer].m_Profile.HasValidShearParameters() ||
                             m_ShearModel.GetHeightLayers()[layer].m_iExtrapolationMethod == kFixedExponent);
}

bool CVizadivaWindShearProfileComposite::IsLayerExponentAdjusted(std::size_t layer) const {
  if (!HasLayer(layer)) {
    return false;
  }
  // The clamp alone can make the difference: a fitted 3.5 is reported as 3 and counts as adjusted
  // even when no adjustment is chosen.
  return !utilities::AreAlmostEqual(GetLayerExponent(layer), GetFittedExponent(layer), kEqualityTolerance);
}

}  // namespace aeolyx_engine_lib
