/*
 * Steps put themselves in a shared table, sorted by stage and then name, while static objects are
 * constructed. Pack later runs them in that order against one context, which collects outputs and
 * errors in memory. Errors do not travel as exceptions beyond Try, and outputs are written only
 * after every stage has passed.
 */
#include "pack/pack_step.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ostream>

#include "engine/base/immortal.h"
#include "engine/services/files.h"
#include "pack/files.h"
#include "pack/yaml.h"

namespace pack {
namespace {

using Steps = std::map<PackStage, std::multimap<std::string, void (*)(PackContext&)>>;

}  // namespace

std::vector<engine::Value> PackContext::LoadSources(std::string_view folder) {
  std::vector<std::filesystem::path> files;
  for (const engine::FolderEntry& entry : engine::ListFolder(folders_.source / folder, engine::Depth::Whole)) {
    if (entry.kind != engine::FileStatus::Kind::Folder && entry.path.extension() == ".yaml")
      files.push_back(entry.path);
  }
  // Sorted so that the result does not depend on the order in which the folder is listed.
  std::ranges::sort(files);

  std::vector<engine::Value> sources;
  for (const auto& file : files) Try([&] { sources.push_back(LoadYaml(file)); });
  return sources;
}

bool PackContext::Try(const std::function<void()>& action) {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    Report(error.what());
    return false;
  }
}

void PackContext::Report(std::string error) {
  // The same message is kept once, at its first position.
  if (std::ranges::find(errors_, error) == errors_.end()) errors_.push_back(std::move(error));
}

PackStep::PackStep(std::string name, PackStage stage, void (*run)(PackContext&)) {
  // A multimap, so two steps of one name in a stage both run.
  engine::Immortal<Steps>()[stage].emplace(std::move(name), run);
}

void Pack(PackContext& context, std::ostream* timings) {
  using Clock = std::chrono::steady_clock;
  for (const auto& [stage, steps] : engine::Immortal<Steps>()) {
    for (const auto& [name, run] : steps) {
      const auto start = Clock::now();
      context.Try([&] { run(context); });
      const std::chrono::duration<double, std::milli> taken = Clock::now() - start;
      if (timings) *timings << fmt::format("{:6.0f} ms  {}\n", taken.count(), name);
    }
    // Looked at after the whole stage, so one failing step does not hide the mistakes of its
    // neighbours.
    if (!context.errors().empty()) return;
  }
  for (const auto& [path, bytes] : context.outputs()) {
    context.Try([&] { WriteFile(context.folders().out / path, bytes); });
  }
}

}  // namespace pack
