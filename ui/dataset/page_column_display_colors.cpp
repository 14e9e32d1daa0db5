/*
 * Edits the highest and lowest color of each listed data column type in a fixed grid of rows. The
 * constructor builds all the controls once, and the rows are then matched to the stored colors by
 * position, with spare rows hidden. Loading paints the swatches; choosing a color saves at once by
 * reading the swatches back. Saving finds entries by type and subtype instead of position. The
 * swatches must therefore be loaded before anything is saved.
 */
#include "ui/dataset/page_column_display_colors.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>

#include "engine/vocabulary/units/measurement_types.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/smart_color_dialog.h"

namespace ui {
namespace {

using Colors = aeolyx_engine_lib::CColumnDisplaySettings::CColumnColorSettings;

QString RowName(std::int32_t type, std::int32_t subtype) {
  const auto typeNames = aeolyx_engine_lib::GetDefaultTypeNames(static_cast<aeolyx_engine_lib::EMeasurementType>(type));
  const auto subtypeNames =
      aeolyx_engine_lib::GetDefaultSubtypeNames(static_cast<aeolyx_engine_lib::EMeasurementSubtype>(subtype));
  return QString::fromStdString(std::string(typeNames.m_sName) + " " + std::string(subtypeNames.m_sName));
}

}  // namespace

const std::array<CPageColumnDisplayColors::SRowIDs, CPageColumnDisplayColors::kRows>&
CPageColumnDisplayColors::GetRowIDs() {
  // The numbers do not follow the row evenly: the first one steps from 6880 to 6902 and later
  // drops from 6916 to 6882. They are therefore listed, not calculated, and the order of the
  // entries decides which grid row gets which controls. The array is built on the first call and
  // the returned reference stays valid afterwards.
  static const std::array<SRowIDs, kRows> ids{{
      {6878, 3612, 1326, 3552, 1266}, {6880, 3614, 1328, 3554, 1268}, {6902, 3636, 1350, 3576, 1290},
      {6904, 3638, 1352, 3578, 1292}, {6906, 3640, 1354, 3580, 1294}, {6908, 3642, 1356, 3582, 1296},
      {6910, 3644, 1358, 3584, 1298}, {6912, 3646, 1360, 3586, 1300}, {6914, 3648, 1362, 3588, 1302},
      {6916, 3650, 1364, 3590, 1304}, {6882, 3616, 1330, 3556, 1270}, {6884, 3618, 1332, 3558, 1272},
      {6886, 3620, 1334, 3560, 1274}, {6888, 3622, 1336, 3562, 1276}, {6890, 3624, 1338, 3564, 1278},
      {6892, 3626, 1340, 3566, 1280}, {6894, 3628, 1342, 3568, 1282}, {6896, 3630, 1344, 3570, 1284},
      {6898, 3632, 1346, 3572, 1286}, {6900, 3634, 1348, 3574, 1288},
  }};
  return ids;
}

CPageColumnDisplayColors::CPageColumnDisplayColors(aeolyx_engine_lib::CColumnDisplaySettings& settings,
                                                   bool bReadOnly, CDlgColumnDisplaySettings& dialog)
    : CPageColumnDisplay(kTemplateID, "Colors", settings, bReadOnly, dialog) {
  auto* pLayout = new QGridLayout(this);
  auto* pScheme = new cdxCRotBevelLine(this);
  SetControlID(*pScheme, 5060);
  pScheme->setText(QStringLiteral("Color scheme"));
  pLayout->addWidget(pScheme, 0, 0, 1, 5);
  pLayout->addWidget(new QLabel(QStringLiteral("Data column type"), this), 1, 0);
  pLayout->addWidget(new QLabel(QStringLiteral("Highest"), this), 1, 1, 1, 2);
  pLayout->addWidget(new QLabel(QStringLiteral("Lowest"), this), 1, 3, 1, 2);
  const auto makeSwatch = [this](int nID) {
    auto* pSwatch = new CColorStatic(this);
    SetControlID(*pSwatch, nID);
    pSwatch->m_bFrame = true;
    pSwatch->setMinimumSize(40, 18);
    return pSwatch;
  };
  // The button keeps a pointer to a color inside the page's own row, so that row must stay in
  // place while the button is in use. The pointer is const: the row's color is not changed through
  // it but copied from the swatch in SaveData.
  const auto makeButton = [this](int nID, CColorStatic* pSwatch, const platform::ColorRef* pColor) {
    auto* pButton = new CLameColorSelectorButton(this);
    SetControlID(*pButton, nID);
    pButton->setText(QStringLiteral("..."));
    pButton->setFixedWidth(28);
    pButton->m_pSwatch = pSwatch;
    pButton->m_pColor = pColor;
    connect(pButton, &QPushButton::clicked, this, [this, pButton] { OnChooseColor(*pButton); });
    return pButton;
  };
  for (int nRow = 0; nRow < kRows; ++nRow) {
    SRow& row = m_aRows[static_cast<std::size_t>(nRow)];
    const SRowIDs& ids = GetRowIDs()[static_cast<std::size_t>(nRow)];
    row.m_pLabel = new QLabel(this);
    SetControlID(*row.m_pLabel, ids.m_nLabelID);
    row.m_pHighest = makeSwatch(ids.m_nHighestSwatchID);
    row.m_pChooseHighest = makeButton(ids.m_nHighestButtonID, row.m_pHighest, &row.m_crHighest);
    row.m_pLowest = makeSwatch(ids.m_nLowestSwatchID);
    row.m_pChooseLowest = makeButton(ids.m_nLowestButtonID, row.m_pLowest, &row.m_crLowest);
    // Grid rows 0 and 1 hold the scheme line and the headings, so row 0 of the array lands in grid
    // row 2.
    pLayout->addWidget(row.m_pLabel, nRow + 2, 0);
    pLayout->addWidget(row.m_pHighest, nRow + 2, 1);
    pLayout->addWidget(row.m_pChooseHighest, nRow + 2, 2);
    pLayout->addWidget(row.m_pLowest, nRow + 2, 3);
    pLayout->addWidget(row.m_pChooseLowest, nRow + 2, 4);
  }
  // The stretch goes to the first column and row beyond the controls, which take up the spare
  // space and keep the grid packed at the top left.
  pLayout->setColumnStretch(5, 1);
  pLayout->setRowStretch(kRows + 2, 1);
  // Sets the labels and hides spare rows before the page is first shown; the swatches get their
  // colors later, in LoadData.
  TakeRows();
}

// Copies the stored colors into the rows by index. With 3 stored colors, rows 0 to 2 are used and
// the rest are zeroed and hidden; colors beyond the last row get no controls. The type and subtype
// kept here are the key by which SaveData finds the entry again.
void CPageColumnDisplayColors::TakeRows() {
  const std::vector<Colors::SColorSettings>& colors = m_settings.m_ColorSettings.m_aColors;
  for (std::size_t n = 0; n < m_aRows.size(); ++n) {
    SRow& row = m_aRows[n];
    row.m_bUsed = n < colors.size();
    row.m_iType = row.m_bUsed ? colors[n].m_eType : 0;
    row.m_iSubtype = row.m_bUsed ? colors[n].m_eSubtype : 0;
    row.m_crHighest = row.m_bUsed ? colors[n].m_Colors.m_crUpper : 0;
    row.m_crLowest = row.m_bUsed ? colors[n].m_Colors.m_crLower : 0;
    if (row.m_bUsed) {
      row.m_pLabel->setText(RowName(row.m_iType, row.m_iSubtype));
    }
    for (QWidget* pControl : std::initializer_list<QWidget*>{row.m_pLabel, row.m_pHighest, row.m_pChooseHighest,
                                                             row.m_pLowest, row.m_pChooseLowest}) {
      pControl->setVisible(row.m_bUsed);
    }
  }
}

void CPageColumnDisplayColors::LoadData() {
  TakeRows();
  for (SRow& row : m_aRows) {
    if (row.m_bUsed) {
      row.m_pHighest->SetBackgroundColor(row.m_crHighest);
      row.m_pLowest->SetBackgroundColor(row.m_crLowest);
    }
  }
}

void CPageColumnDisplayColors::SaveData() {
  // Working on a copy keeps entries that have no row, and leaves the stored settings untouched
  // until the comparison at the end.
  Colors colors = m_settings.m_ColorSettings;
  for (SRow& row : m_aRows) {
    // An unused row holds type 0 and subtype 0 as filler; without this skip it could overwrite a
    // matching entry or add a new one.
    if (!row.m_bUsed) {
      continue;
    }
    row.m_crHighest = row.m_pHighest->GetBackgroundColor();
    row.m_crLowest = row.m_pLowest->GetBackgroundColor();
    const Colors::SColorEndpoints endpoints{row.m_crHighest, row.m_crLowest};
    const auto entry =
        std::find_if(colors.m_aColors.begin(), colors.m_aColors.end(), [&row](const Colors::SColorSettings& color) {
          return color.m_eType == row.m_iType && color.m_eSubtype == row.m_iSubtype;
        });
    if (entry != colors.m_aColors.end()) {
      entry->m_Colors = endpoints;
    } else {
      // The entry is gone from the settings since the row was filled, so it is added again at the
      // end.
      colors.m_aColors.push_back({row.m_iType, row.m_iSubtype, endpoints});
    }
  }
  // Equal colors store nothing, so saving without a change does not clear the default mark of the
  // settings.
  StoreIfChanged(m_settings.m_ColorSettings, colors);
}

void CPageColumnDisplayColors::OnChooseColor(CLameColorSelectorButton& button) {
  // The result of the choice is not checked here: SaveData reads every used swatch, and if none
  // differs from the settings nothing is stored.
  button.ChooseColour();
  SaveData();
}

void CPageColumnDisplayColors::UpdateControlStates() {
  for (SRow& row : m_aRows) {
    row.m_pChooseHighest->setEnabled(!m_bReadOnly);
    row.m_pChooseLowest->setEnabled(!m_bReadOnly);
  }
}

}  // namespace ui
