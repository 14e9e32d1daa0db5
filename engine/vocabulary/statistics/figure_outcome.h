#pragma once
// Whether a figure (a fit, a comparison, a statistic) was made, and how many
// values it came from. What draws or writes a figure (a cell, a label, a
// legend, a line, a marker, a report paragraph, an export) asks this and
// shows nothing, or the reason, when the figure was not made: a figure of
// no value would read as measured.

#include <cstdint>
#include <string>

namespace aeolyx_engine_lib {

// A line needs two pairs; an R2 of one pair correlates nothing.
inline constexpr std::uint64_t kFewestPairsForAFit = 2;

class CFigureOutcome {
 public:
  enum class ENotMade : std::uint8_t { MADE, NO_VALUE, TOO_FEW_VALUES, NO_SPREAD, NOT_FITTED };

  // Of no value: not made.
  CFigureOutcome() = default;

  // A statistic of `count` values: made from one value on.
  static CFigureOutcome OfValues(std::uint64_t count) { return {count, 1}; }
  // A fit or a comparison of `pairs` pairs: made from `needed` pairs on.
  static CFigureOutcome OfPairs(std::uint64_t pairs, std::uint64_t needed = kFewestPairsForAFit) {
    return {pairs, needed};
  }
  // A fit of enough pairs that could not be made: no spread of x.
  static CFigureOutcome WithoutSpread(std::uint64_t pairs) {
    CFigureOutcome outcome(pairs, kFewestPairsForAFit);
    outcome.m_eNotMade = pairs < kFewestPairsForAFit ? outcome.m_eNotMade : ENotMade::NO_SPREAD;
    return outcome;
  }

  // A fit of enough pairs whose method found no relation in them (a
  // distribution of speeds none of which is above 0).
  static CFigureOutcome NotFitted(std::uint64_t pairs) {
    CFigureOutcome outcome(pairs, kFewestPairsForAFit);
    outcome.m_eNotMade = ENotMade::NOT_FITTED;
    return outcome;
  }

  bool IsMade() const { return m_eNotMade == ENotMade::MADE; }
  std::uint64_t GetCount() const { return m_nCount; }
  ENotMade GetReason() const { return m_eNotMade; }
  // Why the figure was not made, for a label or a report paragraph: "No
  // concurrent pair", "Too few pairs for a fit (1 of 2)", "No spread of the
  // pairs for a fit", "The pairs could not be fitted"; empty when made.
  std::string GetReasonText() const;

 private:
  CFigureOutcome(std::uint64_t count, std::uint64_t needed)
      : m_nCount(count),
        m_nNeeded(needed),
        m_eNotMade(count == 0 ? ENotMade::NO_VALUE : count < needed ? ENotMade::TOO_FEW_VALUES : ENotMade::MADE) {}

  std::uint64_t m_nCount = 0;
  std::uint64_t m_nNeeded = 1;
  ENotMade m_eNotMade = ENotMade::NO_VALUE;
};

}  // namespace aeolyx_engine_lib
