#include "Common/GameInfo.h"
