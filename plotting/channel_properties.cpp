/*
 * Fills, copies and clears a series' display record. Both copy operations of the class run through
 * CopyValues and its other constructors through Reset, so a new field needs a line in each.
 */
#include "plotting/channel_properties.h"

namespace plotting {

CChannelProperties::CChannelProperties(const std::string& name, const std::string& units, platform::ColorRef color,
                                       bool excluded) {
  // Must come first: run after the assignments, it would clear the four values again.
  Reset();
  m_sName = name;
  m_sUnits = units;
  m_crDefaultColor = color;
  m_bExcludedFromApplyToAll = excluded;
}

// A field left out here keeps its old or initial value in the copy. Fields of derived classes are
// not touched.
void CChannelProperties::CopyValues(const CChannelProperties& other) {
  m_sName = other.m_sName;
  m_sUnits = other.m_sUnits;
  m_sLabel = other.m_sLabel;
  m_sAuxiliaryText = other.m_sAuxiliaryText;
  m_crDefaultColor = other.m_crDefaultColor;
  m_crUserColor = other.m_crUserColor;
  m_bUserColor = other.m_bUserColor;
  m_bBorder = other.m_bBorder;
  m_crBorderColor = other.m_crBorderColor;
  m_iLineWidth = other.m_iLineWidth;
  m_iLinePattern = other.m_iLinePattern;
  m_iMarkerType = other.m_iMarkerType;
  m_iMarkerSize = other.m_iMarkerSize;
  m_bExcludedFromApplyToAll = other.m_bExcludedFromApplyToAll;
}

void CChannelProperties::Reset() {
  m_sName.clear();
  m_sUnits.clear();
  m_sLabel.clear();
  m_sAuxiliaryText.clear();
  m_crDefaultColor = 0;
  m_crUserColor = 0;
  // While false, GetColor ignores the user colour, so 0 there needs no special meaning.
  m_bUserColor = false;
  m_bBorder = false;
  m_crBorderColor = 0;
  m_iLineWidth = 2;
  m_iLinePattern = 0;
  m_iMarkerType = 0;
  m_iMarkerSize = 4;
  m_bExcludedFromApplyToAll = false;
}

}  // namespace plotting
