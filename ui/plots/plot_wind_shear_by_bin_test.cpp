/*
 * Checks two wind shear plots over a binned column, a curve with one point per bin and a polar
 * surface with one cell per bin and sector, against a mast whose laws are known. The usual path is
 * to generate a unit from the mast's frame, hand it to SetData and read back the series, texts,
 * settings or cells. Fits are dropped after Generate and before the fill, so that a missing value
 * is expected at one known place. Where one plot is filled more than once, the test also shows
 * what a refill replaces and what it keeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_breakdown_test_helpers.h"
#include "engine/analysis/statistics/shear/wind_shear_profile_by_bin.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/recording_draw_context.h"
#include "ui/plots/plot_wind_shear_by_bin.h"
#include "ui/plots/plot_wind_shear_by_bin_and_sector.h"

namespace ui {
namespace wind_shear_by_bin_test {

using aeolyx_engine_lib::CVizadivaSettingsWindShear;
using aeolyx_engine_lib::CVizadivaWindShearProfile;
using aeolyx_engine_lib::CVizadivaWindShearProfileByBin;
using aeolyx_engine_lib::CVizadivaWindShearProfileByBinAndSector;
using aeolyx_engine_lib::testing::CShearMast;
using aeolyx_engine_lib::testing::EShearDivision;
using aeolyx_engine_lib::testing::kMastBins;

// Stands in the plots' values where a fit is missing. It is compared with exact equality, while
// fitted values get a tolerance.
constexpr float kMissing = -999999.0f;

// A year of a mast whose every temperature bin of 5 degrees follows a law
// of its own, binned by that temperature from 0.
class CBinnedMast : public CShearMast {
 public:
  CBinnedMast() : CShearMast(EShearDivision::BIN, 0.0f), m_settings(Settings()) {
    // Start 0 and a width of 5 put the edges at 0, 5, 10 and so on, so bin 2 runs from 10 to 15
    // with its centre at 12.5.
    m_settings.m_kBinColumn = Key("T");
    m_settings.m_BinSettings.m_fBinWidth = aeolyx_engine_lib::COptionalFloat(aeolyx_engine_lib::testing::kBinWidth, true);
    m_settings.m_BinSettings.m_fBinStart = aeolyx_engine_lib::COptionalFloat(0.0f, true);
  }
  CVizadivaSettingsWindShear m_settings;
};

// Overwrites the parameters under the aggregation method the profile itself reports, with a
// default pair that the plots must show as missing.
void DropFits(CVizadivaWindShearProfile& profile) {
  profile.SetShearParameters(profile.GetAggregationMethod(), CVizadivaWindShearProfile::SShearParameterPair());
}

TEST(WindShearByBinPlot, EachBinShowsItsParameterOfTheKindAtItsCentre) {
  const CBinnedMast mast;
  CVizadivaWindShearProfileByBin unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.m_settings));
  // Dropped before the first fill, so both kinds must show the gap in bin 2.
  DropFits(unit.m_aBinProfiles[2]);
  CPlotWindShearByBin plot;
  plot.SetPlotSize(600, 400);
  struct {
    int m_iKind;
    const char* m_szName;
    const char* m_szUnits;
    platform::ColorRef m_crColor;
    // The logarithmic kind comes first, so the second fill of the same plot also has to bring the
    // axis back to linear.
    bool m_bLogarithmic;
  } const kinds[] = {
      {0, "Surface Roughness", "m", platform::MakeColorRef(203, 99, 24), true},
      {1, "Power Law Exponent", "", platform::MakeColorRef(124, 170, 45), false},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.m_szName);
    plot.SetData(unit, kind.m_iKind);
    EXPECT_EQ(plot.m_iFitLaw, kind.m_iKind);
    ASSERT_EQ(plot.GetSeriesCount(), 1u);
    EXPECT_EQ(plot.GetSeriesLabel(0), kind.m_szName);
    EXPECT_EQ(plot.GetSeriesUnits(0), kind.m_szUnits);
    EXPECT_EQ(plot.GetSeriesColor(0), kind.m_crColor);
    EXPECT_TRUE(plot.GetCurvilinearSettings().m_channels[0].m_bExcludedFromApplyToAll);
    const plotting::MPlotRectangularSettings& settings = plot.GetRectangularSettings();
    EXPECT_EQ(settings.yAxis.logarithmic, kind.m_bLogarithmic);
    EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE], kind.m_szName);
    EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_X_TITLE], unit.m_sBinColumnLabel);
    EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_X_UNITS], unit.m_sBinColumnUnits);
    EXPECT_EQ(settings.m_astrDefaultTexts[plotting::TEXT_TITLE],
              "Speed Shear vs. " + unit.m_sBinColumnLabel + unit.m_Profile.GetProfileNameSuffix());
    // The curve has a point for every bin of the unit, but the loop checks the first kMastBins,
    // whose laws the mast can tell.
    ASSERT_EQ(plot.GetXValueList(0).size(), unit.m_aBinProfiles.size());
    for (std::size_t bin = 0; bin < kMastBins; ++bin) {
      SCOPED_TRACE(bin);
      // Bin 3, for example, is expected at 5 * 3 + 2.5 = 17.5.
      EXPECT_FLOAT_EQ(plot.GetXValue(0, bin), 5.0f * static_cast<float>(bin) + 2.5f);
      const auto& law = mast.Law(bin);
      if (bin == 2) {
        EXPECT_EQ(plot.GetRawYValue(0, bin), kMissing);
      } else {
        EXPECT_NEAR(plot.GetRawYValue(0, bin), kind.m_iKind == 1 ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
      }
    }
  }
  // With an empty label the title and axis checks above would pass without showing that the label
  // reaches the plot.
  ASSERT_FALSE(unit.m_sBinColumnLabel.empty());
}

TEST(WindShearByBinPlot, DeviationShearAndANameChangeTheTitleAndEditsSurviveARefill) {
  const CBinnedMast mast;
  CVizadivaWindShearProfileByBin unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.m_settings));
  CPlotWindShearByBin plot;
  plot.SetData(unit, 1);
  plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize = 7;
  // A marker size and a fixed axis end stand for the user's edits; both must outlast the two
  // refills below.
  plot.GetRectangularSettings().xAxis.fixedMaximum = true;
  plot.GetRectangularSettings().xAxis.maximum = 50.0f;
  CVizadivaSettingsWindShear deviation = mast.m_settings;
  deviation.m_eColumnSubtype = ToCode(aeolyx_engine_lib::EMeasurementSubtype::SD);
  // Only the overall profile gets the deviation settings, which is enough to change the title: the
  // bins' own profiles are left alone.
  unit.m_Profile.SetSettings(deviation);
  plot.SetData(unit, 1);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "SpeedSD Shear vs. " + unit.m_sBinColumnLabel + unit.m_Profile.GetProfileNameSuffix());
  unit.m_Profile.m_sName = "North mast";
  plot.SetData(unit, 1);
  EXPECT_EQ(plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_TITLE],
            "SpeedSD Shear vs. " + unit.m_sBinColumnLabel + unit.m_Profile.GetProfileNameSuffix() + ", North mast");
  EXPECT_EQ(plot.GetCurvilinearSettings().m_channels[0].m_iMarkerSize, 7);
  EXPECT_TRUE(plot.GetRectangularSettings().xAxis.fixedMaximum);
  EXPECT_EQ(plot.GetRectangularSettings().xAxis.maximum, 50.0f);
}

TEST(WindShearByBinAndSectorPlot, CellsHoldTheirParameterAndCellsWithoutAFitAreHatched) {
  CBinnedMast mast;
  mast.m_settings.m_iSectors = 12;
  CVizadivaWindShearProfileByBinAndSector unit;
  ASSERT_TRUE(unit.Generate(*mast.m_pFrame, mast.m_settings));
  // A row of edges bounds one bin fewer than it has entries.
  const std::size_t bins = unit.m_afBinEdges.size() - 1;
  // Cells lie bin by bin with the sectors inside each bin, so this is index 4 * 12 + 3 = 51.
  DropFits(unit.m_aCellProfiles[4 * 12 + 3]);  // bin 4, sector 3
  for (const int kind : {1, 0}) {
    SCOPED_TRACE(kind);
    CPlotWindShearByBinAndSector plot;
    plot.SetData(unit, kind);
    plot.SetPlotSize(600, 600);
    plot.Refresh();
    ASSERT_EQ(plot.GetSectorCount(), 12u);
    ASSERT_EQ(plot.GetClassCount(), bins);
    EXPECT_EQ(plot.m_aClassLimits, unit.m_afBinEdges);
    for (std::size_t bin = 0; bin < kMastBins; ++bin) {
      for (std::size_t sector = 0; sector < 12; ++sector) {
        // Puts both indices in one trace number: bin 4, sector 3 reads 403.
        SCOPED_TRACE(bin * 100 + sector);
        const auto& law = mast.Law(bin);
        if (bin == 4 && sector == 3) {
          // The surface is indexed by sector first and bin second, the reverse of the order in
          // m_aCellProfiles.
          EXPECT_EQ(plot.m_values(sector, bin), kMissing);
        } else {
          EXPECT_NEAR(plot.m_values(sector, bin), kind == 1 ? law.m_fFittedAlpha : law.m_fRoughness, 2e-4f);
        }
      }
    }
    const plotting::MPlotPolarSettings& polar = plot.GetPolarSettings();
    EXPECT_EQ(polar.m_strTitle, std::string(kind == 1 ? "Power Law Exponent" : "Surface Roughness") +
                                    unit.m_Profile.GetProfileNameSuffix());
    EXPECT_EQ(polar.m_strRadialUnits, unit.m_sBinColumnUnits);
    EXPECT_EQ(polar.m_strCornerHeading, unit.m_sBinColumnLabel);
    // The legend is headed by the units alone, so the exponent, which has none, leaves it empty.
    EXPECT_EQ(plot.m_surfaceSettings.m_strLegendTitle, kind == 1 ? "" : "m");
    platform::CRecordingDC dc;
    plot.Draw(dc);
    bool hatched = false;
    // Hatching leaves no trace in the cell values, so the drawing is recorded and searched; one
    // region filled with a hatch brush is enough.
    for (const platform::SDrawRecord& r : dc.GetRecords()) {
      hatched = hatched || (r.eKind == platform::SDrawRecord::EKind::FillRegion &&
                            r.state.brush.eKind == platform::EBrushKind::Hatch);
    }
    EXPECT_TRUE(hatched);
  }
}

// The unit is never generated. Counting bins as edges minus one would wrap round in an unsigned
// size here, so the plot has to give 0 classes instead.
TEST(WindShearByBinAndSectorPlot, AUnitWithoutEdgesGivesAnEmptySurface) {
  CVizadivaWindShearProfileByBinAndSector unit;
  unit.m_iSectors = 12;
  CPlotWindShearByBinAndSector plot;
  plot.SetData(unit, 1);
  EXPECT_EQ(plot.GetClassCount(), 0u);
  EXPECT_TRUE(plot.m_aClassLimits.empty());
}

}  // namespace wind_shear_by_bin_test
}  // namespace ui
