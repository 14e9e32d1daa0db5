/*
 * Drives a real, shown splash through its receiver interface and reads back its labels, its bar,
 * its painted pixels and its log file. Some tests call the splash directly; others report through
 * a transmitter or through progress tasks that register with it and leave it at the end of their
 * scope. Pending clicks are handled when a task's step makes the splash pump.
 */
#include "widgets/status/splash.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/foundation/files/file_functions.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/foundation/threads/progress_task.h"
#include "widgets/ui_test_helpers.h"

namespace {

std::string Text(const QLabel* pLabel) { return pLabel->text().toStdString(); }

class Splash : public ::testing::Test {
 protected:
  // Shown without a parent and with its own taskbar button, as at the program's start.
  Splash() { m_pSplash->CreateOverParent(nullptr, true); }

  // Declared before the splash, so it is made first and destroyed last: the splash's constructor
  // reads the product name and version from the preferences.
  const ui::testing::CTestPreferences m_preferences{false};
  // Shared ownership is needed because transmitters and tasks refer to their receiver by shared or
  // weak pointers.
  std::shared_ptr<CDlgSplash> m_pSplash = std::make_shared<CDlgSplash>();
};

TEST_F(Splash, OpeningTextsGoToTheUpperLineAndAllOthersToTheLowerOne) {
  EXPECT_EQ(Text(m_pSplash->GetVersionLabel()), "Version 5.2.14");
  // Checked before any report, since the first text for the lower line replaces it.
  EXPECT_EQ(Text(m_pSplash->GetStatusLine2()), "Progress:");
  const struct {
    const char* text;
    bool upper;
  } cases[] = {
      {"Opening file mast.csv", true},
      {"Reading time steps...", false},
      {"Still Opening the workbook", true},
      {"opening (lower case)", false},
  };
  for (const auto& c : cases) {
    m_pSplash->SetStatusText(c.text, false);
    EXPECT_EQ(Text(c.upper ? m_pSplash->GetStatusLine1() : m_pSplash->GetStatusLine2()), c.text);
  }
}

// The relative luminance of a colour as the contrast of texts counts it.
double Luminance(QRgb pixel) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    // Dark values follow a straight line and the others a power curve, which turns the stored
    // value into linear light.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so white has luminance 1 and black 0.
  return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The contrast between the lightest and the darkest pixel of a region that
// holds a text and the ground around it.
double ContrastIn(const QImage& image, const QRect& region) {
  // Each extreme starts at the opposite end, so the first pixel replaces both. An empty region
  // leaves them there and gives 0.05 / 1.05, far below any limit tested.
  double lightest = 0.0;
  double darkest = 1.0;
  for (int y = region.top(); y <= region.bottom(); ++y) {
    for (int x = region.left(); x <= region.right(); ++x) {
      const double luminance = Luminance(image.pixel(x, y));
      lightest = std::max(lightest, luminance);
      darkest = std::min(darkest, luminance);
    }
  }
  // The 0.05 keeps the divisor above zero; white on black gives 1.05 / 0.05 = 21.
  return (lightest + 0.05) / (darkest + 0.05);
}

// Each text reads easily against what is under it, and no empty band, left
// for a picture the window does not have, stands between them.
TEST_F(Splash, ItsTextsAreLegibleAndLaidOutWithoutAnEmptyBand) {
  // The upper line starts empty and would have no text to measure.
  m_pSplash->SetStatusText("Opening file mast.csv", false);
  QCoreApplication::processEvents();
  const QImage image = m_pSplash->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(image.isNull());
  for (const QLabel* pLine : {static_cast<const QLabel*>(m_pSplash->GetTitleLabel()),
                              static_cast<const QLabel*>(m_pSplash->GetVersionLabel()),
                              static_cast<const QLabel*>(m_pSplash->GetStatusLine1()),
                              static_cast<const QLabel*>(m_pSplash->GetStatusLine2())}) {
    SCOPED_TRACE(Text(pLine));
    EXPECT_FALSE(pLine->text().isEmpty());
    // Cut to the image, so that no pixel outside it is read.
    EXPECT_GE(ContrastIn(image, pLine->geometry().intersected(image.rect())), 4.5);
  }

  // This pixel lies within the layout's margins, where no control stands, so it shows the bare
  // ground.
  const QRgb ground = image.pixel(1, 1);
  int nLongestEmpty = 0;
  int nEmpty = 0;
  for (int y = 0; y < image.height(); ++y) {
    bool bEmpty = true;
    for (int x = 0; x < image.width() && bEmpty; ++x) {
      // The loop's condition ends the row at its first pixel that differs from the ground.
      bEmpty = image.pixel(x, y) == ground;
    }
    nEmpty = bEmpty ? nEmpty + 1 : 0;
    nLongestEmpty = std::max(nLongestEmpty, nEmpty);
  }
  // The bar is hidden here but keeps its place, so its rows count as empty as well; the limit
  // leaves room for them and for the margins.
  EXPECT_LE(nLongestEmpty, 3 * m_pSplash->GetStatusLine1()->height()) << "of " << image.height() << " rows";
}

TEST_F(Splash, ALongPathIsShortenedInItsMiddle) {
  const std::string path = "Opening /home/user/projects/" + std::string(200, 'd') + "/north_mast_2019.csv";
  m_pSplash->SetStatusText(path, false);
  const std::string shown = Text(m_pSplash->GetStatusLine1());
  EXPECT_LT(shown.size(), path.size());
  // rfind from position 0 can match only at the very start, so this tests the beginning of the
  // text.
  EXPECT_EQ(shown.rfind("Opening /home", 0), 0u) << shown;
  EXPECT_NE(shown.find("north_mast_2019.csv"), std::string::npos) << shown;
}

TEST_F(Splash, ReportsFromAnotherThreadLeaveTheScreenButReachTheLog) {
  const file_functions::CTemporaryFolder folder("aeolyte_splash_");
  ASSERT_TRUE(m_pSplash->OpenLogFile(utilities::WCharFromUTF8(folder.GetPath() + "open.log"), false));
  // The thread is joined before anything is checked, so the labels and the log are read only after
  // its last report.
  std::thread([receiver = std::weak_ptr<callbacks::ICallbackReceiver>(m_pSplash)] {
    callbacks::CCallbackTransmitter transmitter;
    transmitter.SetCallbackReceiver(receiver.lock());
    transmitter.ReportStatus("Opening elsewhere.csv");
    transmitter.ReportStatus(";continued");
    // This task belongs to a foreign thread too, so neither its start nor its step may show the
    // bar.
    callbacks::CProgressTask task(receiver, "Elsewhere", std::uint64_t{2}, 0);
    task.Step();
  }).join();
  EXPECT_EQ(Text(m_pSplash->GetStatusLine1()), "");
  EXPECT_EQ(Text(m_pSplash->GetStatusLine2()), "Progress:");
  EXPECT_TRUE(m_pSplash->GetProgressBar()->isHidden());
  m_pSplash->CloseLogFile();
  // Binary mode keeps the "\r\n" as written, which the search below depends on.
  std::ifstream file(folder.GetPath() + "open.log", std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  // The first text opens a line of its own; the second, beginning with a semicolon, follows it
  // without a break.
  EXPECT_NE(content.str().find("\r\nOpening elsewhere.csv;continued"), std::string::npos) << content.str();
}

TEST_F(Splash, TheBarShowsWhileTasksRunAndFollowsTheOverallFraction) {
  EXPECT_TRUE(m_pSplash->GetProgressBar()->isHidden());
  {
    callbacks::CProgressTask outer(m_pSplash, "Open", std::uint64_t{2}, 0);
    EXPECT_TRUE(m_pSplash->GetProgressBar()->isVisible());
    {
      callbacks::CProgressTask inner(m_pSplash, "Read", std::uint64_t{4}, 0);
      inner.Step();
      // The exact value is 12.5, which the splash cuts to 12.
      EXPECT_EQ(m_pSplash->GetProgressBar()->value(), 12);  // (0 + 1/4) / 2
    }
    EXPECT_TRUE(m_pSplash->GetProgressBar()->isVisible());  // only the inner task ended
    outer.Step();
    EXPECT_EQ(m_pSplash->GetProgressBar()->value(), 50);
  }
  EXPECT_TRUE(m_pSplash->GetProgressBar()->isHidden());
}

// Posts a click, as the window system delivers it, for the next pump.
void PostClick(QWidget* pWidget) {
  const QPointF centre = QRectF(pWidget->rect()).center();
  const QPointF global = pWidget->mapToGlobal(centre);
  // A button reports a click only after both press and release. The release carries no held
  // buttons, as the button is already up by then.
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    // postEvent takes ownership of the event and only queues it; nothing happens until messages
    // are pumped.
    QCoreApplication::postEvent(pWidget, new QMouseEvent(type, centre, global, Qt::LeftButton,
                                                         type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                         Qt::NoModifier));
  }
}

TEST_F(Splash, CancelDuringAnOperationSetsTheFlagsWhileOtherWindowsWait) {
  QWidget frame;
  // Declared after its parent and so destroyed before it, which keeps the frame from deleting a
  // button that lives on the stack.
  QPushButton other(QStringLiteral("File > Open"), &frame);
  frame.show();
  int otherClicks = 0;
  QObject::connect(&other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });
  // The task has to be on the stack before the pump, so that the cancel finds it and marks it.
  callbacks::CProgressTask task(m_pSplash, "Open", std::uint64_t{10}, 0);
  PostClick(m_pSplash->GetCancelButton());
  PostClick(&other);
  task.Step();  // pumps
  EXPECT_TRUE(m_pSplash->IsCancelRequested());
  EXPECT_TRUE(m_pSplash->GetTaskStack().front().IsCancelled());
  EXPECT_TRUE(m_pSplash->isVisible());
  // The click on the other window was posted before the same pump and is held back, so no second
  // operation can start inside this one.
  EXPECT_EQ(otherClicks, 0);
}

TEST(SplashLogLine, TextsBeginningWithASemicolonContinueTheirLine) {
  const struct {
    const char* text;
    const char* line;
  } cases[] = {{";done", ";done"}, {" more", " more"}, {"\r\nnew", "\r\nnew"}, {"plain", "\r\nplain"}};
  // Texts that already begin with a space or a line break come back unchanged; only "plain" gets a
  // line break put before it.
  for (const auto& c : cases) {
    EXPECT_EQ(CDlgSplash::MakeSplashLogLine(c.text), c.line);
  }
}

}  // namespace
