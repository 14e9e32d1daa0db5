/*
 * Keeps favourite flag rules as XML files in one folder, with the rules and their flags also held
 * in memory. Construction reads the folder through Reload. Update compares the caller's rules with
 * those in memory, writes files for the new ones, deletes the files of the missing ones and then
 * takes over the caller's lists, so the comparison has to come first.
 */
#include "engine/model/flags/favorite_flag_rule_manager.h"

#include <algorithm>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/files/path_texts.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/model/flags/favorite_flag_manager.h"
#include "platform/files.h"

namespace aeolyx_engine_lib {
namespace {

// A rule that differs only in its family ID is no match, so Update treats it as new and its
// counterpart as removed.
bool ContainsMatch(const std::vector<CFlagRuleDefinition>& rules, const CFlagRuleDefinition& rule) {
  return std::any_of(rules.begin(), rules.end(), [&rule](const CFlagRuleDefinition& other) {
    return other.m_iFamilyID == rule.m_iFamilyID && other == rule;
  });
}

const CFlag* FindFlag(const std::vector<CFlag>& flags, const std::string& flagID) {
  const auto found = std::find_if(flags.begin(), flags.end(), [&flagID](const CFlag& flag) {
    return utilities::AreEqualIgnoringCase(flag.m_sFlagID, flagID);
  });
  return found != flags.end() ? &*found : nullptr;
}

}  // namespace

CFavoriteFlagRuleManager::CFavoriteFlagRuleManager(const std::string& folder) : m_sFolder(folder) {
  // IsInFolder takes the parent path of this name, which is the folder itself only when a
  // separator ends it. An empty name stays empty and means no folder.
  if (!m_sFolder.empty() && m_sFolder.back() != '/' && m_sFolder.back() != '\\') {
    m_sFolder += '\\';
  }
  Reload(m_asFailedFiles);
}

CFavoriteFlagRuleManager::~CFavoriteFlagRuleManager() = default;

bool CFavoriteFlagRuleManager::Reload(std::vector<std::string>& failedFiles) {
  m_aRules.clear();
  m_aFlags.clear();
  failedFiles.clear();
  // Without a folder the listing would read whatever folder an empty name
  // resolves to.
  if (m_sFolder.empty()) {
    return true;
  }
  file_functions::CreateDirectoryPath(m_sFolder);
  for (const std::string& path : ListFavoriteFiles(m_sFolder, "*.xml")) {
    CFlagRuleDefinition rule;
    CFlag flag;
    if (!rule.ImportXMLFile(path, flag)) {
      failedFiles.push_back(path);
      continue;
    }
    m_aRules.push_back(std::move(rule));
    // The first flag of an ID wins, ignoring letter case; as files come in name order, the winner
    // is the same on each read.
    if (!flag.m_sFlagID.empty() && FindFlag(m_aFlags, flag.m_sFlagID) == nullptr) {
      m_aFlags.push_back(flag);
    }
  }
  return failedFiles.empty();
}

SFavoriteFlagRuleUpdateResults CFavoriteFlagRuleManager::Update(const std::vector<CFlagRuleDefinition>& rules,
                                                                 const std::vector<CFlag>& flags) {
  SFavoriteFlagRuleUpdateResults results;
  results.m_sFolder = m_sFolder;
  // With favourites A and B and new rules B and C, C is written, A's file is deleted and B's file
  // is left alone. Both differences are taken against the old m_aRules.
  results.m_aFailedWrites = WriteRuleFiles(GetNewRules(rules), flags);
  results.m_aFailedDeletions = DeleteRuleFiles(GetRemovedRules(rules));
  m_aFlags = flags;
  m_aRules = rules;
  for (CFlagRuleDefinition& rule : m_aRules) {
    rule.m_iFamilyID = 0;
  }
  return results;
}

std::vector<CFlagRuleDefinition> CFavoriteFlagRuleManager::GetNewRules(
    const std::vector<CFlagRuleDefinition>& rules) const {
  std::vector<CFlagRuleDefinition> added;
  for (const CFlagRuleDefinition& rule : rules) {
    if (!ContainsMatch(m_aRules, rule)) {
      added.push_back(rule);
      // Cleared on the copy only; the match above uses the family ID as passed in.
      added.back().m_iFamilyID = 0;
    }
  }
  return added;
}

std::vector<CFlagRuleDefinition> CFavoriteFlagRuleManager::GetRemovedRules(
    const std::vector<CFlagRuleDefinition>& rules) const {
  // The copies keep their source paths, which DeleteRuleFiles needs. An empty list of rules
  // returns every favourite.
  std::vector<CFlagRuleDefinition> removed;
  std::copy_if(m_aRules.begin(), m_aRules.end(), std::back_inserter(removed),
               [&rules](const CFlagRuleDefinition& favorite) { return !ContainsMatch(rules, favorite); });
  return removed;
}

FavoriteFlagRuleFileFailures CFavoriteFlagRuleManager::WriteRuleFiles(const std::vector<CFlagRuleDefinition>& rules,
                                                                      const std::vector<CFlag>& flags) const {
  FavoriteFlagRuleFileFailures failures;
  if (rules.empty()) {
    return failures;
  }
  file_functions::CreateDirectoryPath(m_sFolder);
  for (const CFlagRuleDefinition& rule : rules) {
    const std::string fileName = file_functions::MakeValidFileName(rule.m_sName + ".xml");
    // Without a folder each rule is reported as a failure, under the file name it would have had.
    if (m_sFolder.empty()) {
      failures.emplace_back(rule.m_sName, fileName);
      continue;
    }
    const std::string path = file_functions::GetUniqueFilePath(m_sFolder, fileName);
    if (!rule.ExportXMLFile(path, FindFlag(flags, rule.m_idFlag))) {
      failures.emplace_back(rule.m_sName, file_functions::GetFileNameFromPath(path));
    }
  }
  return failures;
}

FavoriteFlagRuleFileFailures CFavoriteFlagRuleManager::DeleteRuleFiles(
    const std::vector<CFlagRuleDefinition>& rules) const {
  FavoriteFlagRuleFileFailures failures;
  if (rules.empty()) {
    return failures;
  }
  file_functions::CreateDirectoryPath(m_sFolder);
  for (const CFlagRuleDefinition& rule : rules) {
    // The folder test comes first, so a file outside the folder is reported as a failure and never
    // removed.
    if (!IsInFolder(rule.m_sSourcePath) || !file_functions::RemoveFile(rule.m_sSourcePath)) {
      failures.emplace_back(rule.m_sName, file_functions::GetFileNameFromPath(rule.m_sSourcePath));
    }
  }
  return failures;
}

bool CFavoriteFlagRuleManager::IsInFolder(const std::string& path) const {
  if (m_sFolder.empty() || path.empty()) {
    return false;
  }
  // Compares names only, after resolving dots: for the folder /fav/, /fav/sub/../a.xml is inside,
  // but /fav/sub/a.xml is not, since subfolders do not count.
  return platform::NativePath(path).lexically_normal().parent_path() ==
         platform::NativePath(m_sFolder).lexically_normal().parent_path();
}

}  // namespace aeolyx_engine_lib
