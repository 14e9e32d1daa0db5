#pragma once
// The application's context menus, registered once by name before the main
// window loads its state, and shown where the user right-clicks. A chosen
// command goes to the caller's handler, as a command goes to the window
// that owns the menu.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QMenu;
class QPoint;
class QWidget;

namespace ui {

class CContextMenuManager {
 public:
  // One entry of a menu: its command number and text.
  using SItem = std::pair<int, std::string>;

  // Registers the menu of that number under the name; false when the name
  // or the number is taken already.
  bool AddMenu(const std::string& name, int nMenuID, std::vector<SItem> items);
  // The name of a registered menu; empty for another number.
  std::string GetMenuName(int nMenuID) const;
  // The registered entries; none for another number.
  const std::vector<SItem>& GetMenuItems(int nMenuID) const;

  // The menu at the screen point, over the owner; the command chosen goes
  // to onCommand. Null, showing nothing, for a number that is not
  // registered or a menu without entries. The menu deletes itself once
  // closed.
  QMenu* ShowPopupMenu(int nMenuID, const QPoint& screenPoint, QWidget* pOwner,
                       const std::function<void(int)>& onCommand) const;

 private:
  struct SMenu {
    std::string strName;
    std::vector<SItem> items;
  };
  std::map<int, SMenu> m_menus;
};

}  // namespace ui
