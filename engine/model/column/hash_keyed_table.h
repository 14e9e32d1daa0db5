#pragma once
// Values kept under 64-bit hashes in one open-addressed table: a look-up is
// a multiply, a shift and a short walk through neighbouring entries, and
// an entry takes no allocation of its own (the table grows by doubling).
// Keys are hashes already; the multiply spreads keys that differ only in
// their low bits. Entries are never removed one by one, only all at once.
// Not locked: the owner locks.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace aeolyx_engine_lib {

template <typename TValue>
class CHashKeyedTable {
 public:
  // The value under the key, or null.
  TValue* Find(std::uint64_t key) {
    if (m_nCount == 0) {
      return nullptr;
    }
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      SEntry& entry = m_aEntries[i];
      if (!entry.m_bUsed) {
        return nullptr;
      }
      if (entry.m_nKey == key) {
        return &entry.m_value;
      }
    }
  }
  // The value under the key, a default one added when there was none.
  TValue& FindOrAdd(std::uint64_t key) {
    if (TValue* found = Find(key)) {
      return *found;
    }
    // At most half full, so that every walk ends soon.
    if (2 * (m_nCount + 1) > m_aEntries.size()) {
      Grow();
    }
    SEntry& entry = m_aEntries[FreeSlot(key)];
    entry.m_bUsed = true;
    entry.m_nKey = key;
    ++m_nCount;
    return entry.m_value;
  }
  // Drops every value and the table's storage.
  void Clear() {
    std::vector<SEntry>().swap(m_aEntries);
    m_iShift = 64;
    m_nCount = 0;
  }
  std::size_t GetCount() const { return m_nCount; }

 private:
  struct SEntry {
    std::uint64_t m_nKey = 0;
    bool m_bUsed = false;
    TValue m_value{};
  };

  std::size_t Mask() const { return m_aEntries.size() - 1; }
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> m_iShift);
  }
  std::size_t FreeSlot(std::uint64_t key) const {
    std::size_t i = Home(key);
    while (m_aEntries[i].m_bUsed) {
      i = (i + 1) & Mask();
    }
    return i;
  }
  void Grow() {
    std::vector<SEntry> old(m_aEntries.empty() ? std::size_t{16} : 2 * m_aEntries.size());
    old.swap(m_aEntries);
    m_iShift = 64;
    for (std::size_t size = m_aEntries.size(); size > 1; size /= 2) {
      --m_iShift;
    }
    for (SEntry& entry : old) {
      if (entry.m_bUsed) {
        m_aEntries[FreeSlot(entry.m_nKey)] = std::move(entry);
      }
    }
  }

  std::vector<SEntry> m_aEntries;  // a power of two in size, or empty
  int m_iShift = 64;               // 64 - log2 of the size
  std::size_t m_nCount = 0;
};

}  // namespace aeolyx_engine_lib
