// Gifts for players, which whoever runs the server lists in a file. It is read afresh at every call.
//
//   - {id: 1, player: 7, stock: "@stock/money", amount: 500}
#pragma once

#include <filesystem>
#include <vector>

#include "data/saved/ledger_rows.h"

namespace server {

// A missing file holds none. A malformed one is logged, and holds none.
std::vector<mochi::DataPending> ReadGrants(const std::filesystem::path& file);

}  // namespace server
