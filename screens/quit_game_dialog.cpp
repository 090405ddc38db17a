#include "screens/quit_game_dialog.h"

#include "engine/core/world.h"

namespace klondike {

void QuitGameDialog::OnStart() {
  onYesClick = [this] { Quit(); };
}

void QuitGameDialog::Quit() {
  // The program hears the app pause on its way out, which writes the store.
  world().Quit();
}

}  // namespace klondike
