/*
 * Carries a main frame's placement and bar layout from one run to the next through the
 * application's profile. The first ActivateFrame reads them back before the frame shows, and
 * OnDestroy writes them, at the latest from the destructor. A few flags steer this: one activation
 * is spent on restoring, one is skipped, and a save needs a frame that was shown.
 */
#include "widgets/frame/smart_sdi_frame.h"

#include <QByteArray>
#include <optional>
#include <string>

#include "platform/profile_store.h"
#include "platform/window_placement.h"
#include "widgets/application_services.h"

namespace ui {

namespace {

// Where the layout of the frame's bars and panes is kept, as the base64
// form of the window's own state record.
constexpr const char* kBarStateSection = "Workspace";
constexpr const char* kBarStateEntry = "BarState";

}  // namespace

CSmartSDIFrame::CSmartSDIFrame(QWidget* pParent) : QMainWindow(pParent) {}

// The derived part is gone by now, but QMainWindow and its child toolbars still exist, so their
// state can still be read.
CSmartSDIFrame::~CSmartSDIFrame() { OnDestroy(); }

void CSmartSDIFrame::ActivateFrame(EShowCommand showCommand) {
  if (m_bRestorePending) {
    // The caller's show command is dropped here: the stored state decides how the frame first
    // appears.
    m_bRestorePending = false;
    m_bSkipNextActivation = true;
    RestorePlacement();
    return;
  }
  if (m_bSkipNextActivation) {
    m_bSkipNextActivation = false;
    return;
  }
  ShowAndActivate(showCommand);
}

void CSmartSDIFrame::RestorePlacement() {
  const platform::CProfileStore* pProfile = GetApplicationProfile();
  if (pProfile == nullptr) {
    ShowAndActivate(EShowCommand::Default);
    return;
  }
  const std::string barState = pProfile->ReadProfileString(kBarStateSection, kBarStateEntry, "");
  if (!barState.empty()) {
    // restoreState matches toolbars and docks by object name, so a derived frame must have created
    // and named them before the first activation.
    restoreState(QByteArray::fromBase64(QByteArray::fromStdString(barState)));
  }
  // The first start has no "Rect": the frame takes most of the screen it
  // starts on, centred, instead of the form's small rectangle in a corner.
  if (pProfile->ReadProfileString(platform::kFramePlacementSection, "Rect", "").empty()) {
    platform::PlaceOnItsScreenFirstTime(*this);
    show();
    raise();
    activateWindow();
    return;
  }
  const std::optional<platform::SWindowPlacement> placement =
      platform::ReadWindowPlacement(*pProfile, platform::kFramePlacementSection, platform::kFramePlacementForm);
  platform::ApplyWindowPlacement(*this, *placement);
  show();
  // A frame stored as minimised comes back as an icon, so it is not raised or given the focus.
  if (!placement->bMinimized) {
    raise();
    activateWindow();
  }
}

void CSmartSDIFrame::ShowAndActivate(EShowCommand showCommand) {
  switch (showCommand) {
    case EShowCommand::Default:
      if (isMinimized()) {
        // Clears only the minimised bit, so a frame minimised from maximised returns maximised;
        // showNormal() would lose that.
        setWindowState(windowState() & ~Qt::WindowMinimized);
      }
      show();
      break;
    case EShowCommand::Normal:
      showNormal();
      break;
    case EShowCommand::Minimized:
      showMinimized();
      // Returns instead of breaking, to skip the raise and activation below.
      return;
    case EShowCommand::Maximized:
      showMaximized();
      break;
  }
  raise();
  activateWindow();
}

void CSmartSDIFrame::showEvent(QShowEvent* pEvent) {
  // Stays set when the frame is hidden again, so a frame that was shown once still saves.
  m_bShown = true;
  QMainWindow::showEvent(pEvent);
}

void CSmartSDIFrame::OnDestroy() {
  if (m_bDestroyed) {
    return;
  }
  // Set before the checks below, so the first call settles the matter: if it saves nothing, a
  // later one does not either.
  m_bDestroyed = true;
  platform::CProfileStore* pProfile = GetApplicationProfile();
  if (!m_bSaveOnDestroy || !m_bShown || pProfile == nullptr) {
    return;
  }
  platform::SaveWindowPlacement(*this, *pProfile, platform::kFramePlacementSection, platform::kFramePlacementForm);
  pProfile->WriteProfileString(kBarStateSection, kBarStateEntry, saveState().toBase64().toStdString());
}

}  // namespace ui
