#pragma once
// A web page inside a dialog, on Qt WebEngine. The control shows only pages
// of the address its owner navigates to (links to other sites are not
// followed), runs only the script function its owner names, and offers the
// page no channel into the program.

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

class QWebEngineView;

namespace ui {

class CWeb_browser : public QWidget {
 public:
  explicit CWeb_browser(QWidget* pParent = nullptr);
  ~CWeb_browser() override;

  // Shows the page; an empty address leaves the control blank. Later
  // navigations stay within the address's site.
  void Navigate(const std::string& address);
  // Calls the page's function of that name without arguments; the answer
  // is its result as a whole number, or none when the page has no such
  // function, it failed or it returned no number. Asynchronous: the answer
  // comes on this thread once the page has run it.
  void CallScriptFunction(const std::string& functionName,
                          std::function<void(std::optional<long long>)> answer);
  bool IsLoaded() const { return m_bLoaded; }

 private:
  QWebEngineView* m_pView;
  bool m_bLoaded = false;
};

}  // namespace ui
