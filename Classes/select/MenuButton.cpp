/*
 * A menu button that shows its state through up to three pictures and through the size of the
 * normal one. Pressing shrinks the normal picture and hovering enlarges it slightly, while
 * disabling swaps in the disabled picture if there is one. Each picture change goes through
 * setImage, and visibility outside a press follows from updateImagesVisibility. The scaling is
 * applied to the picture and not to the button, so the button's own scale stays free for its
 * owner.
 */
#include "select/MenuButton.h"

#include "engine/EaseAction.h"
#include "engine/ScaleTo.h"

namespace {
const int kImageTag = 1;
const int kImageZ = 0;
const float kHoverScale = 1.06f;
const float kHoverTime = 0.1f;
}  // namespace

MenuButton::MenuButton() : engine::MenuItem(nullptr) {}

// Passing the same picture twice is deliberate: setImage recognises the second one as the normal
// picture and leaves the selected role empty.
engine::Ref<MenuButton> MenuButton::create(const engine::Ref<engine::Node>& normal) {
    return create(normal, normal, nullptr);
}

engine::Ref<MenuButton> MenuButton::create(const engine::Ref<engine::Node>& normal,
                                           const engine::Ref<engine::Node>& selected,
                                           const engine::Ref<engine::Node>& disabled) {
    return create(normal, selected, disabled, nullptr);
}

engine::Ref<MenuButton> MenuButton::create(const engine::Ref<engine::Node>& normal,
                                           const engine::Ref<engine::Node>& selected,
                                           const engine::Ref<engine::Node>& disabled, Callback callback) {
    engine::Ref<MenuButton> button(new MenuButton());
    button->initWithNormalSprite(normal, selected, disabled, std::move(callback));
    button->autorelease();
    return button;
}

bool MenuButton::initWithNormalSprite(const engine::Ref<engine::Node>& normal,
                                      const engine::Ref<engine::Node>& selected,
                                      const engine::Ref<engine::Node>& disabled, Callback callback) {
    setCallback(std::move(callback));
    // Has to come first, because the other two roles are compared with the normal picture. Set
    // later, a shared picture would not be recognised and would be added as a child more than
    // once.
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    if (normalImage) setContentSize(normalImage->contentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuButton::setNormalImage(const engine::Ref<engine::Node>& image) {
    setImage(Role::Normal, image);
}

void MenuButton::setSelectedImage(const engine::Ref<engine::Node>& image) {
    setImage(Role::Selected, image);
}

void MenuButton::setDisabledImage(const engine::Ref<engine::Node>& image) {
    setImage(Role::Disabled, image);
}

// All three roles compare against the normal picture: a single picture given for every state is
// added once, as the normal picture, and the other roles stay empty.
void MenuButton::setImage(Role role, const engine::Ref<engine::Node>& image) {
    if (image == normalImage) return;
    engine::Ref<engine::Node>& slot =
        role == Role::Normal ? normalImage : (role == Role::Selected ? selectedImage : disabledImage);
    if (image) {
        addChild(image, kImageZ, kImageTag);
        // The centred anchor makes the press and hover scaling grow from the middle; placing it at
        // half its size keeps the picture's lower left corner at the button's origin.
        image->setAnchorPoint({0.5f, 0.5f});
        image->setPosition(image->contentSize().width / 2, image->contentSize().height / 2);
    }
    if (slot) removeChild(slot.get(), true);
    slot = image;
    // Only the normal picture decides the button's size; a larger selected or disabled picture
    // does not change it.
    if (role == Role::Normal && normalImage) setContentSize(normalImage->contentSize());
    // A newly added picture has to be shown or hidden to match the current state.
    updateImagesVisibility();
}

// The press is shown by shrinking the normal picture to 0.9, so the selected picture stays hidden
// here too.
void MenuButton::selected() {
    engine::MenuItem::selected();
    if (!normalImage) return;
    if (disabledImage) disabledImage->setVisible(false);
    if (selectedImage) selectedImage->setVisible(false);
    // Ends a hover or release animation still running, which would otherwise pull the scale
    // another way.
    normalImage->stopAllActions();
    normalImage->runAction(
        engine::EaseAction::create(engine::EaseKind::ExponentialOut, engine::ScaleTo::create(0.2f, 0.9f)));
}

void MenuButton::unselected() {
    engine::MenuItem::unselected();
    if (!normalImage) return;
    normalImage->setVisible(true);
    if (selectedImage) selectedImage->setVisible(false);
    normalImage->stopAllActions();
    // The target is worked out at release: 1.06 if the pointer is still over an enabled button,
    // otherwise 1. A hover change during the press takes effect here.
    normalImage->runAction(engine::EaseAction::create(engine::EaseKind::ExponentialIn,
                                                      engine::ScaleTo::create(0.1f, restingScale())));
}

void MenuButton::setHovered(bool hovered) {
    if (hovered == isHovered()) return;
    // The base class must store the new state first, since restingScale reads it back.
    engine::MenuItem::setHovered(hovered);
    if (!normalImage || isSelected()) return;  // a pressed button keeps its pressed size
    normalImage->stopAllActions();
    normalImage->runAction(engine::EaseAction::create(engine::EaseKind::ExponentialOut,
                                                      engine::ScaleTo::create(kHoverTime, restingScale())));
}

// The size the picture returns to when not pressed. A disabled button does not grow under the
// pointer.
float MenuButton::restingScale() const {
    return isHovered() && isEnabled() ? kHoverScale : 1.0f;
}

void MenuButton::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    // Comes before the refresh, which asks isEnabled for the new state.
    engine::MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// | state                            | normal  | selected | disabled |
// | enabled                          | visible | hidden   | hidden   |
// | disabled, with a disabled image  | hidden  | hidden   | visible  |
// | disabled, without one            | visible | hidden   | -        |
void MenuButton::updateImagesVisibility() {
    // Without a disabled picture this stays false, so a disabled button keeps showing its normal
    // picture instead of vanishing.
    const bool showDisabled = !isEnabled() && disabledImage;
    if (normalImage) normalImage->setVisible(!showDisabled);
    if (selectedImage) selectedImage->setVisible(false);
    if (disabledImage) disabledImage->setVisible(showDisabled);
}
