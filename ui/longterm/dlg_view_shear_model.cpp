/*
 * Shows one frame's shear model in stages that depend on their order. The constructor makes the
 * controls and sets the dataset, filter and notes texts; GenerateProfiles fills m_caboodle;
 * OnInitDialog then feeds the plot and table from it and has the layers list generate its own
 * composite. LayoutControls places everything by hand, at the end of initialisation and on each
 * resize. The list's column widths are loaded on first initialisation and saved in the destructor.
 */
#include "ui/longterm/dlg_view_shear_model.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

#include "engine/model/filters/filter_description.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/shear_model.h"
#include "grids/formatters/wind_shear_caboodle_speed_tables.h"
#include "grids/grid_formatted_data.h"
#include "ui/plots/plot_wind_shear_profile.h"
#include "widgets/control_ids.h"
#include "widgets/lists/list_ctrl_shear_model_layers.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {

namespace {

constexpr const char* kWidthsSection = "UserInterface";
constexpr const char* kWidthsEntry = "ShearModelLayersListColumnWidths";
constexpr int kMargin = 7;

// Wrapping makes a label's height depend on its width, which is why LayoutControls asks the header
// for its height at a given width.
QLabel* MakeText(QWidget* pParent, int nID) {
  auto* pLabel = new QLabel(pParent);
  SetControlID(*pLabel, nID);
  pLabel->setWordWrap(true);
  pLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return pLabel;
}

}  // namespace

CDlgViewShearModel::CDlgViewShearModel(aeolyx_engine_lib::CDataFrame& frame, QWidget* pParent)
    : CHTMLHelpDialog(kTemplateID, pParent), m_frame(frame) {
  setWindowTitle("Shear Model");
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
  auto* pHeader = new QWidget(this);
  // LayoutControls looks the header up by this name among the direct children; if the names
  // differ, it returns early and places nothing.
  pHeader->setObjectName("header");
  auto* pForm = new QFormLayout(pHeader);
  pForm->setContentsMargins(0, 0, 0, 0);
  m_pDataset = MakeText(pHeader, kDatasetID);
  m_pFilter = MakeText(pHeader, kFilterID);
  m_pNotes = MakeText(pHeader, kNotesID);
  pForm->addRow("Dataset:", m_pDataset);
  pForm->addRow("Filter settings:", m_pFilter);
  pForm->addRow("Notes:", m_pNotes);

  m_pPlot = new CPlotWindShearProfile;
  m_pPlot->setParent(this);
  SetControlID(*m_pPlot, kPlotID);
  m_pTable = new CGridFormattedData(this);
  SetControlID(*m_pTable, kTableID);
  m_pLayers = new CListCtrlShearModelLayers(this);
  SetControlID(*m_pLayers, kLayersID);
  MakeButton(this, IDHELP, "Help");
  QPushButton* pClose = MakeButton(this, IDCANCEL, "Close");
  pClose->setDefault(true);
  connect(pClose, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumSize(utilities::TwipsToPixelsX(13000), utilities::TwipsToPixelsY(7000));
  resize(std::max(minimumWidth(), 1100), std::max(minimumHeight(), 640));

  const std::string description = m_frame.GetDescription();
  m_pDataset->setText(QString::fromStdString(description));
  const aeolyx_engine_lib::CShearModel& model = m_frame.GetShearModel();
  const std::string filter = model.GetFilterCriteria() != nullptr
                                 ? aeolyx_engine_lib::DescribeFilterCriteria(*model.GetFilterCriteria(), m_frame, false)
                                 : std::string();
  m_pFilter->setText(QString::fromStdString(filter.empty() ? "<none>" : filter));
  m_pNotes->setText(QString::fromStdString(model.m_sNotes));
}

CDlgViewShearModel::~CDlgViewShearModel() {
  // While the flag is set, OnInitDialog has not inserted the columns, so there are no widths to
  // save. The list is a child widget and is deleted only after this body.
  if (!m_pLayers->m_bFirstInit) {
    m_pLayers->SaveColumnWidths(kWidthsSection, kWidthsEntry);
  }
}

// OnInitDialog takes m_caboodle as it finds it, so this has to run first.
void CDlgViewShearModel::GenerateProfiles() { m_caboodle.GenerateVizadivas(m_frame); }

int CDlgViewShearModel::GetTableWidth(int nClientWidth) {
  // A client width of 1000 gives 1978 / 3 = 659, rounded down. From 1241 on, twice reaches 2460
  // and the result stays at 820, without a jump.
  const int twice = 2 * (nClientWidth - 11);
  return twice < 2460 ? twice / 3 : 820;
}

bool CDlgViewShearModel::OnInitDialog() {
  CHTMLHelpDialog::OnInitDialog();
  // The columns are inserted once, even if initialisation runs again. Their widths can be loaded
  // only after that, and clearing the flag lets the destructor save them.
  if (m_pLayers->m_bFirstInit) {
    m_pLayers->InsertColumns();
    m_pLayers->SetupHeaderAndStyles(1, false);
    m_pLayers->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pLayers->LoadColumnWidths(kWidthsSection, kWidthsEntry);
    m_pLayers->m_bFirstInit = false;
  }
  m_pPlot->RemoveAllSeries();
  m_pPlot->SetData(m_caboodle, -1);
  m_pPlot->Refresh();
  {
    CGridFormatterWindShearProfileCompositeCaboodleSpeeds formatter(&m_caboodle);
    m_pTable->DisplayFormatter(formatter, false);
    m_pTable->FitShownColumns(formatter);
  }
  m_pLayers->m_composite.Generate(m_frame, m_frame.GetShearModel());
  m_pLayers->FillFromComposite(m_frame);
  LayoutControls();
  return false;
}

void CDlgViewShearModel::resizeEvent(QResizeEvent* pEvent) {
  CHTMLHelpDialog::resizeEvent(pEvent);
  LayoutControls();
}

void CDlgViewShearModel::LayoutControls() {
  auto* pHeader = findChild<QWidget*>("header", Qt::FindDirectChildrenOnly);
  QWidget* pClose = FindControlAs<QWidget>(*this, IDCANCEL);
  QWidget* pHelp = FindControlAs<QWidget>(*this, IDHELP);
  if (pHeader == nullptr || pClose == nullptr || pHelp == nullptr) {
    return;
  }
  const int nWidth = width();
  const int nHeight = height();
  const int nHeaderWidth = nWidth - 2 * kMargin;
  const int nHeaderHeight = pHeader->layout()->hasHeightForWidth() ? pHeader->layout()->heightForWidth(nHeaderWidth)
                                                                      : pHeader->sizeHint().height();
  pHeader->setGeometry(kMargin, kMargin, nHeaderWidth, nHeaderHeight);
  const QSize closeSize = pClose->sizeHint();
  pClose->setGeometry(nWidth - 4 - closeSize.width(), nHeight - 4 - closeSize.height(), closeSize.width(),
                      closeSize.height());
  pHelp->setGeometry(kMargin, pClose->y(), pHelp->sizeHint().width(), closeSize.height());
  const int nTop = kMargin + nHeaderHeight + 6;
  const int nBottom = pClose->y() - 2;
  // Of 400 pixels between header and buttons, plot and table get 300 and the list 95, after a gap
  // of 5.
  const int nViewsHeight = static_cast<int>(0.75 * (nBottom - nTop));
  const int nTableWidth = GetTableWidth(nWidth);
  // The 22 is the left margin of 7, the gap of 3 before the table and 12 left free at the right.
  const int nPlotWidth = nWidth - 22 - nTableWidth;
  m_pPlot->setGeometry(kMargin, nTop, nPlotWidth, nViewsHeight);
  m_pTable->setGeometry(kMargin + nPlotWidth + 3, nTop, nTableWidth, nViewsHeight);
  const int nListTop = nTop + nViewsHeight + 5;
  // QRect::right() is left + width - 1; the + 1 brings the list's right edge level with the
  // table's.
  m_pLayers->setGeometry(kMargin, nListTop, m_pTable->geometry().right() + 1 - kMargin, nBottom - nListTop);
}

}  // namespace ui
