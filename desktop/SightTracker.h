// The automatic player's short memory of what it has seen: each frame's
// sightings are matched with the last frame's by kind, element and nearness,
// as an eye follows a moving ball, so that the player knows how long a ball
// has been in view and how fast it moves. Nothing is keyed by address, so
// the matching is the same from run to run.
#pragma once

#include <functional>
#include <vector>

#include "desktop/ScreenReader.h"

namespace desktop {

struct Track {
    int id = 0;  // stable while the thing stays in view
    Sighting sighting;
    engine::Vec2 velocity;      // design points per second
    double seenSeconds = 0;     // time in view so far
    double noticeSeconds = 0;   // time in view the player needs to react to it
    bool noticed() const { return seenSeconds >= noticeSeconds; }
};

class SightTracker {
public:
    // Takes the sightings of a frame shown `elapsed` seconds after the last
    // one. A thing seen for the first time gets its reaction time from
    // `reaction`, called in the sightings' order.
    void update(const std::vector<Sighting>& sightings, double elapsed, const std::function<double()>& reaction);

    // The things in view, in the order of the last sightings.
    const std::vector<Track>& tracks() const { return _tracks; }
    // The thing in view with this id, or null once it is gone.
    const Track* find(int id) const;

private:
    std::vector<Track> _tracks;
    int _nextId = 1;
};

}  // namespace desktop
