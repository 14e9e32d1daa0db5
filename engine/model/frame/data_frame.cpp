/*
 * Holds a data frame's columns and the state around them: time context, metadata, flags, append
 * settings and shear model. Background work attached to the frame reads the columns, so it is
 * stopped before they are freed or moved to another frame. Look-ups by ID go through a position
 * index that is filled on demand and checked on use, so code that reorders or renames columns need
 * not maintain it. Automatic names are built on counters that place a column among those of its
 * type and height, so the counters are refreshed first. The free functions at the end turn lists
 * of columns into IDs, keys or text.
 */
#include "engine/model/frame/data_frame.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/append/append_settings.h"
#include "engine/model/calculated/column_calculator.h"
#include "engine/model/column/data_column.h"
#include "engine/model/column/data_column_changer.h"
#include "engine/model/column/data_column_query.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/frame/time_series_helper.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/shear_model.h"
#include "engine/vocabulary/columns/column_lookup_tables.h"
#include "engine/vocabulary/time/time_grid.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"

namespace aeolyx_engine_lib {
namespace {

// Frames are built on worker threads and the number is their identity, so
// the counter is shared safely.
std::atomic<std::uint64_t> s_nFrameCounter{0};

// Takes the text by value, so the in-place conversion works on a copy. The sets below store IDs in
// this form to find clashes that differ only in case.
std::string ToLowerCase(std::string text) {
  utilities::ToLowerCase(text);
  return text;
}

// The frame's columns by ID (the first of an ID), for the passes that
// follow links: one look-up per link instead of a scan of the frame.
class CColumnIndex {
 public:
  // The pointers are borrowed from the frame, so an index must not outlive a change to the column
  // list. Null entries are skipped.
  explicit CColumnIndex(const std::vector<std::unique_ptr<CDataColumn>>& columns) {
    m_mapColumns.reserve(columns.size());
    for (const std::unique_ptr<CDataColumn>& column : columns) {
      if (column != nullptr) {
        m_mapColumns.try_emplace(column->GetID(), column.get());
      }
    }
  }
  // The column and its statistic columns (kind-2 links) that exist.
  template <typename TFunction>
  void ForColumnAndStatistics(CDataColumn& column, TFunction&& apply) const {
    // The column itself comes first, then its statistics. Links are followed one level deep: the
    // links of a statistic column are not visited.
    apply(column);
    for (const SColumnLink& link : column.GetLinks()) {
      if (link.m_eKind != LINK_TO_STATISTIC) {
        continue;
      }
      const auto found = m_mapColumns.find(link.m_idColumn);
      if (found != m_mapColumns.end()) {
        apply(*found->second);
      }
    }
  }

 private:
  std::unordered_map<std::string, CDataColumn*> m_mapColumns;
};

}  // namespace

CDataFrame::CDataFrame() : CDataFrame(nullptr) {}

// The counter is incremented before it is read, so the first frame gets number 1.
CDataFrame::CDataFrame(CDataset* dataset)
    : m_flagManager(this), m_nFrameNumber(++s_nFrameCounter), m_pDataset(dataset) {
  Clear();
}

// The new frame takes over the number, dataset and revision of the old one, so both report the
// same number afterwards. The old frame is left empty.
CDataFrame::CDataFrame(CDataFrame&& other)
    : m_flagManager(this),
      m_nFrameNumber(other.m_nFrameNumber),
      m_pDataset(other.m_pDataset),
      m_idRevision(other.m_idRevision) {
  Clear();
  // The settings are taken out first because TakeContentsFrom copies properties and would
  // duplicate them. With the source pointer already null, that copy leaves this frame without
  // settings, and the original object is then put in place.
  std::unique_ptr<SAeolyxAppendSettings> appendSettings = std::move(other.m_pAppendSettings);
  TakeContentsFrom(other);
  m_pAppendSettings = std::move(appendSettings);
}

// The view's background job reads the columns: it ends before they go.
CDataFrame::~CDataFrame() { StopAttachedWork(); }

// Goes through the attachment slots and passes over empty ones. Call it before anything that frees
// or moves columns, as Clear, TakeContentsFrom and the destructor do.
void CDataFrame::StopAttachedWork() const {
  for (const CAttachmentSlot& slot : m_aAttachments) {
    if (IAttachment* attached = slot.Get()) {
      attached->StopWork();
    }
  }
}

void CDataFrame::ClearDerivedObjects() const {
  std::shared_ptr<CTimeSeriesHelper> helper;
  {
    // The helper is swapped out under the lock, but its builds are awaited after the lock is
    // released, so other users of the mutex are not held up for that long. The local shared
    // pointer keeps the helper alive until the wait is over.
    const std::lock_guard lock(m_helperMutex);
    helper.swap(m_pTimeSeriesHelper);
  }
  if (helper != nullptr) {
    helper->WaitForBuilds();
  }
  for (const CAttachmentSlot& slot : m_aAttachments) {
    if (IAttachment* attached = slot.Get()) {
      attached->ClearCache(1);
    }
  }
}

// Empties the frame but keeps its number, dataset, revision, append settings and shear model. The
// ID index is not reset either: FindColumnByID checks a remembered position before it uses it.
void CDataFrame::Clear() {
  StopAttachedWork();
  m_apColumns.clear();
  // A new stamp marks the list as changed, even if it was already empty.
  m_uColumnListStamp = TakeNewChangeStamp();
  SetTimeContext(CTimeContext());
  m_metadata = SDataFrameMetadata();
  m_flagManager.Clear();
  m_nTimeSteps = 0;
  m_bResampled = false;
}

// Copies what describes the frame, not its columns, dataset, revision or number. Append settings
// and shear model are copied as separate objects, so later changes to one frame's do not reach the
// other. If the other frame has no append settings, this one loses its own.
void CDataFrame::CopyPropertiesFrom(const CDataFrame& other) {
  if (&other == this) {
    return;
  }
  SetTimeContext(other);
  m_metadata = other.m_metadata;
  m_nTimeSteps = other.m_nTimeSteps;
  m_bResampled = other.m_bResampled;
  m_flagManager = other.m_flagManager;
  m_pAppendSettings =
      other.m_pAppendSettings != nullptr ? std::make_unique<SAeolyxAppendSettings>(*other.m_pAppendSettings) : nullptr;
  if (other.m_pShearModel != nullptr) {
    m_pShearModel = std::make_unique<CShearModel>(*other.m_pShearModel);
  } else {
    // The model the other frame would make for itself, without changing it.
    m_pShearModel = std::make_unique<CShearModel>();
    m_pShearModel->InitialiseForDataFrame(other);
  }
}

// Moves the columns over instead of copying them, so pointers to them stay valid while their owner
// changes. Whatever columns this frame held before are destroyed.
void CDataFrame::TakeContentsFrom(CDataFrame& other) {
  if (&other == this) {
    return;
  }
  StopAttachedWork();
  other.StopAttachedWork();
  // Properties are copied while the other frame still has its columns, because a missing shear
  // model is initialised from that frame.
  CopyPropertiesFrom(other);
  m_apColumns = std::move(other.m_apColumns);
  other.m_apColumns.clear();
  m_uColumnListStamp = TakeNewChangeStamp();
  other.m_uColumnListStamp = TakeNewChangeStamp();
  const std::string datasetID = GetDatasetID();
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column == nullptr) {
      continue;
    }
    // A column keeps a reference to its frame, which would still name the old one after the move.
    // References to a dataset are rewritten only if this frame has a dataset; otherwise they stay
    // as they were.
    CDataColumnChangerForConfigChanges changer(*column);
    changer.SetDataFrame(this);
    if (m_pDataset != nullptr) {
      // Every reference now names this frame's dataset.
      changer.ReplaceDatasetIDInReferences({}, datasetID);
    }
  }
  other.Clear();
}

// The model is made on the first call, from the frame as it is then, and later calls return the
// same object. CopyPropertiesFrom replaces it, so don't hold the reference across that call or
// TakeContentsFrom.
CShearModel& CDataFrame::GetShearModel() {
  if (m_pShearModel == nullptr) {
    m_pShearModel = std::make_unique<CShearModel>();
    m_pShearModel->InitialiseForDataFrame(*this);
  }
  return *m_pShearModel;
}

std::string CDataFrame::GetDatasetID() const {
  return m_pDataset != nullptr ? m_pDataset->m_sDatasetID : std::string();
}

// A nickname "Mast A" in dataset "d1" gives "Mast A [d1]"; without a dataset it gives "Mast A".
std::string CDataFrame::GetDescription() const {
  std::string description = m_metadata.m_sNickname;
  const std::string datasetID = GetDatasetID();
  if (!datasetID.empty()) {
    description += " [" + datasetID + "]";
  }
  return description;
}

void CDataFrame::ClearCache(std::int32_t mode) {
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column != nullptr) {
      column->ClearCache(mode);
    }
  }
  if (m_pDataset != nullptr && !m_apColumns.empty()) {
    utilities::OutputDebugText("Clear cache called on `" + GetDatasetID() + "`(" +
                               utilities::UInt64ToString(m_nFrameNumber) + ") with " +
                               utilities::UInt64ToString(m_apColumns.size()) + " containers\n");
  }
}

// Matches the exact case of the ID, unlike IsColumnIDAvailable and RenameColumn. It tries the
// remembered position, then indexes columns added at the end, then scans the list. The lock guards
// the index, not the column list, so the list must not change during a look-up.
CDataColumn* CDataFrame::FindColumnByID(const std::string& id) const {
  if (id.empty()) {
    return nullptr;
  }
  // Tests that a position still holds a column with this ID. This lets the index go stale after a
  // sort, rename or removal without giving a wrong column.
  const auto at = [this, &id](std::size_t position) -> CDataColumn* {
    const std::unique_ptr<CDataColumn>* column = position < m_apColumns.size() ? &m_apColumns[position] : nullptr;
    return column != nullptr && *column != nullptr && (*column)->GetID() == id ? column->get() : nullptr;
  };
  // Adds positions from a given one onwards. An ID already present keeps its entry, so among
  // duplicates the earliest position indexed wins.
  const auto index = [this](std::size_t from) {
    for (std::size_t i = from; i < m_apColumns.size(); ++i) {
      if (m_apColumns[i] != nullptr) {
        m_mapColumnPositions.try_emplace(m_apColumns[i]->GetID(), i);
      }
    }
    m_nColumnsPositioned = m_apColumns.size();
  };
  const std::lock_guard<std::mutex> lock(m_mtxColumnPositions);
  const auto known = [this, &id, &at]() -> CDataColumn* {
    const auto found = m_mapColumnPositions.find(id);
    return found != m_mapColumnPositions.end() ? at(found->second) : nullptr;
  };
  if (CDataColumn* column = known()) {
    return column;
  }
  // Covers a list that has only grown: with 5 columns indexed and 7 present, only positions 5 and
  // 6 are read. If the list has shrunk, this step is skipped and the scan decides.
  if (m_nColumnsPositioned <= m_apColumns.size()) {
    index(m_nColumnsPositioned);
    if (CDataColumn* column = known()) {
      return column;
    }
  }
  // Moved, renamed or removed columns: the first with the ID, and the index
  // made anew when there is one.
  for (std::size_t i = 0; i < m_apColumns.size(); ++i) {
    if (CDataColumn* column = at(i)) {
      m_mapColumnPositions.clear();
      index(0);
      return column;
    }
  }
  return nullptr;
}

// A key without a dataset matches only a frame that has neither dataset nor revision. A key with
// one must match both the dataset ID and the revision, so a key for another revision of the same
// dataset gives null.
CDataColumn* CDataFrame::FindColumnByTriKey(const TriKey& key) const {
  const bool namesThisFrame =
      key.m_sDatasetID.empty()
          ? m_pDataset == nullptr && key.m_sRevisionID.empty() && m_idRevision.empty()
          : m_pDataset != nullptr && m_pDataset->m_sDatasetID == key.m_sDatasetID && m_idRevision == key.m_sRevisionID;
  return namesThisFrame ? FindColumnByID(key.m_sColumnID) : nullptr;
}

// Runs the full search and takes the first result, so it costs as much as FindColumns.
CDataColumn* CDataFrame::FindFirstColumn(const CColumnExpression& expression) const {
  const std::vector<CDataColumn*> columns = FindColumns(expression);
  return columns.empty() ? nullptr : columns.front();
}

std::vector<CDataColumn*> CDataFrame::FindColumns(const CColumnExpression& expression) const {
  return CColumnFinderDF(this).FindColumns(expression);
}

// Follows the order of the IDs and repeats a column whose ID is repeated. Unknown IDs are dropped,
// so positions in the result need not line up with those in the input.
std::vector<CDataColumn*> CDataFrame::FindColumnsByIDs(const std::vector<std::string>& ids) const {
  std::vector<CDataColumn*> columns;
  for (const std::string& id : ids) {
    if (CDataColumn* column = FindColumnByID(id)) {
      columns.push_back(column);
    }
  }
  return columns;
}

// The frame keeps ownership. Null entries are left out, so a position here can differ from the one
// in m_apColumns.
std::vector<CDataColumn*> CDataFrame::GetColumns() const {
  std::vector<CDataColumn*> columns;
  columns.reserve(m_apColumns.size());
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column != nullptr) {
      columns.push_back(column.get());
    }
  }
  return columns;
}

// The namespace is spelled out because the member of the same name hides the free function.
std::vector<std::string> CDataFrame::GetColumnIDs() const { return aeolyx_engine_lib::GetColumnIDs(GetColumns()); }

std::vector<TriKey> CDataFrame::GetCurrentColumnKeys() const { return MakeTriKeys(GetColumnIDs(), GetDatasetID()); }

// The origin filter is set only to leave calculated columns out; otherwise the expression's
// default applies.
std::vector<CDataColumn*> CDataFrame::GetPrincipalColumns(bool includeCalculated) const {
  CColumnExpression expression;
  expression.m_eExpressionType = EColumnExpressionType::ALL_MATCHING_COLUMNS;
  expression.m_eSourceLinkFilter = ESourceLinkFilter::WITHOUT_SOURCE_LINK;
  if (!includeCalculated) {
    expression.m_eOriginFilter = EColumnOriginFilter::STATIC;
  }
  return FindColumns(expression);
}

// Case is ignored, so "Speed" is not available while a column "SPEED" exists. An invalid ID is
// never available.
bool CDataFrame::IsColumnIDAvailable(const std::string& id) const {
  if (!IsValidColumnID(id)) {
    return false;
  }
  return std::none_of(m_apColumns.begin(), m_apColumns.end(), [&id](const std::unique_ptr<CDataColumn>& column) {
    return column != nullptr && utilities::AreEqualIgnoringCase(column->GetID(), id);
  });
}

// Returns the proposal unchanged when it is valid and free. Otherwise a valid proposal is counted
// up, and an invalid one is first replaced by a default.
std::string CDataFrame::MakeUniqueColumnID(const std::string& proposal) const {
  if (IsColumnIDAvailable(proposal)) {
    return proposal;
  }
  // The IDs are gathered once in lower case, so each candidate costs one look-up instead of a scan
  // of the frame.
  std::unordered_set<std::string> taken;
  for (const CDataColumn* column : GetColumns()) {
    taken.insert(ToLowerCase(column->GetID()));
  }
  std::string candidate = proposal;
  if (!IsValidColumnID(candidate)) {
    // The stem comes from the user's preferences and may itself make an invalid ID, hence the
    // fixed fallback.
    candidate = utilities::Trim(GetUserPreferences().GetDefaultColumnNameStem() + " (1)");
    if (!IsValidColumnID(candidate)) {
      candidate = "Column (1)";
    }
  }
  // Counting up keeps a valid ID valid: only the end changes.
  while (taken.contains(ToLowerCase(candidate))) {
    candidate = utilities::IncrementCopyCounter(candidate);
  }
  return candidate;
}

// A change of case only, such as "Speed" to "SPEED", is allowed separately, because the column's
// own ID would make the new one look taken. Whether a column with the old ID exists is not tested.
bool CDataFrame::CanRenameColumn(const std::string& oldID, const std::string& newID) const {
  const std::string oldTrimmed = utilities::Trim(oldID);
  const std::string newTrimmed = utilities::Trim(newID);
  if (oldTrimmed.empty() || newTrimmed.empty()) {
    return false;
  }
  return utilities::AreEqualIgnoringCase(oldTrimmed, newTrimmed) || IsColumnIDAvailable(newID);
}

// Does not test whether the new ID is valid or free; CanRenameColumn answers that beforehand. The
// old ID is matched without regard to case, and false means nothing was changed.
bool CDataFrame::RenameColumn(const std::string& oldID, const std::string& newID) {
  if (oldID == newID) {
    return false;
  }
  const auto found = std::find_if(m_apColumns.begin(), m_apColumns.end(), [&oldID](const auto& column) {
    return column != nullptr && utilities::AreEqualIgnoringCase(column->GetID(), oldID);
  });
  if (found == m_apColumns.end()) {
    return false;
  }
  // References hold the ID as the column had it.
  const std::string previousID = (*found)->GetID();
  (*found)->GetIDForWriting(CModelWriteKey()) = newID;
  // Every column is visited, including the renamed one, so that links and other references follow.
  // The old ID was copied before the assignment, since the column no longer holds it.
  for (CDataColumn* column : GetColumns()) {
    column->RenameColumnReferences(previousID, newID);
  }
  return true;
}

// A column of type 0 is never consistent, while a type without a quantity has no units to compare
// and passes. Otherwise the unit must belong to the quantity and agree with the first column of
// that quantity in the frame.
bool CDataFrame::AreColumnUnitsConsistent(const CDataColumn& column) const {
  if (column.GetType() == 0) {
    return false;
  }
  const std::int32_t quantity = GetQuantityOfColumnType(column.GetType());
  if (quantity == 0) {
    return true;
  }
  const std::vector<std::int32_t> units = utilities::GetUnitsOfCategory(quantity);
  if (std::find(units.begin(), units.end(), column.GetUnits().m_iUnits) == units.end()) {
    return false;
  }
  const SUnits first = CDataFrameQuery(this).GetUnitsOfFirstColumnOfQuantity(quantity);
  // Unit 0 from the query means there is no unit to agree with, so the column is accepted.
  return first.m_iUnits == 0 || first.m_iUnits == column.GetUnits().m_iUnits;
}

// Case is ignored: "WS1" and "ws1" count as the same ID. Null entries are skipped.
bool CDataFrame::HasUniqueColumnIDs() const {
  std::unordered_set<std::string> ids;
  ids.reserve(m_apColumns.size());
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column != nullptr && !ids.insert(ToLowerCase(column->GetID())).second) {
      return false;
    }
  }
  return true;
}

// A frame without columns is consistent. The loop rejects null entries first, which is why the
// last check can use each pointer without testing it.
bool CDataFrame::IsConsistent() const {
  for (const std::unique_ptr<CDataColumn>& column : m_apColumns) {
    if (column == nullptr || !IsValidColumnID(column->GetID())) {
      return false;
    }
  }
  return HasUniqueColumnIDs() &&
         std::all_of(m_apColumns.begin(), m_apColumns.end(),
                     [](const std::unique_ptr<CDataColumn>& column) { return column->IsConsistent(); });
}

// Column order does not matter, because columns are paired by ID, with case respected. The
// dataset, revision, shear model, number of time steps and resampled flag are not compared.
bool CDataFrame::IsEqualTo(const CDataFrame& other) const {
  if (!date_time_functions::AreTimeContextsIdentical(*this, other) || !(m_metadata == other.m_metadata) ||
      !(m_flagManager == other.m_flagManager) ||
      (m_pAppendSettings == nullptr) != (other.m_pAppendSettings == nullptr) ||
      m_apColumns.size() != other.m_apColumns.size()) {
    return false;
  }
  if (m_pAppendSettings != nullptr &&
      (!(m_pAppendSettings->m_conflictResolutionSettings == other.m_pAppendSettings->m_conflictResolutionSettings) ||
       DoDataColumnLinksDiffer(m_pAppendSettings->m_aDataColumnLinks, other.m_pAppendSettings->m_aDataColumnLinks) ||
       DoDataColumnLinksDiffer(m_pAppendSettings->m_aLinksInUse, other.m_pAppendSettings->m_aLinksInUse))) {
    return false;
  }
  // As the lists have the same length, only this frame's columns are looked up in the other. A
  // column with an empty ID makes the frames unequal.
  std::unordered_map<std::string, const CDataColumn*> byID;
  for (const CDataColumn* column : other.GetColumns()) {
    byID.try_emplace(column->GetID(), column);
  }
  for (const CDataColumn* column : GetColumns()) {
    const auto found = byID.find(column->GetID());
    if (column->GetID().empty() || found == byID.end() || !(*column == *found->second)) {
      return false;
    }
  }
  return true;
}

bool CDataFrame::SortColumns() {
  const std::vector<std::string> before = GetColumnIDs();
  const auto group = [](const std::unique_ptr<CDataColumn>& column) {
    if (column == nullptr) {
      return 3;
    }
    if (!column->IsCalculated()) {
      return 0;
    }
    return column->GetCalculator()->IsAutoGenerated() ? 2 : 1;
  };
  std::stable_sort(m_apColumns.begin(), m_apColumns.end(),
                   [&group](const auto& a, const auto& b) { return group(a) < group(b); });
  m_uColumnListStamp = TakeNewChangeStamp();
  return GetColumnIDs() != before;
}

// Gives columns their place among those of the same type, those at the same height, and the
// calculated ones at that height. Indexes start at 0, and a column's statistics receive the same
// numbers as the column.
void CDataFrame::UpdateColumnNamingCounters() {
  if (m_apColumns.empty()) {
    return;
  }
  const bool hasBoomOrientations = CDataFrameQuery(this).HasBoomOrientations();
  const std::vector<CDataColumn*> columns = GetColumns();
  // Everything is set to zero first, because hidden columns and those no visible mean links to are
  // not reached below and would keep old numbers.
  for (CDataColumn* column : columns) {
    column->GetNumberOfColumnsOfTypeForWriting(CModelWriteKey()) = column->GetIndexInTypeForWriting(CModelWriteKey()) = 0;
    column->GetNumberOfColumnsAtHeightForWriting(CModelWriteKey()) = column->GetIndexAtHeightForWriting(CModelWriteKey()) = 0;
    column->GetNumberOfCalculatedColumnsAtHeightForWriting(CModelWriteKey()) = column->GetIndexAmongCalculatedAtHeightForWriting(CModelWriteKey()) = 0;
    if (!column->IsCalculated()) {
      column->GetLatestCalibrationScaleForWriting(CModelWriteKey()) = CDataColumnQuery(column).GetLatestBoomOrientation();
      column->GetFrameHasBoomOrientationsForWriting(CModelWriteKey()) = hasBoomOrientations;
    }
  }
  // The visible mean columns of each type, in frame order.
  std::unordered_map<std::int32_t, std::vector<CDataColumn*>> meansByType;
  for (CDataColumn* column : columns) {
    if (column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN && column->IsVisible()) {
      meansByType[column->GetType()].push_back(column);
    }
  }
  // Built once for all types; the column list must stay as it is until the end of this method.
  const CColumnIndex index(m_apColumns);
  for (const EMeasurementType type : GetAllMeasurementTypes()) {
    const auto found = meansByType.find(static_cast<std::int32_t>(type));
    if (found == meansByType.end()) {
      continue;
    }
    const std::vector<CDataColumn*>& ofType = found->second;
    // With two visible means of a type, both get a count of 2, and their indexes are 0 and 1.
    for (std::size_t i = 0; i < ofType.size(); ++i) {
      index.ForColumnAndStatistics(*ofType[i], [&](CDataColumn& c) {
        c.GetNumberOfColumnsOfTypeForWriting(CModelWriteKey()) = ofType.size();
        c.GetIndexInTypeForWriting(CModelWriteKey()) = i;
      });
    }
    // The metadata's colocation threshold is passed on to decide which heights form one level. If
    // a level holds one measured and one calculated column, both have a count of 2 at that height,
    // and the calculated one has index 0 of 1 among the calculated.
    for (const SHeightLevel<CDataColumn*>& level :
         GroupColumnsByHeight(ofType, m_metadata.m_fColocationThreshold, false)) {
      std::vector<CDataColumn*> calculated;
      for (std::size_t i = 0; i < level.m_apColumns.size(); ++i) {
        index.ForColumnAndStatistics(*level.m_apColumns[i], [&](CDataColumn& c) {
          c.GetNumberOfColumnsAtHeightForWriting(CModelWriteKey()) = level.m_apColumns.size();
          c.GetIndexAtHeightForWriting(CModelWriteKey()) = i;
        });
        if (level.m_apColumns[i]->IsCalculated()) {
          calculated.push_back(level.m_apColumns[i]);
        }
      }
      // A second pass is needed because the number of calculated columns is known only after the
      // whole level has been read.
      for (std::size_t i = 0; i < calculated.size(); ++i) {
        index.ForColumnAndStatistics(*calculated[i], [&](CDataColumn& c) {
          c.GetNumberOfCalculatedColumnsAtHeightForWriting(CModelWriteKey()) = calculated.size();
          c.GetIndexAmongCalculatedAtHeightForWriting(CModelWriteKey()) = i;
        });
      }
    }
  }
}

// Names are given in stages: means other than quality columns, then quality columns, then the
// remaining non-calculated columns, and last the calculated ones. A later stage can thus draw on
// names set by an earlier one.
void CDataFrame::UpdateAutomaticColumnNames() {
  if (m_apColumns.empty()) {
    return;
  }
  UpdateColumnNamingCounters();
  const CColumnDisplaySettings::CColumnNamingSettings& naming = m_metadata.m_columnDisplaySettings.m_NamingSettings;
  std::vector<CDataColumn*> means;
  for (CDataColumn* column : GetColumns()) {
    if (!column->IsCalculated()) {
      // Old names are removed because an empty name later marks a column that has not been named
      // yet. Calculated columns are left alone here and overwritten at the end.
      column->GetAutomaticNameForWriting(CModelWriteKey()).clear();
      if (column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN) {
        means.push_back(column);
      }
    }
  }
  utilities::StringList names;
  // Names and means run in parallel, so an entry in one belongs to the same position in the other
  // throughout both passes.
  names.reserve(means.size());
  for (const CDataColumn* column : means) {
    names.push_back(naming.GetColumnName(*column));
  }
  utilities::MakeNamesUnique(names, true, ' ');
  // Quality columns are passed over and stay empty for now, though their provisional names took
  // part in the first pass.
  for (std::size_t i = 0; i < means.size(); ++i) {
    if (means[i]->GetMeasurementType() != EMeasurementType::QUALITY) {
      means[i]->GetAutomaticNameForWriting(CModelWriteKey()) = names[i];
    }
  }
  // Quality columns may take the names just given to the columns they
  // qualify.
  bool hasQuality = false;
  // Only the quality entries are worked out again. The other names stay in the list, so the second
  // pass compares quality names with them too.
  for (std::size_t i = 0; i < means.size(); ++i) {
    if (means[i]->GetMeasurementType() == EMeasurementType::QUALITY) {
      names[i] = naming.GetColumnName(*means[i]);
      hasQuality = true;
    }
  }
  if (hasQuality) {
    utilities::MakeNamesUnique(names, true, ' ');
    // Only quality columns are written back, so the names given in the first pass stand.
    for (std::size_t i = 0; i < means.size(); ++i) {
      if (means[i]->GetMeasurementType() == EMeasurementType::QUALITY) {
        means[i]->GetAutomaticNameForWriting(CModelWriteKey()) = names[i];
      }
    }
  }
  // Picks up what is still empty, such as statistic columns. These names are not made unique.
  for (CDataColumn* column : GetColumns()) {
    if (!column->IsCalculated() && column->GetAutomaticName().empty()) {
      column->GetAutomaticNameForWriting(CModelWriteKey()) = naming.GetColumnName(*column);
    }
  }
  // A calculation beside a column of the same kind and height (a stored
  // copy kept where the two disagree) says that it is the calculation,
  // else both read the same in every list.
  std::unordered_set<std::string> measured;
  for (const CDataColumn* column : GetColumns()) {
    if (!column->IsCalculated()) measured.insert(column->GetAutomaticName());
  }
  // If a measured column is named "Speed 80 m" and a calculation gets the same name, the
  // calculation becomes "Speed 80 m (calculated)".
  for (CDataColumn* column : GetColumns()) {
    if (column->IsCalculated()) {
      std::string name = naming.GetColumnName(*column);
      if (measured.count(name) != 0) name += " (calculated)";
      column->GetAutomaticNameForWriting(CModelWriteKey()) = name;
    }
  }
}

// The list must hold no null pointers, which GetColumns ensures for a frame's own columns.
std::vector<std::string> GetColumnIDs(const std::vector<CDataColumn*>& columns) {
  std::vector<std::string> ids;
  ids.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    ids.push_back(column->GetID());
  }
  return ids;
}

// Takes the key each column reports, while MakeTriKeys builds keys from bare IDs. Null pointers
// are not allowed.
std::vector<TriKey> GetTriKeys(const std::vector<CDataColumn*>& columns) {
  std::vector<TriKey> keys;
  keys.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    keys.push_back(column->GetTriKey());
  }
  return keys;
}

// The middle part of each key is left empty, so the keys name a dataset and column but no
// revision. The IDs are not checked against a frame.
std::vector<TriKey> MakeTriKeys(const std::vector<std::string>& columnIDs, const std::string& datasetID) {
  std::vector<TriKey> keys;
  keys.reserve(columnIDs.size());
  for (const std::string& id : columnIDs) {
    keys.emplace_back(datasetID, std::string(), id);
  }
  return keys;
}

// Keeps only the column ID of each key, so the former dataset and revision are lost. Order and
// length stay the same, including duplicates.
std::vector<TriKey> RekeyToDataset(const std::vector<TriKey>& keys, const std::string& datasetID) {
  std::vector<TriKey> rekeyed;
  rekeyed.reserve(keys.size());
  for (const TriKey& key : keys) {
    rekeyed.emplace_back(datasetID, std::string(), key.m_sColumnID);
  }
  return rekeyed;
}

// Quotes each ID, so one containing a space or comma still reads as a single name. An ID that
// itself contains a quote is not escaped.
std::string JoinQuotedColumnIDs(const std::vector<CDataColumn*>& columns) {
  utilities::StringList quoted;
  quoted.reserve(columns.size());
  for (const CDataColumn* column : columns) {
    quoted.push_back('\'' + column->GetID() + '\'');
  }
  return utilities::JoinAsList(quoted);
}

// Takes the frame of the first column and requires all columns to be in that frame's list. An
// empty list, a null column or a first column without a frame gives null.
CDataFrame* GetCommonDataFrame(const std::vector<CDataColumn*>& columns) {
  if (columns.empty() || columns.front() == nullptr || columns.front()->GetDataFrame() == nullptr) {
    return nullptr;
  }
  CDataFrame* frame = columns.front()->GetDataFrame();
  // Membership is tested by run-time number against the frame's actual list, not by the frame each
  // column names. A column that refers to the frame but is not in its list therefore gives null.
  std::unordered_set<std::int64_t> members;
  for (const CDataColumn* column : frame->GetColumns()) {
    members.insert(column->GetRunTimeNumber());
  }
  for (const CDataColumn* column : columns) {
    if (column == nullptr || !members.contains(column->GetRunTimeNumber())) {
      return nullptr;
    }
  }
  return frame;
}

}  // namespace aeolyx_engine_lib
