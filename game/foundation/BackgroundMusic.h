#pragma once

namespace game {

// The music behind the menus and the levels, as the layers below the sound manager use it: a popup
// with sounds of its own holds it.
class BackgroundMusic {
public:
    // Pauses the music where it stands; Resume_BGSound goes on from there.
    virtual void Hold_BGSound() = 0;
    virtual void Resume_BGSound() = 0;

protected:
    ~BackgroundMusic() = default;
};

} // namespace game
