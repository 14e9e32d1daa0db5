/*
 * Compares display records and carries saved ones over to new series. The AllSame queries hand a
 * pointer to one record member to AllChannelsAgree, and TakeStylesFrom puts the same question to
 * the saved records to decide what a series without a namesake inherits.
 */
#include "plotting/plot_polar_rose_settings.h"

#include <algorithm>
#include <initializer_list>

namespace plotting {

bool MPlotRoseSettings::AllSameRoseStyle() const { return AllChannelsAgree(m_channels, &CChannelPropertiesMPlotRose::m_eSeriesKind); }

bool MPlotRoseSettings::AllSameLineWidth() const { return AllChannelsAgree(m_channels, &CChannelProperties::m_iLineWidth); }

bool MPlotRoseSettings::AllSameLinePattern() const { return AllChannelsAgree(m_channels, &CChannelProperties::m_iLinePattern); }

bool MPlotRoseSettings::AllSameMarkerType() const { return AllChannelsAgree(m_channels, &CChannelProperties::m_iMarkerType); }

bool MPlotRoseSettings::AllSameMarkerSize() const { return AllChannelsAgree(m_channels, &CChannelProperties::m_iMarkerSize); }

void MPlotRoseSettings::SetAllChannelsLineWidth(std::int32_t width) {
  for (CChannelPropertiesMPlotRose& channel : m_channels) {
    channel.m_iLineWidth = width;
  }
}

void MPlotRoseSettings::TakeStylesFrom(const MPlotRoseSettings& saved) {
  if (saved.m_channels.empty()) {
    return;
  }
  if (saved.m_channels.size() == m_channels.size()) {
    for (std::size_t i = 0; i < m_channels.size(); ++i) {
      CChannelPropertiesMPlotRose& own = m_channels[i];
      // The saved record is copied first and the new series' own identity put back over it, so the
      // remaining members, such as the user's label and the line width, come from the saved one.
      CChannelPropertiesMPlotRose taken = saved.m_channels[i];
      taken.m_sName = own.m_sName;
      taken.m_sUnits = own.m_sUnits;
      taken.m_crDefaultColor = own.m_crDefaultColor;
      taken.m_bStandsWithoutData = own.m_bStandsWithoutData;
      own = taken;
    }
    return;
  }
  for (CChannelPropertiesMPlotRose& own : m_channels) {
    // Among saved namesakes the first one wins.
    const auto namesake = std::find_if(saved.m_channels.begin(), saved.m_channels.end(),
                                       [&](const CChannelPropertiesMPlotRose& o) { return o.GetText() == own.GetText(); });
    if (namesake != saved.m_channels.end()) {
      const bool bStandsWithoutData = own.m_bStandsWithoutData;
      // Here name, units and default colour come along too, unlike in the match by position; only
      // m_bStandsWithoutData stays the new series' own.
      own = *namesake;
      own.m_bStandsWithoutData = bStandsWithoutData;
      continue;
    }
    using Field = std::int32_t CChannelPropertiesMPlotRose::*;
    // Saved widths of 4 and 4 pass on 4, while saved styles of area and bars leave the new series'
    // style alone. front() exists because an empty saved list returned above.
    for (Field field : std::initializer_list<Field>{&CChannelPropertiesMPlotRose::m_eSeriesKind, &CChannelPropertiesMPlotRose::m_iLineWidth,
                        &CChannelPropertiesMPlotRose::m_iLinePattern, &CChannelPropertiesMPlotRose::m_iMarkerType,
                        &CChannelPropertiesMPlotRose::m_iMarkerSize}) {
      if (AllChannelsAgree(saved.m_channels, field)) {
        own.*field = saved.m_channels.front().*field;
      }
    }
  }
}

}  // namespace plotting
