#pragma once
// Values kept under 64-bit hashes in one open-addressed table: a look-up is
// a multiply, a shift and a short walk through neighbouring slots, and an
// entry takes no allocation of its own (the table grows by doubling).
// The slots hold only the keys and where their values are; the values lie
// side by side in the order they were added, in blocks that never move, so
// that a walk touches a few small slots, a table's run of requests reads
// its values in order, and growing copies no value. The blocks double from
// a small first one: a table with one entry (a column's cache with one
// filter, of which a wide file has thousands) takes a few values' room.
// Keys are hashes already; the multiply spreads keys that differ only in
// their low bits. Entries are never removed one by one, only all at once.
// Not locked: the owner locks. A value's address holds until Clear.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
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
      const SSlot& slot = m_aSlots[i];
      if (slot.m_nValue == kFree) {
        return nullptr;
      }
      if (slot.m_nKey == key) {
        return &Value(slot.m_nValue);
      }
    }
  }
  // Asks the processor to fetch the key's home slot, for a caller about to
  // look up many keys.
  void Prefetch(std::uint64_t key) const {
    if (!m_aSlots.empty()) {
      __builtin_prefetch(&m_aSlots[Home(key)]);
    }
  }
  // The value under the key, a default one added when there was none.
  TValue& FindOrAdd(std::uint64_t key) {
    if (TValue* found = Find(key)) {
      return *found;
    }
    // At most half full, so that every walk ends soon.
    if (2 * (m_nCount + 1) > m_aSlots.size()) {
      Grow();
    }
    if (m_nCount + kFirstBlockSize == kFirstBlockSize << m_aBlocks.size()) {
      m_aBlocks.push_back(std::make_unique<TValue[]>(kFirstBlockSize << m_aBlocks.size()));
    }
    SSlot& slot = m_aSlots[FreeSlot(key)];
    slot.m_nKey = key;
    slot.m_nValue = m_nCount++;
    return Value(slot.m_nValue);
  }
  // Drops every value and the table's storage.
  void Clear() {
    std::vector<SSlot>().swap(m_aSlots);
    std::vector<std::unique_ptr<TValue[]>>().swap(m_aBlocks);
    m_nCount = 0;
    m_iShift = 64;
  }
  std::size_t GetCount() const { return m_nCount; }

 private:
  static constexpr std::size_t kFree = ~std::size_t{0};
  static constexpr std::size_t kFirstBlockSize = 4;  // a power of two; each next block holds twice its last
  struct SSlot {
    std::uint64_t m_nKey = 0;
    std::size_t m_nValue = kFree;  // the value's place, or kFree
  };

  // Block b starts at kFirstBlockSize * (2^b - 1), so index + kFirstBlockSize
  // has its highest bit at b + log2(kFirstBlockSize).
  TValue& Value(std::size_t index) {
    const std::size_t shifted = index + kFirstBlockSize;
    const auto block = static_cast<std::size_t>(std::bit_width(shifted) - std::bit_width(kFirstBlockSize));
    return m_aBlocks[block][shifted - (kFirstBlockSize << block)];
  }
  std::size_t Mask() const { return m_aSlots.size() - 1; }
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9e3779b97f4a7c15ull) >> m_iShift);
  }
  std::size_t FreeSlot(std::uint64_t key) const {
    std::size_t i = Home(key);
    while (m_aSlots[i].m_nValue != kFree) {
      i = (i + 1) & Mask();
    }
    return i;
  }
  void Grow() {
    std::vector<SSlot> old(m_aSlots.empty() ? std::size_t{16} : 2 * m_aSlots.size());
    old.swap(m_aSlots);
    m_iShift = 64;
    for (std::size_t size = m_aSlots.size(); size > 1; size /= 2) {
      --m_iShift;
    }
    for (const SSlot& slot : old) {
      if (slot.m_nValue != kFree) {
        m_aSlots[FreeSlot(slot.m_nKey)] = slot;
      }
    }
  }

  std::vector<SSlot> m_aSlots;  // a power of two in size, or empty
  std::vector<std::unique_ptr<TValue[]>> m_aBlocks;  // values in the order added
  std::size_t m_nCount = 0;
  int m_iShift = 64;  // 64 - log2 of the slots' count
};

}  // namespace aeolyx_engine_lib
