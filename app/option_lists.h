#pragma once
// The lists that pair the small integer codes of settings with the texts
// the user reads. Dialogs fill their drop-down lists from them and the
// preferences lend some of them to the engine, so that engine outputs name
// a method with the dialogs' words. Built on first use, never changed.
//
// Most lists are ordered by code; the "sequence" lists keep an order of
// their own (the aggregate-profile methods come first).

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

using COptionMap = std::map<std::int32_t, std::string>;
using COptionSequence = std::vector<std::pair<std::int32_t, std::string>>;

const COptionMap& IECEditionNames();
const COptionMap& ShearLawNames();
// Code 0 ("unknown") has no text.
const COptionMap& WeibullFitMethodNames();
const COptionSequence& ShearProfileMethodNames();
const COptionSequence& ShearProfileMethodShortNames();
const COptionSequence& TurbulenceCategoryNames();
const COptionSequence& TurbulenceCategoryShortNames();
// The append choices have no code 0.
const COptionMap& AppendPropertyConflictChoices();
const COptionMap& AppendDataOverlapChoices();
const COptionMap& AppendFlaggedSegmentChoices();
const COptionMap& ExportTimeStepChoices();
const COptionMap& TimeStampPositionNames();
const COptionMap& AnemometerCombinationNames();
const COptionMap& SpecialAdjustmentNames();
// Outcomes of engine tasks; 1 and 2 count as success.
const COptionMap& TaskOutcomeNames();

// The text of the code; empty when the list has none.
std::string GetOptionName(const COptionMap& list, std::int32_t code);
// The text of the first pair with the code; "<unknown>" when none has it.
std::string GetOptionName(const COptionSequence& list, std::int32_t code);
