/*
 * Keeps a workbook as an ordered list of owned datasets, with long-term adjustments and
 * per-dataset addenda beside it, and finds, saves and loads them. The binary load, the JSON load
 * and MoveDatasetsFrom pass their datasets through AddDataset, which checks the database key,
 * settles a unique ID and ends in ReactToChangeInListOfDatasets. That reaction also follows
 * changes to the long-term settings, and it prunes addenda whose ID finds no dataset, so datasets
 * must be in the list before their addenda are stored. Lookups return raw pointers whose objects
 * stay owned by the workbook's datasets. ReadFileHeader stands apart: it checks the text lines
 * before an archive and touches no workbook.
 */
#include "engine/model/workbook/workbook.h"

#include <algorithm>
#include <atomic>
#include <cereal/archives/binary.hpp>
#include <cereal/archives/json.hpp>
#include <cmath>
#include <istream>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/archives/archive_text.h"
#include "engine/foundation/archives/json_archive_access.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/system/general_exception.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook_adjustment.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "engine/vocabulary/segments/segment_chain.h"
#include "engine/vocabulary/time/date_range.h"

namespace aeolyx_engine_lib {
namespace {

// Written by save. The load branches on 14, 15 and 16, so a change to the record's layout needs a
// higher number here and a branch for the older layout there.
constexpr std::uint16_t kWorkbookSchema = 17;
constexpr std::uint16_t kAddendaSchema = 1;
// A dataset pointer record takes at least its polymorphic ID; an addendum
// entry at least its key's length, its schema and its switch.
constexpr std::uint64_t kMinimumDatasetBytes = 4;
// These 11 bytes follow what save writes for an entry with an empty ID: an 8-byte length, a 2-byte
// schema and a 1-byte switch. Keep the two in step.
constexpr std::uint64_t kMinimumAddendumBytes = 8 + 2 + 1;
// An adjustment's record takes at least its schema, its ID and its target's
// length.
constexpr std::uint64_t kMinimumAdjustmentBytes = 2 + 8 + 8;
constexpr std::size_t kMaximumVersionLength = 30;

// The atomic increment gives workbooks constructed on different threads different numbers. It
// returns the value after counting, so numbering starts at 1.
std::int64_t NextWorkbookSerialNumber() {
  static std::atomic<std::int64_t> counter{0};
  return ++counter;
}

// Three decimal numbers joined by dots.
bool IsVersionText(const std::string& text) {
  std::size_t position = 0;
  for (int part = 0; part < 3; ++part) {
    if (part > 0) {
      if (position >= text.size() || text[position] != '.') {
        return false;
      }
      ++position;
    }
    const std::size_t start = position;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
      ++position;
    }
    if (position == start) {
      return false;
    }
  }
  // Anything after the third number refuses the text, even a trailing blank or carriage return.
  return position == text.size();
}

bool IsDigitsOnly(const std::string& text) {
  // The test for empty text is needed because the search finds no offending character in an empty
  // text either.
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

CDatasetAddenda::~CDatasetAddenda() = default;

CWorkbook::CWorkbook()
    : m_tLongTermDataStart(GetDefaultLongTermDataStart()), m_nSerialNumber(NextWorkbookSerialNumber()) {}

STimePoint CWorkbook::GetDefaultLongTermDataStart() {
  // The preferences are read once, at construction. A later change to them leaves the start of an
  // existing workbook as it is.
  const IEngineLibUserPreferences& preferences = GetUserPreferences();
  return preferences.GetIgnoreLTALTDataBefore() ? preferences.GetIgnoreLTALTDataBeforeDate().m_tp : STimePoint();
}

// The datasets' background jobs read the workbook's query view, which goes
// before the datasets do: they end first.
// The frames' background jobs stop together before the datasets go.
CWorkbook::~CWorkbook() {
  // This must happen in the destructor's body: members go in reverse order of declaration, so the
  // reader list and its mutex are destroyed before the datasets are.
  StopBackgroundReaders();
  // The slot is empty when no query view was ever requested.
  if (IAttachment* spy = m_spySlot.Get()) {
    spy->StopWork();
  }
}

void CWorkbook::AddBackgroundReader(IAttachment& reader) {
  const std::lock_guard<std::mutex> lock(m_mtxBackgroundReaders);
  m_apBackgroundReaders.push_back(&reader);
}

void CWorkbook::RemoveBackgroundReader(const IAttachment& reader) {
  const std::lock_guard<std::mutex> lock(m_mtxBackgroundReaders);
  // Removes every entry with this address, so a reader that was added twice is gone after one
  // call. An unknown reader changes nothing.
  std::erase(m_apBackgroundReaders, &reader);
}

void CWorkbook::StopBackgroundReaders() const {
  std::vector<IAttachment*> readers;
  {
    const std::lock_guard<std::mutex> lock(m_mtxBackgroundReaders);
    readers = m_apBackgroundReaders;
  }
  // Outside the lock: a reader's stop waits for its work, which may end by
  // removing a reader.
  for (IAttachment* reader : readers) {
    reader->StopWork();
  }
}

void CWorkbook::RefuseChangeWhileBlocked() const {
  // Blocks are counted, not switched: with two tests running, the end of the first leaves a count
  // of 1 and changes stay refused until the second ends.
  if (AreChangesBlocked()) {
    throw callbacks::general_exception(kWorkbookChangeDuringTestKey,
                                       "The workbook cannot change while a test reads it", 3);
  }
}

CDataset* CWorkbook::GetFirstDataset() const { return m_apDatasets.empty() ? nullptr : m_apDatasets.front().get(); }

std::vector<std::string> CWorkbook::GetDatasetIDs(bool activeOnly) const {
  std::vector<std::string> ids;
  ids.reserve(m_apDatasets.size());
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    if (!activeOnly || dataset->m_bActive) {
      ids.push_back(dataset->m_sDatasetID);
    }
  }
  return ids;
}

std::vector<CDataset*> CWorkbook::GetAllDatasets() const {
  std::vector<CDataset*> datasets;
  datasets.reserve(m_apDatasets.size());
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    datasets.push_back(dataset.get());
  }
  return datasets;
}

// The result can be shorter than the input and repeats a repeated ID: for "A", "x", "A" with no
// dataset "x" it holds dataset A twice. Do not match the two lists by index.
std::vector<CDataset*> CWorkbook::GetDatasets(const std::vector<std::string>& datasetIDs) const {
  std::vector<CDataset*> datasets;
  for (const std::string& id : datasetIDs) {
    if (CDataset* dataset = GetDataset(id)) {
      datasets.push_back(dataset);
    }
  }
  return datasets;
}

CDataset* CWorkbook::GetDataset(const std::string& datasetID) const {
  // An empty ID never reaches the search, so a dataset that has an empty ID can be found through
  // FindDataset but not here.
  return datasetID.empty() ? nullptr : FindDataset(datasetID);
}

const CDataFrame* GetCurrentFrame(const CWorkbook& workbook, const std::string& datasetID) {
  const CDataset* dataset = workbook.GetDataset(datasetID);
  // The dataset still owns the frame, so the pointer must not be used after the dataset drops or
  // replaces it.
  return dataset != nullptr ? dataset->m_pDataFrame.get() : nullptr;
}

CDataset* CWorkbook::FindDataset(const std::string& datasetID) const {
  const std::int64_t index = GetIndexOfDataset(datasetID);
  // The sign must be tested before the cast, which would turn -1 into a huge index.
  return index < 0 ? nullptr : m_apDatasets[static_cast<std::size_t>(index)].get();
}

// Case counts here but not in IsDatasetIDAvailable: with a dataset "Mast", the text "mast" finds
// nothing and yet is not free for a new dataset.
std::int64_t CWorkbook::GetIndexOfDataset(const std::string& datasetID) const {
  for (std::size_t i = 0; i < m_apDatasets.size(); ++i) {
    if (m_apDatasets[i]->m_sDatasetID == datasetID) {
      return static_cast<std::int64_t>(i);
    }
  }
  return -1;
}

CDataset* CWorkbook::FindDatasetByDatabaseKey(const std::string& databaseKey) const {
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    const std::string key = dataset->m_pDatabaseLink ? dataset->m_pDatabaseLink->m_sDatabaseKey : std::string();
    if (key == databaseKey) {
      return dataset.get();
    }
  }
  return nullptr;
}

CDataColumn* CWorkbook::GetDataColumn(const TriKey& key) const {
  CDataset* dataset = GetDataset(key.m_sDatasetID);
  // A key naming a revision the dataset lacks ends here, before any frame is requested.
  if (dataset == nullptr || !dataset->HasRevision(key.m_sRevisionID)) {
    return nullptr;
  }
  try {
    const CDataFrame* frame = dataset->GetDataFrame(key.m_sRevisionID);
    return frame != nullptr ? frame->FindColumnByTriKey(key) : nullptr;
  } catch (const std::exception&) {
    return nullptr;  // a revision whose frame cannot be rebuilt has no columns to find
  }
}

std::vector<CDataColumn*> CWorkbook::GetDataColumns(const std::vector<TriKey>& keys) const {
  std::vector<CDataColumn*> columns;
  for (const TriKey& key : keys) {
    // Keys without a column leave no gap, so the result's positions need not match those of the
    // keys.
    if (CDataColumn* column = GetDataColumn(key)) {
      columns.push_back(column);
    }
  }
  return columns;
}

CDataColumn* CWorkbook::GetResampledDataColumn(const TriKey& key, const ITimeContext& grid,
                                               const std::weak_ptr<callbacks::ICallbackReceiver>& receiver) const {
  CDataset* dataset = GetDataset(key.m_sDatasetID);
  const CDataFrame* frame = dataset != nullptr ? dataset->GetResampledDataFrame(grid, receiver) : nullptr;
  return frame != nullptr ? frame->FindColumnByID(key.m_sColumnID) : nullptr;
}

std::vector<CDataColumn*> CWorkbook::GetResampledDataColumns(const std::vector<TriKey>& keys,
                                                             const ITimeContext& grid) const {
  std::vector<CDataColumn*> columns;
  for (const TriKey& key : keys) {
    // No receiver is passed, so the list form reports no progress.
    if (CDataColumn* column = GetResampledDataColumn(key, grid)) {
      columns.push_back(column);
    }
  }
  return columns;
}

std::vector<float> CWorkbook::GetResampledColumnValues(const TriKey& key, const CSegmentChain& chain) const {
  // The chain serves twice: as the grid the frame is resampled to, and below as the steps at which
  // the values are read.
  const CDataColumn* column = GetResampledDataColumn(key, chain);
  return column != nullptr ? column->GetValues(chain, false) : std::vector<float>();
}

bool CWorkbook::IsModified() const {
  // The workbook's own flag covers settings such as the long-term period; changes inside a dataset
  // are known only to that dataset, so both are asked.
  return m_bWorkbookChangedSinceLastFileSave ||
         std::any_of(m_apDatasets.begin(), m_apDatasets.end(),
                     [](const std::unique_ptr<CDataset>& dataset) { return dataset->IsModified(); });
}

bool CWorkbook::AreFlagsEqualInAllDatasets() const {
  // Comparing each dataset with the first is enough to compare them all. With no datasets the
  // function is not called, so front() is never used on an empty list.
  return std::all_of(m_apDatasets.begin(), m_apDatasets.end(), [this](const std::unique_ptr<CDataset>& dataset) {
    return dataset->m_pDataFrame->GetFlagManager() == m_apDatasets.front()->m_pDataFrame->GetFlagManager();
  });
}

bool CWorkbook::AreFlagRulesEqualInAllDatasets() const {
  return std::all_of(m_apDatasets.begin(), m_apDatasets.end(), [this](const std::unique_ptr<CDataset>& dataset) {
    const std::vector<CFlagRuleDefinition>& first = m_apDatasets.front()->m_flagRuleManager.m_aRules;
    const std::vector<CFlagRuleDefinition>& rules = dataset->m_flagRuleManager.m_aRules;
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter first list. Order matters too: the same rules in another order count as different.
    return rules.size() == first.size() && std::equal(rules.begin(), rules.end(), first.begin());
  });
}

bool CWorkbook::IsDatasetIDAvailable(const std::string& datasetID) const {
  const std::string trimmed = utilities::Trim(datasetID);
  if (trimmed.empty() || trimmed == "*") {
    return false;
  }
  return std::none_of(m_apDatasets.begin(), m_apDatasets.end(), [&datasetID](const std::unique_ptr<CDataset>& dataset) {
    return utilities::AreEqualIgnoringCase(dataset->m_sDatasetID, datasetID);
  });
}

bool CWorkbook::IsValidNewDatasetID(const std::string& oldID, const std::string& newID) const {
  const std::string trimmedNew = utilities::Trim(newID);
  if (trimmedNew.empty()) {
    return false;
  }
  // The comparison with the old ID lets a dataset change only the case of its name. From "mast" to
  // "Mast", the availability test alone would refuse, since the dataset itself holds that ID.
  return utilities::AreEqualIgnoringCase(utilities::Trim(oldID), trimmedNew) || IsDatasetIDAvailable(newID);
}

std::string CWorkbook::MakeUniqueDatasetID(const std::string& requested) const {
  std::string id = utilities::Trim(utilities::CleanIDText(requested), "-");
  if (id.empty()) {
    id = "Dataset";
  }
  // The fallback name is tested as well, so a second dataset without a usable name gets a counter.
  // The loop ends only with an available ID.
  while (!IsDatasetIDAvailable(id)) {
    id = utilities::IncrementCopyCounter(id);
  }
  return id;
}

// The pointer comes by reference so that a refusal can leave the dataset with the caller. It must
// not be null, as it is dereferenced at once.
CDataset* CWorkbook::AddDataset(std::unique_ptr<CDataset>& dataset) {
  std::lock_guard<std::mutex> lock(m_mutex);
  // Datasets without a database link are not checked for duplicates, so several of them can be
  // added.
  if (dataset->m_pDatabaseLink && FindDatasetByDatabaseKey(dataset->m_pDatabaseLink->m_sDatabaseKey) != nullptr) {
    return nullptr;
  }
  // The ID must be settled before the dataset joins the list. Afterwards its own ID would count as
  // taken, and a lone "Mast" would become "Mast (1)".
  const std::string uniqueID = MakeUniqueDatasetID(dataset->m_sDatasetID);
  m_apDatasets.push_back(std::move(dataset));
  CDataset* added = m_apDatasets.back().get();
  added->m_pWorkbook = this;
  if (uniqueID != added->m_sDatasetID) {
    added->ChangeDatasetID(uniqueID);
  }
  // This still runs under m_mutex, which is not recursive: nothing reached from here may call
  // AddDataset on this workbook, or the thread would deadlock.
  ReactToChangeInListOfDatasets();
  return added;
}

std::vector<std::string> CWorkbook::MoveDatasetsFrom(CWorkbook& source) {
  std::vector<std::string> movedIDs;
  for (std::unique_ptr<CDataset>& dataset : source.m_apDatasets) {
    if (dataset) {
      // A taken dataset leaves a null entry in the source's list, a refused one stays in place.
      // The returned ID may differ from the old one, for example "Mast (1)" when "Mast" was in use
      // here.
      if (CDataset* added = AddDataset(dataset)) {
        movedIDs.push_back(added->m_sDatasetID);
      }
    }
  }
  // Closes the gaps before the source reacts, because its lookups dereference each entry without a
  // null test.
  std::erase_if(source.m_apDatasets, [](const std::unique_ptr<CDataset>& dataset) { return !dataset; });
  source.ReactToChangeInListOfDatasets();
  return movedIDs;
}

void CWorkbook::ReactToChangeInListOfDatasets() {
  utilities::OutputDebugText("CWorkbook::ReactToChangeInListOfDatasets()\n");
  for (const std::unique_ptr<IWorkbookAdjustment>& adjustment : m_apAdjustments) {
    adjustment->ReactToChangeInListOfDatasets();
  }
  // Entries are matched by exact ID, so a renamed dataset keeps its addendum only if the entry was
  // moved to the new ID before this call.
  std::erase_if(m_mapDatasetAddenda, [this](const auto& entry) { return GetDataset(entry.first) == nullptr; });
}

std::vector<std::string> CWorkbook::GetLongTermReferenceDatasetIDs() const {
  std::vector<std::string> ids;
  for (const auto& [id, addenda] : m_mapDatasetAddenda) {
    if (addenda.m_bLongTermReference) {
      ids.push_back(id);
    }
  }
  // The map yields IDs in byte order. For a workbook listing "West" before "East" it gives "East"
  // first, and the sort restores the list's order.
  CWorkbookQuery(this).SortDatasetIDsByWorkbookOrder(ids);
  return ids;
}

bool CWorkbook::IsLongTermReferenceDataset(const std::string& datasetID) const {
  // Uses find because indexing the map would insert an entry, which a const method cannot do.
  const auto found = m_mapDatasetAddenda.find(datasetID);
  return found != m_mapDatasetAddenda.end() && found->second.m_bLongTermReference;
}

bool CWorkbook::SetLongTermReferenceDatasets(const std::vector<std::string>& datasetIDs, bool chosenByUser) {
  const std::vector<std::string> current = GetLongTermReferenceDatasetIDs();
  // The current IDs are in workbook order, so the lists are equal only when the caller's are too.
  // A user's choice goes on even when equal, because the choice itself must be recorded.
  if (current == datasetIDs && !chosenByUser) {
    return false;
  }
  for (const std::string& id : current) {
    if (std::find(datasetIDs.begin(), datasetIDs.end(), id) == datasetIDs.end()) {
      m_mapDatasetAddenda[id].m_bLongTermReference = false;
    }
  }
  for (const std::string& id : datasetIDs) {
    // Indexing creates a missing addendum. One created for an ID without a dataset is dropped
    // again by the reaction below.
    m_mapDatasetAddenda[id].m_bLongTermReference = true;
  }
  // A selection not made by the user changes the switches but does not mark the workbook as
  // changed.
  if (chosenByUser) {
    m_bLongTermReferenceDatasetsChosen = true;
    m_bWorkbookChangedSinceLastFileSave = true;
  }
  ReactToChangeInListOfDatasets();
  return true;
}

bool CWorkbook::SetLongTermDataStart(const STimePoint& start) { return StorePeriodEnd(m_tLongTermDataStart, start); }

bool CWorkbook::SetLongTermDataEnd(const STimePoint& end) { return StorePeriodEnd(m_tLongTermDataEnd, end); }

bool CWorkbook::StorePeriodEnd(STimePoint& stored, const STimePoint& value) {
  // Leaving early for an equal value matters: the reaction below would make the adjustments drop
  // their results for nothing.
  if (value == stored) {
    return false;
  }
  stored = value;
  m_bWorkbookChangedSinceLastFileSave = true;
  ReactToChangeInListOfDatasets();
  return true;
}

void CWorkbook::save(cereal::BinaryOutputArchive& ar) const {
  // The order of writing is the file format, and load reads back in the same order. Counts are
  // widened to 64 bits so the record does not depend on the platform's size type.
  ar(kWorkbookSchema, static_cast<std::uint64_t>(m_apDatasets.size()));
  for (const std::unique_ptr<CDataset>& dataset : m_apDatasets) {
    utilities::SaveOwnClassPointerStart(ar, true);
    dataset->save(ar);
  }
  ar(static_cast<std::uint64_t>(m_apAdjustments.size()));
  for (const std::unique_ptr<IWorkbookAdjustment>& adjustment : m_apAdjustments) {
    adjustment->save(ar);
  }
  ar(static_cast<std::uint64_t>(m_mapDatasetAddenda.size()));
  for (const auto& [id, addenda] : m_mapDatasetAddenda) {
    ar(id, addenda.m_usSchema, addenda.m_bLongTermReference);
  }
  ar(m_bLongTermReferenceDatasetsChosen);
  // The namespace must be spelled out: inside a member named save, the plain name finds only the
  // class's own overloads.
  aeolyx_engine_lib::save(ar, m_tLongTermDataStart);
  aeolyx_engine_lib::save(ar, m_tLongTermDataEnd);
}

void CWorkbook::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t schema = utilities::LoadArchiveSchema(ar, kWorkbookSchema, "workbook");
  // Set before any dataset is read, so that the schema is already with the archive when nested
  // records load.
  utilities::SetArchiveWorkbookSchema(ar, schema);
  const std::uint64_t datasetCount = utilities::LoadArchiveCount(ar, kMinimumDatasetBytes);
  // The datasets are read completely before the first is added, so a failure within this loop
  // leaves the workbook's list as it was. Any that AddDataset refuses are destroyed with this
  // vector.
  std::vector<std::unique_ptr<CDataset>> read;
  for (std::uint64_t i = 0; i < datasetCount; ++i) {
    std::unique_ptr<CDataset>& entry = read.emplace_back();
    if (utilities::LoadOwnClassPointerStart(ar, "CWorkbook::load")) {
      entry = std::make_unique<CDataset>();
      entry->load(ar);
    }
  }
  for (std::unique_ptr<CDataset>& dataset : read) {
    // A null pointer record left its entry empty. Skipping it keeps empty entries out of
    // m_apDatasets.
    if (dataset) {
      AddDataset(dataset);
    }
  }
  const std::uint64_t adjustmentCount = utilities::LoadArchiveCount(ar, kMinimumAdjustmentBytes);
  for (std::uint64_t i = 0; i < adjustmentCount; ++i) {
    std::unique_ptr<IWorkbookAdjustment> adjustment = MakeWorkbookAdjustment(*this);
    if (!adjustment) {
      throw callbacks::general_exception("ERROR_OPEN_LONG_TERM_ADJUSTMENTS_NOT_SUPPORTED");
    }
    adjustment->load(ar);
    m_apAdjustments.push_back(std::move(adjustment));
  }
  // From 15 on the record holds addenda, from 16 on also the period ends. Schema 14 holds a plain
  // list of reference IDs, and older ones hold neither. This part follows the datasets because
  // each AddDataset would prune addenda whose dataset is not in yet.
  if (schema >= 15) {
    m_mapDatasetAddenda.clear();
    const std::uint64_t addendaCount = utilities::LoadArchiveCount(ar, kMinimumAddendumBytes);
    for (std::uint64_t i = 0; i < addendaCount; ++i) {
      std::string id;
      utilities::LoadArchiveText(ar, id);
      const std::uint16_t addendaSchema = utilities::LoadArchiveSchema(ar, kAddendaSchema, "CDatasetAddenda");
      CDatasetAddenda addenda;
      utilities::LoadBool(ar, addenda.m_bLongTermReference);
      // Records of schema 0 carry a date range after the switch. It is not kept but must be read,
      // or the next entry would start at the wrong byte.
      if (addendaSchema == 0) {
        COptionalDateRange dropped;
        dropped.load(ar);
      }
      // The addendum keeps its default schema of 1 rather than the one read, so saving writes the
      // layout without the date range. If an ID occurs twice, the first entry stays.
      m_mapDatasetAddenda.emplace(id, addenda);
    }
    utilities::LoadBool(ar, m_bLongTermReferenceDatasetsChosen);
    // For schema 15 and older the period keeps the values it had, which in a new workbook are the
    // constructor's.
    if (schema >= 16) {
      aeolyx_engine_lib::load(ar, m_tLongTermDataStart);
      aeolyx_engine_lib::load(ar, m_tLongTermDataEnd);
    }
  } else if (schema == 14) {
    // An entry is only an ID, whose length alone takes 8 bytes. Being listed is what makes a
    // dataset a reference, so each ID gets its switch set.
    const std::uint64_t idCount = utilities::LoadArchiveCount(ar, 8);
    m_mapDatasetAddenda.clear();
    for (std::uint64_t i = 0; i < idCount; ++i) {
      std::string id;
      utilities::LoadArchiveText(ar, id);
      m_mapDatasetAddenda[id].m_bLongTermReference = true;
    }
    utilities::LoadBool(ar, m_bLongTermReferenceDatasetsChosen);
  }
  RemoveInvalidLongTermAdjustments();
}

void CWorkbook::load(cereal::JSONInputArchive& ar) {
  if (!utilities::TrySearch(ar, "measurement_location")) {
    throw cereal::Exception("The 'measurement_location' is a mandatory part of the IEA Task 43 JSON schema.");
  }
  utilities::LoadJsonArray(ar, "measurement_location", [this, &ar] {
    auto dataset = std::make_unique<CDataset>();
    dataset->m_pDataFrame->LoadIEATask43(ar);
    // The name is known only once the frame has loaded. Two stations both called "Mast" end up as
    // "Mast" and "Mast (1)".
    dataset->m_sDatasetID = dataset->m_pDataFrame->GetMetadata().m_sNickname;
    AddDataset(dataset);
  });
}

std::unique_ptr<SWorkbookFileHeader> CWorkbook::ReadFileHeader(std::istream& stream,
                                                               const SWorkbookFileHeader& expected, bool* tooRecent) {
  // Reset first, so that each early exit below except the one for a higher format number reports
  // false.
  if (tooRecent != nullptr) {
    *tooRecent = false;
  }
  try {
    // The error state must be cleared before seeking, because a stream that has failed ignores the
    // seek.
    stream.clear();
    stream.seekg(0);
    for (const char expectedCharacter : expected.m_sMagicText) {
      char c = 0;
      if (!stream.get(c) || c != expectedCharacter) {
        return nullptr;
      }
    }
    std::string line;
    // The rest of the magic text's line must be empty, which refuses a longer text that merely
    // starts the same. Reaching the end of the stream means the line break is missing.
    if (!std::getline(stream, line) || !line.empty() || stream.eof()) {
      return nullptr;
    }
    std::string version;
    if (!std::getline(stream, version) || stream.eof() || version.empty() ||
        version.size() > kMaximumVersionLength || !IsVersionText(version)) {
      return nullptr;
    }
    std::string format;
    // The last line may end with the stream, so its end is not tested. If nothing could be read,
    // the text stays empty and the digit test refuses it.
    std::getline(stream, format);
    if (!IsDigitsOnly(format)) {
      return nullptr;
    }
    // Compared as a floating-point number so that a long row of digits counts as too high. Cast to
    // 16 bits, 70000 would wrap to 4464 and could pass.
    const double number = std::round(utilities::StringToDouble(format, false, 0.0));
    if (number > static_cast<double>(expected.m_usFormatNumber)) {
      if (tooRecent != nullptr) {
        *tooRecent = true;
      }
      return nullptr;
    }
    auto header = std::make_unique<SWorkbookFileHeader>();
    header->m_sMagicText = expected.m_sMagicText;
    header->m_sVersionText = version;
    // The stream now stands behind the third line, where the archive begins, so a caller can go on
    // reading from there.
    return header;
  } catch (...) {
    // A stream set to throw on errors ends here too, with the same answer as an invalid header.
    return nullptr;
  }
}

}  // namespace aeolyx_engine_lib
