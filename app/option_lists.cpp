/*
 * Pairs integer codes with the texts shown for them and looks a text up by its code. Each list is
 * a function-local static, built on the first call and returned by reference. Maps are used where
 * code order is the wanted order, vectors of pairs where the order differs or follows an engine
 * table. The two GetOptionName overloads treat a missing code differently, so changing a list's
 * type also changes what its callers get for one.
 */
#include "app/option_lists.h"

#include <algorithm>
#include <string_view>

#include "engine/vocabulary/statistics/turbulence_categories.h"

const COptionMap& IECEditionNames() {
  static const COptionMap list{{0, "2nd edition (1999)"}, {1, "3rd edition (2005)"}};
  return list;
}

const COptionMap& ShearLawNames() {
  static const COptionMap list{{0, "Logarithmic law"}, {1, "Power law"}};
  return list;
}

const COptionMap& WeibullFitMethodNames() {
  // Codes start at 1, so looking up 0 gives an empty string.
  static const COptionMap list{{1, "Maximum likelihood"}, {2, "Least squares"}, {3, "ZIdP"}, {4, "Layoutra"}};
  return list;
}

const COptionSequence& ShearProfileMethodNames() {
  // Position and code differ: index 0 holds code 2 and index 2 holds code 0. A chosen row must be
  // turned into its code through the pair, not used as the code.
  static const COptionSequence list{{2, "Aggregate profile - mean"},
                                    {3, "Aggregate profile - MoMM"},
                                    {0, "Time series - mean"},
                                    {1, "Time series - median"}};
  return list;
}

const COptionSequence& ShearProfileMethodShortNames() {
  // Same codes in the same order as the long names, so one index means the same method in both
  // lists.
  static const COptionSequence list{{2, "AP-mean"}, {3, "AP-MoMM"}, {0, "TS-mean"}, {1, "TS-median"}};
  return list;
}

namespace {

// The pointer to member selects which text of a category is taken, so one loop serves both the
// long and the short labels and the two lists cannot differ in codes or order.
COptionSequence ListTurbulenceCategories(std::string_view aeolyx_engine_lib::SIECTurbulenceCategory::*text) {
  COptionSequence list;
  for (const aeolyx_engine_lib::SIECTurbulenceCategory& category : aeolyx_engine_lib::IECTurbulenceCategoryTable) {
    // The label is a string_view and is copied into a string that the list owns.
    list.emplace_back(aeolyx_engine_lib::ToCode(category.m_eCategory), std::string(category.*text));
  }
  return list;
}

}  // namespace

const COptionSequence& TurbulenceCategoryNames() {
  static const COptionSequence list = ListTurbulenceCategories(&aeolyx_engine_lib::SIECTurbulenceCategory::m_sLabel);
  return list;
}

const COptionSequence& TurbulenceCategoryShortNames() {
  static const COptionSequence list =
      ListTurbulenceCategories(&aeolyx_engine_lib::SIECTurbulenceCategory::m_sShortLabel);
  return list;
}

const COptionMap& AppendPropertyConflictChoices() {
  static const COptionMap list{
      {1, "stop and report error"}, {2, "use master properties"}, {3, "use appended properties"}};
  return list;
}

const COptionMap& AppendDataOverlapChoices() {
  // The numbers run from stopping, through the master data, to the appended data; 3 and 4 are the
  // two choices that fall back to the other side where a value is missing.
  static const COptionMap list{{1, "stop and report error"},
                               {2, "use master data"},
                               {3, "use master data unless it's missing"},
                               {4, "use appended data unless it's missing"},
                               {5, "use appended data"}};
  return list;
}

const COptionMap& AppendFlaggedSegmentChoices() {
  static const COptionMap list{{1, "move flagged segments with data"},
                               {2, "use flagged segments in master data"},
                               {3, "use flagged segments in appended data"}};
  return list;
}

const COptionMap& ExportTimeStepChoices() {
  static const COptionMap list{
      {0, "all time steps"}, {1, "time steps with any valid data"}, {2, "time steps with valid data in every column"}};
  return list;
}

const COptionMap& TimeStampPositionNames() {
  static const COptionMap list{{1, "start"}, {2, "middle"}, {3, "end"}};
  return list;
}

const COptionMap& AnemometerCombinationNames() {
  static const COptionMap list{
      {0, "average"}, {1, "primary - backup"}, {2, "by boom orientation"}, {3, "reconstruct and average"}};
  return list;
}

const COptionMap& SpecialAdjustmentNames() {
  static const COptionMap list{{0, "NRG #40 TI Adjustment"}, {1, "RM Young SD Adjustment"}};
  return list;
}

const COptionMap& TaskOutcomeNames() {
  // Code 0 has a text of its own, "<na>", which keeps it apart from a code outside the list, such
  // as 7, whose lookup is empty.
  static const COptionMap list{{0, "<na>"},    {1, "success"}, {2, "success with warning"}, {3, "cancelled"},
                               {4, "skipped"}, {5, "failed"},  {6, "in progress"}};
  return list;
}

std::string GetOptionName(const COptionMap& list, std::int32_t code) {
  // find leaves the shared list untouched; operator[] would insert missing codes and is not
  // available on a const map.
  const auto found = list.find(code);
  return found != list.end() ? found->second : std::string();
}

std::string GetOptionName(const COptionSequence& list, std::int32_t code) {
  // The pairs are not sorted by code, so they are searched from the front. For code 1 in the shear
  // profile methods the search passes 2, 3 and 0 and stops at the fourth pair, "Time series -
  // median".
  const auto found =
      std::find_if(list.begin(), list.end(), [code](const auto& option) { return option.first == code; });
  return found != list.end() ? found->second : std::string("<unknown>");
}
