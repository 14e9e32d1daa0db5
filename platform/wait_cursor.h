#pragma once
// The wait cursor over every window of the program for as long as the
// object lives; one made while the wait cursor shows leaves it as it is,
// and the outermost one takes it away. Without a window application (the
// command-line mode, tests without windows) it does nothing.

namespace platform {

class CWaitCursor {
 public:
  CWaitCursor();
  CWaitCursor(const CWaitCursor&) = delete;
  CWaitCursor& operator=(const CWaitCursor&) = delete;
  ~CWaitCursor();

 private:
  bool m_bShown;
};

}  // namespace platform
