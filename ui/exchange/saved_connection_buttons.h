#pragma once
// "Edit...", "Add..." and "Remove" of the database dialogs: they run the
// connections dialog on the chosen saved connection, store or delete its
// file, reload the combo with the connection selected and tell the owner.

#include <functional>
#include <string>

#include <QObject>

class QPushButton;
class QWidget;

namespace ui {

class CComboBoxOfDBconnections;

class CSavedConnectionButtons : public QObject {
 public:
  static constexpr int kEditID = 1432;
  static constexpr int kAddID = 1498;
  static constexpr int kRemoveID = 1418;

  // The buttons are children of the dialog; `changed` runs after every
  // change of the folder.
  CSavedConnectionButtons(QWidget& dialog, CComboBoxOfDBconnections& combo, std::string folder,
                          std::function<void()> changed);

  QPushButton* GetEdit() const { return m_pEdit; }
  QPushButton* GetAdd() const { return m_pAdd; }
  QPushButton* GetRemove() const { return m_pRemove; }
  void SetEnabled(bool bIdle, bool bConnection);

  void OnAdd();
  void OnEdit();
  void OnRemove();

 private:
  void Reload(const std::string& selectName);

  QWidget& m_dialog;
  CComboBoxOfDBconnections& m_combo;
  std::string m_strFolder;
  std::function<void()> m_changed;
  QPushButton* m_pEdit;
  QPushButton* m_pAdd;
  QPushButton* m_pRemove;
};

}  // namespace ui
