#include "engine/editing/flags/flag_rule_execution.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/editing/changers/frame/data_frame_changer.h"
#include "engine/editing/flags/flag_rule_instance.h"
#include "engine/editing/flags/marker_value_steps.h"
#include "engine/editing/modifications/flags/mod_results_execute_flag_rules.h"
#include "engine/foundation/dates/time_units.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/foundation/threads/progress_task.h"
#include "engine/model/column/data_column.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/filters/filtered_segment_chain.h"
#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/time/time_grid.h"

namespace aeolyx_engine_lib {
namespace {

// How many candidate segments a run scans between two progress reports.
constexpr std::size_t kSegmentsPerProgressStep = 256;

bool IsMissingCriterion(const CFlagRuleCriteriaInstance& criterion) {
  return criterion.m_eComparison == EComparison::IS_MISSING;
}

// The steps of one evaluation: the frame, the instance and the steps at
// which the rule may apply.
class CRuleEvaluation {
 public:
  CRuleEvaluation(const CDataFrame& frame, const CFlagRuleInstance& instance, const CSegmentChain& candidates,
                  std::int64_t stepsNeeded, CMarkerValueSteps* markers)
      : m_frame(frame),
        m_instance(instance),
        m_candidates(candidates),
        m_nStepsNeeded(stepsNeeded),
        m_pMarkers(markers) {}

  // Whether the rule is met from the window's first step; `end` is then the
  // last step to flag.
  bool EvaluateOnWindow(std::int64_t first, std::int64_t last, std::int64_t& end) const {
    if (m_instance.m_aCriteria.empty() || last < first) {
      return false;
    }
    // Called once a candidate step: the lists are kept, not made again.
    std::vector<float>& firstValues = m_afFirstValues;
    firstValues.clear();
    for (const CFlagRuleCriteriaInstance& criterion : m_instance.m_aCriteria) {
      firstValues.push_back(criterion.GetValue(first));
    }
    if (m_instance.HasComparison(EComparison::CHANGES_MORE_THAN)) {
      bool met = true;
      for (std::size_t c = 0; c < m_instance.m_aCriteria.size(); ++c) {
        if (!IsMissingCriterion(m_instance.m_aCriteria[c])) {
          met = CheckOverInterval(m_instance.m_aCriteria[c], first, last, firstValues[c]) && met;
        }
      }
      if (!met) {
        return false;
      }
      CSegmentChain window(m_frame, CSegment(first, last));
      window.And(m_candidates);
      if (window.IsEmpty()) {
        return false;
      }
      end = window.GetSegments().back().m_iLast;
      return true;
    }
    std::vector<float>& minima = m_afMinima;
    std::vector<float>& maxima = m_afMaxima;
    minima = firstValues;
    maxima = firstValues;
    std::int64_t i = first;
    for (; i <= last; ++i) {
      bool passes = true;
      for (std::size_t c = 0; c < m_instance.m_aCriteria.size() && passes; ++c) {
        const CFlagRuleCriteriaInstance& criterion = m_instance.m_aCriteria[c];
        if (IsMissingCriterion(criterion)) {
          continue;
        }
        const float value = criterion.GetValue(i);
        if (value < minima[c]) {
          minima[c] = value;
        } else if (value > maxima[c]) {
          maxima[c] = value;
        }
        passes = criterion.Test(value, 0.0f, minima[c], maxima[c]);
      }
      if (!passes) {
        break;
      }
    }
    const std::int64_t run = i - first;
    if (run < 1 || run < m_nStepsNeeded) {
      return false;
    }
    end = i - 1;
    return true;
  }

  // For a rule of one equality of a value the markers look for: the only
  // criterion and the steps the markers list for its column, the only
  // steps that may meet it. Null otherwise.
  const std::vector<std::int64_t>* GetListedSteps(const CFlagRuleCriteriaInstance*& criterion) const {
    if (m_pMarkers == nullptr || m_instance.m_aCriteria.size() != 1) {
      return nullptr;
    }
    criterion = &m_instance.m_aCriteria.front();
    if (criterion->m_eType != ECriterionType::VALUE_OF || criterion->m_eComparison != EComparison::EQUAL_TO ||
        criterion->m_pColumn1 == nullptr || !m_pMarkers->LooksFor(criterion->m_fParameter1)) {
      return nullptr;
    }
    return &m_pMarkers->GetSteps(*criterion->m_pColumn1);
  }

  // Marks the steps of the segment that meet every criterion, each step on
  // its own (the window's extremes matter only to CHANGES_LESS_THAN).
  void MarkPassingSteps(const CSegment& segment, std::vector<std::uint8_t>& marks) const {
    marks.assign(static_cast<std::size_t>(segment.GetNumberOfTimeSteps()), 1);
    for (const CFlagRuleCriteriaInstance& criterion : m_instance.m_aCriteria) {
      if (!IsMissingCriterion(criterion)) {
        criterion.ClearFailingSteps(segment.m_iFirst, segment.m_iLast, marks, m_pMarkers);
      }
    }
  }

 private:
  // The interval check of rules that look for a change above a limit.
  bool CheckOverInterval(const CFlagRuleCriteriaInstance& criterion, std::int64_t first, std::int64_t last,
                         float firstValue) const {
    if (!date_time_functions::AreTimeContextsEqual(m_candidates, m_frame)) {
      return false;
    }
    const std::int64_t intervalLast = std::min(last + 1, first + m_nStepsNeeded) - 1;
    if (criterion.m_eComparison == EComparison::CHANGES_MORE_THAN) {
      for (std::int64_t j = first; j <= intervalLast; ++j) {
        if (m_candidates.ContainsTimeStep(j) &&
            std::fabs(criterion.GetValue(j) - firstValue) > criterion.m_fParameter1) {
          return true;
        }
      }
      return false;
    }
    float minimum = firstValue;
    float maximum = firstValue;
    for (std::int64_t j = first; j <= intervalLast; ++j) {
      const float value = criterion.GetValue(j);
      if (value < minimum) {
        minimum = value;
      } else if (value > maximum) {
        maximum = value;
      }
      if (!criterion.Test(value, 0.0f, minimum, maximum)) {
        return false;
      }
    }
    return intervalLast >= first;
  }

  const CDataFrame& m_frame;
  const CFlagRuleInstance& m_instance;
  const CSegmentChain& m_candidates;
  std::int64_t m_nStepsNeeded;
  CMarkerValueSteps* m_pMarkers;  // may be null
  mutable std::vector<float> m_afFirstValues;
  mutable std::vector<float> m_afMinima;
  mutable std::vector<float> m_afMaxima;
};

// The steps of the frame that the filter keeps and at which the criteria's
// columns hold data (or, for IS_MISSING, lack it).
CSegmentChain BuildCandidateChain(const CDataFrame& frame, const CFlagRuleInstance& instance,
                                  const CFilterCriteria& filter) {
  CSegmentChain candidates(frame, CSegment(0, frame.GetNumberOfTimeSteps() - 1));
  for (const CFlagRuleCriteriaInstance& criterion : instance.m_aCriteria) {
    CFilterCriteria criterionFilter(filter);
    if (IsMissingCriterion(criterion)) {
      criterionFilter.m_iDataRequirement = CFilterCriteria::MISSING_VALUES;
    }
    candidates.And(GetFilteredSegmentChain(frame, criterion.GetColumnIDs(), criterionFilter));
  }
  candidates.SetReferenceDate(frame.GetReferenceDate());
  return candidates;
}

// Looks for changes above a limit from every candidate step.
CSegmentChain ScanWindows(const CRuleEvaluation& evaluation, const CSegmentChain& candidates, std::int64_t stepsNeeded,
                          const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, CSegmentChain result) {
  callbacks::CProgressTask task(receiver, "ExecuteFlagRule",
                                static_cast<std::uint64_t>(candidates.GetNumberOfTimeSteps()),
                                callbacks::kDefaultProgressIntervalMs);
  const std::vector<CSegment>& segments = candidates.GetSegments();
  if (segments.empty()) {
    return result;
  }
  const std::int64_t lastIndex = segments.back().m_iLast;
  std::size_t segment = 0;
  std::int64_t i = segments.front().m_iFirst;
  while (i != lastIndex + 1) {
    std::int64_t end = 0;
    const std::int64_t windowLast = std::min(i + stepsNeeded, lastIndex + 1) - 1;
    if (evaluation.EvaluateOnWindow(i, windowLast, end)) {
      result.Or(CSegmentChain(candidates, CSegment(i, end)));
    }
    ++i;
    if (i > segments[segment].m_iLast) {
      ++segment;
      i = segment < segments.size() ? segments[segment].m_iFirst : lastIndex + 1;
    }
    task.Step();
  }
  return result;
}

// Flags the longest runs of candidate steps that meet the rule.
CSegmentChain ScanRuns(const CRuleEvaluation& evaluation, const CFlagRuleInstance& instance,
                       const CSegmentChain& candidates, std::int64_t stepsNeeded,
                       const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, CSegmentChain result) {
  std::vector<CSegment> segments;
  for (const CSegment& segment : candidates.GetSegments()) {
    if (stepsNeeded >= 0 && segment.GetNumberOfTimeSteps() >= stepsNeeded) {
      segments.push_back(segment);
    }
  }
  callbacks::CProgressTask task(receiver, "ExecuteFlagRule", segments.size(), callbacks::kDefaultProgressIntervalMs);
  // A column with many gaps has tens of thousands of short segments: the
  // progress is told every so many of them, not at each.
  std::size_t done = 0;
  const auto stepDone = [&task, &done, count = segments.size()] {
    ++done;
    if (done % kSegmentsPerProgressStep == 0 || done == count) {
      task.SetProgress(done);
    }
  };
  if (!instance.HasChangesLessThanCriterion()) {
    // Each step passes or fails on its own: the runs to flag are the
    // longest runs of passing steps, found in one pass.
    if (instance.m_aCriteria.empty()) {
      return result;
    }
    const std::size_t shortest = static_cast<std::size_t>(std::max<std::int64_t>(1, stepsNeeded));
    const CFlagRuleCriteriaInstance* equality = nullptr;
    if (const std::vector<std::int64_t>* listed = evaluation.GetListedSteps(equality)) {
      // The runs of consecutive steps that meet the equality, found among
      // the listed steps alone.
      const std::vector<std::int64_t> equal = equality->GetEqualSteps(*listed);
      for (const CSegment& segment : segments) {
        std::int64_t runFirst = 0;
        std::int64_t runLast = -2;
        const auto endRun = [&] {
          if (runLast >= runFirst && static_cast<std::size_t>(runLast - runFirst + 1) >= shortest) {
            result.AppendSegment(CSegment(runFirst, runLast));
          }
        };
        for (auto step = std::lower_bound(equal.begin(), equal.end(), segment.m_iFirst);
             step != equal.end() && *step <= segment.m_iLast; ++step) {
          if (*step != runLast + 1) {
            endRun();
            runFirst = *step;
          }
          runLast = *step;
        }
        endRun();
        stepDone();
      }
      return result;
    }
    std::vector<std::uint8_t> marks;
    for (const CSegment& segment : segments) {
      evaluation.MarkPassingSteps(segment, marks);
      // The marks are 0 or 1: a run starts at the next 1 and ends before
      // the next 0, each found by the library's byte search (a rule of
      // rare values passes few steps of a long segment).
      const std::uint8_t* const begin = marks.data();
      const std::size_t count = marks.size();
      std::size_t i = 0;
      while (i < count) {
        const void* const start = std::memchr(begin + i, 1, count - i);
        if (start == nullptr) {
          break;
        }
        i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(start) - begin);
        const void* const stop = std::memchr(begin + i, 0, count - i);
        const std::size_t end =
            stop == nullptr ? count : static_cast<std::size_t>(static_cast<const std::uint8_t*>(stop) - begin);
        // Found in ascending order on the frame's grid, which the result
        // shares with the candidates.
        if (end - i >= shortest) {
          result.AppendSegment(CSegment(segment.m_iFirst + static_cast<std::int64_t>(i),
                                        segment.m_iFirst + static_cast<std::int64_t>(end - 1)));
        }
        i = end;
      }
      stepDone();
    }
    return result;
  }
  // A steadiness rule: the window's extremes depend on where it starts, so
  // every start is tried and the runs may overlap.
  for (const CSegment& segment : segments) {
    for (std::int64_t i = segment.m_iFirst; i <= segment.m_iLast; ++i) {
      std::int64_t end = 0;
      if (evaluation.EvaluateOnWindow(i, segment.m_iLast, end)) {
        result.Or(CSegmentChain(candidates, CSegment(i, end)));
      }
    }
    stepDone();
  }
  return result;
}

std::vector<CFlagRuleResults> FlagColumnWithRuleResult(IDataFrameChangerBase& changer, const std::string& columnID,
                                                       const std::string& flagID, CSegmentChain chain) {
  CDataColumn* column = changer.GetColumn(columnID);
  if (chain.IsEmpty() || column == nullptr) {
    return {};
  }
  chain.SetReferenceDate(column->GetTimeContext().GetReferenceDate());
  if (chain.IsEmpty() || chain.GetSegments().back().m_iLast < 0) {
    return {};
  }
  chain.RemoveNegativeIndices();
  chain.RemoveIndicesAbove(column->GetNumberOfTimeSteps() - 1);
  return changer.FlagColumn(columnID, flagID, chain, true);
}

std::vector<CFlagRuleResults> FlagColumns(IDataFrameChangerBase& changer, const CFlagRuleInstance& instance,
                                          const CSegmentChain& chain) {
  std::vector<CFlagRuleResults> records;
  for (const CDataColumn* column : instance.m_apColumnsToFlag) {
    std::vector<CFlagRuleResults> flagged =
        FlagColumnWithRuleResult(changer, column->GetID(), instance.m_idFlag, chain);
    records.insert(records.end(), std::make_move_iterator(flagged.begin()), std::make_move_iterator(flagged.end()));
  }
  return records;
}

}  // namespace

std::int64_t GetIntervalInTimeSteps(std::int32_t interval, ETimeInterval unit, std::int64_t stepMicroseconds) {
  if (unit == ETimeInterval::TIMESTEPS) {
    return interval;
  }
  if (unit != ETimeInterval::MINUTES && unit != ETimeInterval::HOURS) {
    return -1;
  }
  const std::int64_t minutes = (stepMicroseconds + kMicrosecondsPerMinute / 2) / kMicrosecondsPerMinute;
  // A step that rounds to no minute at all would divide by zero.
  if (stepMicroseconds <= 0 || minutes <= 0) {
    return -1;
  }
  const std::int64_t total = unit == ETimeInterval::MINUTES ? interval : static_cast<std::int64_t>(interval) * 60;
  return total / minutes;
}

void ExecuteFlagRules(IDataFrameChangerBase& changer, CModResultsExecuteFlagRules& results,
                      const CFlagRuleDefinition& definition, const CFilterCriteria& filter,
                      const std::weak_ptr<callbacks::ICallbackReceiver>& receiver, const std::string& prefix,
                      CMarkerValueSteps* markers) {
  const std::vector<CFlagRuleInstance> instances = definition.CreateInstances(changer.GetDataFrame());
  callbacks::CProgressTask task(receiver, "ExecuteFlagRules", instances.size(), callbacks::kDefaultProgressIntervalMs);
  // Rules that share a name (the import's marker values) gather their
  // records, so that none of their flags goes unrecorded.
  std::vector<CFlagRuleResults>& records = results.m_mapResults[definition.m_sName];
  for (const CFlagRuleInstance& instance : instances) {
    std::vector<CFlagRuleResults> flagged = ExecuteFlagRule(changer, instance, filter, receiver, prefix, markers);
    records.insert(records.end(), std::make_move_iterator(flagged.begin()), std::make_move_iterator(flagged.end()));
    task.Step();
  }
}

std::vector<CFlagRuleResults> ExecuteFlagRule(IDataFrameChangerBase& changer, const CFlagRuleInstance& instance,
                                              const CFilterCriteria& filter,
                                              const std::weak_ptr<callbacks::ICallbackReceiver>& receiver,
                                              const std::string& prefix, CMarkerValueSteps* markers) {
  const CFilterCriterionTime::CDateRangeFilter& dates = filter.GetTimeCriterion().m_dateRangeFilter;
  if (dates.m_iDateMode == CFilterCriterionTime::CDateRangeFilter::CUSTOM_RANGE && !dates.m_customRange.IsValid()) {
    return {};
  }
  const CDataFrame& frame = changer.GetDataFrame();
  const std::int64_t stepsNeeded =
      GetIntervalInTimeSteps(instance.m_iTimeInterval, instance.m_eTimeIntervalUnit, frame.GetTimeStep());
  const CSegmentChain candidates = BuildCandidateChain(frame, instance, filter);

  if (!instance.m_aCriteria.empty() && std::all_of(instance.m_aCriteria.begin(), instance.m_aCriteria.end(),
                                                   IsMissingCriterion)) {
    return FlagColumns(changer, instance, candidates);
  }

  if (const std::shared_ptr<callbacks::ICallbackReceiver> status = receiver.lock()) {
    std::string text = (prefix.empty() ? std::string("Executing") : prefix) + " `" + instance.m_sName;
    if (!instance.m_apColumnsToFlag.empty()) {
      text += "` on `" + instance.m_apColumnsToFlag.front()->GetLabel(true);
    }
    status->SetStatusText(text + "`...", false);
  }
  const CRuleEvaluation evaluation(frame, instance, candidates, stepsNeeded, markers);
  CSegmentChain result(frame);
  result = instance.HasComparison(EComparison::CHANGES_MORE_THAN)
               ? ScanWindows(evaluation, candidates, stepsNeeded, receiver, std::move(result))
               : ScanRuns(evaluation, instance, candidates, stepsNeeded, receiver, std::move(result));
  return FlagColumns(changer, instance, result);
}

}  // namespace aeolyx_engine_lib
