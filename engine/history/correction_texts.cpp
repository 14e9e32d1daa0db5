/*
 * Puts special adjustments, tower-distortion corrections and calibration changes into words, as a
 * short summary or, with detailed set, as several lines. Small number helpers fix the digits for
 * each quantity, so that the texts agree with each other. For calibrations, GetChangedCalibrations
 * first pairs the old and new periods of each column, and the description, the column ID list and
 * the rescale check all start from its result. DescribeColumnCalibrationChange then turns one such
 * pair into lines. No state is kept between calls, and the settings and the frame are only read.
 */
#include "engine/history/correction_texts.h"

#include <algorithm>

#include "engine/editing/modifications/corrections/mod_settings_correct_tower_distortion.h"
#include "engine/editing/modifications/values/mod_settings_calibration.h"
#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/modifications/special_adjustments_settings.h"
#include "engine/history/history_numbers.h"
#include "engine/history/history_phrases.h"

namespace aeolyx_engine_lib::modification_texts {
namespace {

// Two to six pairs are listed by height; a seventh turns the list into a count.
constexpr std::size_t kMostPairHeightsNamed = 6;
constexpr int kCorrectionDigits = 3;
constexpr int kOrientationDigits = 5;
// About as many digits as a float carries, so 1.02f reads as 1.02 without the tail of its binary
// value.
constexpr int kFactorDigits = 7;

using CTowerDistortion = CModSettingsCorrectTowerDistortion;
using CalibrationSequence = CEventSequence<CCalibrationEvent>;

// The result is not empty even for an unnamed kind, so a caller that must tell such a kind apart
// has to ask the name table itself.
std::string AdjustmentName(std::int32_t adjustment) {
  const std::string name = CModSettingsSpecialAdjustments::GetAdjustmentKindName(adjustment);
  return name.empty() ? "adjustment " + utilities::IntToString(adjustment) : name;
}

std::string Correction(float value) { return TrimmedNumber(value, kCorrectionDigits); }
std::string Orientation(float value) { return TrimmedNumber(value, kOrientationDigits); }
std::string Factor(float value) { return TrimmedNumber(value, kFactorDigits); }

// The start is a key of the sequence's event map, so pass the sequence that holds it: the new one
// for an added or changed period, the old one for a removed period. The result names both column
// and start, as in "'P80' starting at 2020-05-01 00:00".
std::string PeriodName(const std::string& columnID, const CalibrationSequence& sequence, std::int64_t start) {
  return utilities::UTF8FromWChar(DescribeCalibrationPeriodStart(columnID, sequence.GetInstant(start)));
}

// The text begins with a space because the caller appends it straight after the interval.
std::string AnnexSText(const CDataFrame& frame, const CTowerDistortion& settings, bool detailed) {
  const auto pairs = settings.m_AnnexS.GetSelectedPairs();
  if (detailed) {
    std::string text = " in:\n\n";
    // The pairs keep their stored order here, while the summary sorts them by height.
    for (const auto& pair : pairs) {
      text += "  Primary anemometer '" + pair.m_idPrimaryAnemometer + "', control anemometer '" +
              pair.m_idControlAnemometer + "', direction sensor '" + pair.m_idDirectionColumn + "' (amplitude " +
              Correction(pair.m_Calculations.m_fAmplitude) + ",  phase " + Correction(pair.m_Calculations.m_fPhase) +
              "°)\n";
    }
    return text;
  }
  if (pairs.empty()) {
    return " in zero pairs of anemometers";
  }
  if (pairs.size() == 1) {
    return " in '" + pairs.front().m_idPrimaryAnemometer + "' and '" + pairs.front().m_idControlAnemometer + "'";
  }
  if (pairs.size() > kMostPairHeightsNamed) {
    return " in " + CountText(pairs.size()) + " pairs of anemometers";
  }
  std::vector<float> heights = settings.m_AnnexS.GetSelectedPairHeights(frame);
  // Without the sort, pairs stored as 80, 40 and 60 m would be listed in that order instead of as
  // 40m, 60m and 80m.
  std::sort(heights.begin(), heights.end());
  utilities::StringList texts;
  for (const float height : heights) {
    texts.push_back(Correction(height) + "m");
  }
  return " in pairs of anemometers at " + utilities::JoinAsList(texts) + " above ground";
}

// The detailed form opens with a comma, the short one with a space, as both follow the interval
// directly. The detailed form also ends its last line, so the flag sentence, which starts with a
// line break, is set off by an empty line.
std::string ShadingText(const CTowerDistortion& settings, bool detailed) {
  const CDEWISettings& shading = settings.m_DEWI;
  if (!detailed) {
    return " in '" + shading.m_idPrimaryAnemometer + "' using control anemometer '" + shading.m_idControlAnemometer +
           "'";
  }
  return ", in the primary anemometer '" + shading.m_idPrimaryAnemometer + "' using control anemometer '" +
         shading.m_idControlAnemometer + "' \nThe shaded sector was " + Correction(shading.m_fShadedSectorStart) +
         "° - " + Correction(shading.m_fShadedSectorEnd) + "° as defined by direction sensor '" +
         shading.m_idDirectionColumn + "'\n";
}

// The changed properties of one period, "" when only others changed.
std::string ChangedPropertiesLine(const CCalibrationEvent& before, const CCalibrationEvent& after) {
  // Only these four properties have a text. Events that differ in another one, such as the boom
  // length, leave the list empty.
  utilities::StringList parts;
  if (before.m_fBoomOrientation != after.m_fBoomOrientation) {
    parts.push_back("Changed boom orientation from " + Orientation(before.m_fBoomOrientation) + " to " +
                    Orientation(after.m_fBoomOrientation));
  }
  if (before.m_fOffset != after.m_fOffset) {
    parts.push_back("Changed offset from " + Factor(before.m_fOffset) + " to " + Factor(after.m_fOffset));
  }
  if (before.m_fScale != after.m_fScale) {
    parts.push_back("Changed scale factor from " + Factor(before.m_fScale) + " to " + Factor(after.m_fScale));
  }
  if (before.m_sSerialNumber != after.m_sSerialNumber) {
    parts.push_back("Changed serial number from '" + before.m_sSerialNumber + "' to '" + after.m_sSerialNumber + "'");
  }
  return utilities::JoinStrings(parts, ", ");
}

}  // namespace

std::string DescribeSpecialAdjustments(const CDataFrame& frame, const CModSettingsSpecialAdjustments& settings,
                                       bool detailed) {
  const std::string name = AdjustmentName(settings.m_iAdjustmentKind);
  if (!detailed) {
    utilities::StringList columns;
    for (const auto& section : settings.m_aSections) {
      columns.push_back("'" + section.m_idColumn + "'");
    }
    return "Applied " + name + " to " + utilities::GetLabelledListText(columns, "column", kMostColumnsNamed);
  }
  // The detailed text of an unnamed kind is empty, so this asks the table again rather than
  // testing name, which holds the fallback by now.
  if (CModSettingsSpecialAdjustments::GetAdjustmentKindName(settings.m_iAdjustmentKind).empty()) {
    return {};
  }
  std::string text = "Applied " + name + " to:\n\n";
  for (const auto& section : settings.m_aSections) {
    text += "  '" + section.GetDescription(frame) + "'\n";
  }
  return text;
}

std::string DescribeTowerDistortionCorrection(const CDataFrame& frame, const CModSettingsCorrectTowerDistortion& settings,
                                              bool detailed) {
  // An unset range stands for the whole data set, not for an empty interval.
  const std::string interval =
      settings.m_dateRange.IsSet() ? "in the interval " + IntervalText(settings.m_dateRange, true) : "for the entire POR";
  std::string text;
  switch (settings.m_iAction) {
    case CTowerDistortion::CORRECT_DISTORTION_IEC_ANNEX_S:
      text = "Corrected tower distortion using IEC Annex S " + interval + AnnexSText(frame, settings, detailed);
      break;
    case CTowerDistortion::CORRECT_SHADING_BY_COMPARISON_TO_CONTROL:
      text = "Corrected tower shading " + interval + ShadingText(settings, detailed);
      break;
    // Any other action leaves the text empty, so its summary is an empty string.
    default:
      break;
  }
  // This does not depend on the action: with an unknown action and the flag set, the detailed text
  // is the flag sentence alone.
  if (detailed && settings.m_bApplyFlag) {
    text += "\nApplied the '" + settings.m_idFlag + "' flag to the corrected data points.\n";
  }
  return text;
}

std::vector<SChangedCalibration> GetChangedCalibrations(const CModSettingsCalibration& settings) {
  std::vector<SChangedCalibration> changes;
  // Walking the new histories sets the order of the result. A column found in only one of the two
  // maps is passed over, so what remains always has a before and an after.
  for (const auto& [id, after] : settings.m_mapNewHistories) {
    const auto before = settings.m_mapOriginalHistories.find(id);
    if (before != settings.m_mapOriginalHistories.end() && !(before->second == after)) {
      changes.push_back({id, before->second, after});
    }
  }
  return changes;
}

std::vector<std::string> GetChangedCalibrationColumnIDs(const CModSettingsCalibration& settings) {
  std::vector<std::string> ids;
  for (const SChangedCalibration& change : GetChangedCalibrations(settings)) {
    ids.push_back(change.m_idColumn);
  }
  return ids;
}

// Decides whether the detailed text ends with the sentence about rescaling. The first column that
// qualifies settles it.
bool HasScaleOrOffsetChange(const CModSettingsCalibration& settings) {
  for (const SChangedCalibration& change : GetChangedCalibrations(settings)) {
    const auto& before = change.m_before.GetEvents();
    const auto& after = change.m_after.GetEvents();
    // A different number of periods counts as a change whatever their scales and offsets are.
    if (before.size() != after.size()) {
      return true;
    }
    for (const auto& [start, event] : after) {
      const auto earlier = before.find(start);
      // With equal counts, only periods that start at the same instant are compared. A period that
      // moved to another start has no partner here and does not count by itself.
      if (earlier != before.end() &&
          (earlier->second.m_fScale != event.m_fScale || earlier->second.m_fOffset != event.m_fOffset)) {
        return true;
      }
    }
  }
  return false;
}

// Periods are matched by their start, so a moved period gives two lines, one added and one
// removed. Added and changed periods come first in start order, the removed ones after them.
std::string DescribeColumnCalibrationChange(const SChangedCalibration& change) {
  const auto& before = change.m_before.GetEvents();
  const auto& after = change.m_after.GetEvents();
  utilities::StringList lines;
  for (const auto& [start, event] : after) {
    const std::string period = PeriodName(change.m_idColumn, change.m_after, start);
    const auto earlier = before.find(start);
    if (earlier == before.end()) {
      lines.push_back("Added a calibration period for column " + period + " (boom orientation = " +
                      Orientation(event.m_fBoomOrientation) + ", offset = " + Factor(event.m_fOffset) +
                      ", scale = " + Factor(event.m_fScale) + ", serial number = '" + event.m_sSerialNumber + "')");
    } else if (!(earlier->second == event)) {
      const std::string properties = ChangedPropertiesLine(earlier->second, event);
      // An event can differ only in a property without a text. The empty line is still pushed, so
      // the column's text is then empty rather than "for column" with nothing before it.
      lines.push_back(properties.empty() ? "" : properties + " for column " + period);
    }
  }
  for (const auto& [start, event] : before) {
    if (after.count(start) != 0) {
      continue;
    }
    // The values of the period that covers the removed one's start now; a
    // column left without periods shows the removed period's own.
    const CCalibrationEvent* pNow = &event;
    // Periods at 2020 and 2021 replaced by ones at 2020 and 2022: the line for the removed 2021
    // period shows the new values of the 2020 period. The lookup needs at least one period, hence
    // the check.
    if (!after.empty()) {
      std::int64_t ticks = 0;
      pNow = &change.m_after.GetEventAt(change.m_before.GetInstant(start), ticks)->second;
    }
    lines.push_back("Removed calibration period for column " + PeriodName(change.m_idColumn, change.m_before, start) +
                    " (boom orientation = '" + Orientation(pNow->m_fBoomOrientation) + "', offset = '" +
                    Factor(pNow->m_fOffset) + "', scale = '" + Factor(pNow->m_fScale) + "', serial number = '" +
                    pNow->m_sSerialNumber + "')");
  }
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line breaks go between the lines only; the caller adds the last one where it needs it.
    text += (i == 0 ? "" : "\n") + lines[i];
  }
  return text;
}

std::string DescribeCalibrationChange(const CDataFrame& frame, const CModSettingsCalibration& settings,
                                      bool detailed) {
  // Covers both forms of the text, so an unchanged calibration never reaches the lists below.
  if (settings.m_mapOriginalHistories == settings.m_mapNewHistories) {
    return "Calibration change";
  }
  const std::vector<SChangedCalibration> changes = GetChangedCalibrations(settings);
  if (detailed) {
    std::string text;
    for (const SChangedCalibration& change : changes) {
      text += DescribeColumnCalibrationChange(change) + "\n";
    }
    // The leading line break, after the one that ended the last column, leaves an empty line
    // before this sentence.
    if (HasScaleOrOffsetChange(settings)) {
      text += settings.m_eAction == ECalibrationAction::STORE_AND_APPLY_TO_TIME_SERIES_DATA
                  ? "\nSlope and offset changes were used to rescale the time series data."
                  : "\nSlope and offset changes were stored, but the time series data was not rescaled.";
    }
    return text;
  }
  // One changed column is told in full even in the summary, and the frame is not consulted for it.
  if (changes.size() == 1) {
    return DescribeColumnCalibrationChange(changes.front());
  }
  utilities::StringList labels;
  for (const SChangedCalibration& change : changes) {
    // A column that the frame does not hold has no label to show and is left out of the list.
    if (const CDataColumn* column = frame.FindColumnByID(change.m_idColumn)) {
      labels.push_back(utilities::QuoteUnlessNumeric(column->GetLabel(false)));
    }
  }
  return "Changed calibration settings for " + utilities::GetLabelledListText(labels, "column", kMostColumnsNamed);
}

}  // namespace aeolyx_engine_lib::modification_texts
