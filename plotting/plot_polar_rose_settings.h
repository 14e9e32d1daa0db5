#pragma once
// The looks of a rose plot's series: one display record per series with
// its rose style. Besides the record list: whether every record agrees on
// a property, one line width for all, and how the records saved before a
// window rebuilt its rose come back onto the new series.

#include <cstdint>
#include <vector>

#include "plotting/channel_properties.h"

namespace plotting {

// How a rose draws a series (the record's m_eSeriesKind).
enum ERoseStyle : std::int32_t {
  ROSE_MARKERS = 0,
  ROSE_LINE_AND_MARKERS = 1,
  ROSE_LINE = 2,
  ROSE_AREA = 3,
  ROSE_BARS = 4,
  ROSE_OUTLINED_BARS = 5,
};

class MPlotRoseSettings {
 public:
  MPlotRoseSettings() = default;
  MPlotRoseSettings(const MPlotRoseSettings&) = default;
  MPlotRoseSettings& operator=(const MPlotRoseSettings&) = default;
  virtual ~MPlotRoseSettings() = default;

  // At most one record, or all have the first one's value.
  bool AllSameRoseStyle() const;
  bool AllSameLineWidth() const;
  bool AllSameLinePattern() const;
  bool AllSameMarkerType() const;
  bool AllSameMarkerSize() const;
  void SetAllChannelsLineWidth(std::int32_t width);

  // The saved records onto these: with as many records, by position, each
  // keeping its own name, units and colour; otherwise by display name, and
  // a record without a namesake takes each property on which all saved
  // records agree. Nothing changes when the saved list is empty.
  void TakeStylesFrom(const MPlotRoseSettings& saved);

  std::vector<CChannelPropertiesMPlotRose> m_channels;
};

}  // namespace plotting
