#pragma once
// The bounded message pump with which work on the user-interface thread
// keeps windows responsive, and the restriction that keeps the rest of the
// program out of that work while it pumps.

#include <cstddef>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace platform {

// Dispatches what is waiting for the calling (user-interface) thread and
// returns without waiting for more: the window messages posted before the
// call, at most maxMessages of them (the rest stay queued in their order,
// ahead of later posts, for the next pump or the event loop), and the
// painting, input and timer events waiting at the call. Messages posted
// while it dispatches wait for the next pump.
void PumpMessages(std::size_t maxMessages = 100);

// Paints now what waits to be painted in the widget's window, and only
// that: nothing when nothing changed since the last painting.
void UpdateWindow(QWidget& widget);

// While a restriction lives on the user-interface thread, its pumps let
// through only what belongs to the allowed windows (and their children),
// and painting: user input, shortcuts, drops and close requests meant for
// any other window are dropped, as a modal window drops them; window
// messages for other receivers are held back and posted again, in their
// order, when the restriction ends. A modal window opened from inside a
// pump runs unrestricted. An inner restriction replaces the outer one while
// it lives.
class CPumpRestriction {
 public:
  explicit CPumpRestriction(std::vector<QObject*> allowedWindows);
  CPumpRestriction(const CPumpRestriction&) = delete;
  CPumpRestriction& operator=(const CPumpRestriction&) = delete;
  ~CPumpRestriction();

  struct SImpl;

 private:
  std::unique_ptr<SImpl> m_pImpl;
};

}  // namespace platform
