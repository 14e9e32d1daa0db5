#pragma once
// For tests of the grids: a parent window that records the grid's window
// messages, an owner that records its calls in order, and the grid itself,
// at a known size, shown offscreen once the test has set its members.

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "grids/ultimate_grid.h"
#include "platform/window_message_recorder_test_helper.h"

// Readable texts in the tests' failure messages.
inline void PrintTo(const QString& text, std::ostream* pStream) { *pStream << '"' << text.toStdString() << '"'; }

namespace ui::testing {

class CRecordingOwner final : public platform::gridkit::CUGCtrl::ICallbackUltimateGrid {
 public:
  void OnGridCellChanged(int row, int col) override {
    m_calls.push_back("cell " + std::to_string(row) + "," + std::to_string(col));
  }
  void OnGridPasteStarting() override { m_calls.emplace_back("paste starting"); }
  void OnGridPasteFinished() override { m_calls.emplace_back("paste finished"); }

  std::vector<std::string> m_calls;
};

template <typename TGrid>
class CGridHost {
 public:
  explicit CGridHost(int width = 400, int height = 300) {
    m_parent.resize(width, height);
    m_pGrid = new TGrid(&m_parent);
    m_pGrid->SetOwner(&m_owner);
    m_pGrid->setGeometry(0, 0, width, height);
  }

  // Shows the grid, which gets its window: the set-up runs.
  TGrid& Create() {
    m_parent.show();
    m_pGrid->CreateGrid();
    return *m_pGrid;
  }

  TGrid& Grid() { return *m_pGrid; }
  QWidget& Parent() { return m_parent; }
  CRecordingOwner& Owner() { return m_owner; }
  // The messages the parent received so far, posted ones included.
  const std::vector<platform::WindowMessage>& Messages() {
    QCoreApplication::sendPostedEvents();
    return m_recorder.m_messages;
  }

 private:
  QWidget m_parent;
  platform::testing::CMessageRecorder m_recorder{m_parent};
  CRecordingOwner m_owner;
  TGrid* m_pGrid;
};

inline QString ClipboardText() { return QApplication::clipboard()->text(); }

}  // namespace ui::testing
