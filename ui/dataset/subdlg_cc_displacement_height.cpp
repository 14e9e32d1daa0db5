/*
 * Shows in words how the dataset's displacement height varies and, where it varies by direction
 * sector, which column decides the sector. The pane has no input: its texts are built from the
 * settings in the frame's metadata each time UpdateControlStates runs, and its load and store do
 * nothing. The settings are only read, never changed here.
 */
#include "ui/dataset/subdlg_cc_displacement_height.h"

#include <QGridLayout>
#include <QLabel>

#include "engine/model/frame/data_frame.h"
#include "engine/vocabulary/site/displacement_height_settings.h"
#include "widgets/control_ids.h"

namespace ui {

CSubdlgCCDisplacementHeight::CSubdlgCCDisplacementHeight(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
    ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pVariation(new QLabel(QStringLiteral("Displacement height varies by something."), this)),
      m_pDirection(new QLabel(QStringLiteral("Direction sector is determined by the primary direction column."), this)) {
  // The texts given to these two labels above are placeholders that UpdateControlStates replaces;
  // without a data frame they stay as they are.
  SetControlID(*m_pVariation, kVariationTextID);
  SetControlID(*m_pDirection, kDirectionTextID);
  auto* pGrid = new QGridLayout(this);
  pGrid->addWidget(m_pVariation, 0, 0);
  pGrid->addWidget(m_pDirection, 1, 0);
  auto* pExplanation = new QLabel(
      QStringLiteral("This data column will contain the displacement height in each time step. Aeolyte "
                     "automatically adds a displacement height calculated column to any dataset for which the "
                     "displacement height is not constant."),
      this);
  // Without wrapping, this long sentence would force the pane to the width of a single line.
  pExplanation->setWordWrap(true);
  pGrid->addWidget(pExplanation, 2, 0);
  pGrid->setRowStretch(3, 1);
  PrepareDefinition();
}

void CSubdlgCCDisplacementHeight::OnInitDialog() { UpdateControlStates(); }

void CSubdlgCCDisplacementHeight::UpdateControlStates() {
  if (m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDisplacementHeightSettings& settings =
      m_pDataFrame->GetMetadata().m_displacementHeightSettings;
  using aeolyx_engine_lib::EDisplacementHeightVariation;
  // Month and sector are tested by name, and every other value of the setting is described as
  // constant.
  m_pVariation->setText(settings.m_eVariation == EDisplacementHeightVariation::VARIES_BY_MONTH
                            ? QStringLiteral("Displacement height varies by month.")
                        : settings.m_eVariation == EDisplacementHeightVariation::VARIES_BY_SECTOR
                            ? QStringLiteral("Displacement height varies by direction sector.")
                            : QStringLiteral("Displacement height is constant."));
  // An empty ID means the primary direction column. An ID that the frame cannot find is still
  // quoted: 'Dir80' gives "Direction sector is determined by 'Dir80', which is not a valid column
  // ID."
  std::string text = "Direction sector is determined by ";
  if (!settings.m_sDirectionColumnId.empty()) {
    text += "'" + settings.m_sDirectionColumnId + "'";
    if (m_pDataFrame->FindColumnByID(settings.m_sDirectionColumnId) == nullptr) {
      text += ", which is not a valid column ID.";
    }
  } else {
    text += "the primary direction column.";
  }
  m_pDirection->setText(QString::fromStdString(text));
  // The sentence is built in every case but matters only for variation by sector. A hidden widget
  // takes no room in the grid, so the explanation moves up.
  m_pDirection->setVisible(settings.m_eVariation == EDisplacementHeightVariation::VARIES_BY_SECTOR);
}

}  // namespace ui
