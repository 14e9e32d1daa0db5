#pragma once
// Whether the record a link names by its ID is the dataset's own. IDs
// repeat across databases by construction, and names wherever datasets
// are named after their logger: a connection that reaches another
// database or server (a data source edited or moved) cannot tell the
// record by the connection. The record itself can: its period, time step,
// columns and heights, and its history rows, against what the link
// recorded of it at its last exchange, the count of its data points too.

#include <cstdint>
#include <map>
#include <string>

namespace aeolyx_engine_lib {

class CDatabaseConnection;
class CDataset;
struct SDatasetParameters;
struct SLinkedRecordFacts;

// The data points (rows) of columns within the record's period, by the
// columns' database IDs.
using ColumnPoints = std::map<std::string, std::int64_t>;

// The record's facts as the database holds them now: the period and step
// of its listed record, its column IDs and heights, the data points its
// columns hold within its period, and its history rows. The points of a
// column in `known` (what an import just read or an export just wrote)
// are taken as given; only the other columns are read, the one way the
// interface's procedures have to count them. `counted`, where given,
// learns each column's points. False, with nothing known, where a read
// fails.
bool ReadLinkedRecordFacts(CDatabaseConnection& connection, const SDatasetParameters& record,
                           SLinkedRecordFacts& facts, const ColumnPoints& known = {},
                           ColumnPoints* counted = nullptr);

// Empty where the record agrees with what the dataset's link knows of it;
// else the sentence that says what differs and what to do. `read` holds
// the record's facts read now, or null where only its listed record is
// known (a window that lists the records before any is chosen): the
// period and time step decide then. A link that recorded the record's
// facts follows a rename of the dataset; one made before they were
// recorded can tell its record by its name and time step, its columns
// and its history alone.
std::string DescribeRecordNotTheLinks(const CDataset& dataset, const SDatasetParameters& record,
                                      const SLinkedRecordFacts* read);

}  // namespace aeolyx_engine_lib
