#include "combat/SkillData.h"

SkillData* SkillData::create() { return engine::createWithInit<SkillData>(); }
