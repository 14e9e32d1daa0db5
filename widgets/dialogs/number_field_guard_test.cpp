// The number-field rule on the dialog base: OK and Apply are held disabled
// while a number field the user can change is no number in its range, and
// come back as the dialog wants them once every field keeps its rule.
#include "widgets/dialogs/number_field_guard.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>
#include <vector>

#include "engine/vocabulary/site/coordinate_grammar.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/dialogs/number_field_notice_test_helper.h"
#include "widgets/dialogs/smart_dialog.h"
#include "widgets/dialogs/smart_property_page.h"

namespace ui {
namespace {

class CTestPage final : public CSmartPropertyPage {
 public:
  explicit CTestPage(QWidget* pParent) : CSmartPropertyPage(700, pParent), m_pField(new QLineEdit(this)) {
    SetNumberField(*m_pField, QStringLiteral("Gap (hr)"), 0.0, 24.0);
  }
  int GetHelpContextID() const override { return 700; }
  QLineEdit* m_pField;
};

// A dialog with a scale, an optional offset, a page, OK and Cancel.
class CTestDialog final : public CSmartDialog {
 public:
  CTestDialog() : CSmartDialog(600, nullptr) {
    auto* pLayout = new QVBoxLayout(this);
    for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pScale, m_pOffset, m_pPage, m_pOK, m_pCancel}) {
      pLayout->addWidget(pWidget);
    }
    SetNumberField(*m_pScale, QStringLiteral("Scale"), -10.0, 10.0);
    SetNumberField(*m_pOffset, QStringLiteral("Offset"), 0.0, 5.0, true);
    m_pScale->setText(QStringLiteral("1"));
  }
  QLineEdit* m_pScale = new QLineEdit(this);
  QLineEdit* m_pOffset = new QLineEdit(this);
  CTestPage* m_pPage = new CTestPage(this);
  QPushButton* m_pOK = MakeButton(this, IDOK, "OK");
  QPushButton* m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
};

TEST(NumberFieldRule, ReadsOnlyFiniteNumbersAndSaysTheRange) {
  const SNumberFieldRule rule{QStringLiteral("Scale"), -10.0, 10.0, false};
  const struct {
    const char* szText;
    bool bKept;
  } cases[] = {{"3", true},      {" -10 ", true},   {"1e1", true},   {"10.0001", false}, {"-11", false},
               {"abc", false},   {"1e400", false},  {"-1e400", false}, {"nan", false},   {"inf", false},
               {"", false},      {"3 m", false},    {"0x10", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(KeepsNumberFieldRule(QString::fromUtf8(c.szText), rule), c.bKept) << c.szText;
  }
  EXPECT_TRUE(KeepsNumberFieldRule(QString(), SNumberFieldRule{QStringLiteral("Offset"), 0.0, 5.0, true}));
  EXPECT_EQ(DescribeNumberFieldRule(rule), "Scale must be a number from -10 to 10.");
  EXPECT_EQ(DescribeNumberFieldRule({QStringLiteral("Offset"), 0.0, 0.5, true}),
            "Offset must be a number from 0 to 0.5, or blank.");
}

// The degrees, minutes and seconds of a coordinate typed in three fields
// take what the place grammar takes of the three numbers written apart by
// blanks: whole degrees before minutes, whole minutes before seconds,
// both below 60, the whole on the globe. A refused part is named with why.
TEST(NumberFieldRule, ThePartsOfACoordinateTakeWhatTheGrammarTakes) {
  QLineEdit degrees;
  QLineEdit minutes;
  QLineEdit seconds;
  SetCoordinateField(degrees, QStringLiteral("Latitude degrees"), true, true);
  SetNumberField(minutes, QStringLiteral("Latitude minutes"), 0.0, 60.0, true);
  SetNumberField(seconds, QStringLiteral("Latitude seconds"), 0.0, 60.0, true);
  SetCoordinateParts(degrees, minutes, seconds);
  const struct {
    const char* szDegrees;
    const char* szMinutes;
    const char* szSeconds;
    const QLineEdit* pBroken;  // null: every part kept
  } cases[] = {
      {"45.5", "", "", nullptr},         {"45", "30", "15", nullptr},     {"45", "30.5", "", nullptr},
      {"45", "59.999", "", nullptr},     {"45.5", "30", "", &degrees},    {"45.5", "", "15", &degrees},
      {"45", "30.5", "15", &minutes},    {"45", "60", "", &minutes},      {"45", "30", "60", &seconds},
      {"90", "0", "", nullptr},          {"90", "0.5", "", &degrees},     {"-90", "0", "1", &degrees},
      {"-0", "30", "", nullptr},         {"89", "59", "59.9", nullptr},   {"45", "-1", "", &minutes},
      {"-45.25", "", "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.szDegrees) + "|" + c.szMinutes + "|" + c.szSeconds);
    degrees.setText(QString::fromUtf8(c.szDegrees));
    minutes.setText(QString::fromUtf8(c.szMinutes));
    seconds.setText(QString::fromUtf8(c.szSeconds));
    std::string joined;
    for (const QLineEdit* pPart : {&degrees, &minutes, &seconds}) {
      const bool bKept = KeepsNumberFieldRule(pPart->text(), *GetNumberFieldRule(*pPart));
      EXPECT_EQ(bKept, pPart != c.pBroken) << pPart->property("aeolyteNumberName").toString().toStdString();
      if (!pPart->text().isEmpty()) {
        joined += (joined.empty() ? "" : " ") + pPart->text().toStdString();
      }
    }
    EXPECT_EQ(aeolyx_engine_lib::ReadCoordinateText(joined, true).has_value(), c.pBroken == nullptr) << joined;
  }
  // Why, for the user.
  degrees.setText(QStringLiteral("45.5"));
  minutes.setText(QStringLiteral("30"));
  seconds.clear();
  EXPECT_EQ(DescribeNumberFieldRule(*GetNumberFieldRule(degrees)),
            "Latitude degrees must be whole while minutes or seconds are given, and with them from -90 to 90 (such "
            "as -33 or 33 S), or blank.");
  EXPECT_EQ(DescribeNumberFieldRule(*GetNumberFieldRule(minutes)),
            "Latitude minutes must be a number from 0 to below 60, or blank.");
  seconds.setText(QStringLiteral("1"));
  EXPECT_EQ(DescribeNumberFieldRule(*GetNumberFieldRule(minutes)),
            "Latitude minutes must be a whole number from 0 to below 60 while seconds are given, or blank.");
  // Without later parts the degrees take any form of the grammar.
  minutes.clear();
  seconds.clear();
  EXPECT_EQ(DescribeNumberFieldRule(*GetNumberFieldRule(degrees)),
            "Latitude degrees must be a latitude from -90 to 90 (such as -33.925, 33 55 30 S or 33:55.5S), or blank.");
}

// A window that stores as typed reads a field's number while its text
// keeps the rule (not-a-number for an allowed blank), and the value in
// force while it breaks it; an undeclared edit gives its finite number.
TEST(NumberFieldRule, ATextThatBreaksTheRuleReadsAsTheValueInForce) {
  QLineEdit scale;
  SetNumberField(scale, QStringLiteral("Scale"), -10.0, 10.0);
  QLineEdit offset;
  SetNumberField(offset, QStringLiteral("Offset"), 0.0, 5.0, true);
  QLineEdit plain;
  const struct {
    QLineEdit* pEdit;
    const char* szText;
    float fRead;  // NaN: not-a-number
  } cases[] = {{&scale, "3.5", 3.5f},   {&scale, "abc", 7.0f}, {&scale, "", 7.0f},  {&scale, "nan", 7.0f},
               {&scale, "11", 7.0f},    {&scale, "1e400", 7.0f}, {&offset, "", NAN}, {&offset, "-1", 7.0f},
               {&plain, "12", 12.0f},   {&plain, "abc", NAN}};
  for (const auto& c : cases) {
    c.pEdit->setText(QString::fromUtf8(c.szText));
    const float fRead = ReadNumberFieldOr(*c.pEdit, 7.0f);
    if (std::isnan(c.fRead)) {
      EXPECT_TRUE(std::isnan(fRead)) << c.szText << " read " << fRead;
    } else {
      EXPECT_EQ(fRead, c.fRead) << c.szText;
    }
  }
}

// A dialog that stores as typed says why under the first field that
// breaks its rule, as long as it does, beside holding OK.
TEST(NumberFieldGuard, ExplainsAsTypedUnderTheBrokenField) {
  testing::CTestApplicationServices services;
  CTestDialog dialog;
  ExplainNumberFieldsAsTyped(dialog);
  dialog.show();
  dialog.m_pPage->m_pField->setText(QStringLiteral("2"));
  const auto notice = [&dialog]() -> QString {
    for (const QLabel* pLabel : dialog.findChildren<QLabel*>()) {
      if (pLabel->isVisible()) {
        return pLabel->text();
      }
    }
    return {};
  };
  EXPECT_EQ(notice(), QString());
  dialog.m_pScale->setText(QStringLiteral("abc"));
  EXPECT_EQ(notice(), "Scale must be a number from -10 to 10.");
  EXPECT_FALSE(dialog.m_pOK->isEnabled());
  dialog.m_pScale->setText(QStringLiteral("4"));
  EXPECT_EQ(notice(), QString());
  EXPECT_TRUE(dialog.m_pOK->isEnabled());
}

// The notice covers no control, however tight the fields sit: under the
// field where that is free, else beside or above it, else the free place
// nearest to it; and a click passes through it.
TEST(NumberFieldGuard, TheNoticeCoversNoControl) {
  const struct {
    const char* szLayout;
    int nColumns;  // fields in a grid of this many columns, no spacing
  } cases[] = {{"a column of fields", 1}, {"a row of fields", 5}, {"a block of fields", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szLayout);
    QWidget window;
    auto* pLayout = new QGridLayout(&window);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    std::vector<QLineEdit*> fields;
    for (int i = 0; i < 9; ++i) {
      auto* pField = new QLineEdit(QStringLiteral("1"), &window);
      SetNumberField(*pField, QStringLiteral("Bin size"), 0.0, 5.0);
      pLayout->addWidget(pField, i / c.nColumns, i % c.nColumns);
      fields.push_back(pField);
    }
    pLayout->setRowStretch(9, 1);
    pLayout->setColumnStretch(c.nColumns, 1);
    window.resize(900, 500);
    window.show();
    for (QLineEdit* pField : {fields.front(), fields[4], fields.back()}) {
      pField->setText(QStringLiteral("99"));
      EXPECT_FALSE(NumberFieldsKeepTheirRules(window));
      ASSERT_NE(testing::FindNumberFieldNotice(window), nullptr);
      EXPECT_EQ(testing::ControlsUnderNumberFieldNotice(window), std::vector<std::string>{});
      EXPECT_TRUE(testing::FindNumberFieldNotice(window)->testAttribute(Qt::WA_TransparentForMouseEvents));
      pField->setText(QStringLiteral("1"));
      EXPECT_TRUE(NumberFieldsKeepTheirRules(window));
    }
  }
}

TEST(NumberFieldGuard, HoldsOKWhileAFieldBreaksItsRule) {
  testing::CTestApplicationServices services;
  CTestDialog dialog;
  dialog.show();
  dialog.m_pPage->m_pField->setText(QStringLiteral("2"));
  ASSERT_TRUE(dialog.m_pOK->isEnabled());
  for (const char* szText : {"abc", "1e400", "-1e400", "nan", "", "11", "-10.5"}) {
    SCOPED_TRACE(szText);
    dialog.m_pScale->setText(QString::fromUtf8(szText));
    EXPECT_FALSE(dialog.m_pOK->isEnabled());
    EXPECT_TRUE(dialog.m_pCancel->isEnabled());
    EXPECT_EQ(dialog.m_pOK->toolTip(), "Scale must be a number from -10 to 10.");
    EXPECT_EQ(dialog.m_pScale->toolTip(), "Scale must be a number from -10 to 10.");
    dialog.m_pOK->click();
    EXPECT_TRUE(dialog.isVisible()) << "OK does nothing";
  }
  dialog.m_pScale->setText(QStringLiteral("-2.5"));
  EXPECT_TRUE(dialog.m_pOK->isEnabled());
  EXPECT_TRUE(dialog.m_pOK->toolTip().isEmpty());
  EXPECT_TRUE(dialog.m_pScale->toolTip().isEmpty());
}

// The dialog's own enabling and disabling of OK while a field breaks its
// rule takes effect once the fields are right.
TEST(NumberFieldGuard, KeepsTheDialogsOwnWishForOK) {
  testing::CTestApplicationServices services;
  CTestDialog dialog;
  dialog.show();
  dialog.m_pPage->m_pField->setText(QStringLiteral("2"));
  dialog.m_pOK->setEnabled(false);
  dialog.m_pOffset->setText(QStringLiteral("9"));
  dialog.m_pOffset->clear();
  EXPECT_FALSE(dialog.m_pOK->isEnabled()) << "the dialog's own choice";
  dialog.m_pOffset->setText(QStringLiteral("9"));
  dialog.m_pOK->setEnabled(true);
  EXPECT_FALSE(dialog.m_pOK->isEnabled()) << "held while the offset is out of range";
  dialog.m_pOffset->setText(QStringLiteral("4.5"));
  EXPECT_TRUE(dialog.m_pOK->isEnabled()) << "the dialog's enabling, kept meanwhile";
  dialog.m_pOffset->setText(QStringLiteral("9"));
  dialog.m_pOK->setEnabled(true);
  dialog.m_pOK->setEnabled(false);
  dialog.m_pOffset->clear();
  EXPECT_FALSE(dialog.m_pOK->isEnabled()) << "the dialog disabled it meanwhile";
}

// A field the dialog hid does not count; a field of a page the user opened
// counts while another page is shown, one of a page never shown does not.
TEST(NumberFieldGuard, HiddenFieldsCountOnlyOnPagesTheUserOpened) {
  testing::CTestApplicationServices services;
  CTestDialog dialog;
  dialog.m_pPage->hide();
  dialog.show();
  EXPECT_TRUE(dialog.m_pPage->m_pField->text().isEmpty());
  EXPECT_TRUE(dialog.m_pOK->isEnabled()) << "a page never shown holds nothing the user gave";
  dialog.m_pScale->setText(QStringLiteral("abc"));
  dialog.m_pScale->hide();
  EXPECT_TRUE(dialog.m_pOK->isEnabled()) << "a field the dialog hid";
  dialog.m_pScale->show();
  EXPECT_FALSE(dialog.m_pOK->isEnabled());
  dialog.m_pScale->setText(QStringLiteral("1"));
  dialog.m_pPage->show();
  EXPECT_FALSE(dialog.m_pOK->isEnabled()) << "the page's blank gap";
  dialog.m_pPage->hide();
  EXPECT_FALSE(dialog.m_pOK->isEnabled()) << "an opened page's field still applies on OK";
  dialog.m_pPage->m_pField->setText(QStringLiteral("24"));
  EXPECT_TRUE(dialog.m_pOK->isEnabled());
}

TEST(NumberFieldGuard, HoldsTheAcceptAndApplyButtonsOfAButtonBox) {
  testing::CTestApplicationServices services;
  CSmartDialog dialog(600, nullptr);
  auto* pField = new QLineEdit(&dialog);
  SetNumberField(*pField, QStringLiteral("Width"), 1.0, 2.0);
  auto* pBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, &dialog);
  auto* pLayout = new QVBoxLayout(&dialog);
  pLayout->addWidget(pField);
  pLayout->addWidget(pBox);
  dialog.show();
  EXPECT_FALSE(pBox->button(QDialogButtonBox::Ok)->isEnabled());
  EXPECT_FALSE(pBox->button(QDialogButtonBox::Apply)->isEnabled());
  EXPECT_TRUE(pBox->button(QDialogButtonBox::Cancel)->isEnabled());
  pField->setText(QStringLiteral("1.5"));
  EXPECT_TRUE(pBox->button(QDialogButtonBox::Ok)->isEnabled());
  EXPECT_TRUE(pBox->button(QDialogButtonBox::Apply)->isEnabled());
}

}  // namespace
}  // namespace ui
