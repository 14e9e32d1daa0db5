#pragma once
// A web page inside a dialog. The control shows only pages of the address
// its owner navigates to (links to other sites are not followed), runs only
// the script function its owner names, and offers the page no channel into
// the program.
//
// The page is drawn by Qt WebEngine, which maps about a hundred shared
// libraries: it lives in a module of its own (aeolyte_web_browser, beside
// the program) that is loaded on the first page, so that the program, its
// command line above all, starts without it, and a machine without Qt
// WebEngine runs everything else.

#include <functional>
#include <optional>
#include <string>

#include <QWidget>

namespace ui {

class CWeb_browser : public QWidget {
 public:
  using QWidget::QWidget;
  ~CWeb_browser() override = default;

  // Shows the page; an empty address leaves the control blank. Later
  // navigations stay within the address's site.
  virtual void Navigate(const std::string& address) = 0;
  // Calls the page's function of that name without arguments; the answer
  // is its result as a whole number, or none when the page has no such
  // function, it failed or it returned no number. Asynchronous: the answer
  // comes on this thread once the page has run it.
  virtual void CallScriptFunction(const std::string& functionName,
                                  std::function<void(std::optional<long long>)> answer) = 0;
  virtual bool IsLoaded() const = 0;
  // Called on this thread when the browser's page process could not start
  // or ended abnormally, with the reason in words: no page shows any more.
  virtual void SetFailureHandler(std::function<void(const std::string&)> failed) = 0;
};

// A browser in the parent, the module loaded on the first call; null when
// the module or Qt WebEngine cannot be loaded, with the reason in words.
CWeb_browser* MakeWebBrowser(QWidget* pParent, std::string& reason);

// The folder the module is looked for in; empty (the default) is the
// program's own folder. For tests, which live in other folders.
void SetWebBrowserModuleFolder(std::string folder);

// The module's entry: makes a browser in the parent.
using FMakeWebBrowser = CWeb_browser* (*)(QWidget* pParent);
inline constexpr const char* kMakeWebBrowserSymbol = "aeolyte_make_web_browser";
inline constexpr const char* kWebBrowserModuleName = "libaeolyte_web_browser.so";

}  // namespace ui
