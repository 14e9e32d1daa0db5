/*
 * Holds a named group of turbines as pairs of file name and folder key, and converts it to and
 * from XML. The pairs lie in two vectors of equal length, where the same index means the same
 * entry. Saving writes the name as an attribute and one child element per entry; loading fills a
 * separate group first and takes it over only when the whole read has succeeded.
 */
#include "ui/turbines/turbine_group.h"

#include <cereal/archives/xml.hpp>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/foundation/archives/xml_archive_access.h"
#include "engine/foundation/archives/xml_archives.h"
#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "platform/files.h"

namespace ui {
namespace {

// A group of every turbine of a large library stays far below these.
constexpr std::uintmax_t kMaxGroupFileBytes = 4u * 1024u * 1024u;
constexpr std::size_t kMaxGroupEntries = 100000;

}  // namespace

CTurbineGroup::~CTurbineGroup() = default;

void CTurbineGroup::AddEntry(const std::string& fileName, const std::string& folderKey) {
  m_astrFileNames.push_back(fileName);
  m_astrFolders.push_back(folderKey);
}

// The index must be that of an existing entry, so a -1 from FindEntry may not be passed on. Later
// entries move down by one.
void CTurbineGroup::RemoveEntry(std::size_t index) {
  m_astrFileNames.erase(m_astrFileNames.begin() + static_cast<std::ptrdiff_t>(index));
  m_astrFolders.erase(m_astrFolders.begin() + static_cast<std::ptrdiff_t>(index));
}

int CTurbineGroup::FindEntry(const std::string& fileName, const std::string& folderKey) const {
  for (std::size_t i = 0; i < m_astrFileNames.size(); ++i) {
    if (m_astrFileNames[i] == fileName && m_astrFolders[i] == folderKey) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The extension is added before the name is cleaned, so the result is checked as a whole.
std::string CTurbineGroup::GetGroupFileName() const { return MakeLibraryFileName(m_strName + ".xml"); }

void CTurbineGroup::save(cereal::XMLOutputArchive& ar) const {
  ar.appendAttribute("name", m_strName.c_str());
  for (std::size_t i = 0; i < m_astrFileNames.size(); ++i) {
    ar.setNextName("file");
    ar.startNode();
    // Attributes go to the element that is open, so this must stand between startNode and
    // finishNode.
    ar.appendAttribute("dir", m_astrFolders[i].c_str());
    ar.saveValue(m_astrFileNames[i]);
    ar.finishNode();
  }
}

// Reads the name alone; LoadFromFile walks through the entries. A missing attribute becomes an
// empty name, which LoadFromFile refuses.
void CTurbineGroup::load(cereal::XMLInputArchive& ar) {
  m_strName = utilities::GetXmlAttribute(ar, "name").value_or(std::string());
}

// On failure the group keeps its former contents, as everything is read into the scratch group.
bool CTurbineGroup::LoadFromFile(const std::string& path) {
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(platform::NativePath(path), error);
  if (error || bytes > kMaxGroupFileBytes) {
    return false;
  }
  CTurbineGroup scratch;
  try {
    const bool bRead = utilities::ReadFirstXmlElement(
        path, [](const std::string& name) { return name == "group"; },
        [&scratch](cereal::XMLInputArchive& ar) {
          scratch.load(ar);
          while (const std::optional<std::string> child = utilities::GetNextXmlChildName(ar)) {
            // Entries beyond the limit are dropped, and those read so far are kept.
            if (scratch.m_astrFileNames.size() >= kMaxGroupEntries) {
              break;
            }
            // Children of other names are opened and closed as well, because closing a node is
            // what moves the archive on to the next one.
            ar.setNextName(child->c_str());
            ar.startNode();
            const std::optional<std::string> folder = utilities::GetXmlAttribute(ar, "dir");
            std::string fileName;
            ar.loadValue(fileName);
            ar.finishNode();
            // An entry without a folder key is skipped, and the rest of the group still loads.
            if (*child == "file" && folder && !folder->empty()) {
              scratch.AddEntry(fileName, *folder);
            }
          }
        });
    // A blank name gives no file the library could name again.
    if (!bRead || utilities::Trim(scratch.m_strName).empty()) {
      return false;
    }
  } catch (const std::exception&) {
    return false;
  }
  *this = std::move(scratch);
  return true;
}

std::string MakeLibraryFileName(const std::string& text) {
  std::string name = file_functions::MakeValidFileName(text);
  // A leading dot would make the file hidden on Unix systems, so ".site.xml" becomes "_.site.xml".
  // An empty name stays empty.
  if (!name.empty() && name.front() == '.') {
    name.insert(name.begin(), '_');
  }
  return name;
}

}  // namespace ui
