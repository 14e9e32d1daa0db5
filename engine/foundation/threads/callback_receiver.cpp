/*
 * Keeps a stack of nested progress tasks, a list of exceptions with one entry per key, and a
 * cancel flag. The stack and the list have a mutex each, and no function here holds both, so there
 * is no lock order to observe. A task entry finds the task nested in it through its depth in the
 * shared deque, which lets progress and the stack text be worked out from the stack on demand.
 */
#include "engine/foundation/threads/callback_receiver.h"

#include <algorithm>
#include <fstream>

#include "engine/foundation/texts/string_utilities.h"

namespace callbacks {

STaskEntry::STaskEntry(std::uint64_t depth, const std::deque<STaskEntry>* owner, std::string taskName,
                       std::thread::id threadId, std::uint64_t stepCount, std::vector<std::string> stepNames)
    : m_nDepth(depth),
      m_pOwner(owner),
      m_sTaskName(std::move(taskName)),
      m_threadId(threadId),
      m_nStepCount(stepCount),
      m_asStepNames(std::move(stepNames)) {}

// Returns a reference, so an unnamed or past-the-end step needs a static empty string to refer to.
const std::string& STaskEntry::GetStepName(std::uint64_t step) const {
  static const std::string kUnnamed;
  return step < m_asStepNames.size() ? m_asStepNames[step] : kUnnamed;
}

// Each step is worth 1/count of the task, and the next deeper entry fills part of the current
// step, recursively. With 4 steps, step 1 and a nested task half done, the result is 0.25 + 0.25 *
// 0.5 = 0.375. A task of 0 steps counts as one unit, so it shows its nested task's progress. The
// deque is read without locking; off the owner thread the caller must hold the task mutex.
float STaskEntry::GetProgressFraction() const {
  const double unit = m_nStepCount == 0 ? 1.0 : 1.0 / static_cast<double>(m_nStepCount);
  const double own = static_cast<double>(m_nStep) * unit;
  if (m_pOwner == nullptr || m_nDepth + 1 >= m_pOwner->size()) {
    return static_cast<float>(own);
  }
  const float inner = (*m_pOwner)[m_nDepth + 1].GetProgressFraction();
  return static_cast<float>(own + unit * inner);
}

// Defined here because the header only forward-declares std::ofstream, and the std::unique_ptr
// member needs the complete type.
ICallbackReceiver::ICallbackReceiver() = default;

ICallbackReceiver::~ICallbackReceiver() {
  // Destructors are noexcept by default, so an exception leaving this one would terminate the
  // program.
  try {
    CloseLogFile();
  } catch (const std::exception&) {
    // A log that cannot be shortened keeps its tail; nothing else is lost.
  }
}

void ICallbackReceiver::RequestCancel() {
  std::lock_guard lock(m_mtxTasks);
  for (STaskEntry& entry : m_taskStack) {
    entry.m_bCancel.store(true, std::memory_order_relaxed);
  }
  // Set last, with release order: a thread that sees this flag through its acquire load also sees
  // the marks on the entries.
  m_bCancel.store(true, std::memory_order_release);
}

void ICallbackReceiver::AddException(const general_exception& exception) {
  std::lock_guard lock(m_mtxExceptions);
  // The view makes == compare characters; two const char* would compare addresses. The first
  // report of a key wins, and a later one is dropped even if its code or detail differs.
  const std::string_view key = exception.what();
  const bool known = std::any_of(m_aExceptions.begin(), m_aExceptions.end(),
                                 [&](const general_exception& e) { return key == e.what(); });
  if (!known) {
    m_aExceptions.push_back(exception);
  }
}

void ICallbackReceiver::ClearExceptions() {
  std::lock_guard lock(m_mtxExceptions);
  m_aExceptions.clear();
}

bool ICallbackReceiver::HasExceptions() const {
  std::lock_guard lock(m_mtxExceptions);
  return !m_aExceptions.empty();
}

std::vector<general_exception> ICallbackReceiver::GetExceptions() const {
  // The copy is made under the lock, so callers can walk the result while other threads keep
  // reporting.
  std::lock_guard lock(m_mtxExceptions);
  return m_aExceptions;
}

namespace {

// The entry that `better` prefers; of equals the earliest in the list.
template <typename Better>
general_exception PickException(const std::vector<general_exception>& list, Better better) {
  // An empty list yields an exception with empty key and detail and code 0, so callers need no
  // separate check.
  if (list.empty()) {
    return general_exception("", "", 0);
  }
  const general_exception* best = &list.front();
  for (const general_exception& e : list) {
    // `better` must be a strict comparison: with >= or <= a later equal entry would replace the
    // earlier one.
    if (better(e, *best)) {
      best = &e;
    }
  }
  return *best;
}

}  // namespace

general_exception ICallbackReceiver::GetLatestException() const {
  std::lock_guard lock(m_mtxExceptions);
  return PickException(m_aExceptions, [](const general_exception& a, const general_exception& b) {
    return a.GetCreationTicks() > b.GetCreationTicks();
  });
}

general_exception ICallbackReceiver::GetFirstException() const {
  std::lock_guard lock(m_mtxExceptions);
  return PickException(m_aExceptions, [](const general_exception& a, const general_exception& b) {
    return a.GetCreationTicks() < b.GetCreationTicks();
  });
}

// The highest code wins; among equal codes the earliest created does, whatever the arrival order.
general_exception ICallbackReceiver::GetMostSevereException() const {
  std::lock_guard lock(m_mtxExceptions);
  return PickException(m_aExceptions, [](const general_exception& a, const general_exception& b) {
    if (a.GetCode() != b.GetCode()) {
      return a.GetCode() > b.GetCode();
    }
    return a.GetCreationTicks() < b.GetCreationTicks();
  });
}

STaskEntry* ICallbackReceiver::PushTask(std::string taskName, std::vector<std::string> stepNames) {
  // Read before the call, because the order in which arguments are initialised is unspecified and
  // the move could empty the vector first.
  const std::uint64_t stepCount = stepNames.size();
  return PushTask(std::move(taskName), stepCount, std::move(stepNames));
}

STaskEntry* ICallbackReceiver::PushTask(std::string taskName, std::uint64_t stepCount) {
  return PushTask(std::move(taskName), stepCount, {});
}

STaskEntry* ICallbackReceiver::PushTask(std::string taskName, std::uint64_t stepCount,
                                        std::vector<std::string> stepNames) {
  const std::thread::id self = std::this_thread::get_id();
  STaskEntry* entry = nullptr;
  {
    std::lock_guard lock(m_mtxTasks);
    // Refuses to nest a task under one from another thread; callers must expect nullptr.
    if (!m_taskStack.empty() && m_taskStack.back().m_threadId != self) {
      return nullptr;
    }
    // The size before insertion is the new entry's index, hence its depth. The entry is built in
    // place because its atomic member cannot be copied or moved. Adding or removing at the end of
    // a deque leaves the other elements where they are, so the returned pointer stays valid until
    // this entry is popped.
    entry = &m_taskStack.emplace_back(m_taskStack.size(), &m_taskStack, std::move(taskName), self, stepCount,
                                      std::move(stepNames));
  }
  // Called after the mutex is released, so that an override may lock the stack itself without
  // deadlocking.
  OnTaskStarted();
  return entry;
}

void ICallbackReceiver::PopTask() {
  std::lock_guard lock(m_mtxTasks);
  if (!m_taskStack.empty()) {
    m_taskStack.pop_back();
  }
}

// Lists the tasks from outermost to innermost. It takes no lock, so it belongs on the owner
// thread.
std::string ICallbackReceiver::GetTaskStackText() const {
  if (m_taskStack.empty()) {
    return "No tasks";
  }
  static constexpr std::size_t kLimits[] = {100, 50, 20, 10};
  const std::size_t n = m_taskStack.size();
  // The deeper the stack, the shorter each name: 100 for one task, 50 for two, 20 for three, 10
  // for four and 5 beyond that.
  const std::size_t limit = n <= 4 ? kLimits[n - 1] : 5;
  std::string text;
  for (const STaskEntry& entry : m_taskStack) {
    if (!text.empty()) {
      text += "; ";
    }
    const std::uint64_t c = entry.m_nStep;
    const std::uint64_t s = entry.m_nStepCount;
    const std::string& stepName = entry.GetStepName(c);
    const std::string& name = stepName.empty() ? entry.m_sTaskName : stepName;
    text += utilities::CutUtf8(name, limit);
    // Steps count from 0 but are shown from 1: step 2 of 5 reads "(3/5)" and step 5 reads
    // "(finished)". A task of 0 steps reads as finished from the start.
    if (c >= s) {
      text += "(finished)";
    } else {
      text += '(';
      text += std::to_string(c + 1);
      text += '/';
      text += std::to_string(s);
      text += ')';
    }
  }
  return text;
}

}  // namespace callbacks
