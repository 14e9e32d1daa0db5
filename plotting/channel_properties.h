#pragma once
// The display record of one plotted series: its texts, colours and line
// and marker style. A plot keeps one per series, in the order the series
// were added; settings groups and dialogs copy them. A user text or colour,
// when set, is shown instead of the plot's own.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draw_context.h"

namespace plotting {

class CChannelProperties {
 public:
  CChannelProperties() { Reset(); }
  // How a plot records a series it adds.
  CChannelProperties(const std::string& name, const std::string& units, platform::ColorRef color, bool excluded);
  CChannelProperties(const CChannelProperties& other) { CopyValues(other); }
  CChannelProperties& operator=(const CChannelProperties& other) {
    CopyValues(other);
    return *this;
  }
  virtual ~CChannelProperties() = default;

  void CopyValues(const CChannelProperties& other);
  // The defaults: empty texts, colours 0, switches off, line width 2,
  // pattern 0, marker 0 of size 4.
  void Reset();

  // The label when the user typed one, else the name.
  const std::string& GetText() const { return m_sLabel.empty() ? m_sName : m_sLabel; }
  // The user's units when typed, else the plot's.
  const std::string& GetUnitsText() const { return m_sAuxiliaryText.empty() ? m_sUnits : m_sAuxiliaryText; }
  // The user colour when chosen, else the plot's.
  platform::ColorRef GetColor() const { return m_bUserColor ? m_crUserColor : m_crDefaultColor; }

  std::string m_sName;
  std::string m_sUnits;
  std::string m_sLabel;
  // The units the user typed; shown instead of m_sUnits when not empty.
  std::string m_sAuxiliaryText;
  platform::ColorRef m_crDefaultColor = 0;
  platform::ColorRef m_crUserColor = 0;
  bool m_bUserColor = false;
  bool m_bBorder = false;
  platform::ColorRef m_crBorderColor = 0;
  std::int32_t m_iLineWidth = 2;    // 0 to 5 pixels; scaled on export
  std::int32_t m_iLinePattern = 0;  // 0 to 4
  std::int32_t m_iMarkerType = 0;   // 0 to 8
  std::int32_t m_iMarkerSize = 4;   // 1 to 8
  // Keeps its own style when a style is applied to all channels.
  bool m_bExcludedFromApplyToAll = false;
};

// With the series kind of the curvilinear plots.
class CChannelPropertiesMPlot : public CChannelProperties {
 public:
  using CChannelProperties::CChannelProperties;
  CChannelPropertiesMPlot() = default;
  CChannelPropertiesMPlot(const CChannelPropertiesMPlot&) = default;
  CChannelPropertiesMPlot& operator=(const CChannelPropertiesMPlot&) = default;
  ~CChannelPropertiesMPlot() override = default;

  std::int32_t m_eSeriesKind = 0;
  // A reference that stands without data (a standard's curve, a power
  // curve, a line of a setting), set by the window that adds it; every
  // other series is made from the data and is empty when they are. The
  // plot's own: a settings group applied leaves it as it was.
  bool m_bStandsWithoutData = false;
};

// With the rose style (0 to 5) of the rose plots.
class CChannelPropertiesMPlotRose : public CChannelProperties {
 public:
  using CChannelProperties::CChannelProperties;
  CChannelPropertiesMPlotRose() = default;
  CChannelPropertiesMPlotRose(const CChannelPropertiesMPlotRose&) = default;
  CChannelPropertiesMPlotRose& operator=(const CChannelPropertiesMPlotRose&) = default;
  ~CChannelPropertiesMPlotRose() override = default;

  std::int32_t m_eSeriesKind = 0;
  // As a curvilinear series': a reference that stands without data, set
  // by the window that adds it; saved looks taken on leave it as it was.
  bool m_bStandsWithoutData = false;
};

// Whether every record of the list has the first one's value of the field;
// true for at most one record.
template <typename Channel, typename Owner, typename Value>
bool AllChannelsAgree(const std::vector<Channel>& channels, Value Owner::*field) {
  return std::all_of(channels.begin(), channels.end(),
                     [&](const Channel& c) { return c.*field == channels.front().*field; });
}

}  // namespace plotting
