// The whole illustration kit in one include.
#pragma once

#include "Canvas.h"
#include "Character.h"
#include "Color.h"
#include "Random.h"
#include "Scenery.h"
#include "Shapes.h"
#include "Text.h"
