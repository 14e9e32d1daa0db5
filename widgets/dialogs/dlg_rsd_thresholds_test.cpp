/*
 * Drives the dialog through its real widgets and checks what the edits show, what OK stores and
 * when Restore Defaults is enabled. A table ties each edit's control ID to one member of one
 * threshold group, so that the tests can loop over the edits. A run sets up the services, makes
 * the dialog, registers an answer callback and only then calls DoModal; the callback types and
 * clicks in the shown dialog. The stored thresholds are checked after DoModal has returned.
 */
#include "widgets/dialogs/dlg_rsd_thresholds.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "widgets/application_services_test_helper.h"
#include "widgets/control_ids.h"

namespace ui {
namespace {

using aeolyx_engine_lib::SRSDComparisonTestThresholds;
using aeolyx_engine_lib::SThresholdSet;

// Each edit with the value it shows.
struct SEditOf {
  int m_nID;
  bool m_bSecondGroup;
  // A pointer to member names the field but not the group, so one field can serve both:
  // m_fMinimumMeanDeviation stands at 1033 for the first group and at 1007 for the second.
  float SThresholdSet::* m_pValue;
};
// Four rows of the first group and ten of the second make up the fourteen edits. The IDs must stay
// unique, because the first test tells the row it changed from the others by ID alone.
const std::vector<SEditOf> kEdits{
    {1036, false, &SThresholdSet::m_fMinimumRSquaredOverall},
    {1033, false, &SThresholdSet::m_fMinimumMeanDeviation},
    {1032, false, &SThresholdSet::m_fMaximumMeanDeviation},
    {1034, false, &SThresholdSet::m_fMaximumStdDevOfDeviation},
    {1014, true, &SThresholdSet::m_fMinimumDRRInPercent},
    {1020, true, &SThresholdSet::m_fMinimumSlope},
    {1012, true, &SThresholdSet::m_fMaximumSlope},
    {1016, true, &SThresholdSet::m_fMinimumOffset},
    {1008, true, &SThresholdSet::m_fMaximumOffset},
    {1018, true, &SThresholdSet::m_fMinimumRSquaredOverall},
    {1019, true, &SThresholdSet::m_fMinimumRSquaredDominantSectors},
    {1007, true, &SThresholdSet::m_fMinimumMeanDeviation},
    {1006, true, &SThresholdSet::m_fMaximumMeanDeviation},
    {1010, true, &SThresholdSet::m_fMaximumStdDevOfDeviation},
};

// Gives a reference into the thresholds passed in, so the tests use it to set a value as well as
// to read one. It is valid only as long as that object.
float& ValueOf(SRSDComparisonTestThresholds& thresholds, const SEditOf& edit) {
  SThresholdSet* pGroup = edit.m_bSecondGroup ? &thresholds.m_4to16MPS : &thresholds.m_Above2MPS;
  return pGroup->*edit.m_pValue;
}

// Replaces the text by selecting, deleting and sending key events, so that the edit reports it as
// typing; setText would not emit textEdited. With an empty szText only the deletion happens and
// the edit stays empty.
void Retype(QDialog& shown, int nID, const char* szText) {
  QLineEdit& edit = *FindControlAs<QLineEdit>(shown, nID);
  edit.selectAll();
  edit.del();
  QTest::keyClicks(&edit, szText);
}

bool RestoreEnabled(QDialog& shown) {
  return FindControlAs<QPushButton>(shown, IDC_RSD_THRESHOLDS_RESTORE_DEFAULTS)->isEnabled();
}

// Every edit shows its own threshold and takes back what the user types.
TEST(RSDTestThresholds, EachEditShowsAndTakesItsOwnThreshold) {
  for (std::size_t n = 0; n < kEdits.size(); ++n) {
    SCOPED_TRACE(kEdits[n].m_nID);
    testing::CTestApplicationServices services;
    CDlgRSDTestThresholds dialog;
    // 7.25 and the 3.5 typed later are exact as floats, so going through text loses nothing and
    // the groups can be compared with == below.
    ValueOf(dialog.m_Thresholds, kEdits[n]) = 7.25f;
    SRSDComparisonTestThresholds defaults;
    services.Prompts().AnswerDialog([&](QDialog& shown) {
      for (const SEditOf& other : kEdits) {
        const float fShown = FindControlAs<QLineEdit>(shown, other.m_nID)->text().toFloat();
        // Only the row under test may show 7.25. An edit tied to the wrong member fails here for
        // two IDs, the one that lacks the value and the one that shows it.
        EXPECT_FLOAT_EQ(fShown, other.m_nID == kEdits[n].m_nID ? 7.25f : ValueOf(defaults, other)) << other.m_nID;
      }
      EXPECT_TRUE(RestoreEnabled(shown));
      Retype(shown, kEdits[n].m_nID, "3.5");
      QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton);
      return true;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    SRSDComparisonTestThresholds expected;
    ValueOf(expected, kEdits[n]) = 3.5f;
    // Both groups are compared, so a value that lands in the wrong group fails as well.
    EXPECT_TRUE(dialog.m_Thresholds.m_Above2MPS == expected.m_Above2MPS);
    EXPECT_TRUE(dialog.m_Thresholds.m_4to16MPS == expected.m_4to16MPS);
  }
}

// Thresholds of more than six significant digits, shown rounded, come back
// whole from an OK without edits.
TEST(RSDTestThresholds, ThresholdsTheUserLeavesKeepEveryDigit) {
  testing::CTestApplicationServices services;
  CDlgRSDTestThresholds dialog;
  SRSDComparisonTestThresholds given;
  for (std::size_t n = 0; n < kEdits.size(); ++n) {
    // Adding n keeps the values apart, about 0.123457 for row 0 and 13.1235 for row 13, so that
    // two exchanged edits cannot pass.
    ValueOf(given, kEdits[n]) = 0.123456789f + static_cast<float>(n);
  }
  dialog.m_Thresholds = given;
  services.Prompts().AnswerDialog([&](QDialog& shown) {
    EXPECT_EQ(FindControlAs<QLineEdit>(shown, kEdits[0].m_nID)->text(), "0.123457");
    QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton);
    return true;
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  for (const SEditOf& edit : kEdits) {
    // The comparison is exact: a value rebuilt from the text 0.123457 would be off by about
    // 0.0000002 and fail.
    EXPECT_EQ(ValueOf(dialog.m_Thresholds, edit), ValueOf(given, edit)) << edit.m_nID;
  }
}

TEST(RSDTestThresholds, RestoreDefaultsIsOfferedOnlyAwayFromTheDefaults) {
  // The default slope is 0.98. A text of 0.980001 still counts as the default and 0.981 does not,
  // so the dialog's comparison must allow a difference of 0.000001 but not one of 0.001.
  const struct {
    const char* m_szText;
    bool m_bRestore;
  } cases[] = {{"0.98", false}, {"0.980001", false}, {"0.981", true}, {"", true}, {"none", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szText);
    testing::CTestApplicationServices services;
    CDlgRSDTestThresholds dialog;
    services.Prompts().AnswerDialog([&](QDialog& shown) {
      EXPECT_FALSE(RestoreEnabled(shown)) << "opened on the defaults";
      // Leaving the default first proves that the button goes on; the case's text then shows
      // whether it goes off again or stays.
      Retype(shown, 1020, "0.5");
      EXPECT_TRUE(RestoreEnabled(shown));
      Retype(shown, 1020, c.m_szText);
      EXPECT_EQ(RestoreEnabled(shown), c.m_bRestore);
      EXPECT_TRUE(FindControlAs<QPushButton>(shown, IDOK)->isEnabled());
      QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton);
      return true;
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Of the five texts, the empty one and "none" hold no digit and must be stored as not a
    // number. OK accepts them all the same. The check needs isnan, because such a value is not
    // even equal to itself.
    const bool bNoDigit = std::string(c.m_szText).find_first_of("0123456789") == std::string::npos;
    EXPECT_EQ(std::isnan(dialog.m_Thresholds.m_4to16MPS.m_fMinimumSlope), bNoDigit) << "a text without a number";
  }
}

// The first group's values without an edit come back as they went in,
// unless the defaults are restored; Cancel keeps the caller's values.
TEST(RSDTestThresholds, ValuesWithoutAnEditSurviveUnlessTheDefaultsAreRestored) {
  const struct {
    const char* m_szCase;
    std::function<void(QDialog&)> m_act;
    int m_nResult;
    float m_fSlope;
    float m_fStdDev;
  } cases[] = {
      {"OK", [](QDialog& shown) { QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton); },
       IDOK, 0.5f, 2.0f},
      {"Restore Defaults, OK",
       [](QDialog& shown) {
         QTest::mouseClick(FindControlAs<QPushButton>(shown, IDC_RSD_THRESHOLDS_RESTORE_DEFAULTS), Qt::LeftButton);
         // The default is in the edit before OK is clicked, so the restore acts on the shown text
         // at once.
         EXPECT_EQ(FindControlAs<QLineEdit>(shown, 1034)->text(), "1");
         EXPECT_FALSE(RestoreEnabled(shown));
         QTest::mouseClick(FindControlAs<QPushButton>(shown, IDOK), Qt::LeftButton);
       },
       IDOK, 0.98f, 1.0f},
      {"edit, Cancel",
       [](QDialog& shown) {
         Retype(shown, 1034, "9");
         QTest::mouseClick(FindControlAs<QPushButton>(shown, IDCANCEL), Qt::LeftButton);
       },
       IDCANCEL, 0.5f, 2.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.m_szCase);
    testing::CTestApplicationServices services;
    CDlgRSDTestThresholds dialog;
    // The slope has no edit in this group, the standard deviation has 1034. Both start away from
    // their defaults of 0.98 and 1, so a restore is visible in each.
    dialog.m_Thresholds.m_Above2MPS.m_fMinimumSlope = 0.5f;
    dialog.m_Thresholds.m_Above2MPS.m_fMaximumStdDevOfDeviation = 2.0f;
    services.Prompts().AnswerDialog([&](QDialog& shown) {
      c.m_act(shown);
      // Read after the action has clicked its button: true for the two OK cases, false for Cancel.
      return shown.result() == QDialog::Accepted;
    });
    ASSERT_EQ(dialog.DoModal(), c.m_nResult);
    if (c.m_nResult == IDOK) {
      EXPECT_FLOAT_EQ(dialog.m_Thresholds.m_Above2MPS.m_fMinimumSlope, c.m_fSlope);
      EXPECT_FLOAT_EQ(dialog.m_Thresholds.m_Above2MPS.m_fMaximumStdDevOfDeviation, c.m_fStdDev);
    }
  }
}

}  // namespace
}  // namespace ui
