/*
 * Implements a flag's copying, comparison, XML and binary storage, and the listing of differences
 * from another flag. Both file-reading methods go through one private reader, which hands the
 * element to the XML load; that load decides between the current and the older form. It reports
 * failure through an empty flag ID, not an exception, so the reader tests the ID before it records
 * the source path. Binary loading has no such catch, and its exceptions reach the caller.
 */
#include "engine/vocabulary/flags/flag.h"

#include <cereal/archives/binary.hpp>
#include <cereal/archives/xml.hpp>
#include "engine/foundation/archives/archive_text.h"


#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/flags/legacy_flag.h"

namespace aeolyx_engine_lib {
namespace {

// Written ahead of the fields and handed to the schema check on loading, so a change in the stored
// fields or their order concerns this number too.
constexpr std::uint16_t kBinarySchema = 2;
constexpr std::int32_t kFlagPropertiesDiscrepancy = 5;
constexpr std::int32_t kDiscrepancyState = 100;
constexpr std::int32_t kMinorDiscrepancyState = 10;

}  // namespace

// Leaves the copying to the assignment operator, so there is a single list of fields to maintain.
CFlag::CFlag(const CFlag& other) : cereal::IAeolyxXMLclass(other) { *this = other; }

CFlag::CFlag(const std::string& id, std::uint32_t color, bool drawnInTimeSeriesGraphs, bool includedInCalculations,
             const std::string& description)
    : m_sFlagID(id),
      m_iColor(color),
      m_sDescription(description),
      m_bDisplayInTimeSeriesGraphs(drawnInTimeSeriesGraphs),
      m_bIncludeInCalculations(includedInCalculations) {}

// A field added to the class must be added here as well, or copies silently lose it. The source
// path is copied although operator== ignores it.
CFlag& CFlag::operator=(const CFlag& other) {
  if (this != &other) {
    m_sFlagID = other.m_sFlagID;
    m_sDatabaseID = other.m_sDatabaseID;
    m_sDescription = other.m_sDescription;
    m_iColor = other.m_iColor;
    m_bDisplayInTimeSeriesGraphs = other.m_bDisplayInTimeSeriesGraphs;
    m_bIncludeInCalculations = other.m_bIncludeInCalculations;
    m_sSourcePath = other.m_sSourcePath;
  }
  return *this;
}

CFlag::~CFlag() = default;

void CFlag::Reset() {
  m_sFlagID.clear();
  m_sDatabaseID.clear();
  m_sSourcePath.clear();
  m_iColor = 0;
  m_bDisplayInTimeSeriesGraphs = true;
  m_bIncludeInCalculations = false;
}

void CFlag::SetFlagID(const std::string& id) {
  if (&id != &m_sFlagID) {
    m_sFlagID = id;
  }
}

// IDs are compared with regard to letter case, unlike in FindDefaultFlag: "icing" and "Icing" are
// different flags here.
bool CFlag::operator==(const CFlag& other) const {
  return m_sFlagID == other.m_sFlagID && m_sDatabaseID == other.m_sDatabaseID &&
         m_sDescription == other.m_sDescription && m_iColor == other.m_iColor &&
         m_bDisplayInTimeSeriesGraphs == other.m_bDisplayInTimeSeriesGraphs &&
         m_bIncludeInCalculations == other.m_bIncludeInCalculations;
}

// The database ID and the source path are not written. The description has to stay right after the
// ID, because load looks for it only as the next child.
void CFlag::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("flag_id", m_sFlagID), cereal::make_nvp("flag_description", m_sDescription),
     cereal::make_nvp("flag_color", m_iColor),
     cereal::make_nvp("display_in_time_series_graphs", m_bDisplayInTimeSeriesGraphs),
     cereal::make_nvp("include_in_calculations", m_bIncludeInCalculations));
}

void CFlag::load(cereal::XMLInputArchive& ar) {
  // A bad item is read as a flag without an ID; the list reads on.
  const utilities::CXmlReadScope scope(ar);
  try {
    // The older form is assumed only if the element has another name and also lacks this child. An
    // element with an unfamiliar name but the current content is therefore still read as the
    // current form.
    if (utilities::GetXmlElementName(ar) != GetElementName() &&
        !utilities::HasXmlChild(ar, "display_in_time_series_graphs")) {
      LegacyFileOpen::SLegacyFlag legacy;
      if (legacy.LoadFromLegacyXML(ar)) {
        *this = FlagFromLegacyFlag(legacy);
      } else {
        m_sFlagID.clear();
      }
      return;
    }
    ar(cereal::make_nvp("flag_id", m_sFlagID));
    // The description is optional. Asking for the next name first avoids the exception that cereal
    // throws for a missing element, which would discard the whole flag.
    if (utilities::GetNextXmlChildName(ar) == "flag_description") {
      ar(cereal::make_nvp("flag_description", m_sDescription));
    }
    ar(cereal::make_nvp("flag_color", m_iColor));
    m_bDisplayInTimeSeriesGraphs = utilities::LoadXmlBool(ar, "display_in_time_series_graphs");
    m_bIncludeInCalculations = utilities::LoadXmlBool(ar, "include_in_calculations");
  } catch (const cereal::Exception& e) {
    // This handler must come before the one for std::exception, from which cereal's exception
    // derives; otherwise it would never be reached.
    utilities::OutputDebugText(std::string("Caught cereal::Exception in CFlag::load. e.what = '") + e.what() + "'");
    // Only the ID is cleared. Fields read before the failure keep their new values, so nothing
    // else in the flag may be used once the ID is empty.
    m_sFlagID.clear();
  } catch (const std::exception& e) {
    utilities::OutputDebugText(std::string("Caught std::exception in CFlag::load. e.what = '") + e.what() + "'");
    m_sFlagID.clear();
  } catch (...) {
    utilities::OutputDebugText("Caught unknown exception in CFlag::load.");
    m_sFlagID.clear();
  }
}

bool CFlag::LoadFromFile(const std::string& path) { return ReadFile(path, true); }

bool CFlag::ImportFromFile(const std::string& path) { return ReadFile(path, false); }

bool CFlag::ReadFile(const std::string& path, bool currentFormOnly) {
  try {
    const auto accept = [this, currentFormOnly](const std::string& element) {
      // With currentFormOnly unset, any element name is accepted, and load sorts out which form it
      // is.
      return !currentFormOnly || element == GetElementName();
    };
    if (!utilities::ReadFirstXmlElement(path, accept, [this](cereal::XMLInputArchive& ar) { load(ar); })) {
      return false;
    }
  } catch (const std::exception& e) {
    // A damaged file is one file of a library: it is skipped, not fatal.
    utilities::OutputDebugText("Failed to read the flag file '" + path + "': " + e.what());
    return false;
  }
  // load swallows its errors, so an empty ID is the only sign of failure here. Returning before
  // the path is stored keeps the previous source path.
  if (m_sFlagID.empty()) {
    return false;
  }
  m_sSourcePath = path;
  return true;
}

// This flag's values become the left-hand texts and the other's the right-hand ones. The generic
// lambda keeps each field's type, which selects the AddDiscrepancy overload: the unsigned colour
// is shown by name and the switches as true or false. Changing a field's type can therefore change
// the text shown.
void CFlag::FindDiscrepancies(const CFlag& other, CDiscrepancyList& discrepancies) const {
  const auto add = [&](const char* property, const auto& mine, const auto& theirs, std::int32_t state) {
    if (!(mine == theirs)) {
      discrepancies.AddDiscrepancy(kFlagPropertiesDiscrepancy, m_sFlagID, property, mine, theirs, state);
    }
  };
  add("Description", m_sDescription, other.m_sDescription, kDiscrepancyState);
  add("Color", m_iColor, other.m_iColor, kDiscrepancyState);
  add("Display in time series graphs", m_bDisplayInTimeSeriesGraphs, other.m_bDisplayInTimeSeriesGraphs,
      kDiscrepancyState);
  add("Include in calculations", m_bIncludeInCalculations, other.m_bIncludeInCalculations, kDiscrepancyState);
  // State 10 does not block an append, whereas the state 100 used for the other properties does.
  add("Database ID", m_sDatabaseID, other.m_sDatabaseID, kMinorDiscrepancyState);
}

void CFlag::save(cereal::BinaryOutputArchive& ar) const {
  ar(kBinarySchema, m_sFlagID, m_sDescription, m_iColor, m_bDisplayInTimeSeriesGraphs, m_bIncludeInCalculations);
}

void CFlag::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, kBinarySchema, "CFlag");
  // The switches are read as bytes, because a bool holding anything but 0 or 1 is undefined
  // behaviour. Any non-zero byte counts as true.
  std::uint8_t display = 0;
  std::uint8_t include = 0;
  ar(m_sFlagID, m_sDescription, m_iColor, display, include);
  m_bDisplayInTimeSeriesGraphs = display != 0;
  m_bIncludeInCalculations = include != 0;
}

}  // namespace aeolyx_engine_lib
