// Shows C++ functions to scripts. The script signature, the pops and the pushes all come from the C++ signature, so
// they cannot disagree.
//
//   b.Function("WalkPetTo", {"pos", {"mandatory", false}, kAgent}, [](Vec3 pos, bool mandatory, GameObject agent)
//   {..});
//
// A function runs once, when its call begins. What it returns says how the call goes on:
//   nothing, a value or a tuple    it succeeds, with those results
//   an optional of those           it fails when that is empty
//   an Outcome                     it fails, waits, or leaves something to undo
#pragma once

#include <optional>
#include <span>
#include <tuple>

#include "engine/scene/scene_object.h"
#include "script/bindings/codec.h"
#include "script/runtime/calls/call_nodes.h"
#include "script/runtime/interpreter.h"
#include "script/runtime/symbols/class_symbols.h"

namespace mochi::bindings {

using tql::BHS;

struct Outcome {
  Outcome(BHS status = BHS::SUCCESS) : status(status) {}

  BHS status;
  std::function<BHS()> poll;             // When set, it gives the status, in every tick from the first.
  std::function<void()> on_end;          // When the call ends or is stopped.
  std::function<void()> undo;            // When the enclosing block ends.
  std::function<std::string()> inspect;  // What a view of the running tree shows of the call, until its next run.

  // Takes the place of the last run's outcome. Only what either of them set is moved or cleared, so that a call that
  // neither waits nor undoes touches no callable, nor asks after one once none was left.
  [[gnu::always_inline]] void Replace(BHS next) {
    status = next;
    if (!may_hold_) return;
    Clear(poll), Clear(on_end), Clear(undo), Clear(inspect);
    may_hold_ = false;
  }
  void Replace(Outcome&& next) {
    status = next.status;
    Take(poll, next.poll), Take(on_end, next.on_end), Take(undo, next.undo), Take(inspect, next.inspect);
    may_hold_ = poll || on_end || undo || inspect;
  }

 private:
  // Of one that Replace filled: whether a callable may be left, which the holder may have cleared since.
  bool may_hold_ = false;

  template <class F>
  static void Clear(F& f) {
    if (f) f = nullptr;
  }
  template <class F>
  static void Take(F& f, F& next) {
    if (next) {
      f = std::move(next);
    } else {
      Clear(f);
    }
  }
};

template <class T>
struct OutcomeWith {
  T result;
  Outcome outcome;
};

inline BHS SucceedIf(bool condition) { return condition ? BHS::SUCCESS : BHS::FAILURE; }
inline BHS DoneIf(bool condition) { return condition ? BHS::SUCCESS : BHS::RUNNING; }
Outcome Poll(std::function<BHS()> poll);
Outcome Undo(std::function<void()> undo);

// Logs the error, and stands for failure in either kind of function that can fail.
struct Failure {
  explicit Failure(std::string_view format, const auto&... arguments) { Log::Errorf(format, arguments...); }

  operator Outcome() const { return BHS::FAILURE; }
  template <class T>
  operator std::optional<T>() const {
    return std::nullopt;
  }
};

// Waits for something of an object, and fails once the object is gone.
template <class T>
Outcome Watch(const Ref<T>& object, auto is_done) {
  return Poll(
      [link = Link<T>(object), is_done]() mutable { return link ? DoneIf(is_done(*link.get())) : BHS::FAILURE; });
}

// Undoes a change to an object, unless the object is gone by then.
template <class T>
Outcome Restore(const Ref<T>& object, auto restore) {
  return Undo([link = Link<T>(object), restore] {
    if (link) restore(*link.get());
  });
}

struct Arg {
  Arg(const char* name) : name(name) {}
  Arg(const char* name, const char* text) : Arg(name, std::string(text)) {}
  template <class T>
  Arg(const char* name, T value) : name(name), write_default([value](DynVal& v) { Codec<T>::Write(v, value); }) {
    if constexpr (requires(double n) { Codec<T>::OfNumber(n); }) {
      DynVal written;
      write_default(written);
      number_default = written.num();
    }
  }

  // One that defaults to the agent whose script is running.
  static Arg Agent(const char* name = "agent");

  const char* name;
  std::function<void(DynVal&)> write_default;
  std::optional<double> number_default;  // The number that it writes, for a number, a boolean or an enum.
  bool is_agent = false;                 // It defaults to the agent, which a reader of an object takes as it is.
};
using Args = std::vector<Arg>;

// Takes the arguments of one call, the last first: those that the call handed as plain numbers, booleans or values
// (`FuncBindCallNode::TakeHanded`), and the rest off the stack.
class ArgReader {
 public:
  // `defaults` is how many of `args` have one.
  ArgReader(const Args& args, int defaults);

  // Valid until the next one. Past the first argument it gives the object that a method is called on.
  const DynVal& Next();
  // The number of the next, for a reader that looks at nothing else of it: no value is made of a plain one.
  double NextNumber() {
    --left_;
    if (defaults_left_ > 0 && call_.IsDefaultArgUsed(--defaults_left_)) {
      const Arg& arg = args_[left_];
      if (arg.number_default) return *arg.number_default;
      arg.write_default(Scratch());
      return default_->num();
    }
    if (handed_left_ > 0) {
      const tql::PlainExpression::Operand& handed = handed_[--handed_left_];
      return handed.value ? handed.value->num() : handed.plain_num;
    }
    return tql::Interpreter::instance().PopValue()->num();
  }
  // The same, for a reader of a scene object: one left to the agent is the agent, with no value written.
  GameObject NextObject();

 private:
  const Args& args_;
  int left_;
  int defaults_left_;
  tql::FuncArgsInfo call_;
  const tql::PlainExpression::Operand* handed_;
  int handed_left_;  // How many of `handed_` are still to be read, the last first.
  // A default, or a plain argument handed, made into a value for a reader that takes one; made when first needed, as
  // most calls need none.
  DynVal& Scratch() {
    if (!default_) default_.emplace();
    return *default_;
  }
  std::optional<DynVal> default_;
};

// What is written into a value that holds nothing but numbers, which a variable can take in place.
template <class T>
concept WrittenInNumbers = requires(double n) { Codec<T>::OfNumber(n); } || std::same_as<T, Vec3> ||
                           std::same_as<T, Quat> || std::same_as<T, Color>;

// Whether what a function returns is one number, boolean, enum or vector that the call always has at once, or nothing.
template <class R>
struct GivesPlainAtOnce : std::bool_constant<WrittenInNumbers<R>> {};
template <>
struct GivesPlainAtOnce<void> : std::false_type {};
template <>
struct GivesPlainAtOnce<Outcome> : std::false_type {};
template <>
struct GivesPlainAtOnce<BHS> : std::false_type {};
template <class T>
struct GivesPlainAtOnce<std::optional<T>> : GivesPlainAtOnce<T> {};
template <class T>
struct GivesPlainAtOnce<OutcomeWith<T>> : std::false_type {};
template <class... T>
struct GivesPlainAtOnce<std::tuple<T...>> : std::false_type {};

// Whether a function that returns R may leave its call something to poll, end or undo: an Outcome.
template <class R>
struct LeavesOutcome : std::false_type {};
template <>
struct LeavesOutcome<Outcome> : std::true_type {};
template <class T>
struct LeavesOutcome<OutcomeWith<T>> : std::true_type {};
template <class T>
struct LeavesOutcome<std::optional<T>> : LeavesOutcome<T> {};

// Writes into a value that holds nothing but its kind and numbers, all cleared, as Codec<T>::Write would into a new
// one.
template <WrittenInNumbers T>
[[gnu::always_inline]] inline void WriteCleared(DynVal& cleared, const T& result) {
  if constexpr (std::same_as<T, bool>) {
    cleared.TryOverwriteWithPlain(DynVal::BOOL, result ? 1 : 0);
  } else if constexpr (NamedEnum<T>) {
    cleared.TryOverwriteWithPlain(DynVal::NUMBER, static_cast<int32_t>(result));
  } else if constexpr (std::is_arithmetic_v<T>) {
    cleared.TryOverwriteWithPlain(DynVal::NUMBER, result);
  } else {
    Codec<T>::Write(cleared, result);
  }
}

// Gives what a bound function returned to the script, and says into `into` how the call goes on. `places` says where
// the results go that variables take, when the call ends well at once: `index` is the result's among them.
template <class T>
struct Results {
  static std::string name() { return Codec<T>::name(); }
  static void Give(const T& result, Outcome& into, const tql::ResultPlaces* places = nullptr, int index = 0) {
    if constexpr (WrittenInNumbers<T>) {
      if (DynVal* place = places ? places->Place(index) : nullptr) {
        WriteCleared(*place, result);
        places->Written(index, place);
        return into.Replace(BHS::SUCCESS);
      }
    }
    DynVal* value = DynVal::New();
    Codec<T>::Write(*value, result);
    tql::Interpreter::instance().PushValue(value);
    into.Replace(BHS::SUCCESS);
  }
};

template <>
struct Results<void> {
  static std::string name() { return "void"; }
};

template <>
struct Results<Outcome> : Results<void> {
  static void Give(Outcome&& outcome, Outcome& into, const tql::ResultPlaces* = nullptr) {
    into.Replace(std::move(outcome));
  }
};

template <>
struct Results<BHS> : Results<void> {
  static void Give(BHS status, Outcome& into, const tql::ResultPlaces* = nullptr) { into.Replace(status); }
};

template <class T>
struct Results<std::optional<T>> : Results<T> {
  static void Give(const std::optional<T>& result, Outcome& into, const tql::ResultPlaces* places = nullptr) {
    if (result) {
      Results<T>::Give(*result, into, places);
    } else {
      into.Replace(BHS::FAILURE);
    }
  }
};

// A call that may wait or fail gives its results on the stack.
template <class T>
struct Results<OutcomeWith<T>> : Results<T> {
  static void Give(OutcomeWith<T>&& both, Outcome& into, const tql::ResultPlaces* = nullptr) {
    Results<T>::Give(both.result, into);
    into.Replace(std::move(both.outcome));
  }
};

// The first result ends on top.
template <class First, class... Rest>
struct Results<std::tuple<First, Rest...>> {
  static std::string name() { return (Codec<First>::name() + ... + ("," + Codec<Rest>::name())); }
  static void Give(const std::tuple<First, Rest...>& results, Outcome& into,
                   const tql::ResultPlaces* places = nullptr) {
    [&]<size_t... I>(std::index_sequence<I...>) {
      (Results<std::tuple_element_t<sizeof...(Rest) - I, std::tuple<First, Rest...>>>::Give(
           std::get<sizeof...(Rest) - I>(results), into, places, static_cast<int>(sizeof...(Rest) - I)),
       ...);
    }(std::index_sequence_for<First, Rest...>());
  }
};

// Runs `access`, a bound call or a bound field's reading or writing, and charges the running script with the game's
// work that it did: the scene's and what it handed across (`CountHanded`), which both count on
// `SceneObject::work_done`. Every way from a script into the game goes through here, but for the parts of a plain
// value, which go from numbers to numbers. The work is taken from the script's budget of steps, so a script that calls
// the game without waiting is stopped as one that loops is: at its next step.
template <class Access>
[[gnu::always_inline]] inline auto Charged(const Access& access) {
  const uint64_t before = engine::SceneObject::work_done;
  const auto charge = [before] {
    if (const uint64_t work = engine::SceneObject::work_done - before; work != 0) [[unlikely]]
      tql::Interpreter::instance().Spend(work);
  };
  if constexpr (std::is_void_v<decltype(access())>) {
    access();
    charge();
  } else {
    auto result = access();
    charge();
    return result;
  }
}

class Binder {
 public:
  explicit Binder(tql::GlobalScope& globs) : globs_(globs) {}

  // Functions, methods and accessors are plain functions, or lambdas that capture nothing.
  void Function(const char* name, Args args, auto function) { pending_.push_back(Bind(name, args, false, +function)); }

  // The methods and fields that follow are this class's. Without a creator, scripts cannot make one.
  void Class(const char* name, tql::ClassCreator creator = {});
  // Its first parameter is the object, which `args` leaves out.
  void Method(const char* name, Args args, auto method) { class_->define(Bind(name, args, true, +method)); }
  void Field(const char* name, auto get) { DefineField(name, +get, {}); }
  void Field(const char* name, auto get, auto set) { DefineField(name, +get, Setter(+set)); }

  void Enum(const EnumTable& table);

  // Defines what was bound into the scope, in the order of these names. Scripts see that order, so it is fixed: a
  // name bound but not listed is an error. A listed name that nothing bound is left out.
  void Define(std::span<const std::string_view> order);

  // A bound function runs through a plain pointer made for its signature, which reads its arguments, calls it and
  // gives its results. Both pointers are found once, when it is bound.
  using Erased = void (*)();
  struct Body {
    void (*run)(Erased function, ArgReader& reader, Outcome& into, const tql::ResultPlaces* places);
    Erased function;
    bool leaves_outcome;  // It may wait, or leave something to end or undo; otherwise its call ends as it begins.
  };

 private:
  template <class R, class... P>
  Ref<tql::Symbol> Bind(const char* name, const Args& args, bool is_method, R (*function)(P...)) {
    const Body body{&Run<R, P...>, reinterpret_cast<Erased>(function), LeavesOutcome<R>::value};
    return MakeSymbol(name, args, is_method, Results<R>::name(), {Codec<P>::name()...}, body,
                      GivesPlainAtOnce<R>::value);
  }

  template <class R, class... P>
  static void Run(Erased erased, ArgReader& reader, Outcome& into, const tql::ResultPlaces* places) {
    const auto function = reinterpret_cast<R (*)(P...)>(erased);
    std::tuple<P...> values;
    [&]<size_t... I>(std::index_sequence<I...>) {
      (Read(reader, std::get<sizeof...(P) - 1 - I>(values)), ...);
    }(std::index_sequence_for<P...>());
    if constexpr (std::is_void_v<R>) {
      std::apply(function, std::move(values));
      into.Replace(BHS::SUCCESS);
    } else {
      Results<R>::Give(std::apply(function, std::move(values)), into, places);
    }
  }

  template <class T>
  static void Read(ArgReader& reader, T& value) {
    if constexpr (requires(double n) { Codec<T>::OfNumber(n); }) {
      value = Codec<T>::OfNumber(reader.NextNumber());
    } else if constexpr (std::same_as<T, GameObject>) {
      value = reader.NextObject();
    } else {
      value = Codec<T>::Read(reader.Next());
    }
  }

  template <class T, class Self>
  void DefineField(const char* name, T (*get)(Self), tql::FieldSetter setter) {
    const auto getter = [get](const DynVal& self, DynVal& res) {
      // A part of a plain value, such as a vector's, is read from numbers into numbers, and costs the game nothing.
      if constexpr (WrittenInNumbers<T> && WrittenInNumbers<Self>) {
        Codec<T>::Write(res, get(Codec<Self>::Read(self)));
      } else {
        Charged([&] { Codec<T>::Write(res, get(Codec<Self>::Read(self))); });
      }
    };
    class_->define(New<tql::FieldSymbol>(name, globs_.type(Codec<T>::name()), getter, std::move(setter)));
  }

  template <class T, class Self>
  static tql::FieldSetter Setter(void (*set)(Self&, T)) {
    return [set](DynVal& holder, const DynVal& value) {
      const auto write = [&] {
        Self self = Codec<Self>::Read(holder);
        set(self, Codec<T>::Read(value));
        Codec<Self>::Write(holder, self);
      };
      if constexpr (WrittenInNumbers<T> && WrittenInNumbers<Self>) {
        write();
      } else {
        Charged(write);
      }
    };
  }

  Ref<tql::Symbol> MakeSymbol(const char* name, const Args& args, bool is_method, const std::string& result_type,
                              const std::vector<std::string>& types, const Body& body, bool gives_plain_result);

  tql::GlobalScope& globs_;
  Ref<tql::ClassSymbol> class_;
  std::vector<Ref<tql::Symbol>> pending_;
};

}  // namespace mochi::bindings
