#include "engine/model/workbook/dataset.h"

#include <algorithm>
#include <atomic>
#include <cereal/archives/binary.hpp>
#include <cereal/details/helpers.hpp>
#include <condition_variable>
#include <exception>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/binary_archives.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset_database_link_archive.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/kinds/modification_kinds.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// Schema 1: the value arrays written before stay offered to the datasets
// after, so that a dataset's snapshots refer to another's arrays they hold
// (a duplicate's history shares its source's); 0 offered each dataset's
// own alone. Schema 2 adds the database link after the flag rules; it is
// written only for a linked dataset, so that a workbook without links
// stays readable by programs that know schema 1 alone.
constexpr std::uint16_t kDatasetSchema = 2;
constexpr std::uint16_t kDatasetSchemaWithoutLink = 1;
constexpr const char* kNoteRule = " ------------------------------------------------------------------------";

std::int64_t NextDatasetSerialNumber() {
  static std::atomic<std::int64_t> counter{0};
  return ++counter;
}

// The text of tick 0 that heads every dataset record.
std::string EpochText() {
  return date_time_functions::FormatDateTime(SDateTime::FromTicks(0), 1, 5, 'T', false, false);
}

std::atomic<FResampleDataFrame> g_resampler{nullptr};

// A resampled frame being made, over every dataset: which thread makes
// which grid of which dataset.
struct SFrameInMaking {
  const CDataset* m_pDataset = nullptr;
  CTimeContext m_grid;
  std::thread::id m_maker;

  bool Makes(const CDataset& dataset, const ITimeContext& grid) const {
    return m_pDataset == &dataset && date_time_functions::AreTimeContextsCompatibleInSameZone(m_grid, grid);
  }
};

// The frames in making and the one each waiting thread waits for; the
// condition tells of every frame made. A frame's columns can read other
// datasets' frames on its grid (calculated columns, conditions), which the
// same or another thread may be making: a wait that would close a circle
// is refused rather than waited out.
std::mutex g_mtxFramesInMaking;
std::condition_variable g_cvFrameMade;
std::list<SFrameInMaking> g_lstFramesInMaking;
std::map<std::thread::id, const SFrameInMaking*> g_mapWaitingFor;

// Whether the maker of `frame` is `me` or waits, through the makers of the
// frames it waits for, for `me`. Under g_mtxFramesInMaking.
bool WaitsFor(const SFrameInMaking& frame, std::thread::id me) {
  std::thread::id maker = frame.m_maker;
  // Each thread waits for one frame at most: a chain longer than the
  // waiting threads has gone round a circle without `me`.
  for (std::size_t hop = 0; hop <= g_mapWaitingFor.size(); ++hop) {
    if (maker == me) {
      return true;
    }
    const auto waiting = g_mapWaitingFor.find(maker);
    if (waiting == g_mapWaitingFor.end()) {
      return false;
    }
    maker = waiting->second->m_maker;
  }
  return false;
}

}  // namespace

void RegisterDataFrameResampler(FResampleDataFrame resampler) { g_resampler.store(resampler); }

CDataset::CDataset() : m_nSerialNumber(NextDatasetSerialNumber()) { Reset(); }

CDataset::CDataset(CWorkbook* workbook) : CDataset() { m_pWorkbook = workbook; }

CDataset::~CDataset() = default;

void CDataset::Reset() {
  m_sDatasetID.clear();
  m_sText.clear();
  m_bActive = true;
  m_revisionStack = CRevisionStack();
  m_esReviewerEvents = CEventSequence<std::string>();
  m_esUserNotes = CEventSequence<std::string>();
  m_flagRuleManager = CFlagRuleManager();
  m_pDatabaseLink.reset();
  // Frames built from a history that is gone would be found by reused IDs.
  m_mapArchivedDataFrames.clear();
  m_lstResampledDataFrames.clear();
  // The new frame's metadata takes the preferences' defaults.
  m_pDataFrame = std::make_unique<CDataFrame>(this);
  m_pWorkbook = nullptr;
}

CDataFrame* CDataset::GetResampledDataFrame(const ITimeContext& grid,
                                            const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) {
  if (!grid.GetReferenceDate().IsValid() || grid.GetTimeStep() <= 0 ||
      date_time_functions::AreTimeContextsCompatibleInSameZone(*m_pDataFrame, grid)) {
    return m_pDataFrame.get();
  }
  const auto find = [this, &grid]() -> CDataFrame* {
    const std::lock_guard lock(m_mutex);
    for (const std::unique_ptr<CDataFrame>& frame : m_lstResampledDataFrames) {
      if (date_time_functions::AreTimeContextsCompatibleInSameZone(*frame, grid)) {
        return frame.get();
      }
    }
    return nullptr;
  };
  if (CDataFrame* found = find()) {
    return found;
  }
  const FResampleDataFrame resampler = g_resampler.load();
  if (resampler == nullptr) {
    return nullptr;
  }
  // One thread makes the frame; one that waited finds it made. The list's
  // lock and the makers' lock are never held together.
  const std::thread::id me = std::this_thread::get_id();
  std::list<SFrameInMaking>::iterator mine;
  {
    std::unique_lock making(g_mtxFramesInMaking);
    for (;;) {
      const auto other = std::find_if(g_lstFramesInMaking.begin(), g_lstFramesInMaking.end(),
                                      [this, &grid](const SFrameInMaking& frame) { return frame.Makes(*this, grid); });
      if (other == g_lstFramesInMaking.end()) {
        const CTimeContext copy(grid.GetReferenceDate(), grid.GetTimeStep());
        mine = g_lstFramesInMaking.insert(g_lstFramesInMaking.end(), SFrameInMaking{this, copy, me});
        break;
      }
      // A frame whose making waits, through the frames its columns read,
      // for one this thread makes would never come: none is made.
      if (WaitsFor(*other, me)) {
        return nullptr;
      }
      g_mapWaitingFor[me] = &*other;
      g_cvFrameMade.wait(making);
      g_mapWaitingFor.erase(me);
      making.unlock();
      if (CDataFrame* found = find()) {
        return found;
      }
      making.lock();
    }
  }
  // The frame is in the list before its mark goes, so that a thread that
  // missed it and finds no mark finds it on its second look.
  const auto unmark = [&mine] {
    const std::lock_guard making(g_mtxFramesInMaking);
    g_lstFramesInMaking.erase(mine);
    g_cvFrameMade.notify_all();
  };
  try {
    if (CDataFrame* found = find()) {
      unmark();
      return found;
    }
    utilities::TraceTimePoint(utilities::WCharFromUTF8("Resampling '" + m_sDatasetID + "' to " +
                                                       date_time_functions::GetTimeContextText(grid) + "\n"),
                              false);
    std::unique_ptr<CDataFrame> frame = resampler(*this, grid, receiver);
    utilities::TraceTimePoint(u"Finished resample\n", true);
    CDataFrame* made = nullptr;
    if (frame != nullptr && frame->GetTimeStep() > 0) {
      const std::lock_guard lock(m_mutex);
      made = m_lstResampledDataFrames.emplace_back(std::move(frame)).get();
    }
    unmark();
    return made;
  } catch (...) {
    unmark();
    throw;
  }
}

bool CDataset::HasRevision(const std::string& revisionID) const {
  return revisionID.empty() || m_revisionStack.HasRevision(revisionID);
}

CDataFrame* CDataset::GetDataFrame(const std::string& revisionID) {
  if (revisionID.empty()) {
    return m_pDataFrame.get();
  }
  // The search runs under the lock too: another thread may be building the
  // same frame.
  std::lock_guard<std::mutex> lock(m_mutex);
  if (const auto found = m_mapArchivedDataFrames.find(revisionID); found != m_mapArchivedDataFrames.end()) {
    return found->second.get();
  }
  const CRevision* revision = nullptr;
  for (const CRevision& candidate : m_revisionStack.m_aRevisions) {
    if (candidate.m_idRevision == revisionID) {
      revision = &candidate;
      break;
    }
  }
  if (revision == nullptr) {
    throw callbacks::general_exception("ERROR_UNABLE_TO_FIND_DATAFRAME_ARCHIVE");
  }
  try {
    auto frame = std::make_unique<CDataFrame>(this);
    frame->GetRevisionIDForWriting(CModelWriteKey()) = revisionID;
    if (revision->LoadSnapshots(nullptr, nullptr, frame.get())) {
      frame->UpdateAutomaticColumnNames();
    }
    return m_mapArchivedDataFrames.emplace(revisionID, std::move(frame)).first->second.get();
  } catch (...) {
    throw callbacks::general_exception("ERROR_FAILED_TO_UNSERIALIZE_DATAFRAME_FROM_ARCHIVE");
  }
}

bool CDataset::IsModified() const {
  if (m_pDatabaseLink && m_pDatabaseLink->m_bChanged) {
    return true;
  }
  const std::vector<std::string>& saved = m_revisionStack.m_aSavedRevisionGUIDs;
  const std::vector<CRevision>& revisions = m_revisionStack.m_aRevisions;
  if (revisions.size() != saved.size()) {
    return true;
  }
  for (std::size_t i = 0; i < revisions.size(); ++i) {
    if (revisions[i].m_sGUID != saved[i]) {
      return true;
    }
  }
  return false;
}

std::int64_t CDataset::GetNumberOfRevisionsInDatabase() const {
  if (!m_pDatabaseLink) {
    return 0;
  }
  return static_cast<std::int64_t>(m_revisionStack.CountLeadingRevisions(m_pDatabaseLink->m_asRevisionsInDatabase));
}

bool CDataset::IsChangedSinceExport() const {
  if (!m_pDatabaseLink) {
    return true;
  }
  return m_pDatabaseLink->m_bChanged || m_revisionStack.GetRevisionGUIDs() != m_pDatabaseLink->m_asRevisionsInDatabase;
}

SDBConnectionProperties CDataset::GetDBConnectionProperties() const {
  return m_pDatabaseLink ? m_pDatabaseLink->m_connectionProperties : SDBConnectionProperties();
}

bool CDataset::IsLinkedToDatabaseDataset(const SDBConnectionProperties& connection, const SReachedDatabase& reached,
                                         const std::vector<std::string>& databaseIDs) const {
  if (!m_pDatabaseLink || m_pDatabaseLink->m_sDatabaseKey.empty() || connection.m_sName.empty() ||
      !IsSameDatabaseAsLink(*m_pDatabaseLink, connection, reached)) {
    return false;
  }
  return std::find(databaseIDs.begin(), databaseIDs.end(), m_pDatabaseLink->m_sDatabaseKey) != databaseIDs.end();
}

std::unique_ptr<IModResults> CDataset::GetResultsOfRepeatedModification(const IModSettings& settings) const {
  if (m_revisionStack.m_aRevisions.empty() || !m_revisionStack.IsTopRevisionTagged(settings.m_sSessionTag)) {
    return nullptr;
  }
  const CRevision& top = m_revisionStack.m_aRevisions.back();
  if (!top.m_pKeptSettings || !top.m_pKeptResults || !top.m_pKeptSettings->IsSameModification(settings)) {
    return nullptr;
  }
  const std::int32_t type = top.m_pKeptResults->GetResultsType();
  if (type != MOD_RESULTS_BEFORE_AND_AFTER && type != MOD_RESULTS_NEW_DATA_COLUMNS) {
    return nullptr;
  }
  return top.m_pKeptResults->Clone();
}

std::string CDataset::GetUserNotesText(const std::string& lineBreak) const {
  std::string text;
  for (const auto& [ticks, note] : m_esUserNotes.GetEvents()) {
    const SDateTime local = date_time_functions::ToLocalTime(SDateTime::FromTicks(ticks));
    const std::string entry = date_time_functions::FormatLocaleDateTime(SDateTimeFields(local.m_tp)) + kNoteRule +
                              lineBreak + note + lineBreak;
    text.insert(0, entry + lineBreak);
  }
  return text;
}

void CDataset::CopyPropertiesFrom(const CDataset& source) {
  m_sDatasetID = source.m_sDatasetID;
  m_sText = source.m_sText;
  m_bActive = source.m_bActive;
  m_esReviewerEvents = source.m_esReviewerEvents;
  m_esUserNotes = source.m_esUserNotes;
  m_flagRuleManager = source.m_flagRuleManager;
  if (source.m_pDatabaseLink && !source.m_pDatabaseLink->m_sDatabaseKey.empty()) {
    m_pDatabaseLink = std::make_unique<SDatasetDatabaseLink>(*source.m_pDatabaseLink);
  }
}

void CDataset::DisconnectFromDatabase() {
  m_pDatabaseLink.reset();
  m_pDataFrame->GetFlagManagerForWriting(CModelWriteKey()).ClearDatabaseIDs();
}

void CDataset::save(cereal::BinaryOutputArchive& ar) const {
  const bool linked = m_pDatabaseLink && !m_pDatabaseLink->m_sDatabaseKey.empty();
  ar(linked ? kDatasetSchema : kDatasetSchemaWithoutLink, EpochText(), m_sDatasetID, m_sText, m_bActive);
  m_pDataFrame->save(ar);
  // The revisions' snapshots hold the frame's arrays again where they are
  // unchanged since: they refer to these instead (the open offers them),
  // as do the datasets after this one.
  auto* adapter = dynamic_cast<utilities::CBinaryOutputArchive*>(&ar);
  if (adapter != nullptr) {
    for (const CDataColumn* column : m_pDataFrame->GetColumns()) {
      const std::shared_ptr<std::vector<float>> values = column->ShareValuesForReading(CModelWriteKey());
      adapter->GetWrittenValues().push_back(
          {values.get(), reinterpret_cast<const char*>(values->data()), values->size() * sizeof(float)});
    }
  }
  const float limitInMB = GetUserPreferences().GetUndoStorageLimitDiskInMB();
  if (limitInMB < 0.0f) {
    m_revisionStack.save(ar);
  } else {
    m_revisionStack.SaveWithinLimit(ar, limitInMB * 1000.0f);
  }
  m_esReviewerEvents.save(ar);
  m_esUserNotes.save(ar);
  m_flagRuleManager.save(ar);
  if (linked) {
    SaveDatasetDatabaseLink(ar, *m_pDatabaseLink, *m_pDataFrame, m_revisionStack);
  }
}

void CDataset::load(cereal::BinaryInputArchive& ar) {
  try {
    const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kDatasetSchema, "dataset");
    std::string epoch;
    utilities::LoadArchiveText(ar, epoch);
    if (date_time_functions::ParseISO8601DateTime(epoch).GetTicks() != 0) {
      throw cereal::Exception("Epoch mismatch when deserializing dataset");
    }
    utilities::LoadArchiveText(ar, m_sDatasetID);
    utilities::LoadArchiveText(ar, m_sText);
    utilities::LoadBool(ar, m_bActive);
    m_pDataFrame = std::make_unique<CDataFrame>(this);
    m_pDataFrame->load(ar);
    // The file keeps no automatic names: each column takes the one the
    // import gave it, or its label falls back to its ID.
    m_pDataFrame->UpdateAutomaticColumnNames();
    m_mapArchivedDataFrames.clear();
    m_lstResampledDataFrames.clear();
    // The revisions' snapshots hold the frame's values again where they
    // are unchanged since: offered, those are shared as they are read.
    auto* adapter = dynamic_cast<utilities::CBinaryInputArchive*>(&ar);
    if (adapter != nullptr) {
      for (const CDataColumn* column : m_pDataFrame->GetColumns()) {
        adapter->GetOfferedValues().push_back(column->ShareValuesForReading(CModelWriteKey()));
      }
    }
    m_revisionStack.load(ar);
    if (adapter != nullptr && schema == 0) {
      adapter->GetOfferedValues().clear();
    }
    m_esReviewerEvents.load(ar);
    m_esUserNotes.load(ar);
    m_flagRuleManager.load(ar);
    m_pDatabaseLink.reset();
    if (schema >= 2) {
      auto link = std::make_unique<SDatasetDatabaseLink>();
      LoadDatasetDatabaseLink(ar, *link, *m_pDataFrame, m_revisionStack, CModelWriteKey());
      m_pDatabaseLink = std::move(link);
    }
    std::erase_if(m_esUserNotes.GetEvents(), [](const auto& note) { return note.second.empty(); });
  } catch (const std::exception&) {
    throw;
  } catch (...) {
    throw std::runtime_error("Unknown exception in CDataset::load");
  }
}

bool CDataset::ChangeDatasetID(const std::string& newID) {
  const std::string oldID = m_sDatasetID;
  bool renamed = newID != oldID;
  m_lstResampledDataFrames.clear();
  m_sDatasetID = newID;
  // An empty old ID would match the links to every dataset.
  if (!oldID.empty()) {
    for (CDataColumn* column : m_pDataFrame->GetColumns()) {
      for (auto& [role, expression] : column->GetColumnExpressionsForWriting(CModelWriteKey())) {
        renamed = expression.ChangeDatasetID(oldID, newID) || renamed;
      }
    }
  }
  return renamed;
}

}  // namespace aeolyx_engine_lib
