#pragma once
// What a single file dropped on a workbook that holds datasets is: a
// settings file that changes the datasets in place, or a file to add.

#include <string>

enum class EDroppedFileKind {
  Data,          // added through the data-destination choice
  Task43,        // an IEA Task 43 data-model file (ApplyTask43File)
  FlagSegments,  // a flag segments file (ApplyFlagSegmentsFile)
};

// A ".json" file whose text holds "author", "measurement_location" and
// "measurement_station_type_id" is a Task 43 file; an ".xml" file whose
// text holds the program's root "<virarurar" and "<flag_segments" is a flag
// segments file (letter case ignored in both); anything else, a file that
// does not read included, is data.
EDroppedFileKind ClassifyDroppedFile(const std::string& path);
