#pragma once
// What the wind shear window offers for each choice: the displays, the
// breakdowns ("versus") a display offers for one dataset or across
// datasets, with or without direction columns, and which option groups a
// (display, versus) pair needs. Item data are the window's numbers.

#include <vector>

namespace ui {

enum EWindShearDisplay : int {
  SHEAR_AND_SPEED_BY_HOUR = 0,
  SPEED_SHEAR = 1,
  SPEED_SHEAR_BY_LAYER = 2,
  SPEED_SD_SHEAR = 3,
  DIRECTION_SHEAR = 4,
  SPEED_AND_DIRECTION_SHEAR = 5,
  SPEED_SHEAR_FREQUENCY = 6,
  SPEED_SD_SHEAR_FREQUENCY = 7,
  DIRECTION_SHEAR_FREQUENCY = 8,
};

enum EWindShearVersus : int {
  VS_HEIGHT = 0,
  VS_MONTH_OF_YEAR = 1,
  VS_MONTH_OF_DATASET = 2,
  VS_HOUR_OF_DAY = 3,
  VS_SECTOR = 4,
  VS_DATA_COLUMN = 5,
  VS_DATA_COLUMN_AND_SECTOR = 6,
  VS_MONTH_AND_HOUR = 7,
  VS_YEAR_AND_MONTH = 8,
  VS_SECTOR_AND_MONTH = 9,
  VS_SECTOR_AND_HOUR = 10,
  VS_HEIGHT_AND_MONTH = 11,
  VS_SECTOR_VALMEROSA = 12,
  VS_SECTOR_AND_HOUR_VALMEROSA = 13,
};

struct SWindShearChoice {
  int m_nItemData;
  const char* m_szText;
};

// In the combo's order; across datasets only the speed and speed SD
// shear profiles.
std::vector<SWindShearChoice> GetWindShearDisplayChoices(bool bOneDataset);
// In the combo's order. `bDirection`: an active dataset has a mean
// direction column.
std::vector<SWindShearChoice> GetWindShearVersusChoices(int nDisplay, bool bOneDataset, bool bDirection);

// The distributions of the shear or veer of each step.
bool IsWindShearFrequencyDisplay(int nDisplay);
// A profile broken down by direction sector (the direction and sector
// choices apply).
bool IsWindShearVersusBySector(int nDisplay, int nVersus);
// The sector breakdowns of the time-series mean shear.
bool IsWindShearValmerosaVariant(int nDisplay, int nVersus);
// The aggregation method choice applies.
bool IsWindShearMethodShown(int nDisplay, int nVersus);
// The bin column and bin settings apply.
bool AreWindShearBinSettingsShown(int nDisplay, int nVersus);

}  // namespace ui
