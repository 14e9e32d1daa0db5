/*
 * Sets one display property on many channels at once, tells whether the channels agree on a
 * property, and carries the look of a settings group over to a plot. The setters and the
 * comparisons are thin calls that pass a pointer to a member to a shared template.
 * ApplyGroupChannels takes one of two routes: by position when both sides have the same number of
 * channels, otherwise by displayed label with shared values as a fallback.
 */
#include "plotting/curvilinear_settings.h"

#include <algorithm>

namespace plotting {
namespace {

using Field = std::int32_t CChannelPropertiesMPlot::*;

// The owner is a template parameter of its own, so the pointer may also name a member that the
// channel record inherits from a base class. TValue is deduced from the field and from the value,
// so both must have exactly the same type.
template <class TValue, class TOwner>
void SetAll(std::vector<CChannelPropertiesMPlot>& channels, TValue TOwner::*field, TValue value) {
  for (CChannelPropertiesMPlot& channel : channels) {
    if (!channel.m_bExcludedFromApplyToAll) {
      channel.*field = value;
    }
  }
}

}  // namespace

void MPlotCurvilinearSettings::SetAllChannelsLineStyle(std::int32_t style) {
  SetAll(m_channels, &CChannelPropertiesMPlot::m_eSeriesKind, style);
}

void MPlotCurvilinearSettings::SetAllChannelsLineWidth(std::int32_t width) {
  SetAll(m_channels, &CChannelPropertiesMPlot::m_iLineWidth, width);
}

void MPlotCurvilinearSettings::SetAllChannelsLinePattern(std::int32_t pattern) {
  SetAll(m_channels, &CChannelPropertiesMPlot::m_iLinePattern, pattern);
}

void MPlotCurvilinearSettings::SetAllChannelsMarkerType(std::int32_t type) {
  SetAll(m_channels, &CChannelPropertiesMPlot::m_iMarkerType, type);
}

void MPlotCurvilinearSettings::SetAllChannelsMarkerSize(std::int32_t size) {
  SetAll(m_channels, &CChannelPropertiesMPlot::m_iMarkerSize, size);
}

void MPlotCurvilinearSettings::SetAllChannelsBorder(bool border) {
  SetAll(m_channels, &CChannelPropertiesMPlot::m_bBorder, border);
}

// Because excluded channels are compared too, this can be false right after the matching setter
// has run: the setter left an excluded channel at its old value.
bool MPlotCurvilinearSettings::AllChannelsSameLineStyle() const {
  return AllChannelsAgree(m_channels, &CChannelPropertiesMPlot::m_eSeriesKind);
}

bool MPlotCurvilinearSettings::AllChannelsSameLineWidth() const {
  return AllChannelsAgree(m_channels, &CChannelPropertiesMPlot::m_iLineWidth);
}

bool MPlotCurvilinearSettings::AllChannelsSameLinePattern() const {
  return AllChannelsAgree(m_channels, &CChannelPropertiesMPlot::m_iLinePattern);
}

bool MPlotCurvilinearSettings::AllChannelsSameMarkerType() const {
  return AllChannelsAgree(m_channels, &CChannelPropertiesMPlot::m_iMarkerType);
}

bool MPlotCurvilinearSettings::AllChannelsSameMarkerSize() const {
  return AllChannelsAgree(m_channels, &CChannelPropertiesMPlot::m_iMarkerSize);
}

void MPlotCurvilinearSettings::ApplyGroupChannels(MPlotCurvilinearSettings& target,
                                                  const MPlotCurvilinearSettings& group, bool keepPlotTexts,
                                                  bool noCommonValues) {
  // The channels of the target are overwritten as a whole below, and the old kinds, marks, texts
  // and colours are then put back from this copy.
  const MPlotCurvilinearSettings before = target;
  // Two empty lists also count as equal, in which case just the stacking flag and perhaps the
  // legend title are taken over.
  if (target.m_channels.size() == group.m_channels.size()) {
    target.m_bStackAreas = group.m_bStackAreas;
    target.m_channels = group.m_channels;
    target.m_strColorLegendTitle = group.m_strColorLegendTitle;
    for (std::size_t i = 0; i < target.m_channels.size(); ++i) {
      CChannelPropertiesMPlot& channel = target.m_channels[i];
      const CChannelPropertiesMPlot& old = before.m_channels[i];
      // One test covers both directions: a bar series given a line stays a bar series, and a line
      // given bars stays a line.
      if (old.m_eSeriesKind == STYLE_BARS || channel.m_eSeriesKind == STYLE_BARS) {
        channel.m_eSeriesKind = old.m_eSeriesKind;
      }
      channel.m_bStandsWithoutData = old.m_bStandsWithoutData;
      if (keepPlotTexts) {
        channel.m_sName = old.m_sName;
        channel.m_sUnits = old.m_sUnits;
        // At this point the channel still holds the group's automatic colour, so the comparison
        // must come before the assignment below. After it the two would always be equal and the
        // user colour would never be dropped.
        if (old.m_crDefaultColor != channel.m_crDefaultColor) {
          channel.m_bUserColor = false;
        }
        channel.m_crDefaultColor = old.m_crDefaultColor;
        channel.m_bExcludedFromApplyToAll = old.m_bExcludedFromApplyToAll;
      }
    }
    if (keepPlotTexts) {
      target.m_strColorLegendTitle = before.m_strColorLegendTitle;
    }
    return;
  }
  const std::vector<CChannelPropertiesMPlot>& given = group.m_channels;
  for (CChannelPropertiesMPlot& channel : target.m_channels) {
    // The first group channel with the label wins if several share it, and one group channel can
    // serve several target channels. This route does not look at keepPlotTexts.
    const auto match = std::find_if(given.begin(), given.end(), [&](const CChannelPropertiesMPlot& c) {
      return c.GetText() == channel.GetText();
    });
    if (match != given.end()) {
      const std::int32_t style = channel.m_eSeriesKind;
      const bool bStandsWithoutData = channel.m_bStandsWithoutData;
      // The whole record is replaced, including name, units, colours and the excluded mark. The
      // two values that belong to the plot are therefore saved before and restored after.
      channel = *match;
      channel.m_eSeriesKind = style;
      channel.m_bStandsWithoutData = bStandsWithoutData;
      continue;
    }
    // The test for an empty group also protects front() below, since a list of fewer than two
    // channels counts as agreeing. The excluded mark is the target channel's own.
    if (given.empty() || noCommonValues || channel.m_bExcludedFromApplyToAll) {
      continue;
    }
    for (Field field : {&CChannelPropertiesMPlot::m_iLineWidth, &CChannelPropertiesMPlot::m_iLinePattern,
                        &CChannelPropertiesMPlot::m_iMarkerType, &CChannelPropertiesMPlot::m_iMarkerSize}) {
      // Each property is judged alone: widths 4 and 4 are passed on even when the patterns are 0
      // and 2. A group of one channel shares all four of its values.
      if (AllChannelsAgree(given, field)) {
        channel.*field = given.front().*field;
      }
    }
  }
}

}  // namespace plotting
