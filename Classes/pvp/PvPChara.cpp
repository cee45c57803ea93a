#include "pvp/PvPChara.h"

#include "presentation/OutlinedLabel.h"

PvPChara* PvPChara::create() { return engine::createWithInit<PvPChara>(); }

// Out of line: the labels the character holds are complete only here.
PvPChara::~PvPChara() = default;
