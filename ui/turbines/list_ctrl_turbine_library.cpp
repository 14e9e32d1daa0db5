/*
 * Shows a turbine library as a table whose rows can be put in another order without touching the
 * library copy behind them. Fill copies the library and gives each row the index of its turbine;
 * sorting, highlighting and export go through that index, never through the row number. Cell texts
 * for the screen and for the exported file come from the same function, which differs between the
 * two only in digit grouping. The columns have to be inserted before the list is filled, because a
 * row gets as many cells as there are columns at that moment.
 */
#include "ui/turbines/list_ctrl_turbine_library.h"

#include <QColor>
#include <QHeaderView>
#include <algorithm>
#include <cctype>
#include <numeric>

#include "engine/foundation/dates/date_time.h"
#include "engine/foundation/dates/date_time_text.h"
#include "engine/foundation/display/number_format.h"
#include "engine/foundation/numbers/numeric_helpers.h"
#include "widgets/lists/table_view_files.h"

namespace ui {
namespace {

// The item data of a row: its turbine's index in the list's library.
struct STurbineRow : SMediocreItemData {
  STurbineRow(int nColumns, std::int64_t nTurbine) : SMediocreItemData(nColumns), m_nTurbine(nTurbine) {}
  // Belongs to the turbine, not to the row's position: after a sort, row 0 may well carry index 7.
  std::int64_t m_nTurbine;
};

std::string Fixed(float value, int decimals, bool bGrouped = true) {
  return utilities::FloatToString(value, utilities::FLOAT_TEXT_FIXED_DECIMALS, decimals, bGrouped);
}

// Gives fewer decimals the larger the value: order of magnitude 0 gives two, 1 gives one, and 2 or
// more gives none, the maximum keeping the count from going negative.
int DecimalsFor(float value) { return std::max(0, 2 - utilities::GetOrderOfMagnitude(value)); }

// Takes the first and last densities in the order the turbine returns them, without sorting: 1.1,
// 1.15 and 1.225 become "1.100 - 1.225". A turbine without power curve densities gets a blank
// cell.
std::string DensityText(const aeolyx_engine_lib::CTurbineProperties& turbine) {
  const std::vector<float> densities = turbine.GetAirDensities();
  if (densities.empty()) {
    return {};
  }
  if (densities.size() == 1) {
    return Fixed(densities.front(), 3);
  }
  return Fixed(densities.front(), 3) + " - " + Fixed(densities.back(), 3);
}

std::string SourceText(std::int32_t source) {
  switch (source) {
    case aeolyx_engine_lib::CTurbineProperties::SOURCE_MANUFACTURER_GRAPH:
    case aeolyx_engine_lib::CTurbineProperties::SOURCE_OTHER_GRAPH:
      return "Graphical";
    case aeolyx_engine_lib::CTurbineProperties::SOURCE_MANUFACTURER_TABLES:
    case aeolyx_engine_lib::CTurbineProperties::SOURCE_OTHER_TABLES:
      return "Tabular";
    default:
      return "Other";
  }
}

// Compares byte by byte in lower case; where one text is the beginning of the other the shorter
// comes first, so "Ab" against "abc" gives -1. The cast to unsigned char is needed because
// std::tolower is undefined for negative values, which bytes beyond ASCII can be.
int CompareNoCase(const std::string& a, const std::string& b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int ca = std::tolower(static_cast<unsigned char>(a[i]));
    const int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) {
      return ca < cb ? -1 : 1;
    }
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <typename T>
int Compare(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

// The position of a text in the result is its column number, so the order here must agree with
// InsertColumns and with the cases of OnCompareItems. A folder key other than the two known ones
// is shown as blank.
std::vector<std::string> GetTurbineRowTexts(const aeolyx_engine_lib::CTurbineProperties& turbine,
                                            const std::string& folder, bool bGroupedNumbers) {
  const float diameter = turbine.m_fRotorDiameter;
  // The magnitude rule supplies the second argument for the diameter's decimals, and whatever
  // comes back is capped at 12 before formatting.
  const int nDiameterDecimals =
      static_cast<int>(utilities::GetDecimalPlacesNeeded(diameter, static_cast<unsigned>(DecimalsFor(diameter))));
  return {turbine.m_strDescription,
          turbine.m_strManufacturer,
          Fixed(diameter, std::min(nDiameterDecimals, 12), bGroupedNumbers),
          Fixed(turbine.m_fRatedPower, DecimalsFor(turbine.m_fRatedPower), bGroupedNumbers),
          DensityText(turbine),
          SourceText(turbine.m_eSourceType),
          folder == CTurbineLibrary::kInstalledFolderKey || folder == CTurbineLibrary::kUserFolderKey ? folder
                                                                                                       : std::string(),
          date_time_functions::FormatDateTime(turbine.m_dtLastModified, 2, 3, ' ', false, false)};
}

CListCtrlTurbineLibrary::CListCtrlTurbineLibrary(QWidget* pParent) : CMediocreListCtrl(pParent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  horizontalHeader()->setSectionsClickable(true);
  // Passing the list as context object ends the connection when the list is destroyed, so the
  // captured pointer cannot outlive it.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int nColumn) { SortByColumn(nColumn); });
}

CListCtrlTurbineLibrary::~CListCtrlTurbineLibrary() = default;

void CListCtrlTurbineLibrary::InsertColumns() {
  using platform::EColumnAlignment;
  InsertColumn(0, QStringLiteral("Name"), EColumnAlignment::Left, 210);
  InsertColumn(1, QStringLiteral("Manufacturer"), EColumnAlignment::Left, 145);
  InsertColumn(2, QStringLiteral("Rotor Diameter (m)"), EColumnAlignment::Right, 110);
  InsertColumn(3, QStringLiteral("Rated Power (kW)"), EColumnAlignment::Right, 110);
  InsertColumn(4, QStringLiteral("Density (kg/m3)"), EColumnAlignment::Right, 110);
  InsertColumn(5, QStringLiteral("Source"), EColumnAlignment::Left, 60);
  InsertColumn(6, QStringLiteral("Folder"), EColumnAlignment::Left, 60);
  InsertColumn(7, QStringLiteral("Modified"), EColumnAlignment::Left, 110);
}

// Starts over with row n holding turbine n, which also undoes an earlier sort. Painting is held
// back until all rows and column widths are set.
void CListCtrlTurbineLibrary::Fill(const CTurbineLibrary& library) {
  m_library = library;
  const int nCount = static_cast<int>(m_library.GetTurbines().size());
  setUpdatesEnabled(false);
  SetItemCount(nCount);
  for (int nRow = 0; nRow < nCount; ++nRow) {
    const STurbineLibraryEntry& entry = m_library.GetTurbines()[static_cast<std::size_t>(nRow)];
    FillRow(entry.m_properties, entry.m_strFolder, nRow);
  }
  // Room for every name, maker and date in the program's font.
  WidenColumnsToContents();
  // No real column equals -1, so the next click on any heading sorts ascending, whatever direction
  // was used last.
  m_nSortColumn = -1;
  setUpdatesEnabled(true);
}

bool CListCtrlTurbineLibrary::ExportToTextFile(const std::string& path) const {
  // A file for other programs: numbers without thousands separators.
  return ExportTableViewToTextFile(*this, path, [this](int nRow, int nColumn) {
    // Going through the row's turbine index makes the file follow the order on screen, sorted or
    // not. A row without a valid turbine yields empty cells.
    const std::int64_t nTurbine = GetRowTurbine(nRow);
    if (nTurbine < 0 || static_cast<std::size_t>(nTurbine) >= m_library.GetTurbines().size()) {
      return QString();
    }
    const STurbineLibraryEntry& entry = m_library.GetTurbines()[static_cast<std::size_t>(nTurbine)];
    const std::vector<std::string> texts = GetTurbineRowTexts(entry.m_properties, entry.m_strFolder, false);
    return static_cast<std::size_t>(nColumn) < texts.size()
               ? QString::fromStdString(texts[static_cast<std::size_t>(nColumn)])
               : QString();
  });
}

void CListCtrlTurbineLibrary::FillRow(const aeolyx_engine_lib::CTurbineProperties& turbine, const std::string& folder,
                                      int nRow) {
  // The new record replaces the row's old one, so it must be set before the texts are written into
  // it. It takes the row number as turbine index, which is right for Fill; SortByColumn corrects
  // it afterwards.
  SetItemData(nRow, std::make_unique<STurbineRow>(GetColumnCount(), nRow));
  const std::vector<std::string> texts = GetTurbineRowTexts(turbine, folder);
  SMediocreItemData* pRecord = GetRowRecord(nRow);
  // Bounded by both counts: the record has GetColumnCount() cells, while there are kColumnCount
  // texts to take from.
  for (int nColumn = 0; nColumn < GetColumnCount() && nColumn < kColumnCount; ++nColumn) {
    SetCellTextOfRecord(pRecord, nRow, nColumn, QString::fromStdString(texts[static_cast<std::size_t>(nColumn)]));
  }
}

// Both arguments are indexes into the library copy, not rows, and must lie within it, as they are
// not checked here.
int CListCtrlTurbineLibrary::OnCompareItems(std::size_t nFirst, std::size_t nSecond, int nColumn) const {
  const aeolyx_engine_lib::CTurbineProperties& a = m_library.GetTurbines()[nFirst].m_properties;
  const aeolyx_engine_lib::CTurbineProperties& b = m_library.GetTurbines()[nSecond].m_properties;
  switch (nColumn) {
    case 0: return CompareNoCase(a.m_strDescription, b.m_strDescription);
    case 1: return CompareNoCase(a.m_strManufacturer, b.m_strManufacturer);
    case 2: return Compare(a.m_fRotorDiameter, b.m_fRotorDiameter);
    case 3: return Compare(a.m_fRatedPower, b.m_fRatedPower);
    // Orders by the stored source type rather than the word shown, so two turbines that both read
    // "Graphical" can still compare as different.
    case 5: return Compare(a.m_eSourceType, b.m_eSourceType);
    case 6: return Compare(m_library.GetTurbines()[nFirst].m_strFolder, m_library.GetTurbines()[nSecond].m_strFolder);
    case 7:
      return date_time_functions::IsBefore(a.m_dtLastModified, b.m_dtLastModified)
                 ? -1
                 : (date_time_functions::IsBefore(b.m_dtLastModified, a.m_dtLastModified) ? 1 : 0);
    default: return 0;
  }
}

// Clicking column 2 twice and then column 3 gives ascending, descending, ascending. The order is
// worked out on a list of turbine indexes first, and the rows are then filled again from the
// library.
void CListCtrlTurbineLibrary::SortByColumn(int nColumn) {
  m_bAscending = nColumn == m_nSortColumn ? !m_bAscending : true;
  m_nSortColumn = nColumn;
  const int nCount = GetItemCount();
  std::vector<std::int64_t> turbines(static_cast<std::size_t>(nCount));
  // Selection is noted by turbine, since the rows are about to hold other turbines.
  std::vector<bool> selected(m_library.GetTurbines().size(), false);
  for (int nRow = 0; nRow < nCount; ++nRow) {
    turbines[static_cast<std::size_t>(nRow)] = GetRowTurbine(nRow);
    selected[static_cast<std::size_t>(turbines[static_cast<std::size_t>(nRow)])] = IsItemSelected(nRow);
  }
  const bool bAscending = m_bAscending;
  // Equal turbines keep their present order in both directions, so sorting by name and then by
  // manufacturer leaves each manufacturer's turbines sorted by name. Descending tests for greater
  // than zero instead of negating the ascending test, which would call equal turbines smaller than
  // each other and break the strict order the sort requires.
  std::stable_sort(turbines.begin(), turbines.end(), [this, nColumn, bAscending](std::int64_t a, std::int64_t b) {
    const int nOrder = OnCompareItems(static_cast<std::size_t>(a), static_cast<std::size_t>(b), nColumn);
    return bAscending ? nOrder < 0 : nOrder > 0;
  });
  setUpdatesEnabled(false);
  // Without this, rows selected before the sort would stay selected although they now show other
  // turbines.
  clearSelection();
  for (int nRow = 0; nRow < nCount; ++nRow) {
    const std::size_t nTurbine = static_cast<std::size_t>(turbines[static_cast<std::size_t>(nRow)]);
    const STurbineLibraryEntry& entry = m_library.GetTurbines()[nTurbine];
    FillRow(entry.m_properties, entry.m_strFolder, nRow);
    // Must follow FillRow, which has just stored the row number here; otherwise the next sort, the
    // highlighting and the export would take the wrong turbine.
    static_cast<STurbineRow*>(GetRowRecord(nRow))->m_nTurbine = static_cast<std::int64_t>(nTurbine);
    if (selected[nTurbine]) {
      SetItemSelected(nRow, true);
    }
  }
  setUpdatesEnabled(true);
}

std::int64_t CListCtrlTurbineLibrary::GetRowTurbine(int nRow) const {
  // The cast gives null both for a missing record and for one of another type, and either way the
  // answer is -1.
  const auto* pRow = dynamic_cast<const STurbineRow*>(GetItemData(nRow));
  return pRow != nullptr ? pRow->m_nTurbine : -1;
}

int CListCtrlTurbineLibrary::FindRowOfTurbine(std::int64_t nTurbine) const {
  for (int nRow = 0; nRow < GetItemCount(); ++nRow) {
    if (GetRowTurbine(nRow) == nTurbine) {
      return nRow;
    }
  }
  return -1;
}

void CListCtrlTurbineLibrary::SetHighlighted(std::vector<std::int64_t> turbines) {
  m_anHighlighted = std::move(turbines);
  // Colours are looked up while painting, so a repaint is enough to show the new list. It has to
  // be asked of the viewport, where the cells of a scrolling view are drawn.
  viewport()->update();
}

bool CListCtrlTurbineLibrary::IsHighlighted(int nRow) const {
  const std::int64_t nTurbine = GetRowTurbine(nRow);
  // The test for a negative index keeps a row without a turbine from matching a -1 entry in the
  // highlight list.
  return nTurbine >= 0 && std::find(m_anHighlighted.begin(), m_anHighlighted.end(), nTurbine) != m_anHighlighted.end();
}

QColor CListCtrlTurbineLibrary::GetCellBkColor(int nRow, int nColumn) const {
  return IsHighlighted(nRow) ? QColor(255, 255, 179) : CMediocreListCtrl::GetCellBkColor(nRow, nColumn);
}

}  // namespace ui
