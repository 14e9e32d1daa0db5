#pragma once
// Frequency distributions side by side on common bins: the bin endpoints,
// then per distribution its occurrences and frequency, and a total row.
// The caboodle's table adds, for a mean wind speed, the Weibull rows and,
// for every column, the mean of the distribution; the multiple table keeps
// copies of distributions added one by one, each with its own colour.

#include <QString>
#include <cstdint>
#include <vector>

#include "grids/formatters/grid_formatter.h"

namespace aeolyx_engine_lib {
class CVizadivaFrequencyByBin;
class CVizadivaFrequencyByBinCaboodle;
}  // namespace aeolyx_engine_lib

namespace ui {

// The bins, the total row and the columns both tables share; a table
// supplies its distributions and chooses the edges.
class CGridFormatterFrequencyByBinColumns : public CGridFormatterBasic {
 public:
  int GetNumberOfColumns() const override { return 2 + 2 * GetNumberOfDistributions(); }
  int GetNumberOfHeadingRows() const override { return 2; }
  QString GetColumnHeadingText(int col, int headingRow) const override;
  // The bin's number, never grouped; empty below the bins.
  QString GetRowHeadingText(int row, int headingCol) const override;
  int GetColumnWidth(int col) const override;
  // The bins and the total row; empty elsewhere. A frequency of a
  // distribution of no occurrence is empty.
  QString GetCellText(int col, int row) const override;
  // A bin's edges stand without data.
  bool RestsOnTheSelection(int col, int row) const override { return col >= 2 || row >= GetNumberOfBins(); }
  // Each distribution's occurrences, of the bins and their total.
  bool IsCountOfTheSelection(int col, int row) const override;
  int GetAlignment(int col, int row) const override;
  // The endpoints heading, each distribution's label and "All bins".
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;

  // The edges shown; their decimals at most 7.
  std::vector<float> m_afBinEdges;
  int m_iDecimalsBinEdges = 2;
  int m_iDecimalsFrequency = 3;

 protected:
  CGridFormatterFrequencyByBinColumns(int occurrencesWidth, int frequencyWidth)
      : m_iOccurrencesWidth(occurrencesWidth), m_iFrequencyWidth(frequencyWidth) {}

  virtual int GetNumberOfDistributions() const = 0;
  virtual const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetDistribution(int index) const = 0;
  virtual QString GetDistributionLabel(int index) const = 0;

  int GetNumberOfBins() const { return m_afBinEdges.size() < 2 ? 0 : static_cast<int>(m_afBinEdges.size()) - 1; }
  bool HasTotalRow() const { return GetNumberOfBins() > 0; }
  // The first distribution's units text (its own text for code 0), in
  // parentheses after the label; the label alone without one.
  QString WithUnits(const char* label) const;
  // The edges of the distribution with the most bins, the first on a
  // tie, and their decimals; none without distributions.
  void ChooseBinEdges();
  // The distribution of a data column and whether it is the frequency.
  static bool GetDistributionColumn(int col, int& index, bool& frequency);

 private:
  int m_iOccurrencesWidth;
  int m_iFrequencyWidth;
};

class CGridFormatterFrequencyByBinCaboodle final : public CGridFormatterFrequencyByBinColumns {
 public:
  // The caboodle must outlive the formatter; PrepareBins chooses the edges.
  explicit CGridFormatterFrequencyByBinCaboodle(const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle& result);

  // No edges without units or when the units' bins differ.
  void PrepareBins();

  // The bins, the total, the three Weibull rows for a mean wind speed, and
  // the mean of the distribution last.
  int GetNumberOfRows() const override;
  QString GetColumnHeadingText(int col, int headingRow) const override;
  QString GetCellText(int col, int row) const override;
  void GetMergedCells(std::vector<SCellRange>& ranges) const override;
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

  platform::ColorRef m_crTotal;
  bool m_bWeibullRows;

 private:
  int GetNumberOfDistributions() const override;
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetDistribution(int index) const override;
  QString GetDistributionLabel(int index) const override;
  // The row of the Weibull A (k, the method follow), and of the mean.
  int GetFirstWeibullRow() const { return static_cast<int>(m_afBinEdges.size()); }
  int GetMeanRow() const { return GetNumberOfRows() - 1; }
  QString GetSummaryCellText(int col, int row) const;

  const aeolyx_engine_lib::CVizadivaFrequencyByBinCaboodle* m_pnsResult;
};

class CGridFormatterMultipleTableFrequencyByBin final : public CGridFormatterFrequencyByBinColumns {
 public:
  CGridFormatterMultipleTableFrequencyByBin();
  ~CGridFormatterMultipleTableFrequencyByBin() override;

  // A copy of the distribution under the label, its columns in the colour.
  // Refused (false, nothing changed) when its bins differ in width or first
  // edge from the first distribution's; a shorter one shows 0 in the bins
  // it lacks.
  bool AddTable(const aeolyx_engine_lib::CVizadivaFrequencyByBin& unit, const QString& label,
                platform::ColorRef colour);

  // The bins and the total row; none without distributions.
  int GetNumberOfRows() const override;
  // Each distribution's colour, a shade darker in the total row.
  platform::ColorRef GetBackgroundColor(int col, int row) const override;

 private:
  struct SFrequencyTable;

  int GetNumberOfDistributions() const override;
  const aeolyx_engine_lib::CVizadivaFrequencyByBin& GetDistribution(int index) const override;
  QString GetDistributionLabel(int index) const override;

  std::vector<SFrequencyTable> m_aTables;
};

}  // namespace ui
