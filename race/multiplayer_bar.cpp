/*
 * Keeps both sides' card counts and shows each as the horizontal scale of a bar. A setter stores
 * its count and redraws that side; OnStart draws both and fills in the competitor's name if a bot
 * manager exists.
 */
#include "race/multiplayer_bar.h"

#include "engine/core/node.h"
#include "framework/cutils.h"
#include "race/bot_manager.h"
#include "table/const.h"

namespace klondike {
namespace {

void ScaleBar(engine::Node* bar, int value) {
  // Of 52 cards, 13 give a scale of 0.25.
  if (bar) bar->SetScale({static_cast<float>(value) / Const::NUM_OF_CARDS, 1});
}

}  // namespace

void MultiplayerBar::SetMyProgress(int value) {
  myProgress = value;
  UpdateMyProgress();
}

void MultiplayerBar::SetTheirProgress(int value) {
  theirProgress = value;
  UpdateTheirProgress();
}

void MultiplayerBar::UpdateMyProgress() {
  ScaleBar(leftProgress.Get(), myProgress);
}

void MultiplayerBar::UpdateTheirProgress() {
  ScaleBar(rightProgress.Get(), theirProgress);
}

void MultiplayerBar::OnStart() {
  UpdateMyProgress();
  UpdateTheirProgress();
  if (BotManager* bot = BotManager::instance.Get())
    CExtension::SetText(rightName.Get(), bot->GetBotName());
}

}  // namespace klondike
