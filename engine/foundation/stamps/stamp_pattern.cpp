/*
 * Compiles a subset of ECMAScript expressions into a short list of instructions and runs them by
 * backtracking over a whole text. CStampPatternCompiler parses the pattern into a tree, and
 * Compile gives nullopt for a construct outside the subset, which leaves the caller free to use
 * std::regex instead. MatchWhole starts at instruction 0 and keeps untaken branches on an explicit
 * stack instead of recursing. A compiled pattern is not changed by matching and the stack belongs
 * to the thread, so threads can share one pattern if each passes its own positions vector.
 */
#include "engine/foundation/stamps/stamp_pattern.h"

#include <memory>

#include "engine/foundation/texts/ascii_digit.h"

namespace date_time_parsing {
namespace {

// ASCII only and independent of the locale: a byte from 0x80 up is not a word character, which
// decides where \b matches.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

using utilities::IsDigit;

// The cast matters where char is signed: bytes from 0x80 up would be negative there and pass the
// comparison.
bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

}  // namespace

// Reads the pattern into a tree, checks it, and emits the backtracking
// program: alternatives and quantifiers become ordered splits, so the first
// path that reaches the end of the text is the one std::regex would take.
class CStampPatternCompiler {
 public:
  CStampPatternCompiler(std::string_view pattern, bool ignoreCase) : m_sPattern(pattern), m_bIgnoreCase(ignoreCase) {}

  // Parsing stops early at a stray ')', as in "a)", so the position must have reached the end of
  // the pattern. The tree is checked before anything is emitted, because EmitRepeat relies on loop
  // bodies that consume text. The result is moved out, so an object compiles one pattern once.
  std::optional<CStampPattern> Compile() {
    std::unique_ptr<SNode> root = ParseAlternation();
    if (!root || m_nPos != m_sPattern.size() || !IsSupported(*root, false)) {
      return std::nullopt;
    }
    Emit(*root);
    // Closes the program, so jumps that target the position after the last emitted instruction
    // land on Match.
    m_result.m_aProgram.push_back({CStampPattern::EOp::Match, 0, 0});
    m_result.m_nGroups = m_nGroups;
    return std::move(m_result);
  }

 private:
  enum class EKind { Set, Any, LineStart, LineEnd, WordBoundary, Group, Sequence, Alternation, Repeat };
  static constexpr std::int32_t kUnbounded = -1;

  // A node owns its children. Group and Repeat have exactly one child, Alternation at least one,
  // and a Sequence may have none, which matches the empty text.
  struct SNode {
    EKind m_eKind;
    std::int32_t m_iValue = 0;  // set index or group number
    std::int32_t m_iMin = 0;
    std::int32_t m_iMax = 0;
    bool m_bGreedy = true;
    std::vector<std::unique_ptr<SNode>> m_aChildren;
  };

  static std::unique_ptr<SNode> MakeNode(EKind kind) {
    auto node = std::make_unique<SNode>();
    node->m_eKind = kind;
    return node;
  }

  bool AtEnd() const { return m_nPos >= m_sPattern.size(); }
  char Peek() const { return m_sPattern[m_nPos]; }

  // Builds an Alternation even for a single alternative. An empty one is allowed, so "a|" matches
  // "a" or nothing. A closing parenthesis is left unread for the group case of ParseAtom.
  std::unique_ptr<SNode> ParseAlternation() {
    auto alternation = MakeNode(EKind::Alternation);
    for (;;) {
      std::unique_ptr<SNode> sequence = ParseSequence();
      if (!sequence) {
        return nullptr;
      }
      alternation->m_aChildren.push_back(std::move(sequence));
      if (AtEnd() || Peek() != '|') {
        break;
      }
      ++m_nPos;
    }
    return alternation;
  }

  std::unique_ptr<SNode> ParseSequence() {
    auto sequence = MakeNode(EKind::Sequence);
    while (!AtEnd() && Peek() != '|' && Peek() != ')') {
      std::unique_ptr<SNode> atom = ParseAtom();
      if (!atom) {
        return nullptr;
      }
      // The quantifier binds to the last atom alone: "ab+" repeats just the b. A second
      // quantifier, as in "a**", goes round to ParseAtom, which refuses it.
      if (!AtEnd() && (Peek() == '*' || Peek() == '+' || Peek() == '?' || Peek() == '{')) {
        atom = ParseQuantifier(std::move(atom));
        if (!atom) {
          return nullptr;
        }
      }
      sequence->m_aChildren.push_back(std::move(atom));
    }
    return sequence;
  }

  // Takes over the atom and wraps it in a Repeat. Assertions such as ^ or \b consume nothing, so a
  // quantifier on them is refused.
  std::unique_ptr<SNode> ParseQuantifier(std::unique_ptr<SNode> atom) {
    const EKind kind = atom->m_eKind;
    if (kind == EKind::LineStart || kind == EKind::LineEnd || kind == EKind::WordBoundary) {
      return nullptr;
    }
    auto repeat = MakeNode(EKind::Repeat);
    const char c = m_sPattern[m_nPos++];
    if (c == '*') {
      repeat->m_iMin = 0;
      repeat->m_iMax = kUnbounded;
    } else if (c == '+') {
      repeat->m_iMin = 1;
      repeat->m_iMax = kUnbounded;
    } else if (c == '?') {
      repeat->m_iMin = 0;
      repeat->m_iMax = 1;
    } else if (!ParseBraces(repeat->m_iMin, repeat->m_iMax)) {
      return nullptr;
    }
    // A question mark after the quantifier makes it lazy. This changes the order in which
    // EmitRepeat tries the branches, not the range of counts.
    if (!AtEnd() && Peek() == '?') {
      repeat->m_bGreedy = false;
      ++m_nPos;
    }
    repeat->m_aChildren.push_back(std::move(atom));
    return repeat;
  }

  // After '{': n}, n,} or n,m}.
  bool ParseBraces(std::int32_t& minimum, std::int32_t& maximum) {
    if (!ParseNumber(minimum)) {
      return false;
    }
    maximum = minimum;
    if (!AtEnd() && Peek() == ',') {
      ++m_nPos;
      maximum = kUnbounded;
      // The bound stays open for "{2,}". "{2,4}" gives 2 and 4, and "{4,2}" is refused.
      if (!AtEnd() && Peek() != '}' && (!ParseNumber(maximum) || maximum < minimum)) {
        return false;
      }
    }
    if (AtEnd() || Peek() != '}') {
      return false;
    }
    ++m_nPos;
    return true;
  }

  // Reads at most four digits, so the value can't exceed 9999 and can't overflow. A fifth digit
  // makes the call fail instead of being cut off.
  bool ParseNumber(std::int32_t& value) {
    value = 0;
    const std::size_t start = m_nPos;
    while (!AtEnd() && IsDigit(Peek()) && m_nPos - start < 4) {
      value = value * 10 + (Peek() - '0');
      ++m_nPos;
    }
    return m_nPos > start && (AtEnd() || !IsDigit(Peek()));
  }

  // Consumes one character before any check, so the caller must make sure the pattern is not at
  // its end.
  std::unique_ptr<SNode> ParseAtom() {
    const char c = m_sPattern[m_nPos++];
    switch (c) {
      case '^':
        return MakeNode(EKind::LineStart);
      case '$':
        return MakeNode(EKind::LineEnd);
      case '.':
        return MakeNode(EKind::Any);
      case '(': {
        // Refuses every "(?" construct, non-capturing groups and lookaheads alike.
        if (!AtEnd() && Peek() == '?') {
          return nullptr;
        }
        auto group = MakeNode(EKind::Group);
        // Numbered at the opening parenthesis, before the content is parsed: in "((a)b)" the outer
        // group is 1 and the inner one 2, as in ECMAScript.
        group->m_iValue = static_cast<std::int32_t>(++m_nGroups);
        std::unique_ptr<SNode> inner = ParseAlternation();
        if (!inner || AtEnd() || Peek() != ')') {
          return nullptr;
        }
        ++m_nPos;
        group->m_aChildren.push_back(std::move(inner));
        return group;
      }
      case '[':
        return ParseBracket();
      case '\\':
        if (!AtEnd() && Peek() == 'b') {
          ++m_nPos;
          return MakeNode(EKind::WordBoundary);
        }
        return nullptr;
      case '*':
      case '+':
      case '?':
      case '{':
      case '}':
      case ']':
      case ')':
      case '|':
        return nullptr;
      default: {
        // A plain character becomes a set too, which lets one instruction cover literals, brackets
        // and the ignoring of case.
        CStampPattern::CharacterSet set{};
        AddCharacter(set, c);
        return MakeSetNode(set);
      }
    }
  }

  // Called with the '[' already consumed. An empty set, an escape and a nested '[' are refused.
  std::unique_ptr<SNode> ParseBracket() {
    CStampPattern::CharacterSet set{};
    bool negated = false;
    if (!AtEnd() && Peek() == '^') {
      negated = true;
      ++m_nPos;
    }
    if (AtEnd() || Peek() == ']') {
      return nullptr;
    }
    while (!AtEnd() && Peek() != ']') {
      const char first = m_sPattern[m_nPos++];
      if (first == '\\' || first == '[') {
        return nullptr;
      }
      // The position is now at the hyphen. It forms a range only when another character than ']'
      // follows, so in "[a-]" the hyphen stands for itself.
      if (m_nPos + 1 < m_sPattern.size() && Peek() == '-' && m_sPattern[m_nPos + 1] != ']') {
        const char last = m_sPattern[m_nPos + 1];
        // std::regex compares the bounds as the signed characters they are:
        // a range that reaches beyond ASCII is left to it.
        if (last == '\\' || last == '[' || !IsAscii(first) || !IsAscii(last) || last < first) {
          return nullptr;
        }
        m_nPos += 2;
        for (unsigned int x = static_cast<unsigned char>(first); x <= static_cast<unsigned char>(last); ++x) {
          AddCharacter(set, static_cast<char>(x));
        }
      } else {
        AddCharacter(set, first);
      }
    }
    if (AtEnd()) {
      return nullptr;
    }
    ++m_nPos;
    // Inverted after all characters are in, with both cases already added: when case is ignored,
    // "[^a]" excludes a and A. The inverted set also accepts line breaks and bytes from 0x80 up,
    // unless they are listed.
    if (negated) {
      for (std::uint64_t& word : set) {
        word = ~word;
      }
    }
    return MakeSetNode(set);
  }

  // One bit per byte value, in words of 64: 'A' is 65, so it sets bit 1 of word 1, and 'a' is 97,
  // bit 33 of the same word.
  void AddCharacter(CStampPattern::CharacterSet& set, char c) const {
    const auto add = [&set](char x) {
      const auto u = static_cast<unsigned char>(x);
      set[u >> 6] |= std::uint64_t{1} << (u & 63);
    };
    add(c);
    if (m_bIgnoreCase && c >= 'a' && c <= 'z') {
      add(static_cast<char>(c - 'a' + 'A'));
    } else if (m_bIgnoreCase && c >= 'A' && c <= 'Z') {
      add(static_cast<char>(c - 'A' + 'a'));
    }
  }

  // The set goes straight into the result and the node keeps its index, which Emit later copies
  // into the instruction.
  std::unique_ptr<SNode> MakeSetNode(const CStampPattern::CharacterSet& set) {
    auto node = MakeNode(EKind::Set);
    node->m_iValue = static_cast<std::int32_t>(m_result.m_aSets.size());
    m_result.m_aSets.push_back(set);
    return node;
  }

  // Tells whether a node can succeed without consuming text. A sequence needs all of its children
  // to be able to, so an empty one can; an alternation needs just one.
  static bool CanMatchEmpty(const SNode& node) {
    switch (node.m_eKind) {
      case EKind::Set:
      case EKind::Any:
        return false;
      case EKind::LineStart:
      case EKind::LineEnd:
      case EKind::WordBoundary:
        return true;
      case EKind::Group:
        return CanMatchEmpty(*node.m_aChildren.front());
      case EKind::Sequence:
        for (const auto& child : node.m_aChildren) {
          if (!CanMatchEmpty(*child)) {
            return false;
          }
        }
        return true;
      case EKind::Alternation:
        for (const auto& child : node.m_aChildren) {
          if (CanMatchEmpty(*child)) {
            return true;
          }
        }
        return false;
      case EKind::Repeat:
        return node.m_iMin == 0 || CanMatchEmpty(*node.m_aChildren.front());
    }
    return true;
  }

  // ECMAScript resets the captures of a repeated group on every pass and
  // ends a pass that matched nothing; the patterns never need either, so
  // such constructs are left to std::regex.
  static bool IsSupported(const SNode& node, bool insideRepeat) {
    // A group anywhere below a quantifier is refused, even for "(a)?", while "(a+)" is accepted
    // because the repeat lies inside the group.
    if (node.m_eKind == EKind::Group && insideRepeat) {
      return false;
    }
    // With a body that can match nothing, as in "(a?)*", the loop from EmitRepeat could jump back
    // without advancing and never end.
    if (node.m_eKind == EKind::Repeat && CanMatchEmpty(*node.m_aChildren.front())) {
      return false;
    }
    const bool repeated = insideRepeat || node.m_eKind == EKind::Repeat;
    for (const auto& child : node.m_aChildren) {
      if (!IsSupported(*child, repeated)) {
        return false;
      }
    }
    return true;
  }

  std::int32_t Here() const { return static_cast<std::int32_t>(m_result.m_aProgram.size()); }

  // Returns an index and not a reference, because later additions may reallocate the program while
  // a branch is still waiting for its target.
  std::int32_t Add(CStampPattern::EOp op, std::int32_t a = 0, std::int32_t b = 0) {
    m_result.m_aProgram.push_back({op, a, b});
    return Here() - 1;
  }

  void SetBranches(std::int32_t split, std::int32_t preferred, std::int32_t other) {
    m_result.m_aProgram[static_cast<std::size_t>(split)].m_iA = preferred;
    m_result.m_aProgram[static_cast<std::size_t>(split)].m_iB = other;
  }

  void Emit(const SNode& node) {
    using EOp = CStampPattern::EOp;
    switch (node.m_eKind) {
      case EKind::Set:
        Add(EOp::Set, node.m_iValue);
        break;
      case EKind::Any:
        Add(EOp::Any);
        break;
      case EKind::LineStart:
        Add(EOp::LineStart);
        break;
      case EKind::LineEnd:
        Add(EOp::LineEnd);
        break;
      case EKind::WordBoundary:
        Add(EOp::WordBoundary);
        break;
      case EKind::Group:
        // Group 1 uses slots 0 and 1, group 2 slots 2 and 3: the even slot takes the start and the
        // odd one the position just past the end.
        Add(EOp::Save, 2 * (node.m_iValue - 1));
        Emit(*node.m_aChildren.front());
        Add(EOp::Save, 2 * (node.m_iValue - 1) + 1);
        break;
      case EKind::Sequence:
        for (const auto& child : node.m_aChildren) {
          Emit(*child);
        }
        break;
      case EKind::Alternation:
        EmitAlternation(node);
        break;
      case EKind::Repeat:
        EmitRepeat(node);
        break;
    }
  }

  // Each alternative but the last gets a split in front and a jump behind. "a|b" becomes 0
  // Split(1, 3), 1 Set a, 2 Jump 4, 3 Set b. The jumps are filled in last, as their common target
  // is known only then.
  void EmitAlternation(const SNode& node) {
    using EOp = CStampPattern::EOp;
    std::vector<std::int32_t> jumps;
    for (std::size_t i = 0; i + 1 < node.m_aChildren.size(); ++i) {
      const std::int32_t split = Add(EOp::Split);
      Emit(*node.m_aChildren[i]);
      jumps.push_back(Add(EOp::Jump));
      SetBranches(split, split + 1, Here());
    }
    Emit(*node.m_aChildren.back());
    for (const std::int32_t jump : jumps) {
      m_result.m_aProgram[static_cast<std::size_t>(jump)].m_iA = Here();
    }
  }

  // Required passes are written out as copies. For "a{2,4}" that gives two plain sets, then Split
  // and Set twice, with both splits leaving to the instruction after the last copy: once a pass is
  // declined, no later one is tried.
  void EmitRepeat(const SNode& node) {
    using EOp = CStampPattern::EOp;
    const SNode& child = *node.m_aChildren.front();
    for (std::int32_t i = 0; i < node.m_iMin; ++i) {
      Emit(child);
    }
    if (node.m_iMax == kUnbounded) {
      // "a*" becomes 0 Split(1, 3), 1 Set a, 2 Jump 0. The lazy form swaps the two targets, so
      // leaving the loop is tried first.
      const std::int32_t split = Add(EOp::Split);
      Emit(child);
      Add(EOp::Jump, split);
      node.m_bGreedy ? SetBranches(split, split + 1, Here()) : SetBranches(split, Here(), split + 1);
      return;
    }
    std::vector<std::int32_t> splits;
    for (std::int32_t i = node.m_iMin; i < node.m_iMax; ++i) {
      splits.push_back(Add(EOp::Split));
      Emit(child);
    }
    for (const std::int32_t split : splits) {
      node.m_bGreedy ? SetBranches(split, split + 1, Here()) : SetBranches(split, Here(), split + 1);
    }
  }

  // A view, so the pattern's text must live until Compile returns. The result holds its own sets
  // and instructions and does not refer to it.
  std::string_view m_sPattern;
  bool m_bIgnoreCase;
  std::size_t m_nPos = 0;
  std::size_t m_nGroups = 0;
  CStampPattern m_result;
};

std::optional<CStampPattern> CStampPattern::Compile(std::string_view pattern, bool ignoreCase) {
  return CStampPatternCompiler(pattern, ignoreCase).Compile();
}

// On success, group k has its bounds at 2 * (k - 1) and the slot after it; a group on a path not
// taken keeps kNoPosition. On failure every recorded change has been undone, so all slots are
// kNoPosition again.
bool CStampPattern::MatchWhole(std::string_view text, std::vector<std::size_t>& positions) const {
  // Entries to return to on failure: a branch not yet taken, or a group
  // position to put back.
  struct SBacktrack {
    bool m_bRestore;
    std::int32_t m_iA;  // program counter or slot
    std::size_t m_nB;   // text position or old slot value
  };
  // Keeps its capacity from call to call, which saves allocations. It must be cleared, because a
  // successful match returns with entries still on it.
  thread_local std::vector<SBacktrack> stack;
  stack.clear();
  positions.assign(2 * m_nGroups, kNoPosition);

  const std::size_t n = text.size();
  std::size_t sp = 0;
  std::int32_t pc = 0;
  for (;;) {
    const SInstruction& instruction = m_aProgram[static_cast<std::size_t>(pc)];
    bool ok = true;
    switch (instruction.m_eOp) {
      case EOp::Set: {
        if (sp < n) {
          const auto c = static_cast<unsigned char>(text[sp]);
          const CharacterSet& set = m_aSets[static_cast<std::size_t>(instruction.m_iA)];
          ok = ((set[c >> 6] >> (c & 63)) & 1) != 0;
        } else {
          ok = false;
        }
        if (ok) {
          ++sp;
          ++pc;
        }
        break;
      }
      case EOp::Any:
        // Unlike a negated set, the dot does not match a line feed or a carriage return.
        ok = sp < n && text[sp] != '\n' && text[sp] != '\r';
        if (ok) {
          ++sp;
          ++pc;
        }
        break;
      case EOp::Split:
        // The second branch is saved with the present text position and the first is followed at
        // once; this order makes the earlier alternative or the greedy pass win.
        stack.push_back({false, instruction.m_iB, sp});
        pc = instruction.m_iA;
        break;
      case EOp::Jump:
        pc = instruction.m_iA;
        break;
      case EOp::Save: {
        std::size_t& slot = positions[static_cast<std::size_t>(instruction.m_iA)];
        // The old value is saved before it is overwritten, so a later failure can put it back.
        stack.push_back({true, instruction.m_iA, slot});
        slot = sp;
        ++pc;
        break;
      }
      case EOp::LineStart:
        // Matches at the start of the whole text only, not after a line break. Advancing pc on
        // failure does no harm, since backtracking sets it anew.
        ok = sp == 0;
        ++pc;
        break;
      case EOp::LineEnd:
        ok = sp == n;
        ++pc;
        break;
      case EOp::WordBoundary: {
        // A missing neighbour at either end of the text counts as a non-word character, so "7 AM"
        // has a boundary at position 0 and at position 4.
        const bool before = sp > 0 && IsWordCharacter(text[sp - 1]);
        const bool after = sp < n && IsWordCharacter(text[sp]);
        ok = before != after;
        ++pc;
        break;
      }
      case EOp::Match:
        // Reaching Match early is a failure, not a partial match: for "a|ab" on "ab" the first
        // alternative stops at position 1, and the second is then tried and reaches 2.
        if (sp == n) {
          return true;
        }
        ok = false;
        break;
    }
    if (ok) {
      continue;
    }
    for (;;) {
      if (stack.empty()) {
        return false;
      }
      const SBacktrack entry = stack.back();
      stack.pop_back();
      // Slots are put back until a saved branch comes up, so the positions are again as they were
      // when that branch was saved.
      if (entry.m_bRestore) {
        positions[static_cast<std::size_t>(entry.m_iA)] = entry.m_nB;
        continue;
      }
      pc = entry.m_iA;
      sp = entry.m_nB;
      break;
    }
  }
}

}  // namespace date_time_parsing
