/*
 * Collects one language's translations under their English texts, checks them as they arrive, and
 * writes them out as a bundle with a single record. A translation is either one text or a list of
 * plural forms; FormsOf brings both to a list, so the checks need not tell them apart. Entries are
 * kept as source values, so a later clash can name the place of the first one.
 */
#include "pack/configs/dictionary.h"

#include "config/store/extensible_configs.h"
#include "config/texts.h"
#include "pack/configs/bundle_writer.h"

namespace pack {
namespace {

using engine::Value;
using namespace mochi;

size_t PluralFormCount(EnumLanguage language) { return language == EnumLanguage::ru ? 3 : 2; }

std::vector<std::string> FormsOf(const Value& entry) {
  if (!entry.is_list()) return {entry.AsText()};
  std::vector<std::string> forms;
  for (const Value& form : entry.items()) forms.push_back(form.AsText());
  return forms;
}

// The digits of "{0}" and "{1:00}". A translation with one that the English lacks would throw when shown.
std::set<char> ArgumentsOf(std::string_view text) {
  std::set<char> arguments;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    // The index moves on inside the condition, so the second brace of "{{" is consumed and cannot
    // open a placeholder: "{{0}" gives none, while "{1:00}" gives '1'.
    if (text[i] == '{' && text[++i] != '{') arguments.insert(text[i]);
  }
  return arguments;
}

bool IsLatinLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

Dictionary Dictionary::Load(PackContext& context, EnumLanguage language) {
  Dictionary dictionary(language);
  for (const Value& file : context.LoadSources("texts/" + engine::EnumName(language))) dictionary.Add(context, file);
  return dictionary;
}

void Dictionary::Add(PackContext& context, const Value& file) {
  context.Try([&] {
    // Each entry has its own Try, so one bad translation does not hide the mistakes after it.
    for (const Value& entry : file.AsMap()) context.Try([&] { AddEntry(entry); });
  });
}

void Dictionary::AddEntry(const Value& entry) {
  const std::vector<std::string> forms = FormsOf(entry);
  std::set<char> arguments = ArgumentsOf(entry.key());
  if (entry.is_list()) {
    const size_t count = PluralFormCount(language_);
    if (forms.size() != count) entry.FailExpected(fmt::format("{} plural forms", count));
    // Plural forms may show the count as {0} even if the English key has no such placeholder.
    arguments.insert('0');
  }
  for (const std::string& form : forms) {
    if (form.empty()) entry.FailExpected("a translation");
    // A form may drop a placeholder but not add one: for "{0} of {1}", the form "{0}" passes and
    // "{2}" fails. std::ranges::includes needs sorted input, which the sets give.
    if (!std::ranges::includes(arguments, ArgumentsOf(form))) {
      entry.Fail(fmt::format("'{}' has a placeholder that the English text lacks", form));
    }
  }

  // Topics may share a text, as long as they agree.
  const Value& first = entries_.emplace(entry.key(), entry).first->second;
  // emplace keeps an existing entry, so `first` is the earlier one if there is one. A new entry is
  // compared with itself and passes.
  if (FormsOf(first) != forms) {
    entry.Fail(
        fmt::format("'{}' is translated differently at {}:{}", entry.key(), first.where().file, first.where().line));
  }
}

bool Dictionary::Covers(const std::string& english) const {
  // An entry with plural forms does not count as a translation of the plain text. Only ASCII
  // letters matter in the second test, so "100%" is covered without an entry.
  return (entries_.contains(english) && !HasPluralForms(english)) || std::ranges::none_of(english, IsLatinLetter);
}

bool Dictionary::HasPluralForms(const std::string& english) const {
  const auto found = entries_.find(english);
  return found != entries_.end() && found->second.is_list();
}

Bytes Dictionary::ToBundle() const {
  ConfI18NDict dictionary;
  dictionary.lang = engine::EnumName(language_);
  for (const auto& [english, entry] : entries_) {
    ConfI18NMsg& message = dictionary.msgs.emplace_back();
    message.msg = english;
    // Exactly one of the two fields is filled, by the shape of the source.
    if (entry.is_list()) {
      message.plurals = FormsOf(entry);
    } else {
      message.translation = entry.AsText();
    }
  }
  // The entry points to the local record, which outlives the call. With no base, the form is the
  // smaller of raw and LZ4.
  return WriteBundle({{BundleEntry{&dictionary}}});
}

engine::ResourceStore::Entry Dictionary::ToBuiltIn() const {
  const Bytes bundle = ToBundle();
  Value fields = Value::Map();
  fields.Set("text", Value::Text({bundle.begin(), bundle.end()}));
  return {ExtensibleConfigs::GetBuiltInDictPath(engine::EnumName(language_)), "TextAsset",
          engine::ResourceStore::EncodeValue(fields)};
}

}  // namespace pack
