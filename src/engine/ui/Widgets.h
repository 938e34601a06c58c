#pragma once

// Every widget, for views that use many.

#include "engine/ui/Arrowhead.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StaysWholeOnScreen.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
