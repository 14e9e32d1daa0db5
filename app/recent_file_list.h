#pragma once
// The list of recently opened workbooks, newest first, kept in the
// profile's section "Recent File List" as "File1", "File2", ...

#include <cstddef>
#include <string>
#include <vector>

namespace platform {
class CProfileStore;
}

class CRecentFileList {
 public:
  // A list of at most `size` entries.
  explicit CRecentFileList(std::size_t size);

  // Puts the path first; an entry of the same path moves up instead of
  // repeating, and the oldest entry falls off a full list. A relative path
  // is made absolute against the current folder; an empty one is ignored.
  void Add(const std::string& path);
  void Remove(std::size_t index);

  std::size_t GetSize() const { return m_nSize; }
  std::size_t GetCount() const { return m_asFiles.size(); }
  // The entry at the index, newest at 0; empty beyond the entries.
  std::string GetEntry(std::size_t index) const;

  // Reads "File1".."File<size>"; empty values are skipped.
  void ReadList(const platform::CProfileStore& store);
  // Writes the entries and removes the values beyond them.
  void WriteList(platform::CProfileStore& store) const;

 private:
  std::size_t m_nSize;
  std::vector<std::string> m_asFiles;
};
