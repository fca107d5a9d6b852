// The base of whatever the resource store holds. A kind of asset has a Describe, and REGISTER_ASSET in its .cpp.
#pragma once

#include <string>

#include "engine/base/object.h"

namespace engine {

template <class T>
class Description;

class Asset : public Object {
 public:
  // In lower case. Empty for an asset that was made by code or written inside another.
  const std::string& path() const { return path_; }
  void set_path(std::string path) { path_ = std::move(path); }

  // At first the last part of the path, as the source spells it.
  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

 private:
  std::string path_;
  std::string name_;
};

}  // namespace engine
