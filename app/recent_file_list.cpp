/*
 * Holds the paths in a vector and copies them to and from numbered profile values. Add and Remove
 * change only the vector, so a change reaches the store when WriteList is next called, while
 * ReadList discards whatever the list held before.
 */
#include "app/recent_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/profile_store.h"

namespace {

constexpr const char* kSection = "Recent File List";

std::string EntryName(std::size_t index) { return "File" + std::to_string(index + 1); }

std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

CRecentFileList::CRecentFileList(std::size_t size) : m_nSize(size) {}

void CRecentFileList::Add(const std::string& path) {
  if (path.empty() || m_nSize == 0) {
    return;
  }
  // A path starting with '/' is compared and kept exactly as given; only relative ones are
  // normalised.
  const std::string entry = path.front() == '/' ? path : AbsolutePath(path);
  // Erasing before inserting keeps a full list from losing its oldest entry when a listed path is
  // added again.
  m_asFiles.erase(std::remove(m_asFiles.begin(), m_asFiles.end(), entry), m_asFiles.end());
  m_asFiles.insert(m_asFiles.begin(), entry);
  if (m_asFiles.size() > m_nSize) {
    m_asFiles.resize(m_nSize);
  }
}

void CRecentFileList::Remove(std::size_t index) {
  if (index < m_asFiles.size()) {
    m_asFiles.erase(m_asFiles.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

std::string CRecentFileList::GetEntry(std::size_t index) const {
  return index < m_asFiles.size() ? m_asFiles[index] : std::string();
}

void CRecentFileList::ReadList(const platform::CProfileStore& store) {
  m_asFiles.clear();
  for (std::size_t i = 0; i < m_nSize; ++i) {
    std::string path = store.ReadProfileString(kSection, EntryName(i), "");
    // Skipping closes gaps: File1 and File3 alone become entries 0 and 1.
    if (!path.empty()) {
      m_asFiles.push_back(std::move(path));
    }
  }
}

void CRecentFileList::WriteList(platform::CProfileStore& store) const {
  for (std::size_t i = 0; i < m_nSize; ++i) {
    if (i < m_asFiles.size()) {
      store.WriteProfileString(kSection, EntryName(i), m_asFiles[i]);
    } else {
      // Without this, a removed entry would return at the next ReadList.
      store.RemoveProfileValue(kSection, EntryName(i));
    }
  }
}
