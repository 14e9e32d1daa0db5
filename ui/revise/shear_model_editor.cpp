// The editor's controls, their layout and the handlers of the user's edits.
#include "ui/revise/shear_model_editor.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "engine/analysis/statistics/shear/vizadiva_settings_wind_shear.h"
#include "engine/analysis/statistics/shear/wind_shear_caboodles.h"
#include "engine/analysis/statistics/shear_model/wind_shear_composite_caboodle.h"
#include "engine/foundation/system/engine_user_preferences.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/model/workbook/workbook_query.h"
#include "platform/user_prompts.h"
#include "platform/wait_cursor.h"
#include "widgets/application_services.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/list_box_of_integers.h"
#include "widgets/control_ids.h"
#include "widgets/controls/number_fields.h"
#include "widgets/lists/list_ctrl_datasets_with_shear_model.h"
#include "grids/formatters/grid_formatter.h"

namespace ui {
namespace {

using aeolyx_engine_lib::CShearModel;

// Makes a control owned by pParent and gives it its ID. The text is set where the class has a
// setText that takes a QString. For a class without one, such as QPlainTextEdit, that branch is
// left out at compile time, so a text passed for it would be dropped without an error.
template <class TControl>
TControl* MakeEditorControl(QWidget* pParent, int nID, const char* szText = nullptr) {
  auto* pControl = new TControl(pParent);
  SetControlID(*pControl, nID);
  if constexpr (requires { pControl->setText(QString()); }) {
    if (szText != nullptr) {
      pControl->setText(QString::fromUtf8(szText));
    }
  }
  return pControl;
}

QPushButton* MakeEditorButton(QWidget* pParent, int nID, const char* szText) {
  QPushButton* pButton = MakeEditorControl<QPushButton>(pParent, nID, szText);
  // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a number field
  // could press one of them, for instance Remove Layer.
  pButton->setAutoDefault(false);
  return pButton;
}

}  // namespace

// Copies the datasets' models into m_aModels; the handlers then edit those copies and leave the
// datasets alone. The controls are made before DeclareNumberFields and ConnectHandlers run,
// because both dereference the control pointers. The dataset list is still empty at the end, so
// Initialise has to follow before there is something to select.
CShearModelEditor::CShearModelEditor(aeolyx_engine_lib::CWorkbook& workbook, IShearModelEditorHost& host,
                                     QWidget* pParent)
    : QWidget(pParent), m_workbook(workbook), m_host(host) {
  // GetSelectedModels takes a list row as an index into m_aModels, so the list has to show the
  // datasets in the order used here. A dataset without a frame still gets an entry, with a default
  // model; skipping it would shift the rows after it by one.
  for (aeolyx_engine_lib::CDataset* pDataset : m_workbook.GetAllDatasets()) {
    SDatasetShearModel& entry = m_aModels.emplace_back();
    entry.m_sDatasetID = pDataset->m_sDatasetID;
    if (pDataset->m_pDataFrame != nullptr) {
      entry.m_model = pDataset->m_pDataFrame->GetShearModel();
    }
  }
  // Taken before the first edit, so it holds the models as the editor found them.
  m_aReference = m_aModels;

  auto* pMain = new QVBoxLayout(this);
  pMain->setContentsMargins(0, 0, 0, 0);
  auto* pBody = new QHBoxLayout;
  pMain->addLayout(pBody, 1);

  m_pListColumn = new QVBoxLayout;
  m_pListColumn->addWidget(MakeEditorControl<QLabel>(this, IDC_SHEAR_DATASETS_LABEL, "Datasets"));
  m_pDatasets = MakeEditorControl<CListCtrlDatasetsWithShearModel>(this, IDC_SHEAR_DATASETS);
  m_pDatasets->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_pDatasets->setMinimumWidth(300);
  m_pListColumn->addWidget(m_pDatasets, 1);
  pBody->addLayout(m_pListColumn, 2);

  // The editor is taller than a small screen: it scrolls rather than
  // push the window off it.
  auto* pScroll = new QScrollArea(this);
  pScroll->setWidgetResizable(true);
  pScroll->setFrameShape(QFrame::NoFrame);
  pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* pEditor = new QWidget(pScroll);
  auto* pEditorColumn = new QVBoxLayout(pEditor);
  pEditorColumn->setContentsMargins(0, 0, 4, 0);
  CreateEditorControls(*pEditorColumn);
  pScroll->setWidget(pEditor);
  // With the horizontal bar switched off, content wider than the area would be cut off. The
  // minimum is therefore the content's width plus that of the vertical bar. It is computed after
  // CreateEditorControls, since the hint of an empty widget would be too small.
  pScroll->setMinimumWidth(pEditor->sizeHint().width() + pScroll->verticalScrollBar()->sizeHint().width());
  pBody->addWidget(pScroll);

  auto* pDisplayColumn = new QVBoxLayout;
  CreateDisplayControls(*pDisplayColumn);
  // Spare width is shared 2 to 3 between the dataset list and this column; the scroll area has no
  // stretch factor of its own.
  pBody->addLayout(pDisplayColumn, 3);

  auto* pWarning = new QHBoxLayout;
  m_pWarningIcon = MakeEditorControl<QLabel>(this, IDC_SHEAR_WARNING_ICON);
  m_pWarningText = MakeEditorControl<QLabel>(this, IDC_SHEAR_WARNING_TEXT, "Warning message");
  m_pWarningText->setWordWrap(true);
  pWarning->addWidget(m_pWarningIcon);
  pWarning->addWidget(m_pWarningText, 1);
  pMain->addLayout(pWarning);

  DeclareNumberFields();
  ConnectHandlers();
}

// Heights above ground, an adjustment of the calculated exponent up or
// down, and a fixed power-law exponent.
void CShearModelEditor::DeclareNumberFields() {
  constexpr double kHighestHeight = 10000.0;
  SetNumberField(*m_pLower, QStringLiteral("Lower end of layer (m)"), 0.0, kHighestHeight);
  SetNumberField(*m_pUpper, QStringLiteral("Upper end of layer (m)"), 0.0, kHighestHeight);
  // The names count from one: nRow 0 becomes "Height of column 1 (m)", in step with the row label
  // "Column 1".
  for (int nRow = 0; nRow < kShearRows; ++nRow) {
    SetNumberField(*m_apRowHeights[nRow], QStringLiteral("Height of column %1 (m)").arg(nRow + 1), 0.0,
                   kHighestHeight);
  }
  SetNumberField(*m_pPercent, QStringLiteral("Adjustment (%)"), -100.0, 100.0);
  SetNumberField(*m_pFixed, QStringLiteral("Fixed shear parameter"), -1.0, 3.0);
}

CShearModelEditor::~CShearModelEditor() = default;

void CShearModelEditor::CreateEditorControls(QBoxLayout& column) {
  // The widget the layout was installed on, pEditor in the constructor. As the parent of the
  // controls it makes them scroll together.
  QWidget* pParent = column.parentWidget();
  m_pHeading = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_EDITOR_HEADING, "Shear model in selected datasets");
  column.addWidget(m_pHeading);

  m_pShareLayers = MakeEditorButton(pParent, IDC_SHEAR_SHARE_LAYERS, "Make Datasets Share Height Layer Settings");
  column.addWidget(m_pShareLayers);
  auto* pLayers = new QGridLayout;
  m_pLayerLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_LAYER_LABEL, "Height layer");
  m_pLayers = MakeEditorControl<CListBoxOfIntegers>(pParent, IDC_SHEAR_LAYERS);
  m_pLayers->setMaximumHeight(m_pLayers->fontMetrics().height() * 6);
  m_pAddLayer = MakeEditorButton(pParent, IDC_SHEAR_ADD_LAYER, "Add Layer");
  m_pRemoveLayer = MakeEditorButton(pParent, IDC_SHEAR_REMOVE_LAYER, "Remove Layer");
  pLayers->addWidget(m_pLayerLabel, 0, 0, 1, 2);
  // The layer list spans grid rows 1 to 3 beside the two buttons in rows 1 and 2, which is why the
  // end fields start at row 4.
  pLayers->addWidget(m_pLayers, 1, 0, 3, 1);
  pLayers->addWidget(m_pAddLayer, 1, 1);
  pLayers->addWidget(m_pRemoveLayer, 2, 1);
  m_pUpperLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_UPPER_LABEL, "Upper end of layer (m)");
  m_pUpper = MakeEditorControl<QLineEdit>(pParent, IDC_SHEAR_UPPER);
  m_pLowerLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_LOWER_LABEL, "Lower end of layer (m)");
  m_pLower = MakeEditorControl<QLineEdit>(pParent, IDC_SHEAR_LOWER);
  pLayers->addWidget(m_pUpperLabel, 4, 0);
  pLayers->addWidget(m_pUpper, 4, 1);
  pLayers->addWidget(m_pLowerLabel, 5, 0);
  pLayers->addWidget(m_pLower, 5, 1);
  column.addLayout(pLayers);

  m_pCalculateLabel =
      MakeEditorControl<QLabel>(pParent, IDC_SHEAR_CALCULATE_LABEL, "Calculate shear in this height layer from:");
  column.addWidget(m_pCalculateLabel);
  m_pShareCalculation =
      MakeEditorButton(pParent, IDC_SHEAR_SHARE_CALCULATION, "Make Datasets Share Calculation Settings");
  column.addWidget(m_pShareCalculation);
  // The radio buttons of this column share one parent, and Qt makes such siblings exclusive among
  // themselves. Without separate groups, choosing an extrapolation mode further down would clear
  // the choice of speed columns here.
  auto* pSources = new QButtonGroup(this);
  m_pAllVisible = MakeEditorControl<QRadioButton>(pParent, IDC_SHEAR_ALL_VISIBLE, "all visible speed columns in the height layer");
  m_pSpecific = MakeEditorControl<QRadioButton>(pParent, IDC_SHEAR_SPECIFIC, "specific speed columns");
  pSources->addButton(m_pAllVisible);
  pSources->addButton(m_pSpecific);
  column.addWidget(m_pAllVisible);
  column.addWidget(m_pSpecific);
  auto* pRows = new QGridLayout;
  m_pHeightHeading = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_HEIGHT_HEADING, "Height (m)");
  pRows->addWidget(m_pHeightHeading, 0, 3);
  for (int nRow = 0; nRow < kShearRows; ++nRow) {
    // Row nRow goes into grid row nRow + 1, because grid row 0 holds the height heading.
    m_apRowBoxes[nRow] = MakeEditorControl<QCheckBox>(pParent, ShearRowBoxID(nRow));
    m_apRowLabels[nRow] =
        MakeEditorControl<QLabel>(pParent, ShearRowLabelID(nRow), ("Column " + std::to_string(nRow + 1)).c_str());
    m_apRowLists[nRow] = MakeEditorControl<CComboBoxOfIntegers>(pParent, ShearRowListID(nRow));
    m_apRowHeights[nRow] = MakeEditorControl<QLineEdit>(pParent, ShearRowHeightID(nRow));
    // Room for about ten digits; the spare width goes to the column lists, whose grid column is
    // the one with a stretch.
    m_apRowHeights[nRow]->setMaximumWidth(m_apRowHeights[nRow]->fontMetrics().horizontalAdvance("0000000000"));
    pRows->addWidget(m_apRowBoxes[nRow], nRow + 1, 0);
    pRows->addWidget(m_apRowLabels[nRow], nRow + 1, 1);
    pRows->addWidget(m_apRowLists[nRow], nRow + 1, 2);
    pRows->addWidget(m_apRowHeights[nRow], nRow + 1, 3);
  }
  pRows->setColumnStretch(2, 1);
  column.addLayout(pRows);
  auto* pAggregation = new QHBoxLayout;
  m_pAggregationLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_AGGREGATION_LABEL, "Shear aggregation method");
  m_pAggregation = MakeEditorControl<CComboBoxOfIntegers>(pParent, IDC_SHEAR_AGGREGATION);
  pAggregation->addWidget(m_pAggregationLabel);
  pAggregation->addWidget(m_pAggregation, 1);
  column.addLayout(pAggregation);

  m_pExtrapolationLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_EXTRAPOLATION_LABEL, "Extrapolation settings:");
  column.addWidget(m_pExtrapolationLabel);
  m_pShareExtrapolation =
      MakeEditorButton(pParent, IDC_SHEAR_SHARE_EXTRAPOLATION, "Make Datasets Share Extrapolation Settings");
  column.addWidget(m_pShareExtrapolation);
  auto* pBasis = new QHBoxLayout;
  m_pBasisLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_BASIS_LABEL, "Extrapolate from");
  m_pBasis = MakeEditorControl<CComboBoxOfColumns>(pParent, IDC_SHEAR_BASIS);
  pBasis->addWidget(m_pBasisLabel);
  pBasis->addWidget(m_pBasis, 1);
  column.addLayout(pBasis);
  auto* pModes = new QButtonGroup(this);
  const int modeIDs[3] = {IDC_SHEAR_USE_CALCULATED, IDC_SHEAR_ADJUST, IDC_SHEAR_USE_FIXED};
  const char* modeTexts[3] = {"use calculated shear parameter", "adjust calculated parameter by ",
                              "use fixed shear parameter"};
  auto* pModeRows = new QGridLayout;
  for (int n = 0; n < 3; ++n) {
    m_apModes[n] = MakeEditorControl<QRadioButton>(pParent, modeIDs[n], modeTexts[n]);
    // The group ID equals the index in m_apModes: 0 calculated, 1 adjusted, 2 fixed. The percent
    // and fixed fields below sit in grid rows 1 and 2 to stand beside their own buttons, so a
    // change in the order of the modes has to move the fields too.
    pModes->addButton(m_apModes[n], n);
    pModeRows->addWidget(m_apModes[n], n, 0);
  }
  m_pPercent = MakeEditorControl<QLineEdit>(pParent, IDC_SHEAR_PERCENT);
  m_pPercentLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_PERCENT_LABEL, "%");
  m_pFixed = MakeEditorControl<QLineEdit>(pParent, IDC_SHEAR_FIXED);
  pModeRows->addWidget(m_pPercent, 1, 1);
  pModeRows->addWidget(m_pPercentLabel, 1, 2);
  pModeRows->addWidget(m_pFixed, 2, 1);
  column.addLayout(pModeRows);

  m_pShareNotes = MakeEditorButton(pParent, IDC_SHEAR_SHARE_NOTES, "Make Datasets Share Notes");
  column.addWidget(m_pShareNotes);
  m_pNotesLabel = MakeEditorControl<QLabel>(pParent, IDC_SHEAR_NOTES_LABEL, "Notes");
  m_pNotes = MakeEditorControl<QPlainTextEdit>(pParent, IDC_SHEAR_NOTES);
  m_pNotes->setMaximumHeight(m_pNotes->fontMetrics().height() * 4);
  column.addWidget(m_pNotesLabel);
  column.addWidget(m_pNotes);
  // Takes up the spare height at the bottom, so the controls stay packed at the top.
  column.addStretch(1);
}

// Two sorts of signal meet here. clicked, activated and textEdited come from the user and not from
// setChecked, setCurrentIndex or setText, so their handlers need no guard. The layer list's
// selection and the notes' textChanged also fire when code changes the control, so they test
// m_bSuppress; the dataset list's handlers do so in OnListChanged.
void CShearModelEditor::ConnectHandlers() {
  m_pDatasets->SetCheckChangedHandler([this](int, bool) { OnListChanged(); });
  m_pDatasets->SetSelectionChangedHandler([this] { OnListChanged(); });
  connect(m_pLayers, &QListWidget::itemSelectionChanged, this, [this] {
    if (!m_bSuppress) {
      OnLayerSelected();
    }
  });
  connect(m_pAddLayer, &QPushButton::clicked, this, [this] { OnAddLayer(); });
  connect(m_pRemoveLayer, &QPushButton::clicked, this, [this] { OnRemoveLayer(); });
  connect(m_pShareLayers, &QPushButton::clicked, this, [this] { OnShareLayers(); });
  connect(m_pShareCalculation, &QPushButton::clicked, this, [this] { OnShareColumns(true); });
  connect(m_pShareExtrapolation, &QPushButton::clicked, this, [this] { OnShareColumns(false); });
  connect(m_pShareNotes, &QPushButton::clicked, this, [this] { OnShareNotes(); });
  for (QLineEdit* pEnd : {m_pLower, m_pUpper}) {
    ConnectTyping(*pEnd, [this] { OnLayerEndEdited(); });
  }
  for (QLineEdit* pEdit : {m_pPercent, m_pFixed}) {
    ConnectTyping(*pEdit, [this] { OnEdited(); });
  }
  for (QRadioButton* pRadio : {m_pAllVisible, m_pSpecific, m_apModes[0], m_apModes[1], m_apModes[2]}) {
    connect(pRadio, &QRadioButton::clicked, this, [this] { OnEdited(); });
  }
  for (int nRow = 0; nRow < kShearRows; ++nRow) {
    connect(m_apRowBoxes[nRow], &QCheckBox::clicked, this, [this] { OnEdited(); });
    connect(m_apRowLists[nRow], &QComboBox::activated, this, [this] { OnEdited(); });
    ConnectTyping(*m_apRowHeights[nRow], [this] { OnEdited(); });
  }
  // The two combos are of different classes; the casts give the braced list one element type to
  // loop over. pCombo is captured by value because the loop variable is gone when the signal
  // arrives.
  for (QComboBox* pCombo : {static_cast<QComboBox*>(m_pAggregation), static_cast<QComboBox*>(m_pBasis)}) {
    connect(pCombo, &QComboBox::activated, this, [this, pCombo] {
      OnEdited();
      // Puts the keyboard focus back on the list just used after the controls were updated.
      pCombo->setFocus();
    });
  }
  // Unlike OnEdited this skips Recompute: a note is read into the models and the controls are
  // updated, without a new calculation for each letter typed.
  connect(m_pNotes, &QPlainTextEdit::textChanged, this, [this] {
    if (!m_bSuppress) {
      const platform::CWaitCursor wait;
      ReadControls();
      UpdateControls();
    }
  });
  connect(m_pDisplay, &QComboBox::activated, this, [this] { OnDisplayChanged(); });
  for (QRadioButton* pFormat : {m_pGraph, m_pTable}) {
    connect(pFormat, &QRadioButton::clicked, this, [this] { OnDisplayChanged(); });
  }
}

// Wraps a typing handler so that m_pTypingIn names the field for as long as the handler runs and
// is null otherwise. Code called from the handler can thus tell which field the user is in. The
// handler is copied into the connection, while the edit is held by reference and must live as long
// as the connection; as the sender, it does.
void CShearModelEditor::ConnectTyping(QLineEdit& edit, std::function<void()> handler) {
  connect(&edit, &QLineEdit::textEdited, this, [this, &edit, handler] {
    m_pTypingIn = &edit;
    handler();
    m_pTypingIn = nullptr;
  });
}

// Fills the editor for its first showing and uses up the incoming lists. The dataset list comes
// first, since a selection needs rows. If none of the remembered datasets is found, the first row
// is selected; with no rows at all, nothing is.
void CShearModelEditor::Initialise() {
  m_pDatasets->InitList();
  FillDatasetList();
  // One refresh for the whole selection, after its last row.
  m_bSuppress = true;
  if (!m_pDatasets->FindDatasetRows(m_aIncomingSelectedIDs).empty()) {
    m_pDatasets->SelectDatasets(m_aIncomingSelectedIDs);
  } else if (m_pDatasets->GetItemCount() > 0) {
    m_pDatasets->SetItemSelected(0, true);
  }
  m_aIncomingSelectedIDs.clear();
  // The choice is carried over the refill by its item data, not by its row, because the data
  // values 2, 3, 0, 1 differ from the row order. The start value -1 matches none of the four
  // items.
  std::int64_t previous = -1;
  m_pAggregation->GetSelectedItemData(previous);
  m_pAggregation->clear();
  m_pAggregation->AddItem("Aggregate profile - mean", 2);
  m_pAggregation->AddItem("Aggregate profile - MoMM", 3);
  m_pAggregation->AddItem("Time series - mean", 0);
  m_pAggregation->AddItem("Time series - median", 1);
  m_pAggregation->SelectItemData(previous);
  m_bSuppress = false;
  // Runs after the flag is cleared and stands in for the selection signals that were held back
  // above.
  RefreshForDatasetSelection();
}

// Rows checked or selected by code, as in FillDatasetList, arrive here too. The flag keeps them
// from starting a full refresh for each row, and from doing so while the list is half filled.
void CShearModelEditor::OnListChanged() {
  if (!m_bSuppress) {
    RefreshForDatasetSelection();
  }
}

std::vector<int> CShearModelEditor::GetSelectedRows() const { return m_pDatasets->GetSelectedItems(); }

std::vector<std::string> CShearModelEditor::GetSelectedIDs() const {
  return m_pDatasets->GetDatasetIDs(GetSelectedRows());
}

std::vector<std::string> CShearModelEditor::GetCheckedIDs() const {
  return m_pDatasets->GetDatasetIDs(m_pDatasets->GetCheckedItems());
}

// The pointers lead into m_aModels, so edits through them change the working copies. They hold
// only as long as that vector is not resized, so they are fetched anew for each action. A row
// beyond the models is passed over.
std::vector<CShearModel*> CShearModelEditor::GetSelectedModels() {
  std::vector<CShearModel*> models;
  for (const int nRow : GetSelectedRows()) {
    if (nRow < static_cast<int>(m_aModels.size())) {
      models.push_back(&m_aModels[static_cast<std::size_t>(nRow)].m_model);
    }
  }
  return models;
}

// With several datasets selected, the first selected row speaks for the others: its layers fill
// the layer list. Null when nothing is selected, which callers have to check.
CShearModel* CShearModelEditor::GetCurrentModel() {
  const std::vector<CShearModel*> models = GetSelectedModels();
  return models.empty() ? nullptr : models.front();
}

// This is the layer's number in the model, not its row; the list runs in the opposite order.
// Callers treat a negative value as no layer.
int CShearModelEditor::GetSelectedLayer() const { return static_cast<int>(m_pLayers->GetSelectedItemData()); }

std::vector<std::pair<std::string, CShearModel>> CShearModelEditor::GetModelPairs() const {
  std::vector<std::pair<std::string, CShearModel>> pairs;
  for (const SDatasetShearModel& entry : m_aModels) {
    pairs.emplace_back(entry.m_sDatasetID, entry.m_model);
  }
  return pairs;
}

// Rebuilds the rows from the working models and puts selection and checks back. Both are read
// before FillDatasets replaces the rows, as they would be lost afterwards. The flag is cleared at
// the end rather than restored, so this must not be called from within a suppressed stretch.
void CShearModelEditor::FillDatasetList() {
  const std::vector<std::string> selected = GetSelectedIDs();
  // Incoming checks win once and are cleared below; later refills keep the checks the user has
  // made since.
  const std::vector<std::string> toCheck = !m_aIncomingCheckedIDs.empty() ? m_aIncomingCheckedIDs : GetCheckedIDs();
  m_bSuppress = true;
  m_pDatasets->FillDatasets(m_workbook, GetModelPairs(), toCheck);
  m_pDatasets->ClearSelection();
  m_pDatasets->SelectDatasets(selected);
  m_bSuppress = false;
  m_aIncomingCheckedIDs.clear();
}

// The full refresh after a change of selection or of the models as a whole. The lists are filled
// with signals held back, then the host is told, and the results and controls follow once for the
// whole change.
void CShearModelEditor::RefreshForDatasetSelection() {
  const platform::CWaitCursor wait;
  // Comes before the fills: the calculation lists and the extrapolation list are both built from
  // m_aOptions.
  m_aOptions = aeolyx_engine_lib::GetCalculationColumnChoices(m_workbook, GetSelectedIDs());
  m_bSuppress = true;
  FillHeightLayerList(false);
  FillCalculationColumnLists();
  FillExtrapolationSourceList();
  FillDisplayList();
  m_bSuppress = false;
  m_host.RefreshHostForSelection();
  Recompute();
  WriteControls();
  UpdateControls();
  // Recorded at each refresh rather than on closing, so the commands can read the last state after
  // the dialog has ended, even by Cancel.
  m_aOutgoingCheckedIDs = GetCheckedIDs();
  m_aOutgoingSelectedIDs = GetSelectedIDs();
}

// Lists the current model's layers. With bKeep the same layer number is selected again; without it
// the top row is. No current model leaves the list empty.
void CShearModelEditor::FillHeightLayerList(bool bKeep) {
  // Saved and put back, since RefreshForDatasetSelection calls this with signals already held back
  // and OnLayerEndEdited calls it without.
  const bool bSuppress = m_bSuppress;
  m_bSuppress = true;
  const std::int64_t remembered = m_pLayers->GetSelectedItemData();
  m_pLayers->clear();
  if (const CShearModel* pModel = GetCurrentModel()) {
    const auto names = pModel->GetLayerNames();
    // Goes backwards through the names. If the layers come as 0, 1, 2, the rows from the top carry
    // 2, 1, 0, so row 0 is the last layer. The number travels as item data, so the reversal does
    // not matter to GetSelectedLayer.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
      m_pLayers->AddItem(it->second, static_cast<std::int64_t>(it->first));
    }
  }
  if (m_pLayers->count() > 0) {
    if (bKeep) {
      m_pLayers->SelectItemData(remembered);
    } else {
      m_pLayers->setCurrentRow(0);
    }
  }
  m_bSuppress = bSuppress;
}

// A general choice takes its name from the user preferences. A specific column is looked up in the
// first selected dataset: without a selection or a frame it reads "<unknown column>", and a column
// that the frame lacks gives an empty text.
std::string CShearModelEditor::GetOptionText(const CShearModel::CCalculationColumn& option) const {
  if (option.m_iKind != CShearModel::CCalculationColumn::SPECIFIC) {
    return aeolyx_engine_lib::GetUserPreferences().GetLayerColumnChoiceName(option.m_iKind);
  }
  const std::vector<std::string> selected = GetSelectedIDs();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      selected.empty() ? nullptr : aeolyx_engine_lib::GetCurrentFrame(m_workbook, selected.front());
  if (pFrame == nullptr) {
    return "<unknown column>";
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = pFrame->FindColumnByID(option.m_idColumn);
  return pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
}

void CShearModelEditor::FillCalculationColumnLists() {
  for (CComboBoxOfIntegers* pList : m_apRowLists) {
    pList->clear();
    // The item data is the position in m_aOptions: an item with data 2 means m_aOptions[2]. Once
    // m_aOptions is rebuilt the old items point at the wrong options, so these lists have to be
    // refilled with it.
    for (std::size_t n = 0; n < m_aOptions.size(); ++n) {
      pList->AddItem(GetOptionText(m_aOptions[n]), static_cast<std::int64_t>(n));
    }
    if (pList->count() > 0) {
      pList->setCurrentIndex(0);
    }
  }
}

// The two general sources are offered even when no dataset is selected; the specific columns are
// added when the first selected dataset has a frame.
void CShearModelEditor::FillExtrapolationSourceList() {
  std::vector<CComboBoxOfColumns::CColumnOption> options = {{kBasisLineOfBestFit, "<line of best fit>"},
                                                            {kBasisPrimaryColumn, "<primary speed column>"}};
  const std::vector<std::string> selected = GetSelectedIDs();
  const aeolyx_engine_lib::CDataFrame* pFrame =
      selected.empty() ? nullptr : aeolyx_engine_lib::GetCurrentFrame(m_workbook, selected.front());
  if (pFrame != nullptr) {
    // The columns of the option table, so that both lists offer the same.
    for (const CShearModel::CCalculationColumn& option : m_aOptions) {
      if (option.m_iKind == CShearModel::CCalculationColumn::SPECIFIC) {
        CComboBoxOfColumns::CColumnOption& entry = options.emplace_back();
        entry.SetColumnKey(aeolyx_engine_lib::TriKey("", "", option.m_idColumn));
        entry.m_strText = aeolyx_engine_lib::CDataFrameQuery(pFrame).GetColumnNames({option.m_idColumn}).front();
      }
    }
  }
  m_pBasis->SetOptions(&m_workbook, options);
}

// The common answer to an edit. The controls are read into the models first, because Recompute
// works on the models; the controls are brought up to date last, when the new results exist.
void CShearModelEditor::OnEdited() {
  const platform::CWaitCursor wait;
  ReadControls();
  Recompute();
  UpdateControls();
}

// Choosing another layer changes no model, so nothing is read or recomputed; the controls are
// rewritten for the new layer and the plots drawn again. Reading the controls here would store the
// old layer's values under the new one.
void CShearModelEditor::OnLayerSelected() {
  WriteControls();
  DrawPlots();
  UpdateControls();
  // Keeps the focus in the list, so the arrow keys can go on to the next layer.
  m_pLayers->setFocus();
}

// Refills the layer list after the typed end has been read, since the names come from the model
// and may have changed. Passing true keeps the same layer selected, so the user can go on typing
// in it.
void CShearModelEditor::OnLayerEndEdited() {
  ReadControls();
  FillHeightLayerList(true);
  Recompute();
  UpdateControls();
}

void CShearModelEditor::OnAddLayer() {
  const platform::CWaitCursor wait;
  // Worked out once, before a model changes, so the selected datasets get their new layer at the
  // same height.
  const float split = aeolyx_engine_lib::GetDefaultSplitHeight(m_workbook, GetSelectedIDs());
  for (CShearModel* pModel : GetSelectedModels()) {
    pModel->AddHeightLayer(split);
  }
  FillDatasetList();
  RefreshForDatasetSelection();
  if (m_pLayers->count() > 0) {
    // Holds back the list's selection signal, which would run OnLayerSelected; its steps follow
    // here in the same order.
    m_bSuppress = true;
    m_pLayers->setCurrentRow(0);
    m_bSuppress = false;
    WriteControls();
    DrawPlots();
    UpdateControls();
    m_pLayers->setFocus();
  }
}

// Removes the layer by its number in every selected model. The number comes from the layer list,
// which shows the first selected dataset.
void CShearModelEditor::OnRemoveLayer() {
  const int nLayer = GetSelectedLayer();
  if (nLayer < 0) {
    return;
  }
  for (CShearModel* pModel : GetSelectedModels()) {
    pModel->RemoveHeightLayer(static_cast<std::size_t>(nLayer));
  }
  FillDatasetList();
  RefreshForDatasetSelection();
}

// The share functions change the models in place, so the rows are rebuilt afterwards.
// FillDatasetList goes first because it puts the selection back, and RefreshForDatasetSelection
// works from that selection.
void CShearModelEditor::OnShareLayers() {
  aeolyx_engine_lib::ShareLayerHeights(GetSelectedModels());
  FillDatasetList();
  RefreshForDatasetSelection();
}

void CShearModelEditor::OnShareColumns(bool bCalculation) {
  // The specific columns of the current model's selected layer that a
  // selected dataset lacks: the share drops them, after asking.
  std::vector<std::string> missing;
  const std::vector<std::string> selected = GetSelectedIDs();
  const CShearModel* pModel = GetCurrentModel();
  // Without a selection or a frame in its first dataset, missing stays empty, and
  // ConfirmColumnRemoval then agrees without asking.
  if (pModel != nullptr && !selected.empty() && aeolyx_engine_lib::GetCurrentFrame(m_workbook, selected.front())) {
    // With no layer selected, -1 becomes 0, so the first layer is looked at instead of a huge
    // index from the unsigned cast.
    const auto nLayer = static_cast<std::size_t>(std::max(GetSelectedLayer(), 0));
    missing = bCalculation
                  ? aeolyx_engine_lib::GetSpecificColumnsMissingInDatasets(*pModel, nLayer, m_workbook, selected)
                  : aeolyx_engine_lib::GetBasisColumnMissingInDatasets(*pModel, nLayer, m_workbook, selected);
  }
  // Asked before a model is touched, so a No leaves the settings as they were.
  if (!ConfirmColumnRemoval(missing, bCalculation)) {
    return;
  }
  if (bCalculation) {
    aeolyx_engine_lib::ShareCalculationSettings(GetSelectedModels(), missing);
  } else {
    aeolyx_engine_lib::ShareExtrapolationSettings(GetSelectedModels(), missing);
  }
  FillDatasetList();
  RefreshForDatasetSelection();
}

void CShearModelEditor::OnShareNotes() {
  aeolyx_engine_lib::ShareNotes(GetSelectedModels());
  FillDatasetList();
  RefreshForDatasetSelection();
}

// Returns true when sharing may go on. One column reads "column", two or more "columns", and their
// names follow one to a line.
bool CShearModelEditor::ConfirmColumnRemoval(const std::vector<std::string>& columnIDs, bool bCalculation) {
  if (columnIDs.empty()) {
    return true;
  }
  // The list cannot be empty here: OnShareColumns fills missing only when a dataset is selected.
  // The same check makes sure that this first dataset has a frame, which the query below relies
  // on.
  const std::string first = GetSelectedIDs().front();
  const aeolyx_engine_lib::CDataFrame* pFrame = aeolyx_engine_lib::GetCurrentFrame(m_workbook, first);
  std::string text = std::string("This action will remove the following ") +
                     (bCalculation ? "shear calculation" : "extrapolation") + " column" +
                     (columnIDs.size() >= 2 ? "s" : "") + " from the '" +
                     aeolyx_engine_lib::CWorkbookQuery(&m_workbook).GetDatasetNickname(first) + "' settings:\n\n";
  for (const std::string& name : aeolyx_engine_lib::CDataFrameQuery(pFrame).GetColumnNames(columnIDs)) {
    text += "  " + name + "\n";
  }
  text += "\n\n\nDo you want to proceed?";
  platform::IUserPrompts* pPrompts = GetApplicationPrompts();
  // Without prompts the question cannot be put, and that counts as No: no columns are dropped
  // unasked.
  return pPrompts != nullptr &&
         pPrompts->ShowMessageBox({this, text, {}, platform::EMessageBoxButtons::YesNo,
                                   platform::EMessageBoxIcon::Warning}) == platform::EPromptAnswer::Yes;
}

// Lays the displays out again when their area changes size. The event is passed on and not
// swallowed, so the area still handles its own resize.
bool CShearModelEditor::eventFilter(QObject* pWatched, QEvent* pEvent) {
  if (pWatched == m_pDisplayArea && pEvent->type() == QEvent::Resize) {
    ArrangeDisplays();
  }
  return QWidget::eventFilter(pWatched, pEvent);
}

}  // namespace ui
