#include "server/grants.h"

#include <yaml-cpp/yaml.h>

#include "config/store/configs.h"
#include "engine/base/engine_log.h"
#include "engine/services/files.h"

namespace server {

std::vector<mochi::DataPending> ReadGrants(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return {};
  try {
    std::vector<mochi::DataPending> grants;
    for (const YAML::Node& grant : YAML::Load(engine::ReadWholeFile(file))) {
      grants.push_back({.id = grant["id"].as<uint32_t>(),
                        .player_id = grant["player"].as<uint32_t>(),
                        .proto_id = mochi::Configs::ID(grant["stock"].as<std::string>()),
                        .amount = grant["amount"].as<uint32_t>()});
    }
    return grants;
  } catch (const std::exception& failure) {
    engine::EngineLog::Error("Cannot read " + file.string() + ": " + failure.what());
    return {};
  }
}

}  // namespace server
