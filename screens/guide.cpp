/*
 * Keeps a page index and redraws the how-to-play panel from it. The start-up hooks and the button
 * handlers set or move the index, then call UpdateContent, which brings the text, counter, picture
 * and buttons into line with it. Closing only deactivates the node, so the same guide can be shown
 * again.
 */
#include "screens/guide.h"

#include "engine/core/node.h"
#include "framework/cutils.h"

namespace klondike {

void Guide::OnCreated() {
  contents = {
      "The goal of Klondike is to create a stack of cards from low to high in each of the four "
      "foundation piles in the upper-left corner. Each pile can contain only one suit.",
      "In Klondike, aces are low and kings are high. The four foundation piles must begin with "
      "aces and end with kings.",
      "Below the foundation piles, you can move cards form one column to another. Cards in "
      "columns must be placed in descending order and must alternate between red and black. "
      "For example, you can put a red 4 on a black 5.",
      "You can also move sequential runs of cards between columns. Just click the deepest card "
      "in the run and drag them all to another column.",
      "If you ever here an empty column, you can place a king there or any sequential stack "
      "with a king at its head.",
      "If you get stuck, tap the deck in upper-right conner to draw more cards. If you exhaust "
      "the desk, you can deal it again by tapping the empty deck space.",
  };
  // Filled now as well as at the first start: shown by a key during a frame's updates, the
  // panel is drawn once before it starts.
  UpdateContent();
}

void Guide::OnStart() {
  index = 0;
  UpdateContent();
}

void Guide::UpdateContent() {
  if (index >= 0 && index < kPages) {
    CExtension::SetText(
        content.Get(), index < static_cast<int>(contents.size()) ? contents[index] : std::string());
    // The index counts from 0, so page 0 reads "1/6". The total is written out here and must
    // change along with kPages.
    CExtension::SetText(indexText.Get(), std::to_string(index + 1) + "/6");
    // A page without an entry in guideImages keeps the picture shown before it, whereas a missing
    // text is blanked.
    if (engine::Node* picture = image.Get();
        picture && index < static_cast<int>(guideImages.size())) {
      if (auto* look = picture->As<engine::Image>()) look->sprite = guideImages[index].sprite;
      if (picture->rect) picture->rect->sizeDelta = guideImages[index].size;
    }
  }
  if (engine::Node* next = nextBtn.Get()) next->SetActive(index < kPages - 1);
  if (engine::Node* prev = prevBtn.Get()) prev->SetActive(index > 0);
}

void Guide::OnNextClick() {
  // Index 4 is the last that can still advance, so the index stops at 5.
  if (index <= kPages - 2) ++index;
  UpdateContent();
}

void Guide::OnPreviousClick() {
  if (index > 0) --index;
  UpdateContent();
}

void Guide::OnCloseClick() {
  // Rewound before hiding, so the next showing opens on the first page.
  index = 0;
  UpdateContent();
  node().SetActive(false);
}

}  // namespace klondike
