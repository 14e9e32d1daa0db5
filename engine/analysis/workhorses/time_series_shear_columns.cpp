/*
 * Fits a power-law exponent, a roughness length or both to the speeds of each time step. After
 * checking that the speeds share a frame, it makes one validity mask per speed and gathers the
 * readings of a step in one of two ways: heights that stay apart are added in a fixed order,
 * others are collected and then merged. The steps run in pieces that only read the shared masks,
 * heights and columns, and that write to separate ranges of the result vectors. The output columns
 * receive those vectors at the end, by a swap.
 */
#include "engine/analysis/workhorses/time_series_shear_columns.h"

#include <algorithm>
#include <cmath>

#include "engine/analysis/calculated/calculated_column_values.h"
#include "engine/analysis/statistics/profiles/vertical_profile.h"
#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The frame of every speed; null when they have none in common.
const CDataFrame* GetCommonFrame(const std::vector<CDataColumn*>& speeds) {
  if (speeds.empty() || speeds.front() == nullptr) {
    return nullptr;
  }
  // Speeds that belong to no frame agree on null here, which the caller treats like having no
  // common frame.
  const CDataFrame* frame = speeds.front()->GetDataFrame();
  for (const CDataColumn* speed : speeds) {
    if (speed == nullptr || speed->GetDataFrame() != frame) {
      return nullptr;
    }
  }
  return frame;
}

// Per speed, the steps at which it counts.
std::vector<std::vector<bool>> GetValidityMasks(const std::vector<CDataColumn*>& speeds,
                                                const CVizadivaSettingsWindShear& settings, std::size_t steps,
                                                const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  CFilterCriteria filter;
  // Only the flag criterion is carried over. The concurrency setting acts through the choice of
  // chain below, not through this filter.
  filter.m_flagCriterion = settings.m_FilterCriteria.m_flagCriterion;
  if (settings.m_FilterCriteria.m_concurrency.m_iMode != CConcurrencyRequirement::NONE) {
    // One chain is made for all speeds together and its membership is copied per speed, so
    // masks[k][i] is the same for every k.
    return std::vector<std::vector<bool>>(
        speeds.size(), GetStepMembership(GetFilteredSegmentChainForColumns(speeds, filter, receiver), steps));
  }
  std::vector<std::vector<bool>> masks;
  for (const CDataColumn* speed : speeds) {
    // Each speed has a chain of its own here, so a step flagged in one speed still counts for the
    // others.
    masks.push_back(GetStepMembership(GetFilteredSegmentChainForColumn(*speed, filter, receiver), steps));
  }
  return masks;
}

// The values become the column's in one piece.
void HandOver(CDataColumn* column, std::vector<float>& values) {
  if (column != nullptr) {
    // Made for its check alone: it throws for a column of a frame before the swap can change any
    // values.
    CDataColumnChangerForOrphans changer(*column);
    column->SwapValues(values);
  }
}

}  // namespace

CDataColumn* FindDisplacementHeightColumn(const CDataFrame& frame) {
  const STypeSubtypeKey key{static_cast<std::int32_t>(EMeasurementType::DISPLACEMENT_HEIGHT),
                            static_cast<std::int32_t>(EMeasurementSubtype::MEAN)};
  // Visibility and origin are left open, so neither keeps a column from being found.
  return frame.FindFirstColumn(
      CColumnExpression("", key, EColumnVisibilityFilter::ANY, EColumnOriginFilter::ANY, EColumnSortOrder::NONE));
}

bool CalculateTimeSeriesShearColumns(const std::vector<CDataColumn*>& speeds,
                                     const CVizadivaSettingsWindShear& settings, CDataColumn* exponent,
                                     CDataColumn* roughness,
                                     const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  const CDataFrame* frame = GetCommonFrame(speeds);
  // Returns before the outputs are touched, so they keep the values they had.
  if ((exponent == nullptr && roughness == nullptr) || frame == nullptr) {
    return false;
  }
  const std::size_t steps = frame->GetNumberOfTimeSteps();
  // Only the series asked for are made.
  std::vector<float> exponents(exponent != nullptr ? steps : 0, MissingValue);
  // The vector of an output not asked for stays empty, so the code below tests the pointer before
  // it indexes.
  std::vector<float> roughnessLengths(roughness != nullptr ? steps : 0, MissingValue);
  // One speed cannot give a slope. Unlike the return above, this one replaces the outputs' values
  // with missing ones.
  if (speeds.size() == 1) {
    HandOver(exponent, exponents);
    HandOver(roughness, roughnessLengths);
    return false;
  }

  const std::vector<std::vector<bool>> masks = GetValidityMasks(speeds, settings, steps, receiver);
  std::vector<float> heights;
  for (const CDataColumn* speed : speeds) {
    heights.push_back(speed->GetHeightInMetres());
  }
  const float baseDisplacement = settings.m_ofDisplacementHeightOverride.m_bIsSet
                                     ? settings.m_ofDisplacementHeightOverride.m_fValue
                                     : frame->GetMetadata().m_displacementHeightSettings.m_fHeight;
  const CDataColumn* displacementColumn = FindDisplacementHeightColumn(*frame);

  const float tolerance = frame->GetMetadata().m_fColocationThreshold;
  // Heights that never combine are only put in order (a height that is not
  // a number never takes part).
  const CHeightsApart apart(heights, tolerance);
  // The ordered way adds readings without testing for NaN, so a single NaN height sends the whole
  // set the other way, where its readings are dropped.
  const bool ordered = apart.AreApart() && std::none_of(heights.begin(), heights.end(), [](float h) {
                         return std::isnan(h);
                       });
  // Each step is fitted from its own readings alone: the steps are fitted
  // in pieces on several cores, each piece with a profile of its own.
  const auto fitSteps = [&](std::size_t first, std::size_t end) {
    // The profile is reused for all steps of a piece, so each step has to start its readings
    // afresh and set its own displacement height.
    CVerticalProfileSpeed profile(tolerance);
    profile.m_Observations.m_iSubtype = settings.m_eColumnSubtype;
    std::vector<CObservationAtHeight>& observations = profile.m_Observations.m_aObservations;
    for (std::size_t i = first; i < end; ++i) {
      // A step without a value in the column falls back on the base height,
      // rather than fitting above a missing-value marker.
      const auto displacement = [&] {
        const float columnValue =
            displacementColumn != nullptr ? ValueAtStep(displacementColumn->GetValues(), i) : MissingValue;
        // With 10 m in the column the step uses 10; with a missing value there and a base of 20 m
        // it uses 20.
        return columnValue != MissingValue ? columnValue : baseDisplacement;
      };
      if (ordered) {
        profile.m_Observations.m_fDisplacementHeight = displacement();
        profile.StartApartReadings();
        // k indexes speeds, heights and masks alike: for heights of 60, 80 and 40 m the order is
        // 1, 0, 2.
        for (const std::size_t k : apart.GetHighestFirst()) {
          const float value = ValueAtStep(speeds[k]->GetValues(), i);
          if (masks[k][i] && value != MissingValue) {
            profile.AddApartReading(heights[k], value);
          }
        }
        profile.EndApartReadings();
        // Skipping the step leaves the missing value that the result vectors were filled with.
        if (profile.m_CombinedObservations.m_aObservations.size() < 2) {
          continue;
        }
      } else {
        // This refers to the list inside the profile, so clearing it removes the previous step's
        // readings.
        observations.clear();
        for (std::size_t k = 0; k < speeds.size(); ++k) {
          const float value = ValueAtStep(speeds[k]->GetValues(), i);
          if (masks[k][i] && value != MissingValue && !std::isnan(heights[k])) {
            observations.emplace_back(heights[k], value);
          }
        }
        // Counts readings before the merge, so two speeds at one height pass and reach the fits as
        // one combined reading.
        if (observations.size() < 2) {
          continue;
        }
        profile.m_Observations.m_fDisplacementHeight = displacement();
        profile.CombineObservationsAtEqualHeights();
      }
      if (exponent != nullptr) {
        profile.FitPowerLawExponent(exponents[i]);
      }
      if (roughness != nullptr) {
        const CShearParametersSpeed fit = profile.FitLogLaw();
        // An invalid fit leaves the step's roughness missing, whatever the exponent fit gave.
        if (fit.m_bValid) {
          roughnessLengths[i] = fit.m_fParameter;
        }
      }
    }
  };
  // Pieces of whole cache lines of both series, so that no two cores write
  // one line.
  constexpr std::size_t kPieceSteps = 16384;
  // Rounds up: 49,252 steps make 4 pieces, the last clipped by std::min to the 100 steps from
  // 49,152 on. No steps make no pieces.
  const std::size_t pieces = (steps + kPieceSteps - 1) / kPieceSteps;
  // The hand-over below relies on every piece being finished when this returns, since it swaps the
  // vectors away.
  utilities::RunPieces(pieces, pieces > 1, [&](std::size_t piece) {
    fitSteps(piece * kPieceSteps, std::min(steps, (piece + 1) * kPieceSteps));
  });
  HandOver(exponent, exponents);
  HandOver(roughness, roughnessLengths);
  return true;
}

}  // namespace aeolyx_engine_lib
