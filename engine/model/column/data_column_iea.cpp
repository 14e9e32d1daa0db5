// The IEA Task 43 measurement point as one column with its statistic
// columns.
#include <cereal/archives/json.hpp>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/import/iea_task43_identifiers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {
namespace {

// What the latest logger configuration of a point says about its columns.
struct SLoggerConfiguration {
  SDateTime m_dtFrom;
  // Holds the file's unit ID as text beside the unit code, so the text is still there for the
  // fallback when the code does not fit the column type.
  SUnits m_units;
  std::vector<std::pair<std::string, std::string>> m_aColumns;  // column name, statistic ID
};

// Cereal throws when the named member is absent, so optional members are tested with TrySearch
// before they are read through this.
std::string LoadText(cereal::JSONInputArchive& ar, const char* name) {
  std::string text;
  ar(cereal::make_nvp(name, text));
  return text;
}

void MissingNode(const char* message) { throw cereal::Exception(message); }

}  // namespace

// Fills this column from the measurement point the archive stands on and appends a new column for
// each further statistic of the latest logger configuration. The column must already belong to a
// frame, which decides whether IDs are free. The new columns get the same frame pointer but no
// links, and the caller receives their ownership.
void CDataColumn::LoadIEATask43(cereal::JSONInputArchive& ar,
                                std::vector<std::unique_ptr<CDataColumn>>& statisticColumns) {
  const std::string name = LoadText(ar, "name");
  IDForWriting() = m_pDataFrame->IsColumnIDAvailable(name) ? name : m_pDataFrame->MakeUniqueColumnID(name);
  // The station type wins when a point has both members.
  const char* typeMember =
      utilities::TrySearch(ar, "measurement_station_type_id") ? "measurement_station_type_id" : "measurement_type_id";
  // The type must be set before the configurations are read, because the unit lookup and the unit
  // check below depend on it.
  m_iType = GetMeasurementTypeFromIEAID(LoadText(ar, typeMember));
  m_iSubtype = ToCode(EMeasurementSubtype::MEAN);
  float height = 0.0f;
  utilities::LoadJsonFloat(ar, "height_m", height);
  SetNumericProperty(HEIGHT, height);

  if (!utilities::TrySearch(ar, "logger_measurement_config")) {
    MissingNode("The 'logger_measurement_config' is a mandatory part of the IEA Task 43 JSON schema.");
  }
  bool haveLatest = false;
  SLoggerConfiguration latest;
  utilities::LoadJsonArray(ar, "logger_measurement_config", [&] {
    // Members absent from the configuration leave the event at its default values.
    CCalibrationEvent event;
    if (utilities::TrySearch(ar, "slope")) {
      utilities::LoadJsonFloat(ar, "slope", event.m_fScale);
    }
    if (utilities::TrySearch(ar, "offset")) {
      utilities::LoadJsonFloat(ar, "offset", event.m_fOffset);
    }
    if (utilities::TrySearch(ar, "serial_number")) {
      event.m_sSerialNumber = LoadText(ar, "serial_number");
    }
    SLoggerConfiguration configuration;
    if (utilities::TrySearch(ar, "measurement_units_id")) {
      configuration.m_units.m_sUnits = LoadText(ar, "measurement_units_id");
    }
    configuration.m_units.m_iUnits = GetUnitFromIEAID(configuration.m_units.m_sUnits, m_iType, 0);
    const std::string from = LoadText(ar, "date_from");
    configuration.m_dtFrom = date_time_functions::ParseISO8601DateTime(from);
    if (!configuration.m_dtFrom.IsValid()) {
      throw cereal::Exception("Could not interpret `" + from + "` as a date.");
    }
    if (utilities::TrySearch(ar, "logger_stated_boom_orientation_deg")) {
      utilities::LoadJsonFloat(ar, "logger_stated_boom_orientation_deg", event.m_fBoomOrientation);
    }
    if (!utilities::TrySearch(ar, "column_name")) {
      MissingNode("The 'column_name' node is a mandatory part of the IEA Task 43 JSON schema.");
    }
    utilities::LoadJsonArray(ar, "column_name", [&] {
      // Read into a local first: function arguments have no fixed order of evaluation, and this
      // keeps the name ahead of the statistic ID.
      std::string columnName = LoadText(ar, "column_name");
      configuration.m_aColumns.emplace_back(std::move(columnName), LoadText(ar, "statistic_type_id"));
    });
    // Each configuration adds its calibration event, while units and column names are kept from
    // the latest one alone.
    m_calibrationEvents.AddEvent(event, configuration.m_dtFrom);
    // The array need not be in date order: with starts in 2019, 2021 and 2020 the second entry
    // stays. Of two equal dates the first one read stays.
    if (!haveLatest || date_time_functions::IsBefore(latest.m_dtFrom, configuration.m_dtFrom)) {
      latest = std::move(configuration);
      haveLatest = true;
    }
  });
  if (!haveLatest) {
    MissingNode("Did not find any valid items in the 'logger_measurement_config' array in the IEA Task 43 JSON file.");
  }

  // A code of 0, or one foreign to the column type, is replaced by units built from the file's
  // text for that type.
  m_units = latest.m_units.m_iUnits != 0 && IsUnitOfColumnType(latest.m_units, m_iType)
                ? latest.m_units
                : MakeUnitsForColumnType(latest.m_units.m_sUnits, m_iType);

  for (const auto& [columnName, statisticID] : latest.m_aColumns) {
    const SIEAStatisticRecord statistic = GetIEAStatistic(statisticID);
    // A mean without a type override is this column itself, so it yields no new column.
    if (statistic.m_iTypeOverride == 0 && statistic.m_iSubtype == ToCode(EMeasurementSubtype::MEAN)) {
      // A longer free name becomes the ID and the former ID becomes the label: "WS" with the
      // logger column "WS_80m_Avg" ends as ID "WS_80m_Avg", label "WS". The label is set first
      // because it needs the old ID.
      if (m_pDataFrame->IsColumnIDAvailable(columnName) && columnName.size() > m_idColumn.size()) {
        SetTextProperty(CUSTOM_LABEL, m_idColumn);
        IDForWriting() = columnName;
      }
      continue;
    }
    auto column = std::make_unique<CDataColumn>();
    column->IDForWriting() = columnName;
    column->SetTextProperty(CUSTOM_LABEL, columnName);
    if (statistic.m_iTypeOverride != 0) {
      column->m_iType = statistic.m_iTypeOverride;
      column->m_calibrationEvents = m_calibrationEvents;
      column->m_units = SUnits{statistic.m_iTypeOverride == ToCode(EMeasurementType::TI) ? ToCode(EUnit::UNITLESS)
                                                                                         : ToCode(EUnit::NOT_AVAILABLE),
                               ""};
      // Columns of other overriding types get no height here.
      if (statistic.m_iTypeOverride == ToCode(EMeasurementType::QUALITY) ||
          statistic.m_iTypeOverride == ToCode(EMeasurementType::TI)) {
        column->SetNumericProperty(HEIGHT, GetHeight());
      }
    } else {
      column->m_iType = m_iType;
      column->m_units = m_units;
      column->SetNumericProperty(HEIGHT, GetHeight());
    }
    column->m_iSubtype = statistic.m_iSubtype;
    column->m_pDataFrame = m_pDataFrame;
    statisticColumns.push_back(std::move(column));
  }
}

}  // namespace aeolyx_engine_lib
