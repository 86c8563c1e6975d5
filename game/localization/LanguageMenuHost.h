#pragma once

namespace game {

// The menu the language page sits in: told when a language is chosen, so every live screen shows
// its texts in it, and asked to go back to the page before. The main menu is the one; the language
// page finds it among its parents.
class LanguageMenuHost {
public:
    virtual void UpdateAllMenuTexts_Language() = 0;
    virtual void EnableLastMenu() = 0;

protected:
    ~LanguageMenuHost() = default;
};

} // namespace game
