// Every action the engine offers, in one include.
#pragma once

#include "engine/actions/action_interval.h"
#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/look_actions.h"
#include "engine/actions/transform_actions.h"
