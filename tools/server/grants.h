// Gifts for players, which whoever runs the server lists in a file. It is read afresh at every call.
//
//   - {id: 1, player: 7, stock: "@stock/money", amount: 500}
#pragma once

#include <filesystem>
#include <vector>

#include "data/saved/ledger_rows.h"

namespace server {

// A missing file holds none, and one that is no list of gifts holds none, with a log line. An entry that is no gift (a
// field missing, a number that is negative or too large, a stock that is no config name, an id given before) is left
// out with a log line that names its line and its fault; the others are given.
std::vector<mochi::DataPending> ReadGrants(const std::filesystem::path& file);

}  // namespace server
