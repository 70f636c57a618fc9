// Built only into the JNI library (GLINT_JNI); the game library's sources skip it.
#ifdef GLINT_JNI

#include "shell/jni/JniHost.h"

#include "engine/Log.h"
#include "shell/host/HostText.h"

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kStringType = "Ljava/lang/String;";

// Detaches a thread the host attached, when that thread ends.
struct AttachedThread {
    // Stays null on threads that Java already knew, so those are never detached from here.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local AttachedThread attachedThread;

}  // namespace

JniHost::JniHost(JavaVM* vm, jclass hostClass) : vm_(vm), hostClass_(hostClass) {}

JniHost::~JniHost() {
    if (!hostClass_ || !vm_) return;
    JNIEnv* env = nullptr;
    if (vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) == JNI_OK && env)
        env->DeleteGlobalRef(hostClass_);
}

jclass JniHost::findHostClass(JNIEnv* env) {
    if (!env) return nullptr;
    jclass local = env->FindClass(kHostClass);
    // FindClass leaves an exception pending when it fails, and hardly any JNI call is allowed
    // until that is cleared.
    if (!local || env->ExceptionCheck()) {
        env->ExceptionClear();
        engine::log("HOST CLASS %s NOT FOUND; EVERY HOST CALL IS SKIPPED", kHostClass);
        return nullptr;
    }
    // A local reference dies when the native call returns and holds for one thread only; the
    // global one lasts until the destructor deletes it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// A JNIEnv belongs to a single thread, so it is fetched anew for every call and never stored in
// the host.
JNIEnv* JniHost::environment() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) return nullptr;
    if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        engine::log("HOST CALL: this thread cannot join the Java virtual machine; call skipped");
        return nullptr;
    }
    // Set only after this code attached the thread itself; it arms the detach that runs when the
    // thread ends.
    attachedThread.vm = vm_;
    return env;
}

bool JniHost::clearException(JNIEnv* env, const std::string& name) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::log("HOST METHOD %s THREW A JAVA EXCEPTION; CLEARED", name.c_str());
    return true;
}

jmethodID JniHost::lookup(JNIEnv* env, const std::string& name, const std::string& signature) {
    // No log line here, since findHostClass already reported the missing class.
    if (!hostClass_) return nullptr;
    // The signature is part of the key so that overloads stay apart: "show" with "()V" is stored
    // as "show()V".
    const std::string key = name + signature;
    // Held through the Java lookup as well, so two threads asking for the same new method do not
    // both search and log.
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto found = methods_.find(key); found != methods_.end()) return found->second;
    jmethodID method = env->GetStaticMethodID(hostClass_, name.c_str(), signature.c_str());
    if (!method || env->ExceptionCheck()) {
        env->ExceptionClear();  // NoSuchMethodError must not reach the next Java call
        engine::log("HOST METHOD %s %s NOT FOUND; CALL SKIPPED", name.c_str(), signature.c_str());
        method = nullptr;
    }
    // Failures are stored too, so a missing method is searched for and logged once; later calls
    // find the null id in the map.
    methods_[key] = method;
    return method;
}

// Fills the same cache the calls use, so asking first makes the call's own lookup a map hit. Also
// false when the thread cannot be attached.
bool JniHost::hasMethod(const std::string& name, const std::string& signature) {
    JNIEnv* env = environment();
    return env && lookup(env, name, signature) != nullptr;
}

bool JniHost::argumentsFit(const std::string& signature, const std::vector<Argument>& arguments) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t at = 1;
    size_t index = 0;
    while (at < signature.size() && signature[at] != ')') {
        if (index >= arguments.size()) return false;
        if (signature[at] == 'I') {
            if (!std::holds_alternative<int>(arguments[index])) return false;
            at += 1;
        } else if (signature.compare(at, std::char_traits<char>::length(kStringType), kStringType) == 0) {
            if (!std::holds_alternative<std::string>(arguments[index])) return false;
            at += std::char_traits<char>::length(kStringType);
        } else {
            return false;  // no other parameter type is ever sent
        }
        ++index;
    }
    // The first test rejects a list that never closes, the second rejects arguments left over.
    return at < signature.size() && index == arguments.size();
}

void JniHost::callVoid(const std::string& name, const std::string& signature,
                       const std::vector<Argument>& arguments) {
    // Must come before the call: JNI reads each jvalue as the signature says, without checking, so
    // a number in a text slot would be taken for an object reference.
    if (!argumentsFit(signature, arguments)) {
        engine::log("HOST METHOD %s %s: THE ARGUMENTS DO NOT FIT ITS SIGNATURE; CALL SKIPPED", name.c_str(),
                    signature.c_str());
        return;
    }
    JNIEnv* env = environment();
    if (!env) return;
    jmethodID method = lookup(env, name, signature);
    if (!method) return;

    std::vector<jvalue> values(arguments.size());
    // Kept apart from values, which mixes numbers and references, so that the cleanup deletes
    // strings only.
    std::vector<jstring> texts;
    bool ready = true;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (const auto* number = std::get_if<int>(&arguments[i])) {
            values[i].i = static_cast<jint>(*number);
            continue;
        }
        const std::u16string text = HostText::toUtf16(std::get<std::string>(arguments[i]));
        jstring string =
            env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
        if (!string || clearException(env, name)) {
            // No call goes out with a slot unfilled, yet the strings made so far are still
            // released below.
            ready = false;
            break;
        }
        texts.push_back(string);
        values[i].l = string;
    }
    if (ready) {
        env->CallStaticVoidMethodA(hostClass_, method, values.data());
        clearException(env, name);
    }
    // Calls from the game's own thread never return to Java, so local references would pile up.
    for (jstring text : texts) env->DeleteLocalRef(text);
}

// Passes no arguments and does not check the signature, which must therefore have an empty
// parameter list and return an int, as in "()I". An answer of 0 may also mean that the call was
// skipped; hasMethod tells whether the method exists.
int JniHost::callInt(const std::string& name, const std::string& signature) {
    JNIEnv* env = environment();
    if (!env) return 0;
    jmethodID method = lookup(env, name, signature);
    if (!method) return 0;
    const jint answer = env->CallStaticIntMethod(hostClass_, method);
    // When the method threw, the returned value means nothing, so it is replaced by 0.
    if (clearException(env, name)) return 0;
    return static_cast<int>(answer);
}

#endif  // GLINT_JNI
