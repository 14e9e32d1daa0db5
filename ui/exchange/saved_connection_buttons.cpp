/*
 * Connects three buttons to the saved connection files and the combo that lists them. Each handler
 * checks its preconditions, asks the user through a dialog or a question, changes the folder,
 * refills the combo from it and then calls the owner's callback. A cancelled dialog or a refused
 * question returns before the folder is touched.
 */
#include "ui/exchange/saved_connection_buttons.h"

#include <QPushButton>

#include "engine/foundation/files/file_functions.h"
#include "engine/vocabulary/import/db_connection_properties.h"
#include "platform/user_prompts.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_db_connections.h"
#include "widgets/control_ids.h"
#include "ui/exchange/dlg_database_connections.h"
#include "ui/exchange/saved_db_connections.h"

namespace ui {

// The dialog is the QObject parent and so deletes this object. The combo is held by reference and
// has to outlive it, and `changed` must hold a callable, as it is called without a check.
CSavedConnectionButtons::CSavedConnectionButtons(QWidget& dialog, CComboBoxOfDBconnections& combo, std::string folder,
                                                 std::function<void()> changed)
    : QObject(&dialog),
      m_dialog(dialog),
      m_combo(combo),
      m_strFolder(std::move(folder)),
      m_changed(std::move(changed)),
      m_pEdit(MakeButton(&dialog, kEditID, "Edit...")),
      m_pAdd(MakeButton(&dialog, kAddID, "Add...")),
      m_pRemove(MakeButton(&dialog, kRemoveID, "Remove")) {
  connect(m_pEdit, &QPushButton::clicked, this, [this] { OnEdit(); });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
}

// Adding needs only an idle dialog, while editing and removing also need a chosen connection to
// act on.
void CSavedConnectionButtons::SetEnabled(bool bIdle, bool bConnection) {
  m_pAdd->setEnabled(bIdle);
  m_pEdit->setEnabled(bIdle && bConnection);
  m_pRemove->setEnabled(bIdle && bConnection);
}

// The callback comes last, so the owner already sees the refilled list and the new selection.
void CSavedConnectionButtons::Reload(const std::string& selectName) {
  m_combo.FillFromFolder(m_strFolder);
  m_combo.SelectConnectionByName(selectName);
  m_changed();
}

void CSavedConnectionButtons::OnAdd() {
  CDlgDatabaseConnections dialog(CDlgDatabaseConnections::MODE_ADD, {}, &m_dialog);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const aeolyx_engine_lib::SDBConnectionProperties connection = dialog.GetConnectionProperties();
  AddConnectionFile(m_strFolder, connection);
  Reload(connection.m_sName);
}

void CSavedConnectionButtons::OnEdit() {
  if (!m_combo.HasSelectedConnection()) {
    return;
  }
  // Kept for its file path after the dialog closes: the name may have changed, and the path tells
  // which file the edited connection replaces.
  const aeolyx_engine_lib::SDBConnectionProperties original = m_combo.GetSelectedConnection();
  CDlgDatabaseConnections dialog(CDlgDatabaseConnections::MODE_EDIT, original, &m_dialog);
  if (dialog.DoModal() != IDOK) {
    return;
  }
  const aeolyx_engine_lib::SDBConnectionProperties edited = dialog.GetConnectionProperties();
  // Written before the old file goes: a failed write loses nothing.
  ReplaceConnectionFile(m_strFolder, original.m_sFilePath, edited);
  Reload(edited.m_sName);
}

void CSavedConnectionButtons::OnRemove() {
  if (!m_combo.HasSelectedConnection()) {
    return;
  }
  const aeolyx_engine_lib::SDBConnectionProperties connection = m_combo.GetSelectedConnection();
  // Without a path there is no file to delete, so the question is not asked.
  if (connection.m_sFilePath.empty()) {
    return;
  }
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Without prompts nobody can confirm, which counts as a refusal.
  if (pPrompts == nullptr ||
      pPrompts->ShowMessageBox({&m_dialog, "Are you sure you want to remove " + connection.m_sName + "?", {},
                                platform::EMessageBoxButtons::YesNo, platform::EMessageBoxIcon::None}) !=
          platform::EPromptAnswer::Yes) {
    return;
  }
  file_functions::RemoveFile(connection.m_sFilePath);
  // No name is selected here, unlike in Reload, because the connection that was selected is gone.
  m_combo.FillFromFolder(m_strFolder);
  m_changed();
}

}  // namespace ui
