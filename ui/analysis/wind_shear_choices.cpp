#include "ui/analysis/wind_shear_choices.h"

#include <algorithm>
#include <initializer_list>

namespace ui {
namespace {

bool IsOneOf(int nValue, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), nValue) != values.end();
}

}  // namespace

std::vector<SWindShearChoice> GetWindShearDisplayChoices(bool bOneDataset) {
  std::vector<SWindShearChoice> choices{{SPEED_SHEAR, "mean speed shear"}};
  if (bOneDataset) {
    choices.push_back({SPEED_SHEAR_BY_LAYER, "mean speed shear by layer"});
    choices.push_back({SHEAR_AND_SPEED_BY_HOUR, "mean shear and speed by hour"});
  }
  choices.push_back({SPEED_SD_SHEAR, "mean speed SD shear"});
  if (bOneDataset) {
    choices.push_back({DIRECTION_SHEAR, "mean direction shear"});
    choices.push_back({SPEED_AND_DIRECTION_SHEAR, "mean speed & direction shear"});
    choices.push_back({SPEED_SHEAR_FREQUENCY, "speed shear frequency"});
    choices.push_back({SPEED_SD_SHEAR_FREQUENCY, "speed SD shear frequency"});
    choices.push_back({DIRECTION_SHEAR_FREQUENCY, "direction shear frequency"});
  }
  return choices;
}

std::vector<SWindShearChoice> GetWindShearVersusChoices(int nDisplay, bool bOneDataset, bool bDirection) {
  const bool bProfile = nDisplay == SPEED_SHEAR || nDisplay == SPEED_SD_SHEAR;
  const bool bNotByLayer = nDisplay != SPEED_SHEAR_BY_LAYER;
  const struct {
    SWindShearChoice m_choice;
    bool m_bOffered;
  } table[] = {
      {{VS_HEIGHT, "height"}, true},
      {{VS_HOUR_OF_DAY, "hour of day"}, true},
      {{VS_HEIGHT_AND_MONTH, "height and month"}, bOneDataset && bProfile},
      {{VS_MONTH_OF_YEAR, "month of year"}, true},
      {{VS_MONTH_OF_DATASET, "month of dataset"}, bProfile || nDisplay == SPEED_SHEAR_BY_LAYER},
      {{VS_SECTOR, "direction sector"}, bDirection && bNotByLayer},
      {{VS_SECTOR_VALMEROSA, "direction sector - Valmerosa*"}, bDirection && bNotByLayer},
      {{VS_DATA_COLUMN, "data column"}, bOneDataset && bNotByLayer},
      {{VS_DATA_COLUMN_AND_SECTOR, "data column and direction sector"}, bOneDataset && bDirection && bProfile},
      {{VS_MONTH_AND_HOUR, "month and hour of day"}, bOneDataset && bNotByLayer},
      {{VS_YEAR_AND_MONTH, "year and month"}, bOneDataset && bProfile},
      {{VS_SECTOR_AND_MONTH, "direction sector and month"}, bOneDataset && bDirection && bProfile},
      {{VS_SECTOR_AND_HOUR, "direction sector and hour of day"}, bOneDataset && bDirection && bProfile},
      {{VS_SECTOR_AND_HOUR_VALMEROSA, "direction sector and hour of day - Valmerosa*"},
       bOneDataset && bDirection && nDisplay == SPEED_SHEAR},
  };
  std::vector<SWindShearChoice> choices;
  for (const auto& entry : table) {
    if (entry.m_bOffered) {
      choices.push_back(entry.m_choice);
    }
  }
  return choices;
}

bool IsWindShearFrequencyDisplay(int nDisplay) {
  return nDisplay == SPEED_SHEAR_FREQUENCY || nDisplay == SPEED_SD_SHEAR_FREQUENCY ||
         nDisplay == DIRECTION_SHEAR_FREQUENCY;
}

bool IsWindShearVersusBySector(int nDisplay, int nVersus) {
  return IsOneOf(nDisplay, {SPEED_SHEAR, SPEED_SHEAR_BY_LAYER, SPEED_SD_SHEAR, DIRECTION_SHEAR}) &&
         IsOneOf(nVersus, {VS_SECTOR, VS_DATA_COLUMN_AND_SECTOR, VS_SECTOR_AND_MONTH, VS_SECTOR_AND_HOUR,
                           VS_SECTOR_VALMEROSA, VS_SECTOR_AND_HOUR_VALMEROSA});
}

bool IsWindShearValmerosaVariant(int nDisplay, int nVersus) {
  return IsOneOf(nDisplay, {SPEED_SHEAR, SPEED_SD_SHEAR}) &&
         IsOneOf(nVersus, {VS_SECTOR_VALMEROSA, VS_SECTOR_AND_HOUR_VALMEROSA});
}

bool IsWindShearMethodShown(int nDisplay, int nVersus) {
  if (IsOneOf(nDisplay, {SHEAR_AND_SPEED_BY_HOUR, SPEED_SHEAR, SPEED_SHEAR_BY_LAYER})) {
    return !IsWindShearValmerosaVariant(nDisplay, nVersus);
  }
  return nDisplay == SPEED_SD_SHEAR && nVersus == VS_HEIGHT;
}

bool AreWindShearBinSettingsShown(int nDisplay, int nVersus) {
  if (IsOneOf(nDisplay, {SPEED_SHEAR, SPEED_SD_SHEAR, DIRECTION_SHEAR})) {
    return IsOneOf(nVersus, {VS_DATA_COLUMN, VS_DATA_COLUMN_AND_SECTOR});
  }
  return IsOneOf(nDisplay, {SPEED_SHEAR_FREQUENCY, SPEED_SD_SHEAR_FREQUENCY, DIRECTION_SHEAR_FREQUENCY});
}

}  // namespace ui
