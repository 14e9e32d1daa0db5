/*
 * Pins down what a copy of the polar settings carries and what a comparison notices. The first
 * test gives source and target different shaded sectors, to tell a kept list from a copied one.
 * The second edits one field at a time against a default record and checks the verdict both ways
 * round.
 */
#include "plotting/plot_polar_settings.h"

#include <gtest/gtest.h>

#include <functional>

namespace plotting {
namespace {

TEST(PolarSettingsTest, CopiesKeepTheTargetsShadedSectors) {
  MPlotPolarSettings source;
  source.m_strTitle = "Frequency";
  // The default units stay empty, so the "%" expected below can come only from the copied user
  // text.
  source.m_strRadialUnitsOverride = "%";
  source.m_nInnerHolePercent = 35;
  source.m_crDisc = 0x123456;
  source.m_radialAxis.fixedMaximum = true;
  source.m_bShadeSectors = true;
  source.m_shadedSectors.push_back({true, 10.0f, 50.0f, 0.0f, 0.0f, 0xFF});

  MPlotPolarSettings target;
  // Starting at 200 rather than the source's 10, this sector shows which list survives the
  // assignment.
  target.m_shadedSectors.push_back({true, 200.0f, 220.0f, 0.0f, 0.0f, 0xFF00});
  target = source;
  EXPECT_EQ(target.m_strTitle, "Frequency");
  EXPECT_EQ(target.GetRadialUnitsText(), "%");
  EXPECT_EQ(target.m_nInnerHolePercent, 35);
  EXPECT_EQ(target.m_crDisc, 0x123456u);
  EXPECT_TRUE(target.m_radialAxis.fixedMaximum);
  // The source's switch is on, but the target keeps its default.
  EXPECT_FALSE(target.m_bShadeSectors);
  ASSERT_EQ(target.m_shadedSectors.size(), 1u);
  EXPECT_EQ(target.m_shadedSectors[0].fFromDirection, 200.0f);
  // A new copy carries none.
  const MPlotPolarSettings copy(source);
  EXPECT_TRUE(copy.m_shadedSectors.empty());
  EXPECT_EQ(copy.m_nInnerHolePercent, 35);
}

TEST(PolarSettingsTest, ComparisonLeavesUserTextsAndSectorsOut) {
  struct SCase {
    const char* what;
    std::function<void(MPlotPolarSettings&)> edit;
    bool equal;
  };
  // For the label direction, 155.01 differs from 155 by about 0.000065 of its size, under the
  // limit of 0.0001, and counts as equal. 156 differs by about 0.0065 and does not.
  const SCase cases[] = {
      {"user title", [](MPlotPolarSettings& s) { s.m_strTitleOverride = "Mine"; }, true},
      {"user heading", [](MPlotPolarSettings& s) { s.m_strCornerHeadingOverride = "Mine"; }, true},
      {"user units", [](MPlotPolarSettings& s) { s.m_strRadialUnitsOverride = "kn"; }, true},
      {"shaded sectors", [](MPlotPolarSettings& s) { s.m_shadedSectors.emplace_back(); s.m_bShadeSectors = true; },
       true},
      {"label direction within 1e-4", [](MPlotPolarSettings& s) { s.m_fRadialLabelDirection = 155.01f; }, true},
      {"label direction by a degree", [](MPlotPolarSettings& s) { s.m_fRadialLabelDirection = 156.0f; }, false},
      {"default title", [](MPlotPolarSettings& s) { s.m_strTitle = "Other"; }, false},
      {"radial axis", [](MPlotPolarSettings& s) { s.m_radialAxis.logarithmic = true; }, false},
      {"dotted spokes", [](MPlotPolarSettings& s) { s.m_bDottedSpokes = false; }, false},
      {"spare switch", [](MPlotPolarSettings& s) { s.m_bSpareSwitch = false; }, false},
      {"label gap", [](MPlotPolarSettings& s) { s.m_nLabelGap = 4; }, false},
      {"bar width", [](MPlotPolarSettings& s) { s.m_nBarWidthPercent = 80; }, false},
      {"ring colour", [](MPlotPolarSettings& s) { s.m_crRing = 0; }, false},
  };
  for (const SCase& c : cases) {
    // Fresh records for each case keep one edit from affecting the next.
    const MPlotPolarSettings base;
    MPlotPolarSettings other;
    c.edit(other);
    EXPECT_EQ(base.IsEqual(other), c.equal) << c.what;
    // The swapped call checks that the result does not depend on which record is asked.
    EXPECT_EQ(other.IsEqual(base), c.equal) << c.what;
  }
}

}  // namespace
}  // namespace plotting
