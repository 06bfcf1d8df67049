#pragma once
// The settings of the build that the store and network services read: keys, addresses and ids.
// The defaults have the right form and belong to nobody; a release build replaces them here.

#include <string_view>

namespace com::quorvane::utils::settings {

// --- store: purchases and game services -------------------------------------------------------

/// The billing public key that the Android store issues for the app: Base64 of a 2048-bit RSA
/// public key (392 characters). This one was generated for the build and matches no store entry.
constexpr std::string_view BILLING_KEY =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAzCKbfphPnaE6HCfaO90+"
    "XqUJwMeKo9sd5zc879zTa86EyZOKICAWyKCBTDxeeQmwn8uc5z2+pKP1BASmbNGPHasW2B4ai6L3vOpX8Jd9QRJKz33QFKwQxiXC6gpjT+"
    "WcI2c1ZOQ1CdwdISADjCPtUntC3FE23LSqA0vdiFnlVS+1gKKwE6B3gXuIjrge6wNhOSCzi99A4S7jpjEwEFaRGDVk7VMw35q+0/"
    "LmDh0bC7qkJTa8BpjZvCjiJ5S9HXn1p+pVy8g4UnkVv9PJB+f5WB38Gobp/Sn/C5WIuuhywiVER9DGbiDneO4SGJn5OTpxiK/e/5WB/"
    "uG1v64Qmg0YMwIDAQAB";

// --- ads: rewarded videos, network monitor -----------------------------------------------------

/// The ad-mediation application keys of the game (8 hexadecimal digits each), matching no account.
constexpr std::string_view AD_APP_KEY_ANDROID = "0a1b2c3d";
constexpr std::string_view AD_APP_KEY_IOS = "4e5f6a7b";

/// The page that the network probe asks for where the device cannot tell its own network state.
constexpr std::string_view NETWORK_PROBE_URL = "https://www.example.com/";

// --- feed: cross-promotion feed, sponsor links and portal routing -------------------------------

/// The cross-promotion feed: one small XML document per store. The third one is never fetched.
constexpr std::string_view FEED_ANDROID = "https://feed.example.com/runequay/android.xml";
constexpr std::string_view FEED_IOS = "https://feed.example.com/runequay/ios.xml";
constexpr std::string_view FEED_AMZ = "https://feed.example.com/runequay/amz.xml";
/// The feed is someone else's server: its document may take this long and be this big at most.
constexpr double FEED_TIME_LIMIT_MS = 10000;
constexpr int FEED_MAX_BYTES = 64 * 1024;

/// The primary sponsor link, opened when the feed has no address, and the developer link.
constexpr std::string_view SPONSOR_LINK = "https://sponsor.example.org/games";
constexpr std::string_view DEVELOPER_LINK = "https://developer.example.net/";

/// The game's built-in store pages: another game of the publisher on each store, and this
/// game's own pages for a rating (iOS has none).
constexpr std::string_view OTHER_GAME_ANDROID = "https://store.example.com/android/lanternkeep";
constexpr std::string_view OTHER_GAME_IOS = "https://store.example.com/ios/lanternkeep";
constexpr std::string_view OTHER_GAME_AMZ = "https://store.example.com/amz/lanternkeep";
constexpr std::string_view RATING_ANDROID = "https://store.example.com/android/runequay";
constexpr std::string_view RATING_AMZ = "https://store.example.com/amz/runequay";

} // namespace com::quorvane::utils::settings
