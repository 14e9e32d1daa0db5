/*
 * Lets the user choose how onsite speeds and temperatures are scaled, and keeps the choices in a
 * settings object of the dialog's own. The constructor sets the defaults and builds the controls,
 * and OnInitDialog then creates the month tables and fills everything from the settings. After
 * that a user's change runs through OnChoice: the controls are saved to the settings, the
 * calculated factors are renewed with them, and the enabled state, predicted statistics and plots
 * are derived again. The settings are the one source for what is shown, so the controls must be
 * saved before anything is refreshed. Both quantities share the same code and are told apart by
 * the flag in SQuantity.
 */
#include "ui/longterm/dlg_popup_scale_onsite_dataset.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/editing/mcp_algorithms/mcp_dataset_before_after.h"
#include "engine/foundation/archives/xml_settings_file.h"
#include "engine/foundation/display/colors.h"
#include "engine/foundation/texts/string_utilities.h"
#include "engine/foundation/threads/callback_receiver.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "engine/vocabulary/units/measurement_units.h"
#include "grids/formatters/mcp_before_and_after_tables.h"
#include "grids/grid_formatted_data.h"
#include "grids/grid_scale_offset.h"
#include "plotting/channel_properties.h"
#include "plotting/curvilinear_settings.h"
#include "grids/formatters/grid_formatter.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "ui/plots/plot_monthly_means.h"
#include "widgets/application_services.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/utilities/profile_functions.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

using aeolyx_engine_lib::CColumnTypeScaleSettings;
using aeolyx_engine_lib::EMonthlyScaleFactorsSource;
using aeolyx_engine_lib::EOverallScaleFactorSource;
using aeolyx_engine_lib::EScaleMode;
using aeolyx_engine_lib::SScaleOffset;

namespace {

// Far beyond any scaling to the long term, and a float still holds it.
constexpr double kLargestFactor = 1e6;
// The extended series has this grey in both plots, while the other two series take shades of the
// quantity's own colour.
constexpr platform::ColorRef kExtendedGrey = platform::MakeColorRef(192, 192, 192);

// The colour with its lightness (0 to 255) replaced.
platform::ColorRef WithLightness(std::uint32_t colour, std::uint32_t lightness) {
  // The mask keeps the low 16 bits, which hold the other two components, and clears the old
  // lightness, which would otherwise mix with the new bits in the OR. A lightness of 190 (0xBE)
  // thus becomes 0xBE0000 above the kept part. Values over 255 would spill into the next byte.
  return utilities::HSLToRGB((utilities::RGBToHSL(colour) & 0xFFFF) | (lightness << 16));
}

// A radio button gets two numbers: nID is the control ID by which it is looked up in the dialog,
// nIndex its id within the group, which checkedId() and button() use when settings are saved and
// loaded. The parent widget owns the button; the group only refers to it.
QRadioButton* AddRadio(QWidget* pParent, QButtonGroup& group, const char* szText, int nID, int nIndex) {
  auto* pRadio = new QRadioButton(szText, pParent);
  SetControlID(*pRadio, nID);
  group.addButton(pRadio, nIndex);
  return pRadio;
}

}  // namespace

// The settings receive the address of the same statistics that m_pBeforeAfter points to, and their
// source setters calculate from them. Nothing is loaded into the controls here; that waits for
// OnInitDialog, when the month tables have their grids.
CDlgPopupScaleOnsiteDataset::CDlgPopupScaleOnsiteDataset(
    const aeolyx_engine_lib::CVizadivaMCPDatasetBeforeAfter& beforeAfter, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent), m_pBeforeAfter(&beforeAfter), m_settings(&beforeAfter) {
  setWindowTitle("Scale Onsite Dataset");
  // Set before anything else uses the quantity, because HasValues and SettingsOf pick the
  // temperature or speed side by this flag alone.
  m_temperature.m_bTemperature = true;
  // The defaults of every opening: speeds scaled when both sides hold them,
  // by the ratio of the means of monthly means; temperatures not scaled.
  m_settings.m_speed.m_bScale = HasValues(m_speed);
  // The setters are called instead of assigning the source fields because they also calculate the
  // factors. The overall and the monthly source are both set, so either mode has factors to show
  // once it is chosen.
  m_settings.SetSpeedOverallSource(EOverallScaleFactorSource::FROM_MOMMS);
  m_settings.SetSpeedMonthlySource(EMonthlyScaleFactorsSource::FROM_MEANS);
  m_settings.m_temperature.m_bScale = false;
  m_settings.SetTemperatureOverallSource(EOverallScaleFactorSource::FROM_MOMMS);
  m_settings.SetTemperatureMonthlySource(EMonthlyScaleFactorsSource::FROM_MEANS);
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    // Only the value 1 turns the mode on. An absent entry reads as 0, and without a profile
    // application the member keeps its false.
    m_bMaster = utilities::ReadProfileInt(*pApplication, "Settings", "Master", 0) == 1;
  }

  auto* pLayout = new QVBoxLayout(this);
  auto* pQuantities = new QHBoxLayout;
  pQuantities->addWidget(MakeQuantityBox(m_speed, kSpeedIDs, "Scale speeds"));
  pQuantities->addWidget(MakeQuantityBox(m_temperature, kTemperatureIDs, "Scale temperatures"));
  pLayout->addLayout(pQuantities);
  auto* pPlots = new QHBoxLayout;
  m_speed.m_pPlot = new CPlotMonthlyMeans;
  SetControlID(*m_speed.m_pPlot, kSpeedPlotID);
  m_temperature.m_pPlot = new CPlotMonthlyMeans;
  SetControlID(*m_temperature.m_pPlot, kTemperaturePlotID);
  for (CPlotMonthlyMeans* pPlot : {m_speed.m_pPlot, m_temperature.m_pPlot}) {
    // The plots are created without a parent; from here the dialog owns and deletes them.
    pPlot->setParent(this);
    pPlot->setMinimumSize(300, 200);
    pPlots->addWidget(pPlot);
  }
  pLayout->addLayout(pPlots, 1);
  m_pGridBeforeAfter = new CGridFormattedData(this);
  SetControlID(*m_pGridBeforeAfter, kBeforeAfterID);
  m_pGridBeforeAfter->setMinimumHeight(160);
  pLayout->addWidget(m_pGridBeforeAfter, 1);

  auto* pFoot = new QHBoxLayout;
  m_pExportXML = new QPushButton("Export XML...", this);
  SetControlID(*m_pExportXML, kExportID);
  // The button exists in either mode and is merely hidden, so UpdateControls can use its pointer
  // without a check.
  m_pExportXML->setVisible(m_bMaster);
  pFoot->addWidget(m_pExportXML);
  AddOkAndHelpButtons(*pFoot, true);
  pLayout->addLayout(pFoot);
  // Must follow AddOkAndHelpButtons, which creates the button looked up here. UpdateControls later
  // uses the pointer unchecked.
  m_pOK = FindControlAs<QPushButton>(*this, IDOK);
  // A twip is 1/1440 inch, so the smallest size is about 6.9 by 4.2 inches whatever the screen
  // resolution.
  setMinimumSize(utilities::TwipsToPixelsX(10000), utilities::TwipsToPixelsY(6000));
  connect(m_pExportXML, &QPushButton::clicked, this, [this] { OnExportXML(); });
}

// Defaulted here and not in the header, where CGridFormatter is only declared: the unique_ptr
// needs the complete type to delete it.
CDlgPopupScaleOnsiteDataset::~CDlgPopupScaleOnsiteDataset() = default;

// Fills the control pointers of one quantity and returns the box for the caller to place. The ids
// given to the grouped buttons are an agreement with LoadControls and SaveControls, which
// translate them to and from the source enumerations; a change here has to be made there too.
QWidget* CDlgPopupScaleOnsiteDataset::MakeQuantityBox(SQuantity& quantity, const SIDs& ids, const char* szScaleText) {
  auto* pBox = new QGroupBox(this);
  auto* pGrid = new QGridLayout(pBox);
  quantity.m_pScale = new QCheckBox(szScaleText, pBox);
  SetControlID(*quantity.m_pScale, ids.m_nScale);
  // All the radio buttons share one parent, so without separate groups a click on a source would
  // clear the mode. This group needs no member, since the mode is read from the "by month" button
  // itself; the box owns it.
  auto* pMode = new QButtonGroup(pBox);
  quantity.m_pOverall = AddRadio(pBox, *pMode, "overall", ids.m_nOverall, 0);
  quantity.m_pByMonth = AddRadio(pBox, *pMode, "by month", ids.m_nByMonth, 1);
  quantity.m_pOverallHeading = new QLabel("Use scale & offset", pBox);
  quantity.m_pOverallSource = new QButtonGroup(pBox);
  // The ids 0, 1 and 2 stand for FROM_MEANS, FROM_MOMMS and ENTERED_MANUALLY.
  QRadioButton* pFromMeans = AddRadio(pBox, *quantity.m_pOverallSource, "calculated from means", ids.m_nFromMeans, 0);
  QRadioButton* pFromMoMMs = AddRadio(pBox, *quantity.m_pOverallSource, "calculated from MoMMs", ids.m_nFromMoMMs, 1);
  QRadioButton* pManually = AddRadio(pBox, *quantity.m_pOverallSource, "entered manually", ids.m_nOverallManually, 2);
  quantity.m_pMonthlyHeading = new QLabel("Use scales & offsets", pBox);
  quantity.m_pMonthlySource = new QButtonGroup(pBox);
  QRadioButton* pMonthlyMeans =
      AddRadio(pBox, *quantity.m_pMonthlySource, "calculated from monthly means", ids.m_nMonthlyFromMeans, 0);
  QRadioButton* pMonthlyManually =
      AddRadio(pBox, *quantity.m_pMonthlySource, "entered manually", ids.m_nMonthlyManually, 1);
  quantity.m_pScaleLabel = new QLabel("Scale", pBox);
  quantity.m_pScaleEdit = new QLineEdit(pBox);
  SetControlID(*quantity.m_pScaleEdit, ids.m_nScaleEdit);
  quantity.m_pScaleLabel->setBuddy(quantity.m_pScaleEdit);
  quantity.m_pOffsetLabel = new QLabel("Offset", pBox);
  SetControlID(*quantity.m_pOffsetLabel, ids.m_nOffsetLabel);
  quantity.m_pOffsetEdit = new QLineEdit(pBox);
  SetControlID(*quantity.m_pOffsetEdit, ids.m_nOffsetEdit);
  quantity.m_pOffsetLabel->setBuddy(quantity.m_pOffsetEdit);
  // Both fields take the same range, from -1e6 to 1e6, so negative scales are within it as well.
  SetNumberField(*quantity.m_pScaleEdit, "Scale", -kLargestFactor, kLargestFactor);
  SetNumberField(*quantity.m_pOffsetEdit, "Offset", -kLargestFactor, kLargestFactor);
  quantity.m_pMonths = new CGridTableScaleOffsetByMonth(pBox);
  SetControlID(*quantity.m_pMonths, ids.m_nMonthTable);
  // As the table's owner the dialog hears of edited cells through OnGridCellChanged.
  quantity.m_pMonths->SetOwner(this);
  quantity.m_pMonths->setMinimumSize(220, 200);

  pGrid->addWidget(quantity.m_pScale, 0, 0, 1, 3);
  pGrid->addWidget(quantity.m_pOverall, 1, 0);
  pGrid->addWidget(quantity.m_pByMonth, 1, 1);
  pGrid->addWidget(quantity.m_pOverallHeading, 2, 0, 1, 3);
  pGrid->addWidget(pFromMeans, 3, 0, 1, 3);
  pGrid->addWidget(pFromMoMMs, 4, 0, 1, 3);
  pGrid->addWidget(pManually, 5, 0, 1, 3);
  pGrid->addWidget(quantity.m_pScaleLabel, 6, 0);
  pGrid->addWidget(quantity.m_pScaleEdit, 6, 1);
  pGrid->addWidget(quantity.m_pOffsetLabel, 7, 0);
  pGrid->addWidget(quantity.m_pOffsetEdit, 7, 1);
  pGrid->addWidget(quantity.m_pMonthlyHeading, 8, 0, 1, 3);
  pGrid->addWidget(pMonthlyMeans, 9, 0, 1, 3);
  pGrid->addWidget(pMonthlyManually, 10, 0, 1, 3);
  // The table spans all eleven rows, 0 to 10, beside the other controls and takes the spare width,
  // so it keeps its place when the overall rows and the monthly rows replace each other.
  pGrid->addWidget(quantity.m_pMonths, 0, 3, 11, 1);
  pGrid->setColumnStretch(3, 1);

  // clicked, idClicked and textEdited come from user actions, not from setChecked or setText, so
  // loading the controls does not come back through these connections. The source groups pass true
  // because a new source can change the factors, which then have to be shown.
  connect(quantity.m_pScale, &QCheckBox::clicked, this, [this] { OnChoice(false); });
  connect(pMode, &QButtonGroup::idClicked, this, [this] { OnChoice(false); });
  connect(quantity.m_pOverallSource, &QButtonGroup::idClicked, this, [this] { OnChoice(true); });
  connect(quantity.m_pMonthlySource, &QButtonGroup::idClicked, this, [this] { OnChoice(true); });
  for (QLineEdit* pEdit : {quantity.m_pScaleEdit, quantity.m_pOffsetEdit}) {
    // No reload while typing: it would rewrite the text under the cursor after each key.
    connect(pEdit, &QLineEdit::textEdited, this, [this] { OnChoice(false); });
  }
  return pBox;
}

// Returns a reference into m_settings, so what callers write through it changes the dialog's
// settings directly.
CColumnTypeScaleSettings& CDlgPopupScaleOnsiteDataset::SettingsOf(const SQuantity& quantity) {
  return quantity.m_bTemperature ? m_settings.m_temperature : m_settings.m_speed;
}

// A quantity can be scaled only if both the original and the extended statistics counted
// something: with 1000 original values and 0 extended ones the answer is false, as there is no
// level to scale to. The answer sets the default tick for speeds and enables the tick box of
// either quantity.
bool CDlgPopupScaleOnsiteDataset::HasValues(const SQuantity& quantity) const {
  const auto count = [&quantity](const aeolyx_engine_lib::CDataFrameStats& stats) {
    return (quantity.m_bTemperature ? stats.m_temperatureStats : stats.m_speedStats).m_nCount;
  };
  return count(m_pBeforeAfter->m_statsOriginal) > 0 && count(m_pBeforeAfter->m_statsExtended) > 0;
}

// The order matters: the tables get their decimals and units, then their grids, and only then
// values from LoadControls. The prediction and the state of the controls come last and are derived
// from the settings.
bool CDlgPopupScaleOnsiteDataset::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  for (SQuantity* pQuantity : {&m_speed, &m_temperature}) {
    const std::int32_t unit = pQuantity->m_bTemperature ? m_pBeforeAfter->m_iTemperatureUnits : m_pBeforeAfter->m_iSpeedUnits;
    // A unit code of 0 means that no unit is known; the text stays empty and the label reads plain
    // "Offset", without empty brackets.
    const std::string units = unit != 0 ? utilities::GetUnitText(unit) : std::string();
    pQuantity->m_pMonths->m_iScaleDecimals = 5;
    pQuantity->m_pMonths->m_iOffsetDecimals = 5;
    pQuantity->m_pMonths->m_strOffsetUnits = units;
    pQuantity->m_pMonths->CreateGrid();
    pQuantity->m_pOffsetLabel->setText(units.empty() ? QString("Offset")
                                                     : QString("Offset (%1)").arg(QString::fromStdString(units)));
  }
  LoadControls();
  UpdatePrediction();
  UpdateControls();
  return true;
}

void CDlgPopupScaleOnsiteDataset::LoadControls() {
  // While the flag is set OnChoice returns at once. Otherwise a cell change reported during
  // filling could save half-loaded controls over the settings being loaded. The rollback restores
  // the former value however the function is left.
  const QScopedValueRollback<bool> updating(m_bUpdating, true);
  LoadControls(m_speed);
  LoadControls(m_temperature);
}

// The reverse of SaveControls: it writes one quantity's settings into its controls and leaves the
// settings as they are.
void CDlgPopupScaleOnsiteDataset::LoadControls(SQuantity& quantity) {
  const CColumnTypeScaleSettings& settings = SettingsOf(quantity);
  quantity.m_pScale->setChecked(settings.m_bScale);
  (settings.m_eScaleMode == EScaleMode::BY_MONTH ? quantity.m_pByMonth : quantity.m_pOverall)->setChecked(true);
  // Turns the source into the button id given in MakeQuantityBox. Any value other than the two
  // tested selects 0, calculated from means, so the button looked up next exists.
  const int nOverall = settings.m_eOverallSource == EOverallScaleFactorSource::FROM_MOMMS         ? 1
                       : settings.m_eOverallSource == EOverallScaleFactorSource::ENTERED_MANUALLY ? 2
                                                                                                   : 0;
  quantity.m_pOverallSource->button(nOverall)->setChecked(true);
  quantity.m_pMonthlySource->button(settings.m_eMonthlySource == EMonthlyScaleFactorsSource::ENTERED_MANUALLY ? 1 : 0)
      ->setChecked(true);
  // Shown through ShowKeptNumber so that SaveControls can get the number itself back with
  // GetKeptEditNumber, not just the digits in the text.
  ShowKeptNumber(*quantity.m_pScaleEdit, settings.m_scaleAndOffset.m_constant.m_fScale);
  ShowKeptNumber(*quantity.m_pOffsetEdit, settings.m_scaleAndOffset.m_constant.m_fOffset);
  quantity.m_pMonths->SetValues(settings.m_scaleAndOffset.m_aByMonth);
}

void CDlgPopupScaleOnsiteDataset::SaveControls() {
  SaveControls(m_speed);
  SaveControls(m_temperature);
}

// The order is essential: the typed or shown numbers are stored first, and the source is set after
// them. A calculated source then replaces the numbers with its own, while a manual one leaves
// them. The other way round, the old text would overwrite factors that had just been calculated.
void CDlgPopupScaleOnsiteDataset::SaveControls(SQuantity& quantity) {
  CColumnTypeScaleSettings& settings = SettingsOf(quantity);
  settings.m_bScale = quantity.m_pScale->isChecked();
  settings.m_eScaleMode = quantity.m_pByMonth->isChecked() ? EScaleMode::BY_MONTH : EScaleMode::OVERALL;
  // The mode is held twice, once for the dialog and once inside the scale and offset settings, and
  // the two must change together.
  settings.m_scaleAndOffset.m_iVariationMode = settings.m_eScaleMode == EScaleMode::BY_MONTH
                                                   ? aeolyx_engine_lib::CModSettingsApplyScaleAndOffset::BY_MONTH
                                                   : aeolyx_engine_lib::CModSettingsApplyScaleAndOffset::CONSTANT;
  // A text that is no number keeps the value held; the number rule says so.
  // A number shown and left untouched is the one shown.
  const auto read = [](const QLineEdit& edit) {
    // The kept number is asked for first, because parsing the text would return only the digits
    // shown. If neither gives a number the result is empty and the setting is not touched.
    const std::optional<double> shown = GetKeptEditNumber(edit);
    return shown ? shown : ReadFiniteNumber(edit.text());
  };
  if (const std::optional<double> scale = read(*quantity.m_pScaleEdit)) {
    settings.m_scaleAndOffset.m_constant.m_fScale = static_cast<float>(*scale);
  }
  if (const std::optional<double> offset = read(*quantity.m_pOffsetEdit)) {
    settings.m_scaleAndOffset.m_constant.m_fOffset = static_cast<float>(*offset);
  }
  const int nOverall = quantity.m_pOverallSource->checkedId();
  const EOverallScaleFactorSource overall = nOverall == 1   ? EOverallScaleFactorSource::FROM_MOMMS
                                            : nOverall == 2 ? EOverallScaleFactorSource::ENTERED_MANUALLY
                                                            : EOverallScaleFactorSource::FROM_MEANS;
  // With 1.25 in the scale edit and FROM_MOMMS just chosen, 1.25 was stored a moment ago and is
  // replaced here by the calculated ratio.
  if (quantity.m_bTemperature) {
    m_settings.SetTemperatureOverallSource(overall);
  } else {
    m_settings.SetSpeedOverallSource(overall);
  }
  // Before the grid exists there are no cells to read, and the months already held must stay.
  // Otherwise the list is rebuilt in row order, column 0 as scale and column 1 as offset, so that
  // row 0 becomes element 0.
  if (quantity.m_pMonths->HasWindow()) {
    std::vector<SScaleOffset> pairs;
    for (int row = 0; row < quantity.m_pMonths->GetNumberOfRows(); ++row) {
      pairs.push_back({quantity.m_pMonths->GetCellFloat(0, row), quantity.m_pMonths->GetCellFloat(1, row)});
    }
    settings.m_scaleAndOffset.m_aByMonth = std::move(pairs);
  }
  const EMonthlyScaleFactorsSource monthly = quantity.m_pMonthlySource->checkedId() == 1
                                                 ? EMonthlyScaleFactorsSource::ENTERED_MANUALLY
                                                 : EMonthlyScaleFactorsSource::FROM_MEANS;
  // After the table has been read, for the same reason as the overall source: calculated months
  // must replace those taken from the cells.
  if (quantity.m_bTemperature) {
    m_settings.SetTemperatureMonthlySource(monthly);
  } else {
    m_settings.SetSpeedMonthlySource(monthly);
  }
}

// Saving comes first because both updates work from the settings. The reload comes last and only
// on request: it brings factors that the save has recalculated back into the edits and tables.
void CDlgPopupScaleOnsiteDataset::OnChoice(bool reload) {
  if (m_bUpdating) {
    return;
  }
  SaveControls();
  UpdateControls();
  UpdatePrediction();
  if (reload) {
    LoadControls();
  }
}

// An edited cell counts as typed input, so the table is not filled again while the user is working
// in it.
void CDlgPopupScaleOnsiteDataset::OnGridCellChanged(int /*row*/, int /*col*/) { OnChoice(false); }

// Derives the state of the controls from the settings, not from the controls, so it has to run
// after SaveControls. The mode decides which set is visible and the tick whether it is enabled:
// with scaling off, the overall controls stay in view but grey.
void CDlgPopupScaleOnsiteDataset::UpdateControls() {
  constexpr platform::ColorRef kCalculatedRows = platform::MakeColorRef(229, 229, 229);
  constexpr platform::ColorRef kTypedRows = platform::MakeColorRef(255, 255, 255);
  for (SQuantity* pQuantity : {&m_speed, &m_temperature}) {
    const CColumnTypeScaleSettings& settings = SettingsOf(*pQuantity);
    const bool bScale = settings.m_bScale;
    const bool bOverall = settings.m_eScaleMode != EScaleMode::BY_MONTH;
    // Without values on both sides the box cannot be ticked by the user.
    pQuantity->m_pScale->setEnabled(HasValues(*pQuantity));
    pQuantity->m_pOverall->setEnabled(bScale);
    pQuantity->m_pByMonth->setEnabled(bScale);
    QWidget* const overallControls[] = {pQuantity->m_pOverallHeading, pQuantity->m_pScaleLabel, pQuantity->m_pScaleEdit,
                                        pQuantity->m_pOffsetLabel, pQuantity->m_pOffsetEdit};
    for (QWidget* pControl : overallControls) {
      pControl->setEnabled(bScale && bOverall);
      pControl->setVisible(bOverall);
    }
    for (QAbstractButton* pRadio : pQuantity->m_pOverallSource->buttons()) {
      pRadio->setEnabled(bScale && bOverall);
      pRadio->setVisible(bOverall);
    }
    pQuantity->m_pMonthlyHeading->setEnabled(bScale && !bOverall);
    pQuantity->m_pMonthlyHeading->setVisible(!bOverall);
    for (QAbstractButton* pRadio : pQuantity->m_pMonthlySource->buttons()) {
      pRadio->setEnabled(bScale && !bOverall);
      pRadio->setVisible(!bOverall);
    }
    const bool bTyped = settings.m_eOverallSource == EOverallScaleFactorSource::ENTERED_MANUALLY;
    // Read-only and not disabled, so a calculated factor can still be selected and copied.
    pQuantity->m_pScaleEdit->setReadOnly(!bTyped);
    pQuantity->m_pOffsetEdit->setReadOnly(!bTyped);
    const bool bMonthsTyped = settings.m_eMonthlySource == EMonthlyScaleFactorsSource::ENTERED_MANUALLY;
    // Calculated months are locked and have grey rows; typed ones can be edited on white.
    pQuantity->m_pMonths->setEnabled(bMonthsTyped);
    if (pQuantity->m_pMonths->HasWindow()) {
      for (int row = 0; row < pQuantity->m_pMonths->GetNumberOfRows(); ++row) {
        pQuantity->m_pMonths->SetRowBackColor(row, bMonthsTyped ? kTypedRows : kCalculatedRows);
      }
    }
    // Unlike the other monthly controls, the table disappears altogether when the quantity is not
    // scaled.
    pQuantity->m_pMonths->setVisible(bScale && !bOverall);
    pQuantity->m_pMonths->update();
  }
  // At least one quantity must be scaled; accept() repeats the same test.
  m_pOK->setEnabled(m_settings.m_speed.m_bScale || m_settings.m_temperature.m_bScale);
  m_pExportXML->setVisible(m_bMaster);
  m_pGridBeforeAfter->update();
}

// Predicts the statistics from the original ones and the current settings, then shows them in the
// table and the plots. The plots come last because their scaled series is read from m_results.
void CDlgPopupScaleOnsiteDataset::UpdatePrediction() {
  m_results = aeolyx_engine_lib::MakeScalePredictedResults(m_pBeforeAfter->m_statsOriginal, m_settings);
  // The member owns the formatter, since the grid is handed only a reference to it. A new one is
  // made for each prediction.
  m_pBeforeAfterFormatter =
      std::make_unique<CGridFormatterMCPScaleBeforeAfter>(*m_pBeforeAfter, m_results, m_settings);
  m_pGridBeforeAfter->DisplayFormatter(*m_pBeforeAfterFormatter, true);
  UpdatePlots();
}

// Draws three series for each quantity: original, extended and scaled. Their order has to match
// the rows of the style table below, which is applied by position.
void CDlgPopupScaleOnsiteDataset::UpdatePlots() {
  for (SQuantity* pQuantity : {&m_speed, &m_temperature}) {
    const bool bTemperature = pQuantity->m_bTemperature;
    const auto& original = bTemperature ? m_pBeforeAfter->m_statsOriginal.m_temperatureMonthly
                                        : m_pBeforeAfter->m_statsOriginal.m_speedMonthly;
    const auto& extended = bTemperature ? m_pBeforeAfter->m_statsExtended.m_temperatureMonthly
                                        : m_pBeforeAfter->m_statsExtended.m_speedMonthly;
    const auto& scaled = bTemperature ? m_results.m_temperatureMonthly : m_results.m_speedMonthly;
    const std::uint32_t colour = bTemperature ? m_pBeforeAfter->m_iTemperatureColor : m_pBeforeAfter->m_iSpeedColor;
    CPlotMonthlyMeans& plot = *pQuantity->m_pPlot;
    // Original and scaled share the quantity's hue and differ in lightness: 190 gives the paler
    // original, 100 the darker scaled line.
    plot.SetData(original, "Original", WithLightness(colour, 190));
    plot.AddMonthlyMeans(extended, "Extended", kExtendedGrey);
    plot.AddMonthlyMeans(scaled, "Scaled", WithLightness(colour, 100));
    // Original and scaled as lines, the scaled one the widest; the
    // extended dataset a thin line with small markers.
    const struct {
      std::int32_t m_nStyle;
      std::int32_t m_nWidth;
      std::int32_t m_nMarker;
      // A size of -1 leaves the channel's own marker size unchanged.
      std::int32_t m_nMarkerSize;
    } styles[] = {{plotting::STYLE_LINE, 2, 4, -1}, {plotting::STYLE_LINE_AND_MARKERS, 1, 1, 4},
                  {plotting::STYLE_LINE, 3, 4, -1}};
    std::vector<plotting::CChannelPropertiesMPlot>& channels = plot.GetCurvilinearSettings().m_channels;
    // Bounded by the shorter of the two: with only two channels in the plot the third style is
    // passed over, and with more than three the rest keep their look.
    for (std::size_t i = 0; i < std::min(std::size(styles), channels.size()); ++i) {
      channels[i].m_eSeriesKind = styles[i].m_nStyle;
      channels[i].m_iLineWidth = styles[i].m_nWidth;
      channels[i].m_iMarkerType = styles[i].m_nMarker;
      if (styles[i].m_nMarkerSize > 0) {
        channels[i].m_iMarkerSize = styles[i].m_nMarkerSize;
      }
    }
    plot.GetRectangularSettings().m_astrDefaultTexts[plotting::TEXT_Y_TITLE] =
        bTemperature ? "Mean Temperature" : "Mean Speed";
    plot.update();
  }
}

// Saves once more so that the opener reads what the controls show. With nothing to scale the
// dialog stays open, even if this is reached without the OK button, which is disabled then.
void CDlgPopupScaleOnsiteDataset::accept() {
  SaveControls();
  if (!m_settings.m_speed.m_bScale && !m_settings.m_temperature.m_bScale) {
    return;
  }
  CHTMLHelpDialog::accept();
}

// Writes the settings as they stand in the controls and leaves the dialog open. Without a prompt
// service, or when no file is chosen, nothing is written.
void CDlgPopupScaleOnsiteDataset::OnExportXML() {
  SaveControls();
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  if (pPrompts == nullptr) {
    return;
  }
  const std::optional<std::string> path = pPrompts->ChooseFileToSave(
      {this, "Export XML", "XML Files (*.xml)|*.xml|All Files (*.*)|*.*||", "xml", "DatasetScaleSettings.xml"});
  if (!path || path->empty()) {
    return;
  }
  platform::CWaitCursor wait;
  const auto pReceiver = std::make_shared<callbacks::CQuietReceiver>();
  // Bound to the base type, so the archive receives the settings as SDatasetScaleSettingsBase and
  // not as the dialog's derived class.
  const aeolyx_engine_lib::SDatasetScaleSettingsBase& settings = m_settings;
  if (!aeolyx_engine_lib::SaveTextArchiveFile(*path, settings, pReceiver)) {
    const std::vector<callbacks::general_exception> errors = pReceiver->GetExceptions();
    std::string message = "Failed to export file.";
    // Only the first error is added, after a space; with none collected the general sentence
    // stands alone.
    if (!errors.empty()) {
      message.append(" ").append(GetExceptionSentence(errors.front()));
    }
    pPrompts->ShowMessageBox({this, message, {}, platform::EMessageBoxButtons::Ok,
                              platform::EMessageBoxIcon::Warning});
  }
}

}  // namespace ui
