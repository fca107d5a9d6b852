/*
 * Lets an optional extension shadow the main bundle: a look-up asks the extension first and falls
 * back to the bundle when that gives null. Releases and purges go to both tables, since each keeps
 * its own read records. The meta functions touch neither table and parse into a temporary Configs.
 * The state field keeps its first warning until ResetState.
 */
#include "config/store/extensible_configs.h"

#include "config/downloads.h"
#include "core/log.h"
#include "engine/base/exception.h"
#include "engine/services/directories.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {

using engine::Exception;

std::string ExtensibleConfigs::GetDictFileName(std::string_view language) {
  return ::fmt::format("dict.{}.bytes", language);
}

std::string ExtensibleConfigs::GetBuiltInDictPath(std::string_view language) {
  return ::fmt::format("{}dict.{}", EXT_CONFIGS_DIR, language);
}

void ExtensibleConfigs::LoadBundle() {
  // The old table goes first, so when Load throws, the earlier entries are not left in use.
  bundle.Clear();
  bundle.Load(BUNDLE_PATH);
}

ConfRef<ConfBase> ExtensibleConfigs::GetRecord(const RecordType& type, uint32_t id) {
  if (id == 0) throw Exception("Unable find config by id equals 0");
  if (auto record = FindRecord(type, id)) return record;
  throw Exception(::fmt::format("Unable find config by id {}. Total available configs {}", id, Count()));
}

ConfRef<ConfBase> ExtensibleConfigs::GetRecord(const RecordType& type, std::string_view strid) {
  if (strid.empty()) throw Exception("Strid is empty or null");
  if (auto record = FindRecord(type, strid)) return record;
  throw Exception(::fmt::format("Invalid config: {}", engine::ForLog(strid)));
}

uint32_t ExtensibleConfigs::GetIdBy(std::string_view strid) {
  if (const auto record = Find<ConfBase>(strid)) return record->id;
  throw Exception(::fmt::format("Invalid config: {}", engine::ForLog(strid)));
}

std::string ExtensibleConfigs::StrID(uint32_t id) { return Get<ConfBase>(id)->strid; }

bool ExtensibleConfigs::EntryExists(uint32_t id) const {
  return (extension && extension->EntryExists(id)) || bundle.EntryExists(id);
}

void ExtensibleConfigs::Foreach(const ConfigCb& visit) const {
  // With ids 5 and 7 in the extension and 5 and 6 in the bundle, the visitor gets the extension's
  // 5 and 7, then the bundle's 6.
  if (extension) extension->Foreach(visit);
  bundle.Foreach([&](const ConfEntry& entry) {
    if (!extension || !extension->EntryExists(entry.id)) visit(entry);
  });
}

void ExtensibleConfigs::Release(const ConfBase& record) {
  // The extension may be the last to hold the record.
  const ConfBase key = record;
  if (extension) extension->Release(key);
  bundle.Release(key);
}

void ExtensibleConfigs::MarkReleased(const ConfBase& record) {
  if (extension) extension->MarkReleased(record);
  bundle.MarkReleased(record);
}

void ExtensibleConfigs::PurgeMarkedToRelease() {
  if (extension) extension->PurgeMarkedToRelease();
  bundle.PurgeMarkedToRelease();
}

bool ExtensibleConfigs::Replace(uint32_t id, const ConfEntry& entry) {
  // The bundle is tried only when the extension gives false; otherwise its own entry stays as it
  // was, shadowed.
  return (extension && extension->Replace(id, entry)) || bundle.Replace(id, entry);
}

ConfRef<ConfExternalConfigBundleInfo> ExtensibleConfigs::ParseExtBundleMeta(Bytes bytes) {
  Configs meta;
  // Load then gives false for a damaged table instead of throwing, and the look-up of entry 0
  // decides the result.
  meta.strict_loading_verification = false;
  meta.Load(std::move(bytes));
  return meta.Find<ConfBase>(0u).As<ConfExternalConfigBundleInfo>();
}

ConfRef<ConfExternalConfigBundleInfo> ExtensibleConfigs::ReadLocalMeta() {
  Bytes bytes;
  try {
    bytes = Configs::GetStream(engine::Service<engine::Directories>().data() / EXT_META_PATH, true);
  } catch (const Exception&) {
    Log::Error("Failed to read meta");
    return MakeConf(ConfExternalConfigBundleInfo());
  }
  // Bytes that were read but hold no entry 0 give null here, not the defaults, so callers must
  // check.
  return ParseExtBundleMeta(std::move(bytes));
}

void ExtensibleConfigs::WarnState(EnumConfigExtensionState state) {
  if (extension_state == EnumConfigExtensionState::OK) extension_state = state;
}

std::string ExtensibleConfigs::GetExtensionSummary() const {
  // The state is written as its number: checksum 0 with DOWNLOAD_FAILED gives "0|8", so reordering
  // the enum changes the text.
  return ::fmt::format("{}|{}", extension_checksum, static_cast<int32_t>(extension_state));
}

}  // namespace mochi
