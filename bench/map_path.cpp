// The shortest walk across a zone of 10,000 rooms, as a double click on the
// map computes it: a 100 x 100 grid with exits to the four compass
// neighbours, some rooms water or costlier, from one corner to the other.
// The time per walk is the figure to watch (it must stay well under 50 ms);
// BM_LoadZone is the reading of the same zone from its file bytes.

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "mapper/map.h"
#include "mapper/map_nav.h"

namespace {

constexpr int kSide = 100;

void BuildGrid(tessel::TMap& map) {
  std::mt19937 rng(7);
  std::vector<tessel::TRoom*> rooms(kSide * kSide);
  rooms[0] = map.RoomAt(0);
  map.RenumberLevel(-256, -256, 0);
  for (int i = 1; i < kSide * kSide; ++i)
    rooms[i] =
        static_cast<tessel::TRoom*>(map.PlaceElement(2 * (i % kSide), 2 * (i / kSide), 0, 256));
  for (int i = 0; i < kSide * kSide; ++i) {
    tessel::TRoom* r = rooms[i];
    if (rng() % 10 == 0) r->SetRoomType(tessel::TRoom::kWater);
    if (rng() % 10 == 0) r->Cost = static_cast<std::uint8_t>(2 + rng() % 5);
    const int x = i % kSide, y = i / kSide;
    if (x + 1 < kSide) {
      r->SetExit(tessel::kDirEast, rooms[i + 1]);
      rooms[i + 1]->SetExit(tessel::kDirWest, r);
      map.PlaceElement(r->X + 1, r->Y, 0, 0x44);
    }
    if (y + 1 < kSide) {
      r->SetExit(tessel::kDirSouth, rooms[i + kSide]);
      rooms[i + kSide]->SetExit(tessel::kDirNorth, r);
      map.PlaceElement(r->X, r->Y + 1, 0, 0x11);
    }
  }
}

void BM_WalkAcrossTenThousandRooms(benchmark::State& state) {
  tessel::TMap map;
  BuildGrid(map);
  const tessel::MapDirections dirs = tessel::StandardDirections();
  std::size_t letters = 0;
  for (auto _ : state) {
    std::string walk = tessel::WalkPath(map, 0, 0, 0, 2 * (kSide - 1), 2 * (kSide - 1), 0, dirs);
    letters = walk.size();
    benchmark::DoNotOptimize(walk);
  }
  state.counters["letters"] = static_cast<double>(letters);
}
BENCHMARK(BM_WalkAcrossTenThousandRooms)->Unit(benchmark::kMillisecond);

void BM_LoadZone(benchmark::State& state) {
  tessel::TMap map;
  BuildGrid(map);
  const std::string bytes = map.MapFileBytes();
  for (auto _ : state) {
    tessel::TMap loaded;
    loaded.LoadMapBytes(bytes, "grid.map");
    benchmark::DoNotOptimize(loaded.Rooms().size());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadZone)->Unit(benchmark::kMillisecond);

}  // namespace
