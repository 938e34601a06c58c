#pragma once

// Every type of operation, for code that walks a turn's tree.

#include "combat/operations/ApplyBuffSkill.h"
#include "combat/operations/BuffOperations.h"
#include "combat/operations/DirectDamageSkill.h"
#include "combat/operations/PerformSkill.h"
#include "combat/operations/SelectSkill.h"
#include "combat/operations/SelectTargets.h"
#include "combat/operations/TurnOperations.h"
