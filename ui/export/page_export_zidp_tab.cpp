/*
 * Keeps the settings, the controls and the preview of the ZIdP .tab page in step. The constructor
 * builds the controls and reads the stored format choices into m_settings; LoadControls copies
 * m_settings into the controls, SaveControls copies them back, and UpdateControls enables the
 * dependent fields from it. UpdatePreview runs the export into m_comparison, and
 * ShowPreviewResults shows that in the grid and the time step label. The target speed field is
 * written from both sides, by the user and by the preview, so m_bSettingTargetSpeed marks the
 * page's own writes. The destructor stores the format choices again.
 */
#include "ui/export/page_export_zidp_tab.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>

#include <cmath>

#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/foundation/texts/number_text.h"
#include "engine/model/frame/data_frame.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/utilities/profile_functions.h"
#include "grids/formatters/tab_file_comparison_table.h"
#include "grids/grid_formatted_data.h"
#include "ui/export/dlg_file_export.h"
#include "ui/export/export_page_controls.h"

namespace ui {
namespace {

constexpr double kMaxSpeed = 100.0;
// Stands in when the profile has no bin size or one that is not a positive finite number.
constexpr float kDefaultBinSize = 1.0f;

// "%.*g" with six significant digits: 1.0 shows as 1.
QString ShortNumber(float fValue) { return QString::number(static_cast<double>(fValue), 'g', 6); }

}  // namespace

// The decimals are two less the order of magnitude: 6.5 has order 0 and gets two, 12.3 has order 1
// and gets one, 123 gets none. For 1234 the difference is -1, which the maximum raises to 0, so
// larger speeds keep their whole units and only gain grouping. The magnitude is taken of the
// absolute value, so the sign does not matter to it.
std::string FormatTargetSpeed(float fSpeed) {
  const double x = static_cast<double>(fSpeed);
  const int decimals = 2 - utilities::GetOrderOfMagnitude(std::fabs(x));
  std::string text = QString::number(x, 'f', std::max(0, decimals)).toStdString();
  utilities::InsertDigitGrouping(text);
  return text;
}

// Works in a fixed sequence: controls and layout, limits and tooltips, stored choices, and the
// change handlers last, so that nothing done while building the page reaches them.
CPageExportZIdPTab::CPageExportZIdPTab(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog)
    : CPageExportSensorPair(workbook, aeolyx_engine_lib::EExportKind::TAB, kTemplateID, dialog,
                            "The file will report speed values from this wind speed sensor",
                            "The file will report direction values from this wind direction sensor"),
      m_pBinSize(MakeExportControl<CSmartEdit>(this, kBinSizeID)),
      m_pFirstBinHalf(MakeExportControl<QCheckBox>(this, kFirstBinHalfID)),
      m_pSectors(MakeExportControl<CComboBoxOfSectors>(this, kSectorsID)),
      m_pOccurrences(MakeExportControl<QRadioButton>(this, kOccurrencesID)),
      m_pFrequencies(MakeExportControl<QRadioButton>(this, kFrequenciesID)),
      m_pRemoveSeasonalBias(MakeExportControl<QCheckBox>(this, kRemoveSeasonalBiasID)),
      m_pScale(MakeExportControl<QCheckBox>(this, kScaleID)),
      m_pTargetSpeed(MakeExportControl<CSmartEdit>(this, kTargetSpeedID)),
      m_pTargetUnit(MakeExportLabel(this, 6464, "m/s")),
      m_pOffset(MakeExportControl<QCheckBox>(this, kOffsetID)),
      m_pDirectionOffset(MakeExportControl<CSmartEdit>(this, kDirectionOffsetID)),
      m_pOffsetUnit(MakeExportLabel(this, 3952, "deg")),
      m_pComparisonGrid(MakeExportControl<CGridFormattedData>(this, kComparisonID)),
      m_pTimeSteps(MakeExportLabel(this, kTimeStepsID, "")) {
  setWindowTitle(QStringLiteral("ZIdP .tab"));
  // Gives the base page the address of m_comparison, the object that UpdatePreview clears before a
  // run and ShowPreviewResults reads after it. The member must therefore keep its place for the
  // life of the page; it is overwritten, not replaced.
  m_pPreviewResults = &m_comparison;
  QGridLayout* pLeft = &GetSensorLayout();
  QGridLayout* pRight = &GetPeriodLayout();
  QLabel* pBinLabel = MakeExportLabel(this, 7032, "Wind speed bin size");
  pLeft->addWidget(pBinLabel, 2, 0);
  pLeft->addWidget(m_pBinSize, 2, 1);
  pLeft->addWidget(MakeExportLabel(this, 7034, "m/s"), 2, 2);
  m_pFirstBinHalf->setText(QStringLiteral("First bin half this size"));
  pLeft->addWidget(m_pFirstBinHalf, 3, 1, 1, 3);
  QLabel* pSectorsLabel = MakeExportLabel(this, 7026, "Wind direction sectors");
  pLeft->addWidget(pSectorsLabel, 4, 0);
  pLeft->addWidget(m_pSectors, 4, 1, 1, 2);
  QLabel* pExportLabel = MakeExportLabel(this, 5616, "Export");
  pLeft->addWidget(pExportLabel, 5, 0);
  m_pOccurrences->setText(QStringLiteral("occurrences"));
  m_pFrequencies->setText(QStringLiteral("frequencies"));
  // A QButtonGroup is exclusive by default, so checking one of the two unchecks the other.
  // LoadControls relies on this when it checks just one of them.
  auto* pCounts = new QButtonGroup(this);
  pCounts->addButton(m_pOccurrences);
  pCounts->addButton(m_pFrequencies);
  pLeft->addWidget(m_pOccurrences, 5, 1);
  pLeft->addWidget(m_pFrequencies, 5, 2, 1, 2);
  m_pRemoveSeasonalBias->setText(QStringLiteral("Remove seasonal bias"));
  pLeft->addWidget(m_pRemoveSeasonalBias, 6, 1, 1, 3);
  m_pScale->setText(QStringLiteral("Scale to mean wind speed of"));
  pLeft->addWidget(m_pScale, 7, 0);
  pLeft->addWidget(m_pTargetSpeed, 7, 1);
  pLeft->addWidget(m_pTargetUnit, 7, 2);
  m_pOffset->setText(QStringLiteral("Offset directions clockwise by"));
  pLeft->addWidget(m_pOffset, 8, 0);
  pLeft->addWidget(m_pDirectionOffset, 8, 1);
  pLeft->addWidget(m_pOffsetUnit, 8, 2);

  // The base page has used the rows before this one. The grid takes the first free row and all the
  // stretch, so it grows with the window while the time step line below keeps its height.
  const int row = GetPeriodRows();
  pRight->addWidget(m_pComparisonGrid, row, 0, 1, 4);
  pRight->addWidget(MakeExportLabel(this, 6830, "Time steps in time series:"), row + 1, 0, 1, 2);
  pRight->addWidget(m_pTimeSteps, row + 1, 2, 1, 2);
  pRight->setRowStretch(row, 1);
  m_pComparisonGrid->setMinimumHeight(90);

  // Bin size and target speed share the range 0.01 to 100, which leaves zero out; the offset may
  // turn either way by up to a full circle.
  SetNumberField(*m_pBinSize, QStringLiteral("Wind speed bin size"), 0.01, kMaxSpeed);
  SetNumberField(*m_pTargetSpeed, QStringLiteral("Mean wind speed"), 0.01, kMaxSpeed);
  SetNumberField(*m_pDirectionOffset, QStringLiteral("Direction offset"), -360.0, 360.0);
  for (QWidget* pControl : std::initializer_list<QWidget*>{pBinLabel, m_pBinSize}) {
    pControl->setToolTip(QStringLiteral("Choose the size of wind speed bins in the frequency distribution"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{pSectorsLabel, m_pSectors}) {
    pControl->setToolTip(QStringLiteral("Choose the number of direction sectors in the frequency distribution"));
  }
  pExportLabel->setToolTip(
      QStringLiteral("Choose whether you wish the file to report frequency or number of occurrences"));
  m_pOccurrences->setToolTip(QStringLiteral("The file will report number of occurrences in each bin"));
  m_pFrequencies->setToolTip(QStringLiteral("The file will report the frequency of occurrence of each bin"));
  m_pRemoveSeasonalBias->setToolTip(QStringLiteral(
      "Check if you want Aeolyte to adjust the frequencies to correct for uneven seasonal coverage"));
  m_pScale->setToolTip(QStringLiteral("Check if you want to scale the TAB file to a particular wind speed"));
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pTargetSpeed, m_pTargetUnit}) {
    pControl->setToolTip(QStringLiteral("Enter the average wind speed that you want the TAB file to have"));
  }
  m_pTimeSteps->setToolTip(
      QStringLiteral("The number of time steps in the time series referred to by the table above"));

  // Without a profile application the defaults of m_settings stand. The sector count, the scaling
  // and the direction offset are not stored, so they start afresh with each new page.
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_settings.m_bFirstBinHalfSize = utilities::ReadProfileInt(*pApplication, kProfileSection, "TABFileFirstBinIsHalfSize",
                                                               m_settings.m_bFirstBinHalfSize ? 1 : 0) == 1;
    // A stored size that holds no sound number leaves the default: the
    // next export would otherwise take it as its bin width.
    const std::string binSize = utilities::ReadProfileString(*pApplication, kProfileSection, "TABFileBinSize", "");
    // A stored 0.5 is taken as it is, while 0, -2, infinity or NaN falls back to 1. The test is
    // made on the double, before it is narrowed to float.
    const double fBinSize = binSize.empty() ? kDefaultBinSize : utilities::StringToDouble(binSize);
    m_settings.m_fFileBinSize =
        std::isfinite(fBinSize) && fBinSize > 0.0 ? static_cast<float>(fBinSize) : kDefaultBinSize;
    // 0 stands for occurrences and 1 for frequencies, as SaveControls writes them.
    m_settings.m_iOccurrencesOrFrequencies = utilities::ReadProfileInt(
        *pApplication, kProfileSection, "TABFileOccurrencesOrFrequencies", m_settings.m_iOccurrencesOrFrequencies);
    m_settings.m_bRemoveSeasonalBias = utilities::ReadProfileInt(*pApplication, kProfileSection,
                                                                 "TABFileRemoveSeasonalBias",
                                                                 m_settings.m_bRemoveSeasonalBias ? 1 : 0) == 1;
  }
  m_settings.m_sDocumentTitle = m_dialog.GetDatasetID();

  const auto changed = [this] { OnSettingsChanged(); };
  // Qt emits activated and clicked for the user's actions, not for setChecked or a selection made
  // by code, so LoadControls can set these controls without setting off the handler.
  connect(m_pSectors, QOverload<int>::of(&QComboBox::activated), this, changed);
  for (QAbstractButton* pButton : std::initializer_list<QAbstractButton*>{
           m_pFirstBinHalf, m_pOccurrences, m_pFrequencies, m_pRemoveSeasonalBias, m_pScale, m_pOffset}) {
    connect(pButton, &QAbstractButton::clicked, this, changed);
  }
  m_pBinSize->SetChangeHandler(changed);
  m_pDirectionOffset->SetChangeHandler(changed);
  // ShowPreviewResults and LoadControls write into this field themselves. Without the flag, a mean
  // speed shown after a preview would count as a change by the user.
  m_pTargetSpeed->SetChangeHandler([this] {
    if (!m_bSettingTargetSpeed) {
      OnSettingsChanged();
    }
  });
}

// Runs however the dialog ended, and stores what m_settings holds at that moment. The entries and
// the 1 or 0 for the switches must match what the constructor reads, since it takes 1 as true and
// other numbers as false.
CPageExportZIdPTab::~CPageExportZIdPTab() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "TABFileFirstBinIsHalfSize",
                               m_settings.m_bFirstBinHalfSize ? 1 : 0);
    utilities::WriteProfileDouble(*pApplication, kProfileSection, "TABFileBinSize", m_settings.m_fFileBinSize);
    utilities::WriteProfileInt(*pApplication, kProfileSection, "TABFileOccurrencesOrFrequencies",
                               m_settings.m_iOccurrencesOrFrequencies);
    utilities::WriteProfileInt(*pApplication, kProfileSection, "TABFileRemoveSeasonalBias",
                               m_settings.m_bRemoveSeasonalBias ? 1 : 0);
  }
}

// The sector list is filled before the base initialises, and its starting choice goes into
// m_settings, so that LoadControls later selects a count the list holds.
bool CPageExportZIdPTab::OnInitDialog() {
  m_pSectors->Fill(48, false);
  m_settings.m_nDirectionSectors = m_pSectors->GetNumberOfSectors();
  return CPageExportSensorPair::OnInitDialog();
}

void CPageExportZIdPTab::LoadControls() {
  CPageExportSensorPair::LoadControls();
  // The flag stays raised while the fields are filled. The handlers of bin size and offset have no
  // guard of their own, unlike the one of the target speed.
  m_bUpdating = true;
  m_pSectors->SelectItemData(m_settings.m_nDirectionSectors);
  (m_settings.m_iOccurrencesOrFrequencies == 0 ? m_pOccurrences : m_pFrequencies)->setChecked(true);
  m_pRemoveSeasonalBias->setChecked(m_settings.m_bRemoveSeasonalBias);
  m_pFirstBinHalf->setChecked(m_settings.m_bFirstBinHalfSize);
  m_pScale->setChecked(m_settings.m_bScaleToWindSpeed);
  m_pOffset->setChecked(m_settings.m_bOffsetWindDirection);
  m_pBinSize->SetTextImmediately(ShortNumber(m_settings.m_fFileBinSize));
  // The text has at most six significant digits, so 0.1234567 reads 0.123457. KeepEditNumber is
  // therefore given the unrounded setting beside the text.
  KeepEditNumber(*m_pBinSize, m_settings.m_fFileBinSize);
  m_pDirectionOffset->SetTextImmediately(ShortNumber(m_settings.m_fWindDirectionOffset));
  KeepEditNumber(*m_pDirectionOffset, m_settings.m_fWindDirectionOffset);
  m_bSettingTargetSpeed = true;
  // Zero means that no target has been set yet. The field is then left alone, and
  // ShowPreviewResults fills it with the mean of the data.
  if (m_settings.m_fScaledWindSpeed > 0.0f) {
    m_pTargetSpeed->SetTextImmediately(ShortNumber(m_settings.m_fScaledWindSpeed));
    KeepEditNumber(*m_pTargetSpeed, m_settings.m_fScaledWindSpeed);
  }
  m_bSettingTargetSpeed = false;
  m_bUpdating = false;
}

void CPageExportZIdPTab::SaveControls() {
  m_settings.m_fFileBinSize = static_cast<float>(ReadNumberField(*m_pBinSize, m_settings.m_fFileBinSize));
  m_settings.m_fScaledWindSpeed = static_cast<float>(ReadNumberField(*m_pTargetSpeed, m_settings.m_fScaledWindSpeed));
  m_settings.m_fWindDirectionOffset =
      static_cast<float>(ReadNumberField(*m_pDirectionOffset, m_settings.m_fWindDirectionOffset));
  m_settings.m_nDirectionSectors = m_pSectors->GetNumberOfSectors();
  m_settings.m_iOccurrencesOrFrequencies = m_pFrequencies->isChecked() ? 1 : 0;
  // Seasonal bias can be removed from frequencies only, so a tick left in the disabled box is
  // saved as false while occurrences are chosen.
  m_settings.m_bRemoveSeasonalBias = m_pRemoveSeasonalBias->isChecked() && m_pFrequencies->isChecked();
  m_settings.m_bScaleToWindSpeed = m_pScale->isChecked();
  m_settings.m_bOffsetWindDirection = m_pOffset->isChecked();
  m_settings.m_bFirstBinHalfSize = m_pFirstBinHalf->isChecked();
  CPageExportSensorPair::SaveControls();
}

// Reads m_settings and not the controls, so SaveControls must have run before a new choice shows
// here.
void CPageExportZIdPTab::UpdateControls() {
  CPageExportSensorPair::UpdateControls();
  m_pRemoveSeasonalBias->setEnabled(m_settings.m_iOccurrencesOrFrequencies == 1);
  m_pTargetSpeed->setEnabled(m_settings.m_bScaleToWindSpeed);
  m_pTargetUnit->setEnabled(m_settings.m_bScaleToWindSpeed);
  m_pDirectionOffset->setEnabled(m_settings.m_bOffsetWindDirection);
  m_pOffsetUnit->setEnabled(m_settings.m_bOffsetWindDirection);
}

// The old results are cleared first. If the run then yields none, the page shows an empty time
// step count instead of numbers from earlier settings.
void CPageExportZIdPTab::UpdatePreview() {
  m_comparison = {};
  RunPreview(true);
  ShowPreviewResults();
}

void CPageExportZIdPTab::ShowPreviewResults() {
  // The page owns the formatter as a member because the grid is handed a reference to it, and a
  // local one would be gone when this method returns.
  m_pFormatter = std::make_unique<CGridFormatterTABFileComparison>(m_comparison);
  m_pComparisonGrid->DisplayFormatter(*m_pFormatter, false);
  m_pComparisonGrid->FitShownColumns(*m_pFormatter);
  // Unscaled, the target starts from the data's own mean, so that
  // switching scaling on changes nothing at first.
  if (!m_settings.m_bScaleToWindSpeed) {
    // The mean has to match the seasonal choice, or the proposed target would differ from the
    // speed of the unscaled table. With no mean, or one not above zero, the field keeps its text.
    const std::optional<float> ofMean =
        m_settings.m_bRemoveSeasonalBias ? m_comparison.m_ofMoMMSpeed : m_comparison.m_ofMeanSpeed;
    if (ofMean && *ofMean > 0.0f) {
      m_bSettingTargetSpeed = true;
      m_pTargetSpeed->SetTextImmediately(QString::fromStdString(FormatTargetSpeed(*ofMean)));
      m_bSettingTargetSpeed = false;
    }
  }
  // None counted before the export has computed the table.
  m_pTimeSteps->setText(m_comparison.m_onTimeSteps
                            ? QString::fromStdString(utilities::UInt64ToString(*m_comparison.m_onTimeSteps, true))
                            : QString());
}

void CPageExportZIdPTab::ReloadForDataset() {
  // The new title must be in m_settings before the base reloads, so that whatever the reload
  // produces carries the new dataset's name.
  m_settings.m_sDocumentTitle = m_dialog.GetDatasetID();
  CPageExportSensorPair::ReloadForDataset();
}

}  // namespace ui
