#pragma once

// See aeffect.h in this folder: it must be seen first so that fst's speaker arrangement is replaced.
#include "aeffect.h"
#include_next <pluginterfaces/vst2.x/aeffectx.h>
