#pragma once

#include "engine/MenuItem.h"
#include "engine/Node.h"
#include "engine/Ref.h"

// The game's picture button: a menu item drawn with pictures that shrinks to 90 % while pressed
// and springs back when released. The pressed picture is held but never shown; the disabled
// picture, when there is one, replaces the normal one while the button is disabled. Under a
// hovering mouse pointer the picture grows to 106 %.
class MenuButton : public engine::MenuItem {
  public:
    // One picture for every state.
    static engine::Ref<MenuButton> create(const engine::Ref<engine::Node>& normal);
    // Pictures for the three states (selected and disabled may be none), no call-back yet.
    static engine::Ref<MenuButton> create(const engine::Ref<engine::Node>& normal,
                                          const engine::Ref<engine::Node>& selected,
                                          const engine::Ref<engine::Node>& disabled);
    // The same, running callback when the button is tapped.
    static engine::Ref<MenuButton> create(const engine::Ref<engine::Node>& normal,
                                          const engine::Ref<engine::Node>& selected,
                                          const engine::Ref<engine::Node>& disabled, Callback callback);

    // Sets the pictures and the call-back; the content size becomes the normal picture's.
    bool initWithNormalSprite(const engine::Ref<engine::Node>& normal,
                              const engine::Ref<engine::Node>& selected,
                              const engine::Ref<engine::Node>& disabled, Callback callback);

    // Pressed: hides the other pictures and shrinks the normal one to 0.9 over 0.2 s.
    void selected() override;
    // Released: shows the normal picture and brings it back to 1.0 over 0.1 s.
    void unselected() override;
    // The pointer rests on it (desktops): the picture grows a little, and shrinks back when it leaves.
    void setHovered(bool hovered) override;
    // Enables or disables the button and shows the matching picture (nothing when unchanged).
    void setEnabled(bool enabled) override;

    // The normal picture.
    engine::Node* getNormalImage() const { return normalImage.get(); }
    // Replaces the normal picture; the content size follows it.
    void setNormalImage(const engine::Ref<engine::Node>& image);
    // The pressed picture (held, never shown).
    engine::Node* getSelectedImage() const { return selectedImage.get(); }
    // Replaces the pressed picture.
    void setSelectedImage(const engine::Ref<engine::Node>& image);
    // The disabled picture.
    engine::Node* getDisabledImage() const { return disabledImage.get(); }
    // Replaces the disabled picture.
    void setDisabledImage(const engine::Ref<engine::Node>& image);

    // Shows the pictures of the current state (see the table in MenuButton.cpp).
    virtual void updateImagesVisibility();

  protected:
    MenuButton();

  private:
    enum class Role { Normal, Selected, Disabled };
    void setImage(Role role, const engine::Ref<engine::Node>& image);
    // The picture's scale when not pressed: larger under the pointer.
    float restingScale() const;

    engine::Ref<engine::Node> normalImage;
    engine::Ref<engine::Node> selectedImage;
    engine::Ref<engine::Node> disabledImage;
};
