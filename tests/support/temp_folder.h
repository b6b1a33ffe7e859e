#pragma once

#include "standins/machine/temp_folder.h"
