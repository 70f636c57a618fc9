#include "engine/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side lives in web/glue.js; these only hand over to it.
EM_JS(int, glint_page_open_address, (const char* address), {
    // No opener: the new tab cannot reach back into the game's page. With it the browser answers
    // null even when the tab opened, so only a refusal that throws counts as failing.
    try {
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
EM_JS(void, glint_page_data_changed, (), {
    if (Module["glintStoreData"]) Module["glintStoreData"]();
});
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
bool WebPage::isBrowser() {
    return true;
}

bool WebPage::openAddress(const std::string& address) {
    return glint_page_open_address(address.c_str()) != 0;
}

void WebPage::dataChanged() {
    glint_page_data_changed();
}
#else
bool WebPage::isBrowser() {
    return false;
}

bool WebPage::openAddress(const std::string&) {
    return false;
}

void WebPage::dataChanged() {}
#endif

}  // namespace engine
