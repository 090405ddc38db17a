#pragma once

#include <string>

namespace klondike::links {

// The game's pages outside the program: its page in the app store (for rating) and its
// pages on two social networks, with the first one's page identifier. They are settings of
// the build (the CMake cache variables KLONDIKE_STORE_URL, KLONDIKE_SOCIAL_URL,
// KLONDIKE_SECOND_SOCIAL_URL and KLONDIKE_SOCIAL_PAGE_ID); the game only opens them.
const std::string& StorePage();
const std::string& SocialPage();
const std::string& SecondSocialPage();
const std::string& SocialPageId();

}  // namespace klondike::links
