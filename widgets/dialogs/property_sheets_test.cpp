/*
 * Exercises the embedded property sheet, the dialog that hosts it and the wizard sheet. Scripted
 * pages count the calls they get and can refuse to be left, while a host dialog of fixed size
 * supplies the numbers for the geometry checks. A modal test first hands a callback to the
 * fixture's scripted prompts and then calls DoModal; the callback inspects and drives the open
 * dialog, and its return value decides the result. The page last used is read from and written to
 * a profile held in memory.
 */
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <vector>

#include "platform/scripted_user_prompts_test_helper.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/dialogs/smart_property_page.h"
#include "widgets/dialogs/wizard_property_sheet.h"
#include "widgets/status/window_layout.h"
#include "widgets/ui_test_helpers.h"

namespace {

// A page that records how it is treated: m_nInits tells whether the sheet has visited it, m_nKills
// how often it was asked to give up its place, and m_bMayLeave is the answer it gives then.
class CPage final : public ui::CSmartPropertyPage {
 public:
  explicit CPage(const char* title) : ui::CSmartPropertyPage(900) { setWindowTitle(QString::fromUtf8(title)); }
  int GetHelpContextID() const override { return 900; }
  bool OnKillActive() override {
    ++m_nKills;
    return m_bMayLeave;
  }
  // Counts first and then runs the base initialisation, so the page still behaves like an ordinary
  // one.
  bool OnInitDialog() override {
    ++m_nInits;
    return ui::CSmartPropertyPage::OnInitDialog();
  }
  int m_nKills = 0;
  int m_nInits = 0;
  bool m_bMayLeave = true;
};

// The host that the geometry checks count from: 400 by 300, with a placeholder at (10, 12) of 300
// by 200 whose place the sheet takes. Pages are added in the constructor, so they are all there
// before DoModal starts; m_apPages keeps them in tab order for the tests.
class CSheetDialog final : public ui::CDlgEmbeddedPropertySheet {
 public:
  explicit CSheetDialog(int nPages) : ui::CDlgEmbeddedPropertySheet(800, 4100, nullptr) {
    resize(400, 300);
    GetPlaceholder()->setGeometry(10, 12, 300, 200);
    for (int n = 0; n < nPages; ++n) {
      m_apPages.push_back(new CPage("Page"));
      GetSheet().AddPage(m_apPages.back());
    }
  }
  int GetHelpContextID() const override { return 800; }
  std::vector<CPage*> m_apPages;
};

class PropertySheets : public ::testing::Test {
 protected:
  PropertySheets() : m_profile("") { ui::SetApplicationPrompts(&m_prompts); }
  // Runs before the members are destroyed, so the application never holds a pointer to prompts
  // that are gone.
  ~PropertySheets() override { ui::SetApplicationPrompts(nullptr); }

  ui::testing::CMemoryProfileApplication m_profile;
  platform::CScriptedUserPrompts m_prompts;
};

// With no page there is no active page to ask, so GetActivePage is null and OK must still end the
// dialog with IDOK.
TEST_F(PropertySheets, AHostWithoutPagesShowsAnEmptySheetAndItsOkCloses) {
  CSheetDialog dialog(0);
  m_prompts.AnswerDialog([](QDialog& shown) {
    auto& host = static_cast<CSheetDialog&>(shown);
    EXPECT_EQ(host.GetSheet().geometry(), QRect(10, 12, 300, 200));
    EXPECT_TRUE(host.GetSheet().isVisible());
    EXPECT_FALSE(host.GetPlaceholder()->isVisible());
    EXPECT_EQ(host.GetSheet().GetActivePage(), nullptr);
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
}

TEST_F(PropertySheets, PagesFollowTheSheetOnlyOnceItIsInitialised) {
  ui::CEmbeddedPropertySheet sheet;
  sheet.resize(300, 200);
  auto* pShown = new CPage("Shown");
  auto* pNever = new CPage("Never shown");
  sheet.AddPage(pShown);
  sheet.AddPage(pNever);
  sheet.show();
  // The page that is never shown is the one to measure: activation cannot have placed it, so a
  // change could come only from the sheet's resizing.
  const QRect before = pNever->geometry();
  sheet.resize(500, 400);
  EXPECT_EQ(pNever->geometry(), before) << "nothing before initialisation";

  // Back to the starting size, so that the resize after InitSheet is a real change, from 300 by
  // 200 to 420 by 330.
  sheet.resize(300, 200);
  sheet.InitSheet();
  sheet.resize(420, 330);
  for (CPage* pPage : {pShown, pNever}) {
    // QRect::right() is left + width - 1, so a margin of 3 in a sheet 420 wide puts the page's
    // last column at 416; the bottom is 326 by the same count.
    EXPECT_EQ(pPage->geometry().right(), 420 - 1 - 3);
    EXPECT_EQ(pPage->geometry().bottom(), 330 - 1 - 3);
    EXPECT_EQ(pPage->geometry().topLeft(), pShown->geometry().topLeft());
  }
  // The tab control keeps the margin of 3 on both sides, hence 6 less than the sheet.
  EXPECT_EQ(sheet.GetTabCtrl()->width(), 420 - 6);
  EXPECT_EQ(pNever->m_nInits, 0) << "only the first page was visited";
}

TEST_F(PropertySheets, TheDialogVisitsEveryPageAndReopensOnThePageLastUsed) {
  // Must be stored before DoModal, which is expected to open on index 2, the last of the three
  // pages, after visiting all of them.
  m_profile.m_values[{"WindowPlacement-Sheets", "ActivePage"}] = "2";
  CSheetDialog dialog(3);
  dialog.m_strPlacementSection = "WindowPlacement-Sheets";
  m_prompts.AnswerDialog([](QDialog& shown) {
    auto& host = static_cast<CSheetDialog&>(shown);
    for (CPage* pPage : host.m_apPages) {
      EXPECT_EQ(pPage->m_nInits, 1) << "every page visited once";
    }
    EXPECT_EQ(host.GetSheet().GetActiveIndex(), 2);
    // A click on the tab itself takes the user's path; the refusal below is tried through
    // SetActivePage instead.
    QTest::mouseClick(host.GetSheet().GetTabCtrl(), Qt::LeftButton, {},
                      host.GetSheet().GetTabCtrl()->tabRect(1).center());
    EXPECT_EQ(host.GetSheet().GetActiveIndex(), 1);
    // A page whose data do not pass keeps its place.
    host.m_apPages[1]->m_bMayLeave = false;
    EXPECT_FALSE(host.GetSheet().SetActivePage(0));
    // The tab control must agree with the sheet: after a refused change it still marks page 1, not
    // the page that was asked for.
    EXPECT_EQ(host.GetSheet().GetTabCtrl()->currentIndex(), 1);
    // Lets the page go again, since OK asks it too and a refusal would hold the dialog open.
    host.m_apPages[1]->m_bMayLeave = true;
    return true;
  });
  const int nKillsBefore = dialog.m_apPages[1]->m_nKills;
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
  EXPECT_GT(dialog.m_apPages[1]->m_nKills, nKillsBefore) << "OK asks the active page";
  EXPECT_EQ((m_profile.m_values[{"WindowPlacement-Sheets", "ActivePage"}]), "1");
}

// A page whose captions need more room than the template gives: the dialog
// grows by what the page lacks, and the buttons under the sheet's right
// half move with its right edge.
TEST_F(PropertySheets, TheDialogGrowsSoThatNoCaptionOfAPageIsCut) {
  CSheetDialog dialog(1);
  auto* pLayout = new QGridLayout(dialog.m_apPages[0]);
  auto* pCaption = new QLabel(QStringLiteral("A caption far longer than the sheet the template gives its pages"),
                              dialog.m_apPages[0]);
  pLayout->addWidget(pCaption, 0, 0);
  auto* pRight = new QPushButton(QStringLiteral("OK"), &dialog);
  // The sheet spans x 10 to 310, so its middle is at 160: this button at 250 belongs to the right
  // half and moves, while the one at 10 stays.
  pRight->setGeometry(250, 230, 60, 20);
  auto* pLeft = new QPushButton(QStringLiteral("Help"), &dialog);
  pLeft->setGeometry(10, 230, 60, 20);
  m_prompts.AnswerDialog([&](QDialog& shown) {
    auto& host = static_cast<CSheetDialog&>(shown);
    // The growth is measured rather than fixed, because the caption's width depends on the font.
    // Dialog and right button must both shift by this same amount, and the y of 230 must not
    // change.
    const int nExtra = host.GetSheet().width() - 300;
    EXPECT_GT(nExtra, 0);
    EXPECT_GE(pCaption->width(), pCaption->sizeHint().width());
    EXPECT_EQ(host.width(), 400 + nExtra);
    EXPECT_EQ(pRight->geometry().topLeft(), QPoint(250 + nExtra, 230));
    EXPECT_EQ(pLeft->geometry().topLeft(), QPoint(10, 230));
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
}

// A sheet that a layout holds in a scroll area: the dialog does not grow
// by the placeholder's rule; the sheet keeps the least size of its most
// demanding page (tabs and margins included) below the area's room, and
// follows that page when its caption grows after the first showing.
TEST_F(PropertySheets, ASheetInAScrollAreaKeepsItsPagesLeastSizeAndScrolls) {
  CSheetDialog dialog(2);
  auto* pLayout = new QGridLayout(dialog.m_apPages[1]);
  auto* pCaption = new QLabel(QStringLiteral("A caption of the second page"), dialog.m_apPages[1]);
  pLayout->addWidget(pCaption, 0, 0);
  auto* pDialogLayout = new QVBoxLayout(&dialog);
  pDialogLayout->addWidget(&ui::MakeBodyScroller(dialog, dialog.GetSheet()));
  m_prompts.AnswerDialog([&](QDialog& shown) {
    auto& host = static_cast<CSheetDialog&>(shown);
    // The long caption is on the second page, so that page has to be the active one before its
    // width means anything.
    host.GetSheet().SetActivePage(1);
    // A minimum size left on the dialog would stop it from shrinking to 120 by 90, and the sheet
    // would never be larger than the area's room.
    host.setMinimumSize(0, 0);
    host.resize(120, 90);
    QCoreApplication::sendPostedEvents();
    const QSize least = host.GetSheet().minimumSizeHint();
    EXPECT_GT(least.width(), pCaption->sizeHint().width());
    EXPECT_GE(host.GetSheet().width(), least.width());
    EXPECT_GE(host.GetSheet().height(), least.height());
    EXPECT_GE(pCaption->width(), pCaption->sizeHint().width()) << "the caption is not cut";
    pCaption->setText(pCaption->text().repeated(3));
    // A new text only posts a layout request, and handling one can post another for the widget
    // around it; several rounds let the change travel from caption to sheet.
    for (int n = 0; n < 3; ++n) {
      QCoreApplication::sendPostedEvents();
    }
    EXPECT_GE(pCaption->width(), pCaption->sizeHint().width()) << "the grown caption is not cut";
    return true;
  });
  EXPECT_EQ(dialog.DoModal(), ui::IDOK);
}

class CWizardHost final : public ui::IWizardSheetHost {
 public:
  void OnWizardLayout() override { ++m_nLayouts; }
  void OnWizardLastPage() override { ++m_nLastPages; }
  int m_nLayouts = 0;
  int m_nLastPages = 0;
};

TEST_F(PropertySheets, TheWizardCentresBackAndNextAndHidesItsOtherButtons) {
  ui::CWizardPropertySheet wizard(QStringLiteral("Text File Import Wizard"));
  CWizardHost host;
  wizard.m_pHost = &host;
  for (const char* title : {"one", "two", "three"}) {
    wizard.AddPage(new CPage(title));
  }
  wizard.resize(400, 300);
  wizard.InitSheet();
  // Children of a window that is not shown all report isVisible() as false, so without this the
  // check for hidden buttons would prove nothing.
  wizard.show();
  QPushButton* pBack = ui::FindControlAs<QPushButton>(wizard, ui::ID_WIZBACK);
  QPushButton* pNext = ui::FindControlAs<QPushButton>(wizard, ui::ID_WIZNEXT);
  ASSERT_EQ(pBack->width(), 75);
  const int h = pBack->height();
  // Back and Next are 75 wide with a gap of 6, together 156; centred in 400 they start at (400 -
  // 156) / 2 = 122, and Next follows at 122 + 75 + 6 = 203. They end 3 above the bottom edge, and
  // the line lies 5 above their top. Repeated after each step, because a page change must not move
  // them or bring the other buttons back.
  auto expectLayout = [&] {
    EXPECT_EQ(pBack->pos(), QPoint(122, 300 - h - 3));
    EXPECT_EQ(pNext->pos(), QPoint(203, 300 - h - 3));
    EXPECT_EQ(ui::FindControl(wizard, ui::IDC_WIZARD_LINE)->y(), 300 - h - 8);
    for (int nID : {ui::ID_WIZFINISH, ui::IDCANCEL, ui::IDHELP}) {
      EXPECT_FALSE(ui::FindControl(wizard, nID)->isVisible()) << nID;
    }
  };
  expectLayout();
  for (int n = 0; n < 2; ++n) {
    pNext->click();
    expectLayout();
  }
  EXPECT_EQ(wizard.GetActiveIndex(), 2);
  EXPECT_EQ(host.m_nLastPages, 1);
  pBack->click();
  expectLayout();
  EXPECT_EQ(wizard.GetActiveIndex(), 1);
  // Two steps forward and one back make three layouts; the first one, from InitSheet, is not
  // reported although the host was already set.
  EXPECT_EQ(host.m_nLayouts, 3);
}

}  // namespace
