/*
 * Creates the colour-scheme controls on a page's grid and copies their state to and from the
 * settings. The struct that AddColorSchemeControls returns is handed to the other functions, and
 * the names must be filled in before the first load. The grid half takes part only when the page
 * has the grid box and the caller passes a surface record.
 */
#include "plotting/dialogs/page_color_scheme_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "plotting/dialogs/page_field_exchange.h"
#include "plotting/plot_settings.h"
#include "plotting/surface_settings.h"
#include "widgets/controls/color_controls.h"

namespace plotting {

SColorSchemeControls AddColorSchemeControls(QWidget& page, QGridLayout& layout, int nRow, bool bGrid) {
  SColorSchemeControls controls;
  layout.addWidget(new QLabel(QStringLiteral("Color scheme:"), &page), nRow, 0);
  controls.pScheme = Numbered(new QComboBox(&page), 2640);
  layout.addWidget(controls.pScheme, nRow, 1);
  controls.pInvert = Numbered(new QCheckBox(QStringLiteral("Invert color scheme"), &page), 2044);
  layout.addWidget(controls.pInvert, nRow, 2, 1, 2);
  if (bGrid) {
    controls.pShowGrid = Numbered(new QCheckBox(QStringLiteral("Show grid"), &page), 2404);
    layout.addWidget(controls.pShowGrid, nRow + 1, 0);
    controls.pGridColor = Numbered(new ui::CColorStatic(&page), 4408);
    controls.pGridColor->setMinimumSize(24, 14);
    layout.addWidget(controls.pGridColor, nRow + 1, 1);
    controls.pGridColorButton = ui::MakeButton(&page, 1474, "...");
    layout.addWidget(controls.pGridColorButton, nRow + 1, 2);
  }
  return controls;
}

// Appends without clearing, so it is meant to run once per combo: a second call would list the
// names twice and shift the added ones to indices that stand for no scheme.
void FillColorSchemes(const SColorSchemeControls& controls, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    controls.pScheme->addItem(QString::fromStdString(name));
  }
}

void LoadColorScheme(const SColorSchemeControls& controls, const MPlotSettings& general,
                     const MPlotSurfaceSettings* pSurface) {
  // The combo must have its entries by now: selecting index 2 in an empty combo selects nothing,
  // and the stored scheme would not be shown.
  controls.pScheme->setCurrentIndex(general.m_nColorScheme);
  controls.pInvert->setChecked(general.m_bInvertedScheme);
  if (controls.pShowGrid != nullptr && pSurface != nullptr) {
    controls.pShowGrid->setChecked(pSurface->m_bShowGrid);
    controls.pGridColor->SetBackgroundColor(pSurface->m_crGrid);
  }
}

void SaveColorScheme(const SColorSchemeControls& controls, MPlotSettings& general, MPlotSurfaceSettings* pSurface) {
  general.m_nColorScheme = controls.pScheme->currentIndex();
  general.m_bInvertedScheme = controls.pInvert->isChecked();
  if (controls.pShowGrid != nullptr && pSurface != nullptr) {
    pSurface->m_bShowGrid = controls.pShowGrid->isChecked();
    // The swatch itself holds the colour between load and save, so a newly chosen colour reaches
    // the record only here.
    pSurface->m_crGrid = controls.pGridColor->GetBackgroundColor();
  }
}

// Only for controls made with bGrid true; otherwise both pointers are null.
void ShowGridColor(const SColorSchemeControls& controls, bool bShown) {
  controls.pGridColor->setVisible(bShown);
  controls.pGridColorButton->setVisible(bShown);
}

}  // namespace plotting
