/*
 * Exports one or more sensor sets, each a speed, direction, temperature and turbulence column, for
 * Layoutra and shows the mean and scaling figures of the result. FindLayoutraSensorSets proposes
 * candidates; the controls narrow them to the groups in m_settings, and those groups decide which
 * speeds the scaling combo offers. A change runs SaveControls, UpdateControls and UpdatePreview in
 * that order. The preview results arrive in m_comparison, which supplies the target mean and the
 * figures on the page. Candidates must be found before ResetFromDataset, which copies them into
 * the settings.
 */
#include "ui/export/page_export_layoutra.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/foundation/display/not_available.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/controls/check_list_boxes.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/controls/smart_edit.h"
#include "widgets/utilities/profile_functions.h"
#include "ui/export/export_page_controls.h"
#include "ui/export/export_period_controls.h"
#include "ui/export/export_sensor_combos.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CDataColumn;
using aeolyx_engine_lib::CDataFrame;
using aeolyx_engine_lib::EDateRangeType;
using aeolyx_engine_lib::EMeasurementType;

// The least height difference from the row before at which FillSensorSetList ticks a set to begin
// with.
constexpr float kDistinctHeightMetres = 5.0f;
// Upper end of the range given to the target mean field, in m/s; the lower end is 0.01.
constexpr double kMaxSpeed = 100.0;

std::int32_t Code(EMeasurementType type) { return aeolyx_engine_lib::ToCode(type); }

aeolyx_engine_lib::STypeSubtypeKey MeanOf(EMeasurementType type) {
  return {Code(type), aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementSubtype::MEAN)};
}

// A missing column becomes an empty ID, which the rest of the page takes to mean that the set
// lacks that sensor.
std::string IDOf(const CDataColumn* pColumn) { return pColumn != nullptr ? pColumn->GetID() : std::string(); }

// Fixed notation, grouped, with the unit when given.
QString Fixed(double value, int decimals, const char* unit = "") {
  // The digits are grouped before the unit is added, so the grouping sees only the number. 7.5
  // with 5 decimals and " m/s" reads "7.50000 m/s".
  std::string text = QString::number(value, 'f', decimals).toStdString();
  utilities::InsertDigitGrouping(text);
  return QString::fromStdString(text + unit);
}

// A figure the export could not make reads as not known, not as a number.
QString FixedOrNotKnown(std::optional<float> value, int decimals, const char* unit = "") {
  return value ? Fixed(static_cast<double>(*value), decimals, unit) : QString::fromUtf8(utilities::kNotAvailableText);
}

// An empty ID is not looked up. It and an ID the frame does not hold both give the placeholder, so
// a row in the set list stays readable when a sensor is missing.
QString LabelOr(const CDataFrame& frame, const std::string& id, const char* missing) {
  const CDataColumn* pColumn = id.empty() ? nullptr : frame.FindColumnByID(id);
  return pColumn != nullptr ? QString::fromStdString(pColumn->GetLabel(false)) : QString::fromUtf8(missing);
}

}  // namespace

// Proposes the sets the page can export. A null frame gives no set and any other frame at least
// one, so callers take two or more sets as the sign that several heights can be exported.
std::vector<SLayoutraSensorSet> FindLayoutraSensorSets(const CDataFrame* pFrame) {
  std::vector<SLayoutraSensorSet> sets;
  if (pFrame == nullptr) {
    return sets;
  }
  const aeolyx_engine_lib::CDataFrameQuery query(pFrame);
  const std::vector<CDataColumn*> speeds = FindMeanColumns(*pFrame, Code(EMeasurementType::HWS));
  // Each mean speed column leads its own set: direction and temperature are looked up at its
  // height, and the turbulence column from the speed itself. Two speeds at one height therefore
  // give two sets.
  for (const CDataColumn* pSpeed : speeds) {
    const float height = pSpeed->GetHeightInMetres();
    const CDataColumn* pDirection = query.FindColumnOfTypeAtHeight(MeanOf(EMeasurementType::WD), height);
    const CDataColumn* pTemperature = query.FindColumnOfTypeAtHeight(MeanOf(EMeasurementType::TMP), height);
    const CDataColumn* pTurbulence = FindTurbulenceColumn(*pSpeed);
    // A speed that lacks any of its three partners is left out. With full sets at 80 m and 60 m
    // but no temperature at 40 m, the result has two sets.
    if (pDirection != nullptr && pTemperature != nullptr && pTurbulence != nullptr) {
      sets.push_back({pSpeed->GetID(), pDirection->GetID(), pTemperature->GetID(), pTurbulence->GetID()});
    }
  }
  // This fallback set may hold empty IDs, unlike the sets found above. UpdateControls turns a
  // missing speed or direction into a refusal.
  if (sets.empty()) {
    // One set at the top with what the frame has there.
    const float top = query.GetMaximumHeightInMetres();
    const CDataColumn* pSpeed = query.FindColumnOfTypeAtHeight(MeanOf(EMeasurementType::HWS), top);
    sets.push_back({IDOf(pSpeed), IDOf(query.FindColumnOfTypeAtHeight(MeanOf(EMeasurementType::WD), top)),
                    IDOf(query.FindColumnOfTypeAtHeight(MeanOf(EMeasurementType::TMP), top)),
                    pSpeed != nullptr ? IDOf(FindTurbulenceColumn(*pSpeed)) : std::string()});
  }
  return sets;
}

// Picks the number of decimals from the size of the mean, so that small means keep more digits.
// The absolute value serves only to count the places; the text is made from fMean with its sign.
std::string FormatTargetMean(float fMean) {
  const double x = std::fabs(static_cast<double>(fMean));
  const int order = utilities::GetOrderOfMagnitude(x);
  // The second argument is a number of places that shrinks as the value grows: order 0 gives 2,
  // order 1 gives 1, and order 2 or more gives 0 because max stops it going negative. The result
  // is capped at 12 places.
  const unsigned decimals =
      std::min(12u, utilities::GetDecimalPlacesNeeded(x, static_cast<unsigned>(std::max(0, 2 - order))));
  return Fixed(static_cast<double>(fMean), static_cast<int>(decimals)).toStdString();
}

// Builds the page in two columns, then finds the candidate sets, resets the settings from them,
// and only at the end connects the controls, so that no handler runs during the layout.
CPageExportLayoutra::CPageExportLayoutra(aeolyx_engine_lib::CWorkbook& workbook, CDlgFileExport& dialog,
                                         const std::string& workbookPath)
    : CPageExportBase(workbook, aeolyx_engine_lib::EExportKind::LAYOUTRA, kTemplateID, dialog),
      m_pSingleHeight(MakeExportControl<QRadioButton>(this, kSingleHeightID)),
      m_pMultipleHeights(MakeExportControl<QRadioButton>(this, kMultipleHeightsID)),
      m_pSpeed(MakeExportControl<CComboBoxOfColumns>(this, kSpeedID)),
      m_pDirection(MakeExportControl<CComboBoxOfColumns>(this, kDirectionID)),
      m_pTemperature(MakeExportControl<CComboBoxOfColumns>(this, kTemperatureID)),
      m_pSets(MakeExportControl<CCheckboxListOfColumns>(this, kSensorSetListID)),
      m_pSelectAllSets(MakeExportControl<QCheckBox>(this, kSelectAllSetsID)),
      m_pNoteIcon(MakeExportLabel(this, kNoteIconID, "")),
      m_pNote(MakeExportLabel(this, kNoteID,
                              "To export multiple heights the dataset must contain speed, TI, direction, and "
                              "temperature columns at each height. Use the Vertical Extrapolation window to "
                              "generate one or more such columns.")),
      m_pScale(MakeExportControl<QCheckBox>(this, kScaleID)),
      m_pScalingColumn(MakeExportControl<CComboBoxOfColumns>(this, kScalingColumnID)),
      m_pHasMean(MakeExportLabel(this, 3172, "has a mean speed of")),
      m_pTargetMean(MakeExportControl<CSmartEdit>(this, kTargetMeanID)),
      m_pTargetUnit(MakeExportLabel(this, 6464, "m/s")),
      m_pBKRO(MakeExportControl<QCheckBox>(this, kBKROID)),
      m_pValidCount(MakeExportLabel(this, kValidCountID, "0")),
      m_pMeanLabel(MakeExportLabel(this, kMeanLabelID, "Mean speed @ 50 m:")),
      m_pMean(MakeExportLabel(this, kMeanID, "")),
      m_pDistributionLabel(MakeExportLabel(this, 4154, "Mean of distribution:")),
      m_pDistributionMean(MakeExportLabel(this, kDistributionMeanID, "")),
      m_pUnbiasedLabel(MakeExportLabel(this, 4158, "Mean of S.U. distribution:")),
      m_pUnbiasedMean(MakeExportLabel(this, kUnbiasedMeanID, "")),
      m_pScalingFactor(MakeExportLabel(this, kScalingFactorID, "")) {
  setWindowTitle(QStringLiteral("Layoutra"));
  // The preview reports its figures through this pointer. UpdatePreview clears m_comparison in
  // place, so the pointer stays good for the life of the page.
  m_pPreviewResults = &m_comparison;
  auto* pLeft = new QGridLayout;
  auto* pRight = new QGridLayout;
  GetOptionsLayout().addLayout(pLeft, 0, 0);
  GetOptionsLayout().addLayout(pRight, 0, 1);
  GetOptionsLayout().setColumnStretch(0, 1);
  GetOptionsLayout().setColumnStretch(1, 1);
  pLeft->addWidget(MakeExportLabel(this, 4206, "Export"), 0, 0);
  auto* pHeights = new QButtonGroup(this);
  m_pSingleHeight->setText(QStringLiteral("single height"));
  m_pMultipleHeights->setText(QStringLiteral("multiple heights"));
  pHeights->addButton(m_pSingleHeight);
  pHeights->addButton(m_pMultipleHeights);
  pLeft->addWidget(m_pSingleHeight, 0, 1);
  pLeft->addWidget(m_pMultipleHeights, 0, 2);
  const std::pair<int, const char*> labels[] = {
      {3000, "Wind speed sensor "}, {3430, "Wind direction sensor "}, {3344, "Temperature sensor"}};
  const char* const tips[] = {"Sensor that reports the speed values you want to export",
                              "Sensor that reports the direction values you want to export",
                              "Sensor that reports the temperature values you want to export"};
  CComboBoxOfColumns* const combos[] = {m_pSpeed, m_pDirection, m_pTemperature};
  // The labels, tips and combos arrays run in the same order, speed, direction, temperature.
  // UpdateControls counts on it when it disables label 2 with the temperature combo.
  for (int n = 0; n < 3; ++n) {
    m_apSensorLabels[n] = MakeExportLabel(this, labels[n].first, labels[n].second);
    pLeft->addWidget(m_apSensorLabels[n], 1 + n, 0);
    pLeft->addWidget(combos[n], 1 + n, 1, 1, 2);
    m_apSensorLabels[n]->setToolTip(QString::fromUtf8(tips[n]));
    combos[n]->setToolTip(QString::fromUtf8(tips[n]));
  }
  pLeft->addWidget(m_pSets, 4, 0, 1, 3);
  m_pSelectAllSets->setText(QStringLiteral("Select all"));
  m_pSelectAllSets->setTristate(true);
  pLeft->addWidget(m_pSelectAllSets, 5, 0, 1, 3);
  m_pNoteIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  m_pNote->setWordWrap(true);
  pLeft->addWidget(m_pNoteIcon, 6, 0, Qt::AlignRight | Qt::AlignTop);
  pLeft->addWidget(m_pNote, 6, 1, 1, 2);
  pLeft->setRowStretch(4, 1);
  pLeft->setColumnStretch(2, 1);

  m_pPeriod = std::make_unique<CExportPeriodControls>(
      *this, *pRight, 0, "Export", CExportPeriodControls::AllOrInterval(EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS),
      false);
  m_pPeriod->SetToolTips({"Choose whether to export the entire period of record or just a subset",
                          "Include data from the entire period of record",
                          "Include data from a specific portion of the period of record",
                          "Export data starting at this point in time", "Export data ending at this point in time"});
  // From here row moves on with the last widget of each line. If the period block takes 5 rows,
  // the scale box and its combo share row 5 and the target mean line is row 6.
  int row = m_pPeriod->GetRowCount();
  m_pScale->setText(QStringLiteral("Scale all speeds so that"));
  pRight->addWidget(m_pScale, row, 0, 1, 2);
  pRight->addWidget(m_pScalingColumn, row++, 2, 1, 2);
  pRight->addWidget(m_pHasMean, row, 0, 1, 2);
  pRight->addWidget(m_pTargetMean, row, 2);
  pRight->addWidget(m_pTargetUnit, row++, 3);
  m_pBKRO->setText(QStringLiteral("Use BKRO air pressure approx. and assume dry air"));
  pRight->addWidget(m_pBKRO, row++, 0, 1, 4);
  auto* pProperties = MakeExportControl<cdxCRotBevelLine>(this, 5204);
  pProperties->setText(QStringLiteral("Properties of exported data"));
  pRight->addWidget(pProperties, row++, 0, 1, 4);
  const std::pair<QLabel*, QLabel*> figures[] = {
      {MakeExportLabel(this, 4170, "Valid speed values:"), m_pValidCount},
      {m_pMeanLabel, m_pMean},
      {m_pDistributionLabel, m_pDistributionMean},
      {m_pUnbiasedLabel, m_pUnbiasedMean},
      {MakeExportLabel(this, 4166, "Scaling factor:"), m_pScalingFactor}};
  // Each pair takes one row, and row ends just below the last figure, where the stretch pushes the
  // whole column up.
  for (const auto& [pLabel, pValue] : figures) {
    pRight->addWidget(pLabel, row, 0, 1, 2);
    pRight->addWidget(pValue, row++, 2, 1, 2);
  }
  pRight->setRowStretch(row, 1);
  SetNumberField(*m_pTargetMean, QStringLiteral("Mean speed"), 0.01, kMaxSpeed);

  const QString scaleTip =
      QStringLiteral("Scale all exported speeds so that the selected speed column has the specified mean");
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pScale, m_pScalingColumn, m_pHasMean, m_pTargetMean, m_pTargetUnit}) {
    pControl->setToolTip(scaleTip);
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pMeanLabel, m_pMean}) {
    pControl->setToolTip(QStringLiteral("The simple mean of the exported speeds"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pDistributionLabel, m_pDistributionMean}) {
    pControl->setToolTip(QStringLiteral(
        "The mean of the distribution of speeds (1 m/s bin width) to match Layoutra's calculation"));
  }
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pUnbiasedLabel, m_pUnbiasedMean}) {
    pControl->setToolTip(QStringLiteral("The mean of the seasonally unbiased distribution of speeds (1 m/s bin width)"));
  }
  m_pScalingFactor->setToolTip(
      QStringLiteral("The scaling factor required to make the simple mean speed match the target you specified"));

  m_settings.m_sAltFileName = workbookPath;
  if (const utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    m_nMM1OrMM2 = utilities::ReadProfileInt(*pApplication, kProfileSection, "MM1OrMM2", 1);
  }
  // ResetFromDataset copies the candidates into the settings, so they are looked up first. With
  // two or more the page starts on multiple heights, otherwise on a single height.
  m_aCandidates = FindLayoutraSensorSets(GetCurrentFrame());
  ResetFromDataset();
  m_bMultipleHeights = m_aCandidates.size() >= 2;

  const auto changed = [this] { OnSettingsChanged(); };
  // Runs the change twice on purpose. The first pass stores the new sets in m_settings, from which
  // the scaling combo is then refilled; the second pass stores and previews whatever the combo
  // selects after the refill.
  const auto changedWithScaling = [this] {
    OnSettingsChanged();
    FillScalingColumnCombo();
    OnSettingsChanged();
  };
  for (QRadioButton* pRadio : {m_pSingleHeight, m_pMultipleHeights}) {
    connect(pRadio, &QRadioButton::clicked, this, changedWithScaling);
  }
  connect(m_pSpeed, QOverload<int>::of(&QComboBox::activated), this, changedWithScaling);
  for (CComboBoxOfColumns* pCombo : {m_pDirection, m_pTemperature}) {
    connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, changed);
  }
  for (QCheckBox* pBox : {m_pScale, m_pBKRO}) {
    connect(pBox, &QCheckBox::clicked, this, changed);
  }
  m_pPeriod->Connect(*this, changed);
  connect(m_pScalingColumn, QOverload<int>::of(&QComboBox::activated), this, [this] { OnScalingColumnChanged(); });
  // The page writes this edit itself after a preview. Without the flag, that write could start
  // another change, another preview and another write.
  m_pTargetMean->SetChangeHandler([this] {
    if (!m_bSettingTargetMean) {
      OnSettingsChanged();
    }
  });
  connect(m_pSets, &QListWidget::itemChanged, this, [this] {
    if (m_bUpdating || !IsInitialised()) {
      return;
    }
    // The ticks must be saved before the combo is refilled, because it lists the speeds of the
    // saved groups and would otherwise still offer those of the previous choice.
    SaveControls();
    FillScalingColumnCombo();
    OnSettingsChanged();
  });
  connect(m_pSelectAllSets, &QCheckBox::clicked, this, [this] {
    ToggleAllItems(*m_pSets);
    FillScalingColumnCombo();
    OnSettingsChanged();
  });
}

CPageExportLayoutra::~CPageExportLayoutra() = default;

// Starts a dataset with all candidates chosen, scaling off and no scaling column. The zero target
// is a placeholder: with scaling off, the next preview that has data puts the column's own mean
// into the edit.
void CPageExportLayoutra::ResetFromDataset() {
  CPageExportBase::ResetFromDataset();
  m_settings.m_layoutraHeightGroups = m_aCandidates;
  m_settings.m_bLayoutraScaleWindSpeed = false;
  m_settings.m_kLayoutraHWSColumn = {};
  m_settings.m_fLayoutraTargetWindSpeed = 0.0f;
}

// Fills the combos and the set list before LoadControls, which can only tick and select what is
// already there.
bool CPageExportLayoutra::OnInitDialog() {
  // As on the sensor pages: the sets and the period of the dataset shown.
  if (IsResetFromOtherDataset()) {
    ReloadForDataset();
  }
  CPageExportBase::OnInitDialog();
  const platform::CWaitCursor wait;
  FillSensorCombos();
  FillSensorSetList();
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  LoadControls();
  SaveControls();
  // The first SaveControls stores the chosen sets, the combo is filled from them, and the second
  // SaveControls picks up the column now selected. With one save the settings would keep the key
  // from before the refill.
  FillScalingColumnCombo();
  SaveControls();
  UpdateControls();
  OnSettingsChanged();
  return true;
}

// Offers every mean column of each type, whether or not it belongs to a complete set, so a single
// height may combine sensors from different heights. Without a frame the three combos are emptied.
void CPageExportLayoutra::FillSensorCombos() {
  m_bUpdating = true;
  if (const CDataFrame* pFrame = GetCurrentFrame()) {
    m_pDirection->FillFromDataColumns(*pFrame, FindMeanColumns(*pFrame, Code(EMeasurementType::WD)));
    m_pSpeed->FillFromDataColumns(*pFrame, FindMeanColumns(*pFrame, Code(EMeasurementType::HWS)));
    m_pTemperature->FillFromDataColumns(*pFrame, FindMeanColumns(*pFrame, Code(EMeasurementType::TMP)));
  } else {
    for (CComboBoxOfColumns* pCombo : {m_pSpeed, m_pDirection, m_pTemperature}) {
      pCombo->SetOptionsWithoutWorkbook({});
    }
  }
  m_bUpdating = false;
  // The scaling combo draws on the groups in the settings as well as the frame, so it is refilled
  // whenever the sensors are.
  FillScalingColumnCombo();
}

// Lists the candidates as rows of speed, direction and temperature, and ticks a starting choice.
// SaveControls uses a row's number as an index into m_aCandidates, so rows and candidates must
// stay in step.
void CPageExportLayoutra::FillSensorSetList() {
  std::vector<aeolyx_engine_lib::TriKey> keys;
  std::vector<std::string> texts;
  std::vector<float> heights;
  if (const CDataFrame* pFrame = GetCurrentFrame()) {
    const float displacement = pFrame->GetMetadata().m_displacementHeightSettings.GetDisplacementHeight();
    for (const SLayoutraSensorSet& set : m_aCandidates) {
      const CDataColumn* pSpeed = set.m_idSpeed.empty() ? nullptr : pFrame->FindColumnByID(set.m_idSpeed);
      if (pSpeed == nullptr) {
        continue;
      }
      keys.push_back(pSpeed->GetTriKey());
      texts.push_back((LabelOr(*pFrame, set.m_idSpeed, "UnknownSpd") + " | " +
                       LabelOr(*pFrame, set.m_idDirection, "UnknownDir") + " | " +
                       LabelOr(*pFrame, set.m_idTemperature, "UnknownTmp"))
                          .toStdString());
      // Between two rows the displacement height cancels out. It matters for the first row, which
      // is compared with 0: at 14 m with a displacement of 10 m it counts as 4 m and is not
      // ticked.
      heights.push_back(pSpeed->GetHeightInMetres() - displacement);
    }
  }
  m_bUpdating = true;
  // One units text for all: the list never disables a set for its units.
  m_pSets->SetItems(keys, texts, std::vector<std::string>(keys.size(), "m/s"));
  // One set per distinct height to begin with; the settings start from
  // that choice, so that loading them keeps it.
  m_pSets->UncheckAll();
  float previous = 0.0f;
  std::vector<SLayoutraSensorSet> chosen;
  // Each height is compared with the row before it, ticked or not. Heights of 80, 79 and 60 m
  // differ by 80, 1 and 19 m from their predecessors, so the first and third rows are ticked.
  for (int n = 0; n < static_cast<int>(heights.size()); ++n) {
    if (std::fabs(heights[static_cast<std::size_t>(n)] - previous) >= kDistinctHeightMetres && m_pSets->IsItemEnabled(n)) {
      m_pSets->SetCheck(n, 1);
      chosen.push_back(m_aCandidates[static_cast<std::size_t>(n)]);
    }
    previous = heights[static_cast<std::size_t>(n)];
  }
  // For a single height the settings keep the groups they have, as the ticks play no part in that
  // export.
  if (m_bMultipleHeights) {
    m_settings.m_layoutraHeightGroups = std::move(chosen);
  }
  m_bUpdating = false;
}

// Refills the combo with the speeds of the chosen groups. It reads m_settings and not the ticks,
// so a caller that has just changed the selection saves first. Groups with an empty or unknown
// speed ID add nothing.
void CPageExportLayoutra::FillScalingColumnCombo() {
  const aeolyx_engine_lib::TriKey before = m_pScalingColumn->GetSelectedColumnKey();
  std::vector<CDataColumn*> speeds;
  const CDataFrame* pFrame = GetCurrentFrame();
  if (pFrame != nullptr) {
    for (const SLayoutraSensorSet& set : m_settings.m_layoutraHeightGroups) {
      if (CDataColumn* pSpeed = set.m_idSpeed.empty() ? nullptr : pFrame->FindColumnByID(set.m_idSpeed)) {
        speeds.push_back(pSpeed);
      }
    }
  }
  m_bUpdating = true;
  if (pFrame != nullptr) {
    m_pScalingColumn->FillFromDataColumns(*pFrame, speeds);
  } else {
    m_pScalingColumn->SetOptionsWithoutWorkbook({});
  }
  // A refill loses the selection, so the column stored in the settings is asked for again. An
  // empty combo has nothing to select.
  if (m_pScalingColumn->count() > 0) {
    m_pScalingColumn->SelectColumnKey(&m_workbook, m_settings.m_kLayoutraHWSColumn);
  }
  m_bUpdating = false;
  if (!(m_pScalingColumn->GetSelectedColumnKey() == before)) {
    m_bDatasetChanged = true;
  }
}

// Copies the settings to the widgets with m_bUpdating set, so that ticking sets here does not
// start a change. The list and combos must already be filled.
void CPageExportLayoutra::LoadControls() {
  CPageExportBase::LoadControls();
  m_bUpdating = true;
  (m_bMultipleHeights ? m_pMultipleHeights : m_pSingleHeight)->setChecked(true);
  m_pPeriod->Load(m_settings);
  m_pScale->setChecked(m_settings.m_bLayoutraScaleWindSpeed);
  m_pBKRO->setChecked(m_settings.m_bLayoutraUseBKROValues);
  // A set is ticked through its speed column's key, the key FillSensorSetList gave its row.
  // Direction and temperature are not compared.
  if (!m_settings.m_layoutraHeightGroups.empty() && m_pSets->count() > 0) {
    std::vector<aeolyx_engine_lib::TriKey> keys;
    if (const CDataFrame* pFrame = GetCurrentFrame()) {
      for (const SLayoutraSensorSet& set : m_settings.m_layoutraHeightGroups) {
        if (const CDataColumn* pSpeed = set.m_idSpeed.empty() ? nullptr : pFrame->FindColumnByID(set.m_idSpeed)) {
          keys.push_back(pSpeed->GetTriKey());
        }
      }
    }
    m_pSets->CheckColumnKeys(keys, true);
  }
  m_bSettingTargetMean = true;
  // The text carries six significant digits, so 7.123456 shows as 7.12346. The number itself is
  // handed over beside it on the next line.
  m_pTargetMean->SetTextImmediately(QString::number(static_cast<double>(m_settings.m_fLayoutraTargetWindSpeed), 'g', 6));
  KeepEditNumber(*m_pTargetMean, m_settings.m_fLayoutraTargetWindSpeed);
  m_bSettingTargetMean = false;
  if (m_pScalingColumn->count() > 0) {
    m_pScalingColumn->SelectColumnKey(&m_workbook, m_settings.m_kLayoutraHWSColumn);
  }
  m_bUpdating = false;
}

// Reads the widgets into m_settings and ends with CheckSettings. The groups are rebuilt from
// nothing each time, so a set unticked since the last save drops out.
void CPageExportLayoutra::SaveControls() {
  CPageExportBase::SaveControls();
  m_bMultipleHeights = m_pMultipleHeights->isChecked();
  std::vector<SLayoutraSensorSet> sets;
  // With no row ticked the groups stay empty, which UpdateControls reports. The range test guards
  // the lookup in m_aCandidates.
  if (m_bMultipleHeights) {
    for (const int index : m_pSets->GetCheckedIndices()) {
      if (index >= 0 && index < static_cast<int>(m_aCandidates.size())) {
        sets.push_back(m_aCandidates[static_cast<std::size_t>(index)]);
      }
    }
  } else {
    // A single height always stores exactly one group, even with no column selected; its IDs are
    // then empty. The turbulence column has no combo and follows from the speed.
    const CDataColumn* pSpeed = m_workbook.GetDataColumn(m_pSpeed->GetSelectedColumnKey());
    sets.push_back({IDOf(pSpeed), m_pDirection->GetSelectedColumnKey().m_sColumnID,
                    m_pTemperature->GetSelectedColumnKey().m_sColumnID,
                    pSpeed != nullptr ? IDOf(FindTurbulenceColumn(*pSpeed)) : std::string()});
  }
  m_settings.m_kLayoutraHWSColumn = m_pScalingColumn->GetSelectedColumnKey();
  m_settings.m_bLayoutraScaleWindSpeed = m_pScale->isChecked();
  m_settings.m_bLayoutraUseBKROValues = m_pBKRO->isChecked();
  // The target already stored goes along as the second argument, to be used beside what the edit
  // holds.
  m_settings.m_fLayoutraTargetWindSpeed =
      static_cast<float>(ReadNumberField(*m_pTargetMean, m_settings.m_fLayoutraTargetWindSpeed));
  m_settings.m_layoutraHeightGroups = std::move(sets);
  m_pPeriod->Save(m_settings, GetDatasetTimeZone());
  // The page offers all data or an interval, so any other range type that comes back is stored as
  // the aggregate period.
  if (m_settings.m_eDateRangeType != EDateRangeType::SPECIFIC_DATE_RANGE) {
    m_settings.m_eDateRangeType = EDateRangeType::AGGREGATE_POR_SELECTED_DATASETS;
  }
  CheckSettings();
}

// Works mostly from m_settings, so SaveControls has to come first. The refusals are raised before
// the base class updates its controls, and the empty selection is reported only if no other error
// stands.
void CPageExportLayoutra::UpdateControls() {
  // Each height of the file is a speed with its direction.
  if (m_settings.m_layoutraHeightGroups.empty() && !HasCheckError()) {
    if (m_pSets->count() > 0) {
      SetCheckError("Tick at least one sensor set to export");
    } else if (const CDataFrame* pFrame = GetCurrentFrame()) {
      // No set of a speed with its direction: the dataset lacks one.
      const auto firstOf = [pFrame](EMeasurementType type) {
        const auto columns = FindMeanColumns(*pFrame, Code(type));
        return columns.empty() ? std::string() : columns.front()->GetID();
      };
      RefuseWithoutSensors(firstOf(EMeasurementType::HWS), firstOf(EMeasurementType::WD));
    }
  }
  // A single height can reach this point with an empty speed or direction ID; groups from complete
  // sets have both.
  for (const auto& group : m_settings.m_layoutraHeightGroups) {
    RefuseWithoutSensors(group.m_idSpeed, group.m_idDirection);
  }
  if (!m_settings.m_asDatasetIDs.empty()) {
    RefuseWithoutLocation(m_settings.m_asDatasetIDs.front());
  }
  CPageExportBase::UpdateControls();
  const CDataFrame* pFrame = GetCurrentFrame();
  // A single height stores one group, so more than one means multiple heights. The radio is asked
  // too, because a multiple export may have just one set ticked, or none.
  const bool bMultiple = m_settings.m_layoutraHeightGroups.size() > 1 || m_pMultipleHeights->isChecked();
  for (int n = 0; n < 3; ++n) {
    m_apSensorLabels[n]->setVisible(!bMultiple);
  }
  for (CComboBoxOfColumns* pCombo : {m_pSpeed, m_pDirection, m_pTemperature}) {
    pCombo->setVisible(!bMultiple);
  }
  // The temperature controls are greyed out, not hidden, when the dataset has no mean temperature
  // column. The export is not refused for it here.
  const bool bTemperatures = pFrame != nullptr && !FindMeanColumns(*pFrame, Code(EMeasurementType::TMP)).empty();
  m_apSensorLabels[2]->setEnabled(bTemperatures);
  m_pTemperature->setEnabled(bTemperatures);
  // With multiple heights the page shows either the list with its "Select all" box or the note
  // with its icon, never both.
  const bool bSets = !m_aCandidates.empty() && m_pSets->count() > 0;
  m_pSets->setVisible(bMultiple && bSets);
  m_pSelectAllSets->setVisible(bMultiple && bSets);
  m_pNoteIcon->setVisible(bMultiple && !bSets);
  m_pNote->setVisible(bMultiple && !bSets);
  ShowOverallCheckState(*m_pSelectAllSets, *m_pSets);
  m_pPeriod->Enable(true, m_settings.m_eDateRangeType == EDateRangeType::SPECIFIC_DATE_RANGE);
  // Scaling needs a column to scale by. With an empty combo all the scaling controls are disabled;
  // with a filled one the box is enabled, and the rest follow once it is ticked.
  const bool bScalable = m_pScalingColumn->count() > 0;
  m_pScale->setEnabled(bScalable);
  for (QWidget* pControl :
       std::initializer_list<QWidget*>{m_pTargetMean, m_pTargetUnit, m_pHasMean, m_pScalingColumn}) {
    pControl->setEnabled(bScalable && m_settings.m_bLayoutraScaleWindSpeed);
  }
  // A figure the export has not made reads "n/a" beside its name.
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pValidCount, m_pMeanLabel, m_pMean, m_pDistributionLabel,
                                                           m_pDistributionMean, m_pUnbiasedLabel, m_pUnbiasedMean,
                                                           m_pScalingFactor}) {
    pControl->setVisible(pFrame != nullptr);
  }
  m_bDatasetChanged = false;
}

// The one path for a user's change. Saving comes first because the controls and the preview both
// work from m_settings. The guard stops handlers that fire before the dialog is initialised from
// saving a half-filled page.
void CPageExportLayoutra::OnSettingsChanged() {
  if (!IsInitialised()) {
    return;
  }
  SaveControls();
  UpdateControls();
  UpdatePreview();
}

// The comparison must come before any save, since SaveControls stores the selected key and the two
// would then be equal. Picking the same column again therefore keeps the target the user typed.
void CPageExportLayoutra::OnScalingColumnChanged() {
  if (m_pScalingColumn->GetSelectedColumnKey() == m_settings.m_kLayoutraHWSColumn) {
    return;
  }
  // Another column: the target starts from its own mean, once.
  OnSettingsChanged();
  // The first pass has run a preview for the new column, so m_comparison now holds its mean. This
  // puts it in the edit, and the second pass saves it and previews with it.
  SetTargetMeanFromData();
  OnSettingsChanged();
}

void CPageExportLayoutra::UpdatePreview() {
  // Cleared before the run, so that a preview which yields no figures shows "n/a" and not those of
  // the run before.
  m_comparison = {};
  RunPreview(true);
  ShowPreviewResults();
}

void CPageExportLayoutra::ShowPreviewResults() {
  // While scaling is off the target field follows the reference column's own mean. Ticking the box
  // thus starts from the present mean, and speeds change only when the user enters another target.
  if (!m_settings.m_bLayoutraScaleWindSpeed || m_bDatasetChanged) {
    SetTargetMeanFromData();
  }
  UpdateControls();
  ShowExportedDataProperties();
}

// Writes only the edit; m_settings gets the new target at the next SaveControls. When the preview
// counted no values there is no mean to show, and the edit keeps its text.
void CPageExportLayoutra::SetTargetMeanFromData() {
  if (m_comparison.m_referenceStats.m_nCount == 0) {
    return;
  }
  m_bSettingTargetMean = true;
  m_pTargetMean->SetTextImmediately(QString::fromStdString(FormatTargetMean(m_comparison.m_referenceStats.m_fMean)));
  m_bSettingTargetMean = false;
}

// Shows the figures of the last preview. The "50 m" in the label is only a stand-by for when the
// scaling column is not found in the frame; otherwise the label carries that column's height.
void CPageExportLayoutra::ShowExportedDataProperties() {
  QString height = QStringLiteral("50 m");
  if (const CDataFrame* pFrame = GetCurrentFrame()) {
    if (const CDataColumn* pReference = pFrame->FindColumnByID(m_settings.m_kLayoutraHWSColumn.m_sColumnID)) {
      height = QString::fromStdString(pReference->GetHeightText());
    }
  }
  const aeolyx_engine_lib::CStatsDataColumn& scaled = m_comparison.m_scaledReferenceStats;
  m_pValidCount->setText(QString::fromStdString(utilities::UInt64ToString(scaled.m_nCount, true)));
  m_pMeanLabel->setText(QStringLiteral("Mean speed @ ") + height + QStringLiteral(":"));
  // A mean over no values is not a figure, so a count of 0 is turned into an empty optional and
  // reads "n/a". The scaling factor has three decimals and no unit: 1.05 reads "1.050".
  m_pMean->setText(FixedOrNotKnown(scaled.m_nCount > 0 ? std::optional<float>(scaled.m_fMean) : std::nullopt, 5,
                                   " m/s"));
  m_pDistributionMean->setText(FixedOrNotKnown(m_comparison.m_ofDistributionMean, 5, " m/s"));
  m_pUnbiasedMean->setText(FixedOrNotKnown(m_comparison.m_ofUnbiasedDistributionMean, 5, " m/s"));
  m_pScalingFactor->setText(FixedOrNotKnown(m_comparison.m_ofScalingFactor, 3));
}

void CPageExportLayoutra::SaveProfileSettings() {
  if (utilities::IProfileApplication* pApplication = utilities::GetProfileApplication()) {
    utilities::WriteProfileInt(*pApplication, kProfileSection, "MM1OrMM2", m_nMM1OrMM2);
  }
}

// Follows the order of the constructor: candidates, reset, then the choice between single and
// multiple heights. FillSensorSetList needs all three, as it lists the candidates and replaces the
// groups only for multiple heights.
void CPageExportLayoutra::ReloadForDataset() {
  m_aCandidates = FindLayoutraSensorSets(GetCurrentFrame());
  ResetFromDataset();
  m_bMultipleHeights = m_aCandidates.size() >= 2;
  m_settings.m_drSpecifiedDateRange = m_drDatasetPeriod;
  // Before initialisation only the settings are prepared. OnInitDialog may call this method itself
  // and fills the combos and the list afterwards.
  if (!IsInitialised()) {
    m_bDatasetChanged = true;
    return;
  }
  FillSensorCombos();
  FillSensorSetList();
  FinishReload();
}

}  // namespace ui
