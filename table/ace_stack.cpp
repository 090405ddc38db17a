/*
 * Decides which card the foundation takes next and shows an effect where a card lands.
 */
#include "table/ace_stack.h"

#include "table/card_index.h"

namespace klondike {

bool AceStack::CanMoveToward(int index) const {
  if (!IsValidCardIndex(index) || CardSuit(index) != static_cast<int>(cardType)) return false;
  const int top = GetTopCardIndex();
  if (top == EMPTY_CARD_INDEX) return CardRank(index) == ACE_INDEX;
  // With the 4 on top (rank 3), only rank 4 of the same suit fits.
  return CardRank(index) == CardRank(top) + 1;
}

void AceStack::ShowEffect() {
  if (!effect) return;
  engine::Node* layer = effectLayer.Get();
  const engine::Vec3 at = Position();
  engine::Node& copy = world().Instantiate(effect, layer, {0, 0, 0}, "LandingEffect");
  // Set in world coordinates, as the copy hangs under the layer, not this pile.
  copy.SetWorldPosition(at);
}

}  // namespace klondike
