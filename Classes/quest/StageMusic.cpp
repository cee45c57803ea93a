// The stage's background music: the stage record's own music when the sound
// manager knows it, else the music that goes with the background picture.
#include "presentation/BackGround.h"
#include "presentation/Sound.h"
#include "quest/QuestBattle.h"

namespace {

struct GraphicMusic {
    int graphicId;
    int music;
};

// Background graphic ids from 9000 on are folded onto 9000..9099 first.
constexpr int kFoldedGraphicBase = 9000;
constexpr int kFoldedGraphicSpan = 100;

constexpr GraphicMusic kGraphicMusic[] = {
    {1002, 2021}, {2002, 2021}, {3002, 2021}, {4002, 2021}, {5002, 2021},
    {9000, 2008}, {9001, 2003}, {9002, 2004}, {9003, 2005}, {9004, 2006},
    {9005, 2007}, {9007, 2015}, {9008, 2010}, {9009, 2011}, {9010, 2012},
    {9011, 2013}, {9012, 2014}, {9013, 2016}, {9014, 2017}, {9015, 2018},
    {9016, 2019}, {9017, 2020},
};
// Every other background, 9006 included; also a battle without a background.
constexpr int kDefaultStageMusic = 2002;

int musicForGraphic(int graphicId) {
    if (graphicId >= kFoldedGraphicBase) graphicId = kFoldedGraphicBase + graphicId % kFoldedGraphicSpan;
    for (const GraphicMusic& entry : kGraphicMusic)
        if (entry.graphicId == graphicId) return entry.music;
    return kDefaultStageMusic;
}

}  // namespace

void QuestBattle::setStageBGM() {
    if (!sound) return;
    if (stage.stageBgmId > 0 && Sound::checkBGMNumber(stage.stageBgmId)) {
        sound->ChangeBGM(stage.stageBgmId);
        return;
    }
    sound->ChangeBGM(background ? musicForGraphic(background->graphicId) : kDefaultStageMusic);
}
