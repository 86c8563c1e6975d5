#pragma once
#include <memory>
#include <string>

#include "tests/support/HeadlessGame.h"

namespace fuzz {

// One headless engine with every game type and the platform doubles (memory profile, fixed
// clock, no network, no ads), made once per fuzzing process and reused by every input. Assets
// come from a scratch folder first (inputs written as files), then this folder's own assets,
// then the shipped ones.
class FuzzWorld {
public:
    static FuzzWorld& Get();

    engine::Engine& engine() { return game_->engine(); }
    platform::PlatformServices& services() { return game_->services(); }
    // The scratch asset folder, removed when the process ends.
    const std::string& scratch() const { return scratch_; }
    // Destroys every root object (persistent ones too) but `keep`, and runs one frame so they go;
    // with nothing kept, class-wide state starts over too.
    void Clear(const engine::GameObject* keep = nullptr);

private:
    FuzzWorld();
    ~FuzzWorld();

    std::string scratch_;
    std::unique_ptr<testsupport::HeadlessGame> game_;
};

} // namespace fuzz
