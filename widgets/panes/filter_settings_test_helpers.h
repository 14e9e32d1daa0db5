#pragma once
// For tests of the filter panel: a workbook of one or two masts with a
// speed and a direction column, a host window that records the panel's
// change messages, and the panel made, created, shown and refreshed as a
// filtered window does it.

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "engine/model/filters/filter_criteria.h"
#include "engine/model/workbook/model_write_key_test_helpers.h"
#include "engine/model/workbook/workbook_test_helpers.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/window_message_event.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"

namespace ui::testing {

// One year of ten-minute steps from 1 March 2016.
inline constexpr std::uint64_t kMastSteps = 365 * 144;

inline aeolyx_engine_lib::CDataset& AddMast(aeolyx_engine_lib::CWorkbook& workbook, const std::string& id,
                                            const char* start, std::uint64_t steps) {
  using aeolyx_engine_lib::EMeasurementType;
  auto& dataset = aeolyx_engine_lib::testing::AddDataset(workbook, id, start, steps);
  auto& speed = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "s80",
                                                      aeolyx_engine_lib::ToCode(EMeasurementType::HWS), 1, 80.0f);
  speed.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_sUnits = "m/s";
  auto& direction = aeolyx_engine_lib::testing::AddColumn(*dataset.m_pDataFrame, "d78",
                                                          aeolyx_engine_lib::ToCode(EMeasurementType::WD), 1, 78.0f);
  direction.GetUnitsForWriting(aeolyx_engine_lib::TestWriteKey()).m_sUnits = "deg";
  return dataset;
}

// Records the filter-changed messages it gets, with their criteria.
class CRecordingHost final : public QWidget {
 public:
  CRecordingHost() { resize(400, 500); }
  bool event(QEvent* pEvent) override {
    if (platform::CWindowMessageEvent* pMessage = platform::AsWindowMessage(pEvent)) {
      if (pMessage->GetMessage() == platform::WM_FILTER_SETTINGS_CHANGED) {
        m_apCriteria.push_back(reinterpret_cast<const aeolyx_engine_lib::CFilterCriteria*>(pMessage->GetWParam()));
        return true;
      }
    }
    return QWidget::event(pEvent);
  }
  std::vector<const aeolyx_engine_lib::CFilterCriteria*> m_apCriteria;
};

struct SPanel {
  explicit SPanel(aeolyx_engine_lib::CWorkbook& workbook) {
    auto pCriteria = std::make_unique<aeolyx_engine_lib::CFilterCriteria>(workbook);
    m_pPanel = std::make_unique<CSubdlgFilterSettings>(&workbook, pCriteria, &m_host);
    m_pPanel->CreateSubdialog();
    m_host.show();
    m_pPanel->show();
    platform::SendWindowMessage(m_pPanel.get(), platform::WMU_DATASET_LIST_CHANGED);
  }
  template <class TControl>
  TControl& Control(int nID) const {
    return *dynamic_cast<TControl*>(FindControl(*m_pPanel, nID));
  }
  CSubdlgFilterSettings& operator*() const { return *m_pPanel; }
  CSubdlgFilterSettings* operator->() const { return m_pPanel.get(); }
  const aeolyx_engine_lib::CFilterCriteria& Criteria() const { return *m_pPanel->GetFilterCriteria(); }

  CRecordingHost m_host;
  std::unique_ptr<CSubdlgFilterSettings> m_pPanel;
};

// As the user does it: the box toggled with the space bar.
inline void Toggle(QWidget& box) { QTest::keyClick(&box, Qt::Key_Space); }

// The entry with the item data chosen with the keyboard, one step at a time
// from the first entry; false when no entry carries it.
inline bool Choose(CComboBoxOfIntegers& combo, std::int64_t itemData) {
  int target = -1;
  for (int n = 0; n < combo.count(); ++n) {
    if (combo.GetItemData(n) == itemData) {
      target = n;
      break;
    }
  }
  if (target < 0) {
    return false;
  }
  QTest::keyClick(&combo, Qt::Key_Home);
  for (int n = combo.currentIndex(); n < target; ++n) {
    QTest::keyClick(&combo, Qt::Key_Down);
  }
  return combo.currentIndex() == target;
}

// The text typed over the edit's own, then the edit left.
inline void Type(QWidget& edit, const char* text) {
  QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&edit, text);
  QFocusEvent focusOut(QEvent::FocusOut);
  QApplication::sendEvent(&edit, &focusOut);
}

inline std::int64_t Chosen(const CComboBoxOfIntegers& combo) {
  std::int64_t value = -999;
  combo.GetSelectedItemData(value);
  return value;
}

}  // namespace ui::testing
