#include "widgets/controls/web_browser.h"

#include <QRegularExpression>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <cmath>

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

}  // namespace

CWeb_browser::CWeb_browser(QWidget* pParent) : QWidget(pParent), m_pView(new QWebEngineView(this)) {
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
}

CWeb_browser::~CWeb_browser() = default;

void CWeb_browser::Navigate(const std::string& address) {
  if (address.empty()) {
    return;
  }
  const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
  static_cast<CSameSitePage*>(m_pView->page())->m_site = url;
  m_bLoaded = false;
  m_pView->load(url);
}

void CWeb_browser::CallScriptFunction(const std::string& functionName,
                                      std::function<void(std::optional<long long>)> answer) {
  // Only a plain identifier is called: the name never becomes other script.
  static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
  const QString name = QString::fromStdString(functionName);
  if (!identifier.match(name).hasMatch()) {
    answer(std::nullopt);
    return;
  }
  const QString script =
      QStringLiteral("(typeof %1 === 'function') ? %1() : undefined").arg(name);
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

}  // namespace ui
