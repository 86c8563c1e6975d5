#pragma once
#include <cstdint>

namespace game {

class GameManager;

// The cube recharge behind GameManager's operations: one cube every `cubeRechargeDelay` seconds
// until the player has 15 again, the catch-up for the time the application was away, and the
// reminder when the cubes will be full. Its state is GameManager's recharge fields, where the
// profile stores the due time and scenes may set the rest.
class RechargeTimer {
public:
    static constexpr int kFullCubes = 15;

    explicit RechargeTimer(GameManager& flow) : flow_(flow) {}

    // A wait for the next cube, unless one is running or the cubes are full.
    void Start();
    // Every frame while the timer runs: counts whole seconds and grants the cube when due.
    void Tick(float frameTime);
    // One cube, credited to the first live screen that shows the totals (main menu, level fail,
    // level complete) or straight to the profile; then the next wait or a stop.
    void Grant();
    // At focus gained: the cubes that fell due while away, then the timer resumes or stops.
    void CatchUp();
    // At focus lost and quit: the reminder and the due time while cubes are missing; the profile.
    void Store();
    void ScheduleReminder(std::int64_t seconds);

private:
    // Seconds per cube, at least one.
    int DelaySeconds() const;
    // 15 minus the profile's cubes, in 64 bits: any stored count is a count.
    static std::int64_t Missing(int totalCubes) { return std::int64_t{kFullCubes} - totalCubes; }
    GameManager& flow_;
};

} // namespace game
