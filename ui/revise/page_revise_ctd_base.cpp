/*
 * Gives the tower distortion pages their common base and builds the results page, asking the
 * dialog for the frame on each call so that a page keeps no frame pointer of its own across a
 * change of dataset.
 */
#include "ui/revise/page_revise_ctd_base.h"

#include <QBoxLayout>
#include <QLabel>

#include "engine/model/column/data_column.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "grids/grid_formatted_data.h"
#include "widgets/control_ids.h"
#include "ui/revise/dlg_revise_correct_tower_distortion.h"

namespace ui {
namespace {

// The table is never wider than it needs to be read.
constexpr int kWidestResults = 900;

}  // namespace

CPageReviseCTDBase::CPageReviseCTDBase(CDlgReviseCorrectTowerDistortion& host, int nTemplateID)
    : CSmartPropertyPage(nTemplateID, nullptr), m_pHost(&host) {}

const aeolyx_engine_lib::CDataFrame* CPageReviseCTDBase::GetDataFrame() const {
  return m_pHost != nullptr ? m_pHost->GetFrame() : nullptr;
}

// A missing frame gives an empty text, while a column ID the frame does not know still gives a
// label, with nothing between the quotes: "'' shaded".
std::string CPageReviseCTDBase::GetShadedLabel(const std::string& columnID) const {
  const aeolyx_engine_lib::CDataFrame* pFrame = GetDataFrame();
  if (pFrame == nullptr) {
    return {};
  }
  const aeolyx_engine_lib::CDataColumn* pColumn = pFrame->FindColumnByID(columnID);
  const std::string label = pColumn != nullptr ? pColumn->GetLabel(false) : std::string();
  return "'" + label + "' shaded";
}

CPageReviseCTDResults::CPageReviseCTDResults(CDlgReviseCorrectTowerDistortion& host, int nTemplateID)
    : CPageReviseCTDBase(host, nTemplateID) {
  setWindowTitle(QStringLiteral("Results"));
  auto* pLayout = new QVBoxLayout(this);
  auto* pText = new QLabel("If you click OK, the current settings will produce the following results:", this);
  SetControlID(*pText, IDC_CTD_RESULTS_TEXT);
  pLayout->addWidget(pText);
  // The rows come from outside the page through GetGrid; a change of dataset does nothing to them
  // here.
  m_pGrid = new CGridFormattedData(this);
  SetControlID(*m_pGrid, IDC_CTD_RESULTS_GRID);
  m_pGrid->setMinimumSize(300, 150);
  m_pGrid->setMaximumWidth(kWidestResults);
  pLayout->addWidget(m_pGrid, 1);
}

}  // namespace ui
