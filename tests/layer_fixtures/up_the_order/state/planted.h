#pragma once

// Planted: state is below menu, so this include must fail the layer check.
#include "menu/main_scene_handler.h"
