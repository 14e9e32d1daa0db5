#pragma once
// The wait cursor over every window of the program for as long as the
// object lives; nested ones stack. Without a window application (the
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
