/*
 * Loads a bundle of config records and hands them out by id or string id. Load keeps the bytes in
 * source_ and fills data_ through LoadEntry, while ids_ and strids_ map to indexes in data_.
 * Inline records are read at once, the others at their first Resolve, where ResolveToBin rebuilds
 * the bytes and ReadConf makes the record. Those entries hold just a position in source_, so the
 * bytes have to stay as long as the entries do. Checks by class must be registered before Load,
 * which is when entries are refused.
 */
#include "config/store/configs.h"

#include "core/binary_patch.h"
#include "core/hash.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/temp_buffer.h"
#include "data/runtime/autogen_bundle.h"
#include "data/runtime/lz4_block.h"
#include "data/runtime/msgpack_reader.h"
#include "data/runtime/record_type.h"
#include "engine/base/damaged_file.h"
#include "engine/base/immortal.h"
#include "engine/services/directories.h"
#include "engine/services/files.h"
#include "engine/services/http.h"
#include "engine/services/service.h"

namespace mochi {
namespace {

// The first two failures are logged and tried again; the third goes to the caller.
constexpr int kResolveAttempts = 3;

template <class... Args>
[[noreturn]] void Fail(::fmt::format_string<Args...> format, Args&&... args) {
  throw engine::Exception(::fmt::format(format, std::forward<Args>(args)...));
}

bool IsOk(MetaIoError error) { return error == MetaIoError::SUCCESS; }

// Throws on a bad payload whether or not loading is strict, unlike Check.
ByteView EnsureReadRaw(MsgPackDataReader& reader) {
  ByteView raw;
  const MetaIoError error = reader.ReadRaw(raw);
  if (!IsOk(error)) Fail("Got unexpected code {} on attempt to ReadRaw", engine::EnumName(error));
  return raw;
}

// What the errors of a damaged bundle call it.
std::string NameOf(const Configs& configs) { return configs.path.empty() ? "A config bundle" : configs.path; }

std::unordered_map<uint32_t, Configs::EntryCheck>& EntryChecks() {
  return engine::Immortal<std::unordered_map<uint32_t, Configs::EntryCheck>>();
}

}  // namespace

// The checks are shared by all bundles, and a second one for the same class replaces the first.
void Configs::CheckEntriesOf(const RecordType& type, EntryCheck check) {
  EntryChecks()[type.class_id()] = std::move(check);
}

std::optional<std::string> Configs::NameFault(std::string_view strid) {
  if (strid.empty()) return "it is empty";
  if (!strid.starts_with('@')) return ::fmt::format("\"{}\" does not begin with \"@\"", engine::ForLog(strid));
  if (strid.size() == 1) return "\"@\" alone";
  return std::nullopt;
}

// "@game/settings" becomes the hash of "game/settings.conf.js". The table is not consulted, so the
// id may belong to no entry.
uint32_t Configs::ID(std::string_view strid) {
  if (const std::optional<std::string> fault = NameFault(strid)) Fail("Not a config name: {}", *fault);
  return Hash::CRC28(std::string(strid.substr(1)) + ".conf.js");
}

uint32_t Configs::GenId() {
  static uint32_t last_gen_id = MIN_GEN_ID;
  return last_gen_id++;
}

// File names are relative to ext_config in the data directory, and `true` selects the branch of
// GetStream that reads a plain file.
decltype(Configs::ReadDataFile) Configs::ReadDataFile = [](const std::string& file) {
  return GetStream(engine::Service<engine::Directories>().data() / "ext_config" / file, true);
};

Bytes Configs::GetStream(const std::string& file, bool is_streaming) {
  if (!is_streaming) {
    const std::unique_ptr<std::istream> resource = Platform::GetResourceStream(file);
    return {std::istreambuf_iterator<char>(*resource), {}};
  }
  try {
    const std::string bytes = engine::ReadWholeFile(file);
    return {bytes.begin(), bytes.end()};
  } catch (const std::system_error& failure) {
    Fail("Could not open {}: {}", file, failure.what());
  }
}

// When loading is strict a failed condition throws; otherwise it comes back as false, and the
// caller has to give up by itself.
bool Configs::Check(bool condition, const std::string& message) const {
  if (!condition && strict_loading_verification) throw engine::DamagedFile(NameOf(*this), message);
  return condition;
}

bool Configs::Load(const std::string& file) {
  // Set before anything is read, so that errors and log lines can name the file.
  path = file;
  return Load(ReadDataFile(file));
}

bool Configs::Load(Bytes bundle) {
  // An object that already holds entries needs Clear first: loading appends to data_, and the
  // positions kept there belong to the old bytes.
  source_ = std::move(bundle);
  return engine::DecodingFile(NameOf(*this), [&] {
    MsgPackDataReader reader(source_);
    int32_t count = 0;
    if (!Check(IsOk(reader.BeginArray()) && IsOk(reader.GetArraySize(count)), "it does not start with its entries"))
      return false;

    Log::Info("Loading configs: " + std::to_string(count));
    for (int32_t i = 0; i < count; ++i) {
      if (!LoadEntry(reader)) return false;
    }
    // The packer writes nothing after the table.
    reader.EndArray();
    if (!Check(reader.bytes_left() == 0, ::fmt::format("{} bytes follow its last entry", reader.bytes_left())))
      return false;
    LeaveOutRefused();
    Log::Info("Loading configs done");
    return true;
  });
}

bool Configs::LoadEntry(MsgPackDataReader& reader) {
  ConfEntry entry;
  const std::string which = ::fmt::format("entry {}", data_.size() + 1);
  const bool has_header = IsOk(reader.BeginArray()) && IsOk(reader.ReadI32(entry.format)) &&
                          IsOk(reader.ReadU32(entry.id)) && IsOk(reader.ReadU32(entry.strid_hash)) &&
                          IsOk(reader.ReadU32(entry.class_id));
  if (!Check(has_header, "the head of " + which + " does not read")) return false;
  // The formats run from -2 upwards, with each positive number naming a base entry, so -3 is the
  // first unknown one.
  if (entry.format < ConfEntry::FMT_LZ4) return Check(false, "Unknown format: " + std::to_string(entry.format));

  // Taken between the head and the payload, since PayloadOf later starts to read right here.
  entry.stream_pos = reader.position();
  if (entry.format == ConfEntry::FMT_REGULAR) {
    // With a reader of its own, so that a record that fails half-way cannot derail the table.
    MsgPackDataReader record_reader = reader;
    // This copy steps over the record to find its length. `reader` itself stays before the payload
    // until EndArray closes the entry.
    MsgPackDataReader past = reader;
    past.Skip();
    const ByteView record = ByteView(source_).subspan(entry.stream_pos, past.position() - entry.stream_pos);
    // Asked before ReadConf, so a refused record is never built. The load goes on, and the id
    // stays free.
    if (const std::optional<std::string> why = RefusalOf(entry.class_id, record)) {
      Log::Errorf("{0} leaves out config #{1}: {2}", NameOf(*this), entry.id, *why);
      return Check(IsOk(reader.EndArray()), which + " does not end");
    }
    entry.conf = ReadConf(entry, record_reader);
  } else {
    // Moves past the payload and proves that it reads; its bytes remain in source_ for later.
    EnsureReadRaw(reader);
  }
  // Copied because Add takes the entry by move, while the message is built even when Add succeeds.
  const uint32_t id = entry.id, strid_hash = entry.strid_hash;
  return Check(Add(std::move(entry)),
               ::fmt::format("{} repeats the id {} or the hash {} of a string id", which, id, strid_hash)) &&
         Check(IsOk(reader.EndArray()), which + " does not end");
}

bool Configs::Add(ConfEntry entry) {
  // Both maps are tested before either changes, so a refusal leaves no trace. A hash of 0 is never
  // stored in strids_, so any number of entries may lack a string id.
  if (ids_.contains(entry.id) || strids_.contains(entry.strid_hash)) return false;
  if (entry.strid_hash != 0) strids_[entry.strid_hash] = data_.size();
  ids_[entry.id] = data_.size();
  data_.push_back(std::move(entry));
  return true;
}

std::optional<std::string> Configs::RefusalOf(uint32_t class_id, ByteView record) {
  const auto check = EntryChecks().find(class_id);
  // No answer means that the entry may stay: either its class has no check or the check found
  // nothing wrong.
  return check == EntryChecks().end() ? std::nullopt : check->second(record);
}

// What an entry's check sees of a record that is read on demand: a packed one is unpacked only as far as its head.
ByteView Configs::HeadOf(const ConfEntry& entry) {
  // A check on a packed record has to reach its verdict from the first 65,536 bytes.
  constexpr size_t kHead = 64 * 1024;
  if (entry.format == ConfEntry::FMT_BIN) return PayloadOf(entry);
  // A patch makes sense only on top of its base, so the whole chain is built. Inline entries do
  // not get here, as LeaveOutRefused passes over them.
  if (entry.format != ConfEntry::FMT_LZ4) return ResolveToBin(entry);
  Bytes& head = TempBuffer::Get();
  Lz4Block::DecompressHead(PayloadOf(entry), kHead, head);
  return head;
}

// The records that are read on demand are looked at once the whole table is there, as a patch may lie on any entry.
void Configs::LeaveOutRefused() {
  std::vector<bool> refused(data_.size());
  for (size_t i = 0; i < data_.size(); ++i) {
    const ConfEntry& entry = data_[i];
    if (entry.format == ConfEntry::FMT_REGULAR || !EntryChecks().contains(entry.class_id)) continue;
    if (const std::optional<std::string> why = RefusalOf(entry.class_id, HeadOf(entry))) {
      Log::Errorf("{0} leaves out config #{1}: {2}", NameOf(*this), entry.id, *why);
      // Only marked for now, because a refused entry may still be the base of a patch that is
      // looked at later in the loop.
      refused[i] = true;
    }
  }
  if (std::ranges::find(refused, true) == refused.end()) return;
  // Removal shifts the indexes, so the maps are built anew through Add: if entry 1 of 0, 1 and 2
  // is refused, entry 2 moves to index 1.
  std::vector<ConfEntry> entries = std::exchange(data_, {});
  ids_.clear();
  strids_.clear();
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!refused[i]) Add(std::move(entries[i]));
  }
}

void Configs::Clear() {
  source_ = {};
  data_.clear();
  ids_.clear();
  strids_.clear();
  resolved_ = 0;
}

ConfEntry* Configs::FindEntry(uint32_t id) {
  const auto found = ids_.find(id);
  // The pointer leads into data_ and is good only until that vector grows or is rebuilt.
  return found == ids_.end() ? nullptr : &data_[found->second];
}

ConfEntry* Configs::FindEntry(std::string_view strid) {
  // This hash covers the whole name with its "@", unlike the one in ID.
  const auto found = strids_.find(Hash::CRC32(strid));
  return found == strids_.end() ? nullptr : &data_[found->second];
}

void Configs::FailInvalid(std::string_view strid) { Fail("Invalid config: {}", engine::ForLog(strid)); }

// The table holds just the hash of a name, so the record itself has to be fetched to learn it.
std::string Configs::StrID(uint32_t id) { return Get<ConfBase>(id)->strid; }

// Unlike ID, this answers only for names that are in the table and throws for the rest.
uint32_t Configs::ValidID(std::string_view strid) {
  const ConfEntry* entry = FindEntry(strid);
  if (!entry) FailInvalid(strid);
  return entry->id;
}

bool Configs::EntryExists(const RecordType& type, uint32_t id, bool exact_type_matching) const {
  // Judged by the class id in the table, without reading the record. A class that is not
  // registered counts as absent. A ProtoFood entry passes for ProtoStock unless the match must be
  // exact.
  const RecordType* stored = EntryExists(id) ? data_[ids_.at(id)].class_type() : nullptr;
  return stored && (exact_type_matching ? stored == &type : stored->IsA(type));
}

void Configs::Foreach(const ConfigCb& visit) const {
  // Nothing is resolved for the visit, so `conf` is null in entries that have not been read yet.
  for (const ConfEntry& entry : data_) visit(entry);
}

ConfRef<ConfBase> Configs::Resolve(ConfEntry* entry, const RecordType& type) {
  if (!entry) return nullptr;
  if (!entry->conf) ResolveEntry(*entry);
  // Tested on the record that was read, which stays cached even when the test throws, ready for a
  // request of the right type.
  if (entry->conf && !entry->conf->record_type().IsA(type)) {
    Fail("Unable resolve config #{} '{}' as {} because it has type {} and these types are not related", entry->id,
         entry->conf->strid, type.name(), entry->conf->record_type().name());
  }
  return entry->conf;
}

void Configs::ResolveEntry(ConfEntry& entry) {
  for (int attempt = 1;; ++attempt) {
    try {
      MsgPackDataReader reader(ResolveToBin(entry));
      entry.conf = ReadConf(entry, reader);
      break;
    } catch (const std::exception& error) {
      // An inline entry has no payload to go back to, which says nothing about the file, so its
      // exception passes unchanged. For other formats the last failure is reported as damage to
      // the bundle.
      if (attempt == kResolveAttempts && entry.format == ConfEntry::FMT_REGULAR) throw;
      if (attempt == kResolveAttempts) throw engine::DamagedFile(NameOf(*this), error.what());
      Log::Error(::fmt::format(
          "Suppressing exception at attempt to ResolveEntry {{class_id={},id={},class_type={}}}. Got exception:\n{}",
          entry.class_id, entry.id, entry.class_type() ? entry.class_type()->name() : "", error.what()));
    }
  }
  // ReadConf gives null for a bad read when loading is not strict. The entry stays unresolved, and
  // the next Resolve tries again.
  if (!entry.conf) return;
  entry.status = ConfEntry::ST_RESOLVED;
  ++resolved_;
}

// The entry itself, then each base down to the one that is no patch.
std::vector<const ConfEntry*> Configs::ChainOfBases(const ConfEntry& entry) {
  std::vector<const ConfEntry*> chain{&entry};
  while (chain.back()->format > 0) {
    // Entry 40 with format 12 is a patch on entry 12; if that one has format 0, the chain is 40,
    // 12.
    const auto base_id = static_cast<uint32_t>(chain.back()->format);
    const ConfEntry* base = FindEntry(base_id);
    if (!base) Fail("Bad ref id: {}", base_id);
    // A chain without repeats cannot outgrow the table. With two entries that patch each other, it
    // holds both and still wants a third, which ends the walk.
    if (chain.size() >= data_.size()) Fail("The patches under config #{} form a cycle", entry.id);
    chain.push_back(base);
  }
  return chain;
}

ByteView Configs::PayloadOf(const ConfEntry& entry) const {
  if (entry.format == ConfEntry::FMT_REGULAR) Fail("Config #{} is stored inline and cannot be read again", entry.id);
  MsgPackDataReader reader(source_);
  // Each call has its own reader, so payloads can be fetched in any order. The position was noted
  // by LoadEntry.
  reader.setPos(entry.stream_pos);
  return EnsureReadRaw(reader);
}

// The result is valid until the next call, which may hand out its scratch buffer again.
ByteView Configs::ResolveToBin(const ConfEntry& entry) {
  ByteView bytes;
  const std::vector<const ConfEntry*> chain = ChainOfBases(entry);
  // Walked from the base upwards, since each patch applies to the result of the step before. A
  // packed 12 under patch 40 is unpacked first and then patched.
  for (auto link = chain.rbegin(); link != chain.rend(); ++link) {
    // A patch on an inline entry fails here, as PayloadOf refuses such a base.
    const ByteView payload = PayloadOf(**link);
    if ((*link)->format == ConfEntry::FMT_BIN) {
      bytes = payload;
    } else if ((*link)->format == ConfEntry::FMT_LZ4) {
      Bytes& unpacked = TempBuffer::Get();
      Lz4Block::Decompress(payload, unpacked);
      bytes = unpacked;
    } else {
      // The base lies in the buffer handed out before this one, or in the bundle itself.
      Bytes& patched = TempBuffer::Get();
      const int32_t result = BinaryPatch::Apply(bytes, payload, patched);
      if (result != 0) Fail("Binary patch error: {}", result);
      if (patched.empty()) Fail("Restriction 'res_len > 0' failed");
      bytes = patched;
    }
  }
  return bytes;
}

ConfRef<ConfBase> Configs::ReadConf(const ConfEntry& entry, MsgPackDataReader& reader) const {
  const std::shared_ptr<IMetaStruct> record = AutogenBundle::createById(entry.class_id);
  // A class that is not registered throws even when loading is not strict; only a failed read can
  // end in null.
  if (!record) Fail("Unable create by id {}", entry.class_id);
  if (const MetaIoError error = record->read(reader); !IsOk(error)) {
    Check(false, ::fmt::format("Bad config read {} {}", entry.id, engine::EnumName(error)));
    return nullptr;
  }
  const auto conf = std::dynamic_pointer_cast<ConfBase>(record);
  if (!conf) Fail("Bad config cast {}", entry.id);
  // The id comes from the table, and Release and MarkReleased find the entry by it.
  conf->id = entry.id;
  // A number that would hang or break the game is never seen by it: the field keeps its default.
  conf->record_type().KeepInBounds(conf.get(), [&](const std::string& field, double value) {
    Log::Errorf("Config #{0} {1} gives {2} = {3}, outside its bounds; its default is kept", entry.id,
                engine::ForLog(conf->strid), field, value);
  });
  return ConfRef<ConfBase>(conf);
}

void Configs::Drop(ConfEntry& entry) {
  // Entries without a record are left alone, so that resolved_ is lowered once for each record
  // dropped. A later Resolve reads the config afresh into a new object.
  if (!entry.conf) return;
  entry.conf = nullptr;
  entry.status = ConfEntry::ST_UNRESOLVED;
  --resolved_;
}

void Configs::Release(const ConfBase& record) {
  if (ConfEntry* entry = FindEntry(record.id)) Drop(*entry);
}

void Configs::MarkReleased(const ConfBase& record) {
  ConfEntry* entry = FindEntry(record.id);
  // Only a mark: Resolve still hands out the cached record until PurgeMarkedToRelease, and doing
  // so does not lift the mark.
  if (entry && entry->conf) entry->status = ConfEntry::ST_MARK_RELEASED;
}

void Configs::PurgeMarkedToRelease() {
  for (ConfEntry& entry : data_) {
    if (entry.status == ConfEntry::ST_MARK_RELEASED) Drop(entry);
  }
}

bool Configs::Replace(uint32_t id, ConfEntry entry) {
  ConfEntry* place = FindEntry(id);
  // The entry keeps its index, and neither map is updated, so the new one has to carry the same id
  // and string hash. An unknown id changes nothing and gives false.
  if (place) *place = std::move(entry);
  return place != nullptr;
}

}  // namespace mochi
