/*
 * Builds and runs the window in which a workbook's long term adjustments are listed and edited.
 * The constructor makes and connects the controls, and OnInitDialog fills them. The first selected
 * list row then decides what is shown: RefreshAll leads to ShowSelectedAdjustment, which fills the
 * left panel, lets UpdateControls build the page sheet for the adjustment's method, and reloads
 * its pages. A page that changes its adjustment marks its siblings stale through a callback. Edits
 * go into the shared workbook while the window is open, so closing it by either route just commits
 * the panel.
 */
#include "ui/longterm/dlg_revise_long_term_adjustments.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>

#include <algorithm>
#include <thread>

#include "engine/editing/changers/longterm/workbook_changer_lta.h"
#include "engine/editing/modifications/longterm/long_term_adjustment.h"
#include "engine/editing/modifications/longterm/long_term_adjustment_lookup.h"
#include "engine/foundation/threads/callback_transmitter.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/units/measurement_types.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "platform/window_messages.h"
#include "widgets/application_services.h"
#include "widgets/combos/aeolyx_date_time_ctrl.h"
#include "widgets/combos/combo_box_of_datasets.h"
#include "widgets/combos/combo_box_of_reference_ltas.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "widgets/dialogs/embedded_property_sheet.h"
#include "widgets/dialogs/number_field_guard.h"
#include "widgets/lists/list_ctrl_adjustments.h"
#include "widgets/status/callback_receivers.h"
#include "widgets/status/window_layout.h"
#include "widgets/panes/window_factory.h"
#include "widgets/utilities/ui_utilities.h"
#include "ui/longterm/dlg_lta_aggregate_results.h"
#include "ui/longterm/dlg_lta_long_term_reference_datasets.h"
#include "ui/longterm/page_revise_lta_base.h"

namespace ui {

using aeolyx_engine_lib::CLongTermAdjustment;
using aeolyx_engine_lib::CWorkbookChangerLTA;
using aeolyx_engine_lib::EReferenceOption;

namespace {

QLabel* MakeLabel(QWidget* pParent, int nID, const char* text) {
  auto* pLabel = new QLabel(text, pParent);
  SetControlID(*pLabel, nID);
  return pLabel;
}

// T needs a constructor that takes the parent widget. The parent owns the control, so the bare
// pointers kept by the window are never deleted by it one by one.
template <class T>
T* MakeControl(QWidget* pParent, int nID) {
  auto* pControl = new T(pParent);
  SetControlID(*pControl, nID);
  return pControl;
}

// The IDs of the datasets whose station is of the modelled kind, in
// workbook order.
std::vector<std::string> GetModeledDatasetIDs(const aeolyx_engine_lib::CWorkbook& workbook) {
  std::vector<std::string> ids;
  for (const auto& pDataset : workbook.m_apDatasets) {
    // A dataset without a data frame has no station type to read, so it is passed over before the
    // metadata is touched.
    if (pDataset->m_pDataFrame != nullptr &&
        pDataset->m_pDataFrame->GetMetadata().m_eStationType ==
            static_cast<std::int32_t>(aeolyx_engine_lib::EDatasetType::MDL)) {
      ids.push_back(pDataset->m_sDatasetID);
    }
  }
  return ids;
}

// The window's status line as the receiver of its pages: a text reported
// on the user-interface thread shows and is painted before the work goes
// on; one from another thread is handed to the user-interface thread and
// shows there at its next turn, so that no worker touches the line.
class CStatusLineReceiver final : public callbacks::ICallbackReceiver,
                                  public std::enable_shared_from_this<CStatusLineReceiver> {
 public:
  // Must be constructed on the user-interface thread, because the thread that runs the constructor
  // is the one later taken for it. The object must also be held by a shared_ptr: otherwise
  // weak_from_this gives an empty pointer and texts from other threads are dropped.
  explicit CStatusLineReceiver(QStatusBar* pLine) : m_line(pLine) {}

  void SetStatusText(const std::string& text, bool flag) override {
    if (std::this_thread::get_id() == m_userInterfaceThread) {
      m_line.SetStatusText(text, flag);
      return;
    }
    // The receiver is no QObject, so the call is queued on the application object. The text and
    // flag are captured by value, as the worker's own string may be gone by the time the event
    // loop runs the call.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver = weak_from_this(), text, flag] {
          // The window may have closed while the call waited in the queue. If the last owner has
          // let the receiver go, the lock fails and the text is dropped.
          if (const std::shared_ptr<CStatusLineReceiver> pReceiver = receiver.lock()) {
            pReceiver->m_line.SetStatusText(text, flag);
          }
        },
        Qt::QueuedConnection);
  }
  // No progress task registers with a status line.
  std::thread::id GetOwnerThreadId() const override { return {}; }

 private:
  CStatusUpdater m_line;
  const std::thread::id m_userInterfaceThread = std::this_thread::get_id();
};

}  // namespace

// Uses the registered long term pages; the constructor below does the work and lets a caller
// supply another page registry.
CDlgReviseLongTermAdjustments::CDlgReviseLongTermAdjustments(aeolyx_engine_lib::CWorkbook& workbook,
                                                             QWidget* pParent)
    : CDlgReviseLongTermAdjustments(workbook, pParent, GetLongTermPages()) {}

CDlgReviseLongTermAdjustments::CDlgReviseLongTermAdjustments(aeolyx_engine_lib::CWorkbook& workbook,
                                                             QWidget* pParent, const CLongTermPageRegistry& pages)
    : CDlgRevise(&workbook, kTemplateID, pParent), m_workbook(workbook), m_pages(pages) {
  setWindowTitle("Long Term Adjustments");
  setWindowFlags((windowFlags() | Qt::WindowMaximizeButtonHint) & ~Qt::WindowContextHelpButtonHint);
  // The controls must exist before ConnectControls, which uses their pointers without testing
  // them. The page sheets are not built here, but once an adjustment is selected.
  BuildControls();
  ConnectControls();
  // The pages store each number as it is typed and keep the value in force
  // for a text that breaks its rule: the notice says why nothing changed.
  ExplainNumberFieldsAsTyped(*this);
  // Twips are 1/1440 inch, so at 96 dpi this is about 933 by 667 pixels.
  setMinimumSize(utilities::TwipsToPixelsX(14000), utilities::TwipsToPixelsY(10000));
  // Until the user has chosen the reference datasets, the modelled ones
  // (reanalysis and the like) are the natural long-term references.
  if (!m_workbook.m_bLongTermReferenceDatasetsChosen) {
    // As long as the workbook's flag is unset, this default is worked out anew each time the
    // window is constructed, so modelled datasets added since then are picked up. The false
    // contrasts with the true that OnReferenceDatasets passes after the user's OK.
    m_workbook.SetLongTermReferenceDatasets(GetModeledDatasetIDs(m_workbook), false);
  }
}

CDlgReviseLongTermAdjustments::~CDlgReviseLongTermAdjustments() = default;

QSize CDlgReviseLongTermAdjustments::sizeHint() const {
  const QScreen* pScreen = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
  // A margin for the window manager's frame.
  const QSize room = pScreen != nullptr ? pScreen->availableGeometry().size() * 19 / 20
                                        : QSize(kOpeningWidth, kOpeningHeight);
  // The order matters: the opening size is first cut to 95 percent of the screen, then raised to
  // the minimum sizes, so the minimum wins on a very small screen. With 1600 by 900 pixels
  // available, the limit is 1520 by 855.
  return QSize(kOpeningWidth, kOpeningHeight).boundedTo(room).expandedTo(minimumSize()).expandedTo(
      CDlgRevise::minimumSizeHint());
}

// Lays out a scrolling left column with the list and the properties, a sheet area beside it that
// stays empty until CreatePages fills it, and a button row with the status line below. Texts and
// lists that depend on the workbook come later, through RefreshAll.
void CDlgReviseLongTermAdjustments::BuildControls() {
  auto* pMain = new QVBoxLayout(this);
  auto* pBody = new QHBoxLayout;
  pMain->addLayout(pBody, 1);

  m_pLeftColumn = new QWidget(this);
  auto* pLeft = new QVBoxLayout(m_pLeftColumn);
  pLeft->setContentsMargins(0, 0, 0, 0);
  m_pAdjustmentsLine = MakeControl<cdxCRotBevelLine>(m_pLeftColumn, 5030);
  m_pAdjustmentsLine->setText("Adjustments");
  pLeft->addWidget(m_pAdjustmentsLine);
  m_pSelectAll = MakeControl<QCheckBox>(m_pLeftColumn, kSelectAllID);
  m_pSelectAll->setText("Select all");
  // Three states let UpdateControls show a list that is ticked in part.
  m_pSelectAll->setTristate(true);
  pLeft->addWidget(m_pSelectAll);
  m_pList = MakeControl<CListCtrlAdjustments>(m_pLeftColumn, kListID);
  pLeft->addWidget(m_pList);
  auto* pListButtons = new QHBoxLayout;
  m_pAdd = MakeButton(m_pLeftColumn, kAddID, "Add");
  m_pRemove = MakeButton(m_pLeftColumn, kRemoveID, "Remove");
  m_pUp = MakeButton(m_pLeftColumn, kUpID, "Up");
  m_pDown = MakeButton(m_pLeftColumn, kDownID, "Dn");
  m_pUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  m_pDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  for (QPushButton* pButton : {m_pAdd, m_pRemove, m_pUp, m_pDown}) {
    pButton->setAutoDefault(false);
    pListButtons->addWidget(pButton);
  }
  pLeft->addLayout(pListButtons);

  m_pPropertiesLine = MakeControl<cdxCRotBevelLine>(m_pLeftColumn, 5028);
  m_pPropertiesLine->setText("Adjustment properties");
  pLeft->addWidget(m_pPropertiesLine);
  auto* pGrid = new QGridLayout;
  int nRow = 0;
  // Appends one label and control pair to the grid and moves on a row, so the order of the calls
  // below is the order on screen. The label becomes the control's buddy for keyboard access.
  const auto addRow = [&](QLabel* pLabel, QWidget* pControl) {
    pLabel->setBuddy(pControl);
    pGrid->addWidget(pLabel, nRow, 0);
    pGrid->addWidget(pControl, nRow, 1);
    ++nRow;
  };
  static constexpr const char* kTypeTexts[3] = {"Speed", "Direction", "Temp."};
  static constexpr int kOnsiteLabelIDs[3] = {3066, 3074, 3070};
  static constexpr int kReferenceLabelIDs[3] = {3134, 3142, 3138};
  m_pOnsiteLabel = MakeLabel(m_pLeftColumn, 3116, "Onsite");
  m_pOnsite = MakeControl<CComboBoxOfDatasets>(m_pLeftColumn, kOnsiteComboID);
  addRow(m_pOnsiteLabel, m_pOnsite);
  for (int i = 0; i < 3; ++i) {
    m_apOnsiteColumnLabels[i] = MakeLabel(m_pLeftColumn, kOnsiteLabelIDs[i], kTypeTexts[i]);
    m_apOnsiteColumns[i] = MakeControl<CComboBoxOfColumns>(m_pLeftColumn, kOnsiteColumnIDs[i]);
    addRow(m_apOnsiteColumnLabels[i], m_apOnsiteColumns[i]);
  }
  m_pReferenceLabel = MakeLabel(m_pLeftColumn, 3120, "Reference");
  m_pReference = MakeControl<CComboBoxOfReferenceLTAs>(m_pLeftColumn, kReferenceComboID);
  addRow(m_pReferenceLabel, m_pReference);
  for (int i = 0; i < 3; ++i) {
    m_apReferenceColumnLabels[i] = MakeLabel(m_pLeftColumn, kReferenceLabelIDs[i], kTypeTexts[i]);
    m_apReferenceColumns[i] = MakeControl<CComboBoxOfColumns>(m_pLeftColumn, kReferenceColumnIDs[i]);
    addRow(m_apReferenceColumnLabels[i], m_apReferenceColumns[i]);
  }
  m_pTimeStepLabel = MakeLabel(m_pLeftColumn, 3334, "Time step of comparison");
  m_pTimeStep = MakeControl<CComboBoxOfIntegers>(m_pLeftColumn, kTimeStepComboID);
  addRow(m_pTimeStepLabel, m_pTimeStep);
  // Sizing by 16 characters instead of by the longest entry keeps a long dataset name from
  // widening the column, whose width is fixed further down.
  for (QComboBox* pCombo : m_pLeftColumn->findChildren<QComboBox*>()) {
    pCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    pCombo->setMinimumContentsLength(16);
  }
  // Each choice here is stored in the adjustment at once.
  for (CComboBoxOfIntegers* pCombo : std::initializer_list<CComboBoxOfIntegers*>{
           m_pOnsite, m_apOnsiteColumns[0], m_apOnsiteColumns[1], m_apOnsiteColumns[2], m_pReference,
           m_apReferenceColumns[0], m_apReferenceColumns[1], m_apReferenceColumns[2], m_pTimeStep}) {
    pCombo->SetChoiceIsAnEdit();
  }
  pLeft->addLayout(pGrid);
  m_pTimeStepNote = MakeLabel(m_pLeftColumn, kTimeStepNoteID, "");
  m_pTimeStepNote->setWordWrap(true);
  m_pTimeStepNote->setVisible(false);
  pLeft->addWidget(m_pTimeStepNote);

  m_pLimit = MakeControl<QCheckBox>(m_pLeftColumn, kLimitID);
  m_pLimit->setText("Limit concurrent period to");
  pLeft->addWidget(m_pLimit);
  auto* pLimitRow = new QHBoxLayout;
  m_pLimitStart = MakeControl<CAeolyxDateCtrl>(m_pLeftColumn, kLimitStartID);
  m_pLimitTo = MakeLabel(m_pLeftColumn, 4108, "to");
  m_pLimitEnd = MakeControl<CAeolyxDateCtrl>(m_pLeftColumn, kLimitEndID);
  pLimitRow->addWidget(m_pLimitStart, 1);
  pLimitRow->addWidget(m_pLimitTo);
  pLimitRow->addWidget(m_pLimitEnd, 1);
  pLeft->addLayout(pLimitRow);

  m_pDescriptionLabel = MakeLabel(m_pLeftColumn, 1046, "Description");
  pLeft->addWidget(m_pDescriptionLabel);
  m_pDescription = MakeControl<QPlainTextEdit>(m_pLeftColumn, kDescriptionID);
  m_pDescription->setTabChangesFocus(true);
  // Room for three lines of text plus 12 pixels for frame and margins.
  m_pDescription->setFixedHeight(m_pDescription->fontMetrics().lineSpacing() * 3 + 12);
  m_pDescriptionLabel->setBuddy(m_pDescription);
  pLeft->addWidget(m_pDescription);

  m_pUseLabel = MakeLabel(m_pLeftColumn, 5420, "Use correlation:");
  pLeft->addWidget(m_pUseLabel);
  m_pExtend = MakeControl<QRadioButton>(m_pLeftColumn, kExtendRadioID);
  m_pExtend->setText("to extend dataset to long term");
  m_pScaling = MakeControl<QRadioButton>(m_pLeftColumn, kScalingRadioID);
  m_pScaling->setText("to calculate scaling target");
  pLeft->addWidget(m_pExtend);
  pLeft->addWidget(m_pScaling);
  pLeft->addStretch(1);
  // Lower than its controls need (the window's least size on a small
  // screen) the column keeps their height and scrolls; its width has room
  // for the scroll bar, so that nothing is hidden beside it.
  m_pLeftScroller = &MakeBodyScroller(*this, *m_pLeftColumn);
  m_pLeftScroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Measured once, after the last control has gone into the column; a control added below this
  // point would not be counted in the width. With horizontal scrolling off, anything wider would
  // be cut.
  m_pLeftScroller->setFixedWidth(m_pLeftColumn->sizeHint().width() +
                                 style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_pLeftScroller));
  m_pLeftScroller->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  pBody->addWidget(m_pLeftScroller);

  m_pSheetArea = new QWidget(this);
  m_pSheetArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  new QVBoxLayout(m_pSheetArea);
  m_pSheetArea->layout()->setContentsMargins(0, 0, 0, 0);
  // Narrower than its pages' texts need (the window's least size on a
  // small screen) the pages keep that width and scroll across, so that no
  // text is cut; in height they take the room there is.
  m_pSheetArea->setMinimumHeight(200);
  QScrollArea& scroller = MakeBodyScroller(*this, *m_pSheetArea);
  scroller.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  scroller.setMinimumWidth(360);
  pBody->addWidget(&scroller, 1);

  auto* pButtons = new QHBoxLayout;
  m_pHelp = MakeButton(this, IDHELP, "Help");
  m_pReferenceDatasets = MakeButton(this, kReferenceDatasetsID, "Reference Datasets...");
  m_pExport = MakeButton(this, kExportID, "Export Settings...");
  m_pImport = MakeButton(this, kImportID, "Import Settings...");
  m_pResults = MakeButton(this, kResultsID, "Results...");
  m_pClose = MakeButton(this, IDOK, "Close");
  for (QPushButton* pButton : {m_pHelp, m_pReferenceDatasets, m_pExport, m_pImport, m_pResults}) {
    // With auto-default off, a button that has the focus does not take over the Enter key from
    // Close, which is made the default below.
    pButton->setAutoDefault(false);
    pButtons->addWidget(pButton);
  }
  m_pStatusLine = new QStatusBar(this);
  m_pStatusLine->setSizeGripEnabled(false);
  pButtons->addWidget(m_pStatusLine, 1);
  // Made here, in the constructor, because CreatePages later hands it to each page that reports
  // progress, and because it has to note the user-interface thread.
  m_pStatusReceiver = std::make_shared<CStatusLineReceiver>(m_pStatusLine);
  pButtons->addWidget(m_pClose);
  m_pClose->setDefault(true);
  pMain->addLayout(pButtons);
}

// Buttons, boxes and radios use clicked and combos use activated, signals that Qt sends for user
// action and not when code sets a value. LoadPanel can therefore fill these controls without
// setting off their handlers.
void CDlgReviseLongTermAdjustments::ConnectControls() {
  connect(m_pSelectAll, &QCheckBox::clicked, this, [this] { OnSelectAll(); });
  connect(m_pAdd, &QPushButton::clicked, this, [this] { OnAdd(); });
  connect(m_pRemove, &QPushButton::clicked, this, [this] { OnRemove(); });
  connect(m_pUp, &QPushButton::clicked, this, [this] { OnUp(); });
  connect(m_pDown, &QPushButton::clicked, this, [this] { OnDown(); });
  connect(m_pOnsite, QOverload<int>::of(&QComboBox::activated), this, [this] { OnOnsiteChosen(); });
  for (int i = 0; i < 3; ++i) {
    for (CComboBoxOfColumns* pCombo : {m_apOnsiteColumns[i], m_apReferenceColumns[i]}) {
      connect(pCombo, QOverload<int>::of(&QComboBox::activated), this, [this, pCombo] { OnColumnChosen(pCombo); });
    }
  }
  connect(m_pReference, QOverload<int>::of(&QComboBox::activated), this, [this] { OnReferenceChosen(); });
  connect(m_pTimeStep, QOverload<int>::of(&QComboBox::activated), this, [this] { OnTimeStepChosen(); });
  connect(m_pLimit, &QCheckBox::clicked, this, [this] { OnLimitClicked(); });
  for (CAeolyxDateCtrl* pPicker : {m_pLimitStart, m_pLimitEnd}) {
    // This signal, like textChanged below, also fires when code sets the value. Without the
    // m_bLoadingPanel test, showing an adjustment would be taken for an edit of it.
    connect(pPicker, &QDateTimeEdit::dateTimeChanged, this, [this, pPicker] {
      if (!m_bLoadingPanel) {
        OnLimitDateChanged(pPicker);
      }
    });
  }
  connect(m_pDescription, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_bLoadingPanel) {
      OnDescriptionChanged();
    }
  });
  for (QRadioButton* pRadio : {m_pExtend, m_pScaling}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { OnCorrelationUseClicked(); });
  }
  connect(m_pReferenceDatasets, &QPushButton::clicked, this, [this] { OnReferenceDatasets(); });
  connect(m_pResults, &QPushButton::clicked, this, [this] { OnResults(); });
  connect(m_pExport, &QPushButton::clicked, this, [this] { OnExportSettings(); });
  connect(m_pImport, &QPushButton::clicked, this, [this] { OnImportSettings(); });
  connect(m_pClose, &QPushButton::clicked, this, [this] { accept(); });
}

// The base call comes first, since the test below asks whether a size has been set by then.
// Filling the lists in RefreshAll gives the selection on which the page sheets depend.
bool CDlgReviseLongTermAdjustments::OnInitDialog() {
  CDlgRevise::OnInitDialog();
  // Qt's own first size keeps a window within two thirds of the screen,
  // where the pages' tables were cut; a remembered placement still wins.
  if (!testAttribute(Qt::WA_Resized)) {
    resize(sizeHint());
  }
  CreatePages();
  RefreshAll(true, CListCtrlAdjustments::kNoAdjustment);
  for (CEmbeddedPropertySheet* pSheet : {m_pExtensionSheet, m_pScalingSheet}) {
    // Sheets are built on demand: one is null while no adjustment of its method has been selected,
    // and both are null when nothing is selected.
    if (pSheet != nullptr && pSheet->GetActivePage() != nullptr) {
      pSheet->GetActivePage()->OnSetActive();
    }
  }
  UpdateControls();
  m_pImport->setToolTip("Import settings from an XML or JSON file");
  m_pExport->setToolTip("Export these settings to an XML or JSON file");
  return false;
}

// With several rows selected, the first one counts. The adjustment is looked up by its ID on each
// call, so callers should ask again after a change to the workbook rather than keep the pointer.
// Null means that nothing is selected or the lookup found nothing, and callers test for it.
const CLongTermAdjustment* CDlgReviseLongTermAdjustments::GetSelectedAdjustment() const {
  const std::vector<int> selected = m_pList->GetSelectedItems();
  if (selected.empty()) {
    return nullptr;
  }
  return aeolyx_engine_lib::FindLongTermAdjustment(m_workbook, m_pList->GetAdjustmentID(selected.front()));
}

// The adjustment ID matters just with bRefill, as it goes to FillAdjustmentList alone. Without a
// refill the lists keep their entries, and only the panel and pages are brought up to date.
void CDlgReviseLongTermAdjustments::RefreshAll(bool bRefill, std::int64_t adjustmentID) {
  if (bRefill) {
    FillAdjustmentList(adjustmentID);
    // The onsite choices depend on the workbook alone, so they are filled here; the choices that
    // depend on the selected adjustment are filled in ShowSelectedAdjustment.
    m_pOnsite->FillFromWorkbook(m_workbook, false, false, false);
  }
  ShowSelectedAdjustment(bRefill);
}

void CDlgReviseLongTermAdjustments::ShowSelectedAdjustment(bool bRefill) {
  const CLongTermAdjustment* pShown = GetSelectedAdjustment();
  // The note belongs to the one adjustment it was written for: it stays while that one is shown
  // again and goes when another, or none, is selected.
  if (pShown == nullptr || pShown->GetID() != m_nTimeStepNoteAdjustmentID) {
    m_pTimeStepNote->clear();
    m_pTimeStepNote->setVisible(false);
  }
  if (bRefill) {
    // Cleared before the selection is tested, so that the references of the former adjustment do
    // not stay when nothing is selected.
    m_pReference->ClearReferences();
    if (const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment()) {
      m_pReference->FillReferences(m_workbook, *pAdjustment);
    }
    FillOnsiteColumnOptions();
    FillReferenceColumnOptions();
    FillTimeStepOptions();
    FillTimeStepCombo();
  }
  // The order counts. The panel is loaded after the combos have their entries, as a combo can only
  // show a value it holds. UpdateControls builds a missing sheet before ReloadPages gives the
  // pages their adjustment. Placement comes last, because showing or hiding controls changes the
  // height left for the list.
  LoadPanel();
  UpdateControls();
  ReloadPages();
  RepositionControls();
}

// Brings the whole window in line after a change that concerns more than one control. bReloadPages
// asks the pages for a reset on top of an update; bRefill also rebuilds the lists and combos.
void CDlgReviseLongTermAdjustments::OnPropertiesChanged(bool bReloadPages, bool bRefill) {
  if (m_pScalingSheet != nullptr && m_pScalingSheet->GetActivePage() != nullptr) {
    m_pScalingSheet->GetActivePage()->OnSetActive();
  }
  InvalidatePages(bReloadPages);
  RefreshAll(bRefill, CListCtrlAdjustments::kNoAdjustment);
  UpdateControls();
  m_bPropertiesChanged = false;
}

// True for a workbook with no adjustments or with at least one that calculates a scaling target.
// Two extending adjustments give false; adding one scaling adjustment turns it true, and
// UpdateControls then shows the Select all box and the Results button.
bool CDlgReviseLongTermAdjustments::IsCheckBoxMode() const {
  const auto& adjustments = m_workbook.m_apAdjustments;
  return adjustments.empty() || std::any_of(adjustments.begin(), adjustments.end(), [](const auto& entry) {
           // The workbook's list can hold adjustments of other classes; for these the cast gives
           // null and they do not count.
           const auto* pAdjustment = dynamic_cast<const CLongTermAdjustment*>(entry.get());
           return pAdjustment != nullptr && pAdjustment->m_eMethod == CLongTermAdjustment::SCALING;
         });
}

// Sets the state of the controls from the workbook, the list and the selection, without keeping
// anything itself, so it can be called after any change. The short flags all include a selected
// adjustment where they describe one, so nothing is read through a null pointer.
void CDlgReviseLongTermAdjustments::UpdateControls() {
  const int nItems = m_pList->GetItemCount();
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  const bool S = pAdjustment != nullptr;
  const bool D = !m_workbook.GetDatasetIDs(true).empty();
  // Read from the combo's entries, so the combo must have been filled for the current selection
  // before this runs.
  const bool R = m_pReference->count() > 0;
  const bool K = S && pAdjustment->GetReferenceOption().m_eKind == EReferenceOption::DATASET;
  const bool L = S && pAdjustment->m_concurrentDataRestriction.IsSet();
  const bool T = S && pAdjustment->m_eMethod == CLongTermAdjustment::SCALING;
  const bool A = IsCheckBoxMode();
  const std::vector<int> selected = m_pList->GetSelectedItems();
  const int i = selected.empty() ? -1 : selected.front();

  m_pSelectAll->setVisible(A);
  int nChecked = 0;
  for (int nRow = 0; nRow < nItems; ++nRow) {
    nChecked += m_pList->GetCheck(nRow) ? 1 : 0;
  }
  // Of no item nothing is checked: never ticked over an empty list.
  m_pSelectAll->setCheckState(nChecked == 0 ? Qt::Unchecked : nChecked == nItems ? Qt::Checked : Qt::PartiallyChecked);
  // Has to come before the sheets are shown or hidden below: when the method has just been
  // switched, this builds the sheet that the new method needs.
  CreatePages();

  m_pAdd->setEnabled(D);
  m_pRemove->setEnabled(S);
  // i is the first selected row. Of three rows, row 0 can only go down and row 2 only up, since 2
  // < 3 - 1 is false.
  m_pUp->setEnabled(S && i > 0);
  m_pDown->setEnabled(S && i < nItems - 1);
  // Visibility and enabling are set apart, so a control can stay in view but greyed, such as the
  // reference combo when there is nothing to choose from.
  const auto showEnable = [](QWidget* pControl, bool bShow, bool bEnable) {
    pControl->setVisible(bShow);
    pControl->setEnabled(bEnable);
  };
  showEnable(m_pPropertiesLine, S, S);
  showEnable(m_pOnsiteLabel, S, S && D);
  showEnable(m_pOnsite, S, S && D);
  for (int n = 0; n < 3; ++n) {
    // A column combo with a single entry offers no choice and is greyed.
    const bool bOnsite = S && D && m_apOnsiteColumns[n]->count() > 1;
    showEnable(m_apOnsiteColumnLabels[n], S, bOnsite);
    showEnable(m_apOnsiteColumns[n], S, bOnsite);
    const bool bReference = S && R && K && m_apReferenceColumns[n]->count() > 1;
    // Columns can be picked just for a reference that is a dataset; for other kinds of reference
    // these rows are hidden altogether.
    showEnable(m_apReferenceColumnLabels[n], S && K, bReference);
    showEnable(m_apReferenceColumns[n], S && K, bReference);
  }
  showEnable(m_pReferenceLabel, S, S && R);
  showEnable(m_pReference, S, S && R);
  showEnable(m_pTimeStepLabel, S, S && (D || R));
  showEnable(m_pTimeStep, S, S && (D || R));
  showEnable(m_pLimit, S, S && D && R);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pLimitStart), static_cast<QWidget*>(m_pLimitTo),
                            static_cast<QWidget*>(m_pLimitEnd)}) {
    showEnable(pControl, S, S && D && R && L);
  }
  showEnable(m_pDescriptionLabel, S, S);
  showEnable(m_pDescription, S, S);
  for (QWidget* pControl : {static_cast<QWidget*>(m_pUseLabel), static_cast<QWidget*>(m_pExtend),
                            static_cast<QWidget*>(m_pScaling)}) {
    pControl->setVisible(S);
  }
  m_pResults->setVisible(A);
  m_pResults->setEnabled(A);
  m_pExport->setEnabled(S);
  m_pImport->setEnabled(S && m_bMaster);
  // With nothing selected T is false, but CreatePages has then deleted both sheets and these
  // pointers are null, so no sheet shows.
  if (m_pExtensionSheet != nullptr) {
    m_pExtensionSheet->setVisible(!T);
  }
  if (m_pScalingSheet != nullptr) {
    m_pScalingSheet->setVisible(T);
  }
}

// Gives 20 pixels per adjustment and one row more, bounded by the room available but never under
// 200. Fifteen adjustments want 320: with 260 available the result is 260, with 500 it is 320, and
// with 100 it is 200.
int CDlgReviseLongTermAdjustments::GetListHeight(int nAdjustments, int nAvailable) {
  const int nMost = std::max(200, 20 * (nAdjustments + 1));
  return std::max(200, std::min(nAvailable, nMost));
}

void CDlgReviseLongTermAdjustments::RepositionControls() {
  // The list takes what the column leaves it, within its rule; the room is
  // the scroller's height, as the column itself grows with the list.
  const int nOthers = m_pLeftColumn->sizeHint().height() - m_pList->height();
  const int nHeight = m_pLeftScroller->viewport()->height();
  // A viewport without a height has not been laid out yet, so the least list height is used until
  // a resize brings real figures.
  const int nAvailable = nHeight > 0 ? nHeight - std::max(0, nOthers) : 200;
  m_pList->setFixedHeight(GetListHeight(static_cast<int>(m_workbook.m_apAdjustments.size()), nAvailable));
  if (m_pList->GetColumnCount() > 0) {
    m_pList->SetColumnWidth(0, m_pList->viewport()->width() * 93 / 100);
  }
}

void CDlgReviseLongTermAdjustments::resizeEvent(QResizeEvent* pEvent) {
  CDlgRevise::resizeEvent(pEvent);
  // Qt can send a resize before BuildControls has made the list.
  if (m_pList != nullptr) {
    RepositionControls();
  }
}

// Can be null: without a selection it returns the extension sheet's pointer, which is null once
// CreatePages has run. Callers test it before use.
CEmbeddedPropertySheet* CDlgReviseLongTermAdjustments::SheetInUse() const {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  return pAdjustment != nullptr && pAdjustment->m_eMethod == CLongTermAdjustment::SCALING ? m_pScalingSheet
                                                                                          : m_pExtensionSheet;
}

// Returns a new list of the pages of both sheets, including the one that is hidden at the moment.
std::vector<CPageReviseLTABase*> CDlgReviseLongTermAdjustments::AllPages() const {
  std::vector<CPageReviseLTABase*> pages = m_apExtensionPages;
  pages.insert(pages.end(), m_apScalingPages.begin(), m_apScalingPages.end());
  return pages;
}

// Makes the sheet for the selected adjustment's method if it does not exist yet, and removes both
// sheets when nothing is selected. It is cheap to call again, so UpdateControls does so each time.
// After a switch of method both sheets exist side by side, and UpdateControls shows one of them.
void CDlgReviseLongTermAdjustments::CreatePages() {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr) {
    // The next selection builds fresh pages.
    for (CEmbeddedPropertySheet** ppSheet : {&m_pExtensionSheet, &m_pScalingSheet}) {
      delete *ppSheet;
      *ppSheet = nullptr;
    }
    // The vectors hold bare pointers to pages that belonged to the deleted sheets, so they must be
    // emptied together with them.
    m_apExtensionPages.clear();
    m_apScalingPages.clear();
    return;
  }
  const bool bScaling = pAdjustment->m_eMethod == CLongTermAdjustment::SCALING;
  // References to the members, so the code below fills the right sheet pointer and page list for
  // either method.
  CEmbeddedPropertySheet*& pSheet = bScaling ? m_pScalingSheet : m_pExtensionSheet;
  std::vector<CPageReviseLTABase*>& apPages = bScaling ? m_apScalingPages : m_apExtensionPages;
  // An existing sheet is kept when another adjustment of the same method is selected; ReloadPages
  // then gives its pages the new ID.
  if (pSheet != nullptr) {
    return;
  }
  pSheet = new CEmbeddedPropertySheet(m_pSheetArea);
  pSheet->EnableStackedTabs(false);
  apPages.clear();
  for (std::unique_ptr<CPageReviseLTABase>& pPage :
       m_pages.MakePages(bScaling ? ELongTermPageSet::SCALING_TARGET : ELongTermPageSet::EXTENSION, m_workbook,
                         pAdjustment->GetID())) {
    // What one page changes moves the figures of the others (a month
    // selection, every concurrent figure): they reload when next shown. The
    // results window follows every change the scaling pages make.
    pPage->m_fnAdjustmentChanged = [this, bScaling, pChanged = pPage.get()](std::int64_t) {
      // The page list is read when the callback runs, not when it is set, so a page also reaches
      // siblings that are added after it in this loop. The changed page leaves itself out, as it
      // already shows its own change.
      for (CPageReviseLTABase* pOther : bScaling ? m_apScalingPages : m_apExtensionPages) {
        if (pOther != pChanged) {
          pOther->m_bUpdateNeeded = true;
        }
      }
      if (bScaling) {
        RefreshAggregateResults();
      }
    };
    // A page that reports its work reports it on the status line.
    if (auto* pTransmitter = dynamic_cast<callbacks::CCallbackTransmitter*>(pPage.get())) {
      pTransmitter->SetCallbackReceiver(m_pStatusReceiver);
    }
    // Stored before release() empties the unique_ptr. From then on the sheet has charge of the
    // page, and the vector just borrows it.
    apPages.push_back(pPage.get());
    pSheet->AddPage(pPage.release());
  }
  m_pSheetArea->layout()->addWidget(pSheet);
  pSheet->InitSheet();
  pSheet->setVisible(true);
}

// Points the pages of both sheets to the selected adjustment, but activates just the visible
// sheet's current page. The others have the right ID in place for when they are shown.
void CDlgReviseLongTermAdjustments::ReloadPages() {
  const CLongTermAdjustment* pAdjustment = GetSelectedAdjustment();
  if (pAdjustment == nullptr) {
    return;
  }
  for (CPageReviseLTABase* pPage : AllPages()) {
    pPage->SetAdjustmentID(pAdjustment->GetID());
  }
  if (CEmbeddedPropertySheet* pSheet = SheetInUse(); pSheet != nullptr && pSheet->GetActivePage() != nullptr) {
    pSheet->GetActivePage()->OnSetActive();
  }
}

// Marks the pages of both sheets stale, then activates the page in view so that it shows the
// change at once. Nothing happens without a selection.
void CDlgReviseLongTermAdjustments::InvalidatePages(bool bReload) {
  if (!HasSelectedAdjustment()) {
    return;
  }
  for (CPageReviseLTABase* pPage : AllPages()) {
    pPage->m_bUpdateNeeded = true;
    pPage->m_bResetNeeded = bReload;
    // An empty std::function throws when called, hence the test. For a scaling page the call also
    // refreshes the results window.
    if (pPage->m_fnAdjustmentChanged) {
      pPage->m_fnAdjustmentChanged(pPage->GetAdjustmentID());
    }
  }
  if (CEmbeddedPropertySheet* pSheet = SheetInUse(); pSheet != nullptr && pSheet->GetActivePage() != nullptr) {
    pSheet->GetActivePage()->OnSetActive();
  }
}

void CDlgReviseLongTermAdjustments::RefreshAggregateResults() {
  // Empty until OnResults has opened the results window for the first time, so before that a
  // page's change costs nothing here.
  if (m_fnRefreshResults) {
    platform::CWaitCursor wait;
    m_fnRefreshResults();
  }
}

// Opens a new results window each time and retires the former one. It is modeless, so the
// adjustments can be edited while its figures follow along.
void CDlgReviseLongTermAdjustments::OnResults() {
  if (m_pAggregateResults != nullptr) {
    m_pAggregateResults->close();
    // The deletion waits for the event loop. By then m_fnRefreshResults has been replaced below
    // and no longer holds the old window's pointer.
    m_pAggregateResults->deleteLater();
  }
  m_pAggregateResults = new CDlgLTAAggregateResults(m_workbook, this);
  // Closing the window must just hide it: the refresh callback keeps the pointer and asks it
  // whether it is visible.
  m_pAggregateResults->setAttribute(Qt::WA_DeleteOnClose, false);
  m_pAggregateResults->setModal(false);
  // The name is the profile section as it is, without the usual prefix.
  m_pAggregateResults->m_strPlacementSection = "DlgLTAAggregateResults";
  m_pAggregateResults->show();
  CDlgLTAAggregateResults* pShown = m_pAggregateResults;
  m_fnRefreshResults = [pShown] {
    if (pShown->isVisible()) {
      pShown->Refresh();
    }
  };
}

// Cancel leaves the workbook as it was. After OK, the window is refreshed once if at least one of
// the three settings has changed, without a refill of its lists and without a reset of the pages.
void CDlgReviseLongTermAdjustments::OnReferenceDatasets() {
  CDlgLTALongTermReferenceDatasets dialog(m_workbook, this);
  dialog.m_strPlacementSection = CDlgLTALongTermReferenceDatasets::kPlacementSection;
  if (dialog.DoModal() != IDOK) {
    return;
  }
  bool bChanged = false;
  if (dialog.m_aReferenceDatasetIDs != m_workbook.GetLongTermReferenceDatasetIDs()) {
    // The setter stands to the left of || here and below, so it runs even when bChanged is already
    // true. The other way round, a changed dataset list would keep the start and end dates from
    // being stored.
    bChanged = m_workbook.SetLongTermReferenceDatasets(dialog.m_aReferenceDatasetIDs, true) || bChanged;
  }
  // The workbook's setters mark it and tell the adjustments themselves.
  bChanged = m_workbook.SetLongTermDataStart(dialog.GetIgnoreBefore()) || bChanged;
  bChanged = m_workbook.SetLongTermDataEnd(dialog.GetIgnoreAfter()) || bChanged;
  if (bChanged) {
    OnPropertiesChanged(false, false);
  }
}

void CDlgReviseLongTermAdjustments::accept() {
  // Takes over what is still pending in the panel before the base class ends the dialog.
  CommitPanel();
  CDlgRevise::accept();
}

void CDlgReviseLongTermAdjustments::reject() {
  // Every edit is in the workbook already: Escape and the close button
  // end the window as Close does.
  CommitPanel();
  CDlgRevise::reject();
}

// Runs the window modally and then tells the parent's top-level window that the dataset list may
// have changed, however the dialog was ended.
void RunLongTermAdjustments(const SCommandContext& context) {
  {
    // The inner block destroys the dialog, and with it its pages and results window, before the
    // message is posted.
    CDlgReviseLongTermAdjustments dialog(context.m_workbook, context.m_pParent);
    dialog.m_strPlacementSection = CDlgReviseLongTermAdjustments::kPlacementSection;
    dialog.DoModal();
  }
  if (context.m_pParent != nullptr) {
    platform::PostWindowMessage(context.m_pParent->window(), platform::WMU_DATASET_LIST_CHANGED);
  }
}

}  // namespace ui
