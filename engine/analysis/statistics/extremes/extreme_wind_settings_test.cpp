/*
 * Tests the settings and the results table without running an analysis. The exponent and equality
 * tests are driven by tables of cases, and a failing case prints its inputs or its label. The
 * equality test alone needs a workbook, because the settings build their filter from one.
 */
#include "engine/analysis/statistics/extremes/extreme_wind_settings.h"

#include <gtest/gtest.h>

#include "engine/model/workbook/workbook_test_helpers.h"

namespace aeolyx_engine_lib {
namespace {

// Covers each known code, codes outside the enum, values close to 1 and exponents of 0.
TEST(ExtremeWindSettings, ExponentOfThePreconditioning) {
  struct Case {
    std::int32_t code;
    float custom;
    float k;
    float exponent;
  };
  // Custom 3.0 and k 1.8 differ from each other and from 1 and 2, so an exponent taken from the
  // wrong source shows up. Codes 4 and -1 reach the default branch. 1.00005 and 0.99995 lie
  // 0.00005 from 1 and snap to it, while 0 is too far away and stays.
  for (const Case& c : {Case{0, 3.0f, 1.8f, 1.0f}, Case{1, 3.0f, 1.8f, 2.0f}, Case{2, 3.0f, 1.8f, 1.8f},
                        Case{3, 3.0f, 1.8f, 3.0f}, Case{4, 3.0f, 1.8f, 1.0f}, Case{-1, 3.0f, 1.8f, 1.0f},
                        Case{3, 1.00005f, 1.8f, 1.0f}, Case{2, 3.0f, 0.99995f, 1.0f}, Case{3, 0.0f, 1.8f, 0.0f},
                        Case{2, 3.0f, 0.0f, 0.0f}}) {
    CVizadivaSettingsExtremeWindGumbel settings;
    settings.m_ePreconditioning = c.code;
    settings.m_fCustomExponent = c.custom;
    // Exact comparison is meant: a result merely near 1 would fail the snapping cases.
    EXPECT_EQ(settings.GetExponent(c.k), c.exponent) << c.code << " " << c.custom << " " << c.k;
  }
}

// Pins the default values first, since the cases below change single fields away from them.
TEST(ExtremeWindSettings, EqualityWithinTheFloatTolerance) {
  CWorkbook workbook;
  const CVizadivaSettingsExtremeWind base(workbook);
  EXPECT_EQ(base.m_settingsPM.m_nMonthsPerPeriod, 12u);
  EXPECT_EQ(base.m_settingsMIS.m_fStormThreshold, 15.0f);
  EXPECT_EQ(base.m_settingsMIS.m_fMergeSeparationHours, 48.0f);
  EXPECT_EQ(base.m_settingsMIS.m_eGumbelFitMethod, 2);
  EXPECT_EQ(base.m_settingsEWTS.m_nSectors, 12u);
  EXPECT_TRUE(base == CVizadivaSettingsExtremeWind(base));

  struct Case {
    const char* what;
    // A plain function pointer suffices because the lambdas capture nothing.
    void (*change)(CVizadivaSettingsExtremeWind&);
    bool equal;
  };
  // The tolerance is relative: 15.0001 is about 0.000007 off 15 and passes, 15.01 is about 0.0007
  // off and does not. The maxima exponent of 1.1 makes a difference although the preconditioning
  // is still NONE.
  const Case cases[] = {
      {"threshold 15.0001",
       [](CVizadivaSettingsExtremeWind& s) { s.m_settingsMIS.m_fStormThreshold = 15.0001f; }, true},
      {"threshold 15.01", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsMIS.m_fStormThreshold = 15.01f; }, false},
      {"separation", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsMIS.m_fMergeSeparationHours = 24.0f; }, false},
      {"fit method", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsMIS.m_eGumbelFitMethod = 0; }, false},
      {"storm exponent", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsMIS.m_fCustomExponent = 1.00001f; }, true},
      {"months", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsPM.m_nMonthsPerPeriod = 6; }, false},
      {"maxima code", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsPM.m_ePreconditioning = 1; }, false},
      {"maxima exponent", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsPM.m_fCustomExponent = 1.1f; }, false},
      {"mode", [](CVizadivaSettingsExtremeWind& s) { s.m_eMode = CVizadivaModeBase::GUSTS; }, false},
      {"column", [](CVizadivaSettingsExtremeWind& s) { s.m_kSpeedColumn = TriKey("A", "", "WS"); }, false},
      {"sector flag", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsEWTS.m_bUseWindiestSector = true; }, false},
      {"sectors", [](CVizadivaSettingsExtremeWind& s) { s.m_settingsEWTS.m_nSectors = 16; }, false},
      {"filter", [](CVizadivaSettingsExtremeWind& s) { s.m_filterCriteria.m_iDataRequirement = 2; }, false},
  };
  for (const Case& c : cases) {
    // A new copy for every case keeps the changes from adding up, so each result depends on one
    // field.
    CVizadivaSettingsExtremeWind changed(base);
    c.change(changed);
    EXPECT_EQ(changed == base, c.equal) << c.what;
  }
}

TEST(ExtremeWindResults, ClearAndAdd) {
  CVizadivaExtremeWindResults results;
  // Label and decimals start away from their defaults; otherwise the checks after Clear would pass
  // even if it left them alone.
  results.m_eLabelKind = CVizadivaExtremeWindResults::EXTREME_GUST;
  results.m_nDecimals = 2;
  results.AddResult("Periodic Maxima", 41.5f);
  results.AddResult("EWTS II (Exact)", 38.0f);
  ASSERT_EQ(results.m_aResults.size(), 2u);
  // The second row is checked to show that rows keep the order in which they were added.
  EXPECT_EQ(results.m_aResults[1].m_sName, "EWTS II (Exact)");
  EXPECT_EQ(results.m_aResults[1].m_fValue, 38.0f);
  results.Clear();
  EXPECT_TRUE(results.m_aResults.empty());
  EXPECT_EQ(results.m_eLabelKind, CVizadivaExtremeWindResults::REFERENCE_SPEED);
  EXPECT_EQ(results.m_nDecimals, 0);
}

}  // namespace
}  // namespace aeolyx_engine_lib
