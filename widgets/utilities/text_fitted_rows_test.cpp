/*
 * Fits a small form of real Qt controls and checks where each one ends up. SForm sets the drawn
 * rectangles and hands them to m_rows, which takes them as its template; the tests then call Fit
 * and compare the places with the template plus the growth, computed at run time because it
 * depends on the font and the style. SFormWithEdit adds an edit, so that a form fitted, changed
 * and fitted again can be compared with a fresh one changed in the same way.
 */
#include "widgets/utilities/text_fitted_rows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "widgets/cut_texts_test_helper.h"
#include "widgets/status/window_layout.h"

namespace utilities {
namespace {

// initFrom copies the combo's present size into the option, so the style answers the field left
// for the text beside the frame and the arrow, at the width the last fit gave.
int EditFieldWidth(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  return combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
}

// Two rows sharing a column of switches, both drawn to end at x = 170.
struct SForm {
  // The children exist before this body runs and take the window's font by inheritance, so it is
  // set only once. Each rectangle has to be set before the AddRow that names its control, as
  // AddRow takes the present one for the template.
  SForm() {
    m_window.setFont(ui::GetProgramFont());
    m_pShort->setGeometry(0, 0, 60, 20);
    m_pLong->setGeometry(0, 30, 60, 20);
    m_pWide->setGeometry(70, 0, 100, 24);
    m_pWide->addItem(QStringLiteral("mast"));
    m_pNarrow->setGeometry(70, 30, 40, 24);
    m_pNarrow->addItems({QStringLiteral("Spd 80m A"), QStringLiteral("a long column name of a combo")});
    m_pUnits->setGeometry(120, 30, 50, 18);
    // The switches are the first cell of this row and the two below, so the growth of m_pLong,
    // drawn at y = 30, also moves m_pWide at y = 0.
    m_rows.AddRow({{m_pShort, m_pLong}, {m_pWide}});
    m_rows.AddRow({{m_pShort, m_pLong}, {m_pNarrow}, {m_pUnits}});
    // 146 + 24 = 170: this row reaches the drawn right edge too, and only the false below keeps
    // its button from being stretched.
    m_pSwap->setGeometry(146, 60, 24, 24);
    m_rows.AddRow({{m_pShort, m_pLong}, {m_pNarrow}, {m_pSwap}}, false);
  }

  // Declared first because the controls below take its address as their parent; it deletes them
  // when it goes.
  QWidget m_window;
  QCheckBox* m_pShort = new QCheckBox(QStringLiteral("On"), &m_window);
  QCheckBox* m_pLong = new QCheckBox(QStringLiteral("Direction sector and more"), &m_window);
  QComboBox* m_pWide = new QComboBox(&m_window);
  QComboBox* m_pNarrow = new QComboBox(&m_window);
  QLabel* m_pUnits = new QLabel(QStringLiteral("m/s"), &m_window);
  QPushButton* m_pSwap = new QPushButton(&m_window);
  CTextFittedRows m_rows;
};

class TextFittedRows : public ::testing::Test, public SForm {};

TEST_F(TextFittedRows, WidensEachControlToItsTextAndMovesWhatStandsRightOfIt) {
  const int nRight = m_rows.Fit();
  const int nSwitchGrowth = m_pLong->sizeHint().width() - 60;
  ASSERT_GT(nSwitchGrowth, 0);
  EXPECT_EQ(m_pLong->width(), m_pLong->sizeHint().width());
  EXPECT_EQ(m_pShort->width(), 60) << "wide enough already";
  EXPECT_EQ(m_pShort->x(), 0);
  EXPECT_EQ(m_pNarrow->x(), 70 + nSwitchGrowth);
  EXPECT_GE(EditFieldWidth(*m_pNarrow), m_pNarrow->fontMetrics().horizontalAdvance("a long column name of a combo"));
  const int nComboGrowth = m_pNarrow->width() - 40;
  ASSERT_GT(nComboGrowth, 0);
  EXPECT_EQ(m_pUnits->x(), 120 + nSwitchGrowth + nComboGrowth);
  EXPECT_EQ(m_pUnits->width(), 50);
  EXPECT_EQ(nRight, 170 + nSwitchGrowth + nComboGrowth) << "the widest row";
  EXPECT_EQ(m_pWide->x(), 70 + nSwitchGrowth);
  // QRect::right() is left + width - 1, so 1 is added to compare it with the exclusive edge that
  // Fit answers.
  EXPECT_EQ(m_pWide->geometry().right() + 1, nRight) << "a row drawn to the right edge still reaches it";
  EXPECT_EQ(m_pShort->y(), 0) << "heights and tops stay";
  EXPECT_EQ(m_pUnits->height(), 18);

  const QRect units = m_pUnits->geometry();
  EXPECT_EQ(m_rows.Fit(), nRight) << "from the template again, not from the last fit";
  EXPECT_EQ(m_pUnits->geometry(), units);

  // The answer leaves the extra 50 out, while a stretched row takes it in its last cell: m_pUnits
  // keeps its x and grows by 50.
  EXPECT_EQ(m_rows.Fit(nRight + 50), nRight) << "the widest row's own edge";
  EXPECT_EQ(m_pSwap->geometry(), QRect(146 + nSwitchGrowth + nComboGrowth, 60, 24, 24))
      << "moved, and as wide as drawn in a row that keeps its width";
  EXPECT_EQ(m_pWide->geometry().right() + 1, nRight + 50);
  EXPECT_EQ(m_pUnits->geometry().right() + 1, nRight + 50);
  EXPECT_EQ(m_pUnits->x(), units.x());
}

// Every text shows whole as drawn after the fit: a combo item inside the
// pixel the style keeps either side of it, an edit's number with the
// cursor after it.
TEST_F(TextFittedRows, FittedControlsShowTheirTextsWhole) {
  auto* pMean = new QLineEdit(QStringLiteral("9.56478"), &m_window);
  pMean->setGeometry(0, 90, 36, 22);
  auto* pMeanUnits = new QLabel(QStringLiteral("m/s"), &m_window);
  pMeanUnits->setGeometry(40, 90, 20, 18);
  m_rows.AddRow({{pMean}, {pMeanUnits}}, false);
  // Some text has to be cut before the fit, or the empty list after it would prove nothing.
  ASSERT_NE(ui::testing::CutTexts(m_window), std::vector<std::string>{});
  m_rows.Fit();
  EXPECT_EQ(ui::testing::CutTexts(m_window), std::vector<std::string>{});
  EXPECT_EQ(pMeanUnits->x(), 40 + pMean->width() - 36) << "what stands right of the edit moves on";
}

TEST_F(TextFittedRows, NothingMovesWhereEveryTextFits) {
  m_pLong->setText(QStringLiteral("On"));
  m_pNarrow->clear();
  m_pUnits->setText(QStringLiteral("%"));
  // With no growth the rows end where they were drawn: 70 + 100, 120 + 50 and 146 + 24 are each
  // 170.
  EXPECT_EQ(m_rows.Fit(), 170);
  for (const auto& [pControl, rect] : std::vector<std::pair<QWidget*, QRect>>{{m_pLong, {0, 30, 60, 20}},
                                                                              {m_pWide, {70, 0, 100, 24}},
                                                                              {m_pNarrow, {70, 30, 40, 24}},
                                                                              {m_pUnits, {120, 30, 50, 18}},
                                                                              {m_pSwap, {146, 60, 24, 24}}}) {
    EXPECT_EQ(pControl->geometry(), rect);
  }
}

// The fixture's rows with an edit below.
struct SFormWithEdit : SForm {
  // SForm's constructor has run by now, so the edit becomes the fourth row. It is drawn to end at
  // 36, far left of the others, and is not to be stretched to them.
  SFormWithEdit() {
    m_pMean->setGeometry(0, 90, 36, 22);
    m_rows.AddRow({{m_pMean}}, false);
  }
  std::vector<QRect> Geometries() const {
    std::vector<QRect> rects;
    for (const QWidget* pControl :
         std::initializer_list<const QWidget*>{m_pShort, m_pLong, m_pWide, m_pNarrow, m_pUnits, m_pSwap, m_pMean}) {
      rects.push_back(pControl->geometry());
    }
    return rects;
  }
  QLineEdit* m_pMean = new QLineEdit(QStringLiteral("9.5"), &m_window);
};

// A fit after any change that a text's width or a control's place depends
// on places every control as a first fit after the same change does: no
// width measured at the fit before is reused.
TEST(TextFittedRowsRefit, AFitAfterAChangeOfATextOrAPlacePlacesAsAFirstFitWould) {
  const QString longItem = QStringLiteral("a far longer column name than any before it");
  struct SCase {
    const char* m_szName;
    std::function<void(SFormWithEdit&)> m_change;
  };
  const std::vector<SCase> cases{
      {"combo item added", [&](SFormWithEdit& f) { f.m_pNarrow->addItem(longItem); }},
      {"combo item renamed", [&](SFormWithEdit& f) { f.m_pNarrow->setItemText(0, longItem); }},
      {"combo emptied", [](SFormWithEdit& f) { f.m_pNarrow->clear(); }},
      {"combo font",
       [](SFormWithEdit& f) {
         QFont font = f.m_pNarrow->font();
         font.setPointSize(font.pointSize() * 2);
         f.m_pNarrow->setFont(font);
       }},
      {"check box text", [&](SFormWithEdit& f) { f.m_pLong->setText(longItem); }},
      {"label text", [&](SFormWithEdit& f) { f.m_pUnits->setText(longItem); }},
      {"edit text", [](SFormWithEdit& f) { f.m_pMean->setText(QStringLiteral("12345.678901")); }},
      {"control narrowed by another", [](SFormWithEdit& f) { f.m_pNarrow->resize(10, f.m_pNarrow->height()); }},
      {"control moved by another", [](SFormWithEdit& f) { f.m_pUnits->move(0, f.m_pUnits->y()); }},
      {"nothing", [](SFormWithEdit&) {}}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.m_szName);
    SFormWithEdit refitted;
    // A second fit finds each control at its fitted width.
    refitted.m_rows.Fit();
    // The comma runs the second fit first and only then reads the places.
    const std::vector<QRect> before = (refitted.m_rows.Fit(), refitted.Geometries());
    c.m_change(refitted);
    const int nRight = refitted.m_rows.Fit();
    SFormWithEdit first;
    // The template was taken in the constructor, so a control narrowed or moved here, before any
    // fit, still lands where its drawn rectangle puts it.
    c.m_change(first);
    EXPECT_EQ(nRight, first.m_rows.Fit());
    EXPECT_EQ(refitted.Geometries(), first.Geometries());
    // The case's name picks the expectation, so renaming a case can switch its branch. A control
    // moved or narrowed from outside is put back; the other changes alter the result.
    if (std::string(c.m_szName) == "nothing" || std::string(c.m_szName).find("by another") != std::string::npos) {
      EXPECT_EQ(refitted.Geometries(), before);
    } else {
      EXPECT_NE(refitted.Geometries(), before) << "the change moves or widens something";
    }
  }
}

}  // namespace
}  // namespace utilities
