#pragma once
// One window application on Qt's offscreen platform for a benchmark
// program's whole run, made on first use.

#include <QApplication>
#include <memory>

inline void EnsureOffscreenApplication() {
  struct SEnvironment {
    SEnvironment() {
      qputenv("QT_QPA_PLATFORM", "offscreen");
      m_pApplication = std::make_unique<QApplication>(m_argc, m_argv);
    }
    int m_argc = 1;
    char m_name[16] = "bench";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_pApplication;
  };
  static SEnvironment environment;
}
