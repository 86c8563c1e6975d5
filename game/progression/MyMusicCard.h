#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// One card of the "My music" page: the song it stands for (set by the page) and its play button.
class MyMusicCard : public engine::Component {
public:
    std::string file; // in the music folder

    // Asks the page above to play the song.
    void Press_Play();

    static void Bind(engine::TypeBuilder<MyMusicCard>& type);
};

} // namespace game
