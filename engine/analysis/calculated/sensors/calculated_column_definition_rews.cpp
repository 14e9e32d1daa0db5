/*
 * Turns wind speeds measured at several heights into one speed per time step, weighting each input
 * by the part of the rotor disk its slice covers. BuildRotorSlices does the geometry alone;
 * GetSpeedInputs resolves the list inputs to columns, and GetSliceHeights and GetRotorSlices carry
 * them on to slices. CheckInputs reports through a status code why inputs cannot be used, while
 * Calculate passes over unresolved inputs itself and writes the output column. A new setting has
 * to be added to copying, comparing, resetting, saving and loading alike.
 */
#include "engine/analysis/calculated/sensors/calculated_column_definition_rews.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/calculated/sensors/calculated_column_sensor_pair.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/measurement_types.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionREWS)

namespace aeolyx_engine_lib {
namespace {

constexpr float kHeightTolerance = 0.5f;  // metres between an input and its slice height
// CheckInputs hands these numbers out as its status, and the tests compare 24, 25 and 26
// literally.
constexpr std::int32_t kStatusSliceCount = 24;
constexpr std::int32_t kStatusNoSpeed = 25;
constexpr std::int32_t kStatusInvalidSpeed = 26;
constexpr std::int32_t kStatusHeightMismatch = 27;

// The area of the circular cap of depth s of a disk of radius r.
float CapArea(float s, float r) {
  // The angle the cap spans at the centre: s = r gives pi and so half the disk, s = 2r gives 2 pi
  // and the whole disk. Beyond 2r acos has no result, so callers must limit s to the diameter.
  const float theta = 2.0f * std::acos((r - s) / r);
  return (theta - std::sin(theta)) * r * r / 2.0f;
}

}  // namespace

std::vector<SRotorSlice> BuildRotorSlices(const std::vector<float>& heights, float hubHeight, float rotorDiameter) {
  std::vector<SRotorSlice> slices;
  if (heights.empty()) {
    return slices;
  }
  const float pi = 4.0f * std::atan(1.0f);
  const float radius = rotorDiameter / 2.0f;
  const float top = hubHeight + radius;
  const float bottom = hubHeight - radius;
  const float disk = pi * radius * radius;
  // Slices outside the disk stay in the list during this loop, because each slice takes its top
  // from the one before. With heights 120, 100 and 80, hub 100 and diameter 90, the slices are 145
  // to 110, 110 to 90 and 90 to 0.
  for (std::size_t i = 0; i < heights.size(); ++i) {
    SRotorSlice slice;
    slice.m_fTop = i == 0 ? std::max(heights[0], top) : slices.back().m_fBottom;
    slice.m_fBottom = i + 1 < heights.size() ? (heights[i] + heights[i + 1]) / 2.0f : 0.0f;
    slice.m_fHeight = heights[i];
    const float b = slice.m_fBottom;
    const float c = slice.m_fTop;
    if (!(b >= top || c <= bottom || c == b)) {
      // The cap above the slice's bottom less the cap above its top. For the slice from 110 to 90
      // under a rotor top of 145 that is depth 55 minus depth 35. The lowest slice reaches the
      // ground, 145 below the top, and std::min cuts this to the diameter of 90.
      slice.m_fArea = CapArea(std::min(top - b, rotorDiameter), radius) - (c < top ? CapArea(top - c, radius) : 0.0f);
    }
    slice.m_fFraction = slice.m_fArea / disk;
    slices.push_back(slice);
  }
  if (std::any_of(slices.begin(), slices.end(), [](const SRotorSlice& s) { return s.m_fArea > 0.0f; })) {
    // Written as a negated comparison so that an area that is not a number is dropped as well.
    std::erase_if(slices, [](const SRotorSlice& s) { return !(s.m_fArea > 0.0f); });
    return slices;
  }
  // No slice cuts the disk: the one measured nearest the hub stands for it.
  std::size_t nearest = 0;
  float distance = hubHeight * 1e10f;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    // The strict comparison keeps the earlier of two slices equally far from the hub.
    if (std::fabs(slices[i].m_fHeight - hubHeight) < distance) {
      distance = std::fabs(slices[i].m_fHeight - hubHeight);
      nearest = i;
    }
  }
  SRotorSlice single = slices[nearest];
  single.m_fArea = disk;
  single.m_fFraction = 1.0f;
  return {single};
}

CCalculatedColumnDefinitionREWS::CCalculatedColumnDefinitionREWS()
    : CCalculatedColumnDefinition(kCalculatedTypeREWS) {}

void CCalculatedColumnDefinitionREWS::CopyFrom(const CCalculatedColumnDefinition& other) {
  CCalculatedColumnDefinition::CopyFrom(other);
  // The class check must come before the cast. From a definition of another kind just the base
  // part is taken, and the rotor settings here stay as they are.
  if (other.BelongsToClass(CALCULATED_CLASS_REWS)) {
    const auto& source = static_cast<const CCalculatedColumnDefinitionREWS&>(other);
    m_fHubHeight = source.m_fHubHeight;
    m_fRotorDiameter = source.m_fRotorDiameter;
    m_bCubeMean = source.m_bCubeMean;
  }
}

bool CCalculatedColumnDefinitionREWS::IsEqual(const CCalculatedColumnDefinition& other, bool compareBase) const {
  if (!CCalculatedColumnDefinition::IsEqual(other, compareBase) || !other.BelongsToClass(CALCULATED_CLASS_REWS)) {
    return false;
  }
  const auto& o = static_cast<const CCalculatedColumnDefinitionREWS&>(other);
  return utilities::AreAlmostEqualFloat(m_fHubHeight, o.m_fHubHeight, 1e-4f) &&
         utilities::AreAlmostEqualFloat(m_fRotorDiameter, o.m_fRotorDiameter, 1e-4f) && m_bCubeMean == o.m_bCubeMean;
}

std::vector<CDataColumn*> CCalculatedColumnDefinitionREWS::GetSpeedInputs(const CDataFrame& frame) const {
  std::vector<CDataColumn*> columns;
  for (const SCalculatedColumnInput& input : m_aInputs) {
    if (input.m_iRole == INPUT_LIST_COLUMN) {
      const std::vector<CDataColumn*> found = frame.FindColumns(input.m_expression);
      // A failed lookup keeps its place as null instead of being left out, so that CheckInputs can
      // notice it.
      columns.push_back(found.size() == 1 ? found.front() : nullptr);
    }
  }
  return columns;
}

std::vector<float> CCalculatedColumnDefinitionREWS::GetSliceHeights(const CDataFrame& frame) const {
  std::vector<std::string> ids;
  for (const CDataColumn* column : GetSpeedInputs(frame)) {
    // Nulls are passed over because Calculate gets here without running CheckInputs first.
    if (column != nullptr) {
      ids.push_back(column->GetID());
    }
  }
  return CDataFrameQuery(&frame).GetDistinctHeights(ids, kHeightTolerance, false);
}

std::vector<SRotorSlice> CCalculatedColumnDefinitionREWS::GetRotorSlices(const CDataFrame& frame) const {
  return BuildRotorSlices(GetSliceHeights(frame), m_fHubHeight, m_fRotorDiameter);
}

bool CCalculatedColumnDefinitionREWS::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  const std::vector<CDataColumn*> inputs = GetSpeedInputs(frame);
  // Has to come first: the loops below dereference every input.
  if (inputs.empty() || std::find(inputs.begin(), inputs.end(), nullptr) != inputs.end()) {
    status = kStatusNoSpeed;
    return false;
  }
  for (const CDataColumn* input : inputs) {
    if (input->GetMeasurementType() != EMeasurementType::HWS ||
        input->GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
      status = kStatusInvalidSpeed;
      return false;
    }
  }
  // One speed per slice: two inputs at one height would share a slice.
  const std::vector<float> heights = GetSliceHeights(frame);
  // Inputs at 110 and 110.3 m fall into one height level, so there are fewer heights than inputs.
  // Equal counts also make the indexing by i below valid.
  if (heights.size() != inputs.size()) {
    status = kStatusSliceCount;
    return false;
  }
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    // The negated comparison also rejects a height that is not a number.
    if (!(std::fabs(heights[i] - inputs[i]->GetHeightInMetres()) < kHeightTolerance)) {
      status = kStatusHeightMismatch;
      return false;
    }
  }
  return true;
}

bool CCalculatedColumnDefinitionREWS::Calculate(CDataColumn& column,
                                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  const std::vector<CDataColumn*> inputs = GetSpeedInputs(*frame);
  const std::vector<SRotorSlice> slices = GetRotorSlices(*frame);
  // Each slice with the input measured at its height: a slice dropped
  // above the rotor must not shift the speeds onto the slices below.
  struct SWeightedInput {
    float m_fFraction;
    // Points into the input column's own values, so that column must stay in place until the loop
    // over the steps is done.
    const std::vector<float>* m_pValues;
    std::vector<bool> m_abUsable;
  };
  const CFilterCriteria filter(*frame);
  std::vector<SWeightedInput> weighted;
  for (const SRotorSlice& slice : slices) {
    const CDataColumn* match = nullptr;
    for (const CDataColumn* input : inputs) {
      // The same tolerance as in CheckInputs, so an input accepted there finds its slice here. The
      // first input within reach wins.
      if (input != nullptr && std::fabs(input->GetHeightInMetres() - slice.m_fHeight) < kHeightTolerance) {
        match = input;
        break;
      }
    }
    // A slice without an input adds no weight, which leaves the shares below short of the whole
    // disk.
    if (match != nullptr) {
      weighted.push_back({slice.m_fFraction, &match->GetValues(), GetUsableSteps(*frame, match, filter, receiver)});
    }
  }
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& out = changer.GetValues();
  // Bounded by the output's length and by the step count that GetUsableSteps works with, since
  // both are indexed by i.
  const std::size_t steps = std::min(out.size(), static_cast<std::size_t>(frame->GetNumberOfTimeSteps()));
  for (std::size_t i = 0; i < steps; ++i) {
    float shares = 0.0f;
    double cubes = 0.0;
    float speeds = 0.0f;
    for (const SWeightedInput& input : weighted) {
      if (!input.m_abUsable[i]) {
        continue;
      }
      const float v = (*input.m_pValues)[i];
      shares += input.m_fFraction;
      const double vd = v;
      cubes += input.m_fFraction * vd * vd * vd;
      speeds += input.m_fFraction * v;
    }
    // Every slice with a share of the disk must be valid.
    if (weighted.empty() || shares < 0.999f) {
      // With two slices of 0.5 each, one unusable speed leaves shares at 0.5 and the step missing.
      // The limit is just below 1 because the summed fractions carry rounding errors.
      out[i] = MissingValue;
    } else if (m_bCubeMean) {
      // Speeds of 6 and 10 with half the disk each give 0.5 x 216 + 0.5 x 1000 = 608, whose cube
      // root is about 8.47; the plain mean below gives 8.
      out[i] = std::pow(static_cast<float>(cubes / shares), 0.33333334f);
    } else {
      out[i] = speeds / shares;
    }
  }
  return true;
}

void CCalculatedColumnDefinitionREWS::ResetToDefaults() {
  m_fHubHeight = 100.0f;
  m_fRotorDiameter = 90.0f;
  m_bCubeMean = true;
  m_bUnfilteredInputs = false;
}

// Nothing is read from the frame: hub height and diameter start from the fixed defaults.
void CCalculatedColumnDefinitionREWS::InitialiseForDataFrame(const CDataFrame& /*frame*/) { ResetToDefaults(); }

void CCalculatedColumnDefinitionREWS::AddInputColumnIDs(const std::vector<std::string>& columnIDs) {
  for (const std::string& id : columnIDs) {
    // Only the ID part of the key is filled. Whether a column matches it is not known until
    // GetSpeedInputs searches a frame.
    AddInputColumn(INPUT_LIST_COLUMN, TriKey({}, {}, id));
  }
}

void CCalculatedColumnDefinitionREWS::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
  // The order and widths must match load, which reads the switch back as a 32-bit integer.
  ar(m_fHubHeight, m_fRotorDiameter, static_cast<std::int32_t>(m_bCubeMean ? 1 : 0));
}

void CCalculatedColumnDefinitionREWS::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionREWS");
  std::int32_t cube = 1;
  ar(m_fHubHeight, m_fRotorDiameter, cube);
  // Any value other than 0 turns the cube mean on.
  m_bCubeMean = cube != 0;
}

void RegisterREWSDefinition() {
  RegisterCalculatedColumnClass(CALCULATED_CLASS_REWS, "CCalculatedColumnDefinitionREWS",
                                &MakeCalculatedColumnDefinition<CCalculatedColumnDefinitionREWS>);
}

}  // namespace aeolyx_engine_lib
