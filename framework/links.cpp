#include "framework/links.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"

namespace klondike::links {

const std::string& StorePage() {
  static const std::string page = KLONDIKE_STORE_URL;
  return page;
}

const std::string& SocialPage() {
  static const std::string page = KLONDIKE_SOCIAL_URL;
  return page;
}

const std::string& SecondSocialPage() {
  static const std::string page = KLONDIKE_SECOND_SOCIAL_URL;
  return page;
}

const std::string& SocialPageId() {
  static const std::string id = KLONDIKE_SOCIAL_PAGE_ID;
  return id;
}

void OpenLinkButton(engine::World& world, int index) {
  switch (index) {
    case FACEBOOK:
      world.OpenUrl(SocialPage());
      world.prefs().SetInt("like_page_" + SocialPageId(), 1);
      break;
    case GOOGLE:
      world.OpenUrl(SecondSocialPage());
      break;
    case RATE:
      world.OpenUrl(StorePage());
      world.prefs().SetInt("rate_game", 1);
      break;
    default:
      break;
  }
}

}  // namespace klondike::links
