#pragma once
// The look of a curvilinear plot's series: one display record per series
// (with its line style), whether area series on one axis are stacked, and
// the title of the colour scale of colour-coded markers. Besides the record
// itself: setting one property on every channel the user did not exclude,
// and the rule by which the channels of a settings group taken from one
// plot are applied to another plot's channels.

#include <cstdint>
#include <string>
#include <vector>

#include "plotting/channel_properties.h"

namespace plotting {

// How a curvilinear plot draws a series (the channel's m_eSeriesKind).
enum ELineStyle : std::int32_t {
  STYLE_MARKERS = 0,
  STYLE_LINE_AND_MARKERS = 1,
  STYLE_LINE = 2,
  // From each point up or down to the next value, then across to it.
  STYLE_STEPS = 3,
  // Filled down to the baseline or to the area series below.
  STYLE_AREA = 4,
  STYLE_BARS = 5,
  // Markers coloured by the colour scale from the series' colour values.
  STYLE_COLOR_SCHEME_MARKERS = 6,
  // Cross-hatched between the values (lower) and the upper limits.
  STYLE_HATCHED_BAND = 7,
  // Filled down to zero, black above and red below; only alone.
  STYLE_PLUS_MINUS_AREA = 8,
};

class MPlotCurvilinearSettings {
 public:
  MPlotCurvilinearSettings() = default;
  MPlotCurvilinearSettings(const MPlotCurvilinearSettings&) = default;
  MPlotCurvilinearSettings& operator=(const MPlotCurvilinearSettings&) = default;
  virtual ~MPlotCurvilinearSettings() = default;

  void AddChannel(const CChannelPropertiesMPlot& channel) { m_channels.push_back(channel); }

  // The property of every channel that is not excluded.
  void SetAllChannelsLineStyle(std::int32_t style);
  void SetAllChannelsLineWidth(std::int32_t width);
  void SetAllChannelsLinePattern(std::int32_t pattern);
  void SetAllChannelsMarkerType(std::int32_t type);
  void SetAllChannelsMarkerSize(std::int32_t size);
  void SetAllChannelsBorder(bool border);

  // Fewer than two channels, or every channel (excluded ones too) has the
  // first one's value.
  bool AllChannelsSameLineStyle() const;
  bool AllChannelsSameLineWidth() const;
  bool AllChannelsSameLinePattern() const;
  bool AllChannelsSameMarkerType() const;
  bool AllChannelsSameMarkerSize() const;

  // The group's channels into the target's. With as many channels on both
  // sides they are taken by position, except that a bar series stays a
  // bar series and nothing else becomes one; keepPlotTexts keeps the
  // target's default texts, automatic colours (a user colour survives only
  // where they agree), excluded marks and colour-legend title. Otherwise
  // each target channel copies the group channel of the same displayed
  // label, keeping its own line style, or, without one (and unless
  // noCommonValues), the widths, patterns, marker types and sizes that all
  // the group's channels share.
  static void ApplyGroupChannels(MPlotCurvilinearSettings& target, const MPlotCurvilinearSettings& group,
                                 bool keepPlotTexts, bool noCommonValues);

  bool m_bStackAreas = true;  // "Stack area plots"
  std::vector<CChannelPropertiesMPlot> m_channels;
  std::string m_strColorLegendTitle;
};

}  // namespace plotting
