/*
 * Computes one solar quantity per time step, chosen by a type code from 3000 to 3008, from the
 * step's centre time and the frame's site. Calculate builds an SSolarSite once from the frame and
 * hands it with each centre time to GetSolarValue, which turns clock time into solar time and an
 * hour angle before it switches on the kind. CalculateSolarVariable takes the same path for a
 * single step. CheckInputs and GetSolarValue share NeedsSite, so the kinds refused without a site
 * are the ones that come out missing if they are calculated anyway.
 */
#include "engine/analysis/calculated/time/calculated_column_definition_solar.h"

#include <cmath>
#include <stdexcept>

#include "engine/analysis/calculated/time/solar_functions.h"
#include "engine/foundation/dates/months.h"
#include "engine/foundation/dates/time_steps.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/calculated/calculated_column_registration.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/kinds/calculated_column_kinds.h"
#include "engine/vocabulary/units/column_units.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

AEOLYX_REGISTER_CALCULATED_COLUMN_DEFINITION(CCalculatedColumnDefinitionSolarVariables)

namespace aeolyx_engine_lib {
namespace {

// These values are the type codes handed to the base class, and m_iTypeCode is switched on in two
// places. A new kind needs a case in both GetSolarValue and GetOutputUnits; without them it yields
// 0 and reports no units. NeedsSite counts it as needing the site unless it is listed there.
enum ESolarKind : std::int32_t {
  EQUATION_OF_TIME = 3000,
  DECLINATION = 3001,
  AZIMUTH = 3002,
  ALTITUDE = 3003,
  ZENITH_ANGLE = 3004,
  DAYLIGHT = 3005,
  CLEAR_SKY = 3006,
  EXTRATERRESTRIAL_NORMAL = 3007,
  EXTRATERRESTRIAL_HORIZONTAL = 3008,
};

const float kPi = 4.0f * std::atan(1.0f);

// The input check's code for a site not known (its message:
// GetInputStatusMessage).
constexpr std::int32_t kStatusNoLocation = 37;

// The kinds that follow the sun across the sky at the site; the equation
// of time, the declination and the irradiance normal to the sun are the
// same everywhere.
bool NeedsSite(std::int32_t kind) {
  return kind != EQUATION_OF_TIME && kind != DECLINATION && kind != EXTRATERRESTRIAL_NORMAL;
}

bool IsSiteKnown(const CDataFrame& frame) {
  return frame.GetMetadata().m_location.IsKnown();
}

// What every step of a frame shares: the site and the grid.
struct SSolarSite {
  // Latitude is held in radians for the trigonometry, but longitude stays in degrees because it is
  // used to find a time shift at 15 degrees an hour.
  float m_fLatitude = 0.0f;       // radians, north positive
  float m_fLongitude = 0.0f;      // degrees, east positive
  float m_fElevation = 0.0f;      // metres
  float m_fStandardMeridian = 0.0f;  // degrees, of the time stamps' zone
  float m_fStepHours = 0.0f;
  bool m_bKnown = false;

  explicit SSolarSite(const CDataFrame& frame) {
    const CLocation& location = frame.GetMetadata().m_location;
    m_bKnown = IsSiteKnown(frame);
    // The stored degrees are taken as a magnitude with a hemisphere letter: 40 with 'N' gives 40,
    // with another letter -40, which is about -0.698 radians.
    const double latitude = location.m_DD.m_cLatitudeHemisphere == 'N' ? location.m_DD.m_dLatitude
                                                                         : -location.m_DD.m_dLatitude;
    m_fLatitude = static_cast<float>(latitude) * kPi / 180.0f;
    m_fLongitude = static_cast<float>(location.m_DD.m_cLongitudeHemisphere == 'E' ? location.m_DD.m_dLongitude
                                                                                  : -location.m_DD.m_dLongitude);
    m_fElevation = location.GetElevationInMetres();
    // The offset is in minutes: 60 gives 1 hour and a meridian of 15 degrees, -420 gives -105.
    // Without an offset the meridian is 0.
    m_fStandardMeridian = static_cast<float>(frame.GetReferenceDate().GetOffsetOrZero()) / 60.0f * 15.0f;
    // The division is done in double because both operands are whole microseconds: a ten-minute
    // step gives 0.1667 hours, where integer division would give 0.
    m_fStepHours =
        static_cast<float>(static_cast<double>(frame.GetTimeStep()) / static_cast<double>(kMicrosecondsPerHour));
  }
};

// The clock hours of local ticks, in whole microseconds, within the day.
float GetClockHours(std::int64_t ticks) {
  std::int64_t microseconds = date_time_functions::RoundTicksToMicroseconds(ticks) % kMicrosecondsPerDay;
  // The remainder of a negative tick count is negative in C++, so one hour before the epoch gives
  // -1 h, which becomes 23 h here. The result lies from 0 up to 24 hours.
  if (microseconds < 0) {
    microseconds += kMicrosecondsPerDay;
  }
  return static_cast<float>(static_cast<double>(microseconds) / static_cast<double>(kMicrosecondsPerHour));
}

// Missing where the sun's place in the sky needs a site that is not known:
// 0, 0 is no site.
float GetSolarValue(std::int32_t kind, const SSolarSite& site, const SDateTime& centre) {
  if (!site.m_bKnown && NeedsSite(kind)) {
    return MissingValue;
  }
  const float n = date_time_functions::GetFractionalDayOfYear(centre.m_tp);
  const float declination = solar_functions::GetDeclination(n);
  const float equationOfTime = solar_functions::GetEquationOfTime(n);
  // Four minutes are added for each degree east of the zone's meridian. With longitude -97.5 and
  // meridian -105 the shift is 7.5 / 15 = 0.5 h, so a clock time of 12:00 becomes 12.5 plus the
  // equation of time, which is therefore in hours.
  float solarTime = (site.m_fLongitude - site.m_fStandardMeridian) / 15.0f + GetClockHours(centre.GetTicks()) +
                    equationOfTime;
  // The shift can carry the time past either end of the day, so it is brought back by whole days:
  // -0.5 becomes 23.5 and 24.5 becomes 0.5. Exactly 24 stays as it is. The day number n is not
  // changed by this.
  while (solarTime < 0.0f) {
    solarTime += 24.0f;
  }
  while (solarTime > 24.0f) {
    solarTime -= 24.0f;
  }
  // The hour angle is zero at solar noon, negative before and positive after: 6 h gives -90
  // degrees and 18 h gives +90, here in radians.
  const float hourAngle = (15.0f * solarTime - 180.0f) * kPi / 180.0f;
  // Evaluated on demand, since two of the kinds use it. With both surface angles at zero the
  // incidence angle is the zenith angle; the altitude is 90 degrees less that angle and is
  // negative with the sun below the horizon.
  const auto altitude = [&] {
    const float cosZenith =
        solar_functions::GetCosIncidenceAngle(site.m_fLatitude, declination, hourAngle, 0.0f, 0.0f);
    return (kPi / 2.0f - std::acos(cosZenith)) * 180.0f / kPi;
  };
  switch (kind) {
    case EQUATION_OF_TIME:
      return equationOfTime;
    case DECLINATION:
      return declination * 180.0f / kPi;
    case AZIMUTH:
      return solar_functions::GetSolarAzimuthAngle(declination, hourAngle, site.m_fLatitude) * 180.0f / kPi;
    case ALTITUDE:
      return altitude();
    case ZENITH_ANGLE:
      return 90.0f - altitude();
    case DAYLIGHT:
      // Daylight is judged by the irradiance for the step's length, not by the altitude at its
      // centre, so it agrees with the extraterrestrial horizontal kind: 1 where that value is
      // above 0.001, otherwise 0.
      return solar_functions::GetExtraterrestrialHorizontalIrradiance(n, solarTime, site.m_fStepHours,
                                                                      site.m_fLatitude) > 0.001f
                 ? 1.0f
                 : 0.0f;
    case CLEAR_SKY:
      return solar_functions::GetClearSkyIrradiance(n, solarTime, site.m_fLatitude, site.m_fElevation);
    case EXTRATERRESTRIAL_NORMAL:
      return solar_functions::GetExtraterrestrialNormalIrradiance(n);
    case EXTRATERRESTRIAL_HORIZONTAL:
      return solar_functions::GetExtraterrestrialHorizontalIrradiance(n, solarTime, site.m_fStepHours,
                                                                      site.m_fLatitude);
    default:
      return 0.0f;
  }
}

}  // namespace

CCalculatedColumnDefinitionSolarVariables::CCalculatedColumnDefinitionSolarVariables()
    : CCalculatedColumnDefinitionSolarVariables(EQUATION_OF_TIME) {}

CCalculatedColumnDefinitionSolarVariables::CCalculatedColumnDefinitionSolarVariables(std::int32_t typeCode)
    : CCalculatedColumnDefinition(typeCode) {
  // The base constructor has already received the code, so the class test can be made here. The
  // default constructor delegates to this one and passes the same test with 3000.
  if (!BelongsToClass(CALCULATED_CLASS_SOLAR_VARIABLES)) {
    throw std::runtime_error("Attempted to create solar column with wrong type");
  }
}

bool CCalculatedColumnDefinitionSolarVariables::GetOutputUnits(const CDataFrame& /*frame*/, SUnits& units) const {
  switch (m_iTypeCode) {
    case EQUATION_OF_TIME:
    case DAYLIGHT:
      // The equation of time is in hours, as its sum with the clock hours shows, but it is
      // reported without a unit.
      units = SUnits{ToCode(EUnit::NOT_AVAILABLE), {}};
      return true;
    case DECLINATION:
    case AZIMUTH:
    case ALTITUDE:
    case ZENITH_ANGLE:
      units = SUnits{ToCode(EUnit::DEGREES), {}};
      return true;
    case CLEAR_SKY:
    case EXTRATERRESTRIAL_NORMAL:
    case EXTRATERRESTRIAL_HORIZONTAL:
      units = SUnits{ToCode(EUnit::WATTS_PER_SQUARE_METRE), {}};
      return true;
    default:
      return false;
  }
}

bool CCalculatedColumnDefinitionSolarVariables::CheckInputs(const CDataFrame& frame, std::int32_t& status) const {
  // The site is tested before the base check, so a missing site is reported as 37 whatever else
  // the base check would find.
  if (NeedsSite(m_iTypeCode) && !IsSiteKnown(frame)) {
    status = kStatusNoLocation;
    return false;
  }
  return CCalculatedColumnDefinition::CheckInputs(frame, status);
}

bool CCalculatedColumnDefinitionSolarVariables::Calculate(
    CDataColumn& column, const std::weak_ptr<callbacks::ICallbackReceiver>& /*receiver*/) {
  const CDataFrame* frame = column.GetDataFrame();
  if (frame == nullptr) {
    return false;
  }
  // The site and grid are read once for the whole column. The changer is opened after the frame
  // test, so a column without a frame is left unwritten.
  const SSolarSite site(*frame);
  CDataColumnChangerForSettingDataPoints changer(column);
  std::vector<float>& values = changer.GetValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    values[i] = GetSolarValue(m_iTypeCode, site, frame->GetRecordCentreTime(static_cast<std::int64_t>(i)));
  }
  return true;
}

void CCalculatedColumnDefinitionSolarVariables::InitialiseForDataFrame(const CDataFrame& /*frame*/) {
  CCalculatedColumnDefinition::ResetToDefaults();
}

float CCalculatedColumnDefinitionSolarVariables::CalculateSolarVariable(const CDataFrame& frame,
                                                                        std::int64_t step) const {
  // The site is read from the frame again on each call, so Calculate is the cheaper way to get
  // many steps.
  return GetSolarValue(m_iTypeCode, SSolarSite(frame), frame.GetRecordCentreTime(step));
}

void CCalculatedColumnDefinitionSolarVariables::save(cereal::BinaryOutputArchive& ar) const {
  SaveRecordStart(ar, 0);
}

void CCalculatedColumnDefinitionSolarVariables::load(cereal::BinaryInputArchive& ar) {
  LoadRecordStart(ar, 0, "CCalculatedColumnDefinitionSolarVariables");
}

void RegisterSolarDefinition() {
  // One entry covers the nine kinds, because a single class serves them and takes the type code in
  // its constructor.
  RegisterCalculatedColumnClass(CALCULATED_CLASS_SOLAR_VARIABLES, "CCalculatedColumnDefinitionSolarVariables",
                                &MakeCalculatedColumnDefinitionOfKind<CCalculatedColumnDefinitionSolarVariables>);
}

}  // namespace aeolyx_engine_lib
