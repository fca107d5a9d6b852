// References from configs to script functions.
#pragma once

#include "config/conf_base.h"
#include "engine/base/object.h"

namespace mochi {

struct ConfTQL {
  VALUE_RECORD(ConfTQL);
  uint32_t mod_id = 0;
  uint32_t fn = 0;

  bool operator==(const ConfTQL&) const = default;
};

// A slot for something that exists only at run time. It is stored as an empty array.
struct ConfVoidPtr {
  VALUE_RECORD(ConfVoidPtr);

  engine::Ref<engine::Object> obj;
  bool operator==(const ConfVoidPtr&) const = default;
};

struct ConfScript {
  VALUE_RECORD(ConfScript);
  ConfTQL nodes;
  ConfVoidPtr fct;  // A live function, which is run in place of `nodes`.

  // Unlike assignment, this leaves the slot empty.
  void copyFrom(const ConfScript& other) { *this = {.nodes = other.nodes}; }
  bool operator==(const ConfScript&) const = default;
};

struct ConfStandaloneScript : ConfBase {
  RECORD(ConfStandaloneScript, ConfBase);
  ConfScript nodes;
};

struct ProtoScript : ProtoBase {
  RECORD(ProtoScript, ProtoBase);
  ConfScript script;
};

}  // namespace mochi
