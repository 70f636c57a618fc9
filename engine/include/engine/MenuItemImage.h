#pragma once

#include <string>

#include "engine/MenuItemSprite.h"

namespace engine {

// A picture menu item from names: each name is a sprite frame of the cache when there is one with
// that name, else a picture file. An empty name means no picture for that state.
class MenuItemImage : public MenuItemSprite {
  public:
    static Ref<MenuItemImage> create(const std::string& normal, const std::string& selected = "",
                                     const std::string& disabled = "", Callback callback = nullptr);

  protected:
    using MenuItemSprite::MenuItemSprite;
};

}  // namespace engine
