/*
 * Runs a particle effect as a node: entering the scene schedules update, which emits new particles
 * and then moves the live ones, and draw turns each into one quad. The live particles are exactly
 * the contents of _particles, so an inactive system with an empty list is finished. Buffers are
 * recycled between systems: the destructor leaves its vector in a shared pool, and
 * setTotalParticles looks there before it allocates.
 */
#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/Random.h"
#include "engine/core/RenderQueue.h"
#include "engine/core/Texture2D.h"

namespace engine {

namespace {
float variance() { return Random::shared().nextMinus1To1(); }

float clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

Color4F variedColor(Color4F base, Color4F var) {
    float r = clamp01(base.r + var.r * variance());
    float g = clamp01(base.g + var.g * variance());
    float b = clamp01(base.b + var.b * variance());
    float a = clamp01(base.a + var.a * variance());
    return {r, g, b, a};
}

float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Clamped first, since a value outside 0 to 1 would not fit the byte; 0.5 gives 127.5, which
// rounds to 128.
uint8_t toByte(float component) { return static_cast<uint8_t>(std::lround(clamp01(component) * 255.0f)); }
}  // namespace

ParticleSystem* ParticleSystem::create(int totalParticles) {
    auto* system = new ParticleSystem();
    system->setTotalParticles(totalParticles);
    system->autorelease();
    return system;
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() {
    if (_particles.capacity() == 0) return;
    _particles.clear();
    spareLists().push_back(std::move(_particles));
}

std::vector<std::vector<ParticleSystem::Particle>>& ParticleSystem::spareLists() {
    // Never destroyed: systems may still go while static objects are torn down.
    static auto* spare = new std::vector<std::vector<Particle>>();
    return *spare;
}

void ParticleSystem::setTotalParticles(int total) {
    _totalParticles = std::max(total, 0);
    const auto wanted = static_cast<size_t>(_totalParticles);
    std::vector<std::vector<Particle>>& spare = spareLists();
    // Only an empty list may be exchanged, as taking another buffer would drop live particles;
    // otherwise reserve grows the present one.
    if (_particles.empty() && _particles.capacity() < wanted) {
        // The most recently left list that fits: the likeliest to be in the cache.
        auto fits =
            std::find_if(spare.rbegin(), spare.rend(), [wanted](const auto& list) { return list.capacity() >= wanted; });
        if (fits != spare.rend()) {
            std::swap(*fits, spare.back());
            _particles = std::move(spare.back());
            spare.pop_back();
        }
    }
    if (_particles.size() > wanted) _particles.resize(wanted);
    _particles.reserve(wanted);
}

void ParticleSystem::setTexture(Texture2D* texture) { _texture = texture; }

// Ends emission only: live particles go on until their time runs out in advanceParticles.
void ParticleSystem::stopSystem() {
    _active = false;
    _emitCounter = 0;
}

void ParticleSystem::resetSystem() {
    _particles.clear();
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Comes after Node::onEnter, because scheduleUpdate starts paused while the node is not
    // running.
    scheduleUpdate(kUpdatePriority);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::update(float dt) {
    if (_active) emit(dt);
    advanceParticles(dt);
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        // Leaving the parent may drop the last reference, so this one keeps the system alive until
        // the removal has returned.
        RefPtr<ParticleSystem> keep(this);
        unscheduleUpdate();
        removeFromParent(true);
    }
}

void ParticleSystem::emit(float dt) {
    // A duration of 0 is one burst: the system fills up and stops within this call. A negative
    // duration never ends by time.
    if (_duration == 0) {
        while (!isFull()) addParticle();
        stopSystem();
        return;
    }
    if (_emissionRate > 0) {
        float interval = 1.0f / _emissionRate;
        if (!isFull()) _emitCounter += dt;
        // Leftover time carries over: at 20 particles a second the interval is 0.05, so a step of
        // 0.12 adds two particles and keeps 0.02. No time is added while the system is full.
        while (!isFull() && _emitCounter >= interval) {
            addParticle();
            _emitCounter -= interval;
        }
    }
    _elapsed += dt;
    if (_duration >= 0 && _elapsed >= _duration) stopSystem();
}

void ParticleSystem::addParticle() {
    Particle p{};
    p.timeToLive = std::max(0.0f, _life + _lifeVar * variance());
    p.pos.x = _posVar.x * variance();
    p.pos.y = _posVar.y * variance();
    p.startPos = _position;

    p.color = variedColor(_startColor, _startColorVar);
    Color4F end = variedColor(_endColor, _endColorVar);
    p.size = std::max(0.0f, _startSize + _startSizeVar * variance());
    // With the equal-size marker the end keeps the varied start size, so deltaSize comes to 0.
    float endSize = p.size;
    if (_endSize != kStartSizeEqualToEndSize) endSize = std::max(0.0f, _endSize + _endSizeVar * variance());
    p.rotation = _startSpin + _startSpinVar * variance();
    float endRotation = _endSpin + _endSpinVar * variance();

    float angle = radians(_angle + _angleVar * variance());
    float speed = _speed + _speedVar * variance();
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = _radialAccel + _radialAccelVar * variance();
    p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * variance();

    // A particle of life 0 dies at its first update, so it needs no rates of change.
    if (p.timeToLive > 0) {
        // From size 10 to 30 over 2 seconds, deltaSize is 20 * 0.5 = 10 a second.
        float perSecond = 1.0f / p.timeToLive;
        p.deltaColor = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                        (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};
        p.deltaSize = (endSize - p.size) * perSecond;
        p.deltaRotation = (endRotation - p.rotation) * perSecond;
    }
    _particles.push_back(p);
}

void ParticleSystem::advanceParticles(float dt) {
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Order among particles does not matter, so the last one fills the gap.
            p = _particles.back();
            _particles.pop_back();
            // The index stays, so the particle moved into this place is advanced next.
            continue;
        }
        Vec2 radial;
        // At the exact centre there is no outward direction, and the test avoids dividing by a
        // length of 0.
        if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos * (1.0f / p.pos.length());
        Vec2 tangential(-radial.y, radial.x);
        Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
        // The new velocity moves the particle in the same step: from rest, a gravity of (0, -10)
        // and dt 0.1 give dir (0, -1) and a move of (0, -0.1).
        p.dir += accel * dt;
        p.pos += p.dir * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
}

void ParticleSystem::draw(RenderQueue& queue, const AffineTransform& nodeToWorld) {
    if (!_texture) return;
    static constexpr Vec2 kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    // Both tables go lower left, lower right, upper left, upper right; the texture's v is 1 at the
    // lower corners.
    static constexpr Vec2 kCornerSigns[4] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    for (const Particle& p : _particles) {
        Vec2 centre = p.pos;
        // Takes back the node's own movement since the particle's birth: born with the node at
        // (10, 0) and drawn with it at (30, 0), the particle is shifted by (-20, 0).
        if (_positionType == PositionType::Free) centre += p.startPos - _position;
        float half = p.size * 0.5f;
        float turn = radians(-p.rotation);
        float cosine = std::cos(turn), sine = std::sin(turn);
        Vec2 corners[4];
        for (int k = 0; k < 4; ++k) {
            Vec2 offset = kCornerSigns[k] * half;
            Vec2 turned(offset.x * cosine - offset.y * sine, offset.x * sine + offset.y * cosine);
            corners[k] = nodeToWorld.apply(centre + turned);
        }
        Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        queue.drawQuad(_texture.get(), corners, kTexCoords, color, _blend);
    }
}

}  // namespace engine
