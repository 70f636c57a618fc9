/*
 * Sends each request to the host by method name and JNI signature; a nonzero int answer to the
 * language question means yes.
 */
#include "shell/AndroidUtils.h"

#include "shell/HostBridge.h"
#include "shell/host/HostConfig.h"

void AndroidUtils::showMoreGame() {
    HostBridge::send("JNI_ShowMoreGame", "(Ljava/lang/String;I)V", {HostConfig::moreGamesAddress(), 0});
}

void AndroidUtils::showVoteUs() {
    HostBridge::send("JNI_OpenVoteUs", "()V");
}

bool AndroidUtils::isChineseSimplified() {
    return HostBridge::ask("JNI_IsChineseSimplified", "()I") != 0;
}
