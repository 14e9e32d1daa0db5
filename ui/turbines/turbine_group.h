#pragma once
// A named list of turbines of the turbine library, and the reader and
// writer of its file in the library's groups folder. An entry names a
// turbine file by its file name and the key of the library folder that
// holds it ("Installed" or "User"), never by a path, so that moving the
// user folder keeps the groups.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/foundation/archives/xml_class.h"

namespace ui {

class CTurbineGroup : public cereal::IAeolyxXMLclass {
 public:
  CTurbineGroup() = default;
  explicit CTurbineGroup(std::string name) : m_strName(std::move(name)) {}
  CTurbineGroup(const CTurbineGroup&) = default;
  CTurbineGroup& operator=(const CTurbineGroup&) = default;
  ~CTurbineGroup() override;

  const std::string& GetName() const { return m_strName; }
  void SetName(std::string name) { m_strName = std::move(name); }
  std::size_t GetEntryCount() const { return m_astrFileNames.size(); }
  const std::string& GetEntryFileName(std::size_t index) const { return m_astrFileNames[index]; }
  const std::string& GetEntryFolder(std::size_t index) const { return m_astrFolders[index]; }

  void AddEntry(const std::string& fileName, const std::string& folderKey);
  // The index must be valid; later entries move up by one.
  void RemoveEntry(std::size_t index);
  // The first entry of that file name and folder key (exact), or -1.
  int FindEntry(const std::string& fileName, const std::string& folderKey) const;

  // The name with ".xml", made a valid file name that stays in its folder
  // and that the folder's listing does not skip (no leading ".").
  std::string GetGroupFileName() const;

  // Reads the group from a file into a scratch group and takes it only when
  // the whole file read: a group element with a name that is not blank,
  // and its file entries (an entry without a folder key is dropped). A
  // group saved without entries reads back as an empty group. False, the
  // group unchanged, on every failure.
  bool LoadFromFile(const std::string& path);

  // The element "group" with the attribute "name" and one "file" element
  // per entry (attribute "dir": the folder key; text: the file name).
  const char* GetElementName() const override { return "group"; }
  void save(cereal::XMLOutputArchive& ar) const override;
  // Only the name; LoadFromFile reads the entries.
  void load(cereal::XMLInputArchive& ar) override;

 private:
  std::vector<std::string> m_astrFileNames;
  std::vector<std::string> m_astrFolders;  // parallel to m_astrFileNames
  std::string m_strName;
};

// A file name in a library folder made from a name the user typed: the
// valid-file-name rule, and a leading "_" for a name that would begin
// with "." (the folders' listing skips such files).
std::string MakeLibraryFileName(const std::string& text);

}  // namespace ui
