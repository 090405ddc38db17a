/*
 * Hands out strings fixed at build time, each made on the first call and kept from then on, so
 * callers may hold the references.
 */
#include "framework/links.h"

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

}  // namespace klondike::links
