// Built only into the JNI library (GLINT_JNI); the game library's sources skip it.
#ifdef GLINT_JNI

#include <jni.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "shell/HostBridge.h"
#include "shell/host/HostCallbacks.h"
#include "shell/host/HostSetup.h"
#include "shell/host/HostText.h"
#include "shell/jni/JniHost.h"

// The entry points the Java side reaches: JNI_OnLoad when the host application loads the game
// library, and the four native methods of the host's JNIHelper class. The reports may arrive on
// any Java thread; they are posted to the game's main thread and acted on before its next frame.

namespace {

std::string readText(JNIEnv* env, jstring text, HostReport report) {
    if (!env || !text) {
        engine::log("HOST REPORT %s CAME WITHOUT TEXT; READ AS EMPTY", HostCallbacks::name(report));
        return {};
    }
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        engine::log("HOST REPORT %s: ITS TEXT CANNOT BE READ; READ AS EMPTY", HostCallbacks::name(report));
        return {};
    }
    std::string utf8 =
        HostText::toUtf8(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
    env->ReleaseStringChars(text, chars);
    return utf8;
}

void report(JNIEnv* env, jstring text, HostReport kind) {
    HostCallbacks::post(kind, readText(env, text, kind));
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK || !env) return JNI_ERR;
    // Here the application's class loader is in reach; later, attached threads would not find the class.
    auto host = std::make_shared<JniHost>(vm, JniHost::findHostClass(env));
    HostSetup::setJavaHost(host);
    HostBridge::install(host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    if (HostBridge::installed() == HostSetup::javaHost().get()) HostBridge::install(nullptr);
    HostSetup::setJavaHost(nullptr);
}

// The second parameter is the JNIHelper class for static natives (an instance for instance
// methods); it is not used either way.
JNIEXPORT void JNICALL Java_com_quillbyte_GlintCascade_JNIHelper_SendInfo(JNIEnv* env, jobject,
                                                                          jstring text) {
    report(env, text, HostReport::Info);
}

JNIEXPORT void JNICALL Java_com_quillbyte_GlintCascade_JNIHelper_onRewardVideoReady(JNIEnv* env, jobject,
                                                                                    jstring text) {
    report(env, text, HostReport::VideoReady);
}

JNIEXPORT void JNICALL Java_com_quillbyte_GlintCascade_JNIHelper_onRewardVideoComplete(JNIEnv* env, jobject,
                                                                                       jstring text) {
    report(env, text, HostReport::VideoComplete);
}

JNIEXPORT void JNICALL Java_com_quillbyte_GlintCascade_JNIHelper_onRewardVideoClosed(JNIEnv* env, jobject,
                                                                                     jstring text) {
    report(env, text, HostReport::VideoClosed);
}

}  // extern "C"

#endif  // GLINT_JNI
