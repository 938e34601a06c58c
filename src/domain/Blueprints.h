#pragma once

// Every game-data record, with the collection and the interface that serve them.

#include "domain/blueprints/BlueprintCollection.h"
#include "domain/blueprints/ConfigBlueprint.h"
#include "domain/blueprints/EconomyBlueprints.h"
#include "domain/blueprints/EncounterBlueprints.h"
#include "domain/blueprints/ItemBlueprints.h"
#include "domain/blueprints/ProgressionBlueprints.h"
#include "domain/blueprints/QuestBlueprints.h"
#include "domain/blueprints/SkillBlueprints.h"
#include "domain/blueprints/WorldBlueprints.h"
#include "domain/provider/IBlueprintProvider.h"
