#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

// The one place where the game meets the host application that wraps it (ads, store pages,
// language query). The host exposes static methods of one host class, found by name and type
// signature; a port (JNI on the phone, a desktop stand-in, a test recorder) installs an
// implementation here. With nothing installed every lookup fails: calls are skipped and
// queries answer false, exactly as when the host class or a method is missing.
class HostBridge {
  public:
    using Argument = std::variant<std::string, int>;

    virtual ~HostBridge() = default;

    // True when the host class has a static method with this name and type signature.
    virtual bool hasMethod(const std::string& name, const std::string& signature) = 0;
    // Calls a host method that returns nothing.
    virtual void callVoid(const std::string& name, const std::string& signature,
                          const std::vector<Argument>& arguments) = 0;
    // Calls a host method that answers an integer.
    virtual int callInt(const std::string& name, const std::string& signature) = 0;

    // Installs the host implementation (none removes it).
    static void install(std::shared_ptr<HostBridge> host);
    // The installed host, or none.
    static HostBridge* installed();

    // Looks the method up and calls it; does nothing when the lookup fails.
    static void send(const std::string& name, const std::string& signature,
                     const std::vector<Argument>& arguments = {});
    // Looks the method up and asks it; 0 when the lookup fails.
    static int ask(const std::string& name, const std::string& signature);
};
