#pragma once
// Settings keep names either as ordered lists or as sorted sets; their
// archives always store lists. These move texts between the two forms.
// Texts are copied whole, embedded zero bytes included.

#include <set>
#include <string>
#include <vector>

namespace utilities {

std::vector<std::string> CopyStringList(const std::vector<std::string>& texts);
// In the set's ascending byte order.
std::vector<std::string> StringListFromSet(const std::set<std::string>& texts);
// Repeated texts appear once.
std::set<std::string> StringSetFromList(const std::vector<std::string>& texts);

}  // namespace utilities
