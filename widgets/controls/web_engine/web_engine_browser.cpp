// The web page control on Qt WebEngine: the one file of the module
// aeolyte_web_browser, which the program loads on its first page.

#include <unistd.h>

#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>

#include "widgets/controls/web_browser.h"

namespace ui {
namespace {

// Follows links only within the site of the page the owner chose.
class CSameSitePage final : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;
  QUrl m_site;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType /*type*/, bool /*isMainFrame*/) override {
    return m_site.isValid() && url.scheme() == m_site.scheme() && url.host() == m_site.host() &&
           url.port() == m_site.port();
  }
  // No new windows: the page stays where the owner put it.
  QWebEnginePage* createWindow(WebWindowType /*type*/) override { return nullptr; }
};

std::string TerminationReason(QWebEnginePage::RenderProcessTerminationStatus status, int nExitCode) {
  const std::string code = " (exit code " + std::to_string(nExitCode) + ")";
  switch (status) {
    case QWebEnginePage::AbnormalTerminationStatus:
      return "the web page's process ended abnormally" + code;
    case QWebEnginePage::CrashedTerminationStatus:
      return "the web page's process crashed" + code;
    case QWebEnginePage::KilledTerminationStatus:
      return "the web page's process was killed" + code;
    default:
      return {};
  }
}

class CWebEngineBrowser final : public CWeb_browser {
 public:
  explicit CWebEngineBrowser(QWidget* pParent) : CWeb_browser(pParent), m_pView(new QWebEngineView(this)) {
    auto* pPage = new CSameSitePage(m_pView);
    QWebEngineSettings* pSettings = pPage->settings();
    pSettings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    pSettings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    pSettings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    m_pView->setPage(pPage);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pView);
    connect(m_pView, &QWebEngineView::loadFinished, this, [this](bool bOK) { m_bLoaded = bOK; });
    connect(pPage, &QWebEnginePage::renderProcessTerminated, this,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int nExitCode) {
              const std::string reason = TerminationReason(status, nExitCode);
              m_bLoaded = false;
              if (!reason.empty() && m_failed) {
                m_failed(reason);
              }
            });
  }

  void Navigate(const std::string& address) override {
    if (address.empty()) {
      return;
    }
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    static_cast<CSameSitePage*>(m_pView->page())->m_site = url;
    m_bLoaded = false;
    m_pView->load(url);
  }

  void CallScriptFunction(const std::string& functionName,
                          std::function<void(std::optional<long long>)> answer) override {
    // Only a plain identifier is called: the name never becomes other script.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    const QString name = QString::fromStdString(functionName);
    if (!identifier.match(name).hasMatch()) {
      answer(std::nullopt);
      return;
    }
    const QString script = QStringLiteral("(typeof %1 === 'function') ? %1() : undefined").arg(name);
    m_pView->page()->runJavaScript(script, [answer = std::move(answer)](const QVariant& result) {
      bool bNumber = false;
      const double value = result.toDouble(&bNumber);
      if (!result.isValid() || !bNumber || !std::isfinite(value)) {
        answer(std::nullopt);
        return;
      }
      answer(static_cast<long long>(std::llround(value)));
    });
  }

  bool IsLoaded() const override { return m_bLoaded; }

  void SetFailureHandler(std::function<void(const std::string&)> failed) override { m_failed = std::move(failed); }

 private:
  QWebEngineView* m_pView;
  bool m_bLoaded = false;
  std::function<void(const std::string&)> m_failed;
};

}  // namespace
}  // namespace ui

extern "C" __attribute__((visibility("default"))) ui::CWeb_browser* aeolyte_make_web_browser(QWidget* pParent) {
  // Chromium's sandbox refuses to run for the superuser (as in containers)
  // and then ends the whole process; Qt WebEngine's documentation advises
  // running without it there. Read when the first page starts the engine,
  // which is after this.
  if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  }
  return new ui::CWebEngineBrowser(pParent);
}
