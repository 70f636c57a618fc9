#pragma once

namespace engine {

class Application;

// Hands the frame loop to the browser: one Application::runFrame() per animation frame (the
// browser paces them and stops them while the page is hidden), the page's visibility reported
// to the application, each frame's own time handed to the page's timing hook, and the audio
// device opened on the page's first tap, click or key. Browser builds.
void runInBrowser(Application& app);

}  // namespace engine
