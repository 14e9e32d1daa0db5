#pragma once
// For the tests of a connect the user cancels: a server that never answers
// (or answers and holds the read that follows), and the user who waits for
// the progress window and clicks its Cancel, or closes the window instead.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/io/database/test_read_gate.h"
#include "widgets/status/popup_status.h"
#include "ui/exchange/connect_runner.h"

namespace ui::testing {

// A server on the loopback that takes connections and never says a word:
// a driver connecting to it waits for its greeting until its time-out, or
// until the server goes (its queued connections are then reset).
class CSilentServer {
 public:
  CSilentServer() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_socket, 4) != 0 || getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      ADD_FAILURE() << "no listening socket on the loopback";
      return;
    }
    m_nPort = ntohs(address.sin_port);
  }
  ~CSilentServer() { Close(); }
  CSilentServer(const CSilentServer&) = delete;
  CSilentServer& operator=(const CSilentServer&) = delete;
  int GetPort() const { return m_nPort; }
  void Close() {
    if (m_socket >= 0) {
      close(m_socket);
      m_socket = -1;
    }
  }

 private:
  int m_socket;
  int m_nPort = 0;
};

// Clicks the Cancel of the first progress window that offers it (or, told
// to, closes `window` then, as its title bar's close does), once `ready`
// holds where given, noting its text and whether `window` was disabled
// meanwhile. A wait that outlasts a minute fails, and `giveUp` (the
// server's going) ends it.
class CCancellingUser {
 public:
  enum class EAnswer { CANCEL, CLOSE_WINDOW };
  CCancellingUser(QWidget& window, CSilentServer& server, EAnswer answer = EAnswer::CANCEL)
      : CCancellingUser(window, [&server] { server.Close(); }, answer) {}
  CCancellingUser(QWidget& window, std::function<void()> giveUp, EAnswer answer,
                  std::function<bool()> ready = {})
      : m_start(std::chrono::steady_clock::now()) {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this, &window, giveUp, answer, ready] {
      if (std::chrono::steady_clock::now() - m_start > std::chrono::seconds(60)) {
        ADD_FAILURE() << (m_bCancelled ? "the window's wait to end after Cancel"
                                       : "the progress window with an enabled Cancel to show");
        m_timer.stop();
        giveUp();
        return;
      }
      if (ready && !ready()) {
        return;
      }
      for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        auto* pStatus = dynamic_cast<CDlgPopUpStatus*>(pWindow);
        if (!m_bCancelled && pStatus != nullptr && pStatus->isVisible() && pStatus->GetCancelButton() != nullptr &&
            pStatus->GetCancelButton()->isVisible() && pStatus->GetCancelButton()->isEnabled()) {
          m_progress = pStatus->GetStatusLabel()->text().toStdString();
          m_bWindowDisabled = !window.isEnabled();
          m_bCancelled = true;
          if (answer == EAnswer::CLOSE_WINDOW) {
            window.close();
          } else {
            QTest::mouseClick(pStatus->GetCancelButton(), Qt::LeftButton);
          }
          return;
        }
      }
    });
    m_timer.start();
  }

  void Stop() { m_timer.stop(); }
  const std::string& GetProgress() const { return m_progress; }
  bool SawWindowDisabled() const { return m_bWindowDisabled; }

 private:
  QTimer m_timer;
  std::chrono::steady_clock::time_point m_start;
  std::string m_progress;
  bool m_bWindowDisabled = false;
  bool m_bCancelled = false;
};

// Runs `action` of `window` while the user answers its connect's progress
// window: the window told that it connects and took nothing else
// meanwhile, answers again once `action` returned, and left the connect
// to go on alone on `runner`; a window the user closed closes.
inline void AnswerTheConnect(QWidget& window, CSilentServer& server, CCancellingUser::EAnswer answer,
                             const std::function<void()>& action, const CWorkerConnectRunner& runner,
                             const std::string& name) {
  CCancellingUser user(window, server, answer);
  action();
  user.Stop();
  EXPECT_EQ(user.GetProgress(), "Connecting to the database...") << name;
  EXPECT_TRUE(user.SawWindowDisabled()) << name << ": the window takes nothing else while it waits";
  EXPECT_TRUE(window.isEnabled()) << name;
  EXPECT_GE(runner.GetRunningWorkers(), 1) << name << ": the cancelled connect goes on alone";
  if (answer == CCancellingUser::EAnswer::CLOSE_WINDOW) {
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 30000)) << name << ": the window closes";
  } else {
    EXPECT_TRUE(window.isVisible()) << name;
  }
}

// Runs `action` of `window` while the server holds the read behind `gate`
// after the connect: the user cancels the progress window once the read
// is held there; the window told that it connects, took nothing else
// meanwhile and answers again, the read left held on the server.
inline void CancelTheHeldRead(QWidget& window, aeolyx_engine_lib::CTestReadGate& gate,
                              const std::function<void()>& action) {
  CCancellingUser user(window, [&gate] { gate.Open(); }, CCancellingUser::EAnswer::CANCEL,
                       [&gate] { return gate.ReadsHeld() == 1; });
  action();
  user.Stop();
  EXPECT_EQ(user.GetProgress(), "Connecting to the database...");
  EXPECT_TRUE(user.SawWindowDisabled()) << "the window takes nothing else while the server holds the read";
  EXPECT_EQ(gate.ReadsHeld(), 1) << "the server still holds the read";
  EXPECT_TRUE(window.isEnabled());
}

inline constexpr const char* kMariaDbDriver = "/usr/lib/x86_64-linux-gnu/odbc/libmaodbc.so";

// The connection string of the driver to `server`, with time-outs far
// beyond a test's own waits: only the server's going ends the connect.
inline std::string SilentServerConnectionString(const CSilentServer& server) {
  return std::string("DRIVER={") + kMariaDbDriver + "};SERVER=127.0.0.1;PORT=" +
         std::to_string(server.GetPort()) + ";CONN_TIMEOUT=300;READ_TIMEOUT=300;WRITE_TIMEOUT=300;";
}

}  // namespace ui::testing
