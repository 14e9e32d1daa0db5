/*
 * Runs the legend of the triple plot: rows of check boxes and labels for channels and flags,
 * headings between them and a block of categories on top. The owner fills in names, colours,
 * headings and flags, then calls CreateRowControls, which builds the row list and matches the
 * widgets to it; Layout then places the rows in view and makes their widgets on first need. The
 * shown lists decide what is checked, and the row boxes are set from them. A click therefore
 * changes the lists first, then tells the callback, then lays out again. Row controls are numbered
 * with the channels first and the flags after them, while headings have their own buttons.
 */
#include "plotting/triple_plot_legend.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollBar>
#include <algorithm>

#include "platform/wait_cursor.h"
#include "widgets/control_ids.h"
#include "widgets/controls/color_controls.h"
#include "widgets/controls/small_controls.h"
#include "widgets/utilities/pin_marker.h"

namespace plotting {
namespace {

QFont LegendFont() { return QFont(QString::fromUtf8(platform::kProgramFontFace), 8); }

// Far more texts than a legend shows at once.
constexpr std::size_t kMaxKeptTextWidths = 4096;

// Removes the value from the list or appends it, as asked.
template <typename T>
void SetMember(std::vector<T>& list, T value, bool member) {
  // Appending only what is absent keeps a repeated switch-on from making duplicates. New values go
  // to the end, so the list keeps the order in which they were switched on.
  const auto it = std::find(list.begin(), list.end(), value);
  if (member && it == list.end()) {
    list.push_back(value);
  } else if (!member && it != list.end()) {
    list.erase(it);
  }
}

}  // namespace

CTriplePlotLegend::CTriplePlotLegend(QWidget* pParent) : QWidget(pParent) {
  setFont(LegendFont());
  m_pScrollBar = new QScrollBar(Qt::Vertical, this);
  ui::SetControlID(*m_pScrollBar, kScrollBarID);
  m_pScrollBar->hide();
  QObject::connect(m_pScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
    // Layout's setRange can clamp the bar's value and so emit valueChanged. ComputeVisibleRows has
    // clamped the first row the same way by then, so the two agree and no scroll starts in the
    // middle of a layout. With 30 rows and first row 20, growing from 10 to 15 visible rows moves
    // both to 15.
    if (value != m_nFirstVisibleRow) {
      OnVScroll(SCROLL_THUMB, value);
    }
  });
}

CTriplePlotLegend::~CTriplePlotLegend() = default;

// Reset calls this, so a metric changed in between lasts until the next load. With these values
// the first box column starts at 3 + 11 + 5 = 19.
void CTriplePlotLegend::RestoreLayoutConstants() {
  m_nLeftMargin = 3;
  m_nColorLineLength = 11;
  m_nColorLineGap = 5;
  m_nColorLineWidth = 3;
  m_nScrollBarWidth = 16;
  m_nBoxWidth = 16;
  m_nBoxHeight = 16;
  m_nRowPitch = 16;
}

// ---- Filling ----

void CTriplePlotLegend::Reset() {
  // The heading buttons are kept too, checked as made.
  for (CBevelLineButton* pHeading : m_apHeadings) {
    // setChecked does not emit clicked, so OnHeadingClicked does not run and the callback hears
    // nothing.
    pHeading->setChecked(true);
  }
  m_headings.clear();
  ClearChannels();
  // The row controls (channels, flags and categories) are kept for the next
  // load, which gives each its new text and states; a workbook loaded again
  // would otherwise make a page of widgets anew each time. They stay shown
  // until the next layout places them again or hides those it leaves out:
  // hiding and showing a page of widgets costs more than the rest of the
  // legend's load.
  for (const SRowControls& controls : m_aCategoryControls) {
    // As made: the owner sets the states after loading.
    for (ui::CColorButton* pBox : controls.m_apBoxes) {
      pBox->SetCheckState(Qt::Unchecked);
      pBox->setEnabled(true);
    }
  }
  // One state per existing control entry: the setters test the length of the states and then index
  // the controls, so both vectors must stay equally long.
  m_aRowStates.assign(m_aRowControls.size(), SRowState{});
  // With no rows, GetRequiredWidth returns 0 until CreateRowControls builds them again.
  m_aRows.clear();
  for (std::vector<std::uint64_t>& list : m_aShown) {
    list.clear();
  }
  m_aShownFlags.clear();
  m_aFlagEntries.clear();
  m_nVisibleRows = 0;
  RestoreLayoutConstants();
}

// Takes the categories away together with the channels, but leaves headings, flag entries, shown
// lists and the built rows. The rows match the new channels again after CreateRowControls. A
// widest text of -1 marks the stored width as stale.
void CTriplePlotLegend::ClearChannels() {
  m_nWidestText = -1;
  m_aCategories.clear();
  m_channelCategories.clear();
  m_channels.clear();
}

// A new category starts hidden; SetCategoryShown switches it on.
void CTriplePlotLegend::AddCategory(const std::string& name, std::int32_t id) {
  m_nWidestText = -1;
  m_aCategories.push_back({id, name, false});
}

// Takes effect at the next layout, and a category without channels stays out of sight even when
// switched on.
void CTriplePlotLegend::SetCategoryShown(std::int32_t id, bool shown) {
  for (SCategory& category : m_aCategories) {
    if (category.m_iID == id) {
      category.m_bShown = shown;
    }
  }
}

void CTriplePlotLegend::SetChannelCategory(std::uint64_t channel, std::int32_t id) {
  m_channelCategories[channel] = id;
}

// A channel without an entry answers 0, so a category added with ID 0 would gather the unassigned
// channels.
std::int32_t CTriplePlotLegend::GetChannelCategory(std::uint64_t channel) const {
  const auto it = m_channelCategories.find(channel);
  return it != m_channelCategories.end() ? it->second : 0;
}

void CTriplePlotLegend::AddHeading(std::uint64_t channel, const std::string& text) {
  // The key is the position of the channel that the heading stands above. When the headings are
  // full a new key is dropped without notice, but the text of an existing key can still be
  // replaced.
  if (channel >= kMostChannels || (m_headings.size() >= kMostHeadings && m_headings.count(channel) == 0)) {
    return;
  }
  m_headings[channel] = text;
  m_nWidestText = -1;
}

// Indexes must run from 0 without gaps, because rows, marks and categories count positions up to
// the number of channels. With indexes 0, 1 and 5 there would be three rows, and row 2 would find
// no channel. At the limit even an existing index is refused.
bool CTriplePlotLegend::AddChannel(std::uint64_t index, const std::string& name, platform::ColorRef color) {
  if (m_channels.size() >= kMostChannels) {
    return false;
  }
  m_channels[index] = {color, name};
  m_nWidestText = -1;
  return true;
}

void CTriplePlotLegend::SetChannelColor(std::uint64_t index, platform::ColorRef color) {
  if (const auto it = m_channels.find(index); it != m_channels.end()) {
    it->second.m_crColor = color;
  }
}

// The label keeps its old text until CreateRowControls copies the name into the row's state.
void CTriplePlotLegend::SetChannelName(std::uint64_t index, const std::string& name) {
  if (const auto it = m_channels.find(index); it != m_channels.end()) {
    it->second.m_sName = name;
    m_nWidestText = -1;
  }
}

void CTriplePlotLegend::SetFlagEntries(const std::vector<SFlagEntry>& entries) {
  // Entries past the limit are cut off. Shown-flag numbers are not adjusted here; ShownFlagMarks
  // skips those out of range.
  m_aFlagEntries.assign(entries.begin(), entries.begin() + std::min(entries.size(), kMostFlagEntries));
  m_nWidestText = -1;
}

// The pane indexes an array unchecked, so it must lie between 0 and kPanes - 1. The channel need
// not exist yet: unknown ones stay in the list and are skipped when marks are made. The box
// follows at the next SyncCheckBoxes or Layout.
void CTriplePlotLegend::SetShownInPane(int pane, std::uint64_t channel, bool shown) {
  SetMember(m_aShown[pane], channel, shown);
}

void CTriplePlotLegend::SetShownList(int pane, const std::vector<std::uint64_t>& channels) {
  m_aShown[pane] = channels;
}

void CTriplePlotLegend::SetFlagEntryShown(int entry, bool shown) { SetMember(m_aShownFlags, entry, shown); }

// ---- Rows and controls ----

void CTriplePlotLegend::BuildRows() {
  m_aRows.clear();
  const std::size_t channels = m_channels.size();
  for (std::size_t k = 0; k < channels; ++k) {
    CLegendSlot slot;
    slot.m_nChannel = k;
    m_aRows.push_back(slot);
  }
  for (std::size_t l = 0; l < m_aFlagEntries.size(); ++l) {
    CLegendSlot slot;
    slot.m_eKind = CLegendSlot::KIND_FLAG;
    slot.m_nFlagEntry = static_cast<int>(l);
    m_aRows.push_back(slot);
  }
  // From the largest key down, so that earlier positions stay.
  int number = static_cast<int>(m_headings.size());
  for (auto it = m_headings.rbegin(); it != m_headings.rend(); ++it) {
    // Counted down before the test, so a heading whose channel does not exist gets no row but
    // still uses up its number. Numbers thus stay the rank in the map, which is also the index of
    // the button.
    --number;
    const std::uint64_t key = it->first;
    if (key < channels && m_aRows[key].m_eKind == CLegendSlot::KIND_CHANNEL) {
      CLegendSlot slot;
      slot.m_eKind = CLegendSlot::KIND_HEADING;
      slot.m_nHeading = number;
      m_aRows.insert(m_aRows.begin() + static_cast<std::ptrdiff_t>(key), slot);
    }
  }
}

// The widgets are children of the legend and stay hidden until a layout places them. The step
// keeps the IDs of the panes apart: row 7 gets firstID, firstID + 10000 and so on, where firstID
// already includes the 7. This holds while there are fewer than 100 categories and 10000 rows.
CTriplePlotLegend::SRowControls CTriplePlotLegend::MakeRowControls(int firstID, int idStep, bool automatic) {
  SRowControls controls;
  for (int pane = 0; pane < kPanes; ++pane) {
    auto* pBox = new ui::CColorButton(this);
    pBox->setCheckable(true);
    pBox->m_bAutomatic = automatic;
    pBox->setFont(font());
    ui::SetControlID(*pBox, firstID + pane * idStep);
    pBox->hide();
    controls.m_apBoxes[pane] = pBox;
  }
  controls.m_pLabel = new ui::CColorStatic(this);
  controls.m_pLabel->setFont(font());
  controls.m_pLabel->hide();
  return controls;
}

void CTriplePlotLegend::HideRowControls(const SRowControls& controls) {
  // Boxes and label are made and deleted together, so a null label is the sign of a row whose
  // widgets do not exist yet.
  if (controls.m_pLabel == nullptr) {
    return;
  }
  for (ui::CColorButton* pBox : controls.m_apBoxes) {
    pBox->hide();
  }
  controls.m_pLabel->hide();
}

// Deleting a null pointer does nothing, so rows that were never made can pass through here as
// well.
void CTriplePlotLegend::DeleteRowControls(SRowControls& controls) {
  for (ui::CColorButton*& pBox : controls.m_apBoxes) {
    delete pBox;
    pBox = nullptr;
  }
  delete controls.m_pLabel;
  controls.m_pLabel = nullptr;
}

// Call this after filling and before relying on a layout; it brings rows, controls and texts in
// line but places nothing. Controls are added and removed at the back, so those kept hold their
// index, their ID and the index captured in their click handler.
void CTriplePlotLegend::CreateRowControls() {
  BuildRows();
  while (m_aCategoryControls.size() > m_aCategories.size()) {
    DeleteRowControls(m_aCategoryControls.back());
    m_aCategoryControls.pop_back();
  }
  while (m_aCategoryControls.size() < m_aCategories.size()) {
    const int i = static_cast<int>(m_aCategoryControls.size());
    SRowControls controls = MakeRowControls(kCategoryID + i, 100, false);
    for (int pane = 0; pane < kPanes; ++pane) {
      // The handler captures the position, not the category ID, so a box kept across a reload acts
      // for whichever category now has that position.
      QObject::connect(controls.m_apBoxes[pane], &QPushButton::clicked, this,
                       [this, pane, i] { OnCategoryBoxClicked(pane, static_cast<std::size_t>(i)); });
    }
    m_aCategoryControls.push_back(controls);
  }
  // Row controls that exist stay; the others are made when their row
  // comes into view.
  const std::size_t rowControls = m_channels.size() + m_aFlagEntries.size();
  while (m_aRowControls.size() > rowControls) {
    DeleteRowControls(m_aRowControls.back());
    m_aRowControls.pop_back();
  }
  m_aRowControls.resize(rowControls);
  m_aRowStates.resize(rowControls);
  // The marks are built once here and passed to each row, rather than built again for every one.
  const std::array<std::vector<char>, kPanes> shownInPane = ShownChannelMarks();
  const std::vector<char> shownFlags = ShownFlagMarks();
  while (m_apHeadings.size() > m_headings.size()) {
    delete m_apHeadings.back();
    m_apHeadings.pop_back();
  }
  while (m_apHeadings.size() < m_headings.size()) {
    const std::size_t k = m_apHeadings.size();
    auto* pHeading = new CBevelLineButton(this);
    pHeading->setFont(font());
    ui::SetControlID(*pHeading, kHeadingID + static_cast<int>(k));
    pHeading->setChecked(true);
    pHeading->hide();
    QObject::connect(pHeading, &QCheckBox::clicked, this, [this, k] { OnHeadingClicked(k); });
    m_apHeadings.push_back(pHeading);
  }
  for (std::size_t i = 0; i < m_aCategories.size(); ++i) {
    m_aCategoryControls[i].m_pLabel->setText(QString::fromStdString(m_aCategories[i].m_sName));
  }
  for (std::size_t j = 0; j < rowControls; ++j) {
    const std::size_t channels = m_channels.size();
    // Row numbers past the channels belong to flags: with 5 channels, rows 5 and 6 are flag
    // entries 0 and 1. The text is stored for rows without widgets too, and RowControls applies it
    // when it makes them.
    m_aRowStates[j].m_sText = j < channels ? GetChannelName(j) : m_aFlagEntries[j - channels].m_sText;
    if (m_aRowControls[j].m_pLabel != nullptr) {
      ApplyRowState(j, shownInPane, shownFlags);
    }
  }
  std::size_t k = 0;
  for (const auto& [key, text] : m_headings) {
    // The map runs in key order, so the k-th caption goes to the button that BuildRows numbered k.
    m_apHeadings[k++]->SetCaption(text);
  }
  // Run here so that GetRequiredWidth already knows, before any layout, whether to add room for
  // the scroll bar.
  ComputeVisibleRows();
}

// Makes the widgets of a row the first time they are asked for, and returns the existing ones
// after that. The row must lie within m_aRowControls, and the returned reference is not to be kept
// across CreateRowControls, which resizes that vector.
const CTriplePlotLegend::SRowControls& CTriplePlotLegend::RowControls(std::size_t row) {
  SRowControls& controls = m_aRowControls[row];
  if (controls.m_pLabel != nullptr) {
    return controls;
  }
  const int j = static_cast<int>(row);
  controls = MakeRowControls(kRowBoxID + j, 10000, true);
  for (int pane = 0; pane < kPanes; ++pane) {
    QObject::connect(controls.m_apBoxes[pane], &QPushButton::clicked, this,
                     [this, pane, j] { OnRowBoxClicked(pane, static_cast<std::size_t>(j)); });
  }
  // Catches up on the text and enabled states that were stored while the row had no widgets.
  ApplyRowState(row, ShownChannelMarks(), ShownFlagMarks());
  return controls;
}

void CTriplePlotLegend::ApplyRowState(std::size_t row, const std::array<std::vector<char>, kPanes>& shownInPane,
                                      const std::vector<char>& shownFlags) {
  const SRowControls& controls = m_aRowControls[row];
  const SRowState& state = m_aRowStates[row];
  for (int pane = 0; pane < kPanes; ++pane) {
    controls.m_apBoxes[pane]->setEnabled(state.m_abBoxEnabled[pane]);
  }
  // Sets the whole text; PlaceRow shortens it afterwards if the label is too narrow.
  controls.m_pLabel->setText(QString::fromStdString(state.m_sText));
  controls.m_pLabel->setEnabled(state.m_bLabelEnabled);
  SyncRowBoxes(row, shownInPane, shownFlags);
}

std::size_t CTriplePlotLegend::GetMadeRowControlCount() const {
  return static_cast<std::size_t>(std::count_if(m_aRowControls.begin(), m_aRowControls.end(),
                                                [](const SRowControls& c) { return c.m_pLabel != nullptr; }));
}

// The state is stored whether or not the row has widgets, so disabling a row out of view still
// holds when it is scrolled in. Rows out of range are ignored, but the pane is not checked.
void CTriplePlotLegend::SetRowBoxEnabled(std::size_t row, int pane, bool enabled) {
  if (row >= m_aRowStates.size()) {
    return;
  }
  m_aRowStates[row].m_abBoxEnabled[pane] = enabled;
  if (ui::CColorButton* pBox = m_aRowControls[row].m_apBoxes[pane]) {
    pBox->setEnabled(enabled);
  }
}

void CTriplePlotLegend::SetRowLabelEnabled(std::size_t row, bool enabled) {
  if (row >= m_aRowStates.size()) {
    return;
  }
  m_aRowStates[row].m_bLabelEnabled = enabled;
  if (ui::CColorStatic* pLabel = m_aRowControls[row].m_pLabel) {
    pLabel->setEnabled(enabled);
  }
}

// Layout applies the same two conditions when it places categories; they must stay alike, or the
// block's height would not fit the number of category rows.
std::vector<std::int32_t> CTriplePlotLegend::GetDisplayedCategories() const {
  std::vector<std::int32_t> ids;
  for (const SCategory& category : m_aCategories) {
    if (category.m_bShown && !ChannelsOfCategory(category.m_iID).empty()) {
      ids.push_back(category.m_iID);
    }
  }
  return ids;
}

int CTriplePlotLegend::GetCategoryBlockHeight() const {
  const int c = static_cast<int>(GetDisplayedCategories().size());
  // Two categories give 16 * 2 + 20 = 52. They are placed from 5 to 37 and the rows start at 54,
  // which leaves a gap between the two. Without displayed categories the block takes no height.
  return c > 0 ? m_nRowPitch * c + 20 : 0;
}

void CTriplePlotLegend::ComputeVisibleRows() {
  const int rows = static_cast<int>(m_aRows.size());
  // Counts whole rows, as the division drops a partly visible one. At height 200 with two
  // categories, (200 - 52 - 4) / 16 gives 9 lines; with 30 rows the scroll bar is needed and the
  // first row can be 21 at most. A legend too low for any row gives 0.
  const int lines = std::max(0, (height() - GetCategoryBlockHeight() - 4) / m_nRowPitch);
  m_nVisibleRows = std::min(lines, rows);
  m_bScrollBarNeeded = m_nVisibleRows < rows;
  m_nFirstVisibleRow = std::max(0, std::min(m_nFirstVisibleRow, rows - m_nVisibleRows));
}

int CTriplePlotLegend::GetWidestText() const {
  // A value of 0 or more is still valid. Whatever changes a text or the font must set it to -1, or
  // widths stay those of the old texts.
  if (m_nWidestText >= 0) {
    return m_nWidestText;
  }
  const QFontMetrics metrics(font());
  // Bounded, for a legend filled with ever new texts.
  if (m_mapTextWidths.size() > kMaxKeptTextWidths) {
    m_mapTextWidths.clear();
  }
  const auto width = [this, &metrics](const std::string& text) {
    // try_emplace reports whether the text is new, so a text met before, even in an earlier load,
    // is not measured again.
    const auto [it, added] = m_mapTextWidths.try_emplace(text, 0);
    if (added) {
      it->second = metrics.horizontalAdvance(QString::fromStdString(text));
    }
    return it->second;
  };
  int widest = 0;
  for (const SCategory& category : m_aCategories) {
    widest = std::max(widest, width(category.m_sName));
  }
  for (const auto& [index, channel] : m_channels) {
    widest = std::max(widest, width(channel.m_sName));
  }
  for (const auto& [key, text] : m_headings) {
    widest = std::max(widest, width(text));
  }
  // Flag labels start one column earlier.
  for (const SFlagEntry& entry : m_aFlagEntries) {
    widest = std::max(widest, width(entry.m_sText) - m_nBoxWidth);
  }
  m_nWidestText = std::max(0, widest);
  return widest;
}

int CTriplePlotLegend::GetRequiredWidth() const {
  // Categories alone do not count: without rows the legend asks for no width. With rows, a widest
  // text of 80 and three panes need 80 + 48 + 5 + 11 + 3 = 147, or 163 with the scroll bar.
  if (m_aRows.empty()) {
    return 0;
  }
  return GetWidestText() + kPanes * m_nBoxWidth + m_nColorLineGap + m_nColorLineLength + m_nLeftMargin +
         (m_bScrollBarNeeded ? m_nScrollBarWidth : 0);
}

// Places one row with its first so many boxes and hides the others. Category and channel rows use
// a box per pane, a flag row just one.
void CTriplePlotLegend::PlaceRow(const SRowControls& controls, const std::string& text, int y, int boxes, int labelLeft,
                                 int labelRight) const {
  const int first = m_nLeftMargin + m_nColorLineLength + m_nColorLineGap;
  for (int pane = 0; pane < kPanes; ++pane) {
    if (pane < boxes) {
      controls.m_apBoxes[pane]->setGeometry(first + pane * m_nBoxWidth, y, m_nBoxWidth, m_nBoxHeight);
    }
    controls.m_apBoxes[pane]->setVisible(pane < boxes);
  }
  ui::CColorStatic& label = *controls.m_pLabel;
  // A narrow legend can put the right limit left of the label's start, hence the minimum width of
  // 1.
  label.setGeometry(labelLeft, y, std::max(1, labelRight - labelLeft), m_nBoxHeight);
  const QString whole = QString::fromStdString(text);
  // Measured as the widest text was: eliding compares unrounded widths.
  const QFontMetrics metrics = label.fontMetrics();
  const int nRoom = label.contentsRect().width();
  const QString shown =
      metrics.horizontalAdvance(whole) <= nRoom ? whole : metrics.elidedText(whole, Qt::ElideRight, nRoom);
  label.setText(shown);
  // An empty tooltip also removes the one that a reused label may carry from a longer text.
  label.setToolTip(shown != whole ? whole : QString());
  label.show();
}

// Places what is in view and hides the rest. The visible rows are computed first, since the bar's
// range and the row loop depend on them. This keeps the loop within m_aRows.
void CTriplePlotLegend::Layout() {
  const int top = 0;
  const int b = GetCategoryBlockHeight();
  const int rowsTop = top + b + 2;
  ComputeVisibleRows();
  m_pScrollBar->setRange(0, std::max(0, static_cast<int>(m_aRows.size()) - m_nVisibleRows));
  m_pScrollBar->setPageStep(std::max(1, m_nVisibleRows));
  {
    // The stored first row decides the bar's position here, not the reverse. Without the blocker
    // the change could run OnVScroll, which would call Layout again from inside itself.
    const QSignalBlocker blocker(m_pScrollBar);
    m_pScrollBar->setValue(m_nFirstVisibleRow);
  }
  const int widest = GetWidestText();
  m_pScrollBar->setGeometry(std::max(width(), 100) - m_nScrollBarWidth, rowsTop, m_nScrollBarWidth,
                            std::max(1, height() - 2 - rowsTop));
  m_pScrollBar->setVisible(m_bScrollBarNeeded);
  // Controls placed before stay shown; those left out are hidden after.
  std::vector<char> placedRows(m_aRowControls.size(), 0);
  std::vector<char> placedCategories(m_aCategoryControls.size(), 0);
  std::vector<char> placedHeadings(m_apHeadings.size(), 0);
  const int firstBox = m_nLeftMargin + m_nColorLineLength + m_nColorLineGap;
  const int labelLeft = firstBox + kPanes * m_nBoxWidth;
  // The owner caps the legend's width: a label ends at its right edge, or
  // at the scroll bar beside the rows.
  const int categoriesRight = std::min(labelLeft + widest, width());
  const int rowsRight = std::min(labelLeft + widest, width() - (m_bScrollBarNeeded ? m_nScrollBarWidth : 0));
  // Between a new filling and CreateRowControls (a resize can come then),
  // categories and rows may lack their controls: they wait for them.
  int f = 0;
  for (std::size_t i = 0; i < m_aCategories.size() && i < m_aCategoryControls.size(); ++i) {
    if (m_aCategories[i].m_bShown && !ChannelsOfCategory(m_aCategories[i].m_iID).empty()) {
      // The counter advances for displayed categories only, so hidden ones leave no gap: if the
      // second of three is hidden, the third sits at 5 + 16 = 21.
      PlaceRow(m_aCategoryControls[i], m_aCategories[i].m_sName, top + 5 + m_nRowPitch * f++, kPanes, labelLeft,
               categoriesRight);
      placedCategories[i] = 1;
    }
  }
  for (int r = m_nFirstVisibleRow; r < m_nFirstVisibleRow + m_nVisibleRows; ++r) {
    const CLegendSlot& slot = m_aRows[static_cast<std::size_t>(r)];
    const int y = rowsTop + m_nRowPitch * (r - m_nFirstVisibleRow);
    // Turns a slot into its row control number. For a heading the result means nothing, which is
    // why the range test below leaves headings out.
    const std::size_t j = slot.m_eKind == CLegendSlot::KIND_FLAG
                              ? m_channels.size() + static_cast<std::size_t>(slot.m_nFlagEntry)
                              : static_cast<std::size_t>(slot.m_nChannel);
    if (slot.m_eKind != CLegendSlot::KIND_HEADING && j >= m_aRowControls.size()) {
      continue;
    }
    if (slot.m_eKind == CLegendSlot::KIND_CHANNEL) {
      // Coming into view is what makes a row's widgets, so their number grows as the user scrolls
      // and not with the length of the legend.
      PlaceRow(RowControls(j), m_aRowStates[j].m_sText, y, kPanes, labelLeft, rowsRight);
      placedRows[j] = 1;
    } else if (slot.m_eKind == CLegendSlot::KIND_FLAG) {
      // Flags have one shown list for the whole plot rather than one per pane, so a single box is
      // enough and the label starts right after it.
      PlaceRow(RowControls(j), m_aRowStates[j].m_sText, y, 1, firstBox + m_nBoxWidth,
               std::min(labelLeft - m_nBoxWidth + widest, rowsRight));
      placedRows[j] = 1;
    } else {
      const auto heading = static_cast<std::size_t>(slot.m_nHeading);
      CBevelLineButton* pHeading = m_apHeadings[heading];
      pHeading->setGeometry(m_nLeftMargin, y, labelLeft - m_nBoxWidth + widest - m_nLeftMargin, m_nBoxHeight);
      pHeading->show();
      placedHeadings[heading] = 1;
    }
  }
  for (std::size_t j = 0; j < m_aRowControls.size(); ++j) {
    if (placedRows[j] == 0) {
      HideRowControls(m_aRowControls[j]);
    }
  }
  for (std::size_t i = 0; i < m_aCategoryControls.size(); ++i) {
    if (placedCategories[i] == 0) {
      HideRowControls(m_aCategoryControls[i]);
    }
  }
  for (std::size_t k = 0; k < m_apHeadings.size(); ++k) {
    if (placedHeadings[k] == 0) {
      m_apHeadings[k]->hide();
    }
  }
  // Done last, so that rows placed again after a reload show the current lists.
  SyncCheckBoxes();
}

void CTriplePlotLegend::Relayout() {
  Layout();
  update();
}

void CTriplePlotLegend::resizeEvent(QResizeEvent* pEvent) {
  QWidget::resizeEvent(pEvent);
  Layout();
}

void CTriplePlotLegend::changeEvent(QEvent* pEvent) {
  QWidget::changeEvent(pEvent);
  if (pEvent->type() == QEvent::FontChange) {
    // The stored widths were measured with the old font.
    m_mapTextWidths.clear();
    m_nWidestText = -1;
  }
}

// ---- Check states ----

std::array<std::vector<char>, CTriplePlotLegend::kPanes> CTriplePlotLegend::ShownChannelMarks() const {
  std::array<std::vector<char>, kPanes> marks;
  for (int pane = 0; pane < kPanes; ++pane) {
    marks[pane].assign(m_channels.size(), 0);
    for (const std::uint64_t k : m_aShown[pane]) {
      if (k < marks[pane].size()) {
        marks[pane][k] = 1;
      }
    }
  }
  return marks;
}

std::vector<char> CTriplePlotLegend::ShownFlagMarks() const {
  std::vector<char> marks(m_aFlagEntries.size(), 0);
  for (const int l : m_aShownFlags) {
    // The test for a negative number must come before the conversion to an unsigned type, which
    // would turn it into a huge one.
    if (l >= 0 && static_cast<std::size_t>(l) < marks.size()) {
      marks[static_cast<std::size_t>(l)] = 1;
    }
  }
  return marks;
}

// The row must have its widgets. setChecked does not emit clicked, so setting boxes here does not
// count as a user's click. For a flag just the first box is set, as the others stay hidden.
void CTriplePlotLegend::SyncRowBoxes(std::size_t row, const std::array<std::vector<char>, kPanes>& shownInPane,
                                     const std::vector<char>& shownFlags) {
  // Until CreateRowControls the rows may outnumber the new channels and
  // flags: such a row shows nothing checked.
  const auto marked = [](const std::vector<char>& marks, std::size_t i) { return i < marks.size() && marks[i] != 0; };
  const SRowControls& controls = m_aRowControls[row];
  const std::size_t channels = m_channels.size();
  if (row < channels) {
    for (int pane = 0; pane < kPanes; ++pane) {
      controls.m_apBoxes[pane]->setChecked(marked(shownInPane[pane], row));
    }
  } else {
    controls.m_apBoxes[0]->setChecked(marked(shownFlags, row - channels));
  }
}

void CTriplePlotLegend::SyncCheckBoxes() {
  const std::array<std::vector<char>, kPanes> shownInPane = ShownChannelMarks();
  const std::vector<char> shownFlags = ShownFlagMarks();
  for (std::size_t j = 0; j < m_aRowControls.size(); ++j) {
    if (m_aRowControls[j].m_pLabel != nullptr) {
      SyncRowBoxes(j, shownInPane, shownFlags);
    }
  }
  update();
}

std::vector<std::uint64_t> CTriplePlotLegend::ChannelsOfCategory(std::int32_t id) const {
  std::vector<std::uint64_t> channels;
  for (std::uint64_t k = 0; k < m_channels.size(); ++k) {
    if (GetChannelCategory(k) == id) {
      channels.push_back(k);
    }
  }
  return channels;
}

// Category boxes are not set by SyncCheckBoxes, so a change to single channels needs this call to
// show in them.
void CTriplePlotLegend::UpdateCategoryStates() {
  // The channels' boxes show the shown lists (rows without controls yet
  // included), so the lists answer for them.
  const std::array<std::vector<char>, kPanes> shownInPane = ShownChannelMarks();
  for (std::size_t i = 0; i < m_aCategories.size() && i < m_aCategoryControls.size(); ++i) {
    const std::vector<std::uint64_t> channels = ChannelsOfCategory(m_aCategories[i].m_iID);
    for (int pane = 0; pane < kPanes; ++pane) {
      std::size_t checked = 0;
      for (const std::uint64_t k : channels) {
        checked += shownInPane[pane][k] != 0 ? 1 : 0;
      }
      // The zero test comes first, so a category without channels ends up unchecked although 0
      // also equals its size. Of 4 channels, 2 shown give a partly checked box.
      const Qt::CheckState state = checked == 0                 ? Qt::Unchecked
                                   : checked == channels.size() ? Qt::Checked
                                                                : Qt::PartiallyChecked;
      m_aCategoryControls[i].m_apBoxes[pane]->SetCheckState(state);
    }
  }
}

// The heading that governs a channel is the last one at or before it. With headings at 2 and 5,
// channel 4 belongs to heading 0 and channel 1 to none, which answers false. Without any headings,
// or for an unknown channel, the answer is true.
bool CTriplePlotLegend::IsChannelHeadingChecked(std::uint64_t channel) const {
  if (m_headings.empty() || channel >= m_channels.size()) {
    return true;
  }
  const auto after = m_headings.upper_bound(channel);
  if (after == m_headings.begin()) {
    return false;
  }
  const auto k = static_cast<std::size_t>(std::distance(m_headings.begin(), after) - 1);
  // A heading whose button has not been made yet counts as checked.
  return k >= m_apHeadings.size() || m_apHeadings[k]->isChecked();
}

// ---- Clicks ----

void CTriplePlotLegend::OnRowBoxClicked(int pane, std::size_t row) {
  const platform::CWaitCursor wait;
  const bool shown = RowControls(row).m_apBoxes[pane]->isChecked();
  const std::size_t channels = m_channels.size();
  const bool flag = row >= channels;
  if (flag) {
    SetFlagEntryShown(static_cast<int>(row - channels), shown);
  } else {
    SetMember(m_aShown[pane], static_cast<std::uint64_t>(row), shown);
  }
  UpdateCategoryStates();
  SyncCheckBoxes();
  Layout();
  if (m_pCallback != nullptr) {
    if (flag) {
      m_pCallback->OnFlagEntryShown(static_cast<int>(row - channels), shown);
    } else if (IsChannelHeadingChecked(row)) {
      m_pCallback->OnChannelShownInPane(pane, row, shown);
    } else {
      m_pCallback->OnLegendChanged();
    }
  }
  // Laid out once more, since the callback may have changed what the legend holds.
  Relayout();
}

// Sets all channels of a category in one pane and reports them in a single call. The lists take
// the box's state, while a switch is on only if the channel's heading is checked too: with three
// channels, the last under an unchecked heading, all three are listed but the switches are on, on,
// off.
void CTriplePlotLegend::ApplyCategoryState(int pane, std::size_t category, bool checked) {
  m_aCategoryControls[category].m_apBoxes[pane]->SetCheckState(checked ? Qt::Checked : Qt::Unchecked);
  std::vector<std::uint64_t> channels;
  std::vector<bool> switches;
  for (const std::uint64_t k : ChannelsOfCategory(m_aCategories[category].m_iID)) {
    SetMember(m_aShown[pane], k, checked);
    channels.push_back(k);
    switches.push_back(checked && IsChannelHeadingChecked(k));
  }
  SyncCheckBoxes();
  Layout();
  if (m_pCallback != nullptr) {
    m_pCallback->OnChannelsShownInPane(pane, channels, switches);
  }
  Layout();
  update();
}

void CTriplePlotLegend::OnCategoryBoxClicked(int pane, std::size_t category) {
  // An indeterminate box becomes checked.
  const bool wasChecked = m_aCategoryControls[category].m_apBoxes[pane]->GetCheckState() == Qt::Checked;
  ApplyCategoryState(pane, category, !wasChecked);
}

// Works like checking the box by hand, callback included, and stops at the first category with
// this ID. Nothing happens while the category has no controls.
void CTriplePlotLegend::ShowCategoryInPane(int pane, std::int32_t id) {
  for (std::size_t i = 0; i < m_aCategories.size() && i < m_aCategoryControls.size(); ++i) {
    if (m_aCategories[i].m_iID == id) {
      ApplyCategoryState(pane, i, true);
      return;
    }
  }
}

// The shown lists stay as they are: unchecking a heading switches its channels off in the plot but
// keeps their boxes, so checking it again brings back the same choice.
void CTriplePlotLegend::OnHeadingClicked(std::size_t heading) {
  const platform::CWaitCursor wait;
  const bool checked = m_apHeadings[heading]->isChecked();
  auto it = m_headings.begin();
  // The button's number is the rank of the heading in the map, so buttons and headings must match,
  // as CreateRowControls leaves them.
  std::advance(it, static_cast<std::ptrdiff_t>(heading));
  const std::uint64_t from = it->first;
  // A heading covers the channels up to the next one, or to the end. With headings at 0 and 3 and
  // 5 channels, the first covers 0 to 2 and the second 3 and 4.
  const std::uint64_t to = std::next(it) != m_headings.end() ? std::next(it)->first : m_channels.size();
  std::vector<std::uint64_t> channels;
  std::array<std::vector<bool>, kPanes> switches;
  const std::array<std::vector<char>, kPanes> shownInPane = ShownChannelMarks();
  for (std::uint64_t k = from; k < to && k < m_channels.size(); ++k) {
    channels.push_back(k);
    for (int pane = 0; pane < kPanes; ++pane) {
      switches[pane].push_back(checked && shownInPane[pane][k] != 0);
    }
  }
  if (m_pCallback != nullptr) {
    m_pCallback->OnChannelsShownInAllPanes(channels, switches);
  }
  // Set again after the callback, so the button keeps the state the user gave it even if the
  // callback changed it.
  m_apHeadings[heading]->setChecked(checked);
  Relayout();
}

void CTriplePlotLegend::OnVScroll(EScrollCode code, int position) {
  const platform::CWaitCursor wait;
  int first = m_nFirstVisibleRow;
  switch (code) {
    case SCROLL_LINE_UP:
      --first;
      break;
    case SCROLL_LINE_DOWN:
      ++first;
      break;
    case SCROLL_PAGE_UP:
      first -= m_nVisibleRows;
      break;
    case SCROLL_PAGE_DOWN:
      first += m_nVisibleRows;
      break;
    case SCROLL_THUMB:
      first = position;
      break;
  }
  // Clamped to the last full page: with 30 rows, 9 of them visible, a page down from 18 asks for
  // 27 and ends at 21. The callback is told even when the position stays the same.
  m_nFirstVisibleRow = std::max(0, std::min(first, static_cast<int>(m_aRows.size()) - m_nVisibleRows));
  Layout();
  if (m_pCallback != nullptr) {
    m_pCallback->OnLegendChanged();
  }
}

// ---- Queries and drawing ----

std::string CTriplePlotLegend::GetChannelName(std::uint64_t index) const {
  const auto it = m_channels.find(index);
  return it != m_channels.end() ? it->second.m_sName : std::string();
}

platform::ColorRef CTriplePlotLegend::GetChannelColor(std::uint64_t index) const {
  const auto it = m_channels.find(index);
  return it != m_channels.end() ? it->second.m_crColor : 0;
}

// Asking for a box makes the row's widgets if needed, even for a row out of view. A row out of
// range gives null. GetCategoryBox and GetHeadingButton make nothing.
ui::CColorButton* CTriplePlotLegend::GetRowBox(std::size_t row, int pane) {
  return row < m_aRowControls.size() ? RowControls(row).m_apBoxes[pane] : nullptr;
}

ui::CColorStatic* CTriplePlotLegend::GetRowLabel(std::size_t row) {
  return row < m_aRowControls.size() ? RowControls(row).m_pLabel : nullptr;
}

ui::CColorButton* CTriplePlotLegend::GetCategoryBox(std::size_t category, int pane) const {
  return category < m_aCategoryControls.size() ? m_aCategoryControls[category].m_apBoxes[pane] : nullptr;
}

CBevelLineButton* CTriplePlotLegend::GetHeadingButton(std::size_t heading) const {
  return heading < m_apHeadings.size() ? m_apHeadings[heading] : nullptr;
}

// Draws the colour lines and flag pins beside the boxes that Layout placed, so it has to follow a
// layout. The owner must be the legend or an ancestor of it, as mapTo requires.
void CTriplePlotLegend::DrawDecorations(platform::CDrawContext& dc, const QWidget& owner) const {
  const std::size_t channels = m_channels.size();
  for (int r = m_nFirstVisibleRow; r < m_nFirstVisibleRow + m_nVisibleRows; ++r) {
    const CLegendSlot& slot = m_aRows[static_cast<std::size_t>(r)];
    if (slot.m_eKind == CLegendSlot::KIND_HEADING) {
      continue;
    }
    const std::size_t j =
        slot.m_eKind == CLegendSlot::KIND_CHANNEL ? slot.m_nChannel : channels + static_cast<std::size_t>(slot.m_nFlagEntry);
    // A row without controls was never laid out: it has no place yet.
    const ui::CColorButton* pBox = j < m_aRowControls.size() ? m_aRowControls[j].m_apBoxes[0] : nullptr;
    if (pBox == nullptr) {
      continue;
    }
    const QPoint corner = pBox->mapTo(&owner, QPoint(0, 0));
    const int left = corner.x();
    const int middle = corner.y() + pBox->height() / 2;
    if (slot.m_eKind == CLegendSlot::KIND_CHANNEL) {
      const auto it = m_channels.find(slot.m_nChannel);
      const platform::ColorRef color = it != m_channels.end() ? it->second.m_crColor : platform::kBlack;
      const platform::SPen previous = dc.SelectPen({platform::EPenStyle::Solid, m_nColorLineWidth, color});
      // For a box at 19 the line runs from 3 to 14, that is from the left margin to just before
      // the gap.
      dc.MoveTo(left - m_nColorLineGap - m_nColorLineLength, middle);
      dc.LineTo(left - m_nColorLineGap, middle);
      // The former pen goes back, here and for flags along with the brush, so the caller's context
      // is left as it was.
      dc.SelectPen(previous);
    } else {
      const platform::SPen previousPen = dc.SelectPen({platform::EPenStyle::Solid, 1, platform::kBlack});
      const platform::SBrush previousBrush =
          dc.SelectBrush(platform::SBrush::Solid(m_aFlagEntries[static_cast<std::size_t>(slot.m_nFlagEntry)].m_crColor));
      utilities::DrawPinMarker(dc, {left - 14, middle + 6}, 0, 1);
      dc.SelectBrush(previousBrush);
      dc.SelectPen(previousPen);
    }
  }
}

}  // namespace plotting
