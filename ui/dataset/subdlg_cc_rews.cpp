/*
 * Edits a rotor-equivalent wind speed by offering one sensor list per measurement height and
 * drawing the resulting slices as a diagram or a table. StoreControls copies the fields and row
 * choices into the definition, and the diagram and the table are built from the definition, not
 * from the controls, so a store must precede UpdateControlStates. Row choices are indexes into
 * m_astrCandidates, which ties the list, the store and the load to that vector's fixed order.
 * Refilling the rows resets them to default sensors, so LoadControls follows each refill to bring
 * back the stored choices.
 */
#include "ui/dataset/subdlg_cc_rews.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/foundation/display/number_format.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/frame/data_frame_query.h"
#include "grids/formatters/rews_areas_table.h"
#include "grids/grid_formatted_data.h"
#include "plotting/diagrams/rews_diagram.h"
#include "widgets/combos/combo_box_of_integers.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {
namespace {

constexpr float kLowestHubHeight = 5.0f;
constexpr float kSmallestDiameter = 1.0f;

// The typed size, or the floor for a smaller one or no number.
float AtLeast(double typed, float floor) {
  // The NaN test cannot be left to std::max: a comparison with NaN is false, so std::max would
  // hand back its first argument, the NaN. With the hub height floor, 3 becomes 5 and 80 stays 80.
  return std::isnan(typed) ? floor : std::max(static_cast<float>(typed), floor);
}

}  // namespace

std::string FormatSliceHeight(float metres) {
  return utilities::FloatToString(metres, utilities::FLOAT_TEXT_MAX_SIGNIFICANT_DIGITS, 3, true) + " m";
}

CSubdlgCCREWS::CSubdlgCCREWS(aeolyx_engine_lib::CDataFrame* pDataFrame,
                             const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited, ICallbackSubdlgCC* pHost,
                             QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pHubHeight(new QLineEdit(this)),
      m_pDiameter(new QLineEdit(this)),
      m_pSimpleMean(new QRadioButton(QStringLiteral("simple mean"), this)),
      m_pCubeMean(new QRadioButton(QStringLiteral("cube root mean cube"), this)),
      m_pDiagramView(new QRadioButton(QStringLiteral("G"), this)),
      m_pTableView(new QRadioButton(QStringLiteral("T"), this)),
      m_pSlices(new CComboBoxList(this)),
      m_pDiagram(new plotting::CDiagramREWS(this)),
      m_pAreas(new CGridFormattedData(this)) {
  SetControlID(*m_pHubHeight, kHubHeightID);
  SetControlID(*m_pDiameter, kDiameterID);
  SetControlID(*m_pSimpleMean, kSimpleMeanID);
  SetControlID(*m_pCubeMean, kCubeMeanID);
  SetControlID(*m_pDiagramView, kDiagramViewID);
  SetControlID(*m_pTableView, kTableViewID);
  SetControlID(*m_pSlices, kSliceListID);
  SetControlID(*m_pDiagram, kDiagramID);
  SetControlID(*m_pAreas, kAreaTableID);
  // Qt makes radio buttons with the same parent exclude each other. All four belong to this pane,
  // so without the two groups choosing a view would clear the averaging method.
  auto* pMethod = new QButtonGroup(this);
  pMethod->addButton(m_pSimpleMean);
  pMethod->addButton(m_pCubeMean);
  auto* pView = new QButtonGroup(this);
  pView->addButton(m_pDiagramView);
  pView->addButton(m_pTableView);
  m_pHubHeight->setAlignment(Qt::AlignRight);
  m_pDiameter->setAlignment(Qt::AlignRight);
  m_pDiagram->m_nMarginX = 5;
  m_pDiagram->m_nMarginY = 20;
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Hub height (m)"), this), 0, 0);
  pGrid->addWidget(m_pHubHeight, 0, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Rotor diameter (m)"), this), 1, 0);
  pGrid->addWidget(m_pDiameter, 1, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Calculate"), this), 2, 0, Qt::AlignRight);
  pGrid->addWidget(m_pSimpleMean, 2, 1);
  pGrid->addWidget(m_pCubeMean, 3, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Select speed sensor for each slice height:"), this), 4, 0, 1, 2);
  pGrid->addWidget(m_pSlices, 5, 0, 1, 2);
  auto* pViews = new QHBoxLayout;
  pViews->addWidget(m_pDiagramView);
  pViews->addWidget(m_pTableView);
  pViews->addStretch();
  pGrid->addLayout(pViews, 0, 2);
  // The diagram and the table share the same grid cells; UpdateControlStates shows one and hides
  // the other.
  pGrid->addWidget(m_pDiagram, 1, 2, 5, 1);
  pGrid->addWidget(m_pAreas, 1, 2, 5, 1);
  pGrid->setColumnStretch(2, 1);
  pGrid->setRowStretch(5, 1);
  PrepareDefinition();
  if (m_pDataFrame != nullptr) {
    m_astrCandidates = aeolyx_engine_lib::GetColumnIDs(m_pDataFrame->FindColumns(aeolyx_engine_lib::CColumnExpression(
        std::string(), aeolyx_engine_lib::STypeSubtypeKey{3, 1}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
        aeolyx_engine_lib::EColumnOriginFilter::ANY, aeolyx_engine_lib::EColumnSortOrder::HEIGHT_DESCENDING)));
  }
}

// The row list is a child widget, deleted by the QWidget base destructor after this class's part
// is gone. Clearing the pointer keeps it from calling back into a half-destroyed pane.
CSubdlgCCREWS::~CSubdlgCCREWS() { m_pSlices->m_pCallback = nullptr; }

void CSubdlgCCREWS::OnInitDialog() {
  m_pSlices->m_pCallback = this;
  m_pAreas->CreateGrid();
  FillSliceList();
  LoadControls();
  UpdateDiagram();
  UpdateAreaTable();
  UpdateControlStates();
  // The clicked and textEdited signals come from user actions only, so setChecked and text written
  // by LoadControls do not trigger these handlers.
  connect(m_pSimpleMean, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pCubeMean, &QRadioButton::clicked, this, [this] { OnControlChanged(); });
  connect(m_pHubHeight, &QLineEdit::textEdited, this, [this] { OnChangeTurbineSize(); });
  connect(m_pDiameter, &QLineEdit::textEdited, this, [this] { OnChangeTurbineSize(); });
  connect(m_pDiagramView, &QRadioButton::clicked, this, [this] { OnViewToggle(); });
  connect(m_pTableView, &QRadioButton::clicked, this, [this] { OnViewToggle(); });
}

// Runs its body once. Loading and then storing writes what the rows show into the definition, so a
// definition without inputs takes over the default sensors picked by FillSliceList, and sizes
// below the floors are raised.
void CSubdlgCCREWS::InitializeControls() {
  if (m_bInitialised) {
    return;
  }
  FillSliceList();
  LoadControls();
  StoreControls();
  for (int nRow = 0; nRow < m_pSlices->GetRowCount(); ++nRow) {
    // A row can report the ignore choice while its combo has no current item; selecting the entry
    // makes the combo show what was stored.
    if (m_pSlices->GetRowChoice(nRow) == kIgnoreOption && m_pSlices->GetRowCombo(nRow)->currentIndex() < 0) {
      m_pSlices->GetRowCombo(nRow)->SelectItemData(kIgnoreOption);
    }
  }
  UpdateControlStates();
  m_bInitialised = true;
}

void CSubdlgCCREWS::FillSliceList() {
  m_pSlices->Reset();
  if (m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *m_pDataFrame;
  std::vector<float> heights =
      aeolyx_engine_lib::CDataFrameQuery(&frame).GetDistinctHeights(m_astrCandidates, kSliceTolerance, true);
  std::sort(heights.begin(), heights.end(), std::greater<>());
  // Rows are added one by one so that the label column fits the labels.
  for (std::size_t nRow = 0; nRow < heights.size(); ++nRow) {
    std::vector<std::pair<std::string, int>> options{{"<ignore>", kIgnoreOption}};
    for (std::size_t n = 0; n < m_astrCandidates.size(); ++n) {
      const aeolyx_engine_lib::CDataColumn* pColumn = frame.FindColumnByID(m_astrCandidates[n]);
      // The comparison is strict: for a slice at 80 m a sensor at 80.3 m is offered, one at 80.5 m
      // is not.
      if (pColumn != nullptr && std::fabs(pColumn->GetHeightInMetres() - heights[nRow]) < kSliceTolerance) {
        options.emplace_back(pColumn->GetLabel(false), static_cast<int>(n));
      }
    }
    m_pSlices->AddRow(FormatSliceHeight(heights[nRow]), options);
    // Entry 0 is always the ignore option, so a second entry means that the slice has a sensor,
    // and the first one found becomes the default.
    if (options.size() > 1) {
      m_pSlices->GetRowCombo(static_cast<int>(nRow))->SelectItemData(options[1].second);
    }
  }
}

void CSubdlgCCREWS::SelectDefinitionColumns() {
  if (m_pDataFrame == nullptr) {
    return;
  }
  std::vector<int> indexes;
  for (const aeolyx_engine_lib::CDataColumn* pColumn : m_definition.GetInputColumns(*m_pDataFrame)) {
    const auto found = std::find(m_astrCandidates.begin(), m_astrCandidates.end(), pColumn->GetID());
    // An input that is not among the candidates is kept as -1. The vector is then not empty, so
    // rows without a match are set to ignore instead of keeping their default.
    indexes.push_back(found != m_astrCandidates.end() ? static_cast<int>(found - m_astrCandidates.begin()) : -1);
  }
  if (indexes.empty()) {
    return;
  }
  for (int nRow = 0; nRow < m_pSlices->GetRowCount(); ++nRow) {
    CComboBoxOfIntegers* pCombo = m_pSlices->GetRowCombo(nRow);
    // With the combo's signals blocked, nothing connected to it reacts while the rows are only
    // partly restored.
    const QSignalBlocker blocker(pCombo);
    bool bChosen = false;
    for (const int index : indexes) {
      // The first input that fits the row wins. If inputs 1 and 3 both lie in the 80 m slice and 1
      // comes first, the row shows 1, and the next store keeps only that one.
      if (!bChosen && index >= 0 && pCombo->findData(QVariant::fromValue<qlonglong>(index)) >= 0) {
        bChosen = pCombo->SelectItemData(index);
      }
    }
    if (!bChosen) {
      pCombo->setCurrentIndex(0);
    }
  }
}

void CSubdlgCCREWS::UpdateDiagram() {
  m_pDiagram->m_fHubHeight = m_definition.m_fHubHeight;
  m_pDiagram->m_fRotorDiameter = m_definition.m_fRotorDiameter;
  m_pDiagram->m_afHeights =
      m_pDataFrame != nullptr ? m_definition.GetSliceHeights(*m_pDataFrame) : std::vector<float>();
  m_pDiagram->Refresh();
  m_pDiagram->update();
}

void CSubdlgCCREWS::UpdateAreaTable() {
  if (m_pDataFrame == nullptr) {
    return;
  }
  CGridFormatterREWSAreas formatter(m_definition, *m_pDataFrame);
  m_pAreas->DisplayFormatter(formatter, false);
}

void CSubdlgCCREWS::UpdateControlStates() {
  m_pDiagram->setVisible(m_nView == 0);
  m_pAreas->setVisible(m_nView == 1);
  UpdateDiagram();
  m_pSlices->update();
  UpdateAreaTable();
}

void CSubdlgCCREWS::StoreControls() {
  m_definition.m_fHubHeight = AtLeast(ReadNumberField(*m_pHubHeight), kLowestHubHeight);
  m_definition.m_fRotorDiameter = AtLeast(ReadNumberField(*m_pDiameter), kSmallestDiameter);
  m_definition.m_bCubeMean = m_pCubeMean->isChecked();
  m_nView = m_pTableView->isChecked() ? 1 : 0;
  std::vector<std::string> ids;
  for (const int choice : m_pSlices->GetAllChoices()) {
    // Drops the ignore choice, which is -1, and guards the vector access: choices 0, -1 and 4 give
    // the IDs of candidates 0 and 4.
    if (choice >= 0 && choice < static_cast<int>(m_astrCandidates.size())) {
      ids.push_back(m_astrCandidates[static_cast<std::size_t>(choice)]);
    }
  }
  m_definition.ClearInputs();
  m_definition.AddInputColumnIDs(ids);
}

void CSubdlgCCREWS::LoadControls() {
  // While the user types, the fields must not be rewritten. Typing the 1 of 100 stores a hub
  // height of 5, and writing that back would replace the 1 before the next digit arrives.
  if (m_bLoadEdits) {
    WriteNumberField(*m_pHubHeight, m_definition.m_fHubHeight);
    WriteNumberField(*m_pDiameter, m_definition.m_fRotorDiameter);
  }
  m_pSimpleMean->setChecked(!m_definition.m_bCubeMean);
  m_pCubeMean->setChecked(m_definition.m_bCubeMean);
  m_pDiagramView->setChecked(m_nView == 0);
  m_pTableView->setChecked(m_nView == 1);
  SelectDefinitionColumns();
}

void CSubdlgCCREWS::OnChangeTurbineSize() {
  QWidget* pFocus = focusWidget();
  // Must come before FillSliceList, which throws the rows away; LoadControls then finds the user's
  // sensors in the definition.
  StoreControls();
  FillSliceList();
  m_bLoadEdits = false;
  LoadControls();
  m_bLoadEdits = true;
  UpdateControlStates();
  NotifyHost();
  if (pFocus != nullptr) {
    pFocus->setFocus();
  }
}

// The view is kept in m_nView and not in the definition, so the host is not notified.
void CSubdlgCCREWS::OnViewToggle() {
  StoreControls();
  UpdateControlStates();
}

void CSubdlgCCREWS::OnComboBoxListSelChange(int /*nRow*/) {
  // Selections made while the rows are first being filled must not be stored as if the user had
  // chosen them.
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
}

}  // namespace ui
