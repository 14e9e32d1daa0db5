#pragma once
// Where one filter serves the columns of several datasets: whose columns
// its conditions read, and which of the datasets it leaves without a step.
// A condition on one mast's sensor passes another mast's steps only where
// the two share a time, so a window that analyses every dataset under one
// filter says so rather than drop a dataset without a word.

#include <string>
#include <vector>

class QLabel;
class QWidget;

namespace aeolyx_engine_lib {
class CFilterCriteria;
class CWorkbook;
class TriKey;
}  // namespace aeolyx_engine_lib

namespace ui {

// "The filter reads north's Spd 80m for every dataset; no step of south
// passes it.", either part alone: the columns the filter reads, and the
// datasets of the keys (those that name a column) none of whose keys keeps
// a step under it, or that the window found no value of (`withoutResult`,
// IDs) (every one of them under a concurrency across datasets, once one is
// left without); of keys of one dataset only "No step of north passes the
// filter." where it keeps none; empty when the filter reads no column and
// leaves every dataset a step. Datasets go by the names the windows show:
// their nicknames.
std::string DescribeFilterReach(const aeolyx_engine_lib::CWorkbook& workbook,
                                const aeolyx_engine_lib::CFilterCriteria& criteria,
                                const std::vector<aeolyx_engine_lib::TriKey>& keys,
                                const std::vector<std::string>& withoutResult = {});

// The note of a window's results, hidden until it has a text; word-wrapped.
QLabel* MakeFilterNote(QWidget& parent, int nID);
// The keys' DescribeFilterReach in the note, hidden when empty; true when
// the note changed, so that the window lays out its results again.
bool ShowFilterReach(QLabel& note, const aeolyx_engine_lib::CWorkbook& workbook,
                     const aeolyx_engine_lib::CFilterCriteria& criteria,
                     const std::vector<aeolyx_engine_lib::TriKey>& keys);
// The note across the top of the results' area when shown; the top left
// below it for the results.
int PlaceFilterNote(QLabel& note, int nLeft, int nTop, int nWidth);

}  // namespace ui
