#pragma once
// Folds a sequence of values into one 64-bit hash, the key under which
// caches keep results per column and per filter. Each value is hashed with
// 64-bit FNV-1a over its bytes (integers lowest byte first); the first value
// becomes the running hash, each later hash h turns it into
// running XOR (h + 0x9e3779b9 + (running << 6) + (running >> 2)).

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

namespace aeolyx_engine_lib {

class TriKey;

class CHashAccumulator {
 public:
  // Each returns the running hash.
  std::uint64_t AddText(std::string_view text);
  template <typename T>
  requires(std::integral<T> && !std::same_as<T, bool>) std::uint64_t Add(T value) {
    return Fold(HashBytes<sizeof(T)>(static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value))));
  }
  template <typename T>
  requires std::is_enum_v<T> std::uint64_t Add(T value) { return Add(static_cast<std::underlying_type_t<T>>(value)); }
  std::uint64_t Add(bool value) { return Fold(HashBytes<1>(value ? 1 : 0)); }
  // A float equal to zero is hashed as +0.0.
  std::uint64_t Add(float value);
  // The column ID, the revision ID, then the dataset ID.
  std::uint64_t Add(const TriKey& key);
  // Every text in the set's order.
  std::uint64_t Add(const std::set<std::string>& texts);
  // Add of each of get(0) .. get(count - 1), 64-bit integers, in order. Their
  // byte hashes are made four at a time: each is a chain of eight
  // multiplies, and four chains side by side keep the multiplier busy.
  template <typename TGet>
  std::uint64_t AddEach(std::size_t count, const TGet& get) {
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
      const std::uint64_t a = HashBytes<8>(static_cast<std::uint64_t>(std::int64_t{get(i)}));
      const std::uint64_t b = HashBytes<8>(static_cast<std::uint64_t>(std::int64_t{get(i + 1)}));
      const std::uint64_t c = HashBytes<8>(static_cast<std::uint64_t>(std::int64_t{get(i + 2)}));
      const std::uint64_t d = HashBytes<8>(static_cast<std::uint64_t>(std::int64_t{get(i + 3)}));
      Fold(a);
      Fold(b);
      Fold(c);
      Fold(d);
    }
    for (; i < count; ++i) {
      Add(std::int64_t{get(i)});
    }
    return m_nValue;
  }

  std::uint64_t GetValue() const { return m_nValue; }

 private:
  static constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

  // The hash of the lowest `kCount` bytes of `bytes`, lowest first. Inline
  // and of a fixed width, so that the values of a long list (a chain's
  // segments) are hashed side by side rather than one byte loop at a time.
  // A zero byte only multiplies by the prime: a value whose upper five
  // bytes are zero (a step index, a count) takes three steps and one
  // multiply by the prime's fifth power, the same hash in half the chain.
  template <std::size_t kCount>
  static constexpr std::uint64_t HashBytes(std::uint64_t bytes) {
    std::uint64_t hash = kFnvOffsetBasis;
    if constexpr (kCount == 8) {
      if (bytes < (std::uint64_t{1} << 24)) {
        for (std::size_t i = 0; i < 3; ++i) {
          hash = (hash ^ ((bytes >> (8 * i)) & 0xffu)) * kFnvPrime;
        }
        return hash * kFnvPrimeToTheFifth;
      }
    }
    for (std::size_t i = 0; i < kCount; ++i) {
      hash = (hash ^ ((bytes >> (8 * i)) & 0xffu)) * kFnvPrime;
    }
    return hash;
  }
  static constexpr std::uint64_t kFnvPrimeToTheFifth =
      kFnvPrime * kFnvPrime * kFnvPrime * kFnvPrime * kFnvPrime;
  std::uint64_t Fold(std::uint64_t hash) {
    if (m_bFirstValue) {
      m_bFirstValue = false;
      m_nValue = hash;
    } else {
      m_nValue ^= hash + 0x9e3779b9ull + (m_nValue << 6) + (m_nValue >> 2);
    }
    return m_nValue;
  }

  bool m_bFirstValue = true;
  std::uint64_t m_nValue = 0;
};

}  // namespace aeolyx_engine_lib
