#pragma once
// One window application on Qt's offscreen platform for a benchmark
// program's whole run, made on first use.

#include <QApplication>

inline void EnsureOffscreenApplication() {
  struct SEnvironment {
    SEnvironment() {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      // Never destroyed: fixtures kept for the whole run hold widgets, and
      // an application torn down by the exit handlers, after Qt's thread
      // storage, crashes destroying their windows.
      m_pApplication = new QApplication(m_argc, m_argv);
    }
    int m_argc = 1;
    char m_name[16] = "bench";
    char* m_argv[2] = {m_name, nullptr};
    QApplication* m_pApplication = nullptr;
  };
  static SEnvironment environment;
}
