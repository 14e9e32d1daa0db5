// Applying tower-distortion settings to a data frame: the part of
// CModSettingsCorrectTowerDistortion that changes data. Each corrected
// column is changed on a complete frame changer of its own and answers the
// steps it looked at.
#include <algorithm>
#include <map>
#include <string>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/values/mod_results_before_and_after.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/units/measurement_codes.h"

namespace aeolyx_engine_lib {
namespace {

// Which anemometer of an Annex S pair a column belongs to: the primary
// loses half the wave, the control gains it.
enum class ESide { PRIMARY, CONTROL };

// Each side takes half of the fitted wave, with opposite signs. With an amplitude of 0.3 and a
// wave of 1 the half is 0.15, so a primary reading of 8.0 becomes 7.85 and a control reading of
// 8.0 becomes 8.15. The result stops at zero: a primary reading of 0.1 would otherwise end at
// -0.05, a negative wind speed.
float CorrectByAnnexS(float value, float direction, ESide side, const CAnnexSCalculations& fit) {
  const float half = 0.5f * fit.m_fAmplitude * CAnnexSCalculations::Wave(direction, fit.m_fPhase);
  return std::max(0.0f, side == ESide::PRIMARY ? value - half : value + half);
}

// The steps become the column's segments of the flag, in place of those it
// had, where the column holds data.
void ReplaceFlaggedSteps(IDataFrameChangerBase& changer, CDataColumn& column, const std::string& flagID,
                         const CSegmentChain& steps) {
  CColumnSegmentChainCollection& flags = column.GetFlaggedSegmentsForWriting(changer.WriteKey());
  // The chain is copied because limiting it to the steps with data changes it, while the caller
  // still returns its own chain unchanged.
  CSegmentChain flagged = steps;
  flags.LimitToDataTimeSteps(flagged);
  // The old segments go even when the new chain is empty, so applying the settings again leaves no
  // flags behind from an earlier run.
  flags.RemoveFlag(flagID);
  flags.SetChain(flagID, flagged);
  column.ClearCache(0);
}

// The values of the chain's steps (indices of the frame) through `correct`,
// on the column's own changer; missing values stay missing.
template <typename TCorrect>
void CorrectSteps(IDataFrameChangerBase& changer, CDataColumn& column, const CSegmentChain& chain, TCorrect correct) {
  std::vector<float>& values = CDataColumnChangerForSettingDataPoints(column).GetValues();
  const auto count = static_cast<std::int64_t>(values.size());
  for (const CSegment& segment : chain.GetSegments()) {
    // Segments include their last step and are cut to the column's range. A segment from -2 to 5
    // on a column of four values visits steps 0 to 3.
    for (std::int64_t i = std::max<std::int64_t>(segment.m_iFirst, 0); i <= segment.m_iLast && i < count; ++i) {
      float& value = values[static_cast<std::size_t>(i)];
      // The marker for a missing value is an ordinary float, so without this test it would be
      // corrected like a reading and no longer be recognised as missing.
      if (value != MissingValue) {
        value = correct(i, value);
      }
    }
  }
  changer.m_bValuesChangedOnFinish = true;
}

// The index is not checked here; it must be a step that the direction column holds.
float DirectionAt(const CDataColumn& direction, std::int64_t i) {
  return direction.GetValues()[static_cast<std::size_t>(i)];
}

CSegmentChain CorrectColumnByAnnexS(CDataFrame& frame, const CFilterCriteria& filter, const std::string& columnID,
                                    const std::string& directionID, ESide side, const std::string& flagID,
                                    const CAnnexSAnemometerPairSettingsAndCalculations& pair) {
  const CDataColumn* direction = frame.FindColumnByID(directionID);
  if (direction == nullptr || frame.FindColumnByID(columnID) == nullptr) {
    return CSegmentChain();
  }
  // The chain covers the steps that pass the filter for both the column and its direction. It is
  // built before any value changes, so the correction cannot influence which steps are chosen.
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {columnID, directionID}, filter);
  CDataFrameChangerComplete changer(frame);
  CDataColumn& column = *changer.GetColumn(columnID);
  CorrectSteps(changer, column, chain, [&](std::int64_t i, float value) {
    return CorrectByAnnexS(value, DirectionAt(*direction, i), side, pair.m_Calculations);
  });
  // An empty ID means no flagging, which is what ApplyToDataFrame passes when the flag switch is
  // off.
  if (!flagID.empty()) {
    ReplaceFlaggedSteps(changer, column, flagID, chain);
  }
  return chain;
}

// The spread scales with the mean it belongs to, read before the mean is
// corrected.
CSegmentChain CorrectSDColumnByAnnexS(CDataFrame& frame, const CFilterCriteria& filter, const std::string& meanID,
                                      const std::string& sdID, const std::string& directionID, ESide side,
                                      const std::string& flagID,
                                      const CAnnexSAnemometerPairSettingsAndCalculations& pair) {
  const CDataColumn* mean = frame.FindColumnByID(meanID);
  const CDataColumn* direction = frame.FindColumnByID(directionID);
  if (mean == nullptr || direction == nullptr || frame.FindColumnByID(sdID) == nullptr) {
    return CSegmentChain();
  }
  // The steps are chosen by the mean and the direction, the two inputs of the ratio, and not by
  // the spread column itself.
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {meanID, directionID}, filter);
  CDataFrameChangerComplete changer(frame);
  CDataColumn& sd = *changer.GetColumn(sdID);
  CorrectSteps(changer, sd, chain, [&](std::int64_t i, float value) {
    const float m = mean->GetValues()[static_cast<std::size_t>(i)];
    // The spread is multiplied by corrected mean over mean. For a primary mean of 8.0 that loses
    // 0.15 the ratio is 7.85 / 8.0, about 0.981. A mean of zero or less gives the ratio 1, which
    // leaves the spread alone and avoids dividing by zero.
    const float ratio = m > 0.0f ? CorrectByAnnexS(m, DirectionAt(*direction, i), side, pair.m_Calculations) / m : 1.0f;
    return value * ratio;
  });
  if (!flagID.empty()) {
    ReplaceFlaggedSteps(changer, sd, flagID, chain);
  }
  return chain;
}

CSegmentChain CorrectColumnByDEWI(CDataFrame& frame, const CFilterCriteria& filter, const std::string& columnID,
                                  const std::string& directionID, const std::string& flagID,
                                  const CDEWISettings& dewi) {
  const CDataColumn* direction = frame.FindColumnByID(directionID);
  if (direction == nullptr || frame.FindColumnByID(columnID) == nullptr) {
    return CSegmentChain();
  }
  CDEWICorrectionCalculator calculator;
  const CDEWICalculations& calculations = dewi.m_Calculations;
  if (!calculations.m_RatioBySector.m_aBins.empty()) {
    // MakeCalculator is given copies of the sector limits, so the settings keep theirs.
    float start = dewi.m_fShadedSectorStart;
    float end = dewi.m_fShadedSectorEnd;
    calculator = calculations.MakeCalculator(start, end);
  }
  const CSegmentChain chain = GetFilteredSegmentChain(frame, {columnID, directionID}, filter);
  CDataFrameChangerComplete changer(frame);
  CDataColumn& column = *changer.GetColumn(columnID);
  // This stays empty unless the calculator is wide enough. With flagging on, the column then loses
  // its old segments of the flag and gets none in return.
  CSegmentChain corrected(chain);
  corrected.Clear();
  if (calculator.IsWideEnough()) {
    CSegmentChain inside(chain);
    inside.Clear();
    for (const CSegment& segment : chain.GetSegments()) {
      for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
        // Steps outside the wedge are left out of the chain to correct, so they keep their values
        // and are not flagged.
        if (calculator.IsInside(DirectionAt(*direction, i))) {
          inside.AddTimeStep(i);
        }
      }
    }
    CorrectSteps(changer, column, inside, [&](std::int64_t i, float value) {
      // The factor is looked up again for each step from its own direction, so it can vary across
      // the wedge.
      const float factor = calculator.GetCorrectionFactor(calculations.m_RatioBySector, DirectionAt(*direction, i));
      return std::max(0.0f, factor * value);
    });
    corrected = inside;
  }
  if (!flagID.empty()) {
    ReplaceFlaggedSteps(changer, column, flagID, corrected);
  }
  // Returns all the steps looked at, those outside the wedge included, while the flag covers only
  // the steps inside it.
  return chain;
}

// The column and its statistic columns of the subtypes, those that exist.
std::vector<std::string> WithSiblings(const CDataFrame& frame, const std::string& columnID,
                                      std::initializer_list<EMeasurementSubtype> subtypes) {
  std::vector<std::string> ids{columnID};
  // The column is used without a null check, so the ID must exist in the frame. ApplyToDataFrame
  // tests this before both of its calls.
  const CDataColumn* column = frame.FindColumnByID(columnID);
  for (const EMeasurementSubtype subtype : subtypes) {
    if (const CDataColumn* sibling = column->FindLinkedColumnWithSubtype(static_cast<std::int32_t>(subtype))) {
      ids.push_back(sibling->GetID());
    }
  }
  return ids;
}

}  // namespace

bool CModSettingsCorrectTowerDistortion::ApplyToDataFrame(CDataFrame& frame, CModResultsBeforeAndAfter& results) const {
  // The statistics have to be taken before the first correction, as the columns are changed in
  // place.
  results.RecordBefore(frame);
  const std::string flagID = m_bApplyFlag ? m_idFlag : std::string();
  CFilterCriteria base(frame);
  if (m_dateRange.IsSet()) {
    CFilterCriterionTime::CDateRangeFilter& dates = base.GetTimeCriterionForChange().m_dateRangeFilter;
    dates.m_iDateMode = CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE;
    dates.SetDateRange(m_dateRange.GetRange());
  }
  // The steps each corrected column was looked at, by column.
  std::map<std::string, CSegmentChain> lookedAt;
  if (m_iAction == CORRECT_DISTORTION_IEC_ANNEX_S) {
    for (const CAnnexSAnemometerPairSettingsAndCalculations& pair : m_AnnexS.m_aPairs) {
      const CDataColumn* primary = frame.FindColumnByID(pair.m_idPrimaryAnemometer);
      const CDataColumn* control = frame.FindColumnByID(pair.m_idControlAnemometer);
      // A pair is skipped as a whole when either anemometer is missing, since the correction
      // splits the wave between the two.
      if (!pair.m_bCorrectThisPair || primary == nullptr || control == nullptr) {
        continue;
      }
      // Each pair works on its own copy, so including the tower-shading flag leaves the shared
      // base filter as it was.
      CFilterCriteria filter(base);
      if (m_AnnexS.m_bIncludeShadedData) {
        filter.m_flagCriterion.IncludeFlag(frame.GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading);
      }
      for (const auto& [column, side] : {std::pair{primary, ESide::PRIMARY}, std::pair{control, ESide::CONTROL}}) {
        const std::string& id = column->GetID();
        // The spread must come before the mean, because its ratio is computed from the uncorrected
        // mean. In the other order a mean of 8.0 would already be 7.85, and the ratio would be
        // 7.70 / 7.85 instead of 7.85 / 8.0.
        if (const CDataColumn* sd =
                column->FindLinkedColumnWithSubtype(static_cast<std::int32_t>(EMeasurementSubtype::SD))) {
          lookedAt[sd->GetID()] = CorrectSDColumnByAnnexS(frame, filter, id, sd->GetID(), pair.m_idDirectionColumn,
                                                          side, flagID, pair);
        }
        for (const std::string& target : WithSiblings(frame, id, {EMeasurementSubtype::MIN, EMeasurementSubtype::MAX})) {
          lookedAt[target] = CorrectColumnByAnnexS(frame, filter, target, pair.m_idDirectionColumn, side, flagID, pair);
        }
      }
    }
  } else if (m_iAction == CORRECT_SHADING_BY_COMPARISON_TO_CONTROL &&
             frame.FindColumnByID(m_DEWI.m_idPrimaryAnemometer) != nullptr &&
             frame.FindColumnByID(m_DEWI.m_idControlAnemometer) != nullptr) {
    // The order of the columns does not matter in this branch. The factor depends on direction
    // alone, so the spread is scaled like the mean without reading it.
    for (const std::string& target :
         WithSiblings(frame, m_DEWI.m_idPrimaryAnemometer,
                      {EMeasurementSubtype::SD, EMeasurementSubtype::MIN, EMeasurementSubtype::MAX})) {
      lookedAt[target] = CorrectColumnByDEWI(frame, base, target, m_DEWI.m_idDirectionColumn, flagID, m_DEWI);
    }
  }
  const bool corrected =
      std::any_of(lookedAt.begin(), lookedAt.end(), [](const auto& entry) { return !entry.second.IsEmpty(); });
  if (corrected) {
    results.RecordAfter(frame);
  } else {
    // Drops the statistics recorded at the start, so the caller is not left with a "before" that
    // has no "after".
    results.Clear();
  }
  return corrected;
}

}  // namespace aeolyx_engine_lib
