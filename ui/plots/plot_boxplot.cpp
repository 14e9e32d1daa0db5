/*
 * Turns computed box plot statistics into the boxes, title and axis texts that the plotting
 * library draws. SetData words a title from the grouping, the value label and the filter, then
 * hands over to SetBoxplotData, which empties the plot, converts each box with MakeBox and sets
 * the texts before it refreshes.
 */
#include "ui/plots/plot_boxplot.h"

#include <QString>
#include <vector>

#include "engine/analysis/statistics/distributions/vizadiva_boxplot.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The whisker ends become fMinimum and fMaximum, so values beyond them are found in the four
// outlier lists alone.
plotting::CBoxplotBox MakeBox(const aeolyx_engine_lib::CBoxplotData& data, platform::ColorRef color) {
  plotting::CBoxplotBox box;
  box.nCount = data.m_nCount;
  box.aLowerExtremes = data.m_afExtremeLowOutliers;
  box.aLowerOutliers = data.m_afMildLowOutliers;
  box.strLabel = data.m_sLabel;
  box.fMinimum = data.m_fLowerWhisker;
  box.fLowerQuartile = data.m_fQ1;
  box.fMedian = data.m_fMedian;
  box.fUpperQuartile = data.m_fQ3;
  box.fMaximum = data.m_fUpperWhisker;
  box.aUpperOutliers = data.m_afMildHighOutliers;
  box.aUpperExtremes = data.m_afExtremeHighOutliers;
  box.crFill = color;
  // The ranges come after the lists are filled because they take in the outliers: 1 to 9 plus an
  // extreme 100 gives a range maximum of 100.
  box.ComputeRangeMaximum();
  box.ComputeRangeMinimum();
  return box;
}

}  // namespace

CPlotBoxplot::CPlotBoxplot() {
  SetTitle("Monthly Statistics");
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "Value";
  SetLibraryStyle();
  SetCopyHintShown(true);
}

CPlotBoxplot::~CPlotBoxplot() = default;

void CPlotBoxplot::SetData(const aeolyx_engine_lib::CVizadivaBoxplot& unit, platform::ColorRef color) {
  const std::string grouping = unit.m_bByBin ? "Statistics for '" : "Monthly Statistics for '";
  const QString title = QString::fromUtf8(grouping + unit.m_sValueLabel + "'");
  SetBoxplotData(unit, color,
                 ::utilities::JoinWithCommaSpace(title, QString::fromUtf8(unit.m_sFilterDescription)).toStdString());
}

void CPlotBoxplot::SetBoxplotData(const aeolyx_engine_lib::CVizadivaBoxplot& unit, platform::ColorRef color,
                                  const std::string& title) {
  RemoveAllSeries();
  // The count over all data decides, even when that box is not shown. The old series are already
  // gone here, while the texts are still untouched.
  if (unit.m_Overall.m_nCount == 0) {
    return;
  }
  std::vector<plotting::CBoxplotBox> boxes;
  for (std::size_t j = 0; j < unit.GetNumberOfBoxes(); ++j) {
    boxes.push_back(MakeBox(unit.GetBox(j), color));
  }
  AddData(plotting::MPlotBoxplotData(std::move(boxes), unit.m_sValueLabel, unit.m_sValueUnits));
  SetTitle(title);
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = unit.m_sValueLabel;
  m_rectSettings.m_astrDefaultTexts[plotting::TEXT_Y_UNITS] = unit.m_sValueUnits;
  // Bins name the x axis after their own column: "Speed 60 m" with "m/s" reads "Speed 60 m (m/s)",
  // and empty units drop the brackets.
  if (unit.m_bByBin) {
    m_rectSettings.m_astrDefaultTexts[plotting::TEXT_X_TITLE] =
        unit.m_sBinUnits.empty() ? unit.m_sBinLabel : unit.m_sBinLabel + " (" + unit.m_sBinUnits + ")";
  }
  Refresh();
}

}  // namespace ui
