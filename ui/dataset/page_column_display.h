#pragma once
// The base of the four pages of the column display settings dialog: each
// edits one part of the dialog's settings in place, writing every change
// back at once, and tells the dialog when its control states changed.

#include "engine/model/display/column_display_settings.h"
#include "widgets/dialogs/smart_property_page.h"

class QListWidget;
class QPushButton;

namespace ui {

class CDlgColumnDisplaySettings;

class CPageColumnDisplay : public CSmartPropertyPage {
 public:
  CPageColumnDisplay(int nTemplateID, const char* szCaption, aeolyx_engine_lib::CColumnDisplaySettings& settings,
                     bool bReadOnly, CDlgColumnDisplaySettings& dialog);

  int GetHelpContextID() const override { return GetTemplateID(); }
  // Whether the page was shown once, so that its controls hold values.
  bool IsCreated() const { return m_bCreated; }

  // The settings into the controls, and the controls into the settings.
  virtual void LoadData() = 0;
  virtual void SaveData() = 0;
  virtual void UpdateControlStates() = 0;

 protected:
  bool OnInitDialog() override;
  // The dialog recomputes its status once the current event is handled.
  void NotifyDialog();
  // The part takes the edited copy when they differ, and the settings are
  // then the user's own.
  template <typename TPart>
  void StoreIfChanged(TPart& stored, const TPart& edited) {
    if (!(stored == edited)) {
      stored = edited;
      m_settings.m_bIsDefault = false;
    }
  }

  aeolyx_engine_lib::CColumnDisplaySettings& m_settings;
  const bool m_bReadOnly;
  CDlgColumnDisplaySettings& m_dialog;

 private:
  bool m_bCreated = false;
};

// An "Up" or "Dn" button of a list with an arrow of the style.
QPushButton* MakeMoveButton(QWidget* pParent, int nID, bool bUp);
// The list emptied and refilled with (text, item data) items, the
// remembered row selected, without reporting the change.
void FillListWithSelection(QListWidget& list, const std::vector<std::pair<std::string, int>>& items, int nSelection);
// The selected row; -1 for none.
int GetListSelection(const QListWidget& list);
// The entries at the selected row and its neighbour (up or down) swap
// places; the target row, or -1 when the move is not possible.
template <typename T>
int MoveEntry(std::vector<T>& entries, int nSelected, bool bUp) {
  const int nTarget = bUp ? nSelected - 1 : nSelected + 1;
  if (nSelected < 0 || nTarget < 0 || nTarget >= static_cast<int>(entries.size())) {
    return -1;
  }
  std::swap(entries[static_cast<std::size_t>(nSelected)], entries[static_cast<std::size_t>(nTarget)]);
  return nTarget;
}

}  // namespace ui
