#pragma once

#include "standins/machine/redirected_registry.h"
