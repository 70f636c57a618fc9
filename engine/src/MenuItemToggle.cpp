/*
 * A menu item that holds several sub-items and shows one at a time. setSelectedIndex shows the
 * chosen one and takes over its size, and activate moves on to the next before the call-back runs.
 * Press and enabled state are passed down to the sub-items.
 */
#include "engine/MenuItemToggle.h"

#include "engine/Log.h"

namespace engine {

Ref<MenuItemToggle> MenuItemToggle::create(std::vector<Ref<MenuItem>> items, Callback callback) {
    Ref<MenuItemToggle> toggle(new MenuItemToggle(std::move(items), std::move(callback)));
    toggle->autorelease();
    return toggle;
}

MenuItemToggle::MenuItemToggle(std::vector<Ref<MenuItem>> items, Callback callback)
    : MenuItem(std::move(callback)) {
    for (auto& item : items) addItem(item);
    setSelectedIndex(0);
}

void MenuItemToggle::addItem(const Ref<MenuItem>& item) {
    if (!item) {
        log("MenuItemToggle: an empty sub-item; skipped");
        return;
    }
    if (item->parent()) item->removeFromParent(false);
    items_.push_back(item);
    addChild(item);
    // Applying the current index again centres the new sub-item and hides it unless it sits at
    // that index.
    setSelectedIndex(index_);
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    // An index past the end changes nothing, which also covers an empty list.
    if (index >= items_.size()) return;
    index_ = index;
    MenuItem* chosen = items_[index_].get();
    setContentSize(chosen->contentSize());
    for (auto& item : items_) {
        item->setVisible(item.get() == chosen);
        // Hidden sub-items are centred too, using the size of the chosen one.
        item->setAnchorPoint({0.5f, 0.5f});
        item->setAnchorIgnored(false);
        item->setPosition(contentSize().width * 0.5f, contentSize().height * 0.5f);
    }
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // Of three items, index 2 wraps to (2 + 1) % 3 = 0. The step comes first so that the call-back
    // sees the new choice, and it happens even when no call-back is set.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : items_) item->setEnabled(enabled);
}

}  // namespace engine
