/*
 * Exports one speed and one direction sensor in either of two WindSim formats, chosen on the same
 * page. m_settings is the meeting point: the constructor fills it from the profile, LoadControls
 * shows it on the buttons, SaveControls reads the buttons back, UpdateControls shows or hides
 * options from it, and the destructor stores it again. UpdateControls looks at the settings and
 * not at the buttons, so a click takes effect there after SaveControls has run.
 */
#include "ui/export/page_export_windsim.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include <cmath>

#include "engine/foundation/texts/number_text.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"

namespace ui {
namespace {

using aeolyx_engine_lib::EExportKind;

// Default bin size, value saved for the smaller bins and reference of the comparison below; 0.5 is
// exact in a float, so no rounding enters through it.
constexpr float kHalfMetre = 0.5f;

// The group makes its buttons exclude one another. Qt by default ties together the radio buttons
// of one parent, so file type, bin size and version need a group each to stay three independent
// answers.
QRadioButton* MakeRadio(QWidget* pPage, QButtonGroup* pGroup, int nID, const char* text) {
  auto* pRadio = MakeExportControl<QRadioButton>(pPage, nID);
  pRadio->setText(QString::fromUtf8(text));
  pGroup->addButton(pRadio);
  return pRadio;
}

}  // namespace

// The zero test comes first because the size is the divisor. For 0.50004 the ratio is about
// 0.00008 and the size counts as half a metre; for 0.5001 it is about 0.0002 and does not.
bool IsHalfMetreBinSize(float fBinSize) {
  return fBinSize != 0.0f && std::fabs((fBinSize - kHalfMetre) / fBinSize) <= 0.0001f;
}

CPageExportWindSim::CPageExportWindSim(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog,
                                       const std::string& documentTitle)
    : CPageExportSensorPair(workbook, EExportKind::WINDSIM_TWS, kTemplateID, dialog,
                            "The file will report speed values from this wind speed sensor",
                            "The file will report direction values from this wind direction sensor"),
      m_pBinLabel(MakeExportLabel(this, 6614, "Speed bin size")),
      m_pSectorsLabel(MakeExportLabel(this, 7026, "Direction sectors")),
      m_pSectors(MakeExportControl<CComboBoxOfSectors>(this, kSectorsID)),
      m_pVersionLabel(MakeExportLabel(this, 7044, "Target version")) {
  setWindowTitle(QStringLiteral("WindSim"));
  QGridLayout& grid = GetSensorLayout();
  auto* pTypes = new QButtonGroup(this);
  QLabel* pTypeLabel = MakeExportLabel(this, 4206, "File type");
  m_pWWS = MakeRadio(this, pTypes, kWWSID, "WWS");
  m_pTWS = MakeRadio(this, pTypes, kTWSID, "TWS");
  grid.addWidget(pTypeLabel, 2, 0);
  grid.addWidget(m_pWWS, 2, 1);
  grid.addWidget(m_pTWS, 2, 2);
  // The bins and sectors of a WWS table and the version of a TWS file
  // share their place: one of them shows.
  auto* pBins = new QButtonGroup(this);
  m_pHalfMetreBins = MakeRadio(this, pBins, kHalfMetreBinsID, "0.5 m/s");
  m_pMetreBins = MakeRadio(this, pBins, kMetreBinsID, "1.0 m/s");
  grid.addWidget(m_pBinLabel, 3, 0);
  grid.addWidget(m_pHalfMetreBins, 3, 1);
  grid.addWidget(m_pMetreBins, 3, 2);
  grid.addWidget(m_pSectorsLabel, 4, 0);
  grid.addWidget(m_pSectors, 4, 1, 1, 2);
  auto* pVersions = new QButtonGroup(this);
  m_pVersion48 = MakeRadio(this, pVersions, kVersion48ID, "WindSim 4.8 and earlier");
  m_pVersion49 = MakeRadio(this, pVersions, kVersion49ID, "WindSim 4.9 and later");
  grid.addWidget(m_pVersionLabel, 5, 0);
  grid.addWidget(m_pVersion48, 5, 1, 1, 3);
  grid.addWidget(m_pVersion49, 6, 1, 1, 3);
  // This label belongs to the period controls and is looked up by its ID, so it must exist by now;
  // UpdateControls rewrites its text.
  m_pExportLabel = FindControlAs<QLabel>(*this, CExportPeriodControls::kExportLabelID);

  pTypeLabel->setToolTip(QStringLiteral("Choose the type of file you wish to export"));
  m_pWWS->setToolTip(QStringLiteral("WWS files contain a table of frequency versus speed and direction"));
  m_pTWS->setToolTip(QStringLiteral("TWS files contain time series data"));
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pBinLabel, m_pHalfMetreBins, m_pMetreBins}) {
    pControl->setToolTip(QStringLiteral("Choose the size of wind speed bins in the frequency distribution"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSectorsLabel, m_pSectors}) {
    pControl->setToolTip(QStringLiteral("Choose the number of direction sectors in the frequency distribution"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pVersionLabel, m_pVersion48, m_pVersion49}) {
    pControl->setToolTip(QStringLiteral("Into what version of WindSim will you import this file?"));
  }

  // The file's site name: the document's title, not its folder.
  m_settings.m_sAltFileName = documentTitle;
  m_settings.m_fWindSimWWSBinSize = kHalfMetre;
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // Without a stored entry the page starts as TWS; a number other than 0 selects WWS, matching
    // the 1 that the destructor writes.
    m_settings.m_eFormat = utilities::ReadProfileInt(*pApplication, kProfileSection, "WindSimTWSOrWWS", 0) != 0
                               ? EExportKind::WINDSIM_WWS
                               : EExportKind::WINDSIM_TWS;
    m_settings.m_iVersion48Or49 =
        utilities::ReadProfileInt(*pApplication, kProfileSection, "WindSimVersion48Or49", m_settings.m_iVersion48Or49);
    // A stored size that holds no number keeps the default.
    const std::string binSize = utilities::ReadProfileString(*pApplication, kProfileSection, "WindSimWWSBinSize", "");
    const double fBinSize = binSize.empty() ? kHalfMetre : utilities::StringToDouble(binSize);
    // A finite size is kept as read, even one that neither button stands for: 0.75 shows as 1.0
    // m/s and stays 0.75 in the settings until SaveControls runs with WWS chosen.
    m_settings.m_fWindSimWWSBinSize = std::isfinite(fBinSize) ? static_cast<float>(fBinSize) : kHalfMetre;
  }

  const auto changed = [this] { OnSettingsChanged(); };
  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, changed);
  // clicked is emitted for the user's clicks and not for setChecked, so loading the controls does
  // not start a save.
  for (QRadioButton* pRadio : {m_pWWS, m_pTWS, m_pHalfMetreBins, m_pMetreBins, m_pVersion48, m_pVersion49}) {
    connect(pRadio, &QRadioButton::clicked, this, changed);
  }
}

// Stores m_settings as it stands, not the state of the buttons. With no profile application the
// choices are dropped.
CPageExportWindSim::~CPageExportWindSim() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "WindSimTWSOrWWS",
                               m_settings.m_eFormat != EExportKind::WINDSIM_TWS ? 1 : 0);
    utilities::WriteProfileInt(*pApplication, kProfileSection, "WindSimVersion48Or49", m_settings.m_iVersion48Or49);
    utilities::WriteProfileDouble(*pApplication, kProfileSection, "WindSimWWSBinSize", m_settings.m_fWindSimWWSBinSize);
  }
}

bool CPageExportWindSim::ExportsKind(EExportKind kind) const {
  return kind == EExportKind::WINDSIM_TWS || kind == EExportKind::WINDSIM_WWS;
}

void CPageExportWindSim::FillSensorCombos() {
  CPageExportSensorPair::FillSensorCombos();
  m_pSectors->Fill(48, false);
}

// A version number other than 0 shows as 4.9 and later, and a format other than WWS as TWS, so one
// button of each group ends up checked whatever the settings hold.
void CPageExportWindSim::LoadControls() {
  CPageExportSensorPair::LoadControls();
  m_bUpdating = true;
  m_pSectors->SelectItemData(m_settings.m_nDirectionSectors);
  (m_settings.m_eFormat == EExportKind::WINDSIM_WWS ? m_pWWS : m_pTWS)->setChecked(true);
  (IsHalfMetreBinSize(m_settings.m_fWindSimWWSBinSize) ? m_pHalfMetreBins : m_pMetreBins)->setChecked(true);
  (m_settings.m_iVersion48Or49 == 0 ? m_pVersion48 : m_pVersion49)->setChecked(true);
  m_bUpdating = false;
}

void CPageExportWindSim::SaveControls() {
  // Only the chosen type's options are taken: the other type's keep
  // their values.
  if (m_pTWS->isChecked()) {
    m_settings.m_eFormat = EExportKind::WINDSIM_TWS;
    m_settings.m_iVersion48Or49 = m_pVersion48->isChecked() ? 0 : 1;
  } else {
    m_settings.m_eFormat = EExportKind::WINDSIM_WWS;
    m_settings.m_nDirectionSectors = m_pSectors->GetNumberOfSectors();
    m_settings.m_fWindSimWWSBinSize = m_pMetreBins->isChecked() ? 1.0f : kHalfMetre;
  }
  // The base class saves last and so works on settings that already hold the new format.
  CPageExportSensorPair::SaveControls();
}

void CPageExportWindSim::UpdateControls() {
  CPageExportSensorPair::UpdateControls();
  const bool bWWS = m_settings.m_eFormat == EExportKind::WINDSIM_WWS;
  // Hidden widgets take no room in a grid layout, so the rows of the other file type close up.
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pBinLabel, m_pHalfMetreBins, m_pMetreBins, m_pSectorsLabel, m_pSectors}) {
    pControl->setVisible(bWWS);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pVersionLabel, m_pVersion48, m_pVersion49}) {
    pControl->setVisible(!bWWS);
  }
  m_pExportLabel->setText(bWWS ? QStringLiteral("Include") : QStringLiteral("Export"));
}

}  // namespace ui
