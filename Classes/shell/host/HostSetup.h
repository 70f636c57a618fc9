#pragma once

#include <memory>
#include <string>
#include <vector>

class HostBridge;

// Chooses and installs the host the game talks to. Inside the phone's host application the game
// library is loaded by a Java virtual machine, which registers the Java host here first; that host
// always wins. Otherwise the desktop host runs, or none with "--host none".
class HostSetup {
  public:
    enum class Choice {
        Desktop,  // the desktop host (default)
        None,     // no host: every call does nothing, every query answers false
    };

    // Takes "--host desktop|none" (or "--host=...") and "--demo-ads" out of the unknown options.
    // A bad value gets one log line and leaves the choice as it was.
    void takeOptions(std::vector<std::string>& extra);
    // Installs the host (before the start-up sequence, which asks it the language). In a headless
    // run the desktop host only logs addresses instead of opening a browser.
    std::shared_ptr<HostBridge> install(bool headless) const;

    Choice choice() const { return choice_; }
    bool demoAds() const { return demoAds_; }

    // One line per option for the usage text.
    static const char* usage();

    // Registers the Java host (called when a Java virtual machine loads the game library).
    static void setJavaHost(std::shared_ptr<HostBridge> host);
    // The registered Java host, or none.
    static std::shared_ptr<HostBridge> javaHost();

  private:
    Choice choice_ = Choice::Desktop;
    bool demoAds_ = false;
};
