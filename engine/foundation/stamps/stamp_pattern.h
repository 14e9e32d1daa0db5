#pragma once
// A compiled form of the small regular-expression language in which the
// time-stamp patterns are written: anchors, literals, '.', bracket classes,
// capture groups, alternation, the quantifiers ?, *, +, {n}, {n,}, {n,m}
// (each also lazy) and the word boundary \b. It matches with the same
// leftmost-priority backtracking as an ECMAScript std::regex full match, so
// groups capture the same texts, but without the standard library's
// per-character overhead: the stamps of a whole file are read with it.
// Anything outside the language is refused at compilation, and the caller
// falls back to std::regex.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace date_time_parsing {

class CStampPattern {
 public:
  static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

  // Nothing when the pattern uses anything outside the language, captures
  // inside a quantifier or repeats something that can match empty.
  static std::optional<CStampPattern> Compile(std::string_view pattern, bool ignoreCase);

  std::size_t GetGroupCount() const { return m_nGroups; }

  // Whether the whole text matches. `positions` receives the begin and end
  // of each group (group 1 first), kNoPosition for a group that took no
  // part; it is resized to twice the group count.
  bool MatchWhole(std::string_view text, std::vector<std::size_t>& positions) const;

 private:
  enum class EOp : std::uint8_t { Set, Any, Split, Jump, Save, LineStart, LineEnd, WordBoundary, Match };
  struct SInstruction {
    EOp m_eOp;
    std::int32_t m_iA;  // set index, first branch, jump target or group slot
    std::int32_t m_iB;  // second branch
  };
  using CharacterSet = std::array<std::uint64_t, 4>;

  friend class CStampPatternCompiler;

  std::vector<SInstruction> m_aProgram;
  std::vector<CharacterSet> m_aSets;
  std::size_t m_nGroups = 0;
};

}  // namespace date_time_parsing
