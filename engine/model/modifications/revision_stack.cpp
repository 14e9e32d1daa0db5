/*
 * Keeps revisions in order from oldest to newest and gives each a unique ID when it is pushed. The
 * newest one can absorb further steps of a session while it holds kept settings with the same tag.
 * Size is bounded by dropping frame values from the oldest end: TrimToMemoryLimit does so in the
 * stack itself, SaveWithinLimit only in what it writes. The GUIDs noted by MarkAsSaved record
 * which revisions were there at the last save or load.
 */
#include "engine/model/modifications/revision_stack.h"

#include <algorithm>
#include <cereal/archives/binary.hpp>

#include "engine/foundation/archives/archive_schema.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/foundation/texts/short_unique_names.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/modifications/mod_settings.h"
#include "engine/vocabulary/kinds/modification_kinds.h"

namespace aeolyx_engine_lib {
namespace {

constexpr std::uint16_t kStackVersion = 1;
// The smallest revision record: version, two kinds and three text lengths.
constexpr std::uint64_t kMinimumRevisionBytes = 2 + 4 + 4 + 3 * 8;

}  // namespace

CRevisionStack::~CRevisionStack() = default;

std::vector<std::string> CRevisionStack::GetRevisionIDs() const {
  std::vector<std::string> ids;
  ids.reserve(m_aRevisions.size());
  for (const CRevision& revision : m_aRevisions) {
    ids.push_back(revision.m_idRevision);
  }
  return ids;
}

// Nearest first: for rev3 in rev1, rev2, rev3 the answer is rev2, rev1. An unknown ID and the
// oldest revision both give an empty list.
std::vector<std::string> CRevisionStack::GetEarlierRevisionIDs(const std::string& id) const {
  const auto found = std::find_if(m_aRevisions.begin(), m_aRevisions.end(),
                                  [&id](const CRevision& revision) { return revision.m_idRevision == id; });
  std::vector<std::string> ids;
  if (found == m_aRevisions.end()) {
    return ids;
  }
  // A reverse iterator refers to the element before its base, so the found revision itself is left
  // out without an extra step.
  for (auto it = std::make_reverse_iterator(found); it != m_aRevisions.rend(); ++it) {
    ids.push_back(it->m_idRevision);
  }
  return ids;
}

bool CRevisionStack::HasRevision(const std::string& id) const {
  return std::any_of(m_aRevisions.begin(), m_aRevisions.end(),
                     [&id](const CRevision& revision) { return revision.m_idRevision == id; });
}

std::string CRevisionStack::MakeUniqueRevisionID() const {
  // Two revisions and the prefix "rev" give rev3. That ID may be taken when the stack has become
  // shorter in between, so the loop counts on until one is free. Blank texts and "*" are refused
  // as well.
  std::string candidate = GetUserPreferences().GetRevisionIDPrefix() + std::to_string(m_aRevisions.size() + 1);
  while (utilities::Trim(candidate).empty() || candidate == "*" || HasRevision(candidate)) {
    candidate = utilities::IncrementCopyCounter(candidate);
  }
  return candidate;
}

void CRevisionStack::Push(CRevision& revision) {
  // Made before the push, while the size does not yet count the new revision.
  const std::string id = MakeUniqueRevisionID();
  // Moved rather than copied, because a copy would lose the kept settings that let a session go
  // on. The caller's revision is left as a default one.
  m_aRevisions.push_back(std::move(revision));
  m_aRevisions.back().SetID(id);
}

bool CRevisionStack::IsTopRevisionTagged(const std::string& tag) const {
  // Kept settings may have an empty tag, so without the first test an empty argument could match
  // them.
  return !tag.empty() && !m_aRevisions.empty() && m_aRevisions.back().m_pKeptSettings &&
         m_aRevisions.back().m_pKeptSettings->m_sSessionTag == tag;
}

std::string CRevisionStack::GetTopRevisionTag() const {
  if (m_aRevisions.empty() || !m_aRevisions.back().m_pKeptSettings) {
    return {};
  }
  return m_aRevisions.back().m_pKeptSettings->m_sSessionTag;
}

bool CRevisionStack::MergeIntoTopRevision(const IModSettings& settings, const IModResults& results) {
  if (m_aRevisions.empty()) {
    return false;
  }
  CRevision& top = m_aRevisions.back();
  if (!top.m_pKeptSettings || top.m_pKeptSettings->m_sSessionTag.empty() ||
      top.m_pKeptSettings->m_sSessionTag != settings.m_sSessionTag) {
    return false;
  }
  // Settings go first, because merging the results is handed the kept settings. True says that the
  // session matched; the answers of the two keep calls are not passed on.
  top.UpdateKeptSettings(settings);
  // The start stays, so the revision spans the session from its first step to its latest.
  top.m_dtEnd = SDateTime::Now();
  top.m_dtEnd.m_oiUTCOffsetMinutes = 0;
  top.KeepResultsCopy(results);
  return true;
}

bool CRevisionStack::DropValues(const std::string& id) {
  const auto found = std::find_if(m_aRevisions.begin(), m_aRevisions.end(),
                                  [&id](const CRevision& revision) { return revision.m_idRevision == id; });
  return found != m_aRevisions.end() && found->DropValues();
}

float CRevisionStack::GetTotalSizeInKB() const {
  float total = 0.0f;
  for (const CRevision& revision : m_aRevisions) {
    total += revision.GetSizeInKB();
  }
  return total;
}

bool CRevisionStack::TrimToMemoryLimit(float limitInKB) {
  // A negative limit means no limit.
  if (limitInKB < 0.0f) {
    return false;
  }
  float total = GetTotalSizeInKB();
  if (total <= limitInKB) {
    return false;
  }
  bool dropped = false;
  // Oldest first, and the newest revision is always spared. With sizes 500, 400 and 300 and a
  // limit of 800, the total is 1200; if the first shrinks to 20, it is 720 and the loop ends. The
  // total may stay above the limit when nothing more can be dropped.
  for (std::size_t i = 0; i + 1 < m_aRevisions.size() && total >= limitInKB; ++i) {
    if (m_aRevisions[i].m_bHasValues) {
      // The call stands left of the || so that it still runs after an earlier drop succeeded.
      dropped = m_aRevisions[i].DropValues() || dropped;
      total = GetTotalSizeInKB();
    }
  }
  return dropped;
}

std::set<std::int32_t> CRevisionStack::GetModificationCategories() const {
  std::set<std::int32_t> categories;
  for (const CRevision& revision : m_aRevisions) {
    categories.insert(GetModificationCategory(revision.m_iSettingsKind));
  }
  return categories;
}

bool CRevisionStack::GetLastRename(std::string& oldID, std::string& newID) const {
  // Cleared first, so both texts are empty whenever the answer is false.
  oldID.clear();
  newID.clear();
  if (m_aRevisions.empty() || m_aRevisions.back().m_iSettingsKind != MOD_KIND_CONFIG_CHANGE) {
    return false;
  }
  const std::unique_ptr<IModSettings> settings = CreateModSettings(MOD_KIND_CONFIG_CHANGE);
  // An empty new ID means a configuration change that did not rename the dataset.
  if (settings == nullptr || !m_aRevisions.back().LoadSnapshots(settings.get(), nullptr, nullptr) ||
      settings->GetNewDatasetID().empty()) {
    return false;
  }
  oldID = settings->m_idDataset;
  newID = settings->GetNewDatasetID();
  return true;
}

void CRevisionStack::MarkAsSaved() { m_aSavedRevisionGUIDs = GetRevisionGUIDs(); }

std::vector<std::string> CRevisionStack::GetRevisionGUIDs() const {
  std::vector<std::string> guids;
  guids.reserve(m_aRevisions.size());
  for (const CRevision& revision : m_aRevisions) {
    guids.push_back(revision.m_sGUID);
  }
  return guids;
}

// Counts up to the first difference: A, B, C against A, B, D gives 2, and later matches do not
// count. GUIDs are compared because an ID can be given again once its revision is gone.
std::size_t CRevisionStack::CountLeadingRevisions(const std::vector<std::string>& guids) const {
  std::size_t count = 0;
  while (count < m_aRevisions.size() && count < guids.size() && m_aRevisions[count].m_sGUID == guids[count]) {
    ++count;
  }
  return count;
}

void CRevisionStack::save(cereal::BinaryOutputArchive& ar) const {
  ar(kStackVersion, static_cast<std::uint64_t>(m_aRevisions.size()));
  for (const CRevision& revision : m_aRevisions) {
    revision.save(ar);
  }
}

// The stack keeps all its values, since only temporary copies are trimmed. Each lives for one turn
// of the loop, so the copies never pile up.
void CRevisionStack::SaveWithinLimit(cereal::BinaryOutputArchive& ar, float limitInKB) const {
  std::vector<float> sizes;
  sizes.reserve(m_aRevisions.size());
  for (const CRevision& revision : m_aRevisions) {
    sizes.push_back(revision.GetSizeInKB());
  }
  // Summed in stack order, as GetTotalSizeInKB sums, so the same revisions
  // lose their values as in TrimToMemoryLimit.
  const auto sum = [&sizes] {
    float total = 0.0f;
    for (const float size : sizes) {
      total += size;
    }
    return total;
  };
  float total = sum();
  const bool trimming = limitInKB >= 0.0f && total > limitInKB;
  ar(kStackVersion, static_cast<std::uint64_t>(m_aRevisions.size()));
  for (std::size_t i = 0; i < m_aRevisions.size(); ++i) {
    const CRevision& revision = m_aRevisions[i];
    if (trimming && i + 1 < m_aRevisions.size() && total >= limitInKB && revision.m_bHasValues) {
      // The copy lacks the kept settings and results, which save does not write anyway. If its
      // values cannot be dropped, it is written with them, like the original.
      CRevision trimmed = revision;
      trimmed.DropValues();
      sizes[i] = trimmed.GetSizeInKB();
      total = sum();
      trimmed.save(ar);
    } else {
      revision.save(ar);
    }
  }
}

void CRevisionStack::load(cereal::BinaryInputArchive& ar) {
  const std::uint16_t version = utilities::LoadArchiveSchema(ar, kStackVersion, "CRevisionStack");
  if (version == 0) {
    // Version 0 has one more number before the count, which must be read past to reach it.
    std::uint64_t ignored = 0;
    ar(ignored);
  }
  // The minimum is 2 + 4 + 4 + 24 = 34 bytes. It counts three texts and not the GUID, which
  // version 0 records lack; a larger figure could refuse valid old stacks.
  const std::uint64_t count = utilities::LoadArchiveCount(ar, kMinimumRevisionBytes);
  // Grown one revision at a time: a count that a stream of unknown length
  // cannot check ends with the stream, not with a huge allocation.
  m_aRevisions.clear();
  for (std::uint64_t i = 0; i < count; ++i) {
    m_aRevisions.emplace_back().load(ar);
  }
  // Comes last, when the GUIDs are known. Version 0 records got theirs from the constructor, and
  // those are the ones noted.
  MarkAsSaved();
}

}  // namespace aeolyx_engine_lib
