/*
 * Edits the shear models of a workbook's datasets through an embedded editor, adding a speed
 * threshold, the height of its sensor and a filter panel to the editor's list column. The dialog
 * passes itself to the editor as host: ReadHostControls gathers the controls into members,
 * WriteHostSettings puts those into a model, and LoadHostControls shows a model's values. Edits
 * made here pass through OnFilterEdited, which has the editor read, recompute and redisplay.
 * Threshold and filter are shown and written only while the selected models agree on them;
 * otherwise a button offers to make them agree.
 */
#include "ui/revise/dlg_revise_shear_model.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>
#include <cmath>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/controls/kept_numbers.h"
#include "widgets/controls/number_fields.h"
#include "widgets/controls/smart_edit_numbers.h"
#include "widgets/utilities/ui_utilities.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/status/window_layout.h"
#include "ui/analysis/dataset_scope.h"

namespace ui {
namespace {

// A text without a number keeps the value; one shown and left untouched
// is the one shown.
float ReadThreshold(const QLineEdit& edit, float previous) {
  const float value = ReadEditNumber(edit);
  // NaN stands for a text without a number, and since it equals nothing, not even itself, it needs
  // isnan. An emptied field with a previous 3.0 gives 3.0 back.
  return std::isnan(value) ? previous : value;
}

}  // namespace

CDlgReviseShearModel::CDlgReviseShearModel(aeolyx_engine_lib::CWorkbook& workbook, QWidget* pParent)
    : CDlgWorkbookFiltered(&workbook, IDD_REVISE_SHEAR_MODEL, pParent) {
  setWindowTitle("Shear Model");
  // The threshold of the last dataset that has a frame.
  for (const aeolyx_engine_lib::CDataset* pDataset : workbook.GetAllDatasets()) {
    // A dataset without a frame is passed over; if none has one, both members stay as constructed.
    if (pDataset->m_pDataFrame != nullptr) {
      const aeolyx_engine_lib::CShearModel& model = pDataset->m_pDataFrame->GetShearModel();
      m_threshold = model.m_minimumSpeed;
      m_fThresholdHeight = model.m_fSensorHeightInMetres;
    }
  }
  // The editor must exist first, because the host controls below go into its list column. Until
  // they are made, host methods such as LoadHostControls cannot run, so the editor's first fill
  // waits for Initialise in OnInitDialog.
  m_pEditor = new CShearModelEditor(workbook, *this, this);
  QBoxLayout& column = m_pEditor->GetListColumn();
  auto* pThreshold = new QHBoxLayout;
  m_pRequire = new QCheckBox("Require speed above", this);
  SetControlID(*m_pRequire, IDC_SHEAR_REQUIRE_SPEED);
  m_pSpeed = new QLineEdit(this);
  SetControlID(*m_pSpeed, IDC_SHEAR_SPEED);
  m_pSpeedLabel = new QLabel("m/s in sensor nearest", this);
  SetControlID(*m_pSpeedLabel, IDC_SHEAR_SPEED_LABEL);
  m_pHeight = new QLineEdit(this);
  SetControlID(*m_pHeight, IDC_SHEAR_SPEED_HEIGHT);
  m_pHeightUnit = new QLabel("m", this);
  SetControlID(*m_pHeightUnit, IDC_SHEAR_SPEED_HEIGHT_UNIT);
  SetNumberField(*m_pSpeed, QStringLiteral("Require speed above (m/s)"), 0.0, 100.0);
  SetNumberField(*m_pHeight, QStringLiteral("Sensor nearest (m)"), 0.0, 10000.0);
  for (QLineEdit* pEdit : {m_pSpeed, m_pHeight}) {
    pEdit->setMaximumWidth(pEdit->fontMetrics().horizontalAdvance("00000000"));
  }
  // Two rows, so that the list column stays narrow: the threshold, then
  // the sensor it applies to.
  pThreshold->addWidget(m_pRequire);
  pThreshold->addWidget(m_pSpeed);
  pThreshold->addStretch(1);
  column.addLayout(pThreshold);
  auto* pSensor = new QHBoxLayout;
  // Indents the second row by the check box's indicator and gap, so that it starts under the box's
  // text. With 13 and 6 pixels the indent is 19; asking the style keeps it right under other
  // styles.
  pSensor->addSpacing(m_pRequire->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_pRequire) +
                      m_pRequire->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_pRequire));
  pSensor->addWidget(m_pSpeedLabel);
  pSensor->addWidget(m_pHeight);
  pSensor->addWidget(m_pHeightUnit);
  pSensor->addStretch(1);
  column.addLayout(pSensor);
  m_pShareFilter = new QPushButton("Make Datasets Share Filter Settings", this);
  SetControlID(*m_pShareFilter, IDC_SHEAR_SHARE_FILTER);
  m_pShareFilter->setAutoDefault(false);
  column.addWidget(m_pShareFilter);
  m_pFilterPlaceholder = new QWidget(this);
  SetControlID(*m_pFilterPlaceholder, IDC_FILTER_PLACEHOLDER);
  m_pFilterPlaceholder->setMinimumSize(264, 170);
  // Lets eventFilter hear when the layout moves, resizes or shows the placeholder, which is how
  // the panel keeps its place.
  m_pFilterPlaceholder->installEventFilter(this);
  column.addWidget(m_pFilterPlaceholder);

  auto* pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(4, 4, 4, 4);
  // Where the screen is narrower than the editor needs, it scrolls inside
  // the dialog.
  m_pScroller = new QScrollArea(this);
  m_pScroller->setFrameShape(QFrame::NoFrame);
  m_pScroller->setWidgetResizable(true);
  m_pScroller->setWidget(m_pEditor);
  pMain->addWidget(m_pScroller, 1);
  auto* pButtons = new QHBoxLayout;
  QPushButton* pHelp = MakeButton(this, IDHELP, "Help");
  pHelp->setAutoDefault(false);
  m_pOK = MakeButton(this, IDOK, "OK");
  m_pOK->setAutoDefault(false);
  m_pCancel = MakeButton(this, IDCANCEL, "Cancel");
  // Enter goes to the default button, here Cancel. The other buttons have auto-default off so that
  // gaining focus does not make them the default.
  m_pCancel->setDefault(true);
  pButtons->addWidget(pHelp);
  pButtons->addStretch(1);
  pButtons->addWidget(m_pOK);
  pButtons->addWidget(m_pCancel);
  pMain->addLayout(pButtons);
  setSizeGripEnabled(true);
  // The editor's own least size where the screen has room for it.
  SetDesignMinimumSize(*this, GetLeastSizeUnscrolled(*this, *m_pScroller)
                                  .expandedTo(QSize(utilities::TwipsToPixelsX(14000), utilities::TwipsToPixelsY(8800))));
  m_pOK->setEnabled(false);

  connect(m_pOK, &QPushButton::clicked, this, [this] { accept(); });
  connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
  // clicked and textEdited come from the user only, not from setChecked or setText.
  // LoadHostControls can therefore fill these controls without starting another recomputation.
  connect(m_pRequire, &QCheckBox::clicked, this, [this] { OnFilterEdited(nullptr); });
  for (QLineEdit* pEdit : {m_pSpeed, m_pHeight}) {
    connect(pEdit, &QLineEdit::textEdited, this, [this, pEdit] {
      // Marks the field being typed in, so that LoadHostControls leaves its text alone while the
      // edit is worked through; otherwise a half-typed "3." could be rewritten under the cursor.
      // It is cleared afterwards so that a later change of selection fills the field again.
      m_pTypingIn = pEdit;
      OnFilterEdited(pEdit);
      m_pTypingIn = nullptr;
    });
  }
  connect(m_pShareFilter, &QPushButton::clicked, this, [this] { OnShareFilter(); });
}

CDlgReviseShearModel::~CDlgReviseShearModel() = default;

bool CDlgReviseShearModel::OnInitDialog() {
  CDlgWorkbookFiltered::OnInitDialog();
  // The panel is made at the first refresh; it shows before the editor's
  // first computation reads it.
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  // The refresh above names the base class on purpose: this class's override would also refresh
  // the editor, before Initialise has run.
  m_pEditor->Initialise();
  return false;
}

void CDlgReviseShearModel::showEvent(QShowEvent* pEvent) {
  CDlgWorkbookFiltered::showEvent(pEvent);
  // Fits the window once. Spontaneous show events come from the window system, as on restoring a
  // minimised window, and must not undo a size the user chose.
  if (m_bFitted || pEvent->spontaneous()) {
    return;
  }
  m_bFitted = true;
  // Opens with the editor whole, unscrolled, where the screen has room for
  // it; only once its controls are shown does its least size hold them
  // all. It grows about its centre and stays on the screen.
  const QScreen* pScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  if (pScreen == nullptr) {
    return;
  }
  // On an available area of 1920 by 1040 the cap is 1824 by 988. A dialog of 1000 by 700 whose
  // editor needs 2000 by 900 then opens at 1824 by 900; expandedTo never makes it smaller.
  const QRect area = pScreen->availableGeometry();
  // A margin for the window manager's frame.
  const QSize fitted = size().expandedTo(GetLeastSizeUnscrolled(*this, *m_pScroller).boundedTo(area.size() * 19 / 20));
  if (fitted == size()) {
    return;
  }
  QRect placed(QPoint(0, 0), fitted);
  placed.moveCenter(geometry().center());
  // QRect's right is left + width - 1, hence the + 1: on an area from 0 to 1919, a dialog 1824
  // wide may start anywhere from 0 to 96. The inner max keeps the upper bound from falling below
  // the lower, which std::clamp does not allow; a dialog too wide is set at the left edge.
  placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() + 1 - placed.width())));
  placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() + 1 - placed.height())));
  setGeometry(placed);
}

bool CDlgReviseShearModel::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // The panel is not in the layout: it follows its placeholder.
  if (pWatched == m_pFilterPlaceholder && GetFilterSubdialog() != nullptr &&
      (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize || pEvent->type() == QEvent::Show)) {
    PositionFilterSubdialog();
    // Asks for the visibility because Move and Resize can also reach a hidden placeholder, and the
    // panel must not appear then. Hiding is not followed here; UpdateHostControls hides both.
    GetFilterSubdialog()->setVisible(m_pFilterPlaceholder->isVisible());
  }
  return CDlgWorkbookFiltered::eventFilter(pWatched, pEvent);
}

void CDlgReviseShearModel::PrepareNewFilterCriteria(aeolyx_engine_lib::CFilterCriteria& criteria) {
  KeepADatasetScope(criteria);
}

void CDlgReviseShearModel::RefreshFromWorkbook() {
  // The base goes first so that the panel is up to date before the editor works from it.
  CDlgWorkbookFiltered::RefreshFromWorkbook();
  m_pEditor->RefreshForDatasetSelection();
}

void CDlgReviseShearModel::OnFilterSettingsChanged() { OnFilterEdited(nullptr); }

// The controls are read before the recomputation, or it would use the values from before the edit,
// and the display is renewed last. pFocus is the field typed in, which gets the focus back so that
// the next key lands there; null leaves the focus alone.
void CDlgReviseShearModel::OnFilterEdited(QWidget* pFocus) {
  const platform::CWaitCursor wait;
  m_pEditor->ReadControls();
  m_pEditor->Recompute();
  m_pEditor->UpdateControls();
  m_pEditor->FillDatasetList();
  if (pFocus != nullptr) {
    pFocus->setFocus();
  }
}

void CDlgReviseShearModel::OnShareFilter() {
  // The controls are not read first, unlike in OnFilterEdited: they are hidden while the models
  // differ and speak for none of them. The refresh afterwards takes up the values now shared.
  aeolyx_engine_lib::ShareFilterAndMinimumSpeed(m_pEditor->GetSelectedModels());
  m_pEditor->FillDatasetList();
  m_pEditor->RefreshForDatasetSelection();
}

void CDlgReviseShearModel::accept() {
  // Takes in whatever the controls hold at closing; reject leaves without this read.
  m_pEditor->ReadControls();
  QDialog::accept();
}

void CDlgReviseShearModel::reject() { QDialog::reject(); }

bool CDlgReviseShearModel::IsFilterShared() {
  return aeolyx_engine_lib::HaveSameFilterAndMinimumSpeed(m_pEditor->GetSelectedModels());
}

void CDlgReviseShearModel::ReadHostControls() {
  // Taken once, before models are written. If two models at 3 m/s are both to get 4, they stand at
  // 4 and 3 after the first write, and a fresh check in WriteHostSettings would then leave the
  // second unchanged.
  m_bFilterShared = IsFilterShared();
  m_threshold.SetValue(ReadThreshold(*m_pSpeed, m_threshold.m_fValue));
  // Comes after SetValue so that the check box has the last word on the flag. The number is kept
  // while the box is unticked, ready for when it is ticked again.
  m_threshold.m_bIsSet = m_pRequire->isChecked();
  m_fThresholdHeight = ReadThreshold(*m_pHeight, m_fThresholdHeight);
}

void CDlgReviseShearModel::WriteHostSettings(aeolyx_engine_lib::CShearModel& model) {
  // Where the selected models differ, each keeps its own threshold, height and filter, rather than
  // all getting the one set held here.
  if (!m_bFilterShared) {
    return;
  }
  model.m_minimumSpeed = m_threshold;
  model.m_fSensorHeightInMetres = m_fThresholdHeight;
  const CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  model.SetFilterCriteria(pFilter != nullptr ? pFilter->GetFilterCriteria() : nullptr);
}

void CDlgReviseShearModel::LoadHostControls(const aeolyx_engine_lib::CShearModel* pCurrent) {
  // Without a current model only the tick is removed; the numbers stay as they are.
  if (pCurrent == nullptr) {
    m_pRequire->setChecked(false);
    return;
  }
  m_pRequire->setChecked(pCurrent->m_minimumSpeed.m_bIsSet);
  if (m_pSpeed != m_pTypingIn) {
    ShowKeptNumber(*m_pSpeed, pCurrent->m_minimumSpeed.m_fValue);
  }
  if (m_pHeight != m_pTypingIn) {
    ShowKeptNumber(*m_pHeight, pCurrent->m_fSensorHeightInMetres);
  }
}

void CDlgReviseShearModel::RefreshHostForSelection() {
  CSubdlgFilterSettings* pFilter = GetFilterSubdialog();
  if (pFilter == nullptr || !pFilter->IsCreated()) {
    return;
  }
  pFilter->ShowOptionGroup(CSubdlgFilterSettings::CONCURRENCY_GROUP, true);
  pFilter->ArrangeControls();
  pFilter->UpdateControlStates();
  // A scope across datasets needs at least two of them checked. The offers are set before the
  // combo is filled, and the control states are updated again after it.
  pFilter->m_bOfferAcrossDatasets = m_pEditor->GetCheckedIDs().size() >= 2;
  pFilter->m_bOfferWithinDataset = true;
  pFilter->m_bOfferWithinLayer = true;
  pFilter->FillScopeCombo();
  pFilter->UpdateControlStates();
  // The current model's dataset is the panel's: its sensors and period.
  const std::vector<std::string> selected = m_pEditor->GetSelectedIDs();
  // With several datasets selected, the panel follows the first.
  pFilter->SetDatasetID(selected.empty() ? std::string() : selected.front());
  if (const aeolyx_engine_lib::CShearModel* pModel = m_pEditor->GetCurrentModel()) {
    // A model may have no criteria; the panel then keeps those it already shows.
    if (pModel->GetFilterCriteria() != nullptr) {
      pFilter->SetFilterCriteria(*pModel->GetFilterCriteria());
    }
  }
  // The scope group is shown now: the placeholder keeps room for it.
  m_pFilterPlaceholder->setMinimumSize(pFilter->sizeHint().expandedTo(QSize(264, 170)));
}

// Takes threshold and height from the members, not from the controls, so ReadHostControls must
// have run since the last edit. Without criteria, the settings keep the filter they came with.
void CDlgReviseShearModel::PrepareAnalysisSettings(aeolyx_engine_lib::CVizadivaSettingsWindShear& settings) {
  if (const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria()) {
    settings.m_FilterCriteria = *pCriteria;
  }
  settings.m_ofMinSpeedMPSForTargetHeightSpeedSensors = m_threshold;
  settings.m_fMinSpeedTargetHeightInMetres = m_fThresholdHeight;
}

void CDlgReviseShearModel::UpdateHostControls() {
  // Asked afresh instead of using m_bFilterShared, because OnShareFilter changes the models
  // without reading the controls.
  const bool bShared = IsFilterShared();
  const aeolyx_engine_lib::CShearModel* pModel = m_pEditor->GetCurrentModel();
  const bool bPresent = pModel != nullptr && pModel->m_minimumSpeed.m_bIsSet;
  m_pShareFilter->setVisible(!bShared);
  m_pRequire->setVisible(bShared);
  for (QWidget* pControl : std::initializer_list<QWidget*>{m_pSpeed, m_pSpeedLabel, m_pHeight, m_pHeightUnit}) {
    pControl->setVisible(bShared);
    // Visible and enabled are separate matters: if the models agree but the current one has no
    // threshold set, the fields show greyed beside the unticked box.
    pControl->setEnabled(bPresent);
  }
  m_pFilterPlaceholder->setVisible(bShared);
  if (CSubdlgFilterSettings* pFilter = GetFilterSubdialog()) {
    // The panel is not a child of the placeholder's layout, so hiding the placeholder does not
    // hide it.
    pFilter->setVisible(bShared);
  }
}

}  // namespace ui
