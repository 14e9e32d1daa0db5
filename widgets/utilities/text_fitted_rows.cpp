#include "widgets/utilities/text_fitted_rows.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>
#include <utility>
#include <vector>

namespace utilities {
namespace {

// A row this close to the template's right edge was drawn to end there.
constexpr int kRightEdgeSnap = 6;

// A combo item's text width in the combo's font, measured once: the
// panels fit their rows to the same lists on every refresh, and shaping
// the texts each time was most of a refresh's own cost. Kept under the
// font itself: its key text took longer to make than the look-up.
int GetItemTextWidth(const QComboBox& combo, const QFont& font, const QString& text) {
  static QHash<std::pair<QFont, QString>, int> widths;
  std::pair<QFont, QString> key(font, text);
  const auto found = widths.constFind(key);
  if (found != widths.constEnd()) {
    return *found;
  }
  const int nWidth = combo.fontMetrics().horizontalAdvance(text);
  widths.insert(std::move(key), nWidth);
  return nWidth;
}

// The combo's widest item in its edit field; bIcons tells whether an item
// has an icon, without which the icon size takes no part.
int GetComboWidthForText(const QComboBox& combo, bool& bIcons) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  const int nField =
      combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo).width();
  int nWidest = 0;
  bIcons = false;
  const QFont& font = combo.font();
  for (int n = 0; n < combo.count(); ++n) {
    const bool bIcon = !combo.itemIcon(n).isNull();
    bIcons = bIcons || bIcon;
    const int nIcon = bIcon ? combo.iconSize().width() + 4 : 0;
    nWidest = std::max(nWidest, GetItemTextWidth(combo, font, combo.itemText(n)) + nIcon);
  }
  // The frame and the arrow take the same room at every width; the style
  // draws the text a pixel in from either side of the field.
  return nWidest == 0 ? 0 : nWidest + 2 + combo.width() - nField;
}

}  // namespace

struct CTextFittedRows::SMeasured {
  // Set by the combo's model on any change of its items.
  std::shared_ptr<bool> m_pbItemsChanged = std::make_shared<bool>(true);
  QPointer<QAbstractItemModel> m_pModel;
  std::vector<QMetaObject::Connection> m_connections;
  QString m_strText;
  QFont m_font;
  QSize m_iconSize;
  // Whether an item had an icon at the last measure: the style's icon size
  // was asked for at every fit, though most combos show none.
  bool m_bItemIcons = false;
  int m_nControlWidth = -1;
  int m_nTextWidth = -1;
  // Where the last fit left the control.
  int m_nPlacedX = -1;
  int m_nPlacedWidth = -1;
};

int CTextFittedRows::GetTextWidth(const SControl& control) {
  SMeasured& measured = *control.m_pMeasured;
  QWidget& widget = *control.m_pControl;
  // A combo's widest item was most of a fit's cost: its items are measured
  // again only after its model told of a change.
  if (control.m_eKind == COMBO) {
    auto* pCombo = static_cast<QComboBox*>(&widget);
    if (pCombo->model() != measured.m_pModel) {
      for (const QMetaObject::Connection& connection : measured.m_connections) {
        QObject::disconnect(connection);
      }
      measured.m_pModel = pCombo->model();
      *measured.m_pbItemsChanged = true;
      const auto changed = [pbChanged = measured.m_pbItemsChanged] { *pbChanged = true; };
      QAbstractItemModel* pModel = pCombo->model();
      measured.m_connections = {
          QObject::connect(pModel, &QAbstractItemModel::rowsInserted, pCombo, changed),
          QObject::connect(pModel, &QAbstractItemModel::rowsRemoved, pCombo, changed),
          QObject::connect(pModel, &QAbstractItemModel::rowsMoved, pCombo, changed),
          QObject::connect(pModel, &QAbstractItemModel::dataChanged, pCombo, changed),
          QObject::connect(pModel, &QAbstractItemModel::modelReset, pCombo, changed),
          QObject::connect(pModel, &QAbstractItemModel::layoutChanged, pCombo, changed)};
    }
    if (*measured.m_pbItemsChanged || measured.m_nControlWidth != pCombo->width() ||
        measured.m_font != pCombo->font() || (measured.m_bItemIcons && measured.m_iconSize != pCombo->iconSize())) {
      *measured.m_pbItemsChanged = false;
      measured.m_nControlWidth = pCombo->width();
      measured.m_font = pCombo->font();
      measured.m_nTextWidth = GetComboWidthForText(*pCombo, measured.m_bItemIcons);
      measured.m_iconSize = measured.m_bItemIcons ? pCombo->iconSize() : QSize();
    }
    return measured.m_nTextWidth;
  }
  if (control.m_eKind == EDIT) {
    const auto* pEdit = static_cast<const QLineEdit*>(&widget);
    const QString text = pEdit->displayText();
    if (measured.m_nTextWidth < 0 || measured.m_nControlWidth != pEdit->width() || measured.m_strText != text ||
        measured.m_font != pEdit->font()) {
      measured.m_strText = text;
      measured.m_nControlWidth = pEdit->width();
      measured.m_font = pEdit->font();
      measured.m_nTextWidth = GetWidthForText(widget);
    }
    return measured.m_nTextWidth;
  }
  // Labels, buttons and spin boxes keep their own size hints.
  switch (control.m_eKind) {
    case LABEL: {
      const auto& label = static_cast<const QLabel&>(widget);
      return label.text().isEmpty() ? 0 : label.sizeHint().width();
    }
    case BUTTON: {
      const auto& button = static_cast<const QAbstractButton&>(widget);
      return button.text().isEmpty() ? 0 : button.sizeHint().width();
    }
    case SPIN_BOX:
      return widget.sizeHint().width();
    default:
      return 0;
  }
}

CTextFittedRows::EKind CTextFittedRows::KindOf(const QWidget& control) {
  // A control keeps its class: asked once, not at every fit.
  if (qobject_cast<const QComboBox*>(&control) != nullptr) {
    return COMBO;
  }
  if (qobject_cast<const QLineEdit*>(&control) != nullptr) {
    return EDIT;
  }
  if (qobject_cast<const QLabel*>(&control) != nullptr) {
    return LABEL;
  }
  if (qobject_cast<const QAbstractButton*>(&control) != nullptr) {
    return BUTTON;
  }
  if (qobject_cast<const QAbstractSpinBox*>(&control) != nullptr) {
    return SPIN_BOX;
  }
  return OTHER;
}

bool CTextFittedRows::IsLastFitStanding(int nRight) const {
  if (nRight != m_nLastRight) {
    return false;
  }
  for (const SRow& row : m_rows) {
    for (const Cell& cell : row.m_cells) {
      for (const SControl& control : cell) {
        const SMeasured& measured = *control.m_pMeasured;
        const int nLastTextWidth = measured.m_nTextWidth;
        const QRect placed = control.m_pControl->geometry();
        if (placed.x() != measured.m_nPlacedX || placed.width() != measured.m_nPlacedWidth ||
            GetTextWidth(control) != nLastTextWidth) {
          return false;
        }
      }
    }
  }
  return true;
}

int GetWidthForText(const QWidget& control) {
  if (const auto* pCombo = qobject_cast<const QComboBox*>(&control)) {
    bool bIcons = false;
    return GetComboWidthForText(*pCombo, bIcons);
  }
  if (const auto* pEdit = qobject_cast<const QLineEdit*>(&control)) {
    if (pEdit->displayText().isEmpty()) {
      return 0;
    }
    QStyleOptionFrame option;
    option.initFrom(pEdit);
    option.lineWidth =
        pEdit->hasFrame() ? pEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, pEdit) : 0;
    const QRect contents = pEdit->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, pEdit)
                               .marginsRemoved(pEdit->textMargins());
    // The edit keeps two pixels free either side of its text, and the
    // cursor stands after it.
    const int nText = pEdit->fontMetrics().horizontalAdvance(pEdit->displayText()) + 1 + 4;
    return nText + pEdit->width() - contents.width();
  }
  if (const auto* pLabel = qobject_cast<const QLabel*>(&control)) {
    return pLabel->text().isEmpty() ? 0 : pLabel->sizeHint().width();
  }
  if (const auto* pButton = qobject_cast<const QAbstractButton*>(&control)) {
    return pButton->text().isEmpty() ? 0 : pButton->sizeHint().width();
  }
  // A date picker's hint holds its longest value in its format.
  if (qobject_cast<const QAbstractSpinBox*>(&control) != nullptr) {
    return control.sizeHint().width();
  }
  return 0;
}

void CTextFittedRows::AddRow(const std::vector<std::vector<QWidget*>>& cells, bool bStretchToRightEdge) {
  SRow& added = m_rows.emplace_back();
  added.m_bStretch = bStretchToRightEdge;
  std::vector<Cell>& row = added.m_cells;
  for (const std::vector<QWidget*>& controls : cells) {
    Cell& cell = row.emplace_back();
    for (QWidget* pControl : controls) {
      cell.push_back({pControl, pControl->x(), pControl->width(), KindOf(*pControl), std::make_shared<SMeasured>()});
    }
  }
}

int CTextFittedRows::Fit(int nRight) {
  if (IsLastFitStanding(nRight)) {
    return m_nLastWidest;
  }
  const auto templateRight = [](const Cell& cell) {
    int nRightEdge = 0;
    for (const SControl& control : cell) {
      nRightEdge = std::max(nRightEdge, control.m_nX + control.m_nWidth);
    }
    return nRightEdge;
  };
  int nTemplateRight = 0;
  for (const SRow& row : m_rows) {
    for (const Cell& cell : row.m_cells) {
      nTemplateRight = std::max(nTemplateRight, templateRight(cell));
    }
  }
  struct SPlaced {
    int m_nTemplateRight = 0;
    int m_nRight = 0;
  };
  std::vector<SPlaced> placed;
  int nWidest = 0;
  for (const SRow& row : m_rows) {
    SPlaced& rowPlaced = placed.emplace_back();
    int nShift = 0;
    for (const Cell& cell : row.m_cells) {
      const int nCellTemplateRight = templateRight(cell);
      int nCellRight = nCellTemplateRight;
      for (const SControl& control : cell) {
        const int nTextWidth = GetTextWidth(control);
        control.m_pMeasured->m_nTextWidth = nTextWidth;
        const int nWidth = std::max(control.m_nWidth, nTextWidth);
        control.m_pControl->setGeometry(control.m_nX + nShift, control.m_pControl->y(), nWidth,
                                        control.m_pControl->height());
        nCellRight = std::max(nCellRight, control.m_nX + nWidth);
      }
      rowPlaced.m_nTemplateRight = std::max(rowPlaced.m_nTemplateRight, nCellTemplateRight);
      rowPlaced.m_nRight = std::max(rowPlaced.m_nRight, nCellRight + nShift);
      nShift += nCellRight - nCellTemplateRight;
    }
    nWidest = std::max(nWidest, rowPlaced.m_nRight);
  }
  const int nEdge = std::max(nWidest, nRight);
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    const SPlaced& rowPlaced = placed[r];
    if (!m_rows[r].m_bStretch || m_rows[r].m_cells.empty() ||
        rowPlaced.m_nTemplateRight < nTemplateRight - kRightEdgeSnap) {
      continue;
    }
    const int nStretch = nEdge - (nTemplateRight - rowPlaced.m_nTemplateRight) - rowPlaced.m_nRight;
    if (nStretch <= 0) {
      continue;
    }
    // The controls of the last cell that end it in the template.
    const Cell& last = m_rows[r].m_cells.back();
    const int nLastTemplateRight = templateRight(last);
    for (const SControl& control : last) {
      QWidget& widget = *control.m_pControl;
      if (control.m_nX + control.m_nWidth == nLastTemplateRight) {
        widget.resize(rowPlaced.m_nRight + nStretch - widget.x(), widget.height());
      }
    }
  }
  for (const SRow& row : m_rows) {
    for (const Cell& cell : row.m_cells) {
      for (const SControl& control : cell) {
        control.m_pMeasured->m_nPlacedX = control.m_pControl->x();
        control.m_pMeasured->m_nPlacedWidth = control.m_pControl->width();
      }
    }
  }
  m_nLastRight = nRight;
  m_nLastWidest = nWidest;
  return nWidest;
}

}  // namespace utilities
