#include "widgets/dialogs/html_help_dialog.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include <deque>
#include <utility>

#include "widgets/control_ids.h"
#include "widgets/dialogs/help_routine.h"

namespace ui {

namespace {

// The topic action of one window, kept as the window's child.
class CHelpTopicOwner final : public QObject {
 public:
  CHelpTopicOwner(QWidget& window, std::function<void()> showHelp) : QObject(&window), m_showHelp(std::move(showHelp)) {}
  void ShowHelpTopic() const { m_showHelp(); }

 private:
  std::function<void()> m_showHelp;
};

CHelpTopicOwner* OwnerOf(const QWidget& window) {
  for (QObject* pChild : window.children()) {
    if (auto* pOwner = dynamic_cast<CHelpTopicOwner*>(pChild)) {
      return pOwner;
    }
  }
  return nullptr;
}

// The owner nearest the top of the widget's shown tree (a dock widget's
// window, not the pages inside it); windows of their own are passed by.
CHelpTopicOwner* FirstOwnerInside(const QWidget& widget) {
  std::deque<const QWidget*> queue{&widget};
  while (!queue.empty()) {
    const QWidget* pWidget = queue.front();
    queue.pop_front();
    if (CHelpTopicOwner* pOwner = OwnerOf(*pWidget)) {
      return pOwner;
    }
    for (QObject* pChild : pWidget->children()) {
      if (pChild->isWidgetType()) {
        const auto* pChildWidget = static_cast<const QWidget*>(pChild);
        if (!pChildWidget->isHidden() && !pChildWidget->isWindow()) {
          queue.push_back(pChildWidget);
        }
      }
    }
  }
  return nullptr;
}

// The owner of the topic of what the user is in at the widget with the
// focus: the nearest owner around it; from a tab bar the current page's;
// from a dock widget (its title bar, its frame) the window it holds; from
// a floating group of tabbed dock widgets the one shown.
CHelpTopicOwner* FindOwner(QWidget& focus) {
  for (QWidget* pWidget = &focus; pWidget != nullptr; pWidget = pWidget->parentWidget()) {
    if (const auto* pTabs = qobject_cast<const QTabWidget*>(pWidget); pTabs != nullptr && pTabs->currentWidget()) {
      if (CHelpTopicOwner* pOwner = OwnerOf(*pTabs->currentWidget())) {
        return pOwner;
      }
    }
    if (CHelpTopicOwner* pOwner = OwnerOf(*pWidget)) {
      return pOwner;
    }
    if (const auto* pDock = qobject_cast<const QDockWidget*>(pWidget)) {
      if (CHelpTopicOwner* pOwner = FirstOwnerInside(*pDock)) {
        return pOwner;
      }
    } else if (pWidget->isWindow() && qobject_cast<const QMainWindow*>(pWidget) == nullptr) {
      std::vector<const QDockWidget*> shown;
      for (const QDockWidget* pDock : pWidget->findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!pDock->isHidden()) {
          shown.push_back(pDock);
        }
      }
      if (shown.size() == 1) {
        if (CHelpTopicOwner* pOwner = FirstOwnerInside(*shown.front())) {
          return pOwner;
        }
      }
    }
  }
  return nullptr;
}

// The window the program last put the user in, while the keys have not
// reached it yet.
QPointer<QWidget>& HelpKeyLead() {
  static QPointer<QWidget> pLead;
  return pLead;
}

// The window whose topic F1 at the widget opens: the window the keys are
// led to, until they reach it or the user turns elsewhere; otherwise the
// widget itself.
QWidget& HelpKeyTarget(QWidget& focus) {
  QPointer<QWidget>& pLead = HelpKeyLead();
  if (!pLead.isNull() && (pLead == &focus || pLead->isAncestorOf(&focus))) {
    pLead = nullptr;
  }
  // A window laid out after the move that put the user in it may be
  // hidden a moment.
  return pLead.isNull() || !pLead->isVisible() ? focus : *pLead;
}

// F1 for every owner: the shortcut stage is claimed (so that no shortcut
// of the windows around takes the key), then the key press opens the topic.
// A click or another key is the user's own turn to a window, and a window
// shown since (a dialog, a message) is where the user is then: F1 is led no
// more.
class CHelpKeyFilter final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
    const QEvent::Type eType = pEvent->type();
    if (eType == QEvent::MouseButtonPress || eType == QEvent::NonClientAreaMouseButtonPress) {
      HelpKeyLead() = nullptr;
      return false;
    }
    if (eType == QEvent::Show && pWatched->isWidgetType()) {
      const auto* pShown = static_cast<const QWidget*>(pWatched);
      const QPointer<QWidget>& pLead = HelpKeyLead();
      if (!pLead.isNull() && pShown->isWindow() && pShown->windowType() != Qt::ToolTip && pShown != pLead->window()) {
        HelpKeyLead() = nullptr;
      }
      return false;
    }
    if ((eType != QEvent::ShortcutOverride && eType != QEvent::KeyPress) || !pWatched->isWidgetType()) {
      return false;
    }
    if (!static_cast<QKeyEvent*>(pEvent)->matches(QKeySequence::HelpContents)) {
      if (eType == QEvent::KeyPress && !static_cast<QKeyEvent*>(pEvent)->isAutoRepeat()) {
        HelpKeyLead() = nullptr;
      }
      return false;
    }
    CHelpTopicOwner* pOwner = FindOwner(HelpKeyTarget(*static_cast<QWidget*>(pWatched)));
    if (pOwner == nullptr) {
      return false;
    }
    if (eType == QEvent::ShortcutOverride) {
      pEvent->accept();
    } else {
      pOwner->ShowHelpTopic();
    }
    return true;
  }
};

void InstallHelpKeyFilter() {
  static QPointer<CHelpKeyFilter> pFilter;
  QCoreApplication* pApplication = QCoreApplication::instance();
  if (pFilter.isNull() && pApplication != nullptr) {
    pFilter = new CHelpKeyFilter(pApplication);
    pApplication->installEventFilter(pFilter);
  }
}

}  // namespace

void ConnectHelpButton(QWidget& window, const std::function<void()>& showHelp) {
  if (auto* pButton = qobject_cast<QAbstractButton*>(FindControl(window, IDHELP))) {
    QObject::connect(pButton, &QAbstractButton::clicked, &window, [showHelp] { showHelp(); });
  }
}

void AddHelpShortcut(QWidget& window, const std::function<void()>& showHelp) {
  InstallHelpKeyFilter();
  delete OwnerOf(window);
  new CHelpTopicOwner(window, showHelp);
}

void LeadHelpKeyTo(QWidget& window) {
  InstallHelpKeyFilter();
  HelpKeyLead() = &window;
}

CHTMLHelpDialog::CHTMLHelpDialog(int nTemplateID, QWidget* pParent) : CSmartDialog(nTemplateID, pParent) {
  AddHelpShortcut(*this, [this] { ShowHelpTopic(); });
}

void CHTMLHelpDialog::ShowHelpTopic() { ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(GetHelpContextID())); }

void CHTMLHelpDialog::AddOkAndHelpButtons(QBoxLayout& layout, bool withCancel) {
  auto* pButtons = new QDialogButtonBox(this);
  QPushButton* pOk = pButtons->addButton(QDialogButtonBox::Ok);
  pOk->setDefault(true);
  SetControlID(*pOk, IDOK);
  if (withCancel) {
    SetControlID(*pButtons->addButton(QDialogButtonBox::Cancel), IDCANCEL);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  QPushButton* pHelp = pButtons->addButton(QDialogButtonBox::Help);
  SetControlID(*pHelp, IDHELP);
  layout.addWidget(pButtons);
  connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
}

bool CHTMLHelpDialog::OnInitDialog() {
  ConnectHelpButton(*this, [this] { ShowHelpTopic(); });
  return false;
}

}  // namespace ui
