// Drives a running battle through the host's entry points: each input starts
// the three-stage quest as its host script sets it up, then reads from the
// bytes a sequence of steps: any entry point with arguments of its kind
// (string-array intake, tuning setters, nativeInit, nativeEnd, continues,
// pause and resume...), touches anywhere on or off the surface, frames, and
// frames played by the automatic player so that the battle reaches its later
// phases. Nothing may crash, trip a sanitizer or let an exception out.
// Entry points that reach outside the process (resource root, writable path,
// image server) keep the script's values.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "desktop/AutoPlayer.h"
#include "desktop/BattleRun.h"
#include "desktop/BattleSession.h"
#include "desktop/HostCall.h"
#include "desktop/HostScript.h"
#include "desktop/PlayerSkill.h"
#include "desktop/Touches.h"
#include "engine/backends/RenderBackends.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "QuietModule.h"

namespace {

constexpr int kMaxFramesPerStep = 120;
constexpr size_t kMaxTextLength = 48;
constexpr size_t kMaxArrayLength = 14;
constexpr std::string_view kOutsideTheProcess[] = {"nativeSetResourceRoot", "nativeSetWritablePath",
                                                    "nativeSetImageServer"};

const desktop::HostScript& questScript() {
    static const desktop::HostScript script = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("BATTLE_ASSETS", BATTLE_FUZZ_ASSETS, 0);
        // Rejected input is expected here; warnings for each would drown the fuzzer's own output.
        engine::setWarningsQuiet(true);
        engine::Director* director = engine::Director::getInstance();
        director->setRenderBackend(engine::createNullBackend());
        director->setDrawingEnabled(false);
        return desktop::readHostScriptFile(std::string(BATTLE_EXAMPLES) + "/quest-three-stages.json");
    }();
    return script;
}

// Entry points the fuzzer may call.
const std::vector<const entry::EntryPoint*>& callable() {
    static const std::vector<const entry::EntryPoint*> points = [] {
        std::vector<const entry::EntryPoint*> out;
        for (const entry::EntryPoint& point : entry::all()) {
            bool outside = false;
            for (std::string_view name : kOutsideTheProcess) outside = outside || name == point.name;
            if (!outside) out.push_back(&point);
        }
        return out;
    }();
    return points;
}

float fuzzFloat(FuzzedDataProvider& bytes) {
    switch (bytes.ConsumeIntegralInRange(0, 3)) {
    case 0: return bytes.ConsumeFloatingPointInRange<float>(-2000, 2000);
    case 1: return bytes.ConsumeFloatingPoint<float>();
    case 2: return bytes.PickValueInArray({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                           -std::numeric_limits<float>::infinity(), -0.0f,
                                           std::numeric_limits<float>::denorm_min()});
    default: return static_cast<float>(bytes.ConsumeIntegralInRange(-3, 20));
    }
}

int fuzzInt(FuzzedDataProvider& bytes) {
    return bytes.ConsumeBool() ? bytes.ConsumeIntegralInRange(-3, 1200) : bytes.ConsumeIntegral<int>();
}

// Mostly numbers, as the host's tables carry them, and any text besides.
std::string fuzzText(FuzzedDataProvider& bytes) {
    if (bytes.ConsumeBool()) return std::to_string(bytes.ConsumeIntegralInRange(-5, 310000));
    return bytes.ConsumeRandomLengthString(kMaxTextLength);
}

HostStringArray fuzzTexts(FuzzedDataProvider& bytes) {
    HostStringArray texts(bytes.ConsumeIntegralInRange<size_t>(0, kMaxArrayLength));
    for (std::optional<std::string>& text : texts)
        if (bytes.ConsumeIntegralInRange(0, 7) != 0) text = fuzzText(bytes);
    return texts;
}

template <class T>
T fuzzValue(FuzzedDataProvider& bytes);
template <>
int fuzzValue<int>(FuzzedDataProvider& bytes) { return fuzzInt(bytes); }
template <>
float fuzzValue<float>(FuzzedDataProvider& bytes) { return fuzzFloat(bytes); }
template <>
std::string fuzzValue<std::string>(FuzzedDataProvider& bytes) { return fuzzText(bytes); }
template <>
HostStringArray fuzzValue<HostStringArray>(FuzzedDataProvider& bytes) { return fuzzTexts(bytes); }

template <class... A>
std::tuple<A...> fuzzArguments(FuzzedDataProvider& bytes, std::tuple<A...>*) {
    // A braced list evaluates its elements in order: the same bytes give the same call.
    return std::tuple<A...>{fuzzValue<A>(bytes)...};
}

void callAnEntryPoint(FuzzedDataProvider& bytes) {
    const std::vector<const entry::EntryPoint*>& points = callable();
    const entry::EntryPoint* point = points[bytes.ConsumeIntegralInRange<size_t>(0, points.size() - 1)];
    desktop::HostCall call{point, {}};
    std::visit(
        [&](auto function) {
            using Arguments = typename desktop::ArgumentsOf<decltype(function)>::type;
            call.arguments = fuzzArguments(bytes, static_cast<Arguments*>(nullptr));
        },
        point->function);
    desktop::invoke(call);
}

desktop::Touch fuzzTouch(FuzzedDataProvider& bytes) {
    desktop::Touch touch;
    using Phase = desktop::Touch::Phase;
    touch.phase = bytes.PickValueInArray({Phase::Began, Phase::Moved, Phase::Ended, Phase::Cancelled});
    touch.id = bytes.ConsumeIntegralInRange(-1, 5);
    touch.x = bytes.ConsumeBool() ? bytes.ConsumeFloatingPointInRange<float>(-50, 690) : fuzzFloat(bytes);
    touch.y = bytes.ConsumeBool() ? bytes.ConsumeFloatingPointInRange<float>(-50, 1010) : fuzzFloat(bytes);
    return touch;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::quietModule(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const desktop::HostScript& script = questScript();
    FuzzedDataProvider bytes(data, size);
    std::ostream nowhere(nullptr);
    desktop::BattleSession session(script, nowhere);
    session.start(desktop::kRunFrameStep);
    desktop::AutoPlayer player(script.settings.seed.value_or(0), desktop::kDefaultSkill);
    while (bytes.remaining_bytes() > 0 && !session.ended()) {
        switch (bytes.ConsumeIntegralInRange(0, 3)) {
        case 0: callAnEntryPoint(bytes); break;
        case 1: session.runFrame({fuzzTouch(bytes)}); break;
        case 2:
            for (int frames = bytes.ConsumeIntegralInRange(1, kMaxFramesPerStep); frames > 0 && !session.ended(); --frames)
                session.runFrame({});
            break;
        default:
            for (int frames = bytes.ConsumeIntegralInRange(1, kMaxFramesPerStep * 4); frames > 0 && !session.ended();
                 --frames)
                session.runFrame(player.touchesBeforeFrame());
            break;
        }
    }
    session.finish();
    return 0;
}
