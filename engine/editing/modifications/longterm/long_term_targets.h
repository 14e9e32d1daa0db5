#pragma once
// Synthesised columns brought to the long-term targets of an adjustment.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/statistics/longterm/lta_stats_package.h"
#include "engine/vocabulary/kinds/mcp_methods.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace callbacks {
class ICallbackReceiver;
}

namespace aeolyx_engine_lib {

class CDataFrame;
class CMCPAlgorithm;
class CMCPAlgorithmProperties;
class CModResultsBeforeAndAfter;
class CModResultsNewDataColumns;

// A speed of 15 m/s, give or take half a metre per second: the band of
// the turbulence figures at 15 m/s.
inline constexpr float kLinkedSpeedLow = 14.5f;
inline constexpr float kLinkedSpeedHigh = 15.5f;

// The mean of monthly means, with completeness factors when the user
// prefers them.
float GetPreferredMoMM(const CStatsDataColumn& stats);

// A long-term speed of 0 or less is no target (a forced target of 0, a
// profile that reads 0 at a height): the new speed columns keep their
// synthesised level, and no figure stands for a scaled one.
inline bool IsSpeedTarget(float longTermSpeed) { return longTermSpeed > 0.0f; }

// Whether the relation is a line that could not be fitted (too few
// concurrent points): it sets no target, and the long-term figures keep
// the concurrent level.
bool LacksFittedLine(const CMCPAlgorithm& algorithm);

// What the long-term figures report when a temperature cannot be taken to
// kelvin: the figures would be NaN.
inline constexpr char kUnitsDoNotConvertKey[] = "ERROR_LTA_UNITS_DO_NOT_CONVERT";

// Why the long-term figures hold no speed when the reference shares no
// step of speed with the target: there is no relation to adjust by, and
// the target's own level is no long-term one.
inline constexpr char kNoConcurrentStepKey[] = "WARNING_LTA_NO_CONCURRENT_STEP";

// The least concurrent pairs of speed an adjustment is made from: those of
// any relation (the scaling's line), whatever method then predicts.
inline constexpr std::size_t kLeastConcurrentPairs = kLeastPairsOfARelation;

// Why the long-term figures hold no speed when the reference shares some
// steps of speed with the target, but fewer than the least.
inline constexpr char kTooFewConcurrentStepsKey[] = "WARNING_LTA_TOO_FEW_CONCURRENT_STEPS";

// Why no relation is made when the reference's speed is the same at every
// concurrent step (a calm or a stuck reference): a relation of it would
// only repeat one level.
inline constexpr char kReferenceWithoutSpreadKey[] = "WARNING_LTA_REFERENCE_WITHOUT_SPREAD";

// The reasons of no relation of a quantity's concurrent pairs, in the
// quantity's own words: without any pair, with fewer than the least of
// any relation, of a reference without spread.
struct SRelationPairsReasons {
  std::int32_t m_iType;
  const char* m_szNoStep;
  const char* m_szTooFew;
  const char* m_szNoSpread;
};
// Those of speed (the adjustment's own) for a type outside the table.
const SRelationPairsReasons& GetRelationPairsReasons(std::int32_t type);

// The reason no relation of the method is made from this many concurrent
// pairs under settings of this least time steps per division
// (GetMCPRelationOutcome) (kNoConcurrentStepKey without any,
// kTooFewConcurrentStepsKey below the least of any relation, the method's
// own reason, GetMCPTooFewPairsKey, below its own least); empty from the
// least on. The scaling's line is of linear least squares.
std::string WhyNoAdjustmentFromPairs(std::size_t pairs,
                                     EMCPAlgorithm method = EMCPAlgorithm::LINEAR_LEAST_SQUARES,
                                     std::int64_t leastPerDivision = kNoLeastPerDivision);
// The same of these concurrent pairs (their references) of a quantity
// (measurement type code), in its words: any relation's least of all of
// them, then their spread (GetMCPRelationOutcome), then the method's own
// least of those its relation is made from, whose reason is the method's
// however few they are.
std::string WhyNoRelationFromPairs(const std::vector<float>& references, EMCPAlgorithm method,
                                   std::int64_t leastPerDivision,
                                   std::int32_t type = ToCode(EMeasurementType::HWS));
// Why the method's relation of all data of these fitted properties was
// not made of pairs enough for it (a Weibull fit whose distributions did
// not fit): the method's own reason, GetMCPNotFittedKey; empty when made
// or when its pairs were too few (WhyNoRelationFromPairs says why). Asked
// after fitting, beside that rule, by every place that offers the method.
std::string WhyNoRelationWasFitted(const CMCPAlgorithmProperties& fitted, EMCPAlgorithm method,
                                   std::int64_t leastPerDivision);
// Why these fitted properties hold no relation of all data of the method
// to predict from: WhyNoRelationFromPairs of their concurrent pairs (of a
// quantity, by its measurement type code), then
// WhyNoRelationWasFitted; empty when it was made. What a place that fits
// and then predicts asks before it predicts.
std::string WhyNoRelationToPredictFrom(const CMCPAlgorithmProperties& fitted, EMCPAlgorithm method,
                                       std::int64_t leastPerDivision,
                                       std::int32_t type = ToCode(EMeasurementType::HWS));

// At each height of the figures: the new speed columns at that height
// (means and SDs) and the new temperature columns there are scaled, with
// no offset, so that the mean of monthly means of the height's new mean
// column over the figures' steps (the frame's filtered steps without them)
// meets the height's long-term target (temperatures as a ratio in
// kelvin); a quantity whose new mean columns are not one per height is
// left alone, and a current mean or a target not above 0 (no concurrent
// step gave one) scales by 1. The modifications report to the receiver. Then the stale
// calculated columns are recalculated. Always true.
bool ScaleNewColumnsToLongTermTargets(const SLongTermAdjustmentStats& stats, const CModResultsNewDataColumns& columns,
                                      CDataFrame& frame, CModResultsBeforeAndAfter& results,
                                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver);

}  // namespace aeolyx_engine_lib
