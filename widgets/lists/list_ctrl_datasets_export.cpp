#include "widgets/lists/list_ctrl_datasets_export.h"

#include <algorithm>

#include "engine/foundation/dates/date_time_text.h"
#include "engine/io/database/database_link_texts.h"
#include "engine/io/database/dataset_parameters.h"
#include "engine/io/database/linked_record_identity.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/dataset_database_link.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataset;
using aeolyx_engine_lib::SDatasetParameters;
using utilities::ToCString;

struct SExportColumnLayout {
  const char* szHeading;
  int nWidth;
};

constexpr SExportColumnLayout kExportColumns[CListCtrlDatasetsExport::COLUMN_COUNT] = {
    {"", 100}, {"Nickname", 50}, {"Dataset ID", 120}, {"Clr", 35}, {"Action", 80}, {"ID in Database", 100}};

// The user's short date and the time of day with the zone in words.
std::string ExportRowDateTime(const aeolyx_engine_lib::SDateTime& value) {
  return date_time_functions::FormatDateTime(value, 2, 3, ' ', true, true);
}

const SDatasetParameters* FindListedRecord(const std::vector<SDatasetParameters>& records,
                                           const std::string& databaseID) {
  const auto found = std::find_if(records.begin(), records.end(), [&databaseID](const SDatasetParameters& record) {
    return record.m_strDatasetID == databaseID;
  });
  return found != records.end() ? &*found : nullptr;
}

}  // namespace

CListCtrlDatasetsExport::CListCtrlDatasetsExport(QWidget* pParent) : CListCtrlDatasetsBase(pParent) {}

void CListCtrlDatasetsExport::InsertColumns() {
  for (int nColumn = 0; nColumn < COLUMN_COUNT; ++nColumn) {
    InsertColumn(nColumn, QString::fromLatin1(kExportColumns[nColumn].szHeading), platform::EColumnAlignment::Left,
                 kExportColumns[nColumn].nWidth);
  }
}

void CListCtrlDatasetsExport::FillList(const aeolyx_engine_lib::CWorkbook& workbook,
                                       const std::vector<SDatasetParameters>& records, bool listRead,
                                       const aeolyx_engine_lib::SDBConnectionProperties& properties,
                                       const aeolyx_engine_lib::SReachedDatabase& reached,
                                       const std::string& userName, bool checkByDefault) {
  const platform::CWaitCursor wait;
  DeleteAllItems();
  m_bFilling = true;
  for (const CDataset* pDataset : workbook.GetAllDatasets()) {
    const int nRow = InsertItem(GetItemCount(), QString());
    auto pRecord = std::make_unique<SExportDatasetItemData>(GetColumnCount(), pDataset->m_sDatasetID);
    if (pDataset->m_pDatabaseLink != nullptr) {
      pRecord->m_strDatabaseID = pDataset->m_pDatabaseLink->m_sDatabaseKey;
    }
    SetItemData(nRow, std::move(pRecord));
    FillRow(nRow, *pDataset, records, listRead, properties, reached, userName, checkByDefault);
  }
  m_bFilling = false;
  AutoSizeColumns(true);
}

void CListCtrlDatasetsExport::FillRow(int nRow, const CDataset& dataset, const std::vector<SDatasetParameters>& records,
                                      bool listRead, const aeolyx_engine_lib::SDBConnectionProperties& properties,
                                      const aeolyx_engine_lib::SReachedDatabase& reached,
                                      const std::string& userName, bool checkByDefault) {
  SetItemImage(nRow, COLUMN_NICKNAME, 0);
  const std::string databaseID =
      dataset.m_pDatabaseLink != nullptr ? dataset.m_pDatabaseLink->m_sDatabaseKey : std::string();
  // The same database: the dataset's link and this connection name the
  // same database and user, whatever their names and descriptions, and
  // reached the same where both know it.
  using aeolyx_engine_lib::ELinkDatabaseMatch;
  const ELinkDatabaseMatch match = !databaseID.empty() && !properties.m_sDatasource.empty()
                                       ? aeolyx_engine_lib::MatchLinkDatabase(*dataset.m_pDatabaseLink, properties, reached)
                                       : ELinkDatabaseMatch::NONE;
  const bool bSameDatabase = match != ELinkDatabaseMatch::NONE;
  const SDatasetParameters* pListed = bSameDatabase ? FindListedRecord(records, databaseID) : nullptr;
  // The listed record must be the dataset's own by what the link
  // recorded of it (the export asks its columns, points and history too, before
  // it writes).
  const std::string notOwn = pListed != nullptr
                                 ? aeolyx_engine_lib::DescribeRecordNotTheLinks(dataset, *pListed, nullptr)
                                 : std::string();
  const bool bListed = pListed != nullptr && notOwn.empty();
  bool bChecked = checkByDefault;
  QString action = QString::fromLatin1(kAdd);
  QString actionTip;
  QString idText = QStringLiteral("<database will assign>");
  if (bListed) {
    idText = ToCString(databaseID);
    // What the database lacks, not what the workbook file lacks: a
    // dataset saved since its edit still has it to send.
    if (match == ELinkDatabaseMatch::BY_REACHED_NAMES) {
      // The way back for a link whose string no longer compares: the
      // driver reports the link's database, and the record is the
      // dataset's. Offered, not ticked: two servers may report the same
      // names.
      action = QString::fromLatin1(kUpdate);
      actionTip = QStringLiteral("The dataset was linked through another connection string, and this connection "
                                 "reaches a database of the same server, database and user names by what the driver "
                                 "reports: tick the row and Export to update the record `%1`, which is told by its own "
                                 "period, columns, data points and history; the dataset stays linked through its own connection.")
                      .arg(ToCString(databaseID));
      bChecked = false;
    } else if (dataset.IsChangedSinceExport()) {
      action = QString::fromLatin1(kUpdate);
    } else {
      action = QString::fromLatin1(kUnchanged);
      actionTip = QStringLiteral("Dataset is already up-to-date");
      bChecked = false;
    }
  } else if (!notOwn.empty()) {
    action = QString::fromLatin1(kCannotExport);
    actionTip = ToCString(notOwn);
    idText = QStringLiteral("<another dataset's record>");
    bChecked = false;
  } else if (bSameDatabase && !listRead) {
    // The connection failed: whether the database lists the record is not
    // known, and nothing is offered for it.
    action = QString::fromLatin1(kNotKnown);
    actionTip = QStringLiteral("The database could not be read: whether it still lists the record `%1` is not known.")
                    .arg(ToCString(databaseID));
    idText = ToCString(databaseID);
    bChecked = false;
  } else if (bSameDatabase) {
    // Gone from the database, or listed for another user: nothing to
    // update, so no tick by default.
    action = QString::fromLatin1(kCannotUpdate);
    actionTip = ToCString(aeolyx_engine_lib::DescribeRecordNotListed(dataset, userName));
    idText = QStringLiteral("<not listed for %1>").arg(ToCString(userName));
    bChecked = false;
  } else if (!databaseID.empty() && !properties.m_sDatasource.empty()) {
    // Export refuses a dataset linked to another database's record.
    action = QString::fromLatin1(kCannotExport);
    actionTip = ToCString(aeolyx_engine_lib::DescribeLinkToAnotherDatabase(dataset, properties.m_sName));
    idText = QStringLiteral("<linked to another database>");
    bChecked = false;
  }
  SetCheck(nRow, bChecked);
  const aeolyx_engine_lib::CDataFrame* pFrame = dataset.m_pDataFrame.get();
  QString rangeTip;
  if (pFrame != nullptr) {
    const aeolyx_engine_lib::CDateRange range = pFrame->GetDateRange();
    rangeTip = ToCString(ExportRowDateTime(range.GetStart()) + " to " + ExportRowDateTime(range.GetEnd()));
  }
  SetCellText(nRow, COLUMN_NICKNAME, pFrame != nullptr ? ToCString(pFrame->GetMetadata().m_sNickname) : QString(),
              rangeTip);
  SetCellText(nRow, COLUMN_DATASET_ID, ToCString(dataset.m_sDatasetID));
  SetCellText(nRow, COLUMN_COLOUR, {}, {},
              pFrame != nullptr ? static_cast<std::int32_t>(pFrame->GetMetadata().m_crColor) : -1);
  SetCellText(nRow, COLUMN_ACTION, action, actionTip);
  SetCellText(nRow, COLUMN_DATABASE_ID, idText);
}

std::string CListCtrlDatasetsExport::GetRowDatabaseID(int nRow) const {
  const auto* pRecord = dynamic_cast<const SExportDatasetItemData*>(GetRowRecord(nRow));
  return pRecord != nullptr ? pRecord->m_strDatabaseID : std::string();
}

}  // namespace ui
