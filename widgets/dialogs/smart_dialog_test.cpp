/*
 * Drives the dialog base, its tab bar and tooltip helper, and the help system through real Qt
 * widgets with simulated clicks and keys. Placement tests write a rectangle to the test services'
 * profile, show a dialog and compare its geometry, or let the dialog go and read what it stored.
 * Help tests set a help file path and a page opener, then compare the pages the opener received or
 * the warnings the scripted prompts recorded. The path and the opener outlive a single dialog, so
 * tests that set them also clear them. Answers to message boxes are queued before the action that
 * raises the box.
 */
#include "widgets/dialogs/smart_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_placement.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/help_routine.h"
#include "widgets/dialogs/html_help_dialog.h"
#include "widgets/dialogs/smart_controls.h"
#include "widgets/dialogs/smart_property_page.h"

namespace ui {
namespace {

constexpr const char* kTestPlacementSection = "WindowPlacement-Test";

// The button carries IDHELP, which is how the tests find it and how a click is known as a help
// request. Context 628 matches the first row of the table that HelpPages writes, so its topic
// there is configure-dataset.html.
class CTestHelpDialog final : public CHTMLHelpDialog {
 public:
  explicit CTestHelpDialog(QWidget* pParent = nullptr) : CHTMLHelpDialog(628, pParent) {
    auto* pHelp = new QPushButton(QStringLiteral("Help"), this);
    SetControlID(*pHelp, IDHELP);
  }
  int GetHelpContextID() const override { return 628; }
};

struct SPlacementCase {
  const char* szRect;
  bool bResizable;
  QRect expected;
};

class SmartDialogPlacement : public ::testing::TestWithParam<SPlacementCase> {};

// The order matters: the profile entry and the section name must be in place before show(),
// because the first showing restores the placement and sets m_bPlacementRestored, after which
// later showings skip that step.
TEST_P(SmartDialogPlacement, RestoresTheStoredRectangleOnceAtTheFirstShowing) {
  const SPlacementCase& c = GetParam();
  testing::CTestApplicationServices services;
  services.Profile().WriteProfileString(kTestPlacementSection, "Rect", c.szRect);
  CSmartDialog dialog(600, nullptr);
  dialog.resize(200, 100);
  if (!c.bResizable) {
    dialog.setFixedSize(200, 100);
  }
  dialog.m_strPlacementSection = kTestPlacementSection;
  dialog.show();
  EXPECT_TRUE(dialog.m_bPlacementRestored);
  EXPECT_EQ(dialog.geometry(), c.expected);
}

// The four numbers are left, top, right and bottom, so "0050 0060 0700 0500" gives a width of 700
// - 50 = 650 and a height of 500 - 60 = 440. In the last case the left edge reads as 0, which
// makes the width 700; the window is then shifted right by the frame margin without being
// narrowed.
INSTANTIATE_TEST_SUITE_P(Rects, SmartDialogPlacement,
                         ::testing::Values(SPlacementCase{"0050 0060 0700 0500", true, QRect(50, 60, 650, 440)},
                                           // A dialog of fixed size moves and keeps its size.
                                           SPlacementCase{"0050 0060 0700 0500", false, QRect(50, 60, 200, 100)},
                                           // Not four numbers: the fixed rectangle.
                                           SPlacementCase{"0050 0060 0700", true, QRect(50, 50, 550, 375)},
                                           SPlacementCase{"50 60 700 500 9", false, QRect(50, 50, 200, 100)},
                                           // A piece that is no number reads as 0; the frame's
                                           // left edge stays on the screen.
                                           SPlacementCase{"x 60 700 500", true,
                                                          QRect(platform::kAssumedFrameMargins.nLeft, 60, 700, 440)}));

// A dialog without a remembered place opens centred over its owner, and
// wholly on the screen where the owner is near an edge.
TEST(SmartDialog, ADialogWithoutAPlaceOpensCentredOnItsOwnerAndOnTheScreen) {
  testing::CTestApplicationServices services;
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  const platform::SFrameMargins& frame = platform::kAssumedFrameMargins;
  struct SCase {
    QRect owner;
    bool bCentred;
  };
  // The first owner leaves room for the dialog all round. The second is 300 wide and starts 150
  // before the right edge, so its centre lies on that edge and a centred dialog 240 wide would
  // hang out by about 120. The third has its centre beyond the left edge and at the top one. The
  // last two therefore have to be pushed back onto the screen.
  const std::vector<SCase> cases{
      {QRect(screen.left() + 100, screen.top() + 100, 500, 400), true},
      {QRect(screen.right() - 150, screen.top() + 100, 300, 200), false},
      {QRect(screen.left() - 200, screen.top() - 100, 300, 200), false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.owner.x());
    QWidget owner;
    owner.setGeometry(c.owner);
    owner.show();
    // The dialog is on the stack and is declared after its owner, so it goes first. It must not be
    // closed here: with an enabled parent and no modality, closeEvent would mark it for deletion
    // by Qt.
    CSmartDialog dialog(600, &owner);
    dialog.resize(240, 160);
    dialog.show();
    const QRect placed = dialog.geometry();
    // geometry() leaves out the title bar and borders, so the rectangle is widened by the assumed
    // frame before it is compared with the screen.
    EXPECT_TRUE(screen.contains(placed.adjusted(-frame.nLeft, -frame.nTop, frame.nRight, frame.nBottom)))
        << placed.x() << "," << placed.y();
    if (c.bCentred) {
      const QPoint offset = dialog.frameGeometry().center() - owner.frameGeometry().center();
      // The frame the platform draws need not have the assumed margins, so the centres may differ
      // by up to one top and one left margin together.
      EXPECT_LE(offset.manhattanLength(), frame.nTop + frame.nLeft) << offset.x() << "," << offset.y();
    }
  }
}

TEST(SmartDialog, SavesItsPlacementWhenItGoesAndNeverTouchesTheProfileWithoutASection) {
  testing::CTestApplicationServices services;
  {
    CSmartDialog dialog(600, nullptr);
    dialog.m_strPlacementSection = kTestPlacementSection;
    dialog.setGeometry(40, 30, 300, 200);
    dialog.show();
    // Moved again after the showing, so the stored text must come from the last geometry: 45 + 310
    // = 355 for the right edge and 35 + 220 = 255 for the bottom.
    dialog.setGeometry(45, 35, 310, 220);
  }
  EXPECT_EQ(services.Profile().ReadProfileString(kTestPlacementSection, "Rect", ""), "0045 0035 0355 0255");
  EXPECT_EQ(services.Profile().ReadProfileInt(kTestPlacementSection, "Iconized", -1), 0);
  EXPECT_EQ(services.Profile().ReadProfileInt(kTestPlacementSection, "Maximized", -1), 0);

  services.Profile().WriteProfileString("WindowPlacement-Other", "Rect", "0001 0002 0300 0400");
  {
    CSmartDialog dialog(600, nullptr);
    // setGeometry marks the window as moved, which keeps setVisible from centring it when there is
    // no remembered place. With the section left empty, neither the showing nor the destructor may
    // alter the entry seeded above.
    dialog.setGeometry(70, 80, 300, 200);
    dialog.show();
    EXPECT_EQ(dialog.geometry(), QRect(70, 80, 300, 200));
  }
  EXPECT_EQ(services.Profile().ReadProfileString("WindowPlacement-Other", "Rect", ""), "0001 0002 0300 0400");
}

// Minimised and maximised are stored as two separate values, because a minimised window must still
// know that it returns to the maximised state.
TEST(SmartDialog, AWindowMinimisedFromMaximisedComesBackMinimisedAndRestoresToMaximised) {
  testing::CTestApplicationServices services;
  services.Profile().WriteProfileString(kTestPlacementSection, "Rect", "0050 0060 0700 0500");
  services.Profile().WriteProfileInt(kTestPlacementSection, "Iconized", 1);
  services.Profile().WriteProfileInt(kTestPlacementSection, "Maximized", 1);
  {
    CSmartDialog dialog(600, nullptr);
    dialog.m_strPlacementSection = kTestPlacementSection;
    dialog.show();
    EXPECT_TRUE(dialog.windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(dialog.windowState().testFlag(Qt::WindowMaximized));
  }
  // The dialog went while minimised, yet the stored rectangle is still the normal one. Saving the
  // minimised or maximised geometry instead would lose the size the user had chosen.
  EXPECT_EQ(services.Profile().ReadProfileInt(kTestPlacementSection, "Iconized", -1), 1);
  EXPECT_EQ(services.Profile().ReadProfileInt(kTestPlacementSection, "Maximized", -1), 1);
  EXPECT_EQ(services.Profile().ReadProfileString(kTestPlacementSection, "Rect", ""), "0050 0060 0700 0500");
}

TEST(SmartDialog, ClosingAModelessDialogEndsItClosingAModalOneDoesNot) {
  QWidget parent;
  parent.show();
  QPointer<CSmartDialog> pModeless = new CSmartDialog(600, &parent);
  pModeless->show();
  pModeless->close();
  // WA_DeleteOnClose deletes through a posted event, and no event loop runs here to deliver it.
  // Without this call the QPointer would still be set and the test would fail.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(pModeless.isNull());

  QPointer<CSmartDialog> pModal = new CSmartDialog(600, &parent);
  // open() makes the dialog modal and returns at once, so closeEvent sees isModal() and leaves the
  // object alive. The test then deletes it itself.
  pModal->open();
  pModal->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(pModal.isNull());
  EXPECT_FALSE(pModal->isVisible());
  delete pModal;
}

// A dialog with OK (its default), Cancel, a number field, a spin box, a
// text field and a check box.
class CFieldsDialog final : public CSmartDialog {
 public:
  // The controls are children of the dialog, so the raw pointers below stay valid for its lifetime
  // and need no delete. Both the initial 16 and the 42 typed later lie within 0 to 100, so the
  // number-field rule does not disable OK and cannot be what keeps the dialog open.
  CFieldsDialog() : CSmartDialog(600, nullptr) {
    auto* pLayout = new QVBoxLayout(this);
    m_pNumber = new QLineEdit(QStringLiteral("16"), this);
    SetNumberField(*m_pNumber, QStringLiteral("Height"), 0.0, 100.0);
    m_pSpin = new QSpinBox(this);
    m_pText = new QLineEdit(QStringLiteral("Mast"), this);
    m_pCheck = new QCheckBox(QStringLiteral("Keep"), this);
    m_pOK = new QPushButton(QStringLiteral("OK"), this);
    // Made as the dialogs make their buttons: no auto-default.
    m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
    m_pOK->setDefault(true);
    for (QWidget* pControl : std::initializer_list<QWidget*>{m_pNumber, m_pSpin, m_pText, m_pCheck, m_pOK, m_pCancel}) {
      pLayout->addWidget(pControl);
    }
    connect(m_pOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every editingFinished adds an entry, so a field confirmed twice by one Enter would show as
    // two texts.
    connect(m_pNumber, &QLineEdit::editingFinished, this, [this] { m_confirmed.push_back(m_pNumber->text()); });
  }
  QLineEdit* m_pNumber;
  QSpinBox* m_pSpin;
  QLineEdit* m_pText;
  QCheckBox* m_pCheck;
  QPushButton* m_pOK;
  QPushButton* m_pCancel;
  QStringList m_confirmed;
};

// Enter in a number field or a spin box confirms it and leaves the dialog
// open; Enter anywhere else presses the default button, and a focused
// button presses itself, also one without auto-default.
TEST(SmartDialog, EnterInANumberFieldConfirmsItAndClosesNothing) {
  // The expected result counts only where the dialog closes. For the two rows that stay open,
  // Rejected merely fills the place, and the test checks for 0, the result of a dialog that has
  // not ended.
  const struct {
    const char* name;
    QWidget* (*focus)(CFieldsDialog&);
    bool bOpen;
    QDialog::DialogCode result;
  } cases[] = {
      {"number field", [](CFieldsDialog& d) -> QWidget* { return d.m_pNumber; }, true, QDialog::Rejected},
      {"spin box", [](CFieldsDialog& d) -> QWidget* { return d.m_pSpin; }, true, QDialog::Rejected},
      {"text field", [](CFieldsDialog& d) -> QWidget* { return d.m_pText; }, false, QDialog::Accepted},
      {"check box", [](CFieldsDialog& d) -> QWidget* { return d.m_pCheck; }, false, QDialog::Accepted},
      {"Cancel", [](CFieldsDialog& d) -> QWidget* { return d.m_pCancel; }, false, QDialog::Rejected},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CFieldsDialog dialog;
    // open() is used instead of a modal run so that the test goes on and can send keys. The dialog
    // has no parent, so closing it does not make closeEvent request a deletion of this stack
    // object.
    dialog.open();
    QApplication::setActiveWindow(&dialog);
    // A widget has the keyboard focus only in the active window, and activation may arrive later
    // through events, hence the waits before and after setFocus.
    QTRY_VERIFY(dialog.isActiveWindow());
    QWidget* pFocus = c.focus(dialog);
    pFocus->setFocus();
    QTRY_VERIFY(pFocus->hasFocus());
    if (pFocus == dialog.m_pNumber) {
      // Selecting the text first makes the typed 42 replace the 16; otherwise the digits would be
      // added to it.
      dialog.m_pNumber->selectAll();
      QTest::keyClicks(dialog.m_pNumber, QStringLiteral("42"));
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.isVisible(), c.bOpen);
    // Rejected is also 0, so the result alone cannot tell an open dialog from a cancelled one. The
    // visibility check above makes that distinction.
    if (c.bOpen) {
      EXPECT_EQ(dialog.result(), 0);
    } else {
      EXPECT_EQ(dialog.result(), c.result);
    }
    if (pFocus == dialog.m_pNumber) {
      EXPECT_EQ(dialog.m_confirmed, QStringList{QStringLiteral("42")});
      EXPECT_EQ(dialog.m_pNumber->text(), QStringLiteral("42"));
    }
  }
}

// Counts the paint events of a control.
class CPaintCounter final : public QWidget {
 public:
  using QWidget::QWidget;
  int m_nPaints = 0;

 protected:
  void paintEvent(QPaintEvent*) override { ++m_nPaints; }
};

TEST(SmartDialog, InvalidateControlRepaintsTheControlAndNothingForNone) {
  CSmartDialog dialog(600, nullptr);
  auto* pPlot = new CPaintCounter(&dialog);
  pPlot->setGeometry(10, 10, 50, 50);
  dialog.show();
  // Lets the paints caused by the showing finish, so that they are not counted as the effect of
  // InvalidateControl.
  QCoreApplication::processEvents();
  const int nBefore = pPlot->m_nPaints;
  dialog.InvalidateControl(pPlot);
  dialog.InvalidateControl(nullptr);
  QCoreApplication::processEvents();
  // Only an increase is required, since Qt may merge update requests or add paints of its own. The
  // call with a null control passes by returning without effect.
  EXPECT_GT(pPlot->m_nPaints, nBefore);
}

// The rows of the tab's rectangle that hold text pixels: first and last.
std::pair<int, int> TextRows(const QImage& image, const QRect& tab, QRgb background) {
  int nFirst = -1;
  int nLast = -1;
  for (int y = tab.top(); y <= tab.bottom(); ++y) {
    for (int x = tab.left() + 2; x < tab.right() - 2; ++x) {
      if (image.pixel(x, y) != background) {
        nFirst = nFirst < 0 ? y : nFirst;
        nLast = y;
        break;
      }
    }
  }
  return {nFirst, nLast};
}

// Both tabs have the same label, so the glyphs cover the same number of rows and any difference in
// position comes from the raised text of the selected tab.
TEST(SmartTabCtrl, TheSelectedTabsTextStandsHigherByTheEdgeHeight) {
  CSmartTabCtrl tabs;
  tabs.addTab(QStringLiteral("Columns"));
  tabs.addTab(QStringLiteral("Columns"));
  tabs.setCurrentIndex(1);
  tabs.resize(tabs.sizeHint());
  // A format without transparency makes pixel() return fully opaque values, which can be compared
  // directly with the palette colour's rgb().
  QImage image(tabs.size(), QImage::Format_RGB32);
  tabs.render(&image);
  const QRgb background = tabs.palette().color(QPalette::Button).rgb();
  // paintEvent fills each tab only from kEdgeHeight below its top. The rows above that may have
  // another colour and would be taken for text, so they are cut off for both tabs.
  const auto [nFirst0, nLast0] =
      TextRows(image, tabs.tabRect(0).adjusted(0, CSmartTabCtrl::kEdgeHeight, 0, 0), background);
  const auto [nFirst1, nLast1] =
      TextRows(image, tabs.tabRect(1).adjusted(0, CSmartTabCtrl::kEdgeHeight, 0, 0), background);
  // A -1 means that no text was found, and the differences below would then say nothing about its
  // position.
  ASSERT_GE(nFirst0, 0);
  ASSERT_GE(nFirst1, 0);
  // Tab 0 centres its text between top + 2 and bottom, tab 1 between top and bottom - 2. Both
  // rectangles have the same height, so the whole text moves up by 2 and its first and last rows
  // differ alike.
  EXPECT_EQ(nFirst0 - nFirst1, CSmartTabCtrl::kEdgeHeight);
  EXPECT_EQ(nLast0 - nLast1, CSmartTabCtrl::kEdgeHeight);
}

TEST(SmartToolTipCtrl, AttachesTipsToControlsOnly) {
  CSmartToolTipCtrl tips;
  QWidget control;
  EXPECT_TRUE(tips.AddTool(&control, "Mean wind speed"));
  EXPECT_EQ(control.toolTip(), QStringLiteral("Mean wind speed"));
  EXPECT_FALSE(tips.AddTool(nullptr, "nothing"));
}

class CTestHelpPage final : public CSmartPropertyPage {
 public:
  CTestHelpPage() : CSmartPropertyPage(669) {
    auto* pHelp = new QPushButton(QStringLiteral("Help"), this);
    SetControlID(*pHelp, IDHELP);
  }
  int GetHelpContextID() const override { return 669; }
};

TEST(HTMLHelpDialog, HelpOfADialogOrAPageWithoutTheHelpFileSaysWhereTheFileBelongs) {
  testing::CTestApplicationServices services;
  SetHelpFilePath("/opt/aeolyte/bin/Aeolyte.chm");
  // One answer for each of the two clicks below, the dialog's and the page's.
  services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  CTestHelpDialog dialog;
  dialog.show();
  QTest::mouseClick(FindControl(dialog, IDHELP), Qt::LeftButton);
  CTestHelpPage page;
  page.show();
  QTest::mouseClick(FindControl(page, IDHELP), Qt::LeftButton);
  // Cleared so that the path does not carry over into tests that run later in the same process.
  SetHelpFilePath({});
  ASSERT_EQ(services.Prompts().GetQuestions().size(), 2u);
  for (const auto& question : services.Prompts().GetQuestions()) {
    EXPECT_EQ(question.eIcon, platform::EMessageBoxIcon::Warning);
    EXPECT_EQ(question.strText, MakeMissingHelpFileMessage("Aeolyte", "/opt/aeolyte/bin/Aeolyte.chm", "ZK Zuderuveve"));
  }
}

// The path uses backslashes whatever platform the test runs on, so the split into file name and
// folder must know both separators. The folder keeps its closing separator in the message.
TEST(HTMLHelpDialog, TheMissingFileMessageNamesTheFileItsFolderAndTheMaker) {
  EXPECT_EQ(MakeMissingHelpFileMessage("Aeolyte", "C:\\Program Files\\Aeolyte\\Aeolyte.chm", "ZK Zuderuveve"),
            "Aeolyte cannot find the help file, Aeolyte.chm\n\n"
            "If you have that file, please place it in the same folder as the Aeolyte executable file, which is:\n\n"
            "C:\\Program Files\\Aeolyte\\\n\n"
            "If you do not have that file, please reinstall the application, and contact ZK Zuderuveve if you need "
            "assistance.  Refer to Help / About for contact information.");
}


// For a page in the help folder the message names "help/index.html" and the folder above it,
// /opt/aeolyte/bin/, since the whole help folder belongs beside the program. Searching backwards
// from position 0 tests that the message begins with the given text.
TEST(HTMLHelpDialog, TheMissingFileMessageSendsTheUserToTheProgramsFolderForTheHelpFolder) {
  const std::string message = MakeMissingHelpFileMessage("Aeolyte", "/opt/aeolyte/bin/help/index.html", "ZK");
  EXPECT_EQ(message.rfind("Aeolyte cannot find the help file, help/index.html\n\n", 0), 0u) << message;
  EXPECT_NE(message.find("which is:\n\n/opt/aeolyte/bin/\n\n"), std::string::npos) << message;
}

// A help folder as the build makes it: the contents, the index, the table
// of context numbers and one topic page.
class HelpPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so it needs a writable array and not a
    // string literal.
    char szFolder[] = "/tmp/aeolyte_help_XXXXXX";
    ASSERT_NE(mkdtemp(szFolder), nullptr);
    m_folder = szFolder;
    for (const char* szPage : {"index.html", "topics.html", "configure-dataset.html", "page-a.html", "page-b.html"}) {
      std::ofstream(m_folder / szPage) << "<html></html>";
    }
    // Two rows are wrong on purpose: 669 names a page that is not created above, and 670 leads out
    // of the folder. 671 and 672 give the F1 tests two topics they can tell apart.
    std::ofstream(m_folder / "contexts.txt") << "628 configure-dataset.html\n669 missing-topic.html\n"
                                                "670 ../../etc/passwd\n671 page-a.html\n672 page-b.html\n";
    SetHelpFilePath((m_folder / "index.html").string());
    SetHelpPageOpener([this](const std::string& page) { m_opened.push_back(page); });
  }
  // The opener holds a pointer to this fixture, so it has to be removed before the fixture goes.
  void TearDown() override {
    SetHelpPageOpener({});
    SetHelpFilePath({});
    std::filesystem::remove_all(m_folder);
  }
  std::string Page(const char* szName) const { return (m_folder / szName).string(); }

  std::filesystem::path m_folder;
  // The pages in the order the opener received them; it stays empty in tests that remove the
  // opener.
  std::vector<std::string> m_opened;
};

TEST_F(HelpPages, EachCommandOpensItsPageAndAContextWithoutAPageTheContents) {
  const struct {
    unsigned command;
    std::uintptr_t data;
    const char* szPage;
  } cases[] = {
      {HH_HELP_CONTEXT, 628, "configure-dataset.html"},
      {HH_HELP_CONTEXT, 669, "index.html"},  // the table names a page the folder lacks
      {HH_HELP_CONTEXT, 670, "index.html"},  // a page outside the folder is no page
      {HH_HELP_CONTEXT, 12345, "index.html"},
      {HH_DISPLAY_INDEX, 0, "topics.html"},
      {HH_DISPLAY_TOC, 0, "index.html"},
      {HH_DISPLAY_TOPIC, 0, "index.html"},
  };
  // The calls accumulate and are compared once at the end, so a command that opens no page, or
  // two, also fails. 12345 has no row in the table and falls back to the contents.
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    ShowHelp(c.command, c.data);
    expected.push_back(Page(c.szPage));
  }
  EXPECT_EQ(m_opened, expected);
}

TEST_F(HelpPages, TheHelpButtonOfADialogAndOfAPageOpensItsOwnTopic) {
  testing::CTestApplicationServices services;
  CTestHelpDialog dialog;
  dialog.show();
  dialog.activateWindow();
  // F1 works as a shortcut and needs the active window, so the test waits for the activation
  // before sending keys.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::mouseClick(FindControl(dialog, IDHELP), Qt::LeftButton);
  QTest::keyClick(&dialog, Qt::Key_F1);
  EXPECT_EQ(m_opened, (std::vector<std::string>{Page("configure-dataset.html"), Page("configure-dataset.html")}));
  EXPECT_TRUE(services.Prompts().GetQuestions().empty());
}

// A page with a field to type into, of its own help context.
class CTestFieldPage final : public CSmartPropertyPage {
 public:
  // One number serves as both template ID and help context, so each page's topic follows from the
  // constructor's argument.
  explicit CTestFieldPage(int nContext) : CSmartPropertyPage(nContext), m_pField(new QLineEdit(this)) {
    setWindowTitle(QString::number(nContext));
  }
  int GetHelpContextID() const override { return GetTemplateID(); }
  QLineEdit* m_pField;
};

// F1 opens the topic of the nearest window around the focus that has one:
// a page's from any control on it or from the tabs over it (the dialog
// around has a topic too, and neither may silence the other), the
// dialog's elsewhere in it, and a dock widget's window from the dock
// widget itself.
TEST_F(HelpPages, FOneOpensTheTopicOfTheNearestWindowAroundTheFocus) {
  testing::CTestApplicationServices services;
  CTestHelpDialog dialog;
  auto* pSheet = new CEmbeddedPropertySheet(&dialog);
  auto* pFirst = new CTestFieldPage(671);
  auto* pSecond = new CTestFieldPage(672);
  pSheet->AddPage(pFirst);
  pSheet->AddPage(pSecond);
  pSheet->InitSheet();
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  pSheet->SetActivePage(0);
  // Clearing the list first makes the result show this key press alone. Comparing it with a list
  // of exactly one page catches both a topic opened twice and two shortcuts that block each other.
  const auto pressOn = [this](QWidget* pWidget) {
    m_opened.clear();
    pWidget->setFocus();
    QTest::keyClick(pWidget, Qt::Key_F1);
    return m_opened;
  };
  using Pages = std::vector<std::string>;
  EXPECT_EQ(pressOn(pFirst->m_pField), Pages{Page("page-a.html")}) << "a control on the page";
  // The tab bar is not part of a page, so its topic has to follow the active page: page-a here and
  // page-b once the second page is chosen.
  EXPECT_EQ(pressOn(pSheet->GetTabCtrl()), Pages{Page("page-a.html")}) << "the tabs";
  EXPECT_EQ(pressOn(FindControl(dialog, IDHELP)), Pages{Page("configure-dataset.html")}) << "the dialog's button";
  pSheet->SetActivePage(1);
  EXPECT_EQ(pressOn(pSecond->m_pField), Pages{Page("page-b.html")});
  EXPECT_EQ(pressOn(pSheet->GetTabCtrl()), Pages{Page("page-b.html")});

  // A dock widget holding a window with a topic, over a main window without.
  QMainWindow frame;
  auto* pCentral = new QLineEdit(&frame);
  frame.setCentralWidget(pCentral);
  auto* pDock = new QDockWidget(&frame);
  auto* pHolder = new QWidget;
  auto* pLabel = new QLabel(QStringLiteral("plot"), pHolder);
  // Only the holder has a topic. F1 on the dock widget must look inwards to find it, while the
  // label finds it by going outwards through its parents.
  AddHelpShortcut(*pHolder, [] { ShowHelp(HH_HELP_CONTEXT, 671); });
  pDock->setWidget(pHolder);
  frame.addDockWidget(Qt::RightDockWidgetArea, pDock);
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  EXPECT_EQ(pressOn(pDock), Pages{Page("page-a.html")}) << "the dock widget";
  EXPECT_EQ(pressOn(pLabel), Pages{Page("page-a.html")}) << "a label inside";
  EXPECT_EQ(pressOn(pCentral), Pages{}) << "outside every window with a topic F1 is left alone";
  EXPECT_TRUE(services.Prompts().GetQuestions().empty());
}

// After the program put the user in a window, F1 opens that window's topic
// while the keys still go to another window (as they do until the window
// system has activated the window), also more than once; it opens the topic
// at the focus again once the keys reached the window, the user clicked or
// pressed another key, the window was hidden or another was shown.
TEST_F(HelpPages, FOneFollowsTheWindowTheUserWasPutInUntilTheKeysReachIt) {
  testing::CTestApplicationServices services;
  QWidget before;
  QWidget put;
  // Each window opens its own topic, 671 or page-a for the first and 672 or page-b for the second,
  // so the opened page tells which window answered F1.
  for (auto [pWindow, nContext] : {std::pair{&before, 671}, std::pair{&put, 672}}) {
    auto* pLayout = new QVBoxLayout(pWindow);
    pLayout->addWidget(new QLineEdit(pWindow));
    AddHelpShortcut(*pWindow, [nContext] { ShowHelp(HH_HELP_CONTEXT, static_cast<std::uintptr_t>(nContext)); });
    pWindow->show();
  }
  auto* pBeforeField = before.findChild<QLineEdit*>();
  auto* pPutField = put.findChild<QLineEdit*>();
  const auto activate = [](QWidget& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  };
  // Sends the key to whatever has the focus, as a keyboard would, rather than to a chosen window.
  // Without a focus nothing is sent and the list stays empty.
  const auto pressF1 = [this] {
    m_opened.clear();
    QWidget* pFocus = QApplication::focusWidget();
    if (pFocus != nullptr) {
      QTest::keyClick(pFocus, Qt::Key_F1);
    }
    return m_opened;
  };
  using Pages = std::vector<std::string>;
  const Pages putsTopic{Page("page-b.html")};
  const Pages beforesTopic{Page("page-a.html")};
  // Each turn is one event that must end the lead, and returns false if it could not be carried
  // out. The first gives the activation back to the other window, since the check that follows
  // expects the focus there.
  const struct {
    const char* m_szTurn;
    std::function<bool()> m_turn;
  } cases[] = {
      {"the keys reach the window",
       [&] {
         pPutField->setFocus();
         return activate(put) && pressF1() == putsTopic && activate(before);
       }},
      {"a click", [&] { QTest::mouseClick(pBeforeField, Qt::LeftButton); return true; }},
      {"another key", [&] { QTest::keyClick(pBeforeField, Qt::Key_A); return true; }},
      {"a window shown since",
       [&] {
         auto* pShown = new QWidget;
         pShown->setAttribute(Qt::WA_DeleteOnClose);
         pShown->show();
         return pShown->close();
       }},
      // Last: the window is passed over while hidden, not forgotten.
      {"the window hidden", [&] { put.hide(); return true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szTurn);
    // The window shown again is activated first, as the platform does.
    put.show();
    // Activating the put window first and the other one after it leaves the keys with the latter,
    // which is the state in which the lead matters.
    ASSERT_TRUE(activate(put) && activate(before));
    pBeforeField->setFocus();
    ASSERT_EQ(pressF1(), beforesTopic) << "before the user was put in the other window";
    // The window is named as the user's place without being activated, so the focus stays in the
    // other window. Two presses follow because the first must not use up the lead.
    LeadHelpKeyTo(put);
    EXPECT_EQ(pressF1(), putsTopic) << "at once";
    EXPECT_EQ(pressF1(), putsTopic) << "and again";
    ASSERT_TRUE(c.m_turn());
    EXPECT_EQ(pressF1(), beforesTopic) << "the focus's own topic again";
  }
  EXPECT_TRUE(services.Prompts().GetQuestions().empty());
}

// Where the desktop cannot show a page (the test platform has no browser),
// the user is told which file the help page is.
TEST_F(HelpPages, WithoutAProgramToShowThePageTheMessageNamesItsFile) {
  if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
    GTEST_SKIP() << "a real desktop may open a browser";
  }
  // Removing the fixture's recorder sends the page to the desktop, which is the path under test.
  SetHelpPageOpener({});
  testing::CTestApplicationServices services;
  services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
  ShowHelp(HH_HELP_CONTEXT, 628);
  ASSERT_EQ(services.Prompts().GetQuestions().size(), 1u);
  const auto& question = services.Prompts().GetQuestions().front();
  EXPECT_EQ(question.eIcon, platform::EMessageBoxIcon::Warning);
  EXPECT_EQ(question.strText, MakeUnopenedHelpPageMessage("Aeolyte", Page("configure-dataset.html")));
  EXPECT_NE(question.strText.find("\n\n" + Page("configure-dataset.html") + "\n\n"), std::string::npos);
}

// On a desktop with xdg-open (on X, as scripts/xsession runs it), an
// opener that fails, as xdg-open does with "no method available for
// opening ..." where no browser is installed, is told as a desktop without
// one: the message names the page's file. One that opens the page says
// nothing. Stand-ins first on the path play xdg-open.
TEST_F(HelpPages, AFailingOpenerOnARealScreenIsToldWithThePagesFile) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
    GTEST_SKIP() << "Qt starts xdg-open on X and Wayland only";
  }
  SetHelpPageOpener({});
  // Kept because each round puts its own folder in front of the original path and restores it
  // afterwards; otherwise the folders would pile up.
  const QByteArray path = qgetenv("PATH");
  struct SCase {
    const char* m_szName;
    const char* m_szScript;
    bool m_bTold;
  };
  // The failing script ends with code 3 and the crashing one dies by a signal, two different ends
  // of a process that must both lead to the message. The working one writes its argument to a file
  // beside itself, so the test can see what it was given.
  const SCase cases[] = {
      {"failing", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", true},
      {"crashing", "kill -SEGV $$\n", true},
      {"working", "printf '%s\\n' \"$1\" > \"$(dirname \"$0\")/opened\"\n", false},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    const std::filesystem::path folder = m_folder / c.m_szName;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\n" << c.m_szScript;
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // The old path stays behind the new folder because the scripts themselves need programs such
    // as dirname.
    qputenv("PATH", QByteArray::fromStdString(folder.string()) + ':' + path);
    // New services for each round, so the recorded questions belong to this opener alone.
    testing::CTestApplicationServices services;
    if (c.m_bTold) {
      services.Prompts().AnswerMessageBox(platform::EPromptAnswer::Ok);
    }
    ShowHelp(HH_HELP_CONTEXT, 628);
    // Once the opener ended and its end was read.
    QTRY_VERIFY_WITH_TIMEOUT(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(), 60000);
    // Runs deletions that are still pending before the path is restored and the prompts are
    // examined.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qputenv("PATH", path);
    if (c.m_bTold) {
      ASSERT_EQ(services.Prompts().GetQuestions().size(), 1u);
      const auto& question = services.Prompts().GetQuestions().front();
      EXPECT_EQ(question.eIcon, platform::EMessageBoxIcon::Warning);
      EXPECT_EQ(question.strText, MakeUnopenedHelpPageMessage("Aeolyte", Page("configure-dataset.html")));
    } else {
      EXPECT_TRUE(services.Prompts().GetQuestions().empty());
      std::ifstream opened(folder / "opened");
      std::string line;
      EXPECT_TRUE(std::getline(opened, line));
      EXPECT_EQ(line, Page("configure-dataset.html")) << "the page's file is the opener's argument";
    }
  }
  // The recorder was removed at the start, so a page in this list would mean that the opener under
  // test had been bypassed.
  EXPECT_TRUE(m_opened.empty());
}

}  // namespace
}  // namespace ui
