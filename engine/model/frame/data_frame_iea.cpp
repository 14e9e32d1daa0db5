// The IEA Task 43 station object as one data frame.
#include <cereal/archives/json.hpp>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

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
  if (column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return LINK_TO_STATISTIC;
  }
  if (column.GetMeasurementType() == EMeasurementType::QUALITY) {
    return LINK_TO_QUALITY;
  }
  return column.GetMeasurementType() == EMeasurementType::TI ? LINK_TO_TI : LINK_NONE;
}

void LoadLocation(cereal::JSONInputArchive& ar, CLocation& location) {
  try {
    double latitude = 0.0;
    double longitude = 0.0;
    utilities::LoadJsonFloat(ar, "latitude_ddeg", latitude);
    utilities::LoadJsonFloat(ar, "longitude_ddeg", longitude);
    // A point off the globe is no location: the file's location stays unset.
    if (!(std::fabs(latitude) <= 90.0 && std::fabs(longitude) <= 180.0)) {
      return;
    }
    location.SetLatitude(std::fabs(latitude), latitude < 0.0 ? 'S' : 'N');
    location.SetLongitude(std::fabs(longitude), longitude < 0.0 ? 'W' : 'E');
  } catch (const cereal::Exception&) {
    std::string latitude;
    std::string longitude;
    ar(cereal::make_nvp("latitude_ddeg", latitude), cereal::make_nvp("longitude_ddeg", longitude));
    location.ParseLatitude(latitude);
    location.ParseLongitude(longitude);
  }
}

}  // namespace

void CDataFrame::LoadIEATask43(cereal::JSONInputArchive& ar) {
  ar(cereal::make_nvp("name", m_metadata.m_sNickname));
  m_metadata.m_iNicknameSourceLevel = SDataFrameMetadata::SET_EXPLICITLY;
  LoadLocation(ar, m_metadata.m_location);
  std::string stationType;
  ar(cereal::make_nvp("measurement_station_type_id", stationType));
  m_metadata.m_eStationType = static_cast<std::int32_t>(StationTypeFromIEAID(stationType));
  // Notes count only right after the station type.
  const char* next = ar.getNodeName();
  if (next != nullptr && std::strcmp(next, "notes") == 0) {
    ar(cereal::make_nvp("notes", m_metadata.m_sSiteDescription));
  }
  std::string updated;
  ar(cereal::make_nvp("update_at", updated));
  if (!utilities::TrySearch(ar, "measurement_point")) {
    throw cereal::Exception("The 'measurement_point' node is a mandatory part of the IEA Task 43 JSON schema.");
  }

  utilities::LoadJsonArray(ar, "measurement_point", [this, &ar] {
    auto column = std::make_unique<CDataColumn>();
    column->GetDataFrameForWriting(CModelWriteKey()) = this;
    std::vector<std::unique_ptr<CDataColumn>> statistics;
    column->LoadIEATask43(ar, statistics);
    if (m_apColumns.empty() && !column->GetOwnCalibrationEvents().IsEmpty()) {
      const std::int64_t newest = column->GetOwnCalibrationEvents().GetEvents().rbegin()->first;
      SetTimeContext(CTimeContext(SDateTime::FromTicks(newest), kMicrosecondsPerTenMinutes));
    }
    CDataColumn* main = column.get();
    m_apColumns.push_back(std::move(column));
    for (std::unique_ptr<CDataColumn>& statistic : statistics) {
      if (!IsColumnIDAvailable(statistic->GetID())) {
        statistic->GetIDForWriting(CModelWriteKey()) = MakeUniqueColumnID(statistic->GetID());
      }
      CDataColumn* added = statistic.get();
      m_apColumns.push_back(std::move(statistic));
      if (const std::int32_t kind = LinkKindOfStatistic(*added); kind != LINK_NONE) {
        main->AddLink(kind, added, true);
      }
    }
  });
  UpdateAutomaticColumnNames();
}

}  // namespace aeolyx_engine_lib
