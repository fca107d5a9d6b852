// The config store: the main bundle, and over it an optional extension whose entries shadow those of the same id.
#pragma once

#include <optional>

#include "config/store/config_reader.h"
#include "config/store/configs.h"
#include "engine/base/event.h"

namespace mochi {

struct ConfExternalConfigBundleInfo;

NAMED_ENUM(EnumConfigExtensionState, OK, META_GET_FAILED, META_PARSE_FAILED, LOCAL_EXTENSION_OBSOLETE,
           LOCAL_EXTENSION_FAILED_TO_READ, LOCAL_EXTENSION_FAILED_TO_PARSE, NEWER_CLIENT_REQUIRED,
           REMOTE_EXTENSION_OBSOLETE, DOWNLOAD_FAILED, BUNDLE_FILE_MISSING);

class ExtensibleConfigs : public IConfigReader {
 public:
  // Among the downloaded data files.
  static constexpr char BUNDLE_PATH[] = "configs/packed_bundle.en.bytes";
  static std::string GetDictFileName(std::string_view language);

  // In the data folder.
  static constexpr char EXT_CONFIGS_DIR[] = "ext_config/";
  static constexpr char EXT_BUNDLE_PATH[] = "ext_config/bundle.bytes";
  static constexpr char EXT_META_PATH[] = "ext_config/meta.bytes";
  static constexpr char EXT_TQL_PATH[] = "ext_config/tql.bytes";
  static std::string GetDictPath(std::string_view language) { return EXT_CONFIGS_DIR + GetDictFileName(language); }
  static std::string GetDictVerPath(std::string_view language) { return GetDictPath(language) + "_ver"; }
  // The dictionary as the game was built with it, in the resource store, for what is shown before the downloads.
  static std::string GetBuiltInDictPath(std::string_view language);

  // Throws when the file is missing or damaged.
  void LoadBundle();

  // By numeric or string id. Unlike Get, it gives null for a missing entry.
  template <class T>
  ConfRef<T> Find(const auto& key) {
    return FindRecord(T::Type(), key).template As<T>();
  }
  uint32_t GetIdBy(std::string_view strid) override;
  std::string StrID(uint32_t id);

  bool EntryExists(uint32_t id) const;
  template <class T>
  bool EntryExists(uint32_t id, bool exact_type_matching = false) const {
    return (extension && extension->EntryExists(T::Type(), id, exact_type_matching)) ||
           bundle.EntryExists(T::Type(), id, exact_type_matching);
  }
  // Skips the shadowed entries, and reads no record.
  void Foreach(const ConfigCb& visit) const;
  int32_t Count() const { return bundle.Count() + (extension ? extension->Count() : 0); }
  int32_t Resolved() const { return bundle.Resolved(); }

  void Release(const ConfBase& record);
  void MarkReleased(const ConfBase& record);
  void PurgeMarkedToRelease();
  bool Replace(uint32_t id, const ConfEntry& entry);

  // Null when the bytes are not a meta file.
  static ConfRef<ConfExternalConfigBundleInfo> ParseExtBundleMeta(Bytes bytes);
  // A record of defaults when there is no file.
  static ConfRef<ConfExternalConfigBundleInfo> ReadLocalMeta();

  void ResetState() { extension_state = EnumConfigExtensionState::OK; }
  // The first warning sticks.
  void WarnState(EnumConfigExtensionState state);
  // "checksum|state"
  std::string GetExtensionSummary() const;

  Configs bundle;
  std::optional<Configs> extension;
  uint32_t extension_checksum = 0;
  EnumConfigExtensionState extension_state = EnumConfigExtensionState::OK;
  engine::Event<bool> OnExtensionLoaded;

 private:
  ConfRef<ConfBase> GetRecord(const RecordType& type, uint32_t id) override;
  ConfRef<ConfBase> FindById(const RecordType& type, uint32_t id) override { return FindRecord(type, id); }
  ConfRef<ConfBase> GetRecord(const RecordType& type, std::string_view strid) override;

  ConfRef<ConfBase> FindRecord(const RecordType& type, const auto& key) {
    const ConfRef<ConfBase> shadowing = extension ? extension->FindRecord(type, key) : nullptr;
    return shadowing ? shadowing : bundle.FindRecord(type, key);
  }
};

}  // namespace mochi
