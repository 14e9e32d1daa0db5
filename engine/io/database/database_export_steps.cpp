// The steps of a new dataset's export transaction: the dataset record,
// its columns, values, flags and segments, calibration events, history,
// notes and reviewers.

#include <chrono>
#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_export_calls.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/stored_procedure_catalogue.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/workbookfiles/history_record_conversion.h"
#include "engine/io/workbookfiles/legacy/legacy_data_modification.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// The database's clock is the dataset's own: ticks go unchanged, without a
// zone.
SDateTime ExportedTimeOfStep(const CDataFrame& frame, std::int64_t step) {
  return SDateTime::FromTicks(frame.GetReferenceDate().GetTicks() + step * frame.GetTimeStep() * kTicksPerMicrosecond);
}

double SignedDegrees(double magnitude, char hemisphere, char positive) {
  return hemisphere == positive ? std::fabs(magnitude) : -std::fabs(magnitude);
}

}  // namespace

bool CDatabaseExporter::ExportDatasetProperties(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Exporting dataset properties...");
  const auto start = std::chrono::steady_clock::now();
  const CDataFrame& frame = *dataset.m_pDataFrame;
  // The database keeps whole minutes: a step of 10 seconds would be stored
  // as 0 and a step of 90 seconds as another step.
  if (frame.GetTimeStep() <= 0 || frame.GetTimeStep() % kMicrosecondsPerMinute != 0) {
    connection.ReportStatus("The time step of the `" + dataset.m_sDatasetID +
                            "` dataset is not a whole number of minutes, which the database cannot store.");
    throw callbacks::general_exception("ERROR_DB_TIME_STEP_NOT_WHOLE_MINUTES", dataset.m_sDatasetID, 3);
  }
  const SDataFrameMetadata& metadata = frame.GetMetadata();
  const CLocation& location = metadata.m_location;
  const std::string note = dataset.m_esUserNotes.IsEmpty() ? std::string() : dataset.m_esUserNotes.GetLastEvent();
  const std::int32_t heightUnits = metadata.m_iHeightUnits != 0 ? metadata.m_iHeightUnits : ToCode(EUnit::METRES);
  std::vector<WriteArgument> arguments{
      std::string(), dataset.m_sDatasetID, frame.GetDescription(), note,
      frame.GetReferenceDate().HasOffset() ? WriteArgument(frame.GetReferenceDate().GetOffsetOrZero())
                                           : WriteArgument(SNullArgument()),
      static_cast<std::int32_t>(frame.GetTimeStep() / kMicrosecondsPerMinute),
      static_cast<double>(metadata.m_displacementHeightSettings.GetDisplacementHeight()),
      static_cast<double>(location.m_fElevation),
      SignedDegrees(location.m_DD.m_dLongitude, location.m_DD.m_cLongitudeHemisphere, 'E'),
      SignedDegrees(location.m_DD.m_dLatitude, location.m_DD.m_cLatitudeHemisphere, 'N'),
      utilities::GetUnitText(heightUnits), utilities::GetUnitText(location.m_eElevationUnits)};
  for (const std::size_t permission : {0u, 1u, 2u, 4u, 5u, 6u, 7u}) {
    arguments.emplace_back(state.m_abPermissions[permission]);
  }
  std::vector<std::string> outputs;
  if (!CallWriteProcedure(connection, "aeolyx_AddOrUpdateDatasetR4", arguments, state.m_strReturnMessage, &outputs) ||
      outputs.empty() || outputs[0].empty() || outputs[0] == "<null>") {
    connection.ReportStatus("Failed to export dataset properties after " + ElapsedSince(start) + ".");
    return Failed();
  }
  state.m_strDatabaseID = outputs[0];
  connection.ReportStatus("Successfully exported dataset properties in " + ElapsedSince(start) + ".");
  return true;
}

bool CDatabaseExporter::ExportColumnProperties(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Exporting column properties...");
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t revision = connection.GetInterfaceVersion();
  const auto databaseIDOf = [&](const CDataColumn* column) -> std::string {
    if (column == nullptr) return {};
    const auto found = state.m_mapColumnDatabaseIDs.find(column->GetID());
    return found == state.m_mapColumnDatabaseIDs.end() ? std::string() : found->second;
  };
  const auto add = [&](const CDataColumn& column, const std::string& parents) {
    const float height = column.GetHeight(0.0f);
    const std::uint32_t color = column.GetBoolProperty(2) ? column.GetAutomaticColor() : column.GetCustomColor();
    std::vector<WriteArgument> arguments{state.m_strDatabaseID,
                                         std::string(),
                                         DatabaseColumnTypeCode(column.GetType(), revision),
                                         DatabaseColumnSubtypeCode(column.GetSubtype()),
                                         column.GetID(),
                                         static_cast<double>(height),
                                         column.GetUnitsText(),
                                         column.GetLabel(false),
                                         static_cast<std::int32_t>(color),
                                         parents,
                                         column.IsVisible()};
    std::vector<std::string> outputs;
    if (!CallWriteProcedure(connection, "aeolyx_AddOrUpdateColumnR2", arguments, state.m_strReturnMessage,
                            &outputs) ||
        outputs.empty() || outputs[0].empty() || outputs[0] == "<null>") {
      return false;
    }
    state.m_mapColumnDatabaseIDs[column.GetID()] = outputs[0];
    return true;
  };
  // Parents first, so that children and quality columns can name them.
  for (const auto& column : frame.GetColumnSlots()) {
    const bool tiWithSpeed = column->GetType() == 10 && column->GetLinkedColumn(LINK_TO_SPEED) != nullptr;
    if (column->GetSubtype() == 1 && column->GetType() != 1 && !tiWithSpeed && !add(*column, {})) return Failed();
  }
  for (const auto& column : frame.GetColumnSlots()) {
    if (!databaseIDOf(column.get()).empty() || column->GetType() == 1) continue;
    const CDataColumn* parent = column->GetLinkedColumn(LINK_TO_MEAN);
    if (parent == nullptr) parent = column->GetLinkedColumn(LINK_TO_SPEED);
    const std::string parentID = databaseIDOf(parent);
    if (parentID.empty()) {
      connection.ReportStatus("Could not find parent for the '" + column->GetID() +
                              "' column, skipped adding to database");
      connection.ReportError("WARNING_COULD_NOT_EXPORT_CHILD_COLUMN", column->GetID(), 1);
      continue;
    }
    if (!add(*column, parentID)) return Failed();
  }
  for (const auto& column : frame.GetColumnSlots()) {
    if (column->GetType() != 1 || !databaseIDOf(column.get()).empty()) continue;
    std::string described;
    for (const CDataColumn* target : column->GetLinkedColumns(LINK_TO_QUALIFIED)) {
      const std::string id = databaseIDOf(target);
      if (id.empty()) continue;
      described += (described.empty() ? "" : ",") + id;
    }
    if (!add(*column, described)) return Failed();
  }
  connection.ReportStatus("Successfully exported properties of " + std::to_string(state.m_mapColumnDatabaseIDs.size()) +
                          "columns in " + ElapsedSince(start) + ".");
  return true;
}

bool CDatabaseExporter::ExportNumericData(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  const auto start = std::chrono::steady_clock::now();
  connection.ReportStatus("Exporting time series data...");
  connection.MarkLogPosition();
  CODBCStatement statement(connection);
  if (!statement.Initialize("aeolyx_WriteDataPoint")) return Failed();
  CDatabaseInteractionWorkhorse workhorse(connection, &state.m_strReturnMessage);
  double points = 0;
  for (const auto& column : frame.GetColumnSlots()) {
    const auto known = state.m_mapColumnDatabaseIDs.find(column->GetID());
    if (known == state.m_mapColumnDatabaseIDs.end()) continue;
    const std::vector<float>& values = column->GetValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
      // A NaN is no value either: the database gets NULL, like the missing
      // value.
      const float value = values[i];
      const bool missing = value == MissingValue || std::isnan(value);
      const std::vector<WriteArgument> arguments{
          state.m_strDatabaseID, known->second, ExportedTimeOfStep(frame, static_cast<std::int64_t>(i)),
          missing ? WriteArgument(SNullArgument()) : WriteArgument(static_cast<double>(value))};
      if (!BindWriteArguments(statement, arguments) || !workhorse.ExecuteWriteProcedure(statement)) {
        connection.WriteToLog("Failed while attempting to write column with ID = `" + column->GetID() + "`");
        return Failed();
      }
      ++points;
    }
  }
  connection.DiscardLogSinceMark(true);
  if (connection.GetInterfaceVersion() >= 4 &&
      !CallWriteProcedure(connection, "aeolyx_WriteDataFollowUp", {state.m_strDatabaseID}, state.m_strReturnMessage)) {
    return Failed();
  }
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::string text = "Successfully exported time series data by data point in " + ElapsedSince(start) + ".";
  if (milliseconds > 0) {
    text += "  (" + utilities::FormatWithDecimalsNeeded(points / (static_cast<double>(milliseconds) / 1000.0), 2) +
            " datapoints/second)";
  }
  connection.ReportStatus(text);
  return true;
}

bool CDatabaseExporter::ExportFlags(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  const auto start = std::chrono::steady_clock::now();
  const CFlagManager& flags = frame.GetFlagManager();
  const SSpecialPurposeFlagIDs& special = flags.GetSpecialPurposeFlagIDs();
  for (const CFlag& flag : flags.GetFlagList()) {
    const std::vector<WriteArgument> arguments{state.m_strDatabaseID,
                                               std::string(),
                                               flag.m_sFlagID,
                                               flag.m_sDescription,
                                               static_cast<std::int32_t>(flag.m_iColor),
                                               flag.m_bIncludeInCalculations,
                                               flag.m_bDisplayInTimeSeriesGraphs,
                                               flag.m_sFlagID == special.m_idTowerShading,
                                               flag.m_sFlagID == special.m_idInvalidData,
                                               flag.m_sFlagID == special.m_idSynthesizedData};
    std::vector<std::string> outputs;
    if (!CallWriteProcedure(connection, "aeolyx_AddOrUpdateFlagR2", arguments, state.m_strReturnMessage, &outputs) ||
        outputs.empty() || outputs[0].empty()) {
      return Failed();
    }
    state.m_mapFlagDatabaseIDs[flag.m_sFlagID] = outputs[0];
  }
  std::size_t segments = 0;
  for (const auto& column : frame.GetColumnSlots()) {
    const auto columnID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    if (columnID == state.m_mapColumnDatabaseIDs.end()) continue;
    for (const auto& [flagID, chain] : column->GetFlaggedSegments().GetChains()) {
      const auto flagDatabaseID = state.m_mapFlagDatabaseIDs.find(flagID);
      if (flagDatabaseID == state.m_mapFlagDatabaseIDs.end()) continue;
      for (const CSegment& segment : chain.GetSegments()) {
        const std::vector<WriteArgument> arguments{state.m_strDatabaseID, flagDatabaseID->second, columnID->second,
                                                   ExportedTimeOfStep(frame, segment.m_iFirst),
                                                   ExportedTimeOfStep(frame, segment.m_iLast + 1)};
        if (!CallWriteProcedure(connection, "aeolyx_WriteFlaggedSegmentR2", arguments, state.m_strReturnMessage)) {
          return Failed();
        }
        ++segments;
      }
    }
  }
  connection.ReportStatus("Successfully exported " + std::to_string(flags.GetFlagList().size()) + " flags and " +
                          std::to_string(segments) + " flagged segments in " + ElapsedSince(start) + ".");
  return true;
}

bool CDatabaseExporter::ExportCalibrationEvents(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  if (connection.GetInterfaceVersion() < 6) return true;
  const SDateTime end = ExportedTimeOfStep(frame, static_cast<std::int64_t>(frame.GetNumberOfTimeSteps()));
  for (const auto& column : frame.GetColumnSlots()) {
    const auto columnID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    if (columnID == state.m_mapColumnDatabaseIDs.end()) continue;
    const auto events = column->GetCalibrationEvents();
    // A column without events has nothing to write; it does not end the
    // export.
    if (events.IsEmpty()) continue;
    for (auto it = events.GetEvents().begin(); it != events.GetEvents().end(); ++it) {
      const auto next = std::next(it);
      const CCalibrationEvent& event = it->second;
      const std::vector<WriteArgument> arguments{
          state.m_strDatabaseID,
          columnID->second,
          SDateTime::FromTicks(it->first),
          next == events.GetEvents().end() ? end : SDateTime::FromTicks(next->first),
          static_cast<double>(event.m_fOffset),
          static_cast<double>(event.m_fScale),
          static_cast<double>(event.m_fBoomOrientation),
          event.m_sSerialNumber};
      if (!CallWriteProcedure(connection, "aeolyx_WriteCalibrationEventR2", arguments, state.m_strReturnMessage)) {
        return Failed();
      }
    }
  }
  return true;
}

bool CDatabaseExporter::ExportDatasetHistory(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::uint64_t revision = connection.GetInterfaceVersion();
  const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
  // The revisions the database holds already are not written again.
  const std::int64_t inDatabase = dataset.m_pDatabaseLink ? dataset.m_pDatabaseLink->m_iRevisionsSaved : 0;
  const auto saved = static_cast<std::size_t>(std::max<std::int64_t>(0, inDatabase));
  // The newest history procedure of the catalogue serves revision 8 too.
  const std::string procedure = revision >= 6   ? "aeolyx_WriteDocumentHistoryEventR3"
                                : revision >= 4 ? "aeolyx_WriteDocumentHistoryEventR2"
                                                : "aeolyx_WriteDocumentHistoryEvent";
  for (std::size_t i = saved; i < revisions.size(); ++i) {
    const LegacyFileOpen::CLegacyDataModification record =
        LegacyModificationFromRevision(revisions[i], connection.GetReceiver());
    std::string columns;
    for (std::size_t c = 0; c < record.m_asDataColumns.size(); ++c) {
      columns += (c == 0 ? "" : record.m_sValueSeparator) + record.m_asDataColumns[c];
    }
    std::vector<WriteArgument> arguments{static_cast<std::int32_t>(i + 1),
                                         state.m_strDatabaseID,
                                         record.m_nType,
                                         record.m_sUser,
                                         revisions[i].m_sDescription,
                                         SDateTime(std::nullopt, record.m_dtModified.ToTimePoint()),
                                         SDateTime(std::nullopt, record.m_dtStart.ToTimePoint()),
                                         SDateTime(std::nullopt, record.m_dtEnd.ToTimePoint()),
                                         record.m_nTimeSteps,
                                         columns,
                                         record.m_sText1,
                                         record.m_sText2};
    if (revision >= 4) arguments.emplace_back(record.GetValuesText());
    const std::vector<std::uint8_t>* bytes = revision >= 6 ? &record.m_acPackedData : nullptr;
    if (!CallWriteProcedure(connection, procedure, arguments, state.m_strReturnMessage, nullptr, bytes)) {
      return Failed();
    }
  }
  return true;
}

bool CDatabaseExporter::ExportUserNotes(const CDataset& dataset, SDatasetExportState& state) {
  if (m_pConnection->GetInterfaceVersion() < 5 || dataset.m_esUserNotes.IsEmpty()) return true;
  return CallWriteProcedure(*m_pConnection, "aeolyx_WriteDocumentHistoryNotes",
                            {state.m_strDatabaseID, dataset.m_esUserNotes.GetLastEvent()}, state.m_strReturnMessage) ||
         Failed();
}

bool CDatabaseExporter::ExportReviewerInfo(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  if (connection.GetInterfaceVersion() < 5 || dataset.m_esReviewerEvents.IsEmpty()) return true;
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const std::int64_t first = ExportedTimeOfStep(frame, 0).GetTicks();
  const std::int64_t last =
      ExportedTimeOfStep(frame, static_cast<std::int64_t>(frame.GetNumberOfTimeSteps())).GetTicks();
  const auto& events = dataset.m_esReviewerEvents.GetEvents();
  for (auto it = events.begin(); it != events.end(); ++it) {
    const auto next = std::next(it);
    const std::int64_t from = std::max(first, it->first);
    const std::int64_t to = std::min(last, next == events.end() ? last : next->first);
    if (to <= from) continue;
    if (!CallWriteProcedure(connection, "aeolyx_WriteReviewerInfo",
                            {state.m_strDatabaseID, it->second, SDateTime::FromTicks(from), SDateTime::FromTicks(to)},
                            state.m_strReturnMessage)) {
      return Failed();
    }
  }
  return true;
}

bool CDatabaseExporter::CallWriteConclusion(SDatasetExportState& state) {
  if (!FindStoredProcedure(m_pConnection->GetInterfaceVersion(), "aeolyx_WriteConcluded")) return true;
  return CallWriteProcedure(*m_pConnection, "aeolyx_WriteConcluded", {state.m_strDatabaseID, m_strUserName},
                            state.m_strReturnMessage) ||
         Failed();
}

}  // namespace aeolyx_engine_lib
