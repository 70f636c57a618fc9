#pragma once

#include "engine/MenuItem.h"

namespace engine {

// A menu item drawn with pictures (any nodes): the normal one, the pressed one (shown instead while
// selected) and the disabled one (shown instead while disabled). Missing pictures fall back to the
// normal one. The images are children placed at the item's origin; the content size is the normal
// image's.
class MenuItemSprite : public MenuItem {
  public:
    static Ref<MenuItemSprite> create(const Ref<Node>& normal, const Ref<Node>& selected = nullptr,
                                      const Ref<Node>& disabled = nullptr, Callback callback = nullptr);

    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selectedImg_.get(); }
    Node* disabledImage() const { return disabled_.get(); }
    void setNormalImage(const Ref<Node>& image);
    void setSelectedImage(const Ref<Node>& image);
    void setDisabledImage(const Ref<Node>& image);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite(const Ref<Node>& normal, const Ref<Node>& selected, const Ref<Node>& disabled,
                   Callback callback);
    void replaceImage(Ref<Node>& slot, const Ref<Node>& image);
    void updateImages();

  private:
    Ref<Node> normal_;
    Ref<Node> selectedImg_;
    Ref<Node> disabled_;
};

}  // namespace engine
