// Where the interpreter gets the syntax trees of modules.
#pragma once

#include <map>

#include "data/runtime/data_io.h"
#include "script/runtime/hashed_name.h"

namespace tql {

struct AST_Module;

inline constexpr std::string_view kBundleFile = "tql.bytes";

class IModuleLoader : public Object {
 public:
  // Null when the module is not here.
  virtual Ref<AST_Module> LoadModule(const HashedName& id) = 0;
};

enum class ModuleFormat : int32_t { Plain, Lz4 };

// Reads a script bundle: the number of modules, then the format, the id and the bytes of each, as MessagePack values.
// A module is decoded only when it is asked for.
class ModuleLoader : public IModuleLoader {
 public:
  // When `strict`, a module that cannot be read is an error; otherwise it is returned as far as it was read. Damage
  // throws engine::DamagedFile, which names the file.
  ModuleLoader(mochi::Bytes source, bool strict, std::string file = std::string(kBundleFile))
      : strict_(strict), file_(std::move(file)) {
    Load(std::move(source));
  }

  void Load(mochi::Bytes source);
  Ref<AST_Module> LoadModule(const HashedName& id) override;
  std::vector<uint32_t> module_ids() const;

 private:
  struct Entry {
    ModuleFormat format;
    mochi::ByteView blob;
  };

  void Index();
  // Valid until the next call.
  mochi::ByteView DecodeBin(const Entry& entry);

  bool strict_;
  std::string file_;
  mochi::Bytes source_;
  mochi::Bytes decompressed_;
  std::map<uint64_t, Entry> entries_;
};

// Asks its loaders in order.
class ExtensibleModuleLoader : public IModuleLoader {
 public:
  Ref<AST_Module> LoadModule(const HashedName& id) override;

  std::vector<Ref<IModuleLoader>> loaders;
};

}  // namespace tql
