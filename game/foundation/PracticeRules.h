#pragma once

namespace game {

// What a practice changes in the game's rules, in one place: while one runs, deaths take no cube,
// nothing pays gold, the result screens record nothing and offer neither a revive nor the next
// level, and the stored current level stays the one the player last chose. PracticeSession starts
// and ends it; the profile, the run and the result screens only ask.
class PracticeRules {
public:
    // A practice is running.
    static bool Active() { return active_; }
    // A death takes a cube and starts the recharge; a restart without cubes asks for some.
    static bool SpendsCubes() { return !active_; }
    // Pickups and the level-complete award pay gold.
    static bool PaysGold() { return !active_; }
    // The result screens record progress, crowns, unlocks and the run's timing, and offer the
    // next level, a revive and a free cube.
    static bool RecordsResults() { return !active_; }
    // The result screens say the run was a practice.
    static bool ShowsPracticeNote() { return active_; }
    // The current level the profile stores: while a practice runs, the one chosen before it.
    static int StoredCurrentLevel(int currentLevel) { return active_ ? heldLevel_ : currentLevel; }

    // PracticeSession's switch: `heldLevel` is the current level chosen before the practice.
    static void Start(int heldLevel) {
        active_ = true;
        heldLevel_ = heldLevel;
    }
    static void Stop() { active_ = false; }
    static int HeldLevel() { return heldLevel_; }
    static void ResetStatics() {
        active_ = false;
        heldLevel_ = 0;
    }

private:
    static inline bool active_ = false;
    static inline int heldLevel_ = 0;
};

} // namespace game
