#pragma once
// Pages in a wizard: the sheet fills its window with the active page and
// lays out its own Back and Next buttons centred below it, over a line;
// Finish, Cancel and Help stay hidden. After Back and Next it lets its
// host lay out the host's own controls.

#include <vector>

#include <QWidget>

class QPushButton;

namespace ui {

class CSmartPropertyPage;

inline constexpr int ID_WIZBACK = 12323;
inline constexpr int ID_WIZNEXT = 12324;
inline constexpr int ID_WIZFINISH = 12325;
inline constexpr int IDC_WIZARD_LINE = 12326;

// The dialog around a wizard sheet.
class IWizardSheetHost {
 public:
  // After every page change: the host's controls around the sheet.
  virtual void OnWizardLayout() = 0;
  // Next reached the last page.
  virtual void OnWizardLastPage() = 0;

 protected:
  ~IWizardSheetHost() = default;
};

class CWizardPropertySheet : public QWidget {
 public:
  CWizardPropertySheet(const QString& caption, QWidget* pParent = nullptr);

  // The sheet takes the page.
  void AddPage(CSmartPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_apPages.size()); }
  int GetActiveIndex() const { return m_nActive; }
  bool SetActivePage(int nPage);

  // The button size from the first listed button; the first page shown.
  void InitSheet();
  bool IsInitialized() const { return m_bInitialized; }
  // Pages and buttons to the window; nothing before initialisation.
  void LayOutWizard();

  // The sheet's buttons and line that it places or hides.
  std::vector<int> m_anButtonIDs{ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDC_WIZARD_LINE, 2, 9};
  // Not owned; null tells nobody.
  IWizardSheetHost* m_pHost = nullptr;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;

 private:
  void OnBackOrNext(int nStep);

  std::vector<CSmartPropertyPage*> m_apPages;
  int m_nActive = -1;
  bool m_bInitialized = false;
  QSize m_buttonSize;
};

}  // namespace ui
