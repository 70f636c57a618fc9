/*
 * A menu item that shows one of up to three pictures: normal, selected or disabled. The pictures
 * are all children at once, and updateImages hides them and then reveals the one that fits the
 * item's state. Changes of picture, press or enabled state therefore end with a call to it.
 * MenuItemImage::create builds the same kind of item from picture names.
 */
#include "engine/MenuItemSprite.h"

#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Ref<MenuItemSprite> MenuItemSprite::create(const Ref<Node>& normal, const Ref<Node>& selected,
                                           const Ref<Node>& disabled, Callback callback) {
    Ref<MenuItemSprite> item(new MenuItemSprite(normal, selected, disabled, std::move(callback)));
    item->autorelease();
    return item;
}

MenuItemSprite::MenuItemSprite(const Ref<Node>& normal, const Ref<Node>& selected, const Ref<Node>& disabled,
                               Callback callback)
    : MenuItem(std::move(callback)) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
}

void MenuItemSprite::replaceImage(Ref<Node>& slot, const Ref<Node>& image) {
    if (slot == image) return;
    // The old picture is removed while the slot still refers to it; the slot is overwritten only
    // afterwards.
    if (slot) removeChild(slot.get(), true);
    slot = image;
    // One node may serve as both normal and selected picture, and this check keeps it from being
    // added twice. A node with another parent is detached from it first.
    if (image && image->parent() != this) {
        if (image->parent()) image->removeFromParent(false);
        addChild(image, 0);
    }
}

void MenuItemSprite::setNormalImage(const Ref<Node>& image) {
    replaceImage(normal_, image);
    // The normal picture alone sets the item's size, and with it the area that takes touches. This
    // comes before updateImages, which centres the pictures on that size: for 120 x 40 the centre
    // is (60, 20).
    setContentSize(normal_ ? normal_->contentSize() : Size{});
    updateImages();
}

void MenuItemSprite::setSelectedImage(const Ref<Node>& image) {
    replaceImage(selectedImg_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(const Ref<Node>& image) {
    replaceImage(disabled_, image);
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Every picture is centred on the item, so pictures of other sizes stay centred too.
    const Vec2 centre{contentSize().width * 0.5f, contentSize().height * 0.5f};
    for (Node* image : {normal_.get(), selectedImg_.get(), disabled_.get()}) {
        if (!image) continue;
        image->setAnchorPoint({0.5f, 0.5f});
        image->setAnchorIgnored(false);
        image->setPosition(centre);
        // Hiding them all first leaves just the one chosen below visible, whatever was shown
        // before.
        image->setVisible(false);
    }
    // The normal picture stands in for a missing one. A disabled item never shows the selected
    // picture, even while pressed.
    Node* shown = normal_.get();
    if (!isEnabled()) {
        if (disabled_) shown = disabled_.get();
    } else if (isSelected() && selectedImg_) {
        shown = selectedImg_.get();
    }
    if (shown) shown->setVisible(true);
}

void MenuItemSprite::selected() {
    // The base class goes first because updateImages reads the flag it sets.
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

namespace {
Ref<Node> imageFromName(const std::string& name) {
    if (name.empty()) return nullptr;
    // A cached sprite frame wins over a file of the same name. An empty name leaves the slot
    // empty, so the normal picture is used for that state.
    if (SpriteFrameCache::shared().hasFrame(name)) return Sprite::createWithFrameName(name);
    return Sprite::createWithFile(name);
}
}  // namespace

Ref<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, Callback callback) {
    Ref<MenuItemImage> item(new MenuItemImage(imageFromName(normal), imageFromName(selected),
                                              imageFromName(disabled), std::move(callback)));
    item->autorelease();
    return item;
}

}  // namespace engine
