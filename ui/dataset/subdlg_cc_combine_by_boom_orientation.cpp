/*
 * Lets the user pick two candidate columns, a wind direction column and an optimal boom offset,
 * and draws the resulting choice as a diagram. The definition is the state everything shares:
 * StoreControls writes the controls into it, while the diagram and the second candidate's list
 * read from it and not from the controls. A change must therefore be stored before either is
 * refreshed. Choosing a candidate stores, redraws, notifies the host, refills the second list if
 * the first candidate changed, and finally reloads the controls from the definition.
 */
#include "ui/dataset/subdlg_cc_combine_by_boom_orientation.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>

#include "engine/foundation/display/colors.h"
#include "engine/model/column/data_column.h"
#include "engine/model/frame/column_finder.h"
#include "engine/model/frame/data_frame.h"
#include "engine/model/workbook/dataset.h"
#include "engine/vocabulary/units/measurement_codes.h"
#include "plotting/diagrams/optimal_boom_orientation_diagram.h"
#include "widgets/combos/combo_box_of_columns.h"
#include "widgets/control_ids.h"
#include "ui/dataset/subdlg_cc_column_choice.h"
#include "ui/dataset/subdlg_cc_fields.h"

namespace ui {
namespace {

// Added to the lightness of the first two palette colours; the orange is used as it stands.
constexpr int kLightnessRaise = 40;
// Lightness given to the sector fills, so that a sector has its boom's hue but a different shade.
constexpr int kPaleLightness = 200;

// Packs red into the lowest byte, then green, then blue. Rgb(255, 127, 14) gives 0x0E7FFF, the
// reverse of the usual RRGGBB notation.
constexpr platform::ColorRef Rgb(int red, int green, int blue) {
  return static_cast<platform::ColorRef>(red | (green << 8) | (blue << 16));
}

// The orientation of the column's latest boom record; 0 without one.
float LatestBoomOrientation(const aeolyx_engine_lib::CDataColumn& column) {
  const auto events = column.GetCalibrationEvents();
  return events.IsEmpty() ? 0.0f : events.GetLastEvent().m_fBoomOrientation;
}

}  // namespace

CSubdlgCCCombineByBoomOrientation::CSubdlgCCCombineByBoomOrientation(
    aeolyx_engine_lib::CDataFrame* pDataFrame, const aeolyx_engine_lib::CCalculatedColumnDefinition* pEdited,
    ICallbackSubdlgCC* pHost, QWidget* pParent)
    : CSubdlgCC(pDataFrame, pEdited, pHost, pParent),
      m_pcmbFirst(new CComboBoxOfColumns(this)),
      m_pcmbSecond(new CComboBoxOfColumns(this)),
      m_pOptimal(new QLineEdit(this)),
      m_pDirectionLabel(new QLabel(QStringLiteral("from"), this)),
      m_pcmbDirection(new CComboBoxOfColumns(this)),
      m_pDiagram(new plotting::CDiagramOptimalBoomOrientation(this)),
      m_palette{utilities::ShiftLightness(Rgb(44, 160, 44), kLightnessRaise),
                utilities::ShiftLightness(Rgb(31, 119, 180), kLightnessRaise), Rgb(255, 127, 14)} {
  SetControlID(*m_pcmbFirst, kFirstComboID);
  SetControlID(*m_pcmbSecond, kSecondComboID);
  SetControlID(*m_pOptimal, kOptimalEditID);
  SetControlID(*m_pDirectionLabel, kDirectionLabelID);
  SetControlID(*m_pcmbDirection, kDirectionComboID);
  SetControlID(*m_pDiagram, kDiagramID);
  auto* pGrid = new QGridLayout(this);
  auto* pExplanation = new QLabel(
      QStringLiteral("This column equals the candidate column whose boom orientation is closest to optimal."), this);
  pExplanation->setWordWrap(true);
  pGrid->addWidget(pExplanation, 0, 0, 1, 3);
  pGrid->addWidget(new QLabel(QStringLiteral("Candidate columns:"), this), 1, 0, 1, 2);
  pGrid->addWidget(new QLabel(QStringLiteral("Primary anemometer"), this), 2, 0);
  pGrid->addWidget(m_pcmbFirst, 2, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Control"), this), 3, 0);
  pGrid->addWidget(m_pcmbSecond, 3, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("Optimal boom orientation is "), this), 4, 0);
  pGrid->addWidget(m_pOptimal, 4, 1);
  pGrid->addWidget(new QLabel(QStringLiteral("°"), this), 4, 2);
  pGrid->addWidget(m_pDirectionLabel, 5, 0);
  pGrid->addWidget(m_pcmbDirection, 5, 1);
  auto* pNote = new QLabel(QStringLiteral("Note: The IEC standards suggest an offset of 45° is optimal for tubular "
                                          "towers, and 90° is optimal for lattice towers."),
                           this);
  pNote->setWordWrap(true);
  pGrid->addWidget(pNote, 6, 0, 1, 2);
  pGrid->addWidget(m_pDiagram, 1, 3, 7, 1);
  pGrid->setColumnStretch(3, 1);
  pGrid->setRowStretch(7, 1);
  // Called from this body because m_definition does not exist yet while the base class is being
  // constructed, and virtual calls made there would not reach this class.
  PrepareDefinition();
}

// Fills the lists before LoadControls, which can only select what they already offer. The signals
// are connected last: QLineEdit emits textChanged for changes made by code too, so an earlier
// connection would let the initial loading count as a user's edit.
void CSubdlgCCCombineByBoomOrientation::OnInitDialog() {
  if (m_pDataFrame != nullptr) {
    m_pcmbDirection->FillFromDataFrame(*m_pDataFrame,
                                       MakeColumnQuery(aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD), 1,
                                                       aeolyx_engine_lib::EColumnVisibilityFilter::VISIBLE,
                                                       aeolyx_engine_lib::EColumnSortOrder::NONE));
  }
  PrepareControls();
  UpdateDiagram();
  LoadControls();
  UpdateControlStates();
  connect(m_pOptimal, &QLineEdit::textChanged, this, [this] { OnControlChanged(); });
  connect(m_pcmbDirection, &QComboBox::activated, this, [this] { OnControlChanged(); });
  connect(m_pcmbFirst, &QComboBox::activated, this, [this] { OnCandidateChosen(true); });
  connect(m_pcmbSecond, &QComboBox::activated, this, [this] { OnCandidateChosen(false); });
}

void CSubdlgCCCombineByBoomOrientation::PrepareControls() {
  FillCandidateList(true);
  FillCandidateList(false);
}

// Refills one candidate list. The units filter for the second list comes from the definition's
// first input, not from what the first combo box shows, so a new first choice has to be stored
// before this is called. With no input stored yet, the second list is unfiltered.
void CSubdlgCCCombineByBoomOrientation::FillCandidateList(bool bFirst) {
  if (m_pDataFrame == nullptr) {
    return;
  }
  const aeolyx_engine_lib::CDataFrame& frame = *m_pDataFrame;
  const aeolyx_engine_lib::CDataset* pDataset = frame.GetDataset();
  if (pDataset == nullptr || pDataset->m_pWorkbook == nullptr) {
    // A null frame is accepted quietly above, but a frame without a workbook is an error here.
    // OfferColumns would merely return and leave the list unfilled.
    throw std::runtime_error("NO OWNER WORKBOOK IN CDataFrame::GetParentWorkbook");
  }
  CComboBoxOfColumns& list = bFirst ? *m_pcmbFirst : *m_pcmbSecond;
  const aeolyx_engine_lib::CColumnExpression query(
      frame.GetDatasetID(), aeolyx_engine_lib::STypeSubtypeKey{}, aeolyx_engine_lib::EColumnVisibilityFilter::ANY,
      aeolyx_engine_lib::EColumnOriginFilter::STATIC_OR_USER_GENERATED,
      aeolyx_engine_lib::EColumnSortOrder::DISPLAY_ORDER);
  const std::vector<aeolyx_engine_lib::CDataColumn*> inputs = m_definition.GetInputColumns(frame);
  const aeolyx_engine_lib::CDataColumn* pFirst = !bFirst && !inputs.empty() ? inputs.front() : nullptr;
  std::vector<aeolyx_engine_lib::CDataColumn*> columns = aeolyx_engine_lib::CColumnFinderDF(&frame).FindColumns(query);
  // Keeps only columns held by this very frame, compared by address.
  std::erase_if(columns, [&frame](const aeolyx_engine_lib::CDataColumn* p) { return p->GetDataFrame() != &frame; });
  OfferColumns(list, frame, columns, pFirst);
}

// Rebuilds the booms from the definition's inputs, then the sectors, then repaints. The
// orientations vector runs parallel to the booms, so index 0 and 1 mean the same candidates in
// both.
void CSubdlgCCCombineByBoomOrientation::UpdateDiagram() {
  std::vector<plotting::CDiagramOptimalBoomOrientation::SBoom> booms;
  std::vector<float> orientations;
  if (m_pDataFrame != nullptr) {
    for (const aeolyx_engine_lib::CDataColumn* pColumn : m_definition.GetInputColumns(*m_pDataFrame)) {
      // The inputs include the wind direction column, which has no boom to draw and must not take
      // up a palette colour.
      if (pColumn->GetType() == aeolyx_engine_lib::ToCode(aeolyx_engine_lib::EMeasurementType::WD)) {
        continue;
      }
      // Read before the boom is appended, so the size is the new boom's index: the first gets
      // palette entry 0, the second entry 1. The modulo would make a fourth boom reuse entry 0.
      const platform::ColorRef colour = m_palette[booms.size() % m_palette.size()];
      auto& boom = booms.emplace_back();
      boom.m_sColumnLabel = pColumn->GetLabel(false);
      // A column of another frame is drawn at 0, as is one without a boom record.
      boom.m_fOrientation = pColumn->GetDataFrame() == m_pDataFrame ? LatestBoomOrientation(*pColumn) : 0.0f;
      boom.m_crBoomColor = colour;
      boom.m_crTintColor = utilities::WithLightness(colour, kPaleLightness);
      orientations.push_back(boom.m_fOrientation);
    }
  }
  m_pDiagram->m_aBooms = booms;
  // Preferred sectors are computed from a pair of orientations, so a single chosen candidate
  // yields none.
  if (booms.size() == 2) {
    std::vector<plotting::CDiagramOptimalBoomOrientation::SSector> sectors;
    for (const auto& preferred : m_definition.GetPreferredBoomSectors(orientations[0], orientations[1])) {
      auto& sector = sectors.emplace_back();
      sector.m_fStartAngle = preferred.m_fStart;
      sector.m_fEndAngle = preferred.m_fEnd;
      // The sector takes the tint of the boom that it prefers; with two booms the modulo keeps the
      // index at 0 or 1.
      sector.m_crFillColor = booms[static_cast<std::size_t>(preferred.m_iSensor) % booms.size()].m_crTintColor;
    }
    m_pDiagram->m_aSectors = sectors;
  }
  m_pDiagram->Refresh();
  m_pDiagram->update();
}

// Greys out the direction controls when the frame offered no wind direction column. It also
// redraws the diagram, so calling it after StoreControls is enough to show a changed offset or
// candidate.
void CSubdlgCCCombineByBoomOrientation::UpdateControlStates() {
  const bool bDirections = m_pcmbDirection->count() > 0;
  m_pDirectionLabel->setEnabled(bDirections);
  m_pcmbDirection->setEnabled(bDirections);
  UpdateDiagram();
}

void CSubdlgCCCombineByBoomOrientation::StoreControls() {
  const auto optimal = static_cast<float>(ReadNumberField(*m_pOptimal));
  m_definition.SetSensorColumnIDs(m_pcmbFirst->GetSelectedColumnKey().m_sColumnID,
                                  m_pcmbSecond->GetSelectedColumnKey().m_sColumnID);
  m_definition.SetDirectionColumnID(m_pcmbDirection->GetSelectedColumnKey().m_sColumnID);
  m_definition.m_fOptimalBoomOffset = optimal;
}

// Passing false for bClearWithout leaves a list showing its current entry when the definition has
// no such input, so an unset input does not blank the list.
void CSubdlgCCCombineByBoomOrientation::LoadControls() {
  WriteNumberField(*m_pOptimal, m_definition.m_fOptimalBoomOffset);
  if (m_pDataFrame != nullptr) {
    SelectInputColumn(*m_pcmbFirst, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_FIRST_SOURCE), false);
    SelectInputColumn(*m_pcmbSecond, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_SECOND_SOURCE), false);
    SelectInputColumn(*m_pcmbDirection, *m_pDataFrame,
                      m_definition.FindInputColumn(*m_pDataFrame, aeolyx_engine_lib::INPUT_DIRECTION), false);
  }
}

// The definition is stored first because both the redraw and the refill below read it. Only a new
// first candidate calls for a refill, since it alone decides which units the second list offers.
// The reload then puts the lists back on the columns the definition holds.
void CSubdlgCCCombineByBoomOrientation::OnCandidateChosen(bool bFirst) {
  if (m_bInitialised) {
    StoreControls();
    UpdateControlStates();
    NotifyHost();
  }
  if (bFirst) {
    FillCandidateList(false);
  }
  LoadControls();
  UpdateControlStates();
}

}  // namespace ui
