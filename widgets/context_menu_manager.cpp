/*
 * Keeps context menus in a map by number and builds a Qt popup from one on demand. Registration
 * refuses duplicates, lookups answer unknown numbers with empty results, and showing a menu relies
 * on that empty answer.
 */
#include "widgets/context_menu_manager.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace ui {

bool CContextMenuManager::AddMenu(const std::string& name, int nMenuID, std::vector<SItem> items) {
  // The map is keyed by number, so a taken name can only be found by scanning the entries.
  const bool bNameTaken =
      std::any_of(m_menus.begin(), m_menus.end(), [&name](const auto& menu) { return menu.second.strName == name; });
  if (bNameTaken || m_menus.contains(nMenuID)) {
    return false;
  }
  m_menus.emplace(nMenuID, SMenu{name, std::move(items)});
  return true;
}

std::string CContextMenuManager::GetMenuName(int nMenuID) const {
  const auto it = m_menus.find(nMenuID);
  return it != m_menus.end() ? it->second.strName : std::string();
}

const std::vector<CContextMenuManager::SItem>& CContextMenuManager::GetMenuItems(int nMenuID) const {
  // Static because a reference is returned: it must outlive the call.
  static const std::vector<SItem> none;
  const auto it = m_menus.find(nMenuID);
  return it != m_menus.end() ? it->second.items : none;
}

QMenu* CContextMenuManager::ShowPopupMenu(int nMenuID, const QPoint& screenPoint, QWidget* pOwner,
                                          const std::function<void(int)>& onCommand) const {
  const std::vector<SItem>& items = GetMenuItems(nMenuID);
  // Covers an unregistered number and a registered menu without entries alike.
  if (items.empty()) {
    return nullptr;
  }
  auto* pMenu = new QMenu(pOwner);
  pMenu->setAttribute(Qt::WA_DeleteOnClose);
  for (const auto& [nCommand, text] : items) {
    QAction* pAction = pMenu->addAction(QString::fromStdString(text));
    // The handler is captured by copy: popup() returns before the user chooses, when the caller's
    // function object may be gone.
    QObject::connect(pAction, &QAction::triggered, pMenu, [onCommand, nCommand = nCommand] { onCommand(nCommand); });
  }
  pMenu->popup(screenPoint);
  return pMenu;
}

}  // namespace ui
