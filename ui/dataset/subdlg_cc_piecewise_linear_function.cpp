/*
 * Edits a piecewise linear function as rows of x and y and plots the points that the definition
 * holds. Points move between m_definition and the grid by way of m_afX and m_afY, the two vectors
 * to which the grid's columns are bound. A changed cell or source column runs OnDataChanged, which
 * stores, updates, tells the host and redraws. The plot reads the definition, so it shows what was
 * stored and not necessarily what was typed.
 */
#include "ui/dataset/subdlg_cc_piecewise_linear_function.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "grids/array_grid.h"
#include "plotting/curvilinear_settings.h"
#include "plotting/plot_curvilinear.h"
#include "plotting/rectangular_settings.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"

namespace ui {
namespace {

constexpr int kGridRows = 1000;
constexpr int kXColumnWidth = 60;
// The lowest byte is red: 0xEA is 234, 0xCE is 206 and 0xD2 is 210.
constexpr platform::ColorRef kFunctionColour = 0x00D2CEEA;  // RGB(234, 206, 210)

}  // namespace

CSubdlgCCPiecewiseLinearFunction::CSubdlgCCPiecewiseLinearFunction(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
    ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbSource(new CComboBoxOfColumns(this)),
      m_pGrid(new CArrayGrid(this)),
      m_pPlot(new plotting::MPlotCurvilinear(this)) {
  SetControlID(*m_pcmbSource, kSourceComboID);
  SetControlID(*m_pGrid, kGridID);
  SetControlID(*m_pPlot, kPlotID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(new QLabel(QStringLiteral("Original data column"), this), 0, 0);
  pGrid->addWidget(m_pcmbSource, 0, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Points defining function:"), this), 1, 0);
  pGrid->addWidget(new QLabel(QStringLiteral("Resulting function:"), this), 1, 1);
  pGrid->addWidget(m_pGrid, 2, 0);
  pGrid->addWidget(m_pPlot, 2, 1);
  pGrid->setColumnStretch(1, 2);
  pGrid->setColumnStretch(0, 1);
  pGrid->setRowStretch(2, 1);
  PrepareDefinition();
  plotting::MPlotRectangularSettings& texts = m_pPlot->GetRectangularSettings();
  texts.m_astrDefaultTexts[plotting::TEXT_TITLE] = "Piecewise Linear Function";
  texts.m_astrDefaultTexts[plotting::TEXT_X_TITLE] = "Original Data Column";
  texts.m_astrDefaultTexts[plotting::TEXT_Y_TITLE] = "New Column";
  m_pPlot->SetAutoAxisTitles(false);
  m_pPlot->GetSettings().m_fontSizes = plotting::MPlotSettings::CFontSizeSetting(12, 11, 10, 12, 11);
  m_pPlot->GetCurvilinearSettings().SetAllChannelsMarkerSize(3);
  // The grid receives the addresses of the vectors, so m_afX and m_afY must stay the same objects
  // while the grid is in use; assigning new contents to them is fine.
  m_pGrid->AddColumn(QStringLiteral("x"), QString(), 3, &m_afX);
  m_pGrid->AddColumn(QStringLiteral("y"), QString(), 3, &m_afY);
  m_pGrid->m_nRowCount = kGridRows;
  // Blank cells above a column's last value are read too; the columns are
  // cut to the shorter one.
  m_pGrid->m_bKeepEmptyCells = true;
  m_pGrid->m_bEqualLengths = true;
  m_pGrid->SetOwner(this);
}

// The grid is a child widget and is deleted by the QWidget base destructor, after this class's
// members are gone. Clearing the owner first keeps a late grid callback from reaching a
// half-destroyed pane.
CSubdlgCCPiecewiseLinearFunction::~CSubdlgCCPiecewiseLinearFunction() { m_pGrid->SetOwner(nullptr); }

void CSubdlgCCPiecewiseLinearFunction::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    FillWithUserColumns(*m_pcmbSource, *m_pDataFrame);
  }
  m_pGrid->CreateGrid();
  // Column 0 is given its width and listed as fixed before the fit, so the order of these three
  // calls matters.
  m_pGrid->m_aiFixedWidthColumns = {0};
  m_pGrid->SetColumnWidth(0, kXColumnWidth);
  m_pGrid->FitColumnsToWidth(1, 1);
  UpdateControlStates();
  RedrawFunctionPlot();
  connect(m_pcmbSource, &QComboBox::activated, this, [this] { OnDataChanged(); });
}

void CSubdlgCCPiecewiseLinearFunction::PrepareControls() {
  m_afX = m_definition.GetXValues();
  m_afY = m_definition.GetYValues();
}

void CSubdlgCCPiecewiseLinearFunction::OnGridCellChanged(int /*nRow*/, int /*nCol*/) { OnDataChanged(); }

void CSubdlgCCPiecewiseLinearFunction::OnDataChanged() {
  if (m_bInitialised) {
    // Storing comes first so that the update, the host and the redraw below all meet the new
    // definition. Before initialisation only the redraw takes place.
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
  RedrawFunctionPlot();
}

void CSubdlgCCPiecewiseLinearFunction::StoreControls() {
  // Without this guard an early call would overwrite the definition's source column and points
  // from controls that are not filled yet.
  if (!m_bInitialised) {
    return;
  }
  // True brings the grid's cells into m_afX and m_afY, so it must precede SetPoints; LoadControls
  // passes false for the opposite direction.
  m_pGrid->ExchangeData(true);
  m_definition.SetFirstSourceColumnID(m_pcmbSource->GetSelectedColumnKey().m_sColumnID);
  // Rows that do not make 2 to 10,000 whole points keep the last function.
  m_definition.SetPoints(m_afX, m_afY);
}

void CSubdlgCCPiecewiseLinearFunction::LoadControls() {
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbSource, *m_pDataFrame, m_definition.GetFirstSourceColumn(*m_pDataFrame), false);
  }
  m_afX = m_definition.GetXValues();
  m_afY = m_definition.GetYValues();
  // The vectors are refreshed in any case, but they are pushed into the cells only once the grid
  // has a window.
  if (m_pGrid->HasWindow()) {
    m_pGrid->ExchangeData(false);
  }
}

void CSubdlgCCPiecewiseLinearFunction::RedrawFunctionPlot() {
  // The old series must go first, or each redraw would add another curve on top of the previous
  // ones.
  m_pPlot->RemoveAllSeries();
  m_pPlot->AddXYSeries(m_definition.GetXValues(), m_definition.GetYValues(), kFunctionColour, "Y", std::string(), true,
                       plotting::STYLE_LINE_AND_MARKERS, false);
  m_pPlot->GetCurvilinearSettings().SetAllChannelsLineStyle(1);
  m_pPlot->Refresh();
  // The plot's geometry is in this pane's coordinates, which is what the pane's own update
  // expects.
  update(m_pPlot->geometry());
}

}  // namespace ui
