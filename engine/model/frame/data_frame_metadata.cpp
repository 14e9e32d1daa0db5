/*
 * Keeps a data frame's properties: fills them from the user's preferences, compares two sets,
 * guards the nickname and color against weaker sources, and stores most of them in a binary
 * record. Equality gives a bare yes or no, while CompareTo lists the differences for a reader,
 * each as a note or a conflict. Nickname and color each carry the level of whoever set them, and
 * both setters ask WritesOverLevel before they write. Saving and loading have to go through the
 * same fields in the same order, and loading changes the object only once the whole record has
 * been read.
 */
#include "engine/model/frame/data_frame_metadata.h"

#include <stdexcept>

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/vocabulary/discrepancies/discrepancy_list.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kDefaultCalmThreshold = 3.0f;  // m/s
// One tolerance for the thresholds, the elevation in metres and the coordinates in degrees. A
// change of it shifts what counts as equal in all of them.
constexpr float kTolerance = 1e-4f;
const std::string kDataset = "Dataset";

bool AreNearlyEqual(float a, float b) { return utilities::AreAlmostEqualFloat(a, b, kTolerance); }

// Puts both hemispheres on one scale, so that 10 N and 10 S are 20 degrees apart and do not
// compare as equal.
double SignedLatitude(const CLocation& location) {
  return location.m_DD.m_cLatitudeHemisphere == 'N' ? location.m_DD.m_dLatitude : -location.m_DD.m_dLatitude;
}

double SignedLongitude(const CLocation& location) {
  return location.m_DD.m_cLongitudeHemisphere == 'E' ? location.m_DD.m_dLongitude : -location.m_DD.m_dLongitude;
}

// The station type's name; the number for a code the table lacks.
std::string StationTypeText(std::int32_t type) {
  const std::string_view name = GetDatasetTypeName(static_cast<EDatasetType>(type));
  return name.empty() ? utilities::ToText(type) : std::string(name);
}

// Decides whether a value from a source of one level may replace a stored one. Both levels count,
// and the switch goes by the new one.
bool WritesOverLevel(std::int32_t storedLevel, std::int32_t newLevel) {
  switch (newLevel) {
    case SDataFrameMetadata::NEVER_SET:
      // A caller without a level never writes, not even over a value that was never set.
      return false;
    case SDataFrameMetadata::LEVEL_1:
      // The lowest source replaces only values of its own level or below, so it may refresh what
      // it wrote itself.
      return storedLevel <= SDataFrameMetadata::LEVEL_1;
    case SDataFrameMetadata::LEVEL_2:
      // Gives way only to an explicit choice: a stored LEVEL_1 or LEVEL_2 value is replaced, one
      // marked SET_EXPLICITLY stays.
      return storedLevel != SDataFrameMetadata::SET_EXPLICITLY;
    default:
      // Levels above LEVEL_2 write over everything, an earlier explicit value included. An
      // unlisted level that is not above it is refused.
      return newLevel > SDataFrameMetadata::LEVEL_2;
  }
}

}  // namespace

SDataFrameMetadata::SDataFrameMetadata() {
  // The preferences are read at construction and copied. A preference changed later reaches new
  // metadata but not what exists already.
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  // The calm threshold starts from a constant here, not from a preference.
  m_fCalmThreshold = kDefaultCalmThreshold;
  m_fColocationThreshold = preferences.GetColocationThresholdInMetres();
  m_eWeibullFitAlgorithm = preferences.GetDefaultWeibullFitAlgorithm();
  m_eShearLaw = preferences.GetDefaultShearProfileLogLawOrPowerLaw();
  m_eSAMSpeed = preferences.GetDefaultSAMSpeed();
  m_eSAMSpeedSD = preferences.GetDefaultSAMSpeedSD();
  m_eSAMDirection = preferences.GetDefaultSAMDirection();
  m_eSAMTemperature = preferences.GetDefaultSAMTemperature();
  m_eIECStandardEdition = preferences.GetDefaultIECStandardSecondOrThirdEdition();
  m_bAddColocatedSpeedRatioColumns = preferences.GetAddColocatedAnemometerSpeedRatioColumns();
  m_bAddEWADColumn = preferences.GetAddEWADColumn();
}

// Stricter than CompareTo, because the source levels count too. Two sets with the same nickname,
// one set explicitly and one not, are unequal although CompareTo lists no difference in it, so an
// empty list does not prove equality.
bool SDataFrameMetadata::operator==(const SDataFrameMetadata& other) const {
  return m_eStationType == other.m_eStationType && m_sNickname == other.m_sNickname &&
         m_iNicknameSourceLevel == other.m_iNicknameSourceLevel && m_crColor == other.m_crColor &&
         m_iColorSourceLevel == other.m_iColorSourceLevel && m_sSiteDescription == other.m_sSiteDescription &&
         m_sProjectName == other.m_sProjectName && m_sClientName == other.m_sClientName &&
         m_sDataLogger == other.m_sDataLogger && m_iHeightUnits == other.m_iHeightUnits &&
         AreNearlyEqual(m_fCalmThreshold, other.m_fCalmThreshold) &&
         AreNearlyEqual(m_fColocationThreshold, other.m_fColocationThreshold) &&
         m_eWeibullFitAlgorithm == other.m_eWeibullFitAlgorithm && m_eShearLaw == other.m_eShearLaw &&
         m_eSAMSpeed == other.m_eSAMSpeed && m_eSAMSpeedSD == other.m_eSAMSpeedSD &&
         m_eSAMDirection == other.m_eSAMDirection && m_eSAMTemperature == other.m_eSAMTemperature &&
         m_eIECStandardEdition == other.m_eIECStandardEdition &&
         m_bAddColocatedSpeedRatioColumns == other.m_bAddColocatedSpeedRatioColumns &&
         m_displacementHeightSettings == other.m_displacementHeightSettings && m_location == other.m_location &&
         m_columnDisplaySettings == other.m_columnDisplaySettings &&
         m_primaryColumnSettings == other.m_primaryColumnSettings && m_bAddEWADColumn == other.m_bAddEWADColumn;
}

// This object's value always goes first and the other's second. Differences in what the data are,
// such as units, place, logger or project, count as conflicts; most choices of display or analysis
// are only notes.
void SDataFrameMetadata::CompareTo(const SDataFrameMetadata& other, CDiscrepancyList& list) const {
  constexpr std::int32_t kind = CDiscrepancy::DATASET_PROPERTIES;
  constexpr std::int32_t note = CDiscrepancy::DISCREPANCY;
  constexpr std::int32_t conflict = CDiscrepancy::CONFLICT;
  if (m_eStationType != other.m_eStationType) {
    list.AddDiscrepancy(kind, kDataset, "Type", StationTypeText(m_eStationType), StationTypeText(other.m_eStationType),
                        note);
  }
  const auto compareText = [&](const char* item, const std::string& a, const std::string& b, std::int32_t state) {
    if (a != b) {
      list.AddDiscrepancy(kind, kDataset, item, a, b, state);
    }
  };
  compareText("Nickname", m_sNickname, other.m_sNickname, note);
  if (m_crColor != other.m_crColor) {
    list.AddDiscrepancy(kind, kDataset, "Color", m_crColor, other.m_crColor, note);
  }
  compareText("Site description", m_sSiteDescription, other.m_sSiteDescription, note);
  compareText("Project name", m_sProjectName, other.m_sProjectName, conflict);
  compareText("Client name", m_sClientName, other.m_sClientName, conflict);
  compareText("Data logger", m_sDataLogger, other.m_sDataLogger, conflict);
  if (m_iHeightUnits != other.m_iHeightUnits) {
    // The units are compared by code but listed as text, so that the reader sees a unit and not a
    // number.
    list.AddDiscrepancy(kind, kDataset, "Height units", GetDomainPreferences().GetUnitsText(m_iHeightUnits),
                        GetDomainPreferences().GetUnitsText(other.m_iHeightUnits), conflict);
  }
  if (!AreNearlyEqual(m_fCalmThreshold, other.m_fCalmThreshold)) {
    list.AddDiscrepancy(kind, kDataset, "Calm threshold (m/s)", m_fCalmThreshold, other.m_fCalmThreshold, note);
  }
  if (!AreNearlyEqual(m_fColocationThreshold, other.m_fColocationThreshold)) {
    list.AddDiscrepancy(kind, kDataset, "Colocation threshold (m)", m_fColocationThreshold,
                        other.m_fColocationThreshold, note);
  }
  if (m_eWeibullFitAlgorithm != other.m_eWeibullFitAlgorithm) {
    // The members hold plain integers. The cast hands AddDiscrepancy the enum type, so that the
    // value is not taken for an ordinary number; the other coded settings below do the same.
    list.AddDiscrepancy(kind, kDataset, "Weibull fit algorithm",
                        static_cast<EWeibullFitAlgorithm>(m_eWeibullFitAlgorithm),
                        static_cast<EWeibullFitAlgorithm>(other.m_eWeibullFitAlgorithm), note);
  }
  if (m_eShearLaw != other.m_eShearLaw) {
    list.AddDiscrepancy(kind, kDataset, "Shear law", static_cast<EShearLaw>(m_eShearLaw),
                        static_cast<EShearLaw>(other.m_eShearLaw), note);
  }
  // The four settings share one enum and one state, so only the title and the pair of codes
  // differ.
  const auto compareMethod = [&](const char* item, std::int32_t a, std::int32_t b) {
    if (a != b) {
      list.AddDiscrepancy(kind, kDataset, item, static_cast<EShearAggregationMethod>(a),
                          static_cast<EShearAggregationMethod>(b), note);
    }
  };
  compareMethod("Speed SAM", m_eSAMSpeed, other.m_eSAMSpeed);
  compareMethod("SpeedSD SAM", m_eSAMSpeedSD, other.m_eSAMSpeedSD);
  compareMethod("Direction SAM", m_eSAMDirection, other.m_eSAMDirection);
  compareMethod("Temperature SAM", m_eSAMTemperature, other.m_eSAMTemperature);
  if (m_eIECStandardEdition != other.m_eIECStandardEdition) {
    list.AddDiscrepancy(kind, kDataset, "IEC standard", static_cast<EIECStandardEdition>(m_eIECStandardEdition),
                        static_cast<EIECStandardEdition>(other.m_eIECStandardEdition), note);
  }
  if (m_bAddColocatedSpeedRatioColumns != other.m_bAddColocatedSpeedRatioColumns) {
    list.AddDiscrepancy(kind, kDataset, "Add colocated speed ratio columns", m_bAddColocatedSpeedRatioColumns,
                        other.m_bAddColocatedSpeedRatioColumns, note);
  }
  if (!(m_displacementHeightSettings == other.m_displacementHeightSettings)) {
    const auto varies = [](const CDisplacementHeightSettings& s) {
      return s.m_eVariation != EDisplacementHeightVariation::CONSTANT;
    };
    // If both heights are constant, the short title says enough. Once either side varies, the
    // whole settings are at issue: a constant against a varying height gives "Displacement height
    // settings".
    const char* item = varies(m_displacementHeightSettings) || varies(other.m_displacementHeightSettings)
                           ? "Displacement height settings"
                           : "Displacement height";
    list.AddDiscrepancy(kind, kDataset, item, m_displacementHeightSettings, other.m_displacementHeightSettings,
                        conflict);
  }
  // The comparison uses signed degrees, so two locations shown in different coordinate systems but
  // at the same place give no entry. The texts are for reading only, each in its own side's
  // system.
  if (!utilities::AreAlmostEqual(SignedLatitude(m_location), SignedLatitude(other.m_location), kTolerance)) {
    list.AddDiscrepancy(kind, kDataset, "Latitude", m_location.FormatLatitude(m_location.m_eCoordinateSystem),
                        other.m_location.FormatLatitude(other.m_location.m_eCoordinateSystem), conflict);
  }
  if (!utilities::AreAlmostEqual(SignedLongitude(m_location), SignedLongitude(other.m_location), kTolerance)) {
    list.AddDiscrepancy(kind, kDataset, "Longitude", m_location.FormatLongitude(m_location.m_eCoordinateSystem),
                        other.m_location.FormatLongitude(other.m_location.m_eCoordinateSystem), conflict);
  }
  const float elevation = m_location.GetElevationInMetres();
  const float otherElevation = other.m_location.GetElevationInMetres();
  if (!AreNearlyEqual(elevation, otherElevation)) {
    list.AddDiscrepancy(kind, kDataset, "Elevation (m)", elevation, otherElevation, conflict);
  }
  if (m_columnDisplaySettings.m_strName != other.m_columnDisplaySettings.m_strName) {
    list.AddDiscrepancy(kind, kDataset, "Column display settings", m_columnDisplaySettings.m_strName,
                        other.m_columnDisplaySettings.m_strName, note);
  } else if (!(m_columnDisplaySettings == other.m_columnDisplaySettings)) {
    // The names are equal here, so listing them would show two identical texts. The empty texts
    // leave just the fact that the settings behind the name differ.
    list.AddDiscrepancy(kind, kDataset, "Column display settings", "", "", note);
  }
  // The primary column settings add their own entries to the same list, so they need no test here.
  m_primaryColumnSettings.ListDifferences(other.m_primaryColumnSettings, list);
  if (m_bAddEWADColumn != other.m_bAddEWADColumn) {
    list.AddDiscrepancy(kind, kDataset, "Add energy-weighted air density column", m_bAddEWADColumn,
                        other.m_bAddEWADColumn, note);
  }
}

// Gives false, with nothing changed, when the stored level holds. True means that the write was
// allowed, even if the text is the same as before.
bool SDataFrameMetadata::SetNickname(const std::string& nickname, std::int32_t level) {
  if (!WritesOverLevel(m_iNicknameSourceLevel, level)) {
    return false;
  }
  m_sNickname = nickname;
  // Text and level have to change together, because the next call is judged by the level stored
  // here.
  m_iNicknameSourceLevel = level;
  return true;
}

void SDataFrameMetadata::DropAutomaticNickname() {
  // A nickname from a level above LEVEL_1 is kept. Otherwise the level goes back as well, so that
  // any source with a level can name the frame again.
  if (m_iNicknameSourceLevel <= LEVEL_1) {
    m_sNickname.clear();
    m_iNicknameSourceLevel = NEVER_SET;
  }
}

// Follows the same rule as the nickname but with a level of its own: an explicit color does not
// protect the name, nor the other way round.
bool SDataFrameMetadata::SetColor(std::uint32_t color, std::int32_t level) {
  if (!WritesOverLevel(m_iColorSourceLevel, level)) {
    return false;
  }
  m_crColor = color;
  m_iColorSourceLevel = level;
  return true;
}

void SDataFrameMetadata::save(cereal::BinaryOutputArchive& ar) const {
  // The zero in front is the record's schema number, which load checks before it reads a field.
  // Its type is part of the format: a plain int would take more bytes and shift all that follows.
  ar(std::uint16_t{0}, m_eStationType, m_sNickname, m_iNicknameSourceLevel, m_crColor, m_iColorSourceLevel,
     m_sSiteDescription, m_sProjectName, m_sClientName, m_sDataLogger, m_iHeightUnits);
  m_displacementHeightSettings.save(ar);
  // The flag is written as one byte, and load reads it into a variable of that same type.
  ar(m_fCalmThreshold, m_fColocationThreshold, static_cast<std::uint8_t>(m_bAddColocatedSpeedRatioColumns),
     m_eWeibullFitAlgorithm, m_eShearLaw, m_eSAMSpeed, m_eSAMSpeedSD, m_eSAMDirection, m_eSAMTemperature,
     m_eIECStandardEdition);
  // The nested records carry no name or position in this one. They are found by order alone, so
  // load has to call them in this sequence.
  m_location.save(ar);
  m_columnDisplaySettings.save(ar);
  m_primaryColumnSettings.save(ar);
}

void SDataFrameMetadata::load(cereal::BinaryInputArchive& ar) {
  // Must come first, as it takes the schema number off the archive; without it the first field
  // would be read from the wrong bytes.
  utilities::LoadArchiveSchema(ar, 0, "data frame metadata");
  // Read into a copy, so that a damaged record leaves this one whole.
  SDataFrameMetadata loaded(*this);
  // The order mirrors save. The binary archive has no field names, so two swapped fields of the
  // same size would load without an error and with each other's values.
  ar(loaded.m_eStationType, loaded.m_sNickname, loaded.m_iNicknameSourceLevel, loaded.m_crColor,
     loaded.m_iColorSourceLevel, loaded.m_sSiteDescription, loaded.m_sProjectName, loaded.m_sClientName,
     loaded.m_sDataLogger, loaded.m_iHeightUnits);
  loaded.m_displacementHeightSettings.load(ar);
  std::uint8_t speedRatio = 0;
  ar(loaded.m_fCalmThreshold, loaded.m_fColocationThreshold, speedRatio, loaded.m_eWeibullFitAlgorithm,
     loaded.m_eShearLaw, loaded.m_eSAMSpeed, loaded.m_eSAMSpeedSD, loaded.m_eSAMDirection, loaded.m_eSAMTemperature,
     loaded.m_eIECStandardEdition);
  // Any byte but zero counts as true.
  loaded.m_bAddColocatedSpeedRatioColumns = speedRatio != 0;
  // A unit the table lacks is a damaged record, never heights in no unit.
  if (FindUnitRecord(loaded.m_iHeightUnits) == nullptr) {
    // The throw comes before the copy is moved into this object, so the old metadata stay as they
    // were. The archive, however, has been read up to this point and cannot simply be reused.
    throw std::runtime_error("Error in SDataFrameMetadata::load: a height unit code outside the vocabulary");
  }
  // Still read into the copy: an exception from any of these three loads also leaves this object
  // unchanged.
  loaded.m_location.load(ar);
  loaded.m_columnDisplaySettings.load(ar);
  loaded.m_primaryColumnSettings.load(ar);
  *this = std::move(loaded);
}

}  // namespace aeolyx_engine_lib
