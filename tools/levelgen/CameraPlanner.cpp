/*
 * Plans the level camera by trial: candidate poses are run through copies of CameraModel, and the
 * number of badly framed steps decides. Plan walks the legs in order with one model that carries
 * the decisions so far, and fills views_ and legs_. PlanWide then reuses those trigger times to
 * fill wideViews_ at the same indices, so it has to run last. Walk replays the finished plan for
 * Check and Replay without changing it. The layout and the level are held by reference and must
 * outlive the planner.
 */
#include "tools/levelgen/CameraPlanner.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace levelgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
const Vec3 kRigStart{0, CameraModel::kCubeLift, 0};
// Stricter than what the game is judged by, so the real run, which turns a frame early or late
// now and then, stays inside too.
const FramingLimits kPlanning{0.6, 0.85, 0.9, 0.85};
constexpr double kLeads[] = {0.0, 0.25, 0.5}; // seconds before the corner the change may start
constexpr double kLookAhead = 0.3;            // seconds of the next leg a pose must still frame
const double kBothScreens[] = {CameraPlanner::kPortrait, CameraPlanner::kLandscape};
const double kWideScreen[] = {CameraPlanner::kLandscape};
// How far back each shape's poses may sit, nearest preferred first; a wide screen has the room
// to come closer.
const std::vector<double> kUprightZooms{1.0, 1.25, 1.55, 1.9, 2.3};
const std::vector<double> kWideZooms{0.75, 0.9, 1.0, 1.25, 1.55, 1.9, 2.3};

// A section's look: how far back and how high the camera sits, and how far it swings to the side.
struct Style {
    double back, height, yaw;
};

Style StyleOf(int view) {
    switch (view) {
    case 0: return {12.5, 7.4, 0};   // low and close
    case 1: return {7.8, 13.5, 0};   // high, almost top-down
    case 2: return {13.0, 7.0, -22}; // from the right side
    default: return {11.9, 9.6, 0};
    }
}

double Radians(double degrees) { return degrees * kPi / 180; }

} // namespace

CameraPlanner::CameraPlanner(const TrackLayout& layout, const LevelDescription& level)
    : layout_(layout), level_(level) {
    Plan();
}

// Times past the end give the finish point, so a run that steps slightly beyond it still has a
// cube to follow.
Vec3 CameraPlanner::CubeAt(double t) const {
    return layout_.PointAt(std::min(t, layout_.endTime())) + Vec3{0, CameraModel::kCubeLift, 0};
}

Vec3 CameraPlanner::NextCorner(double t) const {
    const Leg& leg = layout_.LegAt(t);
    if (leg.last) return CubeAt(layout_.endTime());
    Vec3 corner = leg.start + leg.dir * leg.length;
    corner.y = leg.EndY() + CameraModel::kCubeLift;
    return corner;
}

// Builds each combination of zoom, swing, aim and speed, cheapest first: 5 * 4 * 4 * 3 = 240
// upright poses, 7 * 48 = 336 wide ones. The callers try them in this order and stop at the first
// without a bad step, so the order is the preference.
std::vector<CameraView> CameraPlanner::Candidates(size_t index, bool wide) const {
    const Leg& leg = layout_.legs()[index];
    const Style style = StyleOf(level_.SectionAt((leg.t0 + leg.t1) / 2).view);
    // The zigzag runs along the diagonal (-1, 0, -1); a long leg is seen from further round behind.
    const double towards = leg.dir.x != 0 ? -1 : 1;
    struct Scored {
        double cost;
        CameraView view;
    };
    std::vector<Scored> out;
    const std::vector<double>& zooms = wide ? kWideZooms : kUprightZooms;
    for (double zoom : zooms)
        for (double swing : {0.0, 15.0, 30.0, 45.0})
            for (double ahead : {0.0, 3.0, 6.0, 10.0})
                for (double speed : {0.05, 0.1, 0.2}) {
                    // With no style yaw, a swing of 0 gives -135 degrees, the diagonal; a swing of
                    // 45 gives -180 on a leg along X and -90 on one along Z, so the camera looks
                    // straight along -X or -Z.
                    const double angle = Radians(-135 + style.yaw + towards * swing);
                    const Vec3 back{std::cos(angle), 0, std::sin(angle)}; // the way the camera looks
                    const Vec3 aim = leg.dir * ahead;
                    CameraView v;
                    v.position = aim - back * (style.back * zoom) + Vec3{0, style.height * zoom, 0};
                    v.euler = CameraModel::LookAt(v.position, aim);
                    v.speed = speed;
                    // Measured from the first zoom of the shape's list: upright, zoom 1.25 costs
                    // 0.5, swing 45 costs 0.6, 10 ahead costs 0.5 and speed 0.2 costs 0.3.
                    const double cost =
                        std::abs(zoom - zooms.front()) * 2 + swing / 45 * 0.6 + ahead / 10 * 0.5 + (speed - 0.05) * 2;
                    out.push_back({cost, v});
                }
    std::stable_sort(out.begin(), out.end(), [](const Scored& a, const Scored& b) { return a.cost < b.cost; });
    std::vector<CameraView> views;
    for (const Scored& s : out) views.push_back(s.view);
    return views;
}

// t moves with the model, so the caller can go on from where this stopped. It may end up to one
// step beyond `to`, and nothing happens if it is already there. With both screens judged, one step
// can add 2 to bad.
void CameraPlanner::Run(CameraModel& model, double& t, double to, bool wideOnly, const FramingLimits& limits,
                        int& bad) const {
    FramingCount count;
    while (t < to - 1e-9) {
        t += CameraModel::kStep;
        const Vec3 cube = CubeAt(t), corner = NextCorner(t);
        model.Step(cube);
        for (double aspect : wideOnly ? std::span<const double>(kWideScreen) : std::span<const double>(kBothScreens))
            model.Judge(cube, corner, aspect, limits, count);
    }
    bad += count.bad;
}

bool CameraPlanner::TriggerFits(double t) const {
    const Leg& leg = layout_.LegAt(t);
    // Where the volume's centre would lie on the leg: at least 0.3 past its start and, except on
    // the last leg, 0.9 short of the corner.
    const double s = (t - leg.t0) * layout_.speed() + kVolumeAhead;
    if (s < 0.3 || (!leg.last && s > leg.length - 0.9)) return false;
    return t < layout_.endTime() - 0.5 && !layout_.InAir(t, 0.15);
}

CameraView CameraPlanner::StartingPose(bool wide, double until) const {
    const std::vector<CameraView> first = Candidates(0, wide);
    int bestBad = -1;
    CameraView best = first.front();
    for (const CameraView& c : first) {
        CameraModel model(c, kRigStart);
        double t = 0;
        int bad = 0;
        Run(model, t, until, wide, kPlanning, bad);
        if (bestBad < 0 || bad < bestBad) bestBad = bad, best = c;
        if (bad == 0) break;
    }
    return best;
}

void CameraPlanner::Plan() {
    const auto& legs = layout_.legs();
    const double end = layout_.endTime();
    auto windowEnd = [&](size_t i) { return i + 1 < legs.size() ? std::min(legs[i + 1].t0 + kLookAhead, end) : end; };
    legs_.assign(legs.size(), {});

    // The starting pose: the first leg's, also shown while the cube waits for the first tap.
    views_.assign(1, StartingPose(false, windowEnd(0)));
    CameraModel model(views_[0], kRigStart);
    double t = 0, lastTrigger = 0;
    int ignored = 0;
    for (size_t i = 1; i < legs.size(); ++i) {
        // A change waits until 0.1 s after the last one, starts at most 0.5 s before this leg, and
        // not before the previous leg has begun.
        const double earliest = std::max({lastTrigger + 0.1, legs[i].t0 - kLeads[2], legs[i - 1].t0 + 0.05});
        Run(model, t, earliest, false, kPlanning, ignored);
        Choice best;
        {
            // Keeping the pose is tried first, on a copy. If it has no bad step, no candidates are
            // built and the leg gets no change.
            CameraModel keep = model;
            double tk = t;
            Run(keep, tk, windowEnd(i), false, kPlanning, best.bad);
        }
        const std::vector<CameraView> candidates = best.bad == 0 ? std::vector<CameraView>{} : Candidates(i, false);
        for (size_t c = 0; c < candidates.size() && best.bad > 0; ++c) {
            for (double lead : kLeads) {
                // For a leg starting at 10.0 the tries are at 10.02, 9.75 and 9.5. The 0.02 puts
                // the trigger just past the corner, on the new leg.
                const double at = lead == 0 ? legs[i].t0 + 0.02 : legs[i].t0 - lead;
                if (at < earliest || !TriggerFits(at)) continue;
                CameraModel trial = model;
                double tc = t;
                int bad = 0;
                Run(trial, tc, at, false, kPlanning, bad);
                trial.SetGoal(candidates[c]);
                Run(trial, tc, windowEnd(i), false, kPlanning, bad);
                if (bad < best.bad) best = {static_cast<int>(c), lead, bad};
                if (bad == 0) break;
            }
        }
        if (best.candidate < 0) continue;
        const double at = best.lead == 0 ? legs[i].t0 + 0.02 : legs[i].t0 - best.lead;
        // The real model now repeats the winning trial: the old goal up to the trigger, then the
        // new one. The next leg is judged from this state.
        Run(model, t, at, false, kPlanning, ignored);
        model.SetGoal(candidates[static_cast<size_t>(best.candidate)]);
        views_.push_back(candidates[static_cast<size_t>(best.candidate)]);
        legs_[i] = {static_cast<int>(views_.size()) - 1, at};
        lastTrigger = at;
    }
    PlanWide();
}

void CameraPlanner::PlanWide() {
    // The wide poses change where the upright ones do, at the same volumes, and each must hold
    // until the next change.
    const auto& legs = layout_.legs();
    const double end = layout_.endTime();
    // A wide pose has to hold until the next leg that has a change, not just the next leg, plus
    // the look-ahead.
    auto until = [&](size_t i) {
        for (size_t j = i + 1; j < legs.size(); ++j)
            if (legs_[j].view >= 0) return std::min(end, legs_[j].triggerTime + kLookAhead);
        return end;
    };
    wideViews_.assign(views_.size(), CameraView{});
    // Unlike the upright search, keeping the pose is no choice here: the volume is already placed
    // and its index needs a wide view, so the candidate with the fewest bad steps is taken even
    // when none reaches zero.
    auto choose = [&](const CameraModel& from, double t0, double at, size_t leg, double to) {
        const std::vector<CameraView> candidates = Candidates(leg, true);
        int bestBad = -1;
        CameraView best = candidates.front();
        for (const CameraView& c : candidates) {
            CameraModel trial = from;
            double t = t0;
            int bad = 0;
            Run(trial, t, at, true, kPlanning, bad);
            trial.SetGoal(c);
            Run(trial, t, to, true, kPlanning, bad);
            if (bestBad < 0 || bad < bestBad) bestBad = bad, best = c;
            if (bad == 0) break;
        }
        return best;
    };
    wideViews_[0] = StartingPose(true, until(0));
    CameraModel model(wideViews_[0], kRigStart);
    double t = 0;
    int ignored = 0;
    for (size_t i = 1; i < legs.size(); ++i) {
        if (legs_[i].view < 0) continue;
        const double at = legs_[i].triggerTime;
        const CameraView chosen = choose(model, t, at, i, until(i));
        Run(model, t, at, true, kPlanning, ignored);
        model.SetGoal(chosen);
        wideViews_[static_cast<size_t>(legs_[i].view)] = chosen;
    }
}

void CameraPlanner::Walk(bool wide, const std::function<void(const CameraModel&, double t)>& visit) const {
    const std::vector<CameraView>& views = wide ? wideViews_ : views_;
    CameraModel model(views[0], kRigStart);
    const double end = layout_.endTime();
    size_t next = 1;
    for (double t = 0; t < end - 1e-9;) {
        // Legs without a change are passed over whatever the time, so they do not hold up a later
        // trigger.
        while (next < legs_.size() && (legs_[next].view < 0 || legs_[next].triggerTime <= t)) {
            if (legs_[next].view >= 0) model.SetGoal(views[static_cast<size_t>(legs_[next].view)]);
            ++next;
        }
        t += CameraModel::kStep;
        model.Step(CubeAt(t));
        visit(model, t);
    }
}

void CameraPlanner::Replay(int every, const std::function<void(const Vec3&, const Vec3&)>& visit) const {
    for (bool wide : {false, true}) {
        int step = 0;
        Walk(wide, [&](const CameraModel& model, double t) {
            // Steps are counted afresh for each screen shape, and `every` must not be 0. With 3,
            // steps 3, 6, 9 and so on are visited.
            if (++step % every == 0) visit(model.CameraPosition(), CubeAt(t));
        });
    }
}

FramingCount CameraPlanner::Check(double aspect, const FramingLimits& limits) const {
    FramingCount count;
    Walk(aspect > 1,
         [&](const CameraModel& model, double t) { model.Judge(CubeAt(t), NextCorner(t), aspect, limits, count); });
    return count;
}

} // namespace levelgen
