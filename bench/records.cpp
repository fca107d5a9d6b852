// Reading and writing a saved game of 10,000 rows, beside the MessagePack library's own way with the same bytes.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <msgpack.hpp>

#include "data/runtime/record_bytes.h"
#include "data/saved/data_game.h"

namespace mochi {
namespace {

constexpr uint32_t kRowsOfEachKind = 5000;

struct LibraryStuff {
  uint32_t player_id, id, proto_id, location_id;
  float x, y, z, scale, rotation;
  uint32_t parent_id;
  std::string look, quest_id;
  MSGPACK_DEFINE(player_id, id, proto_id, location_id, x, y, z, scale, rotation, parent_id, look, quest_id)
};

struct LibraryWorld {
  std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, std::string, uint32_t, std::string> player;
  std::vector<std::tuple<>> stocks;
  std::vector<LibraryStuff> stuffs;
  std::vector<std::array<uint32_t, 7>> results;
  MSGPACK_DEFINE(player, stocks, stuffs, results)
};

DataWorld BigWorld() {
  // Otherwise both sides mostly measure the pages that malloc returns to the system between rounds.
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_THRESHOLD, 32 << 20);

  DataWorld world;
  for (uint32_t i = 0; i < kRowsOfEachKind; ++i) {
    const float place = static_cast<float>(i) + 0.25f;
    world.stuffs.push_back({81234, i, 200349044 + i, 266891723, place, 0.5f, -place, 1.5f, 22.5f, 0, "clean", "sofa"});
    world.match_three_results.push_back({81234, 21691466, i, 0, i % 9, i % 4, i % 3});
  }
  return world;
}

// Out of line, like FromBytes and ToBytes, so that a profile shows each round as one call.
[[gnu::noinline]] LibraryWorld Unpack(ByteView bytes) {
  return msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size())->convert();
}

[[gnu::noinline]] void Pack(const LibraryWorld& world) {
  msgpack::sbuffer buffer;
  msgpack::pack(buffer, world);
  benchmark::DoNotOptimize(buffer.data());
}

void ReadSavedRows(benchmark::State& state) {
  const Bytes bytes = ToBytes(BigWorld());
  for (auto _ : state) {
    DataWorld world;
    if (FromBytes(bytes, world) != MetaIoError::SUCCESS) state.SkipWithError("The world did not load");
  }
}
BENCHMARK(ReadSavedRows)->Unit(benchmark::kMicrosecond);

void ReadSavedRowsWithLibrary(benchmark::State& state) {
  const Bytes bytes = ToBytes(BigWorld());
  for (auto _ : state) benchmark::DoNotOptimize(Unpack(bytes));
}
BENCHMARK(ReadSavedRowsWithLibrary)->Unit(benchmark::kMicrosecond);

void WriteSavedRows(benchmark::State& state) {
  const DataWorld world = BigWorld();
  for (auto _ : state) benchmark::DoNotOptimize(ToBytes(world));
}
BENCHMARK(WriteSavedRows)->Unit(benchmark::kMicrosecond);

void WriteSavedRowsWithLibrary(benchmark::State& state) {
  const LibraryWorld world = Unpack(ToBytes(BigWorld()));
  for (auto _ : state) Pack(world);
}
BENCHMARK(WriteSavedRowsWithLibrary)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace mochi
