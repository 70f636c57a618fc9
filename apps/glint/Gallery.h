#pragma once

#include <optional>
#include <string>
#include <vector>

// The `--gallery [PAGE]` option of the game: a review scene of every piece, tile, widget and dialog.
namespace Gallery {

// Takes "--gallery" and an optional page number out of the unknown options; the page to show when
// the gallery was asked for. The gallery then keeps its profile in a folder of its own (dialogs
// there record results), so the player's profile is never touched.
std::optional<int> takeOption(std::vector<std::string>& extra);

// Loads what the gallery draws with and runs it as the first scene.
void launch(int page);

// One line for the usage text.
const char* usage();

}  // namespace Gallery
