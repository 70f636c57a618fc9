#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "shell/HostBridge.h"

// The phone's host: static methods of the host class, reached through the Java Native Interface.
// Every call looks its method up by name and type signature; a missing class or method skips the
// call (a query answers 0), and no Java exception is ever left pending: a failed lookup or a host
// method that throws is cleared and logged. Text goes over as UTF-16 (see HostText).
//
// Calls may come from any thread: a thread the virtual machine does not know is attached on its
// first call and detached when it ends. The host class must be looked up where the application's
// class loader is in reach (JNI_OnLoad); threads attached later only see the system's classes.
class JniHost : public HostBridge {
  public:
    static constexpr const char* kHostClass = "com/quillbyte/GlintCascade/GlintCascade";

    // A host over `vm` calling the static methods of `hostClass` (a global reference this host now
    // owns; none when the class is missing).
    JniHost(JavaVM* vm, jclass hostClass);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    bool hasMethod(const std::string& name, const std::string& signature) override;
    void callVoid(const std::string& name, const std::string& signature,
                  const std::vector<Argument>& arguments) override;
    int callInt(const std::string& name, const std::string& signature) override;

    // Looks up the host class and answers a global reference to it; none (after a log line, with
    // the exception cleared) when the class is missing.
    static jclass findHostClass(JNIEnv* env);
    // True when the calls' arguments fit the parameter list of the type signature (only text and
    // 32-bit integers are sent); false for a signature it cannot read.
    static bool argumentsFit(const std::string& signature, const std::vector<Argument>& arguments);

  private:
    JNIEnv* environment();
    jmethodID lookup(JNIEnv* env, const std::string& name, const std::string& signature);
    bool clearException(JNIEnv* env, const std::string& name);

    JavaVM* vm_;
    jclass hostClass_;
    std::mutex mutex_;
    // Methods looked up so far; a null id marks a method the class lacks.
    std::map<std::string, jmethodID> methods_;
};
