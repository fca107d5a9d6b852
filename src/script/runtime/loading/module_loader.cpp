/*
 * Indexes a bundle when it is loaded, and decodes a module's tree each time it is asked for. Load
 * takes over the bytes, and Index records for every module its format and a view of its bytes,
 * without decoding them. LoadModule looks the id up, passes the entry through DecodeBin and reads
 * a new AST_Module from the result. The views in entries_ hold only while source_ keeps the same
 * bytes, so the two must be replaced together.
 */
#include "script/runtime/loading/module_loader.h"

#include "data/runtime/lz4_block.h"
#include "data/runtime/msgpack_reader.h"
#include "engine/base/damaged_file.h"
#include "script/runtime/ast/ast_reader.h"

namespace tql {
namespace {

void VerifyRead(MetaIoError error, std::string_view what) { Util::Verify(error == MetaIoError::SUCCESS, what); }

}  // namespace

void ModuleLoader::Load(mochi::Bytes source) {
  // Cleared first, because the old entries view the bytes that the next line replaces.
  entries_.clear();
  source_ = std::move(source);
  engine::DecodingFile(file_, [&] { Index(); });
}

void ModuleLoader::Index() {
  mochi::MsgPackDataReader reader(source_, &MetaHelper::LogWarn);
  int32_t count = 0;
  VerifyRead(reader.ReadI32(count), "it does not start with its number of modules");
  for (int i = 0; i < count; ++i) {
    int32_t format = 0;  // Checked when the module is asked for.
    uint32_t id = 0;
    mochi::ByteView blob;
    const std::string which = ::fmt::format("module {} of {}", i + 1, count);
    VerifyRead(reader.ReadI32(format), "the format of " + which + " does not read");
    VerifyRead(reader.ReadU32(id), "the id of " + which + " does not read");
    if (entries_.contains(id)) Fail("Key already exists: {}", id);
    VerifyRead(reader.ReadRaw(blob), "the bytes of " + which + " do not read");
    entries_[id] = {ModuleFormat{format}, blob};
  }
  // No packer writes anything after the last module.
  Util::Verify(reader.bytes_left() == 0, ::fmt::format("{} bytes follow its last module", reader.bytes_left()));
}

Ref<AST_Module> ModuleLoader::LoadModule(const HashedName& id) {
  const auto found = entries_.find(id.n);
  if (found == entries_.end()) return nullptr;
  const ModuleFormat format = found->second.format;
  // Index stores the format unchecked, so an unknown one fails here, for this module alone, and
  // even when not strict.
  if (format != ModuleFormat::Plain && format != ModuleFormat::Lz4) throw engine::DamagedFile(file_, "Unknown format");

  auto module = New<AST_Module>();
  // Starts as a failure, so that an exception while decoding, which is only logged, still counts
  // as one in the strict test below.
  MetaIoError error = MetaIoError::FAIL_READ;
  try {
    error = MetaHelper::read(DecodeBin(found->second), *module);
  } catch (const engine::Exception& damage) {
    MetaHelper::LogWarn(damage.what());
  }
  if (strict_ && error != MetaIoError::SUCCESS) {
    throw engine::DamagedFile(file_, ::fmt::format("Can't load module {}", id.ToString()));
  }
  return module;
}

std::vector<uint32_t> ModuleLoader::module_ids() const {
  std::vector<uint32_t> ids;
  // The keys are 64 bits wide, but Index fills them from 32-bit ids, so the cast loses nothing.
  // The map gives them in ascending order.
  for (const auto& [id, entry] : entries_) ids.push_back(static_cast<uint32_t>(id));
  return ids;
}

mochi::ByteView ModuleLoader::DecodeBin(const Entry& entry) {
  if (entry.format == ModuleFormat::Plain) return entry.blob;
  mochi::Lz4Block::Decompress(entry.blob, decompressed_);
  return decompressed_;
}

Ref<AST_Module> ExtensibleModuleLoader::LoadModule(const HashedName& id) {
  for (const Ref<IModuleLoader>& loader : loaders) {
    // Null passes the question on to the next loader, while an exception, such as a strict
    // loader's, ends the search.
    if (Ref<AST_Module> module = loader->LoadModule(id)) return module;
  }
  return nullptr;
}

}  // namespace tql
