/*
 * Builds shortlist entries, decides whether one more may join, picks their colours and turns a
 * shortlist into profile text and back. Reading back yields only names and heights: the caller has
 * to find each model and pass it with its height to MakeShortlistEntry. Nothing is stored here,
 * and the palette that GetUnusedColour may lengthen belongs to the caller.
 */
#include "ui/turbines/turbine_shortlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/foundation/display/colors.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/texts/number_text.h"

namespace ui {

using aeolyx_engine_lib::CTurbineProperties;
using aeolyx_engine_lib::STurbineOutputEntry;

std::string GetShortHeightText(float height) { return utilities::FormatWithDecimalsNeeded(height, 2); }

bool AreHubHeightsMatching(float a, float b) {
  constexpr float kTolerance = 1e-4f;
  // Zero needs its own branch because the test below divides by a. At a height of 80 that test
  // allows 0.008, so 80.005 matches and 80.01 does not.
  if (a == 0.0f || b == 0.0f) {
    return std::fabs(a - b) <= kTolerance;
  }
  return std::fabs((a - b) / a) <= kTolerance;
}

STurbineOutputEntry MakeShortlistEntry(const CTurbineProperties& model, std::int32_t hubHeightIndex,
                                       float customHubHeight, std::uint32_t colour) {
  STurbineOutputEntry entry;
  entry.m_nColour = colour;
  entry.m_properties = model;
  entry.m_nHubHeightIndex = hubHeightIndex;
  entry.m_fCustomHubHeight = customHubHeight;
  // The column names come from the entry's model and height, so they can be asked for only after
  // the fields above are filled.
  entry.m_stats.m_WithCurtailment.m_strPowerColumnID = entry.GetPowerColumnID();
  entry.m_stats.m_WithoutCurtailment.m_strPowerColumnID = entry.GetPowerColumnIDWithoutCurtailment();
  entry.m_stats.m_bOutputStale = true;
  entry.m_stats.m_bStatsStale = true;
  return entry;
}

STurbineOutputEntry MakeShortlistEntry(const CTurbineProperties& model, float hubHeight, std::uint32_t colour) {
  const auto& heights = model.m_afHubHeights;
  // The first match wins. With listed heights 60, 80 and 100, a height of 80 gives index 1, while
  // 90 matches none and is stored as a custom height with index -1.
  const auto found = std::find_if(heights.begin(), heights.end(),
                                  [hubHeight](float h) { return AreHubHeightsMatching(h, hubHeight); });
  if (found != heights.end()) {
    return MakeShortlistEntry(model, static_cast<std::int32_t>(found - heights.begin()), 80.0f, colour);
  }
  return MakeShortlistEntry(model, -1, hubHeight, colour);
}

bool CanAppendShortlistEntry(const std::vector<STurbineOutputEntry>& entries, const STurbineOutputEntry& entry) {
  if (entries.size() >= kMostShortlistedTurbines) {
    return false;
  }
  const std::string id = entry.GetPowerColumnID();
  return std::none_of(entries.begin(), entries.end(),
                      [&id](const STurbineOutputEntry& other) { return other.GetPowerColumnID() == id; });
}

std::vector<std::uint32_t> GetDefaultShortlistPalette() {
  return {0x1C1AE4, 0xB87E37, 0x4AAF4D, 0xA34E98, 0x007FFF, 0x33FFFF, 0x2856A6, 0xBF81F7, 0x999999};
}

std::uint32_t GetUnusedColour(std::vector<std::uint32_t>& palette, const std::vector<STurbineOutputEntry>& entries) {
  for (const std::uint32_t colour : palette) {
    if (std::none_of(entries.begin(), entries.end(),
                     [colour](const STurbineOutputEntry& entry) { return entry.m_nColour == colour; })) {
      return colour;
    }
  }
  // The new colour joins the palette, so a later call finds it there once no entry uses it. Until
  // the caller adds an entry with it, repeated calls return the same colour.
  const std::uint32_t colour = utilities::GetMostDistinctColor(palette);
  palette.push_back(colour);
  return colour;
}

std::string FormatShortlistText(const std::vector<STurbineOutputEntry>& entries) {
  std::string text;
  for (const STurbineOutputEntry& entry : entries) {
    char height[64];
    std::snprintf(height, sizeof(height), "%f", static_cast<double>(entry.GetHubHeight()));
    text += entry.m_properties.m_strDescription + "|" + height + "|";
  }
  return text;
}

std::vector<std::pair<std::string, float>> ParseShortlistText(const std::string& text) {
  std::vector<std::pair<std::string, float>> pairs;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t nameEnd = text.find('|', start);
    if (nameEnd == std::string::npos) {
      break;
    }
    const std::size_t heightEnd = text.find('|', nameEnd + 1);
    if (heightEnd == std::string::npos) {
      break;
    }
    const std::string name = text.substr(start, nameEnd - start);
    const double height = utilities::StringToDouble(text.substr(nameEnd + 1, heightEnd - nameEnd - 1));
    // A height that is no positive number would name columns "nan".
    if (!name.empty() && std::isfinite(height) && height > 0.0) {
      pairs.emplace_back(name, static_cast<float>(height));
    }
    start = heightEnd + 1;
  }
  return pairs;
}

}  // namespace ui
