#pragma once
// The legend column of the triple time-series plot. It lists every channel
// with three check boxes, one per pane (upper, middle, lower), each flag
// entry with a box that shows or hides its marks, a row per category of
// channels whose boxes switch the whole category in a pane, and a heading
// per group of channels (a dataset, say) whose box takes the whole group
// out of the panes and brings back each channel's own choice.
//
// The legend owns no plot data: it keeps names, colours, categories and
// check states, lays out and scrolls its controls, and reports every change
// to its owner, who also paints the colour lines and flag pins beside the
// rows (DrawDecorations) from its own paint handler.
//
// A channel or flag row gets its controls when it first comes into view (or
// is asked for), and keeps them over `Reset` for the next load: a
// workbook's hundreds of channels would otherwise cost a thousand widgets on
// every load, of which a few dozen are ever seen. Check and enabled states
// live in the legend and reach each row's controls when they are made or
// filled again.

#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw_context.h"

class QScrollBar;
class CBevelLineButton;

namespace ui {
class CColorButton;
class CColorStatic;
}  // namespace ui

namespace plotting {

class CTriplePlotLegend : public QWidget {
 public:
  static constexpr std::size_t kMostChannels = 500;
  static constexpr std::size_t kMostHeadings = 100;
  static constexpr std::size_t kMostFlagEntries = 50;
  static constexpr int kPanes = 3;
  // Control IDs: channel or flag row j in pane p is kRowBoxID + 10000 p + j,
  // heading k kHeadingID + k, category row i in pane p kCategoryID + 100 p
  // + i.
  static constexpr int kRowBoxID = 20000;
  static constexpr int kHeadingID = 50000;
  static constexpr int kCategoryID = 60000;
  static constexpr int kScrollBarID = 1050;

  // What the owner (the three-pane panel) is told; pane 0 is the upper.
  class ICallbackTriplePlotLegend {
   public:
    virtual ~ICallbackTriplePlotLegend() = default;
    // A channel's box was clicked under a checked heading.
    virtual void OnChannelShownInPane(int pane, std::uint64_t channel, bool shown) = 0;
    virtual void OnFlagEntryShown(int entry, bool shown) = 0;
    // A box under an unchecked heading was clicked, or the legend scrolled:
    // only the picture changes.
    virtual void OnLegendChanged() = 0;
    // A category was switched in a pane: its channels with their switches.
    virtual void OnChannelsShownInPane(int pane, const std::vector<std::uint64_t>& channels,
                                       const std::vector<bool>& shown) = 0;
    // A heading was switched: its channels with a switch per pane.
    virtual void OnChannelsShownInAllPanes(const std::vector<std::uint64_t>& channels,
                                           const std::array<std::vector<bool>, kPanes>& shown) = 0;
  };

  // One displayed line.
  class CLegendSlot {
   public:
    enum EKind : int { KIND_CHANNEL = 0, KIND_FLAG = 1, KIND_HEADING = 2 };
    virtual ~CLegendSlot() = default;
    int m_eKind = KIND_CHANNEL;
    int m_nHeading = -1;
    std::uint64_t m_nChannel = 0;
    int m_nFlagEntry = -1;
  };

  struct SFlagEntry {
    std::string m_sText;
    platform::ColorRef m_crColor = 0;
  };

  explicit CTriplePlotLegend(QWidget* pParent = nullptr);
  ~CTriplePlotLegend() override;

  // ---- Filling ----

  // Everything out: headings, channels, categories, rows, shown lists.
  // The rows' controls stay, hidden, for the next load to fill again.
  void Reset();
  // Categories, their switches, the channels' categories and the channels.
  void ClearChannels();
  // Its row is displayed once its switch is on and a channel belongs to it.
  void AddCategory(const std::string& name, std::int32_t id);
  void SetCategoryShown(std::int32_t id, bool shown);
  void SetChannelCategory(std::uint64_t channel, std::int32_t id);
  // Replaces the text of a heading at that index; ignored past 100
  // headings or from index 500.
  void AddHeading(std::uint64_t channel, const std::string& text);
  // False, changing nothing, once 500 channels are held.
  bool AddChannel(std::uint64_t index, const std::string& name, platform::ColorRef color);
  void SetChannelColor(std::uint64_t index, platform::ColorRef color);
  void SetChannelName(std::uint64_t index, const std::string& name);
  bool HasChannel(std::uint64_t index) const { return m_channels.count(index) != 0; }
  // The first 50.
  void SetFlagEntries(const std::vector<SFlagEntry>& entries);
  void CreateRowControls();
  // Each list gains the index (at its end) or loses it.
  void SetShownInPane(int pane, std::uint64_t channel, bool shown);
  void SetShownList(int pane, const std::vector<std::uint64_t>& channels);
  void SetFlagEntryShown(int entry, bool shown);
  // Every box from the shown lists.
  void SyncCheckBoxes();
  // Each category box: checked when all its channels' boxes in the pane
  // are, unchecked when none is, else neither.
  void UpdateCategoryStates();

  // ---- Queries and drawing ----

  std::string GetChannelName(std::uint64_t index) const;
  // 0 for a channel it does not hold.
  platform::ColorRef GetChannelColor(std::uint64_t index) const;
  std::size_t GetChannelCount() const { return m_channels.size(); }
  int GetRequiredWidth() const;
  // The colour lines beside the channel rows and the pins beside the flag
  // rows, in the owner's coordinates.
  void DrawDecorations(platform::CDrawContext& dc, const QWidget& owner) const;
  void Layout();
  void Relayout();

  // Like a click that checks the category's box in the pane; an unknown id
  // is ignored.
  void ShowCategoryInPane(int pane, std::int32_t id);

  // The heading a channel belongs to counts as checked (also without
  // headings, and past the channels); a channel before the first heading
  // counts as under an unchecked one.
  bool IsChannelHeadingChecked(std::uint64_t channel) const;

  const std::vector<CLegendSlot>& GetRows() const { return m_aRows; }
  const std::vector<std::uint64_t>& GetShownList(int pane) const { return m_aShown[pane]; }
  const std::vector<int>& GetShownFlags() const { return m_aShownFlags; }
  const std::vector<SFlagEntry>& GetFlagEntries() const { return m_aFlagEntries; }
  int GetFirstVisibleRow() const { return m_nFirstVisibleRow; }
  int GetVisibleRowCount() const { return m_nVisibleRows; }
  bool IsScrollBarNeeded() const { return m_bScrollBarNeeded; }
  std::int32_t GetChannelCategory(std::uint64_t channel) const;
  // The category rows displayed, in list order (their ids).
  std::vector<std::int32_t> GetDisplayedCategories() const;
  std::size_t GetCategoryCount() const { return m_aCategories.size(); }
  std::int32_t GetCategoryID(std::size_t i) const { return m_aCategories[i].m_iID; }
  // Boxes and labels: of channel or flag row j (made when first asked
  // for), of category i, of heading k; null past the rows.
  ui::CColorButton* GetRowBox(std::size_t row, int pane);
  ui::CColorStatic* GetRowLabel(std::size_t row);
  // Whether the boxes and the label of channel or flag row j take clicks,
  // whether the row's controls exist yet or not.
  void SetRowBoxEnabled(std::size_t row, int pane, bool enabled);
  void SetRowLabelEnabled(std::size_t row, bool enabled);
  // The rows whose controls were made.
  std::size_t GetMadeRowControlCount() const;
  ui::CColorButton* GetCategoryBox(std::size_t category, int pane) const;
  CBevelLineButton* GetHeadingButton(std::size_t heading) const;
  QScrollBar* GetScrollBar() const { return m_pScrollBar; }

  // Scroll codes of the vertical bar.
  enum EScrollCode { SCROLL_LINE_UP, SCROLL_LINE_DOWN, SCROLL_PAGE_UP, SCROLL_PAGE_DOWN, SCROLL_THUMB };
  void OnVScroll(EScrollCode code, int position);

  // Clicks, as the controls report them.
  void OnRowBoxClicked(int pane, std::size_t row);
  void OnCategoryBoxClicked(int pane, std::size_t category);
  void OnHeadingClicked(std::size_t heading);

  ICallbackTriplePlotLegend* m_pCallback = nullptr;  // not owned

  // Layout constants, pixels.
  int m_nLeftMargin = 3;
  int m_nColorLineLength = 11;
  int m_nColorLineGap = 5;
  int m_nColorLineWidth = 3;
  int m_nScrollBarWidth = 16;
  int m_nBoxWidth = 16;
  int m_nBoxHeight = 16;
  int m_nRowPitch = 16;

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  void changeEvent(QEvent* pEvent) override;

 private:
  struct SRowControls {
    std::array<ui::CColorButton*, kPanes> m_apBoxes{};
    ui::CColorStatic* m_pLabel = nullptr;
  };
  // What a channel or flag row's controls show once they are made.
  struct SRowState {
    std::string m_sText;
    std::array<bool, kPanes> m_abBoxEnabled{true, true, true};
    bool m_bLabelEnabled = true;
  };
  struct SCategory {
    std::int32_t m_iID = 0;
    std::string m_sName;
    bool m_bShown = false;
  };
  struct SChannel {
    platform::ColorRef m_crColor = 0;
    std::string m_sName;
  };

  void RestoreLayoutConstants();
  void BuildRows();
  void ComputeVisibleRows();
  int GetCategoryBlockHeight() const;
  int GetWidestText() const;
  SRowControls MakeRowControls(int firstID, int idStep, bool automatic);
  // Row j's controls, made with their text, states and place in the ID
  // ranges when they do not exist yet.
  const SRowControls& RowControls(std::size_t row);
  void SyncRowBoxes(std::size_t row, const std::array<std::vector<char>, kPanes>& shownInPane,
                    const std::vector<char>& shownFlags);
  // Membership of every channel (or flag entry) in the shown lists.
  std::array<std::vector<char>, kPanes> ShownChannelMarks() const;
  std::vector<char> ShownFlagMarks() const;
  void DeleteRowControls(SRowControls& controls);
  static void HideRowControls(const SRowControls& controls);
  // The row's text, enabled and check states onto its made controls.
  void ApplyRowState(std::size_t row, const std::array<std::vector<char>, kPanes>& shownInPane,
                     const std::vector<char>& shownFlags);
  // The label shows its text whole where it fits, else elided with the
  // whole text in its tooltip.
  void PlaceRow(const SRowControls& controls, const std::string& text, int y, int boxes, int labelLeft,
                int labelRight) const;
  std::vector<std::uint64_t> ChannelsOfCategory(std::int32_t id) const;
  void ApplyCategoryState(int pane, std::size_t category, bool checked);

  std::map<std::uint64_t, SChannel> m_channels;
  std::map<std::uint64_t, std::string> m_headings;
  std::vector<SCategory> m_aCategories;
  std::unordered_map<std::uint64_t, std::int32_t> m_channelCategories;
  std::vector<SFlagEntry> m_aFlagEntries;
  std::array<std::vector<std::uint64_t>, kPanes> m_aShown;
  std::vector<int> m_aShownFlags;
  std::vector<CLegendSlot> m_aRows;

  std::vector<SRowControls> m_aRowControls;       // channel rows, then flag rows; null until made
  std::vector<SRowState> m_aRowStates;            // one per channel or flag row
  std::vector<SRowControls> m_aCategoryControls;  // one per category
  std::vector<CBevelLineButton*> m_apHeadings;    // in key order
  QScrollBar* m_pScrollBar = nullptr;

  int m_nFirstVisibleRow = 0;
  int m_nVisibleRows = 0;
  bool m_bScrollBarNeeded = false;
  // Measured again after any text changed (-1).
  mutable int m_nWidestText = -1;
  // Each distinct text's width in the legend's font, kept across loads
  // until the font changes: a reload brings mostly the same texts.
  mutable std::unordered_map<std::string, int> m_mapTextWidths;
};

}  // namespace plotting
