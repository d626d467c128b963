#pragma once

#include "data/models/story.h"
#include "ui/main/main_screen_bloc.h"
