// Reads one config bundle: the table when it is loaded, and each record when it is first asked for.
//
// A bundle is a MessagePack array of entries [format, id, hash of the string id, class id, payload].
#pragma once

#include <optional>
#include <string_view>
#include <unordered_map>

#include "config/store/conf_entry.h"

namespace mochi {

class MsgPackDataReader;

class Configs {
 public:
  // Hashed ids stay below it.
  static constexpr uint32_t MIN_GEN_ID = 0x20000000;

  // The numeric id of a string id, whether or not there is such an entry. A text that is no string id (an at sign, then
  // a name) throws, with what NameFault says of it.
  static uint32_t ID(std::string_view strid);
  // Why a text from outside cannot be a string id, or nothing when it can be one.
  static std::optional<std::string> NameFault(std::string_view strid);
  // An id that no entry has, and that was not given out before.
  static uint32_t GenId();

  // Reads a downloaded data file, or throws. Unless the game sets another, it looks in "ext_config/" of the data
  // folder.
  static std::function<Bytes(const std::string& file)> ReadDataFile;
  // A file by its full path when streaming; otherwise a built-in resource.
  static Bytes GetStream(const std::string& file, bool is_streaming);

  // Looks at the stored record of each entry of the class as the bundle is read, for what would cost too much to read
  // whole: at least the first 64 KiB of it, or all when it is shorter. It gives why the entry is to be left out, or
  // nothing; a record that does not read is for its read to tell.
  using EntryCheck = std::function<std::optional<std::string>(ByteView record)>;
  static void CheckEntriesOf(const RecordType& type, EntryCheck check);
  // What the check of the class says of a stored record, or nothing when it has none: the packer asks it too, so that
  // no bundle it writes holds an entry that the game would leave out.
  static std::optional<std::string> RefusalOf(uint32_t class_id, ByteView record);

  // A damaged table throws DamagedFile; or, without strict verification, gives false and keeps the entries before it.
  // An entry that its class's check refuses is left out, with a log line.
  bool Load(const std::string& file);
  bool Load(Bytes bundle);
  void Clear();

  // By numeric or string id. Find gives null for a missing entry, where Get throws. Both throw when it is not a T.
  template <class T>
  ConfRef<T> Find(const auto& key) {
    return FindRecord(T::Type(), key).template As<T>();
  }
  template <class T>
  ConfRef<T> Get(const auto& key) {
    ConfRef<T> record = Find<T>(key);
    if (!record) FailInvalid(key);
    return record;
  }
  ConfRef<ConfBase> FindRecord(const RecordType& type, uint32_t id) { return Resolve(FindEntry(id), type); }
  ConfRef<ConfBase> FindRecord(const RecordType& type, std::string_view strid) {
    return Resolve(FindEntry(strid), type);
  }
  std::string StrID(uint32_t id);

  // None of these reads a record.
  uint32_t ValidID(std::string_view strid);
  bool EntryExists(uint32_t id) const { return ids_.contains(id); }
  bool EntryExists(const RecordType& type, uint32_t id, bool exact_type_matching) const;
  void Foreach(const ConfigCb& visit) const;
  int32_t Count() const { return static_cast<int32_t>(data_.size()); }
  const ConfEntry& Item(int32_t index) const { return data_.at(index); }
  // How many records were read on demand and not released since.
  int32_t Resolved() const { return resolved_; }

  // The next look-up reads the record afresh. Whoever holds the old one keeps it.
  void Release(const ConfBase& record);
  void MarkReleased(const ConfBase& record);
  void PurgeMarkedToRelease();
  bool Replace(uint32_t id, ConfEntry entry);

  bool strict_loading_verification = true;
  std::string path;

 private:
  bool Check(bool condition, const std::string& message = "") const;
  bool LoadEntry(MsgPackDataReader& reader);
  bool Add(ConfEntry entry);
  void LeaveOutRefused();
  ByteView HeadOf(const ConfEntry& entry);

  ConfEntry* FindEntry(uint32_t id);
  ConfEntry* FindEntry(std::string_view strid);
  ConfRef<ConfBase> Resolve(ConfEntry* entry, const RecordType& type);
  void ResolveEntry(ConfEntry& entry);
  ByteView ResolveToBin(const ConfEntry& entry);
  std::vector<const ConfEntry*> ChainOfBases(const ConfEntry& entry);
  ByteView PayloadOf(const ConfEntry& entry) const;
  ConfRef<ConfBase> ReadConf(const ConfEntry& entry, MsgPackDataReader& reader) const;
  void Drop(ConfEntry& entry);

  [[noreturn]] static void FailInvalid(std::string_view strid);
  [[noreturn]] static void FailInvalid(uint32_t id) { FailInvalid(std::to_string(id)); }

  Bytes source_;
  std::vector<ConfEntry> data_;
  std::unordered_map<uint32_t, size_t> ids_;
  std::unordered_map<uint32_t, size_t> strids_;
  int32_t resolved_ = 0;
};

}  // namespace mochi
