/*
 * Records what each gap-filling method did to a destination column, groups it per dataset and per
 * run, and reads and writes it in binary form. A caller finds or adds a dataset's results, then a
 * column's record, and appends method results there; whole-column statistics and valid steps are
 * derived from those lists on request. The find-or-add calls return references into vectors, which
 * a later addition to the same vector can invalidate. Saving and loading must stay mirror images,
 * because the archive holds bare values without field names.
 */
#include "engine/model/modifications/reconstruction_results.h"

#include <cereal/archives/binary.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

// The smallest records the counts announce: a method's base block (two
// versions, an empty chain and three statistics) and a destination
// column (version, key, kind and two counts).
constexpr std::uint64_t kMinimumMethodBytes = 40;
// These floors go with each stored count when it is checked against the bytes left. A floor above
// the size of a real record would refuse good archives.
constexpr std::uint64_t kMinimumColumnBytes = 2 + 26 + 8;

void SaveIdentity(cereal::BinaryOutputArchive& ar, const SDatasetIDAndNickname& identity) {
  ar(std::uint16_t{0}, identity.m_sDatasetID, identity.m_sNickname);
}

// Nothing branches on the version, but it has to be read to bring the stream to the two texts.
void LoadIdentity(cereal::BinaryInputArchive& ar, SDatasetIDAndNickname& identity) {
  std::uint16_t version = 0;
  ar(version);
  utilities::LoadArchiveText(ar, identity.m_sDatasetID);
  utilities::LoadArchiveText(ar, identity.m_sNickname);
}

// Writes the part common to both kinds of method results. Each caller first writes a version for
// its own type, so two version numbers stand in a row before the filled steps.
void SaveBase(cereal::BinaryOutputArchive& ar, const SReconstructionResultsBase& results) {
  ar(std::uint16_t{0});
  results.m_filledSteps.save(ar);
  results.m_statsBefore.save(ar);
  results.m_statsInserted.save(ar);
  results.m_statsAfter.save(ar);
}

void LoadBase(cereal::BinaryInputArchive& ar, SReconstructionResultsBase& results) {
  utilities::LoadArchiveSchema(ar, 0, "SReconstructionResultsBase");
  results.m_filledSteps.load(ar);
  results.m_statsBefore.load(ar);
  results.m_statsInserted.load(ar);
  results.m_statsAfter.load(ar);
}

// Reads the type's own version, then the common block with its version, then the kind, in the
// order in which the column's save wrote them.
void LoadIntra(cereal::BinaryInputArchive& ar, SReconstructionResultsIntraDataset& results) {
  utilities::LoadArchiveSchema(ar, 0, "SReconstructionResultsIntraDataset");
  LoadBase(ar, results);
  results.m_iKind = utilities::LoadInt32(ar);
}

}  // namespace

// ---- Method results ----

SReconstructionResultsBase::~SReconstructionResultsBase() = default;

// The column counts as unchanged until m_statsAfter is set separately, so a method that inserts
// nothing shows equal statistics. Calling this after m_statsAfter was set would overwrite it.
void SReconstructionResultsBase::SetStatsBefore(const CStatsDataColumn& stats) {
  m_statsBefore = stats;
  m_statsAfter = stats;
}

std::string SReconstructionResultsIntraDataset::GetMethodName() const {
  switch (m_iKind) {
    case 0: return "Pattern-based, same height";
    case 1: return "Pattern-based, other heights";
    case 2: return "Markov";
    case 4: return "TI lookup table";
    // Kind 3, the default of a new record, ends up here with the other codes that have no name.
    default: return "Unknown";
  }
}

// Uses the same kind codes as GetMethodName, so a new kind needs a case in both.
std::uint32_t SReconstructionResultsIntraDataset::GetColor() const {
  switch (m_iKind) {
    case 0: return 8421504;
    case 1: return 10790052;
    case 2: return 12632256;
    case 4: return 16744640;
    default: return 0;
  }
}

// ---- One destination column ----

CReconstructionResultsForOneDestinationColumn::CReconstructionResultsForOneDestinationColumn(
    const CDataFrame& frame, const std::string& columnID) {
  // A found column supplies its full key, including the dataset. AddIntraDatasetResults does not
  // reach the fallback, since it returns early when the column is missing.
  if (const CDataColumn* column = frame.FindColumnByID(columnID)) {
    m_key = column->GetTriKey();
    m_kind = {column->GetType(), column->GetSubtype()};
  } else {
    m_key = TriKey("", "", columnID);
  }
}

CReconstructionResultsForOneDestinationColumn::CReconstructionResultsForOneDestinationColumn(const CWorkbook& workbook,
                                                                                             const TriKey& key)
    : m_key(key) {
  if (const CDataColumn* column = workbook.GetDataColumn(key)) {
    m_kind = {column->GetType(), column->GetSubtype()};
  }
}

// Written by hand because a unique_ptr member cannot be copied. The cached chain is duplicated, so
// the two objects share no state and the copy need not build it again.
CReconstructionResultsForOneDestinationColumn::CReconstructionResultsForOneDestinationColumn(
    const CReconstructionResultsForOneDestinationColumn& other)
    : m_key(other.m_key),
      m_kind(other.m_kind),
      m_aMCPBasedResults(other.m_aMCPBasedResults),
      m_aIntraDatasetResults(other.m_aIntraDatasetResults),
      m_validBefore(other.m_validBefore),
      m_pValidAfter(other.m_pValidAfter != nullptr ? std::make_unique<CSegmentChain>(*other.m_pValidAfter) : nullptr) {}

CReconstructionResultsForOneDestinationColumn& CReconstructionResultsForOneDestinationColumn::operator=(
    const CReconstructionResultsForOneDestinationColumn& other) {
  if (this != &other) {
    // The copying, which may throw, happens on a temporary; its parts are then moved in. If the
    // copy fails, this object keeps its old contents.
    CReconstructionResultsForOneDestinationColumn copy(other);
    m_key = std::move(copy.m_key);
    m_kind = copy.m_kind;
    m_aMCPBasedResults = std::move(copy.m_aMCPBasedResults);
    m_aIntraDatasetResults = std::move(copy.m_aIntraDatasetResults);
    m_validBefore = std::move(copy.m_validBefore);
    m_pValidAfter = std::move(copy.m_pValidAfter);
  }
  return *this;
}

CReconstructionResultsForOneDestinationColumn::~CReconstructionResultsForOneDestinationColumn() = default;

// The pointers lead into the two member vectors. They stay valid only until a result is added or
// removed, or the column is loaded or assigned.
std::vector<const SReconstructionResultsBase*> CReconstructionResultsForOneDestinationColumn::GetAllMethodResults()
    const {
  std::vector<const SReconstructionResultsBase*> results;
  for (const SReconstructionResultsMCPBased& mcp : m_aMCPBasedResults) {
    results.push_back(&mcp);
  }
  for (const SReconstructionResultsIntraDataset& intra : m_aIntraDatasetResults) {
    results.push_back(&intra);
  }
  return results;
}

std::vector<const SReconstructionResultsBase*>
CReconstructionResultsForOneDestinationColumn::GetFillingMethodResults() const {
  std::vector<const SReconstructionResultsBase*> results = GetAllMethodResults();
  // remove_if keeps the order of what remains, so the MCP-based results still come first.
  results.erase(std::remove_if(results.begin(), results.end(),
                               [](const SReconstructionResultsBase* r) { return r->m_filledSteps.IsEmpty(); }),
                results.end());
  return results;
}

const CStatsDataColumn* CReconstructionResultsForOneDestinationColumn::GetStatsBefore() const {
  const std::vector<const SReconstructionResultsBase*> all = GetAllMethodResults();
  // The first entry is an MCP fit whenever there is one. The pointer refers to the stored record,
  // not to the local list, so it outlives this call.
  return all.empty() ? nullptr : &all.front()->m_statsBefore;
}

const CStatsDataColumn* CReconstructionResultsForOneDestinationColumn::GetStatsAfter() const {
  const std::vector<const SReconstructionResultsBase*> all = GetAllMethodResults();
  // With one MCP fit and two fills from within the dataset, this is the second fill's
  // m_statsAfter. The answer is right only if the methods were added in the order they ran, MCP
  // fits first.
  return all.empty() ? nullptr : &all.back()->m_statsAfter;
}

// The union is built on the first call and kept. Later changes to m_validBefore or to the method
// lists do not reach it, so both must be complete before the first call; load and assignment
// replace the cached chain.
const CSegmentChain& CReconstructionResultsForOneDestinationColumn::GetValidAfter() const {
  if (m_pValidAfter == nullptr) {
    // Built in a local pointer and stored only when finished, so an exception in Or leaves no
    // half-made chain behind.
    auto chain = std::make_unique<CSegmentChain>(m_validBefore);
    for (const SReconstructionResultsBase* results : GetFillingMethodResults()) {
      chain->Or(results->m_filledSteps);
    }
    m_pValidAfter = std::move(chain);
  }
  return *m_pValidAfter;
}

CSegmentChain CReconstructionResultsForOneDestinationColumn::GetMCPFilledSegments() const {
  if (!m_aMCPBasedResults.empty()) {
    // Starts from a copy of the first fit's steps, which brings its time grid along; the others
    // are merged into it.
    CSegmentChain chain = m_aMCPBasedResults.front().m_filledSteps;
    for (std::size_t i = 1; i < m_aMCPBasedResults.size(); ++i) {
      chain.Or(m_aMCPBasedResults[i].m_filledSteps);
    }
    // Fits whose steps carry no time grid are treated like no fits at all, and the empty chain
    // below is returned.
    if (chain.HasTimeGrid()) {
      return chain;
    }
  }
  // Copying m_validBefore and clearing it keeps the grid but none of the steps.
  CSegmentChain empty(m_validBefore);
  empty.Clear();
  return empty;
}

void CReconstructionResultsForOneDestinationColumn::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{2});
  m_key.save(ar);
  // Counts are cast to a fixed 64-bit width, so the record does not depend on the platform's
  // size_t.
  ar(m_kind.m_iType, m_kind.m_iSubtype, static_cast<std::uint64_t>(m_aMCPBasedResults.size()));
  for (const SReconstructionResultsMCPBased& mcp : m_aMCPBasedResults) {
    ar(std::uint16_t{0});
    SaveBase(ar, mcp);
    // The leading zero is the version of the R-squared part; load reads it into rSquaredVersion.
    ar(std::uint16_t{0}, mcp.m_rSquared.m_fRSquared, mcp.m_rSquared.m_iCount, mcp.m_iReserved);
    SaveIdentity(ar, mcp.m_sourceDataset);
    ar(mcp.m_sSourceColumnLabel);
  }
  ar(static_cast<std::uint64_t>(m_aIntraDatasetResults.size()));
  for (const SReconstructionResultsIntraDataset& intra : m_aIntraDatasetResults) {
    ar(std::uint16_t{0});
    SaveBase(ar, intra);
    ar(intra.m_iKind);
  }
}

void CReconstructionResultsForOneDestinationColumn::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t version =
      utilities::LoadArchiveSchema(ar, 2, "CReconstructionResultsForOneDestinationColumn");
  m_key.load(ar);
  // Records before version 2 carry no kind. Resetting it first keeps a kind from earlier use of
  // this object from surviving such a load.
  m_kind = {};
  if (version >= 2) {
    m_kind.m_iType = utilities::LoadInt32(ar);
    m_kind.m_iSubtype = utilities::LoadInt32(ar);
  }
  m_aMCPBasedResults.resize(static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumMethodBytes)));
  for (SReconstructionResultsMCPBased& mcp : m_aMCPBasedResults) {
    utilities::LoadArchiveSchema(ar, 0, "SReconstructionResultsMCPBased");
    LoadBase(ar, mcp);
    std::uint16_t rSquaredVersion = 0;
    ar(rSquaredVersion, mcp.m_rSquared.m_fRSquared, mcp.m_rSquared.m_iCount, mcp.m_iReserved);
    LoadIdentity(ar, mcp.m_sourceDataset);
    utilities::LoadArchiveText(ar, mcp.m_sSourceColumnLabel);
    // The colour is not in the archive, and resize keeps existing elements, so an old colour would
    // otherwise remain on a reused object.
    mcp.m_uSourceColor = 0;
  }
  // The first version held exactly the three pattern and Markov records.
  const std::uint64_t intra = version == 0 ? 3 : utilities::LoadArchiveCount(ar, kMinimumMethodBytes);
  // Version 0 has no count in the stream, so three records are read straight away; reading a count
  // there would consume the start of the first record.
  m_aIntraDatasetResults.resize(static_cast<std::size_t>(intra));
  for (SReconstructionResultsIntraDataset& results : m_aIntraDatasetResults) {
    LoadIntra(ar, results);
  }
  // A chain cached from the former contents would no longer match the results just read.
  m_pValidAfter.reset();
}

// ---- One dataset ----

CModResultsReconstruction::CModResultsReconstruction() : IModResults(MOD_RESULTS_RECONSTRUCTION) {}

// The base is built from the results type, not copied from the other object, so the base's
// duration has to be carried over by hand below. The same holds for a field added to the base.
CModResultsReconstruction::CModResultsReconstruction(const CModResultsReconstruction& other)
    : IModResults(MOD_RESULTS_RECONSTRUCTION), m_dataset(other.m_dataset), m_aDestinationColumns(other.m_aDestinationColumns) {
  if (other.GetResultsType() != MOD_RESULTS_RECONSTRUCTION) {
    throw std::runtime_error("Error in IModResults::operator=");
  }
  m_iDurationNanoseconds = other.m_iDurationNanoseconds;
}

CModResultsReconstruction::~CModResultsReconstruction() = default;

// A method that ran but filled no step still counts. A column that has only its valid steps from
// SetValidBefore does not.
bool CModResultsReconstruction::HasResults() const {
  return std::any_of(m_aDestinationColumns.begin(), m_aDestinationColumns.end(), [](const auto& column) {
    return !column.m_aMCPBasedResults.empty() || !column.m_aIntraDatasetResults.empty();
  });
}

void CModResultsReconstruction::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0});
  SaveHeader(ar);
  SaveIdentity(ar, m_dataset);
  ar(static_cast<std::uint64_t>(m_aDestinationColumns.size()));
  for (const CReconstructionResultsForOneDestinationColumn& column : m_aDestinationColumns) {
    column.save(ar);
  }
}

void CModResultsReconstruction::load(cereal::BinaryInputArchive& ar) {
  utilities::LoadArchiveSchema(ar, 0, "CModResultsReconstruction");
  // Reads back the header that SaveHeader wrote, so it has to come before the dataset.
  serialize(ar);
  LoadIdentity(ar, m_dataset);
  // Columns are read into a local vector and swapped in at the end. If one of them fails to load,
  // the previous destination columns stay in place.
  std::vector<CReconstructionResultsForOneDestinationColumn> columns(
      static_cast<std::size_t>(utilities::LoadArchiveCount(ar, kMinimumColumnBytes)));
  for (CReconstructionResultsForOneDestinationColumn& column : columns) {
    column.load(ar);
  }
  m_aDestinationColumns.swap(columns);
}

std::unique_ptr<IModResults> CModResultsReconstruction::Clone() const {
  return std::make_unique<CModResultsReconstruction>(*this);
}

CReconstructionResultsForOneDestinationColumn* CModResultsReconstruction::FindDestinationColumn(const TriKey& key) {
  // as_const selects the const overload; without it this function would call itself without end.
  // Removing const again is allowed because this object is not const.
  return const_cast<CReconstructionResultsForOneDestinationColumn*>(std::as_const(*this).FindDestinationColumn(key));
}

const CReconstructionResultsForOneDestinationColumn* CModResultsReconstruction::FindDestinationColumn(
    const TriKey& key) const {
  const auto found = std::find_if(m_aDestinationColumns.begin(), m_aDestinationColumns.end(),
                                  [&key](const auto& column) { return column.m_key == key; });
  return found != m_aDestinationColumns.end() ? &*found : nullptr;
}

// The returned reference holds until another column is added, since growth of the vector can move
// its elements. Use it at once, as AddMCPBasedResults does, or look the column up again.
CReconstructionResultsForOneDestinationColumn& CModResultsReconstruction::FindOrAddDestinationColumn(
    const CWorkbook& workbook, const TriKey& key) {
  if (CReconstructionResultsForOneDestinationColumn* found = FindDestinationColumn(key)) {
    return *found;
  }
  return m_aDestinationColumns.emplace_back(workbook, key);
}

void CModResultsReconstruction::AddMCPBasedResults(const CWorkbook& workbook, const TriKey& key,
                                                   const SReconstructionResultsMCPBased& results) {
  FindOrAddDestinationColumn(workbook, key).m_aMCPBasedResults.push_back(results);
}

void CModResultsReconstruction::AddIntraDatasetResults(const CDataFrame& frame, const std::string& columnID,
                                                       const SReconstructionResultsIntraDataset& results) {
  const CDataColumn* column = frame.FindColumnByID(columnID);
  if (column == nullptr) {
    return;
  }
  // Searching by the column's full key lets these results join a record that AddMCPBasedResults or
  // SetValidBefore made for the same key.
  CReconstructionResultsForOneDestinationColumn* destination = FindDestinationColumn(column->GetTriKey());
  if (destination == nullptr) {
    destination = &m_aDestinationColumns.emplace_back(frame, columnID);
  }
  destination->m_aIntraDatasetResults.push_back(results);
}

std::vector<TriKey> CModResultsReconstruction::GetDestinationColumnKeys() const {
  std::vector<TriKey> keys;
  for (const CReconstructionResultsForOneDestinationColumn& column : m_aDestinationColumns) {
    keys.push_back(column.m_key);
  }
  return keys;
}

std::vector<SDatasetIDAndNickname> CModResultsReconstruction::GetMCPSourceDatasets() const {
  std::vector<SDatasetIDAndNickname> sources;
  for (const CReconstructionResultsForOneDestinationColumn& column : m_aDestinationColumns) {
    for (const SReconstructionResultsMCPBased& mcp : column.m_aMCPBasedResults) {
      // Only IDs are compared, so a dataset recorded under two nicknames is listed once, with the
      // nickname met first. Fits from A, B and A give A, B.
      const bool listed = std::any_of(sources.begin(), sources.end(), [&mcp](const SDatasetIDAndNickname& source) {
        return source.m_sDatasetID == mcp.m_sourceDataset.m_sDatasetID;
      });
      if (!listed) {
        sources.push_back(mcp.m_sourceDataset);
      }
    }
  }
  return sources;
}

// ---- One run ----

CWorkbookResultsReconstruction::~CWorkbookResultsReconstruction() = default;

CModResultsReconstruction* CWorkbookResultsReconstruction::FindDatasetResults(const std::string& datasetID) {
  // Goes through the const lookup, so both functions share one search.
  return const_cast<CModResultsReconstruction*>(std::as_const(*this).FindModResults(datasetID));
}

const CModResultsReconstruction* CWorkbookResultsReconstruction::FindModResults(const std::string& datasetID) const {
  const auto found = std::find_if(m_aDatasetResults.begin(), m_aDatasetResults.end(),
                                  [&datasetID](const auto& results) { return results.m_dataset.m_sDatasetID == datasetID; });
  return found != m_aDatasetResults.end() ? &*found : nullptr;
}

// An existing entry keeps the nickname it was created with; the one passed in is used only for a
// new entry.
CModResultsReconstruction& CWorkbookResultsReconstruction::FindOrAddDatasetResults(
    const SDatasetIDAndNickname& dataset) {
  if (CModResultsReconstruction* found = FindDatasetResults(dataset.m_sDatasetID)) {
    return *found;
  }
  CModResultsReconstruction& added = m_aDatasetResults.emplace_back();
  added.m_dataset = dataset;
  return added;
}

std::vector<TriKey> CWorkbookResultsReconstruction::GetDestinationColumnKeys() const {
  std::vector<TriKey> keys;
  for (const CModResultsReconstruction& results : m_aDatasetResults) {
    // Held in a local variable because begin and end must come from the same vector; two separate
    // calls would return two different temporaries.
    const std::vector<TriKey> own = results.GetDestinationColumnKeys();
    keys.insert(keys.end(), own.begin(), own.end());
  }
  return keys;
}

// Creates the dataset and column records when they are missing, so a column can be listed here
// before a method has run on it. Call it before GetValidAfter is first used on that column.
void CWorkbookResultsReconstruction::SetValidBefore(const CWorkbook& workbook, const TriKey& key,
                                                    const CSegmentChain* chain) {
  const SDatasetIDAndNickname dataset{key.m_sDatasetID, CWorkbookQuery(&workbook).GetDatasetNickname(key.m_sDatasetID)};
  CReconstructionResultsForOneDestinationColumn& column =
      FindOrAddDatasetResults(dataset).FindOrAddDestinationColumn(workbook, key);
  if (chain != nullptr) {
    column.m_validBefore = *chain;
  } else {
    // The record may already exist with steps from an earlier call, so they are cleared
    // explicitly.
    column.m_validBefore.Clear();
  }
}

}  // namespace aeolyx_engine_lib
