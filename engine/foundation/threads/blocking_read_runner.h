#pragma once
// How engine work that waits on an outside source (a database's execution
// and fetching of rows) keeps its caller alive: a window runs the read on
// a thread of its own while its event loop goes on painting and answering
// its buttons. Engine work without a runner reads on its own thread.

#include <functional>

namespace callbacks {

class IBlockingReadRunner {
 public:
  virtual ~IBlockingReadRunner() = default;

  // Returns once `read` has returned, passing on what it threw. `read`
  // runs on another thread and touches only what its caller handed it
  // (plain data, the outside source's handles); `whileWaiting` runs on the
  // calling thread now and then until then, for progress and for passing a
  // cancel on to the source.
  virtual void RunBlockingRead(const std::function<void()>& read, const std::function<void()>& whileWaiting) = 0;
};

}  // namespace callbacks
