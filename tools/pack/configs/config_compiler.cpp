/*
 * Gathers entries by their full string id, builds each into a record, and hands the concrete ones
 * to WriteBundle. Declare only files the sources away; nothing is read into a record before
 * Compile, so an entry may extend or amend one that a later file declares. TryBuild drives the
 * building and recurses through Inherit, so a base is finished before what extends it. One
 * RecordReader serves all the entries and gathers the ids, assets, scripts and texts that they
 * mention, which is why the Check methods come after Compile.
 */
#include "pack/configs/config_compiler.h"

#include "config/store/configs.h"
#include "data/runtime/record_bytes.h"
#include "engine/assets/assets.h"
#include "pack/scripts/script_library.h"

namespace pack {
namespace {

using engine::Value;
using namespace mochi;

constexpr std::string_view kAmend = "amend";

Stored ReadStored(const Value& source) {
  if (source.is_null()) return Stored::Auto;
  const std::optional<Stored> stored = engine::ParseEnum<Stored>(source.AsText());
  // A value that parses but has no name in the enum's table is refused as well.
  if (!stored || engine::EnumTableOf<Stored>().NameOf(static_cast<int32_t>(*stored)).empty()) {
    source.FailExpected("inline, raw, lz4 or patch");
  }
  return *stored;
}

// AsMap is called only for its complaint about a source of the wrong kind. An entry without fields
// becomes an empty map that keeps its place, so later errors can still point to it.
Value FieldsOf(const Value& source) {
  source.AsMap();
  return source.is_null() ? Value::Map(source.where()) : source;
}

}  // namespace

std::vector<Value> LoadConfigSources(PackContext& context) {
  std::vector<Value> files = context.LoadSources("configs");
  std::ranges::move(context.LoadSources("levels"), std::back_inserter(files));
  return files;
}

// The inner Try confines a mistake to its key, so the file's other keys are still declared; the
// outer one is for a file that is not a map.
void ConfigCompiler::Declare(const Value& file, bool may_replace) {
  context_.Try([&] {
    for (const Value& source : file.AsMap()) context_.Try([&] { DeclareKey(source, may_replace); });
  });
}

// "Class id", "Class folder/", "amend id", or only an id.
void ConfigCompiler::DeclareKey(const Value& source, bool may_replace) {
  const std::string_view key = source.key();
  const size_t space = key.find(' ');
  const std::string_view keyword = space == std::string_view::npos ? "" : key.substr(0, space);
  // Without a space, npos + 1 wraps to 0 and the whole key is the id. With one, "Class folder/"
  // splits into the keyword "Class" and the id "folder/", and members 1 and 2 then become
  // "folder/1" and "folder/2".
  const std::string id = FullStringId(key.substr(space + 1));
  if (!id.ends_with('/')) return DeclareEntry(keyword, id, source, may_replace);
  for (const Value& member : source.AsMap()) DeclareEntry(keyword, id + member.key(), member, may_replace);
}

void ConfigCompiler::DeclareEntry(std::string_view keyword, const std::string& id, const Value& source,
                                  bool may_replace) {
  // Set aside without looking the id up, since its entry may be declared later; Compile matches
  // them.
  if (keyword == kAmend) {
    amendments_.emplace_back(id, FieldsOf(source));
    return;
  }
  if (const auto earlier = entries_.find(id); earlier != entries_.end()) {
    const engine::SourceLocation& where = earlier->second.source.where();
    if (!may_replace) source.Fail(fmt::format("{} is already declared at {}:{}", id, where.file, where.line));
    // Amendments gathered so far were meant for the entry that is being replaced. Those declared
    // after this point still apply to the new one.
    std::erase_if(amendments_, [&](const auto& amendment) { return amendment.first == id; });
  }
  // Without a keyword the type stays null until Inherit takes it from the base.
  const RecordType* type = keyword.empty() ? nullptr : &RecordClassNamed(keyword, ConfBase::Type(), source);
  entries_.insert_or_assign(id, Entry{.source = FieldsOf(source), .type = type});
}

// The reference stays valid while other entries are added, because a std::map does not move its
// nodes; Entry::base relies on that. An unknown id is blamed on `place`, the value that named it.
ConfigCompiler::Entry& ConfigCompiler::EntryNamedBy(const Value& place, std::string_view id) {
  const auto found = entries_.find(FullStringId(id));
  if (found != entries_.end()) return found->second;
  std::vector<std::string> known;
  for (const auto& [strid, entry] : entries_) known.push_back(strid);
  place.Fail(engine::UnknownName("config id", FullStringId(id), known));
}

Bytes ConfigCompiler::Compile() {
  // Must be done before the first build, as Build applies the amendments. They are applied in the
  // order of their declaration.
  for (const auto& [id, source] : amendments_) {
    context_.Try([&] { EntryNamedBy(source, id).amendments.push_back(source); });
  }
  std::vector<BundleEntry> packed;
  std::map<uint32_t, std::string> owners;
  for (auto& [strid, entry] : entries_) {
    // Abstract entries are built too, so their mistakes are reported and others can extend them,
    // but they do not enter the bundle.
    if (!TryBuild(strid, entry) || entry.is_abstract) continue;
    context_.Try([&] {
      // The numeric id is derived from the string id, so two different strings can meet in one
      // number. The first in string order keeps it, and the later one is reported.
      const auto [owner, is_free] = owners.emplace(entry.record->id, strid);
      if (!is_free)
        entry.source.Fail(fmt::format("{} has the same numeric id as {}; rename one", strid, owner->second));
      if (refuses_what_the_game_leaves_out) {
        if (const auto why = Configs::RefusalOf(entry.record->CLASS_ID(), ToBytes(*entry.record)))
          entry.source.Fail("the game would leave it out: " + *why);
      }
      packed.push_back(ForBundle(entry));
    });
  }
  // `packed` holds bare pointers to records that entries_ owns, so entries_ must not change before
  // this returns.
  return WriteBundle(packed);
}

BundleEntry ConfigCompiler::ForBundle(const Entry& entry) const {
  // With Auto, a base that is unfit for a patch only removes that choice; an explicit `patch` is
  // refused.
  const bool can_patch = entry.base && !entry.base->is_abstract && entry.base->stored != Stored::Inline;
  if (entry.stored == Stored::Patch && !can_patch) {
    entry.source.Fail("a patch must extend an entry that is neither abstract nor inline");
  }
  return {entry.record.get(), entry.stored, can_patch ? entry.base->record.get() : nullptr};
}

// Builds an entry at most once and remembers the outcome. Build sets Built as its last act, so an
// exception or an early return leaves another state, which becomes Failed. If a extends b and b
// extends a, building a starts b, which finds a still Building and fails; a then fails without a
// second report.
bool ConfigCompiler::TryBuild(const std::string& strid, Entry& entry) {
  if (entry.state == Entry::State::Declared) {
    entry.state = Entry::State::Building;
    context_.Try([&] { entry.source.Blame([&] { Build(strid, entry); }); });
    if (entry.state != Entry::State::Built) entry.state = Entry::State::Failed;
  }
  return entry.state == Entry::State::Built;
}

void ConfigCompiler::Build(const std::string& strid, Entry& entry) {
  Value fields = entry.source;
  // The entry's own keywords are taken out first, so that the reader sees only fields of the
  // record.
  const Value abstract = fields.Take("abstract");
  entry.is_abstract = !abstract.is_null() && abstract.AsBool();
  entry.stored = ReadStored(fields.Take("stored"));
  if (const Value extends = fields.Take("extends"); !extends.is_null() && !Inherit(entry, extends)) return;
  if (!entry.type) entry.source.Fail(fmt::format("{} needs a class before its id, or `extends`", strid));

  entry.record.reset(static_cast<ConfBase*>(entry.type->Create().release()));
  // Uses the base's type, since the entry may be of a derived class with fields that the base
  // lacks. The ids are set afterwards, so the base's cannot stay in the record.
  if (entry.base) entry.base->type->Assign(entry.record.get(), entry.base->record.get());
  entry.record->id = Configs::ID(strid);
  entry.record->strid = strid;

  // The entry's own lists replace inherited ones, while amendments add to them: over a base's [1,
  // 2], an entry's [3] gives [3], and an amendment's [4] then gives [3, 4]. The base is already
  // built by now, so the recursion cannot disturb the shared flag between these steps.
  reader_.append_to_lists = false;
  reader_.Read(*entry.type, entry.record.get(), fields);
  reader_.append_to_lists = true;
  for (const Value& amendment : entry.amendments) reader_.Read(*entry.type, entry.record.get(), amendment);
  entry.state = Entry::State::Built;
}

// False when the base has a mistake, which has been reported.
bool ConfigCompiler::Inherit(Entry& entry, const Value& extends) {
  Entry& base = EntryNamedBy(extends, extends.AsText());
  // Must come before TryBuild, which would return false for an entry in this state without
  // reporting the circle.
  if (base.state == Entry::State::Building) extends.Fail("entries extend one another in a circle");
  if (!TryBuild(FullStringId(extends.AsText()), base)) return false;
  if (!entry.type) entry.type = base.type;
  if (!entry.type->IsA(*base.type)) {
    extends.Fail(fmt::format("a {} cannot extend a {}", entry.type->name(), base.type->name()));
  }
  entry.base = &base;
  return true;
}

void ConfigCompiler::CheckIds() {
  for (const auto& [id, expected] : reader_.mentions.entries) {
    context_.Try([&] {
      const Entry& entry = EntryNamedBy(id, id.AsText());
      if (entry.is_abstract) id.Fail(fmt::format("{} is abstract", id.AsText()));
      // The type is still null for an entry that failed before it got one, and that mistake has
      // been reported already.
      if (entry.type && !entry.type->IsA(*expected)) {
        id.Fail(fmt::format("expected a {}, but {} is a {}", expected->name(), id.AsText(), entry.type->name()));
      }
    });
  }
}

void ConfigCompiler::CheckAssets() {
  for (const Value& mention : reader_.mentions.assets) {
    context_.Try([&] {
      namespace Assets = engine::Assets;
      const std::string& path = mention.AsText();
      // An atlas is a folder of sprites, and a provider's assets exist only once they are loaded.
      if (Assets::Exists(path) || !Assets::Paths(path).empty() || Assets::LoadAny(path)) return;
      mention.Fail(engine::UnknownName("asset", path, Assets::Paths()));
    });
  }
}

// An agent gives its script no arguments and takes no results.
void ConfigCompiler::CheckScripts() {
  std::vector<std::string> runnable;
  for (const script::Module& module : script::ScriptModule::All()) {
    for (const script::Function& function : module.functions) {
      // A function that exists but has parameters or results is left out of the list, so a mention
      // of it is reported as an unknown name.
      if (!function.params.empty() || script::CountResults(function) > 0) continue;
      runnable.push_back(module.name + "." + function.name.text);
    }
  }
  for (const Value& mention : reader_.mentions.scripts) {
    if (std::ranges::count(runnable, mention.AsText()) > 0) continue;
    context_.Try([&] { mention.Fail(engine::UnknownName("script", mention.AsText(), runnable)); });
  }
}

}  // namespace pack
