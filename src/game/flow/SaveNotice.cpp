/*
 * Builds a toast on a canvas of its own, then compares the preferences' notice serial each frame
 * with the last one handled for that store, and shows the text when they differ.
 */
#include "game/flow/SaveNotice.h"

#include "engine/Engine.h"
#include "engine/UI.h"

namespace pf {

SaveNotice* SaveNotice::install(Engine& e) {
  GameObject* root = e.createObject("SaveNotice");
  e.keepAcrossLoads(root);
  // Above the level, its popups and the ads' overlays.
  root->addComponent<Canvas>()->sortOrder = 10000;
  GameObject* toast = e.createObject("Toast", root);
  toast->setLocalPosition({0, 728, 0});
  toast->addComponent<UIRect>()->size = {900, 100};
  toast->addComponent<Image>()->color = {0.12f, 0.1f, 0.14f, 0.88f};
  GameObject* line = e.createObject("Text", toast);
  line->addComponent<UIRect>()->size = {860, 80};
  Text* t = line->addComponent<Text>();
  t->fontSize = 40;
  t->color = {1, 0.93f, 0.8f, 1};
  toast->setActive(false);
  auto* n = root->addComponent<SaveNotice>();
  n->toast_ = toast;
  n->text_ = t;
  return n;
}

bool SaveNotice::showing() const { return toast_ && toast_->activeSelf(); }

void SaveNotice::update() {
  if (!toast_ || !text_) return;
  const Prefs& p = engine().prefs();
  // Wall-clock seconds: a notice raised under a paused or slowed game still goes.
  double now = engine().unscaledTime();
  // A store not met before starts at 0, so a nonzero serial it already carries counts as new.
  int& shown = shownSerial_[&p];
  if (p.noticeSerial() != shown) {
    shown = p.noticeSerial();
    if (!p.playerNotice().empty()) {
      text_->setText(p.playerNotice());
      toast_->setActive(true);
      // A newer notice replaces the text and restarts the count: raised at 10 and again at 12, it
      // hides at 16.
      hideAt_ = now + kShowSeconds;
    }
  }
  if (toast_->activeSelf() && now >= hideAt_) toast_->setActive(false);
}

}  // namespace pf
