/*
 * Turns the beat map's turn times into straight legs and answers where the cube is at a given
 * music time. The constructor cuts the time line at each turn, then PlanAir, PlanRisers and
 * PlaceLegs run in that order: risers avoid legs that already have a drop, and placing needs the
 * drops to know each leg's end height. Afterwards the queries only read the finished legs,
 * converting between seconds and distance with the one constant speed.
 */
#include "tools/levelgen/TrackLayout.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

double Leg::SurfaceY(double s) const {
    if (!hasAir || s <= air.edge + TrackLayout::kCubeHalf) return start.y;
    if (s >= air.landing) return start.y - air.drop;
    // A box sliding off an edge falls once its back face leaves it.
    // The flight covers landing - edge - half at the cube's speed in the fall time.
    const double flight = air.landing - air.edge - TrackLayout::kCubeHalf;
    // With the 2.5 drop set in PlanAir this is sqrt(5 / 9.81), about 0.714 s. At s = landing, t
    // equals fallTime and the parabola has lost exactly the drop, so the curve meets the lower
    // surface without a step.
    const double fallTime = std::sqrt(2 * air.drop / TrackLayout::kGravity);
    const double t = (s - air.edge - TrackLayout::kCubeHalf) / flight * fallTime;
    return start.y - 0.5 * TrackLayout::kGravity * t * t;
}

TrackLayout::TrackLayout(const LevelDescription& level, const tools::BeatMap& beats) : speed_(level.speed) {
    const double bar = beats.beatsPerBar * beats.beatInterval;
    // Rounded up to an even second because onePercentRate() needs endTime_ / 2 to be whole: a last
    // turn at 57.5 s plus a 2 s bar gives 59.5, so 60. The turn list must not be empty, since
    // back() is read.
    endTime_ = 2.0 * std::ceil((beats.turns.back() + bar) / 2.0);
    double t = 0;
    for (size_t i = 0; i <= beats.turns.size(); ++i) {
        Leg leg;
        leg.t0 = t;
        leg.last = i == beats.turns.size();
        // The run-out goes 3 s past the end time, so there is still track under the cube when the
        // level completes.
        leg.t1 = leg.last ? endTime_ + 3.0 : beats.turns[i];
        leg.dir = i % 2 == 0 ? Vec3{-1, 0, 0} : Vec3{0, 0, -1};
        leg.length = speed_ * (leg.t1 - leg.t0);
        legs_.push_back(leg);
        t = leg.t1;
    }
    PlanAir(level);
    PlanRisers(level);
    PlaceLegs();
}

double TrackLayout::onePercentRate() const {
    // k whole steps per percent; a little under k steps so float rounding cannot add a step.
    const int steps = static_cast<int>(std::lround(endTime_ / 2.0));
    // For endTime_ = 60 this is 30 steps, so 0.595 s; the clock then advances on every 30th step
    // of 0.02 s, and 100 percent takes 60 s.
    return steps * 0.02 - 0.005;
}

bool TrackLayout::NearCheckpoint(double t, double margin) const {
    return std::abs(t - endTime_ * 0.5) < margin || std::abs(t - endTime_ * 0.75) < margin;
}

void TrackLayout::PlanAir(const LevelDescription& level) {
    double lastAir = -100;
    // The first two legs and the run-out never get a drop.
    for (size_t i = 2; i + 1 < legs_.size(); ++i) {
        Leg& leg = legs_[i];
        const double duration = leg.t1 - leg.t0;
        if (duration < 2.3 || !level.SectionAt(leg.t0 + duration / 2).air) continue;
        if (leg.t0 - lastAir < 8) continue;
        AirDrop a;
        a.drop = 2.5;
        const double fall = std::sqrt(2 * a.drop / kGravity);
        a.edge = speed_ * 0.75;
        a.landing = a.edge + kCubeHalf + speed_ * fall;
        // The lower part begins before the touchdown point, so the cube lands on track and not on
        // its very edge.
        a.lowerStart = a.edge + std::max(1.2, 0.45 * speed_ * fall);
        a.triggerIn = a.edge - speed_ * 0.2;
        a.triggerOut = a.landing + speed_ * 0.25;
        if (a.triggerOut + speed_ * 0.4 > leg.length) continue;
        const double tIn = leg.t0 + a.triggerIn / speed_, tOut = leg.t0 + a.triggerOut / speed_;
        // Both triggers keep 2.5 s away from either checkpoint, and the last two tests reject a
        // section that would span one.
        if (NearCheckpoint(tIn, 2.5) || NearCheckpoint(tOut, 2.5) || (tIn < endTime_ * 0.5 && tOut > endTime_ * 0.5) ||
            (tIn < endTime_ * 0.75 && tOut > endTime_ * 0.75))
            continue;
        leg.hasAir = true;
        leg.air = a;
        lastAir = leg.t0;
    }
}

void TrackLayout::PlanRisers(const LevelDescription& level) {
    double lastRiser = -100;
    for (size_t i = 3; i + 1 < legs_.size(); ++i) {
        Leg& leg = legs_[i];
        const double duration = leg.t1 - leg.t0;
        if (leg.hasAir || legs_[i - 1].hasAir || legs_[i + 1].hasAir || duration < 1.6) continue;
        if (!level.SectionAt(leg.t0 + duration / 2).risers || leg.t0 - lastRiser < 5) continue;
        Riser r;
        r.from = speed_ * 0.6;
        r.to = std::min(r.from + speed_ * 0.9, leg.length - speed_ * 0.35);
        // The cube reaches r.from 0.6 s into the leg and the rise starts 1.8 s before that, so the
        // trigger lies 1.2 s before this leg begins. That is why InAir is asked about an earlier
        // stretch of track.
        r.triggerTime = leg.t0 + 0.6 - 1.8;
        // At speed 3 a 1.6 s leg gives from 1.8 and to 3.75, which is under 2.0 long and is
        // skipped.
        if (r.to - r.from < 2.0 || NearCheckpoint(leg.t0, 3.5) || InAir(r.triggerTime, 0.5)) continue;
        leg.hasRiser = true;
        leg.riser = r;
        lastRiser = leg.t0;
    }
}

void TrackLayout::PlaceLegs() {
    Vec3 at{0, 0, 0};
    for (Leg& leg : legs_) {
        leg.start = at;
        at = at + leg.dir * leg.length;
        // Directions are horizontal, so height changes only here; a drop lowers all the legs after
        // it.
        at.y = leg.EndY();
    }
}

const Leg& TrackLayout::LegAt(double t) const {
    // A turn time belongs to the leg that starts there, and times past the end fall to the
    // run-out.
    for (const Leg& leg : legs_)
        if (t < leg.t1) return leg;
    return legs_.back();
}

Vec3 TrackLayout::PointAt(double t) const {
    const Leg& leg = LegAt(t);
    const double s = std::clamp(t - leg.t0, 0.0, leg.t1 - leg.t0) * speed_;
    Vec3 p = leg.start + leg.dir * s;
    p.y = leg.SurfaceY(s);
    return p;
}

bool TrackLayout::InAir(double t, double margin) const {
    for (const Leg& leg : legs_) {
        if (!leg.hasAir) continue;
        const double a = leg.t0 + leg.air.triggerIn / speed_, b = leg.t0 + leg.air.triggerOut / speed_;
        if (t > a - margin && t < b + margin) return true;
    }
    return false;
}

} // namespace levelgen
