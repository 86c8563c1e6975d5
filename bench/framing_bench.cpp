// How the level camera frames the run: every generated level played headless by the autoplay,
// in a portrait and a landscape screen, with the camera's real pose projected each frame. Prints,
// per level and shape, the share of running frames where the cube leaves the middle 70 % of the
// width or the corner it turns at next is off screen (goal: 0). Exit 1 when a level does not
// complete. A report, not a timing: `framing_bench [LEVEL...]`.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/LevelSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "harness/autoplay/FramingProbe.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
};

constexpr Shape kShapes[] = {{"portrait", 720, 1280}, {"landscape", 1280, 720}};

} // namespace

int main(int argc, char** argv) {
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
    if (levels.empty())
        for (int n = 1; n <= bench::LevelSession::LevelCount(); ++n) levels.push_back(n);
    int failed = 0;
    autoplay::FramingProbe::Figures total;
    for (const Shape& shape : kShapes) {
        for (int level : levels) {
            bench::LevelSession session({.level = level, .width = shape.width, .height = shape.height});
            if (!session.error().empty()) {
                std::fprintf(stderr, "level %d: %s\n", level, session.error().c_str());
                ++failed;
                continue;
            }
            engine::GameObject* holder = session.world().CreateGameObject("FramingProbe");
            session.world().DontDestroyOnLoad(holder);
            auto* probe = holder->AddComponent<autoplay::FramingProbe>();
            while (session.Frame()) {}
            const std::string label = std::string(shape.name) + " level " + std::to_string(level);
            std::printf("%s\n", probe->Report(label).c_str());
            if (!session.completed()) {
                std::printf("  not completed: %s\n", session.Summary().c_str());
                ++failed;
            }
            const auto f = probe->Result();
            total.frames += f.frames;
            total.cubeOutside += f.cubeOutside;
            total.cornerOff += f.cornerOff;
            total.either += f.either;
        }
    }
    const double n = total.frames > 0 ? total.frames : 1;
    std::printf(
        "all: %d frames, cube outside the middle 70 %% %.2f %%, next corner off screen %.2f %%, either %.2f %%\n",
        total.frames, 100.0 * total.cubeOutside / n, 100.0 * total.cornerOff / n, 100.0 * total.either / n);
    return failed ? 1 : 0;
}
