// The IEA Task 43 station object as one data frame.
#include <cereal/archives/json.hpp>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/import/iea_task43_identifiers.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

// The match is exact and case-sensitive. A floating lidar becomes a plain LIDAR here, so a station
// written out again says "lidar".
EDatasetType StationTypeFromIEAID(const std::string& id) {
  if (id == "mast") {
    return EDatasetType::TMT;
  }
  if (id == "lidar" || id == "floating_lidar") {
    return EDatasetType::LIDAR;
  }
  if (id == "sodar") {
    return EDatasetType::SODAR;
  }
  return EDatasetType::MS;  // "solar" and every other station
}

// The link from a point's column to one of its statistic columns.
std::int32_t LinkKindOfStatistic(const CDataColumn& column) {
  // The subtype is tested first, so a standard deviation of a turbulence intensity is a plain
  // statistic. Only means go on to the quality and TI tests, and a mean of another type gets no
  // link.
  if (column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return LINK_TO_STATISTIC;
  }
  if (column.GetMeasurementType() == EMeasurementType::QUALITY) {
    return LINK_TO_QUALITY;
  }
  return column.GetMeasurementType() == EMeasurementType::TI ? LINK_TO_TI : LINK_NONE;
}

// One coordinate of the station onto the location: signed decimal degrees
// within the data model's range, or a text in any form the location reads.
// False, the location unchanged, for a member absent, null (when the
// archive passes over nulls) or giving no coordinate.
bool LoadCoordinate(cereal::JSONInputArchive& ar, const char* name, bool latitude, CLocation& location) {
  // The search moves the archive to the member, so the coordinates may stand anywhere in the
  // station object.
  if (!utilities::TrySearch(ar, name)) {
    return false;
  }
  double degrees = 0.0;
  try {
    // With no name given, the number is read where the search has left the archive.
    if (!utilities::LoadJsonFloat(ar, nullptr, degrees)) {
      return false;
    }
  } catch (const cereal::Exception&) {
    // The member is there but is not a number, so it is read again by name as text. If that fails
    // too, the exception goes on to the caller.
    std::string text;
    ar(cereal::make_nvp(name, text));
    return latitude ? location.ParseLatitude(text) : location.ParseLongitude(text);
  }
  // Written as a negated "<=" so that NaN, for which every comparison is false, is turned away as
  // well. 95 is refused as a latitude but passes as a longitude.
  if (!(std::fabs(degrees) <= (latitude ? 90.0 : 180.0))) {
    return false;
  }
  if (latitude) {
    // The location keeps a size and a hemisphere letter, not a sign: -33.5 is stored as 33.5 and
    // 'S', and 0 counts as 'N'.
    location.SetLatitude(std::fabs(degrees), degrees < 0.0 ? 'S' : 'N');
  } else {
    location.SetLongitude(std::fabs(degrees), degrees < 0.0 ? 'W' : 'E');
  }
  return true;
}

// A point needs both coordinates: without either the file's location stays
// not known, never a place on the equator or the prime meridian.
void LoadLocation(cereal::JSONInputArchive& ar, CLocation& location) {
  // Both coordinates go into a copy, which replaces the location only when both were read. A
  // latitude of 53 with a null longitude changes nothing.
  CLocation read = location;
  const bool latitude = LoadCoordinate(ar, "latitude_ddeg", true, read);
  if (LoadCoordinate(ar, "longitude_ddeg", false, read) && latitude) {
    location = read;
  }
}

// ISO 8601 with the "T" and seconds, in the value's own wall clock.
std::string IEADateTimeText(const SDateTime& value) {
  return date_time_functions::FormatDateTime(value, date_time_functions::kDateStyleISO, 5, 'T', false, false);
}

const char* IEAStationTypeID(std::int32_t stationType) {
  switch (static_cast<EDatasetType>(stationType)) {
    case EDatasetType::LIDAR: return "lidar";
    case EDatasetType::SODAR: return "sodar";
    default: return "mast";
  }
}

// One logger configuration per calibration event, each active until the
// next one; the last is still active (null end). The point's own column
// records the average, its statistic columns the rest.
void WriteMeasurementPoint(cereal::JSONOutputArchive& ar, const CDataColumn& column) {
  ar(cereal::make_nvp("name", column.GetID()),
     cereal::make_nvp("measurement_type_id", std::string(GetIEAMeasurementTypeID(column.GetType()))));
  // The data model's null for a height not known (a shear parameter's).
  if (const std::optional<float> height = column.GetKnownHeightInMetres()) {
    ar(cereal::make_nvp("height_m", static_cast<double>(*height)));
  } else {
    ar(cereal::make_nvp("height_m", nullptr));
  }
  const SUnits& units = column.GetUnits();
  const std::string unitID(GetIEAUnitID(units.m_iUnits, units.m_sUnits));
  // The first entry is the point's own column, always as "avg". The statistic columns follow it,
  // and each logger configuration below repeats the whole list.
  std::vector<std::pair<std::string, std::string>> names{{column.GetID(), "avg"}};
  for (const CDataColumn* statistic : column.GetLinkedColumns(LINK_TO_STATISTIC)) {
    const std::string_view id = GetIEAStatisticTypeID(statistic->GetSubtype());
    // A statistic with no identifier in the IEA vocabulary is left out.
    if (!id.empty()) {
      names.emplace_back(statistic->GetID(), std::string(id));
    }
  }
  // Only the column's own events are written. A column without any gets an empty array, not a
  // missing member.
  const CEventSequence<CCalibrationEvent>& events = column.GetOwnCalibrationEvents();
  ar.setNextName("logger_measurement_config");
  // In cereal a name set by setNextName goes to the next node, and makeArray turns the node just
  // started into an array. Each startNode needs its finishNode, or what follows lands inside the
  // wrong node.
  ar.startNode();
  ar.makeArray();
  for (auto event = events.GetEvents().begin(); event != events.GetEvents().end(); ++event) {
    const CCalibrationEvent& calibration = event->second;
    ar.startNode();
    ar(cereal::make_nvp("slope", static_cast<double>(calibration.m_fScale)),
       cereal::make_nvp("offset", static_cast<double>(calibration.m_fOffset)),
       cereal::make_nvp("measurement_units_id", unitID));
    if (!calibration.m_sSerialNumber.empty()) {
      ar(cereal::make_nvp("serial_number", calibration.m_sSerialNumber));
    }
    ar(cereal::make_nvp("logger_stated_boom_orientation_deg", static_cast<double>(calibration.m_fBoomOrientation)),
       cereal::make_nvp("date_from", IEADateTimeText(events.GetInstant(event->first))));
    const auto next = std::next(event);
    // The end of one configuration is the start of the next. Events on 1 January and 1 June give
    // one from January to June and one from June to null.
    if (next == events.GetEvents().end()) {
      ar(cereal::make_nvp("date_to", nullptr));
    } else {
      ar(cereal::make_nvp("date_to", IEADateTimeText(events.GetInstant(next->first))));
    }
    ar.setNextName("column_name");
    ar.startNode();
    ar.makeArray();
    for (const auto& [name, statistic] : names) {
      ar.startNode();
      ar(cereal::make_nvp("column_name", name), cereal::make_nvp("statistic_type_id", statistic));
      ar.finishNode();
    }
    // Closes the "column_name" array; the call after it closes the configuration object.
    ar.finishNode();
    ar.finishNode();
  }
  ar.finishNode();
}

}  // namespace

void CDataFrame::WriteIEATask43Station(cereal::JSONOutputArchive& ar) const {
  ar(cereal::make_nvp("name", GetDatasetID()));
  const CLocation& location = m_metadata.m_location;
  // Without a known location both members are left out, which LoadLocation reads as no location
  // given.
  if (location.IsKnown()) {
    const double latitude = location.m_DD.m_cLatitudeHemisphere == 'S' ? -location.m_DD.m_dLatitude
                                                                        : location.m_DD.m_dLatitude;
    double longitude = location.m_DD.m_cLongitudeHemisphere == 'W' ? -location.m_DD.m_dLongitude
                                                                    : location.m_DD.m_dLongitude;
    // East counted round to 360 is west in the data model's range.
    if (longitude > 180.0) {
      // For example 190 E becomes -170.
      longitude -= 360.0;
    }
    ar(cereal::make_nvp("latitude_ddeg", latitude), cereal::make_nvp("longitude_ddeg", longitude));
  }
  ar(cereal::make_nvp("measurement_station_type_id", std::string(IEAStationTypeID(m_metadata.m_eStationType))));
  if (!m_metadata.m_sSiteDescription.empty()) {
    ar(cereal::make_nvp("notes", m_metadata.m_sSiteDescription));
  }
  // The time comes from the newest revision, the last in the stack. A frame without a dataset, or
  // whose dataset has no revisions, writes none.
  if (m_pDataset != nullptr && !m_pDataset->m_revisionStack.m_aRevisions.empty()) {
    ar(cereal::make_nvp("update_at", IEADateTimeText(m_pDataset->m_revisionStack.m_aRevisions.back().m_dtCreated)));
  }
  ar.setNextName("measurement_point");
  ar.startNode();
  ar.makeArray();
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    // Only measured means become points. Other statistics go out through the links of their mean
    // column in WriteMeasurementPoint, and empty slots are passed over.
    if (column != nullptr && !column->IsCalculated() &&
        column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
      ar.startNode();
      WriteMeasurementPoint(ar, *column);
      ar.finishNode();
    }
  }
  ar.finishNode();
}

void CDataFrame::LoadIEATask43(cereal::JSONInputArchive& ar) {
  // cereal throws if a member named like this is absent, so the name is mandatory, as is the
  // station type below.
  ar(cereal::make_nvp("name", m_metadata.m_sNickname));
  // The name is written past SetNickname, so its level has to be set by hand. With this level, a
  // later LEVEL_2 nickname is refused.
  m_metadata.m_iNicknameSourceLevel = SDataFrameMetadata::SET_EXPLICITLY;
  LoadLocation(ar, m_metadata.m_location);
  std::string stationType;
  ar(cereal::make_nvp("measurement_station_type_id", stationType));
  m_metadata.m_eStationType = static_cast<std::int32_t>(StationTypeFromIEAID(stationType));
  // Notes count only right after the station type.
  const char* next = ar.getNodeName();
  // getNodeName can give null, when there is no named member left, and strcmp must not get one.
  if (next != nullptr && std::strcmp(next, "notes") == 0) {
    ar(cereal::make_nvp("notes", m_metadata.m_sSiteDescription));
  }
  if (utilities::TrySearch(ar, "update_at")) {
    std::string updated;
    ar(cereal::make_nvp("update_at", updated));
  }
  if (!utilities::TrySearch(ar, "measurement_point")) {
    throw cereal::Exception("The 'measurement_point' node is a mandatory part of the IEA Task 43 JSON schema.");
  }

  utilities::LoadJsonArray(ar, "measurement_point", [this, &ar] {
    auto column = std::make_unique<CDataColumn>();
    // The column gets its frame before it loads, so that it has one to refer to while it reads the
    // point.
    column->GetDataFrameForWriting(CModelWriteKey()) = this;
    std::vector<std::unique_ptr<CDataColumn>> statistics;
    column->LoadIEATask43(ar, statistics);
    // Only the first point can set the time context, since the column list is empty just once. The
    // events are ordered by time, so the last key is the newest. If the first point has no events,
    // later points do not set the context in its place.
    if (m_apColumns.empty() && !column->GetOwnCalibrationEvents().IsEmpty()) {
      const std::int64_t newest = column->GetOwnCalibrationEvents().GetEvents().rbegin()->first;
      SetTimeContext(CTimeContext(SDateTime::FromTicks(newest), kMicrosecondsPerTenMinutes));
    }
    // The raw pointer is taken before the move. It stays good while the list grows, because the
    // vector moves the owning pointers and not the columns.
    CDataColumn* main = column.get();
    m_apColumns.push_back(std::move(column));
    // Each change of the list needs a new stamp at once, so that whoever remembers the old one,
    // including between two additions, sees that the list has changed.
    m_uColumnListStamp = TakeNewChangeStamp();
    for (std::unique_ptr<CDataColumn>& statistic : statistics) {
      // Checked before the statistic joins the list, so it cannot clash with itself, but after its
      // main column and earlier statistics have joined, so a clash with those is found.
      if (!IsColumnIDAvailable(statistic->GetID())) {
        statistic->GetIDForWriting(CModelWriteKey()) = MakeUniqueColumnID(statistic->GetID());
      }
      CDataColumn* added = statistic.get();
      m_apColumns.push_back(std::move(statistic));
      m_uColumnListStamp = TakeNewChangeStamp();
      if (const std::int32_t kind = LinkKindOfStatistic(*added); kind != LINK_NONE) {
        main->AddLink(kind, added, true);
      }
    }
  });
  // Runs once all columns and links are in place, not per point.
  UpdateAutomaticColumnNames();
}

}  // namespace aeolyx_engine_lib
