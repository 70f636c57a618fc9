#include "Common/GameInfo.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    engine::log("%s: nothing to show yet", GameInfo::kTitle);
    return 0;
}
