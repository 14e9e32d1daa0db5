/*
 * Builds and runs the dialog that extrapolates a dataset's columns to requested heights. One
 * settings object, m_settings, is the centre: ExchangeData moves values between it and the
 * widgets, and Refresh then derives the enabled states, the grid's columns and the status line
 * from it. The four tabs are handed the same settings and are addressed by their fixed position in
 * m_apTabs. Run applies the settings to the workbook as a tagged preview that a later run
 * replaces, accept closes that session, and done undoes the preview when the dialog is rejected.
 * The flags m_bInitialised, m_bFilling, m_bRunning, m_bApplied, m_bFailed and m_bUnchanged decide
 * which handlers act and which buttons can be used.
 */
#include "ui/revise/dlg_revise_vertical_extrapolation.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

#include "engine/editing/changers/workbook_changer.h"
#include "engine/editing/modifications/values/mod_results_new_data_columns.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "engine/views/data_frame_spy.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/column_combos.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/status/popup_status.h"
#include "widgets/utilities/date_picker_helpers.h"
#include "widgets/utilities/ui_utilities.h"
#include "grids/formatters/vertical_extrapolation_results_table.h"
#include "grids/grid_vertical_extrapolation_heights.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_tab.h"
#include "ui/revise/dlg_revise_vertical_extrapolation_testing.h"
#include "ui/revise/edit_numbers.h"
#include "ui/revise/revise_settings_files.h"
#include "widgets/status/window_layout.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CVESettingsType;
using aeolyx_engine_lib::EScaleToOption;

// The dialog's design size.
constexpr int kDesignWidthTwips = 14500;
// A twip is 1/1440 inch, so at 96 dots per inch the design size comes to about 967 by 667 pixels.
constexpr int kDesignHeightTwips = 10000;
// A target height without a sensor above it gives this.
constexpr float kDefaultHeightInMetres = 100.0f;
// The default target stands this far above the top sensor.
constexpr float kHeightAboveTopSensor = 20.0f;

// Two target lists differ in length, or in a value beyond a relative 1e-4
// (beyond 1e-4 when the stored value is 0).
bool TargetsDiffer(const std::vector<float>& stored, const std::vector<float>& read) {
  // The length test comes first because the loop indexes read by the positions of stored.
  if (stored.size() != read.size()) {
    return true;
  }
  for (std::size_t n = 0; n < stored.size(); ++n) {
    // A stored 8 gives a limit of 0.0008, so 8.0005 counts as the same target and 8.001 as a new
    // one. For a stored 0 the relative limit would itself be 0 and the slightest rounding would
    // count as a change, hence the fixed limit.
    const float limit = stored[n] == 0.0f ? 1e-4f : std::fabs(stored[n]) * 1e-4f;
    if (std::fabs(read[n] - stored[n]) > limit) {
      return true;
    }
  }
  return false;
}

// The decimals of a quantity's results.
std::int32_t DecimalsOf(const aeolyx_engine_lib::STypeSubtypeKey& key) {
  // Keys other than direction and temperature fall through to the last return, so speed and its
  // standard deviation share one number of decimals.
  const aeolyx_engine_lib::IEngineLibUserPreferences& preferences = aeolyx_engine_lib::GetUserPreferences();
  if (key == CVESettingsType::kDirectionKey) {
    return preferences.GetDecimalsWindDirection();
  }
  if (key == CVESettingsType::kTemperatureKey) {
    return preferences.GetDecimalsTemperature();
  }
  return preferences.GetDecimalsHWS();
}

}  // namespace

// The widgets are only built here and hold no settings yet. OnInitDialog fills them, and until it
// sets m_bInitialised the handlers return without doing anything.
CDlgReviseVerticalExtrapolation::CDlgReviseVerticalExtrapolation(aeolyx_engine_lib::CWorkbook& workbook,
                                                                 QWidget* pParent)
    : CDlgRevise(&workbook, IDD_REVISE_VERTICAL_EXTRAPOLATION, pParent) {
  setWindowTitle("Vertical Extrapolation");
  // The order is a contract: 0 speed, 1 speed SD, 2 direction, 3 temperature. Refresh enables the
  // tabs by these positions and RefreshForDataset casts entry 0 to the speed tab. The tabs must
  // exist before BuildControls, which adds them to the tab widget.
  m_apTabs = {new CDlgReviseVerticalExtrapolationSpeed(*this, m_settings, this),
              new CDlgReviseVerticalExtrapolationSpeedSD(*this, m_settings, this),
              new CDlgReviseVerticalExtrapolationDirection(*this, m_settings, this),
              new CDlgReviseVerticalExtrapolationTemperature(*this, m_settings, this)};
  BuildControls();
  setSizeGripEnabled(true);
  // The least size can be measured only once the controls and their layout exist.
  KeepRoomForTheTabs();
}

CDlgReviseVerticalExtrapolation::~CDlgReviseVerticalExtrapolation() = default;

// The dataset row, the status row and the buttons go straight into the main layout, outside the
// scroller, so they stay in view while the choices and tabs scroll. The signals are connected
// last, when the widgets their handlers touch have been created.
void CDlgReviseVerticalExtrapolation::BuildControls() {
  auto* pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(m_nMarginLeft, m_nMarginTop, m_nMarginRight, m_nMarginBottom);
  AddDatasetRow(*pMain);
  // Where the screen is narrower than the tabs need, the choices and the
  // tabs scroll inside the dialog.
  auto* pBodyWidget = new QWidget(this);
  auto* pBody = new QHBoxLayout(pBodyWidget);
  pBody->setContentsMargins(0, 0, 0, 0);
  m_pScroller = &MakeBodyScroller(*this, *pBodyWidget);
  pMain->addWidget(m_pScroller, 1);
  auto* pLeft = new QVBoxLayout;
  pBody->addLayout(pLeft, 0);
  // The boxes start as children of the dialog. Adding them to a layout inside pBodyWidget makes Qt
  // reparent them to that widget, which is why they scroll with the body.
  const auto check = [this](int nID, const char* szText) {
    auto* pBox = new QCheckBox(QString::fromUtf8(szText), this);
    SetControlID(*pBox, nID);
    return pBox;
  };
  pLeft->addWidget(new QLabel("Synthesize:", this));
  m_pSynthesizeSpeed = check(IDC_VE_SYNTHESIZE_SPEED, "Speed");
  m_pSynthesizeDirection = check(IDC_VE_SYNTHESIZE_DIRECTION, "Direction");
  m_pSynthesizeTemperature = check(IDC_VE_SYNTHESIZE_TEMPERATURE, "Temperature");
  for (QCheckBox* pBox : {m_pSynthesizeSpeed, m_pSynthesizeDirection, m_pSynthesizeTemperature}) {
    pLeft->addWidget(pBox);
  }
  pLeft->addWidget(new QLabel("for these heights:", this));
  m_pHeights = new CGridVerticalExtrapolationHeights(this);
  SetControlID(*m_pHeights, IDC_VE_HEIGHTS);
  m_pHeights->setMinimumSize(215, 160);
  pLeft->addWidget(m_pHeights, 1);
  pLeft->addWidget(new QLabel("Scale to target:", this));
  m_pScaleSpeed = check(IDC_VE_SCALE_SPEED, "Speed");
  m_pScaleTemperature = check(IDC_VE_SCALE_TEMPERATURE, "Temperature");
  pLeft->addWidget(m_pScaleSpeed);
  pLeft->addWidget(m_pScaleTemperature);
  auto* pFlag = new QHBoxLayout;
  m_pFlag = check(IDC_VE_FLAG, "Flag new columns with ");
  m_pFlags = new CComboBoxOfFlags(this);
  SetControlID(*m_pFlags, IDC_VE_FLAG_COMBO);
  m_pFlags->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  pFlag->addWidget(m_pFlag);
  pFlag->addWidget(m_pFlags, 1);
  pLeft->addLayout(pFlag);
  m_pFilterDates = check(IDC_VE_FILTER_DATES, "Filter lookup table calcs");
  pLeft->addWidget(m_pFilterDates);
  auto* pDates = new QGridLayout;
  m_pFromLabel = new QLabel("from", this);
  SetControlID(*m_pFromLabel, IDC_VE_FROM_LABEL);
  m_pFrom = new CAeolyxDateCtrl(this);
  SetControlID(*m_pFrom, IDC_VE_FROM);
  m_pToLabel = new QLabel("to", this);
  SetControlID(*m_pToLabel, IDC_VE_TO_LABEL);
  m_pTo = new CAeolyxDateCtrl(this);
  SetControlID(*m_pTo, IDC_VE_TO);
  pDates->addWidget(m_pFromLabel, 0, 0);
  pDates->addWidget(m_pFrom, 0, 1);
  pDates->addWidget(m_pToLabel, 1, 0);
  pDates->addWidget(m_pTo, 1, 1);
  pLeft->addLayout(pDates);
  auto* pDisplacement = new QHBoxLayout;
  m_pDisplacement = check(IDC_VE_DISPLACEMENT, "Set displ. height to");
  m_pDisplacementEdit = new QLineEdit(this);
  SetControlID(*m_pDisplacementEdit, IDC_VE_DISPLACEMENT_EDIT);
  SetNumberField(*m_pDisplacementEdit, QStringLiteral("Displacement height (m)"), 0.0, 10000.0, true);
  m_pDisplacementUnit = new QLabel("m", this);
  SetControlID(*m_pDisplacementUnit, IDC_VE_DISPLACEMENT_UNIT);
  pDisplacement->addWidget(m_pDisplacement);
  pDisplacement->addWidget(m_pDisplacementEdit);
  pDisplacement->addWidget(m_pDisplacementUnit);
  pLeft->addLayout(pDisplacement);

  m_pTabs = new QTabWidget(this);
  SetControlID(*m_pTabs, IDC_VE_TABS);
  // Pages are added in the order of m_apTabs, so a page index of the tab widget is also a valid
  // index into that array. ExchangeData and ShowTab rely on this.
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    m_pTabs->addTab(pTab, QString::fromStdString(pTab->GetTabText()));
  }
  // Stretch 1 here against 0 for the left column gives spare width to the tabs.
  pBody->addWidget(m_pTabs, 1);

  auto* pStatus = new QHBoxLayout;
  m_pStatusIcon = new QLabel(this);
  SetControlID(*m_pStatusIcon, IDC_VE_STATUS_ICON);
  m_pStatusText = new QLabel("Information message", this);
  SetControlID(*m_pStatusText, IDC_VE_STATUS_TEXT);
  m_pStatusText->setWordWrap(true);
  m_pMasterLabel = new QLabel(this);
  SetControlID(*m_pMasterLabel, IDC_VE_MASTER_LABEL);
  pStatus->addWidget(m_pStatusIcon);
  pStatus->addWidget(m_pStatusText, 1);
  pStatus->addWidget(m_pMasterLabel);
  pMain->addLayout(pStatus);

  QPushButton* pExport = MakeButton(this, IDC_EXPORT_XML, "Export Settings...");
  QPushButton* pImport = MakeButton(this, IDC_IMPORT_XML, "Import Settings...");
  m_pTest = MakeButton(this, IDC_VE_TEST, "&Test...");
  m_pTest->hide();
  m_pExtrapolate = MakeButton(this, IDC_VE_EXTRAPOLATE, "Extrapolate");
  AddReviseButtons(*pMain, {pExport, pImport, m_pTest, m_pExtrapolate});
  m_pTest->setToolTip("Click to compare the extrapolated data column with another data column");
  m_pExtrapolate->setToolTip("Click to perform extrapolation process without closing this window");
  m_pOK->setToolTip("Click to perform extrapolation process and close this window");
  m_pCancel->setToolTip("Click to discard changes and close this window");
  pImport->setToolTip("Import settings from an XML file");
  pExport->setToolTip("Export these settings to an XML file");

  // clicked is not emitted by setChecked, so the filling in ExchangeData(false) does not come back
  // through this handler, as it would with toggled.
  for (QCheckBox* pBox : {m_pSynthesizeSpeed, m_pSynthesizeDirection, m_pSynthesizeTemperature, m_pFlag,
                          m_pFilterDates, m_pDisplacement, m_pScaleSpeed, m_pScaleTemperature}) {
    connect(pBox, &QCheckBox::clicked, this, [this] { OnControlChanged(); });
  }
  // activated reports a choice made by the user, not an index set from code, so SelectFlagID in
  // ExchangeData does not trigger it.
  connect(m_pFlags, QOverload<int>::of(&QComboBox::activated), this, [this] { OnControlChanged(); });
  // textEdited stays silent when code sets the text, so writing the kept number back starts no
  // loop. The focus is returned to the field because the handler refills and re-enables controls
  // while the user is still typing.
  connect(m_pDisplacementEdit, &QLineEdit::textEdited, this, [this] {
    OnControlChanged();
    m_pDisplacementEdit->setFocus();
  });
  // Unlike the signals above, dateTimeChanged also fires when code sets the date. OnControlChanged
  // has its own m_bFilling test, but without the one here a mere fill would still pull the focus
  // to a picker.
  for (CAeolyxDateCtrl* pPicker : {m_pFrom, m_pTo}) {
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this, pPicker] {
      if (!m_bFilling) {
        OnControlChanged();
        pPicker->setFocus();
      }
    });
  }
  connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nIndex) { ShowTab(nIndex); });
  connect(m_pExtrapolate, &QPushButton::clicked, this, [this] { Extrapolate(); });
  connect(m_pTest, &QPushButton::clicked, this, [this] { OpenTest(); });
  connect(pExport, &QPushButton::clicked, this, [this] { ExportSettings(); });
  connect(pImport, &QPushButton::clicked, this, [this] { ImportSettings(); });
}

// The grid and the tabs must be created before m_bInitialised is set, because from then on
// refreshes reach into them. Selecting page 0 comes before it too, so ShowTab ignores that change.
bool CDlgReviseVerticalExtrapolation::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  m_pHeights->CreateGrid();
  m_pHeights->SetOwner(this);
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->Create();
  }
  m_pTabs->setCurrentIndex(0);
  m_pStatusIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  m_bInitialised = true;
  // This returns at once if the shown dataset ID already equals the one in the settings, for
  // instance when both are empty. The two calls after it make sure the controls are filled in that
  // case as well.
  RefreshForDataset();
  ExchangeData(false);
  Refresh();
  return false;
}

// Looks up the dataset chosen in the dialog afresh on each call and gives null without a workbook
// or a matching dataset. The frame belongs to the dataset, so callers use the pointer at once and
// do not store it.
aeolyx_engine_lib::CDataFrame* CDlgReviseVerticalExtrapolation::GetDataFrame() const {
  if (m_pWorkbook == nullptr) {
    return nullptr;
  }
  aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_strDatasetID);
  return pDataset != nullptr ? pDataset->m_pDataFrame.get() : nullptr;
}

// Looks in the dataset named by the settings, not the one shown in the combo: while the user
// switches datasets, the settings still name the old one, and that is where the preview lies. Only
// the top revision counts, so a preview with another revision above it is left alone.
bool CDlgReviseVerticalExtrapolation::IsPreviewOnTop() const {
  if (m_pWorkbook == nullptr || m_settings.m_sSessionTag.empty()) {
    return false;
  }
  const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->FindDataset(m_settings.m_idDataset);
  return pDataset != nullptr && pDataset->m_revisionStack.IsTopRevisionTagged(m_settings.m_sSessionTag);
}

// Works on a copy, so the cancel step does not stay behind in m_settings for the next run. It
// dereferences m_pWorkbook without a test, so call it only after IsPreviewOnTop has returned true.
void CDlgReviseVerticalExtrapolation::UndoPreview() {
  aeolyx_engine_lib::CModSettingsVerticalExtrapolation undo = m_settings;
  undo.m_iSessionStep = aeolyx_engine_lib::kSessionStepCancel;
  aeolyx_engine_lib::CWorkbookChanger changer(*m_pWorkbook);
  changer.ModifyDataset(undo, {});
}

// Moves the dialog to the dataset now shown. The question about the old preview must come first,
// because the initialisation further down replaces the settings whose dataset ID and session tag
// are needed to find and undo that preview.
void CDlgReviseVerticalExtrapolation::RefreshForDataset() {
  if (!m_bInitialised || m_strDatasetID == m_settings.m_idDataset) {
    return;
  }
  const platform::CWaitCursor wait;
  if (IsPreviewOnTop()) {
    platform::IUserPrompts* pPrompts = GetApplicationPrompts();
    const std::string question = "Do you want to keep your changes to '" + m_settings.m_idDataset + "'?";
    // Only an explicit No removes the preview. Any other answer, or having no prompt service,
    // keeps it.
    if (pPrompts != nullptr &&
        pPrompts->ShowMessageBox({this, question, {}, platform::EMessageBoxButtons::YesNo,
                                  platform::EMessageBoxIcon::Question}) == platform::EPromptAnswer::No) {
      UndoPreview();
    }
  }
  // The outcome of the last run belongs to the previous dataset. Left in place, m_bApplied could
  // disable Extrapolate and m_bFailed could show an old error for the new one.
  m_bApplied = false;
  m_bFailed = false;
  m_pResults.reset();
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->m_bHasResults = false;
  }
  if (aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    m_settings.InitializeFromDataFrame(*pFrame);
    // 20 m above the top speed sensor, else the top direction or
    // temperature sensor.
    const aeolyx_engine_lib::CDataFrameSpy spy(pFrame);
    float height = kDefaultHeightInMetres;
    // The first kind with a matching column decides and the loop ends there. A column found at 60
    // m gives a target of 80 m; if none of the three kinds is found, the target stays at 100 m.
    for (const aeolyx_engine_lib::STypeSubtypeKey& key :
         {CVESettingsType::kSpeedKey, CVESettingsType::kDirectionKey, CVESettingsType::kTemperatureKey}) {
      if (const aeolyx_engine_lib::CDataColumn* pColumn =
              spy.FindColumnOfTypeAtHeight(key, spy.GetMaximumHeightInMetres())) {
        height = pColumn->GetHeightInMetres() + kHeightAboveTopSensor;
        break;
      }
    }
    m_settings.SetRequestedHeights({height});
    m_afHeights = m_settings.requested_heights;
    m_pFlags->FillFromFlags(pFrame->GetFlagManager().GetFlagList());
    // The flags' names never shrink below their texts.
    m_pFlags->setMinimumWidth(m_pFlags->sizeHint().width());
    // With an empty flag list there is nothing to apply, and Refresh disables the box, so the user
    // could not untick it.
    if (m_pFlags->count() == 0) {
      m_settings.m_bApplyFlag = false;
    }
  } else {
    // Without a data frame nothing else stores the new ID. Recording it here lets the next call
    // for the same dataset return early.
    m_settings.m_idDataset = m_strDatasetID;
  }
  Refresh();
  // Nothing has been run on this dataset yet, so the settings are compared with defaults from here
  // on. The last Refresh below recomputes m_bUnchanged against them.
  m_lastRun.ResetToDefaults();
  static_cast<CDlgReviseVerticalExtrapolationSpeed*>(m_apTabs[0])->SetParameterTexts();
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->RefreshForDataset();
  }
  ExchangeData(false);
  Refresh();
  KeepRoomForTheTabs();
}

// Takes the larger value for width and height separately. A layout that needs 1100 by 600 pixels
// against a design size of 967 by 667 gives 1100 by 667.
void CDlgReviseVerticalExtrapolation::KeepRoomForTheTabs() {
  // The tabs' kinds and column names come with the dataset, after the
  // layout first measured them: the least size follows them where the
  // screen has room, else they scroll.
  SetDesignMinimumSize(*this, GetLeastSizeUnscrolled(*this, *m_pScroller)
                                  .expandedTo(QSize(utilities::TwipsToPixelsX(kDesignWidthTwips),
                                                    utilities::TwipsToPixelsY(kDesignHeightTwips))));
}

// With false, copies the settings into the widgets; with true, reads the widgets into the
// settings. Either way only the tab on show takes part. A hidden tab is filled when ShowTab brings
// it up, so code that changes settings for several tabs must fill them itself, as ImportSettings
// does.
void CDlgReviseVerticalExtrapolation::ExchangeData(bool bSave) {
  if (!m_bInitialised) {
    return;
  }
  // currentIndex is -1 when there is no current page; raising it to 0 keeps the array index valid.
  auto* pShown = m_apTabs[static_cast<std::size_t>(std::max(0, m_pTabs->currentIndex()))];
  if (!bSave) {
    // While this is set, OnControlChanged returns at once. Otherwise setting the first date would
    // read back a dialog that is only half filled and overwrite settings not yet shown.
    m_bFilling = true;
    m_pFlags->SelectFlagID(m_settings.apply_flag);
    m_pHeights->m_vHeights = m_settings.requested_heights;
    m_pHeights->m_vTargetSpeeds = m_settings.speed_settings.scale_to_targets;
    m_pHeights->m_vTargetSpeedSDs = m_settings.speedSD_settings.scale_to_targets;
    m_pHeights->m_vTargetTemperatures = m_settings.temperature_settings.scale_to_targets;
    m_pHeights->FillColumn(0, m_pHeights->m_vHeights);
    m_pHeights->FillColumn(1, m_pHeights->m_vTargetSpeeds);
    m_pHeights->FillColumn(2, m_pHeights->m_vTargetSpeedSDs);
    m_pHeights->FillColumn(3, m_pHeights->m_vTargetTemperatures);
    m_pHeights->RedrawAll();
    const aeolyx_engine_lib::COptionalFloat& displacement = m_settings.displacement_height_override;
    ShowKeptNumber(*m_pDisplacementEdit, NumberOrBlank(displacement.m_fValue), displacement.m_fValue);
    m_pSynthesizeSpeed->setChecked(m_settings.synthesize_speed_data);
    m_pSynthesizeDirection->setChecked(m_settings.synthesize_direction_data);
    m_pSynthesizeTemperature->setChecked(m_settings.synthesize_temperature_data);
    m_pFlag->setChecked(m_settings.m_bApplyFlag);
    // One box stands for the speed and the speed SD scaling. The option of the speed settings is
    // the one shown, and saving writes the same option to both.
    m_pScaleSpeed->setChecked(m_settings.speed_settings.scale_to_option != EScaleToOption::NONE);
    m_pScaleTemperature->setChecked(m_settings.temperature_settings.scale_to_option != EScaleToOption::NONE);
    m_pFilterDates->setChecked(m_settings.date_range.IsSet());
    m_pDisplacement->setChecked(displacement.m_bIsSet);
    m_pFrom->setDateTime(utilities::ToPickerDateTime(m_settings.date_range.GetStart()));
    m_pTo->setDateTime(utilities::ToPickerDateTime(m_settings.date_range.GetEnd()));
    pShown->ExchangeData(false);
    m_bFilling = false;
    return;
  }

  pShown->ExchangeData(true);
  // Brings the grid's cells into the height and target vectors read below, so it has to run before
  // they are compared or copied.
  m_pHeights->CollectValues();
  m_settings.synthesize_speed_data = m_pSynthesizeSpeed->isChecked();
  m_settings.synthesize_direction_data = m_pSynthesizeDirection->isChecked();
  m_settings.synthesize_temperature_data = m_pSynthesizeTemperature->isChecked();
  m_settings.m_bApplyFlag = m_pFlag->isChecked();
  m_settings.apply_flag = m_pFlags->GetSelectedFlagID();
  const std::pair<CVESettingsType*, const std::vector<float>*> targets[] = {
      {&m_settings.speed_settings, &m_pHeights->m_vTargetSpeeds},
      {&m_settings.speedSD_settings, &m_pHeights->m_vTargetSpeedSDs},
      {&m_settings.temperature_settings, &m_pHeights->m_vTargetTemperatures}};
  // Stored targets are replaced only by a real edit. A stored 7.43218 that comes back from the
  // grid as 7.4322 differs by 0.00002, under the limit of about 0.00074, so the more exact value
  // stays and the settings do not look changed since the last run.
  for (const auto& [pType, pRead] : targets) {
    if (TargetsDiffer(pType->scale_to_targets, *pRead)) {
      pType->scale_to_targets = *pRead;
    }
  }
  const EScaleToOption speedScale = m_pScaleSpeed->isChecked() ? EScaleToOption::SCALE_TO_MEAN : EScaleToOption::NONE;
  m_settings.speed_settings.scale_to_option = speedScale;
  m_settings.speedSD_settings.scale_to_option = speedScale;
  m_settings.temperature_settings.scale_to_option =
      m_pScaleTemperature->isChecked() ? EScaleToOption::SCALE_TO_MEAN : EScaleToOption::NONE;
  m_settings.SetRequestedHeights(m_pHeights->m_vHeights);
  m_afHeights = m_pHeights->m_vHeights;

  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  // The pickers give clock times without a zone. The UTC offset is taken from the dataset's
  // reference date, and stays empty without a data frame.
  const std::optional<std::int32_t> zone =
      pFrame != nullptr ? pFrame->GetReferenceDate().m_oiUTCOffsetMinutes : std::optional<std::int32_t>();
  const aeolyx_engine_lib::SDateTime start =
      aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(m_pFrom->dateTime()), zone);
  const aeolyx_engine_lib::SDateTime end =
      aeolyx_engine_lib::SDateTime::FromTicks(utilities::PickerDateTimeToTicks(m_pTo->dateTime()), zone);
  // The range keeps both dates even with the box unticked; the box only decides IsSet. Unticking
  // and ticking the filter again therefore brings the same dates back.
  const aeolyx_engine_lib::COptionalDateRange range(aeolyx_engine_lib::CDateRange(start, end),
                                                    m_pFilterDates->isChecked());
  // This code runs on every control event, so the shear parameters are reset only when the range
  // really differs. An unconditional reset would throw them away at each click or keystroke
  // anywhere in the dialog.
  if (range.IsSet() != m_settings.date_range.IsSet() || !(range.GetStart() == m_settings.date_range.GetStart()) ||
      !(range.GetEnd() == m_settings.date_range.GetEnd())) {
    m_settings.date_range = range;
    m_settings.ResetAllShearParameters();
  }
  // Text that is no number keeps the stored height.
  aeolyx_engine_lib::COptionalFloat displacement = m_settings.displacement_height_override;
  // With 2.5 stored, clearing the field leaves 2.5 in place, while typing 3 stores 3.
  if (const float value = ReadNumberOrNaN(*m_pDisplacementEdit); !std::isnan(value)) {
    displacement.SetValue(value);
  }
  // Set after SetValue so that the box alone decides whether the override applies, whatever number
  // the field holds.
  displacement.m_bIsSet = m_pDisplacement->isChecked();
  if (displacement != m_settings.displacement_height_override) {
    m_settings.displacement_height_override = displacement;
    m_settings.ResetAllShearParameters();
  }
  m_bUnchanged = m_settings == m_lastRun;
}

// Derives what can be used or seen from m_settings and the run state, and does not read edits into
// the settings. After an edit, call ExchangeData(true) first. Some states below are taken from the
// check boxes themselves, so after a change made in code the boxes must be filled before this
// gives the right result.
void CDlgReviseVerticalExtrapolation::Refresh() {
  // Speed and speed SD are synthesized together, so tabs 0 and 1 follow the same choice.
  m_apTabs[0]->m_bEnabled = m_settings.synthesize_speed_data;
  m_apTabs[1]->m_bEnabled = m_settings.synthesize_speed_data;
  m_apTabs[2]->m_bEnabled = m_settings.synthesize_direction_data;
  m_apTabs[3]->m_bEnabled = m_settings.synthesize_temperature_data;
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->UpdateControls();
  }
  m_bUnchanged = m_settings == m_lastRun;
  UpdateStatus();

  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  const std::pair<QCheckBox*, aeolyx_engine_lib::STypeSubtypeKey> synthesize[] = {
      {m_pSynthesizeSpeed, CVESettingsType::kSpeedKey},
      {m_pSynthesizeDirection, CVESettingsType::kDirectionKey},
      {m_pSynthesizeTemperature, CVESettingsType::kTemperatureKey}};
  // A quantity can be chosen only if the dataset has a column of its kind. The null test stands
  // first so that no spy is built on a missing frame.
  for (const auto& [pBox, key] : synthesize) {
    pBox->setEnabled(pFrame != nullptr && !m_bRunning &&
                     !aeolyx_engine_lib::CDataFrameSpy(pFrame).GetColumnsOfType(key).empty());
  }
  // A target column shows only while its scaling is on. The three flags must be set before
  // SetColumnWidths, which lays the columns out.
  m_pHeights->m_bShowSpeed = m_settings.speed_settings.scale_to_option != EScaleToOption::NONE;
  m_pHeights->m_bShowSpeedSD = m_settings.speedSD_settings.scale_to_option != EScaleToOption::NONE;
  m_pHeights->m_bShowTemperature = m_settings.temperature_settings.scale_to_option != EScaleToOption::NONE;
  m_pHeights->SetColumnWidths();
  m_pHeights->RedrawAll();
  m_pHeights->setEnabled(!m_bRunning);
  m_pFlag->setEnabled(!m_bRunning && m_pFlags->count() > 0);
  m_pFlags->setEnabled(!m_bRunning && m_pFlag->isChecked());
  m_pCancel->setEnabled(!m_bRunning);
  // The element type is spelled out because labels and pickers are different classes, from which
  // the compiler could not deduce a common one.
  for (QWidget* pWidget : std::initializer_list<QWidget*>{m_pFromLabel, m_pFrom, m_pToLabel, m_pTo}) {
    pWidget->setEnabled(m_pFilterDates->isChecked());
  }
  m_pDisplacementEdit->setEnabled(m_pDisplacement->isChecked());
  m_pDisplacementUnit->setEnabled(m_pDisplacement->isChecked());
  m_pTest->hide();
  m_pMasterLabel->setVisible(m_bMaster);
}

// Works out one message, whether it is an error, and from that which action buttons can be used.
// It compares against the last run through m_bUnchanged, so that flag must be current when this is
// called.
void CDlgReviseVerticalExtrapolation::UpdateStatus() {
  if (!m_bInitialised) {
    return;
  }
  std::string message = "Workbook contains no dataset";
  bool bError = true;
  if (aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame()) {
    message.clear();
    // Validate returns true when there is a problem and puts the text into message. This is the
    // opposite sense of CheckDataAvailability below.
    bError = m_settings.Validate(*pFrame, message);
    // A true result leaves its text as mere information, with bError still false, so the user can
    // go on. After a false result the text is dropped and the status line disappears.
    if (!bError && !m_settings.CheckDataAvailability(*pFrame, message)) {
      message.clear();
    }
  }
  // The failure is reported only while the settings are still those that failed. It blocks OK and
  // Extrapolate as an error; the first real change lifts it and allows another try.
  if (m_bFailed && m_bUnchanged) {
    message = "An error occurred during the extrapolation process";
    bError = true;
  }
  m_strStatus = message;
  m_bStatusError = bError;
  m_pStatusIcon->setPixmap(
      style()->standardIcon(bError ? QStyle::SP_MessageBoxWarning : QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  m_pStatusText->setText(QString::fromStdString(message));
  const bool bShown = bError || !message.empty();
  m_pStatusIcon->setVisible(bShown);
  m_pStatusText->setVisible(bShown);
  const bool bUsable = !bError && !m_bRunning;
  m_pOK->setEnabled(bUsable);
  m_pTest->setEnabled(bUsable);
  // Extrapolate is pointless when these very settings are already applied, so it is disabled then.
  // OK stays usable, since it still has to close the session on that preview.
  m_pExtrapolate->setEnabled(bUsable && !(m_bApplied && m_bUnchanged));
}

// Recomputes states only, without reading the widgets. The caller must already have put its change
// into m_settings.
void CDlgReviseVerticalExtrapolation::OnSettingsChanged() {
  if (m_bInitialised) {
    Refresh();
  }
}

// Saves and then fills again, so the widgets show what the settings hold after the save, including
// values that were kept instead of the input.
void CDlgReviseVerticalExtrapolation::OnControlChanged() {
  if (m_bFilling || !m_bInitialised) {
    return;
  }
  ExchangeData(true);
  ExchangeData(false);
  Refresh();
}

void CDlgReviseVerticalExtrapolation::OnGridCellChanged(int /*row*/, int /*col*/) { OnControlChanged(); }

// A hidden tab misses the fills done by ExchangeData, so its controls and lookup table are brought
// up to date when it comes to the front. The index is -1 when no page is current.
void CDlgReviseVerticalExtrapolation::ShowTab(int nIndex) {
  if (!m_bInitialised || nIndex < 0) {
    return;
  }
  CDlgReviseVerticalExtrapolationTab& tab = *m_apTabs[static_cast<std::size_t>(nIndex)];
  tab.ExchangeData(false);
  tab.ShowLookupTable();
  tab.UpdateControls();
}

// Applies m_settings to the workbook and hands the results to the tabs. The caller must have saved
// the controls and chosen the session step beforehand, and must call Refresh afterwards if the
// dialog stays open.
void CDlgReviseVerticalExtrapolation::Run() {
  const std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(this, kRunName, false, 50);
  // Paints at once. An update left to the event loop would wait until the work below has finished.
  repaint();
  m_bRunning = true;
  m_bApplied = false;
  m_bFailed = false;
  m_pResults.reset();
  // The lookup tables are generated before the settings go to the changer, while m_bRunning is
  // already set for the tabs' controls.
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->GenerateLookupTable();
    pTab->UpdateControls();
  }
  if (m_pWorkbook != nullptr) {
    aeolyx_engine_lib::CWorkbookChanger changer(*m_pWorkbook, pPopUp);
    // The cast gives null both when no result comes back and when it is of another type; either
    // counts as a failed run.
    m_pResults = std::dynamic_pointer_cast<aeolyx_engine_lib::CModResultsNewDataColumns>(
        changer.ModifyDataset(m_settings, pPopUp));
    m_bFailed = m_pResults == nullptr;
    // Copied after the run, so anything written into the settings on the way belongs to what was
    // run. It is copied after a failure too, since UpdateStatus shows the error only while the
    // settings equal this copy.
    m_lastRun = m_settings;
  }
  m_bRunning = false;
  m_bApplied = m_pResults != nullptr;
  m_bUnchanged = true;
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    if (m_pResults != nullptr) {
      const aeolyx_engine_lib::STypeSubtypeKey& key = pTab->GetTypeKey();
      // The formatter lives for one pass of the loop, so a tab must not use the pointer after
      // ShowResults has returned.
      CGridFormatterModResultsVerticalExtrapolationOneType formatter(*m_pResults, key.m_iType, key.m_iSubtype,
                                                                     DecimalsOf(key));
      pTab->ShowResults(&formatter);
      // Set before UpdateControls so that the tab's controls can take it into account. A run that
      // made no column of this tab's kind leaves it false.
      pTab->m_bHasResults = !m_pResults->GetColumnIDs(key.m_iType, key.m_iSubtype).empty();
    }
    pTab->UpdateControls();
  }
}

void CDlgReviseVerticalExtrapolation::Extrapolate() {
  const platform::CWaitCursor wait;
  ExchangeData(true);
  // With this step a second Extrapolate takes the place of the first preview rather than adding
  // another set of columns on top.
  m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepReplaceLast;
  Run();
  Refresh();
}

void CDlgReviseVerticalExtrapolation::accept() {
  // Enter or a script may accept while the settings cannot be used.
  if (!m_pOK->isEnabled()) {
    return;
  }
  {
    // The inner block ends the wait cursor before the base class closes the dialog.
    const platform::CWaitCursor wait;
    ExchangeData(true);
    // A change since the preview replaces it (a final step on top of it
    // would keep the preview's columns beside the new ones); then the
    // session closes on the last application without running again.
    if (!(m_bApplied && m_bUnchanged)) {
      m_settings.m_iSessionStep = aeolyx_engine_lib::kSessionStepReplaceLast;
      Run();
    }
    if (IsPreviewOnTop()) {
      // The close step is set on a copy, so m_settings itself keeps its replace step.
      aeolyx_engine_lib::CModSettingsVerticalExtrapolation closing = m_settings;
      closing.m_iSessionStep = aeolyx_engine_lib::kSessionStepClose;
      aeolyx_engine_lib::CWorkbookChanger changer(*m_pWorkbook);
      changer.ModifyDataset(closing, {});
    }
    // A kept preview leaves the columns that depend on the new ones as the
    // preview found them.
    if (m_pWorkbook != nullptr && !aeolyx_engine_lib::CWorkbookQuery(m_pWorkbook).AreCalculatedColumnsReady()) {
      const std::shared_ptr<CDlgPopUpStatus> pPopUp = CDlgPopUpStatus::Create(this, kRunName, false, 50);
      aeolyx_engine_lib::CWorkbookChanger(*m_pWorkbook, pPopUp).CalculateColumnsInWorkbook();
    }
  }
  CDlgRevise::accept();
}

// QDialog passes both accept and reject through here, so Cancel, Escape and the window's close
// button undo the preview in one place. An accepted dialog arrives with another result and keeps
// its columns. The undo comes before the base call, while the dialog is still open.
void CDlgReviseVerticalExtrapolation::done(int nResult) {
  if (nResult == QDialog::Rejected && IsPreviewOnTop()) {
    const platform::CWaitCursor wait;
    UndoPreview();
  }
  CDlgRevise::done(nResult);
}

void CDlgReviseVerticalExtrapolation::OpenTest() {
  const platform::CWaitCursor wait;
  ExchangeData(true);
  if (m_pWorkbook == nullptr) {
    return;
  }
  CDlgReviseVerticalExtrapolationTest test(*m_pWorkbook, m_settings, this);
  test.m_strPlacementSection = "WindowPlacement-DlgReviseVerticalExtrapolation";
  test.DoModal();
}

namespace {

// Export and import both take their file kind from here, so they agree on the topic and formats.
SReviseSettingsFileKind SettingsFileKind() {
  SReviseSettingsFileKind kind;
  kind.strTopic = "VerticalExtrapolation";
  kind.bOffersJson = true;
  return kind;
}

}  // namespace

void CDlgReviseVerticalExtrapolation::ExportSettings() {
  // Reads the controls first, so the file holds what the dialog shows at this moment.
  ExchangeData(true);
  ExportTextArchiveSettings(*this, SettingsFileKind(), m_settings);
}

void CDlgReviseVerticalExtrapolation::ImportSettings() {
  std::optional<aeolyx_engine_lib::CModSettingsVerticalExtrapolation> loaded =
      ImportTextArchiveSettings<aeolyx_engine_lib::CModSettingsVerticalExtrapolation>(*this, SettingsFileKind());
  // No value means nothing was loaded, and the current settings stay untouched.
  if (!loaded) {
    return;
  }
  // The file's dataset, session step and tag stay out: the next run must
  // change the dataset the combo shows, and Cancel must still find this
  // run's preview.
  loaded->m_idDataset = m_settings.m_idDataset;
  loaded->m_iSessionStep = m_settings.m_iSessionStep;
  loaded->m_sSessionTag = m_settings.m_sSessionTag;
  m_settings = *loaded;
  // The first Refresh passes the new choices to the tabs and the grid before they are filled. The
  // loop then fills every tab, as ExchangeData covers only the one on show, and the last Refresh
  // corrects the states that depend on the boxes just set. m_lastRun is not touched, so imported
  // settings that differ from the last run count as a change.
  Refresh();
  ExchangeData(false);
  for (CDlgReviseVerticalExtrapolationTab* pTab : m_apTabs) {
    pTab->ExchangeData(false);
    pTab->ShowLookupTable();
  }
  Refresh();
}

}  // namespace ui
