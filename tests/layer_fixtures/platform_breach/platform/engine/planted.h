#pragma once

// Planted: the engine knows no game class, so this include must fail the layer check.
#include "mission/score_collector.h"
