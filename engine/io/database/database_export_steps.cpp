// The steps of a new dataset's export transaction: the dataset record,
// its columns, values, flags and segments, calibration events, history,
// notes and reviewers.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_export_calls.h"
#include "engine/io/database/database_export_step_helpers.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_product.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/io/database/odbc_statement.h"
#include "engine/io/database/stored_procedure_catalogue.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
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
#include "engine/vocabulary/site/location.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/event_sequence.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

double SignedDegrees(double magnitude, char hemisphere, char positive) {
  return hemisphere == positive ? std::fabs(magnitude) : -std::fabs(magnitude);
}

// The permissions the dataset procedure takes and answers, in its order.
constexpr std::array<std::size_t, 7> kWrittenPermissions{
    static_cast<std::size_t>(EDatasetPermission::ChangeDatasetInfo),
    static_cast<std::size_t>(EDatasetPermission::ChangeNumericData),
    static_cast<std::size_t>(EDatasetPermission::ChangeColumnProperties),
    static_cast<std::size_t>(EDatasetPermission::ChangeDataStructure),
    static_cast<std::size_t>(EDatasetPermission::ChangeFlagProperties),
    static_cast<std::size_t>(EDatasetPermission::ChangeFlaggedSegments),
    static_cast<std::size_t>(EDatasetPermission::ChangeCalibrationConstants)};

}  // namespace

// The frame's time step is in microseconds and is scaled to ticks here: with a step of 600,000,000
// (ten minutes), step 3 lies 30 minutes after the reference date. The step is not checked against
// the frame's length, and callers rely on that: the number of time steps, passed as a step, gives
// the exclusive end of the data.
SDateTime ExportedTimeOfStep(const CDataFrame& frame, std::int64_t step) {
  return SDateTime::FromTicks(frame.GetReferenceDate().GetTicks() + step * frame.GetTimeStep() * kTicksPerMicrosecond);
}

// A null column and an unknown one both give the empty text, so the result of a link lookup can be
// passed in without a check. The map is filled as ExportColumnProperties adds columns, so the
// answer depends on how far that step has come.
std::string ColumnDatabaseID(const SDatasetExportState& state, const CDataColumn* column) {
  if (column == nullptr) return {};
  const auto found = state.m_mapColumnDatabaseIDs.find(column->GetID());
  return found == state.m_mapColumnDatabaseIDs.end() ? std::string() : found->second;
}

// The separator is put before an ID only once the text holds something, so a described column
// without an ID leaves no stray comma: IDs "12", none and "15" give "12,15".
std::string DescribedColumnIDs(const CDataColumn& quality, const SDatasetExportState& state) {
  std::string described;
  for (const CDataColumn* target : quality.GetLinkedColumns(LINK_TO_QUALIFIED)) {
    const std::string id = ColumnDatabaseID(state, target);
    if (!id.empty()) described += (described.empty() ? "" : ",") + id;
  }
  return described;
}

// The order of the tests matters: the expression is known to exist before at() looks it up, which
// would throw for a missing key. A vane whose associated column turns out to be the vane itself
// counts as having no picked speed.
const CDataColumn* PickedSpeedOfVane(const CDataColumn& column) {
  if (column.GetMeasurementType() != EMeasurementType::WD ||
      column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN ||
      !column.HasColumnExpression(ASSOCIATED_HWS_COLUMN) ||
      !column.GetColumnExpressions().at(ASSOCIATED_HWS_COLUMN).IsSingleColumn()) {
    return nullptr;
  }
  const CDataColumn* speed = column.GetAssociatedColumn();
  return speed != &column ? speed : nullptr;
}

// An expression that names more than one column makes this false, while PickedSpeedOfVane gives
// null for it too. Such a vane is neither case, and FamilyOfMean then falls back to its plain
// database ID.
bool IsVaneWithoutSpeed(const CDataColumn& column) {
  return column.GetMeasurementType() == EMeasurementType::WD &&
         column.GetMeasurementSubtype() == EMeasurementSubtype::MEAN && !column.HasLinkOfKind(LINK_TO_MEAN) &&
         !column.HasColumnExpression(ASSOCIATED_HWS_COLUMN);
}

// The vane forms are built from the mean's own column ID, so they are available before the mean
// itself has been added. The plain form is the mean's database ID, which is still empty while that
// mean is being added and is filled in by the time its statistics ask for it. A picked speed
// without a database ID also leads to the plain form.
std::string FamilyOfMean(const SDatasetExportState& state, const CDataColumn* mean, std::uint64_t revision) {
  if (mean == nullptr) return {};
  if (VaneFamiliesNameSpeeds(revision)) {
    if (IsVaneWithoutSpeed(*mean)) return VaneFamilyText({}, mean->GetID());
    const std::string speed = ColumnDatabaseID(state, PickedSpeedOfVane(*mean));
    if (!speed.empty()) return VaneFamilyText(speed, mean->GetID());
  }
  return ColumnDatabaseID(state, mean);
}

// Builds the argument list for the procedure that matches the interface revision, calls it, and
// stores the returned dataset ID and permissions in the state. Arguments are bound by position, so
// the order in which they are appended here is the procedure's parameter order, and a field of a
// newer revision has to be inserted at its own place. An unsuitable time step throws instead of
// returning false.
bool CDatabaseExporter::AddOrUpdateDataset(const CDataset& dataset, SDatasetExportState& state,
                                           const std::string& databaseID) {
  CDatabaseConnection& connection = *m_pConnection;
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
  const std::uint64_t revision = m_pConnection->GetInterfaceVersion();
  const std::string note = dataset.m_esUserNotes.IsEmpty() ? std::string() : dataset.m_esUserNotes.GetLastEvent();
  // A height unit of 0 means none was set; metres then serve both for the converted displacement
  // height and for the unit text sent further down.
  const std::int32_t heightUnits = metadata.m_iHeightUnits != 0 ? metadata.m_iHeightUnits : ToCode(EUnit::METRES);
  // Each revision of the interface adds its fields; the others close up.
  std::vector<WriteArgument> arguments{databaseID, dataset.m_sDatasetID, metadata.m_sSiteDescription};
  if (revision >= 7) {
    arguments.emplace_back(note);
    arguments.push_back(frame.GetReferenceDate().HasOffset()
                            ? WriteArgument(frame.GetReferenceDate().GetOffsetOrZero())
                            : WriteArgument(SNullArgument()));
  }
  // The check above guarantees that this division leaves no remainder: 600,000,000 microseconds
  // become 10 minutes.
  arguments.emplace_back(static_cast<std::int32_t>(frame.GetTimeStep() / kMicrosecondsPerMinute));
  if (revision >= 6) {
    // The database keeps heights in the dataset's height units, as the
    // import reads them; the dataset keeps the displacement in metres.
    const float metres = metadata.m_displacementHeightSettings.GetDisplacementHeight();
    const std::int32_t metresCode = ToCode(EUnit::METRES);
    arguments.emplace_back(static_cast<double>(
        heightUnits == metresCode ? metres : utilities::ConvertUnitsOfValue(metres, metresCode, heightUnits)));
  }
  // A place never given goes as NULL, which the import reads back as no
  // place, never as 0°, 0°.
  const bool placed = location.IsKnown();
  // The flag is captured once, so longitude and latitude are either both sent or both NULL.
  const auto degrees = [placed](double magnitude, char hemisphere, char positive) {
    return placed ? WriteArgument(SignedDegrees(magnitude, hemisphere, positive)) : WriteArgument(SNullArgument());
  };
  // So does an elevation never given, which the import reads back as none.
  arguments.insert(arguments.end(),
                   {location.HasElevation() ? WriteArgument(static_cast<double>(location.GetElevation()))
                                            : WriteArgument(SNullArgument()),
                    degrees(location.m_DD.m_dLongitude, location.m_DD.m_cLongitudeHemisphere, 'E'),
                    degrees(location.m_DD.m_dLatitude, location.m_DD.m_cLatitudeHemisphere, 'N'),
                    utilities::GetUnitText(heightUnits), utilities::GetUnitText(location.GetElevationUnit())});
  // Below revision 5 the last entry of the table, the calibration constants, is neither sent nor
  // read back. This works by shortening the count, so that entry has to stay last in the table.
  const std::size_t permissions = revision >= 5 ? kWrittenPermissions.size() : kWrittenPermissions.size() - 1;
  for (std::size_t i = 0; i < permissions; ++i) arguments.emplace_back(state.m_abPermissions[kWrittenPermissions[i]]);
  // The name has to agree with the fields appended above, since each variant takes its own
  // parameter list. The thresholds 7, 6 and 5 are the same ones that added the note and offset,
  // the displacement height and the seventh permission.
  const char* procedure = revision >= 7   ? "aeolyx_AddOrUpdateDatasetR4"
                          : revision == 6 ? "aeolyx_AddOrUpdateDatasetR3"
                          : revision == 5 ? "aeolyx_AddOrUpdateDatasetR2"
                                          : "aeolyx_AddOrUpdateDataset";
  std::vector<std::string> outputs;
  // A call that succeeds without giving back an ID still counts as a failure, because the later
  // steps pass the dataset's ID with their calls. A NULL output arrives as the text "<null>", so
  // it is tested besides the empty text.
  if (!CallWriteProcedure(*m_pConnection, procedure, arguments, state.m_strReturnMessage, &outputs) ||
      outputs.empty() || outputs[0].empty() || outputs[0] == "<null>") {
    return false;
  }
  state.m_strDatabaseID = outputs[0];
  // The database answers with the permissions the user has on it; below
  // revision 8 the fourth follows the numeric data's.
  const auto fourth = static_cast<std::size_t>(EDatasetPermission::Fourth);
  // Output 0 is the dataset ID, so the answer for permission i stands at i + 1. The second bound
  // keeps the loop inside a shorter list of outputs.
  for (std::size_t i = 0; i < permissions && i + 1 < outputs.size(); ++i) {
    const std::string& answer = outputs[i + 1];
    // An answer that is neither "0" nor "1" leaves the permission as it was before the call.
    if (answer != "0" && answer != "1") continue;
    state.m_abPermissions[kWrittenPermissions[i]] = answer == "1";
    // The fourth permission can only be narrowed here: it stays true when it was true already and
    // the numeric data's answer is "1", and an answer of "1" does not turn it on.
    if (revision < 8 && kWrittenPermissions[i] == static_cast<std::size_t>(EDatasetPermission::ChangeNumericData)) {
      state.m_abPermissions[fourth] = state.m_abPermissions[fourth] && answer == "1";
    }
  }
  return true;
}

// The empty database ID passed on asks for a new record. The ID that comes back into the state is
// what the columns, values, flags and the other records are attached to, so this step has to
// succeed before them.
bool CDatabaseExporter::ExportDatasetProperties(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Exporting dataset properties...");
  const auto start = std::chrono::steady_clock::now();
  if (!AddOrUpdateDataset(dataset, state, {})) {
    connection.ReportStatus("Failed to export dataset properties after " + ElapsedSince(start) + ".");
    return Failed();
  }
  connection.ReportStatus("Successfully exported dataset properties in " + ElapsedSince(start) + ".");
  return true;
}

// The parents text is passed through as given: a family, a parent's ID or a comma-separated list,
// as ExportColumnProperties works it out. A caller that passes a null `newDatabaseID` is not
// interested in the ID and gets true once the call succeeds; otherwise a missing ID is a failure.
bool CDatabaseExporter::AddOrUpdateColumn(const CDataColumn& column, const std::string& columnDatabaseID,
                                          const std::string& parents, SDatasetExportState& state,
                                          std::string* newDatabaseID) {
  const float height = column.GetHeight(0.0f);
  const std::uint32_t color = column.GetBoolProperty(2) ? column.GetAutomaticColor() : column.GetCustomColor();
  std::vector<WriteArgument> arguments{state.m_strDatabaseID,
                                             columnDatabaseID,
                                             DatabaseColumnTypeCode(column.GetType(), m_pConnection->GetInterfaceVersion()),
                                             DatabaseColumnSubtypeCode(column.GetSubtype()),
                                             column.GetID(),
                                             static_cast<double>(height),
                                             column.GetUnitsText(),
                                             column.GetLabel(false),
                                             static_cast<std::int32_t>(color),
                                             parents,
                                             column.IsVisible()};
  // Visibility came with revision 4, and its procedure with it.
  const bool withVisibility = m_pConnection->GetInterfaceVersion() >= 4;
  // Visibility is the last argument for this reason: dropping it for an older interface shifts no
  // other position.
  if (!withVisibility) arguments.pop_back();
  std::vector<std::string> outputs;
  if (!CallWriteProcedure(*m_pConnection, withVisibility ? "aeolyx_AddOrUpdateColumnR2" : "aeolyx_AddOrUpdateColumn",
                          arguments, state.m_strReturnMessage, &outputs)) {
    return false;
  }
  if (newDatabaseID == nullptr) return true;
  if (outputs.empty() || outputs[0].empty() || outputs[0] == "<null>") return false;
  *newDatabaseID = outputs[0];
  return true;
}

// Adds the columns and records the ID the database gives each of them. The values, flagged
// segments and calibration events look their columns up in that map, so a column skipped here is
// silently passed over by those steps as well. A skipped column does not fail the export; a failed
// call does.
bool CDatabaseExporter::ExportColumnProperties(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  connection.WriteToLog("Exporting column properties...");
  const auto start = std::chrono::steady_clock::now();
  const auto databaseIDOf = [&](const CDataColumn* column) { return ColumnDatabaseID(state, column); };
  // The ID is recorded at once, because the next column may already need it as its parent's.
  const auto add = [&](const CDataColumn& column, const std::string& parents) {
    std::string databaseID;
    if (!AddOrUpdateColumn(column, {}, parents, state, &databaseID)) return false;
    state.m_mapColumnDatabaseIDs[column.GetID()] = databaseID;
    return true;
  };
  // Below revision 8 the database cannot keep a calculated column; its
  // children are then passed over with a warning.
  const bool withCalculated = connection.GetInterfaceVersion() >= 8;
  const auto skipped = [&](const CDataColumn& column) { return !withCalculated && column.IsCalculated(); };
  const std::uint64_t revision = connection.GetInterfaceVersion();
  const auto isQuality = [](const CDataColumn* column) {
    return column != nullptr && column->GetType() == ToCode(EMeasurementType::QUALITY);
  };
  // The columns go in the frame's order, which a database that lists its
  // columns in the order they came gives back; a column that names its
  // parent or the columns it describes goes right after them. False when a
  // call failed.
  std::unordered_set<std::string> handled;
  std::function<bool(const CDataColumn&)> exportColumn = [&](const CDataColumn& column) {
    // The column is marked as handled before its relatives are followed, so columns that link to
    // each other in a ring end the recursion instead of repeating it. Returning true for a column
    // already handled or skipped is not a promise that it has an ID; the callers below look the ID
    // up again.
    if (!handled.insert(column.GetID()).second || !databaseIDOf(&column).empty() || skipped(column)) return true;
    if (isQuality(&column)) {
      // The described columns go first so that their IDs exist when the list is built. Quality
      // columns among them are not followed from here. A quality column is added even when none of
      // its targets has an ID, with an empty list.
      for (const CDataColumn* target : column.GetLinkedColumns(LINK_TO_QUALIFIED)) {
        if (!isQuality(target) && !exportColumn(*target)) return false;
      }
      return add(column, DescribedColumnIDs(column, state));
    }
    // A vane goes after the speed picked for it, which the family of the
    // vane and its statistics names.
    const CDataColumn* picked = PickedSpeedOfVane(column);
    if (picked != nullptr && !exportColumn(*picked)) return false;
    // A TI column linked to a speed is handled as a child of that speed even when its subtype is
    // the mean. Without this test it would be added as a mean with a family of its own.
    const bool tiWithSpeed =
        column.GetType() == ToCode(EMeasurementType::TI) && column.GetLinkedColumn(LINK_TO_SPEED) != nullptr;
    if (column.GetSubtype() == ToCode(EMeasurementSubtype::MEAN) && !tiWithSpeed) {
      return add(column, FamilyOfMean(state, &column, revision));
    }
    const CDataColumn* parent = column.GetLinkedColumn(LINK_TO_MEAN);
    // The mean is the preferred parent; the speed link is used where there is no mean. When a
    // standard deviation stands before its mean in the frame, the mean is added first and gets,
    // say, "41", the deviation follows with "41" as its parent, and the outer loop later passes
    // over the mean as handled.
    if (parent == nullptr) parent = column.GetLinkedColumn(LINK_TO_SPEED);
    if (parent != nullptr && !isQuality(parent) && !exportColumn(*parent)) return false;
    // The family is asked for rather than the parent's plain ID, so that the statistics of a vane
    // carry the same text as the vane itself. It is empty when there is no parent, or when the
    // parent was skipped and has no ID.
    const std::string parentID = FamilyOfMean(state, parent, revision);
    if (parentID.empty()) {
      connection.ReportStatus("Could not find parent for the '" + column.GetID() +
                              "' column, skipped adding to database");
      connection.ReportError("WARNING_COULD_NOT_EXPORT_CHILD_COLUMN", column.GetID(), 1);
      return true;
    }
    return add(column, parentID);
  };
  for (const auto& column : frame.GetColumnSlots()) {
    if (!exportColumn(*column)) return Failed();
  }
  connection.ReportStatus("Successfully exported properties of " + std::to_string(state.m_mapColumnDatabaseIDs.size()) +
                          "columns in " + ElapsedSince(start) + ".");
  return true;
}

// Writes the values of each column that has a database ID and is not left out, in one of three
// ways: a whole column per call, batches, or one data point per call. True is also returned after
// a cancel, so it does not by itself mean that all values were written.
bool CDatabaseExporter::ExportNumericData(const CDataFrame& frame, SDatasetExportState& state,
                                          const std::set<std::string>& leftOut) {
  CDatabaseConnection& connection = *m_pConnection;
  const auto start = std::chrono::steady_clock::now();
  connection.ReportStatus("Exporting time series data...");
  connection.MarkLogPosition();
  // The switch is only read from SQL Server, the one database with
  // table-valued parameters.
  const SDatabaseDescription& description = connection.GetDatabaseDescription();
  const bool allAtOnce = description.m_bWriteAllDatapointsAtOnce;
  // MariaDB runs a batch of the value calls in one compound statement.
  const bool batches = !allAtOnce && IsMariaDB(connection.GetDatabaseType(), description.m_strDBMSName,
                                               description.m_strDBMSVersion);
  CODBCStatement statement(connection);
  // The procedure is prepared once and the same statement serves all columns; the workhorse is
  // likewise shared and puts the procedure's messages into the state.
  if (!statement.Initialize(allAtOnce ? "aeolyx_WriteDataColumn" : "aeolyx_WriteDataPoint")) return Failed();
  CDatabaseInteractionWorkhorse workhorse(connection, &state.m_strReturnMessage);
  // Progress lines go to the status display with verbose logging, else to
  // the log; none without either.
  const bool lines = connection.HasLogFile() || connection.IsVerbose();
  const auto progressLine = [&](const std::string& text) {
    if (connection.IsVerbose()) {
      // Continuations such as " finished" begin with a space and go out unchanged; other lines get
      // a leading dash on the status display.
      connection.ReportStatus(text.rfind(' ', 0) == 0 ? text : "- " + text);
    } else {
      connection.WriteToLog(text);
    }
    connection.FlushLog();
  };
  const auto sent = [&](const CDataColumn& column) {
    return state.m_mapColumnDatabaseIDs.count(column.GetID()) > 0 && leftOut.count(column.GetID()) == 0;
  };
  std::size_t count = 0;
  // The columns are counted ahead with the same test the writing loop uses, so that a line such as
  // "2 of 5" ends at its total.
  for (const auto& column : frame.GetColumnSlots()) count += sent(*column) ? 1 : 0;
  // The columns left out are entered as exchanged although no values are sent for them.
  for (const std::string& column : leftOut) state.m_asValuesExchanged.insert(column);
  double points = 0;
  std::size_t number = 0;
  for (const auto& column : frame.GetColumnSlots()) {
    if (!sent(*column)) continue;
    const auto known = state.m_mapColumnDatabaseIDs.find(column->GetID());
    const std::size_t steps = column->GetValues().size();
    const std::string ofCount = std::to_string(++number) + " of " + std::to_string(count);
    bool written = false;
    if (allAtOnce) {
      if (lines) {
        std::string total = std::to_string(steps);
        utilities::InsertDigitGrouping(total);
        progressLine("Exporting all " + total + " data points in column " + ofCount + "...");
      }
      written = workhorse.WriteColumnAllAtOnce(statement, frame, *column, state.m_strDatabaseID, known->second);
    } else {
      const std::string name = "Exporting data from column " + ofCount + " ";
      if (lines) progressLine(name);
      // The task lives for one column and spans its time steps. Without progress lines it gets an
      // empty text, but it is still created, as both point-wise ways of writing take it.
      callbacks::CProgressTask task(connection.GetReceiver(), lines ? name : std::string(), steps, 2000);
      written = batches ? workhorse.WriteColumnInBatches(statement, frame, *column, state.m_strDatabaseID,
                                                         known->second, task)
                        : workhorse.WriteColumnByDataPoint(statement, frame, *column, state.m_strDatabaseID,
                                                           known->second, task);
    }
    if (!written) {
      connection.WriteToLog("Failed while attempting to write column with ID = `" + column->GetID() + "`");
      return Failed();
    }
    // A cancel ends the writing at once; the transaction is rolled back.
    if (connection.IsCancelled()) return true;
    // Steps are counted whether or not they hold a value, so the rate reported at the end refers
    // to time steps rather than to stored values.
    points += static_cast<double>(steps);
    // A column's table leaves out its missing values: its rows are read.
    if (!allAtOnce) state.m_mapRowsWritten[known->second] = static_cast<std::int64_t>(steps);
    state.m_asValuesExchanged.insert(column->GetID());
    if (lines) progressLine(" finished");
  }
  // This belongs to the log position marked at the start. It is reached only when all columns were
  // written, so after a failure or a cancel the progress lines are not discarded here.
  connection.DiscardLogSinceMark(true);
  // The follow-up needs the dataset's values in place, so it comes after the last column; below
  // revision 4 it is not called.
  if (connection.GetInterfaceVersion() >= 4 &&
      !CallWriteProcedure(connection, "aeolyx_WriteDataFollowUp", {state.m_strDatabaseID}, state.m_strReturnMessage)) {
    return Failed();
  }
  const auto milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  std::string text = std::string("Successfully exported time series data ") +
                     (allAtOnce ? " by column" : " by data point") + " in " + ElapsedSince(start) + ".";
  // A run shorter than a millisecond would divide by zero, so the rate is left out. For example,
  // 120,000 points in 1,500 milliseconds are 80,000 per second.
  if (milliseconds > 0) {
    text += "  (" + utilities::FormatWithDecimalsNeeded(points / (static_cast<double>(milliseconds) / 1000.0), 2) +
            " datapoints/second)";
  }
  connection.ReportStatus(text);
  return true;
}

// Sends one flag and hands back the ID the database gives it. The flag's own database ID is passed
// as it stands, so the caller decides by filling or clearing it what the procedure receives. A
// call without an ID in its answer is a failure, as the segments could not refer to the flag.
bool CDatabaseExporter::AddOrUpdateFlag(const CFlag& flag, const SSpecialPurposeFlagIDs& special,
                                        SDatasetExportState& state, std::string& databaseFlagID) {
  std::vector<WriteArgument> arguments{state.m_strDatabaseID,
                                       flag.m_sDatabaseID,
                                       flag.m_sFlagID,
                                       flag.m_sDescription,
                                       static_cast<std::int32_t>(flag.m_iColor),
                                       flag.m_bIncludeInCalculations,
                                       flag.m_bDisplayInTimeSeriesGraphs};
  // The special-purpose marks came with revision 3, and their procedure
  // with them.
  const bool withMarks = m_pConnection->GetInterfaceVersion() >= 3;
  if (withMarks) {
    // The marks are found by comparing the flag's ID with the three special IDs, and they follow
    // the common fields in this fixed order.
    arguments.insert(arguments.end(), {flag.m_sFlagID == special.m_idTowerShading,
                                       flag.m_sFlagID == special.m_idInvalidData,
                                       flag.m_sFlagID == special.m_idSynthesizedData});
  }
  std::vector<std::string> outputs;
  if (!CallWriteProcedure(*m_pConnection, withMarks ? "aeolyx_AddOrUpdateFlagR2" : "aeolyx_AddOrUpdateFlag",
                          arguments, state.m_strReturnMessage, &outputs) ||
      outputs.empty() || outputs[0].empty() || outputs[0] == "<null>") {
    return false;
  }
  databaseFlagID = outputs[0];
  return true;
}

// Needs the column and flag IDs already in the state; a column or flag without one is passed over
// with its segments and no error. `written` is increased, not reset, so the caller sets it to
// zero, and after a failure it holds the number written until then.
bool CDatabaseExporter::ExportFlaggedSegments(const CDataFrame& frame, SDatasetExportState& state,
                                              std::size_t& written) {
  for (const auto& column : frame.GetColumnSlots()) {
    const auto columnID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    if (columnID == state.m_mapColumnDatabaseIDs.end()) continue;
    for (const auto& [flagID, chain] : column->GetFlaggedSegments().GetChains()) {
      const auto flagDatabaseID = state.m_mapFlagDatabaseIDs.find(flagID);
      if (flagDatabaseID == state.m_mapFlagDatabaseIDs.end() || flagDatabaseID->second.empty()) continue;
      for (const CSegment& segment : chain.GetSegments()) {
        // A segment includes its last step, while the database receives an exclusive end, hence
        // the added one. With ten-minute steps, steps 6 to 11 go as 1 hour to 2 hours after the
        // reference date.
        const std::vector<WriteArgument> arguments{state.m_strDatabaseID, flagDatabaseID->second, columnID->second,
                                                   ExportedTimeOfStep(frame, segment.m_iFirst),
                                                   ExportedTimeOfStep(frame, segment.m_iLast + 1)};
        if (!CallWriteProcedure(*m_pConnection, "aeolyx_WriteFlaggedSegmentR2", arguments, state.m_strReturnMessage)) {
          return false;
        }
        ++written;
      }
    }
  }
  return true;
}

// The flags are sent first and their IDs collected, because each flagged segment names its flag by
// that ID.
bool CDatabaseExporter::ExportFlags(const CDataFrame& frame, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  const auto start = std::chrono::steady_clock::now();
  const CFlagManager& flags = frame.GetFlagManager();
  // The loop works on a copy, so clearing the ID below does not change the frame's own flag.
  for (CFlag flag : flags.GetFlagList()) {
    // A copy from another database keeps no ID of that database.
    flag.m_sDatabaseID.clear();
    std::string databaseFlagID;
    if (!AddOrUpdateFlag(flag, flags.GetSpecialPurposeFlagIDs(), state, databaseFlagID)) return Failed();
    state.m_mapFlagDatabaseIDs[flag.m_sFlagID] = databaseFlagID;
  }
  std::size_t segments = 0;
  if (!ExportFlaggedSegments(frame, state, segments)) return Failed();
  connection.ReportStatus("Successfully exported " + std::to_string(flags.GetFlagList().size()) + " flags and " +
                          std::to_string(segments) + " flagged segments in " + ElapsedSince(start) + ".");
  return true;
}

// Writes the events as periods clipped to the range from `first` up to, but not including, `end`,
// both in ticks. The events are keyed by the tick at which they take effect, and each one lasts
// until the next. An empty or reversed range writes nothing and counts as success.
bool CDatabaseExporter::WriteCalibrationEvents(const CDataColumn& column, const std::string& columnDatabaseID,
                                               std::int64_t first, std::int64_t end, SDatasetExportState& state) {
  // The sequence is kept in a local variable because the reference to its events and the iterators
  // below have to stay valid through the loop.
  const auto sequence = column.GetCalibrationEvents();
  const auto& events = sequence.GetEvents();
  // A column without events has nothing to write; it does not end the
  // export.
  if (events.empty() || end <= first) return true;
  // The event in effect at the start, then every later one.
  auto it = events.upper_bound(first);
  // upper_bound finds the first event after `first`, so the one before it is in effect at the
  // start. If there is none before, the first period begins at that later event and the time ahead
  // of it stays uncovered.
  if (it != events.begin()) --it;
  // The boom's orientation came with revision 6.
  const bool withBoom = m_pConnection->GetInterfaceVersion() >= 6;
  // With events at hours 0, 10 and 30 and a range from hour 5 to 24, the periods are 5 to 10 and
  // 10 to 24. The event at 30 begins after the end and stops the loop.
  for (; it != events.end() && it->first < end; ++it) {
    const auto next = std::next(it);
    const CCalibrationEvent& event = it->second;
    std::vector<WriteArgument> arguments{state.m_strDatabaseID,
                                         columnDatabaseID,
                                         SDateTime::FromTicks(std::max(first, it->first)),
                                         SDateTime::FromTicks(next == events.end() ? end : std::min(end, next->first)),
                                         static_cast<double>(event.m_fOffset),
                                         static_cast<double>(event.m_fScale)};
    // The orientation stands between the scale and the serial number, so it has to be added before
    // the serial number is.
    if (withBoom) arguments.emplace_back(static_cast<double>(event.m_fBoomOrientation));
    arguments.emplace_back(event.m_sSerialNumber);
    if (!CallWriteProcedure(*m_pConnection, withBoom ? "aeolyx_WriteCalibrationEventR2" : "aeolyx_WriteCalibrationEvent",
                            arguments, state.m_strReturnMessage)) {
      return false;
    }
  }
  return true;
}

// Below revision 4 no events are written and the step counts as done. The range is the dataset's
// own, from its first step to the end of its last, and it is the same for all columns. Columns
// without a database ID are passed over.
bool CDatabaseExporter::ExportCalibrationEvents(const CDataFrame& frame, SDatasetExportState& state) {
  if (m_pConnection->GetInterfaceVersion() < 4) return true;
  const std::int64_t first = ExportedTimeOfStep(frame, 0).GetTicks();
  const std::int64_t end = ExportedTimeOfStep(frame, static_cast<std::int64_t>(frame.GetNumberOfTimeSteps())).GetTicks();
  for (const auto& column : frame.GetColumnSlots()) {
    const auto columnID = state.m_mapColumnDatabaseIDs.find(column->GetID());
    if (columnID == state.m_mapColumnDatabaseIDs.end()) continue;
    if (!WriteCalibrationEvents(*column, columnID->second, first, end, state)) return Failed();
  }
  return true;
}

// Writes the revisions that follow the ones already in the database, oldest first. The count of
// saved revisions serves directly as the index of the first new one, which relies on the saved
// ones being the front part of the stack.
bool CDatabaseExporter::ExportDatasetHistory(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::uint64_t revision = connection.GetInterfaceVersion();
  const std::vector<CRevision>& revisions = dataset.m_revisionStack.m_aRevisions;
  // The revisions the database holds already are not written again.
  const auto saved = static_cast<std::size_t>(dataset.GetNumberOfRevisionsInDatabase());
  if (saved >= revisions.size()) return true;
  // Below revision 8 the export is refused when the link lists more revisions than the dataset
  // counts as saved, for example five against three: the new ones would take numbers the database
  // already uses. The check is reached only when there is something new to write.
  if (revision < 8 && dataset.m_pDatabaseLink && saved < dataset.m_pDatabaseLink->m_asRevisionsInDatabase.size()) {
    throw callbacks::general_exception("ERROR_DB_CHANGES_TO_DATASET_CANNOT_BE_EXPORTED",
                                       "Database ID = `" + state.m_strDatabaseID + "`");
  }
  // The newest history procedure of the catalogue serves revision 8 too.
  const std::string procedure = revision >= 6   ? "aeolyx_WriteDocumentHistoryEventR3"
                                : revision >= 4 ? "aeolyx_WriteDocumentHistoryEventR2"
                                                : "aeolyx_WriteDocumentHistoryEvent";
  for (std::size_t i = saved; i < revisions.size(); ++i) {
    // The procedures take the fields of the older modification record, so each revision is
    // converted first. The description is the exception and comes from the revision itself.
    const LegacyFileOpen::CLegacyDataModification record =
        LegacyModificationFromRevision(revisions[i], connection.GetReceiver());
    std::string columns;
    // The column names are joined with the record's own separator, which is put between names and
    // not before the first.
    for (std::size_t c = 0; c < record.m_asDataColumns.size(); ++c) {
      columns += (c == 0 ? "" : record.m_sValueSeparator) + record.m_asDataColumns[c];
    }
    // The history number counts from 1 over the whole stack: with three of five revisions saved,
    // the new ones are sent as 4 and 5. The three times are built without a zone offset.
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
    // From revision 6 on the pointer is set even when the packed data is empty, so the procedure
    // still gets its last parameter, as NULL. Below that the null pointer leaves the parameter
    // out, as the older procedures do not take it.
    const std::vector<std::uint8_t>* bytes = revision >= 6 ? &record.m_acPackedData : nullptr;
    if (!CallWriteProcedure(connection, procedure, arguments, state.m_strReturnMessage, nullptr, bytes)) {
      return Failed();
    }
  }
  return true;
}

// Nothing is sent below revision 5 or for a dataset without notes, and both count as success. A
// single note goes as it is on every revision; joining matters only for several notes below
// revision 8.
bool CDatabaseExporter::ExportUserNotes(const CDataset& dataset, SDatasetExportState& state) {
  const std::uint64_t revision = m_pConnection->GetInterfaceVersion();
  if (revision < 5 || dataset.m_esUserNotes.IsEmpty()) return true;
  // From revision 8 on the notes are the database's record of each; before,
  // one text holds them all, newest first.
  const std::string text = revision >= 8 || dataset.m_esUserNotes.GetNumberOfEvents() == 1
                               ? dataset.m_esUserNotes.GetLastEvent()
                               : dataset.GetUserNotesText("\n");
  return CallWriteProcedure(*m_pConnection, "aeolyx_WriteDocumentHistoryNotes", {state.m_strDatabaseID, text},
                            state.m_strReturnMessage) ||
         Failed();
}

// Turns the reviewer events into periods within the dataset's time range. As with calibration
// events, an event holds until the next one begins, and the last holds to the end of the data. The
// deletion has to come before the writing, or it would take away periods just written.
bool CDatabaseExporter::ExportReviewerInfo(const CDataset& dataset, SDatasetExportState& state) {
  CDatabaseConnection& connection = *m_pConnection;
  if (connection.GetInterfaceVersion() < 5 || dataset.m_esReviewerEvents.IsEmpty()) return true;
  const CDataFrame& frame = *dataset.m_pDataFrame;
  const std::int64_t first = ExportedTimeOfStep(frame, 0).GetTicks();
  const std::int64_t last =
      ExportedTimeOfStep(frame, static_cast<std::int64_t>(frame.GetNumberOfTimeSteps())).GetTicks();
  // The user's earlier periods over the dataset's give way to these, so
  // that an update does not keep them twice.
  if (!CallWriteProcedure(connection, "aeolyx_DeleteReviewerInfo",
                          {state.m_strDatabaseID, m_strUserName, SDateTime::FromTicks(first), SDateTime::FromTicks(last)},
                          state.m_strReturnMessage)) {
    return Failed();
  }
  const auto& events = dataset.m_esReviewerEvents.GetEvents();
  for (auto it = events.begin(); it != events.end(); ++it) {
    const auto next = std::next(it);
    // Both ends are clipped to the data. For a dataset covering hours 0 to 100 with events at -20
    // and 40, the periods are 0 to 40 and 40 to 100.
    const std::int64_t from = std::max(first, it->first);
    const std::int64_t to = std::min(last, next == events.end() ? last : next->first);
    // An event replaced before the data begins, or one that starts at or after its end, leaves an
    // empty or reversed period, which is not written.
    if (to <= from) continue;
    if (!CallWriteProcedure(connection, "aeolyx_WriteReviewerInfo",
                            {state.m_strDatabaseID, it->second, SDateTime::FromTicks(from), SDateTime::FromTicks(to)},
                            state.m_strReturnMessage)) {
      return Failed();
    }
  }
  return true;
}

// The catalogue is asked first because not each interface revision lists this procedure; where it
// is absent there is nothing to conclude, and the step succeeds without a call.
bool CDatabaseExporter::CallWriteConclusion(SDatasetExportState& state) {
  if (!FindStoredProcedure(m_pConnection->GetInterfaceVersion(), "aeolyx_WriteConcluded")) return true;
  return CallWriteProcedure(*m_pConnection, "aeolyx_WriteConcluded", {state.m_strDatabaseID, m_strUserName},
                            state.m_strReturnMessage) ||
         Failed();
}

}  // namespace aeolyx_engine_lib
