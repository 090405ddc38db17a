/*
 * Lets the first copy persist through scene changes; a later one destroys its own node and leaves
 * instance alone.
 */
#include "framework/donot_destroy_on_load.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

namespace klondike {

engine::Handle<DonotDestroyOnLoad> DonotDestroyOnLoad::instance;

void DonotDestroyOnLoad::OnCreated() {
  if (instance && instance.Get() != this) {
    world().Destroy(node());
    return;
  }
  instance = HandleAs<DonotDestroyOnLoad>();
  world().MarkPersistent(node());
}

}  // namespace klondike
