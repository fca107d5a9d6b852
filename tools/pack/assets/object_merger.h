// Lays the source of a template's object over what the object already has. docs/content.md describes the form.
#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace pack {

class SourceLibrary;

class ObjectMerger {
 public:
  explicit ObjectMerger(SourceLibrary& library) : library_(library) {}

  // `object` is, and stays, in the plain form of engine/assets/template_form.h, with its parameters still in it.
  void Merge(engine::Value& object, const engine::Value& source);

 private:
  void Inherit(engine::Value& object, const engine::Value& base_path);
  void MergeEntries(engine::Value& object, const engine::Value& source);
  void MergeChildren(engine::Value& object, const engine::Value& source);
  engine::Value& MergeChild(engine::Value& object, std::string_view path, const engine::Value& source);
  void MergeComponent(engine::Value& object, const engine::Value& source, const engine::Value& siblings);
  void MergeProperty(engine::Value& object, const engine::Value& source);

  SourceLibrary& library_;
  bool is_inheriting_ = false;  // A base was checked where it was written.
};

}  // namespace pack
