// Every page the long-term window registers, of both sets, on the Campbell
// mast of 2016 beside an hourly reference that shares two or three hours
// of speed, direction and temperature with it: fewer than a relation is
// made from. No page, table, plot or legend shows a fit of them (a line,
// a rose of the line, an equation, an R2, a slope or an intercept), as the
// adjustment makes
// none; the table of references neither. The page that lists display
// kinds is walked through each of its list in both forms, as a view is
// filled only when its kind is shown.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/editing/modifications/longterm/long_term_targets.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "ui/longterm/long_term_test_helpers.h"
#include "ui/longterm/page_revise_lta_base.h"
#include "ui/longterm/page_revise_lta_onsite_vs_reference.h"
#include "plotting/plot_bar_chart.h"
#include "plotting/plot_polar_rose.h"
#include "plotting/plot_rectangular.h"
#include "ui/plots/figures_of_nothing_test_helpers.h"
#include "widgets/application_services_test_helper.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/ui_test_helpers.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CLongTermAdjustment;

struct SFewPairsCase {
  const char* m_szName;
  const char* m_szStart;  // of the reference's hourly record
  std::size_t m_nPairs;
};

void PrintTo(const SFewPairsCase& c, std::ostream* os) { *os << c.m_szName; }

// The mast's record ends within the hour from 2016-01-10T23:00Z.
const SFewPairsCase kFewPairsCases[] = {
    {"TwoHours", "2016-01-10T22:00:00Z", 2},
    {"ThreeHours", "2016-01-10T21:00:00Z", 3},
};

bool IsFitHeading(const QString& heading) {
  return heading.contains(QStringLiteral("R2")) || heading.contains(QString::fromUtf8("R\u00b2")) ||
         heading.contains(QStringLiteral("Slope"), Qt::CaseInsensitive) ||
         heading.contains(QStringLiteral("Intercept"), Qt::CaseInsensitive);
}

// Each plot of the widget's tree, the sub-plots of aggregated plots too.
void ForEachPlot(const QWidget& window, const std::function<void(const plotting::MPlot&)>& visit) {
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (const auto* pPlot = dynamic_cast<const plotting::MPlot*>(pChild)) {
      std::vector<const plotting::MPlot*> plots;
      testing::CollectPlots(*pPlot, plots);
      for (const plotting::MPlot* pEach : plots) {
        visit(*pEach);
      }
    }
  }
}

// Whether series i draws a point: a bar chart's series draws its bar at
// its own category (zeros elsewhere), any other series anywhere.
bool DrawsAPoint(const plotting::MPlotCurvilinear& plot, std::size_t i) {
  if (dynamic_cast<const plotting::MPlotBarChart*>(&plot) == nullptr) {
    return testing::CountDrawnPoints(plot, i) > 0;
  }
  const std::vector<float>& y = plot.GetYValueList(i);
  return i < y.size() && plot.HasValueAt(i, i) && std::isfinite(y[i]);
}

// The fits a widget's tree shows: a series or legend text that writes one
// or a line drawn beside the pairs of a scatter plot, a series named a
// fit's figure (an R2, a slope, an intercept) that draws a point, a label
// that writes one, and a figure in a grid's column of a fit.
std::vector<std::string> FindFitsShown(const QWidget& window) {
  std::vector<std::string> found;
  for (const QWidget* pChild : window.findChildren<QWidget*>()) {
    if (const auto* pGrid = dynamic_cast<const CGridFormattedData*>(pChild)) {
      for (int col = 0; col < pGrid->GetNumberOfColumns(); ++col) {
        QString heading;
        for (int h = -pGrid->GetNumberOfHeadingRows(); h < 0; ++h) {
          heading += pGrid->GetText(col, h) + QLatin1Char(' ');
        }
        if (!IsFitHeading(heading)) {
          continue;
        }
        for (int row = 0; row < pGrid->GetNumberOfRows(); ++row) {
          // A count beside the fit is written without decimals.
          const QString text = pGrid->GetText(col, row);
          if (testing::IsNumber(text) && text.contains(QLatin1Char('.'))) {
            found.push_back("cell '" + text.toStdString() + "' under '" +
                            heading.toStdString() + "'");
          }
        }
      }
    } else if (const auto* pLabel = dynamic_cast<const QLabel*>(pChild)) {
      if (testing::WritesAFit(pLabel->text().toStdString())) {
        found.push_back("label '" + pLabel->text().toStdString() + "'");
      }
    }
  }
  ForEachPlot(window, [&found](const plotting::MPlot& plot) {
    // A rose of a relation (the veer by sector) draws its line alone.
    if (const auto* pRose = dynamic_cast<const plotting::MPlotRose*>(&plot)) {
      std::vector<plotting::MPlot::CLegendEntry> entries;
      std::vector<int> listed;
      pRose->GetLegendEntries(entries, listed);
      for (std::size_t i = 0; i < pRose->GetSeriesCount() && i < entries.size(); ++i) {
        if (pRose->GetData().m_series[i].m_bHasData && entries[i].m_strLabel.find("Fit") != std::string::npos) {
          found.push_back("rose '" + plot.GetTitle() + "' series '" + entries[i].m_strLabel + "'");
        }
      }
      return;
    }
    const auto* pCurves = dynamic_cast<const plotting::MPlotCurvilinear*>(&plot);
    if (pCurves == nullptr) {
      return;
    }
    const auto& channels = pCurves->GetCurvilinearSettings().m_channels;
    // The pages draw the concurrent pairs as markers named "Data".
    bool pairs = false;
    for (std::size_t i = 0; i < pCurves->GetSeriesCount() && i < channels.size(); ++i) {
      pairs = pairs || (channels[i].m_eSeriesKind == plotting::STYLE_MARKERS && channels[i].GetText() == "Data");
    }
    for (std::size_t i = 0; i < pCurves->GetSeriesCount() && i < channels.size(); ++i) {
      const std::string name = channels[i].GetText();
      const bool line = pairs && channels[i].m_eSeriesKind != plotting::STYLE_MARKERS &&
                        testing::CountDrawnPoints(*pCurves, i) > 0 && !channels[i].m_bStandsWithoutData;
      const bool figure = IsFitHeading(QString::fromStdString(name)) && DrawsAPoint(*pCurves, i);
      if (testing::WritesAFit(name) || line || figure) {
        found.push_back("plot '" + plot.GetTitle() + "' series '" + name + "'");
      }
    }
    std::vector<plotting::MPlot::CLegendEntry> entries;
    std::vector<int> listed;
    pCurves->GetLegendEntries(entries, listed);
    for (const int n : listed) {
      const std::string& label = entries[static_cast<std::size_t>(n)].m_strLabel;
      if (testing::WritesAFit(label)) {
        found.push_back("plot '" + plot.GetTitle() + "' legend '" + label + "'");
      }
    }
  });
  return found;
}

// The page as it opens; then, on a page that lists display kinds, each
// kind of its list in the graph and the table form.
void ForEachDisplay(CPageReviseLTABase& page, const std::function<void()>& check) {
  check();
  auto* pListing = dynamic_cast<CPageReviseLTAOnsiteVsReference*>(&page);
  if (pListing == nullptr) {
    return;
  }
  const auto* pList = FindControlAs<CComboBoxOfIntegers>(page, CPageReviseLTAOnsiteVsReference::kDisplayComboID);
  ASSERT_NE(pList, nullptr);
  ASSERT_GT(pList->count(), 1);
  for (const int format : {0, 1}) {
    pListing->SetFormat(format);
    for (int i = 0; i < pList->count(); ++i) {
      pListing->SetDisplayKind(static_cast<int>(pList->GetItemData(i)));
      QCoreApplication::processEvents();
      SCOPED_TRACE(pList->itemText(i).toStdString() + (format == 1 ? ", table" : ", graph"));
      check();
    }
  }
}

class FitsOfFewPairs : public ::testing::TestWithParam<SFewPairsCase> {
 protected:
  void SetUp() override {
    testing::ImportAsDataset(m_workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
    testing::AddLongReference(m_workbook, GetParam().m_szStart);
    m_id = testing::AddAdjustmentOfTheMast(m_workbook);
    aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetTimeStepOfComparisonInMinutes(m_id, 60);
  }

  CLongTermAdjustment& Adjustment() { return *aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_id); }

  void SweepPages(ELongTermPageSet set, const char* szSet) {
    SCOPED_TRACE(szSet);
    EXPECT_TRUE(testing::ForEachRegisteredPage(set, m_workbook, m_id, [](CPageReviseLTABase& page) {
      SCOPED_TRACE(page.windowTitle().toStdString());
      ForEachDisplay(page, [&page] { EXPECT_EQ(FindFitsShown(page), std::vector<std::string>{}); });
    }));
  }

  testing::CTestApplicationServices m_services;
  testing::CMemoryProfileApplication m_profile{""};
  aeolyx_engine_lib::CWorkbook m_workbook;
  std::int64_t m_id = 0;
};

TEST_P(FitsOfFewPairs, NoRegisteredPageShowsAFitTheAdjustmentDoesNotMake) {
  for (const int type : {3, 5, 6}) {
    ASSERT_EQ(Adjustment().CountConcurrentPairs(type), GetParam().m_nPairs) << type;
  }
  ASSERT_EQ(Adjustment().GetWhyNotAdjustable(), aeolyx_engine_lib::kTooFewConcurrentStepsKey);
  SweepPages(ELongTermPageSet::SCALING_TARGET, "scaling targets");
  aeolyx_engine_lib::CWorkbookChangerLTA(m_workbook).SetDateRangeExtended(m_id, CLongTermAdjustment::EXTENSION_BY_MCP);
  SweepPages(ELongTermPageSet::EXTENSION, "extension by MCP");
}

// The table of references: its counts, but no intercept, slope or R2 of
// the speed, nor an R2 of the direction or the temperature.
TEST_P(FitsOfFewPairs, TheTableOfReferencesShowsNoFit) {
  CPageReviseLTAOnsiteVsReference page(&m_workbook, m_id);
  const CGridFormattedData& table = testing::ShowTableOfReferences(page);
  ASSERT_EQ(table.GetNumberOfRows(), 1);
  for (const int col : {9, 17, 20}) {
    EXPECT_EQ(table.GetText(col, 0), QString::number(GetParam().m_nPairs)) << col;
  }
  for (const int col : {10, 11, 12, 18, 21}) {
    EXPECT_TRUE(table.GetText(col, 0).isEmpty()) << col << ": " << table.GetText(col, 0).toStdString();
  }
  EXPECT_EQ(FindFitsShown(page), std::vector<std::string>{});
}

// A reference that shares no hour: every page's axes name their columns'
// units (or none), never the unknown unit of a relation never fitted.
TEST(LongTermAxesWithoutPairs, NameTheColumnsUnits) {
  testing::CTestApplicationServices services;
  testing::CMemoryProfileApplication profile{""};
  aeolyx_engine_lib::CWorkbook workbook;
  testing::ImportAsDataset(workbook, aeolyx_engine_lib::testing::TestDataPath(testing::kCampbellMast));
  testing::AddLongReference(workbook, "2020-01-01T00:00:00Z");
  const std::int64_t id = testing::AddAdjustmentOfTheMast(workbook);
  ASSERT_FALSE(aeolyx_engine_lib::FindLongTermAdjustment(workbook, id)->HasConcurrentData(3));
  aeolyx_engine_lib::CWorkbookChangerLTA(workbook).SetDateRangeExtended(id, CLongTermAdjustment::EXTENSION_BY_MCP);
  std::size_t axes = 0;
  for (const ELongTermPageSet set : {ELongTermPageSet::EXTENSION, ELongTermPageSet::SCALING_TARGET}) {
    EXPECT_TRUE(testing::ForEachRegisteredPage(set, workbook, id, [&axes](CPageReviseLTABase& page) {
      SCOPED_TRACE(page.windowTitle().toStdString());
      ForEachPlot(page, [&axes](const plotting::MPlot& plot) {
        const auto* pRectangular = dynamic_cast<const plotting::MPlotRectangular*>(&plot);
        if (pRectangular == nullptr) {
          return;
        }
        const auto& texts = pRectangular->GetRectangularSettings().m_astrDefaultTexts;
        for (const int text : {plotting::TEXT_X_UNITS, plotting::TEXT_Y_UNITS}) {
          axes += texts[text].empty() ? 0 : 1;
          EXPECT_EQ(texts[text].find("<na>"), std::string::npos) << plot.GetTitle() << ": " << texts[text];
        }
      });
    }));
  }
  EXPECT_GT(axes, 0u) << "no axis named a unit";
}

INSTANTIATE_TEST_SUITE_P(Shared, FitsOfFewPairs, ::testing::ValuesIn(kFewPairsCases),
                         [](const ::testing::TestParamInfo<SFewPairsCase>& info) {
                           return std::string(info.param.m_szName);
                         });

}  // namespace
}  // namespace ui
