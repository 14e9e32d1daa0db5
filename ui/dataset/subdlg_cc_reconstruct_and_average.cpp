/*
 * Edits a definition that fills gaps in two columns by a regression per sector and averages them,
 * and previews that regression as a graph or a table. A change runs OnChanged, which stores the
 * controls, tells the host, refills the second column list if needed and runs the regression
 * again. Both previews are fed from the one m_pRegression. The definition is the source for the
 * lists, the regression and LoadControls, so StoreControls has to come before them.
 */
#include "ui/dataset/subdlg_cc_reconstruct_and_average.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "engine/analysis/statistics/comparisons/vizadiva_regression_by_sector.h"
#include "engine/model/column/data_column.h"
#include "engine/model/flags/flag_manager.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "grids/formatters/sector_ratio_tables.h"
#include "grids/grid_formatted_data.h"
#include "platform/wait_cursor.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/combos/combo_box_of_sectors.h"
#include "widgets/control_ids.h"
#include "widgets/controls/rot_bevel_line.h"
#include "ui/dataset/subdlg_cc_column_choice.h"
#include "ui/dataset/subdlg_cc_fields.h"
#include "ui/plots/plot_regression_by_sector.h"

namespace ui {
namespace {

// Upper limit handed to the sector combo box when it is filled.
constexpr int kMostSectors = 360;
// Red 255, green 220, blue 220 behind the sectors below a requirement.
constexpr platform::ColorRef kBelowRequirement = 0x00DCDCFF;

}  // namespace

CSubdlgCCReconstructAndAverage::CSubdlgCCReconstructAndAverage(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
    ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbFirst(new CComboBoxOfColumns(this)),
      m_pcmbSecond(new CComboBoxOfColumns(this)),
      m_pcmbSectors(new CComboBoxOfSectors(this)),
      m_pDirectionLabel(new QLabel(QStringLiteral("with sectors defined by:"), this)),
      m_pcmbDirection(new CComboBoxOfColumns(this)),
      m_pOccurrences(new QLineEdit(this)),
      m_pMinimumR2(new QLineEdit(this)),
      m_pShadingNote(new QLabel(this)),
      m_pGraphView(new QRadioButton(QStringLiteral("G"), this)),
      m_pTableView(new QRadioButton(QStringLiteral("T"), this)),
      m_pPlot(new CPlotRegressionBySector),
      m_pTable(new CGridFormattedData(this)),
      m_pRegression(std::make_unique<aeolyx_engine_lib::CVizadivaRegressionBySector>()) {
  // The plot is constructed without a parent, unlike the other widgets, so it is attached here;
  // from then on the pane deletes it.
  m_pPlot->setParent(this);
  SetControlID(*m_pcmbFirst, kFirstComboID);
  SetControlID(*m_pcmbSecond, kSecondComboID);
  SetControlID(*m_pcmbSectors, kSectorsComboID);
  SetControlID(*m_pDirectionLabel, kDirectionLabelID);
  SetControlID(*m_pcmbDirection, kDirectionComboID);
  SetControlID(*m_pOccurrences, kOccurrencesID);
  SetControlID(*m_pMinimumR2, kMinimumR2ID);
  SetControlID(*m_pShadingNote, kShadingNoteID);
  SetControlID(*m_pGraphView, kGraphViewID);
  SetControlID(*m_pTableView, kTableViewID);
  SetControlID(*m_pPlot, kPlotID);
  SetControlID(*m_pTable, kTableID);
  // Limits what can be typed, not what LoadControls sets; the upper bound fits a 32-bit int.
  m_pOccurrences->setValidator(new QIntValidator(0, 1'000'000'000, m_pOccurrences));
  m_pOccurrences->setAlignment(Qt::AlignRight);
  m_pMinimumR2->setAlignment(Qt::AlignRight);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Reconstruct missing/invalid data in, and calculate average of:"), this),
                   0, 0, 1, 2);
  pGrid->addWidget(m_pcmbFirst, 1, 0, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("and:"), this), 2, 0);
  pGrid->addWidget(m_pcmbSecond, 3, 0, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("using TLS regression in"), this), 4, 0);
  auto* pSectors = new QHBoxLayout;
  pSectors->addWidget(m_pcmbSectors);
  pSectors->addWidget(new QLabel(QStringLiteral("sectors"), this));
  pGrid->addLayout(pSectors, 4, 1);
  pGrid->addWidget(m_pDirectionLabel, 5, 0);
  pGrid->addWidget(m_pcmbDirection, 5, 1);
  auto* pRequirements = new cdxCRotBevelLine(this);
  pRequirements->setText(QStringLiteral("Requirements for reconstruction"));
  pGrid->addWidget(pRequirements, 6, 0, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("Minimum occurrences"), this), 7, 0);
  pGrid->addWidget(m_pOccurrences, 7, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Minimum R2"), this), 8, 0);
  pGrid->addWidget(m_pMinimumR2, 8, 1);
  auto* pNote = new QLabel(
      QStringLiteral("Notes: These regression results include tower-shaded data*. This process will reconstruct "
                     "speeds that are missing or invalid, but not shaded, in time steps in which the other "
                     "anemometer reports valid or tower-shaded speeds."),
      this);
  pNote->setWordWrap(true);
  pGrid->addWidget(pNote, 9, 0, 1, 2);
  pGrid->addWidget(m_pShadingNote, 10, 0, 1, 2);
  auto* pViews = new QHBoxLayout;
  pViews->addWidget(new QLabel(QStringLiteral("Format"), this));
  pViews->addWidget(m_pGraphView);
  pViews->addWidget(m_pTableView);
  pViews->addStretch();
  pGrid->addLayout(pViews, 0, 2);
  // The plot and the table share the same layout cells. UpdateControlStates shows exactly one of
  // them at a time.
  pGrid->addWidget(m_pPlot, 1, 2, 10, 1);
  pGrid->addWidget(m_pTable, 1, 2, 10, 1);
  pGrid->setColumnStretch(2, 1);
  pGrid->setRowStretch(11, 1);
  // Must stay last: PrepareControls fills combo boxes and hands results to the table and the plot,
  // so they all have to exist by then.
  PrepareDefinition();
}

// Defined here, where CVizadivaRegressionBySector is a complete type, as deleting m_pRegression
// requires.
CSubdlgCCReconstructAndAverage::~CSubdlgCCReconstructAndAverage() = default;

void CSubdlgCCReconstructAndAverage::OnInitDialog() {
  // The grid is created and the lists are filled before LoadControls, which can only select
  // entries that are already there. The signals are connected last, so the first load does not
  // start a regression.
  m_pTable->CreateGrid();
  if (m_pDataFrame != nullptr) {
    m_pcmbDirection->FillFromDataFrame(*m_pDataFrame,
                                       MakeColumnQuery(5, 1, aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                                       aeolyx_engine_lib::EColumnSortOrder::NONE));
    m_pShadingNote->setText(QString::fromStdString(
        "*The tower shading flag is '" + m_pDataFrame->GetFlagManager().GetSpecialPurposeFlagIDs().m_idTowerShading +
        "'."));
  }
  FillColumnList(true);
  FillColumnList(false);
  m_pcmbSectors->Fill(kMostSectors, false);
  LoadControls();
  UpdateControlStates();
  // A new first column changes what the second list is built from, so that list is refilled and
  // the controls are loaded again.
  connect(m_pcmbFirst, &QComboBox::activated, this, [this] { OnChanged(true, true); });
  connect(m_pcmbSecond, &QComboBox::activated, this, [this] { OnChanged(false, true); });
  connect(m_pcmbSectors, &QComboBox::activated, this, [this] { OnChanged(false, false); });
  connect(m_pcmbDirection, &QComboBox::activated, this, [this] { OnChanged(false, false); });
  // The two edits do not ask for a reload, because LoadControls would rewrite the text while it is
  // being typed. Each change of the text does run the regression again.
  connect(m_pOccurrences, &QLineEdit::textChanged, this, [this] { OnChanged(false, false); });
  connect(m_pMinimumR2, &QLineEdit::textChanged, this, [this] { OnChanged(false, false); });
  connect(m_pGraphView, &QRadioButton::clicked, this, [this] { OnViewToggle(); });
  connect(m_pTableView, &QRadioButton::clicked, this, [this] { OnViewToggle(); });
}

void CSubdlgCCReconstructAndAverage::PrepareControls() {
  FillColumnList(true);
  FillColumnList(false);
  // The preview is computed from the definition, so it can be shown before any control has been
  // stored.
  UpdateRegression();
}

void CSubdlgCCReconstructAndAverage::FillColumnList(bool bFirst) {
  if (m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *m_pDataFrame;
  const aeolyx_engine_lib::CDataset* pDataset = frame.GetDataset();
  // Without a dataset that belongs to a workbook the combo box is left as it was, not emptied.
  if (pDataset == nullptr || pDataset->m_pWorkbook == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CColumnExpression query(
      frame.GetDatasetID(), aeolyx_engine_lib::STypeSubtypeKey{3, 1}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
      aeolyx_engine_lib::EColumnOriginFilter::STATIC_OR_USER_GENERATED,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  const std::vector<aeolyx_engine_lib::CDataColumn*> inputs = m_definition.GetInputColumns(frame);
  // Only the second list needs to know the first input. It is read from the definition, not from
  // the first combo box, so a new choice must be stored before this list is refilled.
  const aeolyx_engine_lib::CDataColumn* pFirst = !bFirst && !inputs.empty() ? inputs.front() : nullptr;
  std::vector<aeolyx_engine_lib::CDataColumn*> columns = aeolyx_engine_lib::CColumnFinderDF(&frame).FindColumns(query);
  // A choice is stored as a column ID and looked up again in this frame, so columns the frame
  // cannot find by their ID are dropped before they are offered.
  std::erase_if(columns,
                [&frame](const aeolyx_engine_lib::CDataColumn* p) { return frame.FindColumnByID(p->GetID()) == nullptr; });
  OfferColumns(bFirst ? *m_pcmbFirst : *m_pcmbSecond, frame, columns, pFirst);
}

void CSubdlgCCReconstructAndAverage::UpdateRegression() {
  if (m_pDataFrame == nullptr) {
    return;
  }
  // Shows the wait cursor until the function returns, as the regression may take noticeable time.
  const platform::CWaitCursor wait;
  // The same result object is used for every run, so the previous sectors are cleared first.
  m_pRegression->Reset();
  m_definition.RunRegressionBySector(*m_pDataFrame, *m_pRegression);
  CGridFormatterRegressionBySector formatter(*m_pRegression, kBelowRequirement);
  // Both views are refreshed although one is hidden, which lets OnViewToggle switch between them
  // without another regression.
  m_pTable->DisplayFormatter(formatter, false);
  m_pPlot->SetData(*m_pRegression);
}

void CSubdlgCCReconstructAndAverage::UpdateControlStates() {
  // With no direction column to choose from, the label and its combo box are greyed out together.
  const bool bDirections = m_pcmbDirection->count() > 0;
  m_pDirectionLabel->setEnabled(bDirections);
  m_pcmbDirection->setEnabled(bDirections);
  // View 1 is the table; any other value shows the graph, so one of the two is visible whatever
  // m_nView holds.
  m_pPlot->setVisible(m_nView != 1);
  m_pTable->setVisible(m_nView == 1);
  m_pPlot->update();
}

void CSubdlgCCReconstructAndAverage::StoreControls() {
  const double minimumR2 = ReadNumberField(*m_pMinimumR2);
  m_definition.SetFirstSourceColumnID(m_pcmbFirst->GetSelectedColumnKey().m_sColumnID);
  m_definition.SetSecondColumnID(m_pcmbSecond->GetSelectedColumnKey().m_sColumnID);
  m_definition.SetDirectionColumnID(m_pcmbDirection->GetSelectedColumnKey().m_sColumnID);
  // -1 stands for no sector count selected and is stored as such.
  std::int64_t sectors = -1;
  m_definition.m_iNumSectors = m_pcmbSectors->GetSelectedItemData(sectors) ? static_cast<std::int32_t>(sectors) : -1;
  // Occurrences that are no integer (an emptied edit) keep the stored ones.
  bool bInteger = false;
  const int nOccurrences = m_pOccurrences->text().toInt(&bInteger);
  if (bInteger) {
    m_definition.m_iMinOccurrences = nOccurrences;
  }
  m_definition.m_fMinR2 = static_cast<float>(minimumR2);
  // The view is state of the pane and not of the definition, but it is read here so that
  // OnViewToggle can rely on StoreControls.
  m_nView = m_pTableView->isChecked() ? 1 : 0;
}

void CSubdlgCCReconstructAndAverage::LoadControls() {
  {
    // Setting the text would raise textChanged and run OnChanged, which would store half-loaded
    // controls and start another regression.
    const QSignalBlocker blocker(m_pOccurrences);
    m_pOccurrences->setText(QString::number(m_definition.m_iMinOccurrences));
  }
  WriteNumberField(*m_pMinimumR2, m_definition.m_fMinR2);
  // The two buttons exclude each other as siblings, and Qt ignores unchecking the one that is
  // checked; checking the other is what releases it. setChecked does not raise clicked, so
  // OnViewToggle is not called.
  m_pGraphView->setChecked(m_nView == 0);
  m_pTableView->setChecked(m_nView == 1);
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbFirst, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_FIRST_SOURCE), false);
    SelectInputColumn(*m_pcmbSecond, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_SECOND_SOURCE), false);
    SelectInputColumn(*m_pcmbDirection, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_DIRECTION), false);
  }
  // Restores the stored count by its item data, the same value that StoreControls reads, and not
  // by its position in the list.
  m_pcmbSectors->SelectItemData(m_definition.m_iNumSectors);
}

void CSubdlgCCReconstructAndAverage::OnChanged(bool bRefillSecond, bool bLoad) {
  // Remembers which child had the focus, because refilling, disabling or hiding controls below can
  // move it. It is given back at the end, so the user can go on typing.
  QWidget* pFocus = focusWidget();
  if (m_bInitialised) {
    // The choices go into the definition first, since the refill and the regression below read
    // only from there. Before initialisation this step is skipped and the preview follows the
    // definition as it stands.
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
  if (bRefillSecond) {
    // Refilling can lose the selection in the second combo box; the load further down selects the
    // stored column again.
    FillColumnList(false);
  }
  UpdateRegression();
  if (bLoad) {
    LoadControls();
  }
  // Repeated because the load may have changed the controls since the first update.
  UpdateControlStates();
  if (pFocus != nullptr) {
    pFocus->setFocus();
  }
}

void CSubdlgCCReconstructAndAverage::OnViewToggle() {
  // Storing moves the chosen button into m_nView, which UpdateControlStates then applies. It
  // writes the other controls to the definition as well, but neither the host is told nor the
  // regression run.
  StoreControls();
  UpdateControlStates();
}

}  // namespace ui
