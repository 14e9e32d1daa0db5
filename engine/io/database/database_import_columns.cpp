// The columns step of the database import: the column property rows, the
// columns made of them, and their families.

#include <chrono>
#include <optional>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/changers/frame/vane_speed_anchor.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/io/database/database_connection.h"
#include "engine/io/database/database_import_calls.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/dataset_record_checks.h"
#include "engine/io/database/db_column_properties.h"
#include "engine/io/database/record_set.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/frame/data_frame.h"
#include "engine/views/data_frame_spy.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/column_expression.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/columns/column_vocabulary.h"
#include "engine/vocabulary/units/domain_preferences.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {

namespace {

// Bounds the memory one reply can take: 100,000 rows are accepted, and one row more fails the
// whole step.
constexpr std::size_t kMostImportedColumns = 100'000;

// A type code fits a 32-bit integer; anything else is a mismatch.
bool ReadColumnCode(CRecordSet& rows, const char* field, std::int32_t& value) {
  if (!rows.HasColumn(field)) return false;
  return rows.GetInt(field, value);
}

// Fills one record from the current row. A missing or unreadable type, subtype, height, ID, label,
// units or group makes it return false, which ends the reading; verbose label, colour and
// visibility have defaults instead.
bool ReadColumnRow(CRecordSet& rows, std::uint64_t revision, SDBColumnProperties& column) {
  std::int32_t type = 0;
  std::int32_t subtype = 0;
  if (!ReadColumnCode(rows, "type", type) || !ReadColumnCode(rows, "sub_type", subtype)) return false;
  column.m_iType = TranslateDatabaseColumnType(type, revision);
  // Works on the translated type, so the translation above has to come first.
  ApplyDatabaseColumnSubtype(subtype, column.m_iType, column.m_iSubtype);
  std::string id;
  if (!rows.HasColumn("height") || !rows.GetDouble("height", column.m_dHeight)) return false;
  // The record's ID first: a text of it cut at a NUL names its column.
  if (!rows.HasColumn("column_id") || !rows.GetString("column_id", id)) return false;
  column.m_strColumnID = TrimDatabaseText(id);
  rows.SetRecordName("column `" + column.m_strColumnID + "`");
  if (!rows.HasColumn("label") || !rows.GetString("label", column.m_strLabel)) return false;
  if (!rows.HasColumn("units") || !rows.GetString("units", column.m_strUnits)) return false;
  // Remembered for AddColumnsAndRelationships, which must not trust a unit name that may be only
  // the front part of the stored text.
  column.m_bUnitsCutAtNul = rows.IsCutAtNul("units");
  if (!rows.HasColumn("group_id") || !rows.GetString("group_id", column.m_strGroupID)) return false;
  rows.SetRecordName({});
  CheckColumnRecord(column);
  // The optional fields fall back without leaving an error behind.
  CDatabaseConnection& connection = rows.GetStatement().GetConnection();
  // Saved before the optional reads and put back after them, so a failed optional field neither
  // hides an earlier error nor shows up later as the cause of another failure.
  const std::string earlier = connection.GetLastError();
  if (rows.IsNull("verbose_label") || !rows.GetString("verbose_label", column.m_strVerboseLabel)) {
    column.m_strVerboseLabel.clear();
  }
  if (rows.IsNull("color") || !rows.GetInt("color", column.m_iColor)) column.m_iColor = 0;
  // A column without a readable visibility is shown rather than hidden.
  if (rows.IsNull("is_visible") || !rows.GetBool("is_visible", column.m_bVisible)) column.m_bVisible = true;
  connection.SetLastError(earlier);
  return true;
}

// The column and what is left of its units.
std::string CutUnitsDetail(const SDBColumnProperties& record) {
  return "`" + record.m_strLabel + "` (column `" + record.m_strColumnID + "`): `" + record.m_strUnits + "`";
}

}  // namespace

// An empty reply is a success with no columns, while a failed call, a bad row or too many rows
// return false. After a bad row the vector still holds the rows read before it, so callers must go
// by the return value.
bool CDatabaseImporter::ReadColumnProperties(const std::string& datasetID, std::vector<SDBColumnProperties>& columns) {
  CDatabaseConnection& connection = *m_pConnection;
  CImportStepLog log(connection, "get_data_column_properties_from_database");
  const auto start = log.GetStart();
  const std::uint64_t revision = connection.GetInterfaceVersion();
  CRecordSet rows(connection);
  // The interface version picks the procedure: version 3 calls the first name, version 4 and later
  // the second. ReadColumnRow gets the same version to translate the type codes.
  const std::string procedure =
      revision <= 3 ? "aeolyx_ReadDataColumnProperties" : "aeolyx_ReadDataColumnPropertiesR2";
  bool ok = CallReadProcedure(connection, rows, procedure, {datasetID});
  if (!ok) {
    connection.ReportStatus("Failed to read data column properties after " + ElapsedSince(start) + ".");
  } else if (!rows.HasRecord()) {
    connection.DiscardLogSinceMark(false);
    log.Close();
    connection.ReportStatus("After " + ElapsedSince(start) +
                            ", database returned no records when queried for column properties. SQL text : `" +
                            rows.GetStatement().GetSQL() + "`; ID passed as parameter: `" + datasetID + "`");
    columns.clear();
    return true;
  } else {
    columns.clear();
    // The call has already made the first row current, so the row is read before the next one is
    // asked for.
    do {
      if (columns.size() >= kMostImportedColumns) {
        connection.RecordError("The database listed more than " + std::to_string(kMostImportedColumns) + " columns");
        ok = false;
        break;
      }
      SDBColumnProperties column;
      if (!ReadColumnRow(rows, revision, column)) {
        ok = false;
        break;
      }
      columns.push_back(std::move(column));
    } while (rows.GetNextRecord());
    if (ok) {
      // The cut comes before the closing tag and the summary, so these two are kept while the
      // step's detail goes.
      connection.DiscardLogSinceMark(false);
      if (connection.HasLogFile()) {
        log.Close();
        connection.ReportStatus("Successfully imported the properties of " + std::to_string(columns.size()) +
                                " data columns in " + ElapsedSince(start) + ".");
      }
    }
  }
  if (!ok) ReportCallFailure("Failed to retrieve column properties from database");
  return ok;
}

// Works in two passes: the first adds a frame column for each record and stores its pointer in the
// record, the second links them. Links can point to a column listed later, so they have to wait
// until all columns are in the frame. The records are changed on the way: m_pColumn is set, and
// type and subtype may be replaced.
bool CDatabaseImporter::AddColumnsAndRelationships(std::vector<SDBColumnProperties>& columns, CDataFrame& frame) {
  CDatabaseConnection& connection = *m_pConnection;
  CDataFrameChangerBasic changer(frame);
  for (SDBColumnProperties& record : columns) {
    CDataColumn orphan;
    {
      // The inner block ends this changer before the orphan is handed to AddColumn.
      CDataColumnChangerForOrphans columnChanger(orphan);
      orphan.GetDatabaseIDForWriting(columnChanger.WriteKey()) = record.m_strColumnID;
      orphan.GetVisibilityForWriting(columnChanger.WriteKey()) =
          record.m_bVisible ? EColumnVisibility::VISIBLE : EColumnVisibility::HIDDEN;
      orphan.SetCustomColor(static_cast<std::uint32_t>(record.m_iColor));
      columnChanger.SetType(record.m_iType);
      columnChanger.SetSubtype(record.m_iSubtype);
      orphan.SetNumericProperty(1, static_cast<float>(record.m_dHeight));
      columnChanger.AddCalibrationEvent(CCalibrationEvent(), frame.GetReferenceDate());

      const std::int32_t quantity = GetQuantityOfColumnType(record.m_iType);
      SUnits units;
      // A type without a quantity has no unit code to match, so its text is kept as it came.
      if (quantity == 0) {
        units.m_sUnits = record.m_strUnits;
      } else {
        const std::int32_t named = utilities::GetUnitFromText(record.m_strUnits);
        // The frame's first column of a quantity settles the unit for the later ones. Columns
        // added earlier in this loop count too, so the order of the records matters.
        const SUnits first = frame.GetSpy().GetUnitsOfFirstColumnOfQuantity(quantity);
        // "m/s" cut to "m" names a length.
        const bool cutToOtherKind = record.m_bUnitsCutAtNul && named != 0 &&
                                    !IsUnitOfColumnType(SUnits{named, {}}, record.m_iType);
        // A recognised unit is taken when the quantity has no unit yet or has the same one. If the
        // first speed column is in m/s, a second in m/s passes, while one in another speed unit
        // falls through to the branches below.
        if (named != 0 && !cutToOtherKind && (first.m_iUnits == 0 || named == first.m_iUnits)) {
          units.m_iUnits = named;
        } else if (named == 0 && record.m_iType == 10) {
          // For types 10 and 5 an unrecognised text does not cost the column its type: each gets a
          // fixed unit code, and type 10 keeps the text beside it.
          units.m_iUnits = 1;
          units.m_sUnits = record.m_strUnits;
        } else if (named == 0 && record.m_iType == 5) {
          units.m_iUnits = 14;
        } else if (record.m_bUnitsCutAtNul && first.m_iUnits != 0) {
          // What is left of a cut text is not the record's units: the
          // column keeps its stored type, with the units the frame's
          // columns of its kind have (the rule above lets no other in).
          units.m_iUnits = first.m_iUnits;
          connection.ReportError("WARNING_DB_COLUMN_UNITS_CUT_AT_NUL_CHARACTER",
                                 CutUnitsDetail(record) + ", taken as `" +
                                     GetDomainPreferences().GetUnitsText(first.m_iUnits) + "`",
                                 1);
        } else {
          orphan.GetTypeForWriting(columnChanger.WriteKey()) = 2;
          orphan.GetSubtypeForWriting(columnChanger.WriteKey()) = 1;
          // The record must change along with the column, because the second pass reads the
          // record. A type 10 record turned into type 2 here is no longer linked as LINK_TO_TI and
          // can itself become the parent of statistics.
          record.m_iType = 2;
          record.m_iSubtype = 1;
          units.m_sUnits = record.m_strUnits;
          if (record.m_bUnitsCutAtNul) {
            connection.ReportError("WARNING_DB_COLUMN_UNITS_CUT_AT_NUL_CHARACTER",
                                   CutUnitsDetail(record) + ", units not known: kept as 'Other, Mean'", 1);
          } else {
            connection.ReportError("WARNING_DB_INCORRECT_UNITS_FOR_COLUMN_WHEN_IMPORTING_FROM_DATABASE",
                                   record.m_strLabel, 1);
          }
          if (connection.HasLogFile()) {
            connection.WriteToLog("Changed `" + record.m_strLabel +
                                  "` to 'Other, Mean' due to mismatched units (units string from DB: `" +
                                  record.m_strUnits + "`)");
          }
        }
      }
      orphan.GetUnitsForWriting(columnChanger.WriteKey()) = units;

      // The label becomes the column's ID in the frame, while the database ID is stored apart from
      // it. Two records labelled "Speed" therefore both get in: the second is given a new unique
      // ID, and later steps still find it by its database ID.
      std::string id = record.m_strLabel;
      if (!frame.IsColumnIDAvailable(id)) {
        id = frame.MakeUniqueColumnID(record.m_strLabel);
        connection.ReportError("WARNING_DB_COLUMN_LABEL_CHANGED_TO_MAKE_IT_UNIQUE_ID",
                               "Old: `" + record.m_strLabel + "`, New: `" + id + "`", 1);
      }
      columnChanger.SetColumnID(id);
    }
    record.m_pColumn = changer.AddColumn(orphan, false);
    // Thrown rather than returned, so a refused column ends the import of columns before any link
    // is made.
    if (record.m_pColumn == nullptr) {
      throw callbacks::general_exception("ERROR_DB_ERROR_ADDING_COLUMN_WHILE_IMPORTING_FROM_DATABASE",
                                         "ColumnID = `" + record.m_strColumnID + "`", 0);
    }
  }
  for (const SDBColumnProperties& parent : columns) {
    if (parent.m_pColumn == nullptr) continue;
    // A vane weighed with the speed the user picked names it in its
    // family, one left without a speed names none; any other gets the one
    // a logger file's import gives it.
    if (!NameVanesSpeed(changer, parent, columns)) AnchorVaneToNearestSpeed(changer, *parent.m_pColumn);
    // Quality columns find their targets by rules of their own and take no part in the family
    // links below.
    if (parent.m_iType == 1) {
      LinkQualityColumn(changer, parent, columns);
      continue;
    }
    // Only a column of subtype 1 that is not of type 10 can be a parent; the others are reached as
    // partners of one.
    if (parent.m_iSubtype != 1 || parent.m_iType == 10) continue;
    // Partners share the parent's group ID but not its label, which also keeps the parent from
    // being linked to itself. With a mean, its standard deviation and a type 10 column in one
    // group, the mean gets a statistic link to the second and a LINK_TO_TI link to the third. Two
    // ordinary means in one group stay unlinked.
    for (const SDBColumnProperties& partner : columns) {
      if (partner.m_pColumn == nullptr || partner.m_strGroupID != parent.m_strGroupID ||
          partner.m_strLabel == parent.m_strLabel) {
        continue;
      }
      if (partner.m_pColumn->GetSubtype() == 1) {
        if (partner.m_iType == 10) {
          changer.AddColumnLink(parent.m_pColumn->GetID(), partner.m_pColumn->GetID(), LINK_TO_TI);
        }
      } else {
        changer.AddColumnLink(parent.m_pColumn->GetID(), partner.m_pColumn->GetID(), LINK_TO_STATISTIC);
      }
    }
  }
  return true;
}

// True means that the family text has settled the matter, even when it settles on no speed; false
// sends the caller to the nearest-speed rule. The vane's m_pColumn must be set, as it is
// dereferenced at once.
bool CDatabaseImporter::NameVanesSpeed(IDataFrameChangerBase& changer, const SDBColumnProperties& vane,
                                       const std::vector<SDBColumnProperties>& columns) const {
  const CDataColumn& column = *vane.m_pColumn;
  if (!VaneFamiliesNameSpeeds(m_pConnection->GetInterfaceVersion()) ||
      column.GetMeasurementType() != EMeasurementType::WD ||
      column.GetMeasurementSubtype() != EMeasurementSubtype::MEAN) {
    return false;
  }
  // Three answers are possible: no value when the family says nothing of a speed, an empty text
  // when the vane was left without one, and otherwise the speed's database ID.
  const std::optional<std::string> speedID = SpeedOfVaneFamily(vane.m_strGroupID, vane.m_strLabel);
  if (!speedID) return false;
  if (speedID->empty()) return true;  // left without a speed
  for (const SDBColumnProperties& speed : columns) {
    // The match is by database ID, since the frame's ID may have been altered to make it unique. A
    // vane cannot name itself, and an ID that matches no listed column falls to the return of
    // false below.
    if (speed.m_strColumnID == *speedID && speed.m_pColumn != nullptr && speed.m_pColumn != &column) {
      CColumnExpression expression;
      expression.SetLimitingColumn(speed.m_pColumn->GetTriKey());
      return changer.SetColumnExpression(column.GetID(), ASSOCIATED_HWS_COLUMN, expression);
    }
  }
  return false;
}

// Links a quality column to the columns it qualifies. How its group ID is read depends on the
// interface version: from version 3 it is a text of column IDs, before that a group name shared
// with the targets.
void CDatabaseImporter::LinkQualityColumn(IDataFrameChangerBase& changer, const SDBColumnProperties& quality,
                                          const std::vector<SDBColumnProperties>& columns) const {
  if (quality.m_pColumn == nullptr) return;
  const auto link = [&](const SDBColumnProperties& target) {
    if (target.m_pColumn != nullptr) {
      changer.AddColumnLink(quality.m_pColumn->GetID(), target.m_pColumn->GetID(), LINK_TO_QUALIFIED);
    }
  };
  if (m_pConnection->GetInterfaceVersion() >= 3) {
    for (const std::string& piece : SplitFamilyText(quality.m_strGroupID)) {
      for (const SDBColumnProperties& target : columns) {
        // Each piece is one database ID and links at most one column, the first match. A text that
        // splits into A and B links the columns with the IDs A and B; a piece that matches nothing
        // is passed over.
        if (target.m_strColumnID == piece && target.m_iType != 1) {
          link(target);
          break;
        }
      }
    }
  } else {
    for (const SDBColumnProperties& target : columns) {
      // Here each column of the group is a target, so there is no stop at the first match. Leaving
      // out type 1 keeps the quality column from linking to itself or to another quality column.
      if (target.m_strGroupID == quality.m_strGroupID && target.m_iType != 1) link(target);
    }
  }
}

}  // namespace aeolyx_engine_lib
