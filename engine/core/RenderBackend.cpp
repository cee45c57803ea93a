#include "engine/core/RenderBackend.h"

#include <set>

namespace engine {

namespace {
// Never destroyed: textures released during static destruction still ask it.
std::set<uint64_t>& liveSerials() {
    static auto* serials = new std::set<uint64_t>();
    return *serials;
}
uint64_t nextSerial = 1;
}  // namespace

RenderBackend::RenderBackend() : _serial(nextSerial++) { liveSerials().insert(_serial); }

RenderBackend::~RenderBackend() { liveSerials().erase(_serial); }

void RenderBackend::renewSerial() {
    liveSerials().erase(_serial);
    _serial = nextSerial++;
    liveSerials().insert(_serial);
}

bool RenderBackend::isAlive(uint64_t serial) { return liveSerials().count(serial) != 0; }

}  // namespace engine
