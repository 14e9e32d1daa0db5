#include "ui/analysis/dlg_analyze.h"

#include <QButtonGroup>
#include <QEvent>
#include <QRadioButton>
#include <algorithm>

#include "engine/model/filters/counting_grid_note.h"
#include "engine/model/filters/filter_criteria.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/model/workbook/workbook.h"
#include "engine/vocabulary/columns/tri_key.h"
#include "ui/analysis/filter_reach.h"
#include "widgets/control_ids.h"
#include "widgets/panes/subdlg_filter_settings.h"
#include "widgets/program_icons.h"
#include "widgets/utilities/ui_utilities.h"

namespace ui {
namespace {

// The least room the results keep beside the left column.
constexpr int kLeastResultsWidth = 200;

}  // namespace

bool CDlgAnalyze::event(QEvent* pEvent) {
  // The filter panel asks for it when its texts need another width.
  if (pEvent->type() == QEvent::LayoutRequest) {
    LayoutControls();
  }
  return CDlgWorkbookFiltered::event(pEvent);
}

void CDlgAnalyze::ShowFilterReachInPanel() {
  CSubdlgFilterSettings* pPanel = GetFilterSubdialog();
  const aeolyx_engine_lib::CFilterCriteria* pCriteria = GetFilterCriteria();
  if (pPanel == nullptr || pCriteria == nullptr) {
    return;
  }
  // Every column of each dataset analysed (of the one the filter serves
  // too, where a window analyses one: a window of no step says why): a
  // dataset keeps a step while one of its columns does, and the search
  // stops at the first that does.
  const std::vector<std::string> analysed =
      m_nDatasetSelectionState == ALL_DATASETS ? GetDatasetIDsToAnalyze() : std::vector{GetFilterDatasetID()};
  std::vector<aeolyx_engine_lib::TriKey> keys;
  for (const std::string& datasetID : analysed) {
    if (const aeolyx_engine_lib::CDataset* pDataset = m_pWorkbook->GetDataset(datasetID)) {
      for (const std::string& columnID : pDataset->m_pDataFrame->GetColumnIDs()) {
        keys.push_back({datasetID, "", columnID});
      }
    }
  }
  // A dataset counted on another grid the filter names is told too: every
  // table of the window counts its steps there.
  std::string note = DescribeFilterReach(*m_pWorkbook, *pCriteria, keys, GetDatasetsWithoutResult());
  const std::string grid = DescribeCountingGridOfTables(*pCriteria);
  note += (note.empty() || grid.empty() ? "" : " ") + grid;
  pPanel->ShowReachNote(note);
}

std::string CDlgAnalyze::DescribeCountingGridOfTables(const aeolyx_engine_lib::CFilterCriteria& criteria) const {
  return aeolyx_engine_lib::DescribeCountingGrid(*m_pWorkbook, criteria, GetDatasetIDsCounted());
}

void CDlgAnalyze::SetMinimumSizeInTwips(int nWidthTwips, int nHeightTwips) {
  m_sizeTwipsMinimum = QSize(utilities::TwipsToPixelsX(nWidthTwips), utilities::TwipsToPixelsY(nHeightTwips));
  setMinimumSize(minimumSize().expandedTo(m_sizeTwipsMinimum));
}

int CDlgAnalyze::FitLeftColumn() {
  if (m_pFoundFilterPlaceholder == nullptr) {
    m_pFoundFilterPlaceholder = FindControl(*this, IDC_FILTER_PLACEHOLDER);
  }
  QWidget* pPlaceholder = m_pFoundFilterPlaceholder;
  const bool bPanel = m_upSubdlgFilterSettings != nullptr && m_upSubdlgFilterSettings->IsCreated() &&
                      pPlaceholder != nullptr && pPlaceholder != m_upSubdlgFilterSettings.get();
  const int nPanelRight = bPanel ? pPlaceholder->x() + m_upSubdlgFilterSettings->sizeHint().width() : 0;
  const int nRight = std::max(m_leftColumn.Fit(nPanelRight), nPanelRight);
  int nPanelBottom = 0;
  if (bPanel) {
    const QRect panel = m_upSubdlgFilterSettings->geometry();
    const int nPanelHeight = std::max(panel.height(), m_upSubdlgFilterSettings->sizeHint().height());
    m_upSubdlgFilterSettings->setGeometry(pPlaceholder->x(), panel.y(), pPlaceholder->width(), nPanelHeight);
    nPanelBottom = panel.y() + nPanelHeight;
  }
  setMinimumSize(m_sizeTwipsMinimum.expandedTo(QSize(nRight + kLeastResultsWidth, nPanelBottom)));
  return nRight;
}

void CDlgAnalyze::ExtendFilterPanelToBottom() {
  if (m_upSubdlgFilterSettings == nullptr || !m_upSubdlgFilterSettings->IsCreated()) {
    return;
  }
  QRect panel = m_upSubdlgFilterSettings->geometry();
  if (panel.bottom() != height() - 1) {
    panel.setBottom(height() - 1);
    m_upSubdlgFilterSettings->setGeometry(panel);
  }
}

void CDlgAnalyze::CreateFormatSwitch(bool bPictures) {
  m_pradGraphical = new QRadioButton(this);
  m_pradTabular = new QRadioButton(this);
  SetControlID(*m_pradGraphical, IDC_FORMAT_GRAPHICAL);
  SetControlID(*m_pradTabular, IDC_FORMAT_TABULAR);
  if (bPictures) {
    m_pradGraphical->setToolTip(QStringLiteral("G"));
    m_pradTabular->setToolTip(QStringLiteral("T"));
    m_pradGraphical->setIcon(LoadProgramIcon(IDI_FORMAT_GRAPHICAL));
    m_pradTabular->setIcon(LoadProgramIcon(IDI_FORMAT_TABULAR));
  } else {
    m_pradGraphical->setText(QStringLiteral("G"));
    m_pradTabular->setText(QStringLiteral("T"));
  }
  auto* pGroup = new QButtonGroup(this);
  pGroup->addButton(m_pradGraphical, GRAPHICAL);
  pGroup->addButton(m_pradTabular, TABULAR);
  m_pradGraphical->setChecked(m_nFormat == GRAPHICAL);
  m_pradTabular->setChecked(m_nFormat == TABULAR);
  connect(pGroup, &QButtonGroup::idClicked, this, [this](int nFormat) {
    m_nFormat = nFormat;
    OnFormatChanged();
  });
}

}  // namespace ui
