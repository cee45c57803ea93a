/*
 * Carries tracks from one frame to the next by greedy matching: each sighting in turn takes the
 * nearest free track of the same kind and element, and a sighting without one starts a new track.
 * The list is rebuilt on each update, so an unmatched track is gone, and its thing gets a new id
 * if it shows again.
 */
#include "desktop/SightTracker.h"

#include <limits>

namespace desktop {

namespace {

// Farthest a thing is taken to have moved between two frames, in design points.
constexpr float kFollowDistance = 60;

bool sameThing(const Sighting& a, const Sighting& b) { return a.kind == b.kind && a.element == b.element; }

}  // namespace

void SightTracker::update(const std::vector<Sighting>& sightings, double elapsed,
                          const std::function<double()>& reaction) {
    std::vector<Track> previous = std::move(_tracks);
    std::vector<bool> taken(previous.size(), false);
    _tracks.clear();
    _tracks.reserve(sightings.size());
    for (const Sighting& sighting : sightings) {
        size_t nearest = previous.size();
        float nearestDistance = std::numeric_limits<float>::max();
        for (size_t i = 0; i < previous.size(); ++i) {
            if (taken[i] || !sameThing(previous[i].sighting, sighting)) continue;
            float distance = previous[i].sighting.point.distance(sighting.point);
            // Exactly 60 points still matches, and on a tie the earlier track wins.
            if (distance <= kFollowDistance && distance < nearestDistance) {
                nearest = i;
                nearestDistance = distance;
            }
        }
        if (nearest == previous.size()) {
            _tracks.push_back(Track{_nextId++, sighting, {}, 0, reaction()});
            continue;
        }
        taken[nearest] = true;
        Track track = previous[nearest];
        // Needs the old point, so it runs before the sighting is replaced; 3 points in 0.05 s give
        // 60 points per second. Without elapsed time the old velocity stays.
        if (elapsed > 0) track.velocity = (sighting.point - track.sighting.point) * float(1 / elapsed);
        track.sighting = sighting;
        track.seenSeconds += elapsed;
        _tracks.push_back(track);
    }
}

// The pointer holds only until the next update.
const Track* SightTracker::find(int id) const {
    for (const Track& track : _tracks)
        if (track.id == id) return &track;
    return nullptr;
}

}  // namespace desktop
