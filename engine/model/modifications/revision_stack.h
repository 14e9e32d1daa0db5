#pragma once
// A dataset's history of changes, oldest first; the last revision is the
// top, which undo restores. The stack names revisions, merges the steps of
// a session into the top and drops the values of older snapshots to keep
// memory bounded.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/foundation/archives/archive_fwd.h"
#include "engine/model/modifications/revision.h"

namespace aeolyx_engine_lib {

class CRevisionStack {
 public:
  CRevisionStack() = default;
  CRevisionStack(const CRevisionStack&) = default;
  CRevisionStack& operator=(const CRevisionStack&) = default;
  virtual ~CRevisionStack();

  std::vector<std::string> GetRevisionIDs() const;
  // The IDs older than the revision with the ID, newest first; empty when
  // no revision has it.
  std::vector<std::string> GetEarlierRevisionIDs(const std::string& id) const;
  bool HasRevision(const std::string& id) const;
  // The preferences' prefix and the number of revisions plus one, counted
  // up ("rev4 (1)") while it is blank, "*" or taken.
  std::string MakeUniqueRevisionID() const;
  // Moves the revision to the top under a unique ID; the argument is left
  // a default revision.
  void Push(CRevision& revision);
  // The top revision keeps the settings of a session with the tag.
  bool IsTopRevisionTagged(const std::string& tag) const;
  // The session tag the top revision's settings hold; empty for an empty
  // stack or a top without settings.
  std::string GetTopRevisionTag() const;
  // A further step of the session kept by the top revision.
  bool MergeIntoTopRevision(const IModSettings& settings, const IModResults& results);
  bool DropValues(const std::string& id);
  // Drops the values of the oldest revisions (never the top) while the
  // total size reaches the limit (units of 1024 bytes). A negative limit,
  // or a total within it: false.
  bool TrimToMemoryLimit(float limitInKB);
  // When the top revision is a configuration change that gave the dataset
  // a new ID: the ID before and the ID after, and true. Otherwise both are
  // emptied and the answer is false.
  bool GetLastRename(std::string& oldID, std::string& newID) const;
  // The history categories of all revisions' kinds.
  std::set<std::int32_t> GetModificationCategories() const;
  // The revisions' GUIDs become those of the last save or load.
  void MarkAsSaved();
  // GUIDs, not IDs: an undone revision's ID is given again to the next one.
  std::vector<std::string> GetRevisionGUIDs() const;
  // How many revisions, from the oldest, carry these GUIDs in this order.
  std::size_t CountLeadingRevisions(const std::vector<std::string>& guids) const;

  // Version 1: the number of revisions (checked against the bytes left) and
  // each revision; reading marks the stack as saved.
  void save(cereal::BinaryOutputArchive& ar) const;
  // The bytes of save after TrimToMemoryLimit(limitInKB), without trimming
  // the stack: only a revision whose values the limit drops is copied, one
  // at a time, so saving never holds a second copy of the history.
  void SaveWithinLimit(cereal::BinaryOutputArchive& ar, float limitInKB) const;
  void load(cereal::BinaryInputArchive& ar);

  std::vector<CRevision> m_aRevisions;
  std::vector<std::string> m_aSavedRevisionGUIDs;

 private:
  float GetTotalSizeInKB() const;
};

}  // namespace aeolyx_engine_lib
