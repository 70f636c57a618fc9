#pragma once

#include <string>

namespace engine {

// What the game may ask of the web page it runs in. Outside a browser build nothing happens and
// the answers are false.
class WebPage {
  public:
    // True in a browser build.
    static bool isBrowser();
    // Opens the address in a new tab of the browser; false when there is no page to ask.
    static bool openAddress(const std::string& address);
    // Tells the page that files under the data folder changed, so it stores them for good (the
    // browser keeps the data folder in memory and copies it to its lasting storage).
    static void dataChanged();
};

}  // namespace engine
