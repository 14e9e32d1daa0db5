#pragma once
// The user's library of favourite flag rules: a folder holding one rule file
// per rule (the rule and its flag). A dialog builds one, shows its rules and
// flags, and hands back the edited list, which becomes written and deleted
// files. File-system failures never throw: they are listed for the user.

#include <string>
#include <utility>
#include <vector>

#include "engine/model/flags/flag_rule_definition.h"
#include "engine/vocabulary/flags/flag.h"

namespace aeolyx_engine_lib {

// (rule name, file name) of each file that could not be written or deleted.
using FavoriteFlagRuleFileFailures = std::vector<std::pair<std::string, std::string>>;

struct SFavoriteFlagRuleUpdateResults {
  std::string m_sFolder;
  FavoriteFlagRuleFileFailures m_aFailedWrites;
  FavoriteFlagRuleFileFailures m_aFailedDeletions;
};

class CFavoriteFlagRuleManager {
 public:
  // The library in that folder ('\' appended unless it ends in a
  // separator), read at once. An empty folder name is an empty library
  // that never touches the file system.
  explicit CFavoriteFlagRuleManager(const std::string& folder);
  virtual ~CFavoriteFlagRuleManager();

  // Creates the folder when missing and reads its "*.xml" files in name
  // order: each rule read (its source path the file) and the first flag of
  // each ID (letter case ignored). Files that are not rule files go to
  // `failedFiles`; true when there is none.
  bool Reload(std::vector<std::string>& failedFiles);
  // Writes a file for each new rule, deletes the file of each removed
  // favourite, then holds the given rules (family IDs 0) and flags.
  SFavoriteFlagRuleUpdateResults Update(const std::vector<CFlagRuleDefinition>& rules,
                                        const std::vector<CFlag>& flags);

  // The given rules, in order, that no favourite matches (same family ID
  // and an equal rule), with family ID 0.
  std::vector<CFlagRuleDefinition> GetNewRules(const std::vector<CFlagRuleDefinition>& rules) const;
  // The favourites, in order, that no given rule matches.
  std::vector<CFlagRuleDefinition> GetRemovedRules(const std::vector<CFlagRuleDefinition>& rules) const;
  // One new file per rule, named after it ("a/b" becomes "a-b.xml", a
  // counter is added rather than a file replaced), holding the first given
  // flag of the rule's flag ID (letter case ignored) when there is one.
  FavoriteFlagRuleFileFailures WriteRuleFiles(const std::vector<CFlagRuleDefinition>& rules,
                                              const std::vector<CFlag>& flags) const;
  // Deletes the file each rule was read from. Only files of the library's
  // folder are deleted: a rule read from elsewhere leaves its file alone
  // and is listed as failed.
  FavoriteFlagRuleFileFailures DeleteRuleFiles(const std::vector<CFlagRuleDefinition>& rules) const;

  const std::vector<CFlagRuleDefinition>& GetRules() const { return m_aRules; }
  const std::vector<CFlag>& GetFlags() const { return m_aFlags; }
  const std::vector<std::string>& GetFailedFiles() const { return m_asFailedFiles; }
  const std::string& GetFolder() const { return m_sFolder; }

 private:
  bool IsInFolder(const std::string& path) const;

  std::vector<CFlagRuleDefinition> m_aRules;
  std::vector<CFlag> m_aFlags;  // each ID once, letter case ignored
  std::vector<std::string> m_asFailedFiles;
  std::string m_sFolder;  // ends in a separator; empty: no library
};

}  // namespace aeolyx_engine_lib
