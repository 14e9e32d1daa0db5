#pragma once
// What the export and update tests on the local MariaDB share: imports as
// the tests' login, a copy of the import's dataset ready to go as new, an
// export run while a test hook is set, and an exported copy to update.

#include "engine/editing/changers/dataset/dataset_changer.h"
#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/io/database/database_exporter.h"
#include "engine/io/database/database_importer.h"
#include "engine/io/database/database_workhorse.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/mariadb_test_helpers.h"
#include "engine/io/database/record_confirmation.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/data_frame_test_helpers.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/vocabulary/columns/calibration_event.h"
#include "engine/vocabulary/columns/missing_value.h"
#include "engine/vocabulary/flags/flag.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace aeolyx_engine_lib {

// The user's answer to the question before an older link's first update,
// given the same each time; the questions are kept.
class CScriptedRecordConfirmation final : public IRecordConfirmation {
 public:
  explicit CScriptedRecordConfirmation(bool yes) : m_bYes(yes) {}
  bool IsTheDatasetsOwnRecord(const SRecordToConfirm& record) override {
    m_questions.push_back(record);
    return m_bYes;
  }
  bool m_bYes;
  std::vector<SRecordToConfirm> m_questions;
};

// An export whose user answers the question of an older link with yes.
inline std::int32_t ExportConfirmed(CDatabaseConnection& connection, CDataset& dataset) {
  CScriptedRecordConfirmation yes(true);
  CDatabaseExporter exporter(connection, "aeolyte");
  exporter.SetRecordConfirmation(&yes);
  return exporter.ExportDataset(dataset);
}

// Imports the dataset of that database ID as the tests' login sees it.
inline bool ImportInto(CDatabaseConnection& connection, const std::string& databaseID, CDataset& dataset) {
  SDatasetParameters record;
  record.m_strDatasetID = databaseID;
  CDateRange range;
  CDatabaseImporter importer(connection);
  return importer.ImportDataset(record, "aeolyte", dataset, range) == CDatabaseImporter::IMPORTED;
}

// The import's dataset, under a name the database does not list yet and
// without its link, ready to be exported as a new dataset.
inline bool PrepareCopy(CDatabaseConnection& connection, const std::string& name, CDataset& dataset) {
  if (!ImportInto(connection, "T-IMP", dataset)) return false;
  dataset.DisconnectFromDatabase();
  CDatasetChanger changer(dataset);
  changer.SetDatasetID(name);
  return true;
}

inline bool IsListed(CDatabaseConnection& connection, const std::string& name) {
  std::vector<SDatasetParameters> listed;
  CDatabaseInteractionWorkhorse workhorse(connection);
  workhorse.ReadListOfDatasets("aeolyte", listed);
  for (const SDatasetParameters& record : listed) {
    if (record.m_strDatasetName == name) return true;
  }
  return false;
}

inline const CDataColumn* ColumnNamed(const CDataset& dataset, const std::string& id) {
  for (const auto& column : dataset.m_pDataFrame->GetColumnSlots()) {
    if (column->GetID() == id) return column.get();
  }
  return nullptr;
}

// The calculated columns as the program keeps them after an edit: a new
// speed has its automatic columns, and each calculated column holds the
// values of its inputs. The tests' edits go past the changers that do it.
inline void CompleteCalculatedColumns(CDataFrame& frame) {
  {
    CDataFrameChangerBasic changer(frame);
    changer.CreateAutomaticCalculatedColumns();
  }
  CDataFrameChangerDoNothingOnDestruction(frame).RecalculateCalculatedColumns();
}

// Each column sent reads back under its ID with its values, its height and
// the flags of every step; `context` names the case in a failure.
inline void ExpectColumnsAsSent(const CDataFrame& sent, const CDataset& copy, const std::string& context) {
  ASSERT_EQ(copy.m_pDataFrame->GetColumnSlots().size(), sent.GetColumnSlots().size()) << context;
  for (const auto& column : sent.GetColumnSlots()) {
    const CDataColumn* back = ColumnNamed(copy, column->GetID());
    ASSERT_NE(back, nullptr) << context << " " << column->GetID();
    EXPECT_EQ(back->GetValues(), column->GetValues()) << context << " " << column->GetID();
    EXPECT_EQ(back->GetHeight(), column->GetHeight()) << context << " " << column->GetID();
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(sent.GetNumberOfTimeSteps()); ++i) {
      EXPECT_EQ(back->GetFlaggedSegments().GetFlagsAtIndex(i), column->GetFlaggedSegments().GetFlagsAtIndex(i))
          << context << " " << column->GetID() << " " << i;
    }
  }
}

// The dataset's flag IDs, sorted.
inline std::vector<std::string> FlagIDs(const CDataset& dataset) {
  std::vector<std::string> ids;
  for (const CFlag& flag : dataset.m_pDataFrame->GetFlagManager().GetFlagList()) ids.push_back(flag.m_sFlagID);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The import's dataset prepared under the name and exported as new while
// the test hook holds the assignment; the hook is put back after.
struct SHookedExport {
  SHookedExport(const std::string& name, const std::string& column, const std::string& value) {
    if (!m_server.Connect() || !m_admin.Connect() || !PrepareCopy(m_server.m_connection, name, m_dataset)) return;
    m_server.m_pReceiver->ClearExceptions();
    m_bPrepared = ExecuteTestSql(m_admin.m_connection, "UPDATE test_hooks SET " + column + " = " + value);
    m_iResult = CDatabaseExporter(m_server.m_connection, "aeolyte").ExportDataset(m_dataset);
    m_bPrepared = ExecuteTestSql(m_admin.m_connection, "UPDATE test_hooks SET " + column + " = NULL") && m_bPrepared;
    m_bListed = IsListed(m_admin.m_connection, name);
  }
  CTestServer m_server;
  CTestServer m_admin;
  CDataset m_dataset;
  bool m_bPrepared = false;
  std::int32_t m_iResult = 0;
  bool m_bListed = false;
};

// The import's dataset exported as new under the name: the dataset an
// update starts from, linked to its database copy.
struct SExportedCopy {
  explicit SExportedCopy(const std::string& name) {
    if (!m_server.Connect() || !m_admin.Connect() || !PrepareCopy(m_server.m_connection, name, m_dataset)) return;
    m_bExported = CDatabaseExporter(m_server.m_connection, "aeolyte").ExportDataset(m_dataset) !=
                      CDatabaseExporter::FAILED &&
                  m_dataset.m_pDatabaseLink != nullptr;
    if (m_bExported) m_strDatabaseID = m_dataset.m_pDatabaseLink->m_sDatabaseKey;
    m_server.m_pReceiver->ClearExceptions();
  }

  // What a user changes between two exports: a value, a missing value, a
  // new speed (which gains its power density), a changed flag, a renamed
  // special-purpose flag, a removed flag and a new one with a segment, a
  // calibration event, a revision.
  void ChangeEverything() {
    CDataFrame& frame = *m_dataset.m_pDataFrame;
    frame.GetColumnSlots()[0]->GetValuesForWriting(TestWriteKey())[0] = 12.5f;
    frame.GetColumnSlots()[2]->GetValuesForWriting(TestWriteKey())[2] = MissingValue;
    CDataColumn& added = testing::AddColumn(frame, "WS60", 3, 1, 60.0f);
    added.GetValuesForWriting(TestWriteKey()) = {4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f};
    CFlagManager& flags = frame.GetFlagManagerForWriting(TestWriteKey());
    CFlag invalid = *flags.FindFlag("Invalid");
    invalid.m_sDescription = "Out of range";
    invalid.m_iColor = 0x00ff00;
    flags.UpdateFlag(invalid);
    flags.RenameFlag("Shaded", "Shadow");
    SSpecialPurposeFlagIDs special = flags.GetSpecialPurposeFlagIDs();
    special.m_idTowerShading = "Shadow";
    flags.SetSpecialPurposeFlagIDs(special);
    flags.RemoveFlag("Icing");
    for (const auto& column : frame.GetColumnSlots()) {
      CColumnSegmentChainCollection& segments = column->GetFlaggedSegmentsForWriting(TestWriteKey());
      segments.RemoveFlag("Icing");
      segments.RenameFlag("Shaded", "Shadow");
    }
    flags.AddFlagIfNew(CFlag("Checked", 0x0000ff, true, false, "Checked by hand"));
    CDataColumn& speed = *frame.GetColumnSlots()[0];
    speed.GetFlaggedSegmentsForWriting(TestWriteKey()).AddSegments("Checked", CSegmentChain(frame, CSegment(1, 2)));
    CCalibrationEvent event = speed.GetCalibrationEvents().GetEvents().rbegin()->second;
    event.m_sSerialNumber = "A3";
    speed.GetOwnCalibrationEventsForWriting(TestWriteKey())
        .AddEvent(event, SDateTime::FromTicks(frame.GetReferenceDate().GetTicks() + 40 * kTicksPerMinute,
                                              frame.GetReferenceDate().m_oiUTCOffsetMinutes));
    CRevision revision;
    revision.m_sDescription = "Edited before the update";
    m_dataset.m_revisionStack.Push(revision);
    CompleteCalculatedColumns(frame);
  }

  std::int32_t Update(IRecordConfirmation* confirmation = nullptr) {
    CDatabaseExporter exporter(m_server.m_connection, "aeolyte");
    exporter.SetRecordConfirmation(confirmation);
    exporter.SetWaitFunction([this](std::chrono::milliseconds span) { m_waited += span; });
    const std::int32_t result = exporter.ExportDataset(m_dataset);
    m_bTemporary = exporter.HadTemporaryProblem();
    return result;
  }

  bool ReadBack(CDataset& copy) {
    CTestServer reader;
    const bool read = reader.Connect() && ImportInto(reader.m_connection, m_strDatabaseID, copy);
    m_strReadBack = reader.m_pReceiver->AllText();
    return read;
  }

  std::string Seen() const { return m_server.m_pReceiver->AllText() + m_strReadBack; }

  CTestServer m_server;
  CTestServer m_admin;
  CDataset m_dataset;
  bool m_bExported = false;
  std::string m_strDatabaseID;
  std::chrono::milliseconds m_waited{0};
  bool m_bTemporary = false;
  std::string m_strReadBack;
};

}  // namespace aeolyx_engine_lib
