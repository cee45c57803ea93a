// A gravity-mode particle emitter drawn as textured quads.
#pragma once

#include <vector>

#include "engine/core/RenderBackend.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

// Emission: with a duration of 0 the system emits all of its total
// particles at its first update and stops (a burst); otherwise it emits
// `emissionRate` particles per second, never holding more than the total,
// until `duration` seconds have passed (a negative duration, such as
// kDurationInfinity, emits forever). A stopped system with no particles left
// is finished; with auto-remove it then removes itself from its parent (with
// clean-up).
//
// Each particle draws its properties once, as value + variance * u with u
// uniform in [-1, 1) from engine::Random::shared(): life (negative lives
// become 0, so the particle dies at its first update unseen), angle
// (degrees, counter-clockwise from +x) and speed, radial and tangential
// acceleration, start and end size (negative sizes become 0;
// kStartSizeEqualToEndSize keeps the start size), start and end spin
// (degrees, clockwise), start and end colour (each component clamped to
// 0..1 after the variance, so 255 acts as 1), and an offset within the
// position variance. Over its life the particle is accelerated by gravity,
// by its radial acceleration (away from its emission point) and by its
// tangential acceleration (counter-clockwise around it), and its size,
// spin and colour move linearly from start to end.
//
// Positions: with PositionType::Free (the default) a particle stays where it
// was emitted in the parent's space when the system moves; with Relative it
// moves with the system. The system's own scale and rotation apply to the
// drawn quads. Particles are drawn as squares of their size, centred on
// their position, with the whole texture, the particle's colour and the
// system's blend function; a system without a texture draws nothing.
//
// The system updates on its own per-frame update (priority 1, after the
// game's default updates) while it is in the running scene.
class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr int kUpdatePriority = 1;
    enum class PositionType { Free, Relative };

    // A negative total counts as 0.
    static ParticleSystem* create(int totalParticles);
    ParticleSystem();
    ~ParticleSystem() override;

    void setTotalParticles(int total);
    int getTotalParticles() const { return _totalParticles; }
    void setEmissionRate(float perSecond) { _emissionRate = perSecond; }
    float getEmissionRate() const { return _emissionRate; }
    void setDuration(float seconds) { _duration = seconds; }
    float getDuration() const { return _duration; }

    void setLife(float seconds) { _life = seconds; }
    float getLife() const { return _life; }
    void setLifeVar(float seconds) { _lifeVar = seconds; }
    float getLifeVar() const { return _lifeVar; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = degrees; }
    float getAngleVar() const { return _angleVar; }
    void setSpeed(float pointsPerSecond) { _speed = pointsPerSecond; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float pointsPerSecond) { _speedVar = pointsPerSecond; }
    float getSpeedVar() const { return _speedVar; }
    void setGravity(Vec2 gravity) { _gravity = gravity; }
    Vec2 getGravity() const { return _gravity; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccelVar(float accel) { _radialAccelVar = accel; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccelVar(float accel) { _tangentialAccelVar = accel; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }

    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float size) { _startSizeVar = size; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float size) { _endSizeVar = size; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpinVar(float degrees) { _startSpinVar = degrees; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpinVar(float degrees) { _endSpinVar = degrees; }
    float getEndSpinVar() const { return _endSpinVar; }

    // Colours read back as set; the clamping happens per particle.
    void setStartColor(Color4F color) { _startColor = color; }
    Color4F getStartColor() const { return _startColor; }
    void setStartColorVar(Color4F color) { _startColorVar = color; }
    Color4F getStartColorVar() const { return _startColorVar; }
    void setEndColor(Color4F color) { _endColor = color; }
    Color4F getEndColor() const { return _endColor; }
    void setEndColorVar(Color4F color) { _endColorVar = color; }
    Color4F getEndColorVar() const { return _endColorVar; }

    void setPosVar(Vec2 variance) { _posVar = variance; }
    Vec2 getPosVar() const { return _posVar; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setBlendFunc(BlendFunc blend) { _blend = blend; }
    BlendFunc getBlendFunc() const { return _blend; }
    void setAutoRemoveOnFinish(bool on) { _autoRemoveOnFinish = on; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }

    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    bool isFull() const { return getParticleCount() >= _totalParticles; }
    bool isActive() const { return _active; }
    // Stops emitting; living particles play out.
    void stopSystem();
    // Drops every particle and starts emitting again from the beginning.
    void resetSystem();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 pos;       // offset from the emission point
        Vec2 startPos;  // the system's position in its parent at emission
        Vec2 dir;
        float radialAccel;
        float tangentialAccel;
        Color4F color;
        Color4F deltaColor;
        float size;
        float deltaSize;
        float rotation;
        float deltaRotation;
        float timeToLive;
    };

    // Particle lists of systems that are gone, kept with their capacity: a
    // battle starts a burst at every hit, each of which would otherwise take
    // a fresh list from the heap.
    static std::vector<std::vector<Particle>>& spareLists();

    void emit(float dt);
    void addParticle();
    void advanceParticles(float dt);

    std::vector<Particle> _particles;
    int _totalParticles = 0;
    float _emissionRate = 0;
    float _duration = kDurationInfinity;
    float _elapsed = 0;
    float _emitCounter = 0;
    bool _active = true;

    float _life = 1, _lifeVar = 0;
    float _angle = 0, _angleVar = 0;
    float _speed = 0, _speedVar = 0;
    Vec2 _gravity;
    float _radialAccel = 0, _radialAccelVar = 0;
    float _tangentialAccel = 0, _tangentialAccelVar = 0;
    float _startSize = 16, _startSizeVar = 0;
    float _endSize = kStartSizeEqualToEndSize, _endSizeVar = 0;
    float _startSpin = 0, _startSpinVar = 0;
    float _endSpin = 0, _endSpinVar = 0;
    Color4F _startColor, _startColorVar{0, 0, 0, 0};
    Color4F _endColor, _endColorVar{0, 0, 0, 0};
    Vec2 _posVar;
    PositionType _positionType = PositionType::Free;

    RefPtr<Texture2D> _texture;
    BlendFunc _blend = BlendFunc::normal();
    bool _autoRemoveOnFinish = false;
};

}  // namespace engine
