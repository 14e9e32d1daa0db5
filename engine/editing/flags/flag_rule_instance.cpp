/*
 * Decides which time steps of a column meet the criteria of a flag rule, and builds the rule that
 * flags a column for a sector of directions. A criterion turns a step into one number through
 * GetValue, and TestAs judges that number, whether the caller asks for one value through Test or
 * for a run of steps through ClearFailingSteps. The run form works on a shared array of byte
 * marks: criteria only clear marks, so applying several in turn leaves the steps that pass them
 * all. Columns are held as plain pointers and must outlive the criteria that read them.
 */
#include "engine/editing/flags/flag_rule_instance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "engine/editing/flags/marker_value_steps.h"
#include "engine/foundation/numbers/curves_and_directions.h"
#include "engine/foundation/threads/parallel_run.h"
#include "engine/model/column/data_column.h"
#include "engine/vocabulary/units/measurement_types.h"

namespace aeolyx_engine_lib {
namespace {

constexpr float kTolerance = 1.0e-4f;
// Just above 360, so that a reading of exactly 360 still falls in a range that crosses north.
constexpr float kDirectionTop = 360.001f;
// The width a tower-shading sector of no width is given, degrees.
constexpr float kNoWidthSector = 5.0f;

bool IsMeanDirection(const CDataColumn* column) {
  return column != nullptr && column->GetMeasurementType() == EMeasurementType::WD &&
         column->GetMeasurementSubtype() == EMeasurementSubtype::MEAN;
}

// An index outside the column gives NaN rather than an error. NaN fails every ordered comparison,
// so such a step counts as neither above, below, equal to nor inside anything.
float ValueAt(const CDataColumn& column, std::int64_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= column.GetValues().size()) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  return column.GetValues()[static_cast<std::size_t>(index)];
}

// The tolerance is relative to the value: 9999 and 9999.5 differ by about 0.00005 of the value and
// count as equal. A relative test has no meaning against zero, and a zero value would divide by
// zero, so when either side is zero the tolerance is applied as an absolute distance. NaN on
// either side is never equal.
bool IsEqualWithinTolerance(float value, float parameter) {
  if (value == 0.0f) {
    return std::fabs(parameter) <= kTolerance;
  }
  if (parameter == 0.0f) {
    return std::fabs(value) <= kTolerance;
  }
  return std::fabs((value - parameter) / value) <= kTolerance;
}

}  // namespace

// Whether the criterion is directional depends on the first column alone. Either pointer may be
// null; GetValue then answers NaN where it needs that column.
CFlagRuleCriteriaInstance::CFlagRuleCriteriaInstance(const CFlagRuleCriteriaBase& definition, CDataColumn* first,
                                                     CDataColumn* second)
    : CFlagRuleCriteriaBase(definition), m_pColumn1(first), m_pColumn2(second), m_bDirectional(IsMeanDirection(first)) {}

CFlagRuleCriteriaInstance::~CFlagRuleCriteriaInstance() = default;

float CFlagRuleCriteriaInstance::GetValue(std::int64_t index) const {
  if (m_pColumn1 == nullptr) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const float first = ValueAt(*m_pColumn1, index);
  // Must return before the second column is looked at, as a plain value criterion may have none.
  if (m_eType == ECriterionType::VALUE_OF) {
    return first;
  }
  if (m_pColumn2 == nullptr) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  const float second = ValueAt(*m_pColumn2, index);
  switch (m_eType) {
    case ECriterionType::RATIO_OF:
      // A zero divisor is replaced by a tiny one to keep the ratio a large finite number: 5 over 0
      // gives about 5e9, which a comparison can still judge.
      return first / (second == 0.0f ? 1.0e-9f : second);
    case ECriterionType::DIFFERENCE_BETWEEN:
    case ECriterionType::ABSOLUTE_DIFFERENCE_BETWEEN: {
      float difference = first - second;
      // Two directions are compared the short way round. For 350 and 10 the plain difference is
      // 340; adding 180 gives 520, which wraps to 160, and taking 180 off leaves -20.
      if (IsMeanDirection(m_pColumn1) && IsMeanDirection(m_pColumn2)) {
        difference = utilities::NormalizeDirection(difference + 180.0f) - 180.0f;
      }
      return m_eType == ECriterionType::DIFFERENCE_BETWEEN ? difference : std::fabs(difference);
    }
    default:
      return 0.0f;
  }
}

// The window bounds matter to CHANGES_LESS_THAN only; the other comparisons look at the value
// alone. A comparison not listed fails.
bool CFlagRuleCriteriaInstance::Test(float value, float /*ignored*/, float windowMinimum, float windowMaximum) const {
  switch (m_eComparison) {
    case EComparison::GREATER_THAN:
      return TestAs<EComparison::GREATER_THAN>(Parameters(), value, windowMinimum, windowMaximum);
    case EComparison::LESS_THAN:
      return TestAs<EComparison::LESS_THAN>(Parameters(), value, windowMinimum, windowMaximum);
    case EComparison::IS_WITHIN_RANGE:
      return TestAs<EComparison::IS_WITHIN_RANGE>(Parameters(), value, windowMinimum, windowMaximum);
    case EComparison::IS_OUTSIDE_RANGE:
      return TestAs<EComparison::IS_OUTSIDE_RANGE>(Parameters(), value, windowMinimum, windowMaximum);
    case EComparison::CHANGES_LESS_THAN:
      return TestAs<EComparison::CHANGES_LESS_THAN>(Parameters(), value, windowMinimum, windowMaximum);
    case EComparison::EQUAL_TO:
      return TestAs<EComparison::EQUAL_TO>(Parameters(), value, windowMinimum, windowMaximum);
    default:
      return false;
  }
}

// The comparison is a template argument so that the loops over steps carry no switch. Test and
// ClearFailingStepsAs both judge through here, which keeps their answers the same.
template <EComparison TComparison>
bool CFlagRuleCriteriaInstance::TestAs(const SParameters& p, float value, float windowMinimum, float windowMaximum) {
  // Ranges include their lower bound and exclude their upper one, so adjoining ranges share no
  // value. Across north the range is two pieces: from 350 to 10, both 355 and 5 are inside and 10
  // is not.
  const auto isInRange = [&p, value] {
    if (p.m_bAcrossNorth) {
      return (p.m_fFirst <= value && value < kDirectionTop) || (0.0f <= value && value < p.m_fSecond);
    }
    return p.m_fFirst <= value && value < p.m_fSecond;
  };
  if constexpr (TComparison == EComparison::GREATER_THAN) {
    return value > p.m_fFirst;
  } else if constexpr (TComparison == EComparison::LESS_THAN) {
    return value < p.m_fFirst;
  } else if constexpr (TComparison == EComparison::IS_WITHIN_RANGE) {
    return isInRange();
  } else if constexpr (TComparison == EComparison::IS_OUTSIDE_RANGE) {
    // The exact opposite of being in range: the upper bound itself passes, and so does NaN, which
    // is in no range.
    return !isInRange();
  } else if constexpr (TComparison == EComparison::CHANGES_LESS_THAN) {
    // The value must be close to both ends of its window. With a limit of 1.5, a value of 5 passes
    // in a window of 4 to 6 but fails in one of 4 to 7, as 2 is not below 1.5.
    return value - windowMinimum < p.m_fFirst && windowMaximum - value < p.m_fFirst;
  } else if constexpr (TComparison == EComparison::EQUAL_TO) {
    return IsEqualWithinTolerance(value, p.m_fFirst);
  } else {
    return false;
  }
}

template <EComparison TComparison>
void CFlagRuleCriteriaInstance::ClearFailingStepsAs(std::int64_t first, std::int64_t last,
                                                    std::vector<std::uint8_t>& marks,
                                                    [[maybe_unused]] CMarkerValueSteps* markers) const {
  // A plain value is read straight from the column, the rest through
  // GetValue: the loop is the hot path of rules over long frames.
  const std::vector<float>* values =
      m_eType == ECriterionType::VALUE_OF && m_pColumn1 != nullptr ? &m_pColumn1->GetValues() : nullptr;
  // Held apart from the object: the byte marks written below could alias
  // its members and make every step read them again.
  const SParameters parameters = Parameters();
  // Mark 0 belongs to step first, hence the offset by first in every write. The array needs at
  // least last - first + 1 entries.
  std::uint8_t* const out = marks.data();
  std::int64_t i = first;
  if (values != nullptr) {
    // The steps the column holds, through pointers taken once: the loops
    // do not read the vectors again at each step.
    const float* const data = values->data();
    // The last step that is both asked for and held by the column; -1 or less when there is none,
    // in which case the loops up to it do nothing.
    const std::int64_t held = std::min(last, static_cast<std::int64_t>(values->size()) - 1);
    const std::int64_t from = std::max<std::int64_t>(first, 0);
    if constexpr (TComparison == EComparison::EQUAL_TO) {
      if (markers != nullptr && markers->LooksFor(parameters.m_fFirst)) {
        // Only the steps the markers list may pass: the others are
        // cleared, the listed ones tested.
        const std::vector<std::int64_t>& listed = markers->GetSteps(*m_pColumn1);
        // The first step not yet dealt with. For steps 10 to 20 and listed steps 12 and 15, the
        // loop clears 10 and 11, tests 12, clears 13 and 14, tests 15, and the fill after it
        // clears 16 to 20.
        std::int64_t cleared = from;
        for (auto step = std::lower_bound(listed.begin(), listed.end(), from);
             step != listed.end() && *step <= held; ++step) {
          std::fill(out + (cleared - first), out + (*step - first), std::uint8_t{0});
          if (!IsEqualWithinTolerance(data[*step], parameters.m_fFirst)) {
            out[*step - first] = 0;
          }
          cleared = *step + 1;
        }
        // The maximum keeps the end of the fill from lying before its start when the column holds
        // none of the steps.
        std::fill(out + (cleared - first), out + (std::max(cleared, held + 1) - first), std::uint8_t{0});
        i = std::max(from, held + 1);
      } else {
        // Nearly every value is far from the one looked for: a block whose
        // values are all so far that the exact test must fail them (a test
        // without division or branch, run on several values at once) fails
        // as a whole; the exact test sees the rest.
        constexpr std::int64_t kBlock = 64;
        const float p = parameters.m_fFirst;
        const auto scan = [&](std::int64_t begin, std::int64_t stopAt) {
          for (std::int64_t block = begin; block < stopAt; block += kBlock) {
            const std::int64_t end = std::min(block + kBlock, stopAt);
            // Gathers the answers of the whole block without leaving early, since an exit would
            // put a branch back into the loop.
            int near = 0;
            const float* const stop = data + end;
            for (const float* v = data + block; v != stop; ++v) {
              near |= static_cast<int>(MayEqualWithinTolerance(*v, p));
            }
            if (near == 0) {
              std::fill(out + (block - first), out + (end - first), std::uint8_t{0});
              continue;
            }
            for (std::int64_t k = block; k < end; ++k) {
              if (!IsEqualWithinTolerance(data[k], p)) {
                out[k - first] = 0;
              }
            }
          }
        };
        // A long column's pass is bound by the memory's speed, not the
        // core's: its pieces (whole blocks, each step marked by its own value
        // alone) are read on several cores at once.
        constexpr std::int64_t kPieceSteps = kBlock * 2048;
        const std::int64_t steps = held + 1 - from;
        // Shorter runs stay on the calling thread. 300000 steps make three pieces of 131072,
        // 131072 and 37856. Pieces write separate bytes of the marks, so they need no lock, but
        // they use this function's locals by reference and must all have ended before RunPieces
        // returns.
        if (steps > 2 * kPieceSteps) {
          utilities::RunPieces(static_cast<std::size_t>((steps + kPieceSteps - 1) / kPieceSteps), true,
                               [&](std::size_t piece) {
                                 const std::int64_t begin = from + static_cast<std::int64_t>(piece) * kPieceSteps;
                                 scan(begin, std::min(begin + kPieceSteps, held + 1));
                               });
        } else {
          scan(from, held + 1);
        }
        i = std::max(from, held + 1);
      }
    } else {
      for (i = from; i <= held; ++i) {
        const float value = data[i];
        // Passing gives 1 and failing 0, so the mark is combined without a branch. This keeps only
        // the lowest bit, so marks must come in as 0 or 1.
        out[i - first] &= static_cast<std::uint8_t>(TestAs<TComparison>(parameters, value, value, value));
      }
    }
    // Steps before the column's first (none in a frame's rules).
    for (std::int64_t j = first; j < std::min<std::int64_t>(0, last + 1); ++j) {
      const float value = GetValue(j);
      if (!TestAs<TComparison>(parameters, value, value, value)) {
        out[j - first] = 0;
      }
    }
    i = std::max(i, held + 1);
  }
  // Takes every step of a criterion that is not a plain column value, and otherwise those past the
  // column's end, where GetValue gives NaN. The value serves as its own window here; a real window
  // has to go through Test.
  for (; i <= last; ++i) {
    const float value = GetValue(i);
    if (!TestAs<TComparison>(parameters, value, value, value)) {
      out[i - first] = 0;
    }
  }
}

void CFlagRuleCriteriaInstance::ClearFailingSteps(std::int64_t first, std::int64_t last,
                                                  std::vector<std::uint8_t>& marks,
                                                  CMarkerValueSteps* markers) const {
  // The comparison is chosen once for the whole run instead of at each step.
  switch (m_eComparison) {
    case EComparison::GREATER_THAN:
      return ClearFailingStepsAs<EComparison::GREATER_THAN>(first, last, marks, markers);
    case EComparison::LESS_THAN:
      return ClearFailingStepsAs<EComparison::LESS_THAN>(first, last, marks, markers);
    case EComparison::IS_WITHIN_RANGE:
      return ClearFailingStepsAs<EComparison::IS_WITHIN_RANGE>(first, last, marks, markers);
    case EComparison::IS_OUTSIDE_RANGE:
      return ClearFailingStepsAs<EComparison::IS_OUTSIDE_RANGE>(first, last, marks, markers);
    case EComparison::CHANGES_LESS_THAN:
      return ClearFailingStepsAs<EComparison::CHANGES_LESS_THAN>(first, last, marks, markers);
    case EComparison::EQUAL_TO:
      return ClearFailingStepsAs<EComparison::EQUAL_TO>(first, last, marks, markers);
    default:
      std::fill(marks.begin(), marks.begin() + (last - first + 1), std::uint8_t{0});
  }
}

// Keeps the order of the listed steps and skips those outside the column. It reads the first
// column and first parameter whatever the criterion's type and comparison, so the result speaks
// only for an equality test on a plain value.
std::vector<std::int64_t> CFlagRuleCriteriaInstance::GetEqualSteps(const std::vector<std::int64_t>& listed) const {
  std::vector<std::int64_t> equal;
  if (m_pColumn1 == nullptr) {
    return equal;
  }
  const std::vector<float>& values = m_pColumn1->GetValues();
  const float p = m_fParameter1;
  for (const std::int64_t step : listed) {
    if (step >= 0 && static_cast<std::size_t>(step) < values.size() &&
        IsEqualWithinTolerance(values[static_cast<std::size_t>(step)], p)) {
      equal.push_back(step);
    }
  }
  return equal;
}

std::vector<std::string> CFlagRuleCriteriaInstance::GetColumnIDs() const {
  std::vector<std::string> ids;
  if (m_pColumn1 != nullptr) {
    ids.push_back(m_pColumn1->GetID());
  }
  // A second column may be set without being used, so it is named only for the kinds that read it.
  if (IsTwoColumnKind() && m_pColumn2 != nullptr) {
    ids.push_back(m_pColumn2->GetID());
  }
  return ids;
}

CFlagRuleInstance::CFlagRuleInstance(CDataColumn* columnToFlag, CDataColumn* direction, float start, float end,
                                     const std::string& flagID) {
  m_iTimeInterval = 1;
  m_eTimeIntervalUnit = ETimeInterval::TIMESTEPS;
  m_idFlag = flagID;
  m_apColumnsToFlag.push_back(columnToFlag);
  // Widened before the bounds are normalized, so that a sector from 358 to 358 becomes 358 to 363
  // and wraps past north as any other would.
  if (IsEqualWithinTolerance(start, end)) {
    end += kNoWidthSector;
  }
  const float from = utilities::NormalizeDirection(start);
  const float to = utilities::NormalizeDirection(end);
  CFlagRuleCriteriaBase criterion;
  criterion.m_eType = ECriterionType::VALUE_OF;
  // A sector that starts at north needs only its upper bound: 0 to 30 becomes "less than 30".
  if (std::fabs(from) <= kTolerance) {
    criterion.m_eComparison = EComparison::LESS_THAN;
    criterion.m_fParameter1 = to;
  } else if (to != 0.0f && std::fabs((to - 360.0f) / to) <= kTolerance) {
    criterion.m_eComparison = EComparison::GREATER_THAN;
    criterion.m_fParameter1 = from;
  } else {
    // Here from may be greater than to, as in 350 to 10. Only the across-north form of the range
    // test can match such a sector.
    criterion.m_eComparison = EComparison::IS_WITHIN_RANGE;
    criterion.m_fParameter1 = from;
    criterion.m_fParameter2 = to;
  }
  m_aCriteria.emplace_back(criterion, direction, nullptr);
  std::ostringstream name;
  // The classic locale keeps the numbers in the name the same under any user locale, with a point
  // for decimals and no digit grouping. The name shows the bounds after widening and normalizing.
  name.imbue(std::locale::classic());
  name << "TS_" << (columnToFlag != nullptr ? columnToFlag->GetID() : std::string()) << "_" << flagID << "_" << from
       << "_" << to;
  m_sName = name.str();
}

CFlagRuleInstance::~CFlagRuleInstance() = default;

bool CFlagRuleInstance::HasChangesLessThanCriterion() const { return HasComparison(EComparison::CHANGES_LESS_THAN); }

// A rule without criteria has no comparison, so the answer is then false.
bool CFlagRuleInstance::HasComparison(EComparison comparison) const {
  return std::any_of(m_aCriteria.begin(), m_aCriteria.end(),
                     [comparison](const CFlagRuleCriteriaInstance& c) { return c.m_eComparison == comparison; });
}

}  // namespace aeolyx_engine_lib
