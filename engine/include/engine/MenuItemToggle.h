#pragma once

#include <vector>

#include "engine/MenuItem.h"

namespace engine {

// A menu item that cycles through sub-items: only the chosen one is shown; each activation moves to
// the next (wrapping), then runs the call-back, which can read selectedIndex().
class MenuItemToggle : public MenuItem {
  public:
    static Ref<MenuItemToggle> create(std::vector<Ref<MenuItem>> items, Callback callback = nullptr);

    size_t selectedIndex() const { return index_; }
    // Shows the sub-item at `index` (ignored when out of range).
    void setSelectedIndex(size_t index);
    MenuItem* selectedItem() const;
    const std::vector<Ref<MenuItem>>& items() const { return items_; }
    void addItem(const Ref<MenuItem>& item);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemToggle(std::vector<Ref<MenuItem>> items, Callback callback);

  private:
    std::vector<Ref<MenuItem>> items_;
    size_t index_ = 0;
};

}  // namespace engine
