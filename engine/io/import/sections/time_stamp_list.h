#pragma once
// A section's time stamps, 8 bytes each. A stamp's step is always the
// difference from the stamp before it in the list (microseconds, truncated
// toward zero; 0 for the first), so it is worked out when asked for rather
// than kept beside every stamp: the stamps of a large file are the biggest
// array of an import after its values. Reading gives whole entries, as a
// vector of STimeStampEntry would.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/io/import/sections/time_stamp_entry.h"

namespace aeolyx_engine_lib {

class CTimeStampList {
 public:
  // Walks the list by entry; an entry is made when read.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = STimeStampEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = STimeStampEntry;

    const_iterator() = default;
    const_iterator(const CTimeStampList* pList, std::size_t position) : m_pList(pList), m_nPosition(position) {}

    STimeStampEntry operator*() const { return (*m_pList)[m_nPosition]; }
    STimeStampEntry operator[](difference_type offset) const { return *(*this + offset); }
    const_iterator& operator++() {
      ++m_nPosition;
      return *this;
    }
    const_iterator operator++(int) {
      const const_iterator before = *this;
      ++m_nPosition;
      return before;
    }
    const_iterator& operator--() {
      --m_nPosition;
      return *this;
    }
    const_iterator operator--(int) {
      const const_iterator before = *this;
      --m_nPosition;
      return before;
    }
    const_iterator& operator+=(difference_type offset) {
      m_nPosition = static_cast<std::size_t>(static_cast<difference_type>(m_nPosition) + offset);
      return *this;
    }
    const_iterator& operator-=(difference_type offset) { return *this += -offset; }
    friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
    friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
    friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.m_nPosition) - static_cast<difference_type>(b.m_nPosition);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_nPosition == b.m_nPosition; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.m_nPosition <=> b.m_nPosition;
    }

   private:
    const CTimeStampList* m_pList = nullptr;
    std::size_t m_nPosition = 0;
  };
  using iterator = const_iterator;
  using value_type = STimeStampEntry;
  using size_type = std::size_t;

  std::size_t size() const { return m_aiTicks.size(); }
  bool empty() const { return m_aiTicks.empty(); }
  void reserve(std::size_t count) { m_aiTicks.reserve(count); }
  void clear() { m_aiTicks.clear(); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_aiTicks.size()}; }

  STimeStampEntry operator[](std::size_t i) const { return {m_aiTicks[i], Step(i)}; }
  STimeStampEntry front() const { return (*this)[0]; }
  STimeStampEntry back() const { return (*this)[m_aiTicks.size() - 1]; }

  // 100-ns ticks of the stamp at `i`.
  std::int64_t Ticks(std::size_t i) const { return m_aiTicks[i]; }
  // Microseconds from the stamp before, truncated toward zero; 0 at 0.
  std::int64_t Step(std::size_t i) const { return i == 0 ? 0 : (m_aiTicks[i] - m_aiTicks[i - 1]) / 10; }

  void Append(std::int64_t ticks) { m_aiTicks.push_back(ticks); }
  // The stamps as ticks; every step follows whatever is written.
  const std::vector<std::int64_t>& GetTicks() const { return m_aiTicks; }
  std::vector<std::int64_t>& GetTicksToEdit() { return m_aiTicks; }

  friend bool operator==(const CTimeStampList&, const CTimeStampList&) = default;

 private:
  std::vector<std::int64_t> m_aiTicks;
};

}  // namespace aeolyx_engine_lib
