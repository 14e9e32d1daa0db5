// The turbine file's XML form below "wind_turbine_properties". Elements are
// found by name, list items in document order whatever their names. Lists
// come from outside the program, so each count is bounded before anything
// is allocated for it.

#include <cereal/archives/xml.hpp>

#include <algorithm>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/vocabulary/turbines/turbine_model_checks.h"
#include "engine/vocabulary/turbines/turbine_properties.h"

namespace aeolyx_engine_lib {
namespace {

// Far beyond any real turbine: a table of a point every 0.01 m/s to 100 m/s,
// a curve every 0.001 kg/m³ over the densities of the earth's surface.
constexpr std::size_t kMaxPoints = 10000;
// Bounds the hub heights and derating curves as well as the power curves; raising it lets all
// three lists grow.
constexpr std::size_t kMaxCurves = 1000;

// The reading keys of the source types; kind 0 and unknown kinds have none.
constexpr const char* kSourceKeys[] = {"", "manufacturer_graph", "other_graph", "manufacturer_tables", "other_tables"};

// Writes a child element and lets `work` fill it. setNextName only stores the name for the
// following startNode, so nothing may touch the archive between the two calls.
template <typename TWork>
void InNode(cereal::XMLOutputArchive& ar, const char* name, const TWork& work) {
  ar.setNextName(name);
  ar.startNode();
  work();
  ar.finishNode();
}

// The reading twin. cereal's startNode looks for the stored name among the current element's
// children and throws when there is none, so callers test optional elements with HasXmlChild
// first. When `work` throws, finishNode is not reached and the archive still stands inside the
// element, so reading can't go on from there.
template <typename TWork>
void InNode(cereal::XMLInputArchive& ar, const char* name, const TWork& work) {
  ar.setNextName(name);
  ar.startNode();
  work();
  ar.finishNode();
}

// Visits each child of the list `name` standing on it, refusing a list of
// more than `limit` children.
template <typename TRead>
void ForEachBoundedItem(cereal::XMLInputArchive& ar, const char* name, std::size_t limit, const TRead& read) {
  // loadSize counts the children of the element the archive stands in, so it has to run inside
  // InNode.
  InNode(ar, name, [&] {
    cereal::size_type count = 0;
    ar.loadSize(count);
    // The limit itself is allowed: with kMaxPoints, 10000 items pass and 10001 are refused before
    // the first is read.
    if (count > limit) {
      throw cereal::Exception(std::string("The list ") + name + " holds more items than a turbine file may hold");
    }
    // `read` runs with the item already open, and finishNode then steps on to the next sibling. A
    // `read` that closed its own item would put the walk out of step.
    for (cereal::size_type i = 0; i < count; ++i) {
      utilities::StartNextXmlListItem(ar);
      read();
      ar.finishNode();
    }
  });
}

// A number in its shortest form that reads back as the same float: the
// file holds the values the model checks passed (a fixed count of digits
// could round a power just at its bound past it). Older files' scientific
// form reads as before.
std::string NumberText(float value) { return utilities::FormatRoundTripFloat(value); }

// A table of (x, y) points as "value0", "value1", ... items.
void SavePointTable(cereal::XMLOutputArchive& ar, const char* name, const char* xName, const char* yName,
                    const std::vector<float>& xs, const std::vector<float>& ys) {
  // The list helper hands over one item at a time, while a point is spread over two vectors, so
  // the positions are listed and each is looked up in both.
  std::vector<std::size_t> indices(xs.size());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    indices[i] = i;
  }
  utilities::SaveXmlListItems(ar, name, nullptr, indices, [&](cereal::XMLOutputArchive& out, std::size_t i) {
    // The x values decide the length. With three xs and two ys the third point is written with y =
    // 0; ys beyond the last x are not written.
    out(cereal::make_nvp(xName, NumberText(xs[i])), cereal::make_nvp(yName, NumberText(i < ys.size() ? ys[i] : 0.0f)));
  });
}

// A number of the file read whole (ReadTurbineNumber), named by its field.
float LoadNumber(cereal::XMLInputArchive& ar, const char* name, const std::string& field) {
  // Taken as text so that ReadTurbineNumber judges all of it. Read as a float, cereal's own
  // conversion would accept "12abc" as 12.
  std::string text;
  ar(cereal::make_nvp(name, text));
  return ReadTurbineNumber(text, field);
}

// The field names of the model checks, with blanks for underscores.
std::string FieldName(const char* name) {
  // Turns "wind_speed" into "wind speed", so one element name serves both the lookup and the error
  // text.
  std::string field = name;
  std::replace(field.begin(), field.end(), '_', ' ');
  return field;
}

// Runs the reading of a part of the model, the part's name put before the
// field a refused number names.
template <typename TRead>
void InPart(const std::string& part, const TRead& read) {
  // Calls nest, each putting its part in front of what the inner one built, as in "power curve 2
  // wind speed 5" with the turbine's name before it. The message and code pass through unchanged.
  // A cereal::Exception, such as the one for an overlong list, is not caught here and gets no part
  // name.
  try {
    read();
  } catch (const callbacks::general_exception& e) {
    throw callbacks::general_exception(e.what(), part + " " + e.GetDetail(), e.GetCode());
  }
}

// Collects the points in local vectors and swaps them in at the end, so a refused number leaves
// `xs` and `ys` as they were and always equal in length when the call succeeds.
void LoadPointTable(cereal::XMLInputArchive& ar, const char* name, const char* xName, const char* yName,
                    std::vector<float>& xs, std::vector<float>& ys) {
  std::vector<float> readXs;
  std::vector<float> readYs;
  ForEachBoundedItem(ar, name, kMaxPoints, [&] {
    // Built before either push, so both numbers of a point carry the same position, counted from
    // 1: after two points the next are "wind speed 3" and "power output 3".
    std::string number(1, ' ');
    number += std::to_string(readXs.size() + 1);
    readXs.push_back(LoadNumber(ar, xName, FieldName(xName) + number));
    readYs.push_back(LoadNumber(ar, yName, FieldName(yName) + number));
  });
  xs.swap(readXs);
  ys.swap(readYs);
}

// LoadDate parses this text back, so a change of style must stay within what ParseISO8601DateTime
// reads.
std::string DateText(const SDateTime& value) {
  return date_time_functions::FormatDateTime(value, date_time_functions::kDateStyleISO, 5, '.', false, false);
}

SDateTime LoadDate(cereal::XMLInputArchive& ar, const char* name) {
  return date_time_functions::ParseISO8601DateTime(utilities::LoadXmlText(ar, name));
}

void SaveSource(cereal::XMLOutputArchive& ar, std::int32_t kind, const std::string& sourceText) {
  // Guards the index into kSourceKeys. The table is indexed by the kind's own value, so a new
  // source type needs its key at the matching place and the upper bound moved here and in
  // LoadSource.
  const bool known = kind > CTurbineProperties::SOURCE_OTHER && kind <= CTurbineProperties::SOURCE_OTHER_TABLES;
  InNode(ar, "source", [&] {
    ar.appendAttribute("type", known ? kSourceKeys[kind] : CTurbineProperties::GetSourceTypeText(kind).c_str());
    // For a known kind this text is only for people reading the file: LoadSource goes by the
    // "type" key and skips it. For SOURCE_OTHER it is the user's own text and is read back.
    ar.saveValue(kind == CTurbineProperties::SOURCE_OTHER ? sourceText : CTurbineProperties::GetSourceTypeText(kind));
  });
}

void LoadSource(cereal::XMLInputArchive& ar, std::int32_t& kind, std::string& sourceText) {
  InNode(ar, "source", [&] {
    const std::optional<std::string> key = utilities::GetXmlAttribute(ar, "type");
    // A missing or empty "type" leaves the kind as it was. Any other value starts as SOURCE_OTHER
    // and changes only on an exact match with a key, so an unfamiliar type keeps its text as free
    // text.
    if (key && !key->empty()) {
      kind = CTurbineProperties::SOURCE_OTHER;
      for (std::int32_t known = CTurbineProperties::SOURCE_MANUFACTURER_GRAPH;
           known <= CTurbineProperties::SOURCE_OTHER_TABLES; ++known) {
        if (*key == kSourceKeys[known]) {
          kind = known;
        }
      }
    }
    if (kind == CTurbineProperties::SOURCE_OTHER) {
      ar.loadValue(sourceText);
    }
  });
}

}  // namespace

void CTurbinePowerCurve::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("air_density", NumberText(m_fAirDensity)));
  SavePointTable(ar, "power_curve_table", "wind_speed", "power_output", m_afWindSpeeds, m_afPowerOutputs);
}

void CTurbinePowerCurve::load(cereal::XMLInputArchive& ar) {
  // Read whole before it is kept: the curve and its lookup never disagree.
  std::vector<float> windSpeeds;
  std::vector<float> powerOutputs;
  const float airDensity = LoadNumber(ar, "air_density", "air density");
  LoadPointTable(ar, "power_curve_table", "wind_speed", "power_output", windSpeeds, powerOutputs);
  m_fAirDensity = airDensity;
  // Both vectors go in through one call rather than by assignment, as the lookup has to follow the
  // points.
  SetPoints(std::move(windSpeeds), std::move(powerOutputs));
}

void CTurbineDeratingCurve::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("elevation", NumberText(m_fElevation)));
  static const std::vector<float> kNone;
  // Vectors of unequal length are written as an empty table. Passed on as they are, three
  // temperatures with two powers would gain a made-up third power of 0.
  const bool fits = m_afTemperatures.size() == m_afPowerOutputs.size();
  SavePointTable(ar, "temperature_derating_table", "temperature", "power_output", fits ? m_afTemperatures : kNone,
                 fits ? m_afPowerOutputs : kNone);
}

void CTurbineDeratingCurve::load(cereal::XMLInputArchive& ar) {
  // Set before the table is read. If the table is then refused, LoadFields drops the whole list
  // this curve stands in.
  m_fElevation = LoadNumber(ar, "elevation", "elevation");
  LoadPointTable(ar, "temperature_derating_table", "temperature", "power_output", m_afTemperatures,
                 m_afPowerOutputs);
}

// The name is a parameter because the same class writes both the cut-out and the restart list.
void CHighWindHysteresisSettings::save(cereal::XMLOutputArchive& ar, const char* name) const {
  utilities::SaveXmlListItems(ar, name, nullptr, m_aPoints,
                              [](cereal::XMLOutputArchive& out, const SHighWindHysteresisPoint& point) {
                                out(cereal::make_nvp("speed", NumberText(point.m_fSpeed)),
                                    cereal::make_nvp("averaging_time", NumberText(point.m_fAveragingTime)));
                              });
}

void CHighWindHysteresisSettings::load(cereal::XMLInputArchive& ar, const char* name) {
  std::vector<SHighWindHysteresisPoint> points;
  ForEachBoundedItem(ar, name, kMaxPoints, [&] {
    SHighWindHysteresisPoint point;
    // The position comes before the field here, since the caller's part name ends in the singular:
    // "cut-out condition" and "2 speed" give "cut-out condition 2 speed".
    const std::string number = std::to_string(points.size() + 1) + " ";
    point.m_fSpeed = LoadNumber(ar, "speed", number + "speed");
    point.m_fAveragingTime = LoadNumber(ar, "averaging_time", number + "averaging time");
    points.push_back(point);
  });
  m_aPoints.swap(points);
}

void CTurbineProperties::save(cereal::XMLOutputArchive& ar) const {
  ar(cereal::make_nvp("description", m_strDescription), cereal::make_nvp("manufacturer", m_strManufacturer),
     cereal::make_nvp("website", m_strWebsite), cereal::make_nvp("author", m_strAuthor));
  SaveSource(ar, m_eSourceType, m_strSourceText);
  ar(cereal::make_nvp("created", DateText(m_dtCreated)), cereal::make_nvp("last_modified", DateText(m_dtLastModified)),
     cereal::make_nvp("notes", m_strNotes), cereal::make_nvp("power_regulation_type", m_ePowerRegulationType),
     cereal::make_nvp("rated_power", NumberText(m_fRatedPower)),
     cereal::make_nvp("rotor_diameter", NumberText(m_fRotorDiameter)));
  // The items are all called "float"; LoadFields takes them by position, so their order is the
  // order of the heights.
  InNode(ar, "hub_heights", [&] {
    for (const float height : m_afHubHeights) {
      ar(cereal::make_nvp("float", NumberText(height)));
    }
  });
  utilities::SaveXmlList(ar, "power_curves", m_aPowerCurves);
  InNode(ar, "temperature_shutdown", [&] {
    ar(cereal::make_nvp("enable_temperature_shutdown", m_bEnableTemperatureShutdown),
       cereal::make_nvp("high_temperature_shutdown", NumberText(m_fHighTemperatureShutdown)),
       cereal::make_nvp("high_temperature_restart", NumberText(m_fHighTemperatureRestart)),
       cereal::make_nvp("low_temperature_shutdown", NumberText(m_fLowTemperatureShutdown)),
       cereal::make_nvp("low_temperature_restart", NumberText(m_fLowTemperatureRestart)));
  });
  InNode(ar, "temperature_derating", [&] {
    ar(cereal::make_nvp("enable_temperature_derating", m_bEnableTemperatureDerating));
    utilities::SaveXmlListItems(ar, "derating_curves", nullptr, m_aDeratingCurves,
                                [](cereal::XMLOutputArchive& out, const CTurbineDeratingCurve& curve) { curve.save(out); });
  });
  InNode(ar, "high_wind_hysteresis", [&] {
    ar(cereal::make_nvp("enable_high_wind_hysteresis", m_bEnableHighWindHysteresis));
    m_CutOutConditions.save(ar, "cut_out_conditions");
    m_RestartConditions.save(ar, "restart_conditions");
  });
}

void CTurbineProperties::load(cereal::XMLInputArchive& ar) {
  // Read ahead of the other fields because the description is needed for the prefix of their
  // errors.
  ar(cereal::make_nvp("description", m_strDescription), cereal::make_nvp("manufacturer", m_strManufacturer),
     cereal::make_nvp("website", m_strWebsite), cereal::make_nvp("author", m_strAuthor));
  // A refused number names the turbine as the model checks do.
  InPart("`" + m_strDescription + "`:", [&] { LoadFields(ar); });
  // Runs last, when all fields the checks may compare are in place, and outside InPart, so that
  // the turbine's name is not put in front twice. Fields are set as they are read, so after a
  // throw the object can hold a mix of old and new values.
  CheckTurbineModel(*this);
}

void CTurbineProperties::LoadFields(cereal::XMLInputArchive& ar) {
  // Elements tested with HasXmlChild may be absent, and their members then keep the values they
  // had. Those read without a test, such as the notes, rated power and hub heights, must be there.
  if (utilities::HasXmlChild(ar, "source")) {
    LoadSource(ar, m_eSourceType, m_strSourceText);
  }
  m_dtCreated = LoadDate(ar, "created");
  m_dtLastModified = LoadDate(ar, "last_modified");
  ar(cereal::make_nvp("notes", m_strNotes));
  if (utilities::HasXmlChild(ar, "power_regulation_type")) {
    ar(cereal::make_nvp("power_regulation_type", m_ePowerRegulationType));
  }
  m_fRatedPower = LoadNumber(ar, "rated_power", "rated power");
  m_fRotorDiameter = LoadNumber(ar, "rotor_diameter", "rotor diameter");
  std::vector<float> hubHeights;
  ForEachBoundedItem(ar, "hub_heights", kMaxCurves, [&] {
    std::string text;
    // The item is already open, so its text is read directly; LoadNumber would look for a named
    // child inside it.
    ar.loadValue(text);
    hubHeights.push_back(ReadTurbineNumber(text, "hub height " + std::to_string(hubHeights.size() + 1)));
  });
  m_afHubHeights.swap(hubHeights);
  if (utilities::HasXmlChild(ar, "power_curves")) {
    std::vector<CTurbinePowerCurve> curves;
    ForEachBoundedItem(ar, "power_curves", kMaxCurves, [&] {
      // The part name is built before emplace_back lengthens the list, so the first curve is
      // number 1.
      InPart("power curve " + std::to_string(curves.size() + 1), [&] { curves.emplace_back().load(ar); });
    });
    m_aPowerCurves.swap(curves);
    // Only a list that is present but empty gets a curve added; without the element the curves
    // stay as they were.
    if (m_aPowerCurves.empty()) {
      AddPowerCurve();
    }
  }
  if (utilities::HasXmlChild(ar, "temperature_shutdown")) {
    // Once the group is present, each of its four temperatures is required.
    InNode(ar, "temperature_shutdown", [&] {
      m_bEnableTemperatureShutdown = utilities::LoadXmlBool(ar, "enable_temperature_shutdown");
      m_fHighTemperatureShutdown = LoadNumber(ar, "high_temperature_shutdown", "high shutdown temperature");
      m_fHighTemperatureRestart = LoadNumber(ar, "high_temperature_restart", "high restart temperature");
      m_fLowTemperatureShutdown = LoadNumber(ar, "low_temperature_shutdown", "low shutdown temperature");
      m_fLowTemperatureRestart = LoadNumber(ar, "low_temperature_restart", "low restart temperature");
    });
  }
  if (utilities::HasXmlChild(ar, "temperature_derating")) {
    InNode(ar, "temperature_derating", [&] {
      m_bEnableTemperatureDerating = utilities::LoadXmlBool(ar, "enable_temperature_derating");
      std::vector<CTurbineDeratingCurve> curves;
      ForEachBoundedItem(ar, "derating_curves", kMaxCurves, [&] {
        InPart("derating curve " + std::to_string(curves.size() + 1), [&] { curves.emplace_back().load(ar); });
      });
      // Unlike the power curves, an empty list is kept as it is.
      m_aDeratingCurves.swap(curves);
    });
  }
  if (utilities::HasXmlChild(ar, "high_wind_hysteresis")) {
    InNode(ar, "high_wind_hysteresis", [&] {
      m_bEnableHighWindHysteresis = utilities::LoadXmlBool(ar, "enable_high_wind_hysteresis");
      InPart("cut-out condition", [&] { m_CutOutConditions.load(ar, "cut_out_conditions"); });
      InPart("restart condition", [&] { m_RestartConditions.load(ar, "restart_conditions"); });
    });
  }
}

}  // namespace aeolyx_engine_lib
