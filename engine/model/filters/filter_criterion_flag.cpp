/*
 * Builds and edits the two sets of flag IDs that a filter takes in and takes out, and hashes and
 * archives them with their switches. The sets come from a frame, a whole workbook or a given
 * selection. IncludeFlag and the removal helpers match IDs exactly, whereas renaming and adding
 * alongside ignore letter case. No step here keeps the two sets disjoint except IncludeFlag, and
 * that only for the flag it is given.
 */
#include "engine/model/filters/filter_criterion_flag.h"

#include <cereal/archives/binary.hpp>
#include <cereal/types/set.hpp>
#include "engine/foundation/archives/archive_text.h"

#include <algorithm>

#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/hash_accumulator.h"

namespace aeolyx_engine_lib {

CFilterCriterionFlag::CFilterCriterionFlag(const CDataFrame& frame) : m_bApply(true), m_bAllColumns(true) {
  // A frame inside a workbook gets the flags of the workbook's datasets, not just its own.
  if (frame.GetDataset() != nullptr && frame.GetDataset()->m_pWorkbook != nullptr) {
    SetFromWorkbook(*frame.GetDataset()->m_pWorkbook);
  } else {
    m_setSelectedFlagIDs = frame.GetFlagManager().GetFlagIDsIncludedInCalculations(false, true);
    m_setExcludedFlagIDs = frame.GetFlagManager().GetFlagIDsExcludedFromCalculations();
  }
}

CFilterCriterionFlag::CFilterCriterionFlag(const CWorkbook& workbook) { SetFromWorkbook(workbook); }

CFilterCriterionFlag::CFilterCriterionFlag(const std::set<std::string>& selectedFlagIDs)
    : m_bApply(true), m_setSelectedFlagIDs(selectedFlagIDs), m_bAllColumns(true) {}

CFilterCriterionFlag::~CFilterCriterionFlag() = default;

bool CFilterCriterionFlag::operator==(const CFilterCriterionFlag& other) const {
  return m_bApply == other.m_bApply && m_bAllColumns == other.m_bAllColumns &&
         m_setSelectedFlagIDs == other.m_setSelectedFlagIDs && m_setExcludedFlagIDs == other.m_setExcludedFlagIDs;
}

void CFilterCriterionFlag::SetFromWorkbook(const CWorkbook& workbook) {
  // Cleared first because the loop only adds; a repeated call would otherwise keep flags of
  // earlier datasets.
  m_setSelectedFlagIDs.clear();
  m_setExcludedFlagIDs.clear();
  m_bApply = true;
  m_bAllColumns = true;
  for (const std::string& id : workbook.GetDatasetIDs(true)) {
    const CDataset* dataset = workbook.GetDataset(id);
    if (dataset == nullptr || dataset->m_pDataFrame == nullptr) {
      continue;
    }
    const CFlagManager& flags = dataset->m_pDataFrame->GetFlagManager();
    // Merging drops duplicates, so a flag shared by datasets is held once. An ID that counts in
    // one dataset but not in another ends up in both sets.
    m_setSelectedFlagIDs.merge(flags.GetFlagIDsIncludedInCalculations(false, true));
    m_setExcludedFlagIDs.merge(flags.GetFlagIDsExcludedFromCalculations());
  }
}

bool CFilterCriterionFlag::IncludeFlag(const std::string& flagID) {
  // Both changes are made before the result is formed; a flag held in both sets is not added but
  // is removed, which still returns true.
  const bool added = m_setSelectedFlagIDs.insert(flagID).second;
  const bool removed = m_setExcludedFlagIDs.erase(flagID) > 0;
  return added || removed;
}

void CFilterCriterionFlag::AddToHash(CHashAccumulator& hash) const {
  hash.Add(m_bApply);
  // The sizes mark where one set ends, keeping A selected with B excluded apart from both
  // selected.
  hash.Add(static_cast<std::uint64_t>(m_setSelectedFlagIDs.size()));
  hash.Add(m_setSelectedFlagIDs);
  hash.Add(static_cast<std::uint64_t>(m_setExcludedFlagIDs.size()));
  hash.Add(m_setExcludedFlagIDs);
  hash.Add(m_bAllColumns);
}

void CFilterCriterionFlag::save(cereal::BinaryOutputArchive& ar) const {
  ar(std::uint16_t{0}, m_bApply, m_bAllColumns, m_setSelectedFlagIDs, m_setExcludedFlagIDs);
}

void CFilterCriterionFlag::load(cereal::BinaryInputArchive& ar) {
  std::uint16_t schema = 0;
  std::uint8_t apply = 0;
  std::uint8_t allColumns = 0;
  std::set<std::string> selected;
  std::set<std::string> excluded;
  // Same order as save. The locals replace the members only after the whole block has been read.
  ar(schema, apply, allColumns, selected, excluded);
  m_bApply = apply != 0;
  m_bAllColumns = allColumns != 0;
  m_setSelectedFlagIDs.swap(selected);
  m_setExcludedFlagIDs.swap(excluded);
}

bool CFilterCriterionFlag::AddFlagAlongside(const std::string& flagID, const std::string& otherID) {
  bool added = false;
  for (std::set<std::string>* ids : {&m_setSelectedFlagIDs, &m_setExcludedFlagIDs}) {
    // The set orders IDs by exact text, so a match ignoring case needs a walk through all of them.
    const bool held = std::any_of(ids->begin(), ids->end(), [&flagID](const std::string& id) {
      return utilities::AreEqualIgnoringCase(id, flagID);
    });
    if (held) {
      // The insertion stands left of the "or", so it runs for the second set even when the first
      // has already changed.
      added = ids->insert(otherID).second || added;
    }
  }
  return added;
}

bool CFilterCriterionFlag::RenameFlag(const std::string& flagID, const std::string& newID) {
  bool renamed = false;
  for (std::set<std::string>* ids : {&m_setSelectedFlagIDs, &m_setExcludedFlagIDs}) {
    // Only the first match in each set is renamed; another spelling that differs in case stays.
    const auto held = std::find_if(ids->begin(), ids->end(), [&flagID](const std::string& id) {
      return utilities::AreEqualIgnoringCase(id, flagID);
    });
    if (held != ids->end()) {
      // Set elements cannot be changed in place, hence the erase and insert. If the new ID is
      // already there, the two become one entry.
      ids->erase(held);
      ids->insert(newID);
      renamed = true;
    }
  }
  return renamed;
}

// The arguments must be different sets, since erasing from the set being walked would invalidate
// the loop.
bool RemoveFlagIDs(std::set<std::string>& flagIDs, const std::set<std::string>& remove) {
  bool removed = false;
  for (const std::string& id : remove) {
    // The erase comes first in the condition, so it is not skipped once an ID has been removed.
    removed = flagIDs.erase(id) > 0 || removed;
  }
  return removed;
}

bool RemoveFlagID(std::set<std::string>& flagIDs, const std::string& remove) { return flagIDs.erase(remove) > 0; }

}  // namespace aeolyx_engine_lib
