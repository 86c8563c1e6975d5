#pragma once
#include <optional>
#include <string>

namespace game {

// The music behind the menus and the levels, as the layers below the sound manager use it: a popup
// with sounds of its own holds it, and the turn timing reads the beat map beside a level's track.
class BackgroundMusic {
public:
    // Pauses the music where it stands; Resume_BGSound goes on from there.
    virtual void Hold_BGSound() = 0;
    virtual void Resume_BGSound() = 0;
    // The asset path of the track of a level (by the profile's currentLevel); nothing when the
    // level has no track.
    virtual std::optional<std::string> LevelTrackPath(int level) const = 0;

protected:
    ~BackgroundMusic() = default;
};

} // namespace game
