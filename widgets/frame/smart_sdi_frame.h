#pragma once
// The base of the main frame: it restores the frame's placement (normal
// rectangle, minimised, maximised) and the layout of its bars from the
// settings profile the first time the frame is activated, and saves both
// when the frame is destroyed. Without an installed profile it keeps
// nothing.

#include <QMainWindow>

namespace ui {

class CSmartSDIFrame : public QMainWindow {
 public:
  // How an activation shows the frame; Default shows a hidden frame and
  // restores a minimised one.
  enum class EShowCommand { Default, Normal, Minimized, Maximized };

  explicit CSmartSDIFrame(QWidget* pParent = nullptr);
  ~CSmartSDIFrame() override;

  // The first activation restores the saved placement and swallows the
  // next one; every later one shows the frame as asked and brings it to
  // the front.
  virtual void ActivateFrame(EShowCommand showCommand = EShowCommand::Default);

  // Saves the placement when that is switched on and the frame was ever
  // shown (a frame that never showed would overwrite the stored placement
  // with one nobody saw); once, also when the frame is destroyed later.
  void OnDestroy();

 protected:
  // The three switches; a derived frame sets them in its constructor.
  bool m_bRestorePending = true;
  bool m_bSkipNextActivation = false;
  bool m_bSaveOnDestroy = true;

 protected:
  void showEvent(QShowEvent* pEvent) override;

 private:
  void RestorePlacement();
  void ShowAndActivate(EShowCommand showCommand);

  bool m_bShown = false;
  bool m_bDestroyed = false;
};

}  // namespace ui
