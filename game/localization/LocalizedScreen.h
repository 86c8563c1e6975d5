#pragma once

namespace game {

// A screen whose texts come from the text tables. It writes them when it is enabled; the main
// menu asks every live one again right after the player picks another language, so what is on
// screen changes at once.
class LocalizedScreen {
public:
    virtual void ApplyLanguage() = 0;

protected:
    ~LocalizedScreen() = default;
};

} // namespace game
