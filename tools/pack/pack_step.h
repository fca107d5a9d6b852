// The packer's frame. Each kind of output, and each check of the whole, is a step that registers itself:
//
//   const PackStep kConfigs("configs", PackStage::Data, [](PackContext& context) { ... });
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/value.h"

namespace pack {

struct PackFolders {
  std::filesystem::path source;  // The content's sources.
  std::filesystem::path code;    // The game's code, for steps that look for texts and paths in it.
  std::filesystem::path out;
  std::filesystem::path cache;  // Of baked assets; empty for none.
};

class PackContext {
 public:
  explicit PackContext(PackFolders folders) : folders_(std::move(folders)) {}

  const PackFolders& folders() const { return folders_; }

  // Every YAML file in a folder of the sources or below it, in the order of their names. where().file names each.
  // One that cannot be read is reported and left out.
  std::vector<engine::Value> LoadSources(std::string_view folder);

  // Outputs reach the disk when all steps have passed. Until then, later steps can read them here.
  void AddOutput(std::string path, std::string bytes) { outputs_[std::move(path)] = std::move(bytes); }
  const std::map<std::string, std::string>& outputs() const { return outputs_; }

  // Reports what the action throws and carries on, so that one run shows many mistakes. False when it threw.
  bool Try(const std::function<void()>& action);
  void Report(std::string error);
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  PackFolders folders_;
  std::map<std::string, std::string> outputs_;
  std::vector<std::string> errors_;
};

// A stage runs only when those before it found no mistake. After Assets, engine::Assets loads what was packed.
enum class PackStage { Assets, Data, Checks };

// Within a stage, steps run in the order of their names. A step may throw.
struct PackStep {
  PackStep(std::string name, PackStage stage, void (*run)(PackContext&));
};

// Runs every step and, when there is no error, writes the outputs that changed. `timings` gets a line for each step.
void Pack(PackContext& context, std::ostream* timings = nullptr);

}  // namespace pack
