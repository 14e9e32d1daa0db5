/*
 * Each conversion builds a new container from the whole input, so a list passed through a set and
 * back returns sorted and without repeats.
 */
#include "engine/vocabulary/settings/text_lists.h"

namespace utilities {

std::vector<std::string> CopyStringList(const std::vector<std::string>& texts) { return texts; }

std::vector<std::string> StringListFromSet(const std::set<std::string>& texts) {
  return std::vector<std::string>(texts.begin(), texts.end());
}

std::set<std::string> StringSetFromList(const std::vector<std::string>& texts) {
  return std::set<std::string>(texts.begin(), texts.end());
}

}  // namespace utilities
