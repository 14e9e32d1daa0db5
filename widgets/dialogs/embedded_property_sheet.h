#pragma once
// Property pages in a sheet that lives as a child window of its dialog, in
// the place of a placeholder control of the dialog's template, so that the
// dialog keeps its own buttons, help and placement. The sheet fits its tab
// strip and every page to its window once it is initialised, and, given a
// profile section, reopens on the page last used.

#include <string>
#include <vector>

#include <QWidget>

#include "widgets/dialogs/html_help_dialog.h"

class QLabel;

namespace ui {

class CSmartPropertyPage;
class CSmartTabCtrl;

class CEmbeddedPropertySheet : public QWidget {
 public:
  explicit CEmbeddedPropertySheet(QWidget* pParent = nullptr);
  ~CEmbeddedPropertySheet() override;

  // The sheet takes the page; pages are added before the sheet is
  // initialised.
  void AddPage(CSmartPropertyPage* pPage);
  int GetPageCount() const { return static_cast<int>(m_apPages.size()); }
  CSmartPropertyPage* GetPage(int nPage) const;
  int GetActiveIndex() const { return m_nActive; }
  // Null without pages.
  CSmartPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
  // False when the page does not exist or the active page keeps its place.
  bool SetActivePage(int nPage);

  // One row of tabs that scrolls, or rows stacked.
  void EnableStackedTabs(bool bStacked);
  CSmartTabCtrl* GetTabCtrl() const { return m_pTabCtrl; }

  // Lays out the tabs and pages, visits every page once when asked to, and
  // opens the page last used (or the first).
  void InitSheet();
  bool IsInitialized() const { return m_bInitialized; }
  // Tabs and pages to the window's size; nothing before initialisation.
  virtual void FitPagesToWindow();
  // The tab strip's and the most demanding page's least sizes with the
  // sheet's margins, so that a layout never squeezes a page below what
  // its texts need.
  QSize minimumSizeHint() const override;

  // Every page is made active once at initialisation, so that every page
  // has loaded its controls from the start.
  bool m_bActivateAllPages = false;
  // Where the page last used is kept: the section (empty keeps none) and
  // the entry.
  std::string m_strPageSection;
  std::string m_strPageEntry = kActivePageEntry;

  static constexpr const char* kActivePageEntry = "ActivePage";

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  // A page's least size changed: the sheet's with it, for the layout that
  // holds the sheet.
  bool event(QEvent* pEvent) override;

 private:
  CSmartTabCtrl* m_pTabCtrl;
  std::vector<CSmartPropertyPage*> m_apPages;
  int m_nActive = -1;
  bool m_bInitialized = false;
};

// A dialog that hosts one embedded sheet in the place of its placeholder.
// Subclasses add their pages and place the placeholder in their
// constructors; the sheet is made in OnInitDialog.
class CDlgEmbeddedPropertySheet : public CHTMLHelpDialog {
 public:
  CDlgEmbeddedPropertySheet(int nTemplateID, int nPlaceholderID, QWidget* pParent);

  CEmbeddedPropertySheet& GetSheet() { return *m_pSheet; }
  // With a page key the sheet keeps its page under "PropertySheets" by
  // that key instead of under the placement section.
  std::string m_strPageKey;
  static constexpr const char* kPageKeySection = "PropertySheets";
  QLabel* GetPlaceholder() const { return m_pPlaceholder; }
  int GetPlaceholderID() const { return m_nPlaceholderID; }

  // The active page gets its OnKillActive (its answer is not looked at),
  // then the dialog accepts.
  void accept() override;

 protected:
  // The sheet in the placeholder's place, opened on the page last used
  // when the dialog keeps a placement.
  bool OnInitDialog() override;
  // Grows the dialog by what its most demanding page lacks; again after a
  // page made later, by what is still lacking.
  void GrowToFitPages();

 private:

  QLabel* m_pPlaceholder;
  CEmbeddedPropertySheet* m_pSheet;
  int m_nPlaceholderID;
};

}  // namespace ui
