// Drawing costs: the passes of one step in a crowded room (erase, draw and
// flush of every object, into a window image at 2x), and whole-frame
// compose and present at 1x and 2x.
#include <benchmark/benchmark.h>

#include "display/display.h"
#include "display/display_host.h"
#include "display/scaled_copy.h"
#include "rules/room_step.h"
#include "world/world.h"

namespace zem {
namespace {

// Pictures of the right sizes, each slot holding a solid square figure: the
// cost of masked drawing does not depend on the artwork.
const PictureStore& benchPictures() {
    static const PictureStore store = [] {
        PictureStore s;
        for (const PictureInfo& info : pictureTable()) {
            Surface p(info.width, info.height, rgb(90, 140, 60));
            for (int y = 0; y < info.height; ++y)
                for (int x = 0; x < info.width; ++x)
                    if ((x / 12) % 2 == 1) p.setPixel(x, y, (x + y) % 5 ? kBlack : kWhite);
            s.set(info.name, std::move(p));
        }
        return s;
    }();
    return store;
}

struct Room {
    Display display{benchPictures()};
    DisplayHost host{display};
    World world;

    explicit Room(int scaleShift) {
        display.buildTables(kindTable());
        display.setScaleShift(scaleShift);
        world.host = &host;
        display.drawBackground(5);
        for (int row = 2; row <= 28; row += 3)
            for (int column = 1; column <= 42; column += 2) display.drawStone(1 + (row * column) % 43, column, row);
        // 100 objects of 24-pixel and 12-pixel kinds spread over the room, the player last.
        ObjectTable& t = world.objects;
        t.objectCount = kMaxObjects;
        for (int i = 1; i <= kMaxObjects; ++i) {
            MovingObject& o = t[i];
            const int kind = i == kMaxObjects ? kHopman : (i % 3 == 0 ? kBom : (i % 2 ? kRots : kSlak));
            const KindInfo& k = kindTable()[static_cast<std::size_t>(kind)];
            o.kind = kind;
            o.ruleClass = k.ruleClass;
            o.frameCount = k.frameCount;
            const int x = 12 * ((i * 7) % 40), y = 12 * ((i * 5) % 26);
            o.bounds = Rect{x, y, x + k.width, y + k.height};
        }
        drawWholeRoom(world);
    }

    // Every object moved 2 pixels and marked, as in a busy step.
    void moveAll(int step) {
        const int dx = (step % 12 < 6) ? 2 : -2;
        for (int i = 1; i <= world.objects.objectCount; ++i) {
            MovingObject& o = world.objects[i];
            o.bounds.offset(dx, 0);
            o.frame = 1 + step % o.frameCount;
            markForRedraw(world.objects, i);
        }
    }
};

void BM_StepDrawingPasses(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    World& w = room.world;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        room.moveAll(step++);
        state.ResumeTiming();
        const int n = w.objects.objectCount;
        for (int i = n; i >= 1; --i) eraseObject(w, i);
        for (int i = n; i >= 1; --i) drawObject(w, i);
        for (int i = n; i >= 1; --i) drawExplosion(w, i);
        for (int i = 1; i <= n; ++i) flushObject(w, i);
        benchmark::DoNotOptimize(room.display.window().data());
    }
}
BENCHMARK(BM_StepDrawingPasses)->Arg(kScaleOne)->Arg(kScale125)->Arg(kScale150)->Arg(kScale200)
    ->Unit(benchmark::kMicrosecond);

void BM_ComposeAndPresentAll(benchmark::State& state) {
    Room room(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        room.display.composeAll();
        room.display.presentAll();
        benchmark::DoNotOptimize(room.display.window().data());
    }
}
BENCHMARK(BM_ComposeAndPresentAll)->Arg(kScaleOne)->Arg(kScale125)->Arg(kScale150)->Arg(kScale200)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zem
