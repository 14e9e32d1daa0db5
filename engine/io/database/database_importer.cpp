/*
 * Fills an empty dataset from one database record and reports every outcome as IMPORTED, CANCELLED
 * or FAILED. ImportDataset drives it: TransferDatasetProperties sets the name, period, time step,
 * place and link, then the columns are read and added, and a chain of steps fills them with
 * values, flags, events and history. The order matters, since later parts use the period, the time
 * step and the columns that earlier ones left in the dataset. Readers fail by returning false or
 * by throwing, and both ways meet in ImportDataset. The connection is shared by all of them and
 * carries the cancel, time-out and lost-link states that decide the result.
 */
#include "engine/io/database/database_importer.h"
#include "engine/io/database/linked_record_identity.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer_import.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_import_period.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/database_import_period.h"
#include "engine/io/database/dataset_record_checks.h"
#include "engine/io/database/exchanged_values.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/vocabulary/site/coordinate_range.h"
#include "engine/vocabulary/time/date_range.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "engine/vocabulary/units/unit_codes.h"

namespace aeolyx_engine_lib {

namespace {

// Nearly equal: relative 1e-4, or absolute 1e-4 next to 0.
bool ImportedValuesNearlyEqual(double a, double b) {
  // The difference is taken relative to a: 200 and 200.01 differ by 0.00005 of 200 and count as
  // equal, 200 and 200.03 by 0.00015 and do not. With a zero on either side there is nothing to
  // divide by, so the size of the other value is compared instead.
  if (a != 0 && b != 0) return std::fabs((a - b) / a) <= 1e-4;
  return std::fabs(a == 0 ? b : a) <= 1e-4;
}

}  // namespace

// A dataset that ends as FAILED or CANCELLED may be partly filled, because nothing here takes back
// what earlier steps wrote; the caller has to discard it. databaseRange is set while the
// properties are transferred and stays as it was if the record is not found.
std::int32_t CDatabaseImporter::ImportDataset(const SDatasetParameters& record, const std::string& userName,
                                              CDataset& dataset, CDateRange& databaseRange) {
  CDatabaseConnection& connection = *m_pConnection;
  // Both states belong to a single import. A time-out left from an earlier call would be reported
  // as the cause of a failure in this one, and row counts of an earlier dataset would enter this
  // record's facts.
  connection.ClearTimedOut();
  m_mapRowsRead.clear();
  try {
    if (!connection.IsConnected() || connection.GetInterfaceVersion() == 0 ||
        connection.GetDatabaseType() == EDatabaseServerType::NA) {
      throw callbacks::general_exception("ERROR_DB_CONNECTING_TO_DATABASE");
    }
    // Must come before the columns: the period check below uses the databaseRange and the frame's
    // time step that this call sets.
    bool ok = TransferDatasetProperties(userName, record, dataset, databaseRange);
    CDatasetChanger datasetChanger(dataset);
    CDataFrame& frame = *dataset.m_pDataFrame;
    if (ok && !connection.IsCancelled()) {
      std::vector<SDBColumnProperties> columns;
      if (!ReadColumnProperties(record.m_strDatasetID, columns)) {
        throw callbacks::general_exception("ERROR_DB_COULD_NOT_GET_COLUMN_META_DATA_FROM_DATABASE");
      }
      // Before the frame takes a column: nothing of a refused dataset is kept.
      std::vector<std::string> databaseIDs;
      for (const SDBColumnProperties& column : columns) databaseIDs.push_back(column.m_strColumnID);
      // A requested range takes precedence over the record's whole period, so the check covers the
      // period asked for.
      CheckPeriodFilledByRows(connection, record.m_strDatasetID, databaseIDs,
                              record.m_requestedRange ? *record.m_requestedRange : databaseRange, frame.GetTimeStep());
      if (!AddColumnsAndRelationships(columns, frame)) {
        throw callbacks::general_exception("ERROR_DB_TO_CREATE_COLUMNS_AND_RELATIONSHIPS");
      }
    }
    // A cancel that ended a read is no failure of the dataset's.
    if (connection.IsCancelled()) return CANCELLED;
    // A record without columns is still a valid import of its properties, and the steps below are
    // not run for it. The same empty frame after a failed transfer is a failure, for which a
    // time-out or lost link is reported if there was one.
    if (frame.GetColumnSlots().empty()) {
      if (ok) return IMPORTED;
      ReportTimeOutIfAny(connection.GetLastError());
      return FAILED;
    }

    const std::uint64_t revision = connection.GetInterfaceVersion();
    // The steps run in this order. The flagged segments need the flag IDs that the flags step
    // keeps in m_mapFlagIDs. A step that the database's interface revision does not offer counts
    // as done: revision 4 gives calibration events but no reviewer events, revision 5 gives both.
    // The lambdas capture by reference, so the list must not outlive this call.
    const std::vector<std::function<bool()>> steps{
        [&] { return RetrieveNumericData(record, databaseRange, frame); },
        [&] { return ImportFlags(record.m_strDatasetID, frame); },
        [&] { return ApplyFlaggedSegments(record.m_strDatasetID, frame); },
        [&] { return revision < 4 || ImportCalibrationEvents(record, databaseRange, frame); },
        [&] { return revision < 5 || ImportReviewerEvents(record, databaseRange, dataset); },
        [&] { return ImportDatasetHistory(record, dataset); },
    };
    bool chainRan = ok;
    for (const auto& step : steps) {
      if (!ok) break;
      // Skipping leaves ok true, so a cancel between steps passes through the rest of the list
      // without being taken for a failure.
      if (connection.IsCancelled()) continue;
      if (!step()) {
        ok = false;
        chainRan = false;
      }
    }
    // Only a chain that ran to its end is judged here, since after a failed or cancelled step the
    // flags may be incomplete for that reason alone. The import goes on with default
    // special-purpose flags and a warning.
    if (chainRan && !frame.GetFlagManager().AreFlagsComplete() && !connection.IsCancelled()) {
      connection.ReportStatus("The flag information from the database did not pass the integrity check");
      connection.ReportError("WARNING_DB_DID_NOT_FIND_ANY_FLAGS_FOR_DATASET", {}, 1);
      CDataFrameChangerBasic changer(frame);
      frame.GetFlagManagerForWriting(changer.WriteKey()).AssignDefaultSpecialPurposeFlags();
    }
    // Asked before ok, so a step that returned false because of the cancel gives CANCELLED and not
    // FAILED.
    if (connection.IsCancelled()) return CANCELLED;
    if (ok) {
      // Has to come before the hashes below, which are taken from the columns as the frame finally
      // holds them.
      RebuildAutomaticColumns(frame);
      // What tells the record from another of its ID at the next update;
      // the rows just read count where they covered the record's period.
      SDatasetParameters listed;
      // The record is looked up again so that the link's facts rest on what the database lists
      // now, not on what the caller passed in.
      if (dataset.m_pDatabaseLink &&
          CDatabaseInteractionWorkhorse(connection).FindDatasetProperties(userName, record.m_strDatasetID, listed)) {
        const CDateRange read = ImportedFramePeriod(frame);
        // True only if no range was requested and the frame's period has the start and end ticks
        // of the listed record. A requested range gives false even where it spans the whole
        // record; the row counts are then not used and no hashes are stored.
        const bool wholeRecord = !record.m_requestedRange && read.GetStart().GetTicks() == listed.m_start &&
                                 read.GetEnd().GetTicks() == listed.m_end;
        if (!ReadLinkedRecordFacts(connection, listed, dataset.m_pDatabaseLink->m_recordFacts,
                                   wholeRecord ? m_mapRowsRead : ColumnPoints{})) {
          // Facts read in part are dropped, so that the record is not later compared with half of
          // them.
          dataset.m_pDatabaseLink->m_recordFacts = {};
        }
        // The values of each column read whole are those the record holds.
        dataset.m_pDatabaseLink->m_mapExchangedValues.clear();
        for (const CDataColumn* column : wholeRecord ? frame.GetColumns() : std::vector<CDataColumn*>{}) {
          // A column without a row count, as after a read by recordset, gets no hash.
          if (m_mapRowsRead.count(column->GetDatabaseID()) > 0) {
            dataset.m_pDatabaseLink->m_mapExchangedValues[column->GetDatabaseID()] =
                ExchangedValuesHash(frame, *column);
          }
        }
      }
      // Missing facts are only logged; the imported data stand and the result is still IMPORTED.
      if (dataset.m_pDatabaseLink && !dataset.m_pDatabaseLink->m_recordFacts.m_bKnown) {
        connection.WriteToLog("The record's columns, data points and history could not be read again to tell it by.");
      }
      return IMPORTED;
    }
    // Reached when a step returned false without throwing. The status line carries the last ODBC
    // error, but an error is reported here only for a time-out or a lost link.
    std::string text = "Dataset import failed without throwing error";
    if (!connection.GetLastError().empty()) text += "; ODBC error: " + connection.GetLastError();
    connection.ReportStatus(text);
    ReportTimeOutIfAny(text);
    return FAILED;
  } catch (const callbacks::general_exception& exception) {
    // The user reads the key's sentence, and its detail, not the key.
    const std::string detail = exception.GetDetail();
    connection.ReportStatus("Failed to import the dataset: " + GetUserPreferences().TranslateMessage(exception.what()) +
                            (detail.empty() ? std::string() : " (" + detail + ")"));
    // A time-out or lost link replaces the exception's own error, so that the user gets one error
    // naming the cause and not its consequence.
    if (!ReportTimeOutIfAny(exception.what())) connection.ReportError(exception.what(), exception.GetDetail(), 3);
  } catch (const std::bad_alloc&) {
    // What failed is the machine's memory, not the database: the frame and
    // whatever it took go with the discarded dataset.
    connection.ReportStatus("The computer ran out of memory while importing from the database.");
    connection.ReportError("ERROR_DB_NOT_ENOUGH_MEMORY_IMPORTING_FROM_DATABASE", "`" + record.m_strDatasetID + "`", 3);
  } catch (const std::runtime_error& exception) {
    const std::string text =
        std::string("Runtime error while importing from DB. Description: `") + exception.what() + "`;";
    connection.ReportStatus(text);
    if (!ReportTimeOutIfAny(text)) connection.ReportError("ERROR_DB_RUNTIME_ERROR_IMPORTING_FROM_DATABASE", text, 3);
  } catch (...) {
    connection.ReportStatus("An unknown error occurred while importing data from the database.");
    // The type is unknown and has no text to pass on, so the detail is empty.
    if (!ReportTimeOutIfAny({})) connection.ReportError("ERROR_DB_UNKNOWN_IMPORTING_FROM_DATABASE", {}, 3);
  }
  return FAILED;
}

// The time-out is tested first because it can also leave the link lost, and only one of the two
// errors may be reported. A true result tells the caller that the error is already out and no
// other should follow.
bool CDatabaseImporter::ReportTimeOutIfAny(const std::string& detail) const {
  CDatabaseConnection& connection = *m_pConnection;
  if (connection.HasTimedOut()) {
    // Whatever failed after it (a link given up reads as a lost
    // connection), the server did not answer in time.
    connection.ReportStatus("The database server did not answer within the time-out of " +
                            std::to_string(std::abs(connection.GetQueryTimeout())) + " s.");
    connection.ReportError("ERROR_DB_TIMEOUT_EXPIRED_IMPORTING", detail, 3);
    return true;
  }
  if (!connection.HasLostConnection()) return false;
  connection.ReportStatus(
      "The connection to the database server was lost during the import: the dataset was not imported, and the "
      "import can be made again once the server answers.");
  connection.ReportError("ERROR_DB_CONNECTION_LOST_IMPORTING", detail, 3);
  return true;
}

bool CDatabaseImporter::TransferDatasetProperties(const std::string& userName, const SDatasetParameters& record,
                                                  CDataset& dataset, CDateRange& databaseRange) {
  CDatabaseConnection& connection = *m_pConnection;
  const std::string nameAndID =
      "Name in database: `" + record.m_strDatasetName + "`; ID in database: `" + record.m_strDatasetID + "`";
  // A complete record already holds all its properties and serves as both the values and the
  // request, so no search of the database is needed.
  if (record.m_bComplete) {
    ApplyDatasetParameters(record, record, dataset, databaseRange);
    connection.WriteToLog("Transferred dataset metadata to dataset.");
    connection.WriteToLog(nameAndID);
    return true;
  }
  const auto start = std::chrono::steady_clock::now();
  // The read goes through the whole list of the user's datasets and may
  // run on another thread: it fills a plain record.
  SDatasetParameters found;
  bool bFound = false;
  connection.RunBlockingRead(
      [&](const std::function<void()>& /*tellProgress*/) {
        CDatabaseInteractionWorkhorse workhorse(connection);
        bFound = workhorse.FindDatasetProperties(userName, record.m_strDatasetID, found);
      },
      [] {});
  // Not finding the record throws nothing: ImportDataset then skips the columns and the steps and,
  // with a still empty frame and no cancel, returns FAILED.
  if (!bFound) return false;
  ApplyDatasetParameters(found, record, dataset, databaseRange);
  connection.ReportStatus("Successfully imported dataset properties in " + ElapsedSince(start) + ".");
  if (connection.HasLogFile()) connection.WriteToLog(nameAndID);
  return true;
}

// The values describe the record as the database holds it; from the requested parameters only the
// range is used, to mark the link and for the log. Each changer lives in its own block, so one is
// finished before the next begins.
void CDatabaseImporter::ApplyDatasetParameters(const SDatasetParameters& values, const SDatasetParameters& requested,
                                               CDataset& dataset, CDateRange& databaseRange) {
  CDatabaseConnection& connection = *m_pConnection;
  // Comes before the first change, so that the record is checked while the dataset is still
  // untouched.
  CheckDatasetRecord(values);
  {
    CDatasetChanger changer(dataset);
    if (!values.m_strDatasetName.empty()) changer.SetDatasetID(values.m_strDatasetName);
  }
  const std::int32_t heightUnits = utilities::GetUnitFromText(values.m_strInstrumentHeightUnits);
  const SDateTime start = SDateTime::FromTicks(values.m_start, values.m_timeZone);
  SDateTime end = SDateTime::FromTicks(values.m_end, values.m_timeZone);
  // A record whose end lies before its start becomes an empty period at the start, so the range
  // handed on never runs backwards.
  if (end.GetTicks() < start.GetTicks()) end = start;
  {
    CDataFrame& frame = *dataset.m_pDataFrame;
    CDataFrameChangerForImport changer(frame);
    if (!(frame.GetReferenceDate() == start)) changer.SetReferenceDate(start);
    // A step below 1 is not taken over, and the frame keeps the one it has.
    if (values.m_nTimeStep >= 1 && frame.GetTimeStep() != values.m_nTimeStep) changer.SetTimeStep(values.m_nTimeStep);
    SDataFrameMetadata& metadata = frame.GetMetadataForWriting(changer.WriteKey());
    metadata.m_iHeightUnits = heightUnits;
    metadata.m_sSiteDescription = values.m_strDescription;
    // The displacement height is kept in metres whatever unit the record uses; a unit code of 0 is
    // taken as metres already.
    const float displacement =
        heightUnits == ToCode(EUnit::METRES) || heightUnits == 0
            ? values.m_fDisplacementHeight
            : utilities::ConvertUnitsOfValue(values.m_fDisplacementHeight, heightUnits, ToCode(EUnit::METRES));
    CDisplacementHeightSettings settings;
    settings.m_fHeight = displacement;
    if (!(settings == metadata.m_displacementHeightSettings)) metadata.m_displacementHeightSettings = settings;
    CLocation location = metadata.m_location;
    const std::int32_t elevationUnits = utilities::GetUnitFromText(values.m_strElevationUnits);
    if (!values.m_bElevationGiven) {
      // The units are kept even when the record gives no elevation.
      location.ClearElevation(elevationUnits);
    } else {
      // An elevation within the tolerance leaves the present number in place: with 200 held and
      // 200.01 read, 200 stays. Only the units are then taken from the record.
      const bool same =
          location.HasElevation() && ImportedValuesNearlyEqual(location.GetElevation(), values.m_fElevation);
      location.SetElevation(same ? location.GetElevation() : values.m_fElevation, elevationUnits);
    }
    // A dataset stored without coordinates keeps an unknown place, never
    // 0°, 0°; one off the globe comes without its place, and says so, as
    // an older workbook's does.
    const bool onTheGlobe = IsOnTheGlobe(values.m_dLatitude, values.m_dLongitude);
    if (values.m_bCoordinatesGiven && !onTheGlobe) {
      connection.ReportError("WARNING_DB_LOCATION_OFF_THE_GLOBE",
                             "`" + values.m_strDatasetID + "`: " + DescribePosition(values.m_dLatitude, values.m_dLongitude),
                             1);
    }
    if (values.m_bCoordinatesGiven && onTheGlobe) {
      location.SetLatitudeLongitude(values.m_dLatitude, values.m_dLongitude);
      // The export writes 0° west as -0, which keeps its hemisphere.
      if (values.m_dLongitude == 0 && std::signbit(values.m_dLongitude)) location.SetLongitude(0.0, 'W');
      if (values.m_dLatitude == 0 && std::signbit(values.m_dLatitude)) location.SetLatitude(0.0, 'S');
    }
    if (!(location == metadata.m_location)) metadata.m_location = location;
  }
  // Uses the corrected end, so the caller and the later steps work with the same period as the
  // frame.
  databaseRange = CDateRange(start, end);

  auto link = std::make_unique<SDatasetDatabaseLink>();
  link->m_sDatabaseKey = values.m_strDatasetID;
  // Stops at the shorter of the two lists; permissions the record does not give keep the link's
  // initial values.
  for (std::size_t i = 0; i < link->m_abDatabasePermissions.size() && i < values.m_abPermissions.size(); ++i) {
    link->m_abDatabasePermissions[i] = values.m_abPermissions[i];
  }
  // A workbook travels: the link never carries the password.
  link->m_connectionProperties = WithoutPassword(connection.GetConnectionProperties());
  link->m_iDatabaseInterfaceRevision = static_cast<std::int64_t>(connection.GetInterfaceVersion());
  link->m_reachedDatabase = connection.GetReachedDatabase();
  if (requested.m_requestedRange) {
    const CDateRange& wanted = *requested.m_requestedRange;
    // Starts are compared after taking off each one's offset in minutes, so 10:00 at offset 60 and
    // 09:00 at offset 0 are the same start. Lengths are compared in plain ticks, as an offset
    // shared by both ends cancels out. Without a requested range the link's initial value stands.
    link->m_bWholePeriod = wanted.GetStart().GetTicks() - kTicksPerMinute * wanted.GetStart().GetOffsetOrZero() ==
                           start.GetTicks() - kTicksPerMinute * start.GetOffsetOrZero() &&
                       wanted.GetEnd().GetTicks() - wanted.GetStart().GetTicks() == end.GetTicks() - start.GetTicks();
  }
  {
    // The note is the database's own: added before the link, it does not
    // count as a change to write back.
    CDatasetChanger changer(dataset);
    changer.AddHistoryNote(values.m_strDocHistoryNotes);
    changer.SetDatabaseLink(*link);
  }
  if (requested.m_requestedRange) {
    connection.WriteToLog("Date range requested: `" +
                          date_time_functions::GetTimeSpanText(*requested.m_requestedRange, true, true, false) + "`.");
  }
  connection.WriteToLog("Date range from DB: `" +
                        date_time_functions::GetTimeSpanText(databaseRange, true, true, false) + "`.");
}

void CDatabaseImporter::ReportCallFailure(const std::string& text) const {
  m_pConnection->ReportStatus(text + LastErrorSuffix(*m_pConnection));
}

}  // namespace aeolyx_engine_lib
