/*
 * Turns the text of a YAML list into grants, one entry at a time. A check that fails returns a
 * sentence saying why, and an empty `Fault` means that the entry passed. `ReadGrants` puts that
 * sentence in the log with the entry's place and line, then goes on to the next entry. Nothing is
 * kept between calls.
 */
#include "server/grants.h"

#include <yaml-cpp/yaml.h>

#include <optional>
#include <unordered_map>

#include "config/store/configs.h"
#include "engine/base/engine_log.h"
#include "engine/services/files.h"

namespace server {
namespace {

// What a gift is not, read from one entry, or nothing when it reads.
using Fault = std::optional<std::string>;

Fault ReadNumber(const YAML::Node& entry, const char* key, uint32_t& number) {
  const YAML::Node value = entry[key];
  if (!value) return fmt::format("it has no `{}`", key);
  // Read as a wider number, so that a negative one is told as such rather than wrapped.
  int64_t wide = 0;
  if (!value.IsScalar() || !YAML::convert<int64_t>::decode(value, wide) || wide < 0 || wide > UINT32_MAX) {
    return fmt::format("its `{}` is not a whole number from 0 to {}", key, UINT32_MAX);
  }
  number = static_cast<uint32_t>(wide);
  return std::nullopt;
}

// Stops at the first fault, so `grant` may be half filled then and must be dropped.
Fault ReadGrant(const YAML::Node& entry, mochi::DataPending& grant) {
  if (!entry.IsMap()) return "it is not a map of `id`, `player`, `stock` and `amount`";
  for (const auto& [key, number] :
       {std::pair{"id", &grant.id}, {"player", &grant.player_id}, {"amount", &grant.amount}}) {
    if (Fault fault = ReadNumber(entry, key, *number)) return fault;
  }
  const YAML::Node stock = entry["stock"];
  if (!stock) return "it has no `stock`";
  if (!stock.IsScalar()) return "its `stock` is not a config name";
  // Checked before `ID`, which so gets only names that have no fault.
  if (Fault fault = mochi::Configs::NameFault(stock.Scalar())) return "its `stock` is not a config name: " + *fault;
  grant.proto_id = mochi::Configs::ID(stock.Scalar());
  return std::nullopt;
}

}  // namespace

std::vector<mochi::DataPending> ReadGrants(const std::filesystem::path& file) {
  if (!engine::StatusOf(file)) return {};
  YAML::Node entries;
  try {
    entries = YAML::Load(engine::ReadWholeFile(file));
  } catch (const std::exception& failure) {
    engine::EngineLog::Error("Cannot read " + file.string() + ", so it gives nothing: " + failure.what());
    return {};
  }
  // An empty file loads as null, and gives nothing without a log line.
  if (entries.IsNull()) return {};
  if (!entries.IsSequence()) {
    engine::EngineLog::Error(file.string() + " gives nothing: it is not a list of gifts");
    return {};
  }
  std::vector<mochi::DataPending> grants;
  std::unordered_map<uint32_t, int> places_of_ids;
  int place = 0;
  for (const YAML::Node& entry : entries) {
    ++place;
    mochi::DataPending grant;
    Fault fault = ReadGrant(entry, grant);
    if (!fault) {
      // The gateway marks a grant as received by its id alone, so ids must differ. Only an entry
      // that read well claims its id: if gifts 1, 2 and 3 all have id 5 and gift 1 lacks a stock,
      // 2 is given and 3 is refused as gift 2's.
      const auto [first, is_new] = places_of_ids.emplace(grant.id, place);
      if (!is_new) fault = fmt::format("its id {} is gift {}'s", grant.id, first->second);
    }
    if (fault) {
      // `Mark` counts lines from 0.
      engine::EngineLog::Error(
          fmt::format("{}: gift {} (line {}) is left out: {}", file.string(), place, entry.Mark().line + 1, *fault));
      continue;
    }
    grants.push_back(grant);
  }
  return grants;
}

}  // namespace server
